// The Field Day tools' rules inside the module, where the exports cannot look: the dupe sheet's keys,
// columns and printing, and the statistics reports of Field Day logs, each against its golden file
// (CALDOR_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contestframework/StatReports.h"
#include "contests/caldor/DupeSheet.h"
#include "contests/caldor/GotaOperators.h"

namespace {

using TStrings = std::vector<std::string>;
using namespace caldor;

// The order matters: DupeColumnKeys is expected to give its columns in this order, three modes to
// a band, and the key tests below index into the result. A band added here changes the expected
// count of 27 and the DupeSheetAllBands golden file. Frequencies in none of these ranges, such as
// 10100, are used below as the out-of-band cases.
const std::vector<TDupeBand> kBands = {{"160", 1800, 2000},  {"80", 3500, 4000},    {"40", 7000, 7300},
                                       {"20", 14000, 14350}, {"15", 21000, 21450},  {"10", 28000, 29700},
                                       {"6", 50000, 54000},  {"2", 144000, 148000}, {"1296", 1240000, 1300000}};

std::string Golden() { return std::string(CALDOR_TEST_DATA) + "/golden/"; }

// Read in binary so that line ends are compared byte for byte on any platform. A file that cannot
// be opened gives an empty string, so a missing golden file shows up as a mismatch with the whole
// text on one side.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders first, so a new golden file needs no preparation. The temporary stream
// closes at the end of its statement, so the text is on disk before a caller reads it back.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The text against its golden file, or the golden file rewritten.
void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string path = Golden() + name;
    // Only the presence of the variable counts, so even an empty value or "0" rewrites the file.
    // The comparison then reads back what was just written, so a rewriting run proves nothing
    // about the text itself.
    if (std::getenv("CALDOR_UPDATE_GOLDEN")) WriteText(path, text);
    EXPECT_EQ(text, ReadText(path)) << path;
}

