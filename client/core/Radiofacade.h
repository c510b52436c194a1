// TRadioFacade: the core's radio area: the radio pair and its band table, the spot feed and spot
// pool, the hooks the radio side asks of the main window, and the radio and spot settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"

class TTovraClientApp;
class TRadioPair;
class TRadioPairStartup;
class TSpotPool;
class TSpotterStartup;
struct TRadioBand;

class TRadioFacade {
public:
    // ---- radio control and spots (defined in client/radio)
    // Connects a side with its model's settings text and line-control code; the caller reads the
    // restart data next. False when the side is connected already or the model has no usable line.
    bool ConnectRadio(int side, const std::string& model, const std::string& baud, int32_t event,
                      const std::string& port, const std::string& lineCode);
    void DisconnectRadio(int side);
    // The radio restart file, written whole; read per side after a connect.
    void WriteRadioRestartFile();
    void LoadRadioRestartData(int side);
    void ReadBandLimitLines(const std::string& path);
    void ReadQsyDataLines(const std::string& path);
    // Sets a band of the band table by name (limits clamped to its edges) and hands the table to both radios.
    bool SetBandLimits(const std::string& band, const std::vector<std::string>& limits);
    bool SetBandQsyData(const std::string& band, const std::string& cwHz, const std::string& cwAntenna,
                        const std::string& phHz, const std::string& phAntenna);
    std::string GetBandLimitsText(const std::string& band) const;
    void ApplyBandTableToRadios();
    bool SetLoggingRadio(int side);
    bool SwapLoggingRadio();
    bool IsRadioConnected(int side) const;
    int GetRadioStatus(int side) const;
    int64_t GetRadioFrequency(int side) const;
    std::string GetRadioFrequencyText(int side) const;
    std::string GetRadioModeName(int side) const;
    bool SetRadioFrequency(int side, int64_t hz);
    void StoreRadioFrequency(int side, int64_t hz);
    bool QsyRadioToUpperLimit(int side);
    bool ReadRadioFrequency(int side);
    bool ReadRadioMode(int side);
    void SetRadioPollingSuspended(int side, bool on);
    bool QsyRadioToLowerLimit(int side);
    std::string GetLoggingRadioBandText() const;
    std::string GetLoggingRadioBandAndMode() const;
    std::string GetRadioDupeMode(int side) const;
    int RadioForSpotFrequency(int64_t hz) const;
    // The driver's mode of exactly that name (any case); nothing when it has none.
    void SelectRadioMode(int side, const std::string& name);
    // The operator's name: three characters, "SSB" as USB or LSB by the band.
    void SetRadioModeByName(int side, const std::string& name);
    // A frequency box's text as the operator typed it (dotted hertz, kHz, MHz or Hz).
    bool SetRadioFrequencyText(int side, const std::string& text);
    // The entry line's frequency command: "L" or "H" (the band and mode's operating limits) or hertz,
    // with the frequency's default mode chosen first; and its mode command, read back from the radio.
    void ApplyEntryFrequencyCommand(int side, const std::string& text);
    void ApplyEntryModeCommand(int side, const std::string& text);
    bool QsyRadioToBand(int side, int band);
    bool QsyLoggingRadioToBand(int band);
    bool StepBandUp(int side, bool trackedByHand);
    bool StepBandDown(int side, bool trackedByHand);
    void PollLoggingRadio();
    int LoggingRadioSilenceSeconds(int& side);
    bool IsRadioSilent(int& side);
    bool WriteRevisionLogLine(const std::string& text);
    // Mode QSY (the band table's quick-QSY frequencies).
    void LoadModeQsyLine(const std::string& line);
    int ModeQsyTargetForFrequency(int64_t hz) const;
    int ModeQsyFrequencyForBand(int band) const;
    void QuickModeQsy();
    void CaptureModeQsyFrequency();
    // A CQ-type message on the logging side: voice on phone, else the radio's internal keyer or the
    // active external keyer.
    void SendMessageText(const std::string& keyerText, const std::string& radioText, bool force);
    void SendCountyChangeCQ(const std::string& keyerText, const std::string& radioText, bool force);
    int GetRadioKeyerExchangeDelay(int side) const;
    void SetRadioReconnectData(int side, const std::string& port, const std::string& model, const std::string& baud);
    void GetRadioReconnectData(int side, std::string& port, std::string& model, std::string& baud) const;
    // Device lookups of the ports dialog.
    std::string GetStandardBaudRate(const std::string& model, int length = 9) const;
    void ListRtsDtrSettings(const std::string& model, TStringList& list) const;
    // The driver files of the connected radios (the device search leaves their modules alone).
    std::vector<std::string> ConnectedRadioDrivers() const;
    // Spots.
    void ListSpotterModels(TStringList& list) const;
    bool ConnectSpotFeed(const std::string& model, int32_t event, const std::string& settings);
    void DisconnectSpotFeed();
    std::string ReadLatestSpot(int length = 79);
    void AddSpotLine(const std::string& line);
    void SpotLastCallInText(int side, const std::string& text);
    void CaptureCQFrequency();
    void PostCQFrequencySpot();
    void GetSpotLinesOnBand(const std::string& band, TStringList& list);
    // The side a clicked spot goes to: the radio on the spot's band (left first), else the logging radio.
    int SpotReceivingSide(int64_t hz) const;
    // The listed multiplier names: the primary multipliers of every switch group while a message
    // switch of the definition is on; empty otherwise.
    void FillListedMultNames();
    int GetNumSpotsOnBand(const std::string& band);
    void SetSpotSortingMethod(int method);
    void WriteSpotRestartData();
    void WriteSpotDataToFile(const std::string& path);
    void LoadSpotDataFromFile(const std::string& path);
    bool GetBandFrequencyLimits(const std::string& band, int64_t& low, int64_t& high);
    void SetSpotFilter(int maxAgeMinutes, const std::string& spottedRegion, const std::string& spotterRegion,
                       const std::string& source, const std::string& band, const std::string& modes);
    void ApplySpotFilter();

