// The radio side as the application core owns it.
#include "client/radio/Radiolib.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

TRadioBand::TRadioBand(std::string name, int64_t lowerHz, int64_t upperHz)
    : Name(std::move(name)),
      FccMin(static_cast<int>(lowerHz / 1000)),
      FccMax(static_cast<int>(upperHz / 1000)) {
    OpMinCW = OpMinPH = OpMinRY = FccMin;
    OpMaxCW = OpMaxPH = OpMaxRY = FccMax;
}

std::string TRadio::Mode() const {
    std::lock_guard<std::mutex> hold(modeLock_);
    return mode_;
}

void TRadio::SetMode(const std::string& mode) {
    std::lock_guard<std::mutex> hold(modeLock_);
    mode_ = mode;
}

int TRadioPair::GetLoggingRadio() const {
    return (Left.IsLogging() ? 1 : 0) | (Right.IsLogging() ? 2 : 0);
}

std::string TRadioPair::GetLoggingRadioModeGroup() const {
    const TRadio* radio = Left.IsLogging() ? &Left : Right.IsLogging() ? &Right : nullptr;
    if (!radio) return "None";
    return radio->ModeGroup();
}

std::string TRadio::ModeGroup() const {
    std::string mode = UpperCase(Mode());
    if (mode == "USB" || mode == "LSB") return "PH";
    if (mode.rfind("CW", 0) == 0) return "CW";
    if (mode == "FSK" || mode == "FSR" || mode == "RTTY") return "RY";
    return mode.substr(0, 5);
}

bool TRadioPairStartup::ReadDevicesFile(const std::string& path) {
    Left.ReadDevicesFile(path);
    return Right.ReadDevicesFile(path);
}

void TRadioPairStartup::ScanSerialPorts() {
    Left.ScanSerialPorts();
    Right.ScanSerialPorts();
}

void TRadioPairStartup::WriteInfo(std::ostream& out) const {
    for (const TRadioStartup* side : {&Left, &Right}) {
        out << "Radio startup index: 0\n";
        out << "Port startup index: 0\n";
        out << "Supported radios are:\n";
        for (const std::string& entry : side->Entries) out << "  " << entry << '\n';
        out << "Names of supported radios are:\n";
        for (const std::string& name : side->ModelNames) out << "  " << name << '\n';
    }
}

// ---- the radio driver binding ----

namespace {

// A listener thread never shows a box itself: its message waits for the main thread.
void ReportMissingExport(const std::string& message) {
    if (IsMainThread()) {
        ShowMessage(message);
    } else {
        QueueToMainThread([message] { ShowMessage(message); });
    }
}

std::string BufferText(const char* buffer, size_t n) { return std::string(buffer, strnlen(buffer, n)); }

}  // namespace

std::string RadioDriverPath(const std::string& devicesFolder, const std::string& driverFile) {
    if (driverFile.empty() || driverFile == "." || driverFile == ".." ||
        driverFile.find_first_of("/\\:") != std::string::npos)
        return std::string();
    const std::string path = PathJoin(devicesFolder, driverFile);
    return IsPathInside(devicesFolder, path) ? path : std::string();
}

TRadioLib::TRadioLib(const std::string& driverPath)
    : TBoundModule(driverPath), driverPath_(CutText(driverPath, MaxPath)), calls_(Calls()) {
    if (UpperCase(driverPath_).find(".DLL") == std::string::npos) driverPath_ = CutText(driverPath_ + ".dll", MaxPath);
    calls_.SetMissingReporter(ReportMissingExport);
}

