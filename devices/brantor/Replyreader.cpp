// The reply and terminal readers.
#include "devices/brantor/Replyreader.h"

#include <cstring>

namespace brantor {

namespace {

using K = TReplyKind;

// One row ties a two-letter code to the kind Feed reports for it and to the kind a "$" in the body
// turns it into. Variants stand only in the Variant column, so searching the Kind column for one
// finds nothing.
struct TCode {
    char First, Second;
    TReplyKind Kind, Variant;  // Variant: the "$" kind, None where the code has none
};

constexpr TCode Codes[] = {
    {'A', 'G', K::AG, K::AGS}, {'A', 'I', K::AI, K::None},  {'A', 'N', K::AN, K::None},  {'B', 'G', K::BG, K::None},
    {'C', 'P', K::CP, K::None}, {'D', 'B', K::DB, K::None},  {'D', 'M', K::DM, K::None},  {'D', 'S', K::DS, K::None},
    {'D', 'T', K::DT, K::None}, {'D', 'V', K::DV, K::None},  {'F', 'A', K::FA, K::None},  {'F', 'B', K::FB, K::None},
    {'F', 'I', K::FI, K::None}, {'F', 'N', K::FN, K::None},  {'F', 'R', K::FR, K::None},  {'F', 'T', K::FT, K::None},
    {'F', 'W', K::FW, K::FWS},  {'G', 'T', K::GT, K::None},  {'I', 'C', K::IC, K::None},  {'I', 'D', K::ID, K::None},
    {'I', 'F', K::IF, K::None}, {'I', 'S', K::IS, K::None},  {'K', '2', K::K2, K::None},  {'K', '3', K::K3, K::None},
    {'K', 'S', K::KS, K::None}, {'K', 'Y', K::KY, K::None},  {'L', 'K', K::LK, K::LKS},   {'M', 'D', K::MD, K::MDS},
    {'M', 'G', K::MG, K::None}, {'M', 'L', K::ML, K::None},  {'M', 'P', K::MP, K::None},  {'N', 'B', K::NB, K::None},
    {'N', 'L', K::NL, K::None}, {'O', 'M', K::OM, K::None},  {'P', 'A', K::PA, K::PAS},   {'P', 'C', K::PC, K::None},
    {'P', 'S', K::PS, K::None}, {'R', 'A', K::RA, K::RAS},   {'R', 'G', K::RG, K::RGS},   {'R', 'T', K::RT, K::None},
    {'R', 'V', K::RV, K::None}, {'S', 'D', K::SD, K::None},  {'S', 'M', K::SM, K::SMS},   {'S', 'Q', K::SQ, K::None},
    {'T', 'B', K::TB, K::None}, {'T', 'Q', K::TQ, K::None},  {'X', 'T', K::XT, K::None},
};

// Holds exactly the first letters that occur in Codes. A new code starting with another letter
// must be added here too, or Feed drops it before CodeOf sees it. Zero is excluded because strchr
// also finds the string's terminator.
bool IsFirstLetter(unsigned char c) { return c < 128 && std::strchr("ABCDFGIKLMNOPRSTX", c) != nullptr && c != 0; }

const TCode* CodeOf(char first, char second) {
    for (const TCode& c : Codes)
        if (c.First == first && c.Second == second) return &c;
    return nullptr;
}

// Gives None for a code without a variant and for a kind that already is one, so a second "$" in a
// reply changes nothing.
TReplyKind VariantOf(TReplyKind kind) {
    for (const TCode& c : Codes)
        if (c.Kind == kind) return c.Variant;
    return K::None;
}

}  // namespace

const char* ReplyKindName(TReplyKind kind) {
    // Indexed by the enum's value, so both lists must keep the same order. The assert below
    // catches a wrong count but not two swapped names.
    static const char* const names[] = {
        "",    "AG", "AG$", "AI", "AN", "BG", "CP", "DB", "DM",  "DS", "DT", "DV", "FA", "FB", "FI", "FN",
        "FR",  "FT", "FW",  "FW$", "GT", "IC", "ID", "IF", "IS", "K2", "K3", "KS", "KY", "LK", "LK$", "MD",
        "MD$", "MG", "ML",  "MP", "NB", "NL", "OM", "PA", "PA$", "PC", "PS", "RA", "RA$", "RG", "RG$", "RT",
        "RV",  "SD", "SM",  "SM$", "SQ", "TB", "TQ", "XT"};
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(TReplyKind::Count));
    return names[static_cast<size_t>(kind) < static_cast<size_t>(TReplyKind::Count) ? static_cast<size_t>(kind) : 0];
}

void TReplyReader::Reset() {
    // Filling the whole buffer wipes the tail of a longer earlier reply, which At() would
    // otherwise return past the end of a shorter one.
    buffer_.fill(';');
    position_ = 0;
    state_ = 0;
    first_ = 0;
    kind_ = K::None;
    body_ = K::None;
}

