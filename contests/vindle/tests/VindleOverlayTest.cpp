// Grid overlays and grid KML options, county overlays and the state outline pages, the route page
// windows and the trip windows, over the demo party's Delaware: the dialogs answered through the modal
// hook as an operator fills them, overlays read back by expat, pages by libxml2's HTML parser, the
// overlay script checked by node, and pictures of the new windows.
#include <gtest/gtest.h>

#include <expat.h>
#include <libxml/HTMLparser.h>

#include <QTreeView>

#include <deque>
#include <fstream>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "contestframework/KmlPieces.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/Routepages.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/Viewmaps.h"
#include "contests/vindle/maps/Ctyoverlay.h"
#include "contests/vindle/maps/Gridoverlay.h"
#include "contests/vindle/maps/Routepagedialogs.h"
#include "contests/vindle/maps/Tripdialogs.h"
#include "platform/core/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "vindle_demo_party.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;
using vindletest::ReadFile;
using vindletest::WriteFile;

const std::string kSite = cfw::MapAddresses().CountyOutlineSite;

// What expat reads of a KML document.
struct TKml {
    bool WellFormed = false;
    int Placemarks = 0;
    std::vector<std::string> Names, Coordinates, StyleUrls;
    std::string DocumentName;
};

TKml ParseKml(const std::string& text)
{
    struct TState {
        TKml kml;
        std::vector<std::string> open;
        std::string chars;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto& s = *static_cast<TState*>(data);
            s.open.push_back(name);
            s.chars.clear();
            if (s.open.back() == "Placemark") ++s.kml.Placemarks;
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<TState*>(data);
            const std::string element = name;
            s.open.pop_back();
            const std::string parent = s.open.empty() ? "" : s.open.back();
            if (element == "name" && parent == "Placemark") s.kml.Names.push_back(s.chars);
            if (element == "name" && parent == "Document") s.kml.DocumentName = s.chars;
            if (element == "coordinates") s.kml.Coordinates.push_back(s.chars);
            if (element == "styleUrl") s.kml.StyleUrls.push_back(s.chars);
            s.chars.clear();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        static_cast<TState*>(data)->chars.append(text, static_cast<size_t>(length));
    });
    state.kml.WellFormed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return state.kml;
}

// The points of a coordinates text, one "lon,lat" each.
std::vector<std::string> Points(const std::string& coordinates)
{
    std::vector<std::string> points;
    std::istringstream in(coordinates);
    for (std::string point; in >> point;) points.push_back(point);
    return points;
}

std::vector<std::string> HtmlTexts(const std::string& path, const char* element)
{
    std::vector<std::string> texts;
    htmlDocPtr doc = htmlReadFile(path.c_str(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!doc) return texts;
    std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST element) == 0) {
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

// A county source with a square ring per county, for the writers' filters.
class TSquareCounties : public cfw::TCountyMapSource {
public:
    bool WriteCountyPlacemarks(std::ostream& out, std::string_view, const cfw::TCountyPlacemark& p) override
    {
        out << "<Placemark>\n<name>" << p.CountyName << "</name>\n<styleUrl>" << p.StyleUrl
            << "</styleUrl>\n<Polygon><outerBoundaryIs><LinearRing><coordinates>\n"
               "-75,39 -74,39 -74,40 -75,39\n</coordinates></LinearRing></outerBoundaryIs></Polygon>\n</Placemark>";
        return true;
    }
    bool CountyCentre(std::string_view, double& latitude, double& longitude) override
    {
        latitude = 42.5;
        longitude = -95.25;
        return true;
    }
};

// ---- plain rules

TEST(OutlinePages, AddressesOfTheContestsState)
{
    char folder[] = "/tmp/vindle-states-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string states = std::string(folder) + "/States.txt";
    WriteFile(states, "New York=NY\r\nDelaware=DE\r\nDistrict of Columbia=DC\r\nNowhere\r\nAlabama=AL\r\n");
    struct TCase {
        const char *contest, *page;
        bool message;
    } cases[] = {
        {"NY-QSO-PARTY", "NewYorkStateOverlay.php", false},  // the blank between the words dropped
        {"de", "DelawareStateOverlay.php", false},           // no "-": the whole name, any case
        {"NEB-QSO-PARTY", "NebraskaStateOverlay.php", false},
        {"XX-QSO-PARTY", "TovraCountyOverlays.php", true},
        {"Nowhere-QP", "TovraCountyOverlays.php", true},  // a line without "=" matches nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.contest);
        TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
        std::string address = "untouched";
        CurrentStateOutlinePageAddress(c.contest, address, states);
        EXPECT_EQ(address, kSite + c.page);
        EXPECT_EQ(messages.Texts(), c.message ? std::vector<std::string>{"Click on the desired state link on the "
                                                                          "following page"}
                                              : std::vector<std::string>{});
    }
    EXPECT_EQ(OutlineStateChoices(states), (std::vector<std::string>{"Alabama", "Delaware", "New York"}));
    EXPECT_EQ(StateOutlinePageAddress(std::string(150, 'x')).size(), kOutlineAddressLength);
    fs::remove_all(folder);
}

TEST(GridOverlay, RegionListsOfEachHemisphere)
{
    struct TCase {
        int index;
        size_t lons;
        int firstLon, lastLon;
        size_t lats;
        int firstLat, lastLat;
    } cases[] = {
        {0, 90, -180, -2, 90, 0, 89},  {1, 90, 0, 178, 90, 0, 89},      {2, 90, -180, -2, 90, -90, -1},
        {3, 90, 0, 178, 90, -90, -1},  {4, 180, -180, 178, 180, -90, 89},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.index);
        const TGridRegionLists lists = GridRegionListsOf(c.index);
        ASSERT_EQ(lists.Longitudes.size(), c.lons);
        ASSERT_EQ(lists.Latitudes.size(), c.lats);
        EXPECT_EQ(lists.Longitudes.front(), c.firstLon);
        EXPECT_EQ(lists.Longitudes.back(), c.lastLon);
        EXPECT_EQ(lists.Latitudes.front(), c.firstLat);
        EXPECT_EQ(lists.Latitudes.back(), c.lastLat);
    }
    EXPECT_TRUE(GridRegionListsOf(5).Longitudes.empty());
    EXPECT_TRUE(GridRegionListsOf(-1).Latitudes.empty());
}

