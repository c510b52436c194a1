// Previous-log import, the logging time stamp, the extended log and the log's positions.
#include "client/logging/PreviousLogs.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <set>

#include "strfcns/Strfcns.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

namespace {

constexpr const char* HeaderKeys[] = {"START-OF-LOG:", "CALLSIGN:", "CATEGORY:", "CATEGORY-ASSISTED:",
                                      "CLAIMED-SCORE:", "CLUB:", "CONTEST:", "CREATED-BY:", "ADDRESS:",
                                      "OPERATORS:", "SOAPBOX:"};

struct TReading {
    std::string Path;
    uint64_t Number = 0;
    std::optional<TFileStamp> State;  // none: never found unchanged
};
struct TReadings {
    uint64_t Count = 0;
    std::deque<TReading> Recent;  // the latest last
    static constexpr size_t Kept = 64;
};
TReadings& Readings() {
    static TReadings readings;
    return readings;
}

}  // namespace

std::optional<TFileStamp> FileStampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TFileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

uint64_t PreviousLogReadings() { return Readings().Count; }

bool ReadLastAndUnchanged(const std::vector<std::string>& paths, uint64_t since) {
    const std::deque<TReading>& recent = Readings().Recent;
    if (paths.empty() || paths.size() > recent.size()) return false;
    const size_t first = recent.size() - paths.size();
    for (size_t i = 0; i < paths.size(); ++i) {
        const TReading& reading = recent[first + i];
        if (reading.Number <= since || reading.Path != paths[i]) return false;
        const std::optional<TFileStamp> now = FileStampOf(paths[i]);
        if (!now || !reading.State || !(*now == *reading.State)) return false;
    }
    return true;
}

namespace {

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool IsFieldMark(char c) {
    static const TByteSet marks("\t,():<=>");
    return marks.Has(c);
}

bool IsCallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '?'; }

bool IsCallWord(std::string_view word) {
    if (word.size() < 3 || word.size() > 10) return false;
    char text[11];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    return strfcns::IsCallSign(text);
}

bool IsApplicationField(std::string_view word) { return word.find("APP_") != std::string_view::npos; }

// True when a Cabrillo header key is anywhere in the line. Every key ends with ":", so only the
// line's colons are looked behind: a log line has one or two, where searching for each key would
// walk the whole line once per key.
bool HoldsHeaderKey(std::string_view line) {
    for (size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
        const std::string_view before = line.substr(0, colon + 1);
        for (std::string_view key : HeaderKeys)
            if (before.ends_with(key)) return true;
    }
    return false;
}

// The record of one line into `record`, with `text` and `joined` as room for the work (kept between
// the lines of a file, so that a long log is read without a fresh allocation per line).
bool BuildRecord(std::string_view line, bool exchangeWanted, std::string& text, std::string& joined,
                 std::string& record) {
    if (IsBlankLine(line)) return false;
    if (HoldsHeaderKey(line)) return false;
    static const TByteSet refused("@+()");
    if (std::any_of(line.begin(), line.end(), [](char c) { return refused.Has(c); })) return false;

    std::string_view piece = line;
    if (const size_t eor = piece.find("<EOR>"); eor != std::string_view::npos) piece = piece.substr(0, eor);
    // The field marks become blanks (an ADIF record's "<call:5>K4ABC" gives the word K4ABC); a NUL ends
    // the line's text, what follows it only pads the exchange's tail.
    text.assign(piece);
    size_t end = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), '\0');
            end = i;
            break;
        }
        if (IsFieldMark(text[i])) text[i] = ' ';
    }
    const std::string_view plain(text.data(), end);

    // The call: the last word that reads as a call sign, application-defined ADIF fields
    // ("APP_LOGGER_X") left out as they can look like calls; then its leading call characters.
    std::string_view callWord;
    for (size_t stop = plain.size(); stop > 0 && callWord.empty();) {
        while (stop > 0 && plain[stop - 1] == ' ') --stop;
        size_t start = stop;
        while (start > 0 && plain[start - 1] != ' ') --start;
        const std::string_view word = plain.substr(start, stop - start);
        if (!word.empty() && !IsApplicationField(word) && IsCallWord(word)) callWord = word;
        stop = start;
    }
    size_t lead = 0;
    while (lead < callWord.size() && IsCallChar(callWord[lead])) ++lead;
    const std::string_view call = callWord.substr(0, lead);
    if (call.empty()) return false;

    record.assign("0,20,CW,");
    record.append(call);
    record += ',';
    if (exchangeWanted) {
        // The tail of the text from the call's first appearance, its words without the application
        // fields, at most as many characters as the tail had and 20.
        const std::string_view tail = std::string_view(text).substr(text.find(call));
        joined.clear();
        static const TByteSet blank(" ");
        ForEachWord(tail, blank, [&joined](std::string_view word) {
            if (IsApplicationField(word)) return;
            if (!joined.empty()) joined += ' ';
            joined.append(word);
        });
        const size_t keep = std::min<size_t>(20, tail.size());
        record.append(joined.size() > keep ? std::string_view(joined).substr(joined.size() - keep) : joined);
    }
    return true;
}

}  // namespace

std::optional<std::string> PreviousLogRecord(const std::string& line, bool exchangeWanted) {
    std::string text, joined, record;
    if (!BuildRecord(line, exchangeWanted, text, joined, record)) return std::nullopt;
    return record;
}

