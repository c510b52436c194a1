// The Elecraft driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

radiodriver::TRadioDriverModule& BrantorModule();

}  // namespace brantor
