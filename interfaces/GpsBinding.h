// The host's binding of the gps interface, generated from GpsTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/GpsTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TGpsBinding, TOVRA_GPS);
}  // namespace tovra::interfaces
