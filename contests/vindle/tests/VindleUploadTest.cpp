// County logs and upload sets: the county files in three forms from a log view file and from the
// same QSOs as a Cabrillo log, exact county and location matching, the short-form columns, the
// station data file read back by expat, the ADIF files by the tests' ADIF reader, the batch lines
// over a folder with blanks, and repeated runs.
#include <gtest/gtest.h>

#include <expat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AdifReader.h"
#include "contestframework/LogLines.h"
#include "contests/vindle/results/Countylogs.h"
#include "contests/vindle/results/Uploadfiles.h"

namespace vindletest {
namespace {

namespace fs = std::filesystem;
using namespace vindle;

// Reads in binary mode, so line ends are compared as they were written. A file that can't be
// opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the next line of a test reads it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test an empty output folder inside a scratch folder of its own process. The blank in
// "out folder" is deliberate input: a path written without quotes into the batch file would fall
// apart there.
class TUploadFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = (fs::temp_directory_path() / ("vindle_upload_" + std::to_string(::getpid()))).string();
        // Clears what an earlier process with the same id may have left after ending before
        // TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_ + "/out folder");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Out() const { return dir_ + "/out folder"; }
    // The files of the output folder with their text.
    std::map<std::string, std::string> Files() const
    {
        // The map sorts by file name, so the order in which the folder is listed doesn't matter.
        // Comparing two such maps finds a missing file, an extra file and changed text alike.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Out()))
            files[entry.path().filename().string()] = ReadAll(entry.path().string());
        return files;
    }
    std::string dir_;
};

// A mobile's log: ABC and ABCD are both counties, and the call holds ABC too.
const std::vector<std::string> kLogView = {
    "QSO:1A OP1 Left 7025 CW 2026-09-12 1400 W1ABC 599 ABCD K3AAA 599 KEN",
    "QSO:2A OP1 Left 14250 PH 2026-09-12 1410 W1ABC 59 ABC K3BBB 59 SUS 1",
    "QSO:3A OP1 Left 14025 CW 2026-09-12 1415 W1ABC 599 ABC K3CCC 599 NCC 1",
    "QSO:4A OP1 Left 14080 RY 2026-09-12 1420 W1ABC 599 ABCD K3DDD 599 NCC 1",
    "QSO:5A OP1 Left 3550 CW 2026-09-12 1425 W1ABC 599 XYZ K3EEE 599 KEN 0",
};

// Writes the QSOs of kLogView in both log formats, makes the county files from each, and expects
// the same text from both. Then it checks which calls landed in which file.
TEST_F(TUploadFiles, CountyLogsMatchTheirCountyExactlyInBothLogKinds)
{
    // The same QSOs as Cabrillo logs: the Cabrillo columns end with the received location, so the
    // transmitter field of the short form's tail follows them in a second file.
    std::string logView, cabrillo = "START-OF-LOG: 3.0\nCALLSIGN: W1ABC\n", withTail = cabrillo;
    for (const std::string& line : kLogView) {
        logView += line + "\r\n";
        const std::string columns = cfw::LogViewLineToCabrillo(line, 198);
        cabrillo += columns + "\n";
        // A log view line without the transmitter field has 13 fields and 12 blanks, so more than
        // 12 means the field is there. For QSO 2 the part from the last blank on, " 1", is
        // appended; QSO 1 gets nothing.
        withTail += columns + (std::count(line.begin(), line.end(), ' ') > 12 ? line.substr(line.rfind(' ')) : "") + "\n";
    }
    cabrillo += "END-OF-LOG:\n";
    withTail += "END-OF-LOG:\n";
    WriteAll(dir_ + "/log-tail.cbr", withTail);
    WriteAll(dir_ + "/log.lvf", logView);
    WriteAll(dir_ + "/log.cbr", cabrillo);
    for (TCountyLogKind kind : {TCountyLogKind::Cabrillo, TCountyLogKind::ShortForm}) {
        SCOPED_TRACE(kind == TCountyLogKind::Cabrillo ? "Cabrillo" : "short form");
        // Indexed by the log format itself, so this needs lfLogView and lfCabrillo to be 0 and 1.
        std::map<std::string, std::string> byKind[2];
        for (int format : {cfw::lfLogView, cfw::lfCabrillo}) {
            // Emptied before each pass; otherwise files of the previous format could stand in for
            // ones this pass failed to write.
            fs::remove_all(Out());
            fs::create_directories(Out());
            std::vector<std::string> paths;
            std::string error;
            // Only the short form uses the transmitter field, so it reads the log with the tail,
            // while the Cabrillo form reads the plain columns.
            const std::string cbr = kind == TCountyLogKind::ShortForm ? "/log-tail.cbr" : "/log.cbr";
            ASSERT_TRUE(WriteCountyLogs(dir_ + (format == cfw::lfLogView ? "/log.lvf" : cbr), format,
                                        {"ABC", "ABCD"}, Out(), kind, paths, error))
                << error;
            // One path per requested county, in the order of the request, named after the sent
            // call and the county.
            EXPECT_EQ(paths, (std::vector<std::string>{Out() + "/W1ABC_ABC.log", Out() + "/W1ABC_ABCD.log"}));
            byKind[format] = Files();
        }
        EXPECT_EQ(byKind[0], byKind[1]);
        const std::string abc = byKind[0]["W1ABC_ABC.log"], abcd = byKind[0]["W1ABC_ABCD.log"];
        // QSOs 2 and 3 were sent from ABC, QSOs 1 and 4 from ABCD. A search for ABC anywhere in
        // the line would also take the ABCD lines, and every other line through the call W1ABC.
        for (const char* call : {"K3BBB", "K3CCC"}) EXPECT_NE(abc.find(call), std::string::npos) << call;
        for (const char* call : {"K3AAA", "K3DDD"}) EXPECT_NE(abcd.find(call), std::string::npos) << call;
        // K3EEE was worked from XYZ, which was not requested, so it belongs in neither file.
        for (const char* call : {"K3AAA", "K3DDD", "K3EEE"}) EXPECT_EQ(abc.find(call), std::string::npos) << call;
        for (const char* call : {"K3BBB", "K3CCC", "K3EEE"}) EXPECT_EQ(abcd.find(call), std::string::npos) << call;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the file begins with the heading and a blank line.
        if (kind == TCountyLogKind::ShortForm)
            EXPECT_EQ(abc.rfind("Call Used: W1ABC               County: ABC\n\n", 0), 0u) << abc;
        else
            EXPECT_EQ(abcd.substr(0, 17), "QSO:  7025 CW 202") << abcd;
    }
    // One county chosen: only its file, and a second run gives the same file.
    fs::remove_all(Out());
    fs::create_directories(Out());
    std::vector<std::string> paths;
    std::string error;
    ASSERT_TRUE(WriteCountyLogs(dir_ + "/log.lvf", 0, {"ABCD"}, Out(), TCountyLogKind::Cabrillo, paths, error));
    const auto first = Files();
    ASSERT_TRUE(WriteCountyLogs(dir_ + "/log.lvf", 0, {"ABCD"}, Out(), TCountyLogKind::Cabrillo, paths, error));
    EXPECT_EQ(Files(), first);
    EXPECT_EQ(first.size(), 1u);
    // No sent call: nothing written.
    EXPECT_FALSE(WriteCountyLogs(dir_ + "/log.lvf", -1, {"ABC"}, Out(), TCountyLogKind::Cabrillo, paths, error));
    // The format passed is -1 instead of the 0 used for this same file above; the sent call is
    // then not found, and the caller gets this message.
    EXPECT_EQ(error, "ERROR:Could not find CallSent in the file");
    EXPECT_FALSE(WriteCountyLogs(dir_ + "/missing.lvf", 0, {"ABC"}, Out(), TCountyLogKind::Cabrillo, paths, error));
}

TEST(TShortForm, ColumnsAndTails)
{
    // The last column depends on the transmitter field and the mode. A 0 gives 0; a 1 gives 3 for
    // CW and 2 for phone, also when the mode is in small letters; RY with a 1, or a line without
    // the field, gets no tail. The frequency is right-aligned to five characters, but 1240000 is
    // kept whole and pushes the rest of the line to the right.
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"QSO:1A OP1 Left 7025 CW 2026-09-12 1400 W1ABC 599 ABC K3AAA 599 KEN 0",
         "2026-09-12 1400 CW  7025 K3AAA          599       KEN          0"},
        {"QSO:1A OP1 Left 7025 CW 2026-09-12 1400 W1ABC 599 ABC K3AAA 599 KEN 1",
         "2026-09-12 1400 CW  7025 K3AAA          599       KEN     1    3"},
        {"QSO:1A OP1 Left 14250 ph 2026-09-12 1400 W1ABC 59 ABC K3AAA 59 KEN 1",
         "2026-09-12 1400 ph 14250 K3AAA          59        KEN     1    2"},
        {"QSO:1A OP1 Left 14080 RY 2026-09-12 1400 W1ABC 599 ABC K3AAA 599 KEN 1",
         "2026-09-12 1400 RY 14080 K3AAA          599       KEN   "},
        {"QSO:1A OP1 Left 1240000 CW 2026-09-12 1400 W1ABC 599 ABC K3AAA 599 KEN",
         "2026-09-12 1400 CW 1240000 K3AAA          599       KEN   "},
    };
    for (const auto& c : cases) EXPECT_EQ(LogLineToShortForm(c.line, cfw::lfLogView), c.expected) << c.line;
    // The same QSO as a Cabrillo line.
    EXPECT_EQ(LogLineToShortForm("QSO:  7025 CW 2026-09-12 1400 W1ABC 599 ABC K3AAA 599 KEN 0", cfw::lfCabrillo),
              cases[0].expected);
}

