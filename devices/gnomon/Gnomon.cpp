// Gnomon, the GPS receiver module: the exported functions over the one receiver object.
#include <memory>
#include <string>

#include "devices/gnomon/Receiver.h"
#include "interfaces/GpsExports.h"
#include "strfcns/Strfcns.h"

using gnomon::TNMEA;

namespace {

// Offers the GPS receiver as plain C functions over a single object that exists only between
// CONNECTGPS and DISCONNECTGPS. Outside that time getters give default texts or zeros and setters
// do nothing. Fix values are handed out only while the matching sentence kind, GGA or RMC, counts
// as valid. Texts leave through Put into buffers owned by the caller.
std::unique_ptr<TNMEA> theReceiver;

// PICFILE and MANUALFILE are given no size, so their callers must supply buffers of at least this
// length.
constexpr int kFileNameLength = 260;

// A null buffer is skipped, so callers need no check of their own.
void Put(char* buffer, int32_t size, const std::string& text) {
    if (buffer) strfcns::SafeStrCopy(buffer, text.c_str(), size);
}

// No failure leaves the module as an exception.
template <typename F>
void Guard(F&& body) {
    // The exception is swallowed without a result, so the caller is not told of a failure and has
    // to look at GETISREADY or the data.
    try {
        body();
    } catch (...) {
    }
}

}  // namespace

extern "C" {

void VERSIONNO(int16_t* major, int16_t* minor) {
    if (major) *major = 1;
    if (minor) *minor = 0;
}

void WEBSITEURL(char* buffer, int32_t size) { Put(buffer, size, "https://www.nmea.org"); }

void PICFILE(char* buffer) { Put(buffer, kFileNameLength, theReceiver ? "nmea.bmp" : ""); }

void MANUALFILE(char* buffer) { Put(buffer, kFileNameLength, theReceiver ? "nmea.doc" : ""); }

void PORTINFO(char* buffer, int32_t size) {
    // The default is written first and replaced only when there is something better, so the buffer
    // holds a usable text on either path. The getters below work the same way.
    Put(buffer, size, "");
    if (theReceiver) Put(buffer, size, theReceiver->PortInfo());
}

void CONNECTGPS(char* settings, int32_t event, char* port) {
    Guard([&] {
        // Settings count only when the object is created. A second call without DISCONNECTGPS
        // keeps the old settings and just connects again with the new event and port.
        if (!theReceiver) theReceiver = std::make_unique<TNMEA>(settings, port);
        theReceiver->Connect(event, port);
    });
}

void SETGPSDIRECTORY(char* directory) { (void)directory; }

void DISCONNECTGPS(void) {
    Guard([] {
        if (theReceiver) theReceiver->Disconnect();
        theReceiver.reset();
    });
}

void GETISREADY(uint8_t* ready) {
    if (ready) *ready = theReceiver && theReceiver->IsReady() ? 1 : 0;
}

void RESETGPS(void) {
    if (theReceiver) theReceiver->ResetGPS();
}

void FORCERMCSTATUS(uint8_t on) {
    if (theReceiver) theReceiver->ForceRMCStatus(on != 0);
}

void GETSATSINVIEW(char* buffer, int32_t size) {
    Put(buffer, size, "0");
    if (theReceiver && theReceiver->GGAValid()) Put(buffer, size, theReceiver->Fix().Satellites);
}

void GETGPSTIME(char* buffer, int32_t size) {
    Put(buffer, size, "000000.00");
    if (theReceiver && theReceiver->GGAValid()) Put(buffer, size, theReceiver->Fix().Time);
}

void GETGPSLATITUDE(char* buffer, int32_t size) {
    Put(buffer, size, "0000.0000,N");
    if (!theReceiver || !theReceiver->GGAValid()) return;
    // One copy serves both parts, so number and hemisphere come from the same fix: 4807.038 and N
    // give 4807.038,N.
    const auto fix = theReceiver->Fix();
    Put(buffer, size, fix.Latitude + "," + fix.NorthSouth);
}

void GETGPSLONGITUDE(char* buffer, int32_t size) {
    Put(buffer, size, "00000.0000,E");
    if (!theReceiver || !theReceiver->GGAValid()) return;
    const auto fix = theReceiver->Fix();
    Put(buffer, size, fix.Longitude + "," + fix.EastWest);
}

void GETGPSSPEEDKNOTS(char* buffer, int32_t size) {
    Put(buffer, size, "0.0");
    if (theReceiver && theReceiver->RMCValid()) Put(buffer, size, theReceiver->Fix().Speed);
}

void GETGPSBEARING(char* buffer, int32_t size) {
    Put(buffer, size, "000.00");
    if (theReceiver && theReceiver->RMCValid()) Put(buffer, size, theReceiver->Fix().Course);
}

void GETGPSGMTDATE(char* buffer, int32_t size) {
    // Without a valid RMC the caller gets today's UTC date, not zeros.
    Put(buffer, size, gnomon::TodayDdMmYy());
    if (theReceiver && theReceiver->RMCValid()) Put(buffer, size, theReceiver->Fix().Date);
}

void GETGPGGASERVERDATA(char* buffer, int32_t size) {
    // Not tied to validity: the last GGA line is given even while the fix getters still return
    // defaults.
    Put(buffer, size, theReceiver ? theReceiver->LastGGALine() : std::string());
}

void GETGPRMCSERVERDATA(char* buffer, int32_t size) {
    Put(buffer, size, theReceiver ? theReceiver->LastRMCLine() : std::string());
}

void REQUESTIMMEDIATEUPDATE(void) {
    if (theReceiver) theReceiver->RequestImmediateUpdate();
}

void SETTIMEBETWEENUPDATES(int32_t seconds) {
    // Before CONNECTGPS there is no object to hold the value, so it is dropped and must be set
    // again after connecting.
    if (theReceiver) theReceiver->SetTimeBetweenUpdates(seconds);
}

void GETTIMEBETWEENUPDATES(int32_t* seconds) {
    if (seconds) *seconds = theReceiver ? theReceiver->TimeBetweenUpdates() : 0;
}

void SETTIMEBETWEENUPDATESINAR(int32_t seconds) {
    if (theReceiver) theReceiver->SetTimeBetweenUpdatesInAR(seconds);
}

void GETTIMEBETWEENUPDATESINAR(int32_t* seconds) {
    if (seconds) *seconds = theReceiver ? theReceiver->TimeBetweenUpdatesInAR() : 0;
}

void SETSTATUSOFRAWDATA(uint8_t on, char* fileName) {
    if (theReceiver) theReceiver->SetRawData(on != 0, fileName);
}

void SETSTATUSOFPASSTHRU(uint8_t on, char* portName) {
    // SetPassThrough may throw; the guard keeps that inside the module.
    Guard([&] {
        if (theReceiver) theReceiver->SetPassThrough(on != 0, portName);
    });
}

}  // extern "C"
