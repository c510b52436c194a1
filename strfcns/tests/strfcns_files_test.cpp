// Tests of the log-line identifier functions, the small-file scans and the settings vocabularies.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "strfcns/Strfcns.h"

using namespace strfcns;

namespace {

// Checks the log-line identifier functions, the scans of small files and the fixed word lists,
// with most text results going through Guarded. It gives the function under test a buffer of n
// characters plus a closing zero, followed by eight marker bytes that must come back untouched,
// and returns the text up to the first zero. Where a function may leave its buffer alone or edits
// it in place, the starting text goes in as initial, which must not be longer than n. Prepared
// logs come from the test data folder, while tests that depend on exact bytes write their own
// files through ScratchFiles.
std::string Guarded(int n, const std::function<void(char*)>& write, const std::string& initial = "") {
    std::string buf(static_cast<size_t>(n) + 1 + 8, '#');
    std::copy(initial.begin(), initial.end(), buf.begin());
    buf[initial.size()] = 0;
    write(buf.data());
    EXPECT_EQ(buf.substr(static_cast<size_t>(n) + 1), std::string(8, '#')) << "wrote beyond n + 1 bytes";
    return buf.c_str();
}

// The build has to define STRFCNS_TEST_DATA as a string literal with the folder; the slash is
// added here.
std::string DataFile(const char* name) { return std::string(STRFCNS_TEST_DATA) + "/" + name; }

// A scratch folder for files whose bytes matter (CR LF, no final line end, long lines).
class ScratchFiles : public ::testing::Test {
protected:
    // The running test's name is part of the folder name, so tests of this fixture do not meet in
    // one folder.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("strfcns_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Binary mode keeps CR LF and a missing final line end exactly as given. A failed open is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        FILE* f = fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        return path;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST(LogLineTest, IdentifierForms) {
    // An identifier is any number of digits, even none, followed by exactly one letter that ends
    // the word.
    const std::pair<const char*, bool> forms[] = {
        {"12A", true}, {"A", true}, {"1z", true}, {"", false}, {"12", false}, {"1A2", false}, {"A1A", false},
    };
    for (auto [word, expected] : forms) EXPECT_EQ(IsQsoIdForm(word), expected) << word;

