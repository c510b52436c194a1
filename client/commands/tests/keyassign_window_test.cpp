// The key assignment dialog, the NA key selection dialog with the Status page's emulation panel, and
// the quick mode QSY dialog, on the running window over a copy of the demo installation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "client/commands/Windowkeys.h"
#include "client/commands/Assigncmd.h"
#include "client/commands/Assignkeys.h"
#include "client/commands/Commandactions.h"
#include "client/commands/Keyemulation.h"
#include "client/commands/Keyemulationform.h"
#include "client/commands/Qsyconfigure.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messageengine.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/keyer/Messagepanels.h"
#include "client/commands/Keyassignpanel.h"
#include "platform/ui/Look.h"

namespace {

// Drives the key assignment dialog, the NA key selection and the mode QSY dialog through buttons,
// menu items and clicks, then checks the files, the panels, the command table and the core. A
// modal showing is answered by a hook that is set before the dialog opens: it runs while the
// dialog is up, fills in fields and clicks a button, and the opening call returns afterwards. The
// standing forms keep their state from one showing to the next. The environment registered here is
// set up before the first test and owned by googletest.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

// Row() and the helpers built on it look at the dialog's rows, while CommandOf() looks at the
// command panel of the main window. Comparing the two tells a choice that is only in the dialog
// from one that was applied.
class KeyAssignWindowTest : public DemoPartyWindowTest {
 public:
  KeyAssignWindowTest() : DemoPartyWindowTest("keyassignwindow") {}

