// The GPS side of the simulator: the devices file's GPS models, the NMEA fields and fixes, point texts,
// waypoint lines, and the binding's messages for modules that are missing or lack exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "roamer/gps/Gpslib.h"
#include "roamer/tests/RoamerTestSupport.h"

using namespace roamer;

TEST(RoamerGpsStartup, SortedEntriesAndSubstringLookup) {
    TTempFolder folder;
    const std::string devices = folder.Write("Devices.dat",
                                             "RADIO=K3,Brantor.dll\r\nGPS=A,b\nGPS=A,a.dll\nGPS=A,a.dll\n"
                                             "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\nGPS=X,x.DLL\ngps=Z,z\n");
    TGPSStartup startup;
    ASSERT_TRUE(startup.ReadDevicesFile(devices));
    EXPECT_EQ(startup.Entries.Count(), 5);  // the duplicate is ignored
    std::string file;
    ASSERT_TRUE(startup.GetGPSDllFile("A", file));
    EXPECT_EQ(file, "a.dll");  // sorted order: A,a.dll before A,b
    ASSERT_TRUE(startup.GetGPSDllFile("NMEA", file));  // a part of the model's text is enough
    EXPECT_EQ(file, "Gnomon.dll");
    ASSERT_TRUE(startup.GetGPSDllFile("X", file));
    EXPECT_EQ(file, "x.DLL.dll");  // the ".dll" test minds case
    ASSERT_TRUE(startup.GetGPSDllFile("Z", file));
    EXPECT_EQ(file, "z.dll");
    std::string settings;
    ASSERT_TRUE(startup.GetGPSSettings("General-NMEA", settings));
    EXPECT_EQ(settings, "General-NMEA,Gnomon.dll,4800,8,1,NONE");
    EXPECT_FALSE(startup.GetGPSDllFile("Garmin", file));

    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    TGPSStartup missing;
    EXPECT_FALSE(missing.ReadDevicesFile(folder.Path("nothing.dat")));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Could not open the supported GPS file"}));
}

TEST(RoamerNmea, FieldsKeepTheirPlacesAndFixesAreChecked) {
    struct Case {
        const char* sentence;
        bool fix;
        float latitude, longitude;
    };
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true, 48.1173f, 11.51667f},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true, 48.1173f, 11.51667f},
        {"$GPGGA,123519,,,,,0,00,,,M,,M,,*66", false, 0, 0},                              // empty position
        {"$GPGGA,123519,4807.038,N,01131.000,E,0,00,,,M,,M,,*47", false, 0, 0},          // quality 0
        {"$GPRMC,123519,V,4807.038,N,01131.000,E,,,230394,,*6A", false, 0, 0},           // status V
        {"$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 0, 0},      // no latitude
        {"$GPGSV,3,1,11,03,03,111,00*74", false, 0, 0},
        {"$GPGGA,1", false, 0, 0},
    };
    for (const Case& c : cases) {
        float latitude = 0, longitude = 0;
        EXPECT_EQ(NmeaFixPosition(c.sentence, latitude, longitude), c.fix) << c.sentence;
        if (!c.fix) continue;
        EXPECT_NEAR(latitude, c.latitude, 1e-4) << c.sentence;
        EXPECT_NEAR(longitude, c.longitude, 1e-4) << c.sentence;
    }
    EXPECT_EQ(NmeaFields("$GPGGA,1,,3*00\r\n"), (std::vector<std::string>{"$GPGGA", "1", "", "3"}));
}