TEST(RoutePageWindows, YearListIframeRulesAndEscapedCounties)
{
    struct TYear {
        int year, month, day;
        const char *first, *second;
    } years[] = {{2028, 1, 1, "2028", "2028"}, {2027, 1, 1, "2027", "2028"}, {2026, 9, 12, "2026", "2027"}};
    for (const TYear& y : years)
        EXPECT_EQ(RouteYearList(EncodeDate(y.year, y.month, y.day)), (std::vector<std::string>{y.first, y.second}));

    struct TFrame {
        const char* text;
        bool larger;
        const char *replacement, *result;
    } frames[] = {
        {"<small><a>View Larger Map</a></small>", true, "Big Map", "<a>Big Map</a>"},
        {"<small><a>View Larger Map</a></small>", false, "View Larger Map", "<small><a>View Larger Map</a></small>"},
        {"<a>View Larger Map</a> View Larger Map", true, "Map", "<a>Map</a> View Larger Map"},  // no <small>
        {"<small>x</small><small>y</small>", true, "  ", "x<small>y</small>"},  // blank replacement: no label change
        {"<a>map</a>", false, "Big", "<a>map</a>"},
    };
    for (const TFrame& f : frames) EXPECT_EQ(ModifiedIFrame(f.text, f.larger, f.replacement), f.result) << f.text;
    EXPECT_TRUE(IFrameMemoAcceptable(""));
    EXPECT_FALSE(IFrameMemoAcceptable(" \n "));
    EXPECT_FALSE(IFrameMemoAcceptable("<IFRAME WIDTH=1>"));
    EXPECT_TRUE(IFrameMemoAcceptable("x <iframe width=\"425\">"));

    const std::vector<std::string> lines = WriteDayCountyTable("Saturday,O'Brien,A&B <i>", "");
    EXPECT_EQ(lines[5], "  <td align=\"undefined\" valign=\"undefined\">O&#39;Brien</td>");
    EXPECT_EQ(lines[6], "  <td align=\"undefined\" valign=\"undefined\">A&amp;B &lt;i&gt;</td>");
}

TEST(TripWindows, AssociationLinesAndTheTripNotice)
{
    std::vector<TMapAssociation> rows = {{"KENT", ""}, {"Sussex", "old.png"}, {"Kent", ""}};
    ApplyMapAssociationLines(rows, {"kent=/maps/a=b.png", "Sussex", "Elsewhere=x.png", "=y.png"});
    EXPECT_EQ(rows, (std::vector<TMapAssociation>{{"KENT", "/maps/a=b.png"}, {"Sussex", ""}, {"Kent", ""}}));
    EXPECT_EQ(MapAssociationLines(rows), (std::vector<std::string>{"KENT=/maps/a=b.png", "Sussex=", "Kent="}));
    EXPECT_EQ(PlannedTripNoticeText({"Kent"}), "Here are the counties in order of coverage: Kent. ");
}

// ---- the demo party

