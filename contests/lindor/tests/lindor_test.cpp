// Lindor loaded as the program loads it, on the demo's Canadian winter contest and Ten Meter Contest.
#include <tuple>

#include "AdifTestReader.h"
#include "CabrilloReadBack.h"
#include "NameModuleHost.h"
#include "contestframework/ModuleForms.h"
#include "contestframework/MultStatus.h"
#include "platform/core/TextUtil.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

const char* const kRac = "RAC_Winter.def";
const char* const kTen = "ARRL_10M.def";

class TLindor : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Lindor")) << module.LastError();
    }
    // As Open, with the station's location in the host's restart file.
    bool OpenInside(const std::string& definition, const std::string& call)
    {
        if (!Open(definition, call)) return false;
        contest.CLOSECONTESTDATA();
        Write("Logs/Test.rst", "USER_CLASS=single-op\nUSER_INSIDE_OUTSIDE=Inside\n");
        uint8_t ok = 0;
        contest.OPENCONTESTDATA(File(std::string("ContestDefns/") + definition).c_str(), &ok);
        contest.UPDATESENTCALL(call.c_str());
        return ok == 1;
    }
    // The check-grid items of a typed text on a mode: call, report, exchange.
    std::vector<std::string> Items(const std::string& mode, const std::string& text)
    {
        contest.SETRADIOLOGPARMS(0, mode.c_str(), mode == "CW" ? 14025000 : 14200000);
        return {Check(0, text), Check(1, text), Check(2, text)};
    }
    // The message a logged QSO was refused with, or "" when it was logged.
    std::string Refusal(const TQso& q)
    {
        messages->Clear();
        if (!Log(q).empty()) return "";
        return messages->Texts().empty() ? "(no message)" : messages->Texts().back();
    }
    // Entities of the full country file beside the demo's few: an area marked "*" inside Italy, and
    // St. Paul Island, an entity of its own though its calls begin as Canada's do.
    void AddEntities()
    {
        Append("ContestDefns/DE_QSOParty/cty.dat",
               "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n    I,IT;\n"
               "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n    IT9,=IT9ZZZ/P;\n"
               "St. Paul Island:          05:  09:  NA:   47.00:    60.00:     4.0:  CY9:\n    CY9;\n"
               "United Arab Emirates:     21:  39:  AS:   24.00:   -54.00:    -4.0:  A6:\n    A6;\n");
    }
    int Count(const char* mode)
    {
        int32_t n = -9;
        contest.GETMULTCOUNTONMODE(mode, &n);
        return n;
    }
};

