/* Declarations of the exports of a GPS receiver module, for the module that defines them: each is extern "C"
 * and exported with default visibility, so a definition in a module built with hidden symbols is
 * still exported. Hosts include GpsTable.h and GpsBinding.h instead. */
#ifndef TOVRA_INTERFACES_GPSEXPORTS_H
#define TOVRA_INTERFACES_GPSEXPORTS_H

#include "interfaces/GpsTable.h"

TOVRA_EXTERN_C_BEGIN
TOVRA_GPS_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_GPS_MODULE_EXPORTS(TV_DECLARE_EXPORT)
TOVRA_EXTERN_C_END

#endif
