// The log counters over the fixture party log and small logs of their own.
#include <gtest/gtest.h>

#include <cmath>

#include "tallet/Sumryunit.h"
#include "tallet/tests/TalletSupport.h"

namespace tallet {
namespace {

using test::Fixture;
using test::TScratch;

// Checks the log counters against a shared fixture log and against small scratch logs written for
// one rule at a time. AreaLines loads the fixture's summary data, whose area lines tell the
// county, state and province counters which abbreviations exist. Many expected numbers rest on the
// same few fixture QSOs, so a changed fixture line can move results in several tests.
std::vector<std::string> AreaLines()
{
    std::vector<std::string> lines;
    ReadTextLines(Fixture("summary_data.txt"), lines);
    return lines;
}

TEST(LogCounters, WorkedAreasCountOnceAndShowTheLoggedSpelling)
{
    const std::string log = Fixture("party.log");
    std::vector<std::string> counties, states, provinces;
    // The result counts worked areas only, while the list also holds the unworked ones with a
    // blank in place of the X: 3 worked, 4 lines. Names are padded to a fixed width, so the
    // trailing blanks are part of the expected text.
    EXPECT_EQ(ListWorkedCounties(log, AreaLines(), counties), 3);
    EXPECT_EQ(counties, (std::vector<std::string>{"WORKED_NCC=X New Castle        ", "WORKED_kNT=X Kent              ",
                                                  "WORKED_SXC=X Sussex            ", "WORKED_XYZ=  Nowhere           "}));
    EXPECT_EQ(ListWorkedStates(log, AreaLines(), states), 1);
    EXPECT_EQ(states, (std::vector<std::string>{"WORKED_CT=X Connecticut       ", "WORKED_MA=  Massachusetts     ",
                                                "WORKED_NY=  New York          "}));
    EXPECT_EQ(ListWorkedProvinces(log, AreaLines(), provinces), 1);
    EXPECT_EQ(provinces, (std::vector<std::string>{"WORKED_ON=X Ontario                     ",
                                                   "WORKED_QC=  Quebec                      "}));
}

TEST(LogCounters, ActivatedCountiesByThreshold)
{
    struct TCase {
        int Threshold;
        std::vector<std::string> Counties;
    };
    // Made from NCC twice and from KNT five times.
    const TCase cases[] = {{0, {"NCC", "KNT"}}, {1, {"NCC", "KNT"}}, {2, {"NCC", "KNT"}},
                           {3, {"KNT"}},        {5, {"KNT"}},        {6, {}}};
    // The threshold is inclusive: NCC with two QSOs passes at 2 and drops out at 3. At 0 the
    // result is the same as at 1, so a county without any QSO is not listed even then.
    for (const TCase& c : cases) {
        std::vector<std::string> out;
        EXPECT_EQ(CountActivatedCounties(Fixture("party.log"), c.Threshold, AreaLines(), out),
                  static_cast<int>(c.Counties.size()))
            << c.Threshold;
        EXPECT_EQ(out, c.Counties) << c.Threshold;
    }
}

TEST(LogCounters, StationsWorkedInSeveralCounties)
{
    // W3MOB was worked in Kent (logged "kNT"), Sussex and New Castle; K1ABC twice from Connecticut.
    EXPECT_EQ(CountMultiCountyStations(Fixture("party.log"), 3, AreaLines()), 1);
    // One more than the three counties W3MOB was worked in, so no station qualifies.
    EXPECT_EQ(CountMultiCountyStations(Fixture("party.log"), 4, AreaLines()), 0);
    TScratch scratch("multi");
    const std::string log = scratch.Write(
        "twice.log", "QSO:1A OP Left 7025 CW 2026-10-03 170000 W3DE 599 NCC W3MOB 599 KNT\n"
                     "QSO:2A OP Left 7025 CW 2026-10-03 170100 W3DE 599 NCC W3MOB 599 KNT\n");
    // Distinct counties count, not QSOs: two contacts with W3MOB in KNT make one county, which
    // fails a minimum of 2 and meets a minimum of 1.
    EXPECT_EQ(CountMultiCountyStations(log, 2, AreaLines()), 0);
    EXPECT_EQ(CountMultiCountyStations(log, 1, AreaLines()), 1);
}

TEST(LogCounters, SpecialStationCreditsByRule)
{
    // W3MOB: CW on 40 m, CW on 20 m, phone on 20 m.
    const struct {
        const char* Rule;
        int Credits;
    } cases[] = {{"PERTEST", 1}, {"PERMODE", 2}, {"permode", 2}, {"PERBAND", 2}, {"PERBANDMODE", 3}, {"ONCE", 0}};
    // The three contacts hold two modes, two bands and three band and mode pairs, which gives the
    // credits 2, 2 and 3. The padded lower-case call must still match, and a rule that is not
    // known earns 0.
    for (const auto& c : cases)
        EXPECT_EQ(CountSpecialStationCredits(Fixture("party.log"), " w3mob ", c.Rule), c.Credits) << c.Rule;
    EXPECT_EQ(CountSpecialStationCredits(Fixture("party.log"), "", "PERMODE"), 0);
    // Starting at -1 shows that both counts are really set by the call.
    int cw = -1, phone = -1;
    FindSpecialStationModes(Fixture("party.log"), "W3MOB", cw, phone);
    EXPECT_EQ(cw, 2);
    EXPECT_EQ(phone, 1);
}

TEST(LogCounters, ReceivedQthListedAndUnlisted)
{
    const std::string log = Fixture("party.log");
    EXPECT_EQ(CountListedQth(log, {"DX"}), 1);
    // Case is ignored and each listed QTH counts once: ct adds one although K1ABC was worked twice
    // from there, and ZZ adds nothing.
    EXPECT_EQ(CountListedQth(log, {"DX", "ct", "ZZ"}), 2);
    std::vector<std::string> known, unlisted;
    ReadSummaryAbbreviations(Fixture("summary_data.txt"), known);
    // USER_COUNTY=KNT counts too; every area line's abbreviation once.
    EXPECT_EQ(known, (std::vector<std::string>{"CT", "KNT", "MA", "NCC", "NY", "ON", "QC", "SXC", "XYZ"}));
    // Needs the list filled just above. The log's kNT is not reported, because it matches KNT
    // without regard to case.
    EXPECT_EQ(ListUnlistedQth(log, known, unlisted), 1);
    EXPECT_EQ(unlisted, std::vector<std::string>{"DX"});
}

TEST(LogCounters, OperatingHoursJoinQsosWithinHalfAnHour)
{
    TScratch scratch("hours");
    auto qso = [](const char* time) {
        return std::string("QSO:1A OP Left 7025 CW 2026-10-03 ") + time + " W3DE 599 NCC K1ABC 599 CT\n";
    };
    // Gaps of 29 and 31 minutes lie on either side of the limit. The first joins both QSOs into 29
    // minutes; the second leaves two lone QSOs at 5 minutes each, so 10.
    const struct {
        const char* Name;
        std::string Log;
        double Minutes;
    } cases[] = {
        {"no QSOs", "HDR:only a header\n", 0},
        {"one QSO", qso("170000"), 5},
        {"29 minutes apart", qso("170000") + qso("172900"), 29},
        {"31 minutes apart", qso("170000") + qso("173100"), 10},
        {"over midnight", qso("235000") + "QSO:2A OP Left 7025 CW 2026-10-04 000500 W3DE 599 NCC K1ABC 599 CT\n", 15},
        {"unreadable time skipped", qso("170000") + qso("xx") + qso("171000"), 10},
    };
    for (const auto& c : cases) {
        // Every case reuses one file name, so the expected times hold only if Write replaces the
        // earlier text.
        const std::string log = scratch.Write("hours.log", c.Log);
        EXPECT_NEAR(OperatingHours(log), c.Minutes / 60.0, 1e-4) << c.Name;
    }
    // The fixture: 17:00 to 17:10, then 17:41 to 18:05.
    EXPECT_NEAR(OperatingHours(Fixture("party.log")), 34.0 / 60.0, 1e-4);
}

TEST(LogCounters, QsoLineTimeReadsDateAndHoursMinutes)
{
    const auto time = QsoLineTime("QSO:1A OP Left 7025 CW 2026-10-03 174159 W3DE 599 NCC K1ABC 599 CT");
    // Stops the test here when there is no value, since the next line dereferences it.
    ASSERT_TRUE(time.has_value());
    // Seconds are dropped: 174159 reads as 17:41:00.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", *time), "2026-10-03 17:41:00");
    // Month 13 yields no value instead of rolling over into the next year.
    EXPECT_FALSE(QsoLineTime("QSO:1A OP Left 7025 CW 2026-13-03 1741 W3DE").has_value());
    EXPECT_FALSE(QsoLineTime("no QSO here").has_value());
}

}  // namespace
}  // namespace tallet
