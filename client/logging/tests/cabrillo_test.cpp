// Cabrillo headers against golden files, and the import of a Cabrillo file's header and QSO lines.
#include "client/logging/Cabrillo.h"

#include "client/logging/LogViewFile.h"
#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

TCabrilloUser FullUser() {
    TCabrilloUser u;
    u.StnCall = "W1AW";
    u.Class = "SINGLE-OP";
    u.Mode = "CW";
    u.Bands = "  ";
    u.Power = "LOW";
    u.Club = "Newington ARC";
    u.HasClub = true;
    u.Section = "CT";
    u.County = "HARTFORD";
    u.Island = "Long Island";
    u.SubName = "Hiram Percy";
    u.Addr1 = "225 Main Street";
    u.Addr2 = "Suite 4";
    u.AddrCity = "Newington";
    u.AddrState = "CT";
    u.AddrPostal = "06111";
    u.Ops = "W1AW K1ABC";
    u.OverlayText = "ROOKIE";
    u.DXpedition = true;
    u.IsYL = true;
    return u;
}

TCabrilloContest AllSwitches() {
    TCabrilloContest c;
    c.RequiresArrlSection = c.RequiresModeClass = c.RequiresYLIndicator = c.RequiresUnder21Indicator = true;
    c.RequiresCountyOfQth = c.HasDXpedCategories = true;
    c.ContestName = "Vindle QSO Party";  // the Cabrillo CONTEST line takes the short name
    c.ContestShortName = "VINDLE-QSO-PARTY";
    c.TotalScore = 12345;
    return c;
}

class CabrilloTest : public TLoggingTest {};

TEST_F(CabrilloTest, HeaderFromTheUserSettingsMatchesTheGoldenFiles) {
    const std::string info = DataFile("cabrillo_info.dat");
    ASSERT_TRUE(WriteCabrilloHeader(paths_.CabrilloFile, info, FullUser(), AllSwitches(), ""));
    EXPECT_EQ(ReadText(paths_.CabrilloFile), ReadText(DataFile("cabrillo_header_user.txt")));

    // The split tool's form: its own contest text, no score, and only the unconditional lines.
    TCabrilloUser plain = FullUser();
    plain.Bands = "20M";
    plain.Assisted = true;
    plain.Addr2 = " ";
    plain.Island.clear();
    plain.OverlayText.clear();
    plain.HasClub = false;
    ASSERT_TRUE(WriteCabrilloHeader(paths_.CabrilloFile, Home("no-info.dat"), plain, TCabrilloContest(),
                                    "MULTI-SPLIT-ONE"));
    EXPECT_EQ(ReadText(paths_.CabrilloFile), ReadText(DataFile("cabrillo_header_split.txt")));
}

// The definitions' operator and band classes are written as the version 3 tags; the contest's own
// Cabrillo name stands before its short name.
TEST_F(CabrilloTest, DefinitionClassesBecomeTheVersion3Tags) {
    struct {
        const char* cls;
        const char* bands;
        std::vector<std::string> lines;  // the category lines of the header, in their order
    } cases[] = {
        {"SINGLE-OP", "ALL", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL"}},
        {"SINGLE-OP-PH-ONLY", "10", {"CATEGORY-MODE: SSB", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 10M"}},
        {"SINGLE-OP-CW-ONLY", "160", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 160M"}},
        {"MULTI-SINGLE", "20", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-TRANSMITTER: ONE",
                                "CATEGORY-BAND: 20M"}},
        {"MULTI-TWO", "", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-TRANSMITTER: TWO",
                           "CATEGORY-BAND: ALL"}},
        {"MULTI-OP", "432", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-BAND: 432"}},
        {"CHECKLOG", "2M", {"CATEGORY-MODE: CW", "CATEGORY-OPERATOR: CHECKLOG", "CATEGORY-BAND: 2M"}},
    };
    TCabrilloContest contest;
    contest.RequiresModeClass = true;
    contest.ContestShortName = "HARNEL-CW";
    contest.CabrilloContest = "NAQP-CW";
    for (const auto& c : cases) {
        TCabrilloUser user = FullUser();
        user.Class = c.cls;
        user.Bands = c.bands;
        std::vector<std::string> categories;
        std::string name;
        for (const std::string& line : CabrilloHeaderLines(user, contest, "")) {
            if (line.rfind("CATEGORY-MODE", 0) == 0 || line.rfind("CATEGORY-OPERATOR", 0) == 0 ||
                line.rfind("CATEGORY-TRANSMITTER", 0) == 0 || line.rfind("CATEGORY-BAND", 0) == 0)
                categories.push_back(line);
            if (line.rfind("CONTEST: ", 0) == 0) name = line;
        }
        EXPECT_EQ(categories, c.lines) << c.cls << " " << c.bands;
        EXPECT_EQ(name, "CONTEST: NAQP-CW");
    }
}

TEST_F(CabrilloTest, HeaderFromTheInformationFileMatchesTheGoldenFile) {
    Write(paths_.CabrilloFile, "old log that must go\n");
    ASSERT_TRUE(WriteCabrilloHeaderFromInfo(paths_.CabrilloFile, DataFile("cabrillo_info.dat"), FullUser(),
                                            AllSwitches()));
    EXPECT_EQ(ReadText(paths_.CabrilloFile), ReadText(DataFile("cabrillo_header_info.txt")));
    // Without the information file nothing is written.
    Write(paths_.CabrilloFile, "kept\n");
    EXPECT_FALSE(WriteCabrilloHeaderFromInfo(paths_.CabrilloFile, Home("none.dat"), FullUser(), AllSwitches()));
    EXPECT_EQ(ReadText(paths_.CabrilloFile), "kept\n");
}

TEST_F(CabrilloTest, ModeCategory) {
    const struct {
        const char* Mode;
        const char* Line;
    } cases[] = {{"MIXED", "CATEGORY-MODE: MIXED"}, {"PH", "CATEGORY-MODE: SSB"}, {"SSB", "CATEGORY-MODE: SSB"},
                 {"CW+SSB", "CATEGORY-MODE: CW"},   {"RTTY", "CATEGORY-MODE: RTTY"}, {"cw", "CATEGORY-MODE: MIXED"},
                 {"", "CATEGORY-MODE: MIXED"}};
    TCabrilloContest contest;
    contest.RequiresModeClass = true;
    for (const auto& c : cases) {
        TCabrilloUser user;
        user.Mode = c.Mode;
        EXPECT_EQ(CabrilloHeaderLines(user, contest, "")[1], c.Line) << c.Mode;
    }
}

TEST_F(CabrilloTest, AnAddressLineTheOperatorLeftEmptyIsLeftOut) {
    TCabrilloUser user = FullUser();
    user.Addr1 = "  ";
    user.AddrPostal.clear();
    const std::vector<std::string> lines = CabrilloHeaderLines(user, TCabrilloContest(), "");
    auto tagged = [&lines](const std::string& tag) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(tag, 0) == 0; });
    };
    EXPECT_EQ(tagged("ADDRESS: "), 1) << "the second address line only";
    EXPECT_EQ(tagged("ADDRESS-POSTALCODE:"), 0);
    EXPECT_EQ(tagged("ADDRESS-CITY: " + user.AddrCity), 1);
    EXPECT_EQ(tagged("NAME: "), 1);
}

