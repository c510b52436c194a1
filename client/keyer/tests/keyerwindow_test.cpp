// The keyer side of the main window over the fake keyer driver: status panels and speed boxes that
// follow the driver, the popup and menu commands, the keyer parameter dialogs, the message and command
// panels, the message editor, the CQT/QRZ schedule, the 1x1 identification dialog, the test recorder
// and the optional advisory.
#include <functional>
#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <filesystem>
#include <sys/stat.h>

#include "client/commands/Windowkeys.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Optionalrequest.h"
#include "client/keyer/Setidparameters.h"
#include "client/radio/Radiolib.h"
#include "client/keyer/Keyermenus.h"
#include "client/keyer/Keyerpanels.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/Sound.h"
#include "platform/ui/FileDialogs.h"
#include "client/keyer/Keyerlib.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/Look.h"

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

void SavePicture(QWidget* widget, const std::string& name) {
  widget->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name));
}
}  // namespace

class KeyerWindowTest : public KeyerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KeyerTest::SetUp());
    Write("TovraClient.ini",
          "ACTIVITYLOGS_ON_OFF=ON\nMESSAGE_TEMPLATE_FILE=Template.msg\nMESSAGE_TASKDEFN_FILE=MsgDefs.dat\n");
    Write("ContestDefns/Contests.dat", "CONTEST=VINDLE-QSO-PARTY,Vindle.dll,Vindle.def\n");
    Write("ContestDefns/Vindle.dll", "");
    Write("ContestDefns/Vindle.def", "");
    Write("ContestDefns/MsgDefs.dat",
          "MSG_DEF=CQ,<SEND_CQ>\nMSG_DEF=Tovra,<SEND_TOVRA>\nMSG_DEF=QSY,<SEND_QSY>\nMSG_DEF=QS0,<SEND_QS0>\n");
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << (messages_.Count() ? messages_.LastText() : "");
    core_->KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    core_->UseLeftRadioKeyer = core_->UseRightRadioKeyer = false;
    messages_.Clear();
    window_ = std::make_unique<TfmTovraClientMain>();
    CreateStandingForms();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    SetFileDialogHookForTests({});
    SetSoundToolsForTests("", "");
    window_.reset();
    FreeStandingForms();
    delete core_;
    TovraClientApp = nullptr;
    KeyerTest::TearDown();
  }

  std::string Keyed() {
    std::string text;
    for (const std::string& call : TakeJournal())
      if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) text += call.back();
    return text;
  }
  void ConnectLeftKeyer() {
    ASSERT_TRUE(core_->ConnectKeyer(1, "Fake Keyer", window_->Threads->KeyerEvent[0]->Fd(), "COM1", "PRND"));
    window_->KeyerConnected(1);
  }
  QAction* Item(QMenu* menu, const char* caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  TTovraClientApp* core_ = nullptr;
  std::unique_ptr<TfmTovraClientMain> window_;
};

TEST_F(KeyerWindowTest, StatusAndSpeedBoxFollowTheDriver) {
  TfmTovraClientMain& w = *window_;
  w.ShowKeyerAndRadioStatus();
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->text(), "Keyer Off");
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->text(), "Keyer On");
  EXPECT_EQ(w.KeyerPanels->pnRightKeyStatus->text(), "Keyer Off");

  // The driver reports a new speed through the side's event; the listener shows it.
  TModuleHandle driver;
  ASSERT_TRUE(driver.Load(Path("Devices/FakeKeyer.so")));
  auto setSpeed = reinterpret_cast<void (*)(int32_t, int32_t)>(driver.GetProc("StubSetKeyerSpeed"));
  ASSERT_NE(setSpeed, nullptr);
  setSpeed(1, 33);
  ASSERT_TRUE(ServeUntil([&] { return w.cbLeftSpeed->currentText() == "33"; })) << w.cbLeftSpeed->currentText().toStdString();
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->text(), "On 33 wpm") << "read as the device status writes it";
  core_->SetKeyerMinSpeed(1, 5);
  setSpeed(1, 5);  // not in the list: no selection
  ASSERT_TRUE(ServeUntil([&] { return w.KeyerPanels->pnLeftKeyStatus->text() == "On 5 wpm"; }));
  EXPECT_EQ(w.cbLeftSpeed->currentIndex(), -1);

  // A menu speed step reaches the driver and the box.
  core_->KeyerPair->SetSpeed(1, 30);
  TakeJournal();
  w.findChild<QAction*>("IncrementSpeed1")->trigger();
  const int stepped = core_->GetKeyerSpeed(1);
  EXPECT_GT(stepped, 30);
  EXPECT_THAT(TakeJournal(), Contains(HasSubstr("CHANGESPEED")));
  EXPECT_EQ(w.cbLeftSpeed->currentText().toStdString(), std::to_string(stepped));

  // The operator's choice in the box sets the speed; leaving the box on "POT" sets the preset to 0.
  w.cbLeftSpeed->setCurrentText("25");
  w.KeyerPanels->cbLeftSpeedChange();
  EXPECT_EQ(core_->GetKeyerSpeed(1), 25);
  core_->SetKeyerPresetSpeed(2, 22);
  w.cbRightSpeed->setCurrentIndex(0);
  w.KeyerPanels->cbRightSpeedExit();
  EXPECT_EQ(core_->GetKeyerPresetSpeed(2), 0);
  w.cbLeftSpeed->setCurrentIndex(-1);  // an empty box keeps the speed
  w.KeyerPanels->cbLeftSpeedChange();
  EXPECT_EQ(core_->GetKeyerSpeed(1), 25);

  // The entry line's speed command.
  w.EntryWork.SetKeyerSpeed(1, "H");
  EXPECT_EQ(core_->GetKeyerSpeed(1), core_->GetKeyerMaxSpeed(1));
  w.ShowKeyerAndRadioStatus();
  w.resize(1013, 760);
  w.show();
  SavePicture(&w, "TfmTovraClientMain_keyer.png");
  SavePicture(w.findChild<QWidget*>("pnRadio"), "pnRadio_keyer.png");
}

