// The rules of the CW contests whose exchange is a call, an RST report and a sequence number, with the
// call prefix as multiplier: the exchange items and checks, the dupe-check key (call and band), one
// LOGQSO with its log line, CSV line and network text, the restart, Cabrillo and duplicate-info lines
// read through one field table, the prefix multiplier and the prefix search of the own and worked calls.
// A module derives from TSerialExchangeModule, sets its options and answers its own score.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "contestframework/ModuleFrame.h"

namespace cfw {

struct TSerialExchangeOptions {
    // Prefix entries written with override marks ("KH6(31)[61]") are read without them; else such an
    // entry is no alias.
    bool KeepOverriddenPrefixes = false;
    // The own continent code before the own call is known (0 unknown, -1 not yet looked up).
    int OwnContinentBeforeCall = 0;
    // The next serial number is the host's QSO number (else the module keeps none and offers 1).
    bool SerialFromQsoNumber = false;
    // The prefix multiplier's length.
    int PrefixLength = 6;
};

// The items of an exchange text (markup removed first).
std::string SerialCallItem(std::string_view text);
// "599" unless the text holds a report (a word "579R" or a bare word of three digits).
std::string SerialRstItem(std::string_view text);
// The rightmost word of at most five digits; "000" is no number.
std::string SerialNumberItem(std::string_view text);
// The number of a received exchange: as SerialNumberItem, but none when a word of the text is neither
// a call, a report nor a number ("F5BAD 599 XX" holds no number, the report is not taken for one).
std::string ReceivedNumberItem(std::string_view text);
// A number, or "^" that stands for the number sent.
bool HasSerialNumber(std::string_view text);
// The prefix of the rightmost call (GetCallPrefix), upper case and cut to length; "" without a call.
std::string PrefixItem(std::string_view text, int length = 6);

// One word of the log line (after "QSO:") and how the Cabrillo line writes it.
struct TSerialLogField {
    const char* Name;
    int CabrilloWidth;  // 0: written as it stands
    bool RightAligned;
};

class TSerialExchangeModule : public TModuleFrame {
public:
    TSerialExchangeModule(TModuleFrameOptions frame, TSerialExchangeOptions rules);

    const TSerialExchangeOptions& Rules() const { return rules_; }

    // ---- what a module gives ----
    // After UPDATESENTCALL set the own call (the prefix data may not be loaded yet).
    virtual void OwnCallChanged() {}

    // ---- prefix search ----
    bool PrefixDataLoaded() const { return Mults().Prefixes().IsOpen(); }
    // The primary prefix of a call by its longest leading part in the prefix map; false when none.
    bool FindPrimaryPrefix(std::string_view call, std::string& primary) const;
    // The continent code (1 NA .. 6 OC) of a primary prefix; 0 when no record has that name.
    int ContinentOfPrimary(std::string_view primary) const;
    // A "DEBUG:" text of a kind goes to the diagnostics once per opening: a resume repeats no line.
    void ShowDebugOnce(const std::string& kind, const std::string& text);

    // ---- checks and exchange ----
    void NUMCHECKS(int32_t* count) override;
    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override;
    void MULTCHECKINDEX(int32_t* index) override;
    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t flag) override;
    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override;
    void FORMDUPECHECKCALL(char* call, char* location, char* buffer, int32_t length) override;
    void NUMMSGSYMBOLS(int32_t* count) override;
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMMODES(int32_t* count) override;
    void MODEATINDEX(int32_t index, char* buffer, int32_t length) override;
    void GETDUPETYPE(char* buffer, int32_t length) override;
    void GETMULTTYPE(char* buffer, int32_t length) override;
    void GETURL(char* kind, char* mode, char* buffer, int32_t length) override;
    void UPDATESENTCALL(char* call) override;
    void GETSENTCALL(char* buffer) override;
    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override;

    // ---- serial numbers ----
    void GETNEXTSERIALNUMBER(uint8_t separate, char* text, int32_t* number) override;

    // ---- logging and the log's lines ----
    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
                int32_t length, uint8_t flag, int32_t* count, int32_t index) override;
    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override;
    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override;
    void PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length) override;

    // ---- the prefix multiplier ----
    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override;
    void MARKMULTFROMCSV(char* record) override;
    void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) override;

    // The Cabrillo line of a log line holding "QSO:"; "" without.
    static std::string CabrilloLineOf(std::string_view logLine);
    // The restart line of a log line holding "QSO:"; "" without.
    static std::string RestartLineOf(std::string_view logLine);

protected:
    bool OpenRules(const std::string& definitionFile) override;
    // Marks a prefix in the prefix multiplier set; true when it is new.
    bool MarkPrefix(const std::string& prefix, std::string_view mode);

private:
    TSerialExchangeOptions rules_;
    std::set<std::string> debugShown_;
};

}  // namespace cfw
