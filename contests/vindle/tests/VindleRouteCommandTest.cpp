// The route commands of the tools menu, the map-route reload questions, the crossing schedule page and
// its windows, and the route web pages (read back by libxml2's HTML parser).
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <filesystem>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/Crossingschedules.h"
#include "contests/vindle/RouteCommands.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/Routepages.h"
#include "platform/core/DateTime.h"
#include "contests/vindle/Viewmaps.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "vindle_demo_party.h"

namespace vindletest {
namespace {

using namespace vindle;

// ---- schedule page

TEST(VindleSchedule, LocalTimesBecomeUtcAndWrapAtMidnight)
{
    // The offset is taken from the number that opens the label and subtracted from the local time,
    // and the sum wraps at 24 hours. 11:45 PM at -5 is 23:45 + 5 = 28:45, so 0445, and 7:00 PM
    // gives exactly 0000. 12:15 AM counts as 00:15 and yields 0515. "10:00" has no AM or PM and is
    // read as it stands.
    struct Case {
        const char *time, *offset, *utc;
    } cases[] = {
        {"12:30 PM", "-5  (EST or CDT)", "1730"}, {"1:05 PM", "-5  (EST or CDT)", "1805"},
        {"11:45 PM", "-5  (EST or CDT)", "0445"}, {"12:15 AM", "-5  (EST or CDT)", "0515"},
        {"7:00 PM", "-5  (EST or CDT)", "0000"},  {"9:07 AM", "0 (GMT)", "0907"},
        {"8:59 PM", "-8 (PST)", "0459"},          {"10:00", "-4 (EDT)", "1400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Only the first cell holds a time. The second cell must come back untouched, so a change
        // in how the row is split shows up here too.
        const std::string row = ConvertRowTimeToUtc(std::string("<TR><TD>") + c.time + "</TD><TD>x</TD></TR>", c.offset);
        EXPECT_EQ(row, std::string("<TR><TD>") + c.utc + "</TD><TD>x</TD></TR>");
    }
}

// A route page as the route-map program saves it: head, directions, two crossing stops, tail.
const char* kRoutePage =
    "<HTML><HEAD><TITLE>Trip</TITLE></HEAD><BODY>\n"
    "<TABLE><TR>\n"
    "<TH ALIGN=left><B>Time</B></TH>\n"
    "<TH ALIGN=left><B>Instruction</B></TH></TR>\n"
    "<TR><TD>11:50 AM</TD><TD>0.0</TD><TD>Depart;Dover;home</TD></TR>\n"
    "<TR><TD>12:30 PM</TD><TD>10.5</TD><TD>Arrive;at;stop;<SPAN CLASS=C/L:KEN,>KentCounty-SussexCounty</SPAN></TD></TR>\n"
    "<TR><TD>11:45 PM</TD><TD>42.0</TD><TD>Arrive;at;stop;<SPAN CLASS=C/L:SUS,>SussexCounty-KentCounty</SPAN></TD></TR>\n"
    "</TABLE>\n"
    "<div class=\"foot\">Copyright 2026</div>\n"
    "</BODY></HTML>\n";

TEST(VindleSchedule, RoutePageBecomesScheduleLines)
{
    std::vector<std::string> lines;
    std::istringstream in(kRoutePage);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const TRoutePageCut cut = CutRoutePage(lines);
    // The table has three data rows, but the departure row is not a crossing, so two remain.
    ASSERT_EQ(cut.CrossingRows.size(), 2u);
    // Header lines keep their positions from the page: 0 is the HTML head, 1 opens the table, and
    // 2 and 3 are the two column titles that get new wording.
    EXPECT_EQ(cut.HeaderLines[2], "<TH ALIGN=left><B>Time (UTC)</B></TD>");
    EXPECT_EQ(cut.HeaderLines[3], "<TH ALIGN=left><B>County Line</B></TD>");
    EXPECT_EQ(cut.TrailerLines, (std::vector<std::string>{"</TABLE>", "</BODY></HTML>"}));
    std::vector<std::string> sked;
    // The order matters: the row is first transformed, then its local time becomes UTC, and only
    // then is the schedule line built from it. The time stands first in the row but last in the
    // line, so 12:30 PM, 10.5 and the county pair become pair, 10.5, 1730.
    for (const std::string& row : cut.CrossingRows)
        sked.push_back(ScheduleLineOfRow(ConvertRowTimeToUtc(TransformScheduleRow(row), "-5  (EST or CDT)")));
    EXPECT_EQ(sked, (std::vector<std::string>{"CL_SKED=KentCounty-SussexCounty,10.5,1730",
                                              "CL_SKED=SussexCounty-KentCounty,42.0,0445"}));
    EXPECT_EQ(DefaultStatusColumnWidth(8), 0);
    EXPECT_EQ(DefaultStatusColumnWidth(6), 130);
}

// ---- route pages

TEST(VindleRoutePages, TemplateLinesAndDayTables)
{
    // Each caret takes the next comma-separated value, and the last argument limits the length of
    // the result.
    EXPECT_EQ(FillTemplateLine("<title>^ ^ ^</title>\n", "K3X,2026,DEQP", 999), "<title>K3X 2026 DEQP</title>\n");
    // With fewer values than carets the spare caret becomes empty, which leaves the blank before
    // the closing tag.
    EXPECT_EQ(FillTemplateLine("<b>^ ^ ^</b>", "A,B", 999), "<b>A B </b>");
    // A line without a caret gets the value added after it, line break included. The empty second
    // field ends the values, so B does not appear.
    EXPECT_EQ(FillTemplateLine("<p>\n", "A,,B", 999), "<p>\nA");
    // The limit counts the finished text, not the values: 5 cuts inside the fixed part, before the
    // caret is reached.
    EXPECT_EQ(FillTemplateLine("abcdef^", "XYZ", 5), "abcde");

    // The first field is the day heading and the others are counties. A day without counties still
    // produces its heading and an eight-line frame.
    const std::vector<std::string> sunday = WriteDayCountyTable("Sunday", "");
    EXPECT_EQ(sunday.front(), "<h2 style=\"margin-left: 40px;\">Sunday</h2>");
    EXPECT_EQ(sunday.size(), 8u);
    // The empty field between B and C is skipped, leaving seven counties. Rows hold five cells, so
    // two rows have ten cells and the last three are filled with dashes. Had the empty field
    // counted, only two fillers would remain.
    const std::vector<std::string> seven = WriteDayCountyTable("Saturday,A,B,,C,D,E,F,G", "note");
    EXPECT_EQ(std::count(seven.begin(), seven.end(), "   <tr>"), 2);
    EXPECT_EQ(std::count(seven.begin(), seven.end(), "  <td align=\"undefined\" valign=\"undefined\"> -- </td>"), 3);
    EXPECT_EQ(seven[seven.size() - 2], "note");

    const std::vector<std::string> route = {"R0", "R1", "R2", "R3", "R4", "R5", "R6"};
    // The start index is zero-based and names the first Sunday county: 4 gives R0 to R3 to
    // Saturday and R4 onwards to Sunday. With the flag set, R4 is listed on both days. A start of
    // -1 with both days puts R0 on Saturday and the whole route on Sunday.
    struct Case {
        TRouteDays days;
        int start;
        bool also;
        const char *one, *two;
    } cases[] = {
        {rdSaturdayOnly, -1, false, "Saturday,R0,R1,R2,R3,R4,R5,R6", ""},
        {rdSundayOnly, 0, false, "Sunday,R0,R1,R2,R3,R4,R5,R6", ""},
        {rdBothDays, 4, false, "Saturday,R0,R1,R2,R3", "Sunday,R4,R5,R6"},
        {rdBothDays, 4, true, "Saturday,R0,R1,R2,R3,R4", "Sunday,R4,R5,R6"},
        {rdBothDays, -1, false, "Saturday,R0,", "Sunday,R0,R1,R2,R3,R4,R5,R6"},
    };
    for (const Case& c : cases) {
        std::string one, two;
        RouteDayTexts(route, c.days, c.start, c.also, one, two);
        EXPECT_EQ(one, c.one);
        EXPECT_EQ(two, c.two);
    }
}

// Asks the state at each call instead of keeping a copy. RoutePagesFromTheirTemplates has a local
// variable of the same name that hides this function.
std::string maps() { return State().Def.MapsFolder; }

// Runs menu commands as the host program would, through ProcessMenuItem and its text buffers, with
// dialogs and messages answered by hooks instead of an operator.
class VindleRouteCommands : public TVindleDemoParty {
protected:
    void SetUp() override
    {
        App();
        TVindleDemoParty::SetUp();
        messages = std::make_unique<TBoxWatcher>(TBoxWatcher::kReadAfterwards);
    }
    void TearDown() override
    {
        // These hooks are set through free functions and outlive the fixture, and some hold
        // lambdas that capture locals of a test by reference, so they are cleared after each test.
        // The serial number, shell and trip dialog hooks are not cleared here; the tests that
        // install them do so at their end.
        SetShowModalHookForTests(nullptr);
        SetRoutePageDialogs({});
        ResetClock();
        messages.reset();
        TVindleDemoParty::TearDown();
    }
    // Sends one caption with fresh buffers and returns the code the command stored. What the
    // command left in buffers 3 and 5 can be read afterwards from lastB3 and lastB5.
    int Menu(const std::string& caption, std::string county = "")
    {
        char b[5][12] = {};
        // Each buffer holds 12 bytes, so a county text longer than 11 characters is cut to leave
        // room for the closing null.
        std::snprintf(b[4], 12, "%s", county.c_str());
        // Starting at -1 keeps a command that never sets its code apart from one that answers 0.
        int32_t code = -1;
        TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
        ProcessMenuItem(caption, call);
        // The buffers are locals of this method, so their text is copied into the fixture before
        // they go out of scope.
        lastB5 = b[4];
        lastB3 = b[2];
        return code;
    }
    std::unique_ptr<TBoxWatcher> messages;
    std::string lastB5, lastB3;
};

// Collects the text of each element with the given name in document order, including text nested
// inside it. Give the name in lower case: the HTML parser lowers tag names and the comparison is
// exact. A page that cannot be read gives an empty list, so compare against expected texts rather
// than looping over the result.
std::vector<std::string> HtmlTexts(const std::string& path, const char* element)
{
    std::vector<std::string> texts;
    htmlDocPtr doc = htmlReadFile(path.c_str(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!doc) return texts;
    // A std::function is used because the lambda has to call itself by name. It loops over
    // siblings and recurses into children, so the depth of the calls follows the nesting of the
    // page. A null node ends it at once.
    std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST element) == 0) {
                // libxml2 returns a newly allocated copy here, which the caller must release with
                // xmlFree after copying it into the string.
                xmlChar* text = xmlNodeGetContent(node);
                texts.emplace_back(reinterpret_cast<const char*>(text));
                xmlFree(text);
            }
            walk(node->children);
        }
    };
    walk(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return texts;
}

TEST_F(VindleRouteCommands, RoutePagesFromTheirTemplates)
{
    messages->ExpectMessage("ERROR:Unable to read the page template ", mrOk, 1, true);
    const std::string maps = State().Def.MapsFolder;
    // A marker names the values for the carets behind it, in order: call sign, year and short
    // contest name fill the title. The two county markers are replaced by whole day tables.
    WriteFile(home + "/ContestDefns/Route_Tabular_Template.txt",
              "<html><head>\n<!CALLSIGN,YRLONG,QPSHORT><title>^ ^ ^</title>\n</head><body>\n"
              "<!INTRO_NOTE><p>^</p>\n<!DAYONE_CTYS>\n<!DAYTWO_CTYS>\n</body></html>\n");
    EXPECT_EQ(Menu("Prepare Route Tabular Webpage"), 0);
    EXPECT_EQ(messages->LastText(), "ERROR:Route has not been defined");
    // This command takes its route from the file, one county a line, so writing it is what turns
    // the refusal above into a page.
    WriteFile(maps + "/zzzTempRoute.dat", "KentCounty\r\nSussexCounty\r\nNewCastleCounty\r\n");
    TRouteTabularValues values;
    // The slashes and dots must not reach the file name, which becomes K3XM, while the page title
    // shows the call sign as typed.
    values.CallSign = "K3X/../../M";
    values.Year = "2026";
    values.DestinationFolder = home;
    // The comma is deliberate: a note is a single value and must not be split at commas like a
    // list of values.
    values.IntroNote = "Slow, then fast";
    values.FootNotes = "<i>times are local</i>";
    values.Days = rdBothDays;
    values.SundayStart = 2;
    // The lambda reads values by reference, so later changes to it reach the next run without
    // installing the dialogs again.
    SetRoutePageDialogs({[&](const std::vector<std::string>& route) {
                             EXPECT_EQ(route.size(), 3u);
                             return std::optional<TRouteTabularValues>(values);
                         },
                         nullptr});
    Menu("Prepare Route Tabular Webpage");
    const std::string page = home + "/K3XM_DEQP_Route_2026.html";
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(HtmlTexts(page, "title"), (std::vector<std::string>{"K3X/../../M 2026 DEQP"}));
    EXPECT_EQ(HtmlTexts(page, "p"), (std::vector<std::string>{"Slow, then fast"}));
    EXPECT_EQ(HtmlTexts(page, "h2"), (std::vector<std::string>{"Saturday", "Sunday"}));
    const std::vector<std::string> cells = HtmlTexts(page, "td");
    // Each day fills one row of five cells, which makes ten. Sunday starts at index 2 of the
    // route, so its only county is the first cell of the second row, cell 5.
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], "KentCounty");
    EXPECT_EQ(cells[1], "SussexCounty");
    EXPECT_EQ(cells[5], "NewCastleCounty");
    EXPECT_EQ(HtmlTexts(page, "i"), (std::vector<std::string>{"times are local"}));

    // An existing page answered No stays as it was; a missing template writes nothing.
    const std::string before = ReadFile(page);
    messages->ExpectMessage("The specified file already exists. Overwrite?", mrNo);
    // The changed note would show in the file if the page were written again, so equal contents
    // prove that the No answer was obeyed.
    values.IntroNote = "changed";
    Menu("Prepare Route Tabular Webpage");
    EXPECT_EQ(ReadFile(page), before);
    // Without its template the map command must leave no file behind. Writing the template
    // afterwards and repeating the same command shows that nothing else was in the way.
    std::filesystem::remove(home + "/ContestDefns/Route_Map_Template.txt");
    SetRoutePageDialogs({nullptr, [&] {
                             TRouteMapValues map;
                             map.CallSign = "K3X";
                             map.Year = "2026";
                             map.DestinationFolder = home;
                             return std::optional<TRouteMapValues>(map);
                         }});
    Menu("Prepare Route Map Webpage");
    EXPECT_FALSE(std::filesystem::exists(home + "/K3X_DEQP_Route_Map_2026.html"));
    WriteFile(home + "/ContestDefns/Route_Map_Template.txt", "<html><body>\n<!IFRAME>\n</body></html>\n");
    Menu("Prepare Route Map Webpage");
    EXPECT_NE(ReadFile(home + "/K3X_DEQP_Route_Map_2026.html").find("<!Note to user -- insert iframe here>"),
              std::string::npos);
}

