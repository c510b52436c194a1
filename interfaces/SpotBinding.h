// The host's binding of the spot interface, generated from SpotTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/SpotTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TSpotBinding, TOVRA_SPOT);
}  // namespace tovra::interfaces
