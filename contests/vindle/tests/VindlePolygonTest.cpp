// The module's county outlines and the county location at a position, over the hand-made county
// fixture (shared edge, tri-point, gap, enclave, a county without plane file, one without reference
// line): the pool, reprojection and trace, KML placemarks read back with expat, grid squares, and
// the IN/OUT lines of the searches.
#include <gtest/gtest.h>

#include <expat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contests/vindle/Statemethods.h"
#include "county_fixture.h"

namespace fs = std::filesystem;
using namespace vindle;

namespace {

const std::string kFixture = POLYGON_FIXTURE_DIR;

// Gives each test its own copy of the fixture folder, so a test can add, overwrite and delete
// outline files while the fixture itself stays as it is. The folder name carries the process id,
// which keeps parallel test processes apart; two live objects in one process would share the
// folder, and the second would wipe what the first had written.
struct TScratch {
    fs::path path = fs::temp_directory_path() / ("vindle_polygons_" + std::to_string(::getpid()));
    TScratch()
    {
        // fs::copy reports an error for a file that already exists, so what an aborted run with
        // the same process id left behind has to go first.
        fs::remove_all(path);
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(kFixture)) fs::copy(entry.path(), path / entry.path().filename());
    }
    ~TScratch() { fs::remove_all(path); }
    std::string Dir() const { return path.string() + "/"; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TCountyGeography Fixture(const std::string& dir) { return CountyFixture(dir); }

// The placemarks of a KML text: each name with its coordinate lines.
std::vector<std::pair<std::string, std::vector<std::string>>> Placemarks(const std::string& body)
{
    // What the three expat callbacks share. They are handed over as plain function pointers, so
    // their lambdas can't capture and reach this object through the user data instead.
    struct TReader {
        std::vector<std::pair<std::string, std::vector<std::string>>> marks;
        std::string element, text;
    } reader;
    // XML allows one root element, and the body may hold several placemarks side by side or none,
    // so it is wrapped before parsing.
    const std::string document = "<kml><Document>" + body + "</Document></kml>";
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto* r = static_cast<TReader*>(data);
            r->element = name;
            // Text is dropped at both the start and the end of an element, so an end tag sees its
            // own text without the line breaks and indentation between tags.
            r->text.clear();
            if (r->element == "Placemark") r->marks.emplace_back();
        },
        [](void* data, const XML_Char* name) {
            auto* r = static_cast<TReader*>(data);
            const std::string element = name;
            if (element == "name") r->marks.back().first = r->text;
            if (element == "coordinates") {
                std::istringstream lines(r->text);
                for (std::string line; lines >> line;) r->marks.back().second.push_back(line);
            }
            r->text.clear();
        });
    // expat may hand over one run of text in pieces and without a closing null, hence the append
    // with an explicit length.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int n) {
        static_cast<TReader*>(data)->text.append(s, static_cast<size_t>(n));
    });
    const bool ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    EXPECT_TRUE(ok) << document;
    return reader.marks;
}

}  // namespace

