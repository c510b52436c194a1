/* The summary sheet interface: the three exports the state QSO party module binds by name.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_SUMMARYTABLE_H
#define TOVRA_INTERFACES_SUMMARYTABLE_H

#include "interfaces/InterfaceMacros.h"

#define TOVRA_SUMMARY_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(OPENTALLET, void, ((TEXT, summaryDataName), (TEXT, templateFile), (TEXT, contestName), (TEXT, directory), \
                       (TEXT, logFile), (U8P, ok)), TV_SET(ok, 0)) \
  X(CLOSETALLET, void, ((NONE, none)), TV_NONE)

#define TOVRA_SUMMARY_MODULE_EXPORTS(X)
#define TOVRA_SUMMARY_LISTED_AS(Y)
#define TOVRA_SUMMARY_MISSING_MESSAGES(Y)

#endif