TEST_F(KeyerWindowTest, PopupActsOnItsSide) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  core_->RadioPair->Left.SetMode("USB");
  w.KeyerPanels->puKeyCon->setProperty("tag", 1);
  TakeJournal();
  w.KeyerMenus->SendQRL1Click(Item(w.KeyerPanels->puKeyCon, "Send QRL"));
  EXPECT_EQ(Keyed(), "") << "QRL goes out in CW only";
  w.KeyerMenus->SendQRL1Click(Item(w.KeyerPanels->puKeyCon, "Test"));
  EXPECT_EQ(Keyed(), "VVV") << "the test is forced";
  w.KeyerMenus->SendQRL1Click(Item(w.KeyerPanels->puKeyCon, "Port Information"));
  EXPECT_THAT(messages_.LastText(), HasSubstr("Keyer connected to: "));
  w.KeyerMenus->SendQRL1Click(Item(w.KeyerPanels->puKeyCon, "Maximum Speed"));
  EXPECT_EQ(core_->GetKeyerSpeed(1), core_->GetKeyerMaxSpeed(1));

  // With the right keyer active the left panel says it is not keying.
  ASSERT_TRUE(core_->ConnectKeyer(2, "Fake Keyer", window_->Threads->KeyerEvent[1]->Fd(), "COM2", "PRND"));
  w.findChild<QAction*>("ToggletoAlternateKeyer1")->trigger();
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->text(), "Not Keying");
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->toolTip(), "Use Keyer menu to connect/enable");
  EXPECT_EQ(w.KeyerPanels->pnRightKeyStatus->text(), "Keying");
}

TEST_F(KeyerWindowTest, ConverseNeedsAKeyer) {
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  window_->KeyerMenus->Converse1->trigger();
  EXPECT_EQ(messages_.LastText(), "No keyer is instantiated -- use Keyer/Connect menu");
}

TEST_F(KeyerWindowTest, KeyerParametersAreCheckedAndApplied) {
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  TfmKeyerParms& d = *fmKeyerParms;
  int step = 4;
  SetShowModalHookForTests([&](TForm* form) {
    EXPECT_EQ(form, &d);
    EXPECT_TRUE(d.gbLeftKeyerParms->isEnabled());
    EXPECT_FALSE(d.gbRightKeyerParms->isEnabled());  // only the left keyer is connected
    d.cbLKeyMinSpeed->setCurrentText("30");
    d.cbLKeyMaxSpeed->setCurrentText("32");
    d.cbLKeySpeedInc->setCurrentText(QString::number(step));
    d.cbLKeyMinWt->setCurrentText("0");
    d.cbLKeyMaxWt->setCurrentText("5");
    d.cbLKeyWtInc->setCurrentText("1");
    d.Left.AutoCQDelay->setCurrentText("3.00");
    d.bnClose->click();
    return mrNone;
  });
  window_->KeyerMenus->SetParameters1->trigger();
  EXPECT_EQ(messages_.LastText(), "Speed increment should be less than MaxSpeed - MinSpeed");
  EXPECT_FALSE(d.LeftValid);
  EXPECT_NE(core_->GetKeyerMinSpeed(1), 30);

  step = 2;  // a step equal to the difference passes
  messages_.Clear();
  window_->KeyerMenus->SetParameters1->trigger();
  EXPECT_EQ(messages_.Count(), 0u) << messages_.LastText();
  EXPECT_EQ(core_->GetKeyerMinSpeed(1), 30);
  EXPECT_EQ(core_->GetKeyerMaxSpeed(1), 32);
  EXPECT_EQ(core_->GetKeyerSpeedStep(1), 2);
  EXPECT_EQ(core_->GetKeyerAutoCQDelay(1), 3000);

  // The stored delay selects its item, or none.
  SelectDelayItem(d.Left.AutoCQDelay, 3000);
  EXPECT_EQ(d.Left.AutoCQDelay->currentText(), "3.00");
  SelectDelayItem(d.Left.AutoCQDelay, 3500);
  EXPECT_EQ(d.Left.AutoCQDelay->currentIndex(), -1);
  d.show();
  SavePicture(&d, "TfmKeyerParms.png");
  d.hide();
}