// What expat reads of station_data.txt: per station its name and child elements.
std::vector<std::map<std::string, std::string>> ParseStationData(const std::string& text)
{
    // Shared by the three handlers through expat's user data pointer: the stations read so far,
    // the element last opened and the text gathered since the last tag.
    struct TState {
        std::vector<std::map<std::string, std::string>> stations;
        std::string element, value;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    // The handlers capture nothing, because expat takes plain function pointers; whatever they
    // need has to come through the data argument.
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<TState*>(data);
            s.element = name;
            // Drops the line breaks and indents between tags, which expat also reports as text.
            s.value.clear();
            if (s.element == "StationData") {
                s.stations.emplace_back();
                // Expat passes attributes as name and value in turn, ended by a null pointer,
                // hence the step of two.
                for (int i = 0; attributes[i]; i += 2)
                    if (std::string(attributes[i]) == "name") s.stations.back()["name"] = attributes[i + 1];
            }
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<TState*>(data);
            const std::string element = name;
            // Stores the text when a child element closes. An empty element is stored as "", so a
            // test can tell it from an element that is missing. The two container elements have no
            // value of their own.
            if (element != "StationData" && element != "StationDataFile" && !s.stations.empty())
                s.stations.back()[element] = s.value;
            s.value.clear();
        });
    // Expat may hand over one text in several pieces, for instance around an escaped &, so the
    // pieces are appended.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        static_cast<TState*>(data)->value.append(text, static_cast<size_t>(length));
    });
    // The last argument marks the end of the input, so an element left open counts as an error
    // too.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    EXPECT_TRUE(ok) << text;
    return state.stations;
}