    struct TCase {
        const char* line;
        bool has;
        const char* suffix;
    };
    // QsoIdSuffix gives the last character of the word without judging it: "QSO: 14025 CW" yields
    // the "5" of 14025, and a line without "QSO:" still yields "A". Only HasQsoId tells whether
    // there is an identifier.
    const TCase lines[] = {
        {"QSO:12A LEFT 14025", true, "A"},
        {"QSO:1Z 14025 CW", true, "Z"},
        {"QSO: 14025 CW", false, "5"},
        {"QSO:", false, ""},
        {"LOG:12A X", false, "A"},  // no "QSO:"
        {"  QSO:7B", true, "B"},
    };
    for (const TCase& c : lines) {
        EXPECT_EQ(HasQsoId(c.line), c.has) << c.line;
        EXPECT_EQ(Guarded(1, [&](char* d) { QsoIdSuffix(d, c.line); }), c.suffix) << c.line;
    }
}

TEST(LogLineTest, QsoIdNumber) {
    struct TCase {
        const char* line;
        const char* suffix;
        int expected;
    };
    // The number counts only when the suffix matches. A letter without digits, a malformed
    // identifier and a missing one all give -1, so -1 does not say which it was.
    const TCase cases[] = {
        {"QSO:123A 14025 CW", "A", 123}, {"QSO:123A 14025 CW", "B", -1}, {"QSO:A 14025", "A", -1},
        {"QSO:", "A", -1},               {"QSO:7Z", "Z", 7},             {"QSO:X1A 1", "A", -1},
    };
    for (const TCase& c : cases) EXPECT_EQ(QsoIdNumber(c.line, c.suffix), c.expected) << c.line << " " << c.suffix;
}

TEST(LogLineTest, AddDefaultQsoId) {
    struct TCase {
        const char* line;
        int n;
        bool changed;
        const char* expected;
    };
    // A line that already has an identifier is left as it is. Otherwise "1Z" goes in and runs of
    // blanks shrink to one. "QSO:1Z 14025 CW" has 15 characters, so n = 14 costs it the final "W".
    const TCase cases[] = {
        {"QSO:12A LEFT 14025", 60, false, "QSO:12A LEFT 14025"},
        {"QSO: 14025 CW", 60, true, "QSO:1Z 14025 CW"},
        {"QSO:  14025  CW 2026-11-28 1200 W1AW", 60, true, "QSO:1Z 14025 CW 2026-11-28 1200 W1AW"},
        {"QSO:", 60, true, "QSO:1Z"},
        {"QSO: 14025 CW", 14, true, "QSO:1Z 14025 C"},  // the longer line stays within n
    };
    for (const TCase& c : cases) {
        // Starts as the opposite of what is expected, so a result that is never assigned fails the
        // check.
        bool changed = !c.changed;
        std::string out = Guarded(c.n, [&](char* d) { changed = AddDefaultQsoId(d, c.n); }, c.line);
        EXPECT_EQ(changed, c.changed) << c.line;
        EXPECT_EQ(out, c.expected) << c.line;
    }
}

TEST(LogLineTest, ModeOfText) {
    // The match is case-sensitive, and "CW" wins in "PH CW" although it stands later. "RTTY" does
    // not contain "RY" and gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"CW", "CW"}, {"SSB PH", "PH"}, {"RY", "RY"}, {"RTTY", ""}, {"PH CW", "CW"}, {"cw", ""}, {"", ""},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(Guarded(2, [&](char* d) { ModeOfText(text, d, 2); }), expected) << text;
}

TEST(SmallFileTest, FixtureLog) {
    EXPECT_EQ(CountQsoLines(DataFile("log_view.txt").c_str()), 4);
    EXPECT_EQ(CountQsoLines(DataFile("no_qso.txt").c_str()), 0);
    // A missing file counts 0, just like a file without QSO lines; the count alone cannot tell
    // them apart.
    EXPECT_EQ(CountQsoLines(DataFile("missing.txt").c_str()), 0);
    // A name that differs only in case is found.
    EXPECT_EQ(CountQsoLines(DataFile("LOG_VIEW.TXT").c_str()), 4);
    // Stored paths may use "\\" between folders.
    std::string backslashed = DataFile("log_view.txt");
    backslashed[backslashed.rfind('/')] = '\\';
    EXPECT_EQ(CountQsoLines(backslashed.c_str()), 4);

    // No size is passed to the function, so both buffers must have the 150 bytes it may fill: 149
    // characters and the closing zero.
    char first[150], last[150];
    ASSERT_TRUE(FirstAndLastQsoLines(DataFile("log_view.txt").c_str(), first, last));
    EXPECT_STREQ(first, "QSO:1A 14025 CW 2026-11-28 1200 W1AW 599 05 K1A 599 05\n");
    EXPECT_STREQ(last, "QSO:3A 7025 CW 2026-11-28 1202 W1AW 599 05 K3C 599 05\n");

    // A readable file without QSO lines is a success with two empty texts; false is the answer for
    // a file that is not there.
    ASSERT_TRUE(FirstAndLastQsoLines(DataFile("no_qso.txt").c_str(), first, last));
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(last, "");
    // Old text shows that the failed call clears the buffer.
    strcpy(first, "stale");
    EXPECT_FALSE(FirstAndLastQsoLines(DataFile("missing.txt").c_str(), first, last));
    EXPECT_STREQ(first, "");

    EXPECT_EQ(Guarded(30, [&](char* d) { EXPECT_TRUE(ContestNameOfFile(DataFile("log_view.txt").c_str(), d, 30)); },
                      "old"),
              "VINDLE-QSO-PARTY");
    EXPECT_EQ(Guarded(6, [&](char* d) { EXPECT_TRUE(ContestNameOfFile(DataFile("log_view.txt").c_str(), d, 6)); }),
              "VINDLE");
    // The result tells whether the file could be read, not whether a name was found: here it is
    // true and the caller's old text stays. A caller that needs to know must clear the buffer
    // first.
    EXPECT_EQ(Guarded(30, [&](char* d) { EXPECT_TRUE(ContestNameOfFile(DataFile("no_qso.txt").c_str(), d, 30)); },
                      "old"),
              "old");
    EXPECT_EQ(Guarded(30, [&](char* d) { EXPECT_FALSE(ContestNameOfFile(DataFile("missing.txt").c_str(), d, 30)); },
                      "old"),
              "old");
}

TEST_F(ScratchFiles, CrLfLongLinesAndLastLineWithoutEnd) {
    std::string crlf = Write("crlf.log", "HEAD\r\nQSO:1A 14025\r\nQSO:2A 7025\r\n");
    EXPECT_EQ(CountQsoLines(crlf.c_str()), 2);
    char first[150], last[150];
    ASSERT_TRUE(FirstAndLastQsoLines(crlf.c_str(), first, last));
    EXPECT_STREQ(first, "QSO:1A 14025\n");  // CR LF reads as one line end
    EXPECT_STREQ(last, "QSO:2A 7025\n");

    // Lines are read in pieces of 199: a long line with "QSO:" in two pieces counts twice.
    std::string longLine = "QSO:1A " + std::string(243, 'x') + "QSO:" + std::string(200, 'y') + "\n";
    std::string longPath = Write("long.log", longLine + "QSO:2A\n");
    EXPECT_EQ(CountQsoLines(longPath.c_str()), 3);
    ASSERT_TRUE(FirstAndLastQsoLines(longPath.c_str(), first, last));
    EXPECT_EQ(std::string(first), longLine.substr(0, 149));
    EXPECT_STREQ(last, "QSO:2A\n");

    // The last line is read although no line end closes it.
    std::string noEnd = Write("contest.dat", "X=1\nCONTEST: HARNEL SPRINT");
    EXPECT_EQ(Guarded(30, [&](char* d) { ContestNameOfFile(noEnd.c_str(), d, 30); }), "HARNEL SPRINT");
    // Without a colon the whole line is taken, less the blanks and the CR at its end. The first
    // matching line wins, so "OTHER" is not reached.
    std::string noColon = Write("contest2.dat", "CONTEST CALDOR  \r\nCONTEST: OTHER\n");
    EXPECT_EQ(Guarded(30, [&](char* d) { ContestNameOfFile(noColon.c_str(), d, 30); }), "CONTEST CALDOR");
}

TEST(VocabularyTest, IsWebAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org", true}, {"see www.example.org", true}, {"https://example.org", true},
        {"HTTP://X", false},          {"", false},                   {"C:\\help\\index.htm", false},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(IsWebAddress(text), expected) << text;
}

TEST(VocabularyTest, ContinentAbbreviation) {
    // When two names occur, as in "Asia and Africa", one code still comes out. The buffer goes in
    // holding "--", and that is what remains when no name matches.
    const std::pair<const char*, const char*> cases[] = {
        {"ALL", "ALL"},       {"N. America", "NA"}, {"S. America", "SA"}, {"Europe", "EU"},
        {"Asia", "AS"},       {"Africa", "AF"},     {"Oceania", "OC"},    {"Asia and Africa", "AS"},
        {"All continents", "--"},  // the "ALL" test is case-sensitive: nothing matches
        {"", "--"},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(Guarded(3, [&](char* d) { ContinentAbbreviation(text, d, 3); }, "--"), expected) << text;
}

TEST(VocabularyTest, ColourNames) {
    struct TCase {
        const char* name;
        int r, g, b;
        const char* canonical;
    };
    // Names are read without regard to case, and some share a value: "GRAY" and "silver" come back
    // as "DARKGRAY" and "LIGHTGRAY". An unknown name gives 0, the same as "BLACK".
    const TCase cases[] = {
        {"AQUA", 0, 255, 255, "AQUA"},         {"BLUE", 0, 0, 255, "BLUE"},
        {"DARKGRAY", 128, 128, 128, "DARKGRAY"}, {"GRAY", 128, 128, 128, "DARKGRAY"},
        {"FUCHSIA", 255, 0, 255, "FUCHSIA"},   {"GREEN", 0, 128, 0, "GREEN"},
        {"LIMEGREEN", 0, 255, 0, "LIMEGREEN"}, {"LIGHTGRAY", 192, 192, 192, "LIGHTGRAY"},
        {"silver", 192, 192, 192, "LIGHTGRAY"}, {"MAROON", 128, 0, 0, "MAROON"},
        {"NAVYBLUE", 0, 0, 128, "NAVYBLUE"},   {"OLIVEGREEN", 128, 128, 0, "OLIVEGREEN"},
        {"Purple", 128, 0, 128, "PURPLE"},     {"RED", 255, 0, 0, "RED"},
        {"TEAL", 0, 128, 128, "TEAL"},         {"WHITE", 255, 255, 255, "WHITE"},
        {"YELLOW", 255, 255, 0, "YELLOW"},     {"BLACK", 0, 0, 0, "BLACK"},
        {"CHARTREUSE", 0, 0, 0, "BLACK"},      {"", 0, 0, 0, "BLACK"},
    };
    for (const TCase& c : cases) {
        int value = ColorOfName(c.name);
        // Red is in the lowest byte, then green, then blue: AQUA (0, 255, 255) is 65280 + 16711680
        // = 16776960.
        EXPECT_EQ(value, c.r + 256 * c.g + 65536 * c.b) << c.name;
        EXPECT_EQ(Guarded(12, [&](char* d) { NameOfColor(value, d, 12); }), c.canonical) << c.name;
    }
    // A value that is not in the table, here red 57 and green 48, is named "BLACK".
    EXPECT_EQ(Guarded(12, [&](char* d) { NameOfColor(12345, d, 12); }), "BLACK");
    EXPECT_EQ(Guarded(4, [&](char* d) { NameOfColor(ColorOfName("GRAY"), d, 4); }), "DARK");
}

TEST(VocabularyTest, SortComPortList) {
    struct TCase {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Only COM0 to COM254 stay, in upper case, without duplicates and in number order. "COM03" and
    // "COM 4" are dropped because of the leading zero and the blank.
    const TCase cases[] = {
        {{"COM10", "COM2", "com2", "LPT1", "COM300"}, {"COM2", "COM10"}},
        {{"COM254", "COM255", "COM0", "COM03", "COM 4", "com9"}, {"COM0", "COM9", "COM254"}},
        {{}, {}},
        {{"COM3", "COM1", "COM20", "COM100"}, {"COM1", "COM3", "COM20", "COM100"}},
    };
    for (const TCase& c : cases) {
        TStringList list;
        for (const std::string& s : c.in) list.Add(s);
        SortComPortList(list);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), c.out);
    }
    // A list kept sorted as text would put COM10 before COM2; the port order wins.
    TStringList sorted;
    sorted.SetSorted(true);
    for (const char* s : {"COM2", "COM10", "COM1"}) sorted.Add(s);
    SortComPortList(sorted);
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.end()), (std::vector<std::string>{"COM1", "COM2", "COM10"}));
}