TEST_F(TLindor, OpensBothDemoContestsQuietlyWithTheirMenus)
{
    for (const auto& [def, name] : {std::pair{kRac, "RAC Canada Winter Contest"}, std::pair{kTen, "ARRL Ten Meter Contest"}}) {
        ASSERT_TRUE(Open(def)) << def << ::testing::PrintToString(messages->Texts());
        EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
        EXPECT_EQ(Menu(), (std::vector<std::string>{"Tools", "Prepare Statistics", std::string("About ") + name}));
        EXPECT_TRUE(DialogsOfMenuItem("Prepare Statistics").empty());
        EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Prepare Statistics not yet implemented"}));
        messages->Clear();
        TText text(30);
        contest.GETDUPETYPE(text, 30);
        EXPECT_EQ(text.Text(), "PERBANDMODE");
        int32_t checks = 0, multCheck = 0, sessions = 0;
        contest.NUMCHECKS(&checks);
        contest.MULTCHECKINDEX(&multCheck);
        contest.NUMCONTESTSESSIONS(&sessions);
        EXPECT_EQ(checks, 3);
        EXPECT_EQ(multCheck, 2);
        EXPECT_EQ(sessions, 1);
        contest.CLOSECONTESTDATA();
    }
    // The host's restart file is part of the opening: without it the contest does not open.
    std::filesystem::remove(File("Logs/Test.rst"));
    uint8_t ok = 9;
    contest.OPENCONTESTDATA(File(std::string("ContestDefns/") + kRac).c_str(), &ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(TLindor, ModesAndLogItemsFollowTheOperatorClass)
{
    ASSERT_TRUE(Open(kRac));
    struct {
        const char* opClass;
        int modes;
        const char* mode0;
        const char* mode1;
        int logItems;
    } cases[] = {{"SINGLE-OP", 2, "CW", "PH", 10},
                 {"SINGLE-OP-CW-ONLY", 1, "CW", "CW", 10},
                 {"SINGLE-OP-PH-ONLY", 1, "PH", "PH", 10},
                 {"MULTI-SINGLE", 2, "CW", "PH", 11}};
    for (const auto& c : cases) {
        contest.SETOPERATORCLASS(c.opClass);
        int32_t modes = 0, items = 0;
        TText m0(10), m1(10), last(20);
        contest.NUMMODES(&modes);
        contest.MODEATINDEX(0, m0, 10);
        contest.MODEATINDEX(1, m1, 10);
        contest.NUMLOGITEMS(&items);
        contest.LOGITEMATINDEX(items - 1, last, 20);
        EXPECT_EQ(modes, c.modes) << c.opClass;
        EXPECT_EQ(m0.Text(), c.mode0) << c.opClass;
        EXPECT_EQ(m1.Text(), c.mode1) << c.opClass;
        EXPECT_EQ(items, c.logItems) << c.opClass;
        EXPECT_EQ(last.Text(), c.logItems == 11 ? "" : "His Exch") << c.opClass;
    }
}

TEST_F(TLindor, ExchangeItemsOfBothRules)
{
    struct {
        const char* def;
        const char* mode;
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {kRac, "CW", "VE3ABC 579R ON", {"VE3ABC", "579", "ON"}},
        {kRac, "PH", "VE3ABC ON", {"VE3ABC", "59 ", "ON"}},
        {kRac, "CW", "VE3ABC 599", {"VE3ABC", "599", "599"}},  // a bare 599 is a serial number
        {kRac, "CW", "ve3abc 5 on 7", {"VE3ABC", "599", "7"}},  // the last item wins
        {kRac, "PH", "K1ZZ 57R 12", {"K1ZZ", "57 ", "12"}},
        {kRac, "CW", "K1ZZ 999R 3", {"K1ZZ", "599", ""}},      // no report, no item: the exchange stays open
        {kRac, "CW", "VE3ABC ON XX", {"VE3ABC", "599", ""}},   // a word that is no item, as the logging refuses
        {kTen, "CW", "VE8XYZ 599 NT XX", {"VE8XYZ", "599", ""}},
        {kRac, "CW", "<b>VE3ABC</b>, ON", {"VE3ABC", "599", "ON"}},
        {kRac, "CW", "VE8AA NWT", {"VE8AA", "599", ""}},       // no province of these rules
        {kTen, "CW", "VE8AA NWT", {"VE8AA", "599", "NWT"}},
        {kTen, "CW", "VE3ABC PE", {"VE3ABC", "599", "PE"}},  // today's code of PEI
        {kTen, "CW", "VE8XYZ 599 NT", {"VE8XYZ", "599", "NT"}},
        {kTen, "CW", "VO1ABC 599 NL", {"VO1ABC", "599", "NL"}},
        {kTen, "CW", "XE1ABC 579R jal", {"XE1ABC", "579", "JAL"}},
        {kTen, "PH", "DL1AA R2", {"DL1AA", "59 ", "R2"}},
        {kTen, "CW", "K1ZZ ct", {"K1ZZ", "599", "CT"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(c.def));
        EXPECT_EQ(Items(c.mode, c.text), c.items) << c.def << " " << c.mode << " '" << c.text << "'";
        contest.CLOSECONTESTDATA();
    }
}

TEST_F(TLindor, ChecksOfTheSentAndReceivedExchangeWithTheirMessages)
{
    messages->ExpectMessage("ERROR: Attempting to log on an invalid band", mrOk, 10);  // the Ten Meter rows logged at 14025
    struct {
        const char* def;
        bool inside;
        const char* own;
        const char* mode;
        const char* sent;
        const char* received;
        const char* message;  // "" when the QSO is logged
    } cases[] = {
        {kRac, false, "W5XYZ", "CW", "599 ^", "VE3ABC ON", ""},
        {kRac, false, "W5XYZ", "CW", "5NN ON", "VE3ABC ON", "LOGGING ABORTED: No sequence number in sent exchange"},
        {kRac, true, "VE3XYZ", "CW", "599 ON", "VE3ABC 12", ""},
        {kRac, true, "VE3XYZ", "CW", "599 5", "VE3ABC ON", "LOGGING ABORTED: No Lindor province in sent exchange"},
        {kRac, false, "W5XYZ", "CW", "599 ^", "VE3ABC 579R", "LOGGING ABORTED: No valid exchange info in received exchange"},
        {kRac, false, "W5XYZ", "CW", "599 ^", "VE3ABC ^", "LOGGING ABORTED: No valid exchange info in received exchange"},
        {kRac, false, "W5XYZ", "CW", "599 ^", "ON 5", "LOGGING ABORTED: No call in received exchange"},
        {kRac, false, "", "CW", "599 ^", "VE3ABC ON", "LOGGING ABORTED: No call in sent exchange"},
        {kTen, false, "W5XYZ", "CW", "599 TX", "VE3ABC ON", ""},
        {kTen, false, "W5XYZ", "CW", "599 5", "VE3ABC ON", "LOGGING ABORTED: No US State in sent exchange"},
        {kTen, false, "VE3XYZ", "CW", "599 ON", "K1ZZ CT", ""},
        {kTen, false, "VE3XYZ", "CW", "599 NL", "K1ZZ CT", ""},  // today's code of NF
        {kTen, false, "VE3XYZ", "CW", "599 XX", "K1ZZ CT", "LOGGING ABORTED: No Canadian Province in sent exchange"},
        {kTen, false, "DL1AA", "CW", "599 ^", "K1ZZ CT", ""},
        {kTen, false, "DL1AA", "CW", "599 R1", "K1ZZ CT", ""},
        {kTen, false, "DL1AA", "CW", "5NN", "K1ZZ CT", "LOGGING ABORTED: No sequence number or region in sent exchange"},
        {kTen, false, "XE1ABC", "CW", "599 JAL", "K1ZZ CT", ""},  // a Mexican state is a Mexican station's exchange
        {kTen, false, "W5XYZ", "CW", "599 TX", "XE1ABC JAL", ""},
        {kTen, false, "W5XYZ", "CW", "599 TX", "VE8XYZ 599 NT", ""},
        {kTen, false, "W5XYZ", "CW", "599 TX", "VO1ABC 599 NL", ""},
        {kTen, false, "W5XYZ", "CW", "599 TX", "VY2ABC 599 PE", ""},
        {kTen, false, "W5XYZ", "CW", "599 TX", "VE3ABC XX", "LOGGING ABORTED: No valid exchange info in received exchange"},
        {kTen, false, "W5XYZ", "CW", "599 TX", "G4ABC ^", "LOGGING ABORTED: No valid exchange info in received exchange"},
        {kTen, false, "W5XYZ", "CW", "599 TX", "5 CT", "LOGGING ABORTED: No call in received exchange"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.inside ? OpenInside(c.def, c.own) : Open(c.def, c.own)) << c.def;
        EXPECT_EQ(Refusal({0, 14025, c.mode, c.sent, "2026-12-19 0001", c.received, false}), c.message)
            << c.def << " " << c.own << " sends '" << c.sent << "' receives '" << c.received << "'";
        contest.CLOSECONTESTDATA();
    }
}

TEST_F(TLindor, ValidatesTheTypedSentExchange)
{
    struct {
        const char* def;
        bool inside;
        const char* text;
        bool ok;
        const char* message;
    } cases[] = {
        {kRac, true, "599 ON", true, ""},
        {kRac, true, "599 5", false, "DEBUG:abuf=599 5 does not contain a valid Lindor province"},
        {kRac, false, "599 ^", true, ""},
        {kRac, false, "599R ON", false, "DEBUG:abuf=599R ON does not contain a seq"},
        {kTen, false, "599 TX", true, ""},  // no call in the text: nothing to check
        {kTen, false, "W5XYZ 599", false, "LOGGING ABORTED: No US State in sent exchange"},
        {kTen, false, "VE8XYZ 599 NWT", true, ""},
        {kTen, false, "VE8XYZ 599 NT", true, ""},
        {kTen, false, "VE8XYZ 599 XX", false, "LOGGING ABORTED: No Canadian Province in sent exchange"},
        {kTen, false, "DL1AA 599 ^", true, ""},
        {kTen, false, "DL1AA 5NN", false, "DEBUG:abuf=DL1AA 5NN does not contain a sequence or region"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.inside ? OpenInside(c.def, "VE3XYZ") : Open(c.def));
        messages->Clear();
        diagnostics.clear();
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(c.text, &ok);
        EXPECT_EQ(ok, c.ok ? 1 : 0) << c.text;
        EXPECT_EQ(messages->Texts(), frametest::AsBox(c.message)) << c.text;
        EXPECT_EQ(diagnostics, frametest::AsDiagnostic(c.message)) << c.text;
        contest.CLOSECONTESTDATA();
    }
}

// A station outside W/VE/XE (a DX station) sends a serial number or its region in the Ten Meter Contest,
// and its report is no number: "599 DL" holds none, whether the program logs it or checks the message
// (a message without a call is the exchange of the station's own call). The log's sent part holds the
// report and the number that went out. A Mexican station sends its state.
TEST_F(TLindor, ADxStationSendsItsNumberInTheTenMeterContest)
{
    struct {
        const char* own;
        const char* mode;
        const char* sent;
        const char* logged;  // the sent part, "" when refused
        const char* checked;  // the message check's refusal, "" when it passes
    } cases[] = {
        {"DL1XYZ", "CW", "599 ^", " DL1XYZ 599 1  K1ZZ ", ""},
        {"DL1XYZ", "CW", "599 DL", "", "DEBUG:abuf=599 DL does not contain a sequence or region"},
        {"DL1XYZ", "CW", "599", "", "DEBUG:abuf=599 does not contain a sequence or region"},
        {"DL1XYZ", "PH", "59 DL", "", "DEBUG:abuf=59 DL does not contain a sequence or region"},
        {"DL1XYZ", "PH", "59 ^", " DL1XYZ 59  1  K1ZZ ", ""},
        {"DL1XYZ", "CW", "599 599", " DL1XYZ 599 599  K1ZZ ", ""},  // the number 599 after the report
        {"DL1XYZ", "CW", "599 R1", " DL1XYZ 599 R1  K1ZZ ", ""},
        {"XE1ABC", "CW", "599 JAL", " XE1ABC 599 JAL  K1ZZ ", ""},
        {"N3DRV", "CW", "599 PA", " N3DRV 599 PA  K1ZZ ", ""},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.own) + " sends '" + c.sent + "' on " + c.mode;
        ASSERT_TRUE(Open(kTen, c.own)) << what;
        const std::string line = Log({0, c.mode == std::string("CW") ? 28025 : 28400, c.mode, c.sent,
                                      "2026-12-12 0001", "K1ZZ CT", false});
        if (*c.logged == '\0') {
            EXPECT_EQ(line, "") << what;
            EXPECT_EQ(messages->Texts().back(), "LOGGING ABORTED: No sequence number or region in sent exchange") << what;
        } else {
            EXPECT_NE(line.find(c.logged), std::string::npos) << what << ": " << line;
        }
        messages->Clear();
        diagnostics.clear();
        contest.SETRADIOLOGPARMS(0, c.mode, 28025000);
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(c.sent, &ok);
        EXPECT_EQ(ok, *c.checked == '\0' ? 1 : 0) << what;
        EXPECT_EQ(diagnostics, frametest::AsDiagnostic(c.checked)) << what;
        contest.CLOSECONTESTDATA();
    }
}

// The demo's RAC contest offers both kinds of station, each with default messages that send what it
// sends: a station outside Canada its serial number, a Canadian station its province.
TEST_F(TLindor, TheRacDemoOffersInsideAndOutsideStationsTheirOwnMessages)
{
    const std::string definition = namehost::ReadText(File(std::string("ContestDefns/") + kRac));
    EXPECT_NE(definition.find("\nHAS_INSIDE_OUTSIDE=YES\n"), std::string::npos);
    const auto exchanges = [&](const std::string& key) {
        const size_t at = definition.find(key + "=");
        std::string file = definition.substr(at + key.size() + 1);
        file = file.substr(0, file.find('\n'));
        std::replace(file.begin(), file.end(), '\\', '/');
        std::vector<std::string> texts;
        for (const auto& line : cfw::SplitTokens(namehost::ReadText(File(file.substr(1))), "\n")) {
            const auto fields = cfw::SplitTokens(line.substr(std::min<size_t>(4, line.size())), ",");  // name, key, text
            if (line.rfind("MSG=", 0) == 0 && fields.size() >= 3 && (fields[0] == "Tovra" || fields[0] == "SPX"))
                texts.push_back(fields[2]);
        }
        EXPECT_EQ(texts.size(), 2u) << file;
        return texts;
    };
    for (const auto& [key, inside] : {std::pair{"DEFAULT_MSG_FILE_INT_FIX", true}, std::pair{"DEFAULT_MSG_FILE_INT_MOB", true},
                                      std::pair{"DEFAULT_MSG_FILE_EXT_FIX", false}})
        for (const std::string& text : exchanges(key)) {
            for (bool station : {true, false}) {
                ASSERT_TRUE(station ? OpenInside(kRac, "VE3XYZ") : Open(kRac));
                messages->Clear();
                diagnostics.clear();
                uint8_t ok = 9;
                contest.VALIDATESENTEXCHANGE(text.c_str(), &ok);
                EXPECT_EQ(ok, station == inside ? 1 : 0) << key << " \"" << text << "\" inside " << station;
                contest.CLOSECONTESTDATA();
            }
        }
}

TEST_F(TLindor, ExampleQsoGivesTheExactLines)
{
    ASSERT_TRUE(Open(kRac));
    int32_t serial = 0;
    contest.GETNEXTSERIALNUMBER(0, nullptr, &serial);
    EXPECT_EQ(serial, 1);
    contest.SETQSOIDNUMBER(12);
    std::string csv, network;
    const std::string line =
        Log({0, 7025, "CW", "599 ^", "2026-12-19 0001", "ve3abc 579R on", false}, &csv, &network);
    EXPECT_EQ(line, "QSO:12A W5XYZ LEFT  7025 CW 2026-12-19 0001 W5XYZ 599 1  VE3ABC 579 ON ")
        << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(csv, "40,CW,VE3ABC,579 ON ");
    EXPECT_EQ(network, ";LOG_" + line);
    EXPECT_EQ(Record(line), "LEFT,40,CW,VE3ABC,579 ON");
    EXPECT_EQ(Cabrillo(line), "QSO:  7025 CW 2026-12-19 0001 W5XYZ         599 1      VE3ABC        579 ON    ");
    EXPECT_EQ(DupeInfo(line), "");
    EXPECT_EQ(Record("not a log line"), "");
    EXPECT_EQ(Cabrillo("not a log line"), "");

    // Phone on the right radio: the default report and its blank; "^A" logs the serial it stood for.
    const std::string phone = Log({1, 14200, "PH", "59 ^", "2026-12-19 0002", "VE7AB BC", false}, &csv);
    EXPECT_EQ(phone, "QSO:13A W5XYZ RIGHT 14200 PH 2026-12-19 0002 W5XYZ 59  2  VE7AB 59  BC ");
    EXPECT_EQ(csv, "20,PH,VE7AB,59 BC ");
    EXPECT_EQ(Record(phone), "RIGHT,20,PH,VE7AB,59 BC");
    // The host set the QSO number to 2 after the first QSO; logging counts it on.
    int32_t last = 0;
    contest.GETLASTLOGGEDSERIALNUMBER(&last);
    EXPECT_EQ(last, 3);
}

TEST_F(TLindor, PointsPerCategory)
{
    struct {
        const char* def;
        const char* call;
        const char* mode;
        int cw, ph;
    } cases[] = {
        {kRac, "VE1RAC", "CW", 20, 0}, {kRac, "va2rac", "PH", 0, 20},  // official stations
        {kRac, "VE3ABC", "CW", 10, 0}, {kRac, "VO1AB", "PH", 0, 10},   // Canadian stations
        {kRac, "CY2AA", "CW", 10, 0},  {kRac, "XJ1AA", "CW", 10, 0},
        {kRac, "CY9AA", "CW", 2, 0},   {kRac, "CY0XX", "PH", 0, 2},    // Sable and St Paul are not Canada
        {kRac, "K1ZZ", "PH", 0, 2},    {kRac, "G4ABC", "CW", 2, 0},
        {kRac, "VE3ABC", "RY", 0, 0},  {kRac, "VE3ABC", "", 0, 0},
        {kTen, "VE1RAC", "CW", 4, 0},  {kTen, "K1ZZ", "PH", 0, 2},      {kTen, "G4ABC", "cw", 4, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(c.def));
        const char* band = std::string(c.def) == kTen ? "10" : "20";
        contest.ADDQSOPOINTS(c.call, band, c.mode, 0);
        contest.ADDQSOPOINTS(c.call, band, c.mode, 1);  // a dupe adds nothing
        int32_t cw = -1, ph = -1;
        contest.GETCWPOINTS(&cw);
        contest.GETPHPOINTS(&ph);
        EXPECT_EQ(cw, c.cw) << c.def << " " << c.call << " " << c.mode;
        EXPECT_EQ(ph, c.ph) << c.def << " " << c.call << " " << c.mode;
        contest.CLOSECONTESTDATA();
    }
}

// A QSO on a band the contest has no line for is logged but counts neither points nor a multiplier; the
// operator is told once per opening, and a replay of the log says nothing.
TEST_F(TLindor, AQsoOffTheContestsBandsCountsNothingAndIsToldOnce)
{
    const std::string invalid = "ERROR: Attempting to log on an invalid band";
    ASSERT_TRUE(Open(kTen));
    messages->Clear();
    EXPECT_NE(Log({0, 14025, "CW", "599 TX", "2026-12-12 0001", "K3ZZ PA", false}), "");
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{invalid}));
    EXPECT_NE(Log({0, 14030, "CW", "599 TX", "2026-12-12 0002", "VE3ABC ON", false}), "");
    EXPECT_NE(Log({0, 28025, "CW", "599 TX", "2026-12-12 0003", "K1ZZ CT", false}), "");
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{invalid}));
    const TScore live{4 * 1, 1, 4, 0};
    EXPECT_EQ(Scores(), live);
    messages->Clear();
    Replay();
    EXPECT_EQ(Scores(), live);
    ASSERT_TRUE(Reopen(kTen));
    EXPECT_EQ(Scores(), live);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("K3ZZ PA", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 0);
}

