// The after-party results: mobile stations worked, the results report with its county table in three
// forms against golden files, the passes and intervals of the county records, the county details grid
// with its colours, exports and print, the QSL log, the county log viewer, the serial-number choice and
// the GPS log move; pictures of every dialog.
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPdfWriter>
#include <QScrollBar>

#include <filesystem>
#include <fstream>
#include <functional>

#include "vindle_demo_party.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/ScoringRecords.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/results/Countydetails.h"
#include "contests/vindle/results/Countylogforms.h"
#include "contests/vindle/results/Countytable.h"
#include "contests/vindle/results/Gpslogmove.h"
#include "contests/vindle/results/Managegpslogs.h"
#include "contests/vindle/results/Prepqsl.h"
#include "contests/vindle/results/Prepstats.h"
#include "contests/vindle/results/Qsllog.h"
#include "contests/vindle/results/Resultsreport.h"
#include "contests/vindle/results/Viewctylog.h"
#include "contests/vindle/results/Warnserialnum.h"
#include "platform/core/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;
using vindletest::Pictures;
using vindletest::ReadFile;
using vindletest::WriteFile;

const std::string kData = VINDLE_TEST_DATA "/results/";

// Splits at line feeds and drops carriage returns, so files with either line ending compare alike.
// Empty lines are kept; a last line without line feed counts, while a final line feed adds no
// empty line: "a\r\nb\n" gives a and b.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A plain CSV reader: fields between commas, no quoting (the files write none).
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : Lines(text)) rows.push_back(SplitFields(line, ','));
    return rows;
}

// Shared by the golden reports and the small logs below, so a change here can change the golden
// files too. Birchwood County is longer than the twelve characters the space form shows of a name.
TResultsSetup PartySetup()
{
    TResultsSetup setup;
    setup.Counties = {{"ALD", "Alder"}, {"BIRCH", "Birchwood County"}, {"CED", "Cedar"}};
    setup.PrimaryMultNames = {"TX", "MA", "NY", "FL", "CED", "ALD", "BIRCH"};
    return setup;
}

TResultsOptions AllInside(int form)
{
    TResultsOptions o;
    o.Inside = true;
    o.TableForm = form;
    o.InsideSections = {true, true, true, true, true, true, true, true};
    return o;
}

TResultsOptions AllOutside()
{
    TResultsOptions o;
    o.Inside = false;
    o.OutsideSections = {true, true, true, true, true, true, true, true};
    return o;
}