TEST_F(CabrilloTest, HeaderImportFillsTheUserSettings) {
    TCabrilloUser user;
    ASSERT_TRUE(ImportCabrilloHeader(DataFile("cabrillo_import.log"), user));
    EXPECT_EQ(user.StnCall, "W1AW");
    EXPECT_EQ(user.CallUsed, "W1AW");
    EXPECT_EQ(user.Class, "SINGLE-OP");
    EXPECT_EQ(user.Bands, "20M");
    EXPECT_EQ(user.Power, "LOW");
    EXPECT_TRUE(user.Assisted);
    EXPECT_EQ(user.SubName, "Hiram Percy");
    EXPECT_EQ(user.Addr1, "225 Main Street");
    EXPECT_EQ(user.Addr2, "ignored third line goes to the second");
    EXPECT_EQ(user.AddrCity, "Newington");
    EXPECT_EQ(user.AddrPostal, "06111");
    EXPECT_EQ(user.Club, "Radio Club");  // cut at the second ":"; lines after the first QSO are not read
    EXPECT_EQ(user.Ops, "W1AW K1ABC");

    TCabrilloUser filled;
    filled.Addr1 = "Old Street 1";
    Write(Home("h.log"), "ADDRESS: New Street 2\nCATEGORY-ASSISTED: non-assisted\nNAME:\n");
    ImportCabrilloHeader(Home("h.log"), filled);
    EXPECT_EQ(filled.Addr1, "Old Street 1");
    EXPECT_EQ(filled.Addr2, "New Street 2");
    EXPECT_FALSE(filled.Assisted);
}

TEST_F(CabrilloTest, HeaderRoundTrip) {
    const TCabrilloUser written = FullUser();
    ASSERT_TRUE(WriteCabrilloHeader(paths_.CabrilloFile, "", written, AllSwitches(), ""));
    TCabrilloUser read;
    ASSERT_TRUE(ImportCabrilloHeader(paths_.CabrilloFile, read));
    EXPECT_EQ(read.StnCall, written.StnCall);
    EXPECT_EQ(read.Class, written.Class);
    EXPECT_EQ(read.Bands, "ALL");
    EXPECT_EQ(read.Power, written.Power);
    EXPECT_EQ(read.Club, written.Club);
    EXPECT_EQ(read.SubName, written.SubName);
    EXPECT_EQ(read.Addr1, written.Addr1);
    EXPECT_EQ(read.Addr2, written.Addr2);
    EXPECT_EQ(read.AddrCity, written.AddrCity);
    EXPECT_EQ(read.AddrState, written.AddrState);
    EXPECT_EQ(read.AddrPostal, written.AddrPostal);
    EXPECT_EQ(read.Ops, written.Ops);
    EXPECT_EQ(read.Assisted, written.Assisted);
}