TEST_F(TLindor, ProvinceMultipliersPerBandAndMode)
{
    ASSERT_TRUE(Open(kRac));
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("VE3ABC ON", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
    contest.STRHASNEWMULT("VE3ABC 12", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 0);  // a serial number is no multiplier
    contest.MARKMULTWORKED("VE3ABC ON", "CW", 20);
    contest.MARKMULTWORKED("VA3ZZ ON", "CW", 20);
    contest.MARKMULTWORKED("VE3ABC ON", "CW", 40);
    contest.STRHASNEWMULT("VE3ABC ON", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 0);
    contest.STRHASNEWMULT("VE3ABC ON", "PH", 20, &isNew);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(Count("CW"), 2);
    EXPECT_EQ(Count("PH"), 0);  // none on phone: 0, never -1
    contest.MARKMULTWORKED("VE3ABC ON", "PH", 20);
    contest.MARKMULTFROMCSV("RIGHT,20,PH,VE7AB,59 BC");
    contest.MARKMULTFROMCSV("LEFT,20,CW,K1ZZ,599 CT");  // no province of the contest
    EXPECT_EQ(Count("CW"), 2);
    EXPECT_EQ(Count("PH"), 2);
    int32_t mults = 0, score = -1;
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 4);
    contest.GETTOTALSCORE(&score);
    EXPECT_EQ(score, 0);  // no points yet
    contest.CLEARSCORE();
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 0);
}

