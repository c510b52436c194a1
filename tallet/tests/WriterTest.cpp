// The summary item writers: golden items and sheets per contest from the fixture summary data (which
// repeats keys), and the rule cases of each party on small data of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/DateTime.h"
#include "tallet/SummaryRun.h"
#include "tallet/Writers.h"
#include "tallet/tests/TalletSupport.h"

namespace tallet {
namespace {

using test::Fixture;
using test::ReadAll;
using test::TScratch;

// Calls the item writers directly, without the module or its dialogs, and compares the lines they
// append to a data file. Items prepares data and log, looks up the writer by contest name, runs it
// and returns just the appended lines, which Has then searches for whole matches. The data file
// stays in the scratch folder afterwards, so a sheet can be filled from it. The clock is pinned so
// that output taken from the date stays the same on any day.
class WriterTest : public testing::Test {
protected:
    void SetUp() override { SetTestClock([] { return EncodeDate(2026, 10, 5) + EncodeTime(12, 0, 0, 0); }, 0); }
    void TearDown() override { ResetClock(); }

    // The lines the contest's writer appends to data (the fixture's when empty) over the log.
    std::vector<std::string> Items(const std::string& contest, const std::string& data = "",
                                   const std::string& log = "")
    {
        // The file is written anew on each call, so one test can call Items many times without
        // seeing the lines of an earlier call.
        const std::string dataPath = data.empty() ? scratch_.CopyFixture("summary_data.txt", "zzzTallet.txt")
                                                  : scratch_.Write("zzzTallet.txt", data);
        const std::string logPath = log.empty() ? Fixture("party.log") : scratch_.Write("party.log", log);
        // The old length marks where the appended part begins, which keeps the input lines out of
        // the result.
        const size_t before = ReadAll(dataPath).size();
        const TSummaryWriter writer = WriterOfContest(contest);
        EXPECT_TRUE(writer) << contest;
        // An ASSERT cannot be used in a function that returns a value, so the check is repeated to
        // avoid running an empty writer.
        if (!writer) return {};
        EXPECT_TRUE(WriteSummaryItems(writer, logPath, dataPath));
        return test::LinesOf(ReadAll(dataPath).substr(before));
    }

    static bool Has(const std::vector<std::string>& items, const std::string& line)
    {
        return std::find(items.begin(), items.end(), line) != items.end();
    }

