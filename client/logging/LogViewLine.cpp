// QSO ids, the check of a QSO line against its header, column roles and the log list's line forms.
#include "client/logging/LogViewLine.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "strfcns/Strfcns.h"
#include "client/logging/LogText.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {

// Room for the words of a usual QSO line, so that splitting one costs a single allocation.
constexpr size_t kUsualWordCount = 24;

struct TCaptionRule {
    const char* Caption;
    int Code;
};
constexpr TCaptionRule CaptionRules[] = {
    {"Radio", llBadRadio},     {"KHz", llBadFrequency},    {"Mode", llBadMode},        {"Date", llBadDate},
    {"UTC", llBadUtc},         {"SentCall", llBadSentCall}, {"SentRST", llBadSentRst}, {"SentQTH", llBadSentQth},
    {"RcvdCall", llBadRcvdCall}, {"RcvdRST", llBadRcvdRst}, {"RcvdQTH", llBadRcvdQth},
};

bool ValueIsValid(int code, std::string_view v, bool gridChase) {
    const auto plain = [&v] { return std::string(v); };  // the NUL-ended copy the text tests read
    switch (code) {
        // "None" is what a Cabrillo import without a radio writes; such QSOs must survive a resume.
        case llBadRadio: return SameText(v, "Left") || SameText(v, "Right") || SameText(v, "None");
        case llBadFrequency: return strfcns::IsAllDigits(plain().c_str());
        case llBadMode: return SameText(v, "CW") || SameText(v, "PH") || SameText(v, "RY");
        case llBadDate: return v.size() == 10;
        case llBadUtc: return (v.size() == 4 || v.size() == 6) && strfcns::IsAllDigits(plain().c_str());
        // The rule the entry line and the log writer apply to every call they let into the log.
        case llBadSentCall:
        case llBadRcvdCall: return strfcns::IsLogCall(plain().c_str());
        case llBadSentRst:
        case llBadRcvdRst: return v.size() == 2 || v.size() == 3;
        case llBadSentQth:
            return gridChase || (strfcns::IsAllLetters(plain().c_str()) && v.size() <= 6) || SameText(v, "HP17") ||
                   SameText(v, "HP31");
        case llBadRcvdQth: return TrimRight(v).size() <= 6;
        default: return true;
    }
}

}  // namespace

bool IsQsoId(std::string_view word) { return strfcns::IsQsoIdForm(std::string(word).c_str()); }

bool IsHeaderLine(std::string_view line) {
    return line.find("HDR:") != std::string_view::npos && line.find("QSO:") == std::string_view::npos;
}

std::string QsoIdOfLine(std::string_view line) {
    const size_t marker = line.find("QSO:");
    if (marker == std::string_view::npos) return {};
    size_t i = marker + 4;
    while (i < line.size() && (line[i] == ' ' || line[i] == ':' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != ':' && line[j] != '\t') ++j;
    return std::string(line.substr(i, j - i));
}

std::string LogErrorReason(int code) {
    switch (code) {
        case llItemCount: return ",MISSING OR EXTRA ITEMS";
        case llBadRadio: return ",BAD RADIO";
        case llBadFrequency: return ",BAD FREQUENCY";
        case llBadMode: return ",BAD MODE";
        case llBadDate: return ",BAD DATE";
        case llBadUtc: return ",BAD UTC";
        case llBadSentCall: return ",BAD SENT CALL";
        case llBadSentRst: return ",BAD SENT RST";
        case llBadSentQth: return ",BAD SENT QTH";
        case llBadRcvdCall: return ",BAD RCVD CALL";
        case llBadRcvdRst: return ",BAD RCVD RST";
        case llBadRcvdQth: return ",BAD RCVD QTH";
        case llTooLong: return ",LINE TOO LONG";
        default: return {};
    }
}

std::string CallRefusalMessage(std::string_view call) {
    const std::string text(call);
    switch (strfcns::LogCallFault(text.c_str())) {
        case strfcns::kLogCallOk: return {};
        case strfcns::kLogCallBadCharacter:
            return "LOGGING ABORTED: the call " + text +
                   " holds characters a call can not have -- use only the letters A-Z, digits and /";
        default: return "LOGGING ABORTED: " + text + " is not a call sign";
    }
}

std::string FormatLogErrorLine(std::string_view line, int code, size_t n) {
    std::string suffix = LogErrorReason(code);
    if (!suffix.empty()) suffix += ",CODE " + std::to_string(code);
    suffix = Cut(suffix, n);
    // A long line gives way to its reason: the entry always says why the line was taken out.
    return Cut(line, n - suffix.size()) + suffix;
}

TLogLineChecker::TLogLineChecker(const std::vector<std::string>& captions, const std::string& contestName)
    : gridChase_(ContainsText(contestName, "GRID-CHASE")) {
    checks_.reserve(captions.size());
    for (const std::string& caption : captions) {
        int code = 0;
        for (const TCaptionRule& rule : CaptionRules)
            if (SameText(caption, rule.Caption)) code = rule.Code;
        checks_.push_back(code);
    }
}

namespace {
template <class Values>
int CheckValues(const std::vector<int>& checks, const Values& values, bool gridChase) {
    if (values.size() != checks.size()) return llItemCount;
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i] && !ValueIsValid(checks[i], values[i], gridChase)) return checks[i];
    return llValid;
}
}  // namespace

