/* Declarations of the exports of a radio driver, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include RadioTable.h and RadioBinding.h instead. */
#ifndef TOVRA_INTERFACES_RADIOEXPORTS_H
#define TOVRA_INTERFACES_RADIOEXPORTS_H

#include "interfaces/RadioTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_RADIO_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_RADIO_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
