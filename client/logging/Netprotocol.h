// The records between the client and the logging server: framing of what arrives, the keywords the
// client understands, the outgoing form of a record, and the small tests the handlers share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovra::logging {

// The records the client understands, in the order the receiver tests them.
enum class TInbound {
    LogQso, RevQso, RmvQso, SaveReconMsg, LoadReconMsgs, AckBusyRecon, AckReconMsgs, ClrLogs, LastQsoId,
    SendReconMsgs, SubmitScore, FdBonus, FdGota, DisableClients, EnableClients, DisconnectClients, SrvrAlive,
    UpdateBandOps, ClearBandOps, ContestMismatch, ContestMatch, SynchTime, NetTimeout, SendNote, PositionFree,
    PositionBusy, PosInUse, SubmitPosition, CallFree, CallBusy, OpIdsInUse, SubmitCall, Operators, Positions,
    SpotsEnabled, SpotsDisabled, Spot, Rates, Gps, LastOwnQsoId,
    Unknown
};

// "LOG_QSO:" and so on, in table order; the index is the TInbound value.
const std::vector<std::string>& InboundKeywords();
// The keyword of a record (the text before its first ":" compared whole); Unknown when none matches or
// the record holds no ":".
TInbound ClassifyRecord(std::string_view record);

// What may stand inside a payload: a ";" would start a new record at every client and a line break
// would split one, so both are replaced (";" by ",", CR and LF by a blank).
std::string NeutralizePayload(std::string_view text);
// The record as it goes on the wire: exactly one ";" in front, no ";" or line break after it (a line
// end that a queued record was read with is dropped).
std::string OutboundRecord(std::string_view text);

// A note for the other operators: ";SENDNOTE:" + the target ("TOALL" for an empty one), "," + the
// sender + "," + the note, at most 99 characters. A "," in the note becomes a blank, or the receivers
// would take the rest of the note for another field.
std::string SendNoteRecord(std::string_view target, std::string_view sender, std::string_view note);

// Puts reads back together into whole records. A record ends where the next one begins (";"); the
// text after the last ";" of a read may be cut, so it is held until more arrives or the sender has been
// quiet (TakeHeld). Pieces without ":" are dropped. A record longer than MaxRecord is refused whole:
// nothing of it is kept, and the next record is taken as usual.
class TRecordAssembler {
public:
    // Far above any real record (the longest, a Field Day file update, holds a few kilobytes), so a
    // sender that never ends its record does not grow us forever.
    static constexpr size_t MaxRecord = 65536;

    // Appends the complete records of this read, in order.
    void Feed(std::string_view bytes, std::vector<std::string>& complete);
    bool HasHeld() const { return !held_.empty() || refusing_; }
    // The held piece as a whole record (empty when it is no record, or one being refused).
    std::string TakeHeld();
    // Records refused for their length since the last call.
    int TakeRefusedCount();
    void Clear() {
        held_.clear();
        refusing_ = false;
    }

private:
    static void Keep(std::string piece, std::vector<std::string>& complete);
    std::string held_;
    bool refusing_ = false;  // the record under way is longer than MaxRecord: its bytes are dropped
    int refused_ = 0;
};

// The QSO id of a team record ("LOG_QSO:12B ..."): the word after the keyword; "" when there is none.
std::string TeamRecordId(std::string_view record);
// A record is the client's own when it has no id or its id was made at this position (ids are the QSO
// number followed by the position letter).
bool IsOwnQsoRecord(std::string_view record, std::string_view position);
// The "QSO:" line of a team record: from the first "_" on to the next "_" ("QSO:" and the line).
std::string TeamRecordLogLine(std::string_view record);
// The fields after the id, in order, split at ":" and blanks.
std::vector<std::string> TeamRecordColumns(std::string_view record);

// Whether an in-use list ("POS_IN_USE:" or "OPIDS_IN_USE:" payload) names the value; values compare
// whole and without case, so "A" is not taken because "AB" is.
bool InUseListHas(std::string_view inUse, std::string_view value);

// The server time-out a "NET_TIMEOUT:" record may set, in seconds: a smaller or larger number is
// taken as the nearest of the two, so the alive check neither fires at every tick nor never fires.
constexpr int MinServerTimeoutSeconds = 10;
constexpr int MaxServerTimeoutSeconds = 3600;
// The fields of a record after its keyword, split at ":" and "," and trimmed (one empty field for a
// record with nothing after its keyword; none without a keyword).
std::vector<std::string> FieldsAfterKeyword(std::string_view record);
// A band operator record ("UPDATE_BANDOPS:<band>,<operator>,<hertz>"); false when a field is missing or
// the hertz are no number of at most 12 digits. Hertz 0 empties the band's row.
struct TBandOperator {
    std::string Band, Operator;
    long long Hz = 0;
};
bool ParseBandOperatorRecord(std::string_view record, TBandOperator& bandOperator);
// The line a note record ("SENDNOTE:<target>,<sender>,<text>") shows after its time stamp:
// "<sender>text", cut to 99 characters with the stamp; false when the record names no sender.
bool NoteLineOfRecord(std::string_view record, const std::string& stamp, std::string& line);

// The number of a "NET_TIMEOUT:" record in seconds, held to the range above; false when it has none.
bool ParseTimeoutSeconds(std::string_view record, int& seconds);

}  // namespace tovra::logging
