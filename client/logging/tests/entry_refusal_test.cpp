// A refused exchange in the running window over the demo party: Enter and the silent-log command say
// why on the status bar (the command keeps its one box), and no box comes up while the operator types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Checkgrid.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/Needspanels.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/Enterkeyprocess.h"

namespace {

using TStrings = std::vector<std::string>;

class EntryRefusalTest : public DemoPartyWindowTest {
 public:
  EntryRefusalTest() : DemoPartyWindowTest("entryrefusal") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    window_->Messages.reset();
    window_->EntryWork.SendMessage = [this](int side, const std::string& name) {
      sent_.push_back(std::to_string(side) + " " + name);
    };
    window_->EntryWork.SendCwText = [this](int side, const std::string& text) {
      sent_.push_back(std::to_string(side) + " cw " + text);
    };
  }
  void Type(const std::string& text) {
    window_->ebLeftQSOEntry->clear();
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
  }
  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  }
  std::string Status() const { return window_->StatusPanelText(2).toStdString(); }

  TStrings sent_;
};

// The outside station (New York) works Delaware stations: a county the party does not know, another
// state, and a call with no county at all, are refused with their reason and without a box; only
// the missing county is asked for, the station sent the others.
TEST_F(EntryRefusalTest, EnterOnARefusedExchangeSaysWhyOnTheStatusBar) {
  struct TCase {
    const char* typed;
    const char* reason;
    TStrings sent;
  };
  for (const TCase& c : {TCase{"K3AAA 599 XYZ", "Not logged: XYZ is not a DE county", {"1 Tovra"}},
                         TCase{"W8HA 599 TX", "Not logged: TX is not a DE county", {"1 Tovra"}},
                         TCase{"K3AAA 599", "Not logged: QTH is missing", {"1 Tovra", "1 Q3"}}}) {
    SCOPED_TRACE(c.typed);
    core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out
    window_->StatusPanels[2]->clear();
    sent_.clear();
    Type(c.typed);
    Enter();  // the caller is answered with the exchange
    EXPECT_EQ(Status(), "");
    Enter();  // his exchange should log now
    EXPECT_EQ(Status(), c.reason);
    EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(sent_, c.sent);
  }
  EXPECT_EQ(window_->CheckGrid->EntryRefusalReason(1), "Not logged: QTH is missing");

  // The silent log keeps its one box and shows the reason beside it.
  window_->StatusPanels[2]->clear();
  Type("K3AAA 599 XYZ");
  messages_.ExpectMessage("Fills are needed -- see Check Grid");
  EXPECT_FALSE(window_->SilentlyLogQso(false));
  EXPECT_EQ(messages_.Texts(), TStrings{"Fills are needed -- see Check Grid"});
  EXPECT_EQ(Status(), "Not logged: XYZ is not a DE county");

  // A complete exchange logs and leaves no reason behind.
  messages_.ForgetSeen();
  Type("K3AAA 599 KEN");
  EXPECT_EQ(window_->CheckGrid->EntryRefusalReason(1), "");
  EXPECT_TRUE(window_->SilentlyLogQso(false));
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();

  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  Type("K3BBB 599 XYZ");
  Enter();
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/entry_refused_exchange.png");
}

// A call the log could not keep through a restart is refused by Enter on the status bar, like any
// other refusal, without a box; the entry stays for the operator to mend.
TEST_F(EntryRefusalTest, EnterOnACallTheLogCannotKeepSaysWhyOnTheStatusBar) {
  struct TCase {
    const char* typed;
    const char* reason;
  };
  for (const TCase& c : {TCase{"K3A.A 599 KEN", "LOGGING ABORTED: the call K3A.A holds characters a call can not "
                                                "have -- use only the letters A-Z, digits and /"}}) {
    SCOPED_TRACE(c.typed);
    core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out
    window_->StatusPanels[2]->clear();
    Type(c.typed);
    Enter();
    Enter();
    EXPECT_EQ(Status(), c.reason);
    EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), c.typed);
  }
}

