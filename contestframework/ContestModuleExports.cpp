// The exported C functions of a module built on the contest-module object: each forwards its
// arguments unchanged to the member of the same name. Compiled into every such module; its export
// list decides which of them the host sees.
#include "contestframework/ContestModule.h"
#include "interfaces/ContestExports.h"

#define TVF_DEFINE_EXPORT(NAME, RESULT, PARAMS, NEUTRAL) \
    RESULT NAME(TV_PARAMS_C(PARAMS)) { return ::cfw::TheContestModule().NAME(TVF_ARGS(PARAMS)); }

extern "C" {
TOVRA_CONTEST_EXPORTS(TVF_DEFINE_EXPORT)
TOVRA_CONTEST_MODULE_EXPORTS(TVF_DEFINE_EXPORT)
}
