// The Icom driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/pavik/Icomradio.h"

namespace pavik {

radiodriver::TRadioDriverModule& PavikModule();

}  // namespace pavik