    // What the radio side asks of the main window; each may be empty.
    std::function<std::string(int side)> RadioFrequencyBoxText;             // "Idle ..." while idle
    std::function<void(int side, const std::string& text)> SetRadioFrequencyBox;
    std::function<void()> FollowLoggingBand;                                // the band map follows
    std::function<bool(int side)> IsRadioTrackedByHand;                     // the side's manual-tracking item
    std::function<void(int side, bool cw)> LoggingModeChanged;              // location cues and entry focus
    std::function<void()> MessageBeingSent;
    // The band map's four filter captions (age, regions, source, modes); empty while it has none.
    std::function<void(const std::vector<std::string>& captions)> ShowSpotFilterCaptions;
    bool SilenceQuestionOpen = false;
    bool RitSupported[3] = {}, XitSupported[3] = {}, SwrSupported[3] = {};
    int CapturedCqFrequency = 0;
    int64_t PreviousQsoFrequency = 0;
    std::string CapturedCqMode;
    struct TRadioReconnect {
        std::string Port, Model, Baud;
    } RadioReconnect[2];

    // ---- owned objects
    TRadioPair& Radios() const { return *RadioPair; }
    std::unique_ptr<TRadioPair> RadioPair;
    std::unique_ptr<TRadioPairStartup> RadioPairStartup;
    std::vector<TRadioBand> Bands;
    std::unique_ptr<TSpotterStartup> SpotterStartup;
    std::unique_ptr<TSpotPool> SpotPool;

    // ---- radio and spots
    int RitIncrement = 50;
    bool BandmapFollowsRadio = true;
    int BandmapHalfWidth = 200;
    bool WantsQsyFreqToTrackQsos = false, WantsBandChgToQsyFreq = false;
    std::string SpotBandFilter = "ALL", SpotModeFilter = "ALL", SpotAgeFilter = "180";
    std::string SpotSourceFilter = "Both", SpotRegionFilter = "ALL", SpotStationsFilter = "ALL";

protected:
    TRadioFacade();  // only the core is made of it
    ~TRadioFacade();

private:
    TTovraClientApp& Core();  // *this as the core
    const TTovraClientApp& Core() const;
};
