// The network restart file TovraNetwork.rst: the last successful sign-in, offered again by the
// network access dialog.
#pragma once

#include <string>
#include <vector>

#include "client/logging/LogHost.h"

namespace tovra::logging {

struct TNetworkSettings {
    std::string Position = "A";
    std::string OperatorId;
    int Port = 777;
    std::string ServerAddress = "000.000.000.000";
    std::vector<std::string> Operators;
    std::vector<std::string> Positions;
};

bool WriteNetworkRestartFile(const std::string& path, const TNetworkSettings& settings, ILogHost& host);

enum class TNetworkRestartRead { Read, Missing, Invalid };
// Missing: only the activity log hears of it. Invalid: "Invalid Network Restart File" is shown.
// Either way the settings keep their values.
TNetworkRestartRead ReadNetworkRestartFile(const std::string& path, TNetworkSettings& settings, ILogHost& host);

}  // namespace tovra::logging