class TOverlays : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        vindletest::App();
        TVindleDemoParty::SetUp();
        maps = IncludeTrailingPathDelimiter(NormalizePath(State().Def.MapsFolder));
        SetShowModalHookForTests([this](TForm* form) {
            shown.push_back(form->objectName().toStdString());
            if (steps.empty()) return UnexpectedForm(form);
            auto step = steps.front();
            steps.pop_front();
            step(form);
            return static_cast<int>(mrNone);
        });
        SetFileDialogHookForTests([this](const TFileDialogRequest& request, std::string& answer) {
            requests.push_back(request);
            if (answers.empty()) return false;
            answer = answers.front();
            answers.pop_front();
            return true;
        });
        SetShellOpenHookForTests([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    void TearDown() override
    {
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
        SetShellOpenHookForTests({});
        TVindleDemoParty::TearDown();
    }
    template <class Form>
    void Then(std::function<void(Form&)> work)
    {
        steps.push_back([work](TForm* form) {
            auto* f = dynamic_cast<Form*>(form);
            ASSERT_NE(f, nullptr) << form->objectName().toStdString();
            work(*f);
        });
    }
    static void RunMenu(const char* caption)
    {
        char b[5][12] = {};
        int32_t code = 0;
        TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
        ProcessMenuItem(caption, call);
    }
    static void Picture(QWidget& form, const char* name)
    {
        form.grab().save(QString::fromStdString(vindletest::Pictures() + "/" + name));
    }
    std::string maps;
    std::deque<std::function<void(TForm*)>> steps;
    std::vector<std::string> shown, opened;
    std::vector<TFileDialogRequest> requests;
    std::deque<std::string> answers;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TOverlays, GridOverlaySettingsRoundTripAndRegionChecks)
{
    const std::string settings = home + "/ContestDefns/GridSquare_Overlay.rst";
    WriteFile(settings, "GS_FILE_NAME=/tmp/x.kml\r\nGS_HEMI_INDEX=1\r\nGS_WEST_LON= 4 \r\nGS_EAST_LON=10\r\n"
                        "GS_NORTH_LAT=abc\r\nGS_SOUTH_LAT=20\r\n");
    TfmGenerateGridOverlay form;
    form.LoadSettings(settings);
    EXPECT_EQ(form.HemisphereIndex(), 1);
    EXPECT_EQ(form.cbWestLon->currentText(), "4");
    EXPECT_EQ(form.cbEastLon->currentText(), "10");
    EXPECT_EQ(form.cbNorthLat->currentIndex(), -1);  // not a whole number: no selection
    EXPECT_EQ(form.cbSouthLat->currentText(), "20");
    EXPECT_EQ(form.ebSaveTo->text(), "/tmp/x.kml");
    EXPECT_FALSE(form.IsRegionValid());
    form.cbNorthLat->setCurrentText("20");
    EXPECT_FALSE(form.IsRegionValid());  // south equal to north
    form.cbNorthLat->setCurrentText("21");
    EXPECT_TRUE(form.IsRegionValid());
    form.cbEastLon->setCurrentText("4");
    EXPECT_FALSE(form.IsRegionValid());  // west equal to east
    form.cbEastLon->setCurrentText("6");
    ASSERT_TRUE(form.SaveSettings(settings));
    EXPECT_EQ(ReadFile(settings), "GS_HEMI_INDEX=1\nGS_WEST_LON=4\nGS_EAST_LON=6\nGS_NORTH_LAT=21\nGS_SOUTH_LAT=20\n"
                                  "GS_FILE_NAME=/tmp/x.kml\n");
    form.rbHemispheres[3]->click();
    for (QComboBox* list : {form.cbWestLon, form.cbEastLon, form.cbNorthLat, form.cbSouthLat})
        EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(form.cbNorthLat->itemText(0), "-90");

    // The file test creates a missing file and leaves an existing one as it was.
    const std::string kml = home + "/probe.kml";
    form.ebSaveTo->setText(QString::fromStdString(kml));
    EXPECT_TRUE(form.IsFileValid());
    EXPECT_TRUE(fs::exists(kml));
    WriteFile(kml, "kept");
    EXPECT_TRUE(form.IsFileValid());
    EXPECT_EQ(ReadFile(kml), "kept");
    form.ebSaveTo->setText("   ");
    EXPECT_FALSE(form.IsFileValid());
    form.ebSaveTo->setText(QString::fromStdString(home + "/no/such/folder/x.kml"));
    EXPECT_FALSE(form.IsFileValid());
}

TEST_F(TOverlays, GridOverlayFromTheToolsMenu)
{
    const std::string kml = maps + "grids.kml", pseudo = maps + "grids.txt";
    // A blank file name answered No: nothing written, nothing saved.
    Then<TfmGenerateGridOverlay>([](TfmGenerateGridOverlay& f) { f.bnPrepareKML->click(); });
    messages.ExpectMessage("Specified file is invalid - do you want to correct?", mrNo);
    RunMenu("Generate Grid Overlay for Google Maps");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Specified file is invalid - do you want to correct?"});
    EXPECT_EQ(messages.Captions(), std::vector<std::string>{"Warning-Invalid File Name"});
    EXPECT_FALSE(fs::exists(home + "/ContestDefns/GridSquare_Overlay.rst"));

    // An invalid region corrected (Yes), then prepared.
    messages.Clear();
    answers = {kml};
    Then<TfmGenerateGridOverlay>([&](TfmGenerateGridOverlay& f) {
        f.bnBrowse->click();
        f.bnPrepareKML->click();
        EXPECT_FALSE(f.PrepareRequested);
        f.cbWestLon->setCurrentText("-76");
        f.cbEastLon->setCurrentText("-72");
        f.cbSouthLat->setCurrentText("38");
        f.cbNorthLat->setCurrentText("40");
        f.ebSaveGridsTo->setText(QString::fromStdString(pseudo));
        Picture(f, "TfmGenerateGridOverlay.png");
        f.bnPrepareKML->click();
    });
    messages.ExpectMessage("Specified region is invalid - do you want to correct?", mrYes);
    RunMenu("Generate Grid Overlay for Google Maps");
    EXPECT_EQ(messages.Texts().front(), "Specified region is invalid - do you want to correct?");
    const TKml parsed = ParseKml(ReadFile(kml));
    ASSERT_TRUE(parsed.WellFormed);
    EXPECT_EQ(parsed.DocumentName, "grids.kml");
    EXPECT_EQ(parsed.Names, (std::vector<std::string>{"FM28", "FM29", "FM38", "FM39"}));
    for (const std::string& ring : parsed.Coordinates) {
        const auto points = Points(ring);
        ASSERT_GE(points.size(), 61u);  // 20 + 10 + 20 + 10 steps (counted in single precision) and the corner
        EXPECT_EQ(points.front(), points.back());
    }
    EXPECT_EQ(Points(parsed.Coordinates[0]).front(), "-76,39");
    const std::string grids = ReadFile(pseudo);
    for (const char* name : {"FM28", "FM29", "FM38", "FM39"}) EXPECT_NE(grids.find(name), std::string::npos);
    EXPECT_EQ(ReadFile(home + "/ContestDefns/GridSquare_Overlay.rst"),
              "GS_HEMI_INDEX=0\nGS_WEST_LON=-76\nGS_EAST_LON=-72\nGS_NORTH_LAT=40\nGS_SOUTH_LAT=38\nGS_FILE_NAME=" + kml +
                  "\n");
}

TEST_F(TOverlays, GridKmlOptionsFollowTheirControls)
{
    TCrossingKmlSetup setup;
    setup.SundayChoices = {"FM28-FM29 US13", "FM29-FM39 DE1"};
    setup.MapsDirectory = maps;
    setup.Grid = true;
    fs::create_directories(State().Def.DocumentsFolder);
    WriteFile(State().Def.DocumentsFolder + "/DevelopingGridCrossingsUsingGoogleMap.pdf", "%PDF");
    Then<TfmPrepareGridKml>([&](TfmPrepareGridKml& f) {
        EXPECT_EQ(f.windowTitle(), "Preparing Grid KML");
        EXPECT_TRUE(f.rbSatOnly->isChecked());
        EXPECT_FALSE(f.cbSundayStart->isEnabled());
        EXPECT_TRUE(f.ckbIncludeCtyPoly->isChecked());
        EXPECT_FALSE(f.ckbAlsoLastSat->isVisible());
        EXPECT_EQ(f.ebDirectory->text().toStdString(), maps);
        EXPECT_EQ(f.ebFileName->text(), "");
        f.ebCallSign->setText("K3GRID");
        EXPECT_EQ(f.ebFileName->text(), "K3GRID.kml");
        f.ebCallSign->clear();
        EXPECT_EQ(f.ebFileName->text(), ".kml");
        f.ebCallSign->setText("K3GRID");
        f.rbBothDays->click();
        EXPECT_TRUE(f.cbSundayStart->isEnabled());
        EXPECT_EQ(f.cbSundayStart->currentIndex(), 0);
        EXPECT_TRUE(f.ckbAlsoLastSat->isEnabled());
        f.cbSundayStart->setCurrentIndex(1);
        f.rbNoDay->click();
        EXPECT_EQ(f.cbSundayStart->currentIndex(), -1);
        f.rbBothDays->click();
        f.cbSundayStart->setCurrentIndex(1);
        f.ckbIncludeAprs->setChecked(true);
        f.ebAprsCallSign->setText("K3GRID-9 N3X");
        f.ckbPlannedPath->setChecked(true);
        f.ebPathFile->setText("/no/such/path.kml");
        f.ckbCrossings->setChecked(true);
        f.bnHelp->click();
        Picture(f, "TfmPrepareGridKml.png");
        f.bnPrepare->click();
    });
    const std::optional<TCrossingKmlValues> values = CrossingKmlDialogs().PrepareGridKml(setup);
    ASSERT_TRUE(values);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The specified path file does not exist"});
    EXPECT_EQ(values->FileName, "K3GRID.kml");
    EXPECT_EQ(values->Days, TCrossingKmlValues::BothDays);
    EXPECT_EQ(values->SundayStart, 1);
    EXPECT_EQ(values->AprsCalls, "K3GRID-9 N3");  // cut at 11
    EXPECT_TRUE(values->Aprs && values->Polygons && values->Crossings && values->PlannedPath);
    EXPECT_FALSE(values->ShowKml || values->SecondPath);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("DevelopingGridCrossingsUsingGoogleMap.pdf"), std::string::npos);
    Then<TfmPrepareGridKml>([](TfmPrepareGridKml&) {});  // closed without Prepare
    EXPECT_FALSE(CrossingKmlDialogs().PrepareGridKml(setup));
}

