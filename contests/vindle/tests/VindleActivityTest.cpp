// The activity web site over the demo party's Delaware: the import, schedule conversion, revisions and
// county needs as tables; the web-site and map-tracker runs on a fixture activity source, every file
// read back by its reader (expat, a CSV split, libxml2's HTML parser, php -l); retention among foreign
// files; the dialogs' settings round trips, the activity KML dialog and the mobiles' links through the
// modal hook and the tools menu; pictures of the dialogs.
#include <gtest/gtest.h>

#include <expat.h>
#include <libxml/HTMLparser.h>

#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Activityforms.h"
#include "contests/vindle/maps/Activitysource.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "platform/ui/RowScrollBox.h"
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

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// What expat reads of a KML document: placemarks, and whether every outline comes after them.
struct TKml {
    bool WellFormed = false;
    int Placemarks = 0, Outlines = 0;
    bool OutlinesAfterPlacemarks = true;
    std::string Name, Text, Namespace;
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
            for (int i = 0; s.open.empty() && attributes[i]; i += 2)
                if (std::string(attributes[i]) == "xmlns") s.kml.Namespace = attributes[i + 1];
            s.open.push_back(name);
            s.chars.clear();
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<TState*>(data);
            const std::string element = name;
            if (element == "name" && s.open.size() == 3 && s.kml.Name.empty()) s.kml.Name = s.chars;
            s.open.pop_back();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<TState*>(data);
        s.chars.append(text, static_cast<size_t>(length));
        s.kml.Text.append(text, static_cast<size_t>(length));
    });
    state.kml.WellFormed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    // Placemarks and outlines told apart by their style: the outlines use "#outlinePoly".
    size_t at = 0;
    bool outlineSeen = false;
    while ((at = text.find("<Placemark", at)) != std::string::npos) {
        const size_t end = text.find("</Placemark>", at);
        const bool outline = text.substr(at, end - at).find("#outlinePoly") != std::string::npos;
        if (outline) {
            ++state.kml.Outlines;
            outlineSeen = true;
        } else {
            ++state.kml.Placemarks;
            if (outlineSeen) state.kml.OutlinesAfterPlacemarks = false;
        }
        at = end;
    }
    return state.kml;
}

int RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> FileNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// ---- tables

TEST(ActivityImport, LinesBecomeActivitySourceLines)
{
    const std::pair<const char*, const char*> cases[] = {
        {"sun,k3abc,anything,mixed,mobile,KENT", "K3ABC/m(SUN-MIX)=Kent"},
        {"SAT,W3XYZ/M,x,CW,Mobile,NEW-CASTLE,SUSSEX", "W3XYZ/M(SAT-CW)=NewCastle,Sussex"},
        {"FRI,n3q,x,SSB,fixed,SAINT-LUCIE", "N3Q(SSB)=St.Lucie"},
        {"Sat,n3q,x,rtty,fixed,MIAMI-DADE", "N3Q(SAT-Dade"},
        {"sat,,,k3abc,x,ssb,fixed,KENT", "K3ABC(SAT-SSB)=Kent"},  // two commas count as one
        {"   ", ""},
        {"", ""},
        {"SAT,K3ABC,x,CW", ""},  // fewer than five fields
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ConvertActivityImportLine(line), expected);
    }
}

