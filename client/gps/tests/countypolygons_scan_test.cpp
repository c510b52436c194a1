// The program's county outlines over the hand-made fixture (shared edge, tri-point, gap, enclave, a
// county without plane file, one without reference line), the route KML reader on files shaped as
// map services write them, the scan over the states, and the state selection dialog.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "client/contesthost/Newcontest.h"
#include "client/gps/Countypolygons.h"
#include "client/gps/Routescan.h"
#include "client/gps/Stateselect.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace fs = std::filesystem;
using polygons::TLatLonPoint;

namespace {

const std::string kFixture = POLYGON_FIXTURE_DIR;
const std::vector<std::string> kCodes = {"XSA", "XSB", "XSC", "XSD", "XSE", "XSF", "XSG", "YSA"};

struct TScratch {
    fs::path path = fs::temp_directory_path() / ("countypolygons_" + std::to_string(::getpid()));
    TScratch() { fs::create_directories(path); }
    ~TScratch() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

std::string Kml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n" +
           body + "</Document>\n</kml>\n";
}

// A route down the border of the two states, inside both boxes, within the first state only.
const char* kBorderRoute =
    "<Placemark><name>Directions</name><LineString><tessellate>1</tessellate><coordinates>\n"
    "        -75.02,39.05,0\n        -75.02,39.15,0\n        -75.02,39.25,0\n        -75.02,39.35,0\n"
    "      </coordinates></LineString></Placemark>\n";

}  // namespace

