// The exported C functions of a module built on the contest-module object: each forwards its
// arguments unchanged to the member of the same name. Compiled into every such module; its export
// list decides which of them the host sees.
#include "contestframework/ContestModule.h"
#include "interfaces/ContestExports.h"

#define TVF_DEFINE_EXPORT(NAME, RESULT, PARAMS, NEUTRAL) \
    RESULT NAME(TV_PARAMS_C(PARAMS)) { return ::cfw::TheContestModule().NAME(TVF_ARGS(PARAMS)); }

#ifdef TOVRA_EARLIER_CONTEST_INTERFACE
// A module for the earlier interface: the two exports of an earlier form forward to the same members,
// which build the one line that form returns.
#define TVF_DEFINE_CURRENT_0(NAME, RESULT, PARAMS, NEUTRAL) TVF_DEFINE_EXPORT(NAME, RESULT, PARAMS, NEUTRAL)
#define TVF_DEFINE_CURRENT_1(NAME, RESULT, PARAMS, NEUTRAL)
#define TVF_DEFINE_CURRENT(NAME, RESULT, PARAMS, NEUTRAL) \
    TV_CAT(TVF_DEFINE_CURRENT_, TOVRA_CONTEST_HAS_EARLIER_FORM(NAME))(NAME, RESULT, PARAMS, NEUTRAL)

extern "C" {
TOVRA_CONTEST_EXPORTS(TVF_DEFINE_CURRENT)
TOVRA_CONTEST_MODULE_EXPORTS(TVF_DEFINE_EXPORT)

void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
            int32_t length)
{
    int32_t count = 0;
    ::cfw::TheContestModule().LOGQSO(stamp, entry, logLine, csvLine, networkMessage, dupe, ok, length, 0, &count, 0);
}

void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length)
{
    ::cfw::TheContestModule().PARSESTRTOCHECKATINDEX(check, text, buffer, length, 0);
}
}
#else
extern "C" {
TOVRA_CONTEST_EXPORTS(TVF_DEFINE_EXPORT)
TOVRA_CONTEST_MODULE_EXPORTS(TVF_DEFINE_EXPORT)
}
#endif
