// The activity processor over a small activity source with hostile calls, names and links, and the
// whole web site run: every KML read back by expat, the HTML page against its golden text and by
// libxml2, the PHP page through php -l and php -S, its script through node --check.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "contestframework/ActivityProcessor.h"
#include "platform/core/DateTime.h"
#include "MapTestSupport.h"
#include "platform/core/tests/HangBound.h"

// POSIX leaves this declaration to the program; posix_spawnp gets it so that php runs with the
// test's own environment.
extern char** environ;

using namespace cfw;
using namespace maptest;

namespace {

// Entries read name=abbreviation. Echo is in no line of kSource and has no centre in SetUp, so it
// stands for the county without stations or outline.
const std::vector<std::string> kCounties = {"Alpha=ALP", "Bravo=BRA", "Cedar=CED", "Delta=DEL", "Echo=ECH"};

// Each line is a call, with /m for a mobile, then day and mode, then counties. AN1CALL ends in
// N1CALL, so a match on part of a call would mix the two mobiles. N1CALL has Bravo on two lines,
// K2CALL has Alpha twice on one line, Fox Trot contains a blank and is not in kCounties, and one
// call contains markup. Changing a line shifts the station orders and counts expected in several
// tests below.
const char* kSource =
    "N1CALL/m(SAT-CW)=Alpha,Bravo\n"
    "N1CALL/m(SAT-CW)=Bravo,Cedar\n"
    "N1CALL/m(SUN-MIX)=Cedar,Delta\n"
    "AN1CALL/m(SAT-SSB)=Alpha,Fox Trot\n"
    "K2CALL(SAT-CW)=Alpha\n"
    "K2CALL(SAT-MIX)=Alpha,Bravo,Alpha\n"
    "W3<b>X/m(SAT-CW)=Alpha\n"
    "K4FIX(SUN-SSB)=Delta\n";

class ActivityProcessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fraction 0.75 of a day is 18:00, the time that the tabular file's "Last revised"
        // line is expected to show.
        SetTestClock([] { return TDateTime{EncodeDate(2026, 9, 12).Val + 0.75}; }, 0);
        WriteFile(folder / "activity.txt", kSource);
        // The first entry spells the call in another case than the activity source, and K9OTHER is
        // not in that source at all.
        WriteFile(folder / "sat.csv", "BRA,n1call/M(SAT-CW),1400-1530\nBRA,K9OTHER(SAT-CW),1600\nALP,x\n");
        source.centres = {{"ALP", {39.1, -75.5}}, {"BRA", {38.9, -75.4}}, {"CED", {38.7, -75.3}}, {"DEL", {38.6, -75.2}}};
    }
    // The clock is set outside this object, so it has to be put back or the next test would still
    // run in 2026.
    void TearDown() override { ResetClock(); }

    // Day 0 is the whole weekend and 1 is Saturday; mode 0 is all modes and 1 is CW. So Options(0,
    // 1) leads to a file named WKD-CW.
    TActivityOptions Options(int day, int mode)
    {
        TActivityOptions o;
        o.activitySource = folder / "activity.txt";
        o.saturdaySchedule = folder / "sat.csv";
        // This file is never created, so a weekend run has only one of its two schedules unless a
        // test sets another path.
        o.sundaySchedule = folder / "missing.csv";
        o.outputDirectory = folder.path;
        // Written names keep only the text before <Day>: with revision 3 this becomes
        // PARTY-2026-Activity-WKD-CW-3.kml for a pass and PARTY-2026-N1CALL-3.kml for a mobile.
        o.baseKmlName = "PARTY-2026-<Day>-<Mode>-<RevNum>.KML";
        o.contestShortName = "PARTY";
        o.day = day;
        o.mode = mode;
        o.revision = 3;
        return o;
    }

    // Throws for an unknown abbreviation, so a mistyped one fails the test instead of comparing
    // against an empty record.
    const TCountyStations& County(const TActivityProcessor& p, const char* abbreviation)
    {
        for (const auto& c : p.CountyRecords())
            if (c.abbreviation == abbreviation) return c;
        throw std::runtime_error("no county");
    }

    TTempFolder folder;
    TSquareCounties source;
    // Processors get a pointer to this report; as a member of the fixture it outlives the ones the
    // tests create locally.
    TMapReport report;
};

}  // namespace