 protected:
  TfmAssignKeys& Dialog() {
    // This runs on each access, not just the first. A Choose() followed by a Task() passes here
    // twice, so the tests rely on a repeated call keeping the rows and the tasks already chosen in
    // them.
    fmAssignKeys->FormCreate();  // as its first showing does
    return *fmAssignKeys;
  }
  TfmAssignKeys::TKeyRow& Row(const std::string& key) {
    for (auto& row : Dialog().KeyRows)
      if (row.Key->text().toStdString() == key) return row;
    ADD_FAILURE() << "no row " << key;
    // ADD_FAILURE does not leave the function, so some row has to be returned; this needs a dialog
    // with at least one row.
    return Dialog().KeyRows.front();
  }
  std::string Task(const std::string& key) { return Dialog().RowTask(Row(key)); }
  std::string Description(const std::string& key) { return Row(key).Description->text().toStdString(); }
  // The operator picks a task in a row's box.
  void Choose(const std::string& key, const std::string& task) {
    QComboBox* box = Row(key).Task;
    const int index = box->findText(QString::fromStdString(task));
    ASSERT_GE(index, 0) << task;
    box->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach whatever reacts to an operator's pick.
    emit box->activated(index);
  }
  // Compares the key with its case, so rows for Alt+F1 and alt+f1 can be told apart. The text for
  // a missing row differs from the empty command, which the tests expect for a key without a task.
  std::string CommandOf(const std::string& key) const {
    for (const TCommandRow& row : window_->Messages->Panel.Commands)
      if (row.Key == key) return row.Command;
    return "<no row>";
  }
  // Takes the first item that begins with the prefix: "Alt-F1" would also fit the line of Alt-F10,
  // which is why callers write "Alt-F1 " with its blank. Returns -1 when no item fits.
  int IndexOfLine(TfmKeyEmulation& d, const std::string& prefix) {
    for (int i = 0; i < d.ItemCount(); ++i)
      if (d.ItemText(i).starts_with(prefix)) return i;
    return -1;
  }
  void SavePicture(QWidget* widget, const char* name) {
    widget->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/" + name + ".png");
  }
  void ClickPanel() {
    QLabel* panel = window_->KeyAssignPanel->pnKeyEmulation;
    // Only the release is sent, with no button still held, as Qt reports it once the button is up.
    // sendEvent delivers at once, so a dialog opened by the click has been answered before
    // ClickPanel() returns.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
  }
};

// ---- the key assignment dialog

TEST_F(KeyAssignWindowTest, RowsComeFromTheKeyListWithoutAltF4AndAltF6AndTheWorkCopyGivesTheirTasks) {
  ASSERT_NE(fmAssignKeys, nullptr);
  EXPECT_TRUE(fmAssignKeys->KeyRows.empty()) << "nothing read before the first showing";
  EXPECT_EQ(Dialog().KeyRows.size(), 60u);
  EXPECT_EQ(Dialog().size(), QSize(922, 526));
  EXPECT_EQ(Task("F1"), "<SEND_CQ>");
  EXPECT_EQ(Task("Alt+F5"), "<QUICK_MODE_QSY>");
  EXPECT_EQ(Task("Shft+F12"), "");
  // Every box starts with the empty task and shares one list.
  EXPECT_EQ(Row("F1").Task->itemText(0), "");
  EXPECT_EQ(Row("F1").Task->model(), Row("PageDn").Task->model());

  // Keys that only the message and command file names are appended; Alt+F4 and Alt+F6 never get rows.
  Write("TovraKeyAssigns.dat", "// shown keys\nASSIGN_KEY=F1,,\nASSIGN_KEY=alt+f4,,\n");
  // F2 appears twice here and is added once. ALT+F6 is added to the key list file although it gets
  // no row, so the file ends with F1, alt+f4, F2, ALT+F6 and NumPad3 while the dialog shows F1, F2
  // and NumPad3.
  Write("TovraCmdMsg.dat", "CMD,F1,\nCMD,F2,\nCMD,ALT+F6,\nCMD,NumPad3,\nCMD,F2,\n");
  TfmAssignKeys fresh;
  fresh.FormCreate();
  TStrings keys;
  for (const auto& row : fresh.KeyRows) keys.push_back(row.Key->text().toStdString());
  EXPECT_EQ(keys, (TStrings{"F1", "F2", "NumPad3"}));
  EXPECT_EQ(Read("TovraKeyAssigns.dat"),
            "// shown keys\nASSIGN_KEY=F1,,\nASSIGN_KEY=alt+f4,,\nASSIGN_KEY=F2,,\nASSIGN_KEY=ALT+F6,,\n"
            "ASSIGN_KEY=NumPad3,,\n");
  EXPECT_EQ(fresh.RowTask(fresh.KeyRows[0]), "<SEND_CQ>");  // from the work copy

  std::filesystem::remove(Path("TovraKeyAssigns.dat"));
  messages_.ForgetSeen();
  messages_.ExpectMessage("Can not access the Key Assignments file");
  TfmAssignKeys none;
  none.FormCreate();
  EXPECT_TRUE(none.KeyRows.empty());
  EXPECT_EQ(messages_.Texts(), TStrings{"Can not access the Key Assignments file"});
}

TEST_F(KeyAssignWindowTest, ATaskIsHeldByOneKeyAndCancelKeepsTheRowsButWritesNothing) {
  const std::string workCopy = Read("zzTovraKeyAssigns.dat");
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmAssignKeys) return UnexpectedForm(form);
    if (form == fmAssignKeys) {
      // F1 holds this task in the work copy. Giving it to F2 takes it from F1 and empties F1's
      // description too, while F2 gets the description that belongs to the task.
      Choose("F2", "<SEND_CQ>");
      EXPECT_EQ(Task("F1"), "");
      EXPECT_EQ(Description("F1"), "");
      EXPECT_EQ(Task("F2"), "<SEND_CQ>");
      EXPECT_EQ(Description("F2"), "Send the CQ message");
      SavePicture(form, "TfmAssignKeys");
      Dialog().bnCancel->click();
    }
    // The hook returns mrNone whichever button it pressed; whether the dialog counts as applied
    // comes from the click, through Result.
    return static_cast<int>(mrNone);
  });
  window_->MessagePanels->bnAssignKeys->click();
  EXPECT_FALSE(Dialog().Result);
  EXPECT_EQ(Read("zzTovraKeyAssigns.dat"), workCopy);
  EXPECT_EQ(CommandOf("F1"), "<SEND_CQ>");
  EXPECT_EQ(Task("F2"), "<SEND_CQ>");  // the next opening shows the changed rows
  EXPECT_EQ(window_->pcRight->currentWidget(), window_->tsMessages);
}

