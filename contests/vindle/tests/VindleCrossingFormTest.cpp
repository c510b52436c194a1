// The crossing windows at work on the demo party's Delaware: the route builders through the modal
// hook, the crossing view, the imports through the tools menu, Find Crossings with the states check,
// reversal and the invalid-points flow, and pictures of every window.
#include <QTest>

#include "platform/ui/Look.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/Crossingdialogs.h"
#include "contests/vindle/Crossingschedules.h"
#include "contests/vindle/Crossingsearch.h"
#include "contests/vindle/RouteCommands.h"
#include "contests/vindle/RouteState.h"
#include "interfaces/ContestExports.h"
#include "contests/vindle/Routebuilders.h"
#include "crossing_test_support.h"
#include "path_test_support.h"

namespace {

using namespace vindle;
using namespace crossingtest;

// Rows in the editor's text form: from and to county, highway, latitude, longitude. Tests with a
// drive path append a sixth value, the miles from the start of the path.
const char* const kNccKen = "NewCastleCounty-KentCounty DE1 39.30000000 -75.63875000";
const char* const kKenSus = "KentCounty-SussexCounty US13 38.87000000 -75.50690000";
const char* const kSusKen = "SussexCounty-KentCounty DE404 38.90000000 -75.40000000";
const char* const kKenSus2 = "KentCounty-SussexCounty DE16 38.88000000 -75.30000000";

// Fixture for the windows that block their caller. Expect takes the actions for a window before
// the call that opens it, and these actions must also close the window, or the builder would not
// return. Answers to message boxes and file dialogs are likewise set up in advance.
class TCrossingForms : public TCrossingHome {
protected:
    // The events are processed between show and grab so that layout and painting are done when the
    // picture is taken. The window stays open for the steps that follow.
    void Picture(QWidget& window, const char* name)
    {
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QString::fromStdString(Pictures() + "/" + name + ".png")));
    }
    std::vector<std::string> Counties() const { return Route().Counties; }
    // A drive from New Castle through Kent into Sussex.
    std::string DriveKml(const std::string& name, std::vector<std::pair<double, double>> corners = {
                                                      {39.45, -75.65}, {39.05, -75.62}, {38.70, -75.40}})
    {
        // The file is written as a side effect, and the returned path can go straight into a
        // builder's argument. Later steps can name the same file through Maps without writing it
        // again.
        Write(Maps(name), pathtest::DrivePathDocument(pathtest::Densified(corners, 0.004)));
        return Maps(name);
    }
};

TEST_F(TCrossingForms, CountyLineBuilderOnAStraightLineFile)
{
    // One box comes before each Apply that builds, and this test applies twice: here and for the
    // table of one row below.
    messages.ExpectMessage("The application will be minimized while the route is being built. Please standby.", mrOk, 2);
    // The third row lacks its longitude. It still counts in the status bar's 3 crossings but gets
    // no row in the table, which holds 2.
    Write(Maps("three.txt"), std::string(kNccKen) + "\r\n" + kKenSus + "\r\nKentCounty-SussexCounty US13 38.9\r\n");
    std::string status, note;
    Expect<TfmCrossing>([&](TfmCrossing& f) {
        status = f.StatusBar1->currentMessage().toStdString();
        note = f.lblMilesToNextType->text().toStdString();
        EXPECT_EQ(f.Rows().size(), 2u);
        EXPECT_EQ(f.windowTitle().toStdString(), "Building route from " + Maps("three.txt"));
        // The two crossings are 0.43 degrees of latitude and 0.13185 degrees of longitude apart,
        // which makes 30.65 miles on the great circle.
        EXPECT_EQ(f.RowEdit(0, ccMiles)->text().toStdString(), "30.65");
        f.bnApplyClick();
    });
    // The third argument chooses how miles are measured: 0 is the straight line between crossings,
    // while 1, used with a drive KML further down, takes the distance along the path.
    const TRouteBuild built = BuildRouteFromCrossingFile(Maps("three.txt"), "", 0);
    EXPECT_EQ(status, "Number of crossings: 3");
    EXPECT_EQ(note.substr(0, 40), "*Miles To Next is the straight line/grea");
    ASSERT_TRUE(built.Built);
    EXPECT_EQ(messages.LastText(), "The application will be minimized while the route is being built. Please standby.");
    // A route has one county more than it has crossings: the county the first crossing leaves,
    // then the one each crossing enters. Two crossings give three counties here.
    EXPECT_EQ(Counties(), (std::vector<std::string>{"NewCastleCounty", "KentCounty", "SussexCounty"}));
    // The third text is the abbreviation of the county where the route starts and the fifth that
    // of the county after it. The menu commands hand back the start county in the same place.
    EXPECT_EQ(std::vector<std::string>(std::begin(built.Position.Buffers), std::end(built.Position.Buffers)),
              (std::vector<std::string>{"#", "XXXX", "NCC", "!", "KEN"}));
    EXPECT_EQ(built.Position.Code, 1);
    EXPECT_EQ(Route().Crossings[1].GetId(), "KEN-SUS");
    EXPECT_FALSE(Route().Crossings[0].IsGmap());
    EXPECT_EQ(Route().DrivePath, nullptr);
    // The miles are those to the following crossing, so the last row has 0.00. The first row alone
    // carries the NEXT_CROSSING key, as the drive has not passed it yet.
    EXPECT_EQ(ReadText(Maps("zzzTempCrossings.dat")),
              "NEXT_CROSSING=NewCastleCounty KentCounty DE1 39.30000000 -75.63875000 30.65 RADL\r\n"
              "CROSSING=KentCounty SussexCounty US13 38.87000000 -75.50690000 0.00 RADL\r\n");
    EXPECT_EQ(ReadText(Maps("zzzTempRoute.dat")), "NewCastleCounty\r\nKentCounty\r\nSussexCounty\r\n");
    EXPECT_TRUE(fs::exists(Maps("zzzCrossingsToView.txt")));
    // The map restart file belongs to routes with a drive path, so a straight-line build must not
    // leave one behind.
    EXPECT_FALSE(fs::exists(GoogleMapRestartFilePath()));

    // A table of one row builds a route of two counties.
    Write(Maps("one.txt"), std::string(kKenSus) + "\r\n");
    Expect<TfmCrossing>([](TfmCrossing& f) { f.bnApplyClick(); });
    EXPECT_TRUE(BuildRouteFromCrossingFile(Maps("one.txt"), "", 0).Built);
    EXPECT_EQ(Counties(), (std::vector<std::string>{"KentCounty", "SussexCounty"}));
    EXPECT_EQ(Route().NextIndex, 1);
    // Unreadable file: nothing shown, code 0.
    EXPECT_EQ(BuildRouteFromCrossingFile(Maps("missing.txt"), "", 0).Position.Code, 0);
}

