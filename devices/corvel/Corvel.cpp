// Corvel, the driver module of the older Yaesu radios: its description, the exports every driver
// shares, the sub-receiver's two and the port test of the device finder.
#include "devices/corvel/Corvel.h"

#include "interfaces/RadioExports.h"
#include "serialframe/driver/Driverforms.h"

namespace corvel {

radiodriver::TDriverDescription CorvelDescription() {
    return {
        .Serial = TSerialDeliverable::Corvel,
        .WebSiteUrl = "https://www.yaesu.com/",
        .SupportsRit = false,
        .SupportsXit = false,
        .SupportsMoreControls = false,
        .ResetDirectoryAtConnect = false,
        .WaitAfterConnectMs = 0,
        .PollingPeriod = 1,
        .ReplyTimeoutSeconds = 10,
        .CreateRadio = [](const char* settings) -> std::unique_ptr<radiodriver::TDriverRadio> {
            return std::make_unique<TYaesuRadio>(TYaesuRadio::ReadSettings(settings));
        },
    };
}

radiodriver::TRadioDriverModule& CorvelModule() {
    static radiodriver::TRadioDriverModule module(CorvelDescription());
    static const bool forms = (radiodriver::InstallDriverForms(module, {.DllFile = "Corvel.dll",
                                                                         .OptionDialogConfirms = false,
                                                                         .ForgetHideChoiceAtConnect = true,
                                                                         .AboutHasRigAddress = false,
                                                                         .AboutModeEntries = 7}),
                               true);
    (void)forms;
    return module;
}

}  // namespace corvel

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(corvel::CorvelModule())

void CHANGESUBFREQUENCY(int32_t side, int32_t frequency) {
    corvel::CorvelModule().WithRadio(
        side, [&](radiodriver::TDriverRadio& r) { static_cast<corvel::TYaesuRadio&>(r).SetSubFrequency(frequency); });
}

void GETSUBFREQUENCY(int32_t side, int32_t* frequency) {
    corvel::CorvelModule().Get<int32_t>(side, frequency, 0, [](radiodriver::TDriverRadio& r) {
        return static_cast<corvel::TYaesuRadio&>(r).vfoBValue.load();
    });
}

// Whether the radio on side 1's port is the model of side 1 (the device finder's question).
void PORTCONNECTSTORADIO(uint8_t* connected) { corvel::CorvelModule().PortConnectsToRadio(connected); }
