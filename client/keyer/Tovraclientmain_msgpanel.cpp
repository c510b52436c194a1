// TKeyerWindowSection: the message and command panels' entries that other parts reach by the window's
// name (`MessagePanels`, client/keyer/Messagepanels.h).
#include <QLineEdit>
#include <QPushButton>

#include "client/keyer/Keyerwindowsection.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/QtText.h"

void TKeyerWindowSection::ShowMessagePanels() { MessagePanels->ShowMessagePanels(); }
void TKeyerWindowSection::EditMessages(const std::string& file) { MessagePanels->EditMessages(file); }
void TKeyerWindowSection::LoadContestDefaultMessages() { MessagePanels->LoadContestDefaultMessages(); }
void TKeyerWindowSection::ShowAssignedKeys() { MessagePanels->ShowAssignedKeys(); }

std::vector<std::pair<std::string, std::string>> TKeyerWindowSection::CommandRowTexts() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TCommandRowControls& r : MessagePanels->ShownCommandRows())
    if (r.Key != nullptr && r.Command != nullptr) rows.emplace_back(FromQString(r.Key->text()), FromQString(r.Command->text()));
  return rows;
}
