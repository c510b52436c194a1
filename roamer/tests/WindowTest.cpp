// The simulator's windows driven offscreen: the trips file through its dialogs, a trip selected and
// played out of a pseudo-terminal, a receiver recorded through the real GPS module, the map viewer's
// sizes, the tools of the menu, and a picture of every window in the build's tests folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "platform/core/DateTime.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtText.h"
#include "roamer/sim/Trips.h"
#include "roamer/tests/RoamerTestSupport.h"
#include "roamer/ui/Roamerwindows.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

using namespace roamer;

namespace {

void SavePicture(QWidget* window, const std::string& name) {
    std::filesystem::create_directories(ROAMER_PICTURES_DIR);
    window->grab().save(ToQString(std::string(ROAMER_PICTURES_DIR) + "/roamer_" + name + ".png"));
}

// The next count lines the port wrote, without their CR (the terminal's line discipline may add one),
// read however long they take; only the hang bound ends the wait for the next byte.
std::string ReceiveLines(TPtyPair& pty, int count) {
    std::string got;
    while (std::count(got.begin(), got.end(), '\n') < count) {
        const std::string more = pty.Receive(1, kHangBoundMs);
        if (more.empty()) break;
        got += more;
    }
    got.erase(std::remove(got.begin(), got.end(), '\r'), got.end());
    return got;
}

std::string WithoutCr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

void ChoosePort(QComboBox* box, const QString& port) {
    if (box->findText(port) < 0) box->addItem(port);
    box->setCurrentIndex(box->findText(port));
}

class RoamerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Devices.dat", "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\n");
        std::filesystem::copy_file(GNOMON_MODULE, folder.Path("Gnomon.so"));
        clock.SetLocal(EncodeDate(2005, 11, 5) + EncodeTime(14, 3, 22, 0));
        windows = std::make_unique<TRoamerWindows>(folder.Folder(), clock);
        main().show();
    }
    void TearDown() override {
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
        windows.reset();
    }
    TfmMain& main() { return *windows->fmMain; }

    // Shows the form that an action opens through the modal hook; work runs inside the showing.
    template <class Form>
    int WithForm(const std::function<void()>& open, const std::function<int(Form&)>& work) {
        int shown = 0;
        SetShowModalHookForTests([&](TForm* form) {
            auto* typed = dynamic_cast<Form*>(form);
            if (typed == nullptr) return UnexpectedForm(form);
            ++shown;
            return work(*typed);
        });
        open();
        SetShowModalHookForTests({});
        return shown;
    }

    TTempFolder folder;
    TFakeRoamerClock clock;
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    std::unique_ptr<TRoamerWindows> windows;
};

}  // namespace

// ---- the trips file

TEST(RoamerTrips, LinesThatCountAndLinesSkipped) {
    struct Case {
        const char* line;
        bool counts;
        const char* title;
        const char* gps;
    };
    const Case cases[] = {
        {"TRIP=Dover loop,dover.txt,dover_wp.txt,dover.bmp", true, "Dover loop", "dover.txt"},
        {"TRIP=Dover loop,,dover.txt,None,None", true, "Dover loop", "dover.txt"},  // empty piece skipped
        {"TRIP=Dover loop,dover.txt,None", false, "", ""},                       // three pieces after TRIP
        {"  TRIP=Dover loop,dover.txt,None,None", false, "", ""},                // blanks before TRIP=
        {"trip=Dover loop,dover.txt,None,None", false, "", ""},
        {"TRIP=Dover loop,dover.txt,None,None,extra", true, "Dover loop", "dover.txt"},
        {"TRIP=A title longer than thirty characters,d.txt,None,None", true, "A title longer than thirty cha", "d.txt"},
    };
    for (const Case& c : cases) {
        TTrip trip;
        EXPECT_EQ(ParseTripLine(c.line, trip), c.counts) << c.line;
        if (!c.counts) continue;
        EXPECT_EQ(trip.Title, c.title) << c.line;
        EXPECT_EQ(trip.GpsFile, c.gps) << c.line;
    }
}

