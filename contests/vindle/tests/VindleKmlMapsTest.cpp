// The KML maps over the demo party's Delaware: the QSO map records' KML as golden lines and the colour
// texts as one table; the log on a map from a fixture GPS log read back by expat (a placemark per QSO,
// polygons per ring, every style named, coordinates); hostile calls and links; the dialog's settings
// round trip and count note; the county highlight, the APRS fragment and the KML viewer and options
// dialogs through the modal hook; pictures of the five dialogs.
#include <algorithm>
#include <gtest/gtest.h>

#include <expat.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Aprstracks.h"
#include "contests/vindle/maps/Highlight.h"
#include "contests/vindle/maps/Kmloptions.h"
#include "contests/vindle/maps/Logonmap.h"
#include "contests/vindle/maps/Preplogonmap.h"
#include "contests/vindle/maps/Qsomaprecords.h"
#include "contestframework/KmlPieces.h"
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

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

template <class T>
std::vector<std::string> Written(const T& record)
{
    std::ostringstream out;
    out << record;
    return Lines(out.str());
}

// What expat reads of a KML document.
struct TKml {
    bool WellFormed = false;
    int Placemarks = 0, Polygons = 0, Points = 0, Folders = 0, NetworkLinks = 0;
    std::set<std::string> StyleIds;
    std::vector<std::string> StyleUrls, Coordinates, Names, Hrefs;
    std::string Text;  // every character of text, CDATA included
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
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<TState*>(data);
            const std::string element = name;
            s.open.push_back(element);
            s.chars.clear();
            if (element == "Placemark") ++s.kml.Placemarks;
            if (element == "Polygon") ++s.kml.Polygons;
            if (element == "Point") ++s.kml.Points;
            if (element == "Folder") ++s.kml.Folders;
            if (element == "NetworkLink") ++s.kml.NetworkLinks;
            for (int i = 0; attributes[i]; i += 2)
                if (element == "Style" && std::string(attributes[i]) == "id") s.kml.StyleIds.insert(attributes[i + 1]);
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<TState*>(data);
            const std::string element = name;
            if (element == "styleUrl") s.kml.StyleUrls.push_back(s.chars);
            if (element == "coordinates") s.kml.Coordinates.push_back(s.chars);
            if (element == "name") s.kml.Names.push_back(s.chars);
            if (element == "href") s.kml.Hrefs.push_back(s.chars);
            s.open.pop_back();
            s.chars.clear();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<TState*>(data);
        s.chars.append(text, static_cast<size_t>(length));
        s.kml.Text.append(text, static_cast<size_t>(length));
    });
    state.kml.WellFormed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return state.kml;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
    return text;
}

const std::string kFixtureLog = std::string(VINDLE_TEST_DATA) + "/kmlmaps/gpslog.txt";

// ---- records