TPreviousLogReading ReadPreviousLog(const std::string& path, bool exchangeWanted) {
    TPreviousLogReading reading;
    reading.Path = path;
    reading.ExchangeWanted = exchangeWanted;
    // Taken before the reading: a file that grows meanwhile is found changed at the next look.
    reading.Stamp = FileStampOf(path);
    if (!FileIsReadable(path) || !ReadFileText(path, reading.Text)) {
        reading.Text.clear();
        return reading;
    }
    reading.Readable = true;
    const std::string& contents = reading.Text;
    std::string text, joined, record;
    // Line by line, each without its line end (and the carriage returns before it).
    for (size_t start = 0; start < contents.size();) {
        size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        size_t stop = end;
        while (stop > start && contents[stop - 1] == '\r') --stop;
        const std::string_view line(contents.data() + start, stop - start);
        const size_t lineStart = start;
        start = end + 1;
        if (!BuildRecord(line, exchangeWanted, text, joined, record)) continue;
        reading.Entries.push_back({lineStart, line.size(), reading.Records.size(), record.size()});
        reading.Records += record;
    }
    return reading;
}

TPreviousLogImport ImportPreviousLog(const std::string& path, bool exchangeWanted, ILogHost& host,
                                     const TPreviousLogImportOptions& options) {
    TPreviousLogImport result;
    const TPreviousLogReading* ahead = options.ReadAhead;
    const bool aheadHolds = ahead != nullptr && ahead->Readable && ahead->Path == path &&
                            ahead->ExchangeWanted == exchangeWanted && ahead->Stamp && FileIsReadable(path) &&
                            FileStampOf(path) == ahead->Stamp;
    TPreviousLogReading own;
    if (!aheadHolds) own = ReadPreviousLog(path, exchangeWanted);
    const TPreviousLogReading& reading = aheadHolds ? *ahead : own;
    if (!reading.Readable) {
        ShowMessage(" Could not find requested file " + path);
        return result;
    }
    result.Readable = true;
    TReadings& readings = Readings();
    readings.Recent.push_back(TReading{path, ++readings.Count, reading.Stamp});
    if (readings.Recent.size() > TReadings::Kept) readings.Recent.pop_front();
    std::string record;
    for (const TPreviousLogReading::TEntry& entry : reading.Entries) {
        const std::string_view line(reading.Text.data() + entry.LineStart, entry.LineLength);
        host.WriteActivityLog(std::string(line.substr(0, 100)));
        record.assign(reading.Records, entry.RecordStart, entry.RecordLength);
        host.UpdateExchangeInfoFromCSV(record);
        ++result.Records;
    }
    if (!host.WorkedCallsListCurrent()) host.FillWorkedCallsList();
    return result;
}

namespace {
constexpr const char* kGpsTimeMissing = "GPS time not available -- the PC clock (UTC) was used for the time stamp";
}

TDateTime LoggingDateTime(bool gpsSource, double offsetHours, ILogHost& host, bool* fromGps) {
    if (fromGps != nullptr) *fromGps = false;
    if (gpsSource && host.GpsInUse()) {
        std::string text;
        TDateTime gps;
        if (host.GetGPSDateTime(text) && TryParseStoredDateTime(text, gps)) {
            if (fromGps != nullptr) *fromGps = true;
            return gps;
        }
        host.WriteActivityLog(kGpsTimeMissing);
    }
    TDateTime now = strfcns::UtcNow();
    now.Val += offsetHours / 24.0;
    return now;
}

TLoggingTimeStamp FormatLoggingTimeStamp(bool gpsSource, int offsetHours, ILogHost& host, size_t n) {
    TLoggingTimeStamp stamp;
    const TDateTime time = LoggingDateTime(gpsSource, offsetHours, host, &stamp.FromGps);
    if (gpsSource && host.GpsInUse() && !stamp.FromGps) stamp.Warning = kGpsTimeMissing;
    stamp.Text = Cut(FormatDateTime("yyyy-mm-dd hhnnss ", time), n);
    return stamp;
}

std::string ReportOfMessage(const std::string& message) {
    std::string word;
    for (size_t i = 0; i <= message.size(); ++i) {
        const char c = i < message.size() ? UpCaseAscii(message[i]) : ' ';
        if (c != ' ' && c != '\t' && c != ':') {
            word += c;
            continue;
        }
        // A readability of 1-5 and a strength (and tone) of 1-9, "N" standing for a cut 9.
        bool report = word.size() == 2 || word.size() == 3;
        for (size_t k = 0; report && k < word.size(); ++k)
            report = k == 0 ? (word[k] >= '1' && word[k] <= '5') : ((word[k] >= '1' && word[k] <= '9') || word[k] == 'N');
        if (report) {
            for (char& d : word)
                if (d == 'N') d = '9';
            return word;
        }
        word.clear();
    }
    return {};
}

std::string FormatExtendedLogLine(const std::string& timeStamp, int bandMetres, const std::string& mode,
                                  const std::string& sentCheckText, const std::string& lastSentRst,
                                  const std::string& entryText) {
    return Cut("QSO:" + timeStamp + " " + std::to_string(bandMetres) + mode + " <SENT-FROM-RST>" +
                   Cut(sentCheckText, 30) + "-" + Cut(lastSentRst, 3) + " <QSO-ENTRY>" + entryText,
               200);
}

bool AppendExtendedLogLine(const std::string& path, const std::string& line) { return AppendLineDurable(path, line); }

std::vector<std::string> ListLogPositions(const std::string& logViewFile) {
    std::set<std::string> letters;
    std::vector<std::string> lines;
    ReadLines(logViewFile, lines);
    for (const std::string& line : lines) {
        if (!ContainsText(line, "QSO:")) continue;
        const std::string id = QsoIdOfLine(line);
        if (IsQsoId(id)) letters.insert(std::string(1, UpCaseAscii(id.back())));
    }
    return std::vector<std::string>(letters.begin(), letters.end());
}

}  // namespace tovra::logging
