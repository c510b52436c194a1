// The lines of a Field Day QSO: the log-view line, its CSV line and network text as logged, and the
// worked-station record and Cabrillo line read back from a stored log-view line.
#pragma once

#include <string>
#include <string_view>

namespace caldor {

// What the log line is made of besides the two normalised exchanges.
struct TLogLineParts {
    int QsoId = 1;
    std::string Position = "A";
    std::string Operator;
    int Radio = 0;  // 0 left, 1 right
    int Khz = 0;
    std::string Mode;  // "CW", "PH" or "RY"
    std::string When;  // the host's "yyyy-mm-dd hhnnss", cut to date, hours and minutes
    std::string Sent, Received;
};

// The mode word of the log: phone and digital keep theirs, anything else is CW.
std::string LogModeWord(std::string_view mode);
// The band in metres of a frequency in kHz, as the program names the band of the logging radio.
int FieldDayBandOfKhz(int khz);

std::string FieldDayLogLine(const TLogLineParts& parts);
// The band, the mode and the received exchange ("40,CW,N0CALL,12 A EMA").
std::string FieldDayCsvLine(const TLogLineParts& parts);
// "LEFT,40,CW,N0CALL,12 A EMA"; "" for a line without "QSO:".
std::string FieldDayWorkedRecord(std::string_view logLine);
// The Cabrillo QSO line; "" for a line without "QSO:".
std::string FieldDayCabrilloLine(std::string_view logLine);

}  // namespace caldor
