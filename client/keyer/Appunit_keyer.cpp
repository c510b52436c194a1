// The application core's keyer facade: which path CW and phone messages take (the keyer pair, a
// radio's internal keyer or its voice memories), the mode test, connecting keyers, speeds, the
// previous message and the keyer restart file.
#include <sstream>

#include "client/core/Appunit.h"
#include "client/commands/Keyemulation.h"
#include "client/keyer/Keyerlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogText.h"
#include "client/core/Coretext.h"
#include "client/radio/Radiolib.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace {

template <class F, class... A>
void Run(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

}  // namespace

TKeyerFacade::TKeyerFacade() : keyerHooks_(std::make_unique<TKeyerFacadeHooks>()), KeyerHooks(*keyerHooks_) {}

TKeyerFacade::~TKeyerFacade() = default;

TTovraClientApp& TKeyerFacade::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TKeyerFacade::Core() const { return static_cast<const TTovraClientApp&>(*this); }

// ---- connecting and choosing the keyer

bool TKeyerFacade::ConnectKeyer(int side, const std::string& model, int32_t event, const std::string& port,
                                const std::string& rtsDtr) {
    if (side != 1 && side != 2) return false;
    if (KeyerPair->IsKeyerConnected(side)) return false;
    std::string file, line;
    if (!KeyerPairStartup->GetKeyerDllFile(model, file) || !KeyerPairStartup->GetKeyerLine(model, line, 59))
        return false;
    const std::string modulePath = RadioDriverPath(Core().Files().DevicesDir, file);
    if (modulePath.empty()) return false;
    const std::string settings = CutText(line + "," + rtsDtr, 65);
    const int result = KeyerPair->CreateKeyer(side, model, CutText(modulePath, TTovraClientApp::MaxPath), settings,
                                              event, CutText(port, 6));
    if (!KeyerPair->HasKeyer(side)) return false;
    if (KeyerPair->GetActiveKeyer() == 0) KeyerPair->SetActiveKeyer(side);
    return result == 0;
}

int TKeyerFacade::GetActiveKeyer() const {
    const int logging = Core().GetLoggingRadio();
    if (UseLeftRadioKeyer && logging == 1) return 1;
    if (UseRightRadioKeyer && logging == 2) return 2;
    return KeyerPair->GetActiveKeyer();
}

void TKeyerFacade::SetUseRadioKeyer(int side, bool on) {
    if (side == 1) UseLeftRadioKeyer = on;
    if (side == 2) UseRightRadioKeyer = on;
}

void TKeyerFacade::SetUseRadioVoiceKeyer(int side, bool on) {
    if (side == 1) UseLeftRadioVoiceKeyer = on;
    if (side == 2) UseRightRadioVoiceKeyer = on;
}

void TKeyerFacade::ConnectRadioKeyers() {
    TTovraClientApp* core = &Core();
    // A radio without a keyer of its own says so once on the status bar, never a box per message.
    for (TRadio* radio : {&core->RadioPair->Left, &core->RadioPair->Right})
        radio->KeyerNotice = [core](int, const std::string& text) {
            if (core->ShowContestStatus) core->ShowContestStatus(text);
        };
    KeyerHooks.SendMorseMessage = [core](int side, const std::string& text) {
        core->RadioPair->SendMorseMessage(side, text);
    };
    KeyerHooks.SendRadioCQ = [core](const std::string& leadText, const std::string& text) {
        core->RadioPair->SendCQMessage(leadText, text);
    };
    KeyerHooks.PlayVoiceMessage = [core](int side, const std::string& names) {
        core->RadioPair->SendVoiceMessage(side, names);
    };
    KeyerHooks.SetRadioPreviousMessage = [core](int side, const std::string& text) {
        core->RadioPair->SetPreviousMessage(side, text);
    };
    KeyerHooks.ResendRadioPreviousMessage = [core](int side) { core->RadioPair->ResendPreviousMessage(side); };
    KeyerHooks.StopRadioAutoRepeat = [core] { core->RadioPair->StopAutoRepeat(); };
    // A keyer on its own speed control ("POT", 0) gives the radio's keyer no speed to follow.
    KeyerHooks.SetRadioKeyerSpeed = [core](int side, int speed) {
        if (speed > 0) core->RadioPair->SetKeyerSpeed(side, speed);
    };
    KeyerHooks.IsRadioAutoCQOn = [core](int side) { return core->RadioPair->IsAutoCQOn(side); };
}