TEST_F(CabrilloTest, QsoImportRoundTripSurvivesTheNextResume) {
    const std::vector<std::string> captions = {"ID",      "Operator", "Radio",    "KHz",     "Mode",
                                               "Date",    "UTC",      "SentCall", "SentRST", "SentQTH",
                                               "RcvdCall", "RcvdRST", "RcvdQTH"};
    Write(paths_.LogViewFile, "HDR:ID \nQSO:1A old\n");
    ASSERT_EQ(ImportCabrilloQsos(DataFile("cabrillo_import.log"), paths_.LogViewFile, captions, "", "None"), 3);
    EXPECT_EQ(Lines(paths_.LogViewFile),
              (std::vector<std::string>{
                  "HDR:ID Operator Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH ",
                  "QSO:0A XXXX None 14025 CW 2026-05-02 150400 W1AW 599 ALB K1ABC 599 SMI",
                  "QSO:1A XXXX None 7040 CW 2026-05-02 150512 W1AW 599 ALB K2XY 599 BRO",
                  "QSO:2A XXXX None 3530 CW 2026-05-02 000100 W1AW 599 ALB N3QQ 599 SMI"}));

    // The next resume keeps every imported QSO, the radio "None" included.
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(report.QsoLinesKept, 3);
    EXPECT_EQ(report.QsoLinesRemoved, 0);

    // Back to the Cabrillo words: everything after operator and radio, the time as it was given.
    TLogList list;
    TLogViewFile(paths_.LogViewFile, list).LoadLogViewFile();
    ASSERT_EQ(list.Items.size(), 3u);
    std::vector<std::string> words(list.Items[0].SubItems.begin() + 2, list.Items[0].SubItems.end());
    words[3] = words[3].substr(0, 4);
    EXPECT_EQ("QSO: " + JoinWords(words), "QSO: 14025 CW 2026-05-02 1504 W1AW 599 ALB K1ABC 599 SMI");
}

TEST_F(CabrilloTest, AnImportedLineCarryingTheHeaderMarkerStaysAQso) {
    messages_.ExpectMessage("Logging errors have been written to ", mrOk, 1, true);
    const std::vector<std::string> captions = {"ID",      "Operator", "Radio",    "KHz",     "Mode",
                                               "Date",    "UTC",      "SentCall", "SentRST", "SentQTH",
                                               "RcvdCall", "RcvdRST", "RcvdQTH"};
    Write(Home("other.log"), "QSO: 14025HDR:202E-QSO-Q\n"
                             "QSO: 7040 CW 2026-05-02 1504 W1AW 599 ALB K2XY 599 BRO\n");
    ASSERT_EQ(ImportCabrilloQsos(Home("other.log"), paths_.LogViewFile, captions, "", "None"), 2);
    TLogList list;
    TLogViewFile(paths_.LogViewFile, list).LoadLogViewFile();
    EXPECT_EQ(list.Items.size(), 2u);
    EXPECT_EQ(list.Captions, captions);

    // The resume checks the good line against the real header and takes out only the short one.
    TLogViewCore core(paths_, host_);
    const TResumeReport report = core.RunResumeCleanup();
    EXPECT_EQ(report.HeaderLines, 1);
    EXPECT_EQ(report.QsoLinesKept, 1);
    EXPECT_EQ(report.QsoLinesRemoved, 1);
}

TEST_F(CabrilloTest, FailedImportLeavesTheLogWhole) {
    Write(paths_.LogViewFile, "HDR:ID Radio \nQSO:1A Left\n");
    EXPECT_EQ(ImportCabrilloQsos(Home("missing.log"), paths_.LogViewFile, {"ID"}, "OP", "Left"), -1);
    SetRewriteFaultForTests([](TRewriteStage stage) { return stage != TRewriteStage::BeforeReplace; });
    EXPECT_EQ(ImportCabrilloQsos(DataFile("cabrillo_import.log"), paths_.LogViewFile, {"ID"}, "OP", "Left"), -1);
    EXPECT_EQ(ReadText(paths_.LogViewFile), "HDR:ID Radio \nQSO:1A Left\n");
}

TEST_F(CabrilloTest, OperatorAndRadioOfImportedLines) {
    const auto lines = CabrilloQsosAsLogLines({"QSO: 7040 CW 2026-05-02 1504 W1AW", "no qso"}, "K1ABC", "Right");
    EXPECT_EQ(lines, (std::vector<std::string>{"QSO:0A K1ABC Right 7040 CW 2026-05-02 150400 W1AW"}));
}

TEST_F(CabrilloTest, OverwriteWarningText) {
    Write(paths_.LogViewFile, "HDR:\n");
    const std::string text = CabrilloOverwriteWarning(paths_.LogViewFile, "VINDLE-QSO-PARTY");
    EXPECT_EQ(text.rfind("Log file " + paths_.LogViewFile + " for contest VINDLE-QSO-PARTY last modified ", 0), 0u);
    EXPECT_NE(text.find(" will be overwritten. Press Save As to save the file or Overwrite to overwrite the file or "
                        "Cancel to cancel the action."),
              std::string::npos);
}

}  // namespace
}  // namespace logging_test
