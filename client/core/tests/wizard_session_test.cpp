// The session clock set-up over the stub contest module: filling from the contest's sessions, the start
// date choices, the preview of each session and applying them, on the dialog and on the wizard's page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "client/core/Sessionclock.h"
#include "client/core/Wizard.h"
#include "client/core/tests/wizard_fixture.h"
#include "platform/core/DateTime.h"

namespace {

class SessionClockTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // Weekend days are listed for the current year.
    SetTestClock([] { return TDateTime(EncodeDate(2026, 2, 10) + EncodeTime(12, 0, 0, 0)); }, 0);
  }
  void TearDown() override {
    ResetClock();
    WizardTest::TearDown();
  }
  // A contest with the given session texts and first contest day.
  void OpenWithSessions(const std::vector<std::string>& sessions, const std::string& firstDay) {
    std::string answers = "NUMCONTESTSESSIONS.count=" + std::to_string(sessions.size()) + "\n";
    for (size_t i = 0; i < sessions.size(); ++i)
      answers += "GETSESSIONATINDEX.spec@" + std::to_string(i) + "=" + sessions[i] + "\nGETSESSIONATINDEX.day@" +
                 std::to_string(i) + "=" + firstDay + "\n";
    // The double fills every buffer of a call up to the smallest length it gets (here the total's 5).
    answers +=
        "GETPREVIEWSESSIONATINDEX.start@1=2000\nGETPREVIEWSESSIONATINDEX.end@1=0200\n"
        "GETPREVIEWSESSIONATINDEX.duration@1=06:00\nGETPREVIEWSESSIONATINDEX.start@2=1430\n"
        "GETPREVIEWSESSIONATINDEX.end@2=1500\nGETPREVIEWSESSIONATINDEX.duration@2=00:30\n";
    Answers(answers);
    OpenStubContest();
  }
  static std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
  }
};