TEST_F(RoamerWindow, AddModifyAndDeleteRoundTripsTheTripsFile) {
    const std::string drive = folder.Write("drive.txt", NorthboundTrack(3));
    const std::string waypoints = folder.Write("drive_wp.txt", "");
    folder.Write("AvailableTrips.txt",
                 "; trips of the demo\nTRIP=First,first.txt,None,None\n  TRIP=Indented,x.txt,None,None\n"
                 "TRIP=Second,,second.txt,None,None\n");
    // Add: a title with "," is refused; the missing map is asked about and Yes keeps "None".
    EXPECT_EQ(WithForm<TfmAddTrip>([&] { main().AddaTrip1->trigger(); },
                                   [&](TfmAddTrip& form) {
                                       EXPECT_EQ(form.lbAvailableAdd->count(), 2);
                                       EXPECT_EQ(FromQString(form.ebWaypointFile->text()), "None");
                                       form.bbAddClick();
                                       EXPECT_EQ(messages.LastText(), "Please provide a trip title");
                                       form.ebTitle->setText("Dover, north");
                                       form.ebGPSFile->setText(ToQString(drive));
                                       form.bbAddClick();
                                       EXPECT_EQ(form.Trips().size(), 2u);
                                       form.ebTitle->setText("Dover north");
                                       form.ebGPSFile->setText(ToQString(folder.Path("missing.txt")));
                                       form.bbAddClick();
                                       EXPECT_EQ(messages.LastText(), "The indicated GPS data file does not exist");
                                       form.ebGPSFile->setText(ToQString(drive));
                                       form.ebWaypointFile->setText(ToQString(waypoints));
                                       messages.ExpectMessage("The map image file does not exist. Continue?", mrYes);
                                       form.bbAddClick();
                                       EXPECT_EQ(messages.LastText(), "The map image file does not exist. Continue?");
                                       EXPECT_EQ(messages.Entry(messages.Count() - 1).Request.Caption, "Warning");
                                       EXPECT_EQ(form.lbAvailableAdd->count(), 3);
                                       EXPECT_TRUE(form.ebTitle->text().isEmpty());
                                       SavePicture(&form, "add_trip");
                                       form.bnApplyClick();
                                       return form.ModalResult();
                                   }),
              1);
    EXPECT_EQ(messages.Texts()[1], "A trip title or file name can not hold \",\" or \"=\"");
    EXPECT_EQ(folder.Read("AvailableTrips.txt"), "TRIP=First,first.txt,None,None\nTRIP=Second,second.txt,None,None\n"
                                                 "TRIP=Dover north," + drive + "," + waypoints + ",None\n");

    // Modify, then Add/Replace twice: both replace the same trip; Delete removes one; nothing chosen.
    WithForm<TfmAddTrip>([&] { main().ModifyaTrip1->trigger(); },
                         [&](TfmAddTrip& form) {
                             form.bbModifyClick();
                             EXPECT_EQ(messages.LastText(), "Please select an item to modify");
                             form.bnDeleteClick();
                             EXPECT_EQ(messages.LastText(), "Please select an item to delete");
                             form.lbAvailableAdd->setCurrentRow(0);
                             form.bbModifyClick();
                             EXPECT_EQ(FromQString(form.ebTitle->text()), "First");
                             form.ebTitle->setText("Renamed");
                             form.ebGPSFile->setText(ToQString(drive));
                             messages.ExpectMessage("The Waypoint file does not exist. Continue?", mrYes);
                             messages.ExpectMessage("The map image file does not exist. Continue?", mrYes);
                             form.bbAddClick();
                             form.ebTitle->setText("Renamed again");
                             form.ebGPSFile->setText(ToQString(drive));
                             form.ebWaypointFile->setText("None");
                             form.ebMapImageFile->setText("None");
                             messages.ExpectMessage("The Waypoint file does not exist. Continue?", mrYes);
                             messages.ExpectMessage("The map image file does not exist. Continue?", mrYes);
                             form.bbAddClick();
                             form.lbAvailableAdd->setCurrentRow(1);
                             form.bnDeleteClick();
                             form.bnApplyClick();
                             return form.ModalResult();
                         });
    EXPECT_EQ(folder.Read("AvailableTrips.txt"), "TRIP=Renamed again," + drive + ",None,None\n"
                                                 "TRIP=Dover north," + drive + "," + waypoints + ",None\n");

    // Cancel writes nothing.
    WithForm<TfmAddTrip>([&] { main().DeleteaTrip1->trigger(); },
                         [&](TfmAddTrip& form) {
                             form.lbAvailableAdd->setCurrentRow(0);
                             form.bnDeleteClick();
                             return static_cast<int>(mrCancel);
                         });
    EXPECT_NE(folder.Read("AvailableTrips.txt").find("Renamed again"), std::string::npos);
}

