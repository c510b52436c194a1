/* The call database interface: the module's exports in the order the host looks them up, with the
 * neutral answers and the messages the host gives for a missing one.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_CALLDATABASETABLE_H
#define TOVRA_INTERFACES_CALLDATABASETABLE_H

#include "interfaces/InterfaceMacros.h"

/* Describes the call database module once, as rows that yield code only when a macro is passed in
   as X. The module's header turns each row into a declaration and the host's binding is built from
   the same rows, so one edit changes both sides. The inner parentheses keep a row's parameters
   together as one macro argument. A neutral answer such as TV_SET(ok, 0) refers to a parameter by
   the name given in its own row, so the two must be renamed together. */
#define TOVRA_CALLDB_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(OPENDUPEDATA, void, ((TEXT, callDataFile), (U8P, ok)), TV_SET(ok, 0)) \
  X(CLOSEDUPEDATA, void, ((NONE, none)), TV_NONE) \
  X(TOTALSTNSINDUPEDATA, void, ((I32P, count)), TV_NONE) \
  X(TOTALWORKEDSTNCOUNT, void, ((I32P, count)), TV_NONE) \
  X(TOTALWORKEDCALLCOUNT, void, ((I32P, count)), TV_SET(count, 0)) \
  X(WORKEDSTNCOUNTONBANDMODE, void, ((I32, band), (TEXT, mode), (I32P, count)), TV_SET(count, 0)) \
  X(NUMCALLSWITHINRADIUSOFTARGET, void, ((I32, radius), (TEXT, target), (I32P, count)), TV_NONE) \
  X(CALLWITHINRADIUSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, size)), TV_NONE) \
  X(WORKEDCALLATINDEX, void, ((I32, index), (BUF, buffer), (LEN, size)), TV_NONE) \
  X(STNISDUPEONBANDMODE, void, ((I32, side), (TEXT, call), (I32, band), (TEXT, mode), (U8P, isDupe)), TV_SET(isDupe, 0)) \
  X(SETDUPETYPE, void, ((TEXT, dupeType)), TV_NONE) \
  X(SETALLOWEDBANDS, void, ((U8, bandMask)), TV_NONE) \
  X(SETALLOWEDMODES, void, ((TEXT, modes)), TV_NONE) \
  X(MARKASWORKEDONBANDMODE, void, ((I32, side), (TEXT, call), (WTEXT, exchange), (TEXT, mode), (I32, band)), TV_NONE) \
  X(CLEARDUPES, void, ((NONE, none)), TV_NONE) \
  X(MARKASWORKEDFROMCSV, void, ((WTEXT, record)), TV_NONE) \
  X(UPDATEEXCHANGEINFOFROMCSV, void, ((WTEXT, record)), TV_NONE) \
  X(STNEXCHANGEINFO, void, ((TEXT, call), (BUF, buffer), (LEN, size)), TV_NONE) \
  X(STNQSONEEDSONMODE, void, ((TEXT, call), (TEXT, mode), (U8P, needs)), TV_SET(needs, 0))

/* Empty, but CallDatabaseExports.h expands it, so the name has to exist. A row added here would be
   declared for the module without joining the list above. */
#define TOVRA_CALLDB_MODULE_EXPORTS(X)

/* No row, so no export of this interface is listed under a different name, unlike
   PARSESTRTOCHECKATINDEX in the contest table. */
#define TOVRA_CALLDB_LISTED_AS(Y)

/* Thirteen of the twenty exports have a message; OPENDUPEDATA and CLOSEDUPEDATA are among those
   without one. Rows are tied to exports by name, as their order differs from the table's. The
   texts are plain literals with their own spelling, so renaming an export leaves its message
   unchanged. */
#define TOVRA_CALLDB_MISSING_MESSAGES(Y) \
  Y(WORKEDSTNCOUNTONBANDMODE, "Function: GetWorkedStnCountOnBandMode missing in DLL") \
  Y(TOTALWORKEDCALLCOUNT, "Function: TotalWorkedCallCount missing in DLL") \
  Y(WORKEDCALLATINDEX, "Function: WorkedCallAtIndex missing in DLL") \
  Y(STNISDUPEONBANDMODE, "Function: StnIsDupeOnBandMode missing in DLL") \
  Y(SETDUPETYPE, "Function: SetDupeType missing in DLL") \
  Y(SETALLOWEDBANDS, "Function: SetAllowedBands missing in DLL") \
  Y(SETALLOWEDMODES, "Function: SetAllowedModes missing in DLL") \
  Y(MARKASWORKEDONBANDMODE, "Function: MarkAsWorkedOnBandMode missing in DLL") \
  Y(CLEARDUPES, "Function: ClearDupes missing in DLL") \
  Y(MARKASWORKEDFROMCSV, "Function: MarkAsWorkedFromCSV missing in DLL") \
  Y(UPDATEEXCHANGEINFOFROMCSV, "Function: UpdateExchangeInfoFromCSV missing in DLL") \
  Y(STNEXCHANGEINFO, "Function: StnExchangeInfo missing in DLL") \
  Y(STNQSONEEDSONMODE, "Function: StnQSOBandNeedsOnMode missing in DLL")

#endif