TEST(ActivitySchedules, LinesOfTheDay)
{
    const std::vector<std::string> lines = {
        "a,b,c,KEN,K3ABC,mobile,mixed,1500,1600",  // mobile: "/m" added
        "a,b,c,SUS,K3ABC/m,Mobile,CW,0900,1000",   // already marked
        "a,b,c,NCC,W3XYZ,Fixed,PHONE,1200,1300",   // mode cut to three letters
        "a,,b,c,NCC,W3XYZ,Fixed,SSB,1200,1300",    // two commas count as one
        "a,b,c,KEN,notacall,Fixed,SSB,1200,1300",  // field 5 is no call sign
        "a,b,c,KEN,K3ABC,mobile,SSB,1200",         // field 9 missing
        "",
    };
    EXPECT_EQ(ConvertScheduleLines(lines, "SAT"),
              (std::vector<std::string>{"KEN,K3ABC/m(SAT-MIX),1500-1600", "SUS,K3ABC/m(SAT-CW),0900-1000",
                                        "NCC,W3XYZ(SAT-PHO),1200-1300", "NCC,W3XYZ(SAT-SSB),1200-1300"}));
    EXPECT_EQ(ConvertScheduleLines({"1,2,3,KEN,KA3ABCDEFG,mobile,CW,1,2"}, "SUN"),
              std::vector<std::string>{"KEN,KA3ABCDEFG/m(SUN-CW),1-2"});

    const fs::path folder = fs::temp_directory_path() / ("activity_skeds_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string output = (folder / "SatEtoSked.csv").string();
    WriteFile(output, "earlier\n");
    EXPECT_TRUE(ConvertScheduleFile((folder / "missing.csv").string(), output, "SAT"));
    EXPECT_EQ(ReadFile(output), "earlier\n");  // a missing schedule leaves the earlier output
    WriteFile((folder / "sked.csv").string(), "a,b,c,KEN,K3ABC,mobile,mixed,1500,1600\r\n");
    EXPECT_TRUE(ConvertScheduleFile((folder / "sked.csv").string(), output, "SAT"));
    EXPECT_EQ(ReadFile(output), "KEN,K3ABC/m(SAT-MIX),1500-1600\n");
    fs::remove_all(folder);
}

TEST(ActivityRevisions, RevisionOfAFileName)
{
    const std::pair<const char*, int> cases[] = {
        {"DEQP-2026-Activity-SAT-CW-12.kml", 12}, {"DEQP-2026-K3ABC-3.kml", 3},
        {"DEQP-2026-Activity-WKD-ALL-0.kml", 0},  {"DEQP-2026-Activity-SAT-CW-12.KML", -1},
        {"Other-Activity-SAT-CW-12.kml", -1},     {"DEQP-2026-Activity-SAT-CW-x.kml", -1},
        {"DEQP-2026-notes.kml", -1},              {"DEQP-2026-Activity-SAT-CW-12.kml.bak", -1},
        {"DEQP-2026-7.txt", -1},
    };
    for (const auto& [name, revision] : cases) EXPECT_EQ(RevisionOfFile(name, "DEQP-2026-"), revision) << name;
    EXPECT_EQ(RevisionPrefix("DEQP-2026-<Day>-<Mode>-<RevNum>.KML"), "DEQP-2026-");
    EXPECT_EQ(NextRevision({}, "DEQP-2026-"), 0);
    EXPECT_EQ(NextRevision({"/x/readme.txt"}, "DEQP-2026-"), 1);
    EXPECT_EQ(NextRevision({"/x/DEQP-2026-Activity-SAT-CW-4.kml", "/x/DEQP-2026-K3A-9.KML"}, "DEQP-2026-"), 5);
    const std::pair<const char*, int> retention[] = {{"ALL", 0}, {"1", 1}, {" 5 ", 5}, {"7", 0}, {"", 0}};
    for (const auto& [entry, keep] : retention) EXPECT_EQ(RetentionOf(entry), keep) << entry;
}

TEST(ActivityRevisions, RetentionRemovesOnlyTheRunsOldFiles)
{
    const fs::path folder = fs::temp_directory_path() / ("activity_revs_" + std::to_string(getpid()));
    fs::create_directories(folder / "sub");
    const std::vector<std::string> names = {
        "DEQP-2026-Activity-SAT-ALL-3.kml", "DEQP-2026-Activity-SAT-ALL-4.kml", "DEQP-2026-Activity-SAT-ALL-5.kml",
        "DEQP-2026-K3ABC-3.kml",            "Other-Activity-SAT-ALL-1.kml",     "DEQP-2026-Activity-SAT-ALL-2.KML",
        "map-1.kml",                         "DEQP-2026-MixModeTabular.csv"};
    for (const std::string& name : names) WriteFile((folder / name).string(), "x");
    WriteFile((folder / "sub" / "DEQP-2026-Activity-SAT-ALL-1.kml").string(), "x");
    const auto files = CollectOutputFiles(folder.string());
    EXPECT_EQ(files.size(), names.size());  // the subfolder's files are not listed
    EXPECT_EQ(NextRevision(files, "DEQP-2026-"), 6);
    EXPECT_TRUE(RemoveOldRevisions(files, "DEQP-2026-", 0).empty());
    EXPECT_TRUE(RemoveOldRevisions(files, "DEQP-2026-", 5).empty());  // bound 1: nothing below it
    EXPECT_EQ(RemoveOldRevisions(files, "DEQP-2026-", 2).size(), 2u);
    std::set<std::string> kept(names.begin(), names.end());
    kept.erase("DEQP-2026-Activity-SAT-ALL-3.kml");
    kept.erase("DEQP-2026-K3ABC-3.kml");
    kept.insert("sub");
    EXPECT_EQ(FileNames(folder.string()), kept);
    EXPECT_TRUE(fs::exists(folder / "sub" / "DEQP-2026-Activity-SAT-ALL-1.kml"));
    fs::remove_all(folder);
}

TEST(CountyNeeds, NormalisedFileBalloonsAndNeedsTexts)
{
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    messages.ExpectMessage("ERROR:No county with this name -- check spelling Nowhere", mrOk, 2);
    const std::vector<std::string> counties = {"New Castle", "Kent", "Sussex"};
    const fs::path folder = fs::temp_directory_path() / ("activity_needs_" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct TCase {
        const char* input;
        bool byCounties;
        std::vector<std::string> lines;
        size_t messages;
    };
    const TCase cases[] = {
        {"K3ABC=Kent,sussex\n", false, {"New Castle=", "Kent=K3ABC", "Sussex=K3ABC"}, 0},
        {"kent,W3B(Sat),k3a(Both)\nKent=K3A(Both)\n", true, {"New Castle=", "Kent=k3a(Both) W3B(Sat)", "Sussex="}, 0},
        {"Nowhere=A1A,B1B,C1C\n", true, {"New Castle=", "Kent=", "Sussex="}, 3},
        {" Sussex =N3X\n\n", true, {"New Castle=", "Kent=", "Sussex=N3X"}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.input);
        messages.Clear();
        const std::string input = (folder / "in.txt").string(), output = (folder / "zzTempNeeds.txt").string();
        WriteFile(input, c.input);
        fs::remove(output);
        ASSERT_TRUE(BuildCountyStationFile(counties, input, output, c.byCounties));
        EXPECT_EQ(Lines(ReadFile(output)), c.lines);
        EXPECT_EQ(messages.Count(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(messages.LastText(), "ERROR:No county with this name -- check spelling Nowhere");
        }
    }
    fs::remove_all(folder);

    struct TBalloon {
        const char* entry;
        int count;
        std::vector<std::string> rows;
    };
    const TBalloon balloons[] = {
        {"K3A(Both) W3B(Sat)", 2, {"<TR><TD>K3A</TD><TD>Both</TD></TR>", "<TR><TD>W3B</TD><TD>Sat</TD></TR>"}},
        {"K3A", 0, {"<TR><TD>K3A</TD><TD> </TD></TR>"}},
        {"", 0, {}},
        {"K<3>(a&b)", 1, {"<TR><TD>K&lt;3&gt;</TD><TD>a&amp;b</TD></TR>"}},
    };
    for (const TBalloon& b : balloons) {
        SCOPED_TRACE(b.entry);
        std::string text;
        EXPECT_EQ(ActiveStationsBalloon(b.entry, true, text, 1200), b.count);
        std::string expected = "  <description><![CDATA[<TABLE BORDER=\"1\"><TR><TH><b>Station...</b></TH><TH><b>Info..."
                               "</b></TH></TR>";
        for (const std::string& row : b.rows) expected += row;
        EXPECT_EQ(text, expected + "</TABLE>]]></description>");
    }
    // A table too long for its balloon keeps its rows that fit and is closed.
    std::string many, text;
    for (int i = 0; i < 100; ++i) many += "K3A" + std::to_string(i) + "(info) ";
    ActiveStationsBalloon(many, false, text, 1200);
    EXPECT_LE(text.size(), 1200u);
    EXPECT_EQ(text.substr(text.size() - 25), "</TABLE>]]></description>");
    EXPECT_EQ(CountyNeedsText("K3A W3B&C", text, 1200), 2);
    EXPECT_EQ(text, "Stns:K3A W3B&amp;C");
    EXPECT_EQ(CountyNeedsText("K3A W3B&C", text, 14), 2);
    EXPECT_EQ(text, "Stns:K3A W3B");  // no half entity at the cut
}

// ---- the runs and dialogs over the demo party

class TActivitySite : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        vindletest::App();
        TVindleDemoParty::SetUp();
        out = home + "/site/";
        fs::create_directories(out);
        counties = CountyAbbrevList();
        ASSERT_EQ(counties.size(), 3u);
        for (const std::string& entry : counties) names.push_back(entry.substr(0, entry.find('=')));
        SetShowModalHookForTests([this](TForm* form) {
            shown.push_back(form->objectName().toStdString());
            for (auto it = steps.begin(); it != steps.end(); ++it)
                if (it->first == shown.back()) {
                    auto step = it->second;
                    steps.erase(it);
                    step(form);
                    return static_cast<int>(mrNone);
                }
            return UnexpectedForm(form);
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
    void When(const char* name, std::function<void(Form&)> work)
    {
        steps.emplace_back(name, [work](TForm* form) {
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
    // The start of every file name of a run: the short name and the year.
    static std::string Prefix() { return State().Def.ContestShortName + "-" + FormatDateTime("yyyy", NowLocal()) + "-"; }
    static void Picture(QWidget& form, const char* name)
    {
        form.grab().save(QString::fromStdString(vindletest::Pictures() + "/" + name));
    }
    // Two mobiles and a fixed station over both days, CW, SSB and mixed.
    std::string WriteSource(bool sunday = true)
    {
        std::string text = "K3MOB/m(SAT-MIX)=" + names[0] + "," + names[1] + "\n" +  //
                           "W3FIX(SAT-CW)=" + names[2] + "\n" +                         //
                           "N3ROV/M(SAT-SSB)=" + names[1] + "\n";
        if (sunday) text += "K3MOB/m(SUN-CW)=" + names[2] + "\n" + "W3FIX(SUN-SSB)=" + names[0] + "\n";
        const std::string path = home + "/activity.txt";
        WriteFile(path, text);
        return path;
    }
    TActivitySiteValues SiteValues(const std::string& source, bool sunday, int revision)
    {
        TActivitySiteValues v;
        v.activityFile = source;
        v.outputDirectory = out;
        v.baseKmlName = "DEQP-2026-<Day>-<Mode>-<RevNum>.KML";
        v.saturday = true;
        v.sunday = sunday;
        v.revision = revision;
        v.phpFile = "map.php";
        v.htmlFile = "index.html";
        v.title = "Delaware activity";
        v.serverAddress = "www.example.org/de";
        v.partyHomePage = "https://example.org/deqp";
        return v;
    }
    std::string out;
    std::vector<std::string> counties, names;
    std::vector<std::pair<std::string, std::function<void(TForm*)>>> steps;
    std::vector<std::string> shown;
    std::vector<TFileDialogRequest> requests;
    std::deque<std::string> answers;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TActivitySite, TwoDayRunWritesEveryFileOfOneRevision)
{
    TVindleCountySource source(State().Geography.PolygonDirectory);
    cfw::TMapReport report;
    PrepareActivitySiteFiles(SiteValues(WriteSource(), true, 7), home + "/ContestDefns/MobileLinks.rst", "DEQP", counties,
                             source, {}, report);
    EXPECT_TRUE(report.empty()) << report.front();
    const std::set<std::string> files = FileNames(out);
    const char* views[] = {"WKD-ALL", "WKD-CW", "WKD-SSB", "SAT-ALL", "SAT-CW", "SAT-SSB", "SUN-ALL", "SUN-CW", "SUN-SSB"};
    for (const char* view : views) {
        const std::string name = std::string("DEQP-2026-Activity-") + view + "-7.kml";
        ASSERT_TRUE(files.count(name)) << name;
        const TKml kml = ParseKml(ReadFile(out + name));
        EXPECT_TRUE(kml.WellFormed) << name;
        EXPECT_EQ(kml.Name, name);
        EXPECT_EQ(kml.Namespace, "http://earth.google.com/kml/2.1");
        EXPECT_EQ(kml.Placemarks, 3) << name;  // one per county of the demo's rings
    }
    for (const char* csv : {"MixModeTabular.csv", "CwoModeTabular.csv", "PhoModeTabular.csv"}) {
        const std::string name = "DEQP-" + FormatDateTime("yyyy", NowLocal()) + "-" + csv;
        ASSERT_TRUE(files.count(name)) << name;
        const auto lines = Lines(ReadFile(out + name));
        ASSERT_EQ(lines.size(), 2u + counties.size()) << name;
        EXPECT_EQ(lines[0].rfind("[Last revised: ", 0), 0u);
        EXPECT_EQ(lines[1], "County,Abbrev,IsAvailable,Opportunities,Saturday Stations,Sunday Stations");
        for (size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i]).size(), 6u) << lines[i];
    }
    for (const char* mobile : {"DEQP-2026-K3MOB-7.kml", "DEQP-2026-N3ROV-7.kml"}) {
        ASSERT_TRUE(files.count(mobile)) << mobile;
        EXPECT_TRUE(ParseKml(ReadFile(out + mobile)).WellFormed) << mobile;
    }
    // One revision throughout, and nothing else beside the two pages.
    for (const std::string& name : files) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".kml") {
            EXPECT_EQ(RevisionOfFile(name, "DEQP-2026-"), 7) << name;
        }
    }
    EXPECT_EQ(files.size(), 9u + 3u + 2u + 2u);
    htmlDocPtr doc = htmlReadFile((out + "index.html").c_str(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = xmlDocGetRootElement(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(root->name)), "html");
    xmlFreeDoc(doc);
    std::string said;
    EXPECT_EQ(RunCommand("php -l " + out + "map.php", &said), 0) << said;
    const std::string php = ReadFile(out + "map.php");
    EXPECT_NE(php.find("DEQP-2026-Activity-SUN-SSB-7.kml"), std::string::npos);
    EXPECT_NE(php.find("https://example.org/deqp"), std::string::npos);
}

TEST_F(TActivitySite, OneDayRunsAndARunWithoutDays)
{
    TVindleCountySource source(State().Geography.PolygonDirectory);
    cfw::TMapReport report;
    PrepareActivitySiteFiles(SiteValues(WriteSource(false), false, 0), "", "DEQP", counties, source, {}, report);
    std::set<std::string> kml, other;
    for (const std::string& name : FileNames(out)) (name.find("Activity-") != std::string::npos ? kml : other).insert(name);
    EXPECT_EQ(kml, (std::set<std::string>{"DEQP-2026-Activity-SAT-ALL-0.kml", "DEQP-2026-Activity-SAT-CW-0.kml",
                                          "DEQP-2026-Activity-SAT-SSB-0.kml"}));
    EXPECT_EQ(other, (std::set<std::string>{"DEQP-2026-K3MOB-0.kml", "DEQP-2026-N3ROV-0.kml", "index.html", "map.php"}));

    fs::remove_all(out);
    fs::create_directories(out);
    TActivitySiteValues none = SiteValues(WriteSource(false), false, 0);
    none.saturday = false;
    PrepareActivitySiteFiles(none, "", "DEQP", counties, source, {}, report);
    PrepareMapTrackerKml(none, counties, source, report);
    EXPECT_TRUE(FileNames(out).empty());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(TActivitySite, SettingsRoundTripAndRetentionEntries)
{
    TfmPrepActivitySite site;
    int n = 0;
    for (QLineEdit* edit : site.findChildren<QLineEdit*>())
        if (!edit->isReadOnly()) edit->setText(QString("value%1").arg(++n));
    site.ckbIncludeSkeds->setChecked(true);
    site.ckbIncludeAprs->setChecked(true);
    site.ckbIncludeOtherLinks->setChecked(true);
    site.cbRetain->setCurrentText("3");
    const std::string path = home + "/PrepWebSite.rst";
    ASSERT_TRUE(site.SaveSettings(path));
    std::vector<std::string> keys;
    for (const std::string& line : Lines(ReadFile(path))) keys.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "ACTIVITY_SOURCE", "SAT_ETOSKEDS_FILE", "SUN_ETOSKEDS_FILE", "OUTPUT_DIRECTORY", "PHP_SCRIPT_FILE",
                        "GMAP_APIKEY", "HTML_FILE", "WEBPAGE_TITLE", "WEBPAGE_DESC", "WEBPAGE_KEYWORDS",
                        "WEBPAGE_STYLESHEET", "WEBSERVER_URL", "QSOPARTY_URL", "BANNER_URL", "ROADINFO_URL",
                        "APRS_MAP_URL", "MAP_TRACKER_URL", "RETAIN_REVS", "INCLUDE_ETOSKEDS", "INCLUDE_BANNER",
                        "INCLUDE_ROADINFO", "INCLUDE_APRS_MAP", "INCLUDE_BORDERS", "INCLUDE_OTHERINFO",
                        "INCLUDE_MAP_TRACKER_URL"}));
    EXPECT_NE(ReadFile(path).find("INCLUDE_APRS_MAP=YES\nINCLUDE_BORDERS=NO\n"), std::string::npos);
    TfmPrepActivitySite copy;
    copy.LoadSettings(path);
    for (QLineEdit* edit : site.findChildren<QLineEdit*>())
        EXPECT_EQ(copy.findChild<QLineEdit*>(edit->objectName())->text(), edit->isReadOnly() ? QString() : edit->text())
            << edit->objectName().toStdString();
    for (QCheckBox* box : site.findChildren<QCheckBox*>())
        EXPECT_EQ(copy.findChild<QCheckBox*>(box->objectName())->isChecked(), box->isChecked());
    EXPECT_EQ(copy.cbRetain->currentText(), "3");

    TfmPrepMapTrackerFiles tracker;
    tracker.LoadSettings(path);  // the same file gives the tracker its six
    EXPECT_EQ(tracker.ebOutputDir->text(), site.ebOutputDir->text());
    const std::string trackerPath = home + "/PrepMapTracker.rst";
    ASSERT_TRUE(tracker.SaveSettings(trackerPath));
    keys.clear();
    for (const std::string& line : Lines(ReadFile(trackerPath))) keys.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{"ACTIVITY_SOURCE", "SAT_ETOSKEDS_FILE", "SUN_ETOSKEDS_FILE",
                                              "OUTPUT_DIRECTORY", "RETAIN_REVS", "INCLUDE_ETOSKEDS"}));

    const std::pair<const char*, int> entries[] = {{" 2 ", 2}, {"all", 0}, {"7", -1}, {"", -1}};
    for (const auto& [value, index] : entries) {
        WriteFile(trackerPath, std::string("RETAIN_REVS=") + value + "\nINCLUDE_ETOSKEDS=yes please\n");
        tracker.LoadSettings(trackerPath);
        EXPECT_EQ(tracker.cbRetain->currentIndex(), index) << value;
        EXPECT_FALSE(tracker.ckbIncludeSkeds->isChecked());  // "YES" in capitals only
        EXPECT_TRUE(tracker.ebActivityFile->text().isEmpty());
    }
}

