// The binary Yaesu driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/corvel/Yaesubinaryradio.h"

namespace corvel {

radiodriver::TRadioDriverModule& CorvelModule();
radiodriver::TDriverDescription CorvelDescription();

}  // namespace corvel
