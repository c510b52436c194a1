// Moving the GPS log after a trip: the log is copied (each line trimmed) to the chosen file and then
// started afresh with its header line; after a grid chase the contest log's QSOs are also kept as a
// Cabrillo-style list.
#pragma once

#include <string>

namespace vindle {

constexpr const char* kGpsLogHeader = "Name,Address1,Address2,Latitude,Longitude";

struct TGpsLogMove {
    std::string Source;       // the GPS log to save
    std::string Destination;  // where it goes
    std::string CabrilloDestination;
    std::string ContestLog;  // the log view file of "QSO:" lines
    bool GridChase = false;
};

// Carries out the move; answers "" when done, else the message to show. Nothing is written when a
// check fails, and the source keeps its lines unless every file was written.
std::string MoveGpsLog(const TGpsLogMove& move);

// The grid-chase list: the Cabrillo form of every "QSO:" line, trailing blanks removed.
std::string CabrilloQsoList(const std::string& logText);

}  // namespace vindle