TEST_F(TCrossingForms, StartRowAndTheSaveQuestion)
{
    // Five rows, numbered from 0. The last one has short decimals on purpose, to show below which
    // fields are written back as typed and which are formatted again.
    Write(Maps("five.txt"), std::string(kNccKen) + "\r\n" + kKenSus + "\r\n" + kSusKen + "\r\n" + kKenSus2 + "\r\n" +
                                "SussexCounty-KentCounty DE1 38.95 -75.45\r\n");
    // The double click on row 2 while the host names no county: the route starts at row 2.
    Expect<TfmCrossing>([](TfmCrossing& f) { f.ebFromCtyDblClick(2); });
    ASSERT_TRUE(BuildRouteFromCrossingFile(Maps("five.txt"), "", 0).Built);
    // Rows 2, 3 and 4 remain, so three crossings give four counties, beginning with the one that
    // row 2 leaves.
    EXPECT_EQ(Counties(), (std::vector<std::string>{"SussexCounty", "KentCounty", "SussexCounty", "KentCounty"}));
    EXPECT_EQ(Route().Crossings.size(), 3u);
    // The sequence is still the row number in the full table, while the current and next indexes
    // count from the start of the shortened route.
    EXPECT_EQ(Route().Crossings[0].Sequence(), 2);
    EXPECT_EQ((std::pair{Route().CurrentIndex, Route().NextIndex}), (std::pair{0, 1}));

    // An edit, a sign flipped and Close: the save question; Yes writes the rows where the user chose.
    const auto before = Counties();
    Expect<TfmCrossing>([this](TfmCrossing& f) {
        QLineEdit* highway = f.RowEdit(0, ccHighway);
        highway->setText("DE 9");
        // In Qt setText does not send textEdited, which stands for typing by the user. It is sent
        // by hand so that the form notes a change and asks about saving.
        emit highway->textEdited("DE 9");
        f.bbLongPlusMinusClick(4);
        EXPECT_EQ(Look(f.RowEdit(4, ccLongitude)).toStdString(), "background-color: aqua;");
        Picture(f, "TfmCrossing");
        f.bnCloseClick();
    });
    messages.ExpectMessage("Do you want to save changes?", mrYes);
    // The names in this list are handed out in place of a file dialog, in the order they were
    // added, so this one must be there before the save question is answered with Yes.
    files.push_back(Maps("edited.txt"));
    EXPECT_FALSE(BuildRouteFromCrossingFile(Maps("five.txt"), "", 0).Built);
    EXPECT_EQ(messages.Texts().back(), "Do you want to save changes?");
    // The dialog is offered the plain file name, without the folder.
    EXPECT_EQ(requests.back().FileName, "five.txt");
    EXPECT_EQ(ReadText(Maps("edited.txt")).substr(0, 58), "NewCastleCounty-KentCounty DE 9 39.30000000 -75.63875000\r\n");
    // Flipping the sign rewrites the longitude with six decimals, while the untouched latitude of
    // the same row keeps its text 38.95.
    EXPECT_NE(ReadText(Maps("edited.txt")).find("SussexCounty-KentCounty DE1 38.95 75.450000\r\n"), std::string::npos);
    EXPECT_EQ(Counties(), before);  // not accepted: the route stays

    // Valid data, an edit, Apply: the question comes while the dialog closes; Cancel keeps it open.
    Expect<TfmCrossing>([](TfmCrossing& f) {
        QLineEdit* lat = f.RowEdit(1, ccLatitude);
        lat->setText("38.86");
        emit lat->textEdited("38.86");
        // The first Apply is answered with Cancel at the save question and leaves the window open.
        // The second is answered with No and closes it, and the build goes on. The information box
        // therefore comes twice.
        f.bnApplyClick();
        EXPECT_TRUE(f.isVisible());
        f.bnApplyClick();
    });
    // The information box before each build; the save question is answered Cancel (stay), then No (close
    // without saving).
    messages.ExpectMessage("The application will be minimized while the route is being built. Please standby.", mrOk, 2);
    messages.ExpectMessage("Do you want to save changes?", mrCancel);
    messages.ExpectMessage("Do you want to save changes?", mrNo);
    EXPECT_TRUE(BuildRouteFromCrossingFile(Maps("five.txt"), "KEN", 0).Built);
    EXPECT_EQ(Route().Crossings.size(), 4u);  // Apply from row 0 while in Kent: the first row leaving Kent
    // The edited latitude reaches the route even though saving was refused: the build takes the
    // rows of the table, not those of the file. Row 0 leaves New Castle, so the route begins at
    // row 1, the edited one.
    EXPECT_EQ(Route().Crossings[0].GetLatitude(), 38.86);
}