TEST(CountyPolygons, FixtureCountiesAndPool)
{
    gps::FreeCountyPolygonPool();
    gps::TCountyPolygon enclosing("XSC", kFixture, false);
    ASSERT_TRUE(enclosing.HasOutline());
    ASSERT_EQ(enclosing.Rings().size(), 3u) << "the closing separator opens an empty ring";
    EXPECT_EQ(enclosing.Rings()[0].Vertices().size(), 5u);
    EXPECT_EQ(enclosing.Rings()[1].Vertices().size(), 5u);
    EXPECT_TRUE(enclosing.Rings()[2].Vertices().empty());
    EXPECT_NEAR(static_cast<double>(enclosing.GetBallRadius()), 12.99, 0.01);
    struct TCase {
        float lat, lon;
        const char* code;
        bool inside;
        const char* what;
    } cases[] = {
        {39.1f, -75.5f, "XSA", true, "inside"},
        {39.1f, -75.5f, "XSB", false, "neighbour across the shared edge"},
        {39.1f, -75.3f, "XSB", true, "other side of the shared edge"},
        {39.19f, -75.41f, "XSA", true, "next to the tri-point"},
        {39.21f, -75.39f, "XSC", true, "next to the tri-point, above"},
        {39.1f, -75.195f, "XSB", false, "in the gap"},
        {39.1f, -75.195f, "XSD", false, "in the gap"},
        {39.3f, -75.5f, "XSE", true, "enclave"},
        {39.3f, -75.5f, "XSC", true, "the hole is a plain ring of the enclosing county"},
        {39.15f, -75.3f, "XSC", false, "within the ball, outside the rings"},
        {38.9f, -75.5f, "XSF", false, "no plane file"},
        {39.3f, -75.1f, "xsg", true, "no reference line, other letter case"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gps::PointIsInCounty(c.code, c.lat, c.lon, kFixture), c.inside) << c.code << ": " << c.what;
    EXPECT_FALSE(gps::CountyPolygonInPool(gps::CountyPolygonPool(), "XSF"));
    EXPECT_TRUE(gps::CountyPolygonInPool(gps::CountyPolygonPool(), "XSG"));
    EXPECT_EQ(gps::CountyPolygonPool().Count(), 6) << "each county pooled once, whatever its case";

    polygons::TDistanceRecord missing("XSF", 0), near("XSA", 0);
    gps::UpdateDistanceToBall(missing, 39.1f, -75.5f, kFixture);
    gps::UpdateDistanceToBall(near, 39.1f, -75.5f, kFixture);
    EXPECT_EQ(missing.GetDistance(), std::numeric_limits<float>::max());
    EXPECT_LT(near.GetDistance(), 0) << "inside the ball";
    gps::FreeCountyPolygonPool();
    EXPECT_EQ(gps::CountyPolygonPool().Count(), 0);
}

TEST(RouteScan, PathsAndStates)
{
    TScratch scratch;
    polygons::TStateRange xs("Xstate=39.41,38.79,-74.99,-75.61");
    const std::string test = (scratch.path / "route.txt").string();
    xs.AddPoint(39.1f, -75.5f);
    xs.AddPoint(39.2f, -75.5f);
    ASSERT_TRUE(xs.WritePoints(test));
    EXPECT_NEAR(gps::PathFileLength(test), 6.91, 0.01);
    EXPECT_TRUE(gps::PathEntersState("XS", test, kCodes, kFixture));
    EXPECT_FALSE(gps::PathEntersState("YS", test, kCodes, kFixture));
    EXPECT_FALSE(gps::PathEntersState("ZZ", test, kCodes, kFixture)) << "a state without counties";
    // One point, already in a county: the first point is tested too.
    polygons::TStateRange single("Xstate=39.41,38.79,-74.99,-75.61");
    single.AddPoint(39.3f, -75.1f);
    ASSERT_TRUE(single.WritePoints(test));
    EXPECT_EQ(gps::PathFileLength(test), 0);
    EXPECT_TRUE(gps::PathEntersState("XS", test, kCodes, kFixture));
    // Only in the gap: no county holds it.
    single = polygons::TStateRange("Xstate=39.41,38.79,-74.99,-75.61");
    single.AddPoint(39.1f, -75.195f);
    ASSERT_TRUE(single.WritePoints(test));
    EXPECT_FALSE(gps::PathEntersState("XS", test, kCodes, kFixture));

    EXPECT_EQ(gps::StateAbbreviation(kFixture + "StateAbbrevs.txt", "ystate"), "YS");
    EXPECT_EQ(gps::StateAbbreviation(kFixture + "StateAbbrevs.txt", "Zstate"), "");
    struct TNameCase {
        const char* entry;
        const char* name;
        bool named;
    } names[] = {{"VA-Virginia", "Virginia", true}, {"WV-West Virginia", "Virginia", false},
                 {"WV-West Virginia", "West Virginia", true}, {"VA-Virginia", "VA", true}, {"VA-Virginia", " ", false}};
    for (const auto& n : names) EXPECT_EQ(gps::StateEntryIsNamed(n.entry, n.name), n.named) << n.entry << "/" << n.name;
}

TEST(RouteScan, KmlAsMapServicesWriteIt)
{
    TScratch scratch;
    struct TCase {
        const char* what;
        std::string body;
        std::vector<std::pair<float, float>> points;
    } cases[] = {
        {"one tuple a line, altitude, tessellate", kBorderRoute,
         {{39.05f, -75.02f}, {39.15f, -75.02f}, {39.25f, -75.02f}, {39.35f, -75.02f}}},
        {"all tuples on one line",
         "<Placemark><LineString><coordinates>-75.5,39.1,0 -75.4,39.2,0\t-75.3,39.3</coordinates></LineString>"
         "</Placemark>",
         {{39.1f, -75.5f}, {39.2f, -75.4f}, {39.3f, -75.3f}}},
        {"every LineString, wherever it stands; points ignored",
         "<Folder><Placemark><Point><coordinates>-70,40,0</coordinates></Point></Placemark>"
         "<Placemark><MultiGeometry><LineString><coordinates>-75.5,39.1</coordinates></LineString>"
         "<LineString><coordinates>\n-75.4,39.2\n</coordinates></LineString></MultiGeometry></Placemark></Folder>",
         {{39.1f, -75.5f}, {39.2f, -75.4f}}},
        {"prefixed elements",
         "<kml:Placemark xmlns:kml=\"http://www.opengis.net/kml/2.2\"><kml:LineString><kml:coordinates>-75.5,39.1 "
         "</kml:coordinates></kml:LineString></kml:Placemark>",
         {{39.1f, -75.5f}}},
    };
    for (const auto& c : cases) {
        std::vector<TLatLonPoint> points;
        ASSERT_TRUE(gps::ReadRouteKml(scratch.Write("route.kml", Kml(c.body)), points)) << c.what;
        ASSERT_EQ(points.size(), c.points.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].Latitude, c.points[i].first) << c.what;
            EXPECT_FLOAT_EQ(points[i].Longitude, c.points[i].second) << c.what;
        }
    }
    std::vector<TLatLonPoint> points;
    EXPECT_FALSE(gps::ReadRouteKml((scratch.path / "none.kml").string(), points));
    EXPECT_TRUE(gps::ReadRouteKml(scratch.Write("broken.kml", "<kml><LineString><coordinates>-75.5,39.1 </coordinates>"
                                                               "</LineString><oops"),
                                  points));
    EXPECT_EQ(points.size(), 1u) << "a broken file keeps what came before the fault";

    // The border route: boxes alone find both states, the outlines only the one it enters.
    std::vector<TLatLonPoint> border;
    ASSERT_TRUE(gps::ReadRouteKml(scratch.Write("border.kml", Kml(kBorderRoute)), border));
    gps::TRouteScan scan{kFixture + "StateRanges.txt", "", scratch.path.string(), kFixture, kCodes};
    EXPECT_EQ(gps::ScanRoutePoints(border, scan), (std::vector<std::string>{"Xstate", "Ystate"}));
    scan.StateNameFile = kFixture + "StateAbbrevs.txt";
    EXPECT_EQ(gps::ScanRoutePoints(border, scan), (std::vector<std::string>{"Xstate"}));
    EXPECT_EQ(scratch.Read("zzYstate_TestPath.txt"), "39.05,-75.02\n39.15,-75.02\n39.25,-75.02\n39.35,-75.02\n\n");
}

