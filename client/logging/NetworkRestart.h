// The network restart file TovraNetwork.rst: the last successful sign-in, offered again by the
// network access dialog.
#pragma once

#include <string>
#include <vector>

#include "client/core/Networksettings.h"
#include "client/logging/LogHost.h"

namespace tovra::logging {

// The core's network settings: the file holds the position, operator, port, server and the team's lists.
using ::TNetworkSettings;


bool WriteNetworkRestartFile(const std::string& path, const TNetworkSettings& settings, ILogHost& host);

enum class TNetworkRestartRead { Read, Missing, Invalid };
// Missing: only the activity log hears of it. Invalid: "Invalid Network Restart File" is shown.
// Either way the settings keep their values. Read: each of the file's settings takes the file's value, or
// the file's default where the file lacks it; the other settings stay.
TNetworkRestartRead ReadNetworkRestartFile(const std::string& path, TNetworkSettings& settings, ILogHost& host);

}  // namespace tovra::logging