TEST_F(TCrossingForms, ExportsFromTheEditor)
{
    Write(Maps("two.txt"), std::string(kNccKen) + "\r\n" + kKenSus + "\r\n");
    TCrossingKmlSetup setup;
    std::string shown;
    // The two hooks stand in for the windows that ask for the KML values and show the result. The
    // values the editor offers are copied out here and checked once it has closed.
    CrossingKmlDialogs().PrepareKml = [&setup](const TCrossingKmlSetup& s) {
        setup = s;
        TCrossingKmlValues v;
        v.FileName = "K3/ABC.kml";
        v.CallSign = "K3/ABC";
        v.ShowKml = true;
        return std::optional<TCrossingKmlValues>(v);
    };
    CrossingKmlDialogs().ShowKml = [&shown](const std::string& path) { shown = path; };
    Expect<TfmCrossing>([this](TfmCrossing& f) {
        f.bnExport->click();  // item 0 is chosen when the editor opens
        f.ExportChoices->button(2)->click();
        // Item 2 exports to CSV and asks for a file name, so the name is put in the list before
        // the button is clicked.
        files.push_back(Maps("eta.csv"));
        f.bnExport->click();
        f.bnCloseClick();
    });
    BuildRouteFromCrossingFile(Maps("two.txt"), "", 0);
    // The hooks refer to local variables of this test, so they are put back to their defaults
    // before those go out of scope. Otherwise a later export would call into dead variables.
    CrossingKmlDialogs() = TCrossingKmlDialogs{};
    EXPECT_EQ(setup.SundayChoices, (std::vector<std::string>{"NewCastleCounty-KentCounty DE1", "KentCounty-SussexCounty US13"}));
    // The slash of the call sign would act as a folder separator in a file name, so it is dropped
    // there: K3/ABC.kml becomes K3ABC.kml. The name inside the document keeps it.
    EXPECT_EQ(fs::path(shown), fs::path(maps) / "K3ABC.kml");
    EXPECT_NE(ReadText(shown).find("<name>K3/ABC Crossing #02 DE-QSO-PARTY(Sat)</name>"), std::string::npos);
    EXPECT_EQ(ReadText(Maps("zzzTempKMLSource.dat")).substr(0, 64),
              "NewCastleCounty-KentCounty DE1 39.30000000 -75.63875000 30.65\r\nK");
    EXPECT_EQ(ReadText(Maps("eta.csv")), "Name,Latitude,Longitude\r\nC/L:NewCastleCounty-KentCounty,39.30000000,-75.63875000\r\n"
                                         "C/L:KentCounty-SussexCounty,38.87000000,-75.50690000\r\n");
    EXPECT_TRUE(requests.back().AskBeforeOverwrite);
}

TEST_F(TCrossingForms, PathBuilderFromALaterRowKeepsTableAndPathTogether)
{
    // The last column counts from the start of the path. Miles to next is the difference of
    // neighbouring rows, 40.00 - 10.00 = 30.00 for the first one.
    Write(Maps("gmap.txt"), std::string(kNccKen) + " 10.00\r\n" + kKenSus + " 40.00\r\n");
    // Closed: the route keeps its files.
    Expect<TfmCrossing>([](TfmCrossing& f) { f.bnCloseClick(); });
    EXPECT_FALSE(BuildRouteFromCrossingFile(Maps("gmap.txt"), "", 1, DriveKml("drive.kml")).Built);
    EXPECT_EQ(Route().PathKmlFile, "");
    std::string note;
    Expect<TfmCrossing>([&note](TfmCrossing& f) {
        note = f.lblMilesToNextType->text().toStdString();
        EXPECT_EQ(f.RowEdit(0, ccMiles)->text().toStdString(), "30.00");
        // Starting at row 1 drops the New Castle crossing. The route's table, the drive path and
        // the crossing file must all lose it, or their indexes would no longer name the same
        // crossing.
        f.ebFromCtyDblClick(1);
    });
    ASSERT_TRUE(BuildRouteFromCrossingFile(Maps("gmap.txt"), "", 1, Maps("drive.kml")).Built);
    EXPECT_EQ(Route().CrossingFileInUse, Maps("gmap.txt"));
    EXPECT_EQ(note, "*Miles To Next is the actual driving distance to the next county line along the specified path");
    ASSERT_NE(Route().DrivePath, nullptr);
    ASSERT_EQ(Route().Crossings.size(), 1u);
    ASSERT_EQ(Route().DrivePath->Crossings().size(), 1u);
    EXPECT_EQ(Route().DrivePath->Crossings()[0].GetKey(), "KentCounty-SussexCounty");
    EXPECT_TRUE(Route().Crossings[0].IsGmap());
    const std::string rewritten = ReadText(Maps("gmap.txt"));
    EXPECT_EQ(rewritten.substr(0, 54), "KentCounty-SussexCounty US13 38.87000000 -75.50690000 ");
    // The miles follow the 54 characters of counties, highway and coordinates, and stod stops at
    // the line end. A lower bound is enough here, as the exact figure depends on the path.
    EXPECT_GT(std::stod(rewritten.substr(54)), 20.0);
    const std::string restart = ReadText(GoogleMapRestartFilePath());
    EXPECT_NE(restart.find("GMAP_PATH_KML=" + Maps("drive.kml")), std::string::npos);
    EXPECT_NE(restart.find("GMAP_SKED_STAT=KentCounty-SussexCounty,"), std::string::npos);
}

