// The keyer driver binding, one keyer side with its restart file keys, and the keyer models of the
// device list.
#include "client/keyer/Keyerlib.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "client/core/Coretext.h"
#include "client/radio/Radiolib.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

constexpr const char* kInvalidKeyer = "Invalid keyer ID";
constexpr const char* kNotInstantiated = "Keyer not instantiated -- connect the keyer";

// A speed read-back may come from a listener thread, which never shows a box itself.
void ReportKeyerMessage(const std::string& message) {
    // The message is captured by value because the queued call runs after this function has
    // returned, when a reference to the caller's string could dangle.
    if (IsMainThread())
        ShowMessage(message);
    else
        QueueToMainThread([message] { ShowMessage(message); });
}

// Reduces a text to what strfcns::FilterSendableText lets through. It goes in as a C string, so
// anything behind an embedded zero character is lost.
std::string SendableText(const std::string& text) {
    // The filter is given no buffer size, so the buffer has room for the case where nothing is
    // dropped, plus the terminator. The zero fill ends the result wherever the filter stops.
    std::vector<char> reduced(text.size() + 1, '\0');
    strfcns::FilterSendableText(text.c_str(), reduced.data());
    return reduced.data();
}

}  // namespace

std::string DirectoryOfPath(const std::string& path) {
    // "C:\App\Devices\key.dll" gives "C:\App\Devices", without the separator, and "key.dll" comes
    // back whole. Either slash counts, whichever stands last.
    const size_t cut = path.find_last_of("\\/");
    return CutText(cut == std::string::npos ? path : path.substr(0, cut), 260);
}

// ---- TKeyerLib ----

TKeyerLib::TKeyerLib(const std::string& modulePath) : TBoundModule(modulePath), path_(CutText(modulePath, 260)) {
    // The search runs on an upper-case copy, so "key.DLL" and "key.dll" both stay as given while
    // "key" becomes "key.dll". The path is cut again because the suffix can take it past 260
    // characters.
    if (UpperCase(path_).find(".DLL") == std::string::npos) path_ = CutText(path_ + ".dll", 260);
    // Messages about missing driver functions take the thread-aware route, since a driver call can
    // be made from a listener thread.
    Calls().SetMissingReporter(ReportKeyerMessage);
}

// Unlike ReportKeyerMessage, this shows its box directly, so Disconnect and GetPortInfo, which
// start with it, belong on the main thread.
bool TKeyerLib::ValidKeyer(int keyer) {
    if (keyer == 1 || keyer == 2) return true;
    ShowMessage(kInvalidKeyer);
    return false;
}

bool TKeyerLib::Connect(int keyer, const std::string& model, const std::string& settings, int32_t event,
                        const std::string& port) {
    (void)model;
    // The order matters: the entries can be looked up only in a loaded module, and CONNECTKEYER is
    // tested before it is called so that its absence gives a message and false.
    if (!LoadOrReport()) return false;
    if (!Has(TKeyerBinding::kCONNECTKEYER)) {
        ShowMessage(Calls().MissingMessage(TKeyerBinding::kCONNECTKEYER));
        return false;
    }
    // True from here on means that the driver was called, not that it reached the keyer; no answer
    // of the driver is looked at. SETKEYERDIRECTORY is optional and its absence is passed over
    // silently.
    Calls().CONNECTKEYER(keyer, settings.c_str(), event, port.c_str());
    if (Has(TKeyerBinding::kSETKEYERDIRECTORY)) Calls().SETKEYERDIRECTORY(DirectoryOfPath(path_).c_str());
    return true;
}

void TKeyerLib::Disconnect(int keyer) {
    if (!ValidKeyer(keyer) || !Has(TKeyerBinding::kDISCONNECTKEYER)) return;
    Calls().DISCONNECTKEYER(keyer);
    // Unloading comes last because the function called just above lives in the module.
    Unload();
}

void TKeyerLib::GetPortInfo(int keyer, char* buffer, int32_t length) {
    if (!ValidKeyer(keyer) || !Has(TKeyerBinding::kPORTINFO)) return;
    Calls().PORTINFO(keyer, buffer, length);
    // Ends the text even when the driver filled all length characters: with a length of 63 this
    // writes buffer[63], so 64 bytes are needed. The early return above leaves the buffer
    // untouched, which is why TKeyer::GetPortInfo empties it first.
    buffer[length] = '\0';
}

