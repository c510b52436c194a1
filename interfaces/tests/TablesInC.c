/* The tables expanded by a C compiler: the counts and names seen from C must equal those the C++
 * bindings see. */
#include "interfaces/CallDatabaseTable.h"
#include "interfaces/ContestTable.h"
#include "interfaces/GpsTable.h"
#include "interfaces/KeyerTable.h"
#include "interfaces/RadioTable.h"
#include "interfaces/SpotTable.h"
#include "interfaces/SummaryTable.h"

#define C_NAME(NAME, RESULT, PARAMS, NEUTRAL) #NAME,
#define C_PARAM_COUNT(kind, name) +1
#define C_ARITY(NAME, RESULT, PARAMS, NEUTRAL) (0 TV_MAP(C_PARAM_COUNT, TV_EMPTY, PARAMS)),

static const char* const kContest[] = {TOVRA_CONTEST_EXPORTS(C_NAME) 0};
static const char* const kContestModule[] = {TOVRA_CONTEST_MODULE_EXPORTS(C_NAME) 0};
static const char* const kCallDb[] = {TOVRA_CALLDB_EXPORTS(C_NAME) 0};
static const char* const kRadio[] = {TOVRA_RADIO_EXPORTS(C_NAME) 0};
static const char* const kRadioModule[] = {TOVRA_RADIO_MODULE_EXPORTS(C_NAME) 0};
static const char* const kKeyer[] = {TOVRA_KEYER_EXPORTS(C_NAME) 0};
static const char* const kSpot[] = {TOVRA_SPOT_EXPORTS(C_NAME) 0};
static const char* const kGps[] = {TOVRA_GPS_EXPORTS(C_NAME) 0};
static const char* const kSummary[] = {TOVRA_SUMMARY_EXPORTS(C_NAME) 0};
/* Parameter counts as C sees them (a parameterless export counts its one "none" entry). */
static const int kContestArity[] = {TOVRA_CONTEST_EXPORTS(C_ARITY) 0};

static const char* const* Family(const char* family) {
  const char* const* table = 0;
  if (family[0] == 'c' && family[1] == 'o' && family[7] == '\0') table = kContest;
  else if (family[0] == 'c' && family[1] == 'o') table = kContestModule;
  else if (family[0] == 'c') table = kCallDb;
  else if (family[0] == 'r' && family[5] == '\0') table = kRadio;
  else if (family[0] == 'r') table = kRadioModule;
  else if (family[0] == 'k') table = kKeyer;
  else if (family[0] == 's' && family[1] == 'p') table = kSpot;
  else if (family[0] == 'g') table = kGps;
  else if (family[0] == 's') table = kSummary;
  return table;
}

/* family: "contest", "contestmodule", "calldatabase", "radio", "radiomodule", "keyer", "spot",
 * "gps", "summary". */
int TovraCTableCount(const char* family) {
  const char* const* table = Family(family);
  int n = 0;
  while (table != 0 && table[n] != 0) ++n;
  return n;
}

const char* TovraCTableName(const char* family, int index) { return Family(family)[index]; }

int TovraCContestArity(int index) { return kContestArity[index]; }