TEST_F(TActivitySite, PrepareFilesChecksComputesAndConverts)
{
    TfmPrepActivitySite form;
    form.SaturdaySkedOutput = home + "/ContestDefns/SatEtoSked.csv";
    form.SundaySkedOutput = home + "/ContestDefns/SunEtoSked.csv";
    form.ebBaseKMLName->setText("DEQP-2026-<Day>-<Mode>-<RevNum>.KML");
    form.ebActivityFile->setText(QString::fromStdString(home + "/none.txt"));
    form.bnPrepareFiles->click();
    EXPECT_EQ(messages.LastText(), "ERROR:Specified activity file does not exist");
    form.ebActivityFile->setText(QString::fromStdString(WriteSource(false)));
    form.ebOutputDir->setText(QString::fromStdString(home + "/nowhere/"));
    form.bnPrepareFiles->click();
    EXPECT_EQ(messages.LastText(), "ERROR:Invalid output directory");
    EXPECT_FALSE(form.PrepareRequested);

    for (int revision : {3, 4, 5}) WriteFile(out + "DEQP-2026-Activity-SAT-ALL-" + std::to_string(revision) + ".kml", "x");
    WriteFile(out + "foreign.kml", "x");
    fs::create_directories(out + "sub");
    form.cbRetain->setCurrentText("2");
    // Browse only counts: nothing is removed before "Prepare Files".
    answers.push_back(out);
    When<TfmSelectDir>("fmSelectDir", [this](TfmSelectDir& f) {
        f.Picker->SetFolder(ExcludeTrailingPathDelimiter(out));
        // A new folder is one name inside the chosen one: a path or ".." makes nothing.
        for (const char* name : {"../outside", "a/b", ".."}) {
            f.ebNewDir->setText(name);
            f.bnNewDir->click();
        }
        EXPECT_FALSE(fs::exists(home + "/outside"));
        EXPECT_FALSE(fs::exists(out + "a"));
        f.ebNewDir->setText("made");
        f.bnNewDir->click();
        EXPECT_TRUE(fs::is_directory(out + "made"));
        f.Picker->SetFolder(ExcludeTrailingPathDelimiter(out));
        Picture(f, "TfmSelectDir.png");
        f.bnSelect->click();
    });
    form.bnBrowseOutputDir->click();
    EXPECT_EQ(form.ebOutputDir->text().toStdString(), out);
    EXPECT_EQ(form.NextRevisionNumber, 6);
    EXPECT_TRUE(fs::exists(out + "DEQP-2026-Activity-SAT-ALL-3.kml"));

    WriteFile(home + "/sat.csv", "a,b,c,KEN,K3ABC,mobile,mixed,1500,1600\n");
    form.ebSatSkedsFile->setText(QString::fromStdString(home + "/sat.csv"));
    form.ckbIncludeSkeds->setChecked(true);
    form.bnPrepareFiles->click();
    EXPECT_TRUE(form.PrepareRequested);
    EXPECT_TRUE(form.HasSaturday);
    EXPECT_FALSE(form.HasSunday);
    EXPECT_EQ(form.NextRevisionNumber, 6);
    EXPECT_FALSE(fs::exists(out + "DEQP-2026-Activity-SAT-ALL-3.kml"));
    EXPECT_TRUE(fs::exists(out + "DEQP-2026-Activity-SAT-ALL-4.kml"));
    EXPECT_TRUE(fs::exists(out + "foreign.kml"));
    EXPECT_TRUE(fs::exists(out + "sub"));
    EXPECT_EQ(ReadFile(form.SaturdaySkedOutput), "KEN,K3ABC/m(SAT-MIX),1500-1600\n");
    EXPECT_FALSE(fs::exists(form.SundaySkedOutput));

    form.ckbIncludeSkeds->setChecked(false);
    form.bnPrepareFiles->click();
    EXPECT_FALSE(fs::exists(form.SaturdaySkedOutput));  // no skeds wanted: the outputs go
}

