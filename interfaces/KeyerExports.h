/* Declarations of the exports of a keyer driver, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include KeyerTable.h and KeyerBinding.h instead. */
#ifndef TOVRA_INTERFACES_KEYEREXPORTS_H
#define TOVRA_INTERFACES_KEYEREXPORTS_H

#include "interfaces/KeyerTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_KEYER_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_KEYER_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
