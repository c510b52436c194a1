// Exchange types and their routine set (see ExchangeTypes.h).
#include "contestframework/ExchangeTypes.h"

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {

// Keeps what differs between exchange types in one table and answers questions about captions,
// message symbols and the middle item from the installed row. InstallExchangeTypeRoutines selects
// the row; until then the lookups by index answer false and ParseMiddleItem gives an empty text.
// TMultiExchangeTypeList finds the type name for a location, and ChangeExchangeType turns that
// name into a code and installs it. The parsers are supplied through SetParsers, and one that is
// not set counts as finding nothing.
enum TMiddleParse { mpReport, mpName, mpSerial, mpLocation, mpCategory };

// One row per exchange type code: everything that differs between the types.
struct TExchangeTypeDef {
    const char* name;
    int checks;
    // Also the length limit that CheckExchangeText gives the parsers.
    int middleItemLength;
    TMiddleParse parse;
    const char* checkNames[3];
    const char* logItems[4];        // slots 6..9; slot 7 "RST" is "RS" on phone for the report types
    const char* fullLogItems[6];    // slots 6..11
    // Only the serial-number row fills all five; the others end in nullptr, which NumMsgSymbols
    // keeps out of reach.
    const char* msgSymbols[5];
    const char* failMessage;        // nullptr: every text is accepted
};



// The type code is the index into this table, so the rows must stay in the order of
// TExchangeTypeCode.
constexpr TExchangeTypeDef kTypes[] = {
    {"CALL+RST+QTH", 3, 4, mpReport, {"Call", "RS(T)", "QTH"}, {"Call", "RST", "His QTH", ""},
     {"SentCall", "SentRST", "SentQTH", "RcvdCall", "RcvdRST", "RcvdQTH"},
     {"Current Call", "Current County", "Next County", "Time to Next Waypoint", nullptr}, nullptr},
    {"CALL+NAME+QTH", 3, 10, mpName, {"Call", "Name", "QTH"}, {"Call", "Name", "His QTH", ""},
     {"SentCall", "SentName", "SentQTH", "RcvdCall", "RcvdName", "RcvdQTH"},
     {"Current Call", "Current County", "Next County", "Time to Next Waypoint", nullptr},
     "INVALID MESSAGING(NAME): Use Keyer|Edit Message Template to correct"},
    {"CALL+SEQ+QTH", 3, 5, mpSerial, {"Call", "SeqNo.", "QTH"}, {"Call", "No.", "His QTH", ""},
     {"SentCall", "SentNo.", "SentQTH", "RcvdCall", "RcvdNo.", "RcvdQTH"},
     {"Serial Number", "Current Call", "Current County", "Next County", "Time to Next Waypoint"},
     "INVALID MESSAGING(SEQ): Use Keyer|Edit Message Template to correct"},
    {"CALL+QTH", 2, 7, mpLocation, {"Call", "QTH", ""}, {"Call", "His QTH", "", ""},
     {"SentCall", "SentQTH", "RcvdCall", "RcvdQTH", "", ""},
     {"Current Call", "Current County", "Next County", "Time to Next Waypoint", nullptr},
     "INVALID MESSAGING(QTH): Missing or invalid QTH use Keyer|Edit Message Template to correct"},
    {"CALL+CAT+QTH", 3, 10, mpCategory, {"Call", "CAT", "QTH"}, {"Call", "CAT", "His QTH", ""},
     {"SentCall", "SentCAT.", "SentQTH", "RcvdCall", "RcvdCAT.", "RcvdQTH"},
     {"Current Call", "Current County", "Next County", "Time to Next Waypoint", nullptr},
     "INVALID MESSAGING(CAT): Use Keyer|Edit Message Template to correct"},
    {"CALL+RST+GRID", 3, 4, mpReport, {"Call", "RS(T)", "QTH(GRID/S/P/DX)"}, {"Call", "RST", "His QTH", ""},
     {"SentCall", "SentRST", "SentGRID", "RcvdCall", "RcvdRST", "RcvdQTH"},
     {"Current Call", "Current Grid", "Next Grid", "Time to Next Waypoint", nullptr}, nullptr},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

const char* const kCommonLogItems[6] = {"Op", "Band", "Mode", "Date", "UTC", "MyNr"};
const char* const kCommonFullLogItems[6] = {"Op", "Radio", "KHz", "Mode", "Date", "UTC"};
// Used in place of the row's own captions for code 0 when SetSerialFullLogItems is on.
const char* const kSerialFullLogItems[6] = {"SentCall", "SentNo.", "SentQTH", "RcvdCall", "RcvdNo.", "RcvdQTH"};

// Answers true in each case, so that a lookup can return it directly once its index has passed the
// checks.
bool Write(std::string& buf, const char* text, int n) {
    buf = Bounded(text, n);
    return true;
}
}  // namespace

int ExchangeTypeCode(std::string_view name) {
    for (int code = 0; code < kTypeCount; ++code)
        if (SameText(name, kTypes[code].name)) return code;
    return etCallRstQth;
}

const char* ExchangeTypeName(int code) { return code >= 0 && code < kTypeCount ? kTypes[code].name : ""; }

std::string LogItemModeOfContestMode(std::string_view contestMode) {
    const bool cw = contestMode.find("CW") != std::string_view::npos;
    if (!cw) return "CW";
    // PH is tested before RTTY, so a text naming CW, PH and RTTY gives "PH". The search is
    // case-sensitive.
    if (contestMode.find("PH") != std::string_view::npos) return "PH";
    if (contestMode.find("RTTY") != std::string_view::npos) return "RY";
    // LogItemAt refuses this empty mode, which is how the caller's buffer stays unchanged.
    return "";
}

bool TExchangeTypeRoutines::InstallExchangeTypeRoutines(int code) {
    if (code < 0 || code >= kTypeCount) return false;
    code_ = code;
    numChecks_ = kTypes[code].checks;
    return true;
}

bool TExchangeTypeRoutines::CheckNameAt(int index, std::string& buf, int n) const {
    // Index 2 is accepted for "CALL+QTH" as well and writes an empty name, since that type has
    // only two checks.
    if (!Installed() || index < 0 || index > 2) return false;
    return Write(buf, kTypes[code_].checkNames[index], n);
}

bool TExchangeTypeRoutines::LogItemAt(int index, std::string& buf, std::string_view mode, int n) const {
    if (!Installed() || index < 0 || index > 9) return false;
    // The mode is tested ahead of the common slots, so an unknown mode is refused even for
    // captions that do not depend on it.
    if (mode != "CW" && mode != "PH" && mode != "RY") return false;
    if (index < 6) return Write(buf, kCommonLogItems[index], n);
    const TExchangeTypeDef& def = kTypes[code_];
    if (index == 7 && def.parse == mpReport && mode == "PH") return Write(buf, "RS", n);
    // Slots 6 to 9 map to entries 0 to 3 of the row: for "CALL+NAME+QTH", slot 8 reads entry 2,
    // "His QTH".
    return Write(buf, def.logItems[index - 6], n);
}

bool TExchangeTypeRoutines::FullLogItemAt(int index, std::string& buf, int n) const {
    if (!Installed() || index < 0 || index > 12) return false;
    if (index < 6) return Write(buf, kCommonFullLogItems[index], n);
    // Slot 12 has an empty caption and must be answered here, because 12 - 6 would index past the
    // six entries of the row.
    if (index == 12) return Write(buf, "", n);
    // Only "CALL+RST+QTH" switches captions; the grid type keeps its RST ones whatever the flag
    // says.
    if (code_ == etCallRstQth && serialFullLogItems_) return Write(buf, kSerialFullLogItems[index - 6], n);
    return Write(buf, kTypes[code_].fullLogItems[index - 6], n);
}

bool TExchangeTypeRoutines::MsgSymbolAt(int index, std::string& buf, int n) const {
    // The upper bound depends on the type: index 4 is valid only for the serial-number type. For
    // the others it would hand a null pointer to Write.
    if (!Installed() || index < 0 || index >= NumMsgSymbols()) return false;
    return Write(buf, kTypes[code_].msgSymbols[index], n);
}

std::string TExchangeTypeRoutines::ParseMiddleItem(std::string_view text, int n) const {
    if (!Installed()) return {};
    // Guards against a parser that was not supplied, since calling an empty std::function throws.
    auto call = [&](const std::function<std::string(std::string_view, int)>& parser) {
        return parser ? parser(text, n) : std::string();
    };
    switch (kTypes[code_].parse) {
    case mpReport: return call(parsers_.ParseReport);
    case mpName: return call(parsers_.ParseName);
    case mpSerial: {
        std::string serial = call(parsers_.ParseSerialNumber);
        // The report parser is tried only after the serial parser has found nothing, so a text
        // holding both gives the serial number.
        if (serial.empty() && (SameText(contestShortName_, "KS-OH-HI-QSOPARTY") || SameText(contestShortName_, "PA-AZ-QSOPARTY")))
            return call(parsers_.ParseReport);
        return serial;
    }
    case mpLocation: return call(parsers_.ParseQsoLocation);
    case mpCategory: return call(parsers_.ParseCategory);
    }
    return {};
}

bool TExchangeTypeRoutines::CheckExchangeText(std::string_view text) const {
    // With no type installed there is nothing to test against, so the text is accepted without a
    // message.
    if (!Installed()) return true;
    const TExchangeTypeDef& def = kTypes[code_];
    if (def.failMessage == nullptr) return true;
    bool found = false;
    switch (def.parse) {
    case mpSerial:
        // A text with '^' is accepted at once, and one with "5NN" without asking the serial
        // parser. Both are plain searches, so "5nn" does not count.
        if (text.find('^') != std::string_view::npos) return true;
        found = text.find("5NN") != std::string_view::npos ||
                (parsers_.ParseSerialNumber && !parsers_.ParseSerialNumber(text, def.middleItemLength).empty());
        break;
    case mpName: found = parsers_.ParseName && !parsers_.ParseName(text, def.middleItemLength).empty(); break;
    case mpLocation: found = parsers_.ParseQsoLocation && !parsers_.ParseQsoLocation(text, def.middleItemLength).empty(); break;
    case mpCategory: found = parsers_.ParseCategory && !parsers_.ParseCategory(text, def.middleItemLength).empty(); break;
    // The report rows have no fail message and have already returned above; the case completes the
    // switch.
    case mpReport: found = true; break;
    }
    if (!found) ShowFwMessage(def.failMessage);
    return found;
}

int TExchangeTypeRoutines::MiddleItemLength() const { return Installed() ? kTypes[code_].middleItemLength : 0; }

int TExchangeTypeRoutines::MultCheckIndex() const {
    // Before any install the answer is that of "CALL+RST+QTH", which is 2.
    const int code = Installed() ? code_ : etCallRstQth;
    for (int i = 0; i < 3; ++i)
        if (std::string_view(kTypes[code].checkNames[i]) == "QTH") return i;
    return -1;
}

TMultiExchangeType::TMultiExchangeType(std::string_view value) {
    auto fields = SplitTokens(value, ",");
    // The fallback sets both members, so an entry from a malformed value still takes part in later
    // lookups, under location "GA".
    if (fields.size() < 2) {
        ShowFwMessage("ERROR:Improper exchange type specification");
        exchangeType_ = "CALL+RST+QTH";
        location_ = "GA";
        return;
    }
    // Blanks are trimmed before the cut so that they do not use up the limit: " CALL+SEQ+QTH , KS
    // " gives "CALL+SEQ+QTH" and "KS". The longest type name in the table has 13 characters and
    // fits into 15.
    exchangeType_ = Bounded(Trim(fields[0]), 15);
    location_ = Bounded(Trim(fields[1]), 2);
}

bool TMultiExchangeType::HasLocationCode(std::string_view location) const { return SameText(location_, location); }
std::string TMultiExchangeType::CopyExchangeType(int n) const { return Bounded(exchangeType_, n); }
// This search is case-sensitive, unlike ExchangeTypeCode, and "CALL+RST+GRID" does not count as a
// report exchange here.
bool TMultiExchangeType::IsRstExchange() const { return exchangeType_.find("CALL+RST+QTH") != std::string::npos; }
bool TMultiExchangeType::IsSeqExchange() const { return exchangeType_.find("CALL+SEQ+QTH") != std::string::npos; }

void TMultiExchangeTypeList::Add(std::string_view value) { entries_.push_back(std::make_unique<TMultiExchangeType>(value)); }

bool TMultiExchangeTypeList::MixesRstAndSeq() const {
    bool rst = false, seq = false;
    // The two kinds may come from different entries, so the flags gather over the whole list; an
    // empty list answers false.
    for (const auto& e : entries_) {
        rst = rst || e->IsRstExchange();
        seq = seq || e->IsSeqExchange();
    }
    return rst && seq;
}

std::string TMultiExchangeTypeList::ExchangeTypeFor(std::string_view location) const {
    // The first entry for a location wins, and a later one for the same location has no effect.
    for (const auto& e : entries_)
        if (e->HasLocationCode(location)) return e->CopyExchangeType();
    return "CALL+RST+QTH";
}

std::string TMultiExchangeTypeList::ChangeExchangeType(std::string_view location, TExchangeTypeRoutines& routines) const {
    std::string type = ExchangeTypeFor(location);
    // A name that the table does not hold installs code 0, while the name returned is still the
    // one from the entry.
    routines.InstallExchangeTypeRoutines(ExchangeTypeCode(type));
    return type;
}

}  // namespace cfw
