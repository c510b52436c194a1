// Scripted contests logged as the host logs them: total score, score details and adjustment lines of
// each scoring rule; the score after clearing and replaying the log; the ADIF export of the log read
// back field by field; the countdown and About forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AdifReader.h"
#include "VindleHome.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contests/vindle/AdifExport.h"
#include "contests/vindle/CountdownForms.h"
#include "contests/vindle/Scoring.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;
using vindletest::ParseAdif;
using vindletest::TAdifRecord;

char* Text(const std::string& s) { return const_cast<char*>(s.c_str()); }

QApplication& App()
{
    static int argc = 1;
    static char name[] = "vindle_scoring_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// One QSO of a script: own exchange, received exchange, mode and frequency.
struct TQso {
    const char* own;
    const char* received;
    const char* mode;
    int hertz;
};

struct TScore {
    int total = 0;
    std::string csv;
    std::vector<std::string> adjustments;
    bool operator==(const TScore&) const = default;
};

void PrintTo(const TScore& s, std::ostream* os)
{
    *os << s.total << " [" << s.csv << "]";
    for (const auto& a : s.adjustments) *os << "\n  " << a;
}

class TVindleScoring : public vindletest::TVindleHome {
protected:
    void SetUp() override
    {
        TVindleHome::SetUp();
        logFile = home + "/TovraClientLogView.log";
        // Every county has its polygon file, so an in-state opening shows no warning window.
        for (const char* county : {"ALD", "BIR", "CED", "DOG"})
            std::ofstream(home + "/Polygons/" + county + "_PolyXY.txt") << "0,0\n";
    }
    // Opens as the host does and pushes the host's scoring settings.
    void Open(const std::string& def, const std::string& restart, const std::vector<int>& adders, int divisor)
    {
        uint8_t ok = 0;
        // Scoring keys a definition does not name keep their values from the last opening; each
        // contest here starts as a freshly loaded module.
        State().Carried = TCarriedScoring{};
        SETRESTARTFILENAME(Text(home + "/" + restart), &ok);
        OPENCONTESTDATA(Text(home + "/ContestDefns/" + def), &ok);
        ASSERT_EQ(ok, 1);
        std::ofstream(logFile) << "HDR:ID Op Radio KHz Mode Date UTC\n";
        SETLOGFILENAME(Text(logFile), &ok);
        SETQSOPOINTSDIVISOR(divisor);
        const auto a = adders;
        SETQSOPTSADDERS(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
        UPDATESENTCALL(Text("W3ABC"));
        SETOPERATORID(Text("OP1"));
        SETOPERATORPOSITION(Text("A"));
        seen.clear();
        minute = 0;
    }

    bool IsDupe(const std::string& key, int band, const std::string& mode)
    {
        return !seen.insert(key + "|" + std::to_string(band) + "|" + mode).second;
    }

    // One QSO as the host logs it: dupe check, LOGQSO, ADDQSOPOINTS and the log view line.
    bool Log(const TQso& q)
    {
        UPDATESENTEXCHANGE(Text(q.own));
        SETRADIOLOGPARMS(0, Text(q.mode), q.hertz);
        char key[201];
        PARSESTRTODUPECHECKCALL(Text(q.received), key, 200);
        const int band = cfw::BandOfFrequency(q.hertz / 1000);
        const bool dupe = IsDupe(key, band, q.mode);
        char mm[32];
        std::snprintf(mm, sizeof mm, "%02d%02d", 18 + minute / 60, minute % 60);
        ++minute;
        const std::string stamp = std::string(q.own) + ":2026-09-12 " + mm + "00 ";
        char line[201], csv[201], net[201];
        uint8_t ok = 0;
        int32_t count = 0;
        LOGQSO(Text(stamp), Text(q.received), line, csv, net, dupe, &ok, 200, 0, &count, 0);
        if (!ok) return false;
        ADDQSOPOINTS(key, Text(std::to_string(band)), Text(q.mode), dupe);
        std::ofstream(logFile, std::ios::app) << line << "\n";
        return true;
    }

    TScore Score()
    {
        TScore s;
        int32_t total = -1, count = 0;
        GETTOTALSCORE(&total);
        s.total = total;
        char buffer[201];
        GETSCOREDETAILSCSV(buffer, 200);
        s.csv = buffer;
        NUMSCOREADJUSTMENTS(&count);
        for (int i = 0; i < count; ++i) {
            SCOREADJUSTMENTATINDEX(i, buffer, 200);
            s.adjustments.push_back(buffer);
        }
        return s;
    }

    // "Recalculate Score": clear, replay every line as the host does, then the category counts.
    void Replay()
    {
        CLEARSCORE();
        seen.clear();
        std::ifstream in(logFile);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("QSO:") == std::string::npos) continue;
            char record[201];
            LOGVIEWTORESTARTLINE(Text(line), record, 200);
            std::vector<std::string> f;
            std::stringstream fields(record);
            for (std::string item; std::getline(fields, item, ',');) f.push_back(item);
            ASSERT_GE(f.size(), 4u) << record;
            const int band = std::atoi(f[1].c_str());
            const bool dupe = IsDupe(f[3], band, f[2]);
            ADDQSOPOINTS(Text(f[3]), Text(std::to_string(band)), Text(f[2]), dupe);
            if (dupe) continue;
            MARKMULTFROMCSV(record);
        }
        INITCATPOINTSFROMLOGVIEWFILE(Text(logFile));
    }

    std::string logFile;
    std::set<std::string> seen;
    int minute = 0;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

const std::vector<int> kAdders = {2, 2, 2, 9, 9, 9, 1, 1, 1, 3, 3, 8, 8};

// An in-state fixed station: QSO and band points, in-state, out-of-state, mobile and DX adders,
// special stations, club stations, special and per-QSO bonus counties, the multi-county bonus, the
// power multiplier and the divisor.
const std::vector<TQso>& FixedStationScript()
{
    static const std::vector<TQso> script = {
        {"599 ALD", "W1AW 599 NY", "CW", 7040000},      // special station, out of state
        {"599 ALD", "W1AW 599 NY", "CW", 14040000},     // special station again
        {"599 ALD", "W1AW 599 NY", "CW", 14040000},     // dupe
        {"59 ALD", "W1AW 59 NY", "PH", 7200000},        // special station on phone
        {"599 ALD", "W3CLB 599 BIR", "CW", 7040000},    // club station, special county
        {"59 ALD", "W3CLB 59 BIR", "PH", 7200000},      // club station again
        {"599 ALD", "K3BIR 599 BIR", "CW", 14040000},   // special county beyond its limit
        {"599 ALD", "W3OTH 599 CED", "CW", 7040000},    // club of no points, per-QSO bonus county
        {"59 ALD", "W3OTH 59 CED", "PH", 7200000},      // per-QSO bonus county on phone
        {"599 ALD", "W3MOB/M 599 ALD", "CW", 7040000},  // mobile
        {"599 ALD", "W3MOB/M 599 BIR", "CW", 7040000},  // mobile in a second county
        {"599 ALD", "W3MOB/M 599 CED", "CW", 7040000},  // third county: multi-county bonus
        {"59 ALD", "W3MOB/M 59 CED", "PH", 14200000},   // mobile on phone
        {"599 ALD", "DL1ABC 599 DX", "CW", 7040000},    // DX station
        {"599 ALD", "VE3ABC 599 ON", "CW", 14040000},   // out of state
        {"59 ALD", "K8OH 59 OH", "PH", 14200000},       // out of state on phone
        {"59 ALD", "K8OH 59 OH", "PH", 14200000},       // dupe
        {"599 ALD", "N2NY 599 NY", "CW", 7040000},
        {"599 ALD", "K2RY 599 NY", "RY", 14080000},     // RTTY: no out-of-state adder
        {"599 ALD", "W3DOG 599 DOG", "CW", 7040000},    // unlimited special county
        {"599 ALD", "W3DOG 599 DOG", "CW", 14040000},
    };
    return script;
}

// An in-state mobile station in two counties: activation bonus and multiplier (a QSO with its own
// county zeroes the multiplier), the station bonus applied to QSO points and multipliers, QRP power.
const std::vector<TQso>& MobileStationScript()
{
    static const std::vector<TQso> script = {
        {"599 ALD", "K2NY 599 NY", "CW", 7040000},
        {"599 ALD", "W1AW 599 NY", "CW", 7040000},
        {"599 ALD", "W3XX 599 BIR", "CW", 7040000},
        {"599 BIR", "K2NY 599 NY", "CW", 7040000},   // a new county: no dupe
        {"599 BIR", "W3YY 599 BIR", "CW", 7040000},  // own county worked: no activation multiplier
        {"59 BIR", "K8OH 59 OH", "PH", 14200000},
    };
    return script;
}

// Categories of the exchange give the QSO points.
const std::vector<TQso>& CategoryScript()
{
    static const std::vector<TQso> script = {
        {"FIX ALD", "K2ABC M NY", "CW", 7040000},
        {"FIX ALD", "K2ABC M NY", "CW", 14040000},
        {"FIX ALD", "K8OH F OH", "PH", 7200000},
        {"FIX ALD", "W3XX FIX BIR", "RY", 14080000},
    };
    return script;
}

struct TContestCase {
    const char* name;
    const char* definition;
    const char* extraKeys;  // appended to the definition
    const char* restart;
    std::vector<int> adders;
    int divisor;
    const std::vector<TQso>& script;
    TScore expected;
    std::vector<std::string> messages;
};

const std::vector<std::string> kNeedK1spc = {"Need Bonus of 20 for CW QSO with K1SPC", "Need Bonus of 20 for PH QSO with K1SPC",
                                             "Need Bonus of 20 for RY QSO with K1SPC"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<TContestCase>& ContestCases()
{
    static const std::vector<TContestCase> cases = {
        // CW 26 + PH 5 + RY 2 band points, 11 in-state adders, CED 6, mobile 8, DX 3, out of state 9:
        // 70 points, times power 2, times 7 multipliers (DX is no multiplier here), halved: 490; bonus
        // W1AW 25, Birch 6, Dogwood 8, all special counties 50, club 10, multi-county 5.
        {"fixed station", "Score.def", "", "Inside.rst", kAdders, 2, FixedStationScript(),
         {594, "20,5,7,104,594",
          Join({{"Power multiplier for Low Power = 2", "Bonus of 20 earned for CW QSOs with W1AW",
                 "Bonus of 5 earned for PH QSOs with W1AW", "Need Bonus of 5 for PH QSO with W1AW",
                 "Need Bonus of 10 for RY QSO with W1AW"},
                kNeedK1spc,
                {"Bonus points for working club station W3CLB 2 times =10",
                 "Bonus points for working county Birch(BIR) 4 times =6",
                 "Bonus points for working county Dogwood(DOG) 2 times =8", "Bonus for working all special counties=50",
                 "Bonus QSO points for working county CED 4 times =6",
                 "Bonus points for multi-county QSOs with W3MOB/M=5"}})},
         {}},
        // 11 band points, 2 in-state adders, 5 out of state: 18, times QRP 4, plus the station bonus 10:
        // 82; multipliers NY BIR OH, W1AW, and ALD's activation multiplier: 5; bonus Birch 6 and two
        // activations of 20.
        {"mobile station in two counties", "Score.def",
         "APPLY_STN_BONUS_TO_QPTS=YES\nAPPLY_STN_BONUS_TO_MULTS=YES\nNUM_QSO_TO_ACTIVATE_CTY=3\n"
         "PTS_PER_ACTIVATE_CTY=20\nQSO_REQD_BONUS_MULT_ACTIVATE_CTY=2\n",
         "InsideMobile.rst", kAdders, 1, MobileStationScript(),
         {456, "13,3,5,46,456",
          Join({{"Power multiplier for QRP Power = 4", "Bonus of 10 earned for CW QSOs with W1AW",
                 "Need Bonus of 10 for CW QSO with W1AW", "Need Bonus of 5 for PH QSO with W1AW",
                 "Need Bonus of 10 for RY QSO with W1AW"},
                kNeedK1spc,
                {"Need QSO with station W3CLB to earn 5 bonus points", "Bonus points for working county Birch(BIR) 2 times =6",
                 "Need QSO with county Dogwood(DOG)  to earn 4 bonus points",
                 "Each (CW,PH,RY) QSO with county CED will earn (1,2,3) bonus QSO points",
                 "Bonus points for activating Alder(ALD) = 20", "One mult earned for activating ALD",
                 "Bonus points for activating Birch(BIR) = 20"}})},
         {}},
        // MOBILE 2 CW QSOs of 4, FIXED a PH QSO of 1 and an RY QSO of 2: 11, times 4 multipliers.
        {"categories", "Cat.def", "", "Inside.rst", kAdders, 1, CategoryScript(),
         {44, "0,0,0,0,0",
          {"Need Bonus of 10 for CW QSO with W1AW", "Need Bonus of 10 for PH QSO with W1AW",
           "Need Bonus of 10 for RY QSO with W1AW", "Bonus for working all special counties=0"}},
         {"Scoring details are not applicable to this QP"}},
    };
    return cases;
}

TEST_F(TVindleScoring, ScriptedContestsScoreAndReplayToTheSameScore)
{
    messages.ExpectMessage("Scoring details are not applicable to this QP", mrOk, 3);
    for (const auto& c : ContestCases()) {
        SCOPED_TRACE(c.name);
        const std::string def = "Case-" + std::string(c.definition);
        fs::copy_file(home + "/ContestDefns/" + c.definition, home + "/ContestDefns/" + def,
                      fs::copy_options::overwrite_existing);
        std::ofstream(home + "/ContestDefns/" + def, std::ios::app) << c.extraKeys;
        INITQSOIDNUMBER();
        Open(def, c.restart, c.adders, c.divisor);
        for (const auto& q : c.script) EXPECT_TRUE(Log(q)) << q.received;
        messages.Clear();
        const TScore live = Score();
        EXPECT_EQ(live, c.expected);
        std::vector<std::string> shown;
        for (size_t i = 0; i < messages.Count(); ++i) shown.push_back(messages.Entry(i).Request.Text);
        EXPECT_EQ(shown, c.messages);
        // "Recalculate Score" twice: each replay rebuilds exactly the live score.
        for (int round = 0; round < 2; ++round) {
            Replay();
            EXPECT_EQ(Score(), live) << "replay " << round;
        }
        CLOSECONTESTDATA();
    }
}

// ---- the scoring records and the score's special cases ----

TEST(ScoringRecords, CountyStationAndMobileRecords)
{
    TCountyStat county("Alder", "ALD", 0, 3, 20);
    county.QsosForBonusMult = 2;
    EXPECT_EQ(county.ActivationText(), "Need 3 more Qs to earn bonus credit for activating Alder(ALD)");
    EXPECT_EQ(county.BonusMultText(), "Need 2 more QSOs from ALD to earn mult credit");
    for (int i = 0; i < 3; ++i) {
        county.AddQso();
        county.CountMultQso("NY", 40, i == 2 ? 1 : 0);
    }
    county.CountMultQso("OH", 17, 2);
    EXPECT_EQ(county.GetActivationBonus(), 20);
    EXPECT_TRUE(county.EarnsBonusMult());
    EXPECT_EQ(county.ActivationText(), "Bonus points for activating Alder(ALD) = 20");
    EXPECT_EQ(county.BonusMultText(), "One mult earned for activating ALD");
    EXPECT_EQ(county.BandText(40), "40,2,1,0");
    EXPECT_EQ(county.BandText(17), "17,0,0,1");  // a band outside the fixed set gets its counter too
    EXPECT_EQ(county.BandText(20), "20,0,0,0");
    EXPECT_EQ(county.MultCountOnMode(0), 1);
    EXPECT_EQ(county.MultCountOnMode(2), 1);  // RY counts with PH
    // 2 multipliers times (2 CW x 3 + 1 PH x 1 + 1 RY x 3) times power 2, plus the activation.
    EXPECT_EQ(county.ComputeScore(3, 1, 3, 2, true), 2 * 10 * 2 + 20);
    county.QsosWhileCredited = 1;
    EXPECT_FALSE(county.EarnsBonusMult());
    EXPECT_EQ(county.BonusMultText(), "");
    county.QsoZerosBonusMult = false;
    EXPECT_TRUE(county.EarnsBonusMult());

    struct TStationCase {
        int counties, n, p, bonus;
        bool flagged;
        const char* text;
    };
    const TStationCase stations[] = {
        {3, 2, 5, 5, true, "Bonus points for multi-county QSOs with W3MOB/M=5"},
        {7, 3, 10, 20, true, "Bonus points for multi-county QSOs with W3MOB/M=20"},
        {1, 2, 5, 0, false, ""},
        {3, 0, 5, 0, true, "Bonus points for multi-county QSOs with W3MOB/M=0"},
    };
    for (const auto& c : stations) {
        TStationStatList list;
        list.SetBonusRule(c.n, c.p);
        for (int i = 0; i < c.counties; ++i) list.CountQso("W3MOB/M", false, 0, std::string(1, static_cast<char>('A' + i)), c.n);
        list.CountQso("w3mob/m", false, 1, "A", c.n);  // the same station, a county it was worked in
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list[0].QsoCount(), c.counties + 1);
        EXPECT_EQ(list.MultiCountyBonusTotal(), c.bonus) << c.counties;
        EXPECT_EQ(list[0].MultiCounty, c.flagged) << c.counties;
        EXPECT_EQ(list[0].BonusText(c.n, c.p), c.text);
        list.ResetCounts();
        EXPECT_EQ(list.MultiCountyBonusTotal(), 0);
        EXPECT_EQ(list.Count(), 1);
    }

    TMobileList mobiles;
    mobiles.AddQso("W3MOB/M", "ALD", "BIR", "40", "CW");
    mobiles.AddQso("w3mob/m", "ALD", "BIR", "40", "CW");  // the same county pair, band and mode: no entry
    mobiles.AddQso("W3MOB/M", "ALD", "BIR", "20", "CW");
    mobiles.AddQso("W3MOB/M", "ALD", "BIR", "20", "PH");
    mobiles.AddQso("K3MOB/M", "ALD", "CED", "20", "XX");  // no such mode: the station, no entry
    const int adders[3] = {2, 3, 4};
    EXPECT_EQ(mobiles.Count(), 2);
    EXPECT_EQ(mobiles.Points(adders), 2 * 2 + 3);
    EXPECT_EQ(mobiles.PointsOnMode(5, 1), 5);
}

// What the statistics reports read from the records: texts, the first ten minutes, activity windows.
// A station's counties count each county once, whatever its case; a county that begins another's
// name is a county of its own.
TEST(ScoringRecords, StationCountiesEachOnce)
{
    TStationCounties counties;
    for (const char* county : {"KEN", "ken", "KE", "NCC", "Ken", "KENT", "NCC"}) counties.Add(county);
    EXPECT_EQ(counties.Count(), 4);
    EXPECT_TRUE(counties.Contains("kent"));
    EXPECT_FALSE(counties.Contains("SUS"));
    counties.Clear();
    EXPECT_EQ(counties.Count(), 0);
    EXPECT_FALSE(counties.Contains("KEN"));
}

// A station text holds up to 8 characters in place and a longer one on the heap: every length on
// both sides of that edge comes back whole through copies, moves and assignment to itself.
TEST(ScoringRecords, StationTextsOfEveryLengthComeBackWhole)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (size_t length = 0; length <= 30; ++length) {
        const std::string text = letters.substr(0, length);
        TStationText held(text);
        EXPECT_EQ(held.View(), text);
        TStationText copy(held);
        TStationText moved(std::move(copy));
        EXPECT_EQ(moved.View(), text);
        EXPECT_TRUE(copy.empty());
        TStationText assigned("W1AW");
        assigned = moved;
        assigned = assigned;
        EXPECT_EQ(assigned.View(), text);
        assigned = std::string_view(assigned).substr(length / 2);  // a part of its own text
        EXPECT_EQ(assigned.View(), text.substr(length / 2));
        moved = std::move(held);
        EXPECT_EQ(moved.View(), text);
        EXPECT_EQ(std::string("<") + moved + ">", "<" + text + ">");
    }
}

