// Tests of the bounded copy, the tokenizers, the character filters and the character-class tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "strfcns/Strfcns.h"

using namespace strfcns;

namespace {

// Runs the text helpers over tables of inputs and expected results: copying, splitting, filtering,
// classifying and substituting. Functions that take a destination length write into a
// TGuardedBuffer of exactly that length, so each case checks both the text and the bytes behind
// it. Filters of the same signature share one loop through a function pointer, and Items turns a
// TStringList into a vector that can be compared. Each test builds its own data, so their order
// doesn't matter.
std::vector<std::string> Items(const TStringList& list) { return {list.begin(), list.end()}; }

// A destination of n + 1 bytes followed by guard bytes that no function may touch.
struct TGuardedBuffer {
    // The payload is filled with the same '#' as the guard, so a function that writes no zero
    // shows up as extra characters in Text(). The length n must not be negative, because it is
    // converted to size_t.
    explicit TGuardedBuffer(int n) : n(n), bytes(static_cast<size_t>(n) + 1 + kGuard, '#') {}
    char* data() { return bytes.data(); }
    // Going through c_str() cuts the text at the first zero; copying bytes itself would keep the
    // padding and the guard.
    std::string Text() const { return std::string(bytes.c_str()); }
    bool GuardIntact() const {
        // Index n is the place of the terminator and may be written, so the check starts one
        // behind it.
        for (size_t i = static_cast<size_t>(n) + 1; i < bytes.size(); ++i)
            if (bytes[i] != '#') return false;
        return true;
    }
    static constexpr size_t kGuard = 8;
    int n;
    std::string bytes;
};

}  // namespace

TEST(SafeStrCopyTest, BoundsAndPadding) {
    struct TCase {
        const char* src;
        int n;
        const char* expected;
    };
    const TCase cases[] = {
        {"W1AW", 4, "W1AW"},   // exactly n characters
        {"W1AW/4", 4, "W1AW"},  // longer source is cut
        {"AB", 5, "AB"},
        {"", 3, ""},
        {"ABC", 0, ""},
        {"ABC", -2, ""},  // a negative length writes the terminator only
    };
    for (const TCase& c : cases) {
        // A negative length still writes a terminator, so the buffer is made for length 0, with
        // one payload byte.
        TGuardedBuffer buf(c.n < 0 ? 0 : c.n);
        EXPECT_EQ(SafeStrCopy(buf.data(), c.src, c.n), buf.data());
        EXPECT_EQ(buf.Text(), c.expected) << c.src << " n=" << c.n;
        EXPECT_TRUE(buf.GuardIntact()) << c.src;
    }
}

TEST(SafeStrCopyTest, ZeroFillsTheRestAndEndsAtN) {
    char buf[8];
    memset(buf, 'x', sizeof buf);
    SafeStrCopy(buf, "AB", 6);
    // Length 6 means seven written bytes: "AB", four zeros of padding and the terminator. The
    // explicit count of 7 makes the comparison include the embedded zeros, which a plain C string
    // comparison would stop at.
    EXPECT_EQ(std::string(buf, 7), std::string("AB\0\0\0\0\0", 7));
    EXPECT_EQ(buf[7], 'x');
}

TEST(SafeStrCopyTest, CopyOntoItself) {
    char buf[16] = "HELLO WORLD";
    // Source and destination are the same here, so the cut must not disturb characters still to be
    // read.
    SafeStrCopy(buf, buf, 5);
    EXPECT_STREQ(buf, "HELLO");
    char shifted[16] = "..ABCDEF";
    // The ranges overlap with the source two bytes ahead. Padding must come after the copying, or
    // it would wipe out source characters before they are read.
    SafeStrCopy(shifted, shifted + 2, 10);
    EXPECT_STREQ(shifted, "ABCDEF");
}

TEST(TokenizerTest, SplitColonCommaFields) {
    struct TCase {
        const char* text;
        std::vector<std::string> expected;
    };
    // Colons and commas separate alike and empty pieces vanish. The first remaining piece is taken
    // as the key and dropped, so "KEY:a,b:c" gives three fields while "ONLY" gives none.
    const TCase cases[] = {
        {"KEY:a,b:c", {"a", "b", "c"}},
        {"KEY:", {}},
        {"KEY:a,,b", {"a", "b"}},
        {"", {}},
        {":a,b", {"b"}},  // the first piece that exists is the one dropped
        {"ONLY", {}},
    };
    for (const TCase& c : cases) {
        TStringList list;
        // The old entry must disappear, even when the text yields nothing: the splitter replaces
        // the list instead of adding to it.
        list.Add("stale");
        SplitColonCommaFields(c.text, list);
        EXPECT_EQ(Items(list), c.expected) << c.text;
    }
}

