// Opening and closing a contest through the core, the contest object's lists, and the answers of
// the forwarders with a full module, a partial one and none at all.
#include <functional>
#include <memory>
#include <sstream>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/contesthost/Contestlib.h"

namespace {

class ContestOpenTest : public ContestHostTest {
protected:
    std::unique_ptr<TTovraClientApp> Start(const std::string& contest = "OH-QP") {
        auto app = std::make_unique<TTovraClientApp>();
        EXPECT_TRUE(app->RunStartupCheck());
        app->SetContestName(contest);
        app->ShowContestStatus = [this](const std::string& text) { status_.push_back(text); };
        messages_.Clear();
        return app;
    }
    std::string ModulePath() const { return Path("ContestDefns/VINDLE.DLL"); }
    std::string DefinitionPath() const { return Path("ContestDefns/VINDLE.DEF"); }
    std::vector<std::string> status_;
};

TEST_F(ContestOpenTest, EachOpenResultShowsItsOneMessage) {
    struct TCase {
        const char* What;
        std::function<void(ContestOpenTest&)> Prepare;  // after the start-up check
        std::vector<std::string> Answers;
        bool Open;
        std::function<std::vector<std::string>(const ContestOpenTest&)> Messages;
        bool ClosesData;  // CLOSECONTESTDATA reaches the module at close
    };
    const std::vector<std::string> opening = OpeningAnswers();
    const TCase cases[] = {
        {"0 open", nullptr, opening, true, [](const ContestOpenTest&) { return std::vector<std::string>{}; }, true},
        {"1 definition missing", [this](ContestOpenTest&) { std::filesystem::remove(Path("ContestDefns/Vindle.def")); },
         opening, false,
         [this](const ContestOpenTest&) {
             return std::vector<std::string>{"Unable to find Contest definition file: " + DefinitionPath(),
                                             "Failure opening contest definition file"};
         },
         false},
        {"2 contest data refused",
         nullptr,
         {"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=0"},
         false,
         [](const ContestOpenTest&) {
             return std::vector<std::string>{"Failure opening contest definition data -- closing contest",
                                             "Failure opening contest multiplier file(s)"};
         },
         false},
        {"3 module missing", [this](ContestOpenTest&) { std::filesystem::remove(Path("ContestDefns/Vindle.so")); },
         opening, false,
         [this](const ContestOpenTest&) {
             return std::vector<std::string>{"Unable to find Contest DLL file " + ModulePath(),
                                             "Failure opening contest while instantiating contest lib"};
         },
         false},
        {"4 module does not load", [this](ContestOpenTest&) { Write("ContestDefns/Vindle.so", "not a library"); },
         opening, false,
         [](const ContestOpenTest&) {
             return std::vector<std::string>{"Failure loading the ContestLib",
                                             "Failure opening contest while opening lib"};
         },
         false},
        // The module never opened its data, so it is not asked to close (and save) it.
        {"5 restart file refused",
         nullptr,
         {"OPENCONTESTDATA.ok=1"},
         false,
         [](const ContestOpenTest&) {
             return std::vector<std::string>{"Failure opening contest while opening restart file"};
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        WriteContestInstallation();
        auto app = Start();
        if (c.Prepare) c.Prepare(*this);
        WriteAnswers(c.Answers);
        ClearJournal();
        status_.clear();
        EXPECT_EQ(app->OpenContest(), c.Open);
        EXPECT_EQ(messages_.Texts(), c.Messages(*this));
        EXPECT_EQ(app->IsContestOpen(), c.Open);
        EXPECT_EQ(app->WasContestOpened(), c.Open);
        EXPECT_EQ(status_.front(), "Opening the contest -- please standby");
        EXPECT_EQ(status_.back(), c.Open ? "The contest is open" : "Opening the contest -- please standby");
        ClearJournal();
        app->CloseContest();
        EXPECT_EQ(CallsOf("CLOSECONTESTDATA").size(), c.ClosesData ? 1u : 0u);
        EXPECT_FALSE(app->Contest->HasBinding());
        EXPECT_FALSE(app->IsContestOpen());
        messages_.Clear();
        std::filesystem::remove_all(Path("ContestDefns"));
    }
}

TEST_F(ContestOpenTest, OpeningCallsTheModuleInItsOrder) {
    WriteContestInstallation("StubContestAll", "HAS_INSIDE_OUTSIDE=YES\nALLOWS_SEPARATE_SERIAL=YES\n");
    auto app = Start();
    ASSERT_TRUE(app->ReadHostContestDefinition("Vindle.def"));
    app->User.Inside = true;
    app->Window.WantCenteredForms = true;
    app->GetMainWindowBounds = [](int& l, int& r, int& t, int& b) { l = 10, r = 810, t = 20, b = 620; };
    bool windowPrepared = false;
    app->PrepareWindowForOpenContest = [&] { windowPrepared = true; };
    std::vector<std::string> answers = OpeningAnswers();
    for (const char* a :
         {"NUMMULTGROUPS.count=2", "MULTGROUPNAMEATINDEX.buffer@0=Counties", "MULTGROUPNAMEATINDEX.buffer@1=States",
          "NUMCONTESTSESSIONS.count=1", "GETSESSIONATINDEX.day=05/02/2026", "GETSESSIONATINDEX.spec=1600,1,2159,1,FULL",
          "LEADCHARONCHECKONE.buffer=#"})
        answers.push_back(a);
    WriteAnswers(answers);
    ASSERT_TRUE(app->OpenContest());
    EXPECT_TRUE(windowPrepared);
    const std::vector<std::string> order = {"SETRESTARTFILENAME",
                                            "SETSTATESELECTFILE",
                                            "SETMARACMULTSFILE",
                                            "SETMARACPOLYDIR",
                                            "OPENCONTESTDATA",
                                            "LEADCHARONCHECKONE",
                                            "NUMMULTGROUPS",
                                            "MULTGROUPNAMEATINDEX",
                                            "MULTGROUPNAMEATINDEX",
                                            "NUMCONTESTSESSIONS",
                                            "GETSESSIONATINDEX",
                                            "SETOPERATORLOCATION",
                                            "SETRECORDVERTEXLOADACTIVITY",
                                            "SETALLOWSSEPARATESERIALNUMBERS",
                                            "SETPREFERSSEPARATESERIALNUMBERS",
                                            "SETLOGFILENAME",
                                            "SETCENTEREDFORMSINFO",
                                            "SETMULTICOUNTYLOCATION",
                                            "SETCONTESTDLLEVENTHANDLES"};
    EXPECT_EQ(CalledExports(), order);
    const std::vector<std::string> journal = Journal();
    EXPECT_EQ(journal[0], "StubContestAll|SETRESTARTFILENAME|path=" + Path("TovraClient.rst"));
    EXPECT_EQ(journal[1], "StubContestAll|SETSTATESELECTFILE|path=");
    EXPECT_EQ(journal[2], "StubContestAll|SETMARACMULTSFILE|path=" + Path("ContestDefns/MARAC_QSOParty/MARAC_Cty.mlt"));
    EXPECT_EQ(journal[4], "StubContestAll|OPENCONTESTDATA|definitionFile=" + Path("ContestDefns/Vindle.def"));
    EXPECT_EQ(journal[11], "StubContestAll|SETOPERATORLOCATION|where=Inside");
    EXPECT_EQ(journal[13], "StubContestAll|SETALLOWSSEPARATESERIALNUMBERS|allow=1");
    EXPECT_EQ(journal[15], "StubContestAll|SETLOGFILENAME|path=" + app->GetLogViewFileName());
    EXPECT_EQ(journal[16], "StubContestAll|SETCENTEREDFORMSINFO|centered=1|left=10|right=810|top=20|bottom=620");
    EXPECT_EQ(journal[17],
              "StubContestAll|SETMULTICOUNTYLOCATION|label=Multi-Cty Description|latitude=0.0|longitude=0.0");
    EXPECT_EQ(journal[18], "StubContestAll|SETCONTESTDLLEVENTHANDLES|bonusEvent=-1|gotaEvent=-1");

    // The lists the contest object took at opening.
    TContest& contest = *app->Contest;
    EXPECT_EQ(contest.GetMultGroups().CommaText(), "Counties,States");
    EXPECT_EQ(contest.GetSessions().CommaText(), "\"1600,1,2159,1,FULL\"");
    EXPECT_EQ(contest.GetSessionDay(), "05/02/2026");
    char lead[2] = "x";
    contest.GetLeadCharOnCheckOne(lead);
    EXPECT_STREQ(lead, "#");
    EXPECT_EQ(contest.GetMissingExports().Count(), 1);  // the module lacks nothing
    EXPECT_EQ(app->IndexOfMultGroup("states"), 1);
    EXPECT_EQ(app->IndexOfMultGroup("Provinces"), -1);
    char group[21] = "old";
    app->GetMultGroupNameAt(5, group, 20);
    EXPECT_STREQ(group, "");
    app->GetMultGroupNameAt(0, group, 20);
    EXPECT_STREQ(group, "Counties");

    // Opening again first closes the open contest.
    ClearJournal();
    ASSERT_TRUE(app->OpenContest());
    EXPECT_EQ(CalledExports()[0], "CLOSECONTESTDATA");
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ContestOpenTest, SessionsAndPrimaryMultipliersStayWithinTheirLists) {
    WriteContestInstallation();
    auto app = Start();
    WriteAnswers({"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1", "NUMMULTGROUPS.count=1",
                  "MULTGROUPNAMEATINDEX.buffer=Counties", "NUMCONTESTSESSIONS.count=1",
                  "GETSESSIONATINDEX.spec=1600,1,2159,1,FULL", "NUMPRIMARYMULTSTHISGROUP.count@0=2",
                  "PRIMARYMULTNAMEATINDEXTHISGROUP.buffer@0,0=ADAM",
                  "PRIMARYMULTNAMEATINDEXTHISGROUP.buffer@0,1=ALLE"});
    ASSERT_TRUE(app->OpenContest());
    ClearJournal();
    app->ApplySessionDefinition(0, "05/03/2026 00:00:00", "0000,1,0959,1,FULL");
    app->ApplySessionDefinition(2, "05/03/2026 00:00:00", "0000,1,0959,1,FULL");
    app->SetPreviewSession(-1, "05/03/2026 00:00:00", "x");
    char a[21] = "a", b[21] = "b", c[21] = "c";
    app->GetPreviewSession(2, a, b, c, 20, 20);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(app->Contest->GetSessions().CommaText(), "\"1600,1,2159,1,FULL\"");

    app->ApplySessionDefinition(1, "05/03/2026 00:00:00", "0000,1,0959,1,FULL");
    EXPECT_EQ(app->Contest->GetSessions()[0], "0000,1,0959,1,FULL");
    EXPECT_EQ(app->Contest->GetSessionDay(), "05/03/2026 00:00:00");
    EXPECT_EQ(CallsOf("APPLYSESSIONDEFNATINDEX"),
              std::vector<std::string>{
                  "StubContestAll|APPLYSESSIONDEFNATINDEX|number=1|date=05/03/2026 00:00:00|spec=0000,1,0959,1,FULL"});

    TStringList mults;
    app->GetPrimaryMultNames("counties", mults);
    EXPECT_EQ(mults.CommaText(), "ADAM,ALLE");
    app->GetPrimaryMultNames("Provinces", mults);
    EXPECT_EQ(mults.CommaText(), "???");
    app->CloseContest();
    app->GetPrimaryMultNames("Counties", mults);
    EXPECT_EQ(mults.Count(), 0);
}

TEST_F(ContestOpenTest, InformationBlockFollowsTheOpening) {
    struct TCase {
        const char* What;
        std::vector<std::string> Answers;
        bool RemoveDefinition;
        const char* Tail;
        std::vector<std::string> Boxes;  // what the opening says (a text ending in ':' begins the box)
    };
    const TCase cases[] = {
        {"open", {"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1"}, false, "  Library is loaded? YES\n", {}},
        {"data refused", {"SETRESTARTFILENAME.ok=1"}, false, "  Library is loaded? NO\n",
         {"Failure opening contest definition data -- closing contest", "Failure opening contest multiplier file(s)"}},
        {"definition missing", {}, true, "Contest library information follows:\nFailure loading Contest Library\n",
         {"Unable to find Contest definition file:", "Failure opening contest definition file"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (const std::string& box : c.Boxes) messages_.ExpectMessage(box, mrOk, 1, box.back() == ':');
        WriteContestInstallation("StubContestPartial");
        auto app = Start();
        if (c.RemoveDefinition) std::filesystem::remove(Path("ContestDefns/Vindle.def"));
        WriteAnswers(c.Answers);
        app->OpenContest();
        std::ostringstream info;
        app->Contest->WriteInfo(info);
        const std::string text = info.str();
        EXPECT_EQ(text.rfind("Restart file: " + Path("TovraClient.rst") + "\nDefinition file: " + DefinitionPath() +
                                 "\nDLL file: " + ModulePath() + "\nDoes not support the following functions:\n",
                             0),
                  0u);
        EXPECT_EQ(text.substr(text.size() - std::string(c.Tail).size()), c.Tail);
        EXPECT_EQ(text.find("  LEADCHARONCHECKONE\n") != std::string::npos, std::string(c.What) == "open");
        messages_.VerifyExpectedShown();
        std::filesystem::remove_all(Path("ContestDefns"));
    }
}

TEST_F(ContestOpenTest, ListOperationsReadTheirCountAndPassTheirFixedLength) {
    struct TCase {
        void (TContest::*Fill)(TStringList&);
        const char* Count;
        const char* Item;
        size_t Length;
    };
    const TCase cases[] = {
        {&TContest::FillBands, "NUMBANDS", "BANDNAMEATINDEX", 6},
        {&TContest::FillModes, "NUMMODES", "MODEATINDEX", 4},
        {&TContest::FillChecks, "NUMCHECKS", "CHECKNAMEATINDEX", 20},
        {&TContest::FillFullLogItems, "NUMFULLLOGITEMS", "FULLLOGITEMATINDEX", 30},
        {&TContest::FillMenuItems, "NUMCONTESTMENUITEMS", "MENUITEMATINDEX", 500},
        {&TContest::FillWorkedMults, "GETMULTCOUNT", "GETMULTWORKEDATINDEX", 25},
        {&TContest::FillMultGroups, "NUMMULTGROUPS", "MULTGROUPNAMEATINDEX", 20},
        {&TContest::FillMsgSymbols, "NUMMSGSYMBOLS", "MSGSYMBOLATINDEX", 30},
        {&TContest::FillScoreAdjustments, "NUMSCOREADJUSTMENTS", "SCOREADJUSTMENTATINDEX", 500},
        {&TContest::FillCrossingDistances, "NUMBEROFCROSSINGS", "CROSSINGDISTTOREFATINDEX", 30},
        {&TContest::FillMultiCountyItems, "GETNUMMULTICOUNTYITEMS", "GETMULTICOUNTYITEMATINDEX", 50},
        {&TContest::FillCountiesOnRoute, "GETNUMCOUNTIESONROUTE", "GETCOUNTYONROUTEATINDEX", 50},
    };
    WriteContestInstallation();
    auto app = Start();
    WriteAnswers(OpeningAnswers());
    ASSERT_TRUE(app->OpenContest());
    const std::string longText(600, 'x');
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        WriteAnswers({std::string(c.Count) + ".count=2", std::string(c.Item) + ".buffer@0=" + longText,
                      std::string(c.Item) + ".buffer@1=B"});
        ClearJournal();
        TStringList list;
        list.Add("stale");
        ((*app->Contest).*c.Fill)(list);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list[0], std::string(c.Length, 'x'));
        EXPECT_EQ(list[1], "B");
        EXPECT_EQ(CallsOf(c.Item).front(),
                  "StubContestAll|" + std::string(c.Item) + "|index=0|length=" + std::to_string(c.Length));
    }
    // Sessions fill the caller's day buffer as well.
    WriteAnswers({"NUMCONTESTSESSIONS.count=2", "GETSESSIONATINDEX.day=05/02/2026",
                  "GETSESSIONATINDEX.spec=0000,1,2359,1,HALF"});
    TStringList sessions;
    char day[11] = "";
    app->GetSessionList(sessions, day, 10);
    EXPECT_EQ(sessions.Count(), 2);
    EXPECT_STREQ(day, "05/02/2026");
    EXPECT_EQ(CallsOf("GETSESSIONATINDEX").back(),
              "StubContestAll|GETSESSIONATINDEX|index=1|specLength=20|dayLength=10");
}

TEST_F(ContestOpenTest, FieldDayFilesAndPreviewSessionsReachTheCaller) {
    WriteContestInstallation();
    auto app = Start();
    WriteAnswers({"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1", "NUMCONTESTSESSIONS.count=1",
                  "GETSESSIONATINDEX.spec=1600,1,2159,1,FULL", "GETFDBONUSFILE.buffer=" + std::string(300, 'b'),
                  "GETFDBONUSFILE.size=1234", "GETFDGOTAFILE.buffer=Gota.txt", "GETPREVIEWSESSIONATINDEX.duration=6:00",
                  "GETPREVIEWSESSIONATINDEX.start=16:00"});
    ASSERT_TRUE(app->OpenContest());
    std::string file;
    int size = 0;
    app->GetFieldDayBonusFile(file, size);
    EXPECT_EQ(file, std::string(260, 'b'));  // the module writes 261 characters; the caller gets 260
    EXPECT_EQ(size, 1234);
    app->GetFieldDayGotaFile(file, size);
    EXPECT_EQ(file, "Gota.txt");
    EXPECT_EQ(size, 0);

    char duration[21] = "", start[21] = "", end[21] = "unchanged";
    app->GetPreviewSession(1, duration, start, end, 20, 20);
    EXPECT_STREQ(duration, "6:00");
    EXPECT_STREQ(start, "16:00");
    EXPECT_STREQ(end, "unchanged");
}

// What every caller sees when the module lacks what it asks for, or when no contest is open.
void ExpectNeutralAnswers(TTovraClientApp& app, bool partialModule) {
    TContest& contest = *app.Contest;
    TStringList list;
    list.Add("stale");
    if (!partialModule) {
        app.GetBandNames(list);
        EXPECT_EQ(list.Count(), 0);
        app.GetContestMenuItems(list);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(app.GetMultCheckIndex(), -1);
        EXPECT_EQ(app.GetTotalScore(), 0);
        EXPECT_EQ(app.GetContestWebsite("Rules", "CW"), "");
        EXPECT_EQ(app.GetNextSerialNumber("W1AW"), 1);
        TModuleBuffer<200> log("old"), csv, net;
        bool ok = true;
        int count = 7;
        contest.LogQso("OP:2026-05-02 160000", "W1AW 599 ADAM", log, csv, net, false, ok, true, count, 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(count, 0);
        char prefix[21] = "old";
        EXPECT_FALSE(contest.ParseStrToDupeCheckCall("W1AW", prefix, 20));
        EXPECT_STREQ(prefix, "");
        char distance[11] = "";
        int state = 5;
        contest.GetDistanceToNextCounty("40.0", "82.0", distance, 10, state);
        EXPECT_STREQ(distance, "0.0");
        EXPECT_EQ(state, 0);
        char label[31], lat[13], lon[14];
        contest.GetMultiCountyLocation(label, lat, lon, 30, 12, 13);
        EXPECT_STREQ(label, "");
        EXPECT_STREQ(lat, "0.0");
    }
    // Exports that the partial module lacks as well.
    EXPECT_TRUE(app.IsIncrementingMult("ADAM"));
    EXPECT_FALSE(app.HaveCallInStationStats("W1AW"));
    EXPECT_EQ(app.GetRyPoints(), 0);
    EXPECT_EQ(app.GetQsoCountAtCounty("ADAM"), 0);
    EXPECT_EQ(app.GetQsoCountOnBandAtCounty(20, "ADAM"), "ADAM,0,0,0");
    EXPECT_EQ(app.GetQsoCountOnBandAtCounty(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRST");
    int state = 0;
    EXPECT_FLOAT_EQ(contest.GetDistanceToWaypoint("Rest Area", 40.0f, -82.0f, state), 1000.0f);
    EXPECT_EQ(state, 1);
    std::string file = "old";
    int size = 9;
    app.GetFieldDayBonusFile(file, size);
    EXPECT_EQ(file, "");
    EXPECT_EQ(size, 0);
    char crossings[31] = "old";
    contest.GetCountyCrossingsFromCounty("ADAM", crossings, 30);
    EXPECT_STREQ(crossings, "");  // emptied before the question
    list.Add("stale");
    app.Contest->FillCountiesOnRoute(list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ContestOpenTest, NeutralAnswersWithoutAModuleAndWithMissingExports) {
    WriteContestInstallation("StubContestPartial");
    auto app = Start();
    {
        SCOPED_TRACE("no contest");
        ExpectNeutralAnswers(*app, false);
    }
    WriteAnswers(OpeningAnswers());
    ASSERT_TRUE(app->OpenContest());
    ClearJournal();
    {
        SCOPED_TRACE("partial module");
        ExpectNeutralAnswers(*app, true);
        // Nothing it lacks was called, and the answers were silent.
        for (const std::string& name : CalledExports()) EXPECT_EQ(name, "GETCTYCROSSINGSFROMCTY");
    }
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ContestOpenTest, ForwardersDoTheHostsPartAroundTheCall) {
    WriteContestInstallation();
    auto app = Start();
    std::vector<std::string> answers = OpeningAnswers();
    for (const char* a :
         {"NUMCOUNTIESINVICINITY.count=3", "CTYINVICINITYATINDEX.buffer@0=ALLE", "CTYINVICINITYATINDEX.buffer@2=BUTL",
          "GETNEXTSERIALNUMBER.number=0", "GETPREFERSSEPARATESERIALNUMBERS.prefer=1",
          "GETQSOCOUNTONBANDATCOUNTYABBREV.buffer=20,1,2,3", "LOGQSO.ok=1", "LOGQSO.count=2", "LOGQSO.logLine=QSO: 1A",
          "NUMBANDS.count=2", "BANDNAMEATINDEX.buffer@0=160", "BANDNAMEATINDEX.buffer@1=20",
          "GETURL.buffer=https://example.org/rules", "GETMULTTYPE.buffer=PERCALL"})
        answers.push_back(a);
    WriteAnswers(answers);
    ASSERT_TRUE(app->OpenContest());
    ClearJournal();
    TContest& contest = *app->Contest;

    TStringList counties;
    contest.FillCountiesInVicinity(40.5f, 82.25f, counties);
    EXPECT_EQ(counties.CommaText(), "ALLE,BUTL");  // the empty second item is left out

    EXPECT_EQ(app->GetNextSerialNumber("ADAM"), 1);  // an answer of 0 gives 1
    EXPECT_TRUE(app->UseSeparateSerialNumbers);
    EXPECT_EQ(CallsOf("GETNEXTSERIALNUMBER"),
              std::vector<std::string>{"StubContestAll|GETNEXTSERIALNUMBER|separate=1|text=ADAM"});

    contest.AddQsoPoints("W1AW_ADAM_BUTL", 160, "CW", false);
    contest.AddQsoPoints("W1AW_ADAM_BUTL", 12345, "PH", true);
    EXPECT_EQ(CallsOf("ADDQSOPOINTS"),
              (std::vector<std::string>{"StubContestAll|ADDQSOPOINTS|entry=W1AW_ADAM_BUTL|band=160|mode=CW|dupe=0",
                                        "StubContestAll|ADDQSOPOINTS|entry=W1AW_ADAM_BUTL|band=1234|mode=PH|dupe=1"}));

    TStringList counts;
    app->GetCountyQsoCountsOnBands("ADAM", counts);
    EXPECT_EQ(counts.CommaText(), "\"20,1,2,3\",\"20,1,2,3\"");
    EXPECT_EQ(CallsOf("GETQSOCOUNTONBANDATCOUNTYABBREV")[0],
              "StubContestAll|GETQSOCOUNTONBANDATCOUNTYABBREV|band=160|county=ADAM");

    TModuleBuffer<200> log, csv, net;
    bool ok = false;
    int count = 0;
    contest.LogQso("OP:2026-05-02 160000", "W1AW 599 ADAM", log, csv, net, true, ok, false, count, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(log.Text(), "QSO: 1A");
    EXPECT_EQ(CallsOf("LOGQSO").back(),
              "StubContestAll|LOGQSO|stamp=OP:2026-05-02 160000|entry=W1AW 599 ADAM|dupe=1|"
              "length=200|sendAndLog=0|index=1");

    app->UpdateSentExchange("<MYCALL> 599 <CTY>");
    EXPECT_EQ(CallsOf("UPDATESENTEXCHANGE"),
              std::vector<std::string>{"StubContestAll|UPDATESENTEXCHANGE|exchange=  599  "});

    app->ReadMultiplierType();
    EXPECT_FALSE(app->MultGroupsRequired());
    EXPECT_FALSE(app->MultArrayHasRole());
    EXPECT_TRUE(app->MultTypeHasCall());
    TStringList groups;
    app->GetMultGroupNames(groups);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ContestOpenTest, MissingMultiplierGroupsAreFatalOnlyWhenGroupsAreRequired) {
    const std::pair<const char*, bool> cases[] = {{"PERBANDMODE", true}, {"PERCALL", false}, {"PERMODE", true}};
    for (const auto& [type, message] : cases) {
        SCOPED_TRACE(type);
        WriteContestInstallation();
        auto app = Start();
        WriteAnswers({"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1", std::string("GETMULTTYPE.buffer=") + type});
        ASSERT_TRUE(app->OpenContest());
        app->ReadMultiplierType();
        EXPECT_EQ(app->MultipliersPerMode(), std::string(type).find("MODE") != std::string::npos);
        TStringList groups;
        app->GetMultGroupNames(groups);
        EXPECT_EQ(messages_.Texts(), message
                                         ? std::vector<std::string>{"FATAL ERROR - Required mult groups are missing"}
                                         : std::vector<std::string>{});
        EXPECT_TRUE(app->IsContestOpen());
        messages_.Clear();
        std::filesystem::remove_all(Path("ContestDefns"));
    }
}

}  // namespace
