// TGpsWindowSection, the GPS status side: the window's names for the refresh and the menu state of
// `GpsStatus` (client/gps/Gpsstatus.h), which the radio strip calls after it connected a GPS.
#include "client/core/Tovraclientmain.h"
#include "client/gps/Gpsstatus.h"

void TGpsWindowSection::ShowGPSStatus() { GpsStatus->ShowGPSStatus(); }

void TGpsWindowSection::EnableGPSControls() { GpsStatus->EnableGPSControls(); }
