// Cluster lines in the byte stream, the spot record made of each, the two comma-separated forms, and
// the mode class of a frequency.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "devices/harkline/ClusterLines.h"
#include "strfcns/Strfcns.h"

using namespace harkline;

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(HARKLINE_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const TDateTime kNow = EncodeDate(2026, 12, 16) + EncodeTime(12, 40, 0, 0);

}  // namespace

TEST(ClusterLines, RecordingGivesItsDxLinesOnly) {
    const std::string recording = Fixture("cluster.txt");
    ASSERT_FALSE(recording.empty());
    for (size_t piece : {size_t{1}, size_t{5}, recording.size()}) {
        TClusterLineAssembler a;
        std::vector<std::string> records;
        for (size_t at = 0; at < recording.size(); at += piece)
            a.Feed(std::string_view(recording).substr(at, piece),
                   [&](const std::string& line) { records.push_back(RemoteSpotRecord(line, kNow)); });
        EXPECT_EQ(records, (std::vector<std::string>{
                               "SPOT:Remote,W1AW,14030000,CW,G4FOC,1240",
                               "SPOT:Remote,DL1ABC-#,7012500,CW,JA1XYZ,1240",
                               "SPOT:Remote,VE3XYZ,3650000,LSB,K1ABC,1240",
                               "SPOT:Remote,G4XYZ,5357000,,W2XYZ,1240",
                               "SPOT:Remote,JA1ABC,144300000,USB,VE3ABC,1240",
                           }))
            << piece;
    }
}

TEST(ClusterLines, CommaSeparatedForms) {
    TClusterLineAssembler a;
    std::string line;
    a.Feed(Fixture("cluster.txt"), [&](const std::string& l) {
        if (line.empty()) line = l;
    });
    EXPECT_EQ(LongCsvOfLine(line), "W1AW,14030000,CW,G4FOC,1234Z");
    EXPECT_EQ(ShortCsvOfLine(line), "      14030,G4FOC,1234Z");
    EXPECT_EQ(LongCsvOfLine("K1ABC:  7012.5  JA1XYZ  short\r"), "K1ABC,7012500,CW,JA1XYZ,");
    EXPECT_EQ(ShortCsvOfLine("K1ABC:  7012.5  JA1XYZ  short\r"), "  7012,JA1XYZ,");
}

TEST(ClusterLines, LongLineIsCutAndAReturnRightAfterTheStartIsText) {
    TClusterLineAssembler a;
    std::vector<std::string> lines;
    auto keep = [&](const std::string& l) { lines.push_back(l); };
    a.Feed("DX de " + std::string(100, 'x') + "\r", keep);
    a.Feed("DX de \rK1ABC\r", keep);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(73, 'x') + "\r");
    EXPECT_EQ(lines[1], "\rK1ABC\r");
    EXPECT_EQ(a.State(), 0);
}

// A runaway line (a megabyte before its return) is no spot: refused whole and counted; the next line
// is taken as usual, and a line at the bound is still cut to its text length.
TEST(ClusterLines, ALineFarLongerThanAnySpotIsRefused) {
    TClusterLineAssembler a;
    std::vector<std::string> lines;
    auto keep = [&](const std::string& l) { lines.push_back(l); };
    a.Feed("DX de W1AW:  14030.0  G4FOC " + std::string(1000000, 'x') + "\r", keep);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(a.TakeRefusedCount(), 1);
    a.Feed("DX de " + std::string(TClusterLineAssembler::MaxLineLength, 'y') + "\rDX de K1ABC\r", keep);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(73, 'y') + "\r");
    EXPECT_EQ(lines[1], "K1ABC\r");
    EXPECT_EQ(a.TakeRefusedCount(), 0);
}

TEST(ClusterLines, ModeClassOfFrequency) {
    const std::pair<int64_t, const char*> cases[] = {{3650000, "LSB"}, {3600000, "CW"},  {5357000, ""},
                                                     {148500000, "USB"}, {14150000, "CW"}, {14150001, "USB"},
                                                     {7200000, "LSB"},   {1800000, "CW"},  {10140000, "CW"}};
    for (const auto& [hz, mode] : cases) EXPECT_STREQ(strfcns::ModeClassOfFrequency(hz), mode) << hz;
}
