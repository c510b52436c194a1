/* Declarations of the exports of the spot source module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include SpotTable.h and SpotBinding.h instead. */
#ifndef TOVRA_INTERFACES_SPOTEXPORTS_H
#define TOVRA_INTERFACES_SPOTEXPORTS_H

#include "interfaces/SpotTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_SPOT_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_SPOT_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