TEST_F(TCrossingForms, GridRouteIsBuilt)
{
    // The grid builder has no argument for the path and takes it from the route, so it is set
    // before the build.
    Route().PathKmlFile = DriveKml("drive.kml");
    // Miles along the path again: 20.50 - 12.00 gives the 8.50 shown in the first row.
    Write(Maps("grid.txt"), "FM29-FM28 HWYx 39.00000000 -75.60000000 12.00\r\nFM28-FM18 HWYx 38.90000000 -75.70000000 20.50\r\n");
    Expect<TfmCrossing>([](TfmCrossing& f) {
        EXPECT_FALSE(f.bnApply->isVisibleTo(&f));
        EXPECT_EQ(f.rgExportOptions->title().toStdString(), "  Export Grid Crossings As  ");
        EXPECT_EQ(f.lblFrom->text().toStdString(), "From Grid");
        EXPECT_EQ(f.RowEdit(0, ccMiles)->text().toStdString(), "8.50");
        // The Apply button is hidden for grids, so the double click on a row is what accepts the
        // table. Row 0 keeps both crossings and gives three grids.
        f.ebFromCtyDblClick(0);
    });
    ASSERT_TRUE(BuildRouteFromGridCrossingFile(Maps("grid.txt"), "", 1).Built);
    EXPECT_EQ(Counties(), (std::vector<std::string>{"FM29", "FM28", "FM18"}));
    EXPECT_NE(Route().DrivePath, nullptr);
    EXPECT_FALSE(fs::exists(Maps("zzzCrossingsToView.txt")));
    Write(Maps("none.txt"), "");
    EXPECT_FALSE(BuildRouteFromGridCrossingFile(Maps("none.txt"), "", 1).Built);
    EXPECT_EQ(messages.LastText(), "") << "the empty file is noted in the diagnostics, not in a box";
}

TEST_F(TCrossingForms, ShowCrossingTableReadOnly)
{
    Write(Maps("view.txt"), "NewCastleCounty KentCounty DE1 39.3 -75.6 30.00 GMAP\r\nshort line\r\n"
                            "KentCounty SussexCounty US13 38.87 -75.5 10.00 RADL\r\n");
    // The line with too few fields is skipped, which leaves legs of 30 and 10 miles: least 10,
    // average 40 / 2 = 20, most 30.
    Expect<TfmCrossing>([](TfmCrossing& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Showing route from " + f.Table.CrossingFilePath);
        EXPECT_EQ(f.lblMilesToNextType->text().toStdString().substr(0, 60),
                  "*Miles To Next is the straight line/great circle distance to");
        EXPECT_EQ((std::vector<std::string>{f.ebMin->text().toStdString(), f.ebAve->text().toStdString(),
                                            f.ebMax->text().toStdString()}),
                  (std::vector<std::string>{"10", "20", "30"}));
        EXPECT_TRUE(f.RowEdit(0, ccFrom)->isReadOnly());
        EXPECT_FALSE(f.RowControl(0, 1)->isVisibleTo(&f));
    });
    ShowCrossingTable(Maps("view.txt"));
    Write(Maps("empty.txt"), "nothing\r\n");
    Expect<TfmCrossing>([](TfmCrossing& f) {
        // Without a usable row the starting values stay on show: 1000 for the least, 0 for the
        // most, and an average of 0 instead of a division by zero rows.
        EXPECT_EQ((std::vector<std::string>{f.ebMin->text().toStdString(), f.ebAve->text().toStdString(),
                                            f.ebMax->text().toStdString()}),
                  (std::vector<std::string>{"1000", "0", "0"}));
    });
    ShowCrossingTable(Maps("empty.txt"));
    // An empty list shows that every window expected above did open. A window that never came
    // would otherwise go unnoticed.
    EXPECT_TRUE(modal.empty());
}