// ---- sending

namespace {
bool IsModeGroup(const std::string& group, const char* wanted) { return SameText(CutText(group, 4), wanted); }
}  // namespace

// The facade is part of the core library, so it asks the radio pair and the processors itself.
std::string TKeyerFacade::KeyerSideModeGroup(int side) const {
    if (side != 1 && side != 2) return {};
    return (side == 1 ? Core().RadioPair->Left : Core().RadioPair->Right).ModeGroup();
}

TEnterKeyProcessor* TKeyerFacade::KeyerSideProcessor(int side) const {
    return side == 1 ? Core().LeftEnterKeyProcessor.get() : side == 2 ? Core().RightEnterKeyProcessor.get() : nullptr;
}

void TKeyerFacade::SendKeyerTextOn(int side, const std::string& text, bool forced) {
    if (side != 1 && side != 2) return;
    if (!forced && !IsModeGroup(KeyerSideModeGroup(side), "CW")) return;
    if (UsesRadioKeyer(side))
        Run(KeyerHooks.SendMorseMessage, side, UpperCase(text));
    else
        KeyerPair->SendText(side, UpperCase(text));
}

void TKeyerFacade::SendKeyerText(const std::string& text, bool forced) {
    const int logging = Core().GetLoggingRadio();
    if ((logging == 1 || logging == 2) && UsesRadioKeyer(logging)) {
        Run(KeyerHooks.SendMorseMessage, logging, UpperCase(text));
        return;
    }
    const int active = GetActiveKeyer();
    if (active != 1 && active != 2) return;
    if (!forced && !IsModeGroup(KeyerSideModeGroup(active), "CW")) return;
    KeyerPair->SendText(active, UpperCase(text));
}

void TKeyerFacade::SendCQMessage(const std::string& leadText, const std::string& text) {
    const std::string lead = UpperCase(leadText), cq = UpperCase(text);
    const int logging = Core().GetLoggingRadio();
    if ((logging == 1 || logging == 2) && UsesRadioKeyer(logging)) {
        if (!IsModeGroup(KeyerSideModeGroup(logging), "CW")) return;
        const bool repeats = KeyerHooks.IsRadioAutoCQOn && KeyerHooks.IsRadioAutoCQOn(logging);
        Run(KeyerHooks.SendRadioCQ, repeats ? lead : cq, cq);
        return;
    }
    const int active = GetActiveKeyer();
    if (active == 0 || !IsModeGroup(KeyerSideModeGroup(active), "CW")) return;
    KeyerPair->SendCQ(lead, cq);
}

