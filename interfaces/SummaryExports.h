/* Declarations of the exports of the summary sheet module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include SummaryTable.h and SummaryBinding.h instead. */
#ifndef TOVRA_INTERFACES_SUMMARYEXPORTS_H
#define TOVRA_INTERFACES_SUMMARYEXPORTS_H

#include "interfaces/SummaryTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_SUMMARY_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_SUMMARY_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