TEST_F(TActivitySite, WebSiteFromTheToolsMenuWithTheMobilesLinks)
{
    messages.ExpectMessage("The highlighted files could not be found", mrOk, 2);
    const std::string source = WriteSource();
    WriteFile(home + "/ContestDefns/PrepWebSite.rst",
              "ACTIVITY_SOURCE=" + source + "\nOUTPUT_DIRECTORY=" + out +
                  "\nPHP_SCRIPT_FILE=map.php\nHTML_FILE=index.html\nWEBSERVER_URL=www.example.org\n"
                  "INCLUDE_OTHERINFO=YES\nGMAP_APIKEY=public-key\n");
    When<TfmPrepActivitySite>("fmPrepActivitySite", [source](TfmPrepActivitySite& f) {
        EXPECT_EQ(f.ebActivityFile->text().toStdString(), source);
        EXPECT_TRUE(f.ebBaseMobileKMLName->text().endsWith("-<Callsign>-<RevNum>.KML"));
        Picture(f, "TfmPrepActivitySite.png");
        f.bnPrepareFiles->click();
    });
    When<TfmDefineLinks>("fmDefineLinks", [](TfmDefineLinks& f) {
        ASSERT_EQ(f.KmlRows.size(), 2u);
        ASSERT_EQ(f.sbKmlLinks->Rows().size(), 2u);
        EXPECT_EQ(f.KmlRows[0].ebsbCall->text(), "K3MOB");
        f.KmlRows[0].ebsbKmlLink1->setText("https://example.org/route.kml");
        f.KmlRows[0].ebsbAprs->setText("K3MOB-9");
        f.HtmlRows[1].ebsbHtmlLink1->setText("https://example.org/n3rov");
        Picture(f, "TfmDefineLinks.png");
        f.bnApplyClick();
    });
    RunMenu("Prepare County Activity Web Site Files");
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPrepActivitySite", "fmDefineLinks"}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The highlighted files could not be found"});
    EXPECT_EQ(Lines(ReadFile(home + "/ContestDefns/MobileLinks.rst")),
              (std::vector<std::string>{"KML_LINK,K3MOB,https://example.org/route.kml, ,K3MOB-9", "KML_LINK,N3ROV, , ,",
                                        "HTML_LINK,K3MOB, ,", "HTML_LINK,N3ROV,https://example.org/n3rov, "}));
    EXPECT_TRUE(fs::exists(out + Prefix() + "Activity-SUN-SSB-0.kml"));
    const std::string mobile = ReadFile(out + Prefix() + "K3MOB-0.kml");
    EXPECT_NE(mobile.find("K3MOB-9"), std::string::npos);
    EXPECT_NE(ReadFile(home + "/ContestDefns/PrepWebSite.rst").find("GMAP_APIKEY=public-key"), std::string::npos);

    // A later run reads the links back into the dialog's rows.
    shown.clear();
    When<TfmPrepActivitySite>("fmPrepActivitySite", [](TfmPrepActivitySite& f) { f.bnPrepareFiles->click(); });
    When<TfmDefineLinks>("fmDefineLinks", [](TfmDefineLinks& f) {
        EXPECT_EQ(f.KmlRows[0].ebsbKmlLink1->text(), "https://example.org/route.kml");
        EXPECT_EQ(f.KmlRows[0].ebsbAprs->text(), "K3MOB-9");
        EXPECT_TRUE(f.KmlRows[1].ebsbAprs->text().isEmpty());
        EXPECT_EQ(f.HtmlRows[1].ebsbHtmlLink1->text(), "https://example.org/n3rov");
        f.bnCancelClick();
    });
    RunMenu("Prepare County Activity Web Site Files");
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPrepActivitySite", "fmDefineLinks"}));
    EXPECT_TRUE(fs::exists(out + Prefix() + "Activity-WKD-ALL-1.kml"));
}

