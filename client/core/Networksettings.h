// The network settings the core keeps for the logging server: the restart file stores them, the network
// dialog and the network restart file (the last sign-in) read and write them whole.
#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

struct TNetworkSettings {
    int NetworkPort = 49201;
    std::string ServerAddress;
    bool IsNetworked = false;
    std::string OperatorPosition = "A";
    std::string OperatorId = "N/A";
    bool ClientEnabled = true;
    TDateTime LastServerMessage;
    TDateTime ServerSilenceAllowed = 60.0 / 86400.0;
    int DriverPort = 777;
    // The team's operators and positions as the server last named them.
    TStringList Operators, OperatingPositions;
};
