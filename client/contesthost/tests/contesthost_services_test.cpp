// The small contest services of the core: category choices, serial numbers, band defaults, port
// assignments, phonetics, the contest menu command and the contest's web pages.
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "platform/sys/Shell.h"
#include "client/radio/Radiolib.h"

namespace {

TEST(ContestServicesTest, CategoryChoicesAndOverlayText) {
    TTovraClientApp app;
    using TSetter = void (TTovraClientApp::*)(const std::string&);
    const std::pair<TSetter, bool TUserInformation::*> setters[] = {
        {&TTovraClientApp::SetRookie, &TUserInformation::Rookie},
        {&TTovraClientApp::SetBandLimited, &TUserInformation::BandLimited},
        {&TTovraClientApp::SetTbWires, &TUserInformation::TbWires},
        {&TTovraClientApp::SetHasClub, &TUserInformation::HasClub},
        {&TTovraClientApp::SetInStateClubChecked, &TUserInformation::InStateClubChecked},
        {&TTovraClientApp::SetAssisted, &TUserInformation::Assisted},
        {&TTovraClientApp::SetDXpedition, &TUserInformation::DXpedition},
        {&TTovraClientApp::SetOver50, &TUserInformation::Over50},
        {&TTovraClientApp::SetUnder21, &TUserInformation::Under21},
        {&TTovraClientApp::SetIsYL, &TUserInformation::IsYL},
        {&TTovraClientApp::SetIsHQStation, &TUserInformation::IsHQStation},
    };
    for (const auto& [set, flag] : setters) {
        for (const auto& [text, expected] : {std::pair{"yes", true}, {"NO", false}, {"YES ", false}, {"YES", true}}) {
            (app.*set)(text);
            EXPECT_EQ(app.User.*flag, expected) << text;
        }
        (app.*set)("NO");
    }
    struct TOverlay {
        std::vector<TSetter> On;
        const char* Text;
    };
    const TOverlay overlays[] = {
        {{&TTovraClientApp::SetRookie, &TTovraClientApp::SetTbWires, &TTovraClientApp::SetIsHQStation},
         "ROOKIE TB-WIRES HQ"},
        {{&TTovraClientApp::SetOver50, &TTovraClientApp::SetIsHQStation}, "OVER-50 HQ"},
        {{&TTovraClientApp::SetBandLimited, &TTovraClientApp::SetIsYL}, "BAND-LIMITED "},
        {{}, ""},
    };
    for (const TOverlay& o : overlays) {
        for (const auto& [set, flag] : setters) (app.*set)("NO");
        for (TSetter set : o.On) (app.*set)("YES");
        app.BuildOverlayCategoryText();
        EXPECT_EQ(app.User.OverlayText, o.Text);
    }
    const std::pair<const char*, bool> categories[] = {{"NON-ASSISTED", false}, {"ASSISTED", true}, {"", true}};
    for (const auto& [text, assisted] : categories) {
        app.SetAssistedFromCategory(text);
        EXPECT_EQ(app.User.Assisted, assisted) << text;
    }
    app.SetDXpeditionFromCategory("NON-DXPEDITION");
    EXPECT_FALSE(app.User.DXpedition);
    app.SetDXpeditionFromCategory("DXPEDITION");
    EXPECT_TRUE(app.User.DXpedition);
}

// The new-contest dialog's setters and the contest interface's readers reach the core's own user
// information and settings, each its own field.
TEST(ContestServicesTest, ContestStartSettersAndReadersReachTheCoresFields) {
    TTovraClientApp app;
    using TTextSetter = void (TTovraClientApp::*)(const std::string&);
    const std::pair<TTextSetter, std::string TUserInformation::*> texts[] = {
        {&TTovraClientApp::SetUserCallUsed, &TUserInformation::CallUsed},
        {&TTovraClientApp::SetUserQth, &TUserInformation::Qth},
        {&TTovraClientApp::SetUserOperatorClass, &TUserInformation::Class},
        {&TTovraClientApp::SetUserModeClass, &TUserInformation::Mode},
        {&TTovraClientApp::SetUserBandClass, &TUserInformation::Bands},
        {&TTovraClientApp::SetUserPowerClass, &TUserInformation::Power},
        {&TTovraClientApp::SetUserStationType, &TUserInformation::StationType},
        {&TTovraClientApp::SetUserOperators, &TUserInformation::Ops},
        {&TTovraClientApp::SetUserStationCall, &TUserInformation::StnCall},
        {&TTovraClientApp::SetUserName, &TUserInformation::SubName},
        {&TTovraClientApp::SetUserAddress1, &TUserInformation::Addr1},
        {&TTovraClientApp::SetUserAddress2, &TUserInformation::Addr2},
        {&TTovraClientApp::SetUserCity, &TUserInformation::AddrCity},
        {&TTovraClientApp::SetUserStateProvince, &TUserInformation::AddrState},
        {&TTovraClientApp::SetUserPostalCode, &TUserInformation::AddrPostal},
        {&TTovraClientApp::SetUserEmailAddress, &TUserInformation::EmailAddr},
        {&TTovraClientApp::SetUserMailServer, &TUserInformation::EmailSrvr},
        {&TTovraClientApp::SetUserClub, &TUserInformation::Club},
        {&TTovraClientApp::SetUserSection, &TUserInformation::Section},
        {&TTovraClientApp::SetUserCounty, &TUserInformation::County},
        {&TTovraClientApp::SetUserIsland, &TUserInformation::Island},
        {&TTovraClientApp::SetUserTimeCategory, &TUserInformation::TimeCat},
    };
    for (size_t i = 0; i < std::size(texts); ++i) (app.*texts[i].first)(" text " + std::to_string(i));
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(app.User.*texts[i].second, " text " + std::to_string(i));

    using TFlagSetter = void (TTovraClientApp::*)(bool);
    const std::pair<TFlagSetter, bool TUserInformation::*> flags[] = {
        {&TTovraClientApp::SetUserRookie, &TUserInformation::Rookie},
        {&TTovraClientApp::SetUserBandLimited, &TUserInformation::BandLimited},
        {&TTovraClientApp::SetUserTbWires, &TUserInformation::TbWires},
        {&TTovraClientApp::SetUserHasClub, &TUserInformation::HasClub},
        {&TTovraClientApp::SetUserInStateClubs, &TUserInformation::InStateClubChecked},
        {&TTovraClientApp::SetUserOver50, &TUserInformation::Over50},
        {&TTovraClientApp::SetUserUnder21, &TUserInformation::Under21},
        {&TTovraClientApp::SetUserIsYl, &TUserInformation::IsYL},
        {&TTovraClientApp::SetUserHqStation, &TUserInformation::IsHQStation},
    };
    for (const auto& [set, flag] : flags) {
        (app.*set)(true);
        for (const auto& [other, otherFlag] : flags) EXPECT_EQ(app.User.*otherFlag, other == set);
        (app.*set)(false);
    }

    app.User.Inside = true;
    app.BandmapFollowsRadio = false;
    app.BandmapHalfWidth = 350;
    app.ExchangeInfoFiles.Add("NAQP.XCH");
    app.SwitchPrimaryMults.Add("OH");
    EXPECT_TRUE(app.IsInside());
    EXPECT_FALSE(app.BandMapFollowsRadio());
    EXPECT_EQ(app.GetBandMapBandwidth(), 350);
    EXPECT_EQ(&app.GetExchangeInfoFiles(), &app.ExchangeInfoFiles);
    EXPECT_TRUE(app.IsListedMultName("OH"));
    EXPECT_FALSE(app.IsListedMultName("MI"));
    app.LastSentCall = "W1AW";
    app.ClearLastSentCall();
    EXPECT_EQ(app.LastSentCall, "");
}

TEST(ContestServicesTest, BandDefaultsAndQsy) {
    const struct {
        int Band;
        const char* Mode;
        int64_t Hz;
    } cases[] = {
        {20, "USB", 14250000}, {20, "CW", 14050000}, {160, "LSB", 1950000}, {6, "CW-R", 50050000},
        {80, "SSB", 3750000},  {40, "RTTY", 7080000}, {17, "CW", 0},        {10, "FM", 0},
        {2, "CW", 144050000},  {2, "USB", 144200000}, {2, "RTTY", 144140000}, {20, "RY", 14080000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTovraClientApp::BandDefaultFrequency(c.Band, c.Mode), c.Hz) << c.Band << " " << c.Mode;

    TTovraClientApp app;
    std::vector<std::string> calls;
    app.ChangeRadioMode = [&](int side, const std::string& mode) {
        calls.push_back(std::to_string(side) + " mode " + mode);
    };
    app.ChangeRadioFrequency = [&](int side, int64_t hz) {
        calls.push_back(std::to_string(side) + " hz " + std::to_string(hz));
    };
    app.QsyToBandDefault(2, 20, "USB");
    app.QsyToBandDefault(1, 30, "CW");  // no default on 30 m: its lower edge
    app.QsyToBandDefault(1, 2, "RTTY");
    app.QsyToBandDefault(1, 0, "CW");  // no band: the mode only
    EXPECT_EQ(calls, (std::vector<std::string>{"2 mode USB", "2 hz 14250000", "1 mode CW", "1 hz 10100000",
                                               "1 mode RTTY", "1 hz 144140000", "1 mode CW"}));
}

TEST(ContestServicesTest, SmallServicesOfTheCore) {
    TTovraClientApp app;
    TStringList list;
    list.Add("stale");
    app.GetWpmCommandNames(list);
    EXPECT_EQ(list.CommaText(),
              "\"Decrement 5 WPM\",\"Decrement 10 WPM\",\"Increment 5 WPM\",\"Increment 10 WPM\",\"Return WPM\"");

    // Only the adders of QSOs with mobile stations count.
    for (int i : {6, 7, 8, 9, 10}) app.QsoPointAdders[i] = 5;
    EXPECT_FALSE(app.HasMobileAdders());
    app.QsoPointAdders[12] = 1;
    EXPECT_TRUE(app.HasMobileAdders());
    app.QsoPointAdders[12] = 0;
    app.QsoPointAdders[0] = -1;
    app.QsoPointAdders[3] = 1;
    EXPECT_FALSE(app.HasMobileAdders());

    app.PortAssignments.SetText("COM1=Left radio\nCOM2=Keyer\n");
    const std::pair<const char*, bool> ports[] = {{"com1=left RADIO\nCOM2=KEYER\n", false},
                                                  {"COM1=Left radio\nCOM2=Keyer\nCOM3=GPS\n", true},
                                                  {"COM2=Keyer\nCOM1=Left radio\n", true},
                                                  {"", true}};
    for (const auto& [current, changed] : ports) {
        TStringList now;
        now.SetText(current);
        EXPECT_EQ(app.PortAssignmentsChanged(now), changed) << current;
    }

    app.Phonetics.SetText("A=Alfa\nB=Bravo\n1=One\n");
    const struct {
        const char* Text;
        int Length;
        const char* Spelled;
    } spellings[] = {{"AB1", 40, "Alfa,Bravo,One"}, {"a?b", 40, "Alfa,,Bravo"}, {"ABAB", 8, "Alfa,Bra"}, {"", 10, ""}};
    for (const auto& s : spellings) {
        char buffer[41] = "old";
        app.SpellPhonetically(s.Text, buffer, s.Length);
        EXPECT_STREQ(buffer, s.Spelled) << s.Text;
    }

    std::vector<int> shown;
    app.SetLogLoadIndicator([&](int n) { shown.push_back(n); });
    app.SetLogLoadCount(250);
    app.SetLogLoadCount(0);
    EXPECT_EQ(shown, (std::vector<int>{250, 0}));
    EXPECT_EQ(app.LogLoadCount, 0);
    // A load's counts in quick succession: its start and its end are shown, the counts between only by time.
    shown.clear();
    for (int n = 0; n <= 5000; ++n) app.SetLogLoadCount(n);
    EXPECT_EQ(app.LogLoadCount, 5000);
    app.SetLogLoadCount(TTovraClientApp::LogLoadDone);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_LE(shown.size(), 4u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), TTovraClientApp::LogLoadDone);

    std::vector<std::string> sent;
    app.SendCountyToRadio = [&](int side, const std::string& code, const std::string&, const std::string&) {
        sent.push_back(std::to_string(side) + code);
    };
    app.RadioPair->Right.SetConnected(true);
    app.SendCountyToRadios("ADAM", "Adams", "Alfa Delta");
    EXPECT_EQ(sent, std::vector<std::string>{"2ADAM"});
}

class ContestServicesModuleTest : public ContestHostTest {
protected:
    void Open(const std::vector<std::string>& extra) {
        WriteContestInstallation();
        Write("ContestDefns/Contests.dat", "CONTEST=OH-QP-SSB,Vindle.dll,Vindle.def\n");
        app_ = std::make_unique<TTovraClientApp>();
        ASSERT_TRUE(app_->RunStartupCheck());
        app_->SetContestName("OH-QP-SSB");
        std::vector<std::string> answers = OpeningAnswers();
        answers.insert(answers.end(), extra.begin(), extra.end());
        WriteAnswers(answers);
        ASSERT_TRUE(app_->OpenContest());
        ClearJournal();
        messages_.Clear();
    }
    void TearDown() override {
        SetShellOpenHookForTests(nullptr);
        ContestHostTest::TearDown();
    }
    std::unique_ptr<TTovraClientApp> app_;
};

TEST_F(ContestServicesModuleTest, WebPagesOpenOnlyForHttpAddresses) {
    const std::pair<const char*, bool> addresses[] = {{"https://example.org/rules", true},
                                                      {"http://example.org/tips", true},
                                                      {"", false},
                                                      {"file:///etc/passwd", false},
                                                      {"/etc/passwd", false},
                                                      {"javascript:alert(1)", false}};
    for (const auto& [address, opens] : addresses) {
        SCOPED_TRACE(address);
        Open({std::string("GETURL.buffer=") + address});
        std::vector<std::string> opened;
        SetShellOpenHookForTests([&](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        EXPECT_EQ(app_->OpenContestWebsite("Rules"), opens);
        EXPECT_EQ(opened, opens ? std::vector<std::string>{address} : std::vector<std::string>{});
        EXPECT_EQ(messages_.Texts(),
                  opens ? std::vector<std::string>{} : std::vector<std::string>{"Website information not available"});
        EXPECT_EQ(CallsOf("GETURL"), std::vector<std::string>{"StubContestAll|GETURL|kind=Rules|mode=SSB|length=100"});
        app_.reset();
        std::filesystem::remove_all(Path("ContestDefns"));
    }
}

TEST_F(ContestServicesModuleTest, SerialNumbersAndQsoNumbering) {
    Open({"GETNEXTSERIALNUMBER.number=0"});
    EXPECT_EQ(app_->GetNextSerialNumber("ADAM"), 1);
    WriteAnswers({"GETNEXTSERIALNUMBER.number=42"});
    EXPECT_EQ(app_->GetNextSerialNumber("ADAM"), 42);
    app_->QsoNumber = 9;
    app_->UpdateQsoNumber();
    app_->SetQsoIdNumber(17);
    app_->InitQsoIdNumber();
    EXPECT_EQ(CallsOf("UPDATEQSONUM"), std::vector<std::string>{"StubContestAll|UPDATEQSONUM|number=10"});
    EXPECT_EQ(CallsOf("SETQSOIDNUMBER"), std::vector<std::string>{"StubContestAll|SETQSOIDNUMBER|id=17"});
    EXPECT_EQ(CallsOf("INITQSOIDNUMBER").size(), 1u);
}

TEST_F(ContestServicesModuleTest, ContestMenuCommandsGoToTheModuleAndTheWindow) {
    Open({"PROCESSMENUITEM.code=3", "GETDOCKMAPREQUEST.buffer=Maps\\Ohio.jpg", "GETDOCKMAPREQUEST.requested=1"});
    std::vector<std::string> window;
    bool confirm = false;
    app_->ConvertGpxToKml = [&] { window.push_back("gpx"); };
    app_->ConfirmGpsAdvisory = [&] {
        window.push_back("advisory");
        return confirm;
    };
    app_->NextCountyCommandDone = [&] { window.push_back("next done"); };
    app_->ShowMapImage = [&](const std::string& file) { window.push_back("map " + file); };
    app_->OpenCountyChangeDialog = [&] { window.push_back("county dialog"); };
    struct TCase {
        const char* Command;
        bool Confirm;
        std::vector<std::string> Window;
        bool ReachesModule;
    };
    const TCase cases[] = {
        {"Convert GPX to KML", true, {"gpx"}, false},
        {"Next County", false, {"advisory"}, false},
        {"Next County", true, {"advisory", "next done"}, true},
        {"Previous County", true, {"advisory"}, true},
        {"View Maps", true, {"map Maps\\Ohio.jpg"}, true},
        {"Select a County", true, {"county dialog"}, true},
        {"Show Bonus Stations", true, {}, true},
    };
    for (const TCase& c : cases) {
        window.clear();
        ClearJournal();
        confirm = c.Confirm;
        TTovraClientApp::TContestMenuBuffers buffers;
        int code = 0;
        app_->ProcessContestMenuItem(c.Command, buffers, code);
        EXPECT_EQ(window, c.Window) << c.Command;
        EXPECT_EQ(CallsOf("PROCESSMENUITEM").size(), c.ReachesModule ? 1u : 0u) << c.Command;
        EXPECT_EQ(code, c.ReachesModule ? 3 : 0) << c.Command;
    }
}

TEST_F(ContestServicesModuleTest, MultiCountyLocationGoesBothWays) {
    Open({"GETMULTICOUNTYLOCATION.label=ADAM-BROW", "GETMULTICOUNTYLOCATION.latitude=38.9",
          "GETMULTICOUNTYLOCATION.longitude=83.7", "GETMULTICOUNTYEXCHANGETYPE.type=2"});
    app_->GetMultiCountyLocation();
    EXPECT_EQ(app_->MultiCtyDesc, "ADAM-BROW");
    EXPECT_EQ(app_->MultiCtyLat, "38.9");
    EXPECT_EQ(app_->MultiCtyLong, "83.7");
    EXPECT_EQ(app_->ReadMultiCountyExchangeType(), 2);
    EXPECT_TRUE(app_->MultiCountyExchange);
    // Without a contest the kept location stays as it is.
    app_->CloseContest();
    app_->GetMultiCountyLocation();
    EXPECT_EQ(app_->MultiCtyDesc, "ADAM-BROW");
    EXPECT_EQ(app_->ReadMultiCountyExchangeType(), 0);
    EXPECT_FALSE(app_->MultiCountyExchange);
}

}  // namespace
