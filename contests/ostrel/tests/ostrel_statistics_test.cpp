// Ostrel's statistics: every report of the fixture logs against its golden file, the dialog opened
// from the module's menu over a log the module wrote live, and the one-minute share of 1440 minutes.
#include "ModuleStatsScript.h"
#include "NameModuleHost.h"
#include "contests/ostrel/OstrelStatistics.h"

namespace {

using statstest::Child;
using statstest::Click;

const std::string kData = std::string(TEST_DATA) + "/statistics";

TEST(OstrelStatistics, ReportsOfTheFixtureLogsMatchTheirGoldenFiles)
{
    // Saturday 12:03 with every kind of exchange, a 6 m QSO, a call on no continent and a cut last
    // line; Sunday 03:00 on phone only; Saturday 11:59; a weekday; nothing logged.
    statstest::ExpectGoldenReports(kData, {"saturday.log", "sunday_phone.log", "early.log", "weekday.log", "empty.log"},
                                   ostrel::StatisticsOptions(statstest::FixtureContinent));
    // A log that cannot be opened reads as one without QSO lines.
    const auto options = ostrel::StatisticsOptions(statstest::FixtureContinent);
    EXPECT_EQ(statstest::AllReports(kData + "/no such folder/Test.log", options), statstest::AllReports(kData + "/empty.log", options));
}

TEST(OstrelStatistics, PointCategoriesOfTheLinesOwnExchanges)
{
    struct TCase {
        const char* sent;
        const char* call;
        const char* received;
        ostrel::TPointCategory category;
        int points;
    } cases[] = {
        {"08", "K1ZZ", "08", ostrel::pcSZ, 1},      {"08", "DL1ABC", "08", ostrel::pcSZDC, 1},
        {"08", "VE3AB", "04", ostrel::pcDZSC, 3},   {"08", "DL1ABC", "28", ostrel::pcDZDC, 5},
        {"08", "W1AW", "ARRL", ostrel::pcHQ, 1},    {"08", "OH2R", "R1", ostrel::pcHQ, 1},
        {"08", "4U1ITU", "AC", ostrel::pcHQ, 1},    {"AC", "DL1ABC", "28", ostrel::pcHQ, 1},
        {"08", "OA4O", "RCP-OA", ostrel::pcHQ, 1},  {"08", "QQ2XX", "15", ostrel::pcDZDC, 5},
    };
    for (const auto& c : cases) {
        cfw::TQsoLine line;
        line.Assign(std::string("QSO:1A N0CALL LEFT 14025 CW 2026-07-11 1200 N0CALL 599 ") + c.sent + "  " + c.call +
                    " 599 " + c.received + " ");
        EXPECT_EQ(ostrel::PointCategoryOfLine(line, statstest::FixtureContinent), c.category) << c.call << " " << c.received;
        EXPECT_EQ(ostrel::PointsOfCategory(c.category), c.points) << c.call;
    }
}

TEST(OstrelStatistics, ProductiveMinutesAreAShareOf1440)
{
    for (const int minutes : {1440, 1439}) {
        const std::string log = (std::filesystem::temp_directory_path() / ("ostrel_minutes_" + std::to_string(::getpid()))).string();
        {
            std::ofstream out(log);
            for (int m = 0; m < minutes; ++m) {
                const int t = 12 * 60 + m;
                char when[32];
                std::snprintf(when, sizeof when, "2026-07-%02d %02d%02d", 11 + t / 1440, t / 60 % 24, t % 60);
                out << "QSO:" << m + 1 << "A N0CALL LEFT 14025 CW " << when << " N0CALL 599 08  K" << m << "ZZ 599 08 \n";
            }
        }
        cfw::TStatisticsReports reports(log, ostrel::StatisticsOptions(statstest::FixtureContinent));
        const std::string text = reports.ReportText(cfw::srOneMinRates);
        const std::string share = std::to_string(minutes) + " or " + (minutes == 1440 ? "100%" : "99%");
        EXPECT_NE(text.find("Total productive minutes: " + share + " of total contest minutes"), std::string::npos) << text;
        std::filesystem::remove(log);
    }
}

class TOstrelStatistics : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        frametest::App();
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Ostrel")) << module.LastError();
        ASSERT_TRUE(Open("IARU_HF.def", "N0CALL"));
    }
    std::string Picture() const { return std::string(MODULE_DIR) + "/../../tests/ostrel-statistics"; }
};

TEST_F(TOstrelStatistics, PrepareStatisticsPreviewsAndSavesTheLogTheModuleWrote)
{
    LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    const namehost::TScore score = Scores();
    ASSERT_GT(score.Total, 0);
    const std::string results = File("Logs/Results.txt");
    Write("Logs/Results.txt", "an older report\n");
    std::string preview, saved, cleared;
    const auto run = statstest::RunStatistics(contest, "Prepare Statistics", Picture(), [&](TForm* form) {
        EXPECT_EQ(form->size(), QSize(612, 414));
        EXPECT_EQ(statstest::ReportChecks(form),
                  (std::vector<std::string>{"Band/Score Summary", "Mult Breakdown", "Points Breakdown", "QSOs by Location",
                                            "Unique Callsigns Worked", "Callsign Length Analysis", "Hourly Rate Summary",
                                            "Best 60/30/10 Minute Rates", "Best One Minute Rates"}));
        // Every preview, its box unchecked; the last one shown is the points breakdown.
        for (const char* button : {"bbBSPreview", "bbZHPreview", "bbQsosLoc", "bbUniqueCalls", "bbCallLength",
                                   "bbHourlyRate", "bbBestSixtyRate", "bbBestOneRate", "bbPoints"}) {
            Click(form, button);
            EXPECT_FALSE(Child<QPlainTextEdit>(form, "moPreview")->toPlainText().isEmpty()) << button;
        }
        EXPECT_EQ(Child<QGroupBox>(form, "gbPreview")->title().toStdString(), "  Preview Points Breakdown  ");
        preview = Child<QPlainTextEdit>(form, "moPreview")->toPlainText().toStdString();
        form->grab().save(QString::fromStdString(Picture() + "-dialog.png"));

        Child<QLineEdit>(form, "ebSaveTo")->setText(QString::fromStdString(results));
        Click(form, "bnCheckAll");
        Click(form, "bnProcess");
        Click(form, "bnProcess");  // the second run replaces the first
        saved = Read("Logs/Results.txt");
        Click(form, "bnClearAll");
        Click(form, "bnProcess");
        cleared = Read("Logs/Results.txt");
    });
    EXPECT_EQ(run.Titles, (std::vector<std::string>{"Statistics Selection Dialog", "Results of Log Analysis",
                                                    "Results of Log Analysis", "Results of Log Analysis"}));
    EXPECT_EQ(cleared, "");
    ASSERT_EQ(run.Viewed.size(), 3u);
    EXPECT_EQ(run.Viewed[1] + "\n", saved);
    EXPECT_EQ(run.Viewed[2], "");
    EXPECT_NE(preview.find("Band Points Summary"), std::string::npos);

    // The reports score the log as the module scored it live.
    EXPECT_NE(saved.find("    Final Score = " + std::to_string(score.Total) + "\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("an older report"), std::string::npos);
    const size_t totals = saved.find(" Totals");
    ASSERT_NE(totals, std::string::npos);
    std::istringstream row(saved.substr(totals + 7));
    int raw = 0, valid = 0, points = 0, hq = 0, zones = 0;
    row >> raw >> valid >> points >> hq >> zones;
    EXPECT_EQ(points, score.Cw + score.Ph);
    EXPECT_EQ(hq + zones, score.Mults);
}

}  // namespace
