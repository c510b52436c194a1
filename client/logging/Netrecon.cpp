// The reconciliation queue, the server's reconciliation records, their order and the merge.
#include "client/logging/Netrecon.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Netprotocol.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace tovra::logging {

namespace {

constexpr char kReconMarker[] = ";RECON:";

bool AllDigits(const std::string& text) { return strfcns::IsAllDigits(text.c_str()); }

// "mm/dd/yyyy hhnnss" as a date and time; false when the text has another form.
bool ParseRecordTime(std::string_view text, TDateTime& result) {
    const std::string t = Trim(text);
    if (t.size() != 17 || t[2] != '/' || t[5] != '/' || t[10] != ' ') return false;
    const std::string digits = t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 4) + t.substr(11, 6);
    if (!AllDigits(digits)) return false;
    auto number = [&](size_t at, size_t n) { return std::atoi(digits.substr(at, n).c_str()); };
    TDateTime date, time;
    if (!TryEncodeDate(number(4, 4), number(0, 2), number(2, 2), date)) return false;
    if (!TryEncodeTime(number(8, 2), number(10, 2), number(12, 2), 0, time)) return false;
    result = CombineDateTime(date, time);
    return true;
}

// The leading digits of a key as a number (0 when there are none). A peer's key is outside text: a
// number too long for a long reads as the largest one.
long KeyNumber(std::string_view key) {
    constexpr long kLargest = std::numeric_limits<long>::max();
    long n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') break;
        n = n > (kLargest - (c - '0')) / 10 ? kLargest : n * 10 + (c - '0');
    }
    return n;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The QSO's date and time words ("yyyy-mm-dd" and "hhnn" or "hhnnss") as one comparable text.
std::string QsoTimeOfLine(std::string_view line) {
    const std::vector<std::string> words = SplitWords(line, " ");
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& d = words[i];
        if (d.size() != 10 || d[4] != '-' || d[7] != '-') continue;
        std::string t = words[i + 1];
        if (!AllDigits(t) || (t.size() != 4 && t.size() != 6)) continue;
        if (t.size() == 4) t += "00";
        return d + " " + t;
    }
    return {};
}

}  // namespace

std::string ReconQueueLine(TDateTime localNow, std::string_view record) {
    if (!record.empty() && record.front() == ';') record.remove_prefix(1);
    return Cut(std::string(kReconMarker) + FormatDateTime("mm/dd/yyyy hhnnss", localNow) + ":" +
                   NeutralizePayload(record),
               kReconLineLength);
}

std::vector<std::string> ReconQueueRecords(const std::string& queueFile) {
    std::vector<std::string> lines, records;
    if (!ReadLines(queueFile, lines)) return records;
    for (const std::string& line : lines)
        if (line.find(kReconMarker) != std::string::npos) records.push_back(Cut(line, kReconLineLength));
    return records;
}

std::string RecordOfQueueLine(std::string_view line) {
    const size_t marker = line.find(kReconMarker);
    if (marker == std::string_view::npos) return {};
    // The time holds no ":"; the record begins after the ":" that ends it.
    const size_t timeEnd = line.find(':', marker + std::char_traits<char>::length(kReconMarker));
    if (timeEnd == std::string_view::npos) return {};
    std::string_view record = line.substr(timeEnd + 1);
    while (!record.empty() && (record.back() == '\r' || record.back() == '\n')) record.remove_suffix(1);
    return std::string(record);
}

