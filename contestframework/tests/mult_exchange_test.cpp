// Exchange analysis: calls and prefixes read from the right, DX and star tags, and the multiplier a
// text stands for on either side of the state line.
#include "contestframework/MultModel.h"
#include "mult_testkit.h"

#include <gtest/gtest.h>

using namespace cfw;

namespace {

// Tables of exchange texts are run through the analysis functions and compared with the expected
// call, tag or multiplier. The first groups test free functions that need nothing but the text.
// The later ones open the fixture definition as a station inside or outside the state and ask the
// model, since the same words can then give different answers. Most output texts are preset to
// "junk", so a function that fails without setting its output is noticed.
TEST(ExchangeCalls, RightmostCallReadsFromTheRight)
{
    const std::vector<std::pair<const char*, const char*>> table = {
        {"599 W1AW OH", "W1AW"},      {"K1ABC W1AW", "W1AW"},   {"W1AW 599-OH", "W1AW"},
        {"OH-W1AW", "W1AW"},          {"W1AW-599 OH", ""},       {"599 OH", ""},
        {"", ""},                     {"  K5ZD  ", "K5ZD"},      {"VE3/W1AW 599", "VE3/W1AW"},
        {"W1AW 5NN-OH-X", "W1AW"},
    };
    for (auto [text, call] : table) EXPECT_EQ(RightmostCall(text), call) << text;
}

TEST(ExchangeCalls, CallPrefixes)
{
    // A prefix runs up to the last digit before the ending, as in 3DA0RU with 3DA0. A call part
    // with a prefix on either side of the slash wins, so VE3/W1AW and W1AW/VE3 both give VE3. A
    // single digit replaces the call's own (W1AW/7 gives W7), while P, QRP and MM change nothing.
    // A slash with nothing after it makes the call invalid.
    struct {
        const char* call;
        bool ok;
        const char* prefix;
    } table[] = {
        {"W1AW", true, "W1"},     {"VE3ABC", true, "VE3"},  {"VE3/W1AW", true, "VE3"}, {"W1AW/VE3", true, "VE3"},
        {"W1AW/7", true, "W7"}, {"W1AW/P", true, "W1"},   {"W1AW/QRP", true, "W1"}, {"W1AW/MM", true, "W1"},   {"W1AW/", false, ""},      {"599", false, ""},
        {"OH", false, ""},        {"3DA0RU", true, "3DA0"},
    };
    for (const auto& row : table) {
        // The rows that fail expect an empty prefix, so the function has to clear the preset text
        // even when it answers false.
        std::string prefix = "junk";
        EXPECT_EQ(GetCallPrefix(row.call, prefix), row.ok) << row.call;
        EXPECT_EQ(prefix, row.prefix) << row.call;
    }
    std::string prefix;
    EXPECT_TRUE(PrefixOfCallInExchange("599 VE3ABC ON", prefix));
    EXPECT_EQ(prefix, "VE3");
    EXPECT_FALSE(PrefixOfCallInExchange("599 ON", prefix));
    EXPECT_EQ(prefix, "");
    // Only the letters before the digit are kept: VE3 becomes VE.
    EXPECT_EQ(CallPrefixLettersOfExchange("VE3ABC ON"), "VE");
    EXPECT_EQ(CallPrefixLettersOfExchange("ON"), "");
    EXPECT_EQ(DropLastChar(""), "");
    EXPECT_EQ(DropLastChar("DL1"), "DL");
}

TEST(ExchangeCalls, CountryClassOfTheRightmostCall)
{
    // The rightmost call decides, so W1AW VE3ABC is Canadian. In each row exactly one class is
    // true. VE3 alone is no complete Canadian call and falls into the DX class.
    struct {
        const char* text;
        bool us, canadian, dx;
    } table[] = {
        {"599 W1AW OH", true, false, false}, {"VE3ABC ON", false, true, false}, {"DL1ABC 599", false, false, true},
        {"VE3", false, false, true},         {"W1AW VE3ABC", false, true, false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ExchangeCallIsUs(row.text), row.us) << row.text;
        EXPECT_EQ(ExchangeCallIsCanadian(row.text), row.canadian) << row.text;
        EXPECT_EQ(ExchangeCallIsDx(row.text), row.dx) << row.text;
    }
    EXPECT_TRUE(ExchangeCallIsLaToLn("LA1ABC 599"));
    EXPECT_TRUE(ExchangeCallIsPaToPi("PA3XYZ"));
    EXPECT_TRUE(ExchangeCallIsHi("HI3A 599"));
    // HI as a plain word does not count; the test looks at the call, which is W1AW here.
    EXPECT_FALSE(ExchangeCallIsHi("W1AW HI"));
}

TEST(ExchangeTags, DxTags)
{
    // The rightmost tag wins, as with OHDX PADX. The answer is normally the tag itself, but UTDX
    // gives UR. A word such as OHIO is no tag, and neither is DX without letters before it.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"UTDX", "UR"}, {"599 CTDX", "CTDX"}, {"K1ABC OHDX PADX", "PADX"}, {"OHIO", ""}, {"DX", ""}, {"W1AW 599", ""}};
    for (auto [text, result] : table) {
        std::string tag = "junk";
        // An empty expected text also stands for a false return, so one column checks both.
        EXPECT_EQ(DxTagOfExchange(text, tag), *result != 0) << text;
        EXPECT_EQ(tag, result) << text;
    }
}

TEST(ExchangeTags, StarTags)
{
    // A starred tag is answered with its star, and one without a star gets DX added: CT gives
    // CTDX, UT again gives UR. The word farthest right is preferred even over a starred one, so
    // OH* PA gives PADX. Tags are also found within longer words, as OCT and COUNTY show.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"W1AW CT*", "CT*"}, {"W1AW CT", "CTDX"},  {"W1AW", ""},     {"W1AW OCT", "CTDX"}, {"W1AW 599", ""},
        {"UT W1AW", "UR"},   {"W1AW PA OH", "OHDX"}, {"W1AW OH* PA", "PADX"}, {"W1AW COUNTY", "CODX"},
    };
    for (auto [text, result] : table) {
        std::string tag = "junk";
        EXPECT_EQ(StarMultOfExchange(text, tag), *result != 0) << text;
        EXPECT_EQ(tag, result) << text;
    }
}

