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

private:
    std::string restartFileName_;
    int tenMinuteRate_ = 0;
};
