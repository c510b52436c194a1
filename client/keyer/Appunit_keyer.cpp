// The application core's keyer facade: which path CW and phone messages take (the keyer pair, a
// radio's internal keyer or its voice memories), the mode test, connecting keyers, speeds, the
// previous message and the keyer restart file.
#include <sstream>

#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/logging/Enterkeyprocess.h"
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

// ---- connecting and choosing the keyer

bool TTovraClientApp::ConnectKeyer(int side, const std::string& model, int32_t event, const std::string& port,
                                   const std::string& rtsDtr) {
    if (side != 1 && side != 2) return false;
    if (KeyerPair->IsKeyerConnected(side)) return false;
    std::string file, line;
    if (!KeyerPairStartup->GetKeyerDllFile(model, file) || !KeyerPairStartup->GetKeyerLine(model, line, 59))
        return false;
    const std::string modulePath = RadioDriverPath(files_.DevicesDir, file);
    if (modulePath.empty()) return false;
    const std::string settings = CutText(line + "," + rtsDtr, 65);
    const int result = KeyerPair->CreateKeyer(side, model, CutText(modulePath, MaxPath), settings, event, CutText(port, 6));
    if (!KeyerPair->HasKeyer(side)) return false;
    if (KeyerPair->GetActiveKeyer() == 0) KeyerPair->SetActiveKeyer(side);
    return result == 0;
}

int TTovraClientApp::GetActiveKeyer() const {
    const int logging = GetLoggingRadio();
    if (UseLeftRadioKeyer && logging == 1) return 1;
    if (UseRightRadioKeyer && logging == 2) return 2;
    return KeyerPair->GetActiveKeyer();
}

void TTovraClientApp::SetUseRadioKeyer(int side, bool on) {
    if (side == 1) UseLeftRadioKeyer = on;
    if (side == 2) UseRightRadioKeyer = on;
}

void TTovraClientApp::SetUseRadioVoiceKeyer(int side, bool on) {
    if (side == 1) UseLeftRadioVoiceKeyer = on;
    if (side == 2) UseRightRadioVoiceKeyer = on;
}

// ---- sending

namespace {
bool IsModeGroup(const std::string& group, const char* wanted) { return SameText(CutText(group, 4), wanted); }
}  // namespace

// The facade is part of the core library, so it asks the radio pair and the processors itself.
std::string TTovraClientApp::KeyerSideModeGroup(int side) const {
    if (side != 1 && side != 2) return {};
    return (side == 1 ? RadioPair->Left : RadioPair->Right).ModeGroup();
}

TEnterKeyProcessor* TTovraClientApp::KeyerSideProcessor(int side) const {
    return side == 1 ? LeftEnterKeyProcessor.get() : side == 2 ? RightEnterKeyProcessor.get() : nullptr;
}

void TTovraClientApp::SendKeyerTextOn(int side, const std::string& text, bool forced) {
    if (side != 1 && side != 2) return;
    if (!forced && !IsModeGroup(KeyerSideModeGroup(side), "CW")) return;
    if (UsesRadioKeyer(side))
        Run(KeyerHooks.SendMorseMessage, side, UpperCase(text));
    else
        KeyerPair->SendText(side, UpperCase(text));
}

void TTovraClientApp::SendKeyerText(const std::string& text, bool forced) {
    const int logging = GetLoggingRadio();
    if ((logging == 1 || logging == 2) && UsesRadioKeyer(logging)) {
        Run(KeyerHooks.SendMorseMessage, logging, UpperCase(text));
        return;
    }
    const int active = GetActiveKeyer();
    if (active != 1 && active != 2) return;
    if (!forced && !IsModeGroup(KeyerSideModeGroup(active), "CW")) return;
    KeyerPair->SendText(active, UpperCase(text));
}

