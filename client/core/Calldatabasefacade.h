// TCallDatabaseFacade: the core's call database area. It holds the call database, the worked-calls
// list, the road of a logged QSO into the contest module and the call database, and the spelling
// status; the core is made of it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/InterfaceBinding.h"
#include "platform/core/TStringList.h"

using tovra::interfaces::TModuleBuffer;

class TDupeData;
class TSimilarCallIndex;
class TSpellStatusList;
class TTovraClientApp;

class TCallDatabaseFacade {
    // Held by pointer so that this header needs only its declaration; declared first, since the
    // reference WorkedCalls binds to it at construction.
    std::unique_ptr<TSimilarCallIndex> workedCalls_;

public:
    // ==== call database, logging a QSO, the scoring sequence of a log line and the spelling status.
    // ==== Defined in client/contesthost/Appunit_dupe.cpp, Scoring.cpp and Spellstatus_app.cpp.

    // -- call database: opened after the contest with the module's call data file
    bool OpenDupeData();
    void CloseDupeData();
    bool IsDupeOnBandMode(int side, const std::string& call, int band, const std::string& mode);
    // The dupe question on the other mode ("PH" for "CW", else "CW"); always false for "RY".
    bool IsDupeOnOtherMode(int side, const std::string& call, int band, const std::string& mode);
    int GetWorkedStationCountOnBandMode(int band, const std::string& mode);
    // Empties the buffer (length characters plus terminator), then the exchange the call sent before.
    void GetStationExchange(const std::string& call, char* buffer, int length);
    void ClearDupes();
    void MarkWorkedFromRecord(const std::string& record);
    void UpdateExchangeFromRecord(const std::string& record);
    uint8_t StationNeedsOnMode(const std::string& call, const std::string& mode);
    // The core's worked-calls list: rebuilt from the call database after a replay; a call with a
    // portable part keeps its longer part (the first of two equally long ones).
    void FillWorkedCallsList();
    // True when the worked-calls list is as the last fill made it and the call database's list still
    // holds as many calls: while the database is open its list only gains calls, so they are the same.
    bool WorkedCallsListCurrent();
    void AddWorkedCall(const std::string& call, int modeFlag);
    void FindWorkedCalls(TStringList& list, const std::string& text) const;
    // The worked calls near a typed pattern in four columns by length difference (0, 1, 2, 3 or
    // more), one row per index, "..." where a column has no entry. False, rows untouched, when the
    // pattern has at most one character.
    using TSimilarCallRow = std::array<std::string, 4>;
    bool FillSimilarCalls(const std::string& text, std::vector<TSimilarCallRow>& rows) const;
    // The worked-calls list, held once: each call by its pieces, for the similar-calls search and
    // the spot field's call search; read in sorted order (`Calls`, `Containing`).
    TSimilarCallIndex& WorkedCalls;
    // Band names to the call database's band mask; mode names to its modes text (at most 9 characters).
    static uint8_t BandMaskOfNames(const TStringList& bands);
    static std::string ModesTextOfNames(const TStringList& modes);

    // -- logging a QSO from the logging radio
    bool SetRadioLogParameters();
    // The logging radio's mode group, "RY" given as "CW" when the contest counts RTTY dupes as CW.
    std::string GetLoggingRadioScoringMode() const;
    int64_t GetLoggingRadioFrequency() const;
    // The band (metres) of the logging radio's frequency by the band edges, the one band of the dupe
    // question, the points and the worked mark; 0 outside every band, -1 without a logging radio.
    int GetLoggingRadioBand() const;
    // Logs one line of the QSO (index 0, then 1 .. count-1 for further county lines): module, points
    // with the dupe answer, worked mark and exchange in the call database, rate meter.
    void LogQso(const std::string& stamp, const std::string& entry, TModuleBuffer<200>& logLine,
                TModuleBuffer<200>& csvLine, TModuleBuffer<200>& networkMessage, bool dupe, bool& ok, int& count,
                int index);
    void ClearLastSentCall();
    bool SendAndLogRunning = false;                           // the send-exchange-and-log command runs
    // Set only while the multi-QSO silent logging command logs: a county-line entry then gives one line
    // per county (the module's multi-county flag of LOGQSO).
    bool MultiCountyLogging = false;
    bool IsMultiCountyLogging() const { return MultiCountyLogging; }
    std::function<void(int radioSide, int64_t hz)> PostLocalSpot;  // local spot and band map of the radio side
    std::function<void()> CountQsoInRateMeter;                // the rate meter counts one QSO

    // -- scoring sequence of a log view line, and the walks over the log view file
    void PerformScoringSequenceOnLogLine(const std::string& line);
    // Points of a worked-station record with the call database's dupe answer; true for a dupe.
    bool AddQsoPointsFromLogLine(const std::string& record);
    std::string GetRestartLine(const std::string& line);
    // Why a logged line counts nothing for its mode ("" when the contest counts the mode the line was
    // counted on): the contest's modes do not name it.
    std::string UncountedModeReason(const std::string& logLine);
    std::string GetCabrilloLine(const std::string& line);
    // Appends the Cabrillo QSO lines (all for a negative limit); the number written.
    int WriteCabrilloQsoLines(const std::string& outputFile, const std::string& logViewFile, int limit);
    void ListPositions(TStringList& list) const;
    // The ids of the position missing from the log view file; for this position also those it gave
    // out after the last one the file holds.
    void ListSerialNumberGaps(TStringList& list, const std::string& position) const;

    // -- spelling status (words from SpellingWords, window settings in SecondSpellingFile)
    void BuildSpellingStatus();
    void AddAvailableSpellingCall(const std::string& call);
    bool MarkSpellingCall(const std::string& call, int mode);
    void RebuildSpellingStatusFromLog();
    void ClearSpellingStatus();
    void SaveSpellingWindowPosition();
    void ReadSpellingWindowPosition();
    bool IsListedMultName(const std::string& text) const;
    std::unique_ptr<TSpellStatusList> SpellingByMode, SpellingMixed;
    int SpellingWindowTop = 0, SpellingWindowLeft = 0, SpellingWindowWidth = 0, SpellingWindowHeight = 0;
    int SpellingView = 0;  // the spelling window's last view: 0 CW, 1 phone, 2 both

    // ---- owned objects
    std::unique_ptr<TDupeData> DupeData;
    // ==== end of the call database block

protected:
    TCallDatabaseFacade();  // only the core is made of it
    ~TCallDatabaseFacade();

private:
    TTovraClientApp& Core();  // *this as the core: its members and those of its other areas
    const TTovraClientApp& Core() const;
    int WorkedCallsInDatabase();  // -1 without a worked-calls list
    int workedCallsFilledFrom_ = -1;  // the database's count at the last fill; -1: changed since, or none
};
