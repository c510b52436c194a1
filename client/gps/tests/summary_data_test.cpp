// The summary data file after a scripted contest through the state QSO party module and the call
// database module of the demo installation.
#include <fstream>
#include <sstream>

#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/contesthost/Contestlib.h"

namespace {

#ifdef VINDLE_MODULE

class SummaryDataTest : public DupeHostTest {
protected:
    std::string Line(const std::string& key) const {
        const size_t at = text_.find("\r\n" + key + "=");
        if (at == std::string::npos) return "(none)";
        const size_t start = at + key.size() + 3;
        return text_.substr(start, text_.find("\r\n", start) - start);
    }
    std::string text_;
};

TEST_F(SummaryDataTest, CountsAndEntrantLinesAfterAScriptedContest) {
    std::filesystem::remove_all(home_);
    std::filesystem::copy(TOVRA_DEMO_DIR, home_, std::filesystem::copy_options::recursive);
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=OFF\nDUPING_DLL=Dupestore.dll\n");
    Write("TovraClient.rst", "USER_INSIDE_OUTSIDE=OUTSIDE\nUSER_MOBILE_FIXED=FIXED\nUSER_CLASS=SINGLE-OP\n"
                             "USER_POWER=LOW\n");
    Copy(VINDLE_MODULE, "ContestDefns/Vindle.so");
    Copy(RealDupestore(), "Dupestore/Dupestore.so");
    TTovraClientApp app;
    ASSERT_TRUE(app.RunStartupCheck());
    app.SetContestName("Delaware QSO Party");
    ASSERT_TRUE(app.OpenContest());
    ASSERT_TRUE(app.OpenDupeData());
    app.User.CallUsed = "K2OUT";
    app.User.Club = "Hill Club";
    app.ApplyOperatorClass();
    app.ApplyQsoPointsDivisor();
    app.ApplyQsoPointAdders();
    app.ApplySentCall();
    app.UpdateSentExchange("599 NY");
    const struct {
        int64_t Hz;
        const char* Mode;
        const char* Entry;
    } qsos[] = {{14025000, "CW", "K3AAA 599 KEN"}, {14030000, "CW", "K3BBB 599 NCC"},
                {7040000, "CW", "K3CCC 599 KEN"},  {3540000, "CW", "K3DDD 599 SUS"},
                {14250000, "USB", "K3AAA 59 KEN"}, {14085000, "RTTY", "K3EEE 599 NCC"}};
    for (const auto& q : qsos) {
        SetLoggingRadio(app, 1, q.Hz, q.Mode);
        TModuleBuffer<200> logLine, csvLine, networkMessage;
        bool ok = false;
        int count = 1;
        app.LogQso("K2OUT 599 NY:2026-09-12 181000", q.Entry, logLine, csvLine, networkMessage, false, ok, count, 0);
        ASSERT_TRUE(ok) << q.Entry;
    }
    for (int pass = 0; pass < 2; ++pass) {  // written twice: emptied first, the same lines
        ASSERT_TRUE(app.WriteSummaryData());
        std::ifstream in(app.GetSummaryDataFileName(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        text_ = "\r\n" + text.str();
    }
    EXPECT_EQ(app.GetSummaryDataFileName(), Path("Dupestore/zzzTallet.txt"));
    EXPECT_EQ(Line("CALLUSED"), "K2OUT");
    EXPECT_EQ(Line("USER_IS_INSIDE"), "NO");
    EXPECT_EQ(Line("INSTATE_CLUB"), "(none)");
    const int cw20 = app.GetWorkedStationCountOnBandMode(20, "CW");
    const int ry20 = app.GetWorkedStationCountOnBandMode(20, "RY");
    EXPECT_EQ(cw20, 2);
    EXPECT_EQ(ry20, 1);
    EXPECT_EQ(Line("NUM_CWQ_20"), "2");
    EXPECT_EQ(Line("NUM_CWQ_ABOVE80"), "3");  // 80 metres left out
    EXPECT_EQ(Line("NUM_CWQ"), "4");
    EXPECT_EQ(Line("NUM_PHQ_20"), "1");
    EXPECT_EQ(Line("NUM_RYQ"), std::to_string(ry20));
    EXPECT_EQ(Line("TOTAL_QSOS"), std::to_string(5 + ry20));  // RTTY counts too
    EXPECT_EQ(Line("NUM_Q_20"), std::to_string(3 + ry20));
    EXPECT_EQ(Line("TOTAL_MULTS"), std::to_string(app.GetMultCount()));
    EXPECT_EQ(Line("FINAL_SCORE_WOBONUS"), std::to_string(app.GetTotalScore()));
    EXPECT_GT(app.GetTotalScore(), 0);
    EXPECT_NE(text_.find("\r\nCW_POINTS=" + std::to_string(app.GetCwPoints()) + "\r\n\r\nNUM_PHQ_160="),
              std::string::npos);

    // An unwritable file is reported to the caller.
    std::filesystem::remove_all(Path("Dupestore/zzzTallet.txt"));
    std::filesystem::create_directory(Path("Dupestore/zzzTallet.txt"));
    EXPECT_FALSE(app.WriteSummaryData());
    CloseApp(app);
}

#endif

}  // namespace