TEST(VocabularyTest, RtsDtrCodes) {
    // The first two letters stand for RTS and the last two for DTR, with N for "+" and P for "-",
    // so "RTS+ DTR-" is "NRPD". The order in the text does not matter, but its case does. If
    // either signal is missing the code falls back to "PRND", even for "RTS+" alone.
    const std::pair<const char*, const char*> texts[] = {
        {"RTS- DTR-", "PRPD"}, {"RTS-/DTR+", "PRND"}, {"DTR+ RTS+", "NRND"}, {"RTS+ DTR-", "NRPD"},
        {"", "PRND"},          {"RTS+", "PRND"},      {"rts+ dtr+", "PRND"},
    };
    for (auto [text, code] : texts) EXPECT_EQ(Guarded(4, [&](char* d) { RtsDtrTextToCode(text, d); }), code) << text;

    TStringList items;
    for (const char* s : {"RTS- DTR-", "RTS- DTR+", "RTS+ DTR+", "RTS+ DTR-"}) items.Add(s);
    // Codes, unlike the texts, match in any case. Unknown and empty codes give 0, which is also
    // the index of a real first item.
    const std::pair<const char*, int> codes[] = {{"PRPD", 0}, {"prnd", 1}, {"NRND", 2}, {"NrPd", 3}, {"XXXX", 0}, {"", 0}};
    for (auto [code, index] : codes) EXPECT_EQ(RtsDtrCodeToItemIndex(code, items), index) << code;

    TStringList repeated;
    for (const char* s : {"none", "RTS+ DTR+", "RTS+ DTR+ (again)", "other"}) repeated.Add(s);
    EXPECT_EQ(RtsDtrCodeToItemIndex("NRND", repeated), 2);  // the last matching item
    // No item fits this code, so the answer is 0, here the item "none".
    EXPECT_EQ(RtsDtrCodeToItemIndex("PRPD", repeated), 0);
}