// Under the Ten Meter rules a station's multiplier follows its call: a province, state or Mexican state
// from the list, a region it sends, else its DXCC entity by the demo's cty.dat.
TEST_F(TLindor, TenMeterMultipliersByTheCallsCountry)
{
    struct {
        const char* text;
        const char* mult;  // "" when none counts
        bool entity;       // a DXCC entity, which the multiplier list does not hold
    } cases[] = {
        {"VE8AA NWT", "NWT", false}, {"VE8AA NT", "NWT", false},  {"VO1AA NF", "NF", false},
        {"VO1AA NL", "NF", false},   {"VY2AA PE", "PEI", false},  // today's codes are the contest's provinces
        {"VY1AA yt", "YT", false},   {"W1AW CT", "CT", false},    {"AL1AA CT", "CT", false},
        {"W1AW ON", "", false},      {"K1ZZ <>CT", "CT", false},  {"XE1ABC JAL", "JAL", false},
        {"XF1A BCS", "BCS", false},  {"XE1ABC CT", "", false},    {"A61AB R2", "R2", false},
        {"DL1AA R1 ON", "R1", false},
        {"A61AB 5", "A6", true},     // an A and a digit is no US call
        {"CY9AA ON", "CY9", true},   // St. Paul Island is an entity of its own, not Canada
        {"DK2ZZ 7", "DL", true},     {"IT9ABC 7", "I", true},     // Sicily lies inside Italy
        {"G4ABC/P 7", "G", true},
    };
    AddEntities();
    ASSERT_TRUE(Open(kTen));
    for (const auto& c : cases) {
        contest.CLEARSCORE();
        uint8_t isNew = 9;
        contest.STRHASNEWMULT(c.text, "CW", 10, &isNew);
        EXPECT_EQ(isNew, c.mult[0] ? 1 : 0) << c.text;
        contest.MARKMULTWORKED(c.text, "CW", 10);
        EXPECT_EQ(Count("CW"), c.mult[0] ? 1 : 0) << c.text;
        EXPECT_EQ(Count("PH"), 0) << c.text;
        contest.STRHASNEWMULT(c.text, "CW", 10, &isNew);
        EXPECT_EQ(isNew, 0) << c.text << " again";
        if (c.mult[0]) {
            contest.STRHASNEWMULT(c.text, "PH", 10, &isNew);
            EXPECT_EQ(isNew, 1) << c.text << " on phone";
        }
        if (!c.mult[0] || c.entity) continue;
        uint8_t status = 0;
        contest.PRIMARYMULTSTATUS(c.mult, "CW", &status);
        EXPECT_NE(status, 0) << c.text << " marks " << c.mult;
    }
    // Two calls of one entity are one multiplier on a mode; an RTTY QSO counts none.
    contest.CLEARSCORE();
    contest.MARKMULTWORKED("DL1AA 5", "CW", 10);
    contest.MARKMULTWORKED("DK2ZZ 9", "CW", 10);
    contest.MARKMULTWORKED("DK2ZZ 9", "RY", 10);
    contest.MARKMULTFROMCSV("LEFT,10,RY,G4ABC,599 3");
    EXPECT_EQ(Count("CW"), 1);
    EXPECT_EQ(Count("PH"), 0);
    int32_t onBand = 0;
    contest.GETMULTCOUNTONBANDMODE(10, "CW", &onBand);
    EXPECT_EQ(onBand, 1);
    // The multipliers counted, one a line.
    contest.MARKMULTWORKED("K1ZZ CT", "PH", 10);
    // The module's own export, which the program does not bind.
    auto* write = reinterpret_cast<void (*)(char*)>(module.GetProc("WRITEMULTDATATOFILE"));
    ASSERT_NE(write, nullptr);
    std::string path = File("Logs/Mults.txt");
    write(path.data());
    EXPECT_EQ(Read("Logs/Mults.txt"), "CT_10_PH\nDL_10_CW\n");
}

