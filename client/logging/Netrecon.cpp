// The reconciliation queue, the server's reconciliation records, their order and the merge.
#include "client/logging/Netrecon.h"

#include <algorithm>
#include <cstdlib>

#include "client/logging/LogText.h"
#include "client/logging/Netprotocol.h"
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

// The leading digits of a key as a number (0 when there are none).
long KeyNumber(std::string_view key) {
    long n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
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

bool MergeReconQsos(const std::string& logViewFile, const std::string& mergeDest, const std::vector<TSortQso>& qsos) {
    std::vector<std::string> lines;
    ReadLines(logViewFile, lines);
    std::vector<TSortQso> all;
    for (const std::string& line : lines) {
        if (line.rfind("QSO:", 0) != 0) continue;
        TSortQso own;
        own.Payload = line.substr(4);
        own.LogLine = line;
        const std::vector<std::string> words = SplitWords(own.Payload, " ");
        own.QsoKey = words.empty() ? std::string() : Cut(words[0], 5);
        own.QsoTime = QsoTimeOfLine(own.Payload);
        all.push_back(std::move(own));
    }
    // A team QSO whose call this log can not hold stays out: the next resume would take it out again.
    int callColumn = -1;
    for (const std::string& line : lines) {
        if (line.rfind("HDR:", 0) != 0) continue;
        const std::vector<std::string> captions = SplitWords(std::string_view(line).substr(4), " ");
        for (size_t c = 0; c < captions.size() && callColumn < 0; ++c)
            if (captions[c].find("RcvdCall") != std::string::npos) callColumn = static_cast<int>(c);
    }
    // A QSO the log holds already (the same id) is not added twice.
    for (const TSortQso& q : qsos) {
        if (callColumn >= 0) {
            const std::vector<std::string> words = SplitWords(q.Payload, " ");
            if (callColumn < static_cast<int>(words.size()) && !strfcns::IsLogCall(words[callColumn].c_str())) continue;
        }
        const std::string id = TeamRecordId("LOG_QSO:" + q.Payload);
        const bool known = std::any_of(all.begin(), all.end(), [&](const TSortQso& o) {
            return !id.empty() && SameText(TeamRecordId("LOG_QSO:" + o.Payload), id);
        });
        if (!known) all.push_back(q);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const TSortQso& a, const TSortQso& b) { return CompareSortQsoByQsoTime(a, b) < 0; });
    std::vector<std::string> out;
    // The merged file replaces the log view file, so it keeps that file's header line (its columns)
    // instead of an activity-log heading that the log's own checks would take for a bad line.
    for (const std::string& line : lines)
        if (line.rfind("HDR:", 0) == 0) out.push_back(line);
    for (const TSortQso& q : all) out.push_back(q.LogLine);
    return RewriteLinesWhole(mergeDest, out);
}

}  // namespace tovra::logging