TEST_F(ActivityProcessorTest, StationsByKeyOrderCountsAndBalloons)
{
    TActivityProcessor p(Options(0, 1), &report);
    // A mixed-mode station can be worked on CW, so the CW pass also takes the MIX keys of both
    // days.
    EXPECT_EQ(p.DayModeKeys(), (std::vector<std::string>{"SAT-CW", "SAT-MIX", "SUN-CW", "SUN-MIX"}));
    p.LoadCounties(kCounties);
    const auto& alpha = County(p, "ALP");
    // Stations are grouped by day and mode key, in source order within a key: K2CALL's MIX entry
    // comes after W3<b>X although its line stands earlier. Alpha appears twice on that MIX line
    // but gives one entry, and AN1CALL is missing because it is on SSB.
    EXPECT_EQ(alpha.stationKeys, (std::vector<std::string>{"N1CALL/m(SAT-CW)", "K2CALL(SAT-CW)", "W3<b>X/m(SAT-CW)",
                                                           "K2CALL(SAT-MIX)"}));
    EXPECT_EQ(alpha.styleUrl, "#transBluePoly");
    EXPECT_EQ(alpha.nameLine, "  <name>Alpha(ALP) 4 opportunities</name>");
    // The station key stays raw in the record and is escaped only where it goes into the KML text,
    // here and in the balloon's table.
    EXPECT_EQ(alpha.snippet, "Stns:N1CALL/m(SAT-CW) K2CALL(SAT-CW) W3&lt;b&gt;X/m(SAT-CW) K2CALL(SAT-MIX) ");
    EXPECT_NE(alpha.description.find("<TR><TD>W3&lt;b&gt;X/m</TD><TD>SAT-CW</TD></TR>"), std::string::npos);
    const auto& echo = County(p, "ECH");
    EXPECT_EQ(echo.styleUrl, "#transWhitePoly");
    EXPECT_EQ(echo.snippet, "Stns:");
    EXPECT_EQ(echo.description, "  <description><![CDATA[<TABLE BORDER=\"0\"><TR><TH><b>Station...</b></TH><TH><b>Info..."
                                "</b></TH></TR></TABLE>]]></description>");
    // Sunday SSB only: the fixed station K4FIX of Delta is not a CW opportunity.
    EXPECT_EQ(County(p, "DEL").stationKeys, std::vector<std::string>{"N1CALL/m(SUN-MIX)"});
    p.CountActiveCountiesAll();
    p.CountActiveCountiesCw();
    // The processor is set to CW, so only the CW count is filled and the one for all modes stays
    // 0. The 4 are Alpha, Bravo, Cedar and Delta.
    EXPECT_EQ(p.ActiveCounties(0), 0);
    EXPECT_EQ(p.ActiveCounties(1), 4);

    // Index 0 holds the MIX stations and index 2 the SSB ones. These lists do not follow the pass:
    // K4FIX is on SSB and is still listed in this CW run. The counties are taken over as written,
    // Alpha's repeat included.
    EXPECT_EQ(p.FixedStations(0).Count(), 1);
    EXPECT_EQ(p.FixedStations(0)[0], "K2CALL(Alpha,Bravo,Alpha)");
    EXPECT_EQ(p.FixedStations(2)[0], "K4FIX(Delta)");
    EXPECT_EQ(p.GetActivityKmlName(), "PARTY-2026-Activity-WKD-CW-3.kml");
    EXPECT_EQ(p.GetActivityKmlPath(), folder / "PARTY-2026-Activity-WKD-CW-3.kml");
}

