// The GPS track log (selected items of GPS updates and QSOs) and the point log (one line per logged QSO
// with the station's position, in a column form that map programs import as a list of points).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

class TGPSLog {
public:
    enum : uint8_t { NONE = 0, EACHQSEPFILE = 1, EACHQMILES = 2, PERIODIC = 3, QSLREADY = 4 };
    // The column switches, in record order; items 3 and 4 share LatLong.
    enum TColumn {
        CpuDateTime, ZuluTime, LatLong, Speed, CalcHeading, ClDistance, CountyChange, ClClosingSpeed, ClName,
        QsoIdColumn, RcvdCallColumn, ColumnCount
    };

    TGPSLog(uint8_t logType, int periodSeconds, int miles, const std::string& fileName);

    // Splits the record at its commas; a track log (types 1-3) or the point log (type 4) decides what to write.
    void LogRecord(const std::string& record, const std::string& name, bool force);
    void NoteQso(const std::string& qsoId, const std::string& receivedCall, const std::string& county,
                 const std::string& frequency, const std::string& qsoMode);

    void SetStationCall(const std::string& text) { stationCall_ = text.substr(0, 30); }
    void SetCounty(const std::string& text) { county_ = text.substr(0, 4); }
    void SetGridSquare(const std::string& text) { gridSquare_ = text.substr(0, 6); }
    void SetBandAndMode(const std::string& band, const std::string& mode) {
        band_ = band.substr(0, 4);
        mode_ = mode.substr(0, 4);
    }
    bool IsEntryDue() const;
    float MilesSinceLastEntry() const;
    bool CanOpenLogFile() const;
    bool LogFileHasLines() const;

    uint8_t GetLogType() const { return logType_; }
    void SetLogType(uint8_t type) { logType_ = type; }
    int GetMiles() const { return miles_; }
    int GetPeriodSecs() const { return periodSeconds_; }
    const std::string& GetFileName() const { return fileName_; }
    void SetDefaultLog(bool on) { defaultLog_ = on; }
    bool IsDefaultLog() const { return defaultLog_; }
    void SetGridColumn(bool on) { gridColumn_ = on; }
    bool GetGridColumn() const { return gridColumn_; }
    void SetColumn(TColumn column, bool on) { columns_[column] = on; }
    bool GetColumn(TColumn column) const { return columns_[column]; }
    std::string PendingLine() const;

    // The clock of the entry times (the PC clock unless a test sets one).
    std::function<TDateTime()> Clock;
    // Told once when the file refuses a line; the lines wait for the next write.
    std::function<void(const std::string& message)> ReportFailure;

    friend std::ostream& operator<<(std::ostream& out, const TGPSLog& log);

private:
    struct TQso {
        std::string Id, Call, County, Frequency, Mode;
    };
    void LogTrackRecord(const std::vector<std::string>& items, bool force);
    void LogPointRecord(const std::string& record, const std::vector<std::string>& items, const std::string& name,
                        bool force);
    void TakePosition(const std::vector<std::string>& items, const std::string& line);
    std::string QsoColumns(const TQso& qso) const;
    // Appends every waiting line; false (lines kept) when the file cannot be written.
    bool WriteLines();
    void MarkWritten();

    uint8_t logType_;
    int miles_, periodSeconds_;
    TDateTime period_;
    std::string fileName_;
    std::string pendingLine_;
    std::vector<std::string> lines_;
    TQso slot_{"QSO ID", "Rcvd Call", "", "", ""};
    std::vector<TQso> waiting_;  // QSOs noted since the last record
    std::string band_, mode_, stationCall_, county_, gridSquare_;
    TDateTime lastEntryTime_ = 0;
    float lastLatitude_ = 0, lastLongitude_ = 0, latitude_ = 0, longitude_ = 0;
    bool gridColumn_ = false;
    std::array<bool, ColumnCount> columns_{};
    bool defaultLog_ = false;
    bool failureReported_ = false;
    mutable std::mutex lock_;  // the pending line and the current position
};

// The items of a record split at its commas; an empty item keeps its column, the text after a last comma is none.
std::vector<std::string> SplitGpsRecord(const std::string& record);