// The window's picture in the build's tests folder, painted into an image.
void SavePicture(QWidget* window, const std::string& name)
{
    // A new QImage holds undefined pixels, so it is filled before the window paints over it.
    QImage image(window->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    window->render(&image);
    image.save(QString::fromStdString(Pictures() + "/" + name));
}

// Each line gets a line feed, the last one too, so a golden file has to end with one.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// ---- mobile stations worked

TEST(MobileStations, EntriesPerModeCountyPairAndBand)
{
    const std::string head = "QSO:1A OP1 Left ";
    auto line = [&](const char* khz, const char* mode, const char* own, const char* worked) {
        return head + khz + " " + mode + " 2026-09-12 180000 W3XYZ 599 " + own + " K3MOB/M 599 " + worked;
    };
    // OfLogLine already enters the QSO of its line. Entries and Lists are indexed by mode, 0 for
    // CW, 1 for PH and 2 for RY, and an entry reads own county, worked county, band: 14025 kHz
    // gives ALD_BIR_20 and 7040 gives ALD_BIR_40.
    TMobile mobile = TMobile::OfLogLine(line("14025", "CW", "ALD", "BIR"));
    EXPECT_EQ(mobile.Call, "K3MOB/M");
    mobile.AddQsoFromLogLine(line("14030", "CW", "ALD", "BIR"));  // same pair, band and mode: nothing new
    EXPECT_EQ(mobile.Entries(0), 1);
    mobile.AddQsoFromLogLine(line("7040", "CW", "ALD", "BIR"));
    mobile.AddQsoFromLogLine(line("14250", "PH", "ALD", "BIR"));
    EXPECT_EQ(mobile.Lists[0][0], "ALD_BIR_20");
    EXPECT_EQ(mobile.Lists[0][1], "ALD_BIR_40");
    EXPECT_EQ(mobile.Entries(1), 1);
    // An RY line that holds " CW " elsewhere counts as CW.
    TMobile ry = TMobile::OfLogLine(head + "14080 RY 2026-09-12 180000 W3XYZ CW ALD K3MOB/M 599 BIR");
    // The CW in that line takes the place of the sent report, so the number of fields is unchanged
    // and the mode search alone decides.
    EXPECT_EQ(ry.Entries(0), 1);
    EXPECT_EQ(ry.Entries(2), 0);

    struct TCase {
        const char* name;
        TMobile mobile;
        std::string entry;  // "" when no entry is made
    };
    const std::string longOwn = line("14025", "CW", "ALDERWOOD", "BIR");
    // Starting from a PH line puts the first entry in another list, so the CW list read below
    // holds just the entry of the added line.
    TMobile whole = TMobile::OfLogLine(line("14025", "PH", "ALD", "BIR"));
    whole.AddQsoFromLogLine(longOwn);
    const TCase cases[] = {
        {"line: sender's QTH cut to 6", TMobile::OfLogLine(longOwn), "ALDERW_BIR_20"},
        {"fields: sender's QTH cut to 6", TMobile::OfFields("K3MOB/M_ALDERWOOD_BIR", "20", "CW"), "ALDERW_BIR_20"},
        {"fields and line agree", TMobile::OfFields("K3MOB/M_ALD_BIR", "20", "CW"), "ALD_BIR_20"},
        {"added line: sender's QTH cut to 6 as well", whole, "ALDERW_BIR_20"},
        {"short line: nothing", TMobile::OfLogLine("QSO:1A OP1 Left 14025 CW"), ""},
        {"short entry: nothing", TMobile::OfFields("K3MOB/M_ALD", "20", "CW"), ""},
        {"no mode: nothing", TMobile::OfFields("K3MOB/M_ALD_BIR", "20", "FM"), ""},
    };
    for (const auto& c : cases) {
        const TStringList& cw = c.mobile.Lists[0];
        EXPECT_EQ(cw.Count(), c.entry.empty() ? 0 : 1) << c.name;
        // The count is tested again because a failed EXPECT doesn't stop the loop, and reading
        // entry 0 of an empty list must not follow.
        if (!c.entry.empty() && cw.Count() == 1) {
            EXPECT_EQ(cw[0], c.entry) << c.name;
        }
    }

    TMobile points("K3MOB/M");
    for (const char* band : {"20", "40", "80"}) points.AddQso("ALD", "BIR", band, "CW");
    for (const char* band : {"20", "40"}) points.AddQso("ALD", "BIR", band, "ph");
    // Points are the entries of the mode times the argument: 3 bands x 5 = 15 for CW, 2 x 3 = 6
    // for phone, entered with a lower-case mode, and 0 x 2 = 0.
    EXPECT_EQ(points.GetCwPoints(5), 15);
    EXPECT_EQ(points.GetPhPoints(3), 6);
    EXPECT_EQ(points.GetRyPoints(2), 0);
}

// ---- the results report

TEST(ResultsReport, GoldenReportsInEveryForm)
{
    const char* goldens[] = {"inside_space.txt", "inside_comma.txt", "inside_html.txt"};
    for (int form = 0; form < 3; ++form) {
        // The loop index is both the table form and the index of its golden file, so the two
        // orders must stay the same.
        const TResultsReport report = BuildResultsReport(kData + "inside_log.txt", PartySetup(), AllInside(form));
        ASSERT_TRUE(report.Error.empty());
        EXPECT_EQ(Joined(report.Lines), ReadFile(kData + goldens[form])) << goldens[form];
    }
    const TResultsReport outside = BuildResultsReport(kData + "outside_log.txt", PartySetup(), AllOutside());
    EXPECT_EQ(Joined(outside.Lines), ReadFile(kData + "outside.txt"));
}

TEST(ResultsReport, TableFormsReadBack)
{
    auto table = [](int form) {
        TResultsOptions options;
        options.TableForm = form;
        options.InsideSections.CountyStats = true;
        return BuildResultsReport(kData + "inside_log.txt", PartySetup(), options).Lines;
    };
    // Space form: the header 89 characters, each row 88.
    const auto space = table(tfSpace);
    const auto header = std::find_if(space.begin(), space.end(), [](const std::string& l) { return l.rfind("Column [1]", 0) == 0; });
    ASSERT_NE(header, space.end());
    EXPECT_EQ(header->size(), 89u);
    // header is an iterator, so header[1] and header[2] are the two lines after it; the check
    // makes sure they exist.
    ASSERT_GE(space.end() - header, 3);
    EXPECT_EQ(header[1].size(), 88u);
    EXPECT_EQ(header[2].size(), 88u);
    // The name is cut to twelve characters and followed by a blank: Birchwood County becomes
    // Birchwood Co.
    EXPECT_EQ(header[2].substr(0, 13), "Birchwood Co ");

    // Comma form: eleven fields a row, the long name whole.
    const auto comma = table(tfComma);
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : comma)
        if (line.find(',') != std::string::npos) rows.push_back(SplitFields(line, ','));
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 11u);
    EXPECT_EQ(rows[2][0], "Birchwood County");

    // HTML form: libxml2 reads one header row of ten cells and ten cells a county.
    std::string html;
    for (const auto& line : table(tfHtml)) html += line + "\n";
    // libxml2 builds a tree from a piece of a page too, adding the elements around it; the two
    // options keep its remarks about the input off the test output.
    htmlDocPtr doc = htmlReadMemory(html.c_str(), static_cast<int>(html.size()), nullptr, nullptr,
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    ASSERT_NE(doc, nullptr);
    std::vector<std::vector<std::string>> cells;
    // Walks siblings in the loop and children by recursion, which gives document order, so a td
    // belongs to the latest tr opened. The lambda calls itself and therefore needs the named
    // std::function captured by reference.
    std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "tr") == 0) cells.emplace_back();
            if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "td") == 0 && !cells.empty()) {
                // The content is a copy allocated by libxml2; it goes into a string and must be
                // released with xmlFree.
                xmlChar* text = xmlNodeGetContent(node);
                cells.back().emplace_back(reinterpret_cast<const char*>(text));
                xmlFree(text);
            }
            walk(node->children);
        }
    };
    walk(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& row : cells) EXPECT_EQ(row.size(), 10u);
    EXPECT_EQ(cells[0][0], "[1]");
    EXPECT_EQ(cells[2][0], "Birchwood County");
    // An asterisk marks an interval the log doesn't fill to its end.
    EXPECT_EQ(cells[2][7], "3*");
}

