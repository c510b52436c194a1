// Small text tools: bounded copies, padding, filters, angle groups, name words, look-ups, web lines.
#include <gtest/gtest.h>

#include <cstring>

#include "contestframework/FwText.h"
#include "contestframework/Vocabulary.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// The buffer is filled with x so that any byte written shows up. With n = 5 the copy may touch
// indices 0 to 5, five characters and the terminator, so a caller has to provide n + 1 bytes.
TEST(FwText, SafeStrCopyKeepsExactlyNAndZeroesTheRest) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    SafeStrCopy(buf, "ABCDEFGHIJ", 5);
    EXPECT_STREQ(buf, "ABCDE");
    EXPECT_EQ(buf[5], '\0');
    EXPECT_EQ(buf[6], 'x');  // nothing past position n

    std::memset(buf, 'x', sizeof buf);
    // A short text is padded with zeros through index n: two letters with n = 6 clear indices 2 to
    // 6 and leave 7 alone.
    SafeStrCopy(buf, "AB", 6);
    EXPECT_STREQ(buf, "AB");
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(buf[i], '\0') << i;
    EXPECT_EQ(buf[7], 'x');

    SafeStrCopy(nullptr, "AB", 3);  // tolerated
    // A negative length writes nothing, not even a terminator, so the A of the copy before is
    // still there.
    SafeStrCopy(buf, "AB", -1);
    EXPECT_EQ(buf[0], 'A');
}

