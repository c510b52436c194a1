// TfmTovraClientMain: the message and command panels' entries that other parts reach by the window's
// name (`MessagePanels`, client/keyer/Messagepanels.h).
#include <QLineEdit>
#include <QPushButton>

#include "client/core/Tovraclientmain.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/QtText.h"

void TfmTovraClientMain::ShowMessagePanels() { MessagePanels->ShowMessagePanels(); }
void TfmTovraClientMain::EditMessages(const std::string& file) { MessagePanels->EditMessages(file); }
void TfmTovraClientMain::LoadContestDefaultMessages() { MessagePanels->LoadContestDefaultMessages(); }
void TfmTovraClientMain::ShowAssignedKeys() { MessagePanels->ShowAssignedKeys(); }

std::vector<std::pair<std::string, std::string>> TfmTovraClientMain::CommandRowTexts() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TCommandRowControls& r : MessagePanels->CommandRows)
    if (r.Key != nullptr && r.Command != nullptr) rows.emplace_back(FromQString(r.Key->text()), FromQString(r.Command->text()));
  return rows;
}