TEST_F(TCrossingForms, ImportsThroughTheToolsMenu)
{
    messages.ExpectMessage("The application will be minimized while the route is being built. Please standby.", mrOk, 2);
    char b[5][12] = {};
    int32_t code = 0;
    // The call record points at these local buffers and the code, so they must live as long as the
    // commands that write to them.
    TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
    Write(Maps("typed.txt"), std::string(kNccKen) + "\r\n" + kKenSus + "\r\n");
    // A restart file and an old file name are planted first, to tell an import that was given up
    // from one that was accepted.
    Write(GoogleMapRestartFilePath(), "GMAP_CONTEST=DE\r\n");
    Route().CrossingFileInUse = "old.txt";

    // Closed without accepting: the live route and the map-route restart file stay.
    Expect<TfmInstructST>([this](TfmInstructST& f) {
        EXPECT_EQ(f.InitialFolder, maps);
        Picture(f, "TfmInstructST");
        f.ebOpenExistingCross->setText(QString::fromStdString(Maps("typed.txt")));
        f.bnAssignClick();
    });
    Expect<TfmCrossing>([](TfmCrossing& f) { f.bnCloseClick(); });
    ProcessMenuItem("Import Crossing Data From a Text File", call);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::exists(GoogleMapRestartFilePath()));
    EXPECT_EQ(Route().CrossingFileInUse, "old.txt");

    Expect<TfmInstructST>([this](TfmInstructST& f) {
        f.ebOpenExistingCross->setText(QString::fromStdString(Maps("typed.txt")));
        f.bnAssignClick();
    });
    Expect<TfmCrossing>([](TfmCrossing& f) { f.bnApplyClick(); });
    ProcessMenuItem("Import Crossing Data From a Text File", call);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(b[2], "NCC");
    // An accepted straight-line import replaces the map route, so its restart file has to go. Left
    // in place, it would describe a route no longer in use.
    EXPECT_FALSE(fs::exists(GoogleMapRestartFilePath()));
    EXPECT_EQ(Route().CrossingFileInUse, Maps("typed.txt"));

    Write(Maps("route.gpx"), "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\">\n<rte>"
                             "<rtept lat=\"38.87\" lon=\"-75.5069\"><name>CL:KentCounty-SussexCounty</name></rtept>"
                             "<rtept lat=\"38.9\" lon=\"-75.4\"><name>C/L:SussexCounty-KentCounty DE404</name></rtept>"
                             "</rte></gpx>\n");
    // Both spellings of the waypoint mark, CL: and C/L:, are read. The first waypoint names no
    // highway and gets the filler HwyXXX, while the second has DE404.
    Expect<TfmExtractCrossings>([this](TfmExtractCrossings& f) {
        Picture(f, "TfmExtractCrossings");
        f.ebGPXFile->setText(QString::fromStdString(Maps("route.gpx")));
        f.ebCrossings->setText(QString::fromStdString(Maps("fromgpx.txt")));
        f.bnExtract->click();
    });
    Expect<TfmCrossing>([](TfmCrossing& f) {
        EXPECT_EQ(f.RowEdit(0, ccHighway)->text().toStdString(), "HwyXXX");
        f.bnApplyClick();
    });
    ProcessMenuItem("Import Crossing Data From a GPX File", call);
    EXPECT_EQ(Counties(), (std::vector<std::string>{"KentCounty", "SussexCounty", "KentCounty"}));
    EXPECT_EQ(Route().CrossingFileInUse, Maps("fromgpx.txt"));

    // The GPS recording: New Castle, then Kent.
    Write(Maps("drive.nmea"), "$GPRMC,130000,A,3927.000,N,07539.000,W,50.0,180.0,120926,,\r\n"
                              "$GPRMC,131500,A,3903.000,N,07537.200,W,50.0,180.0,120926,,\r\n");
    Expect<TfmAnalyzeGPSRecord>([this](TfmAnalyzeGPSRecord& f) {
        Picture(f, "TfmAnalyzeGPSRecord");
        files.push_back("");  // a cancelled dialog empties the edit
        f.ebGPSRecording->setText("x");
        f.bnBrowseRecording->click();
        EXPECT_EQ(f.ebGPSRecording->text(), "");
        f.ebGPSRecording->setText(QString::fromStdString(Maps("drive.nmea")));
        f.ebCrossingTimes->setText(QString::fromStdString(Maps("times.txt")));
        f.bnFindTimes->click();
    });
    ProcessMenuItem("Find Crossing Times From GPS Recording", call);
    // The crossing gets the time and place of the first fix in the new county. NMEA packs degrees
    // and minutes together: 3903.000 is 39 + 3/60 = 39.05, 07537.200 is 75 + 37.2/60 = 75.62, and
    // west makes it negative.
    EXPECT_EQ(ReadText(Maps("times.txt")), "From: NewCastleCounty,To: KentCounty,2026-09-12,1315,39.05000000,-75.62000000\r\n");
    Expect<TfmAnalyzeGPSRecord>([this](TfmAnalyzeGPSRecord& f) {
        f.ebGPSRecording->setText(QString::fromStdString(Maps("none.nmea")));
        f.bnFindTimes->click();
    });
    ProcessMenuItem("Find Crossing Times From GPS Recording", call);
    EXPECT_EQ(messages.LastText(), "ERROR:FindCrossingTimesFromGPSFile Non-existent source");
}

// Fixture with the Find Crossings form filled in by hand, together with the files of an invented
// neighbour state. The form is a member and exists before SetUp, but its limits come from the open
// party, so they are set after the base class has run.
class TFindCrossings : public TCrossingForms {
protected:
    void SetUp() override
    {
        TCrossingForms::SetUp();
        // A neighbour whose box overlaps western Delaware; its one county-hunter outline is Kent's.
        fs::create_directories(home + "/Hunter");
        // Kent's outline is copied under the neighbour's name in both its forms, the
        // latitude/longitude file and the plane file.
        for (const char* suffix : {"_Poly.txt", "_PolyXY.txt"})
            fs::copy(State().Geography.PolygonDirectory + "KEN" + suffix, home + "/Hunter/NBKEN" + suffix);
        // The outline's name stands between the colons. The second line has none and must be
        // passed over, so that NBKEN is the one name read.
        Write(home + "/Hunter/Mults.txt", "Kent County, Neighbor:NBKEN:\r\nno colon here\r\n");
        // The values are north, south, east and west. The boxes overlap between -75.68 and -75.81,
        // and a path there needs more than the box to tell the states apart.
        Write(home + "/Ranges.txt", "Delaware=39.85,38.44,-75.04,-75.81\r\nNeighbor=39.85,38.44,-75.68,-76.20\r\n");
        Write(home + "/Select.txt", "DE-Delaware,Y\r\nNB-Neighbor,N\r\n");
        Write(home + "/Abbrevs.txt", "Delaware=DE\r\nNeighbor=NB\r\n");
        const TContestDefinition& def = State().Def;
        form.MaxWest = def.MaxWest;
        form.MaxEast = def.MaxEast;
        form.MaxNorth = def.MaxNorth;
        form.MaxSouth = def.MaxSouth;
        form.RefPathFile = def.DocumentsFolder + "/zzzTempRefGMPath.txt";
        form.ValidPathFile = def.DocumentsFolder + "/zzzTempValidGMPath.txt";
        form.StateRangesFile = home + "/Ranges.txt";
        form.StateSelectFile = home + "/Select.txt";
        form.CountyHunterMultsFile = home + "/Hunter/Mults.txt";
        form.CountyHunterPolygonFolder = home + "/Hunter/";
        form.MapsDirectory = maps;
        form.StateFullToAbbrevFile = home + "/Abbrevs.txt";
        form.PolygonNames = CountyHunterPolygonNames(form.CountyHunterMultsFile);
        form.ebCrossings->setText(QString::fromStdString(Maps("found.txt")));
    }
    // Calls the button's handler directly, so the search and its message boxes are over when this
    // returns. Results are then read from Success and the files.
    void Run(const std::string& path)
    {
        form.ebPathFile->setText(QString::fromStdString(path));
        form.show();
        form.bnProcessClick();
    }
    TfmFindCrossings form;
};