void TKeyerFacade::SendKeyerChar(int side, char character) {
    if ((side == 1 || side == 2) && !IsModeGroup(KeyerSideModeGroup(side), "CW")) return;
    KeyerPair->AppendChar(side, static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
}

void TKeyerFacade::SendCurrentCall(int side) {
    const TEnterKeyProcessor* processor = KeyerSideProcessor(side);
    if (processor != nullptr) SendKeyerTextOn(side, CutText(processor->CurrentCall(), 100), false);
}

void TKeyerFacade::PlayRadioVoiceMessage(int side, const std::string& names) {
    const bool voice = side == 1 ? UseLeftRadioVoiceKeyer : side == 2 && UseRightRadioVoiceKeyer;
    if (voice && IsModeGroup(KeyerSideModeGroup(side), "PH")) Run(KeyerHooks.PlayVoiceMessage, side, names);
}

std::string TKeyerFacade::StoredMessageForm(const std::string& text) {
    std::istringstream words(CutText(text, 100));
    std::string word, stored;
    while (words >> word) stored += " " + (SameText(word, "5NN") ? std::string("599") : word);
    return CutText(stored, 100);
}

void TKeyerFacade::StorePreviousMessage(int side, const std::string& text) {
    const std::string stored = StoredMessageForm(text);
    if (KeyerPair->HasKeyer(side))
        KeyerPair->SetPreviousMessage(side, stored);
    else
        Run(KeyerHooks.SetRadioPreviousMessage, side == 2 ? 2 : 1, stored);
    Core().LastSentMessage = CutText(Core().User.CallUsed + " " + stored, 100);
}

void TKeyerFacade::ResendPreviousMessage(int side) {
    if (UsesRadioKeyer(side))
        Run(KeyerHooks.ResendRadioPreviousMessage, side);
    else
        KeyerPair->SendPreviousMessage(side);
}

void TKeyerFacade::StopMessage() {
    const int logging = Core().GetLoggingRadio();
    if (UseLeftRadioKeyer && logging == 1) {
        Run(KeyerHooks.StopRadioAutoRepeat);
        Core().LeftEnterKeyProcessor->StepBack();
    } else if (UseRightRadioKeyer && logging == 2) {
        Run(KeyerHooks.SendMorseMessage, 2, std::string("  "));
        Core().RightEnterKeyProcessor->StepBack();
    } else {
        KeyerPair->StopMessage();
        if (TEnterKeyProcessor* processor = KeyerSideProcessor(GetActiveKeyer())) processor->StepBack();
    }
}

void TKeyerFacade::StopAutoCQ() {
    if (!KeyerHooks.IsCQRunning || !KeyerHooks.IsCQRunning()) return;
    KeyerPair->StopAutoRepeat();
    if (UseLeftRadioKeyer || UseRightRadioKeyer) Run(KeyerHooks.StopRadioAutoRepeat);
}

void TKeyerFacade::StopRadioAutoCQ() {
    if (KeyerHooks.IsCQRunning && KeyerHooks.IsCQRunning()) Run(KeyerHooks.StopRadioAutoRepeat);
}

// ---- speed

void TKeyerFacade::SetKeyerSpeed(int side, int speed) {
    if (side != 1 && side != 2) return;
    KeyerPair->SetSpeed(side, speed);
    Run(KeyerHooks.ShowKeyerSpeed, side, speed);
    Run(KeyerHooks.SetRadioKeyerSpeed, side, speed);
}

void TKeyerFacade::SetLoggingKeyerSpeed(int speed) {
    const int logging = Core().GetLoggingRadio();
    if (logging == 0) return;
    SetKeyerSpeed(logging == 1 ? 1 : 2, speed);
}

// A keyer speed action, then the side's radio internal keyer follows the keyer's new speed.
#define TOVRA_KEYER_SPEED_ACTION(Name, PairAction)                                             \
    void TKeyerFacade::Name(int side) {                                                        \
        KeyerPair->PairAction(side);                                                           \
        const int radio = side == 2 ? 2 : 1;                                                   \
        Run(KeyerHooks.SetRadioKeyerSpeed, radio, KeyerPair->GetSpeed(radio));                 \
    }
TOVRA_KEYER_SPEED_ACTION(SetKeyerToPresetSpeed, SetToPresetSpeed)
TOVRA_KEYER_SPEED_ACTION(SetKeyerToMaxSpeed, SetToMaxSpeed)
TOVRA_KEYER_SPEED_ACTION(SetKeyerToMinSpeed, SetToMinSpeed)
TOVRA_KEYER_SPEED_ACTION(IncrementKeyerSpeed, IncrementSpeed)
TOVRA_KEYER_SPEED_ACTION(DecrementKeyerSpeed, DecrementSpeed)
#undef TOVRA_KEYER_SPEED_ACTION

// ---- tune

bool TKeyerFacade::LoggingKeyerSupportsTune() const {
    const int logging = Core().GetLoggingRadio();
    return logging != 0 && KeyerSupportsTune(logging == 1 ? 1 : 2);
}

bool TKeyerFacade::LoggingKeyerSupportsAppendChar() const {
    return KeyerSupportsAppendChar(Core().GetLoggingRadio() == 1 ? 1 : 2);
}

void TKeyerFacade::IssueLoggingKeyerTune() {
    const int logging = Core().GetLoggingRadio();
    if (logging != 0) IssueKeyerTune(logging == 1 ? 1 : 2);
}

// ---- the entry-key processors' settings

void TKeyerFacade::SetEntryStateFromMessage(int side, const std::string& message) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetStateFromMessage(message);
}