void TKeyerLib::ChangeSpeed(int keyer, int speed) { Calls().CHANGESPEED(keyer, speed); }

void TKeyerLib::SendText(int keyer, const std::string& text) {
    // Both entries are tested before the first character goes out, so a driver lacking one never
    // gets part of a text. SENDMSG is only tested here; the characters themselves travel through
    // APPENDCHARTOBUFFER.
    for (int needed : {int(TKeyerBinding::kSENDMSG), int(TKeyerBinding::kAPPENDCHARTOBUFFER)}) {
        if (!Has(needed)) {
            ReportKeyerMessage(Calls().MissingMessage(needed));
            return;
        }
    }
    for (char c : SendableText(text)) Calls().APPENDCHARTOBUFFER(keyer, c);
}

void TKeyerLib::SendAutoRepeatText(int keyer, const std::string& leadText, const std::string& text, int delayMs) {
    if (!Has(TKeyerBinding::kSENDAUTOREPEATMSG)) return;
    // The filtered strings are temporaries that live until the call returns, so their pointers are
    // good for the length of this call only.
    Calls().SENDAUTOREPEATMSG(keyer, SendableText(leadText).c_str(), SendableText(text).c_str(), delayMs);
}

void TKeyerLib::StopMessage(int keyer) { Calls().STOPMSG(keyer); }
void TKeyerLib::StopAutoRepeat(int keyer) { Calls().STOPAUTOREPEATMSG(keyer); }
void TKeyerLib::AppendChar(int keyer, char character) { Calls().APPENDCHARTOBUFFER(keyer, character); }

int TKeyerLib::GetSpeed(int keyer) {
    int32_t speed = 0;  // a driver that writes nothing reads as 0
    Calls().GETSPEED(keyer, &speed);
    return speed;
}

// The yes/no questions differ only in the driver function asked, so it comes in as a member
// pointer. Any nonzero byte counts as yes.
bool TKeyerLib::Flag(void (TKeyerBinding::*call)(uint8_t*)) {
    uint8_t flag = 0;  // a driver that writes nothing answers no
    (Calls().*call)(&flag);
    return flag != 0;
}

bool TKeyerLib::SupportsTune() { return Flag(&TKeyerBinding::SUPPORTSTUNE); }
bool TKeyerLib::SupportsAppendChar() { return Flag(&TKeyerBinding::SUPPORTSAPPENDCHAR); }
bool TKeyerLib::SupportsAutoRepeat() {
    // Has comes first, so a driver without SENDAUTOREPEATMSG counts as unable to repeat whatever
    // it would answer, and TKeyer::SendCQ falls back to a single send.
    return Has(TKeyerBinding::kSENDAUTOREPEATMSG) && Flag(&TKeyerBinding::SUPPORTSAUTOREPEATMSG);
}

void TKeyerLib::SetTuneSeconds(int seconds) { Calls().SETTUNESECS(seconds); }
void TKeyerLib::IssueTune(int keyer) { Calls().ISSUETUNE(keyer); }
void TKeyerLib::ShowMoreControls(int keyer) { Calls().SHOWMORECONTROLS(keyer); }

// ---- TKeyer ----

TKeyer::TKeyer(int keyerNumber, const std::string& model, const std::string& modulePath)
    : number_(keyerNumber), modulePath_(CutText(modulePath, 260)), model_(CutText(model, 29)) {}

TKeyer::~TKeyer() = default;

// Makes a fresh binding on each call. Assigning it destroys an earlier one without disconnecting,
// so Disconnect belongs before a second Connect. After a result of 2 lib_ is still set, so
// HasBinding answers true.
int TKeyer::Connect(const std::string& settings, int32_t event, const std::string& port) {
    lib_ = std::make_unique<TKeyerLib>(modulePath_);
    return lib_->Connect(number_, model_, settings, event, port) ? 0 : 2;
}

void TKeyer::Disconnect() {
    if (!lib_) return;
    lib_->Disconnect(number_);
    // The binding goes even when the driver has no DISCONNECTKEYER and the call above returned
    // early. From then on the methods that test lib_ send nothing.
    lib_.reset();
}

void TKeyer::SendText(const std::string& text) {
    if (lib_) lib_->SendText(number_, text);
}