TEST_F(RoamerWindow, AnEmptyTripsFileOffersNoTrip) {
    folder.Write("AvailableTrips.txt", "");
    WithForm<TfmSelectTrip>([&] { main().bnSelectTrip->click(); },
                            [&](TfmSelectTrip& form) {
                                EXPECT_EQ(form.lbAvailableTrips->count(), 1);
                                EXPECT_EQ(FromQString(form.lbAvailableTrips->item(0)->text()),
                                          "No trips have been defined");
                                form.bnSelectClick();
                                EXPECT_EQ(messages.LastText(), "Please select a trip");
                                form.lbAvailableTrips->setCurrentRow(0);
                                form.bnSelectClick();
                                return form.ModalResult();
                            });
    EXPECT_TRUE(main().ebPlaybackFrom->text().isEmpty());
    EXPECT_FALSE(main().lblTrip->isVisibleTo(&main()));
}

TEST_F(RoamerWindow, SelectingATripFillsThePlaybackFieldsAndLoadsItsWaypoints) {
    messages.ExpectMessage("Invalid or non-existent waypoint file");
    folder.Write("drive.txt", NorthboundTrack(3));
    folder.Write("drive_wp.txt", "32.0000 -97.0000 Start Point\n32.0290 -97.0000 Two Miles\n");
    folder.Write("AvailableTrips.txt", "TRIP=North drive,drive.txt,drive_wp.txt,None\n");
    auto pick = [&](TfmSelectTrip& form) {
        form.lbAvailableTrips->setCurrentRow(0);
        SavePicture(&form, "select_trip");
        form.bnSelectClick();
        return form.ModalResult();
    };
    // The button takes the names relative to the program folder.
    WithForm<TfmSelectTrip>([&] { main().bnSelectTrip->click(); }, pick);
    EXPECT_EQ(FromQString(main().ebPlaybackFrom->text()), folder.Folder() + "/drive.txt");
    EXPECT_EQ(FromQString(main().ebMapImageFile->text()), folder.Folder() + "/None");
    EXPECT_EQ(FromQString(main().lblTrip->text()), "Selected trip: North drive");
    EXPECT_TRUE(main().lblTrip->isVisibleTo(&main()));
    ASSERT_EQ(main().cbStartWaypoint->count(), 2);
    EXPECT_TRUE(main().rbStartMilesBefore->isEnabled());
    EXPECT_EQ(main().Simulator().Waypoints().size(), 2u);

    // The menu's item takes them as written.
    WithForm<TfmSelectTrip>([&] { main().SelectaTrip1->trigger(); }, pick);
    EXPECT_EQ(FromQString(main().ebPlaybackFrom->text()), "drive.txt");
    EXPECT_EQ(FromQString(main().ebMapImageFile->text()), "None");
}

