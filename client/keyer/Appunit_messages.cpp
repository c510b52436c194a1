// The core's message services: the CQT/QRZ schedule, greetings and the last sent check.
#include "client/core/Appunit.h"
#include "client/logging/Rateunit.h"
#include "client/core/Coretext.h"
#include "client/keyer/Messages.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

// Decides when a QRZ replaces a CQT, and keeps the greetings: names looked up by call, plus the
// calls already greeted. The schedule state lives in the facade's fields, is copied into a
// TQrzSchedule for the decision and copied back, so whatever Decide changes carries over to the
// next call. Calls are trimmed and upper-cased both when stored and when looked up, which makes
// the matches independent of typing. A greeted call gets no name again until the sent list is
// cleared.
bool TKeyerFacade::IsQRZScheduled() {
    TQrzSchedule schedule;
    schedule.Count = AutoQrzCounter;
    schedule.LastCqt = AutoQrzLastReset;
    schedule.Running = AutoQrzRunning;
    const TQrzScheduleSettings settings{WantsAutoQrz, InitQrzRate, TerminateQrzRate, MaxQsoUsingQrz, MaxMinsUsingQrz};
    const TRateMeter* meter = Core().RateMeter.get();
    // Without a rate meter the ten-minute rate counts as 0.
    const bool qrz = schedule.Decide(settings, NowLocal(), meter ? meter->TenMinuteRate() : 0);
    AutoQrzCounter = schedule.Count;
    AutoQrzLastReset = schedule.LastCqt;
    AutoQrzRunning = schedule.Running;
    return qrz;
}

void TKeyerFacade::LoadGreetingsFile() {
    const std::string file = ExistingPath(GreetingsFile);
    if (file.empty() || !FileExists(file)) {
        ShowMessage("NOTICE:To use greetings please create a Greetings File");
        return;
    }
    TStringList lines;
    // The old greetings are cleared only after the new file has loaded, so a failed load keeps
    // them.
    if (!lines.LoadFromFile(file)) return;
    Core().Greetings.Clear();
    for (int i = 0; i < lines.Count(); ++i)
        if (!Trim(lines[i]).empty()) Core().Greetings.Add(UpperCase(Trim(lines[i])));
}

std::string TKeyerFacade::GetGreetingName(const std::string& call) const {
    const std::string wanted = UpperCase(Trim(call));
    if (wanted.empty() || Core().GreetingsSent.IndexOf(wanted) >= 0) return {};
    const int index = Core().Greetings.IndexOfName(wanted);
    return index < 0 ? std::string() : Core().Greetings.ValueFromIndex(index);
}

void TKeyerFacade::AddGreetedCall(const std::string& call) {
    const std::string c = UpperCase(Trim(call));
    if (!c.empty() && Core().GreetingsSent.IndexOf(c) < 0) Core().GreetingsSent.Add(c);
}

void TKeyerFacade::ClearSentGreetings() {
    Core().GreetingsSent.Clear();
    const std::string& file = Core().Files().GreetingsSentFile;
    // With no file name set, only the list in memory is emptied.
    if (!file.empty()) WriteFileAtomic(file, "");
}

void TKeyerFacade::SetLastSentCheck(const std::string& check) { LastSentCheck = CutText(check, 3); }

void TKeyerFacade::GetGreetingsFile(char* buffer) const { CopyToBuffer(buffer, TTovraClientApp::MaxPath, GreetingsFile); }
void TKeyerFacade::SetGreetingsFile(const std::string& path) { GreetingsFile = CutText(path, TTovraClientApp::MaxPath); }
