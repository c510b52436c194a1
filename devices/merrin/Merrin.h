// The FT-2000/FT-9000 driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/merrin/Yaesutextradio.h"

namespace merrin {

radiodriver::TRadioDriverModule& MerrinModule();

}  // namespace merrin
