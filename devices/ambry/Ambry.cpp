// Ambry, the Kenwood driver module: the module's description, the exports every driver shares
// and the internal keyer's exports.
#include "devices/ambry/Ambry.h"

#include "interfaces/RadioExports.h"
#include "serialframe/driver/Driverforms.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/TextUtil.h"

namespace ambry {

radiodriver::TRadioDriverModule& AmbryModule() {
    static radiodriver::TRadioDriverModule module({
        .Serial = TSerialDeliverable::Ambry,
        .WebSiteUrl = "https://www.kenwood.com/usa/com/amateur/",
        .SupportsRit = true,
        .SupportsXit = true,
        .SupportsMoreControls = true,
        .ResetDirectoryAtConnect = true,
        .WaitAfterConnectMs = 1000,
        .PollingPeriod = 0,
        .ReplyTimeoutSeconds = -1,
        .CreateRadio = [](const char* settings) -> std::unique_ptr<radiodriver::TDriverRadio> {
            return std::make_unique<TKenwoodRadio>(TKenwoodRadio::ReadSettings(settings));
        },
    });
    static const bool forms = (radiodriver::InstallDriverForms(module, {"Ambry.dll"}), true);
    (void)forms;
    return module;
}

namespace {

void WithKenwood(int32_t side, const std::function<void(TKenwoodRadio&)>& fn) {
    AmbryModule().WithRadio(side, [&](radiodriver::TDriverRadio& r) { fn(static_cast<TKenwoodRadio&>(r)); });
}

}  // namespace

}  // namespace ambry

using ambry::TKenwoodRadio;
using ambry::WithKenwood;

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(ambry::AmbryModule())

void CHANGEPADDLESPEED(int32_t side, int32_t speed) {
    WithKenwood(side, [&](TKenwoodRadio& r) { r.ChangePaddleSpeed(speed); });
}

void INCREMENTPADDLESPEED(int32_t side, int32_t step) {
    WithKenwood(side, [&](TKenwoodRadio& r) { r.IncrementPaddleSpeed(step); });
}

void GETKEYERSPEED(int32_t side, int32_t* speed) {
    ambry::AmbryModule().Get<int32_t>(side, speed, 0, [](radiodriver::TDriverRadio& r) { return r.KeyerSpeed.load(); });
}

void SENDMORSEMESSAGE(int32_t side, char* text) {
    WithKenwood(side, [&](TKenwoodRadio& r) { r.SendCwText(TrimRight(text ? text : "")); });
}

void SENDAUTOREPEATMESSAGE(int32_t side, char* firstText, char* repeatText, int32_t delayMs) {
    WithKenwood(side, [&](TKenwoodRadio& r) {
        r.SendAutoRepeatMessage(firstText ? firstText : "", repeatText ? repeatText : "", delayMs);
    });
}

void STOPAUTOREPEATMESSAGE(int32_t side) {
    WithKenwood(side, [](TKenwoodRadio& r) { r.StopAutoRepeatMessage(); });
}

void SETAUTOREPEATDELAYTIME(int32_t side, char* delayMs) {
    WithKenwood(side, [&](TKenwoodRadio& r) { r.SetAutoRepeatDelay(delayMs); });
}

void SETAUTOREPEATSTATUS(int32_t side, uint8_t on) {
    WithKenwood(side, [&](TKenwoodRadio& r) { r.SetAutoRepeatOn(on != 0); });
}

// Whether the radio on side 1's port is the Kenwood model of side 1 (the device finder's question).
void PORTCONNECTSTORADIO(uint8_t* connected) { ambry::AmbryModule().PortConnectsToRadio(connected); }