// Passes, intervals, gaps and the first station of one county, as the comma row shows them.
TEST(ResultsReport, PassesIntervalsAndGaps)
{
    struct TQso {
        const char* county;
        const char* time;
        const char* call;
    };
    struct TCase {
        const char* name;
        std::vector<TQso> qsos;
        std::string aldRow;
    };
    // In the second case the gap from 14:00 to 14:01 isn't counted, since the second QSO opens the
    // pass. The gaps 14:01 to 14:05 and 14:05 to 14:15 give shortest 240, longest 600 and mean 420
    // seconds. Three QSOs fall into the first ten minutes, which the QSO at 14:15 completes; the
    // longer intervals hold four and keep their asterisk. The last field counts passes. The
    // shortest gap starts at 3600, so it shows 3600 when no gap is measured or the only one is
    // longer; 31622400 is 366 days in seconds.
    const TCase cases[] = {
        {"one QSO: no gap measured, intervals incomplete, no pass", {{"ALD", "140000", "K1AA"}},
         "Alder,1,6,K1AA,3600,0,0,1*,1*,1*,0"},
        {"the second QSO opens the pass; a QSO past ten minutes completes that interval",
         {{"ALD", "140000", "K1AA"}, {"ALD", "140100", "K2BB"}, {"ALD", "140500", "K3CC"}, {"ALD", "141500", "K4DD"}},
         "Alder,4,12,K1AA,240,600,420,3,4*,4*,1"},
        {"a return after a one-QSO visit elsewhere starts a new pass",
         {{"ALD", "140000", "K1AA"}, {"ALD", "140100", "K2BB"}, {"CED", "140300", "K3CC"}, {"ALD", "140500", "K4DD"},
          {"ALD", "140600", "K5EE"}},
         "Alder,4,12,K1AA,60,60,60,3*,3*,3*,2"},
        {"a return after two QSOs elsewhere starts a new pass (and the first ten minutes again), keeping the best interval",
         {{"ALD", "140000", "K1AA"}, {"ALD", "140100", "K2BB"}, {"ALD", "140200", "K3CC"}, {"ALD", "140300", "K4DD"},
          {"CED", "140400", "K5EE"}, {"CED", "140500", "K6FF"}, {"ALD", "143000", "K7GG"}},
         "Alder,5,6,K1AA,60,60,60,4*,4*,4*,2"},
        {"a date two thousand years on: the gap is held to a year",
         {{"ALD", "140000", "K1AA"}, {"ALD", "140100", "K2BB"}, {"ALD", "+4052", "K3CC"}},
         "Alder,3,6,K1AA,3600,31622400,31622400,2,2,2,1"},
        {"a first QSO without a readable time is left out", {{"ALD", "99x", "K9ZZ"}, {"ALD", "140000", "K1AA"}},
         "Alder,1,6,K1AA,3600,0,0,1*,1*,1*,0"},
    };
    for (const auto& c : cases) {
        std::string log = "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n";
        for (const auto& q : c.qsos) {
            const std::string time = q.time;
            // Two of the times are markers: 99x also sets a date that doesn't exist, and +4052
            // puts the QSO in the year 4052 at 15:00.
            const std::string date = time == "99x" ? "2026-13-45" : time == "+4052" ? "4052-09-12" : "2026-09-12";
            log += "QSO:1A OP1 Left 14025 CW " + date + " " + (time == "+4052" ? "150000" : time) + " W3XYZ 599 " +
                   q.county + " " + q.call + " 599 NY\n";
        }
        TResultsOptions options;
        options.TableForm = tfComma;
        options.InsideSections.CountyStats = true;
        const auto lines = BuildResultsReportOfText(log, PartySetup(), options).Lines;
        const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Alder,", 0) == 0; });
        ASSERT_NE(row, lines.end()) << c.name;
        EXPECT_EQ(*row, c.aldRow) << c.name;
    }
}