TEST_F(SessionClockTest, FillsTheSelectorsFromTheContestsSessions) {
  struct TCase {
    std::vector<std::string> sessions;
    const char* firstDay;
    bool sessionTwo;
    int daySelected;  // index in the weekend days of February of the first day's year, -1 for none
    const char* firstHour1;
    const char* lastHour1;
    const char* lastDay2;
  };
  const TCase cases[] = {
      {{"2000,1,0100,2", "1400,2,2300,2"}, "Sat 14-Feb-2026", true, 3, "2000", "0100", "2"},
      {{"1800,1,2100,1"}, "Sun 15-Feb-2026", false, 4, "1800", "2100", "1"},
      // A weekday is not among the weekend days; an hour that is not offered stays unselected.
      {{"2015,1,2300,1"}, "Mon 16-Feb-2026", false, -1, "", "2300", "1"},
      // Next year's running (this year's is over) is offered among next year's weekend days.
      {{"1800,1"}, "Sat 13-Feb-2027", false, 2, "0000", "2300", "1"},
      // A definition's last minute ("2359") is the last hour it lies in.
      {{"1700,1,2359,1", "1300,2,2359,2,FULL"}, "Sat 14-Feb-2026", true, 3, "1700", "2300", "2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.firstDay);
    OpenWithSessions(c.sessions, c.firstDay);
    TfmSetSession dialog;
    TSessionPanel& p = *dialog.Panel;
    EXPECT_EQ(dialog.SessionList.Count(), static_cast<int>(c.sessions.size()));
    EXPECT_EQ(dialog.FirstDayText, c.firstDay);
    EXPECT_EQ(p.Label4->isHidden(), !c.sessionTwo);
    EXPECT_EQ(p.cbLastHourDaySession2->isHidden(), !c.sessionTwo);
    EXPECT_EQ(p.cbFirstHourSession1->currentText().toStdString(), c.firstHour1);
    EXPECT_EQ(p.cbLastHourSession1->currentText().toStdString(), c.lastHour1);
    EXPECT_EQ(p.cbLastHourDaySession2->currentText().toStdString(), c.lastDay2);
    EXPECT_EQ(p.cbMonth->currentText(), QString("Feb"));
    const std::vector<std::string> february2026 = {"Sun 01-Feb-2026", "Sat 07-Feb-2026", "Sun 08-Feb-2026",
                                                   "Sat 14-Feb-2026", "Sun 15-Feb-2026", "Sat 21-Feb-2026",
                                                   "Sun 22-Feb-2026", "Sat 28-Feb-2026"};
    const std::vector<std::string> february2027 = {"Sat 06-Feb-2027", "Sun 07-Feb-2027", "Sat 13-Feb-2027",
                                                   "Sun 14-Feb-2027", "Sat 20-Feb-2027", "Sun 21-Feb-2027",
                                                   "Sat 27-Feb-2027", "Sun 28-Feb-2027"};
    EXPECT_EQ(Items(p.cbDay), std::string(c.firstDay).ends_with("2027") ? february2027 : february2026);
    EXPECT_EQ(p.cbDay->currentIndex(), c.daySelected);
    EXPECT_TRUE(p.rbWeekend->isChecked());
    EXPECT_EQ(p.cbSessionUpdate->currentText(), QString("10"));
    // Half-hour starting switches the session selectors off; unchecked, session two stays off while hidden.
    p.ckbHalfHour->setChecked(true);
    p.ckbHalfHourClick();
    EXPECT_FALSE(p.cbFirstHourSession1->isEnabled());
    EXPECT_TRUE(p.cbHalfHourStart->isEnabled());
    p.ckbHalfHour->setChecked(false);
    p.ckbHalfHourClick();
    EXPECT_TRUE(p.cbFirstHourSession1->isEnabled());
    EXPECT_FALSE(p.cbHalfHourDay->isEnabled());
    EXPECT_EQ(p.cbFirstHourSession2->isEnabled(), c.sessionTwo);
    core_->CloseContest();
  }
}

TEST_F(SessionClockTest, StartDateChoicesAndMonthChanges) {
  OpenWithSessions({"2000,1,0100,2", "1400,2,2300,2"}, "Sat 14-Feb-2026");
  TfmSetSession dialog;
  TSessionPanel& p = *dialog.Panel;
  p.cbFirstHourSession1->setCurrentText("0500");
  p.rbToday->setChecked(true);
  p.rbTodayClick();
  EXPECT_EQ(Items(p.cbDay), std::vector<std::string>{"Tue 10-Feb-2026"});
  p.rbTomorrowClick();
  EXPECT_EQ(Items(p.cbDay), std::vector<std::string>{"Wed 11-Feb-2026"});
  EXPECT_EQ(p.cbDay->currentIndex(), 0);
  // On the dialog a month change only refills the weekend days while "Selected Weekend" is chosen.
  p.cbMonth->setCurrentText("Mar");
  p.cbMonthChange();
  EXPECT_EQ(p.cbDay->count(), 1);
  p.rbWeekend->setChecked(true);
  p.rbWeekendClick();
  EXPECT_EQ(p.cbFirstHourSession1->currentText(), QString("2000")) << "the contest's own hours come back";
  EXPECT_EQ(p.cbDay->currentText(), QString("Sat 14-Feb-2026"));
  // The wizard's page refills on every month change.
  TSessionPanel& page = *fmWizard->SessionPanel;
  fmWizard->FillSessions();
  page.rbToday->setChecked(true);
  page.rbTodayClick();
  page.cbMonth->setCurrentText("Mar");
  page.cbMonthChange();
  EXPECT_EQ(page.cbDay->count(), 9);
  EXPECT_EQ(page.cbDay->currentText(), QString("Sun 01-Mar-2026"));
  core_->CloseContest();
}

TEST_F(SessionClockTest, PreviewAndApplyGoThroughTheContestModuleForEverySession) {
  OpenWithSessions({"2000,1,0100,2", "1400,2,2300,2", "0000,3,0300,3"}, "Sat 14-Feb-2026");
  TfmSetSession dialog;
  TSessionPanel& p = *dialog.Panel;
  p.ckbHalfHour->setChecked(true);
  p.ckbHalfHourClick();
  p.cbHalfHourStart->setCurrentText("1430");
  std::vector<std::string> shown;
  SetShowModalHookForTests([&](TForm* form) {
    if (dynamic_cast<TfmSessionPreview*>(form) == nullptr) return UnexpectedForm(form);
    auto* preview = dynamic_cast<TfmSessionPreview*>(form);
    EXPECT_NE(preview, nullptr);
    if (preview != nullptr)
      for (QLineEdit* e : {preview->ebStart1, preview->ebEnd1, preview->ebTotal1, preview->ebStart2, preview->ebEnd2,
                           preview->ebTotal2})
        shown.push_back(e->text().toStdString());
    return int(mrOk);
  });
  p.bnPreviewClick();
  EXPECT_EQ(shown, (std::vector<std::string>{"2000", "0200", "06:00", "1430", "1500", "00:30"}));
  const std::string stub = "StubContestAll|";
  EXPECT_EQ(Journal("SETPREVIEWSESSIONATINDEX"),
            (std::vector<std::string>{
                stub + "SETPREVIEWSESSIONATINDEX|number=1|date=02/14/2026 00:00:00|spec=1430,1,1430,1,HALF",
                stub + "SETPREVIEWSESSIONATINDEX|number=2|date=02/14/2026 00:00:00|spec=1400,2,2300,2,FULL",
                // The third session keeps its own hours.
                stub + "SETPREVIEWSESSIONATINDEX|number=3|date=02/14/2026 00:00:00|spec=0000,3,0300,3,FULL"}));
  EXPECT_EQ(Journal("GETPREVIEWSESSIONATINDEX").size(), 3u);

  p.cbSessionUpdate->setCurrentText("30");
  p.bnSessionApplyClick();
  const std::vector<std::string> applied = Journal("APPLYSESSIONDEFNATINDEX");
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[2], stub + "APPLYSESSIONDEFNATINDEX|number=3|date=02/14/2026 00:00:00|spec=0000,3,0300,3,FULL");
  EXPECT_EQ(window->tmSession->interval(), 30000);
  EXPECT_TRUE(window->tmSession->isActive());
  window->tmSession->stop();
  core_->CloseContest();
}