TEST_F(ActivityProcessorTest, MobilesMatchTheirWholeCallAndNameFiles)
{
    TActivityProcessor p(Options(0, 0), &report);
    // Only calls with /m are mobiles, so K2CALL and K4FIX are not among them, and W3<b>X is
    // dropped because its call would have to serve as a file name.
    ASSERT_EQ(p.Mobiles().size(), 2u);
    const TActiveMobile& n1 = *p.Mobiles()[0];
    EXPECT_EQ(n1.Call, "N1CALL");
    EXPECT_EQ(n1.ModeText, "CW");
    // Cedar is on a Saturday line and on the Sunday line, so its label joins both days.
    EXPECT_EQ(n1.CountyLabels, (std::vector<std::string>{"Bravo (SAT)", "Cedar (SAT + SUN)", "Delta (SUN)"}));
    EXPECT_EQ(n1.KmlFileName, "PARTY-2026-N1CALL-3.kml");
    const TActiveMobile& an1 = *p.Mobiles()[1];
    // The label keeps the whole name, while the name used for looking up the county ends at the
    // blank.
    EXPECT_EQ(an1.CountyLabels, (std::vector<std::string>{"Alpha (SAT)", "Fox Trot (SAT)"}));
    EXPECT_EQ(an1.CountyNames, (std::vector<std::string>{"Alpha", "Fox"}));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0], "Activity line skipped, its call cannot name a file: W3<b>X/m(SAT-CW)=Alpha");

    // The county whose name was cut at its blank gets no abbreviation and no outline.
    TAddHeader header("", false, false);
    TPolyStyleList styles;
    // The styles are filled before the writer runs because each mobile's file is written with the
    // list passed in.
    AddCountyPolyStyles(styles);
    p.WriteMobileKmlFiles(header, styles, kCounties, source);
    const TKmlRead kml = ReadKml(ReadFile(an1.KmlPath));
    // The test stops here on a broken file, as the lookups below would throw or read an empty
    // list.
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    EXPECT_EQ(kml.rootNamespace, "http://earth.google.com/kml/2.1");
    EXPECT_EQ(kml.counts.at("Placemark"), 1);
    EXPECT_EQ(kml.names.back(), "Alpha (SAT) AN1CALL/ALP");
}

TEST_F(ActivityProcessorTest, SchedulesGiveOperatingTimes)
{
    TActivityProcessor p(Options(1, 1), &report);
    p.LoadCounties(kCounties);
    const auto& bravo = County(p, "BRA");
    // Entries lose the county abbreviation but are otherwise kept as read, K9OTHER included,
    // although it has no line in the activity source.
    EXPECT_EQ(bravo.scheduleEntries, (std::vector<std::string>{"n1call/M(SAT-CW),1400-1530", "K9OTHER(SAT-CW),1600"}));
    // The schedule's n1call/M finds N1CALL/m, so calls are compared without regard to case, and
    // the balloon shows the activity source's spelling.
    EXPECT_NE(bravo.description.find("<TR><TD>N1CALL/m</TD><TD>SAT-CW</TD><TD>1400-1530</TD></TR>"), std::string::npos);
    // A station without a schedule entry still gets its row, with n/a for the time.
    EXPECT_NE(bravo.description.find("<TR><TD>K2CALL</TD><TD>SAT-MIX</TD><TD>n/a</TD></TR>"), std::string::npos);
    // The weekend passes need both schedule files.
    p.SetDayMode(0, 1);
    // The Sunday file does not exist, so the change to the weekend also drops the Saturday lines
    // that gave the times above.
    EXPECT_TRUE(p.ScheduleLines().empty());
}

