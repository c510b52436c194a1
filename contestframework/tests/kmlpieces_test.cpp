// KML pieces: the lines each piece writes, a whole document read back by expat, and outside text
// made safe where it lands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contestframework/ActivityPages.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/WebText.h"
#include "platform/core/Paths.h"
#include "MapTestSupport.h"

using namespace cfw;
using namespace maptest;

// Either flag alone is enough to switch from the 2.1 namespace to the 2.2 one; just the pair
// false, false keeps the older.
TEST(KmlPieces, HeadNamesTheNamespaceByItsFlags)
{
    EXPECT_EQ(Text(TAddHeader("Overlay.kml", false, false)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://earth.google.com/kml/2.1\">\n<Document>\n"
              "  <name>Overlay.kml</name>\n");
    for (auto [first, second] : {std::pair{true, false}, {false, true}, {true, true}})
        EXPECT_NE(Text(TAddHeader("a", first, second)).find("xmlns=\"http://www.opengis.net/kml/2.2\""), std::string::npos);
    EXPECT_NE(Text(TAddHeader("K1<X> & \"Y\"", false, false)).find("<name>K1&lt;X&gt; &amp; &quot;Y&quot;</name>"),
              std::string::npos);
}

// The line colour depends on the id: transRedPoly gets the fixed 64000000 and not its own
// 7d0000ff, whereas OUTLINEPOLY draws its line in the colour it was given. The flag changes the
// fill element alone; the outline stays 1 in both cases.
TEST(KmlPieces, StyleLineColourFollowsTheOutlineIdAndFillTheFlag)
{
    EXPECT_EQ(Text(TPolyStyle{"transRedPoly", "7d0000ff", "1.5", true}),
              "<Style id=\"transRedPoly\">\n  <LineStyle>\n    <width>1.5</width>\n  <color>64000000</color>\n"
              "  </LineStyle>\n  <PolyStyle>\n    <color>7d0000ff</color>\n    <fill>1</fill>\n    <outline>1</outline>\n"
              "  </PolyStyle>\n</Style>\n");
    const std::string outline = Text(TPolyStyle{"OUTLINEPOLY", "50000000", "1.0", false});
    EXPECT_NE(outline.find("  <color>50000000</color>\n"), std::string::npos);
    EXPECT_NE(outline.find("    <fill>0</fill>\n    <outline>1</outline>\n"), std::string::npos);
}

// The call is cut to 14 characters, so N1CALL-123456789 becomes N1CALL-1234567 in the name, the
// snippet and the link alike.
TEST(KmlPieces, AprsLinkCutsTheCallAndEscapesTheQuery)
{
    const std::string text = Text(TAddAprs("N1CALL-123456789"));
    EXPECT_NE(text.find(" <name>APRS tracking: N1CALL-1234567</name>\n"), std::string::npos);
    EXPECT_NE(text.find(" <Snippet maxLines=\"2\">Tracking N1CALL-1234567</Snippet>\n"), std::string::npos);
    EXPECT_NE(text.find("?units=imperial&amp;call=N1CALL-1234567</href>\n"), std::string::npos);
    EXPECT_NE(text.find(" <refreshInterval>60</refreshInterval>\n"), std::string::npos);
    // Inside the query the call is percent-encoded instead of XML-escaped. An & written as &amp;
    // would turn back into & when the XML is read and would start a new parameter.
    EXPECT_NE(Text(TAddAprs("K1&<x>")).find("call=K1%26%3Cx%3E</href>"), std::string::npos);
}

TEST(KmlPieces, FilePiecesCopyLinksAndPointsOrOneEmptyLine)
{
    TTempFolder folder;
    // A file that cannot be read still yields one newline, so the surrounding document stays well
    // formed.
    EXPECT_EQ(Text(TAddGooglePath(folder / "missing.kml")), "\n");
    EXPECT_EQ(Text(TAddPlacemarksFromFile(folder / "missing.txt")), "\n");

    // The sample has a link spread over several lines and one on a single line, since both forms
    // must be copied, with a Folder and a Placemark around them that must be dropped.
    WriteFile(folder / "path.kml",
              "<kml><Document>\n<NetworkLink>\n  <name>leg 1</name>\n</NetworkLink>\n<Folder>skip</Folder>\n"
              "<NetworkLink><name>leg 2</name></NetworkLink>\n<Placemark/>\n</Document></kml>\n");
    EXPECT_EQ(Text(TAddGooglePath(folder / "path.kml")),
              "<NetworkLink>\n  <name>leg 1</name>\n</NetworkLink>\n<NetworkLink><name>leg 2</name></NetworkLink>\n");

    // Three lines must be passed over: the blank one, the one with too few items and the one whose
    // latitude is not a number. The last line shows that a run of spaces or a tab counts as one
    // separator.
    WriteFile(folder / "points.txt", "Fuel 30.1234 -97.5678\n\nshort 1\nBad<&> x 2\nStop&Go   31.5\t-98.25\n");
    // The input gives latitude first, but KML coordinates want longitude first, so 30.1234
    // -97.5678 is written as -97.5678,30.1234.
    EXPECT_EQ(Text(TAddPlacemarksFromFile(folder / "points.txt")),
              "  <Placemark>\n    <description>Fuel\n    </description>\n    <Point>\n      <coordinates>-97.5678,30.1234\n"
              "      </coordinates>\n    </Point>\n  </Placemark>\n"
              "  <Placemark>\n    <description>Stop&amp;Go\n    </description>\n    <Point>\n      <coordinates>-98.25,31.5\n"
              "      </coordinates>\n    </Point>\n  </Placemark>\n");
}

TEST(KmlPieces, DocumentOfEveryPieceReadsBackWithExpat)
{
    TTempFolder folder;
    WriteFile(folder / "points.txt", "Fuel 30.1234 -97.5678\nLunch 31 -98\n");
    WriteFile(folder / "path.kml", "<NetworkLink><name>leg</name><Link><href>a.kml</href></Link></NetworkLink>\n");
    std::ostringstream out;
    // The header has to come first and KmlDocumentEnd last, because the pieces between them write
    // neither the opening nor the closing of the document.
    out << TAddHeader("Route <1>.kml", true, true) << TAddAprs("N1CALL") << TAddGooglePath(folder / "path.kml")
        << TAddPlacemarksFromFile(folder / "points.txt");
    TPolyStyleList styles;
    AddCountyPolyStyles(styles);
    for (const auto& style : styles) out << style;
    out << TAddLegend("https://example.org/legend.png?a=1&b=2");
    KmlDocumentEnd(out);

    const TKmlRead kml = ReadKml(out.str());
    // Stop here if the parse failed: at() throws for an element that was not counted, which would
    // hide the parser's own message.
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    EXPECT_EQ(kml.rootNamespace, "http://www.opengis.net/kml/2.2");
    EXPECT_EQ(kml.counts.at("Placemark"), 2);
    EXPECT_EQ(kml.counts.at("Style"), 8);
    // One link is copied from path.kml, the other is written by the pieces themselves.
    EXPECT_EQ(kml.counts.at("NetworkLink"), 2);
    // The line break and six spaces belong to the text, because the closing coordinates tag stands
    // on the next line.
    EXPECT_EQ(kml.coordinates, (std::vector<std::string>{"-97.5678,30.1234\n      ", "-98,31\n      "}));
    // expat undoes the escaping, so the name and the address must come back exactly as they were
    // passed in. The order of the pieces makes the header's name the first and the legend's
    // address the last.
    EXPECT_EQ(kml.names.front(), "Route <1>.kml");
    EXPECT_EQ(kml.hrefs.back(), "https://example.org/legend.png?a=1&b=2");
}

// Each place needs its own escaping, and the functions are not interchangeable: XML text uses
// entities, CDATA splits its end mark, and script strings use backslashes.
TEST(WebText, OutsideTextIsMadeSafeWhereItLands)
{
    EXPECT_EQ(XmlText("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
    // A CDATA section cannot hold its own end mark, so the mark is divided: the first section
    // closes after ]] and a new one opens before the >.
    EXPECT_EQ(CdataText("x]]>y]]>"), "x]]]]><![CDATA[>y]]]]><![CDATA[>");
    // The angle brackets become \x3C and \x3E because an HTML parser ends a script element at
    // </script even inside a string.
    EXPECT_EQ(JsText("a\"b'c\\d</script>\n"), "a\\\"b\\'c\\\\d\\x3C/script\\x3E\\n");
    struct Case { const char* text; bool web; };
    // An address needs http or https in either letter case, something after the slashes and no
    // blank inside; blanks around it are tolerated.
    for (const Case& c : {Case{"http://a.org/x", true}, {" HTTPS://a.org ", true}, {"javascript:alert(1)", false},
                          {"ftp://a.org", false}, {"https://", false}, {"https://a .org", false}, {"page.php", false}})
        EXPECT_EQ(IsWebAddress(c.text), c.web) << c.text;
    std::vector<std::string> refused;
    // A refused text is also noted in the list, but a blank one counts as not given and leaves no
    // note.
    EXPECT_EQ(WebAddressOrNothing("data:text/html,x", &refused), "");
    EXPECT_EQ(WebAddressOrNothing("  ", &refused), "");
    EXPECT_EQ(refused, std::vector<std::string>{"data:text/html,x"});
}

TEST(KmlPieces, NameLineIsShortenedBeforeEscaping)
{
    // Each & grows to five characters. The 80 letters and the two tags take 93 of the 100, so one
    // &amp; still fits and a second would not. Cutting after escaping could leave half an entity
    // and break the XML.
    const std::string line = KmlNameLine(std::string(80, 'a') + "&&&&&&&&", 100);
    EXPECT_LE(line.size(), 100u);
    EXPECT_EQ(line.substr(line.size() - 12), "&amp;</name>");
    EXPECT_TRUE(ReadKml("<x>" + line + "</x>").wellFormed);
}

// Each outside address is a key of the client settings: changing the key changes what the next KML
// piece and page carry, and removing it brings back the neutral default.
TEST(KmlPieces, OutsideAddressesAreTheClientSettingsKeys)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // settings.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tovra-map-addresses-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // This must come before the first write, since ClientSettingsPath() is used to find the file.
    SetProgramFolderForTests(folder.string());
    const TMapAddresses defaults;
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the next MapAddresses() call reads the file.
    auto write = [&](const std::string& text) {
        std::ofstream(ClientSettingsPath(), std::ios::trunc) << text;
        // A file written twice within the clock's grain is still read again: its size differs.
    };
    write("APRS_HOME_URL=https://aprs.test/home\nAPRS_KML_FEED_URL=https://aprs.test/feed.kml\n"
          "APRS_SERVICE_NAME=Test APRS\nMAP_LEGEND_IMAGE_URL=https://legend.test/key.png\n"
          "MAP_SCRIPT_URL=https://script.test/maps.js\nPRODUCT_PAGE_URL=https://product.test/\n"
          "SCORE_REPORTING_URL=https://scores.test/\nCOUNTY_OUTLINE_SITE_URL=https://outlines.test/\n");
    const std::string aprs = Text(TAddAprs("N1CALL"));
    EXPECT_NE(aprs.find("<a href=\"https://aprs.test/home\">Test APRS</a>"), std::string::npos) << aprs;
    // The configured feed address is just the base; the query with units and call is added behind
    // it.
    EXPECT_NE(aprs.find("<href>https://aprs.test/feed.kml?units=imperial&amp;call=N1CALL</href>"), std::string::npos);
    EXPECT_NE(Text(TAddLegend(MapAddresses().LegendImage)).find("https://legend.test/key.png"), std::string::npos);
    const std::string page = Text(TAddPhpHeader("Title", "style.css", "Delaware", "https://party.test/", "KEY"));
    EXPECT_NE(page.find("<script src=\"https://script.test/maps.js?key=KEY\">"), std::string::npos) << page;
    EXPECT_NE(page.find("var tovraUrl = \"https://product.test/\";"), std::string::npos);
    EXPECT_EQ(MapAddresses().ScoreReportingSite, "https://scores.test/");
    EXPECT_EQ(MapAddresses().CountyOutlineSite, "https://outlines.test/");

    // The file is replaced, not extended, so every key from the first write is gone except the
    // script address, which has a new value.
    write("MAP_SCRIPT_URL=https://other-script.test/v2.js\n");
    EXPECT_NE(Text(TAddPhpHeader("Title", "style.css", "Delaware", "", "KEY")).find("https://other-script.test/v2.js?key="),
              std::string::npos);
    EXPECT_EQ(MapAddresses().AprsFeed, defaults.AprsFeed) << "a key taken out gives the default back";
    EXPECT_EQ(MapAddresses().ProductPage, defaults.ProductPage);

    // With no settings file at all the defaults apply too, just as for a single key left out.
    std::filesystem::remove(ClientSettingsPath());
    EXPECT_EQ(MapAddresses().MapScript, defaults.MapScript);
    // The folder setting outlives this test, so it is changed before the folder it names is
    // deleted.
    SetProgramFolderForTests("");
    std::filesystem::remove_all(folder);
}