// A keyer whose driver repeats by itself (the WinKey model, or a driver that says it can) repeats
// the CQ; any other sends it once.
void TKeyer::SendCQ(const std::string& leadText, const std::string& text) {
    if (!lib_) return;
    // The model name is tested first, so a WinKey is not asked whether it can repeat. With auto CQ
    // off, even a repeating driver sends the text once.
    if (autoCQ_ && (SameText(model_, "WinKey Keyer") || lib_->SupportsAutoRepeat())) {
        // The mark lets a later StopAutoRepeat reach the driver; without it that method returns at
        // once.
        autoRepeatRunning_ = true;
        lib_->SendAutoRepeatText(number_, leadText, text, autoCQDelay_);
    } else {
        // The lead text belongs to the repeating form only; a single CQ goes out without it.
        lib_->SendText(number_, text);
    }
}

void TKeyer::StopAutoRepeat() {
    if (!lib_ || !autoRepeatRunning_) return;
    autoRepeatRunning_ = false;
    lib_->StopAutoRepeat(number_);
}

void TKeyer::StopMessage() {
    if (lib_) lib_->StopMessage(number_);
}

void TKeyer::AppendChar(char character) {
    if (lib_) lib_->AppendChar(number_, character);
}

// Only this setter changes the remembered message. SendText does not store what it sends, so the
// caller has to record a text here before SendPreviousMessage can repeat it.
void TKeyer::SetPreviousMessage(const std::string& text) { previousMessage_ = CutText(text, PreviousMessageLength); }

void TKeyer::SendPreviousMessage() {
    if (lib_) lib_->SendText(number_, previousMessage_);
}

// With the initial range of 20 to 40, 45 becomes 40, 12 becomes 20 and 30 stays.
int TKeyer::Clamped(int speed) const { return speed > maxSpeed_ ? maxSpeed_ : speed < minSpeed_ ? minSpeed_ : speed; }

// Takes the speed as given, with no range check, and leaves speed_ alone while there is no
// binding. StepSpeed covers that second case itself.
void TKeyer::SetSpeed(int speed) {
    if (!lib_) return;
    speed_ = speed;
    lib_->ChangeSpeed(number_, speed);
}

// A step stays within the keyer's range, also while no driver is connected.
void TKeyer::StepSpeed(int target) {
    if (lib_)
        SetSpeed(target);
    else
        speed_ = target;
    // The preset follows each step, so SetToPresetSpeed later returns to the last stepped speed
    // and not to the one read from the restart file.
    presetSpeed_ = speed_;
}

// The sum is capped before it is sent: 39 with a step of 2 and a maximum of 40 gives 40, not 41.
void TKeyer::IncrementSpeed() { StepSpeed(std::min(speed_ + speedStep_, maxSpeed_)); }
void TKeyer::DecrementSpeed() { StepSpeed(std::max(speed_ - speedStep_, minSpeed_)); }

int TKeyer::ReadSpeed() {
    if (!lib_) {
        ReportKeyerMessage(kNotInstantiated);
        speed_ = 0;
        return 0;
    }
    // A driver that writes nothing reads as 0, which the clamp turns into the minimum, 20 with the
    // initial range. The result also replaces the stored speed.
    speed_ = Clamped(lib_->GetSpeed(number_));
    return speed_;
}

void TKeyer::SetTuneSeconds(int seconds) {
    if (lib_) lib_->SetTuneSeconds(seconds);
}

void TKeyer::IssueTune() {
    if (lib_) lib_->IssueTune(number_);
}

void TKeyer::GetPortInfo(char* buffer, int32_t length) {
    // A length of 0 is allowed and needs one byte, for the terminator. Emptying the buffer before
    // the driver is asked gives the caller an empty text when there is no binding.
    if (buffer == nullptr || length < 0) return;
    buffer[0] = '\0';
    if (lib_) lib_->GetPortInfo(number_, buffer, length);
}

void TKeyer::ShowMoreControls() {
    if (!lib_) {
        ShowMessage(kNotInstantiated);
        return;
    }
    lib_->ShowMoreControls(number_);
}

bool TKeyer::IsFarFromCQFrequency(int64_t hz) const {
    // With no CQ frequency held, every frequency counts as far. The limit itself is still near:
    // with 14025000 held, 14030000 answers false and 14030001 true. IsOffCQFrequency works alike
    // with 1000 Hz.
    return !cqFrequencyHeld_ || std::llabs(hz - cqFrequency_) > 5000;
}

bool TKeyer::IsOffCQFrequency(int64_t hz) const {
    return !cqFrequencyHeld_ || std::llabs(hz - cqFrequency_) > 1000;
}

