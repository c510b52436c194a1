// The frame options of the made-up name-and-location contest that the frame's tests and their test
// module use.
#pragma once

#include "contestframework/ModuleFrame.h"

namespace frametest {

inline cfw::TModuleFrameOptions NameContestOptions()
{
    cfw::TModuleFrameOptions o;
    o.MenuTitle = "Test Tools";
    return o;
}

}  // namespace frametest