TEST(ExchangeTags, SmallTextTools)
{
    // The left two letters are tried before the right two: WAXVT gives WA, and ABCVT gives VT
    // because AB is no state here. Lower case and the four-letter name give nothing.
    const std::vector<std::pair<const char*, const char*>> states = {
        {"WAKIN", "WA"}, {"AZMOH", "AZ"}, {"ABCVT", "VT"}, {"WAXVT", "WA"}, {"ABCD", ""}, {"ZZZZZ", ""}, {"wakin", ""}};
    for (auto [county, state] : states) EXPECT_EQ(StateOfMultiStateCounty(county), state) << county;
    // The flag tells on which side the state tag stands: true keeps the first two characters,
    // false the last two. A text too short to cut is returned whole.
    EXPECT_EQ(KeepStateTag("ALPHA", true), "AL");
    EXPECT_EQ(KeepStateTag("ALPHA", false), "HA");
    EXPECT_EQ(KeepStateTag("A", false), "A");
    EXPECT_EQ(StripStars("*C*T*"), "CT");
    EXPECT_EQ(RightmostGridSquare("FN31 EM12 599"), "EM12");
    // Only a square of four characters counts; the longer FN31PR is not shortened to FN31.
    EXPECT_EQ(RightmostGridSquare("FN31PR 599"), "");
    // The search runs from the left here, the opposite of RightmostCall, and therefore gives
    // K1ABC.
    EXPECT_EQ(FirstCallInText("599 K1ABC W1AW"), "K1ABC");
}

