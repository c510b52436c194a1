// The key assignment dialog as the Assign Function Keys command opens it, the NA key emulation's
// status panel and the Radio menu's "Configure Mode QSY".
#include "client/commands/Keyassignpanel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <array>
#include <string_view>

#include "client/commands/Assigncmd.h"
#include "client/commands/Assignkeys.h"
#include "client/commands/Keyemulation.h"
#include "client/commands/Keyemulationform.h"
#include "client/commands/Qsyconfigure.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// The command panel's text of each emulated key while its switch is on.
struct TNAKeyCaption {
  // Spelled as the command panel writes its keys ("Shft+F1"), not as the NA key emulation file
  // does ("Shft-F1"), because ShowNAKeyCaptions compares it with a row's Key.
  std::string_view Key;
  TNAKey Switch;
  std::string_view Text;
};
// Insert and Plus have no entry, so their rows get no NA text from here. The size must equal the
// number of entries: a spare one would have an empty Key and the switch value 0, which is
// naInsert.
constexpr std::array<TNAKeyCaption, 17> kNAKeyCaptions = {{
    {"Alt+F1", naAltF1, "NA: Move Band Down"},
    {"Alt+F2", naAltF2, "NA: Move Band Up"},
    {"Ctrl+F1", naCtlF1, "NA: Move Mode Down"},
    {"Ctrl+F2", naCtlF2, "NA: Move Mode Up"},
    {"Alt+F9", naAltF9, "NA: Keyer speed down 2wpm"},
    {"Alt+F10", naAltF10, "NA: Keyer speed up 2wpm"},
    {"F9", naF9, "NA: Show QSOs with Station"},
    {"F10", naF10, "NA: Show QSOs with mult"},
    {"F11", naF11, "NA: Clear QSO Entry window"},
    {"Shft+F1", naShftF1, "NA: Edit F1 message"},
    {"Shft+F2", naShftF2, "NA: Edit F2 message"},
    {"Shft+F3", naShftF3, "NA: Edit F3 message"},
    {"Shft+F4", naShftF4, "NA: Edit F4 message"},
    {"Shft+F5", naShftF5, "NA: Edit F5 message"},
    {"Shft+F6", naShftF6, "NA: Edit F6 message"},
    {"Shft+F7", naShftF7, "NA: Edit F7 message"},
    {"Shft+F8", naShftF8, "NA: Edit F8 message"},
}};

// A panel's click as its handler.
class TClickFilter : public QObject {
 public:
  // The panel is the filter's QObject parent, so the filter is deleted together with it and nobody
  // has to keep the pointer.
  TClickFilter(QWidget* panel, std::function<void()> click) : QObject(panel), click_(std::move(click)) {
    panel->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      click_();
      // True ends the event here, so the panel itself does not see the release that counted as the
      // click.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> click_;
};

}  // namespace

TKeyAssignPanel::TKeyAssignPanel(QWidget* window, const TKeyAssignPanelControls& controls)
    : QObject(window), controls_(controls) {
  QWidget* status = controls.StatusPage;
  pnKeyEmulation = NewNamed<QLabel>(status, "pnKeyEmulation", "Key Emulation - None");
  pnKeyEmulation->setToolTip("Click to review/modify emulation");
  pnKeyEmulation->setAlignment(Qt::AlignCenter);
  pnKeyEmulation->setFrameShape(QFrame::Panel);
  pnKeyEmulation->setAutoFillBackground(true);
  // The status page must not be null, but it may lack a layout; the label is then created without
  // being placed in one.
  if (QLayout* layout = status->layout()) layout->addWidget(pnKeyEmulation);
  new TClickFilter(pnKeyEmulation, [this] { pnKeyEmulationClick(); });

  // The radio side may have made the item already; it then gets its handler here.
  QMenu* radio = controls.RadioMenu;
  // Searching by object name keeps a second item out of a menu that already has one. Without a
  // Radio menu the pointer stays null and no handler is connected.
  ConfigureModeQSY1 = radio != nullptr ? radio->findChild<QAction*>("ConfigureModeQSY1") : nullptr;
  if (ConfigureModeQSY1 == nullptr && radio != nullptr) {
    ConfigureModeQSY1 = NewNamed<QAction>(radio, "ConfigureModeQSY1", "Configure Mode QSY");
    radio->addAction(ConfigureModeQSY1);
  }
  if (ConfigureModeQSY1 != nullptr)
    connect(ConfigureModeQSY1, &QAction::triggered, this, [this] { ConfigureModeQSY1Click(); });
  ShowKeyEmulationStatus();
}

