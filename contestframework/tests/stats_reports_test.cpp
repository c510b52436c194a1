// The statistics reports over small fixture logs against their golden files, and the rate engines'
// windows, ties, log forms and productive-minute shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "contestframework/FwMessages.h"
#include "contestframework/StatReports.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Data(const std::string& name) { return std::string(STATS_TEST_DATA) + "/" + name; }

// Continents of the fixture calls by their first letters.
int FixtureContinent(std::string_view call)
{
    if (call.empty()) return 0;
    switch (std::toupper(static_cast<unsigned char>(call[0]))) {
    case 'K': case 'N': case 'W': case 'A': case 'V': return 1;
    case 'D': return 3;
    case 'J': return 4;
    case 'Z': return 5;
    default: return 0;
    }
}

class TStatsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("stats_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                           "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        cfw::SetFwMessageHookForTests([this](const std::string& text, const std::string&) { messages.push_back(text); });
    }
    void TearDown() override
    {
        cfw::SetFwMessageHookForTests(nullptr);
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string WriteLog(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    // Every report the options offer, appended in their order.
    std::string AllReports(const std::string& log, const cfw::TStatisticsOptions& options, const std::string& contest,
                           int* skipped = nullptr)
    {
        const std::string out = Path("out.txt");
        fs::remove(out);
        cfw::TStatisticsReports reports(log, options, contest);
        for (auto r : options.Reports) reports.Write(r, out);
        if (skipped) *skipped = reports.SkippedLines();
        return ReadAll(out);
    }

    fs::path dir;
    std::vector<std::string> messages;
};

cfw::TStatisticsOptions WithContinents(cfw::TStatisticsOptions o)
{
    o.CallContinent = FixtureContinent;
    return o;
}

TEST_F(TStatsFiles, ReportsOfTheFixtureLogsMatchTheirGoldenFiles)
{
    struct TCase {
        const char* log;
        cfw::TStatisticsOptions options;
        const char* contest;
        const char* golden;
        int skipped;
    } cases[] = {
        {"party.log", WithContinents(cfw::PartyStatisticsOptions()), "Test Name Party", "party.txt", 1},
        {"sunday.log", WithContinents(cfw::PartyStatisticsOptions()), "Test Name Party", "sunday.txt", 0},
        {"empty.log", WithContinents(cfw::PartyStatisticsOptions()), "Test Name Party", "empty.txt", 0},
        {"party.log", cfw::CallMultStatisticsOptions(), "CWops Test", "calls.txt", 1},
        {"party.log", cfw::CallMultStatisticsOptions(), "CWops Open", "calls_open.txt", 1},
        {"empty.log", cfw::CallMultStatisticsOptions(), "CWops Test", "calls_empty.txt", 0},
        {"fieldday.log", WithContinents(cfw::FieldDayStatisticsOptions(2)), "Field Day", "fieldday.txt", 0},
    };
    const bool update = std::getenv("STATS_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : cases) {
        int skipped = -1;
        const std::string text = AllReports(Data(c.log), c.options, c.contest, &skipped);
        if (update) std::ofstream(Data(c.golden), std::ios::binary) << text;
        EXPECT_EQ(text, ReadAll(Data(c.golden))) << c.golden;
        EXPECT_EQ(skipped, c.skipped) << c.golden;
    }
    // Only the best-rate report of a log without QSO lines has something to say.
    EXPECT_EQ(messages, std::vector<std::string>(2, "Error: File is not a valid log file for this process"));
}

TEST_F(TStatsFiles, ReportsAppendAndAnUnwritableFileReceivesNothing)
{
    const std::string out = WriteLog("kept.txt", "earlier\n");
    cfw::TStatisticsReports reports(Data("party.log"), cfw::PartyStatisticsOptions());
    reports.WriteUniqueCalls(out);
    EXPECT_EQ(ReadAll(out), "earlier\n\nNumber of Unique Calls Worked: 11\n\n");
    reports.WriteUniqueCalls(Path("missing/folder/out.txt"));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(TStatsFiles, LogFormIsReadFromTheRadioWordOfTheFirstQsoLine)
{
    const std::string cabrillo = "QSO: 14025 CW 2026-01-10 1800 W5XYZ 599 TX WRIGHT 599 MA\n";
    struct TCase {
        const char* text;
        int form;
    } cases[] = {
        {"QSO:1A OP LEFT 14025 CW 2026-01-10 1800 W5XYZ TOM TX K1ABC BOB MA\n", cfw::slfLogView},
        {"HDR:\nQSO:1A OP Right 14025 CW 2026-01-10 1800 W5XYZ TOM TX K1ABC BOB MA\n", cfw::slfLogView},
        // A call that merely holds the radio word does not make a Cabrillo log a log view.
        {"QSO: 14025 CW 2026-01-10 1800 W5XYZ 599 TX WRIGHT 599 MA\nQSO:2A OP LEFT x\n", cfw::slfCabrillo},
        {"HDR: nothing else\n", cfw::slfNone},
    };
    for (const auto& c : cases) EXPECT_EQ(cfw::DetectLogForm(WriteLog("form.log", c.text)), c.form) << c.text;
    EXPECT_EQ(cfw::DetectLogForm(Path("no-such.log")), cfw::slfNone);

    // The best-rate report reads a Cabrillo log's own date and time words.
    std::string log;
    for (int m = 0; m <= 10; ++m) log += "QSO: 14025 CW 2026-01-10 18" + std::string(m < 10 ? "0" : "") + std::to_string(m) + " W5XYZ 599 TX WRIGHT 599 MA\n";
    cfw::TStatisticsReports reports(WriteLog("cab.log", log), cfw::PartyStatisticsOptions());
    EXPECT_NE(reports.ReportText(cfw::srSixtyMinRates).find("from: 2026-01-10 1800  to 2026-01-10 1810 66 QSOs/hr"),
              std::string::npos);
}

std::string LogOfTimes(const std::vector<std::string>& times)
{
    std::string log;
    int id = 1;
    for (const auto& t : times)
        log += "QSO:" + std::to_string(id++) + "A OP LEFT 14025 CW 2026-01-10 " + t + " W5XYZ TOM TX K1ABC BOB MA\n";
    return log;
}

TEST_F(TStatsFiles, BestWindowsCountBothEndsKeepTheFirstOfEqualCountsAndNeedAWholeSpan)
{
    struct TCase {
        std::vector<std::string> times;
        std::string tenLine;
    } cases[] = {
        // Ten QSOs from 18:00 to 18:10: the window closing at the last one holds all ten.
        {{"1800", "1801", "1802", "1803", "1804", "1805", "1806", "1807", "1808", "1810"},
         "Best 10 minute period from: 2026-01-10 1800  to 2026-01-10 1810 60 QSOs/hr"},
        // Two windows of two QSOs: the one closing earlier stays.
        {{"1800", "1810", "1830", "1840"}, "Best 10 minute period from: 2026-01-10 1800  to 2026-01-10 1810 12 QSOs/hr"},
        // A span under ten minutes offers no window.
        {{"1800", "1805", "1809"}, "Best 10 minute period from: 1899-12-30 0000  to 1899-12-30 0000 0 QSOs/hr"},
        // Out of order: the backward count stops at the first line before the window.
        {{"1800", "1820", "1815", "1825", "1826"}, "Best 10 minute period from: 2026-01-10 1815  to 2026-01-10 1825 18 QSOs/hr"},
    };
    for (const auto& c : cases) {
        cfw::TRateAnalyzer analyzer(WriteLog("rates.log", LogOfTimes(c.times)));
        cfw::ForEachQsoLine(Path("rates.log"), [&](const cfw::TQsoLine& l) { analyzer.AddQsoLine(l); });
        analyzer.Analyze();
        EXPECT_EQ(analyzer.Ten().Line(), c.tenLine);
    }
}

cfw::TStatisticsOptions OfThirteenWords(cfw::TStatisticsOptions o)
{
    o.LogWords = 13;
    return o;
}

TEST_F(TStatsFiles, ProductiveMinutesAreAShareOfTheContestMinutes)
{
    std::vector<std::string> times;
    for (int m = 0; m < 800; ++m) {
        char t[8];
        std::snprintf(t, sizeof t, "%02d%02d", m / 60 % 24, m % 60);
        times.push_back(t);
    }
    const std::string log = WriteLog("minutes.log", LogOfTimes(times));
    struct TCase {
        cfw::TStatisticsOptions options;
        const char* last;
    } cases[] = {
        {cfw::PartyStatisticsOptions(), "Total productive minutes: 800 or 111% of total contest minutes \n"},
        {OfThirteenWords(cfw::FieldDayStatisticsOptions(1)), "Total productive minutes: 800 or 55% of total contest minutes \n"},
        {cfw::CallMultStatisticsOptions(), " 1 QSO's/min   800 times.\n\n"},
    };
    for (const auto& c : cases) {
        const std::string text = cfw::TStatisticsReports(log, c.options).ReportText(cfw::srOneMinRates);
        EXPECT_EQ(text.substr(text.size() - std::string(c.last).size()), c.last);
    }
}

}  // namespace