TEST_F(KeyAssignWindowTest, AssignKeysWritesTheWorkCopyAndShowsThePanelsAndTheTable) {
  // Q2 starts without a key and gets F2 from the choice made below. CQ and SP keep F1 and F4, the
  // keys that hold their send tasks in the work copy.
  window_->Messages->Panel.Messages = {{"CQ", "F1", "CQ DE K2OUT"}, {"Q2", "", "QRL?"}, {"SP", "F4", "K2OUT"}};
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmAssignKeys) return UnexpectedForm(form);
    if (form == fmAssignKeys) {
      Choose("F2", "<SEND_Q2>");
      Choose("F11", "");
      Choose("Ctrl+F8", "<END_MULTI_COUNTY_QSO>");
      Dialog().bnAssign->click();
    }
    return static_cast<int>(mrNone);
  });
  window_->Keys->AssignFunctionKeys1Click();
  EXPECT_TRUE(Dialog().Result);
  const std::string work = Read("zzTovraKeyAssigns.dat");
  EXPECT_NE(work.find("ASSIGN_KEY=F2,<SEND_Q2>,Send the Q2 message\n"), std::string::npos);
  EXPECT_NE(work.find("ASSIGN_KEY=F11,,\n"), std::string::npos);
  EXPECT_EQ(window_->pcRight->currentWidget(), window_->MessagePanels->tsKeyAssigns);
  EXPECT_EQ(CommandOf("F2"), "<SEND_Q2>");
  EXPECT_EQ(CommandOf("F11"), "");
  const TMessagePanel& panel = window_->Messages->Panel;
  EXPECT_EQ(panel.Messages[0].Key, "F1");
  EXPECT_EQ(panel.Messages[1].Key, "F2");
  EXPECT_EQ(panel.Messages[2].Key, "F4");
  const CommandKeyTable& table = fmAssignCmd->Table;
  // Slots count from 0 within a modifier group: F2 is 1, F11 is 10 and Ctrl+F8 is kgCtrl + 7. A
  // slot holds the function itself, and a key without a task holds CmdDoNothing, not null.
  EXPECT_EQ(table.Key(1), table.Command(CommandSlot("<SEND_Q2>")));
  EXPECT_EQ(table.Key(10), &CmdDoNothing);
  EXPECT_EQ(table.Key(kgCtrl + 7), &CmdDoNothing);  // the county-line dialog's task runs nothing here
}