// A first start has both radio keyer switches on while no keyer and no radio are connected: the panels
// read "Keyer Off" in red after the keyer parameters' "Save and Close" and after the menus settle the
// switches, and a connected keyer shows its speed.
TEST_F(KeyerWindowTest, ThePanelsShowTheKeyerStateAsItIsOnAFirstStart) {
  TfmTovraClientMain& w = *window_;
  core_->UseLeftRadioKeyer = core_->UseRightRadioKeyer = true;  // the core's first-start switches
  w.ShowKeyerAndRadioStatus();
  auto panels = [&] {
    std::string seen;
    for (QLabel* panel : {w.KeyerPanels->pnLeftKeyStatus, w.KeyerPanels->pnRightKeyStatus})
      seen += panel->text().toStdString() + (Look(panel).contains("red") ? " (red);" : ";");
    return seen;
  };
  SetShowModalHookForTests([](TForm* form) {
    EXPECT_EQ(form, fmKeyerParms);
    fmKeyerParms->bnClose->click();
    return int(mrNone);
  });
  w.WizardActions.SetKeyerParameters();
  EXPECT_EQ(panels(), "Keyer Off (red);Keyer Off (red);") << "after the keyer page's Save and Close";
  w.KeyerMenus->UpdateKeyerMenus();
  EXPECT_EQ(panels(), "Keyer Off (red);Keyer Off (red);") << "after the menus settle the switches";
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  core_->SetKeyerSpeed(1, 28);
  w.UpdateDeviceStatus(false);
  EXPECT_EQ(w.KeyerPanels->pnLeftKeyStatus->text().toStdString(), "On 28 wpm");
  EXPECT_EQ(w.KeyerPanels->pnRightKeyStatus->text().toStdString(), "Keyer Off");
  // A listener's speed report for the side without a keyer (as after a resume) leaves it off.
  core_->UseRightRadioKeyer = false;
  w.KeyerPanels->UpdateSpeedDisplay(2);
  EXPECT_EQ(w.KeyerPanels->pnRightKeyStatus->text().toStdString(), "Keyer Off");
}

TEST_F(KeyerWindowTest, ConverseKeysEachTypedCharacter) {
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  core_->RadioPair->Left.SetMode("CW");
  TakeJournal();
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != fmKeyerParms) return UnexpectedForm(form);
    fmKeyerParms->ebConverse->setText("T");
    fmKeyerParms->ebConverse->setText("TU");
    fmKeyerParms->ebConverse->setText("T");  // a deleted character sends the new last one
    return mrCancel;
  });
  window_->KeyerMenus->Converse1->trigger();
  EXPECT_EQ(Keyed(), "TUT");
  EXPECT_TRUE(fmKeyerParms->rbLeftKeyer->isChecked());
}

TEST_F(KeyerWindowTest, PanelsShowTheMessageRowsAndTheEditorUpdatesTheTemplate) {
  messages_.ExpectMessage("SP message needs to include a call.", mrOk, 3);
  TfmTovraClientMain& w = *window_;
  ASSERT_EQ(w.MessagePanels->ShownMessageRows().size(), 4u);
  Write("ContestDefns/Template.msg", "MSG=CQ,F1,CQ TEST W1AW\nMSG=Tovra, ,5NN\n");
  w.WizardActions.LoadMessagesAndCommands(core_->GetMessageTemplateFile());
  EXPECT_EQ(w.MessagePanels->MessageTextEdit("CQ")->text(), "CQ TEST W1AW");
  EXPECT_EQ(w.MessagePanels->ShownMessageRows()[0].KeyName->text(), "F1");
  EXPECT_EQ(w.MessagePanels->ShownMessageRows()[3].KeyName->text(), "[");
  EXPECT_EQ(w.MessagePanels->ShownMessageRows()[3].KeyName->toolTip(), "Key will send message and log QSO");
  EXPECT_EQ(w.KeyWork.MessageOfKey(0), "CQ");  // F1
  EXPECT_TRUE(w.Keys->IsCQMessageKey("F1"));

  // The editor: a symbol from the popup goes in at the caret, Update Template writes the file.
  TfmEditMsg& editor = *fmEditMsg;
  ASSERT_EQ(editor.Rows.size(), 4u);
  SetShowModalHookForTests([&](TForm* form) {
    EXPECT_EQ(form, &editor);
    TfmEditMsg::TRow* tovra = editor.FindRow("Tovra");
    EXPECT_EQ(tovra->Text->text(), "5NN");
    tovra->Text->setText("5nn  ^");
    tovra->Text->setCursorPosition(4);
    editor.BuildSymbolMenu(tovra->Text);
    QAction* faster = nullptr;
    for (QAction* a : editor.puMsgSymbols2->actions())
      if (a->text() == "Increment 10 WPM") faster = a;
    EXPECT_NE(faster, nullptr);
    if (faster != nullptr) faster->trigger();
    EXPECT_EQ(tovra->Text->text(), "5nn <+10> ^");
    EXPECT_EQ(tovra->Text->cursorPosition(), 9);
    SavePicture(&editor, "TfmEditMsg.png");
    editor.bnSave->click();
    return mrNone;
  });
  w.MessagePanels->EditMessageTemplate1->trigger();
  const std::string saved = "MSG=CQ,F1,CQ TEST W1AW\nMSG=Tovra, ,5NN <+10> ^ \nMSG=QSY, ,\nMSG=QS0,[,\n";
  EXPECT_EQ(Read("ContestDefns/Template.msg"), saved);
  EXPECT_EQ(w.MessagePanels->MessageTextEdit("Tovra")->text(), "5NN <+10> ^ ");
  EXPECT_FALSE(w.WizardActions.TakeMessagesEdited()) << "the sequence cleared the editor's mark";

  // Saved again as it reads back, nothing grows.
  for (int again = 0; again < 2; ++again) {
    SetShowModalHookForTests([&](TForm* form) -> int {
      if (form != &editor) return UnexpectedForm(form);
      EXPECT_EQ(editor.FindRow("Tovra")->Text->text(), "5NN <+10> ^ ");
      editor.bnSave->click();
      return mrNone;
    });
    w.MessagePanels->EditMessageTemplate1->trigger();
    EXPECT_EQ(Read("ContestDefns/Template.msg"), saved) << "save " << again + 2;
    EXPECT_EQ(w.MessagePanels->MessageTextEdit("Tovra")->text(), "5NN <+10> ^ ") << "save " << again + 2;
  }

  // Cancelling leaves the panel as it was.
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != &editor) return UnexpectedForm(form);
    editor.FindRow("CQ")->Text->setText("CQ CQ");
    return mrCancel;
  });
  w.MessagePanels->EditMessageTemplate1->trigger();
  EXPECT_EQ(w.MessagePanels->MessageTextEdit("CQ")->text(), "CQ TEST W1AW");

  // The default messages are missing: said so, nothing opens.
  w.MessagePanels->LoadDefaultMessages1->trigger();
  EXPECT_EQ(messages_.LastText(), "ERROR: Default message file not available");
  w.show();
  w.pcRight->setCurrentWidget(w.tsMessages);
  SavePicture(w.pcRight, "Messages_page.png");
}