int TLogLineChecker::Check(const std::vector<std::string>& values) const {
    return CheckValues(checks_, values, gridChase_);
}

int TLogLineChecker::Check(std::span<const std::string_view> values) const {
    return CheckValues(checks_, values, gridChase_);
}

int CheckLogViewLine(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                     const std::string& contestName) {
    return TLogLineChecker(captions, contestName).Check(values);
}

void TLogColumnRoles::Note(const std::string& caption, int column) {
    const int sub = column - 1;
    auto set = [&](int& role, int value, std::initializer_list<const char*> words) {
        if (role != -1) return;
        for (const char* word : words)
            if (ContainsText(caption, word)) {
                role = value;
                return;
            }
    };
    set(RcvdCallColumn, column, {"RcvdCall"});
    set(RcvdCall, sub, {"RcvdCall"});
    set(SentQth, sub, {"SentQTH", "SentSPC", "SentGRID"});
    set(SentNumber, sub, {"SentNr", "SentNo.", "SentExch"});
    set(RcvdExchange, sub, {"RcvdQTH", "RcvdExch", "RcvdSPC", "RcvdSec"});
    set(Frequency, sub, {"KHz"});
    set(Mode, sub, {"Mode"});
}

// ---- the log values

namespace {

// The compact form's bytes of a value: below kWordCodes a word of the column's table; up to
// kLongValue a length of kWordCodes less; kLongValue a 4-byte length. The texts follow the lengths.
constexpr unsigned kWordCodes = 0xC0;
constexpr unsigned kLongValue = 0xFF;
constexpr size_t kCompactValues = 32;  // more values than that take the indexed form
constexpr size_t kWordLength = 15;     // a longer text is never a word

// The words of one column: the short texts it met first, each kept for as long as the program runs,
// so that a QSO's byte for it stays true. A word's place never moves once given.
struct TColumnWords {
    struct TWord {
        uint8_t Size;
        char Text[kWordLength];
    };
    // A word's code + 1, 0 for none: an open-addressed table of the words, at most three eighths
    // full, so that a text that is no word (a column of calls once its table is full) is known so
    // after a probe or two.
    static constexpr size_t kSlots = 512;
    uint8_t Slots[kSlots] = {};
    unsigned Count = 0;
    int Last = -1;  // the word met last: a column's next QSO most often holds it again
    TWord Words[kWordCodes];
};

// Every column's words. Only the making of values takes the lock: a value read was made before
// (on this thread, or handed over with the item), and so were the words it names.
struct TColumnTables {
    std::mutex Lock;
    std::atomic<TColumnWords*> Columns[kCompactValues] = {};
};

// Made before any code runs; the words it names are never freed, so that values read late at the
// program's end still find them.
constinit TColumnTables columnTables;

TColumnTables& Tables() { return columnTables; }

size_t SlotOf(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return (h ^ (h >> 15)) & (TColumnWords::kSlots - 1);
}

// The word of the text in the column, added while the column has room; -1 when it is none. The
// caller holds the lock.
int WordOf(TColumnTables& tables, size_t column, std::string_view text) {
    if (column >= kCompactValues || text.size() > kWordLength) return -1;
    TColumnWords* words = tables.Columns[column].load(std::memory_order_relaxed);
    if (words == nullptr) {
        words = new TColumnWords;
        tables.Columns[column].store(words, std::memory_order_release);
    }
    const auto same = [&text](const TColumnWords::TWord& word) {
        return word.Size == text.size() && (text.empty() || std::memcmp(word.Text, text.data(), text.size()) == 0);
    };
    if (words->Last >= 0 && same(words->Words[words->Last])) return words->Last;
    for (size_t slot = SlotOf(text);; slot = (slot + 1) & (TColumnWords::kSlots - 1)) {
        const unsigned held = words->Slots[slot];
        if (held == 0) {
            if (words->Count == kWordCodes) return -1;
            TColumnWords::TWord& word = words->Words[words->Count];
            word.Size = static_cast<uint8_t>(text.size());
            if (!text.empty()) std::memcpy(word.Text, text.data(), text.size());
            words->Slots[slot] = static_cast<uint8_t>(++words->Count);
            return words->Last = static_cast<int>(words->Count - 1);
        }
        if (same(words->Words[held - 1])) return words->Last = static_cast<int>(held - 1);
    }
}

inline std::string_view Word(size_t column, unsigned code) {
    const TColumnWords* words = Tables().Columns[column].load(std::memory_order_acquire);
    const TColumnWords::TWord& word = words->Words[code];
    return std::string_view(word.Text, word.Size);
}

// The text at `at` of n bytes, or of the 4-byte length before it when it is long, and the byte
// after it.
inline std::string_view TextAt(const char*& at, size_t n, bool isLong) {
    if (isLong) {
        uint32_t long_n;
        std::memcpy(&long_n, at, sizeof long_n);
        at += sizeof long_n;
        n = long_n;
    }
    const std::string_view text(at, n);
    at += n;
    return text;
}

// The compact form's value at `at` in the column, and the byte after it.
inline std::string_view CompactValue(const char*& at, size_t column) {
    const unsigned b = static_cast<unsigned char>(*at++);
    if (b < kWordCodes) return Word(column, b);
    return TextAt(at, b - kWordCodes, b == kLongValue);
}

// The byte after the compact form's value at `at`.
inline const char* PastCompactValue(const char* at) {
    const unsigned b = static_cast<unsigned char>(*at++);
    if (b < kWordCodes) return at;
    if (b < kLongValue) return at + (b - kWordCodes);
    uint32_t n;
    std::memcpy(&n, at, sizeof n);
    return at + sizeof n + n;
}

size_t CompactLength(std::string_view value) {
    return value.size() < kLongValue - kWordCodes ? 1 + value.size() : 1 + sizeof(uint32_t) + value.size();
}

// The id's bytes in the compact form: its first byte 0 for none; 1 to kIdDigits that many digits,
// two to a byte; kIdDigitsAndOne more those digits and one byte after them ("12A"); kIdText + n a
// text of n bytes (n below kIdLongText - kIdText); kIdLongText a 4-byte length and the text.
constexpr unsigned kIdDigits = 0x1F, kIdDigitsAndOne = 0x20, kIdText = 0x40, kIdLongText = 0x7F;

size_t LeadingDigits(std::string_view id) {
    size_t n = 0;
    while (n < id.size() && id[n] >= '0' && id[n] <= '9') ++n;
    return n;
}

// The leading digits of an id packed two to a byte, 0 when the id is held as a text.
size_t PackedDigits(std::string_view id) {
    const size_t digits = LeadingDigits(id);
    return digits >= 1 && digits <= kIdDigits && digits + 1 >= id.size() ? digits : 0;
}

size_t IdLength(std::string_view id, size_t packed) {
    if (id.empty()) return 1;
    if (packed > 0) return 1 + (packed + 1) / 2 + (id.size() - packed);
    return id.size() < kIdLongText - kIdText ? 1 + id.size() : 1 + sizeof(uint32_t) + id.size();
}

char* PutId(char* at, std::string_view id, size_t packed) {
    if (id.empty()) {
        *at++ = 0;
        return at;
    }
    if (packed > 0) {
        const bool more = id.size() > packed;
        *at++ = static_cast<char>((more ? kIdDigitsAndOne : 0) + packed);
        for (size_t k = 0; k < packed; k += 2) {
            const unsigned low = static_cast<unsigned>(id[k] - '0');
            const unsigned high = k + 1 < packed ? static_cast<unsigned>(id[k + 1] - '0') : 0;
            *at++ = static_cast<char>(low | (high << 4));
        }
        if (more) *at++ = id.back();
        return at;
    }
    if (id.size() < kIdLongText - kIdText) {
        *at++ = static_cast<char>(kIdText + id.size());
    } else {
        *at++ = static_cast<char>(kIdLongText);
        const auto n = static_cast<uint32_t>(id.size());
        std::memcpy(at, &n, sizeof n);
        at += sizeof n;
    }
    std::memcpy(at, id.data(), id.size());
    return at + id.size();
}

// Adds the id at `at` to out and gives the byte after it.
const char* ReadId(const char* at, std::string* out) {
    const unsigned b = static_cast<unsigned char>(*at++);
    if (b == 0) return at;
    if (b < kIdText) {
        const size_t digits = b & kIdDigits;
        const bool more = (b & kIdDigitsAndOne) != 0;
        if (out != nullptr) {
            char text[kIdDigits + 2];
            for (size_t k = 0; k < digits; k += 2) {
                const unsigned pair = static_cast<unsigned char>(at[k / 2]);
                text[k] = static_cast<char>('0' + (pair & 0xF));
                text[k + 1] = static_cast<char>('0' + (pair >> 4));
            }
            if (more) text[digits] = at[(digits + 1) / 2];
            out->append(text, digits + (more ? 1 : 0));
        }
        return at + (digits + 1) / 2 + (more ? 1 : 0);
    }
    const std::string_view text = TextAt(at, b - kIdText, b == kIdLongText);
    if (out != nullptr) out->append(text);
    return at;
}

}  // namespace