TEST_F(RoamerWindow, TheMapViewerFitsABitmapIntoAtMost600Pixels) {
    QImage map(1000, 800, QImage::Format_RGB32);
    map.fill(Qt::darkGreen);
    ASSERT_TRUE(map.save(ToQString(folder.Path("route.bmp")), "BMP"));
    main().ebMapImageFile->setText("none");
    main().bnViewMap->click();
    EXPECT_EQ(messages.LastText(), "No map image file has been specified");
    main().ebMapImageFile->setText(ToQString(folder.Path("route.bmp")));
    EXPECT_EQ(WithForm<TfmViewMap>([&] { main().bnViewMap->click(); },
                                   [&](TfmViewMap& view) {
                                       EXPECT_EQ(view.sbMapImage->width(), 600);
                                       EXPECT_EQ(view.sbMapImage->height(), 600);
                                       EXPECT_EQ(view.width(), 620);
                                       EXPECT_EQ(view.height(), 660);
                                       EXPECT_EQ(FromQString(view.windowTitle()), "Viewing file " + folder.Path("route.bmp"));
                                       SavePicture(&view, "view_map");
                                       return static_cast<int>(mrOk);
                                   }),
              1);
    // Only bitmaps are shown: a PNG under a .bmp name is no map.
    map.save(ToQString(folder.Path("fake.bmp")), "PNG");
    main().ebMapImageFile->setText(ToQString(folder.Path("fake.bmp")));
    EXPECT_EQ(WithForm<TfmViewMap>([&] { main().bnViewMap->click(); }, [](TfmViewMap&) { return 1; }), 0);
    EXPECT_EQ(messages.LastText(), "Can not load the map image file " + folder.Path("fake.bmp"));

    // Browse refuses a name without ".bmp".
    SetFileDialogHookForTests([&](const TFileDialogRequest&, std::string& path) {
        path = folder.Path("route.png");
        return true;
    });
    main().bnBrowseMapImage->click();
    EXPECT_EQ(messages.LastText(), "File must be a bmp file");
    EXPECT_EQ(FromQString(main().ebMapImageFile->text()), "None");
}

TEST_F(RoamerWindow, ASelectedTripPlaysOutOfThePortFixByFix) {
    TComPortMap ports;
    TPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ports.Map(7, pty.SlavePath());
    const std::string drive = folder.Write("drive.txt", "$GPGSV,1*00\r\n" + NorthboundTrack(3));
    folder.Write("AvailableTrips.txt", "TRIP=North drive," + drive + ",None,None\n");

    main().bnPlayBack->click();
    EXPECT_EQ(messages.LastText(), "Please connect the port at 4800/8/1/None");
    WithForm<TfmSelectTrip>([&] { main().SelectaTrip1->trigger(); },
                            [](TfmSelectTrip& form) {
                                form.lbAvailableTrips->setCurrentRow(0);
                                form.bnSelectClick();
                                return form.ModalResult();
                            });
    ChoosePort(main().cbPort, "COM7");
    main().bnStart->click();
    EXPECT_FALSE(main().bnStart->isEnabled());
    EXPECT_TRUE(main().bnStop->isEnabled());
    EXPECT_FALSE(main().gbRecord->isEnabled());
    messages.Clear();
    main().bnPlayBack->click();
    EXPECT_EQ(FromQString(main().ebStart->text()), "0");
    EXPECT_EQ(FromQString(main().ebEnd->text()), "6");
    EXPECT_EQ(FromQString(main().pnPlayback->text()), "Playing");
    EXPECT_TRUE(main().tmGPS->isActive());

    // Each period sends the next fix (its GGA and RMC, the GSV before the first with it) as the lines
    // stand in the file; the window's timer runs the due ticks.
    const int firstLines[] = {0, 3, 5};
    for (int tick = 0; tick < 3; ++tick) {
        clock.Advance(1000);
        main().tmGPSTimer();
        EXPECT_EQ(FromQString(main().ebCurrent->text()), QString::number(firstLines[tick]).toStdString());
    }
    const std::string file = WithoutCr("$GPGSV,1*00\r\n" + NorthboundTrack(3));
    EXPECT_EQ(ReceiveLines(pty, 7), file);

    // Pause repeats the current fix; Play while playing refuses.
    main().bnPause->click();
    EXPECT_EQ(FromQString(main().pnPlayback->text()), "Paused");
    clock.Advance(1000);
    main().tmGPSTimer();
    EXPECT_EQ(FromQString(main().ebCurrent->text()), "5");
    const size_t lastFix = file.find("$GPGGA,120002");
    EXPECT_EQ(ReceiveLines(pty, 2), file.substr(lastFix));
    main().bnPlayBack->click();
    EXPECT_EQ(messages.LastText(), "Playback in progress -- must reset before starting new playback");
    main().bnResume->click();
    EXPECT_EQ(FromQString(main().pnPlayback->text()), "Playing");
    main().bnSelectTrip->click();
    EXPECT_EQ(messages.LastText(), "You should stop playback prior to selecting a trip");
    SavePicture(&main(), "main_playing");

    // Disconnect gives back both sides.
    main().bnStop->click();
    EXPECT_FALSE(main().tmGPS->isActive());
    EXPECT_TRUE(main().bnStart->isEnabled());
    EXPECT_TRUE(main().bnConnectToRecord->isEnabled());
    EXPECT_TRUE(main().gbRecord->isEnabled());
    EXPECT_FALSE(main().bnStop->isEnabled());
    EXPECT_EQ(main().Simulator().State(), TOperatingState::Idle);
}