TEST(ResultsReport, StationsHalfMinutesAndRefusedSources)
{
    // n runs on across the stations, so the QSOs take time1 and time2 in turn whatever the
    // station.
    auto log = [](const std::vector<std::pair<std::string, int>>& stations, const char* time1, const char* time2) {
        std::string text = "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n";
        int n = 0;
        for (const auto& [call, count] : stations)
            for (int i = 0; i < count; ++i)
                text += "QSO:1A OP1 Left 14025 CW 2026-09-12 " + std::string(n++ % 2 ? time2 : time1) + " W3XYZ 599 ALD " +
                        call + " 599 NY\n";
        return text;
    };
    TResultsOptions half;
    half.InsideSections.StationsMoreHalf = true;
    half.InsideSections.NonProductive = true;
    // Collects the lines between the one beginning "Thanks to" and the next line that is a single
    // blank, which closes the section.
    auto section = [](const std::vector<std::string>& lines) {
        std::vector<std::string> calls;
        bool in = false;
        for (const auto& line : lines) {
            if (line.rfind("Thanks to", 0) == 0) in = true;
            else if (in && line == " ") break;
            else if (in) calls.push_back(line);
        }
        return calls;
    };
    // 12 of the 20 QSOs are more than half, so K1AA alone is listed. The times 14:05:10 and
    // 14:05:59 share a minute, so the minute count is 1.
    const auto twelve = BuildResultsReportOfText(log({{"K1AA", 12}, {"K2BB", 5}, {"K3CC", 3}}, "140510", "140559"),
                                                 PartySetup(), half);
    EXPECT_EQ(section(twelve.Lines), std::vector<std::string>{"K1AA(12)"});
    EXPECT_EQ(twelve.Lines.back(), "Here is the number of minutes with at least one QSO:1");
    // Ten of 20 is exactly half, and one station is still enough. With 14:05:10 and 14:06:10 there
    // are two minutes.
    const auto tens = BuildResultsReportOfText(log({{"K1AA", 10}, {"K2BB", 10}}, "140510", "140610"), PartySetup(), half);
    EXPECT_EQ(section(tens.Lines).size(), 1u);
    EXPECT_EQ(tens.Lines.back(), "Here is the number of minutes with at least one QSO:2");

    TResultsOptions outside = AllOutside();
    const std::string outsideLog = "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n"
                                   "QSO:1A OP1 Left 14025 CW 2026-09-12 1405 K1AA 599 MA W3XYZ 599 ALD\n"
                                   "QSO:2A OP1 Left 14025 CW 2026-09-12 1405 K1AA 599 MA W3XYY 599 CED\n";
    const auto out = BuildResultsReportOfText(outsideLog, PartySetup(), outside).Lines;
    // ALD and CED are worked, so BIRCH is the one missed. Times in this log have four digits, and
    // both QSOs fall in the minute 14:05.
    EXPECT_NE(std::find(out.begin(), out.end(), "The following 1 of the 3 counties were missed."), out.end());
    EXPECT_EQ(out.back(), "Here is the number of minutes with at least one QSO:1");

    struct TRefusal {
        const char* name;
        std::string path;
    };
    const fs::path dir = fs::temp_directory_path() / "vindle_results_refused";
    fs::create_directories(dir);
    // This QSO line has the usual fields; the file is refused because no column line comes before
    // it.
    WriteFile((dir / "nohdr.txt").string(), "QSO:1A OP1 Left 14025 CW 2026-09-12 140000 W3XYZ 599 ALD K1AA 599 NY\n");
    for (const TRefusal& r : {TRefusal{"missing file", (dir / "none.txt").string()},
                              TRefusal{"no HDR: line", (dir / "nohdr.txt").string()}}) {
        const auto report = BuildResultsReport(r.path, PartySetup(), AllInside(0));
        // A refusal sets Error and leaves Lines empty, so a caller that shows the lines can't show
        // half a report.
        EXPECT_FALSE(report.Error.empty()) << r.name;
        EXPECT_TRUE(report.Lines.empty()) << r.name;
    }
    fs::remove_all(dir);
}

// ---- the dialogs on the demo party

class TResultsDialogs : public vindletest::TVindleDemoParty {
protected:
    void SetUp() override
    {
        vindletest::App();
        TVindleDemoParty::SetUp();
        folder = State().Def.MapsFolder;
    }
    void TearDown() override
    {
        // The hooks are kept outside the fixture and most of their lambdas hold references to
        // locals of the test, so they must be cleared before the next test can open a dialog.
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
        SetShellOpenHookForTests({});
        // Objects released with deleteLater go only when such an event is delivered, and outside
        // an event loop that has to be asked for. This comes before the base class takes the demo
        // party down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TVindleDemoParty::TearDown();
    }
    std::string folder;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TResultsDialogs, PrepareStatisticsBuildsCopiesAndSaves)
{
    // Announced before the first click; the message itself comes from the last Prepare below, on
    // the file that isn't there.
    messages.ExpectMessage("Unable to open the log file ", mrOk, 1, true);
    TfmPrepareStats form;
    form.Setup = PartySetup();
    form.MapsFolder = folder;
    form.ebSource->setText(QString::fromStdString(kData + "inside_log.txt"));
    form.gbOutside->setEnabled(false);
    form.show();
    EXPECT_EQ(form.rgTableFormatButtons->checkedId(), tfSpace);
    for (auto* box : {form.ckbCountyStats, form.ckbNumStnsInside}) box->setChecked(true);
    form.bnPrepare->click();
    const std::string shown = form.moResults->toPlainText().toStdString();
    EXPECT_NE(shown.find("The following counties were activated with indicated results:"), std::string::npos);
    EXPECT_NE(shown.find("Number of unique calls worked: 5"), std::string::npos);
    form.bnCopyToClip->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown);
    SavePicture(&form, "TfmPrepareStats.png");

    form.bnSave->click();  // no file named
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "Please specify a file to receive results");
    const std::string target = folder + "/results.txt";
    form.ebSaveTo->setText(QString::fromStdString(target));
    form.bnSave->click();
    // The panel's text has no line feed at its end, and saving adds one.
    EXPECT_EQ(ReadFile(target), shown + "\n");
    // A completed save closes the form, but the object is still on the stack, so its boxes work
    // for the next part.
    EXPECT_FALSE(form.isVisible());

    // A source without a column line: one message and nothing in the panel.
    form.ebSource->setText(QString::fromStdString(folder + "/missing.log"));
    form.bnPrepare->click();
    // The second message is the one for the unreadable log, and the earlier report is cleared from
    // the panel.
    EXPECT_EQ(messages.Count(), 2u);
    EXPECT_TRUE(form.moResults->toPlainText().isEmpty());
}

