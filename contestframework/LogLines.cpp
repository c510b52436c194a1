// "QSO:" line recognisers and pickers (see LogLines.h).
#include "contestframework/LogLines.h"

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
constexpr std::string_view kPickerSeparators = ": ";

bool HoldsQso(std::string_view line) { return line.find("QSO:") != std::string_view::npos; }
bool IsModeWord(std::string_view s) { return SameText(s, "CW") || SameText(s, "PH") || SameText(s, "RY"); }
bool HoldsDash(std::string_view s) { return s.find('-') != std::string_view::npos; }

// Each line of the file's text until f answers false, as views into the text read once: a long log
// costs no string per line. False when the file can't be read.
template <class F>
bool ForEachLineOfFile(const std::string& path, F f) {
    std::string text;
    if (!ReadFileText(path, text)) return false;
    ForEachTextLine(text, f);
    return true;
}

// The first line of the file that holds "QSO:"; false when the file can't be read or has none.
bool FirstQsoLine(const std::string& path, std::string& line) {
    bool found = false;
    ForEachLineOfFile(path, [&](std::string_view l) {
        if (!HoldsQso(l)) return true;
        line = std::string(l);
        found = true;
        return false;
    });
    return found;
}

std::string Field(const std::vector<std::string>& tokens, size_t index) {
    return index < tokens.size() ? tokens[index] : std::string();
}
}  // namespace

// The program's bands (30, 17 and 12 m among them), so that a record read back from a log line names
// the band the program gave the QSO when it was logged.
int BandOfFrequency(int kHz) {
    struct Edge { int below; int band; };
    static constexpr Edge edges[] = {{2000, 160},  {7000, 80},  {10000, 40}, {14000, 30}, {18000, 20}, {21000, 17},
                                     {24000, 15}, {28000, 12}, {50000, 10}, {144000, 6}};
    for (const auto& e : edges)
        if (kHz < e.below) return e.band;
    return 2;
}

namespace {
// The first words of a line between blanks, as views into it; the recognisers look at no more.
struct TFirstWords {
    static constexpr size_t kMost = 8;
    std::string_view Word[kMost];
    size_t Count = 0;

    explicit TFirstWords(std::string_view line) {
        static const TByteSet blank(" ");
        const size_t n = line.size();
        size_t i = 0;
        while (i < n && Count < kMost) {
            while (i < n && blank.Has(line[i])) ++i;
            const size_t start = i;
            while (i < n && !blank.Has(line[i])) ++i;
            if (i > start) Word[Count++] = line.substr(start, i - start);
        }
    }
};

bool IsLogViewWords(const TFirstWords& w) {
    const auto& t = w.Word;
    return w.Count >= 8 && HoldsQso(t[0]) && (SameText(t[2], "Left") || SameText(t[2], "Right")) &&
           IsAllDigits(t[3]) && IsModeWord(t[4]) && HoldsDash(t[5]) && IsAllDigits(t[6]) && IsCallSign(t[7]);
}
}  // namespace

bool IsLogViewQsoLine(std::string_view line) { return IsLogViewWords(TFirstWords(line)); }

bool IsCabrilloQsoLine(std::string_view line) {
    const TFirstWords w(line);
    const auto& t = w.Word;
    if (w.Count < 6) return false;
    return HoldsQso(t[0]) && IsAllDigits(t[1]) && (t[2] == "CW" || t[2] == "PH" || t[2] == "RY") && HoldsDash(t[3]) &&
           IsAllDigits(t[4]) && IsCallSign(t[5]);
}

bool LastQsoTimeOfLog(const std::string& path, TDateTime& at) {
    bool found = false;
    ForEachLineOfFile(path, [&](std::string_view line) {
        // Only a line that can hold a QSO is split at all.
        if (!HoldsQso(line)) return true;
        const TFirstWords words(line);
        if (!IsLogViewWords(words)) return true;
        // "yyyy-mm-dd" and "hhnnss" (or "hhnn"), the fifth and sixth words after "QSO:".
        static const TByteSet dash("-");
        std::string_view date[3];
        size_t parts = 0;
        ForEachWord(words.Word[5], dash, [&](std::string_view part) {
            if (parts < 3) date[parts] = part;
            ++parts;
        });
        const std::string_view time = words.Word[6];
        if (parts != 3 || time.size() < 4) return true;
        TDateTime day, clock;
        if (!TryEncodeDate(LeadingDigitsValue(date[0]), LeadingDigitsValue(date[1]), LeadingDigitsValue(date[2]), day) ||
            !TryEncodeTime(LeadingDigitsValue(time.substr(0, 2)), LeadingDigitsValue(time.substr(2, 2)), 0, 0, clock))
            return true;
        const TDateTime when(day.Val + clock.Val);
        if (!found || when.Val > at.Val) at = when;
        found = true;
        return true;
    });
    return found;
}

int LogLineFormat(std::string_view line) {
    if (IsLogViewQsoLine(line)) return lfLogView;
    if (IsCabrilloQsoLine(line)) return lfCabrillo;
    return lfUnknown;
}

bool IsLogViewFile(const std::string& path) {
    std::string line;
    return FirstQsoLine(path, line) && IsLogViewQsoLine(line);
}

bool IsCabrilloFile(const std::string& path) {
    std::string line;
    return FirstQsoLine(path, line) && IsCabrilloQsoLine(line);
}

std::string SentLocationOfLine(std::string_view line, int format) {
    return TokenAt(line, kPickerSeparators, format == lfCabrillo ? 7 : 10);
}

std::string SentCallOfLine(std::string_view line, int format) {
    return TokenAt(line, kPickerSeparators, format == lfCabrillo ? 5 : 8);
}

void CollectSentCounties(const std::string& path, TStringList& list, int format) {
    TStringList lines;
    if (!lines.LoadFromFile(path)) return;
    for (const auto& line : lines) {
        if (!HoldsQso(line)) continue;
        std::string location = Bounded(SentLocationOfLine(line, format), 6);
        if (!location.empty()) list.Add(location);
    }
}

bool ReadSentCallFromLog(const std::string& path, std::string& call, int format, int n) {
    if (format < 0) return false;
    std::string line;
    if (FirstQsoLine(path, line)) call = Bounded(SentCallOfLine(line, format), n);
    return true;
}

int FindSentCountyIndex(std::string_view line, const TStringList& list, int format) {
    const std::string location = SentLocationOfLine(line, format);
    if (location.empty()) return -1;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].find(location) != std::string::npos) return i;
    return -1;
}

std::string LogViewLineToCabrillo(std::string_view logViewLine, int n) {
    // Tokens counted from 1 as the column table has them: 5 kHz, 6 mode, 7 date, 8 time, 9.. exchanges.
    auto t = SplitTokens(logViewLine, kPickerSeparators);
    auto tok = [&](size_t oneBased) { return Field(t, oneBased - 1); };
    auto padded = [](const std::string& s, int keep, int width) {
        std::string f = Bounded(s, keep);
        f.resize(static_cast<size_t>(width), ' ');
        return f + " ";
    };
    std::string kHz = Bounded(tok(5), 5);
    kHz.insert(0, 5 - kHz.size(), ' ');
    std::string out = "QSO: " + kHz + " ";
    out += tok(6) + " ";
    out += tok(7) + " ";
    out += Bounded(tok(8), 4) + " ";
    out += padded(tok(9), 12, 14);
    out += padded(tok(10), 9, 10);
    out += padded(tok(11), 6, 7);
    out += padded(tok(12), 12, 14);
    out += padded(tok(13), 9, 10);
    out += padded(tok(14), 6, 7);
    return Bounded(out, n);
}

}  // namespace cfw