TEST(VindlePolygons, OutlinesPoolTraceAndReprojection)
{
    TScratch s;
    // The outer radius is the third value of the line and is rounded up to whole units: 12.0 gives
    // 12, 12.1 gives 13.
    s.Write("R12_PolyXY.txt", "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=-75:39:12.0:1\n");
    s.Write("R121_PolyXY.txt", "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=-75:39:12.1:1\n");
    EXPECT_EQ(TCountyPolygon("R12", s.Dir()).GetOuterRadius(), 12);
    EXPECT_EQ(TCountyPolygon("R121", s.Dir()).GetOuterRadius(), 13);
    TCountyPolygon missing("XSF", s.Dir());
    EXPECT_FALSE(missing.IsLoaded());
    float d = -1;
    EXPECT_FALSE(missing.IsWithinBoundingBall(38.9L, -75.5L, d));
    EXPECT_EQ(d, -1);
    EXPECT_EQ(missing.GetBallRadius(), 0);

    StartVertexLoadTrace(true, s.Dir());
    TCountyPolygonPool pool;
    EXPECT_FALSE(PoolNeedsReprojection(pool, 50, 39, -75));
    EXPECT_FALSE(ReprojectCountyPolygonPool(pool, 39, -75));
    // Of these four only two enter the pool: xsa repeats XSA in lower case, and XSF has no plane
    // file. XSA is then entry 0 and XSG entry 1, which the checks below rely on.
    AddCountyPolygonToPool(pool, "XSA", s.Dir());
    AddCountyPolygonToPool(pool, "xsa", s.Dir());
    AddCountyPolygonToPool(pool, "XSF", s.Dir());
    AddCountyPolygonToPool(pool, "XSG", s.Dir());
    ASSERT_EQ(pool.size(), 2u);
    // Without a reference line the reference stays at zero, so any position asks for a reprojection.
    EXPECT_TRUE(pool[1]->ReferenceFartherThan(39.3L, -75.1L, 50));
    EXPECT_TRUE(PoolNeedsReprojection(pool, 50, 39.3L, -75.1L));
    EXPECT_TRUE(ReprojectCountyPolygonPool(pool, 39.3L, -75.1L));
    EXPECT_FALSE(PoolNeedsReprojection(pool, 50, 39.3L, -75.1L));
    EXPECT_TRUE(pool[1]->ContainsPoint(39.3L, -75.1L));
    EXPECT_EQ(pool[1]->Rings().front().Vertices().size(), 5u) << "the header line is no vertex";
    // A lon/lat file that can't be read leaves the outline as it was.
    fs::remove(s.path / "XSA_Poly.txt");
    EXPECT_TRUE(pool[0]->Reproject(39.3L, -75.1L));
    EXPECT_TRUE(pool[0]->ContainsPoint(39.1L, -75.5L));
    // The names to keep are compared without regard to case: xsg saves XSG and drops XSA, and an
    // empty list drops the rest. Both calls leave a "Pool contains" line in the trace.
    PruneCountyPolygonPool(pool, {"xsg"}, s.Dir());
    ASSERT_EQ(pool.size(), 1u);
    PruneCountyPolygonPool(pool, {}, s.Dir());
    EXPECT_TRUE(pool.empty());
    StartVertexLoadTrace(false, "");
    std::istringstream trace(s.Read("VertexLoadActivity.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);) lines.push_back(line.substr(19));  // after the time
    // Two loads and two prunes make the four lines; the refused duplicate, the county without
    // plane file and the reprojections write none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Loading XSA polygon. BallLong=-75.5, BallLat=39.1, Radius=9.00062, RefLong=-75.5, RefLat=39.1");
    EXPECT_EQ(lines[1].substr(0, 40), "Loading XSG polygon. BallLong=-75.095, B");
    EXPECT_EQ(lines[2], "Pool contains:,XSG");
    EXPECT_EQ(lines[3], "Pool contains:");

    EXPECT_TRUE(CopyWithoutSeparators(s.Dir() + "XSC_Poly.txt", s.Dir() + "points.txt"));
    EXPECT_EQ(s.Read("points.txt").find("0.0,0.0"), std::string::npos);
    EXPECT_NE(s.Read("points.txt").find("COUNTY=XscCounty\nLongitude,Latitude\n-75.600000,39.200000\n"), std::string::npos);
}

TEST(VindlePolygons, PlacemarksAndGridSquares)
{
    TScratch s;
    TCountyPolygon county("XSC", s.Dir());
    county.SetCountyName("XscCounty");
    county.SetStyleUrl("#transRedPoly");
    std::ostringstream out;
    out << county;
    const auto marks = Placemarks(out.str());
    ASSERT_EQ(marks.size(), 2u) << "the closing separator writes nothing";
    EXPECT_EQ(marks[0].first, "XscCounty=XSC 1");
    EXPECT_EQ(marks[1].first, "XscCounty=XSC 2");
    EXPECT_EQ(marks[1].second.size(), 5u);
    EXPECT_EQ(marks[1].second.front(), marks[1].second.back());
    EXPECT_NE(out.str().find("  <styleUrl>#transRedPoly</styleUrl>\n"), std::string::npos);
    EXPECT_EQ(county.FormatCenterLine(), "XscCounty,XSC,39.30000000,-75.40000000");

    // A ring that does not come back to its first vertex is closed with it; no lon/lat file, no placemark.
    s.Write("OPN_Poly.txt", "COUNTY=Open\nLongitude,Latitude\n0.0,0.0\n-75,39\n-74,39\n-74,40\n0.0,0.0\n-75,39\n-74,39\n"
                            "-75,39\n0.0,0.0\n");
    s.Write("OPN_PolyXY.txt", "0,0\n");
    TCountyPolygon open("OPN", s.Dir());
    open.SetPlacemarkName("  <name>Open</name>");
    std::ostringstream openOut;
    EXPECT_TRUE(open.WritePlacemarks(openOut));
    const auto openMarks = Placemarks(openOut.str());
    // Three separators enclose two rings, and the leading one opens no empty ring. The first ring
    // has three vertices in the file and comes out with four; the second already ends where it
    // began.
    ASSERT_EQ(openMarks.size(), 2u);
    EXPECT_EQ(openMarks[0].first, "Open");
    EXPECT_EQ(openMarks[0].second, (std::vector<std::string>{"-75,39", "-74,39", "-74,40", "-75,39"}));
    // The lon/lat file is read when placemarks are written, not kept: the object that wrote two
    // rings a moment ago now answers false and writes nothing.
    fs::remove(s.path / "OPN_Poly.txt");
    std::ostringstream none;
    EXPECT_FALSE(open.WritePlacemarks(none));
    EXPECT_TRUE(none.str().empty());

    TGridPolygon grid("FM29");
    grid.SetStyleUrl("#transBluePoly");
    std::ostringstream gridOut;
    gridOut << grid;
    const auto gridMarks = Placemarks(gridOut.str());
    ASSERT_EQ(gridMarks.size(), 1u);
    EXPECT_EQ(gridMarks[0].first, "FM29");
    EXPECT_NE(gridOut.str().find("<Placemark>\n  <name>FM29</name>\n"), std::string::npos);
    ASSERT_EQ(gridMarks[0].second.size(), 5u);
    // The south-west corner follows from the Maidenhead locator: F is 5 x 20 - 180 = -80 and digit
    // 2 adds 2 x 2, giving -76; M is 12 x 10 - 90 = 30 and digit 9 adds 9, giving 39.
    EXPECT_EQ(gridMarks[0].second.front(), "-76.00000000,39.00000000");
    EXPECT_EQ(gridMarks[0].second.front(), gridMarks[0].second.back());
}

TEST(VindleCountyLocation, SearchesOverTheFixture)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    TCountySearch search;
    int count = -1;
    std::string name;
    // search carries what the last fix found on to the next one, so the fixes below are one drive
    // and their order matters: moving one can change what the later ones answer.
    auto at = [&](float lat, float lon) {
        CountyLocationOfPoint(g, search, lat, lon, count, name);
        return name;
    };
    EXPECT_EQ(at(-39.1f, 75.5f), "XsaCounty") << "south and east-positive positions are taken as north and west";
    ASSERT_EQ(count, 1);
    // The fix is the centre of the ball, so the distance field is 0.00. The radius of 9.00062 seen
    // in the load trace appears as 10, rounded up.
    EXPECT_EQ(search.Lines[0], "XSA,XsaCounty,10,0.00,IN");
    EXPECT_EQ(at(39.19f, -75.41f), "XsaCounty") << "next to the tri-point";
    ASSERT_EQ(count, 3);
    EXPECT_EQ(search.Lines[1].substr(0, 14), "XSB,XsbCounty,");
    EXPECT_EQ(search.Lines[1].substr(search.Lines[1].size() - 4), ",OUT");
    EXPECT_EQ(at(39.19f, -75.39f), "XsbCounty");
    EXPECT_EQ(at(39.21f, -75.41f), "XscCounty");
    // The enclave lies in the hole ring of its neighbour too: the smaller ball wins, the OUT lines go.
    EXPECT_EQ(at(39.3f, -75.5f), "XseCounty");
    ASSERT_EQ(search.Lines.size(), 1u);
    EXPECT_EQ(search.Lines[0].substr(0, 4), "XSE,");
    EXPECT_EQ(at(39.1f, -75.3f), "XsbCounty");
    // In the gap the last county found stays.
    EXPECT_EQ(at(39.1f, -75.195f), "XsbCounty");
    // The line of the remembered county is appended behind the OUT lines of this fix, which is why
    // it is looked for at the back.
    ASSERT_GE(search.Lines.size(), 2u);
    EXPECT_EQ(search.Lines.back().substr(0, 4), "XSB,");
    EXPECT_EQ(search.Lines[0].substr(search.Lines[0].size() - 4), ",OUT");
    // A jump far from every candidate searches every county instead of keeping the old county.
    EXPECT_EQ(at(39.2f, -74.9f), "YsaCounty");
    EXPECT_EQ(g.Pool.size(), 1u);
    EXPECT_EQ(g.Pool[0]->GetAbbreviation(), "YSA");
    // The county without reference line is reprojected about the station at its first search.
    EXPECT_EQ(at(39.3f, -75.1f), "XsgCounty");
    EXPECT_NEAR(static_cast<double>(g.Pool[IndexOfCountyInPool(g.Pool, "XSG")]->Reference().GetRefLatitude()), 39.3,
                1e-5);
    EXPECT_EQ(at(38.9f, -75.5f), "XsgCounty") << "no plane file: never IN or OUT; the last county stays";
    EXPECT_EQ(search.Lines, (std::vector<std::string>{search.RememberedInLine}));
    EXPECT_TRUE(g.Pool.empty());
    EXPECT_EQ(at(39.5f, -75.5f), "Unknown");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(search.Lines.empty());

    // The first fix of a search in the gap: OUT lines only, no name.
    TCountySearch fresh;
    // name still holds Unknown from the search above; the empty result shows that the call clears
    // it and that a fresh search has no county to fall back on.
    CountyLocationOfPoint(g, fresh, 39.1f, -75.195f, count, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(HasInCountyLine(fresh.Lines));

    TCountyGeography none;
    CountyLocationOfPoint(none, fresh, 0.0f, 0.0f, count, name);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(name, "");
}

// Each county's files are read at its first search and kept: with every file gone afterwards, full
// searches, a drive of near searches and the reprojection about the station answer as before.
TEST(VindleCountyLocation, SearchesAnswerFromOutlinesReadOnce)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    g.PlanarModelThreshold = 0.5f;  // nearly every fix reprojects the pool about the station
    const struct {
        float lat, lon;
        const char* name;
    } fixes[] = {{39.1f, -75.5f, "XsaCounty"},  {39.19f, -75.39f, "XsbCounty"}, {39.21f, -75.41f, "XscCounty"},
                 {39.3f, -75.5f, "XseCounty"},  {39.1f, -75.3f, "XsbCounty"},   {39.2f, -74.9f, "YsaCounty"},
                 {39.3f, -75.1f, "XsgCounty"},  {39.1f, -75.5f, "XsaCounty"}};
    int count = 0;
    std::string name;
    // g outlives both rounds. The first round loads the counties and ends by deleting the files,
    // so the second can answer only from what g holds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "files in place" : "files gone");
        TCountySearch drive;
        for (const auto& fix : fixes) {
            // A new search has no county to start from and goes through the full search, while
            // drive keeps its state over a round and so can continue from the county found at the
            // fix before.
            TCountySearch first;
            CountyLocationOfPoint(g, first, fix.lat, fix.lon, count, name);
            EXPECT_EQ(name, fix.name) << "full search at " << fix.lat << "," << fix.lon;
            CountyLocationOfPoint(g, drive, fix.lat, fix.lon, count, name);
            EXPECT_EQ(name, fix.name) << "near search at " << fix.lat << "," << fix.lon;
        }
        for (const auto& entry : fs::directory_iterator(s.path)) fs::remove(entry.path());
    }
}