TEST_F(TFindCrossings, FindsTheCrossingsForwardAndReversed)
{
    EXPECT_EQ(form.PolygonNames, (std::vector<std::string>{"NBKEN"}));
    Run(DriveKml("drive.kml"));
    ASSERT_TRUE(form.Success);
    const std::string found = ReadText(Maps("found.txt"));
    EXPECT_EQ(found.substr(0, 32), "NewCastleCounty-KentCounty HWYx ");
    EXPECT_NE(found.find("\nKentCounty-SussexCounty HWYx "), std::string::npos);
    EXPECT_EQ(form.ebStatus->text().toStdString().substr(0, 23), "KentCounty-SussexCounty");
    Picture(form, "TfmFindCrossings");

    // Success is cleared before each further run, so that a value left from the run before cannot
    // pass for a new result.
    form.Success = false;
    form.ckbReversePath->setChecked(true);
    Run(Maps("drive.kml"));
    ASSERT_TRUE(form.Success);
    // The reversed path goes into a file of its own beside the source. The first crossing found is
    // then the last one of the forward drive, with its counties swapped.
    EXPECT_TRUE(fs::exists(Maps("drivezzRev.kml")));
    EXPECT_EQ(ReadText(Maps("found.txt")).substr(0, 29), "SussexCounty-KentCounty HWYx ");

    // Missing inputs stay in the dialog with their warnings.
    form.Success = false;
    Run(Maps("nothing.kml"));
    EXPECT_EQ(messages.LastText(), "ERROR:Path file does not exist.");
    // Blanks alone count as no file name. The path exists in this run, so the warning is about the
    // crossings file.
    form.ebCrossings->setText("  ");
    Run(Maps("drive.kml"));
    EXPECT_EQ(messages.LastText(), "ERROR:Please specify a file for the county line crossings.");
    EXPECT_FALSE(form.Success);
}

TEST_F(TFindCrossings, StatesCheck)
{
    // In the neighbour's box over New Castle, outside its one outline (Kent): passes with the outlines.
    const std::string north = DriveKml("north.kml", {{39.70, -75.70}, {39.60, -75.70}});
    // Longitude -75.70 lies between the neighbour's limits -75.68 and -76.20, so the box alone
    // would report that state. Its outline is that of Kent, which does not reach this far north,
    // and clears it.
    Run(north);
    EXPECT_TRUE(form.Success);
    EXPECT_TRUE(fs::exists(Maps("zzNeighbor_TestPath.txt")));
    // Through Kent's western part: the neighbour's outline holds it.
    form.Success = false;
    // At 39.15 to 39.10 the same longitude is inside Kent's outline, so here both the box and the
    // outline speak for the neighbour.
    Run(DriveKml("west.kml", {{39.15, -75.70}, {39.10, -75.70}}));
    EXPECT_FALSE(form.Success);
    EXPECT_EQ(messages.LastText(), "ADVISORY: One or more states on the path are not for the current QSO party. You should "
                                   "revise the path to include only the state of the QSO party");
    EXPECT_EQ(form.StatusBar1->currentMessage().toStdString(), "There are state(s) on path that were not identified");
    // Without the full-name file the box alone decides.
    fs::remove(home + "/Abbrevs.txt");
    // Changes the wording of the advisory and not the outcome. The same northern path that passed
    // above now fails, because there is no outline to overrule the box.
    form.CrossCountry = true;
    Run(north);
    EXPECT_FALSE(form.Success);
    EXPECT_EQ(messages.LastText().substr(0, 90), "ADVISORY: One or more states on the path are not for the current cross-country operation. ");

    std::string error;
    TStatesCheckFiles files{north, home + "/none.txt", home + "/Select.txt", "", maps, ""};
    // An empty list has two meanings: no other state on the path, or a check that could not run.
    // The error text tells them apart, so a caller has to look at it as well.
    EXPECT_TRUE(StatesOutsideOperation(files, {}, {}, error).empty());
    EXPECT_EQ(error, "Cannot open the State Ranges file");
}