TEST_F(RoamerWindow, AFailedPortOpenLeavesTheWindowAsItWas) {
    messages.ExpectMessage("Error opening comm port. Port already in use?");
    TComPortMap ports;  // no COM9 behind it
    ChoosePort(main().cbPort, "COM9");
    main().bnStart->click();
    EXPECT_TRUE(main().bnStart->isEnabled());
    EXPECT_FALSE(main().bnStop->isEnabled());
    EXPECT_TRUE(main().bnConnectToRecord->isEnabled());
    messages.VerifyExpectedShown();
}

TEST_F(RoamerWindow, ConnectRecordStartAndStopThroughTheGpsModule) {
    TComPortMap ports;
    TPtyPair gps;
    ASSERT_TRUE(gps.Ok());
    ports.Map(6, gps.SlavePath());
    ChoosePort(main().cbPort, "COM6");

    main().bnStartRecord->click();
    EXPECT_EQ(messages.LastText(), "Please start the port at 4800/8/1/None");
    main().bnConnectToRecord->click();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Please start the port at 4800/8/1/None",
                                                          "COULD NOT OPEN GPS RESTART FILE"}));
    EXPECT_FALSE(main().gbPlayback->isEnabled());
    EXPECT_TRUE(main().bnStop->isEnabled());
    main().ebRecordTo->setText("");
    main().bnStartRecord->click();
    EXPECT_EQ(messages.LastText(), "Please specify a file to hold the captured data");

    const std::string record = folder.Path("GPS_Records/drive.txt");
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        EXPECT_EQ(request.StartFolder, folder.Path("GPS_Records"));
        EXPECT_TRUE(request.AskBeforeOverwrite);
        path = record;
        return true;
    });
    main().bnBrowseRecordTo->click();
    main().bnStartRecord->click();
    EXPECT_TRUE(main().ebStartTime->isVisibleTo(&main()));
    EXPECT_EQ(FromQString(main().ebStartTime->text()), "Start: 05-Nov-05 14:03:22");
    EXPECT_EQ(main().Simulator().State(), TOperatingState::Recording);
    main().bnPlayBackClick();  // the playback group is disabled while connected for recording
    EXPECT_EQ(messages.LastText(), "Recording in progress -- must stop recording before playback");

    // The receiver's sentences reach the record file; the end time follows the module's signals.
    main().Simulator().Recorder().GPS()->Lib()->Binding().SETTIMEBETWEENUPDATES(1);
    clock.SetLocal(EncodeDate(2005, 11, 5) + EncodeTime(14, 9, 0, 0));
    int second = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            gps.Send(FixSentences(32.0f, -97.0f, second++));
            QCoreApplication::processEvents();
            return TTempFolder::ReadAll(record).size() > 200 &&
                   FromQString(main().ebLastUpdate->text()) == "End: 05-Nov-05 14:09:00";
        }));
    SavePicture(&main(), "main_recording");
    main().bnStopRecord->click();
    EXPECT_EQ(main().Simulator().State(), TOperatingState::Idle);
    main().bnStop->click();
    EXPECT_EQ(folder.Read("GPSRestart.txt"),
              "START_OF_GPSRESTART_FILE=YES\nSAVE_RAW_GPS_DATA=NO\nPASS_GPS_THRU=NO\n\nEND_OF_GPSRESTART_FILE=YES");
    EXPECT_TRUE(main().gbPlayback->isEnabled());
}