TEST_F(ActivityProcessorTest, LinksFileBlanksCountAsAbsentAndSurviveASaveAndReload)
{
    // A KML row holds a call, two links and an APRS call; an HTML row holds a call and two links.
    // AN1CALL's HTML row stops after the call, to cover fields that are missing rather than blank.
    WriteFile(folder / "MobileLinks.rst",
              "KML_LINK,N1CALL, , , \nHTML_LINK,N1CALL,https://n1.example.org/,javascript:alert(1)\n"
              "KML_LINK,AN1CALL," + (folder / "route.kml") + ", ,AN1CALL-9\nHTML_LINK,AN1CALL\n");
    TActivityProcessor p(Options(0, 0), &report);
    p.SetLinksFile(folder / "MobileLinks.rst");
    const TActiveMobile& n1 = *p.Mobiles()[0];
    const TActiveMobile& an1 = *p.Mobiles()[1];
    EXPECT_TRUE(n1.KmlLinks.empty());
    EXPECT_EQ(n1.AprsCall, "");
    // The javascript: address is kept on loading; such addresses are left out only when the page
    // is written.
    EXPECT_EQ(n1.HtmlLinks.size(), 2u);
    EXPECT_EQ(an1.KmlLinks, std::vector<std::string>{folder / "route.kml"});
    EXPECT_EQ(an1.AprsCall, "AN1CALL-9");
    ASSERT_TRUE(p.SaveLinksFile());
    const std::string saved = ReadFile(folder / "MobileLinks.rst");
    // A second processor loads what the first one saved and saves it again. An equal result shows
    // that the saved form reads back without loss.
    TActivityProcessor again(Options(0, 0), &report);
    again.SetLinksFile(folder / "MobileLinks.rst");
    ASSERT_TRUE(again.SaveLinksFile());
    EXPECT_EQ(ReadFile(folder / "MobileLinks.rst"), saved);
    // KML rows come first, then HTML rows, each in the order of the mobiles. An absent field is
    // written as a single blank, so the short row for AN1CALL comes back with both of its fields.
    EXPECT_EQ(saved, "KML_LINK,N1CALL, , ,\nKML_LINK,AN1CALL," + (folder / "route.kml") +
                         ", ,AN1CALL-9\nHTML_LINK,N1CALL,https://n1.example.org/,javascript:alert(1)\nHTML_LINK,AN1CALL, ,\n");

    // The links dialog replaces them just before the mobiles' files are written.
    TActivityOptions o = Options(0, 0);
    o.includeOtherLinks = true;
    TActivityProcessor withDialog(o, &report);
    withDialog.SetLinksFile(folder / "MobileLinks.rst");
    // The dialog stands in for the user: it adds a row for N1CALL with an APRS call and no links,
    // one field empty and one blank, and returns true to have it taken.
    withDialog.SetLinksDialog([](const TActiveMobileList&, std::vector<TMobileLinkRow>& kml, std::vector<TMobileLinkRow>&) {
        kml.push_back({"N1CALL", "", " ", "N1CALL-7"});
        return true;
    });
    TAddHeader header("", false, false);
    withDialog.WriteMobileKmlFiles(header, {}, kCounties, source);
    const TKmlRead kml = ReadKml(ReadFile(withDialog.Mobiles()[0]->KmlPath));
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    // Both link fields count as absent, so the single network link comes from the APRS call alone.
    EXPECT_EQ(kml.counts.at("NetworkLink"), 1);
    // SaveLinksFile is not called on this processor: writing the mobiles' files has already stored
    // the dialog's row.
    EXPECT_NE(ReadFile(folder / "MobileLinks.rst").find("KML_LINK,N1CALL, , ,N1CALL-7\n"), std::string::npos);
}

TEST(ActivityNames, UrlListAndImportedCountyNames)
{
    std::vector<std::string> list{"old"};
    // With neither day chosen the list must come out empty, so old entries are cleared even when
    // nothing is added.
    BuildActivityKmlUrlList(list, false, false, 3, "P-2026-<Day>", "site.example.org");
    EXPECT_TRUE(list.empty());
    BuildActivityKmlUrlList(list, true, true, 3, "P-2026-<Day>", "site.example.org");
    // Three day choices (weekend, Saturday, Sunday) times three modes. The key for all modes has
    // no mode suffix, so the first one is just SATSUN.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], "SATSUN=https://site.example.org/P-2026-Activity-WKD-ALL-3.kml");
    EXPECT_EQ(list[8], "SUNSSB=https://site.example.org/P-2026-Activity-SUN-SSB-3.kml");
    BuildActivityKmlUrlList(list, false, true, 1, "P-", "https://s.example.org");
    EXPECT_EQ(list, (std::vector<std::string>{"SUN=https://s.example.org/P-Activity-SUN-ALL-1.kml",
                                              "SUNCW=https://s.example.org/P-Activity-SUN-CW-1.kml",
                                              "SUNSSB=https://s.example.org/P-Activity-SUN-SSB-1.kml"}));
    // Capitals are lowered after the first letter of each part, and the hyphen is dropped. SAINT
    // turns into "St.", MIAMI-DADE into its second part alone, and a third part is cut off, as in
    // DE-WITT-X. The first element spells out std::pair so that the type of the others can be
    // deduced.
    for (auto [in, out] : {std::pair{"TRAVIS", "Travis"}, {"SAINT-LUCIE", "St.Lucie"}, {"MIAMI-DADE", "Dade"},
                           {"SAN-PATRICIO", "SanPatricio"}, {"DE-WITT-X", "DeWitt"}})
        EXPECT_EQ(FormatActivityCountyName(in, 50), out) << in;
}

