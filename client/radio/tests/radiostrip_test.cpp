// The radio strip on its own, over a host widget with the few controls it is handed and a core on a
// small installation, with no main window made: manual tracking and a typed frequency, a spot row
// taken into the spot entry, and the mode panel's pop-up of the radio's modes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Windowthreads.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/tests/radio_window_fixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "platform/ui/Messages.h"

namespace {

std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> captions;
  for (QAction* item : menu->actions())
    if (!item->isSeparator()) captions.push_back(item->text().toStdString());
  return captions;
}

void Press(QWidget* target) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

class RadioStripAloneTest : public RadioInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RadioInstallationTest::SetUp());
    // Manual tracking connects the IC-706MKIIG model without a port; the frame's test driver stands in.
    Write("Devices/Devices.dat", "RADIO=IC-706MKIIG,FrameTestRadio,9600,8,1,NONE,0\n");
    ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
    // The band and mode the operator chooses reach the radio through these, as the window installs them.
    core_->ChangeRadioMode = [this](int side, const std::string& mode) { core_->SetRadioModeByName(side, mode); };
    core_->ChangeRadioFrequency = [this](int side, int64_t hz) { core_->SetRadioFrequency(side, hz); };
    CreateStandingForms();
    BuildHost();
  }
  void TearDown() override {
    ReleaseDevices();
    delete host_;
    threads_.reset();
    FreeStandingForms();
    CoreInstallationTest::TearDown();
  }

  // The host stands in for the window: the controls the strip takes, and its steps noted as calls.
  void BuildHost() {
    host_ = new QWidget;
    auto note = [this](const std::string& call) { calls_.push_back(call); };
    TRadioStripControls c;
    c.Window = host_;
    for (int i = 0; i < 2; ++i) {
      c.EntryPanels[i] = new QWidget(host_);
      new QGridLayout(c.EntryPanels[i]);
      c.FrequencyBoxes[i] = new QLineEdit(c.EntryPanels[i]);
      c.ModePanels[i] = new QLabel("Mode", c.EntryPanels[i]);
      c.Entries[i] = new QLineEdit(c.EntryPanels[i]);
      c.SpotEntries[i] = new QLineEdit(host_);
      c.SpeedBoxes[i] = new QComboBox(host_);
    }
    c.Bands = new QMenu(host_);
    c.CheckGrid = new QTableWidget(host_);
    c.Waypoints = new QComboBox(host_);
    c.MenuBar = new QMenuBar(host_);
    c.RadioMenu = c.MenuBar->addMenu("Radio");
    c.EditMenu = c.MenuBar->addMenu("Edit");
    c.Before = c.MenuBar->addMenu("Options");
    c.SetParameters = new QAction("Set Parameters", host_);
    c.LeftPages = new QTabWidget(host_);
    c.BandMapPage = new QWidget;
    c.LeftPages->addTab(c.BandMapPage, "Band Map");
    auto* column = new QVBoxLayout(c.BandMapPage);
    c.Spots = new QWidget(c.BandMapPage);
    column->addWidget(c.Spots);
    for (int i = 0; i < 4; ++i) {
      auto* row = new QLabel(c.Spots);
      row->setProperty("tag", i);
      spotRows_.push_back(row);
    }
    c.BandMapBand = new QComboBox(host_);
    c.BandMapBand->addItems({"20", "40"});
    c.SpotStatus = new QLabel(host_);
    c.RightPages = new QTabWidget(host_);
    c.MessagesPage = new QWidget;
    c.RightPages->addTab(c.MessagesPage, "Net");
    c.ReceivedCommands = new QPlainTextEdit(c.MessagesPage);
    c.SpotPanels = &spotRows_;
    c.SpotPickupMark = pickupMark_;
    c.BandMapSelection = &bandMapSelection_;
    c.BandMapRefreshOn = &bandMapRefreshOn_;
    threads_ = std::make_unique<TWindowThreads>(work_);
    c.Threads = threads_.get();
    c.StopAutoCQ = &stopAutoCQ_;
    c.SendMessage = &sendMessage_;
    c.SendCwText = &sendCwText_;
    c.RadioModeNames = &radioModeNames_;
    c.Closing = [] { return false; };
    c.CenterForm = [](QWidget*) {};
    c.StartRadioListener = [this](int index) { threads_->StartRadioListener(index); };
    c.StartSpotsRefresh = [note] { note("spots refresh"); };
    c.FocusLoggingEntry = c.ShowKeyerAndRadioStatus = c.UpdateKeyerMenus = c.UpdateVoiceKeyerMenu =
        c.AfterGpsChange = [] {};
    c.RequestQsy = [note] { note("request QSY"); };
    c.UpdateDeviceStatus = [](bool) {};
    c.RefreshNeeds = [note](int side) { note("needs " + std::to_string(side)); };
    c.RebuildModeMenu = c.KeyerConnected = [](int) {};
    c.SelectRadioMode = [note](int side, const std::string& mode) {
      note("mode " + std::to_string(side) + " " + mode);
    };
    c.SetScoreHighlight = [note](const std::string& band, const std::string& mode) { note("score " + band + mode); };
    c.FitScoreGridToBand = [](const std::string&) {};
    c.ShowUserMessage = [note](const std::string& text, int) { note(text); };
    c.MorePoint = [](int) { return QPoint(); };
    controls_ = c;
    strip_ = new TRadioStrip(host_, c);
  }
  bool Called(const std::string& call) const {
    for (const std::string& made : calls_)
      if (made == call) return true;
    return false;
  }

  QWidget* host_ = nullptr;
  TRadioStripControls controls_;
  TRadioStrip* strip_ = nullptr;
  TWindowThreadWork work_;
  std::unique_ptr<TWindowThreads> threads_;
  std::vector<QLabel*> spotRows_;
  bool pickupMark_[2] = {false, false};
  int bandMapSelection_ = 2;
  bool bandMapRefreshOn_ = false;
  std::function<void()> stopAutoCQ_;
  std::function<void(int, const std::string&)> sendMessage_, sendCwText_;
  std::function<void(int, TStringList&)> radioModeNames_;
  std::vector<std::string> calls_;
};

