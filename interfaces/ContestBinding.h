// The host's binding of the contest interface, generated from ContestTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/ContestTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TContestBinding, TOVRA_CONTEST);
}  // namespace tovra::interfaces
