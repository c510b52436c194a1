// The set-up dialogs the wizard and the menus share: band edges (clamping, the BANDLIMIT lines, the band
// limits dialog), the logging time stamp (offset arithmetic, the dialog), and the session
// definition and date texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "client/core/Bandedges.h"
#include "client/core/Sessionclock.h"
#include "client/core/Setuptimestamp.h"
#include "client/core/Standingforms.h"
#include "client/core/Wizardcontrols.h"
#include "client/core/Setupactions.h"
#include "client/core/tests/wizard_fixture.h"
#include "platform/core/DateTime.h"

namespace {

// Initialising this variable before main registers the environment in time for RUN_ALL_TESTS.
// GoogleTest takes ownership of the object, so nothing here may delete it.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// ---- band edges

std::vector<TRadioBand> DefaultBands() {
  // Edges are given in Hz while the limit texts are in kHz, so 7000000 reads back as "7000". The
  // order counts as well: later checks take lines[2] as 40M and bands[1] as 80M.
  std::vector<TRadioBand> bands;
  bands.emplace_back("160M", 1800000, 2000000);
  bands.emplace_back("80M", 3500000, 4000000);
  bands.emplace_back("40M", 7000000, 7300000);
  return bands;
}

TEST(BandEdgesTest, OperatingLimitsAreClampedIntoTheLegalEdges) {
  struct TCase {
    const char* band;
    std::vector<std::string> limits;
    const char* stored;
  };
  // Each row holds four minimum and maximum pairs, and each number is clamped on its own. In the
  // first row 7350 lies above the 40M edge and is stored as 7300; in the second, 6900 is raised to
  // 7000, and "40m" still finds the band because case is ignored.
  const TCase cases[] = {
      {"40M", {"7000", "7300", "7000", "7350", "7000", "7300", "7000", "7300"}, "7000,7300,7000,7300,7000,7300,7000,7300"},
      {"40m", {"7000", "7300", "7000", "7300", "6900", "7300", "7000", "7300"}, "7000,7300,7000,7300,7000,7300,7000,7300"},
      // A pair in the wrong order is kept as entered.
      {"80M", {"3500", "4000", "3600", "3550", "3500", "4000", "3500", "4000"}, "3500,4000,3600,3550,3500,4000,3500,4000"},
      // Text that is no number counts as 0 and so becomes the legal minimum; leading digits count.
      {"80M", {"3500", "4000", "abc", "3700kHz", "", "4000", "3500", "4000"}, "3500,4000,3500,3700,3500,4000,3500,4000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.band);
    // SetBandLimits changes the table in place, so each row starts from a fresh one.
    std::vector<TRadioBand> bands = DefaultBands();
    ASSERT_TRUE(SetBandLimits(bands, c.band, c.limits));
    EXPECT_EQ(GetBandLimitsText(bands, c.band), c.stored);
  }
  std::vector<TRadioBand> bands = DefaultBands();
  // An unknown band is refused with false, and reading it gives an empty text rather than another
  // band's limits.
  EXPECT_FALSE(SetBandLimits(bands, "33M", {"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(GetBandLimitsText(bands, "33M"), "");
}

TEST(BandEdgesTest, BandLimitLinesFollowTheTableAndAreReadBack) {
  std::vector<TRadioBand> bands = DefaultBands();
  TStringList lines;
  WriteBandLimitLines(bands, 50, lines);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines[0], "BANDLIMIT=160M,1800,2000,1800,2000,1800,2000,1800,2000");
  EXPECT_EQ(lines[2], "BANDLIMIT=40M,7000,7300,7000,7300,7000,7300,7000,7300");
  EXPECT_EQ(lines[3], "RADIO_RIT_INCREMENT=50");

  // After the name come four pairs in kHz: 3500-4000, then 3500-3600, 3700-4000 and 3580-3620. The
  // pairs differ so that the mode checks below can tell which one was used.
  EXPECT_TRUE(ApplyBandLimitLine(bands, "80M,3500,4000,3500,3600,3700,4000,3580,3620"));
  // The name and seven numbers make eight fields where nine are needed. The line is refused as a
  // whole, so the valid 7010 and 7100 in it must not reach the table either.
  EXPECT_FALSE(ApplyBandLimitLine(bands, "40M,7000,7300,7010,7100,7150,7300,7040")) << "eight fields are too few";
  EXPECT_EQ(GetBandLimitsText(bands, "40M"), "7000,7300,7000,7300,7000,7300,7000,7300");
  struct TMode {
    const char* mode;
    int64_t lower, upper;
  };
  // CW takes the second pair, PH the third and RY the fourth. FM has no pair of its own and falls
  // to the fourth as well.
  for (const TMode& m : {TMode{"CW", 3500000, 3600000}, TMode{"PH", 3700000, 4000000}, TMode{"RY", 3580000, 3620000},
                         TMode{"FM", 3580000, 3620000}}) {
    SCOPED_TRACE(m.mode);
    EXPECT_EQ(LowerLimitHz(bands[1], m.mode), m.lower);
    EXPECT_EQ(UpperLimitHz(bands[1], m.mode), m.upper);
  }
}

class BandLimitsDialogTest : public WizardTest {};

TEST_F(BandLimitsDialogTest, ShowsTheTableAndAppliesTheEditsOnlyThroughApply) {
  int applied = 0;
  // The callback counts how often limits were applied, which separates a closed dialog from an
  // applied one even where the table ends up the same.
  window->BandLimitsApplied = [&] { ++applied; };
  ASSERT_EQ(core_->RitIncrement, 50);
  // Close discards every edit.
  SetShowModalHookForTests([&](TForm* form) {
    // The hook gets whichever form is shown modally, so the type is checked before the cast.
    if (dynamic_cast<TfmRadioParms*>(form) == nullptr) return UnexpectedForm(form);
    auto* dialog = dynamic_cast<TfmRadioParms*>(form);
    EXPECT_NE(dialog, nullptr);
    // Cells are addressed as column, then row. Column 0 holds the captions and row 0 the band
    // names, so 40M, the third band, is column 3, and row n holds the nth number of its BANDLIMIT
    // line.
    EXPECT_EQ(dialog->Cell(0, 3), "OpMin CW");
    EXPECT_EQ(dialog->Cell(11, 0), "2M");
    EXPECT_EQ(dialog->rgRitIncrement->ItemIndex(), 1);
    // 7100 is a legal CW maximum for 40M, so clamping could not hide it if Close let the edit
    // through.
    dialog->SetCell(3, 4, "7100");
    dialog->bnCloseClick();
    return int(mrNone);
  });
  window->SetRadioParameters();
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(GetBandLimitsText(core_->Bands, "40M"), "7000,7300,7000,7300,7000,7300,7000,7300");

  SetShowModalHookForTests([&](TForm* form) {
    if (dynamic_cast<TfmRadioParms*>(form) == nullptr) return UnexpectedForm(form);
    auto* dialog = static_cast<TfmRadioParms*>(form);
    // Refilled from the table: the edit of the closed showing is gone.
    EXPECT_EQ(dialog->Cell(3, 4), "7300");
    EXPECT_EQ(dialog->Cell(1, 1), "1800");
    // Both edits lie outside 7000 to 7300 and are clamped back to the edges. The table therefore
    // reads as before, and the callback count and the RIT increment are what prove that Apply ran.
    dialog->SetCell(3, 4, "7350");
    dialog->SetCell(3, 5, "6900");
    dialog->rgRitIncrement->SetItemIndex(3);
    dialog->bnApplyClick();
    return int(mrNone);
  });
  window->SetRadioParameters();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(core_->RitIncrement, 100);
  EXPECT_EQ(GetBandLimitsText(core_->Bands, "40M"), "7000,7300,7000,7300,7000,7300,7000,7300");
  EXPECT_EQ(GetBandLimitsText(core_->Bands, "160M"), "1800,2000,1800,2000,1800,2000,1800,2000");
  TStringList lines;
  WriteBandLimitLines(core_->Bands, core_->RitIncrement, lines);
  ASSERT_EQ(lines.Count(), 12) << "eleven bands and the RIT increment";
  EXPECT_EQ(lines[10], "BANDLIMIT=2M,144000,148000,144000,148000,144000,148000,144000,148000");
  EXPECT_EQ(lines[11], "RADIO_RIT_INCREMENT=100");
}

// ---- logging time stamp

TEST(TimeStampTest, ThePickChangesTheOffsetByWholeHoursOfTheDayPart) {
  const TDateTime shown = EncodeDate(2026, 3, 14) + EncodeTime(18, 5, 0, 0);
  struct TCase {
    int offset;
    double hours;  // selected minus shown
    int result;
  };
  // The result is the old offset plus the hours between the two stamps, without whole days: -5 and
  // 11 give 6, 27 hours count as 3, and 1 with -25 hours gives 1 - 1 = 0.
  const TCase cases[] = {{0, 2, 2}, {0, -2, -2}, {3, 0, 3}, {-5, 11, 6}, {0, -12, -12},
                         // A day or more counts only beyond the whole days.
                         {0, 27, 3}, {1, -25, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.hours);
    // TDateTime counts in days, hence the division by 24.
    EXPECT_EQ(OffsetAfterSelection(c.offset, shown, shown + c.hours / 24.0), c.result);
  }
  TStringList choices;
  TimeStampChoices(shown, choices);
  ASSERT_EQ(choices.Count(), 24);
  // The list runs in hourly steps from 12 hours before the shown stamp to 11 hours after it, so
  // index 12 is the stamp itself and the last entry passes midnight into the next day.
  EXPECT_EQ(choices[0], "2026-03-14 0605");
  EXPECT_EQ(choices[12], "2026-03-14 1805");
  EXPECT_EQ(choices[23], "2026-03-15 0505");
  EXPECT_EQ(OffsetCaption(-2), "Current time stamp offset is:-2 hour");
}

class TimeStampDialogTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // A fixed clock makes the expected stamps exact. The 30 seconds do not appear in the dialog's
    // text, which ends at the minute.
    SetTestClock([] { return TDateTime(EncodeDate(2026, 3, 14) + EncodeTime(18, 5, 30, 0)); }, 0);
  }
  void TearDown() override {
    // The test clock must not outlive the fixture, or later tests would see this date.
    ResetClock();
    WizardTest::TearDown();
  }
};

TEST_F(TimeStampDialogTest, APickIsAppliedOnlyThroughApply) {
  struct TCase {
    int pick;         // index into the list of 24 (12 is the shown stamp); -1 picks nothing
    bool apply;
    bool alwaysCpu;
    int offset;       // what the window keeps afterwards
    bool useGps;
  };
  // Index 14 is two hours past 12 and gives 2; index 10 gives -2. The third case picks -3 hours
  // but cancels, so nothing changes. The last picks no time, yet Apply still takes over the GPS
  // source.
  const TCase cases[] = {
      {14, true, false, 2, true}, {10, true, true, -2, false}, {9, false, false, 0, false}, {-1, true, false, 0, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.pick);
    // The window is shared by all cases. Without this reset the second case would open with the
    // first one's offset of 2, and the expected "1805" would not be shown.
    window->LogTimestampOffset = 0;
    window->UseGpsTimeForLogging = false;
    SetShowModalHookForTests([&](TForm* form) {
      if (dynamic_cast<TfmSetupTimeStamp*>(form) == nullptr) return UnexpectedForm(form);
      auto* dialog = static_cast<TfmSetupTimeStamp*>(form);
      EXPECT_EQ(dialog->ebTimeStamp->text(), QString("2026-03-14 1805"));
      EXPECT_EQ(dialog->cbSelTimeStamp->count(), 24);
      EXPECT_EQ(dialog->cbSelTimeStamp->currentIndex(), 12);
      EXPECT_EQ(dialog->rgTimeStampSource->ItemIndex(), 1);
      if (c.pick >= 0) {
        dialog->cbSelTimeStamp->setCurrentIndex(c.pick);
        // The handler reads the new selection, so the index has to be set before it is called.
        dialog->cbSelTimeStampChange();
        EXPECT_EQ(dialog->ebTimeStamp->text(), dialog->cbSelTimeStamp->currentText());
        EXPECT_EQ(dialog->lblOffset->text().toStdString(), OffsetCaption(c.pick - 12));
      }
      dialog->rgTimeStampSource->SetItemIndex(c.alwaysCpu ? 1 : 0);
      if (c.apply)
        dialog->bnApplyClick();
      else
        dialog->bnCancelClick();
      return int(mrNone);
    });
    window->SetupActions->SetupLoggingTimeStamp();
    EXPECT_EQ(window->LogTimestampOffset, c.offset);
    EXPECT_EQ(window->UseGpsTimeForLogging, c.useGps);
    // The loop resets the window's offset but not the one in core_, which may still hold an
    // earlier case's value after a cancel. It is therefore compared only after Apply.
    if (c.apply) {
      EXPECT_EQ(core_->LogTimestampOffset, c.offset);
    }
  }
}

// ---- session definition and date

TEST(SessionDefinitionTest, DateAndDefinitionTexts) {
  struct TDate {
    const char* day;
    const char* date;
  };
  // The month name is matched without regard to case, and an unknown one such as "Xyz" counts as
  // January. The weekday does not appear in the result.
  for (const TDate& d : {TDate{"Sat 14-Feb-2026", "02/14/2026 00:00:00"}, TDate{"Sun 01-nov-2026", "11/01/2026 00:00:00"},
                         TDate{"Sun 01-Xyz-2026", "01/01/2026 00:00:00"}}) {
    SCOPED_TRACE(d.day);
    EXPECT_EQ(SessionDateText(d.day), d.date);
  }
  TStringList sessions;
  for (const char* s : {"1800,1,2100,1", "1400,2,2000,2", "0000,3,0300,3,HALF", "1000,3,1100,3"}) sessions.Add(s);
  TSessionSelections sel;
  sel.HalfHourStart = "1430";
  sel.HalfHourDay = "1";
  // Index 0 of the selections belongs to session number 1. Its hours differ from the first list
  // entry, so the expected texts show that the selection wins over the contest's own definition.
  sel.FirstHour[0] = "2000", sel.FirstDay[0] = "1", sel.LastHour[0] = "0100", sel.LastDay[0] = "2";
  sel.FirstHour[1] = "1400", sel.FirstDay[1] = "2", sel.LastHour[1] = "2300", sel.LastDay[1] = "2";
  struct TSpec {
    int number;
    bool halfHour;
    const char* spec;
  };
  // Half-hour starting affects session one only, where start and end both become 1430 on day 1.
  // Session three keeps its own HALF, session four has no ending and gets FULL, and number 5 lies
  // past the four entries and gives an empty text.
  const TSpec cases[] = {
      {1, false, "2000,1,0100,2,FULL"}, {1, true, "1430,1,1430,1,HALF"}, {2, true, "1400,2,2300,2,FULL"},
      // Later sessions keep their own hours and days, whatever session two holds.
      {3, false, "0000,3,0300,3,HALF"}, {4, false, "1000,3,1100,3,FULL"}, {5, false, ""}};
  for (const TSpec& c : cases) {
    SCOPED_TRACE(c.number);
    sel.HalfHour = c.halfHour;
    EXPECT_EQ(SessionDefinition(c.number, sel, sessions), c.spec);
  }
  // An incomplete selection gives empty parts; the result never runs past 20 characters.
  TSessionSelections empty;
  EXPECT_EQ(SessionDefinition(1, empty, sessions), ",,,,FULL");
  // The full text "20000000,1,0100,2,FULL" would have 22 characters and is cut to 20. HalfHour is
  // still false from the last case, which is needed for the first hour to be used at all.
  sel.FirstHour[0] = "20000000";
  EXPECT_EQ(SessionDefinition(1, sel, sessions).size(), 20u);
}

}  // namespace
