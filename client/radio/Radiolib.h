// The radio side as the application core owns it: the band table, the left and right radio, the
// radio models of the device list, and the binding of a side's radio driver file.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "client/contesthost/BoundModule.h"
#include "client/core/Devicestartup.h"
#include "interfaces/RadioBinding.h"

// One band's legal edges and operating limits, in kHz (given in Hz at creation).
struct TRadioBand {
    TRadioBand(std::string name, int64_t lowerHz, int64_t upperHz);
    std::string Name;  // "160M" .. "2M"
    int FccMin = 0, FccMax = 0;
    int OpMinCW = 0, OpMaxCW = 0;
    int OpMinPH = 0, OpMaxPH = 0;
    int OpMinRY = 0, OpMaxRY = 0;
};

// One radio. A listener thread stores the driver's answers while the main thread reads them, so the
// values are atomics or guarded.
class TRadio {
public:
    explicit TRadio(int side) : side_(side) {}
    int Side() const { return side_; }

    bool IsConnected() const { return connected_.load(); }
    void SetConnected(bool on) { connected_.store(on); }
    bool IsLogging() const { return logging_.load(); }
    void SetLogging(bool on) { logging_.store(on); }
    int64_t Frequency() const { return frequencyHz_.load(); }
    void SetFrequency(int64_t hz) { frequencyHz_.store(hz); }
    std::string Mode() const;
    void SetMode(const std::string& mode);
    // "PH" for USB and LSB, "CW" for the CW modes, "RY" for FSK, FSR and RTTY, else the mode's name
    // (at most 5 characters).
    std::string ModeGroup() const;

private:
    int side_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> logging_{false};
    std::atomic<int64_t> frequencyHz_{0};
    mutable std::mutex modeLock_;
    std::string mode_;
};

class TRadioPair {
public:
    TRadio Left{1};
    TRadio Right{2};
    // 0 none, 1 left, 2 right, 3 both.
    int GetLoggingRadio() const;
    // "PH" for USB and LSB, "CW" for the CW modes, "RY" for FSK, FSR and RTTY, else the mode's name
    // (at most 5 characters); "None" when no radio is logging.
    std::string GetLoggingRadioModeGroup() const;
};

class TRadioStartup : public TDeviceStartup {
public:
    TRadioStartup() : TDeviceStartup("RADIO", "Could not open the radios file") {}
};

class TRadioPairStartup {
public:
    TRadioStartup Left;
    TRadioStartup Right;
    // Both sides read the list; the answer is the right side's.
    bool ReadDevicesFile(const std::string& path);
    void ScanSerialPorts();
    void WriteInfo(std::ostream& out) const;
};

// ---- the radio driver binding of one side ----

struct TRadioLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the RadioLib";
    static constexpr const char* NotLoaded = "Must first load DLL library";
};

// The driver file of a device list line, inside the Devices folder: "" for a name that is not a
// bare file name (a folder part, "..", an absolute path), which is never loaded.
std::string RadioDriverPath(const std::string& devicesFolder, const std::string& driverFile);

// One radio side's binding of its driver file. Every wrapper tests its entry first; a missing
// export shows its message (handed to the main thread when a listener thread asked) and answers
// neutrally. Getters that listener threads call only read the driver's cached values.
class TRadioLib : public TBoundModule<tovra::interfaces::TRadioBinding, TRadioLibTexts> {
public:
    using TRadioBinding = tovra::interfaces::TRadioBinding;
    static constexpr int VfoMemoryLength = 14;
    static constexpr int ModeNameLength = 9;
    static constexpr int AutoRepeatTextLength = 51;

    explicit TRadioLib(const std::string& driverPath);

    std::string BandLimitsPath;  // the radio restart file, for UPDATEBANDLIMITS

    // Loads, connects the side (CONNECTRADIO with the settings, the event and the port) and gives the
    // driver its directory. False, after its message, when the file did not load or has no
    // CONNECTRADIO; the model is not the driver's business.
    bool ConnectRadio(int radio, const std::string& model, const std::string& settings, int32_t event,
                      const std::string& port);
    void DisconnectRadio(int radio);
    // The driver path as loaded: ".dll" behind a path without one (any case).
    const std::string& DriverPath() const { return driverPath_; }
    // The folder part of the driver path: up to its last separator, the whole path without one.
    std::string DriverDirectory() const;

