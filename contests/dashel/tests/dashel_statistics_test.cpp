// Dashel's statistics: every report of the fixture logs against its golden file, the dialog opened
// from the sprint's and the Rookie Roundup's menus over a log the module wrote live, and the one-minute
// share of 240 minutes.
#include "ModuleStatsScript.h"
#include "NameModuleHost.h"
#include "contests/dashel/DashelStatistics.h"

namespace {

using statstest::Child;
using statstest::Click;

const std::string kData = std::string(TEST_DATA) + "/statistics";

TEST(DashelStatistics, ReportsOfTheFixtureLogsMatchTheirGoldenFiles)
{
    // Sunday 00:10 on CW only with a QSO at 04:00, a station on two bands, a QTH with a digit, a 15 m
    // QSO with a new QTH, a call on no continent and a cut last line; Saturday on phone; nothing logged.
    statstest::ExpectGoldenReports(kData, {"sunday_cw.log", "saturday_phone.log", "empty.log"},
                                   dashel::StatisticsOptions(statstest::FixtureContinent));
}

TEST(DashelStatistics, SixtyProductiveMinutesAreAQuarterOfTheSprint)
{
    const std::string log = (std::filesystem::temp_directory_path() / ("dashel_minutes_" + std::to_string(::getpid()))).string();
    {
        std::ofstream out(log);
        for (int m = 0; m < 60; ++m)
            out << "QSO:" << m + 1 << "A N0CALL LEFT 14025 CW 2026-09-13 01" << (m < 10 ? "0" : "") << m
                << " N0CALL 1 BOB OH K" << m << "ZZ 5 JOE MA\n";
    }
    cfw::TStatisticsReports reports(log, dashel::StatisticsOptions(statstest::FixtureContinent));
    EXPECT_NE(reports.ReportText(cfw::srOneMinRates).find("Total productive minutes: 60 or 25% of total contest minutes"),
              std::string::npos);
    std::filesystem::remove(log);
}

class TDashelStatistics : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        frametest::App();
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Dashel")) << module.LastError();
    }
    std::string Picture() const { return std::string(MODULE_DIR) + "/../../tests/dashel-statistics"; }
};

TEST_F(TDashelStatistics, PrepareStatisticsOfTheSprintAndTheRookieRoundupSavesEveryReport)
{
    for (const std::string definition : {"NA_Sprint_CW.def", "Rookie_Roundup_CW.def"}) {
        ASSERT_TRUE(Open(definition, "N0CALL")) << definition;
        LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/sprint_cw.txt"));
        const std::string results = File("Logs/Results.txt");
        std::string saved, cleared;
        const auto run = statstest::RunStatistics(contest, "Prepare Statistics", Picture(), [&](TForm* form) {
            EXPECT_EQ(form->size(), QSize(612, 400));
            EXPECT_EQ(form->findChild<QCheckBox*>("ckbPointsBreakdown"), nullptr);
            EXPECT_EQ(form->findChild<QAbstractButton*>("bbPoints"), nullptr);
            EXPECT_EQ(statstest::ReportChecks(form),
                      (std::vector<std::string>{"Band/Score Summary", "Mult Breakdown", "QSOs by Location",
                                                "Unique Callsigns Worked", "Callsign Length Analysis", "Hourly Rate Summary",
                                                "Best 60/30/10 Minute Rates", "Best One Minute Rates"}));
            for (const char* button : {"bbBSPreview", "bbZHPreview", "bbQsosLoc", "bbUniqueCalls", "bbCallLength",
                                       "bbHourlyRate", "bbBestSixtyRate", "bbBestOneRate"}) {
                Click(form, button);
                EXPECT_FALSE(Child<QPlainTextEdit>(form, "moPreview")->toPlainText().isEmpty()) << button;
            }
            form->grab().save(QString::fromStdString(Picture() + "-dialog.png"));
            Child<QLineEdit>(form, "ebSaveTo")->setText(QString::fromStdString(results));
            Click(form, "bnCheckAll");
            Click(form, "bnProcess");
            Click(form, "bnProcess");
            saved = Read("Logs/Results.txt");
            Click(form, "bnClearAll");
            Click(form, "bnProcess");
            cleared = Read("Logs/Results.txt");
        });
        EXPECT_EQ(run.Titles.front(), "Select Statistics") << definition;
        EXPECT_EQ(run.Titles.size(), 4u) << definition;
        ASSERT_EQ(run.Viewed.size(), 3u);
        EXPECT_EQ(run.Viewed[1] + "\n", saved);
        EXPECT_EQ(cleared, "");
        // The reports of the module's own log, in the order of the boxes.
        const auto options = dashel::StatisticsOptions(statstest::FixtureContinent);
        cfw::TStatisticsReports reports(File("Logs/Test.log"), options);
        const size_t score = saved.find("Band Score Summary"), hourly = saved.find("Hourly Rate Summary (QSOs)"),
                     minutes = saved.find("The one minute rates were");
        EXPECT_TRUE(score < hourly && hourly < minutes) << saved;
        EXPECT_NE(saved.find(reports.ReportText(cfw::srHourlyRate)), std::string::npos) << saved;
        contest.CLOSECONTESTDATA();
    }
}

}  // namespace