void TTovraClientApp::SendCQMessage(const std::string& leadText, const std::string& text) {
    const std::string lead = UpperCase(leadText), cq = UpperCase(text);
    const int logging = GetLoggingRadio();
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

void TTovraClientApp::SendKeyerChar(int side, char character) {
    if ((side == 1 || side == 2) && !IsModeGroup(KeyerSideModeGroup(side), "CW")) return;
    KeyerPair->AppendChar(side, static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
}

void TTovraClientApp::SendCurrentCall(int side) {
    const TEnterKeyProcessor* processor = KeyerSideProcessor(side);
    if (processor != nullptr) SendKeyerTextOn(side, CutText(processor->CurrentCall(), 100), false);
}

void TTovraClientApp::PlayRadioVoiceMessage(int side, const std::string& names) {
    const bool voice = side == 1 ? UseLeftRadioVoiceKeyer : side == 2 && UseRightRadioVoiceKeyer;
    if (voice && IsModeGroup(KeyerSideModeGroup(side), "PH")) Run(KeyerHooks.PlayVoiceMessage, side, names);
}

// The stored form: each word behind a blank, "5NN" (any case) written as 599.
void TTovraClientApp::StorePreviousMessage(int side, const std::string& text) {
    std::istringstream words(CutText(text, 100));
    std::string word, stored;
    while (words >> word) stored += " " + (SameText(word, "5NN") ? std::string("599") : word);
    stored = CutText(stored, 100);
    if (KeyerPair->HasKeyer(side))
        KeyerPair->SetPreviousMessage(side, stored);
    else
        Run(KeyerHooks.SetRadioPreviousMessage, side == 2 ? 2 : 1, stored);
    LastSentMessage = CutText(User.CallUsed + " " + stored, 100);
}

void TTovraClientApp::ResendPreviousMessage(int side) {
    if (UsesRadioKeyer(side))
        Run(KeyerHooks.ResendRadioPreviousMessage, side);
    else
        KeyerPair->SendPreviousMessage(side);
}

void TTovraClientApp::StopMessage() {
    const int logging = GetLoggingRadio();
    if (UseLeftRadioKeyer && logging == 1) {
        Run(KeyerHooks.StopRadioAutoRepeat);
        LeftEnterKeyProcessor->StepBack();
    } else if (UseRightRadioKeyer && logging == 2) {
        Run(KeyerHooks.SendMorseMessage, 2, std::string("  "));
        RightEnterKeyProcessor->StepBack();
    } else {
        KeyerPair->StopMessage();
        if (TEnterKeyProcessor* processor = KeyerSideProcessor(GetActiveKeyer())) processor->StepBack();
    }
}

void TTovraClientApp::StopAutoCQ() {
    if (!KeyerHooks.IsCQRunning || !KeyerHooks.IsCQRunning()) return;
    KeyerPair->StopAutoRepeat();
    if (UseLeftRadioKeyer || UseRightRadioKeyer) Run(KeyerHooks.StopRadioAutoRepeat);
}

void TTovraClientApp::StopRadioAutoCQ() {
    if (KeyerHooks.IsCQRunning && KeyerHooks.IsCQRunning()) Run(KeyerHooks.StopRadioAutoRepeat);
}

// ---- speed

void TTovraClientApp::SetKeyerSpeed(int side, int speed) {
    if (side != 1 && side != 2) return;
    KeyerPair->SetSpeed(side, speed);
    Run(KeyerHooks.ShowKeyerSpeed, side, speed);
    Run(KeyerHooks.SetRadioKeyerSpeed, side, speed);
}

void TTovraClientApp::SetLoggingKeyerSpeed(int speed) {
    const int logging = GetLoggingRadio();
    if (logging == 0) return;
    SetKeyerSpeed(logging == 1 ? 1 : 2, speed);
}

// A keyer speed action, then the side's radio internal keyer follows the keyer's new speed.
#define TOVRA_KEYER_SPEED_ACTION(Name, PairAction)                                             \
    void TTovraClientApp::Name(int side) {                                                     \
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

bool TTovraClientApp::LoggingKeyerSupportsTune() const {
    const int logging = GetLoggingRadio();
    return logging != 0 && KeyerSupportsTune(logging == 1 ? 1 : 2);
}

bool TTovraClientApp::LoggingKeyerSupportsAppendChar() const {
    return KeyerSupportsAppendChar(GetLoggingRadio() == 1 ? 1 : 2);
}

void TTovraClientApp::IssueLoggingKeyerTune() {
    const int logging = GetLoggingRadio();
    if (logging != 0) IssueKeyerTune(logging == 1 ? 1 : 2);
}

// ---- the entry-key processors' settings

void TTovraClientApp::SetEntryStateFromMessage(int side, const std::string& message) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetStateFromMessage(message);
}

void TTovraClientApp::SetSearchAndPounce(int side, bool on) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetSearchAndPounce(on);
}

void TTovraClientApp::GetEntryCall(int side, char* buffer, int length) const {
    const TEnterKeyProcessor* p = KeyerSideProcessor(side);
    CopyToBuffer(buffer, length, p != nullptr ? p->CurrentCall() : std::string());
}

void TTovraClientApp::SetFillField(int side, int column) {
    if (TEnterKeyProcessor* p = KeyerSideProcessor(side)) p->SetFillField(column);
}

void TTovraClientApp::SetSendCallBeginChar(int side, int n) {
    (side == 1 ? LeftKeyerSendCallBeginChar : RightKeyerSendCallBeginChar) = n;
}

void TTovraClientApp::SetRadioKeyerSpeedStep(int side, int n) {
    (side == 1 ? LeftKeyerSpeedStep : RightKeyerSpeedStep) = n;
}

// ---- the keyer restart file

void TTovraClientApp::WriteKeyerRestartFile() {
    if (!KeyerPair || files_.KeyerRestartFile.empty()) return;
    WriteActivityLog("SAVING KEYER RESTART FILE");
    TStringList previous;
    const std::string path = ExistingPath(files_.KeyerRestartFile);
    if (FileIsReadable(path)) previous.LoadFromFile(path);
    const std::string text = KeyerRestartText(KeyerPair->GetKeyer(1), KeyerPair->GetKeyer(2), previous.Text());
    if (WriteFileAtomic(files_.KeyerRestartFile, text)) writtenKeyerRestartText_ = text;
}

bool TTovraClientApp::WriteKeyerRestartFileIfChanged() {
    if (!KeyerPair || files_.KeyerRestartFile.empty()) return false;
    if (!writtenKeyerRestartText_) {
        std::string onDisk;
        ReadFileText(ExistingPath(files_.KeyerRestartFile), onDisk);
        writtenKeyerRestartText_ = onDisk;
    }
    // A side without a keyer keeps the values the file holds, as the full write does.
    if (KeyerRestartText(KeyerPair->GetKeyer(1), KeyerPair->GetKeyer(2), *writtenKeyerRestartText_) ==
        *writtenKeyerRestartText_)
        return false;
    WriteKeyerRestartFile();
    return true;
}

// ---- the core's one-line keyer forwards
void TTovraClientApp::DisconnectKeyer(int side) { KeyerPair->DisconnectKeyer(side); }
bool TTovraClientApp::IsKeyerConnected(int side) const { return KeyerPair->IsKeyerConnected(side); }
bool TTovraClientApp::SetActiveKeyer(int side) { return KeyerPair->SetActiveKeyer(side); }
bool TTovraClientApp::ToggleActiveKeyer() { return KeyerPair->ToggleActiveKeyer(); }
void TTovraClientApp::SetKeyingEnabledByServer(bool on) { KeyerPair->SetKeyingEnabledByServer(on); }
void TTovraClientApp::AllowKeyingForPortTest(bool on) { KeyerPair->SetPortTestKeying(on); }
void TTovraClientApp::ListKeyerModels(TStringList& list) const { KeyerPairStartup->ListModels(list); }
void TTovraClientApp::GetKeyerPortInfo(int side, char* buffer, int length) { KeyerPair->GetPortInfo(side, buffer, length); }
void TTovraClientApp::ShowKeyerMoreControls(int side) { KeyerPair->ShowMoreControls(side); }
int TTovraClientApp::ReadKeyerSpeed(int side) { return KeyerPair ? KeyerPair->ReadSpeed(side) : 0; }
int TTovraClientApp::GetKeyerSpeed(int side) const { return KeyerPair->GetSpeed(side); }
int TTovraClientApp::GetKeyerPresetSpeed(int side) const { return KeyerPair->GetPresetSpeed(side); }
int TTovraClientApp::GetKeyerMaxSpeed(int side) const { return KeyerPair->GetMaxSpeed(side); }
int TTovraClientApp::GetKeyerMinSpeed(int side) const { return KeyerPair->GetMinSpeed(side); }
int TTovraClientApp::GetKeyerSpeedStep(int side) const { return KeyerPair->GetSpeedStep(side); }
int TTovraClientApp::GetKeyerMaxWeight(int side) const { return KeyerPair->GetMaxWeight(side); }
int TTovraClientApp::GetKeyerMinWeight(int side) const { return KeyerPair->GetMinWeight(side); }
int TTovraClientApp::GetKeyerWeightStep(int side) const { return KeyerPair->GetWeightStep(side); }
bool TTovraClientApp::IsKeyerAutoCQOn(int side) const { return KeyerPair->IsAutoCQOn(side); }
int TTovraClientApp::GetKeyerAutoCQDelay(int side) const { return KeyerPair->GetAutoCQDelay(side); }
bool TTovraClientApp::GetKeyerResumeAfterQso(int side) const { return KeyerPair->GetResumeAutoCQAfterQso(side); }
bool TTovraClientApp::GetKeyerResumeAfterCountyChange(int side) const { return KeyerPair->GetResumeAutoCQAfterCountyChange(side); }
void TTovraClientApp::SetKeyerPresetSpeed(int side, int v) { KeyerPair->SetPresetSpeed(side, v); }
void TTovraClientApp::SetKeyerMaxSpeed(int side, int v) { KeyerPair->SetMaxSpeed(side, v); }
void TTovraClientApp::SetKeyerMinSpeed(int side, int v) { KeyerPair->SetMinSpeed(side, v); }
void TTovraClientApp::SetKeyerSpeedStep(int side, int v) { KeyerPair->SetSpeedStep(side, v); }
void TTovraClientApp::SetKeyerMaxWeight(int side, int v) { KeyerPair->SetMaxWeight(side, v); }
void TTovraClientApp::SetKeyerMinWeight(int side, int v) { KeyerPair->SetMinWeight(side, v); }
void TTovraClientApp::SetKeyerWeightStep(int side, int v) { KeyerPair->SetWeightStep(side, v); }
void TTovraClientApp::SetKeyerAutoCQ(int side, bool on) { KeyerPair->SetAutoCQ(side, on); }
void TTovraClientApp::SetKeyerAutoCQDelaySeconds(int side, float seconds) { KeyerPair->SetAutoCQDelaySeconds(side, seconds); }
void TTovraClientApp::SetKeyerResumeAfterQso(int side, bool on) { KeyerPair->SetResumeAutoCQAfterQso(side, on); }
void TTovraClientApp::SetKeyerResumeAfterCountyChange(int side, bool on) { KeyerPair->SetResumeAutoCQAfterCountyChange(side, on); }
void TTovraClientApp::SetCQFrequencyHeld(int side, bool on) { KeyerPair->SetCQFrequencyHeld(side, on); }
void TTovraClientApp::SetCQFrequency(int side, int64_t hz) { KeyerPair->SetCQFrequency(side, hz); }
bool TTovraClientApp::IsFarFromCQFrequency(int side, int64_t hz) const { return KeyerPair->IsFarFromCQFrequency(side, hz); }
bool TTovraClientApp::IsOffCQFrequency(int side, int64_t hz) const { return KeyerPair->IsOffCQFrequency(side, hz); }
bool TTovraClientApp::KeyerSupportsTune(int side) const { return KeyerPair->SupportsTune(side); }
bool TTovraClientApp::KeyerSupportsAppendChar(int side) const { return KeyerPair->SupportsAppendChar(side); }
void TTovraClientApp::IssueKeyerTune(int side) { KeyerPair->IssueTune(side); }
void TTovraClientApp::ReadKeyerRestartFile(int side) { KeyerPair->ReadRestartSettings(side, files_.KeyerRestartFile); }