// "Use Enter to Save and Close": Enter in a message text saves the template and closes the editor,
// without reaching for the Update Template button first.
TEST_F(KeyerWindowTest, EnterInTheMessageEditorSavesAndCloses) {
  messages_.ExpectMessage("SP message needs to include a call.");
  TfmTovraClientMain& w = *window_;
  Write("ContestDefns/Template.msg", "MSG=CQ,F1,CQ TEST W1AW\n");
  w.WizardActions.LoadMessagesAndCommands(core_->GetMessageTemplateFile());
  TfmEditMsg& editor = *fmEditMsg;
  int closedWith = -1;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != &editor) return UnexpectedForm(form);
    QLineEdit* text = editor.FindRow("CQ")->Text;
    text->setFocus();
    text->setText("CQ CQ W1AW");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(text, &press);
    closedWith = editor.ModalResult();
    return closedWith;
  });
  w.MessagePanels->EditMessageTemplate1->trigger();
  EXPECT_EQ(closedWith, mrOk);
  EXPECT_THAT(Read("ContestDefns/Template.msg"), HasSubstr("MSG=CQ,F1,CQ CQ W1AW\n"));
  EXPECT_EQ(w.MessagePanels->MessageTextEdit("CQ")->text(), "CQ CQ W1AW");

  // Message files are looked for and saved where the template lives, not in the working folder.
  std::vector<std::string> folders;
  SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string&) {
    folders.push_back(request.StartFolder);
    return false;
  });
  w.MessagePanels->LoadMessageTemplateFrom1->trigger();
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != &editor) return UnexpectedForm(form);
    editor.bnSaveAs->click();
    return mrCancel;
  });
  w.MessagePanels->EditMessageTemplate1->trigger();
  const std::string templateFolder = ExcludeTrailingPathDelimiter(NormalizePath(Path("ContestDefns")));
  EXPECT_EQ(folders, (std::vector<std::string>{templateFolder, templateFolder}));
}

TEST_F(KeyerWindowTest, MessageRowButtonSendsItsTextAsItStands) {
  ASSERT_NO_FATAL_FAILURE(ConnectLeftKeyer());
  core_->RadioPair->Left.SetMode("CW");
  core_->RadioPair->Left.SetLogging(true);
  Write("ContestDefns/Template.msg", "MSG=CQ,F1,cq test\n");
  window_->WizardActions.LoadMessagesAndCommands(core_->GetMessageTemplateFile());
  TakeJournal();
  window_->MessagePanels->ShownMessageRows()[0].Name->click();
  EXPECT_EQ(Keyed(), "CQ TEST");
  window_->MessagePanels->ShownMessageRows()[1].Name->click();  // an empty text sends nothing
  EXPECT_EQ(Keyed(), "");
}

TEST(MessageEditorRules, ReplaceMakesOnePassOverEachText) {
  struct Case {
    std::vector<std::string> Texts;
    const char *Target, *Source;
    std::vector<std::string> Expected;
  } cases[] = {
      {{"CQ TEST", "TU test"}, "TEST", "CQ", {"CQ CQ", "TU CQ"}},
      {{"CQ TEST"}, "CQ", "CQ CQ", {"CQ TEST"}},  // the replacement holds the target: nothing
      {{"XXY"}, "XY", "Y", {"XY"}},                // one pass: the new "XY" stays
      {{"ABC"}, "", "Z", {"ABC"}},
  };
  for (Case& c : cases) {
    ReplaceInMessageTexts(c.Texts, c.Target, c.Source);
    EXPECT_EQ(c.Texts, c.Expected) << c.Target;
  }
  EXPECT_EQ(EditorMessageLine("CQ", "", "CQ TEST"), "MSG=CQ, ,CQ TEST");
  std::string name, key, text;
  ASSERT_TRUE(ReadEditorMessageLine("MSG=CQ, ,CQ TEST, W1AW", name, key, text));
  EXPECT_EQ(key, "");
  EXPECT_EQ(text, "CQ TEST");  // a comma cuts the text
  EXPECT_EQ(SymbolForCaption("Rcvd Name of the station"), "%");
  EXPECT_EQ(SymbolForCaption("Anything else"), "");
}