TEST_F(TResultsDialogs, CountyDetailsColoursExportsAndPrint)
{
    struct TColour {
        int column, row;
        uint32_t colour;
    };
    const uint32_t fixed = 0xC0C0C0;
    // The arguments are column, row, number of rows, marked row and fixed colour, with colours as
    // 0xRRGGBB. The first row and column come before the other rules: column 0 of row 3 has the
    // fixed colour although row 3 is the totals row. The last row is yellow, the marked row white
    // and the other rows grey.
    for (const TColour& c : {TColour{0, 0, fixed}, TColour{0, 2, fixed}, TColour{3, 0, fixed}, TColour{1, 2, 0xFFFFFF},
                             TColour{8, 2, 0xFFFFFF}, TColour{1, 1, 0x808080}, TColour{1, 3, 0xFFFF00},
                             TColour{0, 3, fixed}})
        EXPECT_EQ(CountyDetailsCellColour(c.column, c.row, 4, 2, fixed), c.colour) << c.column << "," << c.row;

    TCountyDetails details;
    // TOTAL is QPTS x MULTS x PWRM + BONUS: 6 x 2 x 4 + 20 = 68 and 5 x 3 x 4 + 20 = 80, together
    // 148. The comma in B,R matters for the export, where it splits the cell in two.
    details.Rows = {{"CTY", "CWQ", "PHQ", "RYQ", "QPTS", "MULTS", "PWRM", "BONUS", "TOTAL"},
                    {"ALD", "3", "0", "0", "6", "2", "4", "20", "68"},
                    {"B,R", "2", "1", "0", "5", "3", "4", "20", "80"},
                    {"TOTALS", "5", "1", "0", "11", "5", "--", "40", "148"}};
    details.MarkedRow = 2;
    details.ExportFolder = folder;
    details.ExportFile = folder + "/zzzCountyDetails.csv";
    std::string opened, saved = folder + "/details.csv";
    SetShellOpenHookForTests([&](const std::string& target) {
        opened = target;
        return true;
    });
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        EXPECT_EQ(request.StartFolder, ExcludeTrailingPathDelimiter(folder));
        path = saved;
        return true;
    });
    int shown = 0;
    // Called with the dialog at the point where it would go modal; the work inside is done by hand
    // and the returned value is the dialog's result. It runs within ShowCountyDetails, so what it
    // sets can be checked after that call.
    SetShowModalHookForTests([&](TForm* form) {
        auto* window = dynamic_cast<TfmCountyDetails*>(form);
        if (!window) return UnexpectedForm(form);
        ++shown;
        EXPECT_EQ(window->windowTitle().toStdString(), "County Details");
        EXPECT_EQ(window->sgDetails->rowCount(), 4);
        QImage picture(window->sgDetails->size(), QImage::Format_ARGB32);
        window->sgDetails->render(&picture);
        SavePicture(window, "TfmCountyDetails.png");
        const QRect highlighted = window->sgDetails->visualRect(window->sgDetails->model()->index(2, 4));
        const QRect grey = window->sgDetails->visualRect(window->sgDetails->model()->index(1, 4));
        const QRect totals = window->sgDetails->visualRect(window->sgDetails->model()->index(3, 4));
        // Samples a point three pixels from the left and two above the bottom of a cell, to meet
        // background rather than text, and masks off the alpha byte that rgb() includes.
        auto at = [&](const QRect& r) { return picture.pixelColor(r.left() + 3, r.bottom() - 2).rgb() & 0xFFFFFF; };
        EXPECT_EQ(at(highlighted), 0xFFFFFFu);
        EXPECT_EQ(at(grey), 0x808080u);
        EXPECT_EQ(at(totals), 0xFFFF00u);
        window->ExporttoSpreadsheet1->trigger();
        window->SaveasCSV1->trigger();
        const std::string pdf = Pictures() + "/TfmCountyDetails.pdf";
        QPdfWriter writer(QString::fromStdString(pdf));
        EXPECT_TRUE(window->PrintTo(writer));
        return static_cast<int>(mrOk);
    });
    ShowCountyDetails(details);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opened, NormalizePath(details.ExportFile));
    const auto rows = ReadCsv(ReadFile(details.ExportFile));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].size(), 9u);
    EXPECT_EQ(rows[2].size(), 10u);  // a "," in a cell is written as it stands
    EXPECT_EQ(rows[3][0], "TOTALS");
    // Both exports write the same bytes, whether the name comes from the details or from the file
    // dialog.
    EXPECT_EQ(ReadFile(saved), ReadFile(details.ExportFile));
    EXPECT_EQ(ReadFile(Pictures() + "/TfmCountyDetails.pdf").substr(0, 5), "%PDF-");
}