// Five QSO rows from four locations, one of them with a name that can't be used, then a row
// without a QSO and a blank line. The small letters of "sus" test the sorting.
const char* const kGpsLog =
    "Name,Address1,Address2,Latitude,Longitude\r\n"
    "DE26,09/12/2026 14:00:05,From: K0MOB KEN (FM28),To: K1ABC 14025KHz CW,39.1N,75.5W\r\n"
    "DE26,09/12/2026 14:05:00,From: K0MOB KEN (FM28),To: K1DEF 7025KHz CW,39.1N,75.5W\r\n"
    "DE26,09/12/2026 14:30:00,From: K0MOB KEN (FM29),To: K1GHI 3573KHz FT,39.2N,75.5W\r\n"
    "DE26,09/12/2026 15:00:00,From: K0MOB sus (FM28),To: W9XYZ 14250KHz PH,38.8N,75.4W\r\n"
    "DE26,09/12/2026 15:10:00,From: K0MOB N/A (FM28),To: W9XYZ 14250KHz PH,38.8N,75.4W\r\n"
    "DE26,09/12/2026 15:20:00,Just a point\r\n"
    "\r\n";

TEST_F(TUploadFiles, GridChaseUploadSetFromAGpsLog)
{
    WriteAll(dir_ + "/gps.txt", kGpsLog);
    TUploadStation station;
    station.Call = "K0MOB";
    station.CqZone = 5;
    station.ItuZone = 8;
    // The county name is found in two steps: KEN gives Kent in the county list, and Kent gives
    // Kent County in the upload names.
    station.CountyList.Add("KEN=Kent");
    station.CountyList.Add("SUS=Sussex");
    station.UploadNames.Add("Kent=Kent County");
    std::string error;
    // The result counts the locations written: DE-KEN-FM28, DE-KEN-FM29 and DE-sus-FM28. Failure
    // is -1.
    ASSERT_EQ(PrepareGridChaseUpload(dir_ + "/gps.txt", Out(), station, error), 3);
    // The message is filled although the call succeeded, so a caller has to judge by the result
    // and not by an empty message. The QSO of the location left out still stands in
    // GridChaseQso.txt.
    EXPECT_EQ(error, "Locations left out (only letters, digits and - may name a location): DE-N/A-FM28");
    const auto files = Files();
    // Sorted without regard to case: KEN before sus.
    const auto stations = ParseStationData(files.at("station_data.txt"));
    ASSERT_EQ(stations.size(), 3u);
    // The station sets no DXCC number, so 291 is what it gets by default. State and grid come from
    // the first and third parts of the location name.
    EXPECT_EQ(stations[0], (std::map<std::string, std::string>{{"name", "DE-KEN-FM28"}, {"CALL", "K0MOB"},
                                                                {"CQZ", "5"}, {"DXCC", "291"}, {"GRIDSQUARE", "FM28"},
                                                                {"ITUZ", "8"}, {"US_COUNTY", "Kent County"},
                                                                {"US_STATE", "DE"}}));
    EXPECT_EQ(stations[1].at("name"), "DE-KEN-FM29");
    EXPECT_EQ(stations[2].at("name"), "DE-sus-FM28");
    EXPECT_EQ(stations[2].at("US_COUNTY"), "");  // not in the upload names
    std::string header;
    // The time keeps its seconds (14:00:05 becomes 140005), the date 09/12/2026 becomes 20260912,
    // and 14025KHz becomes 14.025 in MHz.
    const auto ken = ParseAdif(files.at("DE-KEN-FM28.adi"), header);
    EXPECT_EQ(header, "");
    EXPECT_EQ(ken, (std::vector<TAdifRecord>{
                       {{"FREQ", "14.025"}, {"MODE", "CW"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "140005"},
                        {"CALL", "K1ABC"}},
                       {{"FREQ", "7.025"}, {"MODE", "CW"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "140500"},
                        {"CALL", "K1DEF"}}}));
    EXPECT_EQ(ParseAdif(files.at("DE-KEN-FM29.adi"), header)[0][0], (std::pair<std::string, std::string>{"FREQ", "3.573"}));
    EXPECT_EQ(ParseAdif(files.at("DE-sus-FM28.adi"), header).size(), 1u);
    // One batch line per location, every path in double quotes.
    EXPECT_EQ(files.at("TQSLBatch.txt"),
              "tqsl.exe -x -l DE-KEN-FM28 \"" + Out() + "/DE-KEN-FM28.adi\" 2>\"" + Out() + "/results-DE-KEN-FM28.txt\"\n"
              "tqsl.exe -x -l DE-KEN-FM29 \"" + Out() + "/DE-KEN-FM29.adi\" 2>\"" + Out() + "/results-DE-KEN-FM29.txt\"\n"
              "tqsl.exe -x -l DE-sus-FM28 \"" + Out() + "/DE-sus-FM28.adi\" 2>\"" + Out() + "/results-DE-sus-FM28.txt\"\n");
    // Every non-blank line after the header is a line of the QSO list; no QSO, a single blank.
    EXPECT_EQ(files.at("GridChaseQso.txt"),
              "DE-KEN-FM28 14.025 CW 20260912 140005 K1ABC\nDE-KEN-FM28 7.025 CW 20260912 140500 K1DEF\n"
              "DE-KEN-FM29 3.573 FT 20260912 143000 K1GHI\nDE-sus-FM28 14.250 PH 20260912 150000 W9XYZ\n"
              "DE-N/A-FM28 14.250 PH 20260912 151000 W9XYZ\n \n");
    // A second run gives the same files.
    ASSERT_EQ(PrepareGridChaseUpload(dir_ + "/gps.txt", Out(), station, error), 3);
    // Equal maps show that a second run replaces the files; appending would double the records and
    // the batch lines.
    EXPECT_EQ(Files(), files);
    // An unset zone, or a GPS log that can't be read: one message, nothing written.
    fs::remove_all(Out());
    fs::create_directories(Out());
    // The CQ zone stays 5, so one unset zone is enough to refuse the upload.
    station.ItuZone = 0;
    EXPECT_EQ(PrepareGridChaseUpload(dir_ + "/gps.txt", Out(), station, error), -1);
    EXPECT_EQ(error, "ERROR:Choose the CQ zone and the ITU zone of the station first");
    EXPECT_EQ(PrepareGridChaseUpload(dir_ + "/none.txt", Out(), station, error), -1);
    EXPECT_TRUE(Files().empty());
}

