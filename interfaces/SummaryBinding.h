// The host's binding of the summary interface, generated from SummaryTable.h: bind by name, list the
// missing names, and call each export or give its neutral answer.
#pragma once

#include "interfaces/InterfaceBinding.h"
#include "interfaces/SummaryTable.h"

namespace tovra::interfaces {
TOVRA_DEFINE_BINDING(TSummaryBinding, TOVRA_SUMMARY);
}  // namespace tovra::interfaces
