// Brantor's CW, voice-message and macro exports.
#include <cstdlib>

#include "devices/brantor/Brantor.h"
#include "interfaces/RadioExports.h"
#include "platform/core/TextUtil.h"

using brantor::TElecraftRadio;
using brantor::WithElecraft;
using radiodriver::TRadioDriverModule;

namespace {

// A null pointer becomes an empty string, since building a std::string from null is undefined. The
// exports below use it to pass the host's text to the radio object of the given side, so a missing
// text acts like an empty one.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

void SENDMORSEMESSAGE(int32_t side, char* text) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.SendMorseMessage(TrimRight(Text(text))); });
}

void SENDAUTOREPEATMESSAGE(int32_t side, char* firstText, char* repeatText, int32_t delayMs) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // These radios take the first text as a plain message and repeat nothing.
        if (r.Model == brantor::ModelK2 || (side == 2 && r.Model == brantor::ModelKX3)) {
            r.SendMorseMessage(TrimRight(Text(firstText)));
            return;
        }
        r.StartAutoRepeat(TrimRight(Text(firstText)), TrimRight(Text(repeatText)), delayMs);
    });
}

void STOPAUTOREPEATMESSAGE(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) {
        // The repeat is ended before the message under way, so it is no longer on when that
        // message stops.
        r.StopAutoRepeat();
        r.StopMessage();
    });
}

void SETAUTOREPEATDELAYTIME(int32_t side, char* delayMs) {
    // atoi reads the leading digits, so "1500 ms" gives 1500, while a null, empty or non-numeric
    // text gives 0.
    WithElecraft(side, [&](TElecraftRadio& r) { r.RepeatDelay = std::atoi(Text(delayMs).c_str()); });
}

void SETAUTOREPEATSTATUS(int32_t side, uint8_t on) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.AutoRepeatOn = on != 0; });
}

void SETMSGATINDEX(int32_t side, int32_t index, char* text) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.SetMessage(index, Text(text)); });
}

void SENDMSGATINDEX(int32_t side, int32_t index) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // Slots run from 0 to MessageSlots - 1; an index outside that range is ignored without an
        // error.
        if (index >= 0 && index < TElecraftRadio::MessageSlots) r.StartMessage(index);
    });
}

void GETMSGID(int32_t side, int32_t* id) {
    if (!id) return;
    *id = -1;
    // The -1 set above is what the host reads if there is no radio to run this on.
    WithElecraft(side, [&](TElecraftRadio& r) { *id = r.MessageId(); });
}

void SETMSGEVENTHANDLES(int32_t side, int32_t startEvent, int32_t endEvent) {
    WithElecraft(side, [&](TElecraftRadio& r) {
        // The two handles are only kept here; nothing is signalled by this call.
        r.MessageStartEvent = startEvent;
        r.MessageEndEvent = endEvent;
    });
}

void SENDVOICEMESSAGE(int32_t side, char* message) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.SendVoiceMessage(Text(message)); });
}

void STOPVOICEMESSAGE(int32_t side) {
    WithElecraft(side, [](TElecraftRadio& r) { r.StopVoiceMessage(); });
}

void SUPPORTSVOICEKEYER(int32_t side, uint8_t* supported) {
    // The 0 is the answer given when no radio supplies one. The cast relies on this module's
    // radios being TElecraftRadio objects.
    brantor::BrantorModule().Get<uint8_t>(side, supported, 0, [](radiodriver::TDriverRadio& r) {
        return static_cast<uint8_t>(static_cast<TElecraftRadio&>(r).VoiceKeyerPresent.load() ? 1 : 0);
    });
}

void RUNMACRO(int32_t side, char* macroName) {
    WithElecraft(side, [&](TElecraftRadio& r) { r.RunMacro(Text(macroName)); });
}

void GETNUMMACROS(int32_t side, int32_t* count) {
    if (!count) return;
    *count = 0;
    // The count was cleared first, so a host that loops up to it does nothing when no radio
    // answers.
    WithElecraft(side, [&](TElecraftRadio& r) { *count = r.MacroCount(); });
}

void GETMACRONAMEATINDEX(int32_t side, int32_t index, char* buffer, int32_t length) {
    if (!buffer) return;
    // The buffer is emptied first, so without a radio the host reads an empty name and not what
    // the buffer held before.
    radiodriver::PutText(buffer, length, "");
    WithElecraft(side, [&](TElecraftRadio& r) { radiodriver::PutText(buffer, length, r.MacroNameAt(index)); });
}

// Both calls are accepted and change nothing.
void REMOVEMACROS(void) {}
void MODIFYMACROS(void) {}
