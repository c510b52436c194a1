// The application core's side of the QSO entry lines: the Enter key of a side handed to its Enter-key
// processor, the processors' flags, and the module and radio questions the entry analysis asks.
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

// Connects the two entry lines, side 1 on the left and side 2 on the right, with their Enter-key
// processors, the radios and the contest module. An Enter is first checked against the radio that
// is logging, and reaches the processor only when that is the radio of its own side. The remaining
// methods pass flags to a processor or answer questions from the radio and contest state. Most of
// them take an unknown side or an absent contest quietly, doing nothing or returning an empty
// value.
TEnterKeyProcessor* TEntryFacade::EnterKeyProcessor(int side) const {
    if (side == 1) return LeftEnterKeyProcessor.get();
    if (side == 2) return RightEnterKeyProcessor.get();
    return nullptr;
}

// True only when the processor has handled the text; warnings, refusals and a switch of the
// logging radio all return false.
bool TEntryFacade::ProcessEntryEnter(int side, const std::string& text) {
    TEnterKeyProcessor* processor = EnterKeyProcessor(side);
    if (processor == nullptr) return false;
    const int logging = Core().GetLoggingRadio();
    // 0 means neither radio is logging and 3 means both, so past this block exactly one side is
    // taken to be logging.
    if (logging == 0 || logging == 3) {
        if (WarnNoLoggingRadio)
            WarnNoLoggingRadio(side);
        else
            ShowMessage(logging == 0 ? "Neither radio is logging -- cannot log contact"
                                     : "Both radios are logging -- cannot log contact");
        return false;
    }
    if (logging != side) {
        const bool left = side == 1;
        if (!AskYesNo(left ? "Do you want to log from left radio?" : "Do you want to log from right radio?",
                      "Warning", mtWarning))
            return false;
        TRadio& self = left ? Core().RadioPair->Left : Core().RadioPair->Right;
        TRadio& other = left ? Core().RadioPair->Right : Core().RadioPair->Left;
        // Checked before either flag changes, so a refusal leaves the logging radio as it was.
        if (self.Frequency() <= 0) {
            ShowMessage(left ? "Cannot log from left radio" : "Cannot log from right radio");
            return false;
        }
        // The other radio is switched off first, so the two are never flagged as logging together,
        // the state refused above.
        other.SetLogging(false);
        self.SetLogging(true);
        return false;  // the next Enter is processed
    }
    // The processor works on the text it holds, so the text has to be set before ProcessEnter.
    processor->SetEntryText(UpperCase(text));
    processor->ProcessEnter();
    return true;
}

void TEntryFacade::SetEntryState(int side, int state) {
    if (TEnterKeyProcessor* p = EnterKeyProcessor(side)) p->SetState(state);
}

void TEntryFacade::SetEntryCall(int side, const std::string& call) {
    if (TEnterKeyProcessor* p = EnterKeyProcessor(side)) p->SetAnsweredCall(call);
}

void TEntryFacade::SetCallSent(int side, bool sent) {
    if (TEnterKeyProcessor* p = EnterKeyProcessor(side)) p->SetCallSent(sent);
}

bool TEntryFacade::IsCallSent(int side) const {
    const TEnterKeyProcessor* p = EnterKeyProcessor(side);
    return p != nullptr && p->CallSent();
}

void TEntryFacade::SetExchangeHasNumber(bool hasNumber) {
    // Goes to both sides without asking EnterKeyProcessor, so both processors must exist by the
    // time this is called.
    LeftEnterKeyProcessor->SetNumericExchange(hasNumber);
    RightEnterKeyProcessor->SetNumericExchange(hasNumber);
}

int TEntryFacade::GetRadioBand(int side) const {
    if (side != 1 && side != 2) return 0;
    const TRadio& radio = side == 1 ? Core().RadioPair->Left : Core().RadioPair->Right;
    return strfcns::BandOfFrequency(radio.Frequency());
}

std::string TEntryFacade::GetRadioModeGroup(int side) const {
    if (side != 1 && side != 2) return {};
    return CutText((side == 1 ? Core().RadioPair->Left : Core().RadioPair->Right).ModeGroup(), 5);
}

std::string TEntryFacade::ParseStrToCheckAtIndex(int check, const std::string& entry, int length,
                                                 bool multiCounty) {
    if (!Core().Contest) return {};
    // One byte more than length leaves room for the closing zero, and the zero fill makes the
    // result empty if nothing is written.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    Core().Contest->ParseStrToCheckAtIndex(check, UpperCase(entry), buffer.data(), length, multiCounty);
    // Cuts the buffer at its first zero: with length 4 and "AB" written, 5 bytes shrink to 2.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

std::string TEntryFacade::FormDupeCheckCall(const std::string& call, const std::string& mult, int length) {
    if (!Core().Contest) return {};
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    Core().Contest->FormDupeCheckCall(call, mult, buffer.data(), length);
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

bool TEntryFacade::IsExchangeSelectable(const std::string& callItem, const std::string& locationItem) {
    TTovraClientApp& core = Core();
    // Any one of the three is enough, so a location item that is not empty makes the exchange
    // selectable even for an unknown call.
    return core.HaveCallInStationStats(callItem) || core.SwitchCalls.IndexOf(callItem) >= 0 || !locationItem.empty();
}
