// Resolution: new-multiplier answers, marking worked multipliers under the in-state and DX rules,
// the QSO-only groups, the counts, and the operations behind the entry and replay exports.
#include "contestframework/MultModel.h"
#include "mult_testkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace cfw;
using multtest::TMiniContest;

namespace {

// In a header line the fourth field is the group and the eighth the multiplier's name; the line
// below it lists the aliases and ends with a semicolon. ALPHA therefore leads to ALP in group
// ST-Counties.
const char* const kCounties =
    "Alpha:4:7:ST-Counties:40:-100:0:ALP:\nALP,ALPHA;\n"
    "Beta:4:7:ST-Counties:40:-100:0:BET:\nBET,BETA;\n"
    "North East:4:7:ST-Counties:40:-100:0:NORNE:\nNORNE;\n";
// ST is a multiplier of its own in USArea, so that a county can be credited as the state, and NE
// does the same for a region. DX is the catch-all beside DL, JA and PY. ST-Quiet and ST-Single
// exist for the QSO-only keys.
const char* const kAreas =
    "Statehome:4:7:USArea:40:-100:5:ST:\nST;\n"
    "Ohio:4:8:USArea:40:-83:5:OH:\nOH,OHIO;\n"
    "Region North East:4:7:ST-Regions:40:-100:5:NE:\nNE;\n"
    "Ontario:4:4:Canada:50:-85:5:ON:\nON,ONT;\n"
    "Germany:14:28:DX:51:10:-1:DL:\nDL;\n"
    "Japan:25:45:DX:36:138:-9:JA:\nJA;\n"
    "Brazil:11:15:DX:-10:-50:3:PY:\nPY;\n"
    "All DX:1:1:DX:0:0:0:DX:\nDX;\n"
    "Quiet One:1:1:ST-Quiet:0:0:0:Q1:\nQ1;\n"
    "Single One:1:1:ST-Single:0:0:0:S1:\nS1;\n"
    "Single Two:1:1:ST-Single:0:0:0:S2:\nS2;\n";

// Each test gets the same two sources and differs by the keys and the side of the state line it
// passes in.
struct TContest : TMiniContest {
    // The caller's keys stand ahead of the first MULTSOURCE line, while keys such as INC_MULTGROUP
    // must follow the source they belong to. The two MGROUP lines make ST-Quiet give no credit and
    // ST-Single give one.
    bool OpenWith(const std::string& keys, bool inside)
    {
        Source("Counties.txt", kCounties);
        Source("Areas.txt", kAreas);
        return Open("STATE_ABBREVIATION=ST\n" + keys +
                        "\nMULTSOURCE=Mults\\Counties.txt\nIS_COUNTY_SOURCE=YES\nINC_MULTGROUP=ALL_GROUPS\n"
                        "MULTSOURCE=Mults\\Areas.txt\nINC_MULTGROUP=ALL_GROUPS\nMGROUP_QSOONLY=ST-Quiet\n"
                        "MGROUP_QSOONLY_AFTERONE=ST-Single\n",
                    inside);
    }
    // Modes are numbers here, 0 for CW, 1 for PH and 2 for RY, while the query methods take the
    // names. The text is copied first, so the call works on a string of its own.
    bool Mark(const std::string& text, int mode = 0, int band = 20, int radio = 0)
    {
        std::string t = text;
        return model.MarkMultWorked(radio, t, mode, band);
    }
    // Reads what the accumulator credited for the score. The contest must be open, as a closed
    // model has no accumulator.
    std::vector<std::string> Credited() const
    {
        const auto& list = model.MultAccumulator->Credited();
        return {list.begin(), list.end()};
    }
    // Reads the statuses on the multipliers themselves, apart from the accumulator. A multiplier
    // can be worked and not credited, or credited and not worked, which is why the tests compare
    // both lists.
    std::vector<std::string> Worked() const
    {
        std::vector<std::string> names;
        for (const auto& m : model.ActiveMultList)
            if (m->AnyWorked()) names.push_back(m->Name());
        return names;
    }
};

struct TStep {
    const char* text;
    int isNew;     // StrHasNewMult before the mark
    bool answer;   // MarkMultWorked
};

struct TInStateCase {
    const char* what;
    const char* keys;
    bool inside;
    std::vector<TStep> steps;
    std::vector<std::string> worked;
    std::vector<std::string> credited;
};

class InStateRules : public ::testing::TestWithParam<TInStateCase> {};

// The steps of a case share one contest, so each mark shapes the later answers. StrHasNewMult has
// to be asked before the mark, since the mark itself can turn a 1 into a 0.
TEST_P(InStateRules, NewMarkAndCredit)
{
    const auto& c = GetParam();
    TContest contest;
    ASSERT_TRUE(contest.OpenWith(c.keys, c.inside)) << c.what;
    for (const auto& s : c.steps) {
        EXPECT_EQ(contest.model.StrHasNewMult(s.text, "CW", 20), s.isNew) << c.what << ": " << s.text;
        EXPECT_EQ(contest.Mark(s.text), s.answer) << c.what << ": " << s.text;
    }
    EXPECT_EQ(contest.Worked(), c.worked) << c.what;
    EXPECT_EQ(contest.Credited(), c.credited) << c.what;
}

// With SINGLE_AS_STATE, ALP marks ST instead of itself, so BET and ST then find the state worked
// and answer 0 and false. In the QSO-only case Q1 is reported as new but its mark answers false.
// S1 uses up the one credit of ST-Single, so S2 and a second S1 answer false, and no status is
// marked for that group. With DX_COUNTS_AS_MULT=NO the text DX is never new, while DL is marked
// worked without a credit.
INSTANTIATE_TEST_SUITE_P(
    Table, InStateRules,
    ::testing::Values(
        TInStateCase{"no credit between in-state stations", "MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=NOCREDIT", true,
                     {{"ALP", 0, false}, {"OH", 1, true}}, {"OH"}, {"OH"}},
        TInStateCase{"no credit applies only in-state", "MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=NOCREDIT", false,
                     {{"ALP", 1, true}}, {"ALP"}, {"ALP"}},
        TInStateCase{"a county credits the state once", "MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=SINGLE_AS_STATE", true,
                     {{"ALP", 1, true}, {"BET", 0, false}, {"ST", 0, false}}, {"ST"}, {"ST"}},
        TInStateCase{"each county credits itself", "MULT_TYPE=PER_TEST", true,
                     {{"ALP", 1, true}, {"BET", 1, true}, {"ALP", 0, false}}, {"ALP", "BET"}, {"ALP", "BET"}},
        TInStateCase{"each county and the state", "MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=EACH_CTY_PLUS_SINGLE_STATE",
                     true, {{"ALP", 1, true}, {"BET", 1, true}, {"BET", 0, false}}, {"ALP", "BET", "ST"}, {"ALP", "BET", "ST"}},
        TInStateCase{"a county credits its region", "MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=SINGLE_PER_REGION", true,
                     {{"NORNE", 1, true}, {"NE", 0, false}}, {"NE"}, {"NE"}},
        TInStateCase{"DX that does not count", "MULT_TYPE=PER_TEST\nDX_COUNTS_AS_MULT=NO", false,
                     {{"DX", 0, false}, {"dx", 0, false}, {"DL", 1, true}}, {"DL"}, {}},
        TInStateCase{"QSO-only groups", "MULT_TYPE=PER_TEST", false,
                     {{"Q1", 1, false}, {"S1", 1, true}, {"S2", 1, false}, {"S1", 1, false}}, {}, {"S1"}},
        TInStateCase{"unknown and too short texts", "MULT_TYPE=PER_TEST", false,
                     {{"ZZ", 0, false}, {"O", 0, false}, {"", 0, false}}, {}, {}}));

TEST(MultResolve, PerBandModeNewAndCounts)
{
    TContest contest;
    ASSERT_TRUE(contest.OpenWith("MULT_TYPE=PER_BANDMODE", false));
    auto& m = contest.model;
    // From here the marks build on each other: OH on 20 CW, OH on 40 PH, then ON on 40 RY.
    EXPECT_TRUE(contest.Mark("OH", 0, 20));
    EXPECT_EQ(m.StrHasNewMult("OH", "CW", 20), 0);
    EXPECT_EQ(m.StrHasNewMult("OH", "CW", 40), 1);
    EXPECT_EQ(m.StrHasNewMult("OH", "PH", 20), 1);
    EXPECT_FALSE(contest.Mark("OH", 1, 40)) << "the answer is whether the multiplier was ever worked";
    EXPECT_TRUE(contest.Mark(" ON ", 2, 40)) << "the text is trimmed";
    EXPECT_EQ(m.CountMultsOnBandMode(20, "CW"), 1);
    // The 1 on PH is OH and the 1 on RY is ON. These counts keep the two modes apart, unlike the
    // accumulator checked below.
    EXPECT_EQ(m.CountMultsOnBandMode(40, "PH"), 1);
    EXPECT_EQ(m.CountMultsOnBandMode(40, "RY"), 1);
    EXPECT_EQ(m.CountMultsOnBandMode(15, "CW"), 0);
    // The status is a set of band bits for one mode: 16 is the 20 band and 32 the 40 band. OH on
    // RY gives 0 although it was worked on PH, and an unknown name gives 0 as well.
    EXPECT_EQ(m.PrimaryMultStatus("oh", "CW"), 16);
    EXPECT_EQ(m.PrimaryMultStatus("OH", "PH"), 32);
    EXPECT_EQ(m.PrimaryMultStatus("OH", "RY"), 0);
    EXPECT_EQ(m.PrimaryMultStatus("ZZ", "CW"), 0);
    // In a per-band-and-mode contest an accumulator entry reads name_band_mode.
    EXPECT_EQ(contest.Credited(), (std::vector<std::string>{"OH_20_CW", "OH_40_PH", "ON_40_PH"}))
        << "RY QSOs count with PH in the accumulator";
    // As the score counts them: worked on RY, not new on PH, and the other way round.
    EXPECT_EQ(m.StrHasNewMult("ON", "PH", 40), 0);
    EXPECT_EQ(m.StrHasNewMult("OH", "RY", 40), 0);
    EXPECT_EQ(m.StrHasNewMult("ON", "CW", 40), 1);
    // Clearing the statuses is enough to make OH new again, without opening the sources once more.
    m.ClearMultStatuses();
    EXPECT_TRUE(contest.Worked().empty());
    EXPECT_EQ(m.StrHasNewMult("OH", "CW", 20), 1);
}

TEST(MultResolve, NeedsOnMode)
{
    TContest contest;
    ASSERT_TRUE(contest.OpenWith("MULT_TYPE=PER_MODE", false));
    // The start value is neither 0 nor 255, so the check below proves that the call wrote its
    // output.
    uint8_t needs = 7;
    EXPECT_EQ(contest.model.MultBandNeedsOnMode("OH", "CW", needs), 0);
    EXPECT_EQ(needs, 255);
    // One QSO on 40 settles the mode for every band when multipliers count per mode: the needs on
    // CW fall from 255 to 0, while PH stays at 255.
    contest.Mark("OH", 0, 40);
    contest.model.MultBandNeedsOnMode("OH", "cw", needs);
    EXPECT_EQ(needs, 0);
    contest.model.MultBandNeedsOnMode("OH", "PH", needs);
    EXPECT_EQ(needs, 255);
    // An unknown multiplier answers -1, and the output is reset to 0 rather than left at the 255
    // of the call before.
    EXPECT_EQ(contest.model.MultBandNeedsOnMode("ZZ", "PH", needs), -1);
    EXPECT_EQ(needs, 0);
}

TEST(MultResolve, DxCapInTheAccumulator)
{
    TContest contest;
    // The cap counts credits, not countries. DL_20 and JA_20 fill the two places, so PY_20 is
    // refused, and so is DL_40 although DL was credited before. OH is not DX and passes.
    ASSERT_TRUE(contest.OpenWith("MULT_TYPE=PER_BAND\nMAX_MULTS_FROM_DXCC=2", false));
    contest.Mark("DL", 0, 20);
    contest.Mark("JA", 0, 20);
    contest.Mark("PY", 0, 20);
    contest.Mark("DL", 0, 40);
    contest.Mark("OH", 0, 40);
    EXPECT_EQ(contest.Credited(), (std::vector<std::string>{"DL_20", "JA_20", "OH_40"}));
    EXPECT_EQ(contest.Worked(), (std::vector<std::string>{"DL", "JA", "OH", "PY"})) << "the statuses are marked anyway";
}

TEST(MultResolve, DxCapOfZeroCreditsNoDx)
{
    TContest contest;
    // No MAX_MULTS_FROM_DXCC key is given, so the default of 0 holds.
    ASSERT_TRUE(contest.OpenWith("MULT_TYPE=PER_TEST", false));
    contest.Mark("DL");
    EXPECT_TRUE(contest.Credited().empty());
}

TEST(MultResolve, NonUsVeLoggedAsDx)
{
    TContest contest;
    ASSERT_TRUE(contest.OpenWith("MULT_TYPE=PER_TEST\nALL_NONUSVE_LOGS_AS_DX=YES\nEACH_NONUSVE_DXCC_IS_MULT=YES\n"
                                 "MAX_MULTS_FROM_DXCC=NOMAX",
                                 true));
    // The part before the underscore names the country and DX is what was logged. The credit goes
    // to JA and not to the catch-all DX, which is also in the sources.
    EXPECT_TRUE(contest.Mark("JA_DX"));
    EXPECT_EQ(contest.Worked(), (std::vector<std::string>{"JA"}));
    EXPECT_EQ(contest.Credited(), (std::vector<std::string>{"JA"}));
}

// ---- operations behind the exports ----

struct THostFixture {
    TContest contest;
    TMultHost host;
    std::map<std::string, int> counters;  // "county/mult/mode" -> QSO count
    std::vector<std::string> parsed;

