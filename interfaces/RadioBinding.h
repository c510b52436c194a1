// The host's binding of the radio interface, generated from RadioTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/RadioTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TRadioBinding, TOVRA_RADIO);
}  // namespace tovra::interfaces
