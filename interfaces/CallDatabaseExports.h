/* Declarations of the exports of the call database module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include CallDatabaseTable.h and CallDatabaseBinding.h instead. */
#ifndef TOVRA_INTERFACES_CALLDATABASEEXPORTS_H
#define TOVRA_INTERFACES_CALLDATABASEEXPORTS_H

#include "interfaces/CallDatabaseTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_CALLDB_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_CALLDB_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
