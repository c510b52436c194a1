// TEntryFacade: the core's side of the QSO entry lines. It owns the two sides' Enter-key processors
// and answers the questions the entry analysis asks of the radios and the contest module.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/core/Coretext.h"

class TTovraClientApp;
class TEnterKeyProcessor;

class TEntryFacade {
public:
    // ---- QSO entry: the Enter key of an entry line and the core's side of logging from it
    // (defined in client/logging/Appunit_entry.cpp)
    TEnterKeyProcessor* EnterKeyProcessor(int side) const;
    // The Enter key on side 1 or 2: checks the logging radio, then hands the upper-cased text to the
    // side's processor and runs its step. False when the step did not run.
    bool ProcessEntryEnter(int side, const std::string& text);
    void SetEntryState(int side, int state);
    void SetEntryCall(int side, const std::string& call);
    void SetCallSent(int side, bool sent);
    bool IsCallSent(int side) const;
    void SetExchangeHasNumber(bool hasNumber);
    // The side's radio band (metres, 0 outside the bands) and mode group ("CW", "PH", "RY", ...).
    int GetRadioBand(int side) const;
    std::string GetRadioModeGroup(int side) const;
    // Upper-cases the entry and asks the module for check item `check`; "" without a contest.
    std::string ParseStrToCheckAtIndex(int check, const std::string& entry, int length, bool multiCounty);
    // "" without a contest.
    std::string FormDupeCheckCall(const std::string& call, const std::string& mult, int length);
    bool IsExchangeSelectable(const std::string& callItem, const std::string& locationItem);
    void IncrementQsoCount() { ++QsoCount; }
    void ResetStationPositionCapture() { StationPositionCaptured = false; }
    // The station's call, a blank and the words of the last message sent; the keyer fills it.
    std::string GetLastSentMessage() const { return CutText(LastSentMessage, 100); }
    // The signal report of the last sent message (3 characters), "" when it held none.
    std::string GetLastSentRst() const;
    std::string LastSentMessage;
    int QsoCount = 0;  // QSOs added to the log list in this run
    bool StationPositionCaptured = false;
    // What a side without a logging radio shows (the radio side installs its no-frequency dialog).
    std::function<void(int side)> WarnNoLoggingRadio;

    // ---- owned objects: the left and right entry lines' processors
    std::unique_ptr<TEnterKeyProcessor> LeftEnterKeyProcessor;
    std::unique_ptr<TEnterKeyProcessor> RightEnterKeyProcessor;

protected:
    // Only the core is made of it; the core's constructor creates the processors in its order.
    TEntryFacade();
    ~TEntryFacade();
    TEntryFacade(const TEntryFacade&) = delete;
    TEntryFacade& operator=(const TEntryFacade&) = delete;

private:
    TTovraClientApp& Core();
    const TTovraClientApp& Core() const;
};