// One QSO of a table and what it gives: the line's mode and its sent and received parts, or the refusal.
struct TRow {
    TQso Qso;
    std::string Expect;
};

struct TContestTable {
    const char* Name;
    const char* Def;
    bool Inside;
    const char* Own;
    bool PushQsoNumber;
    std::vector<TRow> Rows;
    TScore Score;
    int CwMults, PhMults;
};

// Small logs worked out by hand from the contests' rules: each QSO's line or refusal, then the score
// live, after "Recalculate Score" (CLEARSCORE and a replay) and after the program opens the contest
// again on its log.
// The Ten Meter Contest's DXCC entities stand in the multiplier groups as a group of their own after the
// list's groups: the entities worked, sorted, each with its bands per mode; the RAC contest has none.
TEST_F(TLindor, TenMeterEntitiesAreAMultiplierGroupOfTheirOwn)
{
    AddEntities();
    ASSERT_TRUE(Open(kRac));
    int32_t racGroups = 0;
    contest.NUMMULTGROUPS(&racGroups);
    namehost::TText name(20);
    for (int32_t g = 0; g < racGroups; ++g) {
        contest.MULTGROUPNAMEATINDEX(g, name, 20);
        EXPECT_NE(name.Text(), "DXCC");
    }
    contest.CLOSECONTESTDATA();
    ASSERT_TRUE(Open(kTen));
    int32_t groups = 0;
    contest.NUMMULTGROUPS(&groups);
    ASSERT_GT(groups, 1);
    contest.MULTGROUPNAMEATINDEX(groups - 1, name, 20);
    EXPECT_EQ(name.Text(), "DXCC");
    int32_t worked = 9;
    contest.NUMPRIMARYMULTSTHISGROUP(groups - 1, &worked);
    EXPECT_EQ(worked, 0);
    contest.MARKMULTWORKED("G4ABC 7", "CW", 10);
    contest.MARKMULTWORKED("DL1AA 5", "PH", 10);
    contest.MARKMULTWORKED("DK2ZZ 7", "CW", 10);
    contest.MARKMULTWORKED("K1ZZ CT", "CW", 10);  // a state, in the list's own group
    contest.NUMPRIMARYMULTSTHISGROUP(groups - 1, &worked);
    ASSERT_EQ(worked, 2);
    std::vector<std::string> names;
    for (int32_t i = 0; i < worked; ++i) {
        contest.PRIMARYMULTNAMEATINDEXTHISGROUP(groups - 1, i, name, 20);
        names.push_back(name.Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DL", "G"}));
    uint8_t cw = 0, ph = 0;
    contest.PRIMARYMULTSTATUS("DL", "CW", &cw);
    contest.PRIMARYMULTSTATUS("DL", "PH", &ph);
    EXPECT_EQ(cw, cfw::BandBit(10));
    EXPECT_EQ(ph, cfw::BandBit(10));
    contest.PRIMARYMULTSTATUS("G", "PH", &ph);
    EXPECT_EQ(ph, 0);
}

TEST_F(TLindor, TablesOfSmallLogsScoreLiveAfterClearScoreAndAfterReopening)
{
    const std::string noInfo = "LOGGING ABORTED: No valid exchange info in received exchange";
    const TContestTable tables[] = {
        // A station outside Canada sends serial numbers; the module counts them on without the host.
        // Points: Canadian 10, official (VE1RAC, VO1RAC) 20, others 2; provinces per band and mode.
        // CW: 10 + 10 + 20 + 2 + 20 = 62 (ON_20, NS_40, NL_80); PH: 10 + 2 + 10 = 22 (BC_20, ON_20);
        // the dupe and the RTTY QSO score nothing. Score (3 + 2) x (62 + 22) = 420.
        {"RAC outside Canada",
         kRac,
         false,
         "W5XYZ",
         false,
         {
             {{0, 14025, "CW", "599 ^", "2026-12-19 0001", "VE3ABC ON", false}, "CW W5XYZ 599 1  VE3ABC 599 ON "},
             {{0, 14026, "CW", "599 ^", "2026-12-19 0002", "va3xx 579R on", false}, "CW W5XYZ 599 2  VA3XX 579 ON "},
             {{0, 7025, "CW", "599 ^", "2026-12-19 0010", "VE1RAC NS", false}, "CW W5XYZ 599 3  VE1RAC 599 NS "},
             {{0, 7030, "CW", "599 ^", "2026-12-19 0011", "K1ZZ 5", false}, "CW W5XYZ 599 4  K1ZZ 599 5 "},
             {{1, 14200, "PH", "59 ^", "2026-12-19 0020", "VE7AB 57R BC", false}, "PH W5XYZ 59  5  VE7AB 57  BC "},
             {{1, 14210, "PH", "59 ^", "2026-12-19 0021", "VE7AB BC", true}, "PH W5XYZ 59  6  VE7AB 59  BC "},
             {{0, 14220, "PH", "59 ^", "2026-12-19 0022", "CY9AA 3", false}, "PH W5XYZ 59  7  CY9AA 59  3 "},
             {{0, 3525, "CW", "599 ^", "2026-12-19 0030", "VE2ZZ 579R", false}, noInfo},
             {{0, 3530, "CW", "599 ^", "2026-12-19 0031", "VE2ZZ ^", false}, noInfo},
             {{0, 3535, "CW", "599 ^", "2026-12-19 0032", "VE5BAD 599 XX", false}, noInfo},
             {{0, 3540, "CW", "599 ^", "2026-12-19 0033", "VO1RAC NL", false}, "CW W5XYZ 599 8  VO1RAC 599 NL "},
             {{0, 14030, "RY", "599 ^", "2026-12-19 0040", "VE3ABC ON", false}, "RY W5XYZ 599 9  VE3ABC 599 ON "},
             {{0, 14035, "CW", "599 ^", "2026-12-19 0041", "ON 12", false},
              "LOGGING ABORTED: No call in received exchange"},
             {{0, 14240, "PH", "59 ^", "2026-12-19 0042", "VE3ABC ON", false}, "PH W5XYZ 59  10  VE3ABC 59  ON "},
         },
         {5 * 84, 5, 62, 22},
         3,
         2},
        // A Canadian station sends its province (the restart file says Inside).
        // CW: 2 + 10 + 20 = 32 (BC_20, ON_40). Score 2 x 32 = 64.
        {"RAC inside Canada",
         kRac,
         true,
         "VE3XYZ",
         true,
         {
             {{0, 14025, "CW", "5NN ON", "2026-12-19 0001", "K1ZZ 7", false}, "CW VE3XYZ 599 ON  K1ZZ 599 7 "},
             {{0, 14030, "CW", "5NN ON", "2026-12-19 0002", "VE7AB BC", false}, "CW VE3XYZ 599 ON  VE7AB 599 BC "},
             {{0, 7025, "CW", "5NN 5", "2026-12-19 0003", "VE3RAC ON", false},
              "LOGGING ABORTED: No Lindor province in sent exchange"},
             {{0, 7030, "CW", "5NN ON", "2026-12-19 0004", "VE3RAC ON", false}, "CW VE3XYZ 599 ON  VE3RAC 599 ON "},
         },
         {2 * 32, 2, 32, 0},
         2,
         0},
        // A US station sends its state; every QSO is 4 points on CW, 2 on phone, multipliers per mode.
        // CW: 9 QSOs, 36 points (ON, NWT, CT, JAL, DL, R2, G); PH: 3 QSOs, 6 points (CT, DL, I);
        // VE8XYZ's NT is NWT again, DK2ZZ is DL again, the dupe and the RTTY QSO score nothing.
        // Score (7 + 3) x (36 + 6) = 420.
        {"Ten Meter",
         kTen,
         false,
         "W5XYZ",
         true,
         {
             {{0, 28025, "CW", "599 TX", "2026-12-12 0001", "VE3ABC ON", false}, "CW W5XYZ 599 TX  VE3ABC 599 ON "},
             {{0, 28030, "CW", "599 TX", "2026-12-12 0002", "VE8AA NWT", false}, "CW W5XYZ 599 TX  VE8AA 599 NWT "},
             {{0, 28035, "CW", "599 TX", "2026-12-12 0003", "VE8XYZ NT", false}, "CW W5XYZ 599 TX  VE8XYZ 599 NT "},
             {{0, 28040, "CW", "599 TX", "2026-12-12 0004", "K1ZZ CT", false}, "CW W5XYZ 599 TX  K1ZZ 599 CT "},
             {{0, 28045, "CW", "599 TX", "2026-12-12 0005", "XE1ABC JAL", false}, "CW W5XYZ 599 TX  XE1ABC 599 JAL "},
             {{0, 28050, "CW", "599 TX", "2026-12-12 0006", "DL1AA 15", false}, "CW W5XYZ 599 TX  DL1AA 599 15 "},
             {{0, 28052, "CW", "599 TX", "2026-12-12 0007", "DK2ZZ 16", false}, "CW W5XYZ 599 TX  DK2ZZ 599 16 "},
             {{0, 28055, "CW", "599 TX", "2026-12-12 0008", "A61AB R2", false}, "CW W5XYZ 599 TX  A61AB 599 R2 "},
             {{0, 28060, "CW", "599 TX", "2026-12-12 0009", "G4ABC 7", false}, "CW W5XYZ 599 TX  G4ABC 599 7 "},
             {{0, 28300, "PH", "59 TX", "2026-12-12 0100", "K1ZZ CT", false}, "PH W5XYZ 59  TX  K1ZZ 59  CT "},
             {{0, 28305, "PH", "59 TX", "2026-12-12 0101", "K1ZZ CT", true}, "PH W5XYZ 59  TX  K1ZZ 59  CT "},
             {{0, 28310, "PH", "59 TX", "2026-12-12 0102", "G4ABC ^", false}, noInfo},
             {{0, 28320, "PH", "59 TX", "2026-12-12 0103", "DL1AA 4", false}, "PH W5XYZ 59  TX  DL1AA 59  4 "},
             {{0, 28330, "PH", "59 TX", "2026-12-12 0104", "IT9ABC 8", false}, "PH W5XYZ 59  TX  IT9ABC 59  8 "},
             {{0, 28335, "CW", "599 TX", "2026-12-12 0105", "W1AW 579R XX", false}, noInfo},
             {{0, 28340, "RY", "599 TX", "2026-12-12 0106", "K2ZZ NY", false}, "RY W5XYZ 599 TX  K2ZZ 599 NY "},
         },
         {10 * 42, 10, 36, 6},
         7,
         3},
    };
    AddEntities();
    for (const auto& t : tables) {
        SCOPED_TRACE(t.Name);
        ASSERT_TRUE(t.Inside ? OpenInside(t.Def, t.Own) : Open(t.Def, t.Own));
        PushQsoNumber = t.PushQsoNumber;
        for (const auto& r : t.Rows) {
            const std::string line = LogTableRow(r.Qso, r.Expect);
            if (line.empty()) continue;
            const size_t when = line.find(r.Qso.When);
            ASSERT_NE(when, std::string::npos) << line;
            const std::string mode = line.substr(when - 3, 2);
            EXPECT_EQ(mode + " " + line.substr(when + r.Qso.When.size() + 1), r.Expect) << line;
        }
        const int next = static_cast<int>(logged.size()) + 1;
        const auto check = [&](const char* when) {
            EXPECT_EQ(Scores(), t.Score) << when;
            EXPECT_EQ(Count("CW"), t.CwMults) << when;
            EXPECT_EQ(Count("PH"), t.PhMults) << when;
            int32_t serial = 0;
            contest.GETNEXTSERIALNUMBER(0, nullptr, &serial);
            EXPECT_EQ(serial, next) << when;
        };
        CheckLiveReplayedAndReopened(t.Def, t.Own, check);
        PushQsoNumber = true;
        contest.CLOSECONTESTDATA();
    }
}

// The exchange item goes to the ADIF field that holds it: a serial number as STX or SRX, a province or
// state as MY_STATE or STATE by ADIF's codes, a region as exchange text.
TEST_F(TLindor, ExportsTheLogAsAdifWithEachItemInItsField)
{
    using R = adiftest::TAdifRecord;
    const R common = {{"FREQ", "7.025"}, {"BAND", "40m"}, {"MODE", "CW"}, {"QSO_DATE", "20261219"}, {"TIME_ON", "0001"}};
    const auto record = [&](R tail) {
        R r = common;
        r.insert(r.end(), tail.begin(), tail.end());
        return r;
    };
    ASSERT_TRUE(Open(kRac));
    ASSERT_FALSE(Log({0, 7025, "CW", "599 ^", "2026-12-19 0001", "VE3ABC 579R ON", false}).empty());
    ASSERT_FALSE(Log({0, 7025, "CW", "599 ^", "2026-12-19 0001", "K1ZZ 5", false}).empty());
    std::vector<std::string> tags;
    std::string header;
    auto records = adiftest::ParseAdif(ExportAdif(&tags), header);
    // The full log items KHz .. RcvdExch by their ADIF names.
    EXPECT_EQ(tags, (std::vector<std::string>{"FREQ", "MODE", "QSO_DATE", "TIME_ON", "STATION_CALLSIGN", "RST_SENT",
                                              "STX_STRING", "CALL", "RST_RCVD", "SRX_STRING"}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], record({{"STATION_CALLSIGN", "W5XYZ"}, {"RST_SENT", "599"}, {"STX", "1"},
                                  {"CALL", "VE3ABC"}, {"RST_RCVD", "579"}, {"STATE", "ON"}}));
    EXPECT_EQ(records[1], record({{"STATION_CALLSIGN", "W5XYZ"}, {"RST_SENT", "599"}, {"STX", "2"},
                                  {"CALL", "K1ZZ"}, {"RST_RCVD", "599"}, {"SRX", "5"}}));
    contest.CLOSECONTESTDATA();

    ASSERT_TRUE(Open(kTen, "VE8XYZ"));
    ASSERT_FALSE(Log({0, 28025, "CW", "599 NWT", "2026-12-12 0001", "VE1AB PEI", false}).empty());
    ASSERT_FALSE(Log({0, 28025, "CW", "599 NWT", "2026-12-12 0002", "A61AB R2", false}).empty());
    records = adiftest::ParseAdif(ExportAdif(), header);
    ASSERT_EQ(records.size(), 2u);
    const auto fromCall = [](const R& r) { return R(r.begin() + std::min<size_t>(5, r.size()), r.end()); };
    EXPECT_EQ(fromCall(records[0]), (R{{"STATION_CALLSIGN", "VE8XYZ"}, {"RST_SENT", "599"}, {"MY_STATE", "NT"},
                                       {"CALL", "VE1AB"}, {"RST_RCVD", "599"}, {"STATE", "PE"}}));
    EXPECT_EQ(fromCall(records[1]), (R{{"STATION_CALLSIGN", "VE8XYZ"}, {"RST_SENT", "599"}, {"MY_STATE", "NT"},
                                       {"CALL", "A61AB"}, {"RST_RCVD", "599"}, {"SRX_STRING", "R2"}}));
}

// The About box, the countdown and the ADIF export dialog as the operator sees them, saved beside the
// build's other test pictures.
TEST_F(TLindor, ShowsItsFormsFromTheMenu)
{
    for (const auto& [def, name, tag] : {std::tuple{kRac, "RAC Canada Winter Contest", "rac"},
                                         std::tuple{kTen, "ARRL Ten Meter Contest", "10m"}}) {
        ASSERT_TRUE(Open(def));
        namehost::ExpectFormsFromTheMenu(contest, *messages, name,
                                         std::string(MODULE_DIR) + "/../../tests/lindor-" + tag + "-");
        contest.CLOSECONTESTDATA();
    }
}

// The Cabrillo lines of both logged fixtures read back by trustedqsl's reader under each contest's
// Cabrillo name: every QSO comes back with its call, mode, date, time and frequency.
TEST_F(TLindor, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No valid exchange info in received exchange", mrOk, 4);
    messages->ExpectMessage("LOGGING ABORTED: No call in received exchange");
    messages->ExpectMessage("LOGGING ABORTED: No US State in sent exchange");
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    for (const auto& [def, fixture, cabrilloName] : {std::tuple{kRac, "qsos_rac.txt", "RAC CANADA WINTER"},
                                                     std::tuple{kTen, "qsos_10m.txt", "ARRL-10"}}) {
        ASSERT_TRUE(Open(def));
        std::string file = std::string("START-OF-LOG: 3.0\nCONTEST: ") + cabrilloName + "\nCALLSIGN: W5XYZ\n";
        std::vector<TQso> logged;
        for (const auto& q : namehost::ReadQsos(std::string(TEST_DATA) + "/" + fixture)) {
            const std::string line = Log(q);
            if (line.empty()) continue;
            logged.push_back(q);
            file += Cabrillo(line) + "\n";
        }
        file += "END-OF-LOG:\n";
        Write("Logs/Test.cbr", file);
        std::vector<cabrillo::TRecord> records;
        ASSERT_TRUE(reader.Read(File("Logs/Test.cbr"), records)) << file;
        ASSERT_EQ(records.size(), logged.size()) << file;
        for (size_t i = 0; i < records.size(); ++i) {
            const TQso& q = logged[i];
            EXPECT_EQ(records[i]["CALL"], UpperCase(cfw::SplitTokens(q.Received, " ")[0])) << def << i;
            EXPECT_EQ(records[i]["MODE"], q.Mode == "CW" ? "CW" : "SSB") << def << i;
            EXPECT_EQ(records[i]["QSO_DATE"], q.When.substr(0, 10)) << def << i;
            EXPECT_EQ(records[i]["TIME_ON"], q.When.substr(11, 4)) << def << i;
            EXPECT_EQ(records[i]["MYCALL"], "W5XYZ") << def << i;
            EXPECT_EQ(std::stod(records[i]["FREQ"]), q.Khz / 1000.0) << def << i;
        }
        contest.CLOSECONTESTDATA();
    }
}

}  // namespace