TEST_F(TResultsDialogs, QslLogOfOneCall)
{
    const std::string log = folder + "/gps.txt";
    const std::string longTail(230, 'x');
    // The records vary: the second lacks the DE field, the third has a tail of 230 characters and
    // the last a number in place of a call. Line endings are mixed.
    WriteFile(log, "Name,Address1,Address2,Latitude,Longitude\r\n"
                   "DE,12/28/2005 14:55:00,From: W3XYZ in SUS (FM28),To: K1ABC 14025KHz CW,38.71234N,75.31234W\r\n"
                   "12/28/2005 15:10:00,From: W3XYZ in SUS,To: K1ABCD 7040KHz CW,38.7N,75.3W\n"
                   "DE,12/28/2005 16:00:00,From: W3XYZ in KEN,To: N3QQ 14250KHz PH,39.1N,75.5W," + longTail + "\n"
                   "DE,12/28/2005 16:10:00,From: W3XYZ in KEN,To: 123 14250KHz PH,39.1N,75.5W\n");
    // Each call comes once; 123 isn't taken as a call, and the heading line gives none.
    EXPECT_EQ(QslCallsOfText(ReadFile(log)), (std::vector<std::string>{"K1ABC", "K1ABCD", "N3QQ"}));

    TQslExtract k1abc;
    ExtractQslText(ReadFile(log), "K1ABC", k1abc);
    ASSERT_EQ(k1abc.Items.size(), 2u);  // the search key also finds K1ABCD
    EXPECT_EQ(k1abc.Columns.size(), 5u);
    EXPECT_EQ(k1abc.Items[1].Caption, "12/28/2005 15:10:00");  // a line that begins with its time
    struct TCase {
        const char *from, *to, *format;
        std::string first;
    };
    // 14:55 CST is 20:55 UTC, six hours on; 14:55 UTC is 09:55 EST and 07:55 PDT. PDT counts seven
    // hours in December too, so the zone name alone sets the offset, not the date. The target zone
    // is added to the time.
    for (const TCase& c : {TCase{"CST", "UTC", "mm/dd/yyyy hh:nn", "12/28/2005 20:55UTC"},
                           TCase{"", "", "", "12/28/2005 14:55"},
                           TCase{"UTC", "EST", "dd-mmm-yyyy hh:nn", "28-Dec-2005 09:55EST"},
                           TCase{"UTC", "PDT", "MMM dd, yyyy hh:nn", "Dec 28, 2005 07:55PDT"}})
        EXPECT_EQ(QslSaveLine(k1abc.Items[0], c.from, c.to, c.format),
                  c.first + ",From: W3XYZ in SUS (FM28),To: K1ABC 14025KHz CW,38.71234N,75.31234W")
            << c.from << " " << c.to;
    // A caption that can't be read as a time is written as it stands, without a zone.
    EXPECT_EQ(QslSaveLine(TQslItem{"soon", {"a", "b"}}, "CST", "UTC", ""), "soon,a,b");
    // Slash and dots of the call are left out of the file name: K1A/B.. becomes K1AB.
    EXPECT_EQ(QslFileName(folder, "K1A/B.."), NormalizePath(folder + "/K1AB_QSL.txt"));

    TfmPrepareQSL form;
    form.MapsFolder = folder;
    form.DefaultGpsLog = log;
    form.ebQSLFile->setText(QString::fromStdString(log));
    form.show();
    // Naming a readable log is enough to fill the call list and enable the button; on a disabled
    // button the click below would do nothing.
    ASSERT_TRUE(form.bnProcess->isEnabled());
    EXPECT_EQ(form.cbCalls->count(), 3);
    form.cbCalls->setCurrentText("N3QQ");
    form.bnProcess->click();
    ASSERT_EQ(form.lvQSL->topLevelItemCount(), 1);
    EXPECT_EQ(form.lvQSL->headerItem()->text(3).toStdString(), "Latitude");
    // Equal zones leave the time at 16:00 but still add UTC to the saved line.
    form.cbFromTime->setCurrentText("UTC");
    form.cbToTime->setCurrentText("UTC");
    SavePicture(&form, "TfmPrepareQSL.png");
    std::string offered;
    // request.FileName is the name the form proposes; the hook accepts it in the test folder.
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        offered = request.FileName;
        path = folder + "/" + request.FileName;
        return true;
    });
    form.bnSaveClick();
    EXPECT_EQ(offered, "N3QQ_QSL.txt");
    const auto saved = Lines(ReadFile(folder + "/N3QQ_QSL.txt"));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], "Name,Address1,Address2,Latitude,Longitude");
    EXPECT_EQ(saved[1], "12/28/2005 16:00UTC,From: W3XYZ in KEN,To: N3QQ 14250KHz PH,39.1N,75.5W," + longTail);
    // Answering false is a cancelled file dialog, which the form reports with a message.
    SetFileDialogHookForTests([](const TFileDialogRequest&, std::string&) { return false; });
    form.bnSaveClick();
    EXPECT_EQ(messages.Entry(messages.Count() - 1).Request.Text, "Log not saved");

    // A file without QSL lines leaves Extract disabled and closing empties the file box.
    TfmPrepareQSL empty;
    empty.ebQSLFile->setText(QString::fromStdString(folder + "/none.txt"));
    empty.show();
    EXPECT_FALSE(empty.bnProcess->isEnabled());
    empty.bnClose->click();
    EXPECT_TRUE(empty.ebQSLFile->text().isEmpty());
}

