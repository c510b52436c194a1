// Brantor's exports of what the host tells the driver about the session: log files, operator names,
// the current county and the contest's start and end times.
#include "contestframework/TimeTools.h"
#include "devices/brantor/Brantor.h"
#include "interfaces/RadioExports.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;
using radiodriver::TRadioDriverModule;

namespace brantor {

// The contest times are held once for the whole driver, not per radio, so they can be set before
// any radio is connected. SETSTARTTIME and SETENDTIMES write them through the returned reference,
// while the other settings here go into the radio objects.
TSessionTimes& SessionTimes() {
    static TSessionTimes times;
    return times;
}

}  // namespace brantor

namespace {

constexpr size_t PathLength = 260;

// A null path becomes an empty one, and anything past 260 characters is cut off without notice.
std::string Path(const char* text) { return std::string(text ? text : "").substr(0, PathLength); }

// "mm/dd/yyyy hh:nn:ss" whatever the locale; a text that does not read leaves the time as it was.
void ReadTime(const char* text, TDateTime& time) {
    // The text is parsed into a local value, so a failed read cannot leave a half-changed time
    // behind.
    TDateTime value;
    if (text && cfw::TryStrToDateTimeUS(text, value)) time = value;
}

}  // namespace

void SETLOGFILE(int32_t side, char* path, uint8_t isAdif) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // A null path clears the log file name, since Path turns it into an empty string.
        r.LogFile = Path(path);
        r.LogIsAdif = isAdif != 0;
    });
}

void SETDEFAULTLOGFILE(int32_t side, char* path) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.DefaultLogFile = Path(path); });
}

// Accepted and ignored: neither argument is kept.
void SETWANTSLOG(int32_t, uint8_t) {}

void SETLOGREQUESTEVENTHANDLE(int32_t side, int32_t event) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.LogRequestEvent = event; });
}

void SETNAMESHISTORYFILE(int32_t side, char* path) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // The name is stored before the file is looked for, so it stays set even when the file is
        // missing; the test only decides between opening it and showing the message.
        r.NamesFile = Path(path);
        if (FileExists(r.NamesFile))
            r.OpenNamesFile();
        else
            ShowMessage("DEBUG:NamesHistoryFile not found " + r.NamesFile);
    });
}

void SETSHOWMEMBERS(int32_t side, uint8_t showFocMembers, uint8_t showCwopMembers) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        r.ShowFocMembers = showFocMembers != 0;
        r.ShowCwopMembers = showCwopMembers != 0;
    });
}

void SETCURRENTCOUNTY(char* countyCode, char* countyName, char* countyText) {
    // The call names no side, so the county is given to both.
    for (int side : {1, 2})
        WithElecraft(side, [&](TElecraftRadio& r) {
            // Each null is replaced by an empty string on its own, so a missing name does not lose
            // the code or the text.
            r.SetCurrentCounty(countyCode ? countyCode : "", countyName ? countyName : "", countyText ? countyText : "");
        });
}

void SETSTARTTIME(char* start) {
    TRadioDriverModule::Guard([&] { ReadTime(start, brantor::SessionTimes().Start); });
}

void SETENDTIMES(char* firstEnd, char* secondEnd) {
    TRadioDriverModule::Guard([&] {
        // The two ends are read independently: with a valid first text and a null second one,
        // FirstEnd changes and SecondEnd keeps its value.
        ReadTime(firstEnd, brantor::SessionTimes().FirstEnd);
        ReadTime(secondEnd, brantor::SessionTimes().SecondEnd);
    });
}
