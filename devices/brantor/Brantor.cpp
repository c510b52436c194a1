// Brantor, the Elecraft K2, K3 and KX3 driver module: the module's description, the exports every
// driver shares and the radio-control exports of the Elecraft radio.
#include "devices/brantor/Brantor.h"

#include "devices/brantor/Dialogs.h"
#include "interfaces/RadioExports.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "serialframe/driver/Driverforms.h"

namespace brantor {

radiodriver::TRadioDriverModule& BrantorModule() {
    // No wait in the frame: the radio object waits itself, by side, before its start-up queries.
    static radiodriver::TRadioDriverModule module({
        .Serial = TSerialDeliverable::Brantor,
        .WebSiteUrl = "http://www.elecraft.com",
        .SupportsRit = true,
        .SupportsXit = true,
        .SupportsMoreControls = true,  // the K3 only: TElecraftRadio::OffersMoreControls
        .ResetDirectoryAtConnect = true,
        .WaitAfterConnectMs = 0,
        .PollingPeriod = 1,
        .ReplyTimeoutSeconds = -1,
        .CreateRadio = [](const char* settings) -> std::unique_ptr<radiodriver::TDriverRadio> {
            return std::make_unique<TElecraftRadio>(TElecraftRadio::ReadSettings(settings));
        },
    });
    static const bool forms = (radiodriver::InstallDriverForms(module, BrantorForms()), InstallBrantorDialogs(),
                               InstallDisplayManager(module), true);
    (void)forms;
    if (!module.RadioConnecting) {
        // Before the host names its folder the files are the module's own folder's.
        module.RadioConnecting = [](int, radiodriver::TDriverRadio& radio) {
            static_cast<TElecraftRadio&>(radio).ReadFilesIn(BrantorModule().Directory());
        };
        module.DirectoryChanged = [] {
            for (int side : {1, 2})
                WithElecraft(side, [](TElecraftRadio& r) { r.ReadFilesIn(BrantorModule().Directory()); });
        };
    }
    if (!module.BaudRequested) module.BaudRequested = [](const char* baud) { RememberedBaud() = std::string(baud).substr(0, 6); };
    return module;
}

void WithElecraft(int32_t side, const std::function<void(TElecraftRadio&)>& fn) {
    BrantorModule().WithRadio(side, [&](radiodriver::TDriverRadio& r) { fn(static_cast<TElecraftRadio&>(r)); });
}

TElecraftRadio* ElecraftRadio(int32_t side) {
    return static_cast<TElecraftRadio*>(BrantorModule().Radio(side));
}

}  // namespace brantor

using brantor::TElecraftRadio;
using brantor::WithElecraft;

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(brantor::BrantorModule())

void GETKEYERSPEED(int32_t side, int32_t* speed) {
    brantor::BrantorModule().Get<int32_t>(side, speed, 0, [](radiodriver::TDriverRadio& r) { return r.KeyerSpeed.load(); });
}

void GETOUTPUTPOWER(int32_t side, int32_t* power) {
    brantor::BrantorModule().Get<int32_t>(side, power, 0, [](radiodriver::TDriverRadio& r) {
        return static_cast<TElecraftRadio&>(r).OutputPower.load();
    });
}

void CHANGEAFGAIN(int32_t side, uint8_t up) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.ChangeAfGain(up != 0); });
}

void MOVERFGAINUP(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.MoveRfGain(true); });
}

void MOVERFGAINDOWN(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.MoveRfGain(false); });
}

void TURNOFFRADIO(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.TurnOff(); });
}