TEST_F(KeyAssignWindowTest, SavedAssignmentsLoadBackAndDefaultsFollowTheStationKind) {
  const std::string saved = Path("mine.txt");
  // One hook answers both the save and the load with the same path, so the load reads back what
  // the save wrote. The rows are emptied in between, so the tasks seen afterwards can only come
  // from the file.
  SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
    EXPECT_EQ(request.StartFolder + "/", Path(""));
    path = saved;
    return true;
  });
  Dialog().bnSaveToFile->click();
  Dialog().bnDisableAll->click();
  EXPECT_EQ(Task("F1"), "");
  Dialog().bnLoad->click();
  EXPECT_EQ(Task("F1"), "<SEND_CQ>");
  EXPECT_EQ(Description("Alt+F5"), "Log and move to the other mode's frequency of the band");

  // A line whose task the command file does not list: no task, its own description.
  Write("odd.txt", "ASSIGN_KEY=f3,<NO_SUCH_TASK>,kept note\nassign_key=F4,<SEND_CQ>,\n");
  // The key name f3 is accepted in lower case, unlike the tag of the second line. Loading still
  // succeeds: the unknown task empties F3, and the skipped line leaves F4 with the task it had.
  EXPECT_TRUE(Dialog().LoadKeyAssignments(Path("odd.txt")));
  EXPECT_EQ(Task("F3"), "");
  EXPECT_EQ(Description("F3"), "kept note");
  EXPECT_EQ(Task("F4"), "<SEND_SP>");  // a lower-case tag is no key-assignment line

  struct TCase {
    const char* Inside;
    const char* Mobile;
    const char* F1Task;
  };
  // Outside stations get <SEND_SP> on F1 and inside ones <SEND_CQ>; only the mobile case has a
  // task on Ctrl+F8. The order matters: the last turn leaves the station inside and mobile, the
  // kind whose file is removed after the loop.
  for (const TCase& c : {TCase{"Outside", "Fixed", "<SEND_SP>"}, TCase{"Inside", "Fixed", "<SEND_CQ>"},
                         TCase{"Inside", "Mobile", "<SEND_CQ>"}}) {
    core_->SetInsideOutside(c.Inside);
    core_->SetMobileFixed(c.Mobile);
    Dialog().bnDisableAll->click();
    Dialog().bnLoadDefaults->click();
    EXPECT_EQ(Task("F1"), c.F1Task) << c.Inside << c.Mobile;
    EXPECT_EQ(Task("Ctrl+F8"), std::string(c.Mobile) == "Mobile" ? "<END_MULTI_COUNTY_QSO>" : "") << c.Mobile;
  }
  std::filesystem::remove(Path("ContestDefns/DE_QSOParty/DE_Keys_InsideMobile.dat"));
  messages_.ForgetSeen();
  // The rows are not emptied first this time, so F1 still holding its task shows that a missing
  // defaults file does not clear them.
  Dialog().bnLoadDefaults->click();
  EXPECT_EQ(messages_.Texts(), TStrings{}) << "a developer's text is no box for the operator";
  EXPECT_EQ(Task("F1"), "<SEND_CQ>");
}