// A caret is set apart by blanks where none are, and a line spaced once is not spaced further.
TEST(MessageEditorRules, CaretsAreSpacedOutOnceOnly) {
  struct Case {
    const char* line;
    int len;
    const char* expected;
  } cases[] = {
      {"MSG=Tovra,F2,@ 5NN ^", 100, "MSG=Tovra,F2,@ 5NN ^ "},
      {"MSG=Tovra,F2,@ 5NN ^ ", 100, "MSG=Tovra,F2,@ 5NN ^ "},
      {"MSG=Tovra,F2,@ 5NN^NY", 100, "MSG=Tovra,F2,@ 5NN ^ NY"},
      {"MSG=Tovra,F2,@ K2OUT ^ DAVE NY", 100, "MSG=Tovra,F2,@ K2OUT ^ DAVE NY"},
      {"MSG=SPX,F5,^A K2OUT 95 ENY", 100, "MSG=SPX,F5, ^ A K2OUT 95 ENY"},
      {"MSG=Tovra,F2,@ 5NN  ^", 100, "MSG=Tovra,F2,@ 5NN  ^ "},
      {"MSG=CQ,F1,CQ TEST", 100, "MSG=CQ,F1,CQ TEST"},
      {"MSG=Tovra,F2,5NN^", 16, "MSG=Tovra,F2,5NN"},
      {"MSG=Tovra,F2,5NN^", 18, "MSG=Tovra,F2,5NN ^"},
  };
  for (const Case& c : cases) {
    const std::string once = SpaceOutCaret(c.line, c.len);
    EXPECT_EQ(once, c.expected) << c.line;
    EXPECT_EQ(SpaceOutCaret(once, c.len), once) << c.line << ": spaced a second time";
  }
}