namespace {

// php -S on a free loopback port, stopped at the end; the page is fetched over a plain socket.
class TPhpServer {
public:
    // Finds a port, starts php with its output on a pipe and waits for its start message. When a
    // step fails, ready stays false and the destructor still works, so callers must check ready
    // before using Get.
    explicit TPhpServer(const std::string& root)
    {
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still 0, which lets the system pick a free one; getsockname then tells
        // which. The probe is closed so that php can take that port.
        bind(probe, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        close(probe);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both output streams go into the pipe, so the start message is caught whichever of them
        // php uses.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        const char* argv[] = {"php", "-S", listen.c_str(), "-t", root.c_str(), nullptr};
        // After a failed spawn the value of pid is unspecified, so it is set to -1 for the checks
        // on pid > 0.
        if (posix_spawnp(&pid, "php", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy of the write end closed, read returns 0 when php exits early, and
        // the wait below ends instead of running to its time limit.
        close(pipeFds[1]);
        // Ready once it says so on its output, however long it takes (the hang bound ends the wait).
        std::string said;
        pollfd fd{pipeFds[0], POLLIN, 0};
        while (pid > 0 && said.find("started") == std::string::npos && poll(&fd, 1, kHangBoundMs) > 0) {
            char buffer[256];
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, static_cast<size_t>(n));
        }
        ready = said.find("started") != std::string::npos;
        // The read end stays open while the server runs; without a reader, php's later log output
        // would hit a broken pipe.
        output = pipeFds[0];
    }
    ~TPhpServer()
    {
        // The check matters because kill with -1 would signal every process the test may signal.
        // Waiting after the signal collects the child and makes sure that php has ended before the
        // folder it serves is removed.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }
    // Returns the body of the reply, or an empty string when connecting, sending or finding the
    // end of the headers fails. HTTP/1.0 has the server close the connection after its reply,
    // which is what ends the read loop.
    std::string Get(const std::string& target)
    {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string request = "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
            if (write(s, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
                char buffer[4096];
                ssize_t n;
                while ((n = read(s, buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<size_t>(n));
            }
        }
        close(s);
        // Headers end at the first empty line; the 4 skips its two line ends.
        const size_t body = reply.find("\r\n\r\n");
        return body == std::string::npos ? std::string() : reply.substr(body + 4);
    }
    bool ready = false;

private:
    pid_t pid = -1;
    int port = 0, output = -1;
};

// The inline script of a page (the second script element; the first loads the map service).
std::string InlineScript(const std::string& page)
{
    const size_t open = page.find("<script language=\"javascript\"");
    const size_t start = page.find('>', open) + 1;
    // The script ends at the first closing tag, as it does in a browser. Text from the settings or
    // the request that put a bare closing tag into the script would cut it short here and fail the
    // syntax check.
    return page.substr(start, page.find("</script>", start) - start);
}

}  // namespace

TEST_F(ActivityProcessorTest, WebSiteRunWritesEveryFileReadableByItsReader)
{
    TActivitySiteRun run;
    run.options = Options(0, 0);
    // The Saturday file serves for both days, so the weekend passes have both of the schedules
    // they need.
    run.options.sundaySchedule = folder / "sat.csv";
    run.options.phpPage = folder / "map.php";
    run.options.htmlPage = folder / "index.html";
    run.options.title = "Party Activity <2026>";
    run.options.styleSheet = "style.css";
    run.options.keywords = "qso party";
    run.options.description = "Who is where";
    run.options.bannerImage = "https://site.example.org/banner.png";
    run.options.includeBanner = true;
    run.options.roadInfoLink = "javascript:alert(document.cookie)";
    run.options.includeRoadInfo = true;
    // This key, the state name and the party address carry quotes, tags or an ampersand into
    // places with different escaping: a URL parameter, script strings and HTML.
    run.options.apiKey = "key\"';</script>";
    run.options.includeBorders = true;
    run.saturday = run.sunday = true;
    run.serverAddress = "site.example.org";
    run.stateName = "Dela'ware</script>";
    run.partyAddress = "https://party.example.org/?a=1&b=\"2\"";
    run.countyList = kCounties;
    run.linksFile = folder / "MobileLinks.rst";
    WriteFile(run.linksFile, "HTML_LINK,N1CALL,https://n1.example.org/,http://n1.example.org/b\n");
    WriteActivitySite(run, source, report);

    // The skipped line is reported once although the run makes nine passes over the same source.
    // The road link follows it; the party address has quotes but is a web address, so it is not
    // reported.
    EXPECT_EQ(report, (std::vector<std::string>{"Activity line skipped, its call cannot name a file: W3<b>X/m(SAT-CW)=Alpha",
                                                "javascript:alert(document.cookie)"}));
    const char* const passes[] = {"WKD-ALL", "WKD-CW", "WKD-SSB", "SAT-ALL", "SAT-CW", "SAT-SSB", "SUN-ALL", "SUN-CW", "SUN-SSB"};
    for (const char* pass : passes) {
        const TKmlRead kml = ReadKml(ReadFile(folder / ("PARTY-2026-Activity-" + std::string(pass) + "-3.kml")));
        ASSERT_TRUE(kml.wellFormed) << pass << ": " << kml.error;
        EXPECT_EQ(kml.rootNamespace, "http://earth.google.com/kml/2.1");
        EXPECT_EQ(kml.counts.at("Placemark"), 4) << pass;  // Echo has no outline
        EXPECT_EQ(kml.coordinates.size(), 4u);
        EXPECT_EQ(kml.counts.at("ScreenOverlay"), 1);
    }
    const TKmlRead weekend = ReadKml(ReadFile(folder / "PARTY-2026-Activity-WKD-ALL-3.kml"));
    // KML puts longitude first. Alpha's centre is 39.1, -75.5 and the corners lie 0.1 degree away
    // from it; the first point is repeated at the end to close the ring.
    EXPECT_EQ(weekend.coordinates[0], "\n      -75.6,39.2 -75.4,39.2 -75.4,39 -75.6,39.2\n  ");
    // With both schedules present the balloon's table has a border of 1; the weekend run without a
    // Sunday file gave 0.
    EXPECT_NE(weekend.descriptions[0].find("<TABLE BORDER=\"1\">"), std::string::npos);
    EXPECT_NE(weekend.descriptions[0].find("W3&lt;b&gt;X/m"), std::string::npos);
    // Bravo has 3 opportunities because N1CALL names it on two Saturday lines and both count,
    // while K2CALL's repeat of Alpha within one line counts once. Calls stay unescaped here, as
    // this is plain text. Echo keeps its row with zeros, so the table covers the whole county
    // list.
    EXPECT_EQ(ReadFile(folder / "PARTY-2026-MixModeTabular.csv"),
              "[Last revised: 12-Sep-2026 18:00]\nCounty,Abbrev,IsAvailable,Opportunities,Saturday Stations,Sunday Stations\n"
              "Alpha,ALP,1,5,N1CALL/m(SAT-CW) K2CALL(SAT-CW) W3<b>X/m(SAT-CW) AN1CALL/m(SAT-SSB) K2CALL(SAT-MIX) ,\n"
              "Bravo,BRA,1,3,N1CALL/m(SAT-CW) N1CALL/m(SAT-CW) K2CALL(SAT-MIX) ,\n"
              "Cedar,CED,1,2,N1CALL/m(SAT-CW) ,N1CALL/m(SUN-MIX) \n"
              "Delta,DEL,1,2,,K4FIX(SUN-SSB) N1CALL/m(SUN-MIX) \n"
              "Echo,ECH,0,0,,\n");
    for (const char* mobile : {"N1CALL", "AN1CALL"})
        EXPECT_TRUE(ReadKml(ReadFile(folder / ("PARTY-2026-" + std::string(mobile) + "-3.kml"))).wellFormed) << mobile;

    const std::string html = ReadFile(folder / "index.html");
    // The page is compared character by character, so an intended change to its text needs the
    // same change in the stored page.
    EXPECT_EQ(html, ReadFile(MAPWRITERS_TEST_DATA "/index.html"));
    const THtmlRead links = ReadHtml(html, "//a/@href");
    EXPECT_EQ(links.errors, 0);
    EXPECT_EQ(links.values.size(), 16u);  // 3 CSV + 9 day links + 2 route links + 2 footnotes
    for (const std::string& href : links.values) EXPECT_EQ(href.find("javascript:"), std::string::npos);

    const std::string php = ReadFile(folder / "map.php");
    // The code is filled in by PHP on each request. By default json_encode also escapes slashes,
    // so a closing script tag in the query stays inside the string.
    EXPECT_NE(php.find("  var acode = <?php echo json_encode($_GET[\"map\"] ?? \"\"); ?>;\n"), std::string::npos);
    EXPECT_NE(php.find("  addMarker(39.10000000,-75.50000000,\"Alpha\",\"alp\");\n"), std::string::npos);
    // A county without a centre still gets a marker, at 0, 0.
    EXPECT_NE(php.find("  addMarker(0.00000000,0.00000000,\"Echo\",\"ech\");\n"), std::string::npos);
    EXPECT_NE(php.find("  if(acode==\"SATSUN\")\n    turl = 'https://site.example.org/PARTY-2026-Activity-WKD-ALL-3.kml';\n"),
              std::string::npos);
    // Mobiles continue the same if chain as the day and mode codes, so one variable selects either
    // kind of overlay.
    EXPECT_NE(php.find("  else if(acode==\"N1CALL\")\n    turl = 'https://site.example.org/PARTY-2026-N1CALL-3.kml';\n"),
              std::string::npos);
    EXPECT_NE(php.find("?key=key%22%27%3B%3C%2Fscript%3E\"></script>"), std::string::npos);

    // The skip comes after all checks on the written files, so those also run on a machine without
    // php or node.
    if (!HaveProgram("php") || !HaveProgram("node")) GTEST_SKIP() << "php or node missing (scripts/setup installs them)";
    std::string said;
    EXPECT_EQ(maptest::Run("php -l " + (folder / "map.php"), &said), 0) << said;
    TPhpServer server(folder.path);
    ASSERT_TRUE(server.ready);
    // The targets are no code, a day and mode code, a mobile's call, and an encoded quote with a
    // closing script tag.
    for (const char* target : {"/map.php", "/map.php?map=SUNCW", "/map.php?map=N1CALL", "/map.php?map=%22%3C%2Fscript%3E"}) {
        const std::string page = server.Get(target);
        ASSERT_NE(page.find("</html>"), std::string::npos) << target;
        // PHP can print its messages into the page itself, where they would otherwise pass
        // unnoticed.
        EXPECT_EQ(page.find("Warning"), std::string::npos) << target;
        EXPECT_EQ(page.find("Notice"), std::string::npos) << target;
        const std::string script = InlineScript(page);
        WriteFile(folder / "script.js", script);
        EXPECT_EQ(maptest::Run("node --check " + (folder / "script.js"), &said), 0) << target << "\n" << said;
        // The script runs as far as its own logic goes: the selector and title by the code.
        WriteFile(folder / "run.js", script.substr(0, script.find("function initialize()")) +
                                         "\nprocess.stdout.write(getActivityTitle() + '|' + getOverlayUrl());\n");
        maptest::Run("node " + (folder / "run.js"), &said);
        if (std::string(target) == "/map.php?map=SUNCW") {
            // The state name comes back with its apostrophe and tag, which shows that the script's
            // escaping changes only the source text and not the value.
            EXPECT_EQ(said, "Sunday CW activity in the Dela'ware</script> QSO Party |"
                            "https://site.example.org/PARTY-2026-Activity-SUN-CW-3.kml");
        }
        if (std::string(target) == "/map.php?map=N1CALL") {
            EXPECT_NE(said.find("N1CALL route in the"), std::string::npos) << said;
        }
    }
}