TEST_F(TOverlays, CountyOverlaysOfTheDemoState)
{
    messages.ExpectMessage("Overlay written to ", mrOk, 2, true);
    // Only the listed counties, blanks counting on neither side.
    const std::string list = maps + "route-counties.txt", kml = maps + "route.kml";
    WriteFile(list, "NewCastle County\r\nSussex  County\r\n");
    answers = {list, kml};
    Then<TfmGenGoogleMapKML>([&](TfmGenGoogleMapKML& f) {
        EXPECT_EQ(f.windowTitle(), "Preparing County Overlay Files for: DE-QSO-PARTY");
        EXPECT_EQ(f.ebFile->text().toStdString(), State().Def.MapsFolder + "OverlayDelaware.kml");
        EXPECT_TRUE(f.rbAllCounties->isChecked());
        f.rbList->setChecked(true);
        f.bnBrowseCounties->click();
        f.bnBrowse->click();
        Picture(f, "TfmGenGoogleMapKML.png");
        f.bnPrepareKML->click();
    });
    RunMenu("Generate a County Overlay for Google Maps");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].StartFolder, ExcludeTrailingPathDelimiter(State().Def.MapsFolder));
    EXPECT_EQ(messages.LastText(), "Overlay written to " + kml);
    TKml parsed = ParseKml(ReadFile(kml));
    ASSERT_TRUE(parsed.WellFormed);
    EXPECT_EQ(parsed.DocumentName, "route.kml");
    ASSERT_FALSE(parsed.Names.empty());
    for (const std::string& name : parsed.Names)  // one placemark per ring, named by county
        EXPECT_TRUE(name.rfind("NewCastleCounty=NCC", 0) == 0 || name.rfind("SussexCounty=SUS", 0) == 0) << name;
    ASSERT_FALSE(parsed.Coordinates.empty());
    for (const std::string& ring : parsed.Coordinates) EXPECT_EQ(Points(ring).front(), Points(ring).back());

    // The web site's files: the KML of every county and the script from the template.
    const std::string site = maps + "site.kml", script = maps + "site.js";
    fs::create_directories(State().Def.DocumentsFolder);
    WriteFile(State().Def.DocumentsFolder + "/PrepareCountyOverlayFiles.pdf", "%PDF");
    WriteFile(home + "/ContestDefns/StateOverlayTemplate.txt",
              "var countySelection = { options: [] };\nfunction Option(a, b) {}\nfunction addMarker(a, b, c, d) {}\n"
              "// INSERT GLOBALS\nfunction fill() {\n// INSERT COUNTY DATA\n}\n");
    Then<TfmPrepareCtyOverlay>([&](TfmPrepareCtyOverlay& f) {
        EXPECT_EQ(f.NotesDocument, NormalizePath(State().Def.DocumentsFolder + "/PrepareCountyOverlayFiles.pdf"));
        f.ebFile->setText("typed.kml");
        f.cbStateChange();  // choosing a state brings the default name back
        EXPECT_EQ(f.ebFile->text().toStdString(), State().Def.MapsFolder + "OverlayDelaware.kml");
        f.ebFile->setText(QString::fromStdString(site));
        f.ebKmlUrl->setText("https://party.example.org/site.kml");
        f.ebQsoPartyUrl->setText("https://party.example.org/");
        f.ebJava->setText(QString::fromStdString(script));
        f.bnNotes->click();
        Picture(f, "TfmPrepareCtyOverlay.png");
        f.bnPrepareKML->click();
    });
    RunMenu("Prepare County Overlay Files");
    parsed = ParseKml(ReadFile(site));
    ASSERT_TRUE(parsed.WellFormed);
    EXPECT_EQ(parsed.DocumentName, "OverlayDelaware.kml");
    EXPECT_GE(parsed.Names.size(), 3u);
    EXPECT_EQ(parsed.StyleUrls.front(), "#transRedPoly");
    EXPECT_NE(ReadFile(script).find("var overlayUrl = \"https://party.example.org/site.kml\";"), std::string::npos);
    EXPECT_EQ(opened, std::vector<std::string>{NormalizePath(State().Def.DocumentsFolder + "/PrepareCountyOverlayFiles.pdf")});
}

