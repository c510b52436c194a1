// The crossing workflow's logic without windows: crossing lines, the editor's table (colours, miles,
// start row, save), the exports read back (the CSV files exactly, the KML through libxml2), GPX
// crossing lines, the crossing times of a GPS recording and the states check of a drive path.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "contests/vindle/Crossingimport.h"
#include "contests/vindle/Crossingsearch.h"
#include "contests/vindle/Crossingtable.h"
#include "crossing_test_support.h"

namespace {

using namespace vindle;
using namespace crossingtest;

// Each case gives a line, whether it should split, and the five fields expected. The From name may
// hold blanks because it runs up to the dash; after it, runs of blanks, tabs and commas separate
// fields, parentheses around the highway are dropped, and text after the longitude is ignored. For
// a refused line only the result is checked, not the fields.
TEST(CrossingLines, SplitAsTheImportReadsThem)
{
    struct TCase {
        const char* line;
        bool ok;
        std::vector<std::string> fields;  // from, to, highway, latitude, longitude
    };
    const std::vector<TCase> cases = {
        {"NewCastleCounty-KentCounty DE1 39.3 -75.6", true, {"NewCastleCounty", "KentCounty", "DE1", "39.3", "-75.6"}},
        {"New Castle-KentCounty\tDE1  39.3 -75.6 extra", true, {"New Castle", "KentCounty", "DE1", "39.3", "-75.6"}},
        {"KentCounty-SussexCounty,(US13),38.87,-75.5", true, {"KentCounty", "SussexCounty", "US13", "38.87", "-75.5"}},
        // A to county with a blank shifts the later fields: its second word is read as the highway.
        {"KentCounty-Sussex County US13 38.87 -75.5", true, {"KentCounty", "Sussex", "County", "US13", "38.87"}},
        {"KentCounty-SussexCounty US13 38.87", false, {}},
        {"KentCounty SussexCounty US13 38.87 -75.5", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        TCrossingFields f;
        // The assertion ends the whole test at the first wrong result, so later cases do not run;
        // the trace above names the line that failed.
        ASSERT_EQ(SplitCrossingLine(c.line, f), c.ok);
        if (c.ok) EXPECT_EQ((std::vector<std::string>{f.From, f.To, f.Highway, f.Latitude, f.Longitude}), c.fields);
    }
}

TCrossingTable Table(const std::vector<std::array<const char*, 5>>& rows)
{
    TCrossingTable t;
    t.SetLatLonBounds(39.85f, 38.44f, -75.04f, -75.81f);
    t.CountyNames = {"NEWCASTLECOUNTY=NCC", "KENTCOUNTY=KEN", "SUSSEXCOUNTY=SUS"};
    for (const auto& r : rows) t.AddCrossingRow(r[0], r[1], r[2], r[3], r[4], "", 0, true);
    return t;
}

std::vector<TCellColour> Colours(const TCrossingTable& t, TCrossingColumn column)
{
    std::vector<TCellColour> colours;
    for (const TCrossingRow& row : t.Rows) colours.push_back(row.Colours[column]);
    return colours;
}

TEST(CrossingEditorTable, ChecksColourTheCellsAndRefuseAccepting)
{
    using C = TCellColour;
    // A-B, B-C, D-E: the To of row 1 and the From of row 2 do not chain.
    TCrossingTable t = Table({{"NewCastleCounty", "KentCounty", "DE1", "39.3", "-75.6"},
                              {"kentcounty", "SussexCounty", "US13", "38.87", "-75.5"},
                              {"Atlantis", "Lemuria", "X", "40.5", "-75.5"},
                              {"Mu", "Lemuria", "X", "38.5", "75.5"}});
    t.ValidateOnApply = true;
    t.ValidateRows();
    // Row 3's From breaks the chain with Lemuria above it and is red. Row 2's From breaks the
    // chain as well, but yellow for an unknown name wins there. Mu is unknown too and still stays
    // red, because yellow marks just the first unknown name in a column.
    EXPECT_EQ(Colours(t, ccFrom), (std::vector<C>{C::Window, C::Window, C::Yellow, C::Red}));
    EXPECT_EQ(Colours(t, ccTo), (std::vector<C>{C::Window, C::Red, C::Yellow, C::Window}));  // only the first unknown
    // 40.5 lies above the northern bound 39.85. In the next check, 75.5 fails because its minus
    // sign is missing, which puts it far outside -75.81 to -75.04.
    EXPECT_EQ(Colours(t, ccLatitude), (std::vector<C>{C::Window, C::Window, C::Aqua, C::Window}));
    EXPECT_EQ(Colours(t, ccLongitude), (std::vector<C>{C::Window, C::Window, C::Window, C::Aqua}));
    EXPECT_TRUE(t.BadSequence && t.BadLatLon && t.BadName);
    // All three flags are set, yet the message speaks of the sequence alone, so that check is
    // reported ahead of the others. AcceptFromRow below has to refuse with the same text.
    EXPECT_EQ(t.Apply(), "The bad sequence(s) must be corrected before applying");
    EXPECT_FALSE(t.Accepted);
    EXPECT_EQ(t.AcceptFromRow(1), "The bad sequence(s) must be corrected before applying");

    // A known name typed into a yellow cell takes the window colour; the edit marks the table.
    t.Modified = false;
    t.EditCell(2, ccFrom, "SussexCounty");
    EXPECT_EQ(t.Rows[2].Colours[ccFrom], C::Window);
    EXPECT_TRUE(t.Modified);
    // Dropping the two bad rows leaves NewCastle-Kent-Sussex, which chains and lies within the
    // bounds. The second validation must clear what the first one found, or the refusal text would
    // not be empty.
    t.Rows.resize(2);
    t.ValidateRows();
    EXPECT_EQ(t.RefusalText(), "");
    EXPECT_EQ(t.Apply(), "");
    EXPECT_TRUE(t.Accepted);
    EXPECT_EQ(t.StartRow, 0);

    // Grid squares are no county names: grid tables are accepted from Apply and the double click.
    TCrossingTable grid = Table({{"FM28", "FM29", "x", "39.0", "-75.5"}, {"FM29", "FM19", "x", "38.9", "-75.6"}});
    grid.GridMode = true;
    EXPECT_EQ(grid.Apply(), "");
    EXPECT_TRUE(grid.Accepted);
    grid.Accepted = false;
    // Apply starts at row 0, while accepting from a row makes that row the start.
    EXPECT_EQ(grid.AcceptFromRow(1), "");
    EXPECT_EQ(grid.StartRow, 1);
}

TEST(CrossingEditorTable, MilesSignsAndStartRow)
{
    // One row: nothing computed, the statistics stay 1000, 0, 0; its position is still checked.
    TCrossingTable one = Table({{"KentCounty", "SussexCounty", "US13", "30.12345678", "-75.5"}});
    one.UpdateMilesToNext(false);
    EXPECT_EQ((std::vector<std::string>{one.MinimumText, one.AverageText, one.MaximumText}),
              (std::vector<std::string>{"1000", "0", "0"}));
    one.ValidateRows();
    // Latitude 30.12345678 is below the southern bound 38.44, so a lone row is flagged although it
    // has no neighbour to chain with.
    EXPECT_TRUE(one.BadLatLon);
    one.FlipLatitudeSign(0);
    // Flipping the sign rewrites the cell with six decimals, so 30.12345678 comes back as
    // -30.123457.
    EXPECT_EQ(one.Rows[0][ccLatitude], "-30.123457");

    TCrossingTable t = Table({{"NewCastleCounty", "KentCounty", "DE1", "39.3", "-75.6"},
                              {"KentCounty", "SussexCounty", "US13", "38.87", "-75.5"},
                              {"SussexCounty", "KentCounty", "DE1", "38.9", "-75.4"}});
    t.UpdateMilesToNext(false);
    // Most of the distance is the 0.43 degree of latitude between 39.3 and 38.87, roughly 30
    // miles; the 0.1 degree of longitude adds little. The last row has no next crossing, so its
    // miles cell stays blank.
    EXPECT_EQ(t.Rows[0][ccMiles], "30.30");
    EXPECT_EQ(t.Rows[0].MilesHint, "Mileage from NewCastleCounty-KentCounty to KentCounty-SussexCounty is 30.30");
    EXPECT_EQ(t.Rows[2][ccMiles], "");
    // Path miles: the differences of the file lines' last numbers, whatever the coordinates say.
    t.PathMiles = true;
    // One file line for each row; the last number is the running mileage. 12.5 - 0.0 gives 12.50
    // and 30.25 - 12.5 gives 17.75.
    t.FileLines = {"a-b x 1 2 0.0", "b-c x 1 2 12.5", "c-d x 1 2 30.25"};
    t.UpdateMilesToNext(true);
    EXPECT_EQ(t.Rows[0][ccMiles], "12.50");
    EXPECT_EQ(t.Rows[1][ccMiles], "17.75");
    // The statistics are rounded to whole miles, not cut off: 17.75 becomes 18 and the average
    // 15.125 becomes 15. The half in 12.5 goes to the even number, 12.
    EXPECT_EQ((std::vector<std::string>{t.MinimumText, t.AverageText, t.MaximumText}),
              (std::vector<std::string>{"12", "15", "18"}));

    struct TCase {
        const char* current;
        int clicked, start;
    };
    // Rows leave NCC, KEN, SUS.
    for (const TCase& c : std::vector<TCase>{{"", 2, 2}, {"KEN", 2, 1}, {"ken", 1, 1}, {"NCC", 0, 0}, {"XYZ", 1, -1}}) {
        t.CurrentCounty = c.current;
        EXPECT_EQ(t.ResolveStartRow(c.clicked), c.start) << c.current;
    }
    // Row 2 turns from Sussex-Kent into Kent-Sussex, so it no longer follows row 1, which ends in
    // Sussex. The test calls no validation in between: the exchange itself has to update the flag.
    t.ExchangeFromTo(2);
    EXPECT_EQ(t.Rows[2][ccFrom], "KentCounty");
    EXPECT_TRUE(t.BadSequence);
}

// A folder for one test, deleted with its contents when the object goes out of scope. The process
// id keeps parallel test runs apart, but two objects alive in one process would share the folder,
// and the first to go would delete it for both.
struct TScratchFolder {
    fs::path path = fs::temp_directory_path() / ("vindle_crossing_" + std::to_string(::getpid()));
    TScratchFolder() { fs::create_directories(path); }
    ~TScratchFolder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

TEST(CrossingExports, TextFilesExactly)
{
    TScratchFolder dir;
    TCrossingTable t = Table({{"ALPHA", "BRAVO", "US 1", "29.5", "-95.25"}, {"BRAVO", "C,\"D\"", "x", "29.6", "-95.3"}});
    t.Rows[0].Cells[ccMiles] = "7.25";
    ASSERT_TRUE(WriteCrossingLines(dir / "st.csv", StNotesCsvLines(t.Rows)));
    // A field holding a comma or quote is quoted as a whole, prefix included, with its inner
    // quotes doubled. Row 1 has no miles, so its last field ends in a blank. Each line ends in CR
    // LF.
    EXPECT_EQ(ReadText(dir / "st.csv"), "Name1,Latitude,Longitude,Address1\r\n"
                                        "This crossing ALPHA-BRAVO,29.5,-95.25,Miles to Next 7.25\r\n"
                                        "\"This crossing BRAVO-C,\"\"D\"\"\",29.6,-95.3,Miles to Next \r\n");
    // These vectors hold bare lines; the line ends are not part of them.
    EXPECT_EQ(EtaScheduleCsvLines(t.Rows),
              (std::vector<std::string>{"Name,Latitude,Longitude", "C/L:ALPHA-BRAVO,29.5,-95.25",
                                        "\"C/L:BRAVO-C,\"\"D\"\"\",29.6,-95.3"}));
    EXPECT_EQ(WaypointLines(t.Rows)[0], "ALPHA-BRAVO 29.5 -95.25");
    ASSERT_TRUE(t.SaveRowsToFile(dir / "saved.txt"));
    // The saved table uses the blank-separated crossing line form, not CSV, so the comma and
    // quotes in the county name are written as they are.
    EXPECT_EQ(ReadText(dir / "saved.txt"), "ALPHA-BRAVO US 1 29.5 -95.25\r\nBRAVO-C,\"D\" x 29.6 -95.3\r\n");
}

// A KML document read by libxml2: the texts of the nodes an XPath names.
class TKml {
public:
    explicit TKml(const std::string& text)
    {
        // XML_PARSE_NONET keeps the parser from fetching anything over the network. A document
        // that is not well formed gives a null pointer, which Parsed reports and which xmlFreeDoc
        // accepts.
        doc_ = xmlReadMemory(text.data(), static_cast<int>(text.size()), "crossings.kml", nullptr, XML_PARSE_NONET);
    }
    ~TKml() { xmlFreeDoc(doc_); }
    bool Parsed() const { return doc_ != nullptr; }
    std::vector<std::string> Texts(const char* xpath) const
    {
        std::vector<std::string> texts;
        xmlXPathContextPtr context = xmlXPathNewContext(doc_);
        // The document's KML version decides its namespace: names are matched by their local part.
        std::string path = xpath;
        for (size_t at = path.find("k:"); at != std::string::npos; at = path.find("k:")) {
            const size_t end = path.find_first_of("/[", at);
            const std::string name = path.substr(at + 2, end == std::string::npos ? end : end - at - 2);
            path.replace(at, 2 + name.size(), "*[local-name()='" + name + "']");
        }
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path.c_str(), context);
        if (result && result->nodesetval)
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                // The content is a copy the caller must release with xmlFree. Entities are already
                // decoded in it, so tests compare against plain text, not markup.
                xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                texts.emplace_back(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return texts;
    }

private:
    xmlDocPtr doc_ = nullptr;
};

TEST(CrossingExports, CountyAndGridKml)
{
    TScratchFolder dir;
    fs::copy(fs::path(TOVRA_DEMO_DIR) / "ContestDefns/DE_QSOParty/Polygons", dir.path / "Polygons");
    const char* counties[] = {"NewCastleCounty", "KentCounty", "SussexCounty"};
    TCrossingTable t;
    t.CountyNames = {"NewCastleCounty=NCC", "KentCounty=KEN", "SussexCounty=SUS"};
    t.PolygonDirectory = (dir.path / "Polygons").string() + "/";
    t.ContestName = "DE-QSO-PARTY";
    t.MapsDirectory = dir.path.string();
    // The rows walk round the three counties and chain: row 0 is NewCastle-Kent, row 1
    // Kent-Sussex, row 2 Sussex-NewCastle, and so on to row 9, NewCastle-Kent. Row i has latitude
    // 39.i and i.50 miles, so a value in the output shows which row it came from.
    for (int i = 0; i < 10; ++i)
        t.AddCrossingRow(counties[i % 3], counties[(i + 1) % 3], "DE" + std::to_string(i), "39." + std::to_string(i),
                         "-75.5", std::to_string(i) + ".50", 0, true);
    t.Rows[4].Cells[ccFrom] = "Kent <b>&amp;</b> \"x\"";  // outside text: no county, no markup
    TCrossingKmlValues v;
    v.FileName = "K3ABC.kml";
    v.CallSign = "K3ABC";
    v.Days = TCrossingKmlValues::BothDays;
    // Counted from 0: rows 0 and 1 are Saturday, and row 2, written as crossing #03, is the first
    // on Sunday.
    v.SundayStart = 2;
    const std::string text = CrossingKmlDocument(t, v);
    TKml kml(text);
    ASSERT_TRUE(kml.Parsed()) << text.substr(0, 2000);
    const auto names = kml.Texts("//k:Point/../k:name");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "K3ABC Crossing #01 DE-QSO-PARTY(Sat)");
    EXPECT_EQ(names[1], "K3ABC Crossing #02 DE-QSO-PARTY(Sat)");
    EXPECT_EQ(names[2], "K3ABC Crossing #03 DE-QSO-PARTY(Sun)");
    EXPECT_EQ(names[9], "K3ABC Crossing #10 DE-QSO-PARTY(Sun)");
    const auto descriptions = kml.Texts("//k:Point/../k:description");
    // The text comes back exactly as it was put in the cell, &amp; included, which shows that it
    // was escaped once and did not turn into elements.
    EXPECT_EQ(descriptions[4].substr(0, 40), "From-To: Kent <b>&amp;</b> \"x\"-SussexCou");
    // KML puts longitude before latitude, the reverse of the table's columns.
    EXPECT_EQ(kml.Texts("//k:Point/k:coordinates")[3].substr(0, 12), "-75.5,39.3\n ");
    // County outlines: each ring a placemark; the names and styles of every county's first ring.
    const auto areaNames = kml.Texts("//k:Polygon/../k:name");
    const auto styles = kml.Texts("//k:Polygon/../k:styleUrl");
    std::vector<std::string> firstNames, firstStyles;
    // A county with several rings yields several neighbouring placemarks of the same name; only
    // the first of each run is kept. Neighbouring counties cannot merge, since their names carry
    // different numbers.
    for (size_t i = 0; i < areaNames.size(); ++i)
        if (firstNames.empty() || areaNames[i] != firstNames.back()) {
            firstNames.push_back(areaNames[i]);
            firstStyles.push_back(styles[i]);
        }
    // Row 4's county is unknown: it has no outline. The others are numbered 01..10, the last To 11-.
    ASSERT_EQ(firstNames.size(), 10u);
    EXPECT_EQ(firstNames[0], "County #01 NewCastleCounty(Sat)");
    // The miles shown are those of the row before: row 0's 0.50 appears with county #02, the
    // county that crossing leads into.
    EXPECT_EQ(firstNames[1], "County #02 KentCounty(Sat)0.50 miles");
    EXPECT_EQ(firstNames[2], "County #03 SussexCounty(Sun)1.50 miles");
    EXPECT_EQ(firstNames[9], "County #11- KentCounty(Sun)");
    EXPECT_EQ(firstStyles[2], "#transGreenPoly");
    // Row 4 has no outline, so from index 4 on, the list is one behind the rows.
    EXPECT_EQ(firstStyles[8], "#transBluePoly");  // row 9
    EXPECT_EQ(kml.Texts("//k:Style/@id").size(), 8u);

    // Format 1 and Sunday only.
    v.DescriptionFormat = 1;
    v.Days = TCrossingKmlValues::SundayOnly;
    v.Polygons = false;
    // SundayStart is still 2, yet row 0 is now marked Sunday: the day setting overrides it.
    EXPECT_EQ(TKml(CrossingKmlDocument(t, v)).Texts("//k:Point/../k:name")[0], "Crossing #01 K3ABC DE-QSO-PARTY(Sun)");

    // Grid squares: no contest name, grid outlines, "Grid Line on".
    TCrossingTable g;
    g.GridMode = true;
    g.AddCrossingRow("FM29", "FM28", "I95", "39.0", "-75.5", "3.10", 0, true);
    g.AddCrossingRow("FM28", "FM18", "I95", "38.9", "-75.6", "", 0, true);
    // Back to the defaults, so that the format, days and outline settings above do not carry over
    // into the grid document.
    v = TCrossingKmlValues{};
    v.CallSign = "K3ABC";
    TKml grid(CrossingKmlDocument(g, v));
    ASSERT_TRUE(grid.Parsed());
    EXPECT_EQ(grid.Texts("//k:Point/../k:name")[1], "K3ABC Crossing #02 (Sat)");
    EXPECT_EQ(grid.Texts("//k:Point/../k:description")[0].substr(0, 31), "From-To: FM29-FM28 Grid Line on");
    // Two rows give three outlines: the From of each and the To of the last. No polygon folder is
    // set for this table.
    EXPECT_EQ(grid.Texts("//k:Polygon/../k:name"),
              (std::vector<std::string>{"Grid #01 FM29(Sat)", "Grid #02 FM28(Sat)3.10 miles", "Grid #03- FM18(Sat)"}));

    // The output file keeps call-sign characters, inside the maps folder.
    EXPECT_EQ(CrossingKmlPath("/m", "../../etc/K3/ABC.kml"), "/m/etcK3ABC.kml");
    EXPECT_EQ(CrossingKmlPath("/m", "K3<A>B C.KML"), "/m/K3ABC.kml");
    EXPECT_EQ(CrossingKmlPath("/m", "../"), "");
}

TEST(CrossingImports, GpxRoutePointsBecomeCrossingLines)
{
    const std::vector<std::string> names = {"KentCounty", "SussexCounty"};
    struct TCase {
        const char* point;
        const char* line;
    };
    // The CL: or C/L: prefix is optional and is dropped, and a missing highway becomes HwyXXX. An
    // unknown county gives an empty line. Names must match in case here, unlike in the editor's
    // table, where kentcounty is accepted.
    for (const TCase& c : std::vector<TCase>{
             {"CL:KentCounty-SussexCounty 38.87 -75.5", "KentCounty-SussexCounty HwyXXX 38.87 -75.5"},
             {"C/L:KentCounty-SussexCounty US13 38.87 -75.5", "KentCounty-SussexCounty US13 38.87 -75.5"},
             {"KentCounty-SussexCounty US13 38.87 -75.5", "KentCounty-SussexCounty US13 38.87 -75.5"},
             {"CL:Atlantis-SussexCounty 38.87 -75.5", ""},
             {"kentcounty-SussexCounty 38.87 -75.5", ""},
         })
        EXPECT_EQ(CrossingLineOfGpxPoint(c.point, names), c.line) << c.point;

    TScratchFolder dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the extraction reads it.
    std::ofstream(dir / "route.gpx")
        << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<rte><rtept lat=\"39.30000\" lon=\"-75.63875\"><name>Start</name></rtept>\n"
           "<rtept lat=\"38.87000\" lon=\"-75.50690\"><name>CL:KentCounty-SussexCounty</name></rtept>\n"
           "<rtept lat=\"38.80000\" lon=\"-75.40000\"><name>C/L:SussexCounty-KentCounty DE1</name></rtept></rte>\n"
           "</gpx>\n";
    ASSERT_TRUE(ExtractCrossingsFromGpx(dir / "route.gpx", dir / "out.txt", names));
    // The Start point is no crossing and leaves no line. The coordinates are taken from the
    // point's attributes as text, so their trailing zeros survive.
    EXPECT_EQ(ReadText(dir / "out.txt"), "KentCounty-SussexCounty HwyXXX 38.87000 -75.50690\r\n"
                                         "SussexCounty-KentCounty DE1 38.80000 -75.40000\r\n");
}

// Wraps a body as an NMEA sentence: the checksum is the XOR of the characters between $ and *,
// written as two hex digits. The tests can then state bodies without working out checksums by
// hand.
std::string Rmc(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

std::string BadChecksum(std::string sentence)
{
    // The last hex digit always changes, since 0 becomes 1 and anything else becomes 0. The
    // sentence must not be empty.
    sentence.back() = sentence.back() == '0' ? '1' : '0';
    return sentence;
}

TEST(CrossingImports, CrossingTimesOfARecording)
{
    // Counties by latitude band: A below 39, B up to 39.5, C above.
    const TCountyAt countyAt = [](double lat, double) { return lat < 39 ? "A" : lat < 39.5 ? "B" : "C"; };
    const std::vector<std::string> recording = {
        "$GPGGA,120000,3850.000,N,07530.000,W,1,08,0.9,10,M,,M,,",
        Rmc("GPRMC,120100,A,3850.000,N,07530.000,W,,,120926,,"),
        Rmc("GPRMC,120200,A,3851.000,N,07530.000,W,55.0,10.0,120926,,"),
        Rmc("GPRMC,120300,V,3915.000,N,07530.000,W,55.0,10.0,120926,,"),  // no fix: not used
        BadChecksum(Rmc("GPRMC,120400,A,3915.000,N,07530.000,W,55.0,10.0,120926,,")),
        Rmc("GPRMC,120500,A,,,,,55.0,10.0,120926,,"),                       // no position
        Rmc("GNRMC,120600,A,3910.000,N,07530.000,W,55.0,10.0,120926,,"),    // the GN talker counts
        "junk " + Rmc("GPRMC,120700,A,3912.000,N,07530.000,W,55.0,10.0,120926,,"),
        Rmc("GPRMC,120800,A,3945.500,N,07530.250,W,55.0,10.0,120926,,"),
    };
    // A crossing is dated by the first usable fix in the new county. The rejected 12:03 and 12:04
    // sentences lie at 39.25, in B, so using either would show as 1203 or 1204 instead of 1206.
    // 3910.000 means 39 degrees 10 minutes, 39.16666667; west is negative; 120926 is day, month,
    // year.
    EXPECT_EQ(CrossingTimeLines(recording, countyAt),
              (std::vector<std::string>{"From: A,To: B,2026-09-12,1206,39.16666667,-75.50000000",
                                        "From: B,To: C,2026-09-12,1208,39.75833333,-75.50416667"}));
    TScratchFolder dir;
    EXPECT_FALSE(FindCrossingTimesInRecording(dir / "missing.nmea", dir / "times.txt", countyAt));
}

TEST(CrossingSearch, ReversedPathNames)
{
    // The marker goes in at the first dot of the file name; dots in folder names do not count,
    // with either kind of slash. Only the part after that first dot is kept as the ending, so
    // route.old.kml gives routezzRev.old. Without a dot the marker is simply appended.
    EXPECT_EQ(ReversedPathName("route.kml"), "routezzRev.kml");
    EXPECT_EQ(ReversedPathName("/home/op/maps.2026/route.kml"), "/home/op/maps.2026/routezzRev.kml");
    EXPECT_EQ(ReversedPathName("C:\\a.b\\route.old.kml"), "C:\\a.b\\routezzRev.old");
    EXPECT_EQ(ReversedPathName("route"), "routezzRev");
}

}  // namespace