bool TReplyReader::Feed(unsigned char byte) {
    if (state_ == 3) {  // an overlong reply: nothing of it is kept
        if (byte == ';') Reset();
        return false;
    }
    // The buffer is full: a reply of exactly 100 bytes with its ";" still completes, and this is
    // the 101st byte. A ";" here already ends the overlong reply, anything else starts the wait
    // for one.
    if (position_ >= BufferSize) {
        if (byte == ';') {
            Reset();
        } else {
            state_ = 3;
        }
        return false;
    }
    buffer_[static_cast<size_t>(position_++)] = static_cast<char>(byte);
    switch (state_) {
    case 0:
        if (!IsFirstLetter(byte)) {
            Reset();
            return false;
        }
        first_ = static_cast<char>(byte);
        state_ = 1;
        return false;
    case 1: {
        const TCode* code = CodeOf(first_, static_cast<char>(byte));
        if (!code) {
            Reset();
            return false;
        }
        body_ = code->Kind;
        state_ = 2;
        return false;
    }
    default:
        if (byte == ';') {
            // kind_ changes only when the reply is complete. position_ is left standing, so the
            // caller must call Reset() before feeding the next reply, or its bytes would land
            // behind this one.
            kind_ = body_;
            state_ = 0;
            return true;
        }
        if (byte == '$') {
            // "AG$050;" starts as AG, becomes AGS at the "$" and is reported as AGS. For a code
            // without a variant the "$" is ordinary body text.
            const TReplyKind variant = VariantOf(body_);
            if (variant != K::None) body_ = variant;
        }
        return false;
    }
}

std::string TReplyReader::Text() const {
    std::string text;
    for (int i = 0; i < BufferSize; ++i) {
        text += buffer_[static_cast<size_t>(i)];
        // The first two places belong to the code letters and cannot end the text, so a freshly
        // reset buffer reads as ";;;".
        if (buffer_[static_cast<size_t>(i)] == ';' && i >= 2) break;
    }
    return text;
}

// ---- terminal lines ----

TTerminalReader::TTerminalReader() { Reset(); }

// Clears only the line being collected. The slots and lastKind_ survive, so they can still be read
// after the line feed that filled them.
void TTerminalReader::Reset() {
    line_.fill(';');
    position_ = 0;
    dropping_ = false;
}

void TTerminalReader::Feed(unsigned char byte) {
    if (byte == 0) return;
    if (byte == '\n') {
        // Must run before Reset(), which wipes the line and its length.
        if (!dropping_) CompleteLine();
        Reset();
        return;
    }
    if (dropping_) return;
    // Up to 99 bytes fit, since the last place is kept for the closing zero; a 100th byte before
    // the line feed discards the line.
    if (position_ >= LineSize - 1) {
        dropping_ = true;
        return;
    }
    line_[static_cast<size_t>(position_++)] = static_cast<char>(byte);
    line_[static_cast<size_t>(position_)] = 0;
}

void TTerminalReader::CompleteLine() {
    const std::string line(line_.data(), static_cast<size_t>(position_));
    auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    // The word after the label: the second token when the line is cut at colons and blanks.
    auto value = [&]() {
        size_t at = line.find_first_of(": ");
        if (at == std::string::npos) return std::string();
        at = line.find_first_not_of(": ", at);
        if (at == std::string::npos) return std::string();
        const size_t end = line.find_first_of(": ", at);
        return line.substr(at, end == std::string::npos ? std::string::npos : end - at).substr(0, SlotSize);
    };
    lastKind_ = TTerminalKind::None;
    // Labels are matched with their case. "B3: SWT11;" is cut after the colon and blank and puts
    // "SWT11;" into buttons_[2]. A label without a value empties its slot, and an unknown label
    // leaves the slots alone with lastKind_ at None.
    if (starts("Baud")) {
        baud_ = value().substr(0, 5);
        lastKind_ = TTerminalKind::Baud;
    } else if (line.size() >= 2 && line[0] == 'B' && line[1] >= '1' && line[1] <= '8' &&
               (line.size() == 2 || line[2] == ':' || line[2] == ' ')) {
        buttons_[static_cast<size_t>(line[1] - '1')] = value();
        lastKind_ = TTerminalKind::Button;
    } else if (starts("FCW")) {
        knobs_[2] = value();
        lastKind_ = TTerminalKind::KnobFastClockwise;
    } else if (starts("FCC")) {
        knobs_[3] = value();
        lastKind_ = TTerminalKind::KnobFastCounter;
    } else if (starts("CW")) {
        knobs_[0] = value();
        lastKind_ = TTerminalKind::KnobClockwise;
    } else if (starts("CC")) {
        knobs_[1] = value();
        lastKind_ = TTerminalKind::KnobCounter;
    }
}

const std::string& TTerminalReader::ButtonText(int n) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string empty;
    return n >= 1 && n <= 8 ? buttons_[static_cast<size_t>(n - 1)] : empty;
}

const std::string& TTerminalReader::KnobText(bool normalSpeed, bool clockwise) const {
    // Must agree with the slots CompleteLine fills: fast and counter-clockwise gives 2 + 1 = 3,
    // the "FCC" slot.
    return knobs_[static_cast<size_t>((normalSpeed ? 0 : 2) + (clockwise ? 0 : 1))];
}

}  // namespace brantor