TEST_F(TOverlays, RegionalFiltersAndAScriptThatNodeReads)
{
    messages.ExpectMessage("Overlay written to ", mrOk, 4, true);
    messages.ExpectMessage("Overlay written to ", mrOk, 1, true);
    TSquareCounties source;
    const std::vector<std::string> counties = {"Kent=KENNB", "Hartford=HARCT", "Albert=ALBNB", "O'Brien=OBRIA"};
    struct TCase {
        const char *party, *state;
        std::vector<std::string> names;
    } cases[] = {
        {"New England QSO Party", "New Brunswich", {"Kent", "Albert"}},
        {"New England QSO Party", "new brunswick", {"Kent", "Albert"}},
        {"New England QSO Party", "Connecticut", {"Hartford"}},
        {"Delaware QSO Party", "New Brunswich", {"Kent", "Hartford", "Albert", "O'Brien"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.state);
        TCountyOverlayValues values;
        values.stateName = c.state;
        values.outputPath = maps + "regional.kml";
        cfw::TMapReport report;
        WriteMapServiceCountyOverlay(values, c.party, counties, source, report);
        EXPECT_EQ(ParseKml(ReadFile(values.outputPath)).Names, c.names);
    }

    const std::string templatePath = home + "/template.txt", script = maps + "state.js";
    WriteFile(templatePath, "var countySelection = { options: [] };\nfunction Option(a, b) {}\n"
                            "function addMarker(a, b, c, d) {}\n// INSERT GLOBALS\nfunction fill() {\n"
                            "// INSERT COUNTY DATA\n}\n");
    TCountyOverlayValues values;
    values.stateName = "Iowa";
    values.outputPath = maps + "iowa.kml";
    values.kmlAddress = "https://party.example.org/iowa.kml";
    values.partyAddress = "https://party.example.org/\";alert(1);//";
    values.scriptPath = script;
    cfw::TMapReport report;
    WriteCountyOverlayFiles(values, templatePath, "Iowa QSO Party", {"O'Brien=OBRIA"}, source, report);
    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("O\\'Brien"), std::string::npos) << text;
    EXPECT_NE(text.find("42.50000000"), std::string::npos) << text;
    EXPECT_EQ(std::system(("node --check " + script + " 2>&1").c_str()), 0) << text;
}