TEST(TokenizerTest, SplitSemicolonRecords) {
    struct TCase {
        const char* text;
        std::vector<std::string> expected;
    };
    // Only pieces that contain a colon count as records, which drops "junk" and the empty pieces.
    // Further colons inside a record are kept, as in "SYNCHTIME:x:y".
    const TCase cases[] = {
        {";A:1;junk;B:2", {"A:1", "B:2"}},
        {"A:1", {"A:1"}},
        {"nocolon", {}},
        {";;;", {}},
        {";SPOT:W1AW,14025.0;SYNCHTIME:x:y;", {"SPOT:W1AW,14025.0", "SYNCHTIME:x:y"}},
    };
    for (const TCase& c : cases) {
        TStringList list;
        list.Add("stale");
        SplitSemicolonRecords(c.text, list);
        EXPECT_EQ(Items(list), c.expected) << c.text;
    }
}

TEST(FilterTest, FiltersWithoutLength) {
    using TFilter = void (*)(const char*, char*);
    struct TCase {
        const char* name;
        TFilter filter;
        const char* src;
        const char* expected;
    };
    // FilterSendableText drops lower-case letters instead of raising them, so "W1aw" becomes "W1".
    // RemoveTrailingLetters stops at a blank and keeps it. The last row has 40 digits after its
    // letter but expects 30, the most that RemoveLeadingLetters hands on.
    const TCase cases[] = {
        {"RemoveWhitespace", RemoveWhitespace, " W1 AW\t\r\n", "W1AW"},
        {"RemoveWhitespace", RemoveWhitespace, "", ""},
        {"RemoveQueryMarks", RemoveQueryMarks, "W1?W?", "W1W"},
        {"RemoveLineBreaks", RemoveLineBreaks, "A B\r\nC\n", "A BC"},
        {"BlankPunctuation", BlankPunctuation, "a,b(c)d:e<f=g>h\ti;j", "a b c d e f g h i;j"},
        {"FilterSendableText", FilterSendableText, "cq W1aw 5NN <F1> ?/!", " W1 5NN <F1> ?/"},
        {"RemoveTrailingLetters", RemoveTrailingLetters, "W1AW", "W1"},
        {"RemoveTrailingLetters", RemoveTrailingLetters, "TEST", ""},
        {"RemoveTrailingLetters", RemoveTrailingLetters, "599 TU", "599 "},
        {"RemoveTrailingLetters", RemoveTrailingLetters, "", ""},
        {"RemoveLeadingLetters", RemoveLeadingLetters, "ABC123X", "123X"},
        {"RemoveLeadingLetters", RemoveLeadingLetters, "ONLY", ""},
        {"RemoveLeadingLetters", RemoveLeadingLetters, "A1234567890123456789012345678901234567890",
         "123456789012345678901234567890"},
    };
    for (const TCase& c : cases) {
        // Room for the source and its zero is enough, since none of these filters lengthens the
        // text. The '#' filling reveals a result that was not terminated, also for an empty
        // source.
        std::string dest(strlen(c.src) + 1, '#');
        c.filter(c.src, dest.data());
        EXPECT_STREQ(dest.c_str(), c.expected) << c.name << " of '" << c.src << "'";
        // The filters work in place as well.
        std::string inPlace = c.src;
        // Source and destination are the same address here, so a filter may only write at or
        // behind the position it has already read.
        c.filter(inPlace.c_str(), inPlace.data());
        EXPECT_STREQ(inPlace.c_str(), c.expected) << c.name << " in place";
    }
}

TEST(FilterTest, ReplaceCharWithBlank) {
    char dest[16];
    ReplaceCharWithBlank("A_B_C", '_', dest);
    EXPECT_STREQ(dest, "A B C");
    // The variant with a length takes the destination before the character, the other one after
    // it. The length counts characters of the source: 3 gives "A B", and 10 ends early at the
    // zero.
    ReplaceCharWithBlankN("A_B_C", dest, '_', 3);
    EXPECT_STREQ(dest, "A B");
    ReplaceCharWithBlankN("A_", dest, '_', 10);
    EXPECT_STREQ(dest, "A ");
}