TEST_F(TResultsDialogs, CountyLogViewerShowsLongLinesUnwrapped)
{
    const std::string file = folder + "/ALD_log.txt";
    // The 300 characters make the first line wider than the window, so the horizontal scroll bar
    // gets a range as long as the line isn't wrapped.
    WriteFile(file, "QSO: 14025 CW 2026-09-12 1400 W3XYZ 599 ALD " + std::string(300, 'K') + "\r\nEND-OF-LOG:\r\n");
    int viewed = 0;
    SetShowModalHookForTests([&](TForm* form) {
        if (dynamic_cast<TfmViewCtyLog*>(form) == nullptr) return UnexpectedForm(form);
        if (auto* viewer = dynamic_cast<TfmViewCtyLog*>(form)) {
            ++viewed;
            EXPECT_EQ(viewer->windowTitle().toStdString(), "Viewing County Log File");
            EXPECT_EQ(viewer->ebFileName->text().toStdString(), file);
            // The line break at the end of the file must not show as a third, empty block.
            EXPECT_EQ(viewer->moCtyLog->document()->blockCount(), 2);
            EXPECT_EQ(viewer->moCtyLog->lineWrapMode(), QPlainTextEdit::NoWrap);
            EXPECT_GT(viewer->moCtyLog->horizontalScrollBar()->maximum(), 0);
            SavePicture(viewer, "TfmViewCtyLog.png");
        }
        return static_cast<int>(mrOk);
    });
    ShowCountyLogFile(file);
    EXPECT_EQ(viewed, 1);
}

TEST_F(TResultsDialogs, SerialNumberChoice)
{

    // Closed untouched the choice stays; a new choice is taken however the dialog closes.
    struct TCase {
        int preselected, clicked;  // -1: not touched
        int answer;
    };
    // Each case runs with mrCancel as the dialog's result, so an answer that differs from the
    // preselection can come only from the click.
    for (const TCase& c : {TCase{0, -1, 0}, TCase{1, -1, 1}, TCase{0, 1, 1}, TCase{1, 0, 0}}) {
        SetShowModalHookForTests([&](TForm* form) {
            auto* warn = dynamic_cast<TfmWarnSerialNum*>(form);
            if (!warn) return UnexpectedForm(form);
            EXPECT_EQ(warn->ItemIndex(), c.preselected);
            if (c.clicked >= 0) warn->rgOptionsButtons->button(c.clicked)->click();
            SavePicture(warn, "TfmWarnSerialNum.png");
            return static_cast<int>(mrCancel);
        });
        EXPECT_EQ(AskSerialNumberSequencing(c.preselected), c.answer);
    }

    // The route checks ask through this dialog before the second county and keep the choice.
    TVindleState& s = State();
    // One county is already on the list and both flags are set, a state in which the question is
    // asked.
    s.AllowsSeparateSerials = true;
    s.PrefersSeparateSerials = true;
    s.Counties = {TCountyStat("Alder", "ALD", 1)};
    int asked = 0;
    SetShowModalHookForTests([&](TForm* form) {
        auto* warn = dynamic_cast<TfmWarnSerialNum*>(form);
        if (!warn) return UnexpectedForm(form);
        ++asked;
        // Preferring separate serials preselects option 0; choosing option 1 clears the
        // preference.
        EXPECT_EQ(warn->ItemIndex(), 0);
        warn->rgOptionsButtons->button(1)->click();
        warn->bnClose->click();
        return static_cast<int>(mrNone);
    });
    AskSerialNumberOption();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(s.PrefersSeparateSerials);
    s.Counties.clear();
}