TEST_F(RoamerWindow, EveryMenuItemReachesItsWork) {
    folder.Write("AvailableTrips.txt", "");
    folder.Write("Roamer.html", "<html></html>");
    std::vector<std::string> opened;
    SetShellOpenHookForTests([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // Each item's own window, in the menus' order, each once.
    std::vector<std::pair<std::string, std::string>> shown;  // title, window
    SetShowModalHookForTests([&](TForm* form) {
        shown.emplace_back(FromQString(form->windowTitle()), form->objectName().toStdString());
        SavePicture(form, form->objectName().toStdString());
        return static_cast<int>(mrCancel);
    });
    for (QAction* menu : main().menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item != main().Exit1) item->trigger();
    SetShellOpenHookForTests({});
    EXPECT_EQ(opened, std::vector<std::string>{folder.Path("Roamer.html")});
    const std::pair<std::string, std::string> trip{"Adding/Modifying/Deleting a Trip", "fmAddTrip"};
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"Source and Destination Files for Path Extraction", "fmSourceDest"},
                         {"Setup Path Calculation", "fmPathCalc"},
                         {"Selecting a Trip for Playback", "fmSelectTrip"},
                         trip, trip, trip,  // add, modify, delete
                         {"Creating a Trip from a KML File of Lat/Lon", "fmCreateTrip"},
                         {"About GPS Simulator", "fmAbout"}}));
    SavePicture(&main(), "main");

    // The playback file viewer behind View.
    folder.Write("drive.txt", NorthboundTrack(3));
    main().ebPlaybackFrom->setText(ToQString(folder.Path("drive.txt")));
    main().rgPlaybackType->findChildren<QAbstractButton*>()[2]->setChecked(true);  // GPRMC Only
    WithForm<TfmViewPlayback>([&] { main().bnView->click(); },
                              [](TfmViewPlayback& view) {
                                  EXPECT_EQ(view.moView->document()->blockCount(), 3);
                                  SavePicture(&view, "view_playback");
                                  return static_cast<int>(mrOk);
                              });

    main().Exit1->trigger();
    EXPECT_FALSE(main().isVisible());
}

TEST_F(RoamerWindow, PathCalculationAndTripCreationRunFromTheirWindows) {
    const std::string data = ROAMER_TEST_DATA;
    EXPECT_EQ(WithForm<TfmPathCalc>([&] { main().PerformPathCalculations1->trigger(); },
                                    [&](TfmPathCalc& form) {
                                        form.ebCopyLink->setText("http://maps.example.com/?q=a&output=nl&t=h");
                                        form.bbModifyURLClick();
                                        EXPECT_EQ(FromQString(form.ebNewLink->text()),
                                                  "http://maps.example.com/?q=a&output=kml&t=h");
                                        form.bnToClipboardClick();
                                        EXPECT_EQ(QGuiApplication::clipboard()->text(), form.ebNewLink->text());
                                        form.bnClearClick();
                                        EXPECT_TRUE(form.ebCopyLink->text().isEmpty());
                                        form.ebPathFile->setText(ToQString(folder.Path("absent.kml")));
                                        form.bnProcessClick();
                                        EXPECT_EQ(messages.LastText(), "ERROR:Path file does not exist");
                                        form.ebPathFile->setText(ToQString(data + "/drive.kml"));
                                        form.ebWaypoint->setText(ToQString(data + "/drive_waypoints.txt"));
                                        form.ebCrossing->setText(ToQString(data + "/drive_crossings.txt"));
                                        form.ebOutput->setText(ToQString(folder.Path("results.txt")));
                                        form.bnProcessClick();
                                        return static_cast<int>(mrOk);
                                    }),
              1);
    EXPECT_EQ(folder.Read("results.txt"), TTempFolder::ReadAll(data + "/drive_results.golden"));

    // The trip: the date from the calendar, the refined path beside the program.
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        EXPECT_EQ(request.StartFolder, folder.Folder());
        path = request.Kind == TFileDialogKind::Open ? data + "/pair.kml" : folder.Path("trip.txt");
        return true;
    });
    WithForm<TForm>([&] { main().CreateaTripfromaKMLFile1->trigger(); },
                    [&](TForm& shown) {
                        auto* form = dynamic_cast<TfmCreateTrip*>(&shown);
                        if (form == nullptr) {  // the calendar, opened from the trip window
                            auto* calendar = dynamic_cast<TfmDateCalendar*>(&shown);
                            calendar->MonthCalendar1->setSelectedDate(QDate(2026, 12, 16));
                            SavePicture(calendar, "fmDateCalendar");
                            calendar->bnApplyClick();
                            return calendar->ModalResult();
                        }
                        form->bnBrowseKMLClick();
                        form->bnBrowseGPSClick();
                        form->bnCalendarClick();
                        EXPECT_EQ(FromQString(form->ebStartDate->text()), "16-Dec-2026");
                        form->cbStartTime->setCurrentText("1400");
                        form->cbPeriod->setCurrentText("10");
                        form->cbSpeed->setCurrentText("60");
                        form->bnCreateClick();
                        return form->ModalResult();
                    });
    EXPECT_EQ(folder.Read("zzzRefinedPath.txt"), TTempFolder::ReadAll(data + "/pair_refined.golden"));
    EXPECT_EQ(folder.Read("trip.txt"), TTempFolder::ReadAll(data + "/pair_trip.golden"));
}

