// TfmTovraClientMain: the window's side of its key dispatch (`Keys`, client/commands/Windowkeys.h): the
// entries the key filter, the entry lines and the radio side reach by the window's name.
#include "client/commands/Windowkeys.h"
#include "client/core/Tovraclientmain.h"

// Before the dispatch exists (the window is still being built) no key is the window's.
bool TfmTovraClientMain::DispatchKeyEvent(QObject* target, QEvent* event) {
  return Keys != nullptr && Keys->DispatchKeyEvent(target, event);
}

void TfmTovraClientMain::ProcessEntryEnter(int side) {
  if (side == 1 || side == 2) EntryEnterKey(side);
}

void TfmTovraClientMain::TakeSpotLine(int side) { Keys->TakeSpotLine(side); }
void TfmTovraClientMain::bnsbCmdClick(QObject* sender) { Keys->bnsbCmdClick(sender); }
