// A scripted contest logged live through the core with the real state QSO party module and the real
// call database, then its log replayed: in a fresh core as a resume does it, and in the same core after
// the score and the dupes were cleared, as the score recalculation does it. Score, score details,
// adjustment lines, multipliers and every answer of the call database must be the same each time.
#include <fstream>

#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/SimilarCalls.h"

namespace {

// The worked-calls list as one line, the calls in its order separated by commas.
std::string CommaCalls(const TSimilarCallIndex& list) {
    std::string text;
    for (const std::string& call : list.Calls()) text += (text.empty() ? "" : ",") + call;
    return text;
}

#ifdef VINDLE_MODULE

using TStrings = std::vector<std::string>;

struct TQso {
    int64_t Hz;
    const char* Mode;
    const char* Entry;
    bool CountyLine = false;  // the other station sits on a county line: one log line per county
};

// One contest: the installation, the own station and the script, and the stations asked about
// afterwards (call and county).
struct TScenario {
    const char* Name;
    bool Demo;               // the demo installation; else the module's test installation
    const char* Contest;     // as Contests.dat lists it
    const char* Definition;  // the module's test installation: the definition file
    const char* DefinitionKeys;
    const char* Restart;  // the main restart file: location, power, class
    const char* OwnCall;
    const char* Sent;  // the sent exchange message
    std::vector<TQso> Qsos;
    std::vector<std::pair<const char*, const char*>> Stations;
    TStrings Counties;
    int Score;
    const char* DetailsMessage = "";  // shown when the score details are asked for
};

const std::vector<TScenario>& Scenarios() {
    static const std::vector<TScenario> scenarios = {
        {"demo party, station outside the state",
         true,
         "Delaware QSO Party",
         "",
         "",
         "USER_INSIDE_OUTSIDE=OUTSIDE\nUSER_MOBILE_FIXED=FIXED\nUSER_CLASS=SINGLE-OP\nUSER_POWER=LOW\n",
         "K2OUT",
         "599 NY",
         {{14025000, "CW", "K3AAA 599 KEN"},
          {14030000, "CW", "K3BBB 599 NCC"},
          {14035000, "CW", "K3AAA 599 KEN"},  // dupe
          {7040000, "CW", "K3CCC 599 KEN/NCC", true},
          {7041000, "CW", "K3CCC 599 NCC"},  // dupe of the second county line
          {7045000, "CW", "K3MOB/M 599 SUS"},
          {7046000, "CW", "K3MOB/M 599 KEN"},  // the mobile station in its next county
          {14250000, "USB", "K3AAA 59 KEN"},
          {7200000, "LSB", "K3CCC 59 NCC"}},
         {{"K3AAA", "KEN"}, {"K3BBB", "NCC"}, {"K3CCC", "KEN"}, {"K3CCC", "NCC"}, {"K3CCC", "SUS"},
          {"K3MOB/M", "SUS"}, {"K3MOB/M", "KEN"}, {"K3MOB/M", "NCC"}, {"K3NEW", "SUS"}},
         {"KEN", "NCC", "SUS"},
         // Six CW QSOs of 3 points (both county lines count) and two PH QSOs of 2, times 7
         // multipliers per band and mode.
         154},
        {"test party, station inside the state",
         false,
         "Test State QSO Party",
         "Score.def",
         "ADDER_QPTS_FIXTOMOBILE_CW=2\nADDER_QPTS_FIXTOMOBILE_PH=1\nADDER_QPTS_INSTATE_STN_CW=1\n"
         "ADDER_QPTS_FIXTODX_CW=3\n",
         "USER_INSIDE_OUTSIDE=INSIDE\nUSER_MOBILE_FIXED=FIXED\nUSER_CLASS=SINGLE-OP\nUSER_POWER=LOW\n",
         "W3ABC",
         "599 ALD",
         {{7040000, "CW", "K2NY 599 NY"},
          {7041000, "CW", "W3XX 599 BIR"},
          {7042000, "CW", "W3XX 599 BIR"},  // dupe
          {7043000, "CW", "W3CL 599 BIR/CED", true},
          {7044000, "CW", "W3CL 599 CED"},  // dupe of the second county line
          {7045000, "CW", "W3MOB/M 599 ALD"},
          {7046000, "CW", "W3MOB/M 599 BIR"},
          {7047000, "CW", "W3MOB/M 599 CED"},  // a third county: the multi-county bonus
          {7048000, "CW", "W1AW 599 NY"},
          {14200000, "USB", "W3XX 59 BIR"},
          {14201000, "USB", "K8OH 59 OH"},
          {14202000, "USB", "DL1ABC 59 DX"}},
         {{"K2NY", "NY"}, {"W3XX", "BIR"}, {"W3CL", "BIR"}, {"W3CL", "CED"}, {"W3MOB/M", "ALD"},
          {"W3MOB/M", "BIR"}, {"W3MOB/M", "CED"}, {"W3MOB/M", "DOG"}, {"W1AW", "NY"}, {"K8OH", "OH"},
          {"DL1ABC", "DX"}, {"W3NEW", "ALD"}},
         {"ALD", "BIR", "CED", "DOG"},
         416},
        {"test party with categories",
         false,
         "Test State QSO Party",
         "Cat.def",
         "",
         "USER_INSIDE_OUTSIDE=INSIDE\nUSER_MOBILE_FIXED=FIXED\nUSER_CLASS=SINGLE-OP\nUSER_POWER=LOW\n",
         "W3XYZ",
         "FIX ALD",
         {{7040000, "CW", "K2ABC M NY"},
          {7041000, "CW", "K2ABC M NY"},  // dupe
          {14040000, "CW", "K2ABC M NY"},
          {7042000, "CW", "W3CL FIX BIR/ALD", true},
          {7043000, "CW", "W3MOB/M M ALD"},
          {7044000, "CW", "W3MOB/M M BIR"},
          {7200000, "LSB", "K8OH F OH"}},
         {{"K2ABC", "NY"}, {"W3CL", "BIR"}, {"W3CL", "ALD"}, {"W3MOB/M", "ALD"}, {"W3MOB/M", "BIR"}, {"K8OH", "OH"}},
         {"ALD", "BIR"},
         125,
         "Scoring details are not applicable to this QP"},
    };
    return scenarios;
}

class VindleLiveReplayTest : public DupeHostTest {
protected:
    void Install(const TScenario& s) {
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        if (s.Demo) {
            std::filesystem::copy(TOVRA_DEMO_DIR, home_, std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::copy(std::string(VINDLE_TEST_DATA) + "/home", home_,
                                  std::filesystem::copy_options::recursive);
            Write("ContestDefns/Contests.dat",
                  std::string("CONTEST=") + s.Contest + ",Vindle.dll," + s.Definition + "\n");
            Write("Devices/Devices.dat", "");
        }
        std::ofstream(Path(std::string("ContestDefns/") + (s.Demo ? "DE_QSOParty.def" : s.Definition)),
                      std::ios::app)
            << s.DefinitionKeys;
        Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=OFF\nDUPING_DLL=Dupestore.dll\n");
        Write("TovraClient.rst", s.Restart);
        Copy(VINDLE_MODULE, "ContestDefns/Vindle.so");
        Copy(RealDupestore(), "Dupestore/Dupestore.so");
    }

    // The core as a contest start leaves it: contest and call database open, the module told the
    // own station, its exchange and the definition's QSO point settings.
    std::unique_ptr<TTovraClientApp> Start(const TScenario& s) {
        auto app = std::make_unique<TTovraClientApp>();
        EXPECT_TRUE(app->RunStartupCheck());
        app->SetContestName(s.Contest);
        EXPECT_TRUE(app->OpenContest()) << (messages_.Count() ? messages_.LastText() : "");
        EXPECT_TRUE(app->OpenDupeData());
        app->User.CallUsed = s.OwnCall;
        app->ApplyOperatorClass();
        app->ApplyQsoPointsDivisor();
        app->ApplyQsoPointAdders();
        app->ApplySentCall();
        app->UpdateSentExchange(s.Sent);
        return app;
    }

    // Logs one QSO as the main window does: index 0, then each further county line; the lines
    // are appended to the log view file.
    TStrings LogLive(TTovraClientApp& app, const TScenario& s, const TQso& q, int minute) {
        SetLoggingRadio(app, 1, q.Hz, q.Mode);
        const std::string stamp = std::string(s.OwnCall) + " " + s.Sent + ":2026-09-12 18" +
                                  (minute < 10 ? "0" : "") + std::to_string(minute) + "00";
        // The flag the core hands the module for a station on a county line.
        app.MultiCountyLogging = q.CountyLine;
        TStrings lines;
        int count = 1;
        for (int index = 0; index < count; ++index) {
            TModuleBuffer<200> logLine, csvLine, networkMessage;
            bool ok = false;
            app.LogQso(stamp, q.Entry, logLine, csvLine, networkMessage, false, ok, count, index);
            if (!ok) break;
            lines.push_back(logLine.Text());
        }
        app.MultiCountyLogging = false;
        std::ofstream log(app.GetLogViewFileName(), std::ios::binary | std::ios::app);
        for (const std::string& line : lines) log << line << "\r\n";
        return lines;
    }

    void Replay(TTovraClientApp& app) {
        std::ifstream log(app.GetLogViewFileName(), std::ios::binary);
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            app.PerformScoringSequenceOnLogLine(line);
        }
    }