class FixtureExchange : public ::testing::Test {
protected:
    void OpenAs(bool inside)
    {
        // The side is set on the model and passed again to the open call; both must agree. The
        // sinks drop notes and messages, which these tests do not look at.
        model.SetMultInsideFlag(inside);
        model.SetNoteSink([](const std::string&) {});
        model.SetMessageSink([](const std::string&) {});
        ASSERT_TRUE(model.OpenMultSources(multtest::FixtureDefinition(), inside));
    }
    std::string Out(const char* text)
    {
        std::string m = "junk";
        // A failure returns the output text in brackets. The tables expect "(none:)", so a preset
        // text left in place would show as "(none:junk)" and fail the row.
        return model.OutsideMultOfExchange(text, m) ? m : "(none:" + m + ")";
    }
    std::string In(const char* text)
    {
        std::string m = "junk";
        return model.InsideMultOfExchange(text, m) ? m : "(none:" + m + ")";
    }
    TMultModel model;
};

TEST_F(FixtureExchange, OutsideMultReadsFromTheRight)
{
    OpenAs(false);
    // Words are tried from the right, and unknown ones are passed over: alpha beta gives BET, and
    // BETA ZZZ still gives BET. Aliases are turned into the multiplier's own name, and ALPHACO
    // shows that no call is needed.
    const std::vector<std::pair<const char*, std::string>> table = {
        {"W1AW 599 NEWYORK", "NY"}, {"W1AW alpha beta", "BET"}, {"W1AW BETA ZZZ", "BET"},
        {"W1AW XX", "(none:)"},     {"", "(none:)"},            {"ALPHACO", "ALP"},
    };
    for (const auto& [text, mult] : table) EXPECT_EQ(Out(text), mult) << text;
}

TEST_F(FixtureExchange, InsideMultChecksTheCallsCountry)
{
    OpenAs(true);
    // The check is not the same in both directions. OH is refused after the Canadian call VE3ABC,
    // but ONT is accepted after the US call W1AW. JAPAN is refused after a US call, and without a
    // call, as in the first row, OH stands on its own.
    const std::vector<std::pair<const char*, std::string>> table = {
        {"OH", "OH"},            {"VE3ABC OH", "(none:)"}, {"VE3ABC ONT", "ON"}, {"W1AW ONT", "ON"},
        {"W1AW gamma", "GAM"},   {"W1AW JAPAN", "(none:)"}, {"W1AW NEWF", "NL"}, {"VE3ABC 599", "(none:)"},
    };
    for (const auto& [text, mult] : table) EXPECT_EQ(In(text), mult) << text;
    std::string m;
    // The Canadian search passes over OH, although it stands farther right, and finds ONT. When
    // there is none it clears the output and answers false.
    EXPECT_TRUE(model.CanadianMultOfExchange("W1AW ONT OH", m));
    EXPECT_EQ(m, "ON");
    EXPECT_FALSE(model.CanadianMultOfExchange("W1AW OH", m));
    EXPECT_EQ(m, "");
}