// The strip's menus go where its controls say: its commands into the Radio menu, "Spots" before Options.
TEST_F(RadioStripAloneTest, ItsMenusStandInTheHandedMenus) {
  const QList<QAction*> bar = controls_.MenuBar->actions();
  ASSERT_EQ(bar.size(), 4);
  EXPECT_EQ(bar[2], strip_->Spots1->menuAction()) << "between Edit and Options";
  const std::vector<std::string> radio = Captions(controls_.RadioMenu);
  ASSERT_GE(radio.size(), 6u);
  EXPECT_EQ(radio[0], "Connect/Disconnect");
  EXPECT_EQ(Captions(controls_.EditMenu), (std::vector<std::string>{"Clear Logging Spot Entry "}));
  strip_->RequestQsy->trigger();
  EXPECT_TRUE(Called("request QSY"));
  // Without a logging radio the mode QSY request says so and sends nothing.
  sendMessage_ = [this](int, const std::string& name) { calls_.push_back("send " + name); };
  messages_.ExpectMessage("Use the Radio menu to choose a radio or to manually specify a band and mode");
  host_->findChild<QAction*>("RequestModeQSYCWtoSSB1")->trigger();
  EXPECT_EQ(messages_.LastText(), "Use the Radio menu to choose a radio or to manually specify a band and mode");
  EXPECT_FALSE(Called("send QSY-M"));
}