bool ServerReconLine(std::string_view record, std::string& line) {
    // Fields may be empty ("::"), so the split keeps them.
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = record.find(':', start);
        fields.emplace_back(record.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (fields.size() < 5) return false;
    line = Cut(Cut(fields[1], kReconLineLength) + ":" + fields[2] + ":" + fields[3] + ":" + fields[4],
               kReconLineLength);
    return true;
}

bool ParseSortQso(std::string_view line, TSortQso& record) {
    // source:mm/dd/yyyy hhnnss:KEYWORD:payload (the time holds no ":").
    const size_t a = line.find(':');
    if (a == std::string_view::npos) return false;
    const size_t b = line.find(':', a + 1);
    if (b == std::string_view::npos) return false;
    const size_t c = line.find(':', b + 1);
    if (c == std::string_view::npos) return false;
    record = TSortQso();
    const std::string source = Trim(line.substr(0, a));
    if (!source.empty()) record.Source = Cut(source, 19);
    if (!ParseRecordTime(line.substr(a + 1, b - a - 1), record.RecordTime)) return false;
    record.Keyword = Cut(Trim(line.substr(b + 1, c - b - 1)), 19);
    record.Payload = std::string(line.substr(c + 1));
    record.LogLine = Cut("QSO:" + record.Payload, 150);
    const std::vector<std::string> words = SplitWords(record.Payload, " ");
    record.QsoKey = words.empty() ? std::string() : Cut(words[0], 5);
    record.QsoTime = QsoTimeOfLine(record.Payload);
    return true;
}

int CompareReconRecordsByTime(const TSortQso& a, const TSortQso& b) {
    if (a.RecordTime.Val < b.RecordTime.Val) return -1;
    if (a.RecordTime.Val > b.RecordTime.Val) return 1;
    return Sign(CompareTextAscii(Cut(a.Source, 19), Cut(b.Source, 19)));
}

int CompareSortQsoByQsoTime(const TSortQso& a, const TSortQso& b) {
    if (const int byTime = Sign(a.QsoTime.compare(b.QsoTime)); byTime != 0) return byTime;
    const long na = KeyNumber(a.QsoKey), nb = KeyNumber(b.QsoKey);
    if (na != nb) return na < nb ? -1 : 1;
    const std::string ra(a.QsoKey.rbegin(), a.QsoKey.rend()), rb(b.QsoKey.rbegin(), b.QsoKey.rend());
    return Sign(CompareTextAscii(ra, rb));
}

TMergeQsos::TMergeQsos(std::string log, std::string scratchFile, std::vector<TSortQso> records,
                       const std::string& contestName, TMergeTarget target)
    : log_(std::move(log)), scratchFile_(std::move(scratchFile)), records_(std::move(records)), target_(target) {
    if (target_ == TMergeTarget::ActivityLog) {
        const TDateTime now = NowLocal();
        merged_.push_back(FormatDateTime("mm/dd/yyyy hhnnss", now) + ":Server:TovraServer activity log created for " +
                          contestName + " on " + FormatDateTime("mmm-dd-yyyy hhnnss", now));
    }
    RewriteLinesWhole(scratchFile_, merged_);
}

bool TMergeQsos::ReadsAsQso(const std::string& line, TSortQso& qso) const {
    if (target_ == TMergeTarget::ActivityLog) return ContainsText(line, "QSO:") && ParseSortQso(line, qso);
    if (line.rfind("QSO:", 0) != 0) return false;
    qso = TSortQso();
    qso.Payload = line.substr(4);
    qso.LogLine = line;
    const std::vector<std::string> words = SplitWords(qso.Payload, " ");
    qso.QsoKey = words.empty() ? std::string() : Cut(words[0], 5);
    qso.QsoTime = QsoTimeOfLine(qso.Payload);
    return true;
}

bool TMergeQsos::Merge() {
    std::vector<std::string> lines;
    ReadLines(log_, lines);
    // A log view file lists each QSO once: the ids it holds, and those placed, are not put again.
    std::set<std::string> ids;
    const bool once = target_ == TMergeTarget::LogView;
    if (once)
        for (const std::string& line : lines)
            if (line.rfind("QSO:", 0) == 0) ids.insert(UpperCase(QsoIdOfLine(line)));
    // A team QSO whose call this log can not hold stays out: the next resume would take it out again.
    int callColumn = -1;
    if (once)
        for (const std::string& line : lines) {
            if (line.rfind("HDR:", 0) != 0) continue;
            const std::vector<std::string> captions = SplitWords(std::string_view(line).substr(4), " ");
            for (size_t c = 0; c < captions.size() && callColumn < 0; ++c)
                if (captions[c].find("RcvdCall") != std::string::npos) callColumn = static_cast<int>(c);
        }
    auto place = [&](const TSortQso& record) {
        if (callColumn >= 0) {
            const std::vector<std::string> words = SplitWords(record.Payload, " ");
            if (callColumn < static_cast<int>(words.size()) && !strfcns::IsLogCall(words[callColumn].c_str())) return;
        }
        if (once) {
            const std::string id = UpperCase(TeamRecordId("LOG_QSO:" + record.Payload));
            if (!id.empty() && !ids.insert(id).second) return;
        }
        merged_.push_back(record.LogLine);
    };
    size_t next = 0;  // the first record not placed yet
    for (const std::string& line : lines) {
        TSortQso own;
        if (ReadsAsQso(line, own)) {
            // Records that sort before this line go in front of it; one that sorts equal follows it.
            while (next < records_.size() && CompareSortQsoByQsoTime(records_[next], own) < 0) place(records_[next++]);
        }
        merged_.push_back(line);
    }
    while (next < records_.size()) place(records_[next++]);
    return RewriteLinesWhole(scratchFile_, merged_);
}

std::string TMergeQsos::CopyBack() {
    std::string copy;
    if (FileExists(log_)) {
        copy = UniqueFilePath(ChangeFileExt(log_, "") + "_PreMerge" + ExtractFileExt(log_));
        if (!CopyFileVerified(log_, copy)) return {};
    }
    std::vector<std::string> merged;
    if (!ReadLines(scratchFile_, merged) || !RewriteLinesWhole(log_, merged)) return {};
    return copy.empty() ? log_ : copy;
}

}  // namespace tovra::logging