void TKeyerFacade::SetSearchAndPounce(int side, bool on) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetSearchAndPounce(on);
}

void TKeyerFacade::GetEntryCall(int side, char* buffer, int length) const {
    const TEnterKeyProcessor* p = KeyerSideProcessor(side);
    CopyToBuffer(buffer, length, p != nullptr ? p->CurrentCall() : std::string());
}

void TKeyerFacade::SetFillField(int side, int column) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetFillField(column);
}

void TKeyerFacade::SetSendCallBeginChar(int side, int n) {
    (side == 1 ? LeftKeyerSendCallBeginChar : RightKeyerSendCallBeginChar) = n;
}

void TKeyerFacade::SetRadioKeyerSpeedStep(int side, int n) {
    (side == 1 ? LeftKeyerSpeedStep : RightKeyerSpeedStep) = n;
}

// ---- the keyer restart file

void TKeyerFacade::WriteKeyerRestartFile() {
    if (!KeyerPair || Core().Files().KeyerRestartFile.empty()) return;
    Core().WriteActivityLog("SAVING KEYER RESTART FILE");
    TStringList previous;
    const std::string path = ExistingPath(Core().Files().KeyerRestartFile);
    if (FileIsReadable(path)) previous.LoadFromFile(path);
    const std::string text = KeyerRestartText(KeyerPair->GetKeyer(1), KeyerPair->GetKeyer(2), previous.Text());
    if (tovra::logging::SaveSettingsFile(Core().Files().KeyerRestartFile, text)) writtenKeyerRestartText_ = text;
}

bool TKeyerFacade::WriteKeyerRestartFileIfChanged() {
    if (!KeyerPair || Core().Files().KeyerRestartFile.empty()) return false;
    tovra::logging::RecallWrittenText(ExistingPath(Core().Files().KeyerRestartFile), writtenKeyerRestartText_);
    // A side without a keyer keeps the values the file holds, as the full write does.
    const std::string text = KeyerRestartText(KeyerPair->GetKeyer(1), KeyerPair->GetKeyer(2), *writtenKeyerRestartText_);
    if (text == *writtenKeyerRestartText_) return false;
    Core().WriteActivityLog("SAVING KEYER RESTART FILE");
    tovra::logging::SaveTextInBackground(Core().Files().KeyerRestartFile, text, writtenKeyerRestartText_);
    return true;
}

