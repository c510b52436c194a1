// The receiver object: settings text, paced signals to the host's event, raw recording and the
// pass-through over pseudo-terminals, and the Tripmate wake-up off the caller's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "devices/gnomon/Receiver.h"
#include "devices/gnomon/tests/NmeaTestSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/tests/HangBound.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/tests/PtyTestSupport.h"

using namespace gnomon;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kGga = Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A");

// Looks until the receiver has read the line, however long a busy machine takes; only the hang bound
// ends the wait.
bool HasRead(const TNMEA& r, const std::string& rmcLine) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
    while (r.LastRMCLine() != rmcLine) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Feed(TNMEA& r, const std::string& text) {
    r.OnGPSBytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "gnomon-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

TEST(GnomonReceiver, SettingsTextAndPortDescription) {
    struct Case {
        const char* settings;
        const char* info;
        bool rts, dtr;
    };
    const Case cases[] = {
        {"Tripmate,Gnomon.dll,4800,8,1,NONE,NRND", "COM3, 4800 Baud, 8 Databits, 1 Stopbit, No parity", true, true},
        {"Generic,Gnomon.dll,9600,7,2,ODD,PRND", "COM3, 9600 Baud, 7 Databits, 2 Stopbits, Odd parity", false, true},
        {"Generic,,Gnomon.dll,,4800,,5,1.5,mark,NRPD", "COM3, 4800 Baud, 5 Databits, 1.5 Stopbits, Mark parity", true,
         false},
        {"Short", "COM3, 4800 Baud, 8 Databits, 1 Stopbit, Even parity", true, true},
    };
    for (const auto& c : cases) {
        TNMEA r(c.settings, "COM3");
        EXPECT_EQ(r.PortInfo(), c.info) << c.settings;
        EXPECT_EQ(r.RtsOn(), c.rts) << c.settings;
        EXPECT_EQ(r.DtrOn(), c.dtr) << c.settings;
    }
}

TEST(GnomonReceiver, EventIsSignalledOncePerIntervalWhenBothPartsAreValid) {
    TDateTime now = EncodeDate(2026, 12, 17) + EncodeTime(1, 0, 0, 0);
    SetTestClock([&] { return now; }, 0);
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    messages.ExpectMessage("Error opening comm port. Port already in use?");
    TEvent event;
    TNMEA r("Generic,Gnomon.dll,4800,8,1,NONE", "COM9");
    r.Connect(event.Fd(), "COM99");  // a port that does not open: bytes come from the test
    EXPECT_EQ(messages.Count(), 1u);
    for (int i = 0; i < 3; ++i) Feed(r, kGga + kRmc);
    Feed(r, kGga);
    EXPECT_FALSE(event.Wait(0)) << "RMC part not valid yet";
    Feed(r, kRmc);
    EXPECT_FALSE(event.Wait(0)) << "the interval restarted with the last due sentence";
    now += 4 * OneSecond;
    Feed(r, kGga);
    EXPECT_TRUE(event.Wait(0));
    Feed(r, kRmc);
    EXPECT_FALSE(event.Wait(0));
    r.RequestImmediateUpdate();
    Feed(r, kRmc);
    EXPECT_TRUE(event.Wait(0));

    r.ResetGPS();
    EXPECT_FALSE(r.IsReady());
    EXPECT_EQ(r.Fix().Latitude, "0000.0000");
    Feed(r, kGga + kRmc);  // the counts stay, so one sentence of each kind is enough again
    EXPECT_TRUE(r.GGAValid());
    EXPECT_TRUE(r.RMCValid());
    ResetClock();
}

TEST(GnomonReceiver, ForcedRmcServesAReceiverWithoutRmc) {
    TNMEA r("Generic,Gnomon.dll,4800", "COM9");
    r.ForceRMCStatus(true);
    for (int i = 0; i < 4; ++i) Feed(r, kGga);
    EXPECT_TRUE(r.IsReady());
    EXPECT_EQ(r.Fix().Speed, "050.0");
    r.ForceRMCStatus(false);
    EXPECT_FALSE(r.IsReady());
}

TEST(GnomonReceiver, RawRecordingKeepsWholeLinesAndReportsAFailureOnce) {
    TempFolder dir;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TNMEA r("Generic,Gnomon.dll,4800", "COM9");
    const std::string first = dir.path + "/first.txt", second = dir.path + "/second.txt";
    const std::string noFix = Sentence("GPGGA,123519,,,,,0,00,99.9,,,,,,");
    const std::string other = Sentence("GPGSV,1,1,02,05,,,28,13,,,31");
    // A line whose checksum fails is recorded as it came, though the fix never takes it.
    std::string badSum = Sentence("GPGGA,123520,3915.000,N,07530.000,W,1,07,0.9,200.0,M,0.0,M,,");
    badSum[badSum.size() - 3] = badSum[badSum.size() - 3] == '0' ? '1' : '0';
    r.SetRawData(true, first.c_str());
    Feed(r, kGga + other + badSum + noFix);
    r.SetRawData(true, second.c_str());
    Feed(r, kRmc);
    EXPECT_EQ(ReadFile(first), kGga + other + badSum + noFix);
    EXPECT_EQ(ReadFile(second), kRmc);

    const std::string unwritable = dir.path + "/missing/raw.txt";
    r.SetRawData(true, unwritable.c_str());
    Feed(r, kGga + kRmc + kGga);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.LastText(), "Could not open the raw GPS data file " + unwritable);
    r.SetRawData(false, "");
    Feed(r, kGga);
    EXPECT_EQ(ReadFile(second), kRmc);
}

class GnomonPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.Ok() && passA.Ok() && passB.Ok());
        map.Map(4, receiver.SlavePath());
        map.Map(5, passA.SlavePath());
        map.Map(6, passB.SlavePath());
    }
    TComPortMap map;
    TPtyPair receiver, passA, passB;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(GnomonPortTest, PassThroughForwardsWhatTheReceiverSentToTheSecondPort) {
    TEvent event;
    TNMEA r("Generic,Gnomon.dll,4800,8,1,NONE", "COM4");
    r.Connect(event.Fd(), "COM4");
    r.SetTimeBetweenUpdates(0);  // every sentence is due: the burst signals once both parts are valid
    ASSERT_TRUE(r.GPSPortOpen());
    EXPECT_EQ(receiver.Receive(1, kHangBoundMs), "\r");  // the frame's wake-up return, written as it opened
    r.SetPassThrough(true, "COM5");
    ASSERT_TRUE(r.PassThroughOpen());
    EXPECT_EQ(passA.Receive(1, kHangBoundMs), "\r");

    const std::string other = Sentence("GPVTG,084.4,T,,M,022.4,N,041.5,K,A");
    std::string burst;
    for (int i = 0; i < 4; ++i) burst += kGga + other + kRmc;
    ASSERT_TRUE(receiver.Send(burst));
    EXPECT_TRUE(event.Wait(kHangBoundMs));
    // What the receiver sent goes on as it came, the sentences the fix does not read included.
    EXPECT_EQ(passA.Receive(burst.size(), kHangBoundMs), burst);

    r.SetPassThrough(true, "com5");  // the same port in other letters: kept
    EXPECT_EQ(r.PassThroughPort(), "COM5");
    r.SetPassThrough(true, "COM6");  // a new port: the old one is closed first
    EXPECT_EQ(r.PassThroughPort(), "COM6");
    EXPECT_EQ(passB.Receive(1, kHangBoundMs), "\r");
    r.SetPassThrough(false, "");
    EXPECT_FALSE(r.PassThroughOpen());
    // A sentence the receiver reads while the pass-through is off goes nowhere: once it has been read,
    // the port opened again gets its wake-up return and then the next sentence, nothing between.
    const std::string whileOff = Sentence("GPRMC,123521,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A");
    ASSERT_TRUE(receiver.Send(whileOff));
    ASSERT_TRUE(HasRead(r, whileOff));
    r.SetPassThrough(true, "COM6");
    ASSERT_TRUE(r.PassThroughOpen());
    ASSERT_TRUE(receiver.Send(kRmc));
    EXPECT_EQ(passB.ReceiveBefore(kRmc), "\r");
    r.Disconnect();
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(GnomonPortTest, TripmateIsWokenWithoutHoldingTheCaller) {
    TNMEA r("Tripmate,Gnomon.dll,4800,8,1,NONE,NRND", "COM4");
    r.Connect(-1, "COM4");  // returns at once; the wake-up runs on its own worker
    EXPECT_EQ(receiver.Receive(7, kHangBoundMs), "\rASTRAL");
    std::string burst;
    for (int i = 0; i < 4; ++i) burst += kGga + kRmc;
    ASSERT_TRUE(receiver.Send(burst));
    r.WaitForWakeUp();
    EXPECT_TRUE(r.IsReady());
    EXPECT_TRUE(messages.Texts().empty());
}
