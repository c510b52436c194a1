// Reading a name and a location out of a free-text exchange.
#include <gtest/gtest.h>

#include <set>

#include "contestframework/NameAndLocation.h"
#include "platform/core/TextUtil.h"

namespace {

// The set holds upper-case words, so the word is upper-cased before the look-up and "al" is found
// as AL. CWA is in the set so that a later test can refuse a word which would otherwise count as a
// location.
bool IsFixtureMult(std::string_view word)
{
    static const std::set<std::string> kAliases = {"TX", "NM", "AL", "ON", "ONT", "CWA"};
    return kAliases.count(UpperCase(word)) > 0;
}

// A single blank stands for a half that was looked for and not found, as in "AL BOB", while an
// empty string comes from the texts that end without that search, as in "5NN 599 X 7". The two
// must stay distinct.
TEST(FrameNameReading, StatesOfTheReading)
{
    const cfw::TNameAndLocationReader reader(IsFixtureMult);
    struct TCase {
        const char* text;
        const char* name;
        const char* location;
    } cases[] = {
        {"BOB TX", "BOB", "TX"},        {"AL TX", "AL", "TX"},          {"W1AW TX AL", "AL", "TX"},
        {"W1AW BOB AL", "BOB", "AL"},   {"W1AW AL AL", "AL", "AL"},     {"AL BOB", "BOB", " "},
        {"TX", " ", "TX"},              {"BOB", "BOB", " "},            {"W1AW BOB TX 599", "BOB", "TX"},
        {"TX BOB NM", "BOB", "NM"},     {"AL AL BOB", "BOB", "AL"},     {"BOB AL TX", "BOB", "TX"},
        {"VE3ABC JIM ON AL", "AL", ""},  // not a US station and the last word AL: the name, at once
        {"K1ABC JIM ON AL", "JIM", "AL"},
        {"5NN 599 X 7", "", ""},  // words of one letter and words with digits never count
        {"BARTHOLOMEW TX", "BARTH", "TX"},
    };
    for (const auto& c : cases) {
        std::string name, location;
        // The limit is 20 except for the long name, where 5 cuts BARTHOLOMEW to BARTH. The
        // std::string makes this a comparison of text; two char pointers would compare addresses.
        reader.SplitNameAndQth(c.text, name, c.text == std::string("BARTHOLOMEW TX") ? 5 : 20, location, 7);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(location, c.location) << c.text;
    }
}

// NM is a known multiplier, yet with the vowel option it yields no location, because the vowel
// test also stops words that are no names. AL has a token kind of its own, being both a name and a
// state.
TEST(FrameNameReading, ModulesThatWantVowelsAndRefuseWords)
{
    cfw::TNameReadingOptions options;
    options.NameNeedsVowel = true;
    options.NotNames = {"CWA"};
    const cfw::TNameAndLocationReader reader(IsFixtureMult, options);
    EXPECT_EQ(reader.ClassifyExchangeToken("BRR"), cfw::etNone);
    EXPECT_EQ(reader.ClassifyExchangeToken("BOB"), cfw::etWord);
    EXPECT_EQ(reader.ClassifyExchangeToken("al"), cfw::etAl);
    std::string name, location;
    reader.SplitNameAndQth("BOB NM", name, 20, location, 7);
    EXPECT_EQ(location, " ") << "a word without a vowel is not read at all";
    reader.SplitNameAndQth("K1ABC CWA BOB", name, 20, location, 7);
    EXPECT_EQ(name, "BOB");
    EXPECT_EQ(location, " ");
}

// The last call wins, and a suffix such as "-3" is dropped. AM1ABC against AA1ABC and AL7AB shows
// that a leading A alone does not make a US station.
TEST(FrameNameReading, CallsOfAText)
{
    struct TCase {
        const char* text;
        const char* call;
        bool us;
    } cases[] = {
        {"BOB TX W1AW", "W1AW", true},  {"KH6/W1AW BOB", "KH6/W1AW", true}, {"9A1A 5NN", "9A1A", false},
        {"AM1ABC JIM", "AM1ABC", false}, {"AA1ABC JIM", "AA1ABC", true},     {"AL7AB JIM", "AL7AB", true},
        {"JIM TX 599", "", false},       {"W1AW K2XYZ-3", "K2XYZ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cfw::LastCallInText(c.text, 12), c.call) << c.text;
        EXPECT_EQ(cfw::IsUSStation(c.text), c.us) << c.text;
    }
    EXPECT_EQ(cfw::LastCallInText("W1AW", 3), "W1A");
}

// Of several numbers the last counts, so "7 9" gives 9. Zeros alone and five digits give none.
// Unlike LastCallInText, the call reader here refuses K2XYZ-3 altogether, and a call inside angle
// brackets is skipped.
TEST(FrameExchangeItems, CallAndMemberNumber)
{
    struct TCase {
        const char* text;
        const char* call;
        const char* number;
    } cases[] = {
        {"<F3>K1ABC 1234 BOB", "K1ABC", "1234"}, {"K1ABC 000", "K1ABC", ""},   {"W1AW K2XYZ 12345", "K2XYZ", ""},
        {"<W9ZZZ> 17 TOM", "", "17"},            {"K2XYZ-3 7 9", "", "9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cfw::ExtractCallFromExchange(c.text, 12), c.call) << c.text;
        EXPECT_EQ(cfw::ExtractMemberNumber(c.text), c.number) << c.text;
    }
}

}  // namespace
