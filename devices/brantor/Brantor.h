// The Elecraft driver module's one instance, for its exports and its tests.
#pragma once

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

radiodriver::TRadioDriverModule& BrantorModule();

// Runs fn with the side's radio (nothing for a bad or empty side; anything thrown stays inside).
void WithElecraft(int32_t side, const std::function<void(TElecraftRadio&)>& fn);
// The contest's start and end times as the host gave them (0 until then).
struct TSessionTimes {
    TDateTime Start, FirstEnd, SecondEnd;
};
TSessionTimes& SessionTimes();
// The title-bar flags of the full and the compact K3 panel.
std::atomic<bool>& FullPanelTitleBar();
std::atomic<bool>& SmallPanelTitleBar();

// The side's radio, or null (main thread).
TElecraftRadio* ElecraftRadio(int32_t side);

}  // namespace brantor