TEST(KmlMapRecords, ColourTextsAndClasses)
{
    struct TCase {
        uint32_t colour;
        uint8_t alpha;
        const char *kml, *scheme;
    };
    const TCase cases[] = {
        {0x563412, 10, "0a563412", "00,12,34,56"},
        {0x0000FF, 40, "280000ff", "00,ff,00,00"},
        {0x0000FF, 150, "960000ff", "00,ff,00,00"},
        {0xFFFFFF, 0x78, "78ffffff", "00,ff,ff,ff"},
        {0x000000, 255, "ff000000", "00,00,00,00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kml);
        EXPECT_EQ(KmlColorText(c.colour, c.alpha), c.kml);
        EXPECT_EQ(SchemeColorText(c.colour), c.scheme);
        EXPECT_EQ(ColorFromSchemeText(c.scheme), c.colour);
    }
    EXPECT_EQ(ByteToHex(0xAB), "AB");
    EXPECT_EQ(ColorFromSchemeText("0a563412"), 0u);  // a KML text has no commas
    EXPECT_EQ(ColorFromSchemeText("00,1"), 0u);
    EXPECT_EQ(ColorFromSchemeText("00,1,zz,ff"), 0xFF0000u + 0x10u);  // a missing or odd digit counts 0

    TOverlayStyle style("KMLColor21", 0x563412, 10, 1.5);
    EXPECT_EQ(style.FillColorText(), "0a563412");
    EXPECT_EQ(style.LineColorText(), "ff000000");
    style.SetLineColor(0x563412);
    EXPECT_EQ(style.LineColorText(), "ff563412");
    EXPECT_EQ(style.ColorSchemeText(), "00,12,34,56");
    EXPECT_EQ(TQsoBalloonStyle("b", 0xFFFFFF, 0).BackgroundColorText(), "78ffffff");

    const std::pair<int, int> classes[] = {{-3, 0}, {0, 0}, {1, 1}, {10, 1}, {11, 2}, {30, 3}, {60, 6}, {61, 7}, {999, 7}};
    for (const auto& [count, colourClass] : classes) EXPECT_EQ(ColorClassOfCount(count), colourClass) << count;
    EXPECT_EQ(VisibleColorClasses(25, 8), 4);
    EXPECT_EQ(VisibleColorClasses(10, 8), 2);
    EXPECT_EQ(VisibleColorClasses(61, 2), 8);
    EXPECT_EQ(VisibleColorClasses(1, 5), 5);  // 0 or 1 leaves the buttons as they are
}

TEST(KmlMapRecords, GoldenLinesOfTheWriters)
{
    TOverlayStyle style("KMLColor1", 0x0000FF, 40, 1.5);
    EXPECT_EQ(Written(style), (std::vector<std::string>{
                                  "<Style id=\"KMLColor1\">", "  <LineStyle>", "    <width>1.5</width>",
                                  "    <color>ff000000</color>", "  </LineStyle>", "  <PolyStyle>",
                                  "    <color>280000ff</color> ", "    <fill>1</fill>", "    <outline>1</outline>",
                                  "  </PolyStyle>", "</Style>"}));
    EXPECT_EQ(Written(TQsoBalloonStyle("qso_balloon_style", 0xFFFFFF, 0x000000)),
              (std::vector<std::string>{"<Style id=\"Qso balloon style\">",
                                        "  <BalloonStyle id=\"qso_balloon_style\">", "    <bgColor>78ffffff</bgColor>",
                                        "      <textColor>78000000</textColor>", "    <text>", "        <![CDATA[",
                                        "          $[name]", "          $[description]", "        ]]>", "    </text>",
                                        "  </BalloonStyle>", "</Style>"}));

    const std::string line = "DE26,02/14/2026 15:04:05,From: K3MOB KEN (FM28),To: K1ABC 14025KHz CW,33.5S,65.4321W";
    const std::vector<std::string> plain = {"<Placemark>",
                                            "  <name>QSO with K1ABC</name>",
                                            "  <description>",
                                            "     <![CDATA[",
                                            "       <p>From: K3MOB in KEN county To: K1ABC</p>",
                                            "       <p> On 02/14/2026 at  15:04:05 on 14025KHz using CW</p>",
                                            "      ]]>",
                                            "  </description>",
                                            "  <Point>",
                                            "    <coordinates>-65.4321,-33.5000</coordinates>",
                                            "  </Point>",
                                            "</Placemark>"};
    EXPECT_EQ(Written(TQsoOnMap(line)), plain);
    std::vector<std::string> linked = plain;
    linked.insert(linked.begin() + 6, {"       <p>", "       <a", "       href=\"https://x.org/?a=1&amp;b=&quot;2&quot;\">",
                                       "        My &amp; &quot;log&quot;", "       </a>", "       </p>"});
    EXPECT_EQ(Written(TQsoOnMap(line, true, "My & \"log\"", "https://x.org/?a=1&b=\"2\"")), linked);

    TCountyOnMap county("Kent County=KEN");
    county.IncrementCount();
    county.AddQso(line);
    std::vector<std::string> folder = {"<Folder>", "  <name>County Kent County</name>", "  <description>KEN has 1 QSOs",
                                       "  </description>", "<open>0</open>"};
    folder.insert(folder.end(), plain.begin(), plain.end());
    folder.push_back("</Folder>");
    EXPECT_EQ(Written(county), folder);
    EXPECT_TRUE(county.MatchesAbbreviation("ken"));
    EXPECT_EQ(county.ColorClass(), 1);
    for (const char* bad : {"Kent County", "=KEN", "Kent="}) {
        TCountyOnMap unknown(bad);
        EXPECT_EQ(unknown.Name(), "Unknown") << bad;
        EXPECT_EQ(unknown.Abbreviation(), "Unkn") << bad;
    }
}

TEST(KmlMapRecords, GpsLogLinesShortAndLong)
{
    struct TCase {
        const char* line;
        const char *date, *station, *county, *remark, *worked, *mode;
        float latitude, longitude;
        bool hasPosition = true;
    };
    const TCase cases[] = {
        {"DE26,02/14/2026 15:04:05,From: K3MOB KEN (FM28),To: K1ABC 14025KHz CW,33.5S,65.4321W", "02/14/2026", "K3MOB",
         "KEN", "(FM28)", "K1ABC", "CW", -33.5f, -65.4321f},
        {"02/14/2026 15:04:05 From: K3MOB SUS To: W1AW 7040 PH 39.1N 75.5E", "02/14/2026", "K3MOB", "SUS", "", "W1AW",
         "PH", 39.1f, 75.5f},
        {"DE26,02/14/2026 15:04:05,From: K3MOB", "02/14/2026", "K3MOB", "", "", "", "", 0, 0, false},
        {"", "", "", "", "", "", "", 0, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        const TQsoOnMap q(c.line);
        EXPECT_EQ(q.Date, c.date);
        EXPECT_EQ(q.StationCall, c.station);
        EXPECT_EQ(q.County, c.county);
        EXPECT_EQ(q.Remark, c.remark);
        EXPECT_EQ(q.WorkedCall, c.worked);
        EXPECT_EQ(q.Mode, c.mode);
        EXPECT_FLOAT_EQ(q.Latitude, c.latitude);
        EXPECT_FLOAT_EQ(q.Longitude, c.longitude);
        EXPECT_EQ(q.HasPosition, c.hasPosition);
        std::ostringstream out;
        out << q;
        EXPECT_TRUE(ParseKml(out.str()).WellFormed);
    }
    EXPECT_EQ(TQsoOnMap(cases[0].line).LatitudeText, "-33.5000");
    EXPECT_EQ(CountyFieldOfLine("Name,Address1,Address2,Latitude,Longitude"), "");
}

// ---- the demo party

class TKmlMaps : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        vindletest::App();
        TVindleDemoParty::SetUp();
        maps = IncludeTrailingPathDelimiter(NormalizePath(State().Def.MapsFolder));
        fs::create_directories(State().Def.LogsFolder);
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
    }
    void TearDown() override
    {
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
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
    std::vector<std::string> shown;
    std::vector<TFileDialogRequest> requests;
    std::deque<std::string> answers;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TKmlMaps, LogOnAMapFromTheFixtureLog)
{
    TLogOnMapCounties counties;
    const auto countyList = CountyAbbrevList();
    ASSERT_EQ(countyList.size(), 3u);
    const auto count = CountLogQsos(kFixtureLog, countyList, 2, counties);
    ASSERT_TRUE(count);
    EXPECT_EQ(CountNote(*count), "There are 4 QSOs in 2 counties. Max number of QSOs in a county is 3.");
    EXPECT_EQ(CountLogQsos(kFixtureLog, countyList, 2, counties)->Qsos, 4);  // counted again, not twice
    const auto none = CountLogQsos(kFixtureLog, countyList, 0, counties);
    EXPECT_EQ(CountNote(*none), "There are 0 QSOs in 0 counties. Max number of QSOs in a county is 0.");
    EXPECT_FALSE(CountLogQsos(maps + "missing.txt", countyList, 2, counties));
    // A county field longer than an abbreviation is no abbreviation cut short.
    WriteFile(maps + "long.txt", "DE26,02/14/2026 15:04:05,From: K3MOB SUSSEX1 (FM28),To: K1ABC 14025KHz CW,38.7N,75.4W\n");
    EXPECT_EQ(CountLogQsos(maps + "long.txt", {"Sussex=SUSSEX"}, 2, counties)->Qsos, 0);

    TOverlayStyleList styles;
    for (size_t i = 0; i < 8; ++i) styles.push_back(std::make_unique<TOverlayStyle>(kColorClassStyles[i], 0xFF, 40, 1.5));
    TQsoBalloonStyle balloon("qso_balloon_style", 0xFFFFFF, 0);
    balloon.SetLink(true, "Scores & \"more\"", "https://scores.example.org/?c=K3MOB&y=2026");
    WriteFile(maps + "route.kml", "<kml><Document>\n<NetworkLink>\n<name>Route</name>\n</NetworkLink>\n<Folder/>\n</Document></kml>\n");
    WriteFile(maps + "empty.kml", "<kml><Document/></kml>\n");
    struct TCase {
        int overlay, folder;
        bool qsos;
        int polygons, points, folders, links;
    };
    const TCase cases[] = {
        {1, 0, true, 2, 5, 0, 1},   // counties in the log; every QSO line, the unknown county too
        {2, 0, false, 3, 0, 0, 1},  // all counties, no QSOs
        {2, 1, false, 3, 4, 2, 1},  // county folders whatever the QSO box says
        {0, 2, true, 0, 0, 0, 1},   // station folders: a whole document without QSOs
        {0, 1, true, 0, 0, 0, 1},   // no count with counties: no folder
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.overlay) + "/" + std::to_string(c.folder));
        messages.Clear();
        CountLogQsos(kFixtureLog, countyList, c.overlay, counties);
        TLogOnMapValues values;
        values.FileName = "LogOnMap_<&>.KML";
        values.GpsFile = kFixtureLog;
        values.OverlayChoice = c.overlay;
        values.FolderChoice = c.folder;
        values.IncludeQsos = c.qsos;
        values.IncludeSatRoute = values.IncludeSunRoute = true;
        values.SatRouteFile = maps + "route.kml";
        values.SunRouteFile = maps + "empty.kml";
        TVindleCountySource outlines(State().Geography.PolygonDirectory);
        const std::string path = maps + "out.kml";
        ASSERT_TRUE(WriteStreamedFile(path, [&](std::ostream& out) {
            WriteLogOnMapKml(out, values, balloon, styles, counties, outlines);
        }));
        const TKml kml = ParseKml(ReadFile(path));
        ASSERT_TRUE(kml.WellFormed);
        EXPECT_EQ(kml.Polygons, c.polygons);
        EXPECT_EQ(kml.Points, c.points);
        EXPECT_EQ(kml.Folders, c.folders);
        EXPECT_EQ(kml.NetworkLinks, c.links);
        EXPECT_EQ(kml.Names.front(), "LogOnMap_<&>.KML");
        for (const std::string& url : kml.StyleUrls) EXPECT_TRUE(kml.StyleIds.count(url.substr(1))) << url;
        EXPECT_EQ(messages.Texts(), c.folder == 2 ? std::vector<std::string>{"This feature is not yet implemented"}
                                                  : std::vector<std::string>{});
        if (c.overlay == 1) {
            EXPECT_EQ(kml.StyleUrls, (std::vector<std::string>{"#KMLColor1", "#KMLColor1"}));
            EXPECT_EQ(Trimmed(kml.Coordinates.back()), "-75.3000,38.6000");
            // The hostile call and the link stay text.
            EXPECT_NE(kml.Text.find("K9<b>&\"x"), std::string::npos);
            EXPECT_NE(kml.Text.find("href=\"https://scores.example.org/?c=K3MOB&amp;y=2026\""), std::string::npos);
        }
        if (c.overlay == 2 && c.folder == 0)
            EXPECT_EQ(kml.StyleUrls, (std::vector<std::string>{"#KMLColor1", "#KMLColorNoQso", "#KMLColor1"}));
    }
    // A county without a readable polygon file is left out; the document is still whole.
    fs::remove(fs::path(State().Geography.PolygonDirectory) / "SUS_Poly.txt");
    CountLogQsos(kFixtureLog, countyList, 2, counties);
    std::ostringstream out;
    TVindleCountySource outlines(State().Geography.PolygonDirectory);
    TLogOnMapValues values;
    values.OverlayChoice = 2;
    WriteLogOnMapKml(out, values, balloon, styles, counties, outlines);
    const TKml partial = ParseKml(out.str());
    EXPECT_TRUE(partial.WellFormed);
    EXPECT_EQ(partial.Polygons, 2);
}