const char* TLogValues::Data() const {
    if (!OnHeap()) return bytes_;
    const char* block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
}

size_t TLogValues::DataSize() const {
    if (!OnHeap()) return form_;
    uint32_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
}

char* TLogValues::Reserve(size_t n, bool indexed) {
    Reset();
    if (!indexed && n <= kInPlace) {
        form_ = static_cast<uint8_t>(n);
        return bytes_;
    }
    char* block = new char[n];
    const auto size = static_cast<uint32_t>(n);
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + sizeof(char*), &size, sizeof size);
    form_ = indexed ? kIndexedOnHeap : kCompactOnHeap;
    return block;
}

void TLogValues::Reset() {
    if (OnHeap()) delete[] Data();
    form_ = kNone;
}

void TLogValues::CopyFrom(const TLogValues& other) {
    if (!other.OnHeap()) {
        std::memcpy(bytes_, other.bytes_, other.form_);
        form_ = other.form_;
        return;
    }
    char* block = Reserve(other.DataSize(), other.form_ == kIndexedOnHeap);
    std::memcpy(block, other.Data(), other.DataSize());
}

void TLogValues::TakeFrom(TLogValues& other) noexcept {
    std::memcpy(bytes_, other.bytes_, kInPlace);
    form_ = other.form_;
    other.form_ = kNone;
}