TEST(MessageEditorRules, SavingTheTemplateKeepsEveryLineTheEditorDoesNotOwn) {
  using TRows = std::vector<std::pair<std::string, std::string>>;
  const TRows rows = {{"CQ", "MSG=CQ,F1,CQ NEW"}, {"Tovra", "MSG=Tovra, ,5NN NY"}, {"QRZ", "MSG=QRZ, ,QRZ?"}};
  struct Case {
    const char* what;
    std::vector<std::string> file, expected;
  } cases[] = {
      {"no file yet: the rows", {}, {"MSG=CQ,F1,CQ NEW", "MSG=Tovra, ,5NN NY", "MSG=QRZ, ,QRZ?"}},
      {"command lines only: kept, the rows after them",
       {"CMD=F1,<SEND_CQ>", "CMD=F2,<SEND_TOVRA>"},
       {"CMD=F1,<SEND_CQ>", "CMD=F2,<SEND_TOVRA>", "MSG=CQ,F1,CQ NEW", "MSG=Tovra, ,5NN NY", "MSG=QRZ, ,QRZ?"}},
      {"a row's line in its place, a later line of its name gone, a message of no row kept",
       {"CMD=F1,<SEND_CQ>", "MSG=MCQ, ,CQ MULTI", "msg=cq,F1,CQ OLD", "// note", "MSG=CQ, ,CQ OLDER", "CMD=F6,"},
       {"CMD=F1,<SEND_CQ>", "MSG=MCQ, ,CQ MULTI", "MSG=CQ,F1,CQ NEW", "MSG=Tovra, ,5NN NY", "MSG=QRZ, ,QRZ?",
        "// note", "CMD=F6,"}},
      {"a definition line is not the editor's", {"MSG_DEF=CQ,<SEND_CQ>"},
       {"MSG_DEF=CQ,<SEND_CQ>", "MSG=CQ,F1,CQ NEW", "MSG=Tovra, ,5NN NY", "MSG=QRZ, ,QRZ?"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeTemplateLines(c.file, rows), c.expected) << c.what;
}

// A contest's default messages over the template: laid over when some message they name reads
// otherwise; the template's keys, its lines and the messages the defaults do not name stay.
TEST(MessageEditorRules, AContestsDefaultsGoOverATemplateWithOtherMessages) {
  const std::vector<std::string> templ = {"CMD=F1,<SEND_CQ>", "MSG=CQ,F1,CQ DE K2OUT", "MSG=Tovra,F2,@ 5NN NY",
                                          "MSG=SPX,F5,5NN NY", "MSG=QRL,Ctrl+F6,QRL?"};
  const std::vector<std::string> fieldDay = {"CMD=F9,<SEND_Q1>", "MSG=Tovra,F3,@ 2A ENY", "MSG=SPX,F5,2a eny",
                                             "MSG=CQ,F1,CQ FD K2OUT", "MSG=GOTA, ,CQ GOTA"};
  const std::vector<std::string> serial = {"MSG=Tovra,F2,@ 5NN ^"};
  std::vector<std::string> out = {"untouched"};

  ASSERT_TRUE(LayContestDefaultsOverTemplate(templ, fieldDay, out));
  EXPECT_EQ(out, (std::vector<std::string>{"CMD=F1,<SEND_CQ>", "MSG=CQ,F1,CQ FD K2OUT", "MSG=Tovra,F2,@ 2A ENY",
                                           "MSG=SPX,F5,2A ENY", "MSG=QRL,Ctrl+F6,QRL?", "MSG=GOTA, ,CQ GOTA"}));
  ASSERT_TRUE(LayContestDefaultsOverTemplate(templ, serial, out));
  EXPECT_EQ(out[2], "MSG=Tovra,F2,@ 5NN ^ ") << "a sequence number's caret is spaced out as the editor saves it";
  // The same exchange with another contest's calling message (a QSO party's template in the Ten
  // Meter Contest): the contest's own CQ goes in.
  ASSERT_TRUE(LayContestDefaultsOverTemplate(templ, {"MSG=Tovra,F2,@ 5NN NY", "MSG=CQ,F1,CQ TEN K2OUT"}, out));
  EXPECT_EQ(out[1], "MSG=CQ,F1,CQ TEN K2OUT");

  struct Case {
    const char* what;
    std::vector<std::string> defaults;
  } unchanged[] = {
      {"the template already sends the defaults' messages", {"MSG=Tovra, ,@ 5nn ny", "MSG=CQ,F1,cq de k2out "}},
      {"no defaults", {}},
  };
  for (const Case& c : unchanged) {
    out = {"untouched"};
    EXPECT_FALSE(LayContestDefaultsOverTemplate(templ, c.defaults, out)) << c.what;
    EXPECT_EQ(out, std::vector<std::string>{"untouched"}) << c.what;
  }
}

// The exchange messages send the New Contest dialog's name, location and precedence in place of the
// demo station's, wherever each contest's default messages put them.
TEST(MessageEditorRules, TheExchangeSendsTheOperatorsValues) {
  const TOperatorExchange joe{"Joe", "PA", ""}, section{"JOE", "EPA", "B"}, none{"", "", ""},
      member{"", "PA", "", "4321"};
  struct Case {
    const char* what;
    const char* tovra;
    TOperatorExchange values;
    const char* expected;
  } cases[] = {
      {"report and state (Delaware party outside)", "@ 5NN NY", joe, "@ 5NN PA"},
      {"report and state (Ten Meter Contest)", "@ 5NN NJ", joe, "@ 5NN PA"},
      {"name and state (NAQP, CWops)", "@ DAVE NY", joe, "@ JOE PA"},
      {"name and serial (FOC QSO Party, CWops Open)", "@ DAVE ^ ", joe, "@ JOE ^ "},
      {"number, name, state after the call (Sprint)", "@ K2OUT ^ DAVE NY", joe, "@ K2OUT ^ JOE PA"},
      {"serial, name, state, call last (Sprint S&P)", "^ DAVE NY @", joe, "^ JOE PA @"},
      {"year, name, state (Rookie Roundup)", "@ 24 DAVE NY", joe, "@ 24 JOE PA"},
      {"class and section (Field Day)", "@ 2A ENY", section, "@ 2A EPA"},
      {"serial, precedence, call, check, section (Sweepstakes)", "@ ^ A K2OUT 95 ENY", section,
       "@ ^ B K2OUT 95 EPA"},
      {"the precedence glued to the caret", "^A K2OUT 95 ENY", section, "^ B K2OUT 95 EPA"},
      {"a county symbol is no location", "@ 5NN #", joe, "@ 5NN #"},
      {"a zone or a member number is no value", "@ 5NN 08", joe, "@ 5NN 08"},
      {"the member number asked for (FOC Marathon)", "@ 5NN 1234", member, "@ 5NN 4321"},
      {"nothing asked: the messages stay", "@ DAVE NY", none, "@ DAVE NY"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> file = {"CMD=F2,<SEND_TOVRA>", std::string("MSG=Tovra,F2,") + c.tovra,
                                           "MSG=CQ,F1,CQ DAVE NY K2OUT"};
    const std::vector<std::string> out = PutOperatorIntoExchange(file, c.values);
    EXPECT_EQ(out[2], file[2]) << c.what << ": only the exchange messages";
    std::string name, key, text;
    ASSERT_TRUE(ReadEditorMessageLine(out[1], name, key, text)) << out[1];
    EXPECT_EQ(Trim(text), Trim(c.expected)) << c.what;
    EXPECT_EQ(key, "F2") << c.what;
    EXPECT_EQ(PutOperatorIntoExchange(out, c.values), out) << c.what << ": a second time changes nothing";
  }
}

// The station's kind decides where the contest's rule differs: a contest that refuses the exchange
// with the location and takes it with the serial there gets the serial (a DX station of the Ten Meter
// Contest); otherwise the location goes out, taken or not.
TEST(MessageEditorRules, TheExchangeSendsTheSerialWhereTheStationsKindSendsNoLocation) {
  const std::vector<std::string> file = {"MSG=Tovra,F2,@ 5NN NJ", "MSG=SPX,F5,5NN NJ", "MSG=CQ,F1,CQ K2OUT"};
  const TOperatorExchange dx{"", "DL", ""};
  auto serialOnly = [](const std::string& exchange) { return exchange.find('^') != std::string::npos; };
  auto any = [](const std::string&) { return true; };
  auto none = [](const std::string&) { return false; };
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> accepts;
    const char* tovra;
    const char* spx;
  } cases[] = {
      {"refused with the location, taken with the serial", serialOnly, "@ 5NN ^", "5NN ^"},
      {"taken with the location", any, "@ 5NN DL", "5NN DL"},
      {"taken with neither: the location stays", none, "@ 5NN DL", "5NN DL"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> out = PutStationIntoExchange(file, dx, c.accepts);
    EXPECT_EQ(Trim(MessageTextOf(out, "Tovra")), c.tovra) << c.what;
    EXPECT_EQ(Trim(MessageTextOf(out, "SPX")), c.spx) << c.what;
    EXPECT_EQ(out[2], file[2]) << c.what;
    EXPECT_EQ(PutStationIntoExchange(out, dx, c.accepts), out) << c.what << ": a second time changes nothing";
  }
}

// What the New Contest dialog asks for: the values each contest's exchange messages send.
TEST(MessageEditorRules, TheValuesAnExchangeSends) {
  struct Case {
    const char* tovra;
    bool name, location, number;
  } cases[] = {
      {"@ 5NN NY", false, true, false},     // the report's "5NN" is no number
      {"@ DAVE NY", true, true, false},
      {"@ K2OUT ^ DAVE NY", true, true, false},
      {"@ 2A ENY", false, true, false},
      {"@ 5NN 1234", false, false, true},
      {"@ 5NN ^", false, false, false},
      {"@ 5NN #", false, false, false},
  };
  for (const Case& c : cases) {
    const TOperatorExchange sent = ExchangeValuesSent({std::string("MSG=Tovra,F2,") + c.tovra});
    EXPECT_EQ(!sent.Name.empty(), c.name) << c.tovra;
    EXPECT_EQ(!sent.Location.empty(), c.location) << c.tovra;
    EXPECT_EQ(!sent.Number.empty(), c.number) << c.tovra;
  }
}

// The call the CQ and SP messages send, and the call used put in its place in every message.
TEST(MessageEditorRules, TheCallUsedTakesThePlaceOfTheMessagesOtherCall) {
  struct Case {
    const char* what;
    std::vector<std::string> file;
    const char* callUsed;
    const char* other;
  } cases[] = {
      {"the demo station in both", {"MSG=CQ,F1,CQ DE K2OUT K2OUT TEST", "MSG=SP,F4,K2OUT"}, "N3DRV", "K2OUT"},
      {"the call used already, case aside", {"MSG=CQ,F1,CQ FD N3DRV", "MSG=SP,F4,n3drv"}, "N3DRV", ""},
      {"only the CQ sends another", {"MSG=CQ,F1,CQ TEST W1AW", "MSG=SP,F4,N3DRV"}, "N3DRV", "W1AW"},
      {"no SP message", {"MSG=CQ,F1,CQ TEST K2OUT"}, "N3DRV", "K2OUT"},
      {"the later line of a name counts", {"MSG=SP,F4,K2OUT", "MSG=SP,F4,N3DRV"}, "N3DRV", ""},
      {"no call in them", {"MSG=CQ,F1,CQ TEST", "MSG=SP,F4,"}, "N3DRV", ""},
      {"no call used yet", {"MSG=SP,F4,K2OUT"}, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OtherCallInMessages(c.file, c.callUsed), c.other) << c.what;

  const std::vector<std::string> templ = {"CMD=F4,<SEND_SP>", "MSG=CQ,F1,CQ K2OUT K2OUT/P TEST",
                                          "MSG=Tovra,F2,@ k2out  ^  DAVE NY", "MSG=QRZ, ,K2OUTX QRZ?"};
  EXPECT_EQ(PutCallIntoMessages(templ, "K2OUT", "N3DRV"),
            (std::vector<std::string>{"CMD=F4,<SEND_SP>", "MSG=CQ,F1,CQ N3DRV K2OUT/P TEST",
                                      "MSG=Tovra,F2,@ N3DRV  ^  DAVE NY", "MSG=QRZ, ,K2OUTX QRZ?"}))
      << "whole words only; the rest of each line as it was";
  EXPECT_EQ(CallUsedQuestion("K2OUT", "N3DRV"),
            "The messages send K2OUT but the call used is N3DRV. Put N3DRV into the messages?");
}

// Default messages set the texts; a row keeps the key it has and takes the default file's otherwise.
TEST_F(KeyerWindowTest, DefaultMessagesKeepTheRowsKeys) {
  Write("ContestDefns/Template.msg", "MSG=CQ,F1,CQ OLD\nMSG=Tovra, ,5NN\n");
  Write("ContestDefns/Defaults.msg", "MSG=CQ,F9,CQ NEW\nMSG=Tovra,F2,599\nMSG=QSY,Alt+F1,QSY?\n");
  TfmEditMsg& editor = *fmEditMsg;
  editor.ShowMessageFile(Path("ContestDefns/Template.msg"));
  editor.LoadDefaultMessages(Path("ContestDefns/Defaults.msg"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"CQ", "F1|CQ NEW"}, {"Tovra", "F2|599"}, {"QSY", "Alt+F1|QSY?"}, {"QS0", "[|"}};
  for (const auto& [name, keyAndText] : expected) {
    const TfmEditMsg::TRow* row = editor.FindRow(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->Key->text().toStdString() + "|" + row->Text->text().toStdString(), keyAndText) << name;
  }
}

TEST_F(KeyerWindowTest, ScheduleDialogKeepsItsLists) {
  TfmCQTQRZSchedule& d = *fmCQTQRZSchedule;
  d.cbTerminateQRZ->setCurrentText("10");
  d.cbInitQRZ->setCurrentText("60");
  EXPECT_EQ(d.cbTerminateQRZ->currentText(), "10");
  d.cbInitQRZ->setCurrentText("100");
  d.cbTerminateQRZ->setCurrentText("80");
  d.cbInitQRZ->setCurrentText("60");
  EXPECT_EQ(d.cbTerminateQRZ->currentText(), "60");
  d.cbInitQRZ->setCurrentText("50");
  EXPECT_EQ(d.cbTerminateQRZ->count(), 5);

  core_->InitQrzRate = 120;
  core_->TerminateQrzRate = 75;  // not among the items: no selection, kept
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != &d) return UnexpectedForm(form);
    EXPECT_EQ(d.cbInitQRZ->currentText(), "120");
    EXPECT_EQ(d.cbTerminateQRZ->currentIndex(), -1);
    d.rbInitiateQRZ->setChecked(true);
    d.cbMaxQso->setCurrentText("10");
    SavePicture(&d, "TfmCQTQRZSchedule.png");
    d.bnApply->click();
    return mrNone;
  });
  window_->KeyerMenus->SetCQTQRZSchedule1->trigger();
  EXPECT_TRUE(core_->WantsAutoQrz);
  EXPECT_EQ(core_->InitQrzRate, 120);
  EXPECT_EQ(core_->TerminateQrzRate, 75);
  EXPECT_EQ(core_->MaxQsoUsingQrz, 10);
}

TEST_F(KeyerWindowTest, IdentificationDialogStoresItsSettings) {
  SetShowModalHookForTests([&](TForm* form) -> int {
    auto* d = dynamic_cast<TfmSetIDParameters*>(form);
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return UnexpectedForm(form);
    d->ckbEnableID->setChecked(true);
    d->cbIDPeriod->setCurrentText("30");
    d->rbManual->setChecked(true);
    d->ebIDMessage->setText("DE W1AW W1AW W1AW W1AW W1AW");
    d->bnApply->click();
    return mrNone;
  });
  window_->KeyerMenus->SetOneByOneOperatorID1->trigger();
  EXPECT_TRUE(core_->OneByOneEnabled);
  EXPECT_FALSE(core_->OneByOneAuto);
  EXPECT_EQ(core_->OneByOneMinutes, 30);
  EXPECT_EQ(core_->OneByOneMessage, "DE W1AW W1AW W1AW W1AW W1");
  EXPECT_THAT(window_->StatusPanelText(3).toStdString(), HasSubstr("1x1 ID Every 30 mins"));

  window_->KeyerMenus->ShowIDNotice();
  ASSERT_NE(window_->KeyerMenus->fmOneByOneIDNotice, nullptr);
  static_cast<TfmOneByOneIDNotice*>(window_->KeyerMenus->fmOneByOneIDNotice)->Confirm();
  EXPECT_TRUE(window_->Messages->IdNoticeConfirmed);
  EXPECT_EQ(window_->KeyerMenus->fmOneByOneIDNotice, nullptr);
}

class RecorderTest : public KeyerWindowTest {
 protected:
  std::string Script(const std::string& name, const std::string& body) {
    Write(name, "#!/bin/sh\n" + body);
    chmod(Path(name).c_str(), 0755);
    return Path(name);
  }
};

TEST_F(RecorderTest, RecordsStopsAndPlaysBack) {
  const std::string recorder = Script("fake-arecord",
                                      "for a; do out=$a; done\n"
                                      "printf 'RIFF\\044\\000\\000\\000WAVE' > \"$out\"\n"
                                      "head -c 32 /dev/zero >> \"$out\"\n"
                                      "exec tail -f /dev/null\n");
  const std::string player = Script("fake-aplay", "for a; do f=$a; done\ncp \"$f\" " + Path("played.wav") + "\n");
  SetSoundToolsForTests(player, recorder);
  TfmAudioRecorder& d = *fmAudioRecorder;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (form != &d) return UnexpectedForm(form);
    d.bnStart->click();
    EXPECT_EQ(d.pnRecStatus->text(), "Status: Recording");
    EXPECT_TRUE(WavRecording());
    EXPECT_FALSE(d.bnPlayback->isEnabled());
    d.bnStop->click();
    EXPECT_EQ(d.pnRecStatus->text(), "Status: Stopped");
    EXPECT_TRUE(d.bnPlayback->isEnabled());
    const std::string recorded = d.Recorder->RecordedFile();
    d.bnPlayback->click();
    EXPECT_TRUE(ServeUntil([&] { return Exists("played.wav"); }));
    d.bnStart->click();  // again: a fresh recording, the first one discarded
    EXPECT_TRUE(WavRecording());
    EXPECT_FALSE(std::filesystem::exists(recorded));
    const std::string running = WavRecordingPath();
    EXPECT_TRUE(std::filesystem::exists(running));
    SavePicture(&d, "TfmAudioRecorder.png");
    d.bnCancel->click();  // the recorder goes, and with it the running recording and its file
    EXPECT_FALSE(WavRecording());
    EXPECT_FALSE(std::filesystem::exists(running)) << running;
    return mrNone;
  });
  window_->KeyerMenus->AudioRecorder1->trigger();
  EXPECT_EQ(d.Recorder, nullptr);
  EXPECT_TRUE(d.bnStart->isEnabled());
  EXPECT_EQ(messages_.Count(), 0u) << messages_.LastText();
}