// Many stations, past many blocks of the list and growths of its index: calls of every length up to
// the 26 kept (a longer one cut there), found in either case, counted per mode, their counties past
// the 8 characters held in place; a record stays where it is while others are added.
TEST(ScoringRecords, ManyStationsKeepTheirCallsCountsAndCounties)
{
    const char* counties[] = {"KEN", "NCC", "SUS", "KENT"};
    auto callOf = [](int i) {
        std::string call = "K" + std::to_string(i);
        while (call.size() < static_cast<size_t>(1 + i % 30)) call += static_cast<char>('A' + i % 26);
        return call;
    };
    TStationStatList list;
    list.SetBonusRule(2, 5);
    const TStationStat* first = &list.CountQso(callOf(0), true, 0, "", 1);
    const int stations = 3000;
    for (int i = 0; i < stations; ++i)
        for (int q = 0; q <= i % 5; ++q) list.CountQso(callOf(i), false, q % 3, q < 4 ? counties[q] : "ken", 1);
    ASSERT_EQ(list.Count(), stations);
    EXPECT_EQ(&list[0], first);
    int bonus = 0;
    for (int i = 0; i < stations; ++i) {
        std::string call = callOf(i);
        for (char& c : call) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const int found = list.Find(call);
        ASSERT_EQ(found, i) << call;
        const TStationStat& s = list[found];
        EXPECT_EQ(std::string(s.Call), callOf(i).substr(0, 26));
        const int qsos = i % 5 + 1 + (i == 0 ? 1 : 0);
        EXPECT_EQ(s.QsoCount(), qsos) << i;
        EXPECT_EQ(s.Cw, (i % 5 + 3) / 3 + (i == 0 ? 1 : 0)) << i;
        EXPECT_EQ(s.Ph, (i % 5 + 2) / 3) << i;
        EXPECT_EQ(s.Ry, (i % 5 + 1) / 3) << i;
        const int held = std::min(i % 5 + 1, 4);
        EXPECT_EQ(s.Counties.Count(), held) << i;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.Counties.Contains(counties[c]), c < held) << i;
        EXPECT_EQ(s.MultiCounty, held > 1) << i;
        EXPECT_EQ(s.Sequence, i == 0);
        bonus += held / 2 * 5;
    }
    EXPECT_EQ(list.MultiCountyBonusTotal(), bonus);
    EXPECT_EQ(list.Find(callOf(stations)), -1);
    list.ResetCounts();
    EXPECT_EQ(list[stations - 1].Counties.Count(), 0);
    EXPECT_EQ(list[stations - 1].QsoCount(), 0);
    EXPECT_EQ(std::string(list[stations - 1].Call), callOf(stations - 1).substr(0, 26));
}