TEST_F(TOverlays, OutlinePageChoiceThroughTheStateDialog)
{
    const std::string states = home + "/States.txt";
    WriteFile(states, "Rhode Island=RI\nDistrict of Columbia=DC\nDelaware=DE\n");
    std::string address = "untouched";
    Then<TfmSelectState>([](TfmSelectState& f) {
        EXPECT_EQ(f.windowTitle(), "Selecting State");
        ASSERT_EQ(f.cbSelectState->count(), 2);
        EXPECT_EQ(f.cbSelectState->currentText(), "Delaware");
        f.cbSelectState->setCurrentIndex(1);
        Picture(f, "TfmSelectState.png");
        f.bnSelect->click();
    });
    EXPECT_TRUE(ChooseStateOutlinePageAddress(address, states));
    EXPECT_EQ(address, kSite + "RhodeIslandStateOverlay.php");
    address = "untouched";
    Then<TfmSelectState>([](TfmSelectState&) {});  // closed without Select
    EXPECT_FALSE(ChooseStateOutlinePageAddress(address, states));
    EXPECT_EQ(address, "untouched");
    // The demo installation's own list answers the demo party's state.
    ASSERT_FALSE(State().Def.StateFullToAbbrevFile.empty());
    CurrentStateOutlinePageAddress(State().Def.ContestShortName, address, home + "/ContestDefns/StateAbbrevs.txt");
    EXPECT_EQ(address, kSite + "DelawareStateOverlay.php");
}

