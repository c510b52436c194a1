// "QSO:" line recognisers and pickers, band of a frequency, Cabrillo conversion.
#include <gtest/gtest.h>

#include "contestframework/LogLines.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// The two layouts of one contact. The log view has a number joined to QSO:, then operator and
// radio side, and a time with seconds; Cabrillo starts with the frequency and has hours and
// minutes only.
const char* const kLogView = "QSO:12A OP1 Left  7025 CW 2024-09-28 140312 K5ZD 599 DAL W1AW 599 MIDD";
const char* const kCabrillo = "QSO:  7025 CW 2024-09-28 1403 K5ZD 599 DAL W1AW 599 MIDD";

// A frequency between two bands belongs to the lower one, so 6999 is still 80 and 9999 still 40.
// Zero and negative values fall to 160, and everything from 144000 up is 2.
TEST(LogLines, BandOfFrequencyEdges) {
    const struct { int kHz; int band; } cases[] = {
        {0, 160},     {1800, 160},  {1999, 160}, {2000, 80},   {3999, 80},  {6999, 80},  {7000, 40},
        {9999, 40},   {10100, 30},  {13999, 30}, {14000, 20},  {17999, 20}, {18100, 17}, {20999, 17},
        {21000, 15},  {23999, 15},  {24900, 12}, {27999, 12},  {28000, 10}, {49999, 10}, {50000, 6},
        {143999, 6},  {144000, 2},  {146520, 2}, {432000, 2},  {-5, 160},
    };
    for (const auto& c : cases) EXPECT_EQ(BandOfFrequency(c.kHz), c.band) << c.kHz;
}

// Most refused rows spoil a single item of a good log view line: side, frequency, mode, date, time
// or call. Log view lines accept side and mode in either letter case, but Cabrillo refuses a lower
// case cw. A call needs more than digits, so 599 in its place is turned down.
TEST(LogLines, Recognisers) {
    const struct { const char* line; bool logView; bool cabrillo; int format; } cases[] = {
        {kLogView, true, false, lfLogView},
        {kCabrillo, false, true, lfCabrillo},
        {"QSO:1A OP right 14025 ph 2024-09-28 140312 K5ZD 59 DAL", true, false, lfLogView},
        {"QSO:1A OP Middle 14025 CW 2024-09-28 140312 K5ZD", false, false, lfUnknown},
        {"QSO:1A OP Left 14.025 CW 2024-09-28 140312 K5ZD", false, false, lfUnknown},
        {"QSO:1A OP Left 14025 FM 2024-09-28 140312 K5ZD", false, false, lfUnknown},
        {"QSO:1A OP Left 14025 CW 20240928 140312 K5ZD", false, false, lfUnknown},
        {"QSO:1A OP Left 14025 CW 2024-09-28 14:03 K5ZD", false, false, lfUnknown},
        {"QSO:1A OP Left 14025 CW 2024-09-28 140312 599", false, false, lfUnknown},
        {"QSO:1A OP Left 14025 CW 2024-09-28 140312", false, false, lfUnknown},
        {"QSO: 7025 cw 2024-09-28 1403 K5ZD", false, false, lfUnknown},
        {"QSO: 7025 CW 2024-09-28 1403", false, false, lfUnknown},
        {"HDR: Op KHz Mode", false, false, lfUnknown},
        {"", false, false, lfUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLogViewQsoLine(c.line), c.logView) << c.line;
        EXPECT_EQ(IsCabrilloQsoLine(c.line), c.cabrillo) << c.line;
        // LogLineFormat must agree with the two recognisers, and no row is accepted by both.
        EXPECT_EQ(LogLineFormat(c.line), c.format) << c.line;
    }
}

TEST(LogLines, Pickers) {
    EXPECT_EQ(SentLocationOfLine(kLogView, lfLogView), "DAL");
    EXPECT_EQ(SentCallOfLine(kLogView, lfLogView), "K5ZD");
    EXPECT_EQ(SentLocationOfLine(kCabrillo, lfCabrillo), "DAL");
    EXPECT_EQ(SentCallOfLine(kCabrillo, lfCabrillo), "K5ZD");
    // A line too short to hold the item gives an empty text, not an error.
    EXPECT_EQ(SentLocationOfLine("QSO:1A OP", lfLogView), "");
}

TEST(LogLines, LastQsoTimeIsTheLatestOfTheLogsLinesWhateverTheirEnds) {
    cfwtest::ScratchFolder dir;
    TDateTime at;
    // False covers both a missing file and a log without any contact line.
    EXPECT_FALSE(LastQsoTimeOfLog(dir.File("missing"), at));
    EXPECT_FALSE(LastQsoTimeOfLog(dir.Write("empty.log", "HDR: ID Op Radio KHz\r\n"), at));
    // Lines ended by CR LF, CR alone and LF; the latest stands in the middle, a line without a
    // readable time counts for nothing, and the last line has no end.
    const std::string log = dir.Write("log.log",
        "HDR: ID Op Radio KHz\r\n" + std::string(kLogView) + "\r"
        "QSO:13A OP1 Left 14025 CW 2024-09-29 0815 K5ZD 599 TARRANT W1AW 599 MIDD\n"
        "QSO:14A OP1 Left 14025 CW 2024-09-30 99 K5ZD 599 TARRANT W1AW 599 MIDD\r\n"
        "QSO:15A OP1 Left 14025 CW 2024-09-28 235900 K5ZD 599 TARRANT W1AW 599 MIDD");
    ASSERT_TRUE(LastQsoTimeOfLog(log, at));
    // The 09-30 line would be the latest by date, but its time 99 cannot be read. That leaves
    // 09-29 0815, which also shows that a four-digit time is accepted in this layout.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hhnn", at), "2024-09-29 0815");
}