TEST(FilterTest, FiltersWithLength) {
    using TFilter = void (*)(const char*, char*, int);
    struct TCase {
        const char* name;
        TFilter filter;
        const char* src;
        int n;
        const char* expected;
    };
    // The length applies at different points. RemoveApostrophes and KeepPlainChars count source
    // characters, so "O'Brien" with 4 gives "OBr"; StripLeadingZeros counts after stripping, so
    // "00123456" with 3 gives "123"; SpaceAroundCarets counts its output, so "ABCD^EFGH" with 6
    // ends at the caret. StripLeadingZeros removes one or two zeros but leaves "0005" alone, and
    // turns empty text into "0".
    const TCase cases[] = {
        {"RemoveApostrophes", RemoveApostrophes, "O'Brien's", 20, "OBriens"},
        {"RemoveApostrophes", RemoveApostrophes, "O'Brien", 4, "OBr"},  // from the first n characters only
        {"RemoveApostrophes", RemoveApostrophes, "Plain text", 5, "Plain"},
        {"KeepPlainChars", KeepPlainChars, "W1AW/4 a:b-c! #x", 20, "W1AW/4 a:b-c x"},
        {"KeepPlainChars", KeepPlainChars, "A!B!C", 3, "AB"},
        {"RemoveTrailingR", RemoveTrailingR, "QRR", 10, "QR"},
        {"RemoveTrailingR", RemoveTrailingR, "QRr", 10, "QRr"},
        {"RemoveTrailingR", RemoveTrailingR, "R", 10, ""},
        {"RemoveTrailingR", RemoveTrailingR, "ABR", 2, "AB"},
        {"RemoveTrailingR", RemoveTrailingR, "", 2, ""},
        {"StripLeadingZeros", StripLeadingZeros, "0105", 10, "105"},
        {"StripLeadingZeros", StripLeadingZeros, "0005", 10, "0005"},
        {"StripLeadingZeros", StripLeadingZeros, "0010", 10, "10"},
        {"StripLeadingZeros", StripLeadingZeros, "1005", 10, "1005"},
        {"StripLeadingZeros", StripLeadingZeros, "0", 10, "0"},
        {"StripLeadingZeros", StripLeadingZeros, "", 10, "0"},
        {"StripLeadingZeros", StripLeadingZeros, "00123456", 3, "123"},
        {"SpaceAroundCarets", SpaceAroundCarets, "A^B", 20, "A ^ B"},
        {"SpaceAroundCarets", SpaceAroundCarets, "A ^B", 20, "A ^ B"},
        {"SpaceAroundCarets", SpaceAroundCarets, "A^ B", 20, "A ^ B"},
        {"SpaceAroundCarets", SpaceAroundCarets, "A^^B", 20, "A ^ B"},
        {"SpaceAroundCarets", SpaceAroundCarets, "CQ^TEST^W1AW", 30, "CQ ^ TEST ^ W1AW"},
        {"SpaceAroundCarets", SpaceAroundCarets, "NO CARETS HERE", 6, "NO CAR"},
        {"SpaceAroundCarets", SpaceAroundCarets, "ABCD^EFGH", 6, "ABCD ^"},
        {"SpaceAroundCarets", SpaceAroundCarets, "^A", 10, "^ A"},
    };
    for (const TCase& c : cases) {
        // The buffer is sized by the length and not by the source, because results can grow: "A^B"
        // becomes five characters.
        TGuardedBuffer buf(c.n);
        c.filter(c.src, buf.data(), c.n);
        EXPECT_EQ(buf.Text(), c.expected) << c.name << " of '" << c.src << "' n=" << c.n;
        EXPECT_TRUE(buf.GuardIntact()) << c.name;
    }
}

TEST(FilterTest, CopyLeadingCallCharsStaysWithinItsLength) {
    struct TCase {
        const char* src;
        char c;
        int n;
        const char* expected;
    };
    // Copying ends at the first character that is not a capital letter, digit or slash, and the
    // closing character is then added. It counts towards the length, so "W1AW" with 4 goes without
    // it, while an empty source yields it alone.
    const TCase cases[] = {
        {"W1AW/4 599", ' ', 20, "W1AW/4 "},
        {"W1A? de", '*', 20, "W1A?*"},
        {"w1aw", '.', 20, "."},
        {"W1AW", ' ', 4, "W1AW"},  // no room for the closing character
        {"W1AW", ' ', 2, "W1"},
        {"", '=', 3, "="},
    };
    for (const TCase& c : cases) {
        TGuardedBuffer buf(c.n);
        CopyLeadingCallChars(c.src, buf.data(), c.c, c.n);
        EXPECT_EQ(buf.Text(), c.expected) << c.src;
        EXPECT_TRUE(buf.GuardIntact()) << c.src;
    }
}

