// TCommandsWindowSection: the window's side of its key dispatch (`Keys`, client/commands/Windowkeys.h):
// the entries the key filter, the entry lines and the radio side reach by the window's name.
#include "client/commands/Windowkeys.h"
#include "client/core/Tovraclientmain.h"

// Before the dispatch exists (the window is still being built) no key is the window's.
bool TCommandsWindowSection::DispatchKeyEvent(QObject* target, QEvent* event) {
  return Keys != nullptr && Keys->DispatchKeyEvent(target, event);
}

void TCommandsWindowSection::ProcessEntryEnter(int side) {
  if (side == 1 || side == 2) Window().EntryEnterKey(side);
}

void TCommandsWindowSection::TakeSpotLine(int side) { Keys->TakeSpotLine(side); }
void TCommandsWindowSection::bnsbCmdClick(QObject* sender) { Keys->bnsbCmdClick(sender); }