bool TKeyAssignPanel::RunKeyAssignDialog() {
  TfmAssignKeys* dialog = fmAssignKeys;
  TMessageEngine* const engine = controls_.Messages ? controls_.Messages() : nullptr;
  if (dialog == nullptr || engine == nullptr) return false;
  // The dialog works on the engine's own rows, not on a copy, so its changes need no copying back.
  // The address is set again on every run, before the dialog is shown.
  dialog->Panels = &engine->Panel;
  dialog->PanelsChanged = controls_.ShowAssignedKeys;
  if (controls_.CenterForm) controls_.CenterForm(dialog);
  dialog->ShowModal();
  return dialog->Result;
}

void TKeyAssignPanel::ShowKeyEmulationStatus() {
  if (pnKeyEmulation == nullptr || TovraClientApp == nullptr) return;
  const bool on = TovraClientApp->GetKeyEmulator().IsEnabled();
  // The caption is also the state that pnKeyEmulationClick reads back by searching for "- None"
  // and "- NA", so these texts and that search must change together.
  pnKeyEmulation->setText(on ? "Key Emulation - NA" : "Key Emulation - None");
  SetLook(pnKeyEmulation, on ? "QLabel { background-color: rgb(0, 128, 0); }"
                             : "QLabel { background-color: rgb(255, 0, 0); }");
}

void TKeyAssignPanel::pnKeyEmulationClick() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || pnKeyEmulation == nullptr || fmKeyEmulation == nullptr) return;
  TKeyEmulatorNA& emulator = core->GetKeyEmulator();
  const std::string caption = FromQString(pnKeyEmulation->text());
  // The order matters: the enabled switch and the key switches must be set before the captions and
  // the status are drawn, since both are read back from the emulator. While the dialog's list is
  // still empty, ApplyNAKeyList sets nothing and the key switches keep their values.
  auto apply = [&](bool on) {
    emulator.SetEnabled(on);
    core->Window.NAKeyEmulatorIsEnabled = on;
    if (fmAssignCmd != nullptr) CopyNAEmulationHandlers(fmAssignCmd->Table, emulator);
    // The "- None" click applies what the dialog's list holds from its last filling in this run.
    fmKeyEmulation->ApplyNAKeyList(emulator);
    ShowNAKeyCaptions();
    ShowKeyEmulationStatus();
  };
  if (caption.find("- None") != std::string::npos) return apply(true);
  // The search minds case, so the "- No" of "Key Emulation - None" can never pass for "- NA".
  if (caption.find("- NA") != std::string::npos) {
    if (!fmKeyEmulation->LoadNAKeyList(emulator)) return;
    fmKeyEmulation->ShowModal();
    // Applied is true after Enable as well as Disable, and EnableChosen tells them apart. After
    // Cancel the emulator stays as it was.
    if (fmKeyEmulation->Applied) apply(fmKeyEmulation->EnableChosen);
    return;
  }
  ShowKeyEmulationStatus();
}

void TKeyAssignPanel::ShowNAKeyCaptions() {
  TMessageEngine* const engine = controls_.Messages ? controls_.Messages() : nullptr;
  if (TovraClientApp == nullptr || engine == nullptr) return;
  const TKeyEmulatorNA& emulator = TovraClientApp->GetKeyEmulator();
  const bool on = emulator.IsEnabled();
  for (TCommandRow& row : engine->Panel.Commands) {
    const bool hasNA = row.Command.find("NA:") != std::string::npos;
    if (!on) {
      // Only a text holding "NA:" is cleared; a row with any other command keeps it while the
      // emulation is off.
      if (hasNA) row.Command.clear();
      continue;
    }
    for (const TNAKeyCaption& caption : kNAKeyCaptions) {
      if (!SameText(Trim(row.Key), caption.Key)) continue;
      // With the F9 switch on, the F9 row reads "NA: Show QSOs with Station" whatever it held
      // before. With the switch off, an NA text is cleared and any other text stays.
      if (emulator.KeySwitch(caption.Switch))
        row.Command = caption.Text;
      else if (hasNA)
        row.Command.clear();
      break;
    }
  }
  if (controls_.ShowMessagePanels) controls_.ShowMessagePanels();
}

void TKeyAssignPanel::ConfigureModeQSY1Click() {
  if (fmConfigureModeQsy == nullptr) return;
  // Loaded on every click, so values left in the form from an earlier opening are not what this
  // one starts from.
  fmConfigureModeQsy->LoadFromCore();
  fmConfigureModeQsy->ShowModal();
}
