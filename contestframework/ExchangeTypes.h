// Exchange types of a QSO party (call, one middle item, location) and the routine set installed
// for the current type: check-grid names, log item captions, message symbols and the middle item.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfw {

enum TExchangeTypeCode {
    etCallRstQth = 0,
    etCallNameQth = 1,
    etCallSeqQth = 2,
    etCallQth = 3,
    etCallCatQth = 4,
    etCallRstGrid = 5,
};

// Without regard to case; any other name gives 0 ("CALL+RST+QTH").
int ExchangeTypeCode(std::string_view name);
const char* ExchangeTypeName(int code);  // "" for a code outside 0..5

// The mode whose log item captions the host reads for a contest mode text: "CW", "PH", "RY", or ""
// when the text names CW alone (the caller's buffer then stays as it was).
std::string LogItemModeOfContestMode(std::string_view contestMode);

// The parsers of the middle item, which the exchange parsing unit supplies. Each answers the item
// found in a text (bounded to n), "" when there is none.
struct TMiddleItemParsers {
    std::function<std::string(std::string_view text, int n)> ParseReport;
    std::function<std::string(std::string_view text, int n)> ParseName;
    std::function<std::string(std::string_view text, int n)> ParseSerialNumber;
    std::function<std::string(std::string_view text, int n)> ParseQsoLocation;
    std::function<std::string(std::string_view text, int n)> ParseCategory;
};

class TExchangeTypeRoutines {
public:
    // Fills the set for a code; any other code leaves it unchanged (answers false).
    bool InstallExchangeTypeRoutines(int code);
    bool Installed() const { return code_ >= 0; }
    int Code() const { return code_; }
    // 3, or 2 for "CALL+QTH"; 3 before any install.
    int NumChecks() const { return numChecks_; }

    // The contest short name: two contests read a report where a serial number is missing.
    void SetContestShortName(std::string_view name) { contestShortName_ = name; }
    // Code 0 names its full log items "SentNo."/"RcvdNo." when the per-location list mixes report
    // and serial-number exchanges.
    void SetSerialFullLogItems(bool on) { serialFullLogItems_ = on; }
    void SetParsers(TMiddleItemParsers parsers) { parsers_ = std::move(parsers); }

    // The seven routines. Those that answer by index write buf only for an index (and mode) that
    // their table holds and answer whether they wrote.
    bool CheckNameAt(int index, std::string& buf, int n) const;
    bool LogItemAt(int index, std::string& buf, std::string_view mode, int n) const;
    bool FullLogItemAt(int index, std::string& buf, int n) const;
    bool MsgSymbolAt(int index, std::string& buf, int n) const;
    std::string ParseMiddleItem(std::string_view text, int n) const;
    // Shows the type's message and answers false when the text holds no usable middle item.
    bool CheckExchangeText(std::string_view text) const;
    int MiddleItemLength() const;

    // Counts and indexes that the host asks for.
    int NumLogItems(bool multiOperatorClass) const { return multiOperatorClass ? 10 : 9; }
    int NumFullLogItems(bool multiOperatorClass) const { return multiOperatorClass ? 13 : 12; }
    int NumMsgSymbols() const { return code_ == etCallSeqQth ? 5 : 4; }
    // Index of the check column named "QTH": 2, 1 for "CALL+QTH", -1 for "CALL+RST+GRID".
    int MultCheckIndex() const;

private:
    int code_ = -1;
    int numChecks_ = 3;
    bool serialFullLogItems_ = false;
    std::string contestShortName_;
    TMiddleItemParsers parsers_;
};

// One entry of the per-location exchange list (MULTI_EXCHANGE_TYPE value "type,location").
class TMultiExchangeType {
public:
    // A value without both fields gives "GA" and "CALL+RST+QTH" and shows the improper exchange type
    // message.
    explicit TMultiExchangeType(std::string_view value);
    bool HasLocationCode(std::string_view location) const;
    std::string CopyExchangeType(int n = 15) const;
    const std::string& LocationCode() const { return location_; }
    bool IsRstExchange() const;
    bool IsSeqExchange() const;

private:
    std::string location_;      // 2 characters
    std::string exchangeType_;  // 15 characters
};

class TMultiExchangeTypeList {
public:
    void Add(std::string_view value);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const TMultiExchangeType& At(int i) const { return *entries_[static_cast<size_t>(i)]; }
    // Some entry is a report exchange and some entry a serial-number exchange.
    bool MixesRstAndSeq() const;
    // The exchange type name for a location: the first entry's type, else "CALL+RST+QTH".
    std::string ExchangeTypeFor(std::string_view location) const;
    // Installs the location's exchange type into the routines; answers the type name made current.
    std::string ChangeExchangeType(std::string_view location, TExchangeTypeRoutines& routines) const;

private:
    std::vector<std::unique_ptr<TMultiExchangeType>> entries_;
};

}  // namespace cfw
