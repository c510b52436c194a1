/* The GPS receiver interface: the 24 exports the host looks up, in its order, with the neutral
 * answers and messages of its wrappers, then the module's further exports.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_GPSTABLE_H
#define TOVRA_INTERFACES_GPSTABLE_H

#include "interfaces/InterfaceMacros.h"

/* Row order is part of the contract: the binding turns each row into an enumerator and a name at
   the same index, so GETISREADY, the sixth row, becomes kGETISREADY = 5 and ExportCount ends at
   24. The parameter kinds also form the function type the looked-up pointer is cast to, so they
   must match the module's definition. The last column runs only when the entry is unbound, after
   the missing report. */
#define TOVRA_GPS_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(WEBSITEURL, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(PORTINFO, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(CONNECTGPS, void, ((TEXT, settings), (EVENT, event), (TEXT, port)), TV_NONE) \
  X(DISCONNECTGPS, void, ((NONE, none)), TV_NONE) \
  X(GETISREADY, void, ((U8P, ready)), TV_SET(ready, 0)) \
  X(RESETGPS, void, ((NONE, none)), TV_NONE) \
  X(FORCERMCSTATUS, void, ((U8, on)), TV_NONE) \
  X(SHOWABOUT, void, ((NONE, none)), TV_NONE) \
  X(SHOWMORE, void, ((NONE, none)), TV_NONE) \
  X(GETSATSINVIEW, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSGMTDATE, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSTIME, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSLATITUDE, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSLONGITUDE, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSSPEEDKNOTS, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPSBEARING, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(REQUESTIMMEDIATEUPDATE, void, ((NONE, none)), TV_NONE) \
  X(SETTIMEBETWEENUPDATES, void, ((I32, seconds)), TV_NONE) \
  X(SETTIMEBETWEENUPDATESINAR, void, ((I32, seconds)), TV_NONE) \
  X(GETTIMEBETWEENUPDATES, void, ((I32P, seconds)), TV_SET(seconds, 0)) \
  X(GETTIMEBETWEENUPDATESINAR, void, ((I32P, seconds)), TV_SET(seconds, 10)) \
  X(SETSTATUSOFRAWDATA, void, ((U8, on), (TEXT, fileName)), TV_NONE) \
  X(SETSTATUSOFPASSTHRU, void, ((U8, on), (TEXT, portName)), TV_NONE)

/* The binding class expands only the table above, so these five get no enumerator, lookup or call
   operation on the host side; the module's export declarations expand both tables. */
#define TOVRA_GPS_MODULE_EXPORTS(X) \
  X(PICFILE, void, ((BUF260, buffer)), TV_NONE) \
  X(MANUALFILE, void, ((BUF260, buffer)), TV_NONE) \
  X(SETGPSDIRECTORY, void, ((TEXT, directory)), TV_NONE) \
  X(GETGPGGASERVERDATA, void, ((BUF, buffer), (LEN, size)), TV_NONE) \
  X(GETGPRMCSERVERDATA, void, ((BUF, buffer), (LEN, size)), TV_NONE)

/* Empty, but it must stay defined because the binding macro expands it. With no rows, the
   missing-exports list shows each export under its own name. */
#define TOVRA_GPS_LISTED_AS(Y)

/* Rows are matched by export name, so their order is free, and a name that is not in the host
   table is ignored. Eight of the 24 exports, such as VERSIONNO and SHOWABOUT, have no row; their
   message stays empty and a call to them while unbound reports nothing. The texts reach the
   reporter unchanged, leading spaces included. */
#define TOVRA_GPS_MISSING_MESSAGES(Y) \
  Y(CONNECTGPS, "Library function pConnectGPS not found") \
  Y(GETISREADY, "pGetIsReady is not in the DLL") \
  Y(RESETGPS, "pResetGPS is not in the DLL") \
  Y(FORCERMCSTATUS, "pForceRMCStatus is not in the DLL") \
  Y(GETSATSINVIEW, "GetSatsInView function is not available") \
  Y(GETGPSGMTDATE, "GetGPSDate function is not available") \
  Y(GETGPSTIME, "GetGPSTime function is not available") \
  Y(GETGPSLATITUDE, "GetGPSLatitude function is not available") \
  Y(GETGPSLONGITUDE, "GetGPSLongitude function is not available") \
  Y(GETGPSSPEEDKNOTS, "GetGPSSpeed function is not available in DLL") \
  Y(GETGPSBEARING, "GetGPSBearing function is not available in DLL") \
  Y(REQUESTIMMEDIATEUPDATE, " RequestImmediateUpdate function is not available") \
  Y(SETTIMEBETWEENUPDATES, " SetTimeBetweenUpdates function is not available") \
  Y(GETTIMEBETWEENUPDATES, " GetTimeBetweenUpdates function is not available") \
  Y(SETSTATUSOFRAWDATA, " SetStatusOfRawData function is not available") \
  Y(SETSTATUSOFPASSTHRU, " SetStatusOfPassThru function is not available")

#endif