TEST(ScoringRecords, StationIndexFindsEveryCallAcrossItsGrowthAndAfterClear)
{
    // Sizes around the index's growths, up to one whose item numbers take more than 16 bits of a
    // slot (fewer bits left for the second hash); each list is refilled after Clear with other calls.
    const int sizes[] = {1, 48, 49, 3000, 70000};
    TStationStatList list;
    for (const int size : sizes) {
        for (const char* prefix : {"Q", "X"}) {
            list.Clear();
            ASSERT_EQ(list.Find(std::string(prefix) + "0"), -1);
            for (int i = 0; i < size; ++i) list.Add(prefix + std::to_string(i) + "ab", i % 2 == 0);
            ASSERT_EQ(list.Count(), size);
            const std::string other = prefix[0] == 'Q' ? "X" : "Q";
            for (int i = 0; i < size; ++i) {
                ASSERT_EQ(list.Find(std::string(1, static_cast<char>(std::tolower(prefix[0]))) + std::to_string(i) + "AB"), i)
                    << prefix << i;
                ASSERT_EQ(list.Find(other + std::to_string(i) + "ab"), -1) << prefix << i;
            }
            EXPECT_EQ(list.Find(prefix + std::to_string(size) + "ab"), -1);
            EXPECT_EQ(static_cast<bool>(list[size - 1].Sequence), (size - 1) % 2 == 0);
        }
    }
}

