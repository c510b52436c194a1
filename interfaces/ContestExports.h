/* Declarations of the exports of a contest module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include ContestTable.h and ContestBinding.h instead. */
#ifndef TOVRA_INTERFACES_CONTESTEXPORTS_H
#define TOVRA_INTERFACES_CONTESTEXPORTS_H

#include "interfaces/ContestTable.h"

/* A module built for the earlier interface (TOVRA_EARLIER_CONTEST_INTERFACE) declares the earlier forms of
 * the exports that have one in place of the current forms. */
#ifdef TOVRA_EARLIER_CONTEST_INTERFACE
#define TV_DECLARE_CURRENT_0(NAME, RESULT, PARAMS, NEUTRAL) TV_DECLARE_EXPORT(NAME, RESULT, PARAMS, NEUTRAL)
#define TV_DECLARE_CURRENT_1(NAME, RESULT, PARAMS, NEUTRAL)
#define TV_DECLARE_CURRENT(NAME, RESULT, PARAMS, NEUTRAL) \
  TV_CAT(TV_DECLARE_CURRENT_, TOVRA_CONTEST_HAS_EARLIER_FORM(NAME))(NAME, RESULT, PARAMS, NEUTRAL)
TOVRA_EXTERN_C_BEGIN
TOVRA_CONTEST_EXPORTS(TV_DECLARE_CURRENT)
TOVRA_CONTEST_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_CONTEST_EARLIER_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END
#else
TOVRA_EXTERN_C_BEGIN
TOVRA_CONTEST_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_CONTEST_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END
#endif

#endif