// A Delaware station (inside) works W1AW in Connecticut: a QSO the contest refuses is told in the
// contest's one box, never followed by a second one.
TEST_F(EntryRefusalTest, AnInsideLogRefusingAnOutsideStationShowsOneBox) {
  window_->close();
  core_->CloseContest();
  window_->show();
  SetShowModalHookForTests([](TForm* form) {
    if (form == fmSetUserID) return static_cast<int>(mrCancel);  // the operator ID offered after it: closed
    if (form != fmNewContest) return UnexpectedForm(form);
    TfmNewContest& d = *fmNewContest;
    d.cbContests->setCurrentIndex(d.cbContests->findText("Delaware QSO Party"));
    d.cbContestsChange();
    d.ebCallUsed->setText("K3IN");
    d.rbInside->setChecked(true);
    d.rbInsideClick();
    if (d.cbCounty != nullptr && d.cbCounty->count() > 0) d.cbCounty->setCurrentIndex(0);
    GiveDemoStationValues(d);
    d.bnOpen->click();
    return static_cast<int>(mrNone);
  });
  messages_.ExpectMessage(kWizardQuestion, mrNo);
  window_->NewContest1->trigger();
  messages_.WatchForms();
  ASSERT_TRUE(core_->IsContestOpen());
  window_->UseRightRadioAreaforPreviousQSOInfo1->setChecked(true);
  window_->lvPrevQso->show();
  core_->RadioPair->Left.SetLogging(true);
  core_->RadioPair->Left.SetFrequency(14025000);
  core_->RadioPair->Left.SetMode("CW");
  window_->ebLeftFreq->setText("14025.00");
  window_->pnLeftMode->setText("CW");

  // The shipped template's exchange names New York: the contest refuses with its one box, and nothing
  // meant for a developer follows it.
  messages_.ForgetSeen();
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("W1AW CT");
  Enter();
  messages_.ExpectMessage("LOGGING ABORTED: QTH in sent exchange is not valid");
  Enter();
  EXPECT_EQ(messages_.Texts(), TStrings{"LOGGING ABORTED: QTH in sent exchange is not valid"});
  EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
}

// The window with the demo party open at two operator screen sizes, pictures in the build's tests folder.
TEST_F(EntryRefusalTest, PicturesOfTheOpenPartyAtOperatorScreenSizes) {
  // A stand-alone station is position A, as the caption says: no "Position  - None" beside it.
  EXPECT_NE(window_->windowTitle().toStdString().find("[Position=A "), std::string::npos);
  EXPECT_TRUE(window_->NetworkStatus->pnPosStatus->isHidden());
  EXPECT_TRUE(window_->NetworkStatus->pnOpIDStatus->isHidden());
  Type("K3AAA 599 KEN");
  ASSERT_TRUE(window_->SilentlyLogQso(false));
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  for (QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
    window_->resize(size);
    QApplication::processEvents();
    // The needs rows say what they are, whole, with every band; the frequency shows whole.
    for (QLabel* panel : {window_->pnLeftMultNeeds, window_->NeedsPanels->pnLeftQSONeeds, window_->pnRightMultNeeds,
                          window_->NeedsPanels->pnRightQSONeeds}) {
      auto* caption = panel->findChild<QLabel*>(panel->objectName() + "Label");
      ASSERT_NE(caption, nullptr);
      EXPECT_TRUE(caption->text().endsWith("Needs")) << caption->text().toStdString();
      for (QLabel* cell : panel->findChildren<QLabel*>())
        EXPECT_GE(cell->width(), cell->fontMetrics().horizontalAdvance(cell->text()))
            << panel->objectName().toStdString() << " " << cell->text().toStdString() << " at " << size.width();
      // A mode choice shows its mode whole ("CW" beside its arrow).
      for (QComboBox* mode : panel->findChildren<QComboBox*>())
        if (mode->isVisible())
          EXPECT_GE(mode->width(), mode->sizeHint().width()) << panel->objectName().toStdString() << " at " << size.width();
    }
    EXPECT_FALSE(window_->findChild<QMenu*>("VoiceKeyer1")->menuAction()->isVisible())
        << "the Voice Keyer menu stays off the menu bar";
    EXPECT_GE(window_->ebLeftFreq->width(), window_->ebLeftFreq->fontMetrics().horizontalAdvance("14025.00"));
    EXPECT_GT(window_->lvMainLog->width(), size.width() / 2) << "the log takes the room the window gives";
    EXPECT_TRUE(window_->grab().save(
        QString(TOVRA_TEST_OUTPUT_DIR "/main_demo_party_%1x%2.png").arg(size.width()).arg(size.height())));
  }
}

}  // namespace