TEST(ScoringRecords, StationCountsStopAtTheirLimitWithoutTouchingTheirNeighbours)
{
    const struct { int mode; int cw, ph, ry; } cases[] = {
        {0, TStationStat::kMaxCount, 0, 0},
        {1, 0, TStationStat::kMaxCount, 0},
        {2, 0, 0, TStationStat::kMaxCount},
    };
    for (const auto& c : cases) {
        TStationStat station("W3MOB", true);
        for (int i = 0; i < TStationStat::kMaxCount + 5; ++i) station.AddQso(c.mode, i < 2 ? (i == 0 ? "KEN" : "SUS") : "", 1);
        EXPECT_EQ(station.Cw, c.cw) << c.mode;
        EXPECT_EQ(station.Ph, c.ph) << c.mode;
        EXPECT_EQ(station.Ry, c.ry) << c.mode;
        EXPECT_EQ(station.QsoCount(), TStationStat::kMaxCount);
        EXPECT_TRUE(station.Sequence);
        EXPECT_TRUE(station.MultiCounty);
        EXPECT_EQ(station.Counties.Count(), 2);
        EXPECT_EQ(std::string(station.Call), "W3MOB");
        station.Reset();
        EXPECT_EQ(station.QsoCount(), 0);
        EXPECT_TRUE(station.Sequence);
        EXPECT_FALSE(station.MultiCounty);
    }
}