TEST_F(KeyAssignWindowTest, EmulateNAPresetsTheCheckedKeysAndSwitchesTheEmulator) {
  Dialog().bnDisableAll->click();
  TKeyEmulatorNA& emulator = core_->GetKeyEmulator();
  enum class TChoice { Cancel, EnableAltF10, EnableAll, Disable };
  // The hook reads this variable through its reference capture, so changing it before a click
  // decides how the next showing is answered.
  TChoice choice = TChoice::Cancel;
  std::vector<bool> prechecked;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmKeyEmulation) return UnexpectedForm(form);
    TfmKeyEmulation& d = *fmKeyEmulation;
    prechecked.clear();
    for (int i = 0; i < d.ItemCount(); ++i) prechecked.push_back(d.IsChecked(i));
    switch (choice) {
      case TChoice::Cancel: d.bnCancel->click(); break;
      case TChoice::EnableAltF10:
        d.bnUncheckAllClick();
        d.SetChecked(IndexOfLine(d, "Alt-F10"), true);
        d.bnEnable->click();
        break;
      case TChoice::EnableAll: d.bnCheckAll->click(); d.bnEnable->click(); break;
      case TChoice::Disable: d.bnDisable->click(); break;
    }
    return static_cast<int>(mrNone);
  });
  Dialog().bnNAEmulationClick();
  EXPECT_EQ(fmKeyEmulation->windowTitle(), "Selecting NA Key Emulations");
  EXPECT_FALSE(emulator.IsEnabled());

  choice = TChoice::EnableAltF10;  // "Alt-F10" is not "Alt-F1 "
  Dialog().bnNAEmulationClick();
  EXPECT_EQ(Task("Alt+F10"), "<INCREMENT_SPEED>");
  EXPECT_EQ(Task("Alt+F1"), "");
  EXPECT_TRUE(emulator.IsEnabled());
  EXPECT_TRUE(core_->Window.NAKeyEmulatorIsEnabled);

  choice = TChoice::EnableAll;
  Choose("Alt+F2", "<SEND_QRL>");  // a preset key holding another task is given its preset
  // F9 is preset to this same task, so the emulation leads to two keys with one task, which a
  // choice in a row's box would not allow.
  Choose("F12", "<SHOW_STATION_QSOS>");
  Dialog().bnNAEmulationClick();
  EXPECT_TRUE(prechecked[static_cast<size_t>(IndexOfLine(*fmKeyEmulation, "Alt-F10"))]);
  EXPECT_FALSE(prechecked[static_cast<size_t>(IndexOfLine(*fmKeyEmulation, "Alt-F1 "))]);
  const char* const presets[][2] = {{"Insert", "<SEND_TOVRA>"}, {"Plus", "<SEND_CQT>"},
                                    {"Alt+F1", "<DECREMENT_BAND>"}, {"Alt+F2", "<INCREMENT_BAND>"},
                                    {"Ctrl+F1", "<DECREMENT_MODE>"}, {"Ctrl+F2", "<INCREMENT_MODE>"},
                                    {"Alt+F9", "<DECREMENT_SPEED>"}, {"F9", "<SHOW_STATION_QSOS>"},
                                    {"F10", "<SHOW_MULT_QSOS>"}, {"F11", "<CLEAR_ENTRY_WINDOW>"},
                                    {"Shft+F1", "<MODIFY_F1_MSG>"}, {"Shft+F8", "<MODIFY_F8_MSG>"}};
  for (const auto& p : presets) EXPECT_EQ(Task(p[0]), p[1]) << p[0];
  EXPECT_EQ(Task("F12"), "<SHOW_STATION_QSOS>");  // keeps it beside F9

  choice = TChoice::Disable;
  // Replaces F10's preset <SHOW_MULT_QSOS>. Disabling clears a key only if it still holds its
  // preset, so F10 is left out of the loop below and keeps this task.
  Choose("F10", "<SEND_QRU>");
  Dialog().bnNAEmulationClick();
  for (const auto& p : presets) {
    if (std::string(p[0]) != "F10") {
      EXPECT_EQ(Task(p[0]), "") << p[0];
    }
  }
  EXPECT_EQ(Task("F10"), "<SEND_QRU>");  // another task stays
  EXPECT_EQ(Task("F12"), "<SHOW_STATION_QSOS>");
  EXPECT_FALSE(emulator.IsEnabled());
}

// ---- the status panel and the NA key selection dialog

