// The key assignment panel on its own, without the main window: the emulation panel on the status
// page and the Radio menu's item, and the NA texts it lays into the command panel's rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "client/commands/Keyassignpanel.h"
#include "client/commands/Keyemulation.h"
#include "client/core/Appunit.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/Look.h"

namespace {

// Builds the key assignment panel with only a status page, a Radio menu, a message engine and
// message panels around it, and checks what it shows for the core's emulation state. The tests
// change that state directly in the core and then ask the panel to refresh before they look.
// Captions go from the emulator's switches into the engine's rows and from there to the controls
// on the message panels.
class KeyAssignPanelTest : public testing::Test {
 protected:
  KeyAssignPanelTest() : engine_(core_), window_(new QWidget) {
    TovraClientApp = &core_;
    status_ = new QWidget(window_);
    new QVBoxLayout(status_);
    radio_ = new QMenu("Radio", window_);
    auto* pages = new QTabWidget(window_);
    auto* messages = new QWidget;
    pages->addTab(messages, "Messages");
    auto* file = new QMenu("&File", window_);
    panels_ = new TMessagePanels({.Window = window_,
                                  .Pages = pages,
                                  .MessagesPage = messages,
                                  .FileMenu = file,
                                  .Exit = file->addAction("E&xit"),
                                  .Messages = [this] { return &engine_; }});
    panels_->CreatePanels();
  }
  ~KeyAssignPanelTest() override {
    // The widgets go first, while the core and the engine they refer to still exist: members are
    // destroyed only after this body has run.
    delete window_;
    TovraClientApp = nullptr;
  }
  TKeyAssignPanel* Make() {
    return new TKeyAssignPanel(window_, {.StatusPage = status_,
                                         .RadioMenu = radio_,
                                         .Messages = [this] { return &engine_; },
                                         .ShowMessagePanels = [this] { panels_->ShowMessagePanels(); }});
  }

  // Declared before the engine, because members are built in this order and the engine's
  // constructor takes the core.
  TTovraClientApp core_;
  TMessageEngine engine_;
  QWidget* window_;
  QWidget* status_;
  QMenu* radio_;
  TMessagePanels* panels_;
};

TEST_F(KeyAssignPanelTest, PanelShowsTheEmulationAndTheRadioMenuKeepsOneQsyItem) {
  // Switched on before the panel exists, so the NA text below shows that a new panel reads the
  // state by itself.
  core_.GetKeyEmulator().SetEnabled(true);
  TKeyAssignPanel* first = Make();
  EXPECT_EQ(first->pnKeyEmulation->parentWidget(), status_);
  EXPECT_EQ(status_->layout()->indexOf(first->pnKeyEmulation), 0);
  EXPECT_EQ(first->pnKeyEmulation->text(), "Key Emulation - NA");
  core_.GetKeyEmulator().SetEnabled(false);
  first->ShowKeyEmulationStatus();
  EXPECT_EQ(first->pnKeyEmulation->text(), "Key Emulation - None");
  EXPECT_TRUE(Look(first->pnKeyEmulation).contains("rgb(255, 0, 0)"));

  // An item the radio side made already is taken, not made twice.
  ASSERT_NE(first->ConfigureModeQSY1, nullptr);
  EXPECT_EQ(first->ConfigureModeQSY1->objectName(), "ConfigureModeQSY1");
  TKeyAssignPanel* second = Make();
  EXPECT_EQ(second->ConfigureModeQSY1, first->ConfigureModeQSY1);
  EXPECT_EQ(radio_->actions().size(), 1);
}

TEST_F(KeyAssignPanelTest, NaTextsFollowTheEmulationAndItsKeySwitches) {
  TKeyAssignPanel* panel = Make();
  TKeyEmulatorNA& emulator = core_.GetKeyEmulator();
  emulator.SetKeySwitch(naAltF1, true);
  emulator.SetKeySwitch(naF9, false);
  struct Case {
    bool On;
    std::vector<std::string> Shown;  // Alt+F1, F9, F12 after the captions
  };
  // With the emulation on, Alt+F1 gets its text, while F9 loses an old one because its switch is
  // off. With it off neither has a text. F12's command is no NA text and stays in both cases.
  const std::vector<Case> cases = {
      {true, {"NA: Move Band Down", "", "own command"}},
      {false, {"", "", "own command"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.On);
    // Filled anew for each case, since the captions are written into these rows.
    engine_.Panel.Commands = {{"Alt+F1", "", "", true}, {"F9", "", "NA: Show QSOs with Station", true},
                              {"F12", "", "own command", true}};
    emulator.SetEnabled(c.On);
    panel->ShowNAKeyCaptions();
    std::vector<std::string> shown;
    for (const TCommandRowControls& row : panels_->ShownCommandRows()) shown.push_back(row.Command->text().toStdString());
    EXPECT_EQ(shown, c.Shown);
  }
}

}  // namespace