TLogValues& TLogValues::operator=(const TLogValues& other) {
    if (this == &other) return *this;
    if (!HoldsId() && !other.HoldsId()) {
        Reset();
        CopyFrom(other);
        return *this;
    }
    std::vector<std::string_view> views;
    views.reserve(other.size());
    other.ForEachView([&views](std::string_view value) { views.push_back(value); });
    Build(views);
    return *this;
}

TLogValues& TLogValues::operator=(TLogValues&& other) noexcept {
    if (this == &other) return *this;
    if (!HoldsId() && !other.HoldsId()) {
        Reset();
        TakeFrom(other);
        return *this;
    }
    return *this = static_cast<const TLogValues&>(other);
}

size_t TLogValues::NumberAt(size_t slot) const {
    const char* at = Data() + 1 + slot * Width();
    if (Width() == 1) return static_cast<unsigned char>(*at);
    if (Width() == 2) {
        uint16_t n;
        std::memcpy(&n, at, sizeof n);
        return n;
    }
    uint32_t n;
    std::memcpy(&n, at, sizeof n);
    return n;
}

std::string_view TLogValues::IndexedView(size_t i) const {
    const size_t begin = i == 0 ? 0 : EndAt(i - 1);
    return std::string_view(Data() + TextsAt() + begin, EndAt(i) - begin);
}

