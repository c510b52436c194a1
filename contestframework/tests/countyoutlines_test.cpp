// County and grid outlines: the grid-square ring, the grid overlay and its pseudo-county file, the
// overlay's state filter and colours, the map page script from its template, and the county centres.
#include <gtest/gtest.h>

#include <sstream>

#include "contestframework/CountyOutlines.h"
#include "contestframework/FwText.h"
#include "MapTestSupport.h"

using namespace cfw;
using namespace maptest;

// Checks the map files made from grid squares and counties, mostly by writing them to a temporary
// folder and reading them back. KML goes through ReadKml, so that names, coordinates, styles and
// counts can be compared, while the script and the comma-separated file are compared as text. The
// writers return whether they succeeded and add their complaints to a report passed in by the
// caller. County positions come from a source filled by hand and keyed by the county code.
TEST(CountyOutlines, GridSquareRingWalksClockwiseFromTheNorthWestCorner)
{
    std::ostringstream out;
    out << TGridSquare("EM11", -98.0f, 31.0f);
    // The square prints just a fragment, so a root element is put around it to make a document.
    const TKmlRead kml = ReadKml("<kml>" + out.str() + "</kml>");
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    EXPECT_EQ(kml.names, std::vector<std::string>{"EM11"});
    std::istringstream points(kml.coordinates.at(0));
    std::vector<std::pair<double, double>> ring;
    for (std::string point; points >> point;) {
        const size_t comma = point.find(',');
        ring.emplace_back(std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1)));
    }
    // The square is 2 degrees wide and 1 high, so its outline is 6 degrees long, which takes 60
    // steps of 0.1.
    ASSERT_GE(ring.size(), 60u);
    EXPECT_EQ(ring.front(), (std::pair{-98.0, 31.0}));
    EXPECT_EQ(ring.back(), (std::pair{-98.0, 31.0}));
    EXPECT_EQ(ring[1], (std::pair{-97.9, 31.0}));
    const auto eastStart = std::find(ring.begin(), ring.end(), std::pair{-96.0, 31.0});
    ASSERT_NE(eastStart, ring.end());
    // Points between corners may carry rounding, so this one gets a tolerance. Stepping back is
    // possible because the ring begins at a different corner.
    EXPECT_NEAR((eastStart - 1)->first, -96.1, 1e-4);
    for (const auto& [lon, lat] : ring) {
        EXPECT_TRUE(lon >= -98.0 && lon <= -96.0 && lat >= 30.0 && lat <= 31.0) << lon << "," << lat;
        // The comparison is exact, so rounding may build up along an edge but must not move a
        // point off it.
        EXPECT_TRUE(lon == -98.0 || lon == -96.0 || lat == 30.0 || lat == 31.0) << lon << "," << lat;
    }
    EXPECT_NE(out.str().find("  <LineStyle>\n  <width>1.5</width>\n  <color>64000000</color>\n  </LineStyle>\n"),
              std::string::npos);
}

TEST(CountyOutlines, GridOverlayAndPseudoCountyFile)
{
    // Three columns of 2 degrees times two rows of 1 degree make six. The order is column by
    // column, from south to north: EM00, EM01, then EM10.
    const auto squares = BuildGridSquares(-100, -94, 30, 32);
    ASSERT_EQ(squares.size(), 6u);
    EXPECT_EQ(squares[0].Name(), "EM00");
    EXPECT_FLOAT_EQ(squares[0].West(), -100.0f);
    EXPECT_FLOAT_EQ(squares[0].North(), 31.0f);
    EXPECT_EQ(squares[1].Name(), "EM01");
    EXPECT_EQ(squares[2].Name(), "EM10");

    TTempFolder folder;
    TMapReport report;
    ASSERT_TRUE(WriteGridOverlayKml(folder / "Grid.kml", squares, report));
    const TKmlRead kml = ReadKml(ReadFile(folder / "Grid.kml"));
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    EXPECT_EQ(kml.rootNamespace, "http://earth.google.com/kml/2.1");
    EXPECT_EQ(kml.counts.at("Placemark"), 6);
    EXPECT_EQ(kml.names.front(), "Grid.kml");
    // The missing folder is not created. The report then holds this one line, so the successful
    // write before it added nothing.
    EXPECT_FALSE(WriteGridOverlayKml(folder / "no/such/folder/Grid.kml", squares, report));
    EXPECT_EQ(report, std::vector<std::string>{"Could not write " + (folder / "no/such/folder/Grid.kml")});

    // The repeated EM10 comes out once, and the squares are sorted by name. The numbers are the
    // same for both, although their corners differ.
    EXPECT_EQ(PseudoCountyText({TGridSquare("EM10", -98, 31), TGridSquare("EM10", -98, 31), TGridSquare("DM90", -100, 31)}),
              "DM90:4:2:\tGRID: 100:100:-5:DM90:\n  DM90;\nEM10:4:2:\tGRID: 100:100:-5:EM10:\n  EM10;\n");
}

