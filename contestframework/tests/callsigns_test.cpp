// Call-sign shapes, call areas, report shapes and the multi-state suffix test.
#include <gtest/gtest.h>

#include "contestframework/CallSigns.h"

using namespace cfw;

namespace {

struct CallCase {
    const char* call;
    bool expected;
};

TEST(CallSignShape, FormAndReversedForm) {
    // "AB1CDEFGHI" with ten characters passes, while the row with eleven does not. Two characters
    // are too few, but "A1B" is enough.
    const CallCase forms[] = {
        {"K5", false}, {"K5ZD", true}, {"5ZD", false}, {"1AB", false}, {"1AB/", true},
        {"AB1CD23456X", false}, {"AB1CDEFGHI", true}, {"ABC", false}, {"A1B", true},
    };
    for (const auto& c : forms) EXPECT_EQ(IsCallSignForm(c.call), c.expected) << c.call;

    // These are words as they occur in an exchange, so reports like 599 and 5NN and a county like
    // "dal" must not pass as calls. A part added with a slash is accepted before or after the
    // call, and lower case is accepted too.
    const CallCase calls[] = {
        {"K5ZD", true}, {"W1AW", true}, {"K5", false}, {"K5Z", true}, {"KK5", false},
        {"K5ZD/7", true}, {"VE3ABC/W1", true}, {"W1AWXXXXXXX", false}, {"599", false},
        {"AB12", false}, {"5NN", false}, {"dal", false}, {"k5zd", true}, {"KH6/K5ZD", true},
    };
    for (const auto& c : calls) EXPECT_EQ(IsCallSign(c.call), c.expected) << c.call;
}

// The kind is 2 for a call with a slash part, 1 for a plain call and 0 for anything else.
// HasCallSign tests the words of a text one by one, so a call in the middle is found.
TEST(CallSignShape, KindsAndWords) {
    const struct { const char* text; int kind; } kinds[] = {
        {"K5ZD/7", 2}, {"W1/K5ZD", 2}, {"K5ZD", 1}, {"599", 0}, {"", 0},
    };
    for (const auto& k : kinds) EXPECT_EQ(CallSignKind(k.text), k.kind) << k.text;

    EXPECT_TRUE(HasCallSign("599 K5ZD DAL"));
    EXPECT_FALSE(HasCallSign("599 DAL 5NN"));
    EXPECT_FALSE(HasCallSign(""));
}

// The added part is moved in front of the call and stays there if it already leads. The number is
// the greatest length of the result: "VE3/K5ZD" cut to 4 is "VE3/".
TEST(CallSignShape, PortablePrefixAndLastDigit) {
    const struct { const char* call; const char* expected; } portable[] = {
        {"K5ZD/VE3", "VE3/K5ZD"}, {"VE3/K5ZD", "VE3/K5ZD"}, {"K5ZD", "K5ZD"}, {"K5ZD/7", "7/K5ZD"},
        {"ABCDEFGHIJ/1", "ABCDEFGHIJ/1"},  // only the first 12 characters are split: "1" lies beyond
    };
    for (const auto& p : portable) EXPECT_EQ(PortablePrefixFirst(p.call, 20), p.expected) << p.call;
    EXPECT_EQ(PortablePrefixFirst("K5ZD/VE3", 4), "VE3/");

    // The digit is searched from the end, so in "KH6/K5ZD" the 5 changes and the 6 stays. A text
    // without a digit comes back unchanged.
    const struct { const char* call; const char* expected; } digits[] = {
        {"K5ZD", "K7ZD"}, {"KH6/K5ZD", "KH6/K7ZD"}, {"ABC", "ABC"}, {"W1AW1", "W1AW7"}, {"", ""},
    };
    for (const auto& d : digits) EXPECT_EQ(ReplaceLastDigit(d.call, '7', 20), d.expected) << d.call;
}

// An empty text is neither all letters nor all digits, so callers need no separate test for it.
// Maritime mobile needs the full "/MM"; "/M" is not enough.
TEST(CallSignShape, CharacterClasses) {
    EXPECT_TRUE(IsSingleDigit("7"));
    EXPECT_FALSE(IsSingleDigit("77"));
    EXPECT_FALSE(IsSingleDigit("A"));
    EXPECT_TRUE(IsAllLetters("abcXYZ"));
    EXPECT_FALSE(IsAllLetters(""));
    EXPECT_FALSE(IsAllLetters("AB1"));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_TRUE(IsMaritimeMobile("K5ZD/MM"));
    EXPECT_FALSE(IsMaritimeMobile("K5ZD/M"));
}

// The prefix alone does not decide. KH7AB counts but KH7KAB does not, and KG4 counts with one or
// three letters after it but not with two. KH6 and KL7 are in, KP4 and NP2 are out. Lower case is
// not recognised, so "k5zd" gives false although IsCallSign accepts it.
TEST(CallArea, UnitedStates) {
    const CallCase cases[] = {
        {"KH6ABC", true},  {"KL7ABC", true},   {"KH7KAB", false}, {"KH7AB", true},  {"AH7XY", true},
        {"KP4ABC", false}, {"NP2AB", false},   {"WP3X", false},   {"KG4AB", false}, {"KG4ABC", true},
        {"KG4A", true},    {"NH9AB", false},   {"KH0AB", false},  {"WH2XY", false}, {"AL7AB", true},
        {"AM1AB", false},  {"AA1AB", true},    {"W1AW", true},    {"N5XX", true},   {"K5ZD", true},
        {"VE3ABC", false}, {"k5zd", false},    {"599", false},    {"kh7kab", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUsCall(c.call), c.expected) << c.call;
}

// Canadian prefixes are matched without regard to case, unlike those of IsUsCall. A "/VE3" after a
// foreign call makes it Canadian, "/MM" after a Canadian one takes that away, and a bare prefix is
// no call. CY0 and CY9 are left out while CY1 is in.
TEST(CallArea, Canada) {
    const CallCase cases[] = {
        {"VE3ABC", true},  {"VY2ZM", true},   {"VA7XY", true},   {"VO1AA", true},  {"CY0AA", false},
        {"CY9AA", false},  {"CY1AA", true},   {"CE3ABC", false}, {"CF3AB", true},  {"CZ2AB", true},
        {"XJ1AB", true},   {"XE1AB", false},  {"K5ZD/VE3", true}, {"VE3ABC/MM", false},
        {"VE3", false},    {"VK2ABC", false}, {"W1AW", false},   {"ve3abc", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCanadianCall(c.call), c.expected) << c.call;
}

// The second letter sets the range: LA to LN and PA to PI, with LO and PJ as the first letters
// outside. Two letters alone are not enough, and case does not matter.
TEST(CallArea, LookAlikePrefixes) {
    const struct { const char* call; bool la, pa, hi; } cases[] = {
        {"LA1AB", true, false, false}, {"LN9Z", true, false, false},  {"LO1AB", false, false, false},
        {"PA3AB", false, true, false}, {"PI4AB", false, true, false}, {"PJ2AB", false, false, false},
        {"HI8AB", false, false, true}, {"hi3x", false, false, true},  {"LA", false, false, false},
        {"la1ab", true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLaToLnCall(c.call), c.la) << c.call;
        EXPECT_EQ(IsPaToPiCall(c.call), c.pa) << c.call;
        EXPECT_EQ(IsHiCall(c.call), c.hi) << c.call;
    }
}

// The last word that is neither a call nor a report is wanted, so in "DAL 599R K5ZD" two words are
// passed over. 001R and 110R contain a 0 and stay ordinary words, but 996R is passed over as a
// report, although IsRPrefixedRst refuses R996. If nothing is left the result is empty.
TEST(CallSignShape, LastNonCallWord) {
    const struct { const char* text; const char* expected; } cases[] = {
        {"K5ZD 599 DAL", "DAL"},  {"DAL K5ZD", "DAL"},    {"DAL 599R K5ZD", "DAL"},
        {"K5ZD W1AW", ""},        {"", ""},               {"599R", ""},
        {"HARR 001R", "001R"},    {"HARR 110R", "110R"},   {"HARR 996R", "HARR"},
    };
    for (const auto& c : cases) EXPECT_EQ(LastNonCallWord(c.text, 20), c.expected) << c.text;
}

// The text after the last dash decides: "K-VT-AZ" belongs to AZ. MA and CT give party 0, and AZ,
// WY and MT give 1. Without a dash, or with nothing in front of it, the result is -1.
TEST(CallSignShape, PartyOfStateSuffix) {
    const struct { const char* location; int party; const char* state; } cases[] = {
        {"-AZ", -1, ""},        {"MARI-AZ", 1, "AZ"}, {"BARN-MA", 0, "MA"}, {"WASH-WY", 1, "WY"},
        {"FAIR-CT", 0, "CT"},   {"DALLAS", -1, ""},   {"K-VT-AZ", 1, "AZ"},  {"AB-MT", 1, "MT"},
    };
    for (const auto& c : cases) {
        // The starting text shows that the state is emptied when there is no party, not left as it
        // was.
        std::string state = "xx";
        EXPECT_EQ(PartyOfStateSuffix(c.location, state), c.party) << c.location;
        EXPECT_EQ(state, c.state) << c.location;
    }
}

// The four tests do not overlap: a text passes at most one of them. Accepted numbers reach from
// 111 to 995 and from 11 to 95 in these rows, while R110, R996, 10 and 96 lie just outside. 5NN is
// refused because N is not read as a 9.
TEST(Reports, Shapes) {
    const struct { const char* text; bool rRst, rst, rRs, rs; } cases[] = {
        {"R599", true, false, false, false}, {"R110", false, false, false, false},
        {"R996", false, false, false, false}, {"R59", false, false, true, false},
        {"599", false, true, false, false},   {"111", false, true, false, false},
        {"995", false, true, false, false},   {"59", false, false, false, true},
        {"10", false, false, false, false},   {"96", false, false, false, false},
        {"11", false, false, false, true},    {"R95", false, false, true, false},
        {"R10", false, false, false, false},  {"5NN", false, false, false, false},
        {"", false, false, false, false},     {"R5999", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRPrefixedRst(c.text), c.rRst) << c.text;
        EXPECT_EQ(IsRstNumber(c.text), c.rst) << c.text;
        EXPECT_EQ(IsRPrefixedRs(c.text), c.rRs) << c.text;
        EXPECT_EQ(IsRsNumber(c.text), c.rs) << c.text;
    }
}

}  // namespace