// ---- the core's one-line keyer forwards
void TKeyerFacade::DisconnectKeyer(int side) { KeyerPair->DisconnectKeyer(side); }
bool TKeyerFacade::IsKeyerConnected(int side) const { return KeyerPair->IsKeyerConnected(side); }
bool TKeyerFacade::SetActiveKeyer(int side) { return KeyerPair->SetActiveKeyer(side); }
bool TKeyerFacade::ToggleActiveKeyer() { return KeyerPair->ToggleActiveKeyer(); }
void TKeyerFacade::SetKeyingEnabledByServer(bool on) { KeyerPair->SetKeyingEnabledByServer(on); }
void TKeyerFacade::AllowKeyingForPortTest(bool on) { KeyerPair->SetPortTestKeying(on); }
void TKeyerFacade::ListKeyerModels(TStringList& list) const { KeyerPairStartup->ListModels(list); }
void TKeyerFacade::GetKeyerPortInfo(int side, char* buffer, int length) { KeyerPair->GetPortInfo(side, buffer, length); }
void TKeyerFacade::ShowKeyerMoreControls(int side) { KeyerPair->ShowMoreControls(side); }
// Only a connected keyer is asked: the listener's last wake-up after a disconnect (the driver signals
// as it closes) finds the side without one and reads 0, keeping the speed the keyer had.
int TKeyerFacade::ReadKeyerSpeed(int side) {
    return KeyerPair && KeyerPair->IsKeyerConnected(side) ? KeyerPair->ReadSpeed(side) : 0;
}
int TKeyerFacade::GetKeyerSpeed(int side) const { return KeyerPair->GetSpeed(side); }
int TKeyerFacade::GetKeyerPresetSpeed(int side) const { return KeyerPair->GetPresetSpeed(side); }
int TKeyerFacade::GetKeyerMaxSpeed(int side) const { return KeyerPair->GetMaxSpeed(side); }
int TKeyerFacade::GetKeyerMinSpeed(int side) const { return KeyerPair->GetMinSpeed(side); }
int TKeyerFacade::GetKeyerSpeedStep(int side) const { return KeyerPair->GetSpeedStep(side); }
int TKeyerFacade::GetKeyerMaxWeight(int side) const { return KeyerPair->GetMaxWeight(side); }
int TKeyerFacade::GetKeyerMinWeight(int side) const { return KeyerPair->GetMinWeight(side); }
int TKeyerFacade::GetKeyerWeightStep(int side) const { return KeyerPair->GetWeightStep(side); }
bool TKeyerFacade::IsKeyerAutoCQOn(int side) const { return KeyerPair->IsAutoCQOn(side); }
int TKeyerFacade::GetKeyerAutoCQDelay(int side) const { return KeyerPair->GetAutoCQDelay(side); }
bool TKeyerFacade::GetKeyerResumeAfterQso(int side) const { return KeyerPair->GetResumeAutoCQAfterQso(side); }
bool TKeyerFacade::GetKeyerResumeAfterCountyChange(int side) const { return KeyerPair->GetResumeAutoCQAfterCountyChange(side); }
void TKeyerFacade::SetKeyerPresetSpeed(int side, int v) { KeyerPair->SetPresetSpeed(side, v); }
void TKeyerFacade::SetKeyerMaxSpeed(int side, int v) { KeyerPair->SetMaxSpeed(side, v); }
void TKeyerFacade::SetKeyerMinSpeed(int side, int v) { KeyerPair->SetMinSpeed(side, v); }
void TKeyerFacade::SetKeyerSpeedStep(int side, int v) { KeyerPair->SetSpeedStep(side, v); }
void TKeyerFacade::SetKeyerMaxWeight(int side, int v) { KeyerPair->SetMaxWeight(side, v); }
void TKeyerFacade::SetKeyerMinWeight(int side, int v) { KeyerPair->SetMinWeight(side, v); }
void TKeyerFacade::SetKeyerWeightStep(int side, int v) { KeyerPair->SetWeightStep(side, v); }
void TKeyerFacade::SetKeyerAutoCQ(int side, bool on) { KeyerPair->SetAutoCQ(side, on); }
void TKeyerFacade::SetKeyerAutoCQDelaySeconds(int side, float seconds) { KeyerPair->SetAutoCQDelaySeconds(side, seconds); }
void TKeyerFacade::SetKeyerResumeAfterQso(int side, bool on) { KeyerPair->SetResumeAutoCQAfterQso(side, on); }
void TKeyerFacade::SetKeyerResumeAfterCountyChange(int side, bool on) { KeyerPair->SetResumeAutoCQAfterCountyChange(side, on); }
void TKeyerFacade::SetCQFrequencyHeld(int side, bool on) { KeyerPair->SetCQFrequencyHeld(side, on); }
void TKeyerFacade::SetCQFrequency(int side, int64_t hz) { KeyerPair->SetCQFrequency(side, hz); }
bool TKeyerFacade::IsFarFromCQFrequency(int side, int64_t hz) const { return KeyerPair->IsFarFromCQFrequency(side, hz); }
bool TKeyerFacade::IsOffCQFrequency(int side, int64_t hz) const { return KeyerPair->IsOffCQFrequency(side, hz); }
bool TKeyerFacade::KeyerSupportsTune(int side) const { return KeyerPair->SupportsTune(side); }
bool TKeyerFacade::KeyerSupportsAppendChar(int side) const { return KeyerPair->SupportsAppendChar(side); }
void TKeyerFacade::IssueKeyerTune(int side) { KeyerPair->IssueTune(side); }
void TKeyerFacade::ReadKeyerRestartFile(int side) { KeyerPair->ReadRestartSettings(side, Core().Files().KeyerRestartFile); }