TEST(ScoringRecords, ReportSideOfTheCountyRecords)
{
    const double minute = 1.0 / 1440.0;
    const double t0 = EncodeDate(2026, 9, 12).Val + 0.75;
    TCountyStat named("BIR=Birch", 2, 0, 0);
    EXPECT_EQ(named.Abbreviation, "BIR");
    EXPECT_EQ(named.Name, "Birch");
    EXPECT_EQ(named.CountText(), "Birch(2)");

    TCountyStat county("Alder", "ALD", 0, 0, 0, t0, "first visit");
    EXPECT_EQ(county.FirstStation, "first visit");
    EXPECT_EQ(county.InWindow[2], 1);
    county.UpdateInitialRate(t0 + 4 * minute, false);
    county.UpdateInitialRate(t0 + 9 * minute, false);
    EXPECT_EQ(county.RateText(), "Alder(12)");
    county.UpdateInitialRate(t0 + 11 * minute, true);  // a restart while the first ten minutes last
    EXPECT_FALSE(county.FirstTenMinutesOver);
    EXPECT_EQ(county.FirstTenMinutesCount, 1);
    county.UpdateInitialRate(t0 + 30 * minute, false);
    EXPECT_TRUE(county.FirstTenMinutesOver);
    county.UpdateInitialRate(t0 + 35 * minute, true);  // once they are over there is no restart
    EXPECT_EQ(county.FirstTenMinutesCount, 1);

    county.UpdatePassIntervals(t0 + 15 * minute, false);  // inside the 20 and 30 minute windows only
    EXPECT_EQ(county.InWindow[0], 1);
    EXPECT_TRUE(county.WindowOverrun[0]);
    EXPECT_EQ(county.InWindow[1], 2);
    EXPECT_EQ(county.TotalGap, 900);
    EXPECT_EQ(county.ShortestGap, 900);
    county.UpdateLongestGap(t0 + 40 * minute, false);
    EXPECT_EQ(county.LongestGap, 2400);
    county.UpdatePassIntervals(t0 + 60 * minute, true);
    EXPECT_EQ(county.Visits, 1);
    EXPECT_EQ(county.BestInWindow[1], 2);
    EXPECT_EQ(county.InWindow[0], 2);
    county.InWindow[1] = 0;
    county.FinishIntervals();
    EXPECT_EQ(county.InWindow[1], 2);

    county.CountMultQso("NY", 40, 0);
    county.MutableCounter("ny")->Entries.Add("K2NY-2");
    county.MutableCounter("NY")->Entries.Add("K2AB-1");
    EXPECT_EQ(county.Counter("NY")->Text(), "NY: K2AB-1 K2NY-2 ");

    std::vector<TCountyStat> counties = {TCountyStat("A", "A", 1), TCountyStat("B", "B", 3), TCountyStat("C", "C", 2)};
    SortCountiesByQsoCount(counties);
    EXPECT_EQ(counties[0].Abbreviation + counties[1].Abbreviation + counties[2].Abbreviation, "BCA");
    const std::vector<cfw::TMultQso> qsos = {cfw::TMultQso("K2NY", "", "", "NY"), cfw::TMultQso("W3XX", "", "", "BIR")};
    EXPECT_EQ(FindMultQso(qsos, "w3xx"), 1);
    EXPECT_EQ(FindMultQso(qsos, "K9ZZ"), -1);
}