    static std::string BandMode(int band, const char* mode) { return std::to_string(band) + mode; }

    // Everything the score displays and the entry analysis ask after the QSOs.
    static TStrings Answers(TTovraClientApp& app, const TScenario& s) {
        TStrings answers;
        answers.push_back("score " + std::to_string(app.GetTotalScore()) + " mults " +
                          std::to_string(app.GetMultCount()));
        char details[201] = "";
        app.GetScoreDetails(details, 200);
        answers.push_back(std::string("details ") + details);
        TStringList adjustments;
        app.Contest->FillScoreAdjustments(adjustments);
        for (const std::string& line : adjustments) answers.push_back("adjustment " + line);
        const std::pair<int, const char*> bandModes[] = {{20, "CW"}, {40, "CW"}, {20, "PH"}, {40, "PH"}, {80, "CW"}};
        for (const auto& [band, mode] : bandModes)
            answers.push_back(BandMode(band, mode) + " worked " +
                              std::to_string(app.GetWorkedStationCountOnBandMode(band, mode)) + " mults " +
                              std::to_string(app.GetMultCountOnBandMode(band, mode)));
        for (const std::string& county : s.Counties)
            answers.push_back(county + " QSOs " + std::to_string(app.GetQsoCountAtCounty(county)));
        for (const auto& [call, county] : s.Stations) {
            char key[31] = "";
            app.Contest->FormDupeCheckCall(call, county, key, 30);
            std::string answer = key;
            for (const auto& [band, mode] : bandModes)
                answer += " " + BandMode(band, mode) + (app.IsDupeOnBandMode(1, key, band, mode) ? " dupe" : " new");
            answer += " needs CW " + std::to_string(app.StationNeedsOnMode(key, "CW")) + " PH " +
                      std::to_string(app.StationNeedsOnMode(key, "PH"));
            char exchange[41] = "";
            app.GetStationExchange(call, exchange, 40);
            answers.push_back(answer + " exchange '" + exchange + "'");
        }
        app.FillWorkedCallsList();
        answers.push_back("calls " + CommaCalls(app.WorkedCalls));
        return answers;
    }
};

TEST_F(VindleLiveReplayTest, ReplayedLogAnswersAsTheLiveContest) {
    for (const TScenario& s : Scenarios()) {
        SCOPED_TRACE(s.Name);
        Install(s);
        TStrings live, recalculated, resumed, logged;
        {
            auto app = Start(s);
            int minute = 0;
            for (const TQso& q : s.Qsos) {
                const TStrings lines = LogLive(*app, s, q, ++minute);
                EXPECT_EQ(lines.size(), q.CountyLine ? 2u : 1u) << q.Entry;
                logged.insert(logged.end(), lines.begin(), lines.end());
            }
            EXPECT_EQ(app->GetTotalScore(), s.Score);
            live = Answers(*app, s);
            // The score recalculation: score and dupes cleared, the log replayed, category points
            // read again from the log.
            app->ClearScore();
            app->ClearDupes();
            Replay(*app);
            app->Contest->InitCategoryPointsFromLogView(app->GetLogViewFileName());
            recalculated = Answers(*app, s);
            CloseApp(*app);
        }
        {
            // The next start resumes the contest: a fresh core replays the log.
            auto app = Start(s);
            Replay(*app);
            app->Contest->InitCategoryPointsFromLogView(app->GetLogViewFileName());
            resumed = Answers(*app, s);
            CloseApp(*app);
        }
        EXPECT_EQ(logged.size(), s.Qsos.size() + 1);
        EXPECT_EQ(live, recalculated);
        EXPECT_EQ(live, resumed);
        // Nothing refused or reported while logging and replaying.
        EXPECT_EQ(messages_.Texts(), *s.DetailsMessage ? TStrings(3, s.DetailsMessage) : TStrings{});
        messages_.Clear();
    }
}

#endif

}  // namespace