std::string Joined(const TStrings& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Gives a test its own scratch folder, made before the body and removed after it, even when an
// ASSERT leaves the body early. Paths returned by File are therefore good only within that test.
class TToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("caldor_tools_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string File(const std::string& name, const std::string& text)
    {
        const std::string path = (dir_ / name).string();
        WriteText(path, text);
        return path;
    }
    std::filesystem::path dir_;
};

// ---- GOTA rows

TEST(GotaRows, EntryAndStoredRowsBothWays)
{
    // Blank text, whether empty or only spaces, becomes "N/A" in a row.
    EXPECT_EQ(GotaRowOfEntry({"", " ", "", false, 0}), (TGotaRow{"N/A", "N/A", "N/A", "N", "0"}));
    // Text that is not blank keeps its trailing space, and a count of 101 is stored as 100.
    EXPECT_EQ(GotaRowOfEntry({"Ann ", "KD2XYZ", "555", true, 101}), (TGotaRow{"Ann ", "KD2XYZ", "555", "Y", "100"}));
    // Empty fields are dropped and the later ones move left: of the eight fields here five hold
    // text, and these fill the five cells in order. That is why an entry's blank fields are stored
    // as "N/A": a stored blank would shift the cells after it.
    EXPECT_EQ(GotaRowOfLine("Bob,,K1BOB,,,N,7,extra"), (TGotaRow{"Bob", "K1BOB", "N", "7", "extra"}));
    // A line with too few fields leaves the remaining cells empty instead of failing.
    EXPECT_EQ(GotaRowOfLine("Carl,N/A,Phone"), (TGotaRow{"Carl", "N/A", "Phone", "", ""}));
    struct TCase {
        const char* Youth;
        const char* Qsos;
        bool Checked;
        int Count;
    };
    // The youth mark is case-sensitive: "Y" and "Yes" check it, "y" does not. Counts are trimmed
    // and held within 0 to 100, so "250" gives 100 and "-3" gives 0, while text that is no number
    // gives 0.
    for (const TCase& c : {TCase{"Y", "12", true, 12}, TCase{"Yes", " 7 ", true, 7}, TCase{"y", "x", false, 0},
                           TCase{"N", "250", false, 100}, TCase{"", "-3", false, 0}}) {
        const TGotaEntry entry = GotaEntryOfRow({"A", "B", "C", c.Youth, c.Qsos});
        EXPECT_EQ(entry.Youth, c.Checked) << c.Youth;
        EXPECT_EQ(entry.Qsos, c.Count) << c.Qsos;
    }
    EXPECT_EQ(GotaText(TGotaRows{}), "");
    EXPECT_FALSE(IsValidGotaText("a:b"));
    EXPECT_FALSE(IsValidGotaText("$5"));
    EXPECT_TRUE(IsValidGotaText("ann@x.org"));
}

// ---- the dupe sheet

TEST(DupeSheetKeys, ColumnsAndLineKeys)
{
    EXPECT_EQ(DupeColumnKeys(kBands, "40", "CW"), TStrings{"40-CW"});
    // The modes come in the order CW, DG, PH. The sheet tests rely on it when they pick a column
    // by its index.
    EXPECT_EQ(DupeColumnKeys(kBands, "1296", kAllModes), (TStrings{"1296-CW", "1296-DG", "1296-PH"}));
    EXPECT_EQ(DupeColumnKeys(kBands, kAllBands, "Digital"),
              (TStrings{"160-DG", "80-DG", "40-DG", "20-DG", "15-DG", "10-DG", "6-DG", "2-DG", "1296-DG"}));
    // Nine bands by three modes make 27 columns, and the ninth band starts at 8 * 3 = 24. The size
    // is asserted first because the lines after it index up to 26.
    const TStrings all = DupeColumnKeys(kBands, kAllBands, kAllModes);
    ASSERT_EQ(all.size(), 27u);
    EXPECT_EQ(all[24], "1296-CW") << "the band name is kept whole";
    EXPECT_EQ(all[26], "1296-PH");

    struct TCase {
        const char* Frequency;
        const char* Mode;
        const char* Key;
    };
    // A fraction of a kilohertz and a lower-case mode are accepted, and RY and DG share the
    // digital key. A frequency outside the bands, an unknown mode or a frequency that does not
    // start with a digit gives the empty key, which stands for no column.
    for (const TCase& c : {TCase{"7040", "CW", "40-CW"}, TCase{"7040.5", "ph", "40-PH"}, TCase{"14080", "RY", "20-DG"},
                           TCase{"14080", "DG", "20-DG"}, TCase{"50125", "PH", "6-PH"}, TCase{"146520", "PH", "2-PH"},
                           TCase{"1296100", "CW", "1296-CW"}, TCase{"10100", "CW", ""}, TCase{"440000", "PH", ""},
                           TCase{"7040", "FM", ""}, TCase{"x7040", "CW", ""}})
        EXPECT_EQ(LineKey(kBands, c.Frequency, c.Mode), c.Key) << c.Frequency << " " << c.Mode;

    // The columns of the program's own line and of a Cabrillo line; one call is no log line.
    const TLogColumns own = FindLogColumns("QSO:12A OPER LEFT  7040 CW 2024-06-22 1805 W1AW 2 A CT N0CALL 12 A EMA");
    // Columns are word positions counted from 0, with "QSO:12A" as word 0. The double space before
    // 7040 adds no empty word, so the frequency is word 3 and the worked call, after W1AW 2 A CT,
    // is word 11.
    EXPECT_EQ(own.Frequency, 3);
    EXPECT_EQ(own.Mode, 4);
    EXPECT_EQ(own.Call, 11);
    // Here "QSO:" stands alone and no operator or radio follows, so the mode moves to word 2 and
    // the worked call to word 8.
    const TLogColumns cabrillo = FindLogColumns("QSO: 14080 DG 2024-06-22 1810 W1AW 2A CT VE3XYZ 3F ONE");
    EXPECT_EQ(cabrillo.Mode, 2);
    EXPECT_EQ(cabrillo.Call, 8);
    EXPECT_FALSE(FindLogColumns("QSO: 7040 CW 2024-06-22 1805 2A CT").Valid());
    EXPECT_FALSE(FindLogColumns("QSO: W1AW 2A CT K1ABC 1B EMA").Valid());
}

TEST_F(TToolsTest, DupeSheetOfALogAndItsPrintedSections)
{
    // Besides good lines the log holds a header, a CRLF line end, a lower-case mode, a frequency
    // outside the bands and a line cut off after its frequency. The last two and the header must
    // be passed over without making the whole fill fail.
    const std::string log = File("Field.log",
                                 "START-OF-LOG\n"
                                 "QSO:1A OPER LEFT 7040 CW 2024-06-22 1805 W1AW 2 A CT N0CALL 12 A EMA\r\n"
                                 "QSO:2A OPER LEFT 7041 CW 2024-06-22 1806 W1AW 2 A CT K1ABC 1 B EMA\n"
                                 "QSO:3A OPER LEFT 7042 CW 2024-06-22 1807 W1AW 2 A CT N0CALL 12 A EMA\n"
                                 "QSO:4A OPER LEFT 14200 PH 2024-06-22 1808 W1AW 2 A CT N0CALL 12 A EMA\n"
                                 "QSO:5A OPER LEFT 146520 PH 2024-06-22 1809 W1AW 2 A CT KD2XYZ 1 E NNY\n"
                                 "QSO:6A OPER LEFT 10100 CW 2024-06-22 1810 W1AW 2 A CT K9OUT 1 A IL\n"
                                 "QSO:7A OPER LEFT 7043\n"
                                 "QSO:8A OPER LEFT 3550 cw 2024-06-22 1811 W1AW 2 A CT AA1ZZ 3 A ME\n");
    TDupeSheet sheet(DupeColumnKeys(kBands, kAllBands, kAllModes));
    ASSERT_TRUE(FillDupeSheet(log, kBands, sheet));
    // Looks a column up by key, so the checks do not depend on its position. The marker for a
    // missing key keeps a wrong key from passing as an empty column.
    auto column = [&sheet](const std::string& key) {
        for (size_t c = 0; c < sheet.Keys().size(); ++c)
            if (sheet.Keys()[c] == key) return TStrings(sheet.Calls(c).begin(), sheet.Calls(c).end());
        return TStrings{"(no column)"};
    };
    EXPECT_EQ(column("40-CW"), (TStrings{"K1ABC", "N0CALL"})) << "sorted, each call once";
    EXPECT_EQ(column("20-PH"), TStrings{"N0CALL"}) << "a call on two bands is in both columns";
    EXPECT_EQ(column("2-PH"), TStrings{"KD2XYZ"}) << "2 m is its own band, not 6 m";
    EXPECT_EQ(column("6-PH"), TStrings{});
    EXPECT_EQ(column("80-CW"), TStrings{"AA1ZZ"});
    // The row count is that of the longest column, here 40-CW with two calls, not the number of
    // calls in the sheet.
    EXPECT_EQ(sheet.RowCount(), 2u);
    ExpectGolden(Joined(PrintedDupeSheet(sheet)), "DupeSheetAllBands.txt");

    // One band, every mode: a Digital column filled from an external log's "DG" lines.
    const std::string external = File("External.log", "QSO: 14080 DG 2024-06-22 1810 W1AW 2A CT VE3XYZ 3F ONE\n"
                                                      "QSO: 14085 RY 2024-06-22 1811 W1AW 2A CT K0RTY 1D CO\n");
    // The columns are 20-CW, 20-DG and 20-PH, so index 1 below is the digital one. It takes both
    // the DG and the RY line.
    TDupeSheet digital(DupeColumnKeys(kBands, "20", kAllModes));
    ASSERT_TRUE(FillDupeSheet(external, kBands, digital));
    EXPECT_EQ(TStrings(digital.Calls(1).begin(), digital.Calls(1).end()), (TStrings{"K0RTY", "VE3XYZ"}));

    // Neither a missing file nor one without log lines is a log.
    TDupeSheet none(DupeColumnKeys(kBands, "40", "CW"));
    // The same sheet goes through both failing fills, and the row count afterwards shows that
    // neither left anything in it.
    EXPECT_FALSE(FillDupeSheet((dir_ / "missing.log").string(), kBands, none));
    EXPECT_FALSE(FillDupeSheet(File("Notes.txt", "no log here\n"), kBands, none));
    EXPECT_EQ(none.RowCount(), 0u);
}

// ---- the statistics reports

// A QSO line of the program's log: own station W1AW 2A CT.
std::string Qso(int id, int khz, const char* mode, const char* when, const char* received)
{
    return "QSO:" + std::to_string(id) + "A OPER LEFT " + std::to_string(khz) + " " + mode + " " + when +
           " W1AW 2 A CT " + received + "\n";
}

cfw::TStatisticsOptions FieldDay(int power)
{
    cfw::TStatisticsOptions o = cfw::FieldDayStatisticsOptions(power);
    o.CallContinent = [](std::string_view call) {
        if (call.empty()) return -1;
        if (call[0] == 'K' || call[0] == 'N' || call[0] == 'W' || call.substr(0, 2) == "VE") return 1;
        if (call[0] == 'G') return 3;
        if (call.substr(0, 2) == "JA") return 4;
        return -1;
    };
    return o;
}

std::string AllReports(const std::string& log, int power)
{
    cfw::TStatisticsReports reports(log, FieldDay(power), "ARRL Field Day");
    std::string text;
    // The reports are joined in enum order from one reports object, so a report added or moved
    // changes the golden file.
    for (int r = 0; r < cfw::srReportCount; ++r) text += reports.ReportText(static_cast<cfw::TStatReport>(r));
    return text;
}

TEST_F(TToolsTest, FieldDayReportsOfASmallLog)
{
    // Saturday 22 June 2024 from 18:00: a dupe on 40 m CW, EMA on 20 m CW then phone and again on 40 m,
    // a digital QSO, a 6 m QSO, a QSO after the 24th hour, DX and a call without a continent.
    const std::string log = File("Field.log", Qso(1, 7040, "CW", "2024-06-22 1805", "K1ABC 1 B EMA") +
                                                  Qso(2, 7041, "CW", "2024-06-22 1810", "K1ABC 1 B EMA") +
                                                  Qso(3, 14040, "CW", "2024-06-22 1900", "N1XYZ 2 A EMA") +
                                                  Qso(4, 14200, "PH", "2024-06-22 2000", "W1DEF 3 A EMA") +
                                                  Qso(5, 14210, "PH", "2024-06-23 0130", "VE3XYZ 1 D ONE") +
                                                  Qso(6, 14080, "RY", "2024-06-23 0200", "G4ABC 1 A DX") +
                                                  Qso(7, 50125, "PH", "2024-06-23 0300", "K9SIX 1 A IL") +
                                                  Qso(8, 3550, "CW", "2024-06-23 1200", "XX9XX 1 A WI") +
                                                  Qso(9, 21200, "PH", "2024-06-23 1759", "JA1ABC 1 A DX") +
                                                  Qso(10, 28400, "PH", "2024-06-23 1830", "K0LATE 1 A CO"));
    const std::string text = AllReports(log, 2);
    // The searches below test the text itself, so they still hold the main figures when the golden
    // file is being rewritten.
    ExpectGolden(text, "FieldDayReports.txt");
    // The facts the golden file must show.
    EXPECT_NE(text.find("   40CW         2         1         2            1\n"), std::string::npos)
        << "a dupe: two raw, one valid, two points";
    EXPECT_NE(text.find("   20CW         2         2         4            2\n"), std::string::npos)
        << "EMA once on 20 m, on CW where it came first; the digital QSO and its section on the CW row";
    EXPECT_NE(text.find("   20PH         2         2         2            1\n"), std::string::npos) << "ONE";
    // With power 2 the score is 12 points doubled. The three rows checked above supply 2 + 4 + 2
    // of those points.
    EXPECT_NE(text.find("    Final Score = 24\n"), std::string::npos) << "the power multiplier times the points";
    // The two on 40 m include the dupe, so this table counts raw QSOs. The 01:30 QSO already
    // belongs to the next day.
    EXPECT_NE(text.find("Day 1       0        0        2        2        0        0\n"), std::string::npos)
        << "Saturday's six hours";
    EXPECT_NE(text.find("6-IL"), std::string::npos) << "the 6 m section in the breakdown";
    EXPECT_NE(text.find("\n  18        0        0        2"), std::string::npos) << "the hours start at 18:00 on Saturday";
    // The QSO at 17:59 on Sunday is the last minute of the 24 hours, and gives the 1 under 15 m
    // and the 1 in the total.
    EXPECT_NE(text.find("\n  17        0        0        0        0        1        0        1\n"), std::string::npos)
        << "the 24th hour; the QSO after it and the 6 m QSO are in no hour";
}

TEST_F(TToolsTest, ProductiveMinutesAreAShareOfTheWholeDay)
{
    std::string lines;
    // One QSO a minute from 18:00 to 23:59. The last two letters encode m % 26 and m / 26, so no
    // call repeats and none is a dupe: m = 0 gives K0AAA, m = 359 gives K9AVN.
    for (int m = 0; m < 360; ++m) {
        char when[32];
        std::snprintf(when, sizeof when, "2024-06-22 %02d%02d", 18 + m / 60, m % 60);
        lines += Qso(m + 1, 7040, "CW", when, ("K" + std::to_string(m % 10) + "A" + std::string(1, 'A' + m % 26) +
                                                std::string(1, 'A' + m / 26) + " 1 A EMA").c_str());
    }
    cfw::TStatisticsReports reports(File("Busy.log", lines), FieldDay(1), "ARRL Field Day");
    const std::string text = reports.ReportText(cfw::srOneMinRates);
    // 360 of the 1440 minutes in a day are 25%. Measured against the six hours the log covers, the
    // share would be 100%.
    EXPECT_NE(text.find("Total productive minutes: 360 or 25% of total contest minutes"), std::string::npos) << text;
}

}  // namespace