// The general rule's variants and the contests with a rule of their own, each after the same QSOs.
TEST_F(TVindleScoring, ScoreRulesOfTheDefinition)
{
    messages.ExpectMessage("Scoring details are not applicable to in state for NEB QP", mrOk, 2);
    const std::vector<TQso> script = {
        {"599 ALD", "K2NY 599 NY", "CW", 7040000},   // 2 points, out of state (adder 1)
        {"599 ALD", "K2NY 599 NY", "CW", 7040000},   // dupe
        {"59 ALD", "W3XX 59 BIR", "PH", 7200000},    // 1 point, in-state adder 1
        {"599 BIR", "K8OH 599 OH", "CW", 14040000},  // 2 points, out of state; a second county
    };
    struct TCase {
        const char* name;
        const char* keys;
        const char* restart;
        int divisor;
        int total;
        const char* csv;
        std::vector<std::string> messages;
    };
    // Multipliers NY, BIR, OH; QSO points 5 + in-state 1 + out of state 2 = 8; power 2 (low); bonus
    // Birch 3. Per-mode points: CW 4 + out of state 2, PH 1.
    const TCase cases[] = {
        {"general rule", "", "Inside.rst", 1, 3 * 8 * 2 + 3, "6,1,3,3,51", {}},
        {"divisor 0 is 1", "", "Inside.rst", 0, 51, "6,1,3,3,51", {}},
        {"divisor 5", "", "Inside.rst", 5, 3 * 16 / 5 + 3, "1,0,3,3,12", {}},
        {"separate activation multiplier, fixed station", "BONUS_MULT_IS_SEPARATE_MULT=YES\n", "Inside.rst", 1, 51,
         "6,1,3,3,51", {}},
        // An in-state mobile none of whose counties earns the multiplier scores its bonuses alone: ALD
        // and BIR activated with one QSO each, and Birch.
        {"separate activation multiplier, mobile", "BONUS_MULT_IS_SEPARATE_MULT=YES\nNUM_QSO_TO_ACTIVATE_CTY=1\n"
         "PTS_PER_ACTIVATE_CTY=7\nQSO_REQD_BONUS_MULT_ACTIVATE_CTY=10\n", "InsideMobile.rst", 1, 17, "6,1,0,17,17", {}},
        // Power 4 (QRP) x ALD (NY, BIR: 2 x (2 + 1)) + BIR (OH: 1 x 2), activation bonus 7 each.
        {"Nebraska in-state station", "CONTEST_NAME=Nebraska QSO Party\nNUM_QSO_TO_ACTIVATE_CTY=1\nPTS_PER_ACTIVATE_CTY=7\n",
         "InsideMobile.rst", 1, 4 * 6 + 7 + 4 * 2 + 7, "0,0,0,0,0", {"Scoring details are not applicable to in state for NEB QP"}},
        // Band points alone: every worked entry 1, one with a county of the party 2 (the W3XX QSO): 4,
        // times 3 multipliers. The details keep the general rule: 3 x 2 x 4 plus the Birch bonus.
        {"ME-QSO-PARTY", "CONTEST_SHORTNAME=ME-QSO-PARTY\n", "Inside.rst", 1, 12, "4,2,3,3,27", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(home + "/ContestDefns/Score.def");
        std::string def = c.keys, line;
        while (std::getline(in, line)) def += line + "\n";  // the case's keys come first, so they win
        std::ofstream(home + "/ContestDefns/Case.def") << def;
        INITQSOIDNUMBER();
        Open("Case.def", c.restart, kAdders, c.divisor);
        for (const auto& q : script) EXPECT_TRUE(Log(q)) << q.received;
        messages.Clear();
        const TScore live = Score();
        EXPECT_EQ(live.total, c.total);
        EXPECT_EQ(live.csv, c.csv);
        std::vector<std::string> shown;
        for (size_t i = 0; i < messages.Count(); ++i) shown.push_back(messages.Entry(i).Request.Text);
        EXPECT_EQ(shown, c.messages);
        Replay();
        EXPECT_EQ(Score(), live);
        CLOSECONTESTDATA();
    }
}

// The county details of an in-state mobile: one row per county operated from, then the totals.
TEST_F(TVindleScoring, CountyDetailsOfAMobileStation)
{
    std::ofstream(home + "/ContestDefns/Score.def", std::ios::app) << "NUM_QSO_TO_ACTIVATE_CTY=3\nPTS_PER_ACTIVATE_CTY=20\n";
    Open("Score.def", "InsideMobile.rst", kAdders, 1);
    std::vector<TCountyDetails> shown;
    SetCountyDetailsViewer([&](const TCountyDetails& d) { shown.push_back(d); });
    SHOWCOUNTYDETAILS();  // no county yet: nothing shown
    for (const auto& q : MobileStationScript()) ASSERT_TRUE(Log(q)) << q.received;
    SHOWCOUNTYDETAILS();
    SetCountyDetailsViewer(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    // First band points 2, 1, 2 per QSO, QRP power 4; each county activated with 3 QSOs.
    const std::vector<std::vector<std::string>> rows = {
        {"CTY", "CWQ", "PHQ", "RYQ", "QPTS", "MULTS", "PWRM", "BONUS", "TOTAL"},
        {"ALD", "3", "0", "0", "6", "2", "4", "20", "68"},
        {"BIR", "2", "1", "0", "5", "3", "4", "20", "80"},
        {"TOTALS", "5", "1", "0", "11", "5", "--", "40", "148"},
    };
    EXPECT_EQ(shown[0].Rows, rows);
    EXPECT_EQ(shown[0].MarkedRow, 2);  // the county of the last QSO
    EXPECT_EQ(shown[0].ExportFile, home + "/Logs/zzzCountyDetails.csv");
}

// The counts the host reads besides the score: county counts, band texts, multiplier counts, the
// band plan, county names, groups and sessions.
TEST_F(TVindleScoring, CountsAndListsOfTheOpenContest)
{
    std::ofstream(home + "/ContestDefns/Score.def", std::ios::app) << "SESSION=1600,1,2359,1,FULL\n";
    Open("Score.def", "Inside.rst", kAdders, 1);
    EXPECT_TRUE(Log({"599 ALD", "K2NY 599 NY", "CW", 7040000}));
    EXPECT_TRUE(Log({"599 ALD", "K2NY 599 NY", "CW", 7040000}));  // dupe: counted for the county only
    int32_t count = -1;
    GETQSOCOUNTATCOUNTYABBREV(Text("ald"), &count);
    EXPECT_EQ(count, 2);
    GETQSOCOUNTATCOUNTYABBREV(Text("BIR"), &count);
    EXPECT_EQ(count, 0);
    char text[201] = "";
    GETQSOCOUNTONBANDATCOUNTYABBREV(40, Text("ALD"), text);
    EXPECT_STREQ(text, "40,1,0,0");
    GETQSOCOUNTONBANDATCOUNTYABBREV(20, Text("XYZ"), text);
    EXPECT_STREQ(text, "20,0,0,0");
    uint8_t found = 0;
    HAVECALLINSTATIONSTATS(Text("K2NY 599 NY"), &found);
    EXPECT_EQ(found, 1);
    GETMULTCOUNT(&count);
    EXPECT_EQ(count, 1);
    uint8_t isNew = 9;
    STRHASNEWMULT(Text("NY"), Text("PH"), 20, &isNew);
    EXPECT_EQ(isNew, 0);  // one multiplier for the whole test
    STRHASNEWMULT(Text("OH"), Text("CW"), 40, &isNew);
    EXPECT_EQ(isNew, 1);
    GETMULTCOUNTONBANDMODE(40, Text("CW"), &count);
    EXPECT_EQ(count, 1);

    NUMBANDS(&count);
    EXPECT_EQ(count, 4);
    BANDNAMEATINDEX(3, text, 200);
    EXPECT_STREQ(text, "20");
    BANDNAMEATINDEX(4, text, 200);
    EXPECT_STREQ(text, "");
    int32_t low = -1, high = -1;
    FREQLIMITSOFBAND(Text("20"), &low, &high);
    EXPECT_EQ(low, 14000000);
    EXPECT_EQ(high, 14350000);
    FREQLIMITSOFBAND(Text("6"), &low, &high);
    EXPECT_EQ(low, 14000000);  // untouched
    GETCTYFULLNAMEFROMABBREV(Text("ced"), text, 200);
    EXPECT_STREQ(text, "Cedar");
    GETCTYFULLNAMEFROMABBREV(Text("XYZ"), text, 200);
    EXPECT_STREQ(text, "XYZ?");
    GETCTYABBREVNAMEFROMFULL(Text("Dogwood"), text, 200);
    EXPECT_STREQ(text, "DOG");
    NUMMULTGROUPS(&count);
    EXPECT_GT(count, 0);
    NUMCONTESTSESSIONS(&count);
    EXPECT_EQ(count, 1);
    char day[41] = "", spec[41] = "";
    GETSESSIONATINDEX(0, day, spec, 40, 40);
    EXPECT_STREQ(spec, "1600,1,2359,1,FULL");

    SETRECORDVERTEXLOADACTIVITY(1);
    EXPECT_TRUE(fs::exists(home + "/Polygons/VertexLoadActivity.txt"));
    EXPECT_TRUE(State().VertexLoadTrace);
}

// ---- ADIF export ----

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdifFields, ValuesAndLengthsAsWritten)
{
    TStringList map;
    map.SetSorted(true);
    for (const char* line : {"AZLAPAZ=La Paz", "BIR=Birch", "WAKIN=KingWA", "KINWA=King"}) map.Add(line);
    TAdifCounties single{&map, "TS", false, ""};
    TAdifCounties multi{&map, "TS", true, ""};
    struct TCase {
        const char* tag;
        const char* value;
        const TAdifCounties* counties;
        const char* field;
    };
    static const std::string longValue(60, 'X');
    static const std::string longField = "<NOTES:50>" + longValue.substr(0, 50);
    const TCase cases[] = {
        {"FREQ", "14025", &single, "<FREQ:6>14.025<BAND:3>20m"},
        {"FREQ", "7025", &single, "<FREQ:5>7.025<BAND:3>40m"},
        {"FREQ", "144100", &single, "<FREQ:7>144.100<BAND:2>2m"},
        {"FREQ", "5000", &single, "<FREQ:5>5.000"},  // off the bands: no band
        {"QSO_DATE", "2024-09-28", &single, "<QSO_DATE:8>20240928"},
        {"MODE", "PH", &single, "<MODE:3>SSB"},
        {"mode", "RY", &single, "<mode:4>RTTY"},
        {"MODE", "CW", &single, "<MODE:2>CW"},
        {"TIME_ON", "1423", &single, "<TIME_ON:4>1423"},
        {"TIME_ON", "142305", &single, "<TIME_ON:6>142305"},
        {"CNTY", "XYZ", &single, "<CNTY:3>XYZ"},
        {"CNTY", "bir", &single, "<CNTY:8>TS,Birch"},
        {"CNTY", "AZLAPAZ", &multi, "<CNTY:8>AZ,LAPAZ"},
        {"CNTY", "WAKIN", &multi, "<CNTY:7>WA,King"},
        {"CNTY", "KINWA", &single, "<CNTY:7>WA,King"},
        {"CALL", "K2ABC  ", &single, "<CALL:5>K2ABC"},
        // A QTH is a county or a state, whichever tag the tag file gives its item; DX is neither.
        {"MY_CNTY", "NY", &single, "<MY_STATE:2>NY"},
        {"MY_CNTY", "BIR", &single, "<MY_CNTY:8>TS,Birch"},
        {"MY_STATE", "bir", &single, "<MY_CNTY:8>TS,Birch"},
        {"STATE", "BIR", &single, "<CNTY:8>TS,Birch"},
        {"CNTY", "ON", &single, "<STATE:2>ON"},
        {"STATE", "DX", &single, ""},
        {"MY_CNTY", "DX", &single, ""},
        {"STATE", "XX", &single, "<STATE:2>XX"},
        {"NOTES", longValue.c_str(), &single, longField.c_str()},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAdifField(c.tag, c.value, *c.counties), c.field) << c.tag << " " << c.value;
}

TEST_F(TVindleScoring, AdifExportOfALogReadsBackFieldByField)
{
    App();
    // No "SentRST" item: that word of each line is passed over.
    {
        std::ifstream in(home + "/TovraAdifTags.txt");
        std::string kept, line;
        while (std::getline(in, line))
            if (line.rfind("SentRST", 0) != 0) kept += line + "\n";
        std::ofstream(home + "/TovraAdifTags.txt") << kept;
    }
    std::ofstream(home + "/Parties/Expand.txt") << "Cedar=Cedar Hollow\n";
    std::ofstream(home + "/ContestDefns/Score.def", std::ios::app) << "CTY_NAME_EXPAND_FILE=\\Parties\\Expand.txt\n";
    Open("Score.def", "Outside.rst", kAdders, 1);
    UPDATESENTCALL(Text("K2ABC"));
    const TQso script[] = {
        {"599 NY", "W3XYZ 599 BIR", "CW", 7040000},
        {"59 NY", "W3XYZ 59 CED", "PH", 14200000},
        {"599 NY", "W3XYZ 599 ALD", "RY", 14080000},
    };
    for (const auto& q : script) ASSERT_TRUE(Log(q)) << q.received;
    std::ofstream(logFile, std::ios::app) << "QSO:9A OP1 Left  7040 CW 2026-09-12 190000 K2ABC\n";

    uint8_t supported = 0;
    DLLSUPPORTSADIF(&supported);
    EXPECT_EQ(supported, 1);
    const std::string out = home + "/Export.adi";
    std::vector<std::string> tagNames;
    for (bool cancel : {true, false}) {
        SetShowModalHookForTests([&](TForm* form) {
            if (dynamic_cast<TfmAdifExport*>(form) == nullptr) return UnexpectedForm(form);
            auto* dialog = dynamic_cast<TfmAdifExport*>(form);
            EXPECT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Exporting Log as ADIF File");
            tagNames.clear();
            for (int i = 0; i < dialog->clbTagList->count(); ++i) tagNames.push_back(dialog->clbTagList->item(i)->text().toStdString());
            dialog->ebExportTo->setText(QString::fromStdString(out));
            dialog->bnCheckAllClick();
            dialog->bnUnCheckAllClick();
            dialog->clbTagList->item(1)->setCheckState(Qt::Checked);  // a line end after the mode
            if (cancel) dialog->bnCancelClick();
            else dialog->bnExportClick();
            return static_cast<int>(mrNone);
        });
        PROCESSADIFEXPORT();
        SetShowModalHookForTests(nullptr);
        EXPECT_EQ(fs::exists(out), !cancel);
    }
    EXPECT_EQ(tagNames, (std::vector<std::string>{"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "", "MY_CNTY",
                                                  "CALL", "RST_RCVD", "CNTY"}));

    const std::string text = ReadAll(out);
    std::string header;
    const auto records = ParseAdif(text, header);
    EXPECT_EQ(header, "Prepared using Tovra de Dervo version 1.7.3\n<ADIF_VER:5>3.1.4\n<PROGRAMID:14>Tovra de Dervo\n"
                      "<PROGRAMVERSION:5>1.7.3\n<eoh>");
    EXPECT_EQ(text.find("<:"), std::string::npos);
    EXPECT_NE(text.find("<MODE:2>CW\n<QSO_DATE"), std::string::npos);
    // The outside station's own QTH is its state, the received one a county of the party.
    const std::vector<TAdifRecord> expected = {
        {{"FREQ", "7.040"}, {"BAND", "40m"}, {"MODE", "CW"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "180000"},
         {"STATION_CALLSIGN", "K2ABC"}, {"MY_STATE", "NY"}, {"CALL", "W3XYZ"}, {"RST_RCVD", "599"}, {"CNTY", "TS,Birch"}},
        {{"FREQ", "14.200"}, {"BAND", "20m"}, {"MODE", "SSB"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "180100"},
         {"STATION_CALLSIGN", "K2ABC"}, {"MY_STATE", "NY"}, {"CALL", "W3XYZ"}, {"RST_RCVD", "59"},
         {"CNTY", "TS,Cedar Hollow"}},
        {{"FREQ", "14.080"}, {"BAND", "20m"}, {"MODE", "RTTY"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "180200"},
         {"STATION_CALLSIGN", "K2ABC"}, {"MY_STATE", "NY"}, {"CALL", "W3XYZ"}, {"RST_RCVD", "59"}, {"CNTY", "TS,Alder"}},
        {{"FREQ", "7.040"}, {"BAND", "40m"}, {"MODE", "CW"}, {"QSO_DATE", "20260912"}, {"TIME_ON", "190000"},
         {"STATION_CALLSIGN", "K2ABC"}},
    };
    EXPECT_EQ(records, expected) << text;
}

// ---- countdown, About box and form placement ----

TEST(CountdownTexts, DaysAndTimeLeft)
{
    const TDateTime target{EncodeDate(2026, 9, 12).Val + EncodeTime(16, 0, 0, 0).Val};
    struct TCase {
        double now;
        const char* text;
    };
    const TCase cases[] = {
        {EncodeDate(2026, 9, 12).Val + EncodeTime(12, 0, 0, 0).Val, "0:04:00:00"},
        {EncodeDate(2026, 9, 10).Val + EncodeTime(15, 59, 30, 0).Val, "2:00:00:30"},
        {EncodeDate(2026, 9, 13).Val + EncodeTime(16, 0, 0, 0).Val, "-1:00:00:00"},
        {EncodeDate(2026, 9, 12).Val + EncodeTime(17, 0, 0, 0).Val, "-1:23:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownText(target, TDateTime{c.now}), c.text);
    EXPECT_EQ(CountdownCaption(target), "Next running: 1600 12-Sep-26");
}

TEST_F(TVindleScoring, NextRunningOfTheStartRule)
{
    const TDateTime start{EncodeDate(2026, 9, 12).Val + EncodeTime(16, 0, 0, 0).Val};
    // This year's start until two days after it, then next year's (the second Saturday of September).
    EXPECT_DOUBLE_EQ(NextRunningOf("SEP,SAT,2,1600", TDateTime{start.Val + 1}).Val, start.Val);
    EXPECT_DOUBLE_EQ(NextRunningOf("SEP,SAT,2,1600", TDateTime{start.Val + 3}).Val,
                     EncodeDate(2027, 9, 11).Val + EncodeTime(16, 0, 0, 0).Val);
    EXPECT_EQ(NextRunningOf("SEP,SAT,11,1600", TDateTime{start.Val}).Val, 0.0);
    Open("Rst.def", "Inside.rst", kAdders, 1);  // no start rule
    messages.Clear();
    SHOWCOUNTDOWN();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "No general rule is available for the start of this contest");
}

TEST_F(TVindleScoring, CountdownAndAboutFormsShownOffscreen)
{
    App();
    std::ofstream(home + "/ContestDefns/Vindle.so") << "module";
    QPixmap logo(600, 60);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(QString::fromStdString(home + "/ContestDefns/Logo.png")));
    Open("Score.def", "Inside.rst", kAdders, 1);
    SETCENTEREDFORMSINFO(1, 100, 900, 50, 650);

    std::vector<std::string> opened;
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    std::vector<std::string> captions;
    std::vector<QPoint> places;
    const std::string pictures = std::string(std::getenv("TOVRA_BIN_DIR")) + "/..";
    SetShowModalHookForTests([&](TForm* form) {
        captions.push_back(form->windowTitle().toStdString());
        places.push_back(form->pos());
        if (auto* countdown = dynamic_cast<TfmTimeNext*>(form)) {
            EXPECT_TRUE(countdown->tmNext->isActive());
            EXPECT_EQ(countdown->tmNext->interval(), 1000);
            countdown->tmNextTimer();
            EXPECT_EQ(countdown->pnTime->text().toStdString(), "0:04:00:00");
            countdown->grab().save(QString::fromStdString(pictures + "/vindle-countdown.png"));
        }
        if (auto* about = dynamic_cast<TfmAbout*>(form)) {
            EXPECT_EQ(about->ebDLLFile->text().toStdString(), home + "/ContestDefns/Vindle.dll");
            EXPECT_EQ(about->ebDLLDate->text().size(), 20);
            EXPECT_EQ(about->pnSponsor->text().toStdString(), "Test Radio Club");
            EXPECT_EQ(about->imAboutQP->geometry(), QRect(20, 60, 600, 60));
            EXPECT_EQ(about->width(), 640);  // the logo is wider than the edits
            about->grab().save(QString::fromStdString(pictures + "/vindle-about.png"));
            about->pnSponsorClick();
            about->pnSponsor->setText("Visit https://example.org/club");
            about->pnSponsorClick();  // an address in the text: no link opened
            about->pnSponsorMouseDown(Qt::LeftButton);
            about->pnSponsorMouseDown(Qt::RightButton);  // the countdown on top of the box
        }
        return static_cast<int>(mrOk);
    });
    SHOWCOUNTDOWN();
    char about[] = "About";
    char b1[12] = "", b2[12] = "", b3[12] = "", b4[12] = "", b5[12] = "";
    int32_t code = 0;
    PROCESSMENUITEM(about, b1, b2, b3, b4, b5, &code);
    SetShowModalHookForTests(nullptr);
    SetShellOpenHookForTests(nullptr);

    EXPECT_EQ(captions, (std::vector<std::string>{"Next running: 1600 12-Sep-26", "About the Test State QSO Party",
                                                  "Next running: 1600 12-Sep-26"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rules-cw"}));
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], QPoint(100 + (800 - 380) / 2, 50 + (600 - 90) / 2));
    EXPECT_TRUE(fs::exists(pictures + "/vindle-countdown.png"));
    EXPECT_TRUE(fs::exists(pictures + "/vindle-about.png"));
}

TEST(FormPlacement, CentredOnlyWhenTheHostAsks)
{
    App();
    TfmTimeNext form;
    form.setFixedSize(200, 100);
    form.move(7, 9);
    cfw::CenterControl(form, 100, 900, 50, 650, false);
    EXPECT_EQ(form.pos(), QPoint(7, 9));
    cfw::CenterControl(form, 100, 900, 50, 650, true);
    EXPECT_EQ(form.pos(), QPoint(400, 300));
}

TEST(WebLinks, OnlyWebAddressesOpen)
{
    std::vector<std::string> opened;
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    for (const char* link : {"https://example.org/a", " http://example.org/b ", "file:///etc/passwd", "/etc/passwd",
                             "NOT_AVAILABLE", "", "javascript:alert(1)"})
        OpenWebLink(link);
    SetShellOpenHookForTests(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "http://example.org/b"}));
}

}  // namespace
