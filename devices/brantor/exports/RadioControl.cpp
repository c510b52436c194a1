// Brantor's radio-control exports beyond those every driver shares: port check, baud, band limits,
// key speed, transmit, tuning and the SWR check.
#include "devices/brantor/Brantor.h"
#include "interfaces/RadioExports.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Messages.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;
using radiodriver::TRadioDriverModule;

// The web address only under its decorated name: a host asking for the plain name finds none.
extern "C" __attribute__((visibility("default"))) void BrantorWebSiteUrl(char* buffer, int32_t length) __asm__(
    "WEBSITEURL$QPCUI");
void BrantorWebSiteUrl(char* buffer, int32_t length) { brantor::BrantorModule().WebSiteUrl(buffer, length); }

// Whether an Elecraft radio is on the port of radio 1 (of radio 2 while there is no radio 1).
void PORTCONNECTSTORADIO(uint8_t* connected) { brantor::BrantorModule().PortConnectsToRadio(connected, true); }

void GETBAUDRATE(int32_t side, char* buffer, int32_t length) {
    if (!TRadioDriverModule::ValidSide(side) || !buffer) return;
    TRadioDriverModule::Guard([&] {
        TElecraftRadio* radio = brantor::ElecraftRadio(side);
        radiodriver::PutText(buffer, length, radio ? std::to_string(radio->Baud) : brantor::RememberedBaud());
    });
}

void UPDATEBANDLIMITS(char* path) {
    TRadioDriverModule::Guard([&] {
        TStringList lines;
        if (!path || !lines.LoadFromFile(path)) return;
        static const std::string key = "BANDLIMIT=";
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string& line = lines[i];
            if (line.compare(0, key.size(), key) != 0) continue;
            std::string text = line.substr(key.size());
            text = text.substr(0, text.find('='));
            if (text.empty()) continue;
            for (int side : {1, 2}) WithElecraft(side, [&](TElecraftRadio& r) { r.ApplyBandLimitLine(text); });
        }
    });
}

void CHANGEPADDLESPEED(int32_t side, int32_t speed) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.ChangePaddleSpeed(speed); });
}

void INCREMENTPADDLESPEED(int32_t side, int32_t step) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.IncrementPaddleSpeed(step); });
}

void TOGGLEXMITRCV(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.ToggleTransmitReceive(); });
}

void SUPPORTSSWR(uint8_t* supported) {
    if (supported) *supported = 1;
}

void TOGGLESWRTUNE(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.ToggleSwrTune(); });
}

void TURNONSWRTUNING(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.TurnOnSwrTuning(); });
}

void TURNOFFSWRTUNING(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.TurnOffSwrTuning(); });
}

void STARTSWRCHECK(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.StartSwrReading(); });
}

void STOPSWRCHECK(int32_t side, char* buffer, int32_t length) {
    if (!buffer) return;
    WithElecraft(side, [&](TElecraftRadio& r) { r.StopSwrReading(buffer, length); });
}

// The driver shows no time-out indicator of its own.
void SHOWRADIOTIMEOUTINDICATOR(int32_t) {}
void HIDERADIOTIMEOUTINDICATOR(int32_t) {}