TEST_F(TOverlays, RoutePagesThroughTheirWindows)
{
    WriteFile(maps + kRouteRestartFileName, "Kent County\r\nSussex County\r\nNew Castle County\r\n");
    WriteFile(home + "/ContestDefns/Route_Tabular_Template.txt",
              "<html><head>\n<!CALLSIGN><meta name=\"call\" content=\"^\">\n"
              "<!CALLSIGN,YRLONG,QPSHORT><title>^ ^ ^</title>\n</head><body>\n"
              "<!CALLSIGN,YRLONG,QPLONG><h1>^ ^ ^</h1>\n<!CALLSIGN,QPSHORT,YRLONG><h3>^ ^ ^</h3>\n"
              "<!QPSHORT,YRLONG><h4>^ ^</h4>\n<!DAYMONTHYEAR><h5>^</h5>\n<!INTRO_NOTE><p>^</p>\n"
              "<!DAYONE><h6>^</h6>\n<!DAYTWO><h6>^</h6>\n<!DAYONE_CTYS>\n<!DAYTWO_CTYS>\n</body></html>\n");
    const std::string folder = home + "/pages";
    fs::create_directories(folder);
    Then<TfmPrepareRouteTabular>([&](TfmPrepareRouteTabular& f) {
        EXPECT_EQ(f.cbYear->count(), 2);
        EXPECT_EQ(f.cbYear->currentText(), "2026");
        EXPECT_EQ(f.cbSundayStart->count(), 3);
        EXPECT_EQ(f.cbSundayStart->currentIndex(), -1);
        EXPECT_FALSE(f.rbSatOnly->isChecked() || f.rbSunOnly->isChecked() || f.rbBothDays->isChecked());
        f.rbSunOnly->click();
        EXPECT_EQ(f.cbSundayStart->currentIndex(), 0);
        EXPECT_FALSE(f.ckbAlsoLastSat->isEnabled());
        f.rbSatOnly->click();
        EXPECT_FALSE(f.cbSundayStart->isEnabled());
        EXPECT_EQ(f.cbSundayStart->currentIndex(), -1);
        f.rbBothDays->click();
        EXPECT_TRUE(f.ckbAlsoLastSat->isEnabled());
        f.cbSundayStart->setCurrentIndex(1);
        f.ckbAlsoLastSat->setChecked(true);
        f.ebCallSign->setText("K3<B>");
        f.moIntroNotes->setPlainText("Fast <b>and</b> slow");
        f.moFootNotes->setPlainText("<i>local times</i>");
        // The folder chooser (its folder model outlives this program's application) is the window test's.
        f.ebDestinationDir->setText(QString::fromStdString(folder));
        Picture(f, "TfmPrepareRouteTabular.png");
        f.bnPrepare->click();
    });
    RunMenu("Prepare Route Tabular Webpage");
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPrepareRouteTabular"}));
    const std::string page = folder + "/K3B_DEQP_Route_2026.html";
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(HtmlTexts(page, "title"), (std::vector<std::string>{"K3<B> 2026 DEQP"}));
    EXPECT_EQ(HtmlTexts(page, "h1"), (std::vector<std::string>{"K3<B> 2026 DE QSO Party"}));
    EXPECT_EQ(HtmlTexts(page, "h3"), (std::vector<std::string>{"K3<B> DEQP 2026"}));
    EXPECT_EQ(HtmlTexts(page, "h4"), (std::vector<std::string>{"DEQP 2026"}));
    EXPECT_EQ(HtmlTexts(page, "h5"), (std::vector<std::string>{"12-September-2026"}));
    EXPECT_EQ(HtmlTexts(page, "b"), (std::vector<std::string>{"and"}));  // the note's own markup
    EXPECT_EQ(HtmlTexts(page, "h6"), (std::vector<std::string>{"Saturday", "Sunday"}));
    const std::vector<std::string> cells = HtmlTexts(page, "td");
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 3),
              (std::vector<std::string>{"Kent County", "Sussex County", " -- "}));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 5, cells.begin() + 7),
              (std::vector<std::string>{"Sussex County", "New Castle County"}));
    EXPECT_EQ(HtmlTexts(page, "i"), (std::vector<std::string>{"local times"}));

    // Plan Route sends the operator to the planner and writes nothing.
    Then<TfmPrepareRouteTabular>([](TfmPrepareRouteTabular& f) { f.bnPlanRoute->click(); });
    RunMenu("Prepare Route Tabular Webpage");
    EXPECT_EQ(messages.LastText(), "Use the QPTools|PlanRoute menu to develop a list of counties");
}