// Separators at either end make no empty tokens, so an empty field cannot be seen in the result
// and later fields move up. TokenAt counts from 0 and answers an index outside the list with an
// empty string.
TEST(FwText, TokensRunsOfSeparatorsCountAsOne) {
    const struct { const char* text; const char* seps; std::vector<std::string> tokens; } cases[] = {
        {"a,,b", ",", {"a", "b"}},
        {"  QSO:  12A  Op ", ": ", {"QSO", "12A", "Op"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"KEY=1,2=3", "=,", {"KEY", "1", "2", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTokens(c.text, c.seps), c.tokens) << c.text;
    EXPECT_EQ(TokenAt("a b c", " ", 2), "c");
    EXPECT_EQ(TokenAt("a b c", " ", 3), "");
    EXPECT_EQ(TokenAt("a b c", " ", -1), "");
}

TEST(FwText, SplitValuesDropsTheKey) {
    TStringList list;
    list.Add("old");
    // The list is replaced, not extended, so "old" is gone. The double comma counts as one
    // separator, which leaves three values and puts "3" at index 2.
    SplitValuesToList("BONUS=W1AW,,5,3", list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "W1AW");
    EXPECT_EQ(list[2], "3");
}

// Both pad functions return n + 1 characters, since a blank always separates the column from its
// neighbour: "42" with 5 gets four blanks, and "1234567" is cut to five digits behind one.
// TabsToBlanks and BlankSeparators drop line breaks instead of replacing them, so text on either
// side of a break runs together.
TEST(FwText, PaddingAndFilters) {
    EXPECT_EQ(PadRight("ABC", 5), "ABC   ");
    EXPECT_EQ(PadRight("ABCDEFG", 5), "ABCDE ");
    EXPECT_EQ(PadLeftTo("42", 5), "    42");
    EXPECT_EQ(PadLeftTo("1234567", 5), " 12345");
    EXPECT_EQ(KeepLettersAndDots("A1.b-2 C"), "A.bC");
    EXPECT_EQ(TabsToBlanks("a\tb\r\nc"), "a bc");
    EXPECT_EQ(BlankSeparators("a,(b)\tc\r\n"), "a  b  c");
    EXPECT_EQ(StripLineBreaks("a\r\nb\n"), "ab");
}

// The blanks around a removed group stay, hence the two in "CQ  TEST". A group that is never
// closed takes the rest of the text with it.
TEST(FwText, StripAngleTags) {
    const struct { const char* in; const char* out; } cases[] = {
        {"no groups", "no groups"},
        {"CQ <MYCALL> TEST", "CQ  TEST"},
        {"<A>B<C>", "B"},
        {"5NN <>DAL", "5NN DAL"},    // an empty group vanishes as well
        {"A > B", "A > B"},          // without "<" the text stays as it is
        {"<x>A > B", "A  B"},        // otherwise a stray closing bracket is dropped
        {"KEEP <unclosed rest", "KEEP "},
        {"<<x>>y", "y"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripAngleTags(c.in), c.out) << c.in;
}

TEST(FwText, PathsAndPlaceNames) {
    EXPECT_EQ(ExtractDirectoryPart("C:\\Tovra\\Logs\\a.log", 260), "C:\\Tovra\\Logs");
    EXPECT_EQ(ExtractDirectoryPart("/opt/tovra/a.log", 260), "/opt/tovra");
    // A path without a folder comes back whole, so the result is not always a directory. The limit
    // in the next case cuts after the folder is found, leaving three characters.
    EXPECT_EQ(ExtractDirectoryPart("a.log", 260), "a.log");
    EXPECT_EQ(ExtractDirectoryPart("C:\\Tovra\\a", 3), "C:\\");

    // The second word is not always kept: New York and Fort Worth keep theirs, but Santa Fe County
    // gives Santa.
    const struct { const char* text; const char* name; } places[] = {
        {"New York Mills", "New York"}, {"Santa Fe County", "Santa"}, {"West", "West"},
        {"Fort Worth North", "Fort Worth"}, {"", ""},
    };
    for (const auto& p : places) EXPECT_EQ(TwoWordPlaceName(p.text, 50), p.name) << p.text;
}

TEST(FwText, NameWords) {
    const struct { const char* word; bool ok; const char* upper; } cases[] = {
        {"bob", true, "BOB"}, {"TY", true, "TY"}, {"BCD", false, "BCD"}, {"A", false, "A"}, {"JO3", false, "JO3"},
    };
    for (const auto& c : cases) {
        // IsNameWord changes its argument to upper case, so it needs a copy of the table's word. Y
        // counts as a vowel, which lets TY pass while BCD fails.
        std::string w = c.word;
        EXPECT_EQ(IsNameWord(w), c.ok) << c.word;
        EXPECT_EQ(w, c.upper);
    }
    TStringList names;
    // Words with digits drop out, and so does TX for want of a vowel. What remains is stored in
    // upper case.
    CollectNameWords("k5zd bob 599 TX jim", names);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[0], "BOB");
    EXPECT_EQ(names[1], "JIM");

    TStringList known;
    known.SetSorted(true);
    known.Add("DAL");
    known.Add("HARR");
    TStringList target;
    // Matching ignores case, but the target receives the words as typed, so "dal" stays in lower
    // case.
    FilterListedWords("599 dal K5ZD Harr X", known, target);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target[0], "dal");
    EXPECT_EQ(target[1], "Harr");
}

// A character that is no hex digit gives 0, the same as a real '0', so callers cannot detect bad
// input by the value. A missing low digit counts as 0 too: "A" is 10 * 16 + 0 = 160, and "7d" is 7
// * 16 + 13 = 125.
TEST(FwText, HexDigits) {
    const struct { char c; int v; } digits[] = {{'0', 0}, {'1', 1}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 0}, {' ', 0}};
    for (const auto& d : digits) EXPECT_EQ(HexDigitValue(d.c), d.v) << d.c;
    EXPECT_EQ(HexByteValue("7d"), 125);
    EXPECT_EQ(HexByteValue("FF"), 255);
    EXPECT_EQ(HexByteValue("A"), 160);
    EXPECT_EQ(HexByteValue(""), 0);
}

// The value stops at the largest int instead of overflowing, so 2147483648 gives 2147483647. Text
// that does not begin with a digit gives 0.
TEST(FwText, LeadingDigitsValue) {
    const struct { const char* text; int value; } cases[] = {
        {"12abc", 12}, {"", 0}, {"x1", 0}, {"2147483647", 2147483647},
        {"2147483648", 2147483647},                        // one past int
        {"11111111111111111111111111,1800,2000", 2147483647},  // a definition's BAND= value
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingDigitsValue(c.text), c.value) << c.text;
}

TEST(FwText, FilesLookupAndDates) {
    cfwtest::ScratchFolder dir;
    // The blanks and the carriage return around "one" must be trimmed off, and the second alpha
    // line shows that the first match wins. A failed look-up returns the key as the caller spelled
    // it, cut to the limit, so "Key" with 2 becomes "Ke".
    const std::string path = dir.Write("settings.txt", "Alpha= one \r\nBETA=\nnoequals\nalpha=second\n");
    EXPECT_EQ(LookupValueInFile(path, "ALPHA", 50), "one");
    EXPECT_EQ(LookupValueInFile(path, "beta", 50), "beta");        // empty value gives the key
    EXPECT_EQ(LookupValueInFile(path, "gamma", 50), "gamma");
    EXPECT_EQ(LookupValueInFile(dir.File("missing.txt"), "Key", 2), "Ke");
    EXPECT_TRUE(FileIsReadable(path));
    EXPECT_FALSE(FileIsReadable(dir.File("missing.txt")));
    // The value counts days, and 40000 falls in 2009, so this only tells a real file time from the
    // 0 of a missing file.
    EXPECT_GT(FileDateTime(path).Val, 40000.0);
    EXPECT_EQ(FileDateTime(dir.File("missing.txt")).Val, 0.0);
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(FileDateTime(path), h, m, s, ms);
    // File times are held to even seconds. A time that was not rounded would still pass here about
    // half the time.
    EXPECT_EQ(s % 2, 0);
}

// The county text is split into name, abbreviation, latitude and longitude, and the abbreviation
// goes out in lower case. The limit applies to the finished line, not to the fields, so 12 stops
// right after "addMarker(" and leaves an incomplete statement.
TEST(FwText, WebPageLines) {
    EXPECT_EQ(MakeJsAssignmentLine("    var stateFullName", "Texas", 290), "    var stateFullName = \"Texas\";");
    EXPECT_EQ(MakeCountyOptionLine(3, "Dallas,DAL,32.77,-96.78", 106),
              "  countySelection.options[3] = new Option(\"Dallas\", \"dal\");");
    EXPECT_EQ(MakeMarkerLine("Dallas,DAL,32.77,-96.78", 106), "  addMarker(32.77, -96.78, \"Dallas\", \"dal\");");
    EXPECT_EQ(MakeMarkerLine("Dallas,DAL,32.77,-96.78", 12), "  addMarker(");
}

// Offers just the size and the move that centring needs. The starting position of -1 reveals
// whether move was called.
struct FakeForm {
    int w, h, x = -1, y = -1;
    int width() const { return w; }
    int height() const { return h; }
    void move(int nx, int ny) { x = nx; y = ny; }
};

TEST(FwText, CenterControlAndWarningBox) {
    FakeForm form{100, 51};
    // Across, (301 - 100) / 2 gives 100 once the half is dropped.
    CenterControl(form, 0, 301, 10, 110, true);
    EXPECT_EQ(form.x, 100);
    EXPECT_EQ(form.y, 34);  // 10 + 49 / 2
    FakeForm wide{400, 300};
    // A form larger than its area gets a negative position. Across it is (301 - 400) / 2 = -99 / 2
    // = -49, where rounding down would give -50.
    CenterControl(wide, 0, 301, 0, 100, true);
    EXPECT_EQ(wide.x, -49);  // rounded toward zero
    EXPECT_EQ(wide.y, -100);
    FakeForm untouched{10, 10};
    CenterControl(untouched, 0, 300, 0, 300, false);
    EXPECT_EQ(untouched.x, -1);

    // The capture must exist before the question is asked, as it supplies the yes and records the
    // box. Of the 250 characters 199 are shown.
    cfwtest::MessageCapture yes(true);
    EXPECT_TRUE(AskYesNoWarning(std::string(250, 'w')));
    ASSERT_EQ(yes.texts.size(), 1u);
    EXPECT_EQ(yes.texts[0].size(), 199u);
    EXPECT_EQ(yes.captions[0], "Warning");
}

// Each name starts as "keep", so a look-up that fails is seen to leave the caller's text alone.
// Style numbers above 5 still give Brown, while -1 changes nothing.
TEST(Vocabulary, ColoursStatesAndParties) {
    const struct { int index; bool ok; const char* name; } colours[] = {
        {0, true, "Red"}, {5, true, "Blue"}, {6, true, "Green"}, {7, true, "Yellow"}, {-4, true, "Red"}, {-1, false, "keep"},
    };
    for (const auto& c : colours) {
        std::string name = "keep";
        EXPECT_EQ(ColorNameOfIndex(c.index, name, 10), c.ok) << c.index;
        EXPECT_EQ(name, c.name) << c.index;
    }
    const struct { int kind; const char* name; } styles[] = {{0, "White"}, {1, "Red"}, {4, "Blue"}, {5, "Brown"}, {9, "Brown"}, {-1, "keep"}};
    for (const auto& s : styles) {
        std::string name = "keep";
        ColorNameOfStyle(s.kind, name, 10);
        EXPECT_EQ(name, s.name) << s.kind;
    }
    const struct { const char* abbrev; const char* name; } states[] = {
        {"TX", "Texas"}, {"on", "Ontario"}, {"SK", "Saskatchewan"}, {"NF", "Newfoundland"}, {"PQ", "Quebec"},
        {"YT", "Yukon"}, {"NU", "Nunavut"}, {"DC", "keep"}, {"XX", "keep"},
    };
    for (const auto& s : states) {
        std::string name = "keep";
        StateNameOfAbbrev(name, s.abbrev, 21);
        EXPECT_EQ(name, s.name) << s.abbrev;
    }
    std::string cut;
    // The full name for NT has 21 characters, which the limit above just admits; 9 leaves its
    // first word.
    StateNameOfAbbrev(cut, "NT", 9);
    EXPECT_EQ(cut, "Northwest");

    EXPECT_TRUE(IsMultiStateQsoParty("new england qso party"));
    EXPECT_TRUE(IsMultiStateQsoParty("7th Call Area QSO Party"));
    EXPECT_FALSE(IsMultiStateQsoParty("Texas QSO Party"));
}

TEST(Vocabulary, PolygonStyleSets) {
    std::vector<TPolyStyle> normal, faint;
    AddCountyPolyStyles(normal);
    AddFaintPolyStyles(faint);
    // The sizes are asserted first, because a shorter list would make the reads at index 7 run
    // past its end. Styles are checked by position, so a new one has to go at the end or these
    // indices shift. Widths are text, and "1" would not equal "1.0".
    ASSERT_EQ(normal.size(), 8u);
    ASSERT_EQ(faint.size(), 8u);
    EXPECT_EQ(normal[0].Name, "outlinePoly");
    EXPECT_EQ(normal[0].Width, "1.0");
    EXPECT_FALSE(normal[0].Filled);
    EXPECT_EQ(normal[7].Name, "transBrownPoly");
    EXPECT_EQ(normal[7].Color, "7d008cff");
    EXPECT_EQ(normal[7].Width, "1.5");
    EXPECT_EQ(faint[1].Color, "10000000");
    EXPECT_EQ(faint[1].Width, "1.0");
    EXPECT_TRUE(faint[1].Filled);
    EXPECT_EQ(faint[0].Color, "50000000");
}

}  // namespace
