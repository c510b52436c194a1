// The host's binding of the call database interface, generated from CallDatabaseTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/CallDatabaseTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TCallDatabaseBinding, TOVRA_CALLDB);
}  // namespace tovra::interfaces