size_t TLogValues::size() const {
    if (form_ == kNone) return 0;
    if (form_ == kIndexedOnHeap) return CountAt() - 1;
    return static_cast<unsigned char>(Data()[0]);
}

const char* TLogValues::FirstValue() const { return ReadId(Data() + 1, nullptr); }

bool TLogValues::HoldsId() const {
    if (form_ == kNone) return false;
    if (form_ == kIndexedOnHeap) return !IndexedView(0).empty();
    return Data()[1] != 0;
}

std::string TLogValues::Id() const {
    std::string id;
    AppendId(id);
    return id;
}

void TLogValues::AppendId(std::string& out) const {
    if (form_ == kNone) return;
    if (form_ == kIndexedOnHeap) out.append(IndexedView(0));
    else ReadId(Data() + 1, &out);
}

void TLogValues::SetId(std::string_view id) {
    std::vector<std::string_view> views;
    views.reserve(size());
    ForEachView([&views](std::string_view value) { views.push_back(value); });
    BuildWith(id, views);
}

std::string_view TLogValues::View(size_t i) const {
    if (form_ == kIndexedOnHeap) return IndexedView(i + 1);
    const char* at = FirstValue();
    for (size_t k = 0; k < i; ++k) at = PastCompactValue(at);
    return CompactValue(at, i);
}

template <class F>
void TLogValues::ForEachView(F&& f) const {
    if (form_ == kNone) return;
    const size_t count = size();
    if (form_ == kIndexedOnHeap) {
        for (size_t i = 0; i < count; ++i) f(IndexedView(i + 1));
        return;
    }
    const char* at = FirstValue();
    for (size_t i = 0; i < count; ++i) f(CompactValue(at, i));
}

std::vector<std::string> TLogValues::ToVector() const {
    std::vector<std::string> values;
    values.reserve(size());
    ForEachView([&values](std::string_view value) { values.emplace_back(value); });
    return values;
}

void TLogValues::AppendJoined(std::string& out, char separator) const {
    bool first = true;
    ForEachView([&](std::string_view value) {
        if (!first) out += separator;
        out.append(value);
        first = false;
    });
}

bool operator==(const TLogValues& a, const TLogValues& b) {
    if (a.size() != b.size()) return false;
    std::vector<std::string_view> values;
    values.reserve(a.size());
    a.ForEachView([&values](std::string_view value) { values.push_back(value); });
    size_t i = 0;
    bool same = true;
    b.ForEachView([&](std::string_view value) { same = same && values[i++] == value; });
    return same;
}

void TLogValues::Build(std::span<const std::string_view> values) {
    if (!HoldsId()) {
        BuildWith({}, values);
        return;
    }
    // The values may be views into this block; the id is copied out of it first.
    const std::string id = Id();
    BuildWith(id, values);
}

void TLogValues::BuildWith(std::string_view id, std::span<const std::string_view> values) {
    if (values.empty() && id.empty()) {
        Reset();
        return;
    }
    if (values.size() > kCompactValues) {
        BuildIndexed(id, values);
        return;
    }
    int words[kCompactValues];
    {
        TColumnTables& tables = Tables();
        const std::lock_guard<std::mutex> hold(tables.Lock);
        for (size_t i = 0; i < values.size(); ++i) words[i] = WordOf(tables, i, values[i]);
    }
    const size_t packed = PackedDigits(id);
    size_t size = 1 + IdLength(id, packed);
    for (size_t i = 0; i < values.size(); ++i) size += words[i] >= 0 ? 1 : CompactLength(values[i]);
    // The id and the values may be views into this item's own block: they are written into a new one
    // first.
    TLogValues built;
    char* at = built.Reserve(size, false);
    *at++ = static_cast<char>(values.size());
    at = PutId(at, id, packed);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view value = values[i];
        if (words[i] >= 0) {
            *at++ = static_cast<char>(words[i]);
            continue;
        }
        if (value.size() < kLongValue - kWordCodes) {
            *at++ = static_cast<char>(kWordCodes + value.size());
        } else {
            *at++ = static_cast<char>(kLongValue);
            const auto n = static_cast<uint32_t>(value.size());
            std::memcpy(at, &n, sizeof n);
            at += sizeof n;
        }
        if (!value.empty()) std::memcpy(at, value.data(), value.size());
        at += value.size();
    }
    Reset();
    TakeFrom(built);
}