TEST_F(KeyAssignWindowTest, StatusPanelSwitchesTheEmulationAndTheCommandPanelShowsTheNATexts) {
  TKeyEmulatorNA& emulator = core_->GetKeyEmulator();
  emulator.SetKeySwitch(naAltF1, true);  // as restored from the restart file
  emulator.SetKeySwitch(naShftF3, true);
  // A second row for the same key in lower case, to show that the NA texts find their rows
  // whatever the case of the key name.
  window_->Messages->Panel.Commands.push_back({"alt+f1", "", "", true});
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->text(), "Key Emulation - None");
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->toolTip(), "Click to review/modify emulation");
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->parentWidget(), window_->tsGenStatus);
  int shown = 0;
  bool enable = false, cancel = true;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmKeyEmulation) return UnexpectedForm(form);
    ++shown;
    if (cancel)
      fmKeyEmulation->bnCancel->click();
    else
      (enable ? fmKeyEmulation->bnEnable : fmKeyEmulation->bnDisable)->click();
    return static_cast<int>(mrNone);
  });

  ClickPanel();  // red: on at once, no dialog
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(emulator.IsEnabled());
  EXPECT_TRUE(core_->Window.NAKeyEmulatorIsEnabled);
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->text(), "Key Emulation - NA");
  EXPECT_NE(Look(window_->KeyAssignPanel->pnKeyEmulation).indexOf("rgb(0, 128, 0)"), -1);
  EXPECT_EQ(CommandOf("Alt+F1"), "NA: Move Band Down");
  EXPECT_EQ(CommandOf("alt+f1"), "NA: Move Band Down");
  EXPECT_EQ(CommandOf("Shft+F3"), "NA: Edit F3 message");
  EXPECT_EQ(CommandOf("Alt+F2"), "<INCREMENT_BAND>");  // its switch is off
  EXPECT_EQ(emulator.Handler(nahDecrementBand), fmAssignCmd->Table.Command(CommandSlot("<DECREMENT_BAND>")));
  window_->pcStatusMap->setCurrentWidget(window_->tsGenStatus);
  SavePicture(window_->pcStatusMap, "StatusPage");

  ClickPanel();  // green, Cancel: nothing changes
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(emulator.IsEnabled());
  EXPECT_EQ(fmKeyEmulation->IsChecked(IndexOfLine(*fmKeyEmulation, "Alt-F1 ")), true);
  EXPECT_EQ(fmKeyEmulation->IsChecked(IndexOfLine(*fmKeyEmulation, "Alt-F2")), false);
  EXPECT_FALSE(fmKeyEmulation->IsItemEnabled(IndexOfLine(*fmKeyEmulation, "[")));

  cancel = false;
  ClickPanel();  // Disable Emulator
  EXPECT_FALSE(emulator.IsEnabled());
  // Disabling also clears the single key switches, and the rows that carried NA texts end up with
  // an empty command.
  EXPECT_FALSE(emulator.KeySwitch(naAltF1));
  EXPECT_EQ(CommandOf("Alt+F1"), "");
  EXPECT_EQ(CommandOf("Shft+F3"), "");
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->text(), "Key Emulation - None");
  EXPECT_NE(Look(window_->KeyAssignPanel->pnKeyEmulation).indexOf("rgb(255, 0, 0)"), -1);

  ClickPanel();  // red again: on with the keys still off
  EXPECT_TRUE(emulator.IsEnabled());
  EXPECT_FALSE(emulator.KeySwitch(naAltF1));
  EXPECT_EQ(shown, 2);

  // The main window's next activation keeps the operator's choice.
  window_->FormActivate();
  EXPECT_TRUE(emulator.IsEnabled());
  EXPECT_EQ(window_->KeyAssignPanel->pnKeyEmulation->text(), "Key Emulation - NA");

  // An unreadable NA file: one message naming it, and the click ends.
  std::filesystem::remove(Path("TovraNAKeys.txt"));
  messages_.ForgetSeen();
  messages_.ExpectMessage("Cannot open file " + Path("TovraNAKeys.txt"));
  // The emulation is on, so this click asks for the dialog, but its list cannot be read: shown
  // stays at 2 because the dialog is given up before it appears.
  ClickPanel();
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(messages_.Count(), 1);
  EXPECT_NE(messages_.LastText().find("TovraNAKeys.txt"), std::string::npos);
}

