// The message engine: checks, expands and sends the operator's messages through the core's keyer
// facade, ends QSOs with CQT or QRZ, and identifies a 1x1 station. The window supplies what it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/keyer/Messages.h"

class TTovraClientApp;

enum class TGridRole { Call, Name, Qth, Report };

// What the engine asks of the main window; an empty entry answers nothing / does nothing.
struct TMessageWindow {
    std::function<std::optional<std::string>(int side, TGridRole role)> GridCell;  // nullopt: no such column
    std::function<std::string()> UserMessageCaption, YouAreInCounty, WaypointTime;
    std::function<int(int side)> FindFillField;  // -1 empty row, 0 complete, else the missing field
    std::function<bool(int side)> LogQso;
    std::function<std::string(int side)> EntryText;
    std::function<void(int side)> ClearEntry, ClearSpotEntry, AppendBlankToEntry;
    std::function<void(int side, bool red)> ColourFrequency;  // red, else gray
    std::function<void()> ShowCountyWarning, ShowMessagesTab, CaptureStationPosition, CheckGpsAdvisory;
    std::function<void()> ClearSpotEntryFlag, ShowIdNotice, SetupPeriodicIdDialog;
    std::function<int64_t()> LoggingFrequency;
    std::function<void(const std::string& text)> ShowIdStatus;  // status panel 3
    std::function<std::string()> IdStatusShown, LastLoggedCall;
    std::function<void(bool on)> RunOneSecondTimer;  // runs exactly while a 1x1 call is in use
};

class TMessageEngine {
public:
    explicit TMessageEngine(TTovraClientApp& core);
    TTovraClientApp& Core;
    TMessageWindow Window;
    TMessageTemplates Templates;
    TMessageAssignments Assignments;
    TMessagePanel Panel;
    // Marks and options of the sending paths.
    bool CqRunning = false, CallSentWhileEntering = false, SuspendCallWhileEntering = false;
    bool LeadingZeros = false;
    bool CqOneByOne = false, SpOneByOne = false;
    std::string AnsweredCall;
    TPeriodicId Id;
    bool IdNoticeOpen = false, IdNoticeConfirmed = false;

    // -- expansion
    bool ExpandCallFlag() const;
    std::string RewriteSpeedSymbols(const std::string& text) const;
    std::string ExpandMessageForSending(const std::string& text, bool expandCall, bool cutNumbers);
    std::string ExpandMessageSymbols(const std::string& text, bool cutNumbers);
    std::string GetMessageText(const std::string& name, int len = 100);
    // The exchange the QSO being logged went out with: the exchange message last sent ("Tovra" until
    // one was), in its record form with the serial number the log takes now. A number is never the
    // one an earlier message was keyed with, so a QSO whose exchange was spoken counts on.
    std::string ExchangeForLog();
    // -- sending
    void SendKeyMessage(const std::string& key);
    void SendMessageByName(const std::string& name);
    void SendFillRequest(int side);
    void SendQSMessage(int side, const std::string& text);
    // -- endings of a QSO
    void EndWithCQT(int side);
    void EndWithCQTAndCall(int side);
    void EndWithQRZ(int side);
    void EndWithQRZAndCall(int side);
    // -- checks
    bool CheckCQMessage();
    bool CheckSPMessage();
    bool CheckTovraMessage();
    bool CheckSPXMessage();
    bool CheckCallsConsistent();
    bool CheckMessageByName(const std::string& name);
    bool CheckAllMessages();
    bool MessageHasCountySymbol(const std::string& name) const;
    // "" when the message may go; else the text shown ("Message SP is invalid"). A failed check's own
    // words are kept for that one box (RefusalWords), not shown by themselves.
    std::string CheckMessageBeforeSending(const std::string& name);
    const std::string& RefusalWords() const { return refusalWords_; }
    // -- the message panel's text changes (sent call, previous messages, sent exchange)
    void MessageTextChanged(const std::string& name, const std::string& text);
    // -- periodic identification
    void SwitchPeriodicId();
    bool StartPeriodicIDFromSettings();
    void CheckPeriodicID();
    void OneSecondTick();
    void ConfirmIdNotice() { IdNoticeConfirmed = true; }
    bool EntryInProgress() const;

private:
    int SendingSide() const;
    std::optional<std::string> Cell(int side, TGridRole role) const;
    void SendIdentification();
    void SendEnding(const std::string& ending, const std::string& cq);
    TSwitchedRewrites Rewrites(int side) const;
    bool CheckExchangeMessage(const char* name);
    std::string refusalWords_;
    std::string lastExchange_ = "Tovra";
};