TEST_F(VindleRouteCommands, CommandsWithoutARouteTellAndAnswerTheirCodes)
{
    // The count is 2 because the message comes once from the table below and once from the later
    // call that passes a county.
    messages->ExpectMessage("There are no crossings to view", mrOk, 2);
    struct Case {
        const char* caption;
        int code;
        const char* message;
    } cases[] = {
        {"Show County Line Crossings", 0, "There are no crossings to view"},
        {"Post Notice of Planned Trip to County Hunter Site", 0, "You should first define/plan a route"},
        {"Associate Maps", 0, "You must first define/plan a route"},
        {"Terminate Multi-County Operation", 4, ""},
        {"Show Schedule Status", 0,
         "No schedule has been defined. Use the QPTools menu items to create and import a schedule"},
        {"Start Route", 0, "You must first define/plan a route"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Clearing first ties the last text to this command; otherwise the silent Terminate case
        // would still see the message of the case before it.
        messages->Clear();
        EXPECT_EQ(Menu(c.caption), c.code);
        EXPECT_EQ(messages->LastText(), c.message);
    }
    // Buffer 5 reaches the route builders, and is emptied for the other commands.
    Menu("Show County Line Crossings", "KEN");
    EXPECT_EQ(lastB5, "");
    messages->ExpectMessage("If you want to assign latitudes and longitudes to", mrCancel, 1, true);
    Menu("Plan Route as a Simple Sequence", "KEN");
    EXPECT_EQ(lastB5, "KEN");
    // The map plan starts from the crossings search, which the operator closes.
    int searches = 0;
    SetShowModalHookForTests([&searches](TForm* form) {
        if (form->windowTitle() != "Finding County Line Crossings") return UnexpectedForm(form);
        ++searches;
        // The cast gives both return statements the type int, which a lambda without a declared
        // return type requires.
        return static_cast<int>(mrCancel);
    });
    Menu("Build Plan Using a Google Map", "KEN");
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(lastB5, "KEN");
    EXPECT_EQ(PlannedTripNoticeText({"A", "B", "C"}), "Here are the counties in order of coverage: A, B, C. ");
}

TEST_F(VindleRouteCommands, RouteMovesAnswerThroughTheBuffers)
{
    // Crossing i leads from county i to county i + 1, and the two indexes place the operator in
    // the first county with the second ahead.
    Route().Counties = {"KentCounty", "SussexCounty", "NewCastleCounty"};
    Route().Crossings.emplace_back("KEN-SUS", "KentCounty", "SussexCounty", "", 1, "38.9", "-75.5", "10", "RADL");
    Route().Crossings.emplace_back("SUS-NEW", "SussexCounty", "NewCastleCounty", "", 2, "39.3", "-75.6", "20", "RADL");
    Route().CurrentIndex = 0;
    Route().NextIndex = 1;
    // Answers the serial number question with the choice already selected, so that the moves run
    // without a dialog.
    SetSerialNumberOptionHookForTests([](int preselected) { return preselected; });
    Menu("Start Route");
    // The route holds full county names, but buffer 3 hands back the short code: KentCounty comes
    // out as KEN.
    EXPECT_EQ(lastB3, "KEN");
    EXPECT_EQ(Menu("Next County"), 1);
    EXPECT_EQ(lastB3, "SUS");
    EXPECT_EQ(Menu("Previous County"), 1);
    EXPECT_EQ(lastB3, "KEN");
    SetSerialNumberOptionHookForTests(nullptr);
}

TEST_F(VindleRouteCommands, TripDialogsFillMapTableAndRouteMapFile)
{
    messages->ExpectMessage("The route map \"Streets.exe\" cannot be opened on this computer");
    std::vector<TInteractiveMapChoice> shown;
    std::vector<std::string> opened;
    // The shell hook reads this by reference, so setting it to false later makes the same open
    // call fail.
    bool programThere = true;
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return programThere;
    });
    SetTripDialogs({nullptr,
                    [](const std::string&, const std::vector<std::pair<std::string, std::string>>& rows) {
                        // Only the second row is edited. The first must still appear in the table,
                        // with nothing after its equals sign.
                        auto accepted = rows;
                        accepted[1].second = "/maps/sussex.jpg";
                        return std::optional(accepted);
                    },
                    [&](const std::string&, TInteractiveMapChoice& choice) {
                        // The choice is recorded as the command offered it, then accepted
                        // unchanged.
                        shown.push_back(choice);
                        return true;
                    }});
    Route().Counties = {"KentCounty", "SussexCounty"};
    Menu("Associate Maps");
    EXPECT_EQ(CountyMapTable(), (std::vector<std::string>{"KentCounty=", "SussexCounty=/maps/sussex.jpg"}));

    // A new route map stores the program's name; the next showing opens that name, which is not here.
    Menu("Start Interactive Map");
    Menu("Start Interactive Map");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].CreateNew);
    EXPECT_FALSE(shown[1].CreateNew);
    EXPECT_EQ(shown[1].OpenFile, "Streets.exe");
    // The stored name is not an existing file, so the command reports it without ever calling the
    // shell.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messages->LastText(), "The route map \"Streets.exe\" cannot be opened on this computer");
    WriteFile(home + "/trip.est", "route");
    Route().RouteMapFile = home + "/trip.est";
    Menu("Start Interactive Map");
    EXPECT_EQ(opened, (std::vector<std::string>{home + "/trip.est"}));
    // A route map that is there but that no program takes is named, once.
    const size_t before = messages->Count();
    messages->ExpectMessage("The route map \"" + home + "/trip.est\" cannot be opened on this computer");
    programThere = false;
    Menu("Start Interactive Map");
    EXPECT_EQ(messages->Count(), before + 1);
    SetTripDialogs({});
    SetShellOpenHookForTests(nullptr);
}