TEST_F(TKmlMaps, LogOnAMapDialogWritesCountsAndKeepsItsScheme)
{
    const std::string gps = maps + "DefaultGPSLOG-2026-DE-QSO-PARTY.txt";
    fs::copy_file(kFixtureLog, gps);
    TLogOnMapSetup setup = LogOnMapSetupOfContest();
    // The map names each county as the county list writes it, blanks and all.
    EXPECT_NE(std::find(setup.CountyList.begin(), setup.CountyList.end(), "Kent County=KEN"), setup.CountyList.end())
        << ::testing::PrintToString(setup.CountyList);
    setup.DefaultGpsLog = gps;
    const std::string scheme = setup.SettingsFile;
    Then<TfmPrepareLogOnMap>([&](TfmPrepareLogOnMap& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Preparing KML for Log On A Map");
        EXPECT_EQ(f.ebGPSFile->text().toStdString(), gps);
        EXPECT_EQ(f.OverlayChoices->checkedId(), 1);
        EXPECT_EQ(f.pnFileNote->text().toStdString(),
                  "There are 4 QSOs in 2 counties. Max number of QSOs in a county is 3.");
        EXPECT_TRUE(f.ClassButtons[1]->isVisibleTo(&f));
        // Colours through the chooser, a transparency, choices and a link.
        answers = {"#ff0000", "#102030", "#00ff00", "#0000ff"};
        f.ClassButtons[7]->click();
        f.bnBoundaryColor->click();
        f.bnBalloonBackground->click();
        f.bnColorText->click();
        EXPECT_EQ(requests.back().Kind, TFileDialogKind::Colour);
        f.tbTransparency->setValue(40);
        f.OverlayChoices->button(2)->setChecked(true);
        f.FolderChoices->button(1)->setChecked(true);
        f.ckbLink->setChecked(true);
        f.ebLinkLabel->setText("My scores");
        f.ebLink->setText("https://scores.example.org/?a=1&b=2");
        f.ckbShowKML->setChecked(true);
        f.ckbIncludeSatRoute->setChecked(true);
        EXPECT_TRUE(f.bnBrowseSatRoute->isEnabled());
        f.bnPrepareClick();  // the route file is missing
        EXPECT_EQ(messages.LastText(), "Uncheck this option or specify a valid route link file");
        f.ckbIncludeSatRoute->setChecked(false);
        // Help > Publish Without Google Map API: a how-to the installation lacks is named, not passed over.
        f.PublishWithoutGoogleMapAPI1Click();
        EXPECT_EQ(messages.LastText(), "The document " + setup.HowToDocuments[0] + " is missing");
        Picture(f, "TfmPrepareLogOnMap.png");
        f.bnPrepareClick();
    });
    Then<TfmShowKML>([](TfmShowKML& f) { f.bnCloseClick(); });
    ShowPrepareLogOnMap(setup);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPrepareLogOnMap", "fmShowKML"}));
    const std::string saved = ReadFile(scheme);
    EXPECT_NE(saved.find("OVERLAY_COLOR_7=00,ff,00,00\nQSO_BALLOON_BGCOLOR=00,00,ff,00\nQSO_BALLOON_TXCOLOR=00,00,00,ff\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("LINE_COLOR=00,10,20,30\n"), std::string::npos);

    // Reopened: every colour, choice, the transparency and the link come back; Cancel writes the same file.
    Then<TfmPrepareLogOnMap>([&](TfmPrepareLogOnMap& f) {
        EXPECT_EQ(f.Colours[7], 0x0000FFu);
        EXPECT_EQ(f.Colours[8], 0x302010u);
        EXPECT_EQ(f.Colours[9], 0x00FF00u);
        EXPECT_EQ(f.Colours[10], 0xFF0000u);
        EXPECT_EQ(f.tbTransparency->value(), 40);
        EXPECT_EQ(f.ebTransparency->text().toStdString(), "40");
        EXPECT_EQ(f.OverlayChoices->checkedId(), 2);
        EXPECT_EQ(f.FolderChoices->checkedId(), 1);
        EXPECT_TRUE(f.ckbLink->isChecked());
        EXPECT_EQ(f.ebLinkLabel->text().toStdString(), "My scores");
        EXPECT_EQ(f.ebLink->text().toStdString(), "https://scores.example.org/?a=1&b=2");
        EXPECT_TRUE(f.ckbShowKML->isChecked());
        f.bnCancelClick();
    });
    ShowPrepareLogOnMap(setup);
    const std::string again = ReadFile(scheme);
    EXPECT_EQ(again.substr(again.find("RGOVERLAY")), saved.substr(saved.find("RGOVERLAY")));

    // A file of another contest's log, and unusable numbers, leave the opener's values.
    WriteFile(scheme, "GPSFILE=/elsewhere/NY-QSO-PARTY.txt\nRGOVERLAY=x\nFOLDER_OPTION=9\n");
    Then<TfmPrepareLogOnMap>([&](TfmPrepareLogOnMap& f) {
        EXPECT_EQ(f.ebGPSFile->text().toStdString(), gps);
        EXPECT_EQ(f.OverlayChoices->checkedId(), 1);
        EXPECT_EQ(f.FolderChoices->checkedId(), -1);
        EXPECT_EQ(f.tbTransparency->value(), 10);
        f.ebGPSFile->clear();
        f.bnPrepareClick();
        EXPECT_EQ(messages.LastText(), "Please specify a GPS file");
        f.bnCancelClick();
    });
    ShowPrepareLogOnMap(setup);

    std::string written;
    for (const auto& entry : fs::directory_iterator(maps))
        if (entry.path().filename().string().rfind("LogOnMap_", 0) == 0) written = entry.path().string();
    const TKml kml = ParseKml(ReadFile(written));
    ASSERT_TRUE(kml.WellFormed);
    EXPECT_EQ(kml.Polygons, 3);
    EXPECT_EQ(kml.Folders, 2);
    EXPECT_EQ(kml.Points, 4);
    EXPECT_NE(kml.Text.find("QSO with K9<b>&\"x"), std::string::npos);
}

TEST_F(TKmlMaps, LogOnMapFileThatCannotBeWrittenPreparesNothing)
{
    TLogOnMapSetup setup = LogOnMapSetupOfContest();
    setup.DefaultGpsLog = kFixtureLog;
    setup.OutputDirectory = maps + "no/such/folder";
    Then<TfmPrepareLogOnMap>([](TfmPrepareLogOnMap& f) {
        f.ckbShowKML->setChecked(true);
        f.bnPrepareClick();
        EXPECT_FALSE(f.Prepared);
    });
    ShowPrepareLogOnMap(setup);
    EXPECT_EQ(shown, std::vector<std::string>{"fmPrepareLogOnMap"});  // no viewer on a missing file
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.LastText().rfind("Cannot write " + NormalizePath(maps + "no/such/folder") + "/LogOnMap_", 0), 0u);
}

TEST_F(TKmlMaps, FindOpensTheScoreSiteSettingAndHelpTheDocuments)
{
    std::vector<std::string> opened;
    SetShellOpenHookForTests([&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    const std::string site = cfw::MapAddresses().ScoreReportingSite;
    const TLogOnMapSetup setup = LogOnMapSetupOfContest();
    fs::create_directories(State().Def.DocumentsFolder);
    for (const std::string& document : setup.HowToDocuments) WriteFile(document, "%PDF-1.4\n");
    Then<TfmPrepareLogOnMap>([](TfmPrepareLogOnMap& f) {
        f.bnFind->click();
        cfw::MapAddresses().ScoreReportingSite = "file:///etc/passwd";
        f.bnFind->click();  // only a web address is opened
        f.PublishWithoutGoogleMapAPI1->trigger();
        f.PublishUsingtheGoogleMapAPI1->trigger();
        f.bnCancelClick();
    });
    ShowPrepareLogOnMap(setup);
    cfw::MapAddresses().ScoreReportingSite = site;
    SetShellOpenHookForTests({});
    EXPECT_EQ(opened, (std::vector<std::string>{site, setup.HowToDocuments[0], setup.HowToDocuments[1]}));
    EXPECT_EQ(fs::path(setup.HowToDocuments[1]).filename(), "CreateLogsOnAMapPage.pdf");
}

TEST_F(TKmlMaps, HighlightTicksFromAFileAndWritesEveryCounty)
{
    const std::vector<std::string> names = {"Adams", "Baker", "Clark"};
    EXPECT_EQ(TicksFromNames(names, {"adams", "Baker ", "Nowhere"}), (std::vector<bool>{true, true, false}));

    WriteFile(maps + "chosen.txt", "kentcounty\nNowhere\n");
    int kent = -1;
    Then<TfmHighlightCounties>([&](TfmHighlightCounties& f) {
        ASSERT_EQ(f.cklbCounties->count(), 3);
        for (int i = 0; i < 3; ++i)
            if (f.cklbCounties->item(i)->text() == "KentCounty") kent = i;
        ASSERT_GE(kent, 0);
        answers = {maps + "chosen.txt"};
        f.bnBrowse->click();
        ASSERT_EQ(f.cklbChosen->count(), 1);
        EXPECT_EQ(f.cklbChosen->item(0)->text().toStdString(), "KentCounty");
        // Unticking under "Counties to Highlight" changes what is saved, not the KML.
        f.cklbChosen->item(0)->setCheckState(Qt::Unchecked);
        answers = {maps + "saved.txt", "#ff0000"};
        f.bnSaveTo->click();
        f.bnChoose->click();
        f.tbTransparency->setValue(150);
        f.ebDestination->setText(QString::fromStdString(maps + "highlight.kml"));
        Picture(f, "TfmHighlightCounties.png");
        f.bnPrepareKMLClick();
    });
    RunMenu("Highlight a Set of Counties on an Overlay");
    EXPECT_EQ(ReadFile(maps + "saved.txt"), "");
    const std::string text = ReadFile(maps + "highlight.kml");
    const TKml kml = ParseKml(text);
    ASSERT_TRUE(kml.WellFormed);
    EXPECT_EQ(kml.Polygons, 3);
    ASSERT_EQ(kml.StyleUrls.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kml.StyleUrls[static_cast<size_t>(i)], i == kent ? "#KMLColorHi" : "#KMLColorBg");
    EXPECT_NE(text.find("<color>960000ff</color> "), std::string::npos);
    EXPECT_NE(text.find("<color>ff000000</color>"), std::string::npos);
    EXPECT_EQ(messages.LastText(), "") << "the preparation is noted in the diagnostics, not in a box";

    // Nothing ticked and a destination that can't be written: one message, not prepared.
    messages.Clear();
    Then<TfmHighlightCounties>([&](TfmHighlightCounties& f) {
        f.ebDestination->setText(QString::fromStdString(maps + "no/such/x.kml"));
        f.bnPrepareKMLClick();
    });
    RunMenu("Highlight a Set of Counties on an Overlay");
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Cannot write " + maps + "no/such/x.kml"}));
}

TEST_F(TKmlMaps, AprsFragmentAndItsDialog)
{
    WriteFile(maps + "path.kml", "<kml>\n<NetworkLink>\n<name>One</name>\n</NetworkLink>\nnoise\n"
                                 "<NetworkLink><name>Two</name></NetworkLink>\n</kml>\n");
    auto fragment = [](const std::vector<TAprsTrack>& tracks) {
        std::ostringstream out;
        WriteAprsFragment(out, tracks);
        return out.str();
    };
    struct TCase {
        std::vector<TAprsTrack> tracks;
        int links;
        int blankLines;
    };
    const std::string path = maps + "path.kml";
    const TCase cases[] = {
        {{{"K3MOB-9", ""}}, 1, 1},
        {{{"K3MOB", path}}, 2, 1},
        {{{"K3MOB-9", path}, {" ", maps + "missing.kml"}, {"W1<&>-1", ""}}, 4, 3},
        {{}, 0, 0},
    };
    for (const TCase& c : cases) {
        const std::string text = fragment(c.tracks);
        SCOPED_TRACE(text);
        const TKml kml = ParseKml("<w>" + text + "</w>");
        EXPECT_TRUE(kml.WellFormed);
        EXPECT_EQ(kml.NetworkLinks, c.links);
        int blanks = 0;
        for (const std::string& line : Lines(text)) blanks += line == " " ? 1 : 0;
        EXPECT_EQ(blanks, c.blankLines);
    }
    const TKml hostile = ParseKml("<w>" + fragment({{"W1<&>-1", ""}}) + "</w>");
    EXPECT_EQ(hostile.Names.front(), "APRS tracking: W1<&>-1");
    EXPECT_NE(hostile.Hrefs.front().find("call=W1%3C%26%3E-1"), std::string::npos);

    Then<TfmDefineAprsTracks>([&](TfmDefineAprsTracks& f) {
        f.ebAprsID->setText("K3MOB-9");
        answers = {path};
        f.bnBrowse->click();
        EXPECT_EQ(requests.back().Title, "Locating a Source File Defining a Google Map Path");
        f.bbAdd->click();
        EXPECT_TRUE(f.ebAprsID->text().isEmpty());
        ASSERT_EQ(f.lvAprsTracks->topLevelItemCount(), 1);
        EXPECT_EQ(f.lvAprsTracks->topLevelItem(0)->text(1).toStdString(), path);
        Picture(f, "TfmDefineAprsTracks.png");
        f.bnApplyClick();
    });
    std::string written;
    ASSERT_TRUE(DefineAprsTracks(maps, maps, written));
    EXPECT_EQ(written, maps + "zzTempAprsKml.txt");
    EXPECT_EQ(ParseKml("<w>" + ReadFile(written) + "</w>").NetworkLinks, 3);

    // Close writes nothing; Apply with an empty list writes an empty file.
    fs::remove(written);
    Then<TfmDefineAprsTracks>([](TfmDefineAprsTracks& f) { f.bnCloseClick(); });
    EXPECT_FALSE(DefineAprsTracks(maps, maps, written));
    EXPECT_FALSE(fs::exists(maps + "zzTempAprsKml.txt"));
    Then<TfmDefineAprsTracks>([](TfmDefineAprsTracks& f) { f.bnApplyClick(); });
    EXPECT_TRUE(DefineAprsTracks(maps, maps, written));
    EXPECT_EQ(ReadFile(written), "");
}

TEST_F(TKmlMaps, ViewerAsksBeforeLosingChanges)
{
    const std::string path = maps + "view.kml";
    WriteFile(path, "<kml>\r\n<Document/>\r\n</kml>\r\n");
    Then<TfmShowKML>([](TfmShowKML& f) {
        EXPECT_EQ(f.moShowKML->toPlainText().toStdString(), "<kml>\n<Document/>\n</kml>");
        EXPECT_FALSE(f.Changed);
        Picture(f, "TfmShowKML.png");
        f.bnCloseClick();
    });
    ShowKmlFile(path);
    EXPECT_EQ(messages.Count(), 0u);

    for (const TMsgResult answer : {mrNo, mrYes}) {
        messages.Clear();
        messages.ExpectMessage("You made changes, do you want to save them?", answer);
        Then<TfmShowKML>([](TfmShowKML& f) {
            f.moShowKML->appendPlainText("<!-- note -->");
            f.bnCloseClick();
        });
        ShowKmlFile(path);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"You made changes, do you want to save them?"});
        EXPECT_EQ(messages.Captions(), std::vector<std::string>{"Warning"});
        EXPECT_EQ(ReadFile(path).find("note") != std::string::npos, answer == mrYes);
    }
    messages.Clear();
    Then<TfmShowKML>([](TfmShowKML& f) {
        f.moShowKML->appendPlainText("<!-- saved -->");
        f.bnSaveClick();
    });
    ShowKmlFile(path);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_NE(ReadFile(path).find("<!-- saved -->\n"), std::string::npos);

    // An unreadable file: one message, an empty view that is never written back.
    const std::string missing = maps + "missing.kml";
    Then<TfmShowKML>([](TfmShowKML& f) {
        f.moShowKML->appendPlainText("typed");
        f.bnSaveClick();
    });
    ShowKmlFile(missing);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The KML file " + missing + " could not be read"});
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TKmlMaps, OptionsDialogAnswersTheRoutePlannerAndTheCrossingEditor)
{
    const TKmlDayControls days[] = {DayControlsOf(TKmlDays::BothDays), DayControlsOf(TKmlDays::SaturdayOnly),
                                    DayControlsOf(TKmlDays::SundayOnly), DayControlsOf(TKmlDays::NoDays)};
    EXPECT_TRUE(days[0].SundayEnabled && days[0].SundayFirstSelected && days[0].LastSaturdayEnabled);
    EXPECT_FALSE(days[1].SundayEnabled || days[1].LastSaturdayEnabled);
    EXPECT_TRUE(days[2].SundayEnabled && !days[2].LastSaturdayEnabled);
    EXPECT_FALSE(days[3].SundayEnabled);

    TRouteKmlSetup route;
    route.routeCounties = {"KentCounty", "SussexCounty"};
    route.mapsDirectory = maps;
    Then<TfmPrepareKML>([&](TfmPrepareKML& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Setting KML File Parameters");
        EXPECT_FALSE(f.ckbIncludeCtyPoly->isEnabled());
        EXPECT_TRUE(f.ckbAlsoLastSat->isChecked());
        EXPECT_EQ(f.ebDirectory->text().toStdString(), maps);
        f.ebCallSign->setText("ABC");
        EXPECT_EQ(f.ebFileName->text().toStdString(), "ABC.kml");
        f.rbBothDays->click();
        EXPECT_EQ(f.cbSundayStart->currentIndex(), 0);
        f.cbSundayStart->setCurrentIndex(1);
        f.ckbAlsoLastSat->setChecked(true);
        f.rbSatOnly->click();
        EXPECT_EQ(f.cbSundayStart->currentIndex(), -1);
        EXPECT_FALSE(f.ckbAlsoLastSat->isChecked());
        f.rbBothDays->click();
        f.cbSundayStart->setCurrentIndex(1);
        f.ckbIncludeAprs->setChecked(true);
        f.ebAprsCallSign->setText("K3MOB-9 K3MOB-7 W1AW-1");
        f.ckbPlannedPath->setChecked(true);
        f.ebPathFile->setText(QString::fromStdString(maps + "none.kml"));
        f.ckbShowKML->setChecked(true);
        Picture(f, "TfmPrepareKML.png");
        f.bnPrepareClick();
    });
    const auto options = AskRouteKmlOptions(route);
    ASSERT_TRUE(options);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The specified path file does not exist"});
    EXPECT_EQ(options->callSign, "ABC");
    EXPECT_EQ(options->days, TRouteKmlOptions::BothDays);
    EXPECT_EQ(options->sundayStartRow, 1);
    EXPECT_EQ(options->aprsCall, "K3MOB-9 K3M");  // 11 characters
    EXPECT_TRUE(options->showKml);

    // Cancel and Escape confirm nothing.
    Then<TfmPrepareKML>([](TfmPrepareKML& f) { f.bnCloseClick(); });
    EXPECT_FALSE(AskRouteKmlOptions(route));
    Then<TfmPrepareKML>([](TfmPrepareKML& f) { f.reject(); });
    EXPECT_FALSE(AskRouteKmlOptions(route));

    TCrossingKmlSetup crossing;
    crossing.SundayChoices = {"A-B US1", "B-C US2"};
    crossing.MapsDirectory = maps;
    Then<TfmPrepareKML>([](TfmPrepareKML& f) {
        EXPECT_TRUE(f.ckbAlsoLastSat->isHidden());
        EXPECT_TRUE(f.ckbIncludeCtyPoly->isChecked());
        f.ebCallSign->setText("K3MOB");
        f.ebAssocCall->setText("K3MOB/M");
        f.ckbCrossings->setChecked(true);
        f.rbNoDay->click();
        f.bnPrepareClick();
    });
    const auto values = AskCrossingKmlValues(crossing);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->FileName, "K3MOB.kml");
    EXPECT_EQ(values->CallSign, "K3MOB/M");
    EXPECT_EQ(values->Days, TCrossingKmlValues::NoDay);
    EXPECT_TRUE(values->Polygons && values->Crossings);
}

}  // namespace
