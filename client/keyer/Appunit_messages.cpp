// The core's message services: the CQT/QRZ schedule, greetings and the last sent check.
#include "client/core/Appunit.h"
#include "client/logging/Rateunit.h"
#include "client/core/Coretext.h"
#include "client/keyer/Messages.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

bool TTovraClientApp::IsQRZScheduled() {
    TQrzSchedule schedule;
    schedule.Count = AutoQrzCounter;
    schedule.LastCqt = AutoQrzLastReset;
    schedule.Running = AutoQrzRunning;
    const TQrzScheduleSettings settings{WantsAutoQrz, InitQrzRate, TerminateQrzRate, MaxQsoUsingQrz, MaxMinsUsingQrz};
    const bool qrz = schedule.Decide(settings, NowLocal(), RateMeter ? RateMeter->TenMinuteRate() : 0);
    AutoQrzCounter = schedule.Count;
    AutoQrzLastReset = schedule.LastCqt;
    AutoQrzRunning = schedule.Running;
    return qrz;
}

void TTovraClientApp::LoadGreetingsFile() {
    const std::string file = ExistingPath(GreetingsFile);
    if (file.empty() || !FileExists(file)) {
        ShowMessage("NOTICE:To use greetings please create a Greetings File");
        return;
    }
    TStringList lines;
    if (!lines.LoadFromFile(file)) return;
    Greetings.Clear();
    for (int i = 0; i < lines.Count(); ++i)
        if (!Trim(lines[i]).empty()) Greetings.Add(UpperCase(Trim(lines[i])));
}

std::string TTovraClientApp::GetGreetingName(const std::string& call) const {
    const std::string wanted = UpperCase(Trim(call));
    if (wanted.empty() || GreetingsSent.IndexOf(wanted) >= 0) return {};
    const int index = Greetings.IndexOfName(wanted);
    return index < 0 ? std::string() : Greetings.ValueFromIndex(index);
}

void TTovraClientApp::AddGreetedCall(const std::string& call) {
    const std::string c = UpperCase(Trim(call));
    if (!c.empty() && GreetingsSent.IndexOf(c) < 0) GreetingsSent.Add(c);
}

void TTovraClientApp::ClearSentGreetings() {
    GreetingsSent.Clear();
    if (!files_.GreetingsSentFile.empty()) WriteFileAtomic(files_.GreetingsSentFile, "");
}

void TTovraClientApp::SetLastSentCheck(const std::string& check) { LastSentCheck = CutText(check, 3); }