TEST_F(TResultsDialogs, GpsLogMove)
{
    const std::string source = folder + "/GpsLog.txt";
    const std::string longLine(260, 'p');
    // The padded line shows that lines are trimmed on the way, the line of 260 characters that
    // long ones aren't cut.
    const std::string original = "Name,Address1,Address2,Latitude,Longitude\n  DE,12/28/2005 14:55:00,a,b  \n" + longLine + "\n";
    const std::string contestLog = folder + "/TovraClientLogView.log";
    WriteFile(contestLog, "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n"
                          "QSO:1A OP1 Left 14025 CW 2026-09-12 140000 W3XYZ 599 FM28 K1AA 599 FN42\n");
    struct TCase {
        const char* name;
        std::string destination, cabrillo;
        bool gridChase;
        std::string message;  // "" when the move is done
    };
    // A non-empty message means that nothing was moved. A blank name counts as none, and
    // /./GpsLog.txt is recognised as the source although it is spelled otherwise. In a QSO party
    // the Cabrillo name given is ignored and no such file is written.
    const TCase cases[] = {
        {"no destination", " ", "", false, "Please specify a destination file for the GPS log"},
        {"no Cabrillo file in a grid chase", folder + "/moved.txt", "", true,
         "Please specify a destination file for Cabrillo log"},
        {"the destination is the source", folder + "/./GpsLog.txt", "", false,
         "The GPS log cannot be saved over itself or the contest log: please choose another file"},
        {"a destination that cannot be written", folder + "/no/such/folder/moved.txt", "", false,
         "Unable to write the GPS log to " + folder + "/no/such/folder/moved.txt"},
        {"a QSO party", folder + "/moved.txt", folder + "/ignored.txt", false, ""},
        {"a grid chase", folder + "/moved2.txt", folder + "/chase.txt", true, ""},
    };
    for (const auto& c : cases) {
        // A completed move empties the source, so it is written anew for each case.
        WriteFile(source, original);
        const std::string message = MoveGpsLog({source, c.destination, c.cabrillo, contestLog, c.gridChase});
        EXPECT_EQ(message, c.message) << c.name;
        if (!message.empty()) {
            EXPECT_EQ(ReadFile(source), original) << c.name;
            continue;
        }
        // After the move the source is a new log with just the heading line, ready for further
        // entries.
        EXPECT_EQ(ReadFile(source), std::string(kGpsLogHeader) + "\n") << c.name;
        EXPECT_EQ(ReadFile(c.destination),
                  "Name,Address1,Address2,Latitude,Longitude\nDE,12/28/2005 14:55:00,a,b\n" + longLine + "\n")
            << c.name;
        EXPECT_EQ(fs::exists(c.cabrillo), c.gridChase) << c.name;
    }
    const auto cabrillo = Lines(ReadFile(folder + "/chase.txt"));
    // The HDR line isn't carried over, and the time 140000 is shortened to the 1400 of the
    // Cabrillo line.
    ASSERT_EQ(cabrillo.size(), 1u);
    EXPECT_EQ(cabrillo[0].rfind("QSO: 14025 CW 2026-09-12 1400 W3XYZ", 0), 0u);
    EXPECT_NE(cabrillo[0].back(), ' ');
    WriteFile(source, original);
    EXPECT_EQ(MoveGpsLog({folder + "/absent.txt", folder + "/x.txt", "", contestLog, false}),
              "Unable to open the requested file");

    // The dialog: captions by mode, the Cabrillo group only in a grid chase, the message in an advisory.
    for (bool chase : {false, true}) {
        TfmManageGridChaseLogs form;
        form.GridChase = chase;
        form.GpsLogsFolder = folder;
        form.ContestLog = contestLog;
        form.show();
        // isVisible is true only for a widget on a shown window, so the form has to be shown
        // before this check.
        EXPECT_EQ(form.gbSaveCabrillo->isVisible(), chase);
        EXPECT_EQ(form.windowTitle().toStdString(),
                  chase ? "Managing Grid Chase GPS and Cabrillo Logs" : "Managing QSO Party GPS Log");
        SavePicture(&form, chase ? "TfmManageGridChaseLogs-chase.png" : "TfmManageGridChaseLogs.png");
        form.ebGpsLogToSave->setText(QString::fromStdString(source));
        // No destination has been entered, so the click ends in the message and the source isn't
        // moved.
        form.bnSave->click();
        const auto entry = messages.Entry(messages.Count() - 1);
        EXPECT_EQ(entry.Request.Text, "Please specify a destination file for the GPS log");
        EXPECT_EQ(entry.Request.Caption, "Advisory");
    }
}

// Prepare Grid Chase Logs > Notes: the notes of the installation's documents folder, the folder named
// once; a document that is there opens or says that no program opens it, one that is not is named.
TEST_F(TResultsDialogs, GridChaseNotesOpenTheDocumentOrSayWhyNot)
{
    const std::string notes = home + "/Documents/ExtractLoTWLogsFromGPSLog.pdf";
    struct TCase {
        bool there, programThere;
        std::vector<std::string> handed, said;
    } cases[] = {
        {true, true, {notes}, {}},
        {true, false, {notes}, {"No program on this computer opens the document " + notes}},
        {false, true, {}, {"The document " + notes + " is missing"}},
    };
    fs::create_directories(home + "/Documents");
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.there ? "there" : "missing") + (c.programThere ? "" : ", no program"));
        // The cases share the folder, so for the last case the document written by the earlier
        // ones has to be removed.
        if (c.there) WriteFile(notes, "%PDF-1.4\n");
        else fs::remove(notes);
        std::vector<std::string> handed, shown;
        // The answer tells the dialog whether a program took the document; the target is recorded
        // either way.
        SetShellOpenHookForTests([&](const std::string& target) {
            handed.push_back(target);
            return c.programThere;
        });
        SetShowModalHookForTests([&](TForm* form) {
            shown.push_back(form->windowTitle().toStdString());
            auto* f = dynamic_cast<TfmGridChaseLogs*>(form);
            if (f == nullptr) return UnexpectedForm(form);
            f->bnNotes->click();
            return static_cast<int>(mrOk);
        });
        // messages collects over all cases, so each case reads only the entries behind this mark.
        const size_t before = messages.Count();
        char b[5][12] = {};
        int32_t code = 0;
        // The call is built from pointers to the five text buffers and the code, so they must live
        // until ProcessMenuItem returns; the zeroed buffers are empty strings.
        TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
        ProcessMenuItem("Prepare Grid Chase Logs", call);
        EXPECT_EQ(shown, std::vector<std::string>{"Preparing Grid Chase Logs"});
        EXPECT_EQ(handed, c.handed);
        std::vector<std::string> said;
        for (size_t i = before; i < messages.Count(); ++i) said.push_back(messages.Entry(i).Request.Text);
        EXPECT_EQ(said, c.said);
    }
}

}  // namespace