TEST_F(TFindCrossings, InvalidPointsFlow)
{
    // Two corners north of the state box.
    const std::string path = DriveKml("far.kml", {{39.45, -75.65}, {39.05, -75.62}});
    const std::string text = ReadText(path);
    // The two points go in just before the closing tag, so they are the last of the path. KML puts
    // longitude first, which makes 40.1 and 40.2 the latitudes.
    Write(Maps("far.kml"), text.substr(0, text.find("</coordinates>")) + "-75.60000000,40.10000000\n"
                               "-75.60000000,40.20000000\n" + text.substr(text.find("</coordinates>")));
    std::string warning;
    Expect<TfmInvalidLatLon>([&](TfmInvalidLatLon& f) {
        warning = f.moWarning->toPlainText().toStdString();
        Picture(f, "TfmInvalidLatLon");
        f.ckbSaveValidData->setChecked(true);
        // The box for valid data is ticked without a file name, which brings up the question.
        // After Yes the window is still open and Continue unset, so the steps below can name the
        // file.
        f.bnContinueClick();  // no file chosen: "Yes" returns to the dialog
        EXPECT_FALSE(f.Continue);
        files.push_back(Maps("valid.kml"));
        f.bnBrowseValid->click();
        f.ckbSaveInvalidData->setChecked(true);
        f.ebSaveInvalidData->setText(QString::fromStdString(Maps("invalid.txt")));
        f.bnContinueClick();
    });
    messages.ExpectMessage("Please specify a file for the saved valid data", mrYes);
    messages.ExpectMessage("Continue finding crossings with the validated data?", mrYes);
    Run(Maps("far.kml"));
    // Continuing does not run the search again. It puts the file of valid points into the path
    // field and leaves Success unset until the next run, which is the one started below.
    EXPECT_FALSE(form.Success);
    EXPECT_NE(warning.find("\nsince 2 of the total "), std::string::npos) << warning;
    EXPECT_EQ(messages.Texts()[messages.Count() - 2], "Please specify a file for the saved valid data");
    EXPECT_EQ(messages.LastText(), "Continue finding crossings with the validated data?");
    EXPECT_EQ(form.ebPathFile->text().toStdString(), Maps("valid.kml"));
    const std::string invalid = ReadText(Maps("invalid.txt"));
    // One line for each rejected point, so the file has as many lines as the warning counts.
    EXPECT_EQ(std::count(invalid.begin(), invalid.end(), '\n'), 2) << invalid;
    Run(Maps("valid.kml"));
    EXPECT_TRUE(form.Success);

    // Every point outside: equal counts; No to the file question, then Continue: not valid.
    const std::string outside = DriveKml("outside.kml", {{40.10, -75.65}, {40.20, -75.62}});
    Expect<TfmInvalidLatLon>([&](TfmInvalidLatLon& f) {
        warning = f.moWarning->toPlainText().toStdString();
        f.ckbSaveValidData->setChecked(true);
        f.bnContinueClick();
    });
    messages.ExpectMessage("Please specify a file for the saved valid data", mrNo);
    form.Success = false;
    Run(outside);
    const size_t since = warning.find("since ");
    ASSERT_NE(since, std::string::npos);
    // Cuts out a text such as "since 2 of the total 30". The first number starts at position 6 and
    // the second after the last space. The two must be equal here, as no point is inside the box.
    const std::string counts = warning.substr(since, warning.find(" lat/lon") - since);
    EXPECT_EQ(counts.substr(6, counts.find(' ', 6) - 6), counts.substr(counts.rfind(' ') + 1)) << counts;
    EXPECT_EQ(messages.LastText(), "ERROR:The KML lat/lon file is not valid for this QSO party");
}

TEST_F(TCrossingForms, PicturesOfTheOtherWindows)
{
    // These two windows are created and shown directly, without blocking, and need no Expect. The
    // OK box further down is modal and does.
    TfmFindGridCrossings grid;
    Picture(grid, "TfmFindGridCrossings");
    TfmLargeCrossingStatus large;
    large.ebFindCrLargeStatus->setText("KentCounty-SussexCounty");
    large.ebFindCrTime->setText("00:42");
    Picture(large, "TfmLargeCrossingStatus");
    Expect<TfmOk>([this](TfmOk& f) {
        Picture(f, "TfmOk");
        f.bnOk->click();
    });
    ShowOkBox("Warning: Bad Crossing Data", {"The bad sequence(s) must be corrected before applying"});
    EXPECT_TRUE(modal.empty());
}


int ProcessMenu(const std::string& caption)
{
    char b[5][12] = {};
    // Starts at -1, a value different from the 0 and 1 the commands give back, so a command that
    // leaves the code alone is noticed.
    int32_t code = -1;
    TMenuCall call{b[0], b[1], b[2], b[3], b[4], &code};
    ProcessMenuItem(caption, call);
    return code;
}