    explicit THostFixture(const std::string& keys, bool inside = false)
    {
        // A constructor cannot use ASSERT_TRUE, because that macro returns from the function. A
        // failed open is recorded and the test body still runs.
        EXPECT_TRUE(contest.OpenWith(keys, inside));
        host.StationInside = inside;
        host.ContestName = "ST-QSO-PARTY";
        host.MissingMultsFile = contest.dir.Path("logs/MissingMults.txt");
        std::filesystem::create_directories(contest.dir.Path("logs"));
        // Every text is noted before it is resolved, so a test can tell whether the received
        // exchange was parsed at all. The answer comes from the model's own exchange search and
        // stays empty if that sets nothing.
        host.ParseQsoLocation = [this](std::string_view text) {
            parsed.emplace_back(text);
            std::string m;
            contest.model.OutsideMultOfExchange(text, m);
            return m;
        };
        host.FindCallInText = [](std::string_view text) { return RightmostCall(text); };
        // Three answers are possible: -1 when there is no counter for the county, multiplier and
        // mode, 0 for a counter without a QSO, and 1 for a counter with at least one. "ALP/OH/0"
        // set to 2 gives 1.
        host.CountyCounterQso = [this](std::string_view county, std::string_view mult, int mode) {
            auto it = counters.find(std::string(county) + "/" + std::string(mult) + "/" + std::to_string(mode));
            return it == counters.end() ? -1 : (it->second > 0 ? 1 : 0);
        };
        // Two different fixed numbers, so that a test can see that the count came from here and
        // for which mode.
        host.CountyMultCountOnMode = [](int mode) { return mode == 0 ? 7 : 3; };
    }
};

TEST(MultExports, EntryNewMultAndEntryData)
{
    THostFixture f("MULT_TYPE=PER_BANDMODE");
    auto& m = f.contest.model;
    // OHIO is an alias, resolved to OH, so marking OH below also answers for this entry text.
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW 599 OHIO", "CW", 20), 1);
    f.contest.Mark("OH", 0, 20);
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW 599 OHIO", "CW", 20), 0);
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW 599 OHIO", "CW", 40), 1);
    // The call is kept with its /7, while the multiplier is stored under its name: ONT becomes ON.
    m.UpdateEntryData(f.host, "W1AW/7 ONT");
    EXPECT_EQ(m.EntryCall, "W1AW/7");
    EXPECT_EQ(m.EntryMult, "ON");
    EXPECT_EQ(m.MultCountOnBandMode(f.host, 20, "CW"), 1);
    EXPECT_EQ(m.EntryMultBandNeedsOnMode(f.host, "OH", "CW"), 0);
}

TEST(MultExports, MobilesCountMultsInEachCounty)
{
    THostFixture f("MULT_TYPE=PER_MODE\nMOBILES_COUNT_MULTS_IN_EACH_COUNTY=YES", true);
    auto& m = f.contest.model;
    // The county being operated from is taken from the sent exchange. ALPHA resolves to ALP, which
    // is the first part of the counter keys below.
    f.host.SentExchange = "599 ALPHA";
    f.counters["ALP/OH/0"] = 2;
    f.counters["ALP/ON/0"] = 0;
    // Nothing has been marked in the model, so the 0 comes from the county counter alone.
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW OHIO", "CW", 20), 0);
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW OHIO", "PH", 20), 1) << "no counter on PH";
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW ONT", "CW", 20), 1) << "a counter without a QSO on the mode";
    EXPECT_EQ(m.EntryMultBandNeedsOnMode(f.host, "OH", "CW"), 0);
    EXPECT_EQ(m.EntryMultBandNeedsOnMode(f.host, "ON", "CW"), 255);
    f.host.SentExchange = "599 BETA";
    EXPECT_EQ(m.EntryHasNewMult(f.host, "W1AW OHIO", "CW", 20), 1) << "new again from the next county";
    // The contest counts per mode, so a count for one band has no answer. The count for the mode
    // on the next line comes from the host's callback.
    EXPECT_EQ(m.MultCountOnBandMode(f.host, 20, "CW"), -1);
    EXPECT_EQ(m.MultCountOnMode(f.host, "CW"), 7);
    EXPECT_EQ(m.MultCountOnMode(f.host, "PH"), 3);
    // Outside the state the rule for mobiles no longer applies, and the count is taken from the
    // accumulator instead of the callback.
    f.host.StationInside = false;
    EXPECT_EQ(m.MultCountOnMode(f.host, "PH"), -1) << "the accumulator has nothing on PH";
}

TEST(MultExports, PerModeCountAnswersMinusOne)
{
    // The mobile key is absent here, so the -1 follows from the multiplier type alone.
    THostFixture f("MULT_TYPE=PER_MODE");
    EXPECT_EQ(f.contest.model.MultCountOnBandMode(f.host, 20, "CW"), -1);
}

TEST(MultExports, MarkFromExchangeAndFromReplayedRecords)
{
    THostFixture f("MULT_TYPE=PER_BANDMODE");
    auto& m = f.contest.model;
    // The side is set before the call, which has no parameter for the radio and takes it from the
    // host.
    f.host.LogRadioSide = 1;
    m.MarkMultOfExchange(f.host, "W1AW 599 OHIO", "PH", 40);
    EXPECT_EQ(m.ActiveMultList.Find("OH")->BandsOnMode(1, 1), 32) << "marked on the logging radio";
    // An exchange without a multiplier gives a message to the operator. Replayed records below go
    // to a file instead.
    m.MarkMultOfExchange(f.host, "W1AW 599", "PH", 40);
    EXPECT_EQ(f.contest.recorder.shown, (std::vector<std::string>{"No valid mult found in exchange -- logging aborted"}));

    // The fields are side, band, mode, a key joined by underscores and the received exchange. The
    // exchange is what gets parsed here: ONT leads to ON, and 16 is the bit of the 20 band.
    m.MarkMultFromCsv(f.host, "Right,20,CW,W1AW_ALP_ON,599 ONT");
    EXPECT_EQ(m.ActiveMultList.Find("ON")->BandsOnMode(0, 0), 16) << "LEFT and RIGHT read as 0: the left radio";
    EXPECT_EQ(f.parsed.back(), "599 ONT");
    // One record has an exchange that resolves to nothing and the next is cut short after the
    // mode. Both are handled alike: a line with the contest name and the whole record is added to
    // the file, and the first line stays.
    m.MarkMultFromCsv(f.host, "Left,15,RY,W1AW_ALP_,599 NOWHERE");
    m.MarkMultFromCsv(f.host, "Left,15,RY");
    EXPECT_EQ(f.contest.dir.Read("logs/MissingMults.txt"),
              "ST-QSO-PARTY,No mult found in exchange Left,15,RY,W1AW_ALP_,599 NOWHERE\n"
              "ST-QSO-PARTY,No mult found in exchange Left,15,RY\n");
}

TEST(MultExports, ReplayedDxRecordsUseTheCallPrefix)
{
    THostFixture f("MULT_TYPE=PER_TEST\nALL_NONUSVE_LOGS_AS_DX=YES\nEACH_NONUSVE_DXCC_IS_MULT=YES\nMAX_MULTS_FROM_DXCC=5", true);
    // The key ends in DX, so the multiplier is taken from the call: DL1ABC gives DL.
    f.contest.model.MarkMultFromCsv(f.host, "Left,20,CW,DL1ABC_ALP_DX,599 DX");
    EXPECT_EQ(f.contest.Worked(), (std::vector<std::string>{"DL"}));
    EXPECT_TRUE(f.parsed.empty()) << "the received exchange is not parsed for a DX record";
}

TEST(MultExports, TotalsAndMultDataFile)
{
    THostFixture f("MULT_TYPE=PER_TEST");
    auto& m = f.contest.model;
    f.contest.Mark("OH");
    f.contest.Mark("ON");
    // The file gets older content first, to prove that writing replaces it and does not append.
    const std::string path = f.contest.dir.Write("logs/Mults.txt", "precious earlier content\n");
    EXPECT_TRUE(m.WriteMultDataToFile(path));
    EXPECT_EQ(f.contest.dir.Read("logs/Mults.txt"), "OH\nON\n");
    // The second argument decides whether the list is written as well. The count of 2 is the same
    // either way.
    EXPECT_EQ(m.TotalAccumulatedMults(f.contest.dir.Path("logs/TotalMults.txt"), false), 2);
    EXPECT_FALSE(std::filesystem::exists(f.contest.dir.Path("logs/TotalMults.txt")));
    EXPECT_EQ(m.TotalAccumulatedMults(f.contest.dir.Path("logs/TotalMults.txt"), true), 2);
    EXPECT_EQ(f.contest.dir.Read("logs/TotalMults.txt"), "OH\nON\n");
    // -1 says that a per-test contest keeps no count per mode. The model below that was never
    // opened answers 0 to the same question.
    EXPECT_EQ(m.AccumulatedMultsOnMode("CW"), -1);

    // A model without sources has no accumulator, yet these calls must answer with false or 0
    // instead of failing.
    TMultModel closed;
    EXPECT_FALSE(closed.WriteMultDataToFile(path));
    EXPECT_EQ(f.contest.dir.Read("logs/Mults.txt"), "OH\nON\n") << "nothing to write leaves the file alone";
    EXPECT_EQ(closed.TotalAccumulatedMults("", true), 0);
    EXPECT_EQ(closed.AccumulatedMultsOnMode("CW"), 0);
    EXPECT_FALSE(closed.AccumulatorHasMult("OH"));
    EXPECT_EQ(closed.AccumulatorStatesCount(), 0);
}

TEST(MultExports, Tallies)
{
    // The cap on DX is left at its default of 0, under which the accumulator credits no DX. The
    // tally of 3 below therefore cannot rest on credits.
    THostFixture f("MULT_TYPE=PER_BANDMODE");
    f.contest.Mark("ON", 0, 20);
    f.contest.Mark("ON", 1, 40);
    f.contest.Mark("DL", 0, 20);
    f.contest.Mark("DL", 0, 40);
    f.contest.Mark("JA", 2, 15);
    f.contest.Mark("OH", 0, 15);
    f.contest.Mark("ALP", 0, 15);
    // ON counts twice, once for 20 CW and once for 40 PH.
    EXPECT_EQ(f.contest.model.CanadaMultTally(), 2);
    EXPECT_EQ(f.contest.model.DxMultTally("ST-"), 3) << "DL twice and JA once; counties and US areas are not DX";
}

}  // namespace