void TLogValues::BuildIndexed(std::string_view id, std::span<const std::string_view> values) {
    // The id is the block's first value.
    const size_t count = values.size() + 1;
    const auto valueAt = [&](size_t i) { return i == 0 ? id : values[i - 1]; };
    size_t total = id.size();
    for (std::string_view value : values) total += value.size();
    const size_t width = total <= 0xFF && count <= 0xFF ? 1 : total <= 0xFFFF && count <= 0xFFFF ? 2 : 4;
    const size_t size = 1 + width * (count + 1) + total;
    TLogValues built;
    char* block = built.Reserve(size, true);
    block[0] = static_cast<char>(width);
    auto put = [block, width](size_t slot, size_t n) {
        char* at = block + 1 + slot * width;
        if (width == 1) {
            *at = static_cast<char>(n);
        } else if (width == 2) {
            const auto v = static_cast<uint16_t>(n);
            std::memcpy(at, &v, sizeof v);
        } else {
            const auto v = static_cast<uint32_t>(n);
            std::memcpy(at, &v, sizeof v);
        }
    };
    put(0, count);
    size_t end = 0;
    char* texts = block + 1 + width * (count + 1);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view value = valueAt(i);
        if (!value.empty()) std::memcpy(texts + end, value.data(), value.size());
        end += value.size();
        put(i + 1, end);
    }
    Reset();
    TakeFrom(built);
}

void TLogValues::Set(size_t i, std::string_view value) {
    std::vector<std::string> copies = ToVector();  // the value may be a view into this block
    copies[i] = std::string(value);
    assign(copies.begin(), copies.end());
}

void TLogValues::push_back(std::string_view value) {
    std::vector<std::string> copies = ToVector();
    copies.emplace_back(value);
    assign(copies.begin(), copies.end());
}

void TLogValues::resize(size_t n) {
    std::vector<std::string> copies = ToVector();
    copies.resize(n);
    assign(copies.begin(), copies.end());
}

void TLogList::SetCaptions(const std::vector<std::string>& captions) {
    Captions = captions;
    Roles.Reset();
    for (size_t i = 0; i < Captions.size(); ++i) Roles.Note(Captions[i], static_cast<int>(i));
}

std::string TLogList::HeaderLine() const {
    std::string line = "HDR:";
    for (const std::string& caption : Captions) line += caption + " ";
    return line;
}

std::string TLogList::QsoLine(const TLogItem& item) {
    std::string line;
    AppendQsoLine(item, line);
    line.pop_back();
    return line;
}

void TLogList::AppendQsoLine(const TLogItem& item, std::string& out) {
    out += "QSO:";
    item.AppendId(out);
    out += ' ';
    item.SubItems.AppendJoined(out, ' ');
    out += '\n';
}

bool TLogList::ParseQsoLine(std::string_view line, TLogItem& item) {
    const size_t marker = line.find("QSO:");
    const size_t colon = marker != std::string_view::npos ? marker + 3 : line.find(':');
    if (colon == std::string_view::npos) return false;
    // The words are taken as views of the line: the values go into the item's one block at once.
    static const TByteSet blanks(" \t");
    std::vector<std::string_view> words;
    words.reserve(kUsualWordCount);
    ForEachWord(line.substr(colon + 1), blanks, [&words](std::string_view word) { words.push_back(word); });
    if (words.empty()) return false;
    item.Assign(words.front(), std::span<const std::string_view>(words).subspan(1));
    return true;
}

}  // namespace tovra::logging