// The wizard's Session page reached by its tab, not by Next from Display: it shows the contest's sessions,
// and its Apply gives the module the contest's day, never a day 0.
TEST_F(SessionClockTest, TheWizardsSessionTabShowsAndAppliesTheContestsSessions) {
  OpenWithSessions({"2000,1,0100,2"}, "Sat 14-Feb-2026");
  TSessionPanel& page = *fmWizard->SessionPanel;
  fmWizard->ShowTab(fmWizard->tsSession, true);
  fmWizard->pcWizard->setCurrentWidget(fmWizard->tsSession);
  EXPECT_EQ(page.cbDay->currentText(), QString("Sat 14-Feb-2026"));
  EXPECT_EQ(page.cbFirstHourSession1->currentText(), QString("2000"));
  page.bnSessionApplyClick();
  EXPECT_EQ(Journal("APPLYSESSIONDEFNATINDEX"),
            (std::vector<std::string>{
                "StubContestAll|APPLYSESSIONDEFNATINDEX|number=1|date=02/14/2026 00:00:00|spec=2000,1,0100,2,FULL"}));
  window->tmSession->stop();
  core_->CloseContest();
}

TEST_F(SessionClockTest, AContestWithoutSessionsPreviewsNothing) {
  OpenWithSessions({}, "");
  TfmSetSession dialog;
  std::vector<std::string> shown;
  SetShowModalHookForTests([&](TForm* form) {
    if (dynamic_cast<TfmSessionPreview*>(form) == nullptr) return UnexpectedForm(form);
    auto* preview = static_cast<TfmSessionPreview*>(form);
    shown = {preview->ebStart1->text().toStdString(), preview->ebTotal2->text().toStdString()};
    return int(mrOk);
  });
  dialog.Panel->bnPreviewClick();
  EXPECT_EQ(shown, (std::vector<std::string>{"N/A", "N/A"}));
  dialog.Panel->bnSessionApplyClick();
  EXPECT_TRUE(Journal("APPLYSESSIONDEFNATINDEX").empty());
  EXPECT_EQ(window->tmSession->interval(), 10000);
  window->tmSession->stop();
  core_->CloseContest();
}

}  // namespace