TEST_F(KeyAssignWindowTest, EnterTogglesTheSelectedItemsAndFixedLinesComeBackTicked) {
  TfmKeyEmulation& d = *fmKeyEmulation;
  EXPECT_EQ(d.size(), QSize(449, 313));
  ASSERT_TRUE(d.LoadNAKeyList(core_->GetKeyEmulator()));
  const int f9 = IndexOfLine(d, "F9"), fixed = IndexOfLine(d, "]");
  ASSERT_GE(f9, 0);
  ASSERT_GE(fixed, 0);
  EXPECT_TRUE(d.IsChecked(fixed));
  // Selecting is separate from ticking. Return flips the tick of the selected items, so F9 goes
  // from off to on and the fixed line from on to off.
  d.cklKeyEmulation->item(f9)->setSelected(true);
  d.cklKeyEmulation->item(fixed)->setSelected(true);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d.cklKeyEmulation, &enter);
  EXPECT_TRUE(d.IsChecked(f9));
  EXPECT_FALSE(d.IsChecked(fixed));
  d.bnUncheckAll->click();  // greyed items keep their mark
  EXPECT_FALSE(d.IsChecked(f9));
  EXPECT_FALSE(d.IsChecked(fixed));
  SetShowModalHookForTests([&](TForm* form) {
    if (form != &d) return UnexpectedForm(form);
    EXPECT_TRUE(d.IsChecked(fixed));  // ticked again as the dialog becomes active
    EXPECT_FALSE(d.Applied);
    SavePicture(form, "TfmKeyEmulation");
    d.bnEnable->click();
    return static_cast<int>(mrNone);
  });
  d.ShowModal();
  EXPECT_TRUE(d.Applied);
  EXPECT_TRUE(d.EnableChosen);
}

// ---- quick mode QSY