    TScratch scratch_{"writers"};
};

// Each writer family by its contest name: the items it appends and the sheet filled from the result.
TEST_F(WriterTest, GoldenItemsAndSheetsOfEveryWriter)
{
    // With the variable set, the golden files are rewritten first and then compared with
    // themselves, so such a run proves nothing about the output.
    const bool update = std::getenv("TALLET_UPDATE_GOLDEN") != nullptr;
    // The spelling is also the name of the golden files, which is why the Vindle party stands in
    // lower case.
    for (const char* contest : {"FL-QSO-PARTY", "CO-QSO-PARTY", "LA-QSO-PARTY", "MS-QSO-PARTY", "vindle-qso-party",
                                "OH-QSO-PARTY", "PA-QSO-PARTY", "WA-SALMON-RUN", "IL-QSO-PARTY", "GA-QSO-PARTY",
                                "WI-QSO-PARTY", "ND-QSO-PARTY", "SD-QSO-PARTY"}) {
        const std::vector<std::string> items = Items(contest);
        std::string text;
        for (const std::string& line : items) text += line + "\n";
        // The log's path differs per run; the golden files name it LOG.
        const std::string log = Fixture("party.log");
        // Replaces every occurrence. The loop ends because the short name does not contain the
        // path it replaces.
        for (size_t at; (at = text.find(log)) != std::string::npos;) text.replace(at, log.size(), "LOG");
        // Reads the file that Items has just extended. As the last definition of a key counts, an
        // appended item wins over a fixture line with the same key.
        TFormatString filler(scratch_.File("zzzTallet.txt"));
        const std::string sheet = FillSheet(filler, ReadAll(Fixture("sheet_template.txt")));
        const std::string golden = Fixture("golden/" + std::string(contest));
        if (update) {
            test::WriteAll(golden + ".items", text);
            test::WriteAll(golden + ".sheet", sheet);
        }
        EXPECT_EQ(text, ReadAll(golden + ".items")) << contest;
        EXPECT_EQ(sheet, ReadAll(golden + ".sheet")) << contest;
    }
}

TEST_F(WriterTest, ContestNamesCompareWithoutCase)
{
    EXPECT_TRUE(WriterOfContest("Wa-Salmon-Run"));
    EXPECT_TRUE(WriterOfContest("7qp-qso-party"));
    EXPECT_TRUE(WriterOfContest("DE-QSO-PARTY"));
    EXPECT_FALSE(WriterOfContest("XX-QSO-PARTY"));
    EXPECT_FALSE(WriterOfContest(""));
}

// The claimed score is the score without bonus times the power multiplier: 100 gives 200 for low,
// 300 for QRP and 100 for high.
TEST_F(WriterTest, PowerMultiplierAndScoreCopy)
{
    const struct {
        const char* Power;
        const char* Mult;
        const char* Score;
    } cases[] = {{"low", "POWER_MULT=2", "FINAL_CLAIMED_SCORE=200"},
                 {"QRP", "POWER_MULT=3", "FINAL_CLAIMED_SCORE=300"},
                 {"high", "POWER_MULT=1", "FINAL_CLAIMED_SCORE=100"}};
    for (const auto& c : cases) {
        const auto items = Items("FL-QSO-PARTY", std::string("USER_POWER=") + c.Power + "\nFINAL_SCORE_WOBONUS=100\n");
        EXPECT_TRUE(Has(items, c.Mult)) << c.Power;
        EXPECT_TRUE(Has(items, c.Score)) << c.Power;
        EXPECT_TRUE(Has(items, "HOURS_OPERATION=0.57")) << c.Power;
    }
    // This number is read leniently: leading blanks are skipped and reading stops at the first
    // character that is no digit, so " 77xyz" gives 77. Text without a number gives 0 and no
    // error.
    EXPECT_TRUE(Has(Items("MI-QSO-PARTY", "FINAL_SCORE_WOBONUS= 77xyz\n"), "FINAL_CLAIMED_SCORE=77"));
    EXPECT_TRUE(Has(Items("MI-QSO-PARTY", "FINAL_SCORE_WOBONUS=abc\n"), "FINAL_CLAIMED_SCORE=0"));
}

TEST_F(WriterTest, VindlePartyInsideAndOutside)
{
    const std::string base = "NUM_MULTS_STATES=2\nNUM_MULTS_CANADA=1\nNUM_MULTS_DX=3\nNUM_CTYS_QSO_WITH_MOBILE=3\n"
                             "PTS_PER_MULTI_CTY_WITH_MOBILE=50\nFINAL_SCORE_WOBONUS=1000\nNUM_QSO_TO_ACTIVATE_CTY=3\n"
                             "COUNTY=NCC=New Castle\nCOUNTY=KNT=Kent\nCOUNTY=SXC=Sussex\nCATEGORY=Single Op Mobile\n";
    // Canada and DX are added for NUM_VEDXCC, 1 + 3 = 4. The mobile bonus of 50 goes on top of the
    // 1000 points, which makes 1050.
    const auto inside = Items("VINDLE-QSO-PARTY", base + "USER_IS_INSIDE=YES\n");
    EXPECT_EQ(inside.front(), "ULINE_TAG=Single Op Mobile");
    EXPECT_EQ(inside[1], "CONTEST_YEAR=2026");
    for (const char* line : {"NUM_QPSTATE_CTYS=3", "VINDLE_COUNTIES_ACTIVATED=1", "VINDLE_MOBILE_BONUS=0",
                             "NUM_STATES=2", "NUM_VEDXCC=4", "QP_NUM_QPMOBILES_WORKED_IN_X_CTYS=1",
                             "QP_BONUS_QPMOBILES=50", "NONQP_BONUS_QPMOBILES=N/A", "BONUS_POINTS=50",
                             "FINAL_CLAIMED_SCORE=1050"})
        EXPECT_TRUE(Has(inside, line)) << line;
    // "yes" in lower case is outside.
    const auto outside = Items("VINDLE-QSO-PARTY", base + "USER_IS_INSIDE=yes\n");
    // Outside the party's area the mobile figures move from the QP_ keys to the NONQP_ keys, and
    // the other side reads N/A. The final score is 1050 either way.
    for (const char* line : {"VINDLE_COUNTIES_ACTIVATED=N/A", "VINDLE_MOBILE_BONUS=N/A", "NUM_STATES=N/A",
                             "NUM_VEDXCC=N/A", "NONQP_NUM_QPMOBILES_WORKED_IN_X_CTYS=1", "NONQP_BONUS_QPMOBILES=50",
                             "QP_NUM_QPMOBILES_WORKED_IN_X_CTYS=N/A", "FINAL_CLAIMED_SCORE=1050"})
        EXPECT_TRUE(Has(outside, line)) << line;
}

TEST_F(WriterTest, AStrictNumberMissingOrMalformedEndsTheWriterAndAppendsNothing)
{
    const std::string base = "NUM_MULTS_CANADA=1\nNUM_MULTS_DX=3\nNUM_CTYS_QSO_WITH_MOBILE=3\nFINAL_SCORE_WOBONUS=10\n"
                             "USER_IS_INSIDE=NO\n";
    // Absent, empty, followed by a letter, and with a fraction: a strict number accepts none of
    // them, unlike the lenient score above.
    for (const std::string& states : {std::string(), std::string("NUM_MULTS_STATES=\n"),
                                      std::string("NUM_MULTS_STATES=2x\n"), std::string("NUM_MULTS_STATES=1.5\n")}) {
        const std::string data = scratch_.Write("zzzTallet.txt", base + states);
        // Caught by hand because the test needs the key inside the error, which tells the user
        // what to mend in the data.
        try {
            WriteSummaryItems(WriterOfContest("VINDLE-QSO-PARTY"), Fixture("party.log"), data);
            ADD_FAILURE() << "no error for [" << states << "]";
        } catch (const TSummaryItemError& error) {
            EXPECT_EQ(error.Key(), "NUM_MULTS_STATES");
        }
        // Compares the whole file, so even items worked out before the bad number must not have
        // reached it.
        EXPECT_EQ(ReadAll(data), base + states);
    }
}

TEST_F(WriterTest, PaPointsBonusMultiplierAndSpecialStation)
{
    const std::string counts = "NUM_CWQ_160=0\nNUM_CWQ_80=0\nNUM_CWQ_40=7\nNUM_CWQ_20=0\nNUM_CWQ_15=0\nNUM_CWQ_10=0\n"
                               "NUM_PHQ=0\nTOTAL_MULTS=10\nSPECIAL_STN_CALL=W3MOB\nSPECIAL_STN_QCOUNT_TYPE=PERBAND\n"
                               "SPECIAL_STN_PTS_FOR_QSO=25\n";
    // Seven contacts at 1.5 points make 10.5, and times 10 multipliers 105. Two credits for the
    // special station at 25 points add 50, which gives 155.
    const auto items = Items("PA-QSO-PARTY", counts + "USER_POWER=HIGH\nCATEGORY=Single\n");
    for (const char* line : {"PA_CW_PTS_ABOVE80=10.5", "TOTAL_PAQPOINTS=10.5", "PA_RAW_SCORE=105", "PA_BONUS_MULT=1",
                             "QSO_CREDIT_SPECIAL_STN=2", "BONUS_SPECIAL_STN=50", "PA_FINAL_SCORE=155",
                             "PA_COUNTIES_ACTIVATED=N/A"})
        EXPECT_TRUE(Has(items, line)) << line;
    // QRP alone gives 2, Novice alone 3, both together 5, and neither gives 1 as in the case
    // above. QRP may have text after it, but case counts in both fields: "qrp" and "novice" earn
    // nothing.
    const struct {
        const char* Power;
        const char* Category;
        const char* Mult;
    } cases[] = {{"QRP 5W", "Novice", "PA_BONUS_MULT=5"}, {"qrp", "Novice", "PA_BONUS_MULT=3"},
                 {"QRP", "novice", "PA_BONUS_MULT=2"}};
    for (const auto& c : cases)
        EXPECT_TRUE(Has(Items("PA-QSO-PARTY", counts + "USER_POWER=" + c.Power + "\nCATEGORY=" + c.Category + "\n"),
                        c.Mult))
            << c.Power << " " << c.Category;
    // Eight contacts give 8 * 1.5 = 12, printed without a decimal part, while 10.5 keeps its half.
    EXPECT_TRUE(Has(Items("PA-QSO-PARTY", "NUM_CWQ_160=0\nNUM_CWQ_80=0\nNUM_CWQ_40=8\nNUM_CWQ_20=0\nNUM_CWQ_15=0\n"
                                          "NUM_CWQ_10=0\nNUM_PHQ=0\nTOTAL_MULTS=1\n"),
                    "PA_CW_PTS_ABOVE80=12"));
}

TEST_F(WriterTest, SalmonRunMarksAndSpecialStationOncePerMode)
{
    // The first category contains the text of the second, so a plain search for WA-MOBILE would
    // confuse them. The mode picks the ending: MX, CW or PH.
    const struct {
        const char* Category;
        const char* Mode;
        const char* Mark;
    } cases[] = {{"non-wa-mobile", "MIXED", "NON_WA_MOBILE_MX=X"},
                 {"WA-MOBILE", "CW", "WA_MOBILE_CW=X"},
                 {"Single-Op", "Phone", "SINGLE_OP_PH=X"},
                 {"Expedition", "cw", "WA_EXPED_CW=X"}};
    for (const auto& c : cases)
        EXPECT_TRUE(Has(Items("WA-SALMON-RUN", std::string("FINAL_SCORE_WOBONUS=5\nCATEGORY=") + c.Category +
                                                   "\nUSER_MODE=" + c.Mode + "\n"),
                        c.Mark))
            << c.Category;
    // The same station on three bands, all in CW. The bonus of 100 counts once per mode and not
    // per band, so the total is 5 + 100 = 105 and not 305.
    const std::string threeCw = "QSO:1A OP Left 7025 CW 2026-10-03 170000 W3DE 599 NCC W7SS 599 KIN\n"
                                "QSO:2A OP Left 14025 CW 2026-10-03 170100 W3DE 599 NCC W7SS 599 KIN\n"
                                "QSO:3A OP Left 3525 CW 2026-10-03 170200 W3DE 599 NCC W7SS 599 KIN\n";
    const auto items = Items("WA-SALMON-RUN",
                             "FINAL_SCORE_WOBONUS=5\nSPECIAL_STN_CALL=W7SS\nSPECIAL_STN_PTS_FOR_QSO=100\n", threeCw);
    for (const char* line : {"CW_BONUS=100", "PH_BONUS=0", "TOTAL_BONUS=100", "FINAL_SCORE=105"})
        EXPECT_TRUE(Has(items, line)) << line;
}

TEST_F(WriterTest, IllinoisDxEntriesStopAtFive)
{
    const std::string data = "USER_IS_INSIDE=YES\nCW_POINTS=10\nPH_POINTS=0\nCOUNTY=COO=Cook\nUSSTATE=CT=Connecticut\n"
                             "CANPROVINCE=ON=Ontario\nSUBMITTER_ADDRESS=1 Oak St, Springfield, IL 62701\n";
    std::string log;
    int n = 0;
    // CT is a state in the data and becomes W/K, and ON is a province and becomes VE. With DL, F
    // and G the five places are full, so JA finds none.
    for (const char* qth : {"CT", "ON", "DL", "F", "G", "JA", "COO"})
        log += "QSO:" + std::to_string(++n) + "A OP Left 7025 CW 2026-10-03 170000 K9IL 599 COO K1X 599 " + qth + "\n";
    const auto items = Items("IL-QSO-PARTY", data, log);
    // Eight multipliers times 10 points make 80. The address is split at its commas and the city
    // keeps the blank after its comma, so that blank belongs to the expected text.
    for (const char* line : {"IL_DX1=W/K", "IL_DX2=VE", "IL_DX3=DL", "IL_DX4=F", "IL_DX5=G", "IL_NUM_MULTS_DX=5",
                             "IL_TOTAL_MULTS=8", "IL_FINAL_SCORE_WOBONUS=80", "SUBMITTER_ZIP=62701",
                             "SUBMITTER_STREETADDR=1 Oak St", "SUBMITTER_CITY= Springfield", "SUBMITTER_STATE=IL",
                             "ACTIVATED_COUNTIES=COO ", "WORKED_IL=X Illinois          "})
        EXPECT_TRUE(Has(items, line)) << line;
    EXPECT_FALSE(Has(items, "IL_DX6=JA"));
}

TEST_F(WriterTest, WisconsinPowerAndActivationBonus)
{
    const std::string data = "TOTAL_QSOPOINTS=101\nTOTAL_MULTS=2\nUSER_POWER=Low\nCATEGORY=Single Op Mobile\n"
                             "USER_IS_INSIDE=YES\nUSER_COUNTY=DAN\nCOUNTY=DAN=Dane\nCOUNTY=IOW=Iowa\nCOUNTY=SAU=Sauk\n";
    std::string log;
    // Twelve contacts sent from each of the three counties, so that all three appear as activated.
    for (const char* county : {"DAN", "IOW", "SAU"})
        for (int i = 0; i < 12; ++i)
            log += std::string("QSO:1A OP Left 7025 CW 2026-10-03 170000 W9WI 599 ") + county + " K1X 599 CT\n";
    // The odd 101 shows the rounding: low power gives 101 * 1.5 = 151.5, cut to 151 before the
    // multipliers, so the score is 302 and not 303. The bonus of 1000 then makes 1302.
    const auto items = Items("WI-QSO-PARTY", data, log);
    for (const char* line :
         {"TOT_CONTACT_PTS=151", "LOWPWR_SCORE=151", "HIGHPWR_SCORE=_", "SCORE_WOBONUS=302",
          "ACTIVATED_COUNTIES=DAN IOW SAU ", "BONUS_PTS=1000", "FINAL_SCORE=1302",
          "ENTRYCLASS2=                X Single Op Mobile    __Multi Op Mobile   __Multi-Multi Mobile"})
        EXPECT_TRUE(Has(items, line)) << line;
}

TEST_F(WriterTest, DakotaInsideCountsCanadaAndDx)
{
    const std::string data = "USER_IS_INSIDE=YES\nNUM_CWQ=1\nNUM_PHQ=2\nCW_POINTS=3\nPH_POINTS=4\nTOTAL_MULTS=5\n"
                             "NUM_MULTS_STATES=1\nNUM_MULTS_CANADA=2\nNUM_MULTS_DX=3\nTOTAL_QSOPOINTS=7\n";
    const auto north = Items("ND-QSO-PARTY", data);
    // States, Canada and DX are added, 1 + 2 + 3 = 6, and the score is 7 points times 5
    // multipliers.
    EXPECT_TRUE(Has(north, "IN_NUM_WKVEDXCC=6"));
    EXPECT_TRUE(Has(north, "IN_FINAL_SCORE_WOBONUS=35"));
    EXPECT_THROW(Items("SD-QSO-PARTY", data), TSummaryItemError);  // no NUM_RYQ
    // The same data passes once the RY lines are there, even with zeros: a strict number may be 0
    // but may not be missing.
    const auto south = Items("SD-QSO-PARTY", data + "NUM_RYQ=0\nRY_POINTS=0\n");
    EXPECT_TRUE(Has(south, "IN_NUM_MULTS_DXCC=3"));
}

}  // namespace
}  // namespace tallet