void TKeyer::SetRtsDtr(const std::string& code) { rtsDtr_ = CutText(code, 5); }

// ---- the keyer restart file ----

namespace {

// The keys of one side, in the order the file is written; the side's prefix goes in front.
enum TRestartKind { rkInt, rkFlag, rkDelay, rkCode };
// Kind decides which pointers are used: rkInt and rkDelay rows need the Int pair, rkFlag rows the
// Flag pair. An rkCode row leaves all four null because the code is read and written by name. A
// row whose Kind does not match its pointers would call through a null one.
struct TRestartKey {
    const char* Suffix;
    TRestartKind Kind;
    int (TKeyer::*IntGet)() const;
    void (TKeyer::*IntSet)(int);
    bool (TKeyer::*FlagGet)() const;
    void (TKeyer::*FlagSet)(bool);
    const char* Default;  // what a side that never had a keyer writes
};

// The first row uses SetStoredSpeed and not SetSpeed, because SetSpeed would talk to the driver,
// or ignore the value when there is no binding. The defaults are for the file only and can differ
// from a new keyer's values: speed is "0" here but starts at 30 in TKeyer.
const TRestartKey kRestartKeys[] = {
    {"SPEED", rkInt, &TKeyer::GetSpeed, &TKeyer::SetStoredSpeed, nullptr, nullptr, "0"},
    {"PRESETSPEED", rkInt, &TKeyer::GetPresetSpeed, &TKeyer::SetPresetSpeed, nullptr, nullptr, "0"},
    {"MAXSPEED", rkInt, &TKeyer::GetMaxSpeed, &TKeyer::SetMaxSpeed, nullptr, nullptr, "40"},
    {"MINSPEED", rkInt, &TKeyer::GetMinSpeed, &TKeyer::SetMinSpeed, nullptr, nullptr, "20"},
    {"SPEEDSTEP", rkInt, &TKeyer::GetSpeedStep, &TKeyer::SetSpeedStep, nullptr, nullptr, "1"},
    {"WEIGHT", rkInt, &TKeyer::GetWeight, &TKeyer::SetWeight, nullptr, nullptr, "0"},
    {"MAXWEIGHT", rkInt, &TKeyer::GetMaxWeight, &TKeyer::SetMaxWeight, nullptr, nullptr, "0"},
    {"MINWEIGHT", rkInt, &TKeyer::GetMinWeight, &TKeyer::SetMinWeight, nullptr, nullptr, "0"},
    {"WEIGHTSTEP", rkInt, &TKeyer::GetWeightStep, &TKeyer::SetWeightStep, nullptr, nullptr, "0"},
    {"AUTOCQ_ON", rkFlag, nullptr, nullptr, &TKeyer::IsAutoCQOn, &TKeyer::SetAutoCQ, "NO"},
    {"AUTOCQ_DELAY", rkDelay, &TKeyer::GetAutoCQDelay, &TKeyer::SetAutoCQDelay, nullptr, nullptr, "5000"},
    {"RESUME_AUTOCQ_ONQSO", rkFlag, nullptr, nullptr, &TKeyer::GetResumeAutoCQAfterQso,
     &TKeyer::SetResumeAutoCQAfterQso, "NO"},
    {"RESUME_AUTOCQ_ONCTYCHG", rkFlag, nullptr, nullptr, &TKeyer::GetResumeAutoCQAfterCountyChange,
     &TKeyer::SetResumeAutoCQAfterCountyChange, "NO"},
    {"RTSDTR", rkCode, nullptr, nullptr, nullptr, nullptr, ""},
};

const char* SidePrefix(int keyerNumber) {
    return keyerNumber == 1 ? "LEFT_KEYER_" : keyerNumber == 2 ? "RIGHT_KEYER_" : nullptr;
}

// A whole number (blanks around it allowed); false for anything else, which keeps the old value.
bool WholeNumber(const std::string& text, int& value) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // " 35 " is taken as 35, while "35x" stops strtol before the end and is refused. A number too
    // large for long comes back as the limit of long, which the range test refuses too.
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

std::string WrittenValue(const TKeyer& keyer, const TRestartKey& key) {
    switch (key.Kind) {
        case rkFlag: return YesNo((keyer.*key.FlagGet)());
        case rkCode: return keyer.GetRtsDtr();
        // Covers rkInt and rkDelay, so the auto CQ delay is written in milliseconds, as it is
        // stored.
        default: return std::to_string((keyer.*key.IntGet)());
    }
}

// The value of the first line with that key (case ignored), trailing blanks removed.
bool FirstValue(const TSettingsFile& file, const std::string& key, std::string& value) {
    const std::vector<std::string> all = file.GetAll(key);
    if (all.empty()) return false;
    value = TrimRight(all.front());
    return true;
}

}  // namespace