TEST(TUploadRecords, StationLocationsAndMatching)
{
    const TStationLocation grid("DE-KEN-FM28", "K0MOBILESTATION", "Kent County", 5, 8, 291);
    // The call is cut to 12 characters: the 15 of K0MOBILESTATION end at K0MOBILESTAT.
    EXPECT_EQ(grid.Call, "K0MOBILESTAT");
    EXPECT_EQ(grid.State, "DE");
    EXPECT_EQ(grid.Grid, "FM28");
    EXPECT_TRUE(grid.HasGrid);
    const TStationLocation county("DE-KEN", "K0MOB", "", 5, 8, 1);
    // A name of only two parts leaves a single blank as its grid, not an empty string, so HasGrid
    // is the thing to ask. Without a grid the GRIDSQUARE element is left out altogether.
    EXPECT_EQ(county.Grid, " ");
    EXPECT_FALSE(county.HasGrid);
    EXPECT_EQ(StationDataText({county}).find("GRIDSQUARE"), std::string::npos);
    // By character code "a" comes after "B", so this holds only if case is ignored.
    EXPECT_TRUE(CompareStationLocations(TStationLocation("DE-alfa", "", "", 1, 1, 1),
                                        TStationLocation("DE-BRAV", "", "", 1, 1, 1)));
    // A location goes to its own file, never to one whose name merely contains it.
    const std::vector<std::string> paths = {"/x/AZ-ABC.adi", "/x/AZ-AB.adi"};
    EXPECT_EQ(FindLocationPath("AZ-AB", paths), 1);
    EXPECT_EQ(FindLocationPath("AZ-ABC", paths), 0);
    EXPECT_EQ(FindLocationPath("AZ-A", paths), -1);
    // The location name goes without quotes into the batch line and also forms file names, so
    // blanks, slashes, quotes and shell characters must be refused, as must an empty name.
    for (const char* bad : {"", "DE-A B", "DE-A/B", "DE-\"x", "DE-$(x)"}) EXPECT_FALSE(IsSafeLocationName(bad)) << bad;
    EXPECT_TRUE(IsSafeLocationName("DE-KEN-FM28"));
    EXPECT_EQ(GpsLogLineToGridChaseQso("DE26,09/12/2026 14:00:05"), " ");
    // A portable call stays one file name; county names with XML's own characters are escaped.
    EXPECT_EQ(CountyLogPath("/x", "K0MOB/M", "KEN"), "/x/K0MOB-M_KEN.log");
    // Goes through the parser and back: an unescaped & or < would make expat fail, and a name
    // escaped twice would come back changed.
    const auto stations = ParseStationData(StationDataText({TStationLocation("DE-AB", "K0MOB", "Smith & <Co>", 5, 8, 291)}));
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].at("US_COUNTY"), "Smith & <Co>");
    // Without a grid in brackets there is no location at all, rather than one made of the county
    // alone.
    EXPECT_EQ(CountyGridOfLocation("From: K0MOB KEN"), "");
}

