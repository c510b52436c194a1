// The host's binding of the keyer interface, generated from KeyerTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/KeyerTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TKeyerBinding, TOVRA_KEYER);
}  // namespace tovra::interfaces
