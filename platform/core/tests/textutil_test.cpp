// Case-insensitive ASCII comparison and the small text helpers.
#include "platform/core/TextUtil.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TextUtil, CompareTextAsciiOrdersWithoutCaseAndWithoutLocale)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"K1abc", "k1ABC", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        {"_", "a", 1},             // letters fold to capitals, so "_" (after "Z") sorts after them
        {"[", "z", 1},
        {"@", "a", -1},
        {"10", "9", -1},           // text order, not number order
        {"\xC3\xA9", "\xC3\x89", 1},  // bytes above ASCII are not folded
        {"\xE9", "z", 1},          // and compare unsigned
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareTextAscii(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(CompareTextAscii(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
    EXPECT_GT(CompareTextAscii(std::string_view("a\0b", 3), "a"), 0);
}

TEST(TextUtil, SameTextUpperLowerAndStarts)
{
    EXPECT_TRUE(SameText("End_Of_File=yes", "END_OF_FILE=YES"));
    EXPECT_FALSE(SameText("YES ", "YES"));
    EXPECT_FALSE(SameText("\xE9", "\xC9"));
    EXPECT_EQ(UpperCase("k1abc/m \xE9z"), "K1ABC/M \xE9Z");
    std::string folded = "left,14,cw,w0abc_ny_ken,599 \xE9z";
    UpperCaseInPlace(folded);
    EXPECT_EQ(folded, "LEFT,14,CW,W0ABC_NY_KEN,599 \xE9Z");
    EXPECT_EQ(LowerCase("K1ABC/M \xC9Z"), "k1abc/m \xC9z");
    EXPECT_TRUE(StartsTextAscii("start_of_", "START_OF_RADIO"));
    EXPECT_FALSE(StartsTextAscii("START_OF_RADIO_X", "START_OF_RADIO"));
    EXPECT_TRUE(StartsTextAscii("", "x"));
    EXPECT_TRUE(EndsTextAscii(".DLL", "Vindle.dll"));
    EXPECT_FALSE(EndsTextAscii(".dll", "dll"));
}

TEST(TextUtil, TrimRemovesBlanksAndControlCharacters)
{
    struct Case {
        const char* in;
        const char* both;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\nx\r\n", "x", "x\r\n", "\t\r\nx"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.in), c.both) << '[' << c.in << ']';
        EXPECT_EQ(TrimLeft(c.in), c.left) << '[' << c.in << ']';
        EXPECT_EQ(TrimRight(c.in), c.right) << '[' << c.in << ']';
    }
}

}  // namespace

// The word splitter every log reader uses: any separator byte ends a word, runs of them make no
// empty word, bytes above 127 are ordinary word bytes, and a line of many words loses none (the
// splitter notes the first words apart from the rest).
TEST(TextUtil, SplitWordsOnAnySeparatorKeepsEveryWord)
{
    const struct { std::string text; const char* seps; std::vector<std::string> words; } cases[] = {
        {"QSO:12A  Left 7025 CW", ": ", {"QSO", "12A", "Left", "7025", "CW"}},
        {"\t a\t\tb \t", " \t", {"a", "b"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"KEY=1,,2=3", "=,", {"KEY", "1", "2", "3"}},
        {"a\xE9" "b c", " ", {"a\xE9" "b", "c"}},
        {"a\xE9" "b c", "\xE9", {"a", "b c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitWordsOn(c.text, c.seps), c.words) << c.text;
        const TWordViews views = SplitWordViewsOn(c.text, c.seps);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.words) << c.text;
    }
    for (const size_t count : {31, 32, 33, 70}) {
        std::string line;
        std::vector<std::string> words;
        for (size_t i = 0; i < count; ++i) {
            words.push_back("w" + std::to_string(i));
            line += " " + words.back() + " ";
        }
        EXPECT_EQ(SplitWordsOn(line, " "), words) << count;
        const TWordViews views = SplitWordViewsOn(line, " ");
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), words) << count;
        EXPECT_EQ(std::vector<std::string>(views.rbegin(), views.rend()),
                  std::vector<std::string>(words.rbegin(), words.rend())) << count;
        const TWordViews copy = views;  // a copy sees the same words, held in place or not
        EXPECT_EQ(copy.ToVector(), views.ToVector()) << count;
    }
}

// The splitter's fast road (a few separators, 64 bytes at a time) finds exactly the words of the
// byte-by-byte walk, at every length around its 16- and 64-byte steps, with words across them,
// separators of every kind (a high byte, a zero byte) and more separators than the fast road takes.
TEST(TextUtil, SplitWordsFindsWhatTheByteWalkFinds)
{
    const std::string separatorSets[] = {" ", ": ", ":, ", "\t ,;", std::string("\0\xE9", 2), ":,; \t", ""};
    const std::string alphabet = std::string("ab:, \t;\xE9", 9) + std::string(1, '\0');
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (const std::string& seps : separatorSets)
        for (size_t length = 0; length <= 200; ++length)
            for (int round = 0; round < 4; ++round) {
                std::string text;
                for (size_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
                std::vector<std::string> expected;
                ForEachWord(text, TByteSet(seps), [&](std::string_view w) { expected.emplace_back(w); });
                const TWordViews views = SplitWordViewsOn(text, seps);
                ASSERT_EQ(std::vector<std::string>(views.begin(), views.end()), expected) << length << " " << seps.size();
                for (size_t index = 0; index <= expected.size(); ++index)
                    ASSERT_EQ(std::string(WordAt(text, seps, index)), index < expected.size() ? expected[index] : "")
                        << length << " " << index;
            }
}

// The lines of a text end at LF, CR LF or a lone CR, in any mixture; a last line without an end
// counts, and the walk stops where the callback says so.
TEST(TextUtil, ForEachTextLineEndsLinesAtEveryKindOfEnd)
{
    const auto lines = [](std::string_view text, size_t stopAfter = 100) {
        std::vector<std::string> seen;
        ForEachTextLine(text, [&](std::string_view line) {
            seen.emplace_back(line);
            return seen.size() < stopAfter;
        });
        return seen;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(lines(""), L{});
    EXPECT_EQ(lines("a"), L{"a"});
    EXPECT_EQ(lines("a\n"), L{"a"});
    EXPECT_EQ(lines("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(lines("\n\r\n\r"), (L{"", "", ""}));
    EXPECT_EQ(lines("a\n\rb"), (L{"a", "", "b"}));
    EXPECT_EQ(lines("a\r\r\nb\n"), (L{"a", "", "b"}));
    EXPECT_EQ(lines("a\nb\nc", 2), (L{"a", "b"}));
}