// Unlike the county logs, the upload set is given no counties; it finds them in the log, so XYZ
// gets a file too.
TEST_F(TUploadFiles, CountyUploadSetFromTheLog)
{
    std::string log;
    for (const std::string& line : kLogView) log += line + "\n";
    WriteAll(dir_ + "/log.lvf", log);
    TCountyUploadSetup setup;
    setup.ContestShortName = "DE-QSO-PARTY";
    setup.Station.CqZone = 5;
    setup.Station.ItuZone = 8;
    setup.Station.Dxcc = kDxccCanada;
    setup.Station.CountyList.Add("ABC=Alpha");
    setup.Station.UploadNames.Add("Alpha=Alpha County");
    // These follow the log's columns from the frequency to the received report, with SRX_STRING
    // for the received location. The transmitter field at the end of some lines has no tag.
    for (const char* name : {"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "RST_SENT", "MY_CNTY", "CALL",
                             "RST_RCVD"})
        setup.Tags.emplace_back(name, false, false);
    setup.Tags.emplace_back("SRX_STRING", true, true);
    std::vector<std::string> paths;
    std::string error;
    ASSERT_TRUE(WriteCountyUploadSet(dir_ + "/log.lvf", cfw::lfLogView, Out(), setup, paths, error)) << error;
    // Ordered by location name and not by first appearance, since the log starts with ABCD.
    EXPECT_EQ(paths, (std::vector<std::string>{Out() + "/DE-ABC.adi", Out() + "/DE-ABCD.adi", Out() + "/DE-XYZ.adi"}));
    const auto files = Files();
    const auto stations = ParseStationData(files.at("station_data.txt"));
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(stations[0].at("US_COUNTY"), "Alpha County");
    EXPECT_EQ(stations[0].at("DXCC"), "1");
    // The setup names no call, so this one was taken from the log's sent call.
    EXPECT_EQ(stations[0].at("CALL"), "W1ABC");
    EXPECT_EQ(stations[0].count("GRIDSQUARE"), 0u);
    std::string header;
    const auto abc = ParseAdif(files.at("DE-ABC.adi"), header);
    ASSERT_EQ(abc.size(), 2u);
    const auto abcd = ParseAdif(files.at("DE-ABCD.adi"), header);
    ASSERT_EQ(abcd.size(), 2u);
    // Returns the first value with that name, or "?" when the record lacks the field, which keeps
    // a missing field apart from an empty one.
    auto field = [](const TAdifRecord& r, const std::string& name) {
        for (const auto& [n, v] : r)
            if (n == name) return v;
        return std::string("?");
    };
    // Records keep the order of the log: K3BBB is the first QSO from ABC, while K3AAA and K3DDD
    // are the two from ABCD.
    EXPECT_EQ(field(abc[0], "CALL"), "K3BBB");
    EXPECT_EQ(field(abcd[0], "CALL"), "K3AAA");
    EXPECT_EQ(field(abcd[1], "CALL"), "K3DDD");
    EXPECT_NE(files.at("TQSLBatch.txt").find("tqsl.exe -x -l DE-ABCD \"" + Out() + "/DE-ABCD.adi\""), std::string::npos);
    ASSERT_TRUE(WriteCountyUploadSet(dir_ + "/log.lvf", cfw::lfLogView, Out(), setup, paths, error));
    EXPECT_EQ(Files(), files);
    // An unset zone: one message and nothing written.
    fs::remove_all(Out());
    fs::create_directories(Out());
    // Only the CQ zone is cleared here; the ITU zone is still 8.
    setup.Station.CqZone = 0;
    EXPECT_FALSE(WriteCountyUploadSet(dir_ + "/log.lvf", cfw::lfLogView, Out(), setup, paths, error));
    EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace vindletest
