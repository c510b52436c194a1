// Framing, keywords and the outgoing form of the records between the client and the logging server.
#include "client/logging/Netprotocol.h"

#include <algorithm>
#include <cstdlib>

#include "client/logging/LogText.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

// Turns the byte stream from the server into records and their parts, and builds the records that
// go out. TRecordAssembler cuts reads at ";" and keeps an unfinished record between calls;
// ClassifyRecord then names the kind, and the parsers below take out ids, columns and fields.
// Outgoing text has its inner ";" and line ends replaced, because either would break the framing.
// The keyword order here must match TInbound, since ClassifyRecord casts a keyword's index to that
// type.
const std::vector<std::string>& InboundKeywords() {
    static const std::vector<std::string> keywords = {
        "LOG_QSO:",        "REV_QSO:",        "RMV_QSO:",        "SAVE_RECON_MSG:",    "LOAD_RECON_MSGS:",
        "ACK_BUSY_RECON:", "ACK_RECON_MSGS:", "CLR_LOGS:",       "LAST_QSOID:",        "SEND_RECON_MSGS:",
        "SUBMIT_SCORE:",   "FDBONUS:",        "FDGOTA:",         "DISABLE_CLIENTS:",   "ENABLE_CLIENTS:",
        "DISCONNECT_CLIENTS:", "SRVR_ALIVE:", "UPDATE_BANDOPS:", "CLEAR_BANDOPS:",     "CONTEST_MISMATCH:",
        "CONTEST_MATCH:",  "SYNCHTIME:",      "NET_TIMEOUT:",    "SENDNOTE:",          "POSITION_FREE:",
        "POSITION_BUSY:",  "POS_IN_USE:",     "SUBMIT_POSITION:", "CALL_FREE:",        "CALL_BUSY:",
        "OPIDS_IN_USE:",   "SUBMIT_CALL:",    "OPERATORS:",      "POSITIONS:",         "SPOTS_ENABLED:",
        "SPOTS_DISABLED:", "SPOT:",           "RATES:",          "GPS:",               "LAST_OWN_QSOID:"};
    return keywords;
}

// Expects a record without its leading ";", as the assembler delivers it. The match covers the
// whole keyword with its colon and is case-sensitive, so "SPOT:" is not taken for
// "SPOTS_ENABLED:".
TInbound ClassifyRecord(std::string_view record) {
    const size_t colon = record.find(':');
    if (colon == std::string_view::npos) return TInbound::Unknown;
    const std::string_view keyword = record.substr(0, colon + 1);
    const std::vector<std::string>& keywords = InboundKeywords();
    for (size_t i = 0; i < keywords.size(); ++i)
        if (keyword == keywords[i]) return static_cast<TInbound>(i);
    return TInbound::Unknown;
}

std::string NeutralizePayload(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ';') c = ',';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// Trailing line ends go and one leading ";" is taken off and put back, so text with or without it
// gives the same record: "FREQ:7;8\r\n" becomes ";FREQ:7,8".
std::string OutboundRecord(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    if (!text.empty() && text.front() == ';') text.remove_prefix(1);
    return ";" + NeutralizePayload(text);
}

std::string SendNoteRecord(std::string_view target, std::string_view sender, std::string_view note) {
    std::string text = NeutralizePayload(note);
    // NoteLineOfRecord splits at commas and shows nothing after the third piece, so a comma in the
    // note would cut it short there.
    for (char& c : text)
        if (c == ',') c = ' ';
    const std::string to = target.empty() ? std::string("TOALL") : NeutralizePayload(target);
    return Cut(";SENDNOTE:" + to + "," + NeutralizePayload(sender) + "," + text, 99);
}

// A piece without a colon has no keyword and is dropped, such as the empty one before the first
// ";" of a stream.
void TRecordAssembler::Keep(std::string piece, std::vector<std::string>& complete) {
    if (piece.find(':') != std::string::npos) complete.push_back(std::move(piece));
}

// A record is complete only when the next ";" arrives. Feeding ";A:1;B:" yields "A:1" and holds
// "B:"; feeding "2;" then yields "B:2".
void TRecordAssembler::Feed(std::string_view bytes, std::vector<std::string>& complete) {
    while (!bytes.empty()) {
        const size_t end = bytes.find(';');
        const std::string_view piece = bytes.substr(0, end);
        // A record that would exceed MaxRecord is counted once and its memory released; the rest
        // of it is skipped up to the next ";", so a stream without separators cannot grow the
        // buffer.
        if (!refusing_ && held_.size() + piece.size() > MaxRecord) {
            held_.clear();
            held_.shrink_to_fit();
            refusing_ = true;
            ++refused_;
        }
        if (!refusing_) held_.append(piece);
        if (end == std::string_view::npos) return;
        if (!refusing_) Keep(std::move(held_), complete);
        // The string was moved from, so it is cleared to a known state before the next record.
        held_.clear();
        refusing_ = false;
        bytes.remove_prefix(end + 1);
    }
}