TEST(LogLines, FilesAndCollectedCounties) {
    cfwtest::ScratchFolder dir;
    // The last contact stops after the call; it has no location and so must add no county.
    const std::string logView = dir.Write("log.log",
        "HDR: ID Op Radio KHz\r\n" + std::string(kLogView) + "\r\n"
        "QSO:13A OP1 Left 14025 CW 2024-09-28 140400 K5ZD 599 TARRANT W1AW 599 MIDD\r\n"
        "QSO:14A OP1 Left 14025 CW 2024-09-28 140500 K5ZD\r\n");
    const std::string cabrillo = dir.Write("log.cbr", "START-OF-LOG: 3.0\n" + std::string(kCabrillo) + "\n");
    const std::string none = dir.Write("none.txt", "nothing here\n");

    // The header line in front does not prevent recognition, and a missing file is simply not of
    // either kind.
    EXPECT_TRUE(IsLogViewFile(logView));
    EXPECT_FALSE(IsCabrilloFile(logView));
    EXPECT_TRUE(IsCabrilloFile(cabrillo));
    EXPECT_FALSE(IsLogViewFile(cabrillo));
    EXPECT_FALSE(IsLogViewFile(none));
    EXPECT_FALSE(IsCabrilloFile(dir.File("missing")));

    TStringList counties;
    CollectSentCounties(logView, counties, lfLogView);
    ASSERT_EQ(counties.Count(), 2);
    EXPECT_EQ(counties[0], "DAL");
    EXPECT_EQ(counties[1], "TARRAN");  // at most 6 characters

    std::string call = "unchanged";
    EXPECT_TRUE(ReadSentCallFromLog(cabrillo, call, lfCabrillo, 12));
    EXPECT_EQ(call, "K5ZD");
    // An unknown format is the case that returns false.
    EXPECT_FALSE(ReadSentCallFromLog(cabrillo, call, -1, 12));
    call = "unchanged";
    // A missing file returns true and leaves the text alone, so true does not mean that a call was
    // found. Callers have to preset the variable and look at it afterwards.
    EXPECT_TRUE(ReadSentCallFromLog(dir.File("missing"), call, lfLogView, 12));
    EXPECT_EQ(call, "unchanged");

    TStringList list;
    list.Add("TARR,COLL");
    list.Add("HARR,DAL");
    // Each entry may name several counties separated by commas, and the result is the index of the
    // entry: DAL is the second name in entry 1.
    EXPECT_EQ(FindSentCountyIndex(kLogView, list, lfLogView), 1);
    EXPECT_EQ(FindSentCountyIndex(kCabrillo, list, lfCabrillo), 1);
    // A county in no entry and a line without a location both give -1.
    EXPECT_EQ(FindSentCountyIndex("QSO:1A OP Left 7025 CW 2024-09-28 1403 K5ZD 599 BEXA", list, lfLogView), -1);
    EXPECT_EQ(FindSentCountyIndex("QSO:1A", list, lfLogView), -1);
}

// Sent and received blocks use the same widths: call 12 plus 3 blanks, report 9 plus 2, location 6
// plus 2, together 34. With nothing but the prefix known, 6 blanks for the frequency, 4 separators
// and twice 34 make the 78 expected below.
TEST(LogLines, LogViewToCabrilloColumns) {
    const std::string full = LogViewLineToCabrillo(kLogView, 200);
    EXPECT_EQ(full,
              "QSO:  7025 CW 2024-09-28 1403 K5ZD           599        DAL     W1AW           599        MIDD    ");

    // Without received exchange items the last three fields are blank-padded.
    const std::string partial = LogViewLineToCabrillo("QSO:3B OP Right 14025 PH 2024-09-28 140312 K5ZD 59 DAL", 200);
    EXPECT_EQ(partial, "QSO: 14025 PH 2024-09-28 1403 K5ZD           59         DAL     " + std::string(15 + 11 + 8, ' '));
    EXPECT_EQ(partial.back(), ' ');

    // Missing early tokens leave fields 3 to 5 as their separators alone.
    EXPECT_EQ(LogViewLineToCabrillo("QSO:1A OP Left", 200), "QSO:" + std::string(78, ' '));
    // The second argument limits the whole line, cutting it wherever that falls.
    EXPECT_EQ(LogViewLineToCabrillo(kLogView, 10), "QSO:  7025");

    // Long items are cut to their widths.
    const std::string cut = LogViewLineToCabrillo(
        "QSO:1A OP Left 1234567 CW 2024-09-28 140312 ABCDEFGHIJKLMN 123456789012 ABCDEFGHI", 200);
    // A frequency that is too long loses its last digits, so 1234567 becomes 12345 and the columns
    // behind it stay in place.
    EXPECT_EQ(cut.substr(0, 11), "QSO: 12345 ");
    EXPECT_NE(cut.find("ABCDEFGHIJKL   123456789  ABCDEF  "), std::string::npos);
}

}  // namespace