TEST_F(VindleRouteCommands, ScheduleImportWaitsForTheDrivePath)
{
    const std::string sked = home + "/sked.txt";
    WriteFile(sked, "CL_SKED=KentCounty-SussexCounty,10,1730\r\n");
    // Plays the operator while the window would be modal: it enters the file name and presses
    // Apply. The import therefore has to happen in the button's handler, since the window itself
    // returns mrNone.
    SetShowModalHookForTests([&](TForm* form) -> int {
        if (dynamic_cast<TfmImportSchedule*>(form) == nullptr) return UnexpectedForm(form);
        if (auto* f = dynamic_cast<TfmImportSchedule*>(form)) {
            f->ebScheduleFile->setText(QString::fromStdString(sked));
            f->bnApply->click();
        }
        return mrNone;
    });
    Menu("Import a County Line Schedule");
    EXPECT_EQ(Route().ScheduleFile, sked);
    // Only the path is remembered at this point; the schedule counts as loaded later.
    EXPECT_FALSE(Route().ScheduleLoaded);
    EXPECT_EQ(messages->LastText(),
              "The Crossing Schedule will be imported from the specified file once a GPS is connected");
}

TEST_F(VindleRouteCommands, ReloadQuestionsAndScheduleRestartAge)
{
    messages->ExpectMessage("If desired use Build Plan from a Google Map to specify a different KML file");
    const std::string restart = GoogleMapRestartFilePath();
    // The contest name in the restart file is compared with the current contest first. A different
    // name gives a warning and leaves no reload pending.
    WriteFile(restart, "GMAP_CONTEST=OTHER-PARTY\r\nGMAP_PATH_KML=/nowhere.kml\r\n");
    Menu("ReloadGoogleMapPath");
    EXPECT_EQ(messages->LastText(), "WARNNG:Current GMap KML file is not for this contest -- GMap Route not loaded");
    EXPECT_FALSE(Route().ReloadPending);

    const std::string kml = home + "/path.kml", crossings = home + "/cross.txt";
    WriteFile(kml, "<kml/>");
    WriteFile(crossings, "KentCounty-SussexCounty US_59 38.87 -75.50 30.0\n");
    // Now the contest matches, so the reload question is reached. Answering No discards the saved
    // route: the restart file goes, and so does the crossings view file written below.
    WriteFile(restart, "GMAP_CONTEST=" + State().ContestShortName + "\r\nGMAP_PATH_KML=" + kml +
                           "\r\nGMAP_CROSSINGS=" + crossings + "\r\n");
    WriteFile(maps() + "/zzzCrossingsToView.txt", "x\n");
    messages->ExpectMessage("Reloading Google Map route from KML file ", mrNo, 1, true);
    Menu("ReloadGoogleMapPath");
    EXPECT_FALSE(std::filesystem::exists(restart));
    EXPECT_FALSE(std::filesystem::exists(maps() + "/zzzCrossingsToView.txt"));

    // The saved statuses are restored without a question up to 120 minutes after their last write.
    WriteFile(restart, "GMAP_CONTEST=x\r\n");
    // The age is measured from the file's own time, so the clock is set relative to it and the
    // test needs no waiting.
    const TDateTime written = cfw::FileDateTime(restart);
    // The limit is inclusive: at 120 minutes the answer is yes without a message, at 121 the
    // question appears and No makes the result false. The expected message is registered only for
    // the second pass.
    for (int minutes : {120, 121}) {
        SCOPED_TRACE(minutes);
        messages->Clear();
        if (minutes == 121)
            messages->ExpectMessage("Data in the schedule restart file was last updated ", mrNo, 1, true);
        SetTestClock([&] { return TDateTime(written.Val + minutes * OneMinute); }, 0);
        EXPECT_EQ(ConfirmRecentScheduleRestart(restart), minutes == 120);
        EXPECT_EQ(messages->Count(), minutes == 120 ? 0u : 1u);
    }
    EXPECT_EQ(messages->Captions().back(), "Warning possible old data");
}