TEST_F(RecorderTest, NoSoundDeviceIsReported) {
  if (HasSoundDevice()) GTEST_SKIP() << "this machine has a sound device";
  TfmAudioRecorder& d = *fmAudioRecorder;
  d.bnStart->click();
  EXPECT_EQ(messages_.LastText(), "No recording device detected");
  EXPECT_FALSE(d.bnStart->isEnabled());
  EXPECT_FALSE(d.bnStop->isEnabled());
  d.reject();
  EXPECT_TRUE(d.bnStart->isEnabled());
}

TEST_F(KeyerWindowTest, OptionalAdvisoryAnswersItsCheckBox) {
  SetShowModalHookForTests([](TForm* form) -> int {
    if (dynamic_cast<TfmOptMsg*>(form) == nullptr) return UnexpectedForm(form);
    auto* d = dynamic_cast<TfmOptMsg*>(form);
    EXPECT_NE(d, nullptr);
    if (d != nullptr) EXPECT_EQ(d->windowTitle(), "GPS Reminder");
    return mrCancel;  // closed as by Escape
  });
  EXPECT_TRUE(ShowOptionalAdvisory("GPS Reminder", "Start the GPS log", true, false));
  EXPECT_FALSE(ShowOptionalAdvisory("GPS Reminder", "Start the GPS log", false));
}