    void StoreVfoMemory(int radio, const std::string& memory);
    // The driver's memories as their texts ("USB,14250"); empty when either export is missing.
    std::vector<std::string> GetVfoMemories(int radio);
    std::vector<std::string> GetModeNames(int radio);

    void ChangeFrequency(int radio, int32_t hz);
    void ChangePaddleSpeed(int radio, int32_t wpm);
    void IncrementPaddleSpeed(int radio, int32_t amount);
    void SendMorseMessage(int radio, const std::string& text);
    void SendVoiceMessage(int radio, const std::string& message);
    void SendAutoRepeatMessage(int radio, const std::string& first, const std::string& second, int32_t delayMs);
    void StopAutoRepeatMessage(int radio);
    int32_t GetFrequency(int radio);
    bool ReadFrequency(int radio);
    int32_t GetRitFreq(int radio);
    int32_t GetXitFreq(int radio);
    bool GetRitIsOn(int radio);
    bool GetXitIsOn(int radio);
    bool ClearRitFreq(int radio);
    bool MoveRitFreqUp(int radio);
    bool MoveRitFreqDown(int radio);
    bool SetRitStatus(int radio, bool on);
    bool ReadRitStatus(int radio);
    bool SetXitStatus(int radio, bool on);
    bool ReadXitStatus(int radio);
    bool MoveRfGainUp(int radio);
    bool MoveRfGainDown(int radio);
    void ToggleSwrTune(int radio);
    void ToggleXmitRcv(int radio);
    void ChangeAfGain(int radio, bool up);
    void SetBaudRate(int radio, const std::string& baud);
    void ChangeMode(int radio, int32_t modeIndex);
    bool ReadMode(int radio);
    int32_t GetMode(int radio);
    int32_t GetKeyerSpeed(int radio);
    bool HasKeyerSpeed() const { return Has(TRadioBinding::kGETKEYERSPEED); }
    void ShowMoreControls(int radio);
    void ShowSmallMoreControls(int radio);
    void StartSwrCheck(int radio);
    // The result text, at most length characters, into buffer (length + 1 bytes); empty first.
    void StopSwrCheck(int radio, char* buffer, int32_t length);
    bool SupportsMoreControls(int radio);
    bool SupportsSmallMoreControls();
    void SetEndTimes(const std::string& firstEnd, const std::string& secondEnd);
    void SetStartTime(const std::string& start);
    bool RadioIsPaging(int radio);
    void SetRadioFocusToPaging(int radio);
    bool PortConnectsToRadio();
    bool SupportsRit();
    bool SupportsSwr();
    bool SupportsXit();
    bool SupportsVoiceKeyer(int radio);
    void SetCurrentCounty(const std::string& code, const std::string& name, const std::string& text);
    void UpdateBandLimits();
    int32_t GetSecSinceLastResponse(int radio);
    void SetCenteredFormsInfo(bool centered, int32_t left, int32_t right, int32_t top, int32_t bottom);
    void ShowTitleBars(int radio);
    void ShowPigKnobConfig();
    void ShowAntControllerConfig();
    bool HasPigKnobConfig() const { return Has(TRadioBinding::kSHOWPIGKNOBCONFIG); }
    bool HasAntControllerConfig() const { return Has(TRadioBinding::kSHOWANTCONTROLLERCONFIG); }

private:
    bool Has(int index) const { return calls_.Has(index); }
    bool Command(void (TRadioBinding::*call)(int32_t), int index, int radio);
    template <class T>
    T Value(void (TRadioBinding::*call)(int32_t, T*), int radio, T start);
    bool Flag(void (TRadioBinding::*call)(uint8_t*));
    std::vector<std::string> List(void (TRadioBinding::*count)(int32_t, int32_t*),
                                  void (TRadioBinding::*item)(int32_t, int32_t, char*, int32_t), int countIndex,
                                  int itemIndex, int radio, int32_t length);
    std::string driverPath_;
    TRadioBinding& calls_;
};