TEST(CharTestsTest, ClassesAndCounts) {
    struct TCase {
        const char* text;
        bool allDigits, allLetters, hasDigit, hasLetter;
        int commas;
    };
    // Empty text counts as all letters but not as all digits, so the two tests are not
    // symmetrical. Callers that need at least one letter must also ask HasLetter.
    const TCase cases[] = {
        {"", false, true, false, false, 0},
        {"123", true, false, true, false, 0},
        {"abcXYZ", false, true, false, true, 0},
        {"W1AW", false, false, true, true, 0},
        {"1,2,,3", false, false, true, false, 3},
        {"\xC4\xD6", false, false, false, false, 0},  // characters above 7-bit ASCII are neither
        {"12 3", false, false, true, false, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsAllDigits(c.text), c.allDigits) << c.text;
        EXPECT_EQ(IsAllLetters(c.text), c.allLetters) << c.text;
        EXPECT_EQ(HasDigit(c.text), c.hasDigit) << c.text;
        EXPECT_EQ(HasLetter(c.text), c.hasLetter) << c.text;
        EXPECT_EQ(CountCommas(c.text), c.commas) << c.text;
    }
    EXPECT_TRUE(IsDigitChar('0'));
    EXPECT_TRUE(IsDigitChar('9'));
    EXPECT_FALSE(IsDigitChar('a'));
    // Where char is signed this value is negative, so the test must not use it as a table index or
    // take it for a digit.
    EXPECT_FALSE(IsDigitChar('\xB2'));
}

TEST(CharTestsTest, DigitPartLongerThan) {
    struct TCase {
        const char* text;
        int n;
        bool expected;
    };
    // The digit part runs from the first digit to the end of the text: "1AW" in "W1AW" has length
    // 3, which is longer than 2 but not than 3. Without a digit its length is 0, so only a
    // negative limit is exceeded.
    const TCase cases[] = {
        {"ABC", 0, false}, {"ABC", -1, true},  {"W1AW", 2, true},
        {"W1AW", 3, false}, {"123", 2, true},  {"", 0, false},
    };
    for (const TCase& c : cases) EXPECT_EQ(DigitPartLongerThan(c.text, c.n), c.expected) << c.text << " " << c.n;
}

TEST(CharTestsTest, ContainedLengthDifference) {
    struct TCase {
        const char* a;
        const char* b;
        int expected;
        const char* bAfter;
    };
    // The result is the difference in length when either text contains the other, and -1 when
    // neither does: "1AW" within "W1AW" gives 4 - 3 = 1. An empty b gives -1, whereas an empty a
    // counts as contained and gives the length of b.
    const TCase cases[] = {
        {"W1AW", "", -1, ""},
        {"W1AWX", "w1aw", 1, "W1AW"},  // b is upper-cased in place and then found in a
        {"W1AW", "K1ABC", -1, "K1ABC"},
        {"1AW", "W1AW", 1, "W1AW"},
        {"W1AW", "W1AW", 0, "W1AW"},
        {"", "AB", 2, "AB"},
        {"w1aw", "W1AW", -1, "W1AW"},  // a is not upper-cased
    };
    for (const TCase& c : cases) {
        // The function writes upper case into its second argument, so it needs a writable copy and
        // not the literal from the table.
        std::string b = c.b;
        EXPECT_EQ(ContainedLengthDifference(c.a, b.data()), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(b, c.bAfter);
    }
}

TEST(SubstituteWordsTest, ReplacesNamedWordsAndKeepsTheEnd) {
    TStringList list;
    list.Add("MYCALL=W1AW");
    list.Add("name=BOB");
    list.Add("LONG=A MUCH LONGER VALUE");
    struct TCase {
        const char* src;
        int n;
        const char* expected;
    };
    // The length limits the finished text: "A MUCH LONGER VALUE X" cut at 10 characters is "A MUCH
    // LON". A word that matches no name in the list passes unchanged, even with an equals sign in
    // it.
    const TCase cases[] = {
        {"CQ MYCALL TEST", 40, "CQ W1AW TEST"},
        {"HI  Name   73", 40, "HI BOB 73"},  // names ignore case, blanks collapse
        {"LONG X", 40, "A MUCH LONGER VALUE X"},  // longer than the source and not cut at its length
        {"LONG X", 10, "A MUCH LON"},  // cut only at the destination's length
        {"", 10, ""},
        {"UNKNOWN=WORD", 20, "UNKNOWN=WORD"},
    };
    for (const TCase& c : cases) {
        TGuardedBuffer buf(c.n);
        SubstituteWordsFromList(list, c.src, buf.data(), c.n);
        EXPECT_EQ(buf.Text(), c.expected) << c.src;
        EXPECT_TRUE(buf.GuardIntact()) << c.src;
    }
}
