// The Kenwood driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/ambry/Kenwoodradio.h"

namespace ambry {

radiodriver::TRadioDriverModule& AmbryModule();

}  // namespace ambry
