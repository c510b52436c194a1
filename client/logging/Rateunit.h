// The QSO rate meter as the application core owns it; the logging subsystem fills in counting.
#pragma once

#include <string>

#include "client/core/Coretext.h"

class TRateMeter {
public:
    static constexpr int MaxPath = 260;

    explicit TRateMeter(const std::string& restartFileName) { SetRestartFileName(restartFileName); }
    void SetRestartFileName(const std::string& name) { restartFileName_ = CutText(name, MaxPath); }
    const std::string& RestartFileName() const { return restartFileName_; }
    // QSOs of the last ten minutes, as an hourly rate.
    int TenMinuteRate() const { return tenMinuteRate_; }
    void SetTenMinuteRate(int rate) { tenMinuteRate_ = rate; }
    // The rates the logging services last computed from the QSO times.
    void SetRates(int tenMinutes, int sixtyMinutes, int thisHour) {
        tenMinuteRate_ = tenMinutes;
        sixtyMinuteRate_ = sixtyMinutes;
        thisHourRate_ = thisHour;
    }
    int GetLastTenMinutes() const { return tenMinuteRate_; }
    int GetLastSixtyMinutes() const { return sixtyMinuteRate_; }
    int GetThisHour() const { return thisHourRate_; }

private:
    std::string restartFileName_;
    int tenMinuteRate_ = 0, sixtyMinuteRate_ = 0, thisHourRate_ = 0;
};