TEST_F(TActivitySite, MapTrackerFromTheToolsMenuWithTheCountyCentres)
{
    WriteFile(home + "/ContestDefns/PrepMapTracker.rst",
              "ACTIVITY_SOURCE=" + WriteSource() + "\nOUTPUT_DIRECTORY=" + out + "\nRETAIN_REVS=1\n");
    When<TfmPrepMapTrackerFiles>("fmPrepMapTrackerFiles", [](TfmPrepMapTrackerFiles& f) {
        EXPECT_EQ(f.cbRetain->currentText(), "1");
        Picture(f, "TfmPrepMapTrackerFiles.png");
        f.bnPrepareFiles->click();
    });
    RunMenu("Prepare Map Tracker KML Files");
    const std::string prefix = Prefix() + "Activity-";
    int views = 0;
    for (const std::string& name : FileNames(out)) {
        if (name.rfind(prefix, 0) != 0) continue;
        ++views;
        EXPECT_EQ(RevisionOfFile(name, Prefix()), 0) << name;
        const TKml kml = ParseKml(ReadFile(out + name));
        EXPECT_TRUE(kml.WellFormed) << name;
        EXPECT_EQ(kml.Placemarks, 3) << name;
        EXPECT_GE(kml.Outlines, 3) << name;
        EXPECT_TRUE(kml.OutlinesAfterPlacemarks) << name;
        EXPECT_EQ(kml.Namespace, "http://earth.google.com/kml/2.1");
    }
    EXPECT_EQ(views, 9);
    const auto centres = Lines(ReadFile(out + "CountyCenters.csv"));
    ASSERT_EQ(centres.size(), counties.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        const auto fields = Fields(centres[i]);
        ASSERT_EQ(fields.size(), 4u) << centres[i];
        EXPECT_EQ(fields[0] + "=" + fields[1], counties[i]);
        EXPECT_NEAR(std::stod(fields[2]), 39.0, 1.0);
        EXPECT_NEAR(std::stod(fields[3]), -75.5, 1.0);
        EXPECT_EQ(fields[2].size() - fields[2].find('.') - 1, 8u);
    }
    // A second run with retention 1 keeps the first revision beside the new one.
    When<TfmPrepMapTrackerFiles>("fmPrepMapTrackerFiles", [](TfmPrepMapTrackerFiles& f) { f.bnPrepareFiles->click(); });
    RunMenu("Prepare Map Tracker KML Files");
    EXPECT_TRUE(fs::exists(out + prefix + "SAT-CW-0.kml"));
    EXPECT_TRUE(fs::exists(out + prefix + "SAT-CW-1.kml"));
    When<TfmPrepMapTrackerFiles>("fmPrepMapTrackerFiles", [](TfmPrepMapTrackerFiles& f) { f.bnPrepareFiles->click(); });
    RunMenu("Prepare Map Tracker KML Files");
    EXPECT_FALSE(fs::exists(out + prefix + "SAT-CW-0.kml"));
    EXPECT_TRUE(fs::exists(out + prefix + "SAT-CW-2.kml"));
}

