// The GPS display refresh's steps that the window's other GPS parts fill (the window's `GpsSteps`);
// an empty entry does nothing.
#pragma once

#include <functional>
#include <string>

struct TGpsRefreshSteps {
  std::function<void()> ShowNextWaypointOnPath, CheckGPSAdvisory, RefreshWaypointTracking, SendDriverRecords,
      CheckPeriodicID;
  std::function<bool()> TracksMultipleWaypoints;
  // The current and next county into the county-dependent messages (current, next).
  std::function<void(const std::string& current, const std::string& next)> UpdateCountyMessages;
  std::function<void()> RemindGPSLog, ApplyGPSAdvisorySettings;
};