// Started without a job, as the logging program starts it, the program opens its main window.
TEST(RoamerProgram, OpensItsMainWindow) {
    TTempFolder folder;
    std::filesystem::copy_file(std::string(ROAMER_DIR) + "/Roamer", folder.Path("Roamer"));
    std::filesystem::copy_file(std::string(ROAMER_DIR) + "/Devices.dat", folder.Path("Devices.dat"));
    QProcess program;
    program.setWorkingDirectory(ToQString(folder.Folder()));
    program.start(ToQString(folder.Path("Roamer")), {"--quit-after-start"});
    ASSERT_TRUE(program.waitForFinished(kHangBoundMs));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().contains("started: GPS Simulator"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("GPS_Records")));
}

TEST_F(RoamerWindow, ExportRecordAsPathDataThinsARecording) {
    // Points 0.3 mile apart going north (3956-mile sphere): with ".50" every other one is kept.
    std::string recording;
    for (int i = 0; i < 5; ++i) recording += FixSentences(32.0f + 0.3f * static_cast<float>(i) / 69.0449f, -97.0f, i);
    const std::string source = folder.Write("record.txt", recording);
    EXPECT_EQ(WithForm<TfmSourceDest>([&] { main().ExportRecordAsPathData1->trigger(); },
                                      [&](TfmSourceDest& form) {
                                          form.ebSource->setText(ToQString(folder.Path("absent.txt")));
                                          form.bnViewSourceClick();
                                          EXPECT_EQ(messages.LastText(), "ERROR:Can not access the source file");
                                          form.ebSource->setText(ToQString(source));
                                          form.bnViewSourceClick();
                                          EXPECT_EQ(form.moViewFile->document()->blockCount(), 10);
                                          form.ebDestination->setText(ToQString(folder.Path("path.txt")));
                                          form.cbMinSpacing->setCurrentText(".50");
                                          form.ebDescription->setText("North drive");
                                          form.ckbShowResults->setChecked(true);
                                          form.bnProcessClick();
                                          EXPECT_EQ(FromQString(form.lblViewing->text()), "Viewing results");
                                          return static_cast<int>(mrOk);
                                      }),
              1);
    std::istringstream lines(folder.Read("path.txt"));
    std::vector<std::string> path;
    for (std::string line; std::getline(lines, line);) path.push_back(line);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[0], "North drive");
    EXPECT_EQ(path[1], "Minimum miles between retained points = .50");
    EXPECT_EQ(path[2], "-97.00000,32.00000");
}
