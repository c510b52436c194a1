// The radio side as the application core owns it.
#include "client/radio/Radiolib.h"

#include "platform/core/TextUtil.h"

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