// A mobile drive with a schedule: built from a drive path, scheduled, closed, reopened, rebuilt at the
// first crossing query with its schedule, statuses shown with their saved widths.
TEST_F(TCrossingForms, MapRouteWithScheduleSurvivesARestart)
{
    Write(Maps("gmap.txt"), std::string(kNccKen) + " 10.00\r\n" + kKenSus + " 40.00\r\n");
    // Accepting at row 0 keeps both crossings, so the route and the drive path have the same two
    // entries the schedules are matched to.
    Expect<TfmCrossing>([](TfmCrossing& f) { f.ebFromCtyDblClick(0); });
    ASSERT_TRUE(BuildRouteFromCrossingFile(Maps("gmap.txt"), "", 1, DriveKml("drive.kml")).Built);
    ASSERT_EQ(Route().DrivePath->Crossings().size(), 2u);

    // The first schedule leaves a crossing without a time: the advisory says so.
    Write(Maps("sked1.txt"), "CL_SKED=NewCastleCounty-KentCounty,10.5,1730\r\n");
    ImportCrossingSchedule(Maps("sked1.txt"));
    EXPECT_EQ(messages.Captions().back(), "Advisory");
    EXPECT_TRUE(Route().Crossings[0].HasSchedule());
    EXPECT_FALSE(Route().Crossings[1].HasSchedule());
    // Forgets the advisory of the first import, so that the count of 0 below speaks for the
    // complete schedule alone.
    messages.Clear();
    Write(Maps("sked.txt"), "CL_SKED=NewCastleCounty-KentCounty,10.5,1730\r\nCL_SKED=KentCounty-SussexCounty,40,1815\r\n");
    Expect<TfmImportSchedule>([this](TfmImportSchedule& f) {
        f.ebScheduleFile->setText(QString::fromStdString(Maps("sked.txt")));
        // The preview is filled as soon as the file name is set, before Apply is clicked.
        EXPECT_TRUE(f.moPreview->toPlainText().startsWith("CL_SKED=NewCastleCounty"));
        f.bnApply->click();
    });
    EXPECT_EQ(ProcessMenu("Import a County Line Schedule"), 0);
    EXPECT_EQ(messages.Count(), 0u);
    // The offset chosen for the schedule page is kept however the window was closed.
    Expect<TfmCreateSchedule>([](TfmCreateSchedule& f) {
        f.cbOffset->setCurrentIndex(2);
        f.bnCancel->click();
    });
    ProcessMenu("Create a County Line Schedule");
    EXPECT_EQ(Route().UtcOffset, "-5  (EST or CDT)");
    // The schedule has to reach the crossings of the drive path too, not just those of the route
    // checked above, as the status window and the restart file follow the path.
    EXPECT_EQ(Route().DrivePath->Crossings()[1].GetScheduleTime(), "1815");

    // Saved widths: the caption without case sets the width; an entry no column has is dropped.
    Route().ScheduleDisplayColumns = {"from county,150", "Gone,10"};
    // Marks the second crossing as the latest one with a status, and its row is the one drawn in
    // yellow below.
    Route().LastStatusCrossing = 1;
    Expect<TfmDisplayAllSkedStatus>([this](TfmDisplayAllSkedStatus& f) {
        // The first column has no saved entry and keeps its own width of 30, while "from county"
        // finds the second column in spite of its lower case.
        EXPECT_EQ(f.lvAllSkedStatus->columnWidth(0), 30);
        EXPECT_EQ(f.lvAllSkedStatus->columnWidth(1), 150);
        ASSERT_EQ(f.lvAllSkedStatus->topLevelItemCount(), 2);
        EXPECT_EQ(f.lvAllSkedStatus->topLevelItem(1)->text(5).toStdString(), "1815");
        EXPECT_EQ(f.lvAllSkedStatus->topLevelItem(1)->text(7).toStdString(), "N/A");
        EXPECT_EQ(f.lvAllSkedStatus->topLevelItem(1)->background(0).color(), QColor(Qt::yellow));
        f.lvAllSkedStatus->setColumnWidth(2, 77);
        Picture(f, "vindle_schedule_status_drive");
    });
    EXPECT_EQ(ProcessMenu("Show Schedule Status"), 0);
    // Closing the window stores the list anew with an entry for each of the 8 columns. The unknown
    // "Gone" disappears, and the captions take the spelling of the columns.
    ASSERT_EQ(Route().ScheduleDisplayColumns.size(), 8u);
    EXPECT_EQ(Route().ScheduleDisplayColumns[1], "From County,150");
    EXPECT_EQ(Route().ScheduleDisplayColumns[2], "To County,77");
    const std::string restart = ReadText(GoogleMapRestartFilePath());
    EXPECT_NE(restart.find("GMAP_CROSSINGS_SKED=" + Maps("sked.txt")), std::string::npos);
    EXPECT_NE(restart.find("\r\nGMAP_SKED_STAT=KentCounty-SussexCounty,"), std::string::npos);
    EXPECT_NE(restart.find("GMAP_UTC_OFFSET=-5  (EST or CDT)"), std::string::npos);

    // Close and reopen: the reload is asked at open and runs at the first crossing query.
    CLOSECONTESTDATA();
    messages.Clear();
    // Both answers are set up before the contest is opened, because the question about the route
    // comes while it opens. The texts stop where the file name begins.
    messages.ExpectMessage("Reloading Google Map route from KML file ", mrYes, 1, true);
    messages.ExpectMessage("Importing a County Line Schedule from ", mrYes, 1, true);
    uint8_t ok = 0;
    OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/DE_QSOParty.def").c_str()), &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(Route().ReloadPending);
    EXPECT_EQ(Route().DrivePath, nullptr);
    EXPECT_EQ(Route().Crossings.size(), 2u);  // from the crossing restart file until the rebuild
    char text[200];
    // Any county would do as the argument: the query is made for its side effect, the pending
    // rebuild of the route and its schedule. The text it returns is not looked at.
    GETCTYCROSSINGSFROMCTY(const_cast<char*>("KentCounty"), text, 199);
    ASSERT_NE(Route().DrivePath, nullptr);
    EXPECT_EQ(Route().DrivePath->Crossings().size(), 2u);
    EXPECT_TRUE(Route().ScheduleLoaded);
    EXPECT_TRUE(Route().ReapplyStatuses);
    messages.VerifyExpectedShown();
    int32_t count = 0;
    // The saved statuses wait for a position, and the first vicinity query supplies it and clears
    // the flag.
    NUMCOUNTIESINVICINITY(39.1f, -75.55f, &count);
    EXPECT_FALSE(Route().ReapplyStatuses);
    Expect<TfmDisplayAllSkedStatus>([](TfmDisplayAllSkedStatus& f) {
        ASSERT_EQ(f.lvAllSkedStatus->topLevelItemCount(), 2);
        EXPECT_EQ(f.lvAllSkedStatus->topLevelItem(0)->text(5).toStdString(), "1730");
        EXPECT_EQ(f.lvAllSkedStatus->columnWidth(2), 77);
    });
    ProcessMenu("Show Schedule Status");
    EXPECT_TRUE(modal.empty());

    // Saved statuses come back only for crossings already passed, and never "N/A".
    Route().ScheduleRestartLines = {"GMAP_SKED_STAT=NewCastleCounty-KentCounty,10,0:15,Ahead",
                                    "GMAP_SKED_STAT=KentCounty-SussexCounty,40,0:20,Behind"};
    // With the next crossing at index 1, the one at index 0 counts as passed. It gets its saved
    // status, with 0:15 written as 00:15. The second is still ahead and keeps N/A, although a
    // saved line names it.
    Route().NextCrossing = 1;
    RestoreScheduleStatuses();
    EXPECT_EQ(Route().DrivePath->Crossings()[0].GetScheduleStatus(), "00:15,Ahead");
    EXPECT_EQ(Route().DrivePath->Crossings()[1].GetScheduleStatus(), "N/A,N/A");
}

}  // namespace
