// PENDING: exports of the module whose rules are built by later work (QSO points, score, multiplier
// resolution and counts, bands, multiplier groups, county names, sessions, countdown and form
// placement, ADIF export). Each gives the neutral answer of the interface table until then, so that
// the module's catalogue of exports is complete. Nothing outside this file is a stub.
#include "contests/vindle/ExportSupport.h"
#include "interfaces/ContestExports.h"

using namespace vindle;

// QSO points
void ADDQSOPOINTS(char*, char*, char*, uint8_t) {}
void SETQSOPOINTSDIVISOR(int32_t) {}

// Score
void GETTOTALSCORE(int32_t* score) { PutInt(score, 0); }
void GETSCOREDETAILSCSV(char*, int32_t) {}
void SHOWCOUNTYDETAILS(void) {}
void CLEARSCORE(void) {}
void NUMSCOREADJUSTMENTS(int32_t* count) { PutInt(count, 0); }
void SCOREADJUSTMENTATINDEX(int32_t, char*, int32_t) {}
void GETCWPOINTS(int32_t* points) { PutInt(points, 0); }
void GETPHPOINTS(int32_t* points) { PutInt(points, 0); }
void GETRYPOINTS(int32_t* points) { PutInt(points, 0); }

// Multiplier resolution and counts
void STRHASNEWMULT(char*, char*, int32_t, uint8_t* isNew) { PutFlag(isNew, false); }
void UPDATEENTRYDATA(char*, int32_t, int32_t) {}
void MARKMULTWORKED(char*, char*, int32_t) {}
void MARKMULTFROMCSV(char*) {}
void GETMULTCOUNTONBANDMODE(int32_t, char*, int32_t* count) { PutInt(count, 0); }
void GETMULTCOUNTONMODE(char*, int32_t* count) { PutInt(count, 0); }
void GETMULTCOUNT(int32_t* count) { PutInt(count, 0); }
void GETQSOCOUNTATCOUNTYABBREV(char*, int32_t* count) { PutInt(count, 0); }
void GETQSOCOUNTONBANDATCOUNTYABBREV(int32_t, char* county, char* buffer)
{
    std::string text = TextArg(county).substr(0, 20) + ",0,0,0";
    PutText(buffer, 20, text);
}
void MULTBANDNEEDSONMODE(char*, char*, uint8_t* needs) { PutFlag(needs, false); }

// Bands
void NUMBANDS(int32_t* count) { PutInt(count, 0); }
void BANDNAMEATINDEX(int32_t, char*, int32_t) {}
void FREQLIMITSOFBAND(char*, int32_t*, int32_t*) {}

// Multiplier groups
void NUMMULTGROUPS(int32_t* count) { PutInt(count, 0); }
void MULTGROUPNAMEATINDEX(int32_t, char*, int32_t) {}
void NUMPRIMARYMULTSTHISGROUP(int32_t, int32_t* count) { PutInt(count, 0); }
void PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t, int32_t, char*, int32_t) {}
void PRIMARYMULTSTATUS(char*, char*, uint8_t* status) { PutFlag(status, false); }
void WRITEMULTDATATOFILE(char*) {}

// County names
void GETCTYFULLNAMEFROMABBREV(char*, char*, int32_t) {}
void GETCTYABBREVNAMEFROMFULL(char*, char*, int32_t) {}

// Sessions
void NUMCONTESTSESSIONS(int32_t* count) { PutInt(count, 0); }
void GETSESSIONATINDEX(int32_t, char*, char*, int32_t, int32_t) {}
void APPLYSESSIONDEFNATINDEX(int32_t, char*, char*) {}
void GETSTARTDAYASSTR(char*, int32_t) {}
void GETREMAINTIMEINSESSION(char*, int32_t) {}
void GETENDTIMEOFSESSION(char*, int32_t) {}
void GETSTARTTIMEOFSESSION(char*, int32_t) {}
void SETPREVIEWSESSIONATINDEX(int32_t, char*, char*) {}
void GETPREVIEWSESSIONATINDEX(int32_t, char*, char*, char*, int32_t, int32_t) {}

// Countdown and form placement
void SHOWCOUNTDOWN(void) {}
void SETCENTEREDFORMSINFO(uint8_t, int32_t, int32_t, int32_t, int32_t) {}
void SETRECORDVERTEXLOADACTIVITY(uint8_t) {}

// ADIF export
void DLLSUPPORTSADIF(uint8_t* yes) { PutFlag(yes, false); }
void PROCESSADIFEXPORT(void) {}