TEST(VindleCountyLocation, SmallestInCountyAndCandidates)
{
    // An IN is recognised in either case, and the smaller radius in the third field wins: 18 beats
    // 25, and the OUT line with 5 doesn't compete. Equal radii keep the first line. A line without
    // a radius is dropped, and without a usable IN line the list ends empty.
    struct TCase {
        std::vector<std::string> lines;
        std::vector<std::string> kept;
    } cases[] = {
        {{"A,An,25,1.00,IN", "B,Bn,18,2.00,in", "C,Cn,5,3.00,OUT"}, {"B,Bn,18,2.00,in"}},
        {{"A,An,18,1.00,IN", "B,Bn,18,2.00,IN"}, {"A,An,18,1.00,IN"}},
        {{"A,An,1200,1.00,IN", "B,Bn,1100,2.00,IN"}, {"B,Bn,1100,2.00,IN"}},
        {{"A,An,12,1.00,OUT", "broken,IN"}, {}},
    };
    for (const auto& c : cases) {
        auto lines = c.lines;
        KeepSmallestInCounty(lines);
        EXPECT_EQ(lines, c.kept);
    }
    TScratch s;
    const TCountyGeography g = Fixture(s.Dir());
    std::vector<std::string> candidates;
    // XSA and XSB have no line here and come from the geography; XSD, which is OUT, isn't taken.
    // xsc keeps the spelling of its line.
    CollectCandidateCounties(g, {"xsc,XscCounty,13,1.00,IN", "XSD,XsdCounty,9,1.00,OUT", "XSE,Xse,1,1,IN"}, candidates);
    EXPECT_EQ(candidates, (std::vector<std::string>{"XSA", "XSB", "xsc", "XSE"}));
}
