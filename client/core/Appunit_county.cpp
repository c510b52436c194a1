// The application core's county timers: one running timer for the county the station is in and one
// stored entry per county visited, kept across runs as CTY_TIMER lines of the main restart file.
#include <vector>

#include "client/core/Appunit.h"
#include "client/gps/Countytimer.h"
#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

void TTovraClientApp::LoadCountyTimers() {
    CountyTimers.clear();
    for (const std::string& line : ReadMainRestartLines()) {
        if (line.find("CTY_TIMER") == std::string::npos) continue;
        std::vector<std::string> f = SplitFields(line, "=,");
        if (f.size() < 6) continue;
        CountyTimers.push_back(std::make_unique<TCountyTimer>(f[1], f[2], f[3], f[4], f[5]));
    }
}

void TTovraClientApp::StartCountyTimers(const std::string& county) {
    CountyTimers.clear();
    CountyTimers.push_back(std::make_unique<TCountyTimer>(county));
    CurrentCountyTimer->StartWith(county, TDateTime());
}

int TTovraClientApp::IndexOfCountyTimer(const std::string& county) const {
    std::string cut = CutText(county, TCountyTimer::CountyLength);
    for (size_t i = 0; i < CountyTimers.size(); ++i)
        if (SameText(CountyTimers[i]->County(), cut)) return static_cast<int>(i);
    return -1;
}

void TTovraClientApp::SaveCountyTime(const std::string& county) {
    int index = IndexOfCountyTimer(county);
    if (index < 0 || !CurrentCountyTimer) return;
    TCountyTimer& entry = *CountyTimers[static_cast<size_t>(index)];
    entry.SetAccumulated(CurrentCountyTimer->GetElapsed());
    entry.CountVisit();
}

void TTovraClientApp::CountyChanged(const std::string& oldCounty, const std::string& newCounty) {
    if (SameText(oldCounty, newCounty)) return;
    if (!oldCounty.empty()) SaveCountyTime(oldCounty);
    CurrentCountyTimer->Stop();
    int index = IndexOfCountyTimer(newCounty);
    if (index < 0) {
        CountyTimers.push_back(std::make_unique<TCountyTimer>(newCounty));
        index = static_cast<int>(CountyTimers.size()) - 1;
    }
    CurrentCountyTimer->StartWith(newCounty, CountyTimers[static_cast<size_t>(index)]->GetElapsed());
}

void TTovraClientApp::SwitchCountyTimer(const std::string& county) {
    if (!CurrentCountyTimer || SameText(CurrentCountyTimer->County(), CutText(county, TCountyTimer::CountyLength)))
        return;
    int index = IndexOfCountyTimer(county);
    TDateTime stored = index < 0 ? TDateTime() : CountyTimers[static_cast<size_t>(index)]->GetElapsed();
    CurrentCountyTimer->StartWith(county, stored);
}

std::string TTovraClientApp::GetCurrentTimerCounty() const {
    return CurrentCountyTimer ? CurrentCountyTimer->County() : std::string();
}

void TTovraClientApp::GetCurrentTimerCounty(char* buffer, int n) const {
    CopyToBuffer(buffer, n, GetCurrentTimerCounty());
}

void TTovraClientApp::GetCountyTimeText(char* buffer, int n) const {
    CopyToBuffer(buffer, n, CurrentCountyTimer ? CurrentCountyTimer->ElapsedText() : std::string());
}

void TTovraClientApp::GetCountyTimeLong(char* buffer, int n) const {
    CopyToBuffer(buffer, n, CurrentCountyTimer ? CurrentCountyTimer->ElapsedLongText() : std::string("00:00:00"));
}

void TTovraClientApp::GetCountyTimeHours(char* buffer, int n) const {
    bool none = !CurrentCountyTimer || CountyTimers.empty();
    CopyToBuffer(buffer, n, none ? std::string("0") : CurrentCountyTimer->ElapsedHoursText());
}

void TTovraClientApp::GetCountyTimerAt(int index, char* county, char* time, int countyLength, int timeLength) const {
    CopyToBuffer(county, countyLength, "");
    CopyToBuffer(time, timeLength, "");
    if (index < 0 || index >= static_cast<int>(CountyTimers.size())) return;
    const TCountyTimer& entry = *CountyTimers[static_cast<size_t>(index)];
    CopyToBuffer(county, countyLength, entry.County());
    CopyToBuffer(time, timeLength, entry.AccumulatedText());
}