TEST(StateSelect, DialogScanTicksAndSaves)
{
    TScratch scratch;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    std::string states;
    for (int i = 0; i < 28; ++i) states += "Q" + std::to_string(i) + "-State" + std::to_string(i) + ",N\n";
    states += "XS-Xstate,Y\nYS-Ystate,N\nWV-West Virginia,N\n";
    const std::string statesFile = scratch.Write("CrossCountryStates.txt", states);
    const std::string route = scratch.Write("border.kml", Kml(kBorderRoute));
    TStringList codes;
    for (const std::string& code : kCodes) codes.Add(code);
    TStateSelectionRequest request;
    request.CountyHunterStates = &codes;
    request.PolygonFolder = kFixture;
    request.StatesFile = statesFile;
    request.StateRangesFile = kFixture + "StateRanges.txt";
    request.StateAbbreviationFile = kFixture + "StateAbbrevs.txt";
    request.MapsFolder = scratch.path.string();
    request.SeparatorName = "2 space";

    std::vector<std::string> ticked;
    int leftCount = 0, rightCount = 0;
    SetShowModalHookForTests([&](TForm* form) -> int {
        if (dynamic_cast<TfmStateSelect*>(form) == nullptr) return UnexpectedForm(form);
        auto* d = dynamic_cast<TfmStateSelect*>(form);
        EXPECT_EQ(d->windowTitle().toStdString(), "State Selection");
        leftCount = d->cklStates->count();
        rightCount = d->cklStatesRight->count();
        EXPECT_EQ(d->cbCtyStateSeparator->currentText().toStdString(), "2 space");
        EXPECT_EQ(d->CheckedCount(), 0) << "the dialog opens with no state ticked";
        d->bnApply->click();  // nothing ticked
        d->ebFileToScan->setText((scratch.path / "missing.kml").c_str());
        d->bnScan->click();
        d->ebFileToScan->setText(route.c_str());
        d->bnScan->click();
        for (int i = 0; i < d->cklStatesRight->count(); ++i)
            if (d->cklStatesRight->item(i)->checkState() == Qt::Checked)
                ticked.push_back(d->cklStatesRight->item(i)->text().toStdString());
        d->cbCtyStateSeparator->setCurrentIndex(3);
        d->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmStateSelect.png");
        d->bnApply->click();
        return mrNone;
    });
    const int chosen = SelectStatesWithDialog(request);
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(leftCount, 26);
    EXPECT_EQ(rightCount, 5);
    EXPECT_EQ(ticked, (std::vector<std::string>{"XS-Xstate"}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(request.SeparatorName, "3 space");
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "Please select at least one state to be included");
    EXPECT_EQ(messages.Entry(0).Request.Caption, "Input Required");
    EXPECT_EQ(messages.Entry(1).Request.Text, "ERROR:Can not access the LatLon file" + (scratch.path / "missing.kml").string());
    EXPECT_NE(scratch.Read("CrossCountryStates.txt").find("XS-Xstate,Y\nYS-Ystate,N\n"), std::string::npos);

    // Cancel still writes the ticks; a missing ranges file stops the scan before anything changes.
    request.StateRangesFile = (scratch.path / "none.txt").string();
    SetShowModalHookForTests([&](TForm* form) -> int {
        if (dynamic_cast<TfmStateSelect*>(form) == nullptr) return UnexpectedForm(form);
        auto* d = dynamic_cast<TfmStateSelect*>(form);
        d->bnCheckAll->click();
        d->bnScan->click();
        d->bnCancel->click();
        return mrNone;
    });
    EXPECT_EQ(SelectStatesWithDialog(request), 0);
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(messages.LastText(), "ERROR:Cannot locate StateRangesFile=" + request.StateRangesFile);
    EXPECT_EQ(scratch.Read("CrossCountryStates.txt").find(",N"), std::string::npos) << "every tick written at Cancel";
    EXPECT_EQ(request.SeparatorName, "3 space") << "a cancelled selection keeps the separator";
}