std::string TRadioLib::DriverDirectory() const {
    const std::string& path = driverPath_;
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

bool TRadioLib::ConnectRadio(int radio, const std::string& model, const std::string& settings, int32_t event,
                             const std::string& port) {
    (void)model;
    if (!LoadOrReport()) return false;
    if (!Has(TRadioBinding::kCONNECTRADIO)) {
        ShowMessage(calls_.MissingMessage(TRadioBinding::kCONNECTRADIO));
        return false;
    }
    calls_.CONNECTRADIO(radio, settings.c_str(), event, port.c_str());
    if (Has(TRadioBinding::kSETRADIODIRECTORY)) calls_.SETRADIODIRECTORY(DriverDirectory().c_str());
    return true;
}

void TRadioLib::DisconnectRadio(int radio) {
    if (radio != 1 && radio != 2) {
        ShowMessage("Invalid radio ID");
        return;
    }
    if (!Has(TRadioBinding::kDISCONNECTRADIO)) return;
    calls_.DISCONNECTRADIO(radio);
    Unload();
}

void TRadioLib::StoreVfoMemory(int radio, const std::string& memory) {
    tovra::interfaces::TModuleBuffer<VfoMemoryLength> text(memory);
    calls_.STOREVFOMEMORY(radio, text.Data());
}

// A list the driver offers as a count and one text per index; empty when either export is missing.
std::vector<std::string> TRadioLib::List(void (TRadioBinding::*count)(int32_t, int32_t*),
                                         void (TRadioBinding::*item)(int32_t, int32_t, char*, int32_t), int countIndex,
                                         int itemIndex, int radio, int32_t length) {
    std::vector<std::string> texts;
    if (!Has(countIndex) || !Has(itemIndex)) return texts;
    int32_t n = 0;
    (calls_.*count)(radio, &n);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    for (int32_t i = 0; i < n; ++i) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        (calls_.*item)(radio, i, buffer.data(), length);
        texts.push_back(BufferText(buffer.data(), static_cast<size_t>(length)));
    }
    return texts;
}

std::vector<std::string> TRadioLib::GetVfoMemories(int radio) {
    return List(&TRadioBinding::GETNUMVFOMEMORIES, &TRadioBinding::GETVFOMEMORYATINDEX, TRadioBinding::kGETNUMVFOMEMORIES,
                TRadioBinding::kGETVFOMEMORYATINDEX, radio, VfoMemoryLength);
}

std::vector<std::string> TRadioLib::GetModeNames(int radio) {
    return List(&TRadioBinding::GETNUMMODES, &TRadioBinding::GETMODENAMEATINDEX, TRadioBinding::kGETNUMMODES,
                TRadioBinding::kGETMODENAMEATINDEX, radio, ModeNameLength);
}

void TRadioLib::ChangeFrequency(int radio, int32_t hz) { calls_.CHANGEFREQUENCY(radio, hz); }
void TRadioLib::ChangePaddleSpeed(int radio, int32_t wpm) { calls_.CHANGEPADDLESPEED(radio, wpm); }
void TRadioLib::IncrementPaddleSpeed(int radio, int32_t amount) { calls_.INCREMENTPADDLESPEED(radio, amount); }
void TRadioLib::SendMorseMessage(int radio, const std::string& text) { calls_.SENDMORSEMESSAGE(radio, text.c_str()); }

void TRadioLib::SendVoiceMessage(int radio, const std::string& message) {
    calls_.SENDVOICEMESSAGE(radio, message.c_str());
}

// The repeated text carries only what a keyer can send, cut to the driver's 51 characters.
void TRadioLib::SendAutoRepeatMessage(int radio, const std::string& first, const std::string& second,
                                      int32_t delayMs) {
    if (!Has(TRadioBinding::kSENDAUTOREPEATMESSAGE)) return;
    std::vector<char> reduced(second.size() + 1, '\0');
    strfcns::FilterSendableText(second.c_str(), reduced.data());
    tovra::interfaces::TModuleBuffer<AutoRepeatTextLength> text(reduced.data());
    calls_.SENDAUTOREPEATMESSAGE(radio, first.c_str(), text.Data(), delayMs);
}