TEST_F(TActivitySite, ActivityKmlDialogChecksNormalisesAndWritesBalloons)
{
    messages.ExpectMessage("Include borders around balloon tables?", mrNo);
    TfmPrepareActivityKML form;
    form.CountyNames = names;
    form.Extension = ".kml";
    form.SetDirectory(State().Def.MapsFolder);
    form.ebCallSign->setText("Activity");
    EXPECT_EQ(form.ebFileName->text(), "Activity.kml");
    struct TCase {
        bool active, inactive, needs;
        const char* message;
    };
    const TCase cases[] = {
        {true, false, true, "Cannot do Active Stations and County Needs at the same time"},
        {true, true, true, "Cannot do Active Stations and County Needs at the same time"},
        {false, true, true, "Cannot do Inactive Counties and County Needs at the same time"},
        {true, false, false, "ERROR:Specified file does not exist"},
        {false, true, false, "ERROR:Specified file does not exist"},
    };
    for (const TCase& c : cases) {
        form.ckbActiveStations->setChecked(c.active);
        form.ckbShowOnlyInactiveCty->setChecked(c.inactive);
        form.ckbWantsNeeds->setChecked(c.needs);
        form.bnPrepare->click();
        EXPECT_EQ(messages.LastText(), c.message);
        EXPECT_FALSE(form.PrepareRequested);
    }
    form.UsCountiesParty = true;
    form.bnPrepare->click();
    EXPECT_EQ(messages.LastText(), "The resulting KML will be too large (~26MB) for Google Maps");
    Picture(form, "TfmPrepareActivityKML.png");

    // Through the tools menu: active stations by counties, tracks defined, the KML shown.
    const std::string stations = home + "/stations.txt";
    WriteFile(stations, names[1] + "=K3A(Both),W3B<x>(Sat)\n");
    answers.push_back(stations);
    When<TfmPrepareActivityKML>("fmPrepareActivityKML", [this](TfmPrepareActivityKML& f) {
        f.ebCallSign->setText("Active");
        f.ckbActiveStations->setChecked(true);
        f.bnBrowse->click();
        f.bnMultipleAprs->click();
        f.ckbShowKML->setChecked(true);
        f.bnPrepare->click();
    });
    When<TForm>("fmDefineAprsTracks", [](TForm& f) {
        f.findChild<QLineEdit*>("ebAprsID")->setText("K3A-9");
        f.findChild<QPushButton*>("bbAdd")->click();
        f.findChild<QPushButton*>("bnApply")->click();
    });
    When<TfmSpecifyFormat>("fmSpecifyFormat", [](TfmSpecifyFormat& f) {
        EXPECT_TRUE(f.moActiveStnsFile->toPlainText().contains("K3A(Both)"));
        Picture(f, "TfmSpecifyFormat.png");
        f.rbByCounties->setChecked(true);
        f.bnApply->click();
    });
    bool viewed = false;
    When<TForm>("fmShowKML", [&viewed](TForm& f) {
        viewed = true;
        f.findChild<QPushButton*>("bnClose")->click();
    });
    RunMenu("Prepare County Activity KML File");
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPrepareActivityKML", "fmDefineAprsTracks", "fmSpecifyFormat", "fmShowKML"}));
    EXPECT_TRUE(viewed);
    const std::string maps = IncludeTrailingPathDelimiter(NormalizePath(State().Def.MapsFolder));
    EXPECT_EQ(Lines(ReadFile(maps + "zzTempNeeds.txt"))[1], names[1] + "=K3A(Both) W3B<x>(Sat)");
    const std::string kml = ReadFile(maps + "Active.kml");
    const TKml read = ParseKml(kml);
    EXPECT_TRUE(read.WellFormed);
    EXPECT_NE(read.Text.find("<TR><TD>W3B&lt;x&gt;</TD><TD>Sat</TD></TR>"), std::string::npos);
    EXPECT_NE(kml.find("APRS tracking: K3A-9"), std::string::npos);
}