TEST_F(TOverlays, RouteMapPageAndItsIframe)
{
    WriteFile(home + "/ContestDefns/Route_Map_Template.txt",
              "<html><body>\n<!CALLSIGN,YRLONG,QPLONG><h1>^ ^ ^</h1>\n<!IFRAME>\n</body></html>\n");
    const std::string noFrame = home + "/noframe.txt", frame = home + "/frame.txt";
    WriteFile(noFrame, "<p>nothing</p>\n");
    WriteFile(frame, "<iframe width=\"425\" height=\"350\" src=\"https://maps.example.org/x\"></iframe><br />\n"
                     "<small><a href=\"https://maps.example.org/x\">View Larger Map</a></small>\n");
    answers = {home + "/missing.txt", noFrame, frame};
    Then<TfmPrepareRouteMap>([&](TfmPrepareRouteMap& f) {
        EXPECT_EQ(f.windowTitle(), "Preparing Route Map Webpage");
        f.moIFrame->setPlainText("  \n");
        f.bnPrepare->click();
        EXPECT_EQ(messages.LastText(), "ERROR:Non-blank memo does not contain a valid iframe");
        f.bnBrowseIFrame->click();
        EXPECT_EQ(messages.LastText(), "ERROR:The specified file does not exist");
        EXPECT_EQ(f.ebIFrame->text().toStdString(), home + "/missing.txt");
        f.bnBrowseIFrame->click();
        EXPECT_EQ(messages.LastText(), "ERROR:The specified file does not contain an iFrame");
        EXPECT_EQ(f.moIFrame->toPlainText(), "  \n");
        f.bnBrowseIFrame->click();
        EXPECT_TRUE(f.moIFrame->toPlainText().startsWith("<iframe width="));
        f.ckbIncreaseLinkSize->setChecked(true);
        f.ebReplaceView->setText("Larger Map of K3X");
        f.bnModifyIFrame->click();
        f.ebCallSign->setText("K3X");
        f.ebDestinationDir->setText(QString::fromStdString(home));
        Picture(f, "TfmPrepareRouteMap.png");
        f.bnPrepare->click();
    });
    RunMenu("Prepare Route Map Webpage");
    const std::string page = home + "/K3X_DEQP_Route_Map_2026.html";
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(HtmlTexts(page, "a"), (std::vector<std::string>{"Larger Map of K3X"}));
    EXPECT_TRUE(HtmlTexts(page, "small").empty());
    EXPECT_EQ(HtmlTexts(page, "iframe").size(), 1u);
}

TEST_F(TOverlays, MapAssociationsKeepTheirWorkingFile)
{
    TRouteState& route = Route();
    route.Counties = {"Kent County", "Sussex County"};
    const std::string saved = maps + "assoc.txt", working = maps + kWorkingMapAssociationFile;
    WriteFile(working, "KENT COUNTY=/pics/kent=1.png\nElsewhere=/pics/x.png\n");
    answers = {"/pics/sussex.jpg", saved};
    Then<TfmAssociateMaps>([&](TfmAssociateMaps& f) {
        EXPECT_EQ(f.windowTitle(), "Associating Maps With Counties");
        ASSERT_EQ(f.Associations().size(), 2u);
        EXPECT_EQ(f.MapEdit(0)->text(), "/pics/kent=1.png");
        EXPECT_EQ(f.sbAssociateMaps->Rows()[1]->property("Tag").toInt(), 1);
        f.BrowseButton(1)->click();
        EXPECT_EQ(requests.back().Title, "Defining a map file association for Sussex County");
        Picture(f, "TfmAssociateMaps.png");
        f.bnSave->click();  // saves and closes without apply
    });
    RunMenu("Associate Maps");
    EXPECT_EQ(ReadFile(saved), "Kent County=/pics/kent=1.png\nSussex County=/pics/sussex.jpg\n");
    EXPECT_EQ(ReadFile(working), ReadFile(saved));
    EXPECT_TRUE(CountyMapTable().empty());

    answers = {home + "/missing.txt"};
    Then<TfmAssociateMaps>([&](TfmAssociateMaps& f) {
        EXPECT_EQ(f.MapEdit(1)->text(), "/pics/sussex.jpg");  // from the working file
        f.bnLoad->click();
        EXPECT_EQ(messages.LastText(), "Can not open map association file ");
        f.bnApply->click();
    });
    RunMenu("Associate Maps");
    EXPECT_EQ(CountyMapTable(), (std::vector<std::string>{"Kent County=/pics/kent=1.png", "Sussex County=/pics/sussex.jpg"}));
}

TEST_F(TOverlays, TripNoticeAndTheRouteMapProgram)
{
    Route().Counties = {"Kent County", "Sussex County"};
    Then<TfmPostRoute>([&](TfmPostRoute& f) {
        EXPECT_EQ(f.moPosting->toPlainText(), "Here are the counties in order of coverage: Kent County, Sussex County. ");
        Picture(f, "TfmPostRoute.png");  // Connect and its clipboard: the window test
        f.bnCancel->click();
    });
    RunMenu("Post Notice of Planned Trip to County Hunter Site");

    const std::string routeMap = maps + "trip.est";
    WriteFile(routeMap, "route");
    answers = {routeMap};
    Then<TfmStartIMap>([&](TfmStartIMap& f) {
        EXPECT_TRUE(f.rbCreateNew->isChecked());  // no route map remembered
        f.bnBrowse->click();
        EXPECT_EQ(requests.back().Title, "Selecting Interactive Map File");
        EXPECT_EQ(requests.back().DefaultExtension, "est");
        f.rbOpenExist->setChecked(true);
        Picture(f, "TfmStartIMap.png");
        f.bnStart->click();
    });
    RunMenu("Start Interactive Map");
    EXPECT_EQ(Route().RouteMapFile, routeMap);
    EXPECT_EQ(opened.back(), routeMap);
}

}  // namespace