TEST_F(FixtureExchange, WordTestsAndAliasIndexes)
{
    OpenAs(false);
    // Only the county's abbreviation counts as a county word, in either case; the longer form BETA
    // does not, although the multiplier search accepts it.
    EXPECT_TRUE(model.HasCountyWord("W1AW bet"));
    EXPECT_FALSE(model.HasCountyWord("W1AW BETA"));
    EXPECT_TRUE(model.EitherHasCountyWord("W1AW", "599 GAM"));
    // The first argument alone can make the answer false: BET is a county in both calls.
    EXPECT_FALSE(model.InStateCountyText(false, "BET"));
    EXPECT_TRUE(model.InStateCountyText(true, "BET"));
    // A single letter is refused even in the loose form. With false the unknown ZZ passes, while
    // true accepts only names such as NY and ALP.
    EXPECT_FALSE(model.IsAcceptableUsMult("O", false));
    EXPECT_TRUE(model.IsAcceptableUsMult("ZZ", false));
    EXPECT_FALSE(model.IsAcceptableUsMult("ZZ", true));
    EXPECT_TRUE(model.IsAcceptableUsMult("NY", true));
    EXPECT_TRUE(model.IsAcceptableUsMult("ALP", true));
    EXPECT_TRUE(model.IsCanadianMultName("ab"));
    EXPECT_FALSE(model.IsCanadianMultName("OH"));
    EXPECT_TRUE(model.GroupOfMultHasDash("ALP", true));
    EXPECT_FALSE(model.GroupOfMultHasDash("ALP", false));
    EXPECT_FALSE(model.GroupOfMultHasDash("OH", true)) << "the outside groups hold only the counties";
    EXPECT_TRUE(model.IsKnownAlias("newyork"));
    // An alias leads to the position of its multiplier in the list, so the index is compared with
    // that of the short name. An unknown alias gives -1, not 0, which would be a valid position.
    EXPECT_EQ(model.MultIndexFromAlias("ALPHACO"), model.ActiveMultList.IndexOf("ALP"));
    EXPECT_EQ(model.MultIndexFromAlias("NOSUCH"), -1);
    EXPECT_EQ(model.OutsideMultIndexOfAlias("NF"), model.OutsideMultList.IndexOf("NL"));
    EXPECT_EQ(model.InsideMultIndexOfAlias("XX"), model.InsideMultList.IndexOf("XX"));
    EXPECT_EQ(model.InsideAliasValue("NEWF"), "NL");
    // The country is found from the prefix of the call in the text; without a call the answer is
    // empty.
    EXPECT_EQ(model.InsideAliasOfCallPrefix("DL1ABC"), "DL");
    EXPECT_EQ(model.InsideAliasOfCallPrefix("599"), "");
}

TEST_F(FixtureExchange, NameAndLocation)
{
    OpenAs(false);
    // AL and MO can be a name as well as a place, so their position and the other words have to
    // decide.
    TStringList ambiguous;
    ambiguous.Add("AL");
    ambiguous.Add("MO");
    // The ambiguous word fills whichever part is still open: beside MARY it is the location,
    // beside OHIO it is the name, and given twice after a call it is both. AL AL without a call
    // yields only the name. DL1ABC HANS takes its location from the call's prefix, while CT leaves
    // the location empty.
    struct {
        const char* text;
        const char* name;
        const char* location;
    } table[] = {
        {"W1AW AL AL", "AL", "AL"},        {"AL AL", "AL", ""},              {"W1AW JOHN OHIO", "JOHN", "OHIO"},
        {"W1AW JOHN CT", "JOHN", ""},      {"VE3ABC JOHN ONT", "JOHN", "ONT"}, {"DL1ABC HANS", "HANS", "DL"},
        {"W1AW MARY AL", "MARY", "AL"},    {"W1AW AL OHIO", "AL", "OHIO"},   {"W1AW MO AL", "MO", "AL"},
        {"W1AW 599", "", ""},              {"W1AW BARTHOLOMEW OHIO", "BARTHOLOME", "OHIO"},
    };
    for (const auto& row : table) {
        std::string name = "junk", location = "junk";
        // The 10 limits the name, so BARTHOLOMEW comes back as BARTHOLOME.
        model.SplitNameAndLocation(row.text, name, location, 10, 6, ambiguous);
        EXPECT_EQ(name, row.name) << row.text;
        EXPECT_EQ(location, row.location) << row.text;
    }
    std::string copy;
    // The ambiguous list is compared without case, while the copy keeps the word as it was typed.
    EXPECT_EQ(model.ClassifyExchangeWord("al", ambiguous, copy), ewAmbiguous);
    EXPECT_EQ(copy, "al");
    // A word on the ambiguous list is reported as such, other known places as aliases, plain
    // letters as a name, and 599 as none of these.
    EXPECT_EQ(model.ClassifyExchangeWord("OHIO", ambiguous, copy), ewAlias);
    EXPECT_EQ(model.ClassifyExchangeWord("JOHN", ambiguous, copy), ewName);
    EXPECT_EQ(model.ClassifyExchangeWord("599", ambiguous, copy), ewOther);
}

}  // namespace
