// TGPSLog: the track log's and the point log's lines, appended by opening and closing the file each time.
#include "client/gps/Gpslog.h"

#include <cstdlib>
#include <fstream>
#include <ostream>

#include "contestframework/Geodesy.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace {

// Counts the text alone: WriteLines adds the CR and LF after it, so a full line takes 132 bytes in
// the file.
constexpr size_t kLineLength = 130;

// MarkWritten puts this text into slot_ after a successful write, so finding it there means no QSO
// was noted since the last entry.
bool IsSap(const std::string& text) { return UpperCase(text) == "SAP"; }

// Degrees of a "40.1000N" text; south and west count negative so distances across the equator or the
// prime meridian come out right.
bool DegreesOf(const std::string& text, float& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character that cannot belong to a number, so "40.1000N" gives 40.1
    // and the letter is looked for separately. Text without a leading number leaves out untouched.
    if (end == text.c_str()) return false;
    const bool negative = text.find_first_of("SsWw") != std::string::npos;
    out = static_cast<float>(negative ? -value : value);
    return true;
}

}  // namespace

std::vector<std::string> SplitGpsRecord(const std::string& record) {
    std::vector<std::string> items;
    size_t start = 0;
    // For "a,,b," the items are "a", "" and "b": after the last comma start equals the size and
    // the loop ends. An empty record gives no items.
    while (start < record.size()) {
        const size_t comma = record.find(',', start);
        if (comma == std::string::npos) {
            items.push_back(record.substr(start));
            break;
        }
        items.push_back(record.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

TGPSLog::TGPSLog(uint8_t logType, int periodSeconds, int miles, const std::string& fileName)
    : logType_(logType),
      miles_(miles),
      periodSeconds_(periodSeconds),
      period_(periodSeconds / 86400.0),
      fileName_(fileName.substr(0, 260)) {
    columns_.fill(true);
    // IsEntryDue and MarkWritten call the clock without checking it, so a replacement must not be
    // empty.
    Clock = [] { return NowLocal(); };
}

std::string TGPSLog::PendingLine() const {
    std::lock_guard<std::mutex> hold(lock_);
    return pendingLine_;
}

void TGPSLog::LogRecord(const std::string& record, const std::string& name, bool force) {
    const std::vector<std::string> items = SplitGpsRecord(record);
    if (logType_ == QSLREADY)
        LogPointRecord(record, items, name, force);
    else if (logType_ != NONE)
        LogTrackRecord(items, force);
}

void TGPSLog::TakePosition(const std::vector<std::string>& items, const std::string& line) {
    std::lock_guard<std::mutex> hold(lock_);
    pendingLine_ = line;
    // Both values are parsed into locals first, so a record with a good latitude and a bad
    // longitude cannot leave a mixed position.
    float latitude = 0, longitude = 0;
    // A record without both position items keeps the position of the one before.
    if (items.size() > 3 && DegreesOf(items[2], latitude) && DegreesOf(items[3], longitude)) {
        latitude_ = latitude;
        longitude_ = longitude;
    }
}

std::string TGPSLog::QsoColumns(const TQso& qso) const {
    std::string text;
    if (columns_[QsoIdColumn]) text += qso.Id + ",";
    if (columns_[RcvdCallColumn]) text += qso.Call;
    return text;
}

void TGPSLog::LogTrackRecord(const std::vector<std::string>& items, bool force) {
    static const TColumn kItemColumns[] = {CpuDateTime, ZuluTime,   LatLong,        LatLong, Speed,
                                           CalcHeading, ClDistance, ClClosingSpeed, ClName,  CountyChange};
    std::string line;
    for (size_t i = 0; i < items.size() && i < 10; ++i) {
        // A column switched off drops its comma too, so the later columns move left. LATLONG
        // governs two items, the latitude and the longitude.
        if (!columns_[kItemColumns[i]]) continue;
        line += items[i];
        if (i < 9) line += ",";
    }
    line = line.substr(0, kLineLength);
    // Must come before IsEntryDue, which measures the miles from the last entry to the position
    // stored here.
    TakePosition(items, line);
    // slot_ starts with the caption texts "QSO ID" and "Rcvd Call", so the first record is due in
    // any case. After a failed write slot_ is not reset to "SAP", which makes the next record due
    // as well.
    const bool due = !waiting_.empty() || !IsSap(slot_.Id) || force || IsEntryDue();
    if (!due) return;
    // Every QSO noted since the last record gets its own line.
    if (waiting_.empty()) waiting_.push_back(slot_);
    // A QSO noted once per county of a county line is one QSO here: the track has no county column.
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const TQso& qso = waiting_[i];
        if (i > 0 && qso.Id == waiting_[i - 1].Id && qso.Call == waiting_[i - 1].Call) continue;
        // The cap applies again after the QSO columns are added: with 125 characters of track
        // items only 5 of the QSO text remain.
        lines_.push_back((line + QsoColumns(qso)).substr(0, kLineLength));
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        pendingLine_ = lines_.back();
    }
    // The QSOs are now text in lines_, which outlives a failed write; keeping them here as well
    // would log them twice.
    waiting_.clear();
    if (WriteLines()) MarkWritten();
}

void TGPSLog::LogPointRecord(const std::string& record, const std::vector<std::string>& items,
                             const std::string& name, bool force) {
    // A forced record goes to the file by itself and unformatted. The waiting QSOs, the waiting
    // lines and the position stay as they were.
    if (force) {
        WriteFileAtomic(fileName_, record + "\r\n");
        return;
    }
    if (waiting_.empty()) return;
    auto item = [&items](size_t i) { return i < items.size() ? items[i].substr(0, 14) : std::string(); };
    const std::string when = items.empty() ? std::string() : items[0];
    std::string line;
    // One point per QSO: a QSO logged into several counties gives one line for each.
    for (const TQso& qso : waiting_) {
        std::string from = "From: " + stationCall_ + " " + qso.County;
        if (gridColumn_) from += " (" + gridSquare_ + ")";
        line = (name + "," + when + "," + from + ",To: " + qso.Call + " " + qso.Frequency + "KHz " + qso.Mode + "," +
                item(2) + "," + item(3))
                   .substr(0, kLineLength);
        lines_.push_back(line);
    }
    waiting_.clear();
    // Runs after the loop because it also stores the pending line, here the one of the last QSO.
    TakePosition(items, line);
    if (WriteLines()) MarkWritten();
}

void TGPSLog::NoteQso(const std::string& qsoId, const std::string& receivedCall, const std::string& county,
                      const std::string& frequency, const std::string& qsoMode) {
    const TQso qso{qsoId.substr(0, 7), receivedCall.substr(0, 30), county.substr(0, 6), frequency.substr(0, 6),
                   qsoMode.substr(0, 5)};
    slot_ = qso;
    county_ = qso.County;
    // Type EACHQSEPFILE writes the QSO at once, joined to the last pending line. The other types
    // hold it in waiting_ until LogRecord brings a position for it.
    if (logType_ != EACHQSEPFILE) {
        waiting_.push_back(qso);
        return;
    }
    std::string line;
    {
        std::lock_guard<std::mutex> hold(lock_);
        line = pendingLine_;
    }
    lines_.push_back((line + "," + QsoColumns(qso)).substr(0, kLineLength));
    if (WriteLines()) MarkWritten();
}

bool TGPSLog::WriteLines() {
    {
        std::ofstream out(fileName_, std::ios::binary | std::ios::app);
        for (const std::string& line : lines_) out << line << "\r\n";
        // One test covers both the open and the writes, because a stream that failed to open
        // ignores the output and stays failed. The inner block closes the file before
        // ReportFailure runs.
        if (out.flush()) {
            lines_.clear();
            return true;
        }
    }
    if (!failureReported_ && ReportFailure) ReportFailure("Could not write the GPS log " + fileName_);
    failureReported_ = true;
    return false;
}

void TGPSLog::MarkWritten() {
    lastEntryTime_ = Clock();
    {
        std::lock_guard<std::mutex> hold(lock_);
        lastLatitude_ = latitude_;
        lastLongitude_ = longitude_;
    }
    // The next line without a QSO carries this text in its QSO columns.
    slot_.Id = "SAP";
    slot_.Call = "SAP";
}

bool TGPSLog::IsEntryDue() const {
    switch (logType_) {
        case EACHQSEPFILE:
        case QSLREADY:
            return true;
        case EACHQMILES:
            // The last position starts at 0, 0, so a first fix far from there is due at once.
            return MilesSinceLastEntry() >= static_cast<float>(miles_);
        case PERIODIC:
            // Times count in days: 60 seconds is 60 / 86400, about 0.00069. lastEntryTime_ starts
            // at 0, which makes the first record due.
            return Clock() - lastEntryTime_ > period_;
        default:
            return false;
    }
}

float TGPSLog::MilesSinceLastEntry() const {
    // lock_ is not recursive, so neither this method nor IsEntryDue may be called while it is
    // held.
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<float>(
        cfw::HaversineMiles(lastLatitude_, lastLongitude_, latitude_, longitude_, cfw::kRoundEarthRadiusMiles));
}

bool TGPSLog::CanOpenLogFile() const {
    // Opening for reading does not create the file, so a log not yet written gives false.
    std::ifstream in(fileName_);
    return static_cast<bool>(in);
}

bool TGPSLog::LogFileHasLines() const {
    std::ifstream in(fileName_);
    std::string line;
    // A file holding just a line break counts as having a line; an empty one does not.
    return in && static_cast<bool>(std::getline(in, line));
}

std::ostream& operator<<(std::ostream& out, const TGPSLog& log) {
    static const char* const kTypes[] = {"NONE", "EACHQSEPFILE", "EACHQMILES", "PERIODIC", "QSLREADY"};
    static const char* const kKeys[] = {"CPUDATETIME", "ZULUTIME",       "LATLONG", "SPEED", "CALCHEADING", "CLDISTANCE",
                                        "COUNTYCHANGE", "CLCLOSINGSPEED", "CLNAME",  "QSOID", "RCVDCALL"};
    out << (log.defaultLog_ ? "DEFAULT_GPS_LOG_FILE=" : "GPS_LOG_FILE=") << log.fileName_ << "\r\n";
    if (log.logType_ <= TGPSLog::QSLREADY) out << "GPS_LOG_TYPE=" << kTypes[log.logType_] << "\r\n";
    out << "GPS_LOG_MILES=" << log.miles_ << "\r\n";
    out << "GPS_LOG_PERIODSECS=" << log.periodSeconds_ << "\r\n";
    // kKeys must keep the order of TColumn, since one index serves both.
    for (int i = 0; i < TGPSLog::ColumnCount; ++i)
        out << "GPS_LOG_" << kKeys[i] << "=" << (log.columns_[i] ? "YES" : "NO") << "\r\n";
    out << "GPS_LOG_GRIDSQUARE=" << (log.gridColumn_ ? "YES" : "NO") << "\r\n";
    return out;
}