TEST(CountyOutlines, OverlayStateFilterAndColoursByListPosition)
{
    TSquareCounties source;
    const std::vector<std::string> counties = {"York=YORME", "Essex=ESSMA", "Cumberland=CUMME", "Kent=KENT",
                                               "Salt=UTSAL", "Oxford=OXFME"};
    for (const char* a : {"YORME", "ESSMA", "CUMME", "KENT", "UTSAL", "OXFME"}) source.centres[a] = {44.0, -70.0};
    struct Case { const char* party; const char* state; std::vector<std::string> written; };
    // Maine keeps the codes ending in ME, and utah the one beginning with UT, although the state
    // is written in lower case. The Delaware party, and Ohio in the New England party, leave the
    // list unfiltered.
    const Case cases[] = {
        {"New England QSO Party", "Maine", {"YORME", "CUMME", "OXFME"}},
        {"7th Call Area QSO Party", "utah", {"UTSAL"}},
        {"Delaware QSO Party", "Maine", {"YORME", "ESSMA", "CUMME", "KENT", "UTSAL", "OXFME"}},
        {"New England QSO Party", "Ohio", {"YORME", "ESSMA", "CUMME", "KENT", "UTSAL", "OXFME"}},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        TMapReport report;
        std::vector<std::string> centres;
        TCountyOverlay overlay{folder / "Overlay.kml", OverlayDocumentName(folder / "Overlay.kml"), c.party, c.state,
                               counties, nullptr};
        ASSERT_TRUE(WriteCountyOverlayKml(overlay, source, centres, report));
        const TKmlRead kml = ReadKml(ReadFile(folder / "Overlay.kml"));
        ASSERT_TRUE(kml.wellFormed) << kml.error;
        EXPECT_EQ(kml.names.front(), "Overlay.kml");
        std::vector<std::string> written;
        for (const std::string& centre : centres) written.push_back(SplitTokens(centre, ",")[1]);
        EXPECT_EQ(written, c.written) << c.party << " / " << c.state;
    }
    // Colours follow the full list: York 0 Red, Cumberland 2 Green, Oxford 5 Blue.
    TMapReport report;
    std::vector<std::string> centres;
    WriteCountyOverlayKml({folder / "o.kml", "o.kml", "New England QSO Party", "Maine", counties, nullptr}, source, centres,
                          report);
    const TKmlRead kml = ReadKml(ReadFile(folder / "o.kml"));
    // If the colour followed the counties written, Cumberland would have position 1 instead of 2
    // and Oxford 2 instead of 5.
    EXPECT_EQ(kml.styleUrls, (std::vector<std::string>{"#transRedPoly", "#transGreenPoly", "#transBluePoly"}));
    EXPECT_EQ(kml.counts.at("Style"), 8);
    EXPECT_EQ(centres.front(), "York,YORME,44.00000000,-70.00000000");
    EXPECT_EQ(OverlayDocumentName("C:\\Maps\\Overlay.kml"), "Overlay.kml");
    EXPECT_EQ(OverlayDocumentName("/maps/Overlay"), "Overlay");
}

TEST(CountyOutlines, ScriptFromTemplateFillsGlobalsAndCountyData)
{
    TTempFolder folder;
    WriteFile(folder / "template.txt",
              "var countySelection = { options: [] };\nfunction addMarker(a, b, c, d) {}\n// INSERT GLOBALS here\n"
              "function fill() {\n// INSERT COUNTY DATA\n}\n// INSERT GLOBALS and INSERT COUNTY DATA\n");
    TMapReport report;
    // The name holds both kinds of quote and a closing script tag, which could end the string or
    // the script block if written as they are. In the output the quotes get a backslash and the
    // angle brackets become hexadecimal escapes, while the county code turns to lower case.
    const std::vector<std::string> centres = {"O'Brien\"</script>,OBR,43.08000000,-95.62000000", "Kent,KEN,39.1,-75.5"};
    ASSERT_TRUE(WriteOverlayScriptFromTemplate(centres, folder / "template.txt", "Iowa", "https://o.example.org/o.kml",
                                               "javascript:void(0)", folder / "script.js", report));
    const std::string script = ReadFile(folder / "script.js");
    EXPECT_NE(script.find("    var stateFullName = \"Iowa\";\n    var qsoPartyUrl = \"\";\n"
                          "    var overlayUrl = \"https://o.example.org/o.kml\";\n"),
              std::string::npos);
    EXPECT_NE(script.find("  countySelection.options[1] = new Option(\"Kent\", \"ken\");\n"), std::string::npos);
    EXPECT_NE(script.find("  addMarker(43.08000000, -95.62000000, \"O\\'Brien\\\"\\x3C/script\\x3E\", \"obr\");\n"),
              std::string::npos);
    // The javascript: address does not reach the script: qsoPartyUrl stays empty and the address
    // lands in the report.
    EXPECT_EQ(report, std::vector<std::string>{"javascript:void(0)"});
    // With --check node parses the script without running it. The step is passed over where node
    // is not available.
    if (HaveProgram("node")) {
        std::string said;
        EXPECT_EQ(maptest::Run("node --check " + (folder / "script.js"), &said), 0) << said;
    }
    EXPECT_FALSE(WriteOverlayScriptFromTemplate(centres, folder / "none.txt", "", "", "", folder / "s.js", report));
    EXPECT_EQ(report.back(), "Can not find template file " + (folder / "none.txt"));
}

TEST(CountyOutlines, ReversedGridSquaresAndCountyCentres)
{
    // Reversed means two digits followed by two letters and nothing more.
    for (auto [text, reversed] : {std::pair{"12AB", true}, {"AB12", false}, {"12ABC", false}, {"1AB2", false}, {"", false}})
        EXPECT_EQ(IsReversedGridSquare(text), reversed) << text;
    TSquareCounties source;
    source.centres["KEN"] = {39.0858, -75.5682};
    TTempFolder folder;
    TMapReport report;
    // Sussex has no position in the source and is still written, with zeros, while the entry
    // without an equals sign is dropped. Neither makes the call fail.
    ASSERT_TRUE(WriteCountyCenters(folder / "CountyCenters.csv", {"Kent=KEN", "Sussex=SUS", "bad"}, source, report));
    EXPECT_EQ(ReadFile(folder / "CountyCenters.csv"),
              "Kent,KEN,39.08580000,-75.56820000\nSussex,SUS,0.00000000,0.00000000\n");
}
