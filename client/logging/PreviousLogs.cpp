// Previous-log import, the logging time stamp, the extended log and the log's positions.
#include "client/logging/PreviousLogs.h"

#include <sys/stat.h>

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

// A file as a reading found it.
struct TFileState {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = -1;
    int64_t ModifiedNs = 0;
    bool operator==(const TFileState&) const = default;
};

std::optional<TFileState> FileStateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TFileState{st.st_dev, st.st_ino, st.st_size,
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct TReading {
    std::string Path;
    uint64_t Number = 0;
    std::optional<TFileState> State;  // none: never found unchanged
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

uint64_t PreviousLogReadings() { return Readings().Count; }

bool ReadLastAndUnchanged(const std::vector<std::string>& paths, uint64_t since) {
    const std::deque<TReading>& recent = Readings().Recent;
    if (paths.empty() || paths.size() > recent.size()) return false;
    const size_t first = recent.size() - paths.size();
    for (size_t i = 0; i < paths.size(); ++i) {
        const TReading& reading = recent[first + i];
        if (reading.Number <= since || reading.Path != paths[i]) return false;
        const std::optional<TFileState> now = FileStateOf(paths[i]);
        if (!now || !reading.State || !(*now == *reading.State)) return false;
    }
    return true;
}

std::optional<std::string> PreviousLogRecord(const std::string& line, bool exchangeWanted) {
    if (Trim(line).empty()) return std::nullopt;
    for (const char* key : HeaderKeys)
        if (ContainsText(line, key)) return std::nullopt;
    if (line.find_first_of("@+()") != std::string::npos) return std::nullopt;

    std::string piece = line;
    const size_t eor = piece.find("<EOR>");
    if (eor != std::string::npos) piece.resize(eor);
    std::string text(piece.size() + 1, '\0');
    strfcns::BlankPunctuation(piece.c_str(), text.data());
    text.resize(piece.size());
    // Tested only once the field markers are blanked, so that an ADIF record's "<call:5>K4ABC" counts.
    if (!strfcns::HasCallSign(text.c_str())) return std::nullopt;

    // Application-defined ADIF fields ("APP_LOGGER_X") can look like calls; they are never the call.
    std::vector<std::string> callWords;
    for (std::string& word : SplitWords(text))
        if (!ContainsText(word, "APP_")) callWords.push_back(std::move(word));
    char last[64] = {};
    strfcns::ExtractLastCallSign(JoinWords(callWords).c_str(), last);
    char leading[64] = {};
    strfcns::CopyLeadingCallChars(last, leading, '\0', sizeof leading - 1);
    const std::string call = leading;
    if (call.empty()) return std::nullopt;

    std::string record = "0,20,CW," + call + ",";
    if (exchangeWanted) {
        const std::string tail = text.substr(text.find(call));
        std::vector<std::string> words;
        for (std::string& word : SplitWords(tail))
            if (!ContainsText(word, "APP_")) words.push_back(std::move(word));
        const std::string joined = JoinWords(words);
        const size_t keep = std::min<size_t>(20, tail.size());
        record += joined.size() > keep ? joined.substr(joined.size() - keep) : joined;
    }
    return record;
}

TPreviousLogImport ImportPreviousLog(const std::string& path, bool exchangeWanted, ILogHost& host) {
    TPreviousLogImport result;
    std::vector<std::string> lines;
    const std::optional<TFileState> state = FileStateOf(path);
    if (!FileIsReadable(path) || !ReadLines(path, lines)) {
        ShowMessage(" Could not find requested file " + path);
        return result;
    }
    result.Readable = true;
    // Taken before the reading: a file that grows meanwhile is found changed at the next look.
    TReadings& readings = Readings();
    readings.Recent.push_back(TReading{path, ++readings.Count, state});
    if (readings.Recent.size() > TReadings::Kept) readings.Recent.pop_front();
    for (const std::string& line : lines) {
        std::optional<std::string> record = PreviousLogRecord(line, exchangeWanted);
        if (!record) continue;
        host.WriteActivityLog(Cut(line, 100));
        host.UpdateExchangeInfoFromCSV(*record);
        ++result.Records;
    }
    host.FillWorkedCallsList();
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
