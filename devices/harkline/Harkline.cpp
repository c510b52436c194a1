// Harkline, the spot source module: the exported functions over the one spot source object.
#include <dlfcn.h>

#include <memory>
#include <string>

#include "devices/harkline/SpotAbout.h"
#include "devices/harkline/SpotSource.h"
#include "interfaces/SpotExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "strfcns/Strfcns.h"

#ifndef HARKLINE_FRONT_END_URL
#define HARKLINE_FRONT_END_URL ""
#endif
#ifndef HARKLINE_FRONT_END_CONTACT
#define HARKLINE_FRONT_END_CONTACT ""
#endif
#ifndef HARKLINE_FRONT_END_NAME
#define HARKLINE_FRONT_END_NAME "Spot Front End"
#endif

using harkline::TSpotSource;

namespace {

std::unique_ptr<TSpotSource> theSpotSource;

void Put(char* buffer, int32_t size, const std::string& text) {
    if (buffer) strfcns::SafeStrCopy(buffer, text.c_str(), size);
}

// Runs body under the spot source's lock when one exists; nothing leaves the module as an exception.
template <typename F>
void WithSource(F&& body) {
    try {
        if (!theSpotSource) return;
        std::lock_guard<std::recursive_mutex> g(theSpotSource->Lock);
        body(*theSpotSource);
    } catch (...) {
    }
}

std::string OwnModulePath() {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&theSpotSource), &info) && info.dli_fname ? info.dli_fname : "";
}

const char* ParityWord(uint8_t parity) {
    static const char* const words[] = {"NONE", "ODD", "EVEN", "MARK", "SPACE"};
    return parity < 5 ? words[parity] : "";
}

}  // namespace

extern "C" {

void VERSIONNO(int16_t* major, int16_t* minor) {
    if (major) *major = 1;
    if (minor) *minor = 0;
}

void WEBSITEURL(char* buffer, int32_t size) { Put(buffer, size, HARKLINE_FRONT_END_URL); }

void PORTINFO(char* buffer, int32_t size) {
    Put(buffer, size, "");
    WithSource([&](TSpotSource& s) { Put(buffer, size, s.PortInfo()); });
}

void SHOWABOUT(void) {
    try {
        harkline::TSpotAboutContent c;
        c.ProgramName = HARKLINE_FRONT_END_NAME;
        c.WebSite = c.Manual = HARKLINE_FRONT_END_URL;
        c.VendorAddress = HARKLINE_FRONT_END_CONTACT;
        c.BaudRates = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
        // The module file and the front end's picture are looked up beside the module itself.
        const std::string self = OwnModulePath();
        c.ModuleDate = FormatDateTime("dd-mmm-yyyy hh:nn:ss", strfcns::FileModifiedTime(self.c_str()));
        c.PicturePath = PathJoin(ExtractFilePath(self), "ARUserComposite2.bmp");
        WithSource([&](TSpotSource& s) {
            const uint8_t stop = s.StopBits();
            c.BaudRate = std::to_string(s.BaudRate());
            c.DataBits = std::to_string(s.DataBits());
            c.StopBits = stop == 1 ? "1.5" : stop == 2 ? "2" : "1";
            c.Parity = ParityWord(s.Parity());
        });
        harkline::ShowSpotAbout(c);
    } catch (...) {
    }
}

int32_t CONNECTSPOTS(int32_t event, char* portSettings, char* bandFile, char* restartFile) {
    try {
        if (!theSpotSource) theSpotSource = std::make_unique<TSpotSource>(portSettings, bandFile, restartFile);
        return theSpotSource->Connect(event) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void DISCONNECTSPOTS(void) {
    try {
        if (!theSpotSource) return;
        theSpotSource->StopReader();
        theSpotSource->WriteRestartFile();
        theSpotSource.reset();
    } catch (...) {
    }
}

void GETLONGSPOTASCSV(char* buffer, int32_t size) {
    Put(buffer, size, " , , , ");
    WithSource([&](TSpotSource& s) { Put(buffer, size, s.LongCsv()); });
}

void GETSHORTSPOTASCSV(char* buffer, int32_t size) {
    Put(buffer, size, " , , ");
    WithSource([&](TSpotSource& s) { Put(buffer, size, s.ShortCsv()); });
}

int32_t GETNUMRCVDSPOTS(int32_t* count) {
    int32_t n = 0;
    WithSource([&](TSpotSource& s) { n = s.ReceivedCount(); });
    if (count) *count = n;
    return n;
}

void SETSPOTSORTINGMETHOD(int32_t method) {
    WithSource([&](TSpotSource& s) { s.SetSortMethod(method); });
}

void SETSPOTFILTERPARMS(int32_t maxAgeMinutes, int32_t highKHz, int32_t lowKHz, char* dxContinent,
                        char* spotterContinent, char* source, char* band, char* mode) {
    WithSource([&](TSpotSource& s) {
        s.SetFilter(maxAgeMinutes, highKHz, lowKHz, dxContinent, spotterContinent, source, band, mode);
    });
}

uint8_t ADDSPOT(char* record) {
    bool taken = false;
    WithSource([&](TSpotSource& s) { taken = s.AddSpot(record ? record : ""); });
    return taken ? 1 : 0;
}

uint8_t ADDTIMESTAMPEDSPOT(char* record, char* timeStamp) {
    bool taken = false;
    WithSource([&](TSpotSource& s) {
        TDateTime time = 0;
        TryParseStoredDateTime(timeStamp ? timeStamp : "", time);
        taken = s.AddTimeStampedSpot(record ? record : "", time);
    });
    return taken ? 1 : 0;
}

void NUMSPOTSONBAND(char* band, int32_t* count) {
    int32_t n = 0;
    WithSource([&](TSpotSource& s) {
        if (const auto* b = s.Band(band)) n = b->Count();
    });
    if (count) *count = n;
}

void SPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t size) {
    Put(buffer, size, "");
    WithSource([&](TSpotSource& s) {
        if (const auto* b = s.Band(band)) Put(buffer, size, b->DisplayTextAt(index, harkline::UtcNowToMinute()));
    });
}

void ALLSPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t size) {
    Put(buffer, size, "");
    WithSource([&](TSpotSource& s) {
        if (const auto* b = s.Band(band)) Put(buffer, size, b->RecordAt(index));
    });
}

void WRITESPOTDATATORESTARTFILE(void) {
    WithSource([](TSpotSource& s) { s.WriteRestartFile(); });
}

void WRITESPOTDATATOFILE(char* path) {
    WithSource([&](TSpotSource& s) { s.WriteSpotData(path ? path : ""); });
}

void LOADSPOTDATAFROMFILE(char* path) {
    WithSource([&](TSpotSource& s) { s.LoadSpotData(path ? path : "", true); });
}

}  // extern "C"