void TRadioLib::StopAutoRepeatMessage(int radio) { calls_.STOPAUTOREPEATMESSAGE(radio); }

// The wrappers' three forms: a command that answers whether it reached the driver, a side's cached
// value read through an out-argument, and a yes/no answer of the driver that starts as no.
bool TRadioLib::Command(void (TRadioBinding::*call)(int32_t), int index, int radio) {
    (calls_.*call)(radio);
    return Has(index);
}

template <class T>
T TRadioLib::Value(void (TRadioBinding::*call)(int32_t, T*), int radio, T start) {
    T value = start;
    (calls_.*call)(radio, &value);
    return value;
}

bool TRadioLib::Flag(void (TRadioBinding::*call)(uint8_t*)) {
    uint8_t answer = 0;
    (calls_.*call)(&answer);
    return answer != 0;
}

int32_t TRadioLib::GetFrequency(int radio) { return Value<int32_t>(&TRadioBinding::GETFREQUENCY, radio, 0); }
bool TRadioLib::ReadFrequency(int radio) {
    return Command(&TRadioBinding::READFREQUENCY, TRadioBinding::kREADFREQUENCY, radio);
}
int32_t TRadioLib::GetRitFreq(int radio) { return Value<int32_t>(&TRadioBinding::GETRITFREQ, radio, 0); }
int32_t TRadioLib::GetXitFreq(int radio) { return Value<int32_t>(&TRadioBinding::GETXITFREQ, radio, 0); }
bool TRadioLib::GetRitIsOn(int radio) { return Value<uint8_t>(&TRadioBinding::GETRITISON, radio, 0) != 0; }
bool TRadioLib::GetXitIsOn(int radio) { return Value<uint8_t>(&TRadioBinding::GETXITISON, radio, 0) != 0; }
bool TRadioLib::ClearRitFreq(int radio) {
    return Command(&TRadioBinding::CLEARRITFREQ, TRadioBinding::kCLEARRITFREQ, radio);
}
bool TRadioLib::MoveRitFreqUp(int radio) {
    return Command(&TRadioBinding::MOVERITFREQUP, TRadioBinding::kMOVERITFREQUP, radio);
}

bool TRadioLib::MoveRitFreqDown(int radio) {
    return Command(&TRadioBinding::MOVERITFREQDOWN, TRadioBinding::kMOVERITFREQDOWN, radio);
}

bool TRadioLib::SetRitStatus(int radio, bool on) {
    calls_.SETRITSTATUS(radio, on ? 1 : 0);
    return Has(TRadioBinding::kSETRITSTATUS);
}

bool TRadioLib::ReadRitStatus(int radio) {
    return Command(&TRadioBinding::READRITSTATUS, TRadioBinding::kREADRITSTATUS, radio);
}

bool TRadioLib::SetXitStatus(int radio, bool on) {
    calls_.SETXITSTATUS(radio, on ? 1 : 0);
    return Has(TRadioBinding::kSETXITSTATUS);
}

