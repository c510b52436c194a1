// QSO ids, the check of a QSO line against its header, column roles and the log list's line forms.
#include "client/logging/LogViewLine.h"

#include <algorithm>
#include <cstring>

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

size_t TLogValues::NumberAt(size_t slot) const {
    const char* at = block_.get() + 1 + slot * Width();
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

std::string_view TLogValues::View(size_t i) const {
    const size_t texts = TextsAt();
    const size_t begin = i == 0 ? 0 : EndAt(i - 1);
    return std::string_view(block_.get() + texts + begin, EndAt(i) - begin);
}

void TLogValues::AppendJoined(std::string& out, char separator) const {
    if (!block_) return;
    const size_t count = CountAt();
    const char* texts = block_.get() + TextsAt();
    size_t begin = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = EndAt(i);
        if (i > 0) out += separator;
        out.append(texts + begin, end - begin);
        begin = end;
    }
}

std::string_view TLogValues::Block() const {
    if (!block_) return {};
    return std::string_view(block_.get(), TextsAt() + EndAt(CountAt() - 1));
}

std::unique_ptr<char[]> TLogValues::CopyOfBlock() const {
    const std::string_view block = Block();
    if (block.empty()) return nullptr;
    auto copy = std::make_unique_for_overwrite<char[]>(block.size());
    std::memcpy(copy.get(), block.data(), block.size());
    return copy;
}

void TLogValues::Build(const std::vector<std::string_view>& values) {
    if (values.empty()) {
        block_.reset();
        return;
    }
    size_t total = 0;
    for (std::string_view value : values) total += value.size();
    const size_t width = total <= 0xFF && values.size() <= 0xFF ? 1 : total <= 0xFFFF && values.size() <= 0xFFFF ? 2 : 4;
    const size_t size = 1 + width * (values.size() + 1) + total;
    auto block = std::make_unique_for_overwrite<char[]>(size);
    block[0] = static_cast<char>(width);
    auto put = [&block, width](size_t slot, size_t n) {
        char* at = block.get() + 1 + slot * width;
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
    put(0, values.size());
    size_t end = 0;
    char* texts = block.get() + 1 + width * (values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i) {
        if (!values[i].empty()) std::memcpy(texts + end, values[i].data(), values[i].size());
        end += values[i].size();
        put(i + 1, end);
    }
    // The new block is exactly as long as it needs to be; no spare capacity stays with the QSO.
    block_ = std::move(block);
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
    out += item.Id;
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
    item.Id = std::string(words.front());
    item.SubItems.assign(words.begin() + 1, words.end());
    return true;
}

}  // namespace tovra::logging