void TKeyer::ReadRestartSettings(const std::string& path) {
    const char* prefix = SidePrefix(number_);
    TSettingsFile file;
    if (prefix == nullptr || !file.Load(ExistingPath(path))) return;
    // What a missing key does depends on its kind. Numbers and the delay keep their present value,
    // a flag is switched off, and the RTS/DTR code falls back to DefaultRtsDtr. A flag is on when
    // its value contains "YES" in capitals.
    for (const TRestartKey& key : kRestartKeys) {
        std::string value;
        const bool present = FirstValue(file, std::string(prefix) + key.Suffix, value);
        int number = 0;
        switch (key.Kind) {
            case rkInt:
                if (present && WholeNumber(value, number)) (this->*key.IntSet)(number);
                break;
            case rkDelay:
                if (present && !value.empty()) autoCQDelay_ = LeadingInt(value);
                break;
            case rkFlag: (this->*key.FlagSet)(present && value.find("YES") != std::string::npos); break;
            case rkCode: SetRtsDtr(present && !value.empty() ? value : DefaultRtsDtr); break;
        }
    }
}

std::string KeyerRestartText(const TKeyer* left, const TKeyer* right, const std::string& previousText) {
    TSettingsFile previous;
    previous.LoadFromText(previousText);
    std::string text;
    // Both sides are written every time. A live keyer's values come first, then the previous
    // file's, then the default: with no right keyer, an old RIGHT_KEYER_MAXSPEED of 35 is written
    // again, and 40 if the file had none.
    for (int side : {1, 2}) {
        const TKeyer* keyer = side == 1 ? left : right;
        for (const TRestartKey& key : kRestartKeys) {
            const std::string name = std::string(SidePrefix(side)) + key.Suffix;
            std::string value;
            if (keyer != nullptr)
                value = WrittenValue(*keyer, key);
            else if (!FirstValue(previous, name, value))
                value = key.Default;
            text += name + "=" + value + "\n";
        }
    }
    return text + "END_OF_KEYERRESTART_FILE=YES";
}

// ---- TKeyerStartup ----

void TKeyerStartup::ListPorts(TStringList& list) const {
    list.Clear();
    for (const std::string& port : SerialPorts) list.Add(port);
}

void TKeyerStartup::ListModels(TStringList& list) const {
    list.Clear();
    for (const std::string& model : ModelNames) list.Add(model);
}

int TKeyerStartup::IndexOfModel(const std::string& model) const {
    const std::string wanted = Trim(CutText(model, 29));
    for (int i = 0; i < Entries.Count(); ++i) {
        const std::string& line = Entries[i];
        // The model field ends at the first comma; a line without one is compared whole, because
        // substr accepts npos as a length. The first matching line wins, so a second line for the
        // same model is not reached.
        if (SameText(Trim(line.substr(0, line.find(','))), wanted)) return i;
    }
    return -1;
}

bool TKeyerStartup::GetKeyerDllFile(const std::string& model, std::string& out) const {
    const int index = IndexOfModel(model);
    if (index < 0) return false;
    const std::string& line = Entries[index];
    const size_t first = line.find(',');
    if (first == std::string::npos) return false;
    const size_t second = line.find(',', first + 1);
    // The driver is the second field, up to the next comma or the end of the line: "ModelA, drv ,
    // x" gives "drv", which becomes "drv.dll" below. A line without any comma has no driver and
    // was refused above.
    std::string file = Trim(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    // Only a bare file name: a driver is always loaded from the Devices folder.
    if (RadioDriverPath("Devices", file).empty()) return false;
    if (UpperCase(file).find(".DLL") == std::string::npos) file += ".dll";
    out = CutText(file, 260);
    return true;
}

bool TKeyerStartup::GetKeyerLine(const std::string& model, std::string& out, int size) const {
    const int index = IndexOfModel(model);
    if (index < 0) return false;
    // CutText makes the copy, so out changes only when a line was found.
    out = CutText(Entries[index], size);
    return true;
}