// Manual tracking connects the side without a port; the frequency the operator types and enters tunes
// it, and the band pop-up's choice moves it.
TEST_F(RadioStripAloneTest, ATypedFrequencyTunesARadioTrackedByHand) {
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmManFreqMode) return UnexpectedForm(form);
    fmManFreqMode->cbBand->setCurrentText("20");
    fmManFreqMode->cbMode->setCurrentText("CW");
    fmManFreqMode->moApply->click();
    return static_cast<int>(mrNone);
  });
  strip_->TrackManually[0]->trigger();
  ASSERT_TRUE(strip_->IsTrackedByHand(1));
  ASSERT_TRUE(core_->IsRadioConnected(1));
  EXPECT_NE(threads_->RadioEvent[0], nullptr) << "the side's listener was started for it";
  EXPECT_EQ(strip_->RadioStatus[0]->text(), "Manual tracking");
  EXPECT_TRUE(controls_.FrequencyBoxes[0]->isEnabled());
  EXPECT_EQ(controls_.ModePanels[0]->text(), "CW");
  EXPECT_TRUE(Called("score 20CW")) << "the score grids follow the logging band and mode";

  calls_.clear();
  controls_.FrequencyBoxes[0]->setText("14.025.000");
  emit controls_.FrequencyBoxes[0]->returnPressed();
  EXPECT_EQ(core_->GetRadioFrequency(1), 14025000);
  EXPECT_TRUE(Called("needs 1"));
  // An entry that is no frequency tunes nothing, says so, and the box shows the radio again.
  for (const char* typed : {"none", "7,040"}) {
    const std::string text = std::string("'") + typed + "' is not a valid integer value";
    messages_.ExpectMessage(text);
    controls_.FrequencyBoxes[0]->setText(typed);
    emit controls_.FrequencyBoxes[0]->returnPressed();
    EXPECT_EQ(core_->GetRadioFrequency(1), 14025000) << typed;
    EXPECT_EQ(messages_.LastText(), text);
    EXPECT_EQ(controls_.FrequencyBoxes[0]->text(), "14.025.000") << typed;
  }

  strip_->SelectBand(1, 40);
  EXPECT_EQ(core_->GetRadioBand(1), 40);
  EXPECT_EQ(controls_.FrequencyBoxes[0]->text().toStdString(), core_->GetRadioFrequencyText(1));

  strip_->TrackManually[0]->trigger();
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_EQ(controls_.FrequencyBoxes[0]->text(), "Idle ...");
  EXPECT_FALSE(controls_.FrequencyBoxes[0]->isEnabled());
}

// A clicked spot row goes to the spot entry (no radio takes it here); Enter in a spot entry stops
// auto-CQ and marks a pick-up only when the entry holds no spot line.
TEST_F(RadioStripAloneTest, ASpotRowIsTakenIntoTheSpotEntry) {
  Write("answers.txt",
        "NUMSPOTSONBAND.count=2\n"
        "SPOTDATAATINDEXTHISBAND.buffer@0=K1AB:7025000:CW:W1XX:3\n"
        "SPOTDATAATINDEXTHISBAND.buffer@1=K2CD:7050000:CW:W1XX:20\n");
  ASSERT_TRUE(core_->ConnectSpotFeed("Cluster", -1, "COM5,9600,8,1,NONE"));
  controls_.BandMapBand->setCurrentText("40");
  strip_->RangeSelect("7000-7100");
  ASSERT_EQ(strip_->ShownRows, 2);
  EXPECT_EQ(spotRows_[1]->text(), "K2CD:7.050.0:CW");
  EXPECT_FALSE(spotRows_[1]->isHidden());
  EXPECT_TRUE(spotRows_[2]->isHidden()) << "a row beyond the shown spots";

  strip_->SpotRowClicked(1);
  EXPECT_EQ(strip_->Selection, 3);
  EXPECT_EQ(controls_.SpotEntries[0]->text(), "K2CD:7.050.0:CW");
  EXPECT_TRUE(Called("No radio is active to receive spot"));

  int stops = 0;
  stopAutoCQ_ = [&] { ++stops; };
  const struct {
    int side;
    const char* entry;
    bool marked;
  } cases[] = {{1, "K2CD:7.050.0:CW", false}, {2, "K9ZZ", true}};
  for (const auto& c : cases) {
    controls_.SpotEntries[c.side - 1]->setText(c.entry);
    strip_->TakeSpotIntoEntry(c.side);
    EXPECT_EQ(pickupMark_[c.side - 1], c.marked) << c.entry;
  }
  EXPECT_EQ(stops, 2);
}

// A press on the mode panel (or the status panel) opens the side's modes, sorted, as the window's hook
// names them; an item asks the window to select that mode on the side.
TEST_F(RadioStripAloneTest, TheModePanelOffersTheRadiosModes) {
  radioModeNames_ = [](int side, TStringList& modes) {
    for (const char* mode : {"USB", "CW", side == 2 ? "FM" : "LSB"}) modes.Add(mode);
  };
  const struct {
    int side;
    QWidget* target;
    std::vector<std::string> modes;
  } cases[] = {{1, controls_.ModePanels[0], {"CW", "LSB", "USB"}}, {2, strip_->RadioStatus[1], {"CW", "FM", "USB"}}};
  for (const auto& c : cases) {
    Press(c.target);
    EXPECT_EQ(Captions(strip_->puModes), c.modes);
    EXPECT_EQ(strip_->puModes->property("tag").toInt(), c.side);
    strip_->puModes->hide();
    strip_->puModes->actions()[2]->trigger();
    EXPECT_TRUE(Called("mode " + std::to_string(c.side) + " USB"));
  }
}

}  // namespace
