// The frame options of the made-up name-and-location contest that the frame's tests and their test
// module use: the log columns of such a contest.
#pragma once

#include "contestframework/ModuleFrame.h"

namespace frametest {

inline cfw::TModuleFrameOptions NameContestOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "Test Tools";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "His Name", "His QTH"};
    o.FullLogItems = {"Op",       "Radio",    "KHz",     "Mode",     "Date",     "UTC",
                      "SentCall", "SentName", "SentSPC", "RcvdCall", "RcvdName", "RcvdSPC"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 9;
    return o;
}

}  // namespace frametest