TEST_F(TActivitySite, LinksDialogRowsFromTheMobiles)
{
    cfw::TActiveMobileList mobiles;
    auto add = [&mobiles](const char* call, std::vector<std::string> kml, std::vector<std::string> html, const char* aprs) {
        auto mobile = std::make_unique<cfw::TActiveMobile>();
        mobile->Call = call;
        mobile->KmlLinks = std::move(kml);
        mobile->HtmlLinks = std::move(html);
        mobile->AprsCall = aprs;
        mobiles.push_back(std::move(mobile));
    };
    add("K3ONE", {"a.kml"}, {"https://one"}, "K3ONE-9");
    add("K3TWO", {"a.kml", "b.kml"}, {"https://a", "https://b"}, "");
    add("K3THREE", {"a.kml", "b.kml", "c.kml"}, {}, "X");
    add("k3one", {"late.kml"}, {}, "LATE");  // the same call again: its values land in the first row
    TfmDefineLinks empty;
    empty.LoadMobiles({});
    EXPECT_TRUE(empty.sbKmlLinks->Rows().empty());
    TfmDefineLinks form;
    form.LoadMobiles(mobiles);
    ASSERT_EQ(form.KmlRows.size(), 4u);
    ASSERT_EQ(form.HtmlRows.size(), 4u);
    struct TRow {
        const char *link1, *link2, *aprs, *html1, *html2;
    };
    const TRow rows[] = {{"late.kml", "", "LATE", "", ""},
                         {"a.kml", "b.kml", "", "https://a", "https://b"},
                         {"", "", "X", "", ""},
                         {"", "", "", "", ""}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.KmlRows[i].ebsbKmlLink1->text(), rows[i].link1);
        EXPECT_EQ(form.KmlRows[i].ebsbKmlLink2->text(), rows[i].link2);
        EXPECT_EQ(form.KmlRows[i].ebsbAprs->text(), rows[i].aprs);
        EXPECT_EQ(form.HtmlRows[i].ebsbHtmlLink1->text(), rows[i].html1);
        EXPECT_EQ(form.HtmlRows[i].ebsbHtmlLink2->text(), rows[i].html2);
        EXPECT_TRUE(form.KmlRows[i].ebsbCall->isReadOnly());
    }
    // Links that name no file here are highlighted and reported, and still taken on Apply.
    const std::string file = home + "/route.kml";
    WriteFile(file, "<kml/>");
    form.KmlRows[1].ebsbKmlLink1->setText(QString::fromStdString(file));
    EXPECT_FALSE(form.CheckKmlFiles());
    EXPECT_EQ(form.KmlRows[0].ebsbKmlLink1->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_NE(form.KmlRows[1].ebsbKmlLink1->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST_F(TActivitySite, EditorImportAndTheirPictures)
{
    const std::string source = WriteSource(false);
    const std::string before = ReadFile(source);
    When<TfmEditActivity>("fmEditActivity", [](TfmEditActivity& f) {
        f.moActivity->appendPlainText("changed");
        f.bnClose->click();
    });
    EXPECT_FALSE(EditActivitySource(source));
    EXPECT_EQ(ReadFile(source), before);  // Cancel leaves the file byte for byte
    When<TfmEditActivity>("fmEditActivity", [](TfmEditActivity& f) {
        Picture(f, "TfmEditActivity.png");
        f.moActivity->appendPlainText("W3NEW(SUN-CW)=" + QString::fromStdString("Kent County"));
        f.bnSave->click();
    });
    EXPECT_TRUE(EditActivitySource(source));
    EXPECT_EQ(ReadFile(source), before + "W3NEW(SUN-CW)=Kent County\n");
    EXPECT_FALSE(EditActivitySource(home + "/none.txt"));
    EXPECT_EQ(messages.LastText(), "Cannot find specified source file");

    const std::string list = home + "/list.csv", saved = home + "/imported.txt";
    WriteFile(list, "sun,k3abc,x,mixed,mobile,KENT\r\n\r\n   \r\nSAT,W3FIX,x,CW,fixed,NEW-CASTLE,SUSSEX\r\n");
    answers = {list, saved};
    When<TfmImportActivity>("fmImportActivity", [](TfmImportActivity& f) {
        f.bnImport->click();  // no source yet
        f.bnBrowseSource->click();
        f.bnBrowseDestination->click();
        f.bnImport->click();
        Picture(f, "TfmImportActivity.png");
        f.bnSave->click();
        f.bnCancel->click();
    });
    RunMenu("Import County Activity Data");
    EXPECT_EQ(messages.Texts()[messages.Count() - 1], "ERROR:Specified file does not exist");
    EXPECT_EQ(ReadFile(saved), "K3ABC/m(SUN-MIX)=Kent\nW3FIX(SAT-CW)=NewCastle,Sussex\n");
    EXPECT_TRUE(requests.back().AskBeforeOverwrite);
}

}  // namespace

// The folder list's file model leaves Qt statics that the one application's destructor meets at exit;
// the run ends once the results are out, before the exit's destructors.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    std::fflush(nullptr);
    std::_Exit(code);
}
