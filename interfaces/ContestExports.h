/* Declarations of the exports of a contest module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include ContestTable.h and ContestBinding.h instead. */
#ifndef TOVRA_INTERFACES_CONTESTEXPORTS_H
#define TOVRA_INTERFACES_CONTESTEXPORTS_H

#include "interfaces/ContestTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_CONTEST_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_CONTEST_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
