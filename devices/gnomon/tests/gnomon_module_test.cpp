// The built module as the program binds it: its exports, the default answers without a receiver, and
// a receiver on a pseudo-terminal whose sentences wake the host's event.
#include <gtest/gtest.h>

#include "devices/gnomon/tests/NmeaTestSupport.h"
#include "interfaces/GpsBinding.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

using tovra::interfaces::TGpsBinding;

namespace {

// The getter must write the terminating zero itself: the buffer holds only "#" characters, so
// nothing else would end the returned string. The extra byte is room for that zero, because size
// counts characters without it; with size 9, nine characters and the zero fill ten bytes.
std::string Text(const std::function<void(char*, int32_t)>& getter, int32_t size = 40) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '#');
    getter(buffer.data(), size);
    return buffer.data();
}

class GnomonModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(GNOMON_MODULE)) << module.LastError();
        gps.Bind(module);
    }
    // Declared before gps, so it is destroyed after the binding made from it.
    TModuleHandle module;
    TGpsBinding gps;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

}  // namespace

TEST_F(GnomonModuleTest, BindsAllButTheDialogsAndAnswersDefaultsWithoutReceiver) {
    // The comparison is exact, so any further export that fails to bind breaks the test.
    EXPECT_EQ(gps.MissingNames(), (std::vector<std::string>{"SHOWABOUT", "SHOWMORE"}));
    const std::string today = FormatDateTime("ddmmyy", NowUtc());
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETSATSINVIEW(b, n); }), "0");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSTIME(b, n); }), "000000.00");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSLATITUDE(b, n); }), "0000.0000,N");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSLONGITUDE(b, n); }), "00000.0000,E");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSSPEEDKNOTS(b, n); }), "0.0");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSBEARING(b, n); }), "000.00");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSGMTDATE(b, n); }), today);
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.PORTINFO(b, n); }), "");
    // Starts at neither 0 nor 1, so the check below shows that the getter really wrote its answer.
    uint8_t ready = 7;
    gps.GETISREADY(&ready);
    EXPECT_EQ(ready, 0);
}

TEST_F(GnomonModuleTest, ReceiverOnAPortWakesTheHost) {
    TComPortMap map;
    TPtyPair receiver;
    ASSERT_TRUE(receiver.Ok());
    // Port number 3 now leads to the pseudo-terminal, which is what "COM3" opens below.
    map.Map(3, receiver.SlavePath());

    TEvent event;
    char settings[] = "Generic NMEA,Gnomon.dll,4800,8,1,NONE,PRND";
    char port[] = "COM3";
    gps.CONNECTGPS(settings, event.Fd(), port);
    gps.SETTIMEBETWEENUPDATES(0);  // every sentence is due: the burst signals once both parts are valid
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.PORTINFO(b, n); }, 60),
              "COM3, 4800 Baud, 8 Databits, 1 Stopbit, No parity");
    ASSERT_TRUE(receiver.Send(ReadRecording("gp_talker.nmea")));
    // The signal is given only after a sentence has gone into the fix with both parts valid, so
    // the getters below need no further waiting.
    ASSERT_TRUE(event.Wait(kHangBoundMs));

    uint8_t ready = 0;
    gps.GETISREADY(&ready);
    EXPECT_EQ(ready, 1);
    // The recording's time is "123519.000", ten characters, so a size of 9 drops the last decimal.
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSTIME(b, n); }, 9), "123519.00");  // cut to the size
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSLATITUDE(b, n); }), "4807.0380,N");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSLONGITUDE(b, n); }), "01131.0000,E");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETSATSINVIEW(b, n); }), "08");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSSPEEDKNOTS(b, n); }), "022.4");
    EXPECT_EQ(Text([&](char* b, int32_t n) { gps.GETGPSGMTDATE(b, n); }), "230394");
    int32_t seconds = 0;
    gps.GETTIMEBETWEENUPDATES(&seconds);
    EXPECT_EQ(seconds, 0);
    gps.DISCONNECTGPS();
    // ready still holds 1 from before, so the 0 has to come from this call.
    gps.GETISREADY(&ready);
    EXPECT_EQ(ready, 0);
    // Opening, reading and closing the port must not have raised a message box.
    EXPECT_TRUE(messages.Texts().empty());
}