bool TRadioLib::ReadXitStatus(int radio) {
    return Command(&TRadioBinding::READXITSTATUS, TRadioBinding::kREADXITSTATUS, radio);
}
bool TRadioLib::MoveRfGainUp(int radio) {
    return Command(&TRadioBinding::MOVERFGAINUP, TRadioBinding::kMOVERFGAINUP, radio);
}
bool TRadioLib::MoveRfGainDown(int radio) {
    return Command(&TRadioBinding::MOVERFGAINDOWN, TRadioBinding::kMOVERFGAINDOWN, radio);
}
void TRadioLib::ToggleSwrTune(int radio) { calls_.TOGGLESWRTUNE(radio); }
void TRadioLib::ToggleXmitRcv(int radio) { calls_.TOGGLEXMITRCV(radio); }
void TRadioLib::ChangeAfGain(int radio, bool up) { calls_.CHANGEAFGAIN(radio, up ? 1 : 0); }
void TRadioLib::SetBaudRate(int radio, const std::string& baud) { calls_.SETBAUDRATE(radio, baud.c_str()); }
void TRadioLib::ChangeMode(int radio, int32_t modeIndex) { calls_.CHANGEMODE(radio, modeIndex); }
bool TRadioLib::ReadMode(int radio) { return Command(&TRadioBinding::READMODE, TRadioBinding::kREADMODE, radio); }
int32_t TRadioLib::GetMode(int radio) { return Value<int32_t>(&TRadioBinding::GETMODE, radio, 0); }
int32_t TRadioLib::GetKeyerSpeed(int radio) { return Value<int32_t>(&TRadioBinding::GETKEYERSPEED, radio, 0); }
void TRadioLib::ShowMoreControls(int radio) { calls_.SHOWMORECONTROLS(radio); }
void TRadioLib::ShowSmallMoreControls(int radio) { calls_.SHOWSMALLMORECONTROLS(radio); }
void TRadioLib::StartSwrCheck(int radio) { calls_.STARTSWRCHECK(radio); }

void TRadioLib::StopSwrCheck(int radio, char* buffer, int32_t length) {
    tovra::interfaces::PutText(buffer, length, "");
    calls_.STOPSWRCHECK(radio, buffer, length);
}

bool TRadioLib::SupportsMoreControls(int radio) {
    return Value<uint8_t>(&TRadioBinding::SUPPORTSMORECONTROLS, radio, 0) != 0;
}

bool TRadioLib::SupportsSmallMoreControls() { return Flag(&TRadioBinding::SUPPORTSSMALLMORECONTROLS); }

void TRadioLib::SetEndTimes(const std::string& firstEnd, const std::string& secondEnd) {
    calls_.SETENDTIMES(firstEnd.c_str(), secondEnd.c_str());
}

void TRadioLib::SetStartTime(const std::string& start) { calls_.SETSTARTTIME(start.c_str()); }
bool TRadioLib::RadioIsPaging(int radio) { return Value<uint8_t>(&TRadioBinding::RADIOISPAGING, radio, 0) != 0; }
void TRadioLib::SetRadioFocusToPaging(int radio) { calls_.SETRADIOFOCUSTOPAGING(radio); }
bool TRadioLib::PortConnectsToRadio() { return Flag(&TRadioBinding::PORTCONNECTSTORADIO); }
bool TRadioLib::SupportsRit() { return Flag(&TRadioBinding::SUPPORTSRIT); }
bool TRadioLib::SupportsSwr() { return Flag(&TRadioBinding::SUPPORTSSWR); }
bool TRadioLib::SupportsXit() { return Flag(&TRadioBinding::SUPPORTSXIT); }
bool TRadioLib::SupportsVoiceKeyer(int radio) {
    return Value<uint8_t>(&TRadioBinding::SUPPORTSVOICEKEYER, radio, 0) != 0;
}

void TRadioLib::SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text) {
    calls_.SETCURRENTCOUNTY(code.c_str(), name.c_str(), text.c_str());
}

void TRadioLib::UpdateBandLimits() { calls_.UPDATEBANDLIMITS(BandLimitsPath.c_str()); }
int32_t TRadioLib::GetSecSinceLastResponse(int radio) {
    return Value<int32_t>(&TRadioBinding::GETSECSINCELASTRESPONSE, radio, -1);
}

void TRadioLib::SetCenteredFormsInfo(bool centered, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    calls_.SETCENTEREDFORMSINFO(centered ? 1 : 0, left, right, top, bottom);
}

void TRadioLib::ShowTitleBars(int radio) { calls_.SHOWTITLEBARS(radio); }
void TRadioLib::ShowPigKnobConfig() { calls_.SHOWPIGKNOBCONFIG(); }
void TRadioLib::ShowAntControllerConfig() { calls_.SHOWANTCONTROLLERCONFIG(); }
