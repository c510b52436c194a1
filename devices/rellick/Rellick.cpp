// Rellick's exports: the keyer driver interface over two TDaemonKeyer sides (keyer 1 left, 2 right).
// The keyer is the cwdaemon keyer daemon, so the serial port the host names is not opened here; the
// daemon keys its own device. No driver window exists, so the more-controls and about exports are
// left out and the host reports them as not available.
#include <cstring>
#include <string>

#include "devices/rellick/Daemonkeyer.h"
#include "interfaces/KeyerExports.h"

namespace {

// Maps each exported call to one of two keyer objects, chosen by the host's keyer number. A number
// other than 1 or 2 gives a null pointer from KeyerOf, and the call then has no effect, apart from
// GETSPEED, which answers 0. Both keyers share one tune length, while speed, queue and connection
// belong to each object. Text for the host goes through PutText.
rellick::TDaemonKeyer gKeyers[2];
int gTuneSeconds = 5;

rellick::TDaemonKeyer* KeyerOf(int32_t keyer) { return keyer == 1 || keyer == 2 ? &gKeyers[keyer - 1] : nullptr; }

// The length leaves out the terminator, so the buffer needs length + 1 bytes: a 60-byte buffer is
// passed with 59. Longer text is cut, and a negative length leaves the buffer untouched.
void PutText(char* buffer, int32_t length, const std::string& text) {
    if (buffer == nullptr || length < 0) return;
    const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(length));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" {

void VERSIONNO(int16_t* major, int16_t* minor) {
    *major = 1;
    *minor = 0;
}
void WEBSITEURL(char* buffer, int32_t length) { PutText(buffer, length, ""); }
void PICFILE(int32_t, char* buffer) { PutText(buffer, 260, ""); }
void MANUALFILE(int32_t, char* buffer) { PutText(buffer, 260, ""); }

void PORTINFO(int32_t keyer, char* buffer, int32_t length) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer))
        PutText(buffer, length, "cwdaemon on UDP port " + std::to_string(k->Port()) + (k->Connected() ? "" : " (closed)"));
}

// The result of Connect is not passed on; after a failure PORTINFO shows the port with "
// (closed)".
void CONNECTKEYER(int32_t keyer, char* settings, int32_t event, char*) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->Connect(settings != nullptr ? settings : "", event);
}

void DISCONNECTKEYER(int32_t keyer) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->Disconnect();
}

void CHANGESPEED(int32_t keyer, int32_t speed) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->SetSpeed(speed);
}

void GETSPEED(int32_t keyer, int32_t* speed) {
    rellick::TDaemonKeyer* k = KeyerOf(keyer);
    *speed = k != nullptr ? k->Speed() : 0;
}

// Both ends count: 60 - 5 + 1 = 56 speeds, with index 0 giving "5" and index 55 giving "60".
void NUMSPEEDS(int32_t, int32_t* count) { *count = rellick::kMaxSpeed - rellick::kMinSpeed + 1; }
void SPEEDATINDEX(int32_t, int32_t index, char* buffer, int32_t length) {
    PutText(buffer, length, std::to_string(rellick::kMinSpeed + index));
}
void CHANGEWEIGHT(int32_t keyer, int32_t weight) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->SetWeight(weight);
}
// Matches the -50 to 50 that SetWeight clamps to: index 0 gives "-50", 50 gives "0" and 100 gives
// "50".
void NUMWEIGHTS(int32_t, int32_t* count) { *count = 101; }
void WEIGHTATINDEX(int32_t, int32_t index, char* buffer, int32_t length) {
    PutText(buffer, length, std::to_string(index - 50));
}

// Going through AppendChar gives a whole message the same upper-casing and speed symbols as single
// characters; "<28>" collects there until its ">" arrives. A null text sends nothing.
void SENDMSG(int32_t keyer, char* text) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer))
        for (const char* c = text; c != nullptr && *c != '\0'; ++c) k->AppendChar(*c);
}

void APPENDCHARTOBUFFER(int32_t keyer, char character) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->AppendChar(character);
}

// Null texts become empty ones, because a std::string must not be built from a null pointer.
void SENDAUTOREPEATMSG(int32_t keyer, char* leadText, char* repeatText, int32_t delayMs) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer))
        k->SendAutoRepeat(leadText != nullptr ? leadText : "", repeatText != nullptr ? repeatText : "", delayMs);
}

void STOPAUTOREPEATMSG(int32_t keyer) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->StopAutoRepeat();
}

void STOPMSG(int32_t keyer) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->Stop();
}

void SETKEYERDIRECTORY(char*) {}
void SUPPORTSTUNE(uint8_t* supported) { *supported = 1; }
void SUPPORTSAUTOREPEATMSG(uint8_t* supported) { *supported = 1; }
void SUPPORTSAPPENDCHAR(uint8_t* supported) { *supported = 1; }

void ISSUETUNE(int32_t keyer) {
    if (rellick::TDaemonKeyer* k = KeyerOf(keyer)) k->Tune(gTuneSeconds);
}

// Stored as given and used from the next ISSUETUNE on, where Tune limits it: 0 tunes for 1 second,
// 30 for 10.
void SETTUNESECS(int32_t seconds) { gTuneSeconds = seconds; }

}  // extern "C"
