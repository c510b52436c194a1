// Merrin, the Yaesu FT-2000/FT-9000 driver module: its description and the exports every driver
// shares, and the port test of the device finder.
#include "devices/merrin/Merrin.h"

#include "interfaces/RadioExports.h"
#include "serialframe/driver/Driverforms.h"

namespace merrin {

radiodriver::TRadioDriverModule& MerrinModule() {
    static radiodriver::TRadioDriverModule module({
        .Serial = TSerialDeliverable::Merrin,
        .WebSiteUrl = "https://www.yaesu.com/",
        .SupportsRit = true,
        .SupportsXit = true,
        .SupportsMoreControls = true,
        .ResetDirectoryAtConnect = true,
        .WaitAfterConnectMs = 1000,
        .PollingPeriod = 1,
        .ReplyTimeoutSeconds = -1,
        .CreateRadio = [](const char* settings) -> std::unique_ptr<radiodriver::TDriverRadio> {
            return std::make_unique<TYaesuRadio2K9K>(TYaesuRadio2K9K::ReadSettings(settings));
        },
    });
    // The option choice not to show again lasts until the next connect.
    static const bool forms = (radiodriver::InstallDriverForms(
                                   module, {.DllFile = "Merrin.dll", .ForgetHideChoiceAtConnect = true}),
                               true);
    (void)forms;
    return module;
}

}  // namespace merrin

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(merrin::MerrinModule())

// Whether the radio on side 1's port is the FT-2000 or FT-9000 of side 1 (the device finder's question).
void PORTCONNECTSTORADIO(uint8_t* connected) { merrin::MerrinModule().PortConnectsToRadio(connected); }
