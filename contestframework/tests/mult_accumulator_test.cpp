// The accumulator of credited multipliers: entry forms per mult type, the DX limit, the in-state
// credit rule, the worked states and the interstate extras.
#include "contestframework/MultModel.h"
#include "mult_testkit.h"

#include <gtest/gtest.h>

#include <array>

using namespace cfw;

namespace {

// A small contest with one county source and one area source is opened with the definition keys a
// test passes in, and its accumulator is then fed directly through Add. The tests read back the
// credited list, the counts and the worked states. The acc pointer is borrowed from the model, is
// null until OpenWith has run and must not outlive the contest object. OpenWith also fails when
// the definition opens but yields no accumulator. Calls that need the whole model, such as the
// notes of worked stations, go through model instead.
struct TAccContest : multtest::TMiniContest {
    TMultAccumulator* acc = nullptr;
    bool OpenWith(const std::string& keys, bool inside = false)
    {
        // WAKIN begins with a known state, WA, while ALP contains none. The in-state tests use
        // this difference.
        Source("Counties.txt", "King:4:7:ST-Counties:40:-100:0:WAKIN:\nWAKIN;\nAlpha:4:7:ST-Counties:40:-100:0:ALP:\n");
        // XABC ends in ABC so that a search by part of a name would be caught. ST is the state's
        // own multiplier and equals STATE_ABBREVIATION below. The DX and Canada groups serve the
        // limit test.
        Source("Areas.txt",
               "Abc:4:8:USArea:40:-83:5:ABC:\nAbc Again:4:8:USArea:40:-83:5:XABC:\nStatehome:4:7:USArea:40:-100:5:ST:\n"
               "Germany:14:28:DX:51:10:-1:DL:\nJapan:25:45:DX:36:138:-9:JA:\nBrazil:11:15:DX:-10:-50:3:PY:\n"
               "Ontario:4:4:Canada:50:-85:5:ON:\n");
        const bool ok = Open("STATE_ABBREVIATION=ST\n" + keys +
                                 "\nMULTSOURCE=Mults\\Counties.txt\nIS_COUNTY_SOURCE=YES\nINC_MULTGROUP=ALL_GROUPS\n"
                                 "MULTSOURCE=Mults\\Areas.txt\nINC_MULTGROUP=ALL_GROUPS\n",
                             inside);
        acc = model.MultAccumulator.get();
        return ok && acc;
    }
    // The copy into a vector lets EXPECT_EQ compare and print the whole list.
    static std::vector<std::string> L(const TStringList& l) { return {l.begin(), l.end()}; }
};

struct TEntryCase {
    const char* multType;
    std::vector<std::array<const char*, 3>> adds;  // multiplier, band, mode
    std::vector<std::string> credited;
};

TEST(MultAccumulator, EntryFormsPerMultType)
{
    // The mult type decides what is appended to the name: nothing, the band, the mode or both. The
    // lists come back sorted, so ABC_20 stands before ABC_40 although 40 was added first, and a
    // repeated entry is kept once. The name keeps the case it was added in (abc_PH), an unknown
    // name such as ZZZ adds nothing, and a band text is cut to nine characters.
    const std::vector<TEntryCase> table = {
        {"PER_TEST", {{"ABC", "40", "CW"}, {"ABC", "20", "PH"}}, {"ABC"}},
        {"PER_BAND", {{"ABC", "40", "CW"}, {"ABC", "20", "CW"}, {"ABC", "40", "PH"}}, {"ABC_20", "ABC_40"}},
        {"PER_MODE", {{"ABC", "40", "CW"}, {"ABC", "20", "CW"}, {"abc", "20", "PH"}}, {"ABC_CW", "abc_PH"}},
        {"PER_BANDMODE", {{"ABC", "40", "CW"}, {"ABC", "40", "PH"}, {"ABC", "20", "CW"}}, {"ABC_20_CW", "ABC_40_CW", "ABC_40_PH"}},
        {"NONE", {{"ABC", "40", "CW"}}, {"ABC"}},
        {"EXTRACT_ONLY", {{"ABC", "40", "CW"}}, {"ABC"}},
        {"PER_BANDMODE", {{"ZZZ", "40", "CW"}}, {}},
        {"PER_BANDMODE", {{"XABC", "1234567890", "CW"}}, {"XABC_123456789"}},
    };
    for (const auto& c : table) {
        // A new contest for each row keeps the credits of one mult type out of the next.
        TAccContest t;
        ASSERT_TRUE(t.OpenWith(std::string("MULT_TYPE=") + c.multType));
        for (const auto& a : c.adds) t.acc->Add(a[0], a[1], a[2]);
        EXPECT_EQ(TAccContest::L(t.acc->Credited()), c.credited) << c.multType;
        EXPECT_EQ(t.acc->Count(), static_cast<int>(c.credited.size())) << c.multType;
    }
}

TEST(MultAccumulator, CountOnMode)
{
    TAccContest t;
    ASSERT_TRUE(t.OpenWith("MULT_TYPE=PER_MODE"));
    t.acc->Add("ABC", "40", "CW");
    t.acc->Add("XABC", "40", "CW");
    // Two CW entries exist at this point, so -1 means that the asked mode has none, not that the
    // accumulator is empty. Callers have to expect it where they might expect 0.
    EXPECT_EQ(t.acc->CountOnMode("PH"), -1) << "none on PH answers -1";
    EXPECT_EQ(t.acc->CountOnMode("CW"), 2);
    EXPECT_EQ(t.acc->CountOnMode("RY"), 2) << "any mode but PH counts the CW entries";
    t.acc->Add("ABC", "40", "PH");
    // The mode is compared without case, and PH now has one entry of its own.
    EXPECT_EQ(t.acc->CountOnMode("ph"), 1);
}

TEST(MultAccumulator, DxLimit)
{
    TAccContest t;
    // DL and JA on 20 use up the limit of two. PY is then refused, and so is DL on 40, although DL
    // is already among the credited countries. ON belongs to the Canada group and is credited
    // outside the limit.
    ASSERT_TRUE(t.OpenWith("MULT_TYPE=PER_BAND\nMAX_MULTS_FROM_DXCC=2"));
    t.acc->Add("DL", "20", "CW");
    t.acc->Add("JA", "20", "CW");
    t.acc->Add("PY", "20", "CW");
    t.acc->Add("DL", "40", "CW");
    t.acc->Add("ON", "40", "CW");
    EXPECT_EQ(TAccContest::L(t.acc->Credited()), (std::vector<std::string>{"DL_20", "JA_20", "ON_40"}));
    // This list holds the country names without a band, whatever the mult type.
    EXPECT_EQ(TAccContest::L(t.acc->DxCredited()), (std::vector<std::string>{"DL", "JA"}));

    TAccContest off;
    ASSERT_TRUE(off.OpenWith("MULT_TYPE=PER_BAND\nMAX_MULTS_FROM_DXCC=NOMAX\nDX_COUNTS_AS_MULT=NO"));
    off.acc->Add("DL", "20", "CW");
    EXPECT_TRUE(off.acc->Credited().Empty()) << "DX that does not count";

    TAccContest each;
    // Only the last key differs from the contest before it: it makes the DX entity count again
    // although DX_COUNTS_AS_MULT is NO.
    ASSERT_TRUE(each.OpenWith("MULT_TYPE=PER_BAND\nMAX_MULTS_FROM_DXCC=NOMAX\nDX_COUNTS_AS_MULT=NO\nEACH_NONUSVE_DXCC_IS_MULT=YES"));
    each.acc->Add("DL", "20", "CW");
    EXPECT_EQ(TAccContest::L(each.acc->Credited()), (std::vector<std::string>{"DL_20"}));
}

TEST(MultAccumulator, InStateRulesAndStates)
{
    TAccContest none;
    // The second argument opens the contest as a station inside the state; the in-state credit
    // rule applies only then.
    ASSERT_TRUE(none.OpenWith("MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=NOCREDIT", true));
    none.acc->Add("WAKIN", "20", "CW");
    none.acc->Add("ALP", "20", "CW");
    EXPECT_TRUE(none.acc->Credited().Empty());
    EXPECT_EQ(TAccContest::L(none.acc->States()), (std::vector<std::string>{"WA"}))
        << "the county's state enters the states even without credit; a county of no known state adds nothing";

    TAccContest plus;
    // A county earns two credits here, itself and the state's own multiplier: WAKIN on 20 gives
    // WAKIN_20 and ST_20. ABC lies outside the state and gives only ABC_20.
    ASSERT_TRUE(plus.OpenWith("MULT_TYPE=PER_BAND\nMULT_CREDIT_INTRASTATE_QSO=EACH_CTY_PLUS_SINGLE_STATE", true));
    plus.acc->Add("WAKIN", "20", "CW");
    plus.acc->Add("ABC", "20", "CW");
    EXPECT_EQ(TAccContest::L(plus.acc->Credited()), (std::vector<std::string>{"ABC_20", "ST_20", "WAKIN_20"}));
    // The states list mixes two forms: an outside area carries its band like a credit, while the
    // state taken from a county name stands alone.
    EXPECT_EQ(TAccContest::L(plus.acc->States()), (std::vector<std::string>{"ABC_20", "WA"}));
    EXPECT_EQ(plus.model.AccumulatorStatesCount(), 2);

    TAccContest single;
    // The county is replaced by the state's multiplier, so ALP is credited as ST and not under its
    // own name.
    ASSERT_TRUE(single.OpenWith("MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=SINGLE_AS_STATE", true));
    single.acc->Add("ALP", "20", "CW");
    EXPECT_EQ(TAccContest::L(single.acc->Credited()), (std::vector<std::string>{"ST"}));

    TAccContest region;
    // With the state tag on the left, the first two letters of WAKIN form the region that is
    // credited.
    ASSERT_TRUE(region.OpenWith("MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=SINGLE_PER_REGION\nHAS_STATE_TAG_ON_LEFT=YES", true));
    region.acc->Add("WAKIN", "20", "CW");
    EXPECT_EQ(TAccContest::L(region.acc->Credited()), (std::vector<std::string>{"WA"}));

    TAccContest outside;
    // These are the keys of the first contest in this test, but for a station outside the state.
    // The in-state rule is not applied and the county counts as usual.
    ASSERT_TRUE(outside.OpenWith("MULT_TYPE=PER_TEST\nMULT_CREDIT_INTRASTATE_QSO=NOCREDIT", false));
    outside.acc->Add("ALP", "20", "CW");
    EXPECT_EQ(TAccContest::L(outside.acc->Credited()), (std::vector<std::string>{"ALP"}));
}

TEST(MultAccumulator, InterstateExtrasAndClear)
{
    TAccContest t;
    ASSERT_TRUE(t.OpenWith("MULT_TYPE=PER_TEST\nMULT_CREDIT_INTERSTATE_QSO=EACH_STATE_PLUS_SINGLE_US"));
    t.acc->Add("ABC", "20", "CW");
    // Neither text sets a flag: DL1ABC is not a US call, and OH is not one of the counties. The
    // count stays at the one credit for ABC.
    t.model.AccumulatorNoteUsCall("599 DL1ABC");
    t.model.AccumulatorNoteInStateCounty("599 OH");
    EXPECT_EQ(t.acc->Count(), 1);
    // W1AW is a US call and alp matches a county without regard to case. Each note adds one to the
    // count, giving 1 + 1 + 1 = 3, while the credited list itself does not grow.
    t.model.AccumulatorNoteUsCall("599 W1AW OH");
    t.model.AccumulatorNoteInStateCounty("W1AW 599 alp");
    EXPECT_EQ(t.acc->Count(), 3);
    // Clearing removes ABC from the credits but leaves the two extras, so the count falls from 3
    // to 2.
    t.model.ClearMultAccumulator();
    EXPECT_EQ(t.acc->Count(), 2) << "the logged flags survive a clear";
    EXPECT_TRUE(t.acc->Credited().Empty());

    TAccContest plain;
    ASSERT_TRUE(plain.OpenWith("MULT_TYPE=PER_TEST"));
    plain.model.AccumulatorNoteUsCall("W1AW");
    EXPECT_EQ(plain.acc->Count(), 0) << "without the interstate mode the flags add nothing";
}

TEST(MultAccumulator, HasMultMatchesTheWholeName)
{
    TAccContest test;
    ASSERT_TRUE(test.OpenWith("MULT_TYPE=PER_TEST"));
    test.acc->Add("XABC", "20", "CW");
    EXPECT_FALSE(test.model.AccumulatorHasMult("ABC"));
    // Blanks around the name and its case are ignored in the lookup.
    EXPECT_TRUE(test.model.AccumulatorHasMult(" xabc "));

    TAccContest band;
    ASSERT_TRUE(band.OpenWith("MULT_TYPE=PER_BAND"));
    band.acc->Add("XABC", "20", "CW");
    EXPECT_FALSE(band.model.AccumulatorHasMult("ABC")) << "XABC_20 holds ABC_ but is another multiplier";
    EXPECT_TRUE(band.model.AccumulatorHasMult("XABC"));
    // ABC is credited on 40 only, and the question names no band: a credit on one band is enough
    // for a yes.
    band.acc->Add("ABC", "40", "CW");
    EXPECT_TRUE(band.model.AccumulatorHasMult("abc"));
}

}  // namespace