TEST_F(VindleRouteCommands, ScheduleWindowsPictures)
{
    // Saves a picture named after the form's object name and returns at once, so each ShowModal
    // below comes back without an operator. The blocks run in order: the import window reads the
    // sked.txt that the create window saved.
    SetShowModalHookForTests([](TForm* form) {
        form->grab().save(QString::fromStdString(Pictures() + "/vindle_" + form->objectName().toStdString() + ".png"));
        return mrNone;
    });
    {
        TfmCreateSchedule form;
        WriteFile(home + "/route.htm", kRoutePage);
        ASSERT_TRUE(form.LoadSourcePage(home + "/route.htm"));
        // This entry must be the five-hour offset, since 12:30 PM is expected as 1730 below.
        form.cbOffset->setCurrentIndex(2);
        form.ebDestHtm->setText(QString::fromStdString(home + "/sked.htm"));
        form.ebDestText->setText(QString::fromStdString(home + "/sked.txt"));
        form.ShowModal();
        form.bnSave->click();
        EXPECT_EQ(ReadFile(home + "/sked.txt"),
                  "CL_SKED=KentCounty-SussexCounty,10.5,1730\r\nCL_SKED=SussexCounty-KentCounty,42.0,0445\r\n");
        EXPECT_NE(ReadFile(home + "/sked.htm").find("<TD>1730</TD>"), std::string::npos);
    }
    {
        TfmImportSchedule form;
        form.ebScheduleFile->setText(QString::fromStdString(home + "/sked.txt"));
        // Setting the file name alone fills the preview; Apply is not pressed.
        EXPECT_TRUE(form.moPreview->toPlainText().startsWith("CL_SKED=KentCounty"));
        form.ShowModal();
    }
    {
        TfmDisplayAllSkedStatus form;
        // The row number is zero-based, so the second item turns yellow and the first keeps the
        // grey. The tree takes ownership of the items added below.
        form.HighlightRow = 1;
        for (const char* from : {"KentCounty", "SussexCounty"})
            form.lvAllSkedStatus->addTopLevelItem(
                new QTreeWidgetItem(QStringList{"1", from, "NewCastleCounty", "10", "0", "1730", "0:15", "Ahead"}));
        form.ShowModal();
        EXPECT_EQ(form.lvAllSkedStatus->topLevelItem(1)->background(0).color(), QColor(Qt::yellow));
        EXPECT_EQ(form.lvAllSkedStatus->topLevelItem(0)->background(0).color(), QColor(192, 192, 192));
    }
    {
        WriteFile(home + "/restart.dat", "GMAP_SKED_STAT=KentCounty-SussexCounty,10,0:15,Ahead\r\n"
                                         "GMAP_SKED_STAT=SussexCounty-KentCounty,42,N/A,N/A\r\n");
        // The second saved row has N/A for its last two values, so the window must cope with
        // statuses that hold no time.
        ShowSavedScheduleStatuses(1, 2, home + "/restart.dat");
    }
}

}  // namespace
}  // namespace vindletest