TEST_F(KeyAssignWindowTest, QuickQsyDialogShowsTheBandTableCapturesAndApplies) {
  ASSERT_NE(window_->KeyAssignPanel->ConfigureModeQSY1, nullptr);
  EXPECT_EQ(window_->KeyAssignPanel->ConfigureModeQSY1->text(), "Configure Mode QSY");
  TfmConfigureModeQsy& d = *fmConfigureModeQsy;
  EXPECT_EQ(d.size(), QSize(559, 409));
  // One hook serves both showings of this dialog; assigning a new step changes what it does.
  std::function<void()> step;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmConfigureModeQsy) return UnexpectedForm(form);
    if (form == fmConfigureModeQsy && step) step();
    return static_cast<int>(mrNone);
  });
  step = [&] {
    EXPECT_TRUE(d.rbFixedFreq->isChecked());
    EXPECT_FALSE(d.ckbBandChange->isChecked());
    TStrings bands;
    // The bands are in rows 1 to 8. Column 0 is the band name, 1 and 2 are the CW frequency and
    // antenna, 3 and 4 those for SSB.
    for (int r = 1; r <= TfmConfigureModeQsy::BandRows; ++r) {
      bands.push_back(d.Cell(r, 0).toStdString());
      EXPECT_EQ(d.Cell(r, 1), "0.000.000");
      EXPECT_EQ(d.Cell(r, 2), "1");
      EXPECT_EQ(d.Cell(r, 3), "0.000.000");
      EXPECT_EQ(d.Cell(r, 4), "1");
    }
    EXPECT_EQ(bands, (TStrings{"160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M"}));
    EXPECT_EQ(d.pnCurrentKey->text(), "Currently assigned key for Quick Mode QSY is: Alt+F5");
    SavePicture(&d, "TfmConfigureModeQsy");

    struct TCapture {
      int64_t Hz;
      int Row, Column;
      const char* Text;
    };
    // 7.030 MHz belongs in the 40M row, CW column; 14.200 MHz in the 20M row, SSB column. 10.120
    // MHz lies in no listed band, and its row 0 and column 0 match no cell of the loop, so the
    // table is expected unchanged.
    for (const TCapture& c : {TCapture{7030000, 3, 1, "7.030.000"}, TCapture{14200000, 4, 3, "14.200.000"},
                              TCapture{10120000, 0, 0, nullptr}}) {
      // The earlier cells are kept row by row, four to a row, so row 3, column 1 is entry 8. The
      // second loop advances i the same way and shows that a capture changes its one cell and no
      // other.
      std::vector<QString> before;
      for (int r = 1; r <= 8; ++r)
        for (int col = 1; col <= 4; ++col) before.push_back(d.Cell(r, col));
      core_->RadioPair->Left.SetFrequency(c.Hz);
      d.bnCapture->click();
      for (int r = 1, i = 0; r <= 8; ++r)
        for (int col = 1; col <= 4; ++col, ++i) {
          const QString expected = r == c.Row && col == c.Column ? QString(c.Text) : before[static_cast<size_t>(i)];
          EXPECT_EQ(d.Cell(r, col), expected) << c.Hz << " " << r << "," << col;
        }
    }
    core_->RadioPair->Left.SetLogging(false);  // no logging radio: nothing changes
    core_->RadioPair->Left.SetFrequency(1850000);
    d.bnCapture->click();
    EXPECT_EQ(d.Cell(1, 3), "0.000.000");
    core_->RadioPair->Left.SetLogging(true);

    // Bad cells: named, nothing stored, the dialog stays open.
    struct TBad {
      int Row, Column;
      const char* Text;
      const char* Message;
    };
    // Dots group the digits, so 14.025.000 is 14025000 Hz while 14.025 is read as a frequency far
    // below the band. A comma is no part of a frequency, which gives the other message.
    for (const TBad& b : {TBad{4, 1, "14.025", "20M CW Freq. \"14.025\" is not a frequency in the 20M band"},
                          TBad{4, 1, "14,025", "20M CW Freq. \"14,025\" is not a valid frequency"},
                          TBad{5, 4, "x", "15M SSB Ant. \"x\" is not a valid number"}}) {
      // Puts a good frequency back in the 20M row, since the end of a turn leaves "1" in the cell
      // that was bad.
      d.SetCell(4, 1, "14.025.000");
      d.SetCell(b.Row, b.Column, b.Text);
      messages_.ForgetSeen();
      messages_.ExpectMessage(b.Message);
      d.bnApply->click();
      EXPECT_EQ(messages_.Texts(), TStrings{b.Message});
      EXPECT_EQ(d.ModalResult(), mrNone);
      EXPECT_EQ(core_->Bands[2].CwQsyHz, 0);  // 40 m's capture is not stored either
      d.SetCell(b.Row, b.Column, "1");
    }
    d.SetCell(4, 1, "14.025.000");
    // An empty antenna is accepted and becomes 1, in the cell as well as in the stored band.
    d.SetCell(4, 2, "");
    d.SetCell(4, 3, "14.250.000");
    d.SetCell(4, 4, "2");
    d.rbMostRecent->setChecked(true);
    d.ckbBandChange->setChecked(true);
    d.bnApply->click();
    EXPECT_EQ(d.Cell(4, 2), "1");
    EXPECT_EQ(d.ModalResult(), mrOk);
  };
  window_->KeyAssignPanel->ConfigureModeQSY1->trigger();
  const TRadioBand& twenty = core_->Bands[4];
  ASSERT_EQ(twenty.Name, "20M");
  EXPECT_EQ(twenty.CwQsyHz, 14025000);
  EXPECT_EQ(twenty.CwAntenna, 1);
  EXPECT_EQ(twenty.PhQsyHz, 14250000);
  EXPECT_EQ(twenty.PhAntenna, 2);
  // The capture made before the failed attempts is stored now, by the first apply that finds no
  // bad cell.
  EXPECT_EQ(core_->Bands[2].CwQsyHz, 7030000);
  EXPECT_TRUE(core_->WantsQsyFreqToTrackQsos);
  EXPECT_TRUE(core_->WantsBandChgToQsyFreq);

  // Reopened from the table; a work copy without the task says so.
  Write("zzTovraKeyAssigns.dat", "ASSIGN_KEY=F1,<SEND_CQ>,\n");
  // This showing is filled from the stored bands and options, while the key text follows the work
  // copy, where no key has the quick mode QSY task any more.
  step = [&] {
    EXPECT_TRUE(d.rbMostRecent->isChecked());
    EXPECT_EQ(d.Cell(4, 3), "14.250.000");
    EXPECT_EQ(d.pnCurrentKey->text(), "Assigned key for Quick Mode QSY is: None");
    d.bnCancel->click();
  };
  window_->KeyAssignPanel->ConfigureModeQSY1->trigger();
}

}  // namespace