std::string TRecordAssembler::TakeHeld() {
    std::string piece;
    piece.swap(held_);
    // A quiet sender ends the record under way, a refused one too.
    const bool refused = refusing_;
    refusing_ = false;
    return !refused && piece.find(':') != std::string::npos ? piece : std::string();
}

int TRecordAssembler::TakeRefusedCount() {
    const int count = refused_;
    refused_ = 0;
    return count;
}

std::string TeamRecordId(std::string_view record) {
    return std::string(WordAt(record, ": ", 1));
}

// Compares what follows the last digit of the id with the position: "12AB" belongs to "AB". A
// record without an id counts as own.
bool IsOwnQsoRecord(std::string_view record, std::string_view position) {
    const std::string id = TeamRecordId(record);
    if (id.empty()) return true;
    // The letters at the end of the id name the position that made it.
    size_t letters = id.size();
    while (letters > 0 && !(id[letters - 1] >= '0' && id[letters - 1] <= '9')) --letters;
    return SameText(std::string_view(id).substr(letters), Trim(position));
}

std::string TeamRecordLogLine(std::string_view record) {
    const size_t first = record.find('_');
    if (first == std::string_view::npos) return {};
    const size_t next = record.find('_', first + 1);
    return std::string(record.substr(first + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                  : next - first - 1));
}

std::vector<std::string> TeamRecordColumns(std::string_view record) {
    std::vector<std::string> words = SplitWords(record, ": ");
    if (words.size() <= 2) return {};
    return std::vector<std::string>(words.begin() + 2, words.end());
}

// Whole words are compared, so "A" is not found in a list holding only "AB". A blank value is
// never in use.
bool InUseListHas(std::string_view inUse, std::string_view value) {
    const std::string wanted = Trim(value);
    if (wanted.empty()) return false;
    for (const std::string& word : SplitWords(inUse, ":, "))
        if (SameText(word, wanted)) return true;
    return false;
}

// Empty fields are kept so that later ones hold their index: "K:a,,b" gives "a", "", "b", and "K:"
// gives one empty field.
std::vector<std::string> FieldsAfterKeyword(std::string_view record) {
    const size_t colon = record.find(':');
    if (colon == std::string_view::npos) return {};
    std::vector<std::string> fields;
    std::string field;
    for (char c : record.substr(colon + 1)) {
        if (c == ':' || c == ',') {
            fields.push_back(Trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(Trim(field));
    return fields;
}

bool ParseBandOperatorRecord(std::string_view record, TBandOperator& bandOperator) {
    const std::vector<std::string> fields = FieldsAfterKeyword(record);
    if (fields.size() < 3) return false;
    const std::string& hz = fields[2];
    // Twelve digits fit a long long, so stoll cannot throw. On failure bandOperator stays as it
    // was.
    if (hz.empty() || hz.find_first_not_of("0123456789") != std::string::npos || hz.size() > 12) return false;
    bandOperator = {fields[0], fields[1], std::stoll(hz)};
    return true;
}

bool NoteLineOfRecord(std::string_view record, const std::string& stamp, std::string& line) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The piece after the last comma is stored before the loop ends. "SENDNOTE:TOALL,AB,hi" gives
    // three pieces, shown as the stamp and "<AB>hi".
    for (size_t at = record.find(','); ; at = record.find(',', start)) {
        pieces.push_back(record.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    // A note without a sender and a text shows nothing; one without a text shows its sender.
    if (pieces.size() < 2) return false;
    line = (stamp + "<" + std::string(pieces[1]) + ">" + std::string(pieces.size() > 2 ? pieces[2] : std::string_view()))
               .substr(0, 99);
    return true;
}

bool ParseTimeoutSeconds(std::string_view record, int& seconds) {
    const size_t colon = record.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string number = Trim(record.substr(colon + 1));
    // Six digits at most keep atoi within int. A number outside the limits is moved to the nearer
    // one, not refused.
    if (number.empty() || number.size() > 6) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    seconds = std::clamp(std::atoi(number.c_str()), MinServerTimeoutSeconds, MaxServerTimeoutSeconds);
    return true;
}

}  // namespace tovra::logging
