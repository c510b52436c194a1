/* The spot source interface: the 18 exports the host looks up, in its order, then the module's
 * further export. Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_SPOTTABLE_H
#define TOVRA_INTERFACES_SPOTTABLE_H

#include "interfaces/InterfaceMacros.h"

/* Three rows return a value, CONNECTSPOTS, ADDSPOT and ADDTIMESTAMPEDSPOT, so their neutral block
   has to be TV_RETURN; TV_NONE there would let a non-void function end without a result.
   NUMSPOTSONBAND answers 0, so a loop over the spots of a band does not run, whereas the text rows
   leave the buffer untouched. SETSPOTFILTERPARMS has eight parameters and is expanded by TV_MAP_8;
   the walk handles at most 16. */
#define TOVRA_SPOT_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(WEBSITEURL, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(PORTINFO, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(CONNECTSPOTS, int32_t, ((EVENT, event), (TEXT, portSettings), (TEXT, bandFile), (TEXT, restartFile)), TV_RETURN(0)) \
  X(DISCONNECTSPOTS, void, ((NONE, none)), TV_NONE) \
  X(GETLONGSPOTASCSV, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETSHORTSPOTASCSV, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(SHOWABOUT, void, ((NONE, none)), TV_NONE) \
  X(ADDSPOT, uint8_t, ((TEXT, record)), TV_RETURN(0)) \
  X(ADDTIMESTAMPEDSPOT, uint8_t, ((TEXT, record), (TEXT, timeStamp)), TV_RETURN(0)) \
  X(NUMSPOTSONBAND, void, ((TEXT, band), (I32P, count)), TV_SET(count, 0)) \
  X(SPOTDATAATINDEXTHISBAND, void, ((I32, index), (TEXT, band), (BUF, buffer), (LEN, size)), TV_NONE) \
  X(ALLSPOTDATAATINDEXTHISBAND, void, ((I32, index), (TEXT, band), (BUF, buffer), (LEN, size)), TV_NONE) \
  X(SETSPOTSORTINGMETHOD, void, ((I32, method)), TV_NONE) \
  X(SETSPOTFILTERPARMS, void, ((I32, maxAgeMinutes), (I32, highKHz), (I32, lowKHz), (TEXT, dxContinent), \
                               (TEXT, spotterContinent), (TEXT, source), (TEXT, band), (TEXT, mode)), TV_NONE) \
  X(WRITESPOTDATATORESTARTFILE, void, ((NONE, none)), TV_NONE) \
  X(WRITESPOTDATATOFILE, void, ((TEXT, path)), TV_NONE) \
  X(LOADSPOTDATAFROMFILE, void, ((TEXT, path)), TV_NONE)

/* The count has a pointer of its own besides the int32_t result. The neutral block is not expanded
   while the host does not bind this row; if it moved to the host table, TV_RETURN(0) would leave
   *count unset. */
#define TOVRA_SPOT_MODULE_EXPORTS(X) \
  X(GETNUMRCVDSPOTS, int32_t, ((I32P, count)), TV_RETURN(0))

/* Empty, but defined so that the spot prefix offers the same four macros as the radio and keyer
   tables. */
#define TOVRA_SPOT_LISTED_AS(Y)
/* No spot export has a message text; a missing one is covered only by the neutral answer in its
   row. */
#define TOVRA_SPOT_MISSING_MESSAGES(Y)

#endif