TEST(RoamerNmea, CoordinateFieldsAndPointTexts) {
    EXPECT_NEAR(NmeaLatitudeToDegrees("4807.0384,N"), 48 + 7.038 / 60, 1e-9);  // minutes cut at mm.mmm
    EXPECT_NEAR(NmeaLatitudeToDegrees("3230.0000,S"), -32.5, 1e-9);
    EXPECT_NEAR(NmeaLongitudeToDegrees("09731.5000,W"), -97.525, 1e-9);
    EXPECT_NEAR(NmeaLongitudeToDegrees("9731.5000,W"), -97.525, 1e-9);
    std::string point;
    EXPECT_TRUE(NmeaToPointText("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", point));
    EXPECT_EQ(point, "11.51667,48.11730");
    EXPECT_TRUE(NmeaToPointText("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", point));
    EXPECT_EQ(point, "");
    EXPECT_FALSE(NmeaToPointText("$GPGGA,123519,,,,,0,00,,,M,,M,,*66", point));
    EXPECT_FALSE(NmeaToPointText("$GPGSV,3,1,11*74", point));
    EXPECT_TRUE(PointsAtLeastMilesApart("-97.00000,32.00000", "-97.00000,32.01449", "1.0"));
    EXPECT_FALSE(PointsAtLeastMilesApart("-97.00000,32.00000", "-97.00000,32.01449", "1.1"));
    EXPECT_FALSE(PointsAtLeastMilesApart("-97.00000", "-97.00000,32.01449", "0"));
}

TEST(RoamerWaypoints, LinesAreReadFromTheEnd) {
    struct Case {
        const char* line;
        bool valid;
        const char* name;
        float latitude, longitude, factor;
    };
    const Case cases[] = {
        {"Depot 32.75 -97.33", true, "Depot", 32.75f, -97.33f, 1.0f},
        {"Fort Worth 32.75 -97.33", true, "Fort", 32.75f, -97.33f, 1.0f},
        {"Fort Worth 32.75 -97.33 1.0", true, "Fort", 32.75f, -97.33f, 1.0f},
        {"Depot 32.75 -97.33 2.5", true, "Depot", 32.75f, -97.33f, 2.5f},
        {"Old Mill Road 39.1 -75.5", true, "Old", 39.1f, -75.5f, 1.0f},
        {"A B", false, "", 0, 0, 1.0f},
        {"", false, "", 0, 0, 1.0f},
        {"AVeryLongWaypointNameOfThirtyChars 1 2", true, "AVeryLongWaypointNameOfTh", 1, 2, 1.0f},
    };
    for (const Case& c : cases) {
        TWayPoint w(c.line);
        EXPECT_EQ(w.Valid, c.valid) << c.line;
        EXPECT_EQ(w.Name, c.name) << c.line;
        EXPECT_FLOAT_EQ(w.Latitude, c.latitude) << c.line;
        EXPECT_FLOAT_EQ(w.Longitude, c.longitude) << c.line;
        EXPECT_FLOAT_EQ(w.Factor, c.factor) << c.line;
    }
    TWayPoint depot("Depot 48.1173 11.51667");
    EXPECT_NEAR(MilesFromNmeaLine(depot, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 0,
                0.001);
    EXPECT_EQ(MilesFromNmeaLine(depot, "$GPGGA,123519,,,,,0,00,,,M,,M,,*66"), -1.0f);
}

TEST(RoamerGpsBinding, MissingAndUnloadableModulesAreReported) {
    TTempFolder folder;
    const std::string broken = folder.Write("Broken.so", "not a module");
    struct Case {
        std::string path;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {folder.Path("Absent.dll"),
         {"GPSLib DLL File " + folder.Path("Absent.dll") + " does not exist", "Failure loading the GPSLib",
          "GPSLib Connect failed"}},
        {folder.Path("Broken.dll"),
         {"Must first load DLL library", "Library function pConnectGPS not found", "GPSLib Connect failed"}},
    };
    for (const Case& c : cases) {
        TMessageCapture messages{TBoxWatcher::kReadAfterwards};
        messages.ExpectMessage("pGetIsReady is not in the DLL", mrOk, 2);
        messages.ExpectMessage(" SetStatusOfRawData function is not available", mrOk, 2);
        TGPS gps("Model ???", c.path);
        EXPECT_EQ(gps.Connect("General-NMEA,Gnomon.dll", -1, "COM9"), 2);
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_FALSE(gps.IsReady());
        gps.SetRawData(true, "/tmp/x.txt");  // kept, and written to the restart block
        std::ostringstream body;
        gps.WriteRestartBody(body);
        EXPECT_EQ(body.str(), "SAVE_RAW_GPS_DATA=YES\nGPS_RAW_DATA_FILENAME=/tmp/x.txt\nPASS_GPS_THRU=NO\n");
        gps.Disconnect();
    }
}
