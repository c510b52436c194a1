// The statistics reports over small fixture logs against their golden files, and the rate engines'
// windows, ties, log forms and productive-minute shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The best window of one length by the plain count back from every QSO, the rule the analyzer keeps.
struct TBestWindow {
    int count = 0;
    int64_t end = 0;
};

TBestWindow CountBackFromEveryQso(const std::vector<int64_t>& t, int minutes)
{
    TBestWindow best;
    for (size_t i = 0; i < t.size(); ++i) {
        const int64_t start = t[i] - minutes;
        if (start < t[0]) continue;
        int count = 0;
        for (size_t j = i + 1; j-- > 0 && t[j] >= start;) ++count;
        if (count > best.count) best = {count, t[i]};
    }
    return best;
}

// The QSO line of a log view at a minute after 2026-01-10 23:30, so that a log can run over midnight.
std::string QsoLineAt(int id, int offset)
{
    const int m = 23 * 60 + 30 + offset;
    char line[120];
    std::snprintf(line, sizeof line, "QSO:%dA OP LEFT 14025 CW 2026-01-%02d %02d%02d W5XYZ TOM TX K1ABC BOB MA", id,
                  10 + m / 1440, m / 60 % 24, m % 60);
    return line;
}

TEST_F(TStatsFiles, BestWindowsAreThoseOfTheCountBackFromEveryQso)
{
    struct TCase {
        std::vector<int> minutes;
        int sixty = -1;  // the best sixty-minute count and the minute it closes at, where the case is about them
        int sixtyEnd = 0;
    };
    std::vector<TCase> cases = {
        {{}, 0, -1},
        {{0}, 0, -1},
        // A window exactly sixty minutes long holds both ends.
        {{0, 60}, 2, 60},
        {{0, 10, 30, 60, 61}, 4, 60},
        // Equal times at both ends of the window, and three at its close.
        {{0, 0, 0, 60, 60, 60}, 6, 60},
        {{0, 59, 60, 61, 120, 120, 121}, 4, 120},
        // One minute only: no window spans.
        {{5, 5, 5, 5}, 0, -1},
        // Two equal best windows: the one closing first stays.
        {{0, 50, 60, 100, 170, 180}, 3, 60},
        // Out of order: the count back stops at the first line before the window's start.
        {{0, 10, 20, 10, 0, 30, 60, 45, 70}, 7, 60},
        {{30, 0, 40, 10, 100, 5, 95, 90}},
        {{0, 70, 20, 65, 130, 131, 60, 140}},
        {{0, 100, 150, 90, 95, 160, 40, 161}},
    };
    // Logs mostly in time order with steps back of up to an hour and a half, some runs of equal minutes.
    uint32_t seed = 20261219;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (int k = 0; k < 300; ++k) {
        TCase c;
        int at = next(20);
        for (int q = next(60); q > 0; --q) {
            at += next(4);
            c.minutes.push_back(next(8) == 0 ? std::max(0, at - next(90)) : at);
        }
        cases.push_back(c);
    }
    // The log file gives the analyzer its form; each case's lines are handed over in their order.
    const std::string form = WriteLog("form.log", QsoLineAt(1, 0) + "\n");
    for (const auto& c : cases) {
        std::string where = "minutes:";
        cfw::TRateAnalyzer analyzer(form);
        cfw::TQsoLine line;
        for (size_t q = 0; q < c.minutes.size(); ++q) {
            where += " " + std::to_string(c.minutes[q]);
            line.Assign(QsoLineAt(static_cast<int>(q) + 1, c.minutes[q]));
            ASSERT_TRUE(analyzer.AddQsoLine(line)) << line.Text();
        }
        analyzer.Analyze();
        for (const cfw::TRatePeriod* p : {&analyzer.Ten(), &analyzer.Thirty(), &analyzer.Sixty()}) {
            const TBestWindow want = CountBackFromEveryQso(analyzer.Times(), p->Minutes);
            EXPECT_EQ(p->BestCount, want.count) << p->Minutes << " " << where;
            EXPECT_EQ(p->End, want.end) << p->Minutes << " " << where;
            EXPECT_EQ(p->Start, want.count > 0 ? want.end - p->Minutes : 0) << p->Minutes << " " << where;
            EXPECT_EQ(p->Rate, want.count * 60 / p->Minutes) << p->Minutes << " " << where;
        }
        if (c.sixty >= 0) {
            EXPECT_EQ(analyzer.Sixty().BestCount, c.sixty) << where;
            if (c.sixty > 0) EXPECT_EQ(analyzer.Sixty().End, analyzer.Times().front() + c.sixtyEnd - c.minutes.front()) << where;
        }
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
