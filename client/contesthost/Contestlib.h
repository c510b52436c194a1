// The contest host: the contest list (the contests this installation offers, from Contests.dat), the
// binding of one contest module by its export names, and the open contest as the program sees it.
// Every rule-bound question reaches the module through TContest; a missing export or a closed
// contest answers a neutral value without a message.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "client/contesthost/BoundModule.h"
#include "interfaces/ContestBinding.h"
#include "platform/core/TStringList.h"
#include "platform/sys/ModuleLoader.h"

using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

// ---- contest list

class TContestStartup {
public:
    static constexpr int MaxPath = 260;
    static constexpr int NameLength = 29;

    TContestStartup();
    // The contest definitions directory (at most 260 characters), where module and definition live.
    void SetContestDirectory(const std::string& directory);
    const std::string& ContestDirectory() const { return contestDirectory_; }
    // False (after "Could not open the contests file") when the file can't be read; true otherwise,
    // also when no line qualifies. The lists are not cleared first.
    bool ReadContestsFile(const std::string& path);
    void GetContestNames(TStringList& names) const;
    // The module file name (upper case, ".dll" added when it has none) and the definition file name
    // (upper case, ".def" added) of a contest; false and fileName untouched when no entry matches.
    bool GetModuleFileName(const std::string& contestName, std::string& fileName) const;
    bool GetDefinitionFileName(const std::string& contestName, std::string& fileName) const;
    void WriteInfo(std::ostream& out) const;

    TStringList Entries;  // sorted: the value of each accepted line as written
    TStringList Names;    // sorted: the contest name of each accepted line

private:
    bool ContestFilePresent(const std::string& name) const;
    // The entry of a contest: the one whose name field is the name (ignoring case); without such an
    // entry, the first whose text contains the name's first 29 characters. nullptr when none.
    const std::string* FindEntry(const std::string& contestName) const;
    bool GetField(const std::string& contestName, size_t field, const char* extension, std::string& fileName) const;

    std::string contestDirectory_;
};

// ---- binding of one contest module

// The contest module's messages when it does not load, and when its exports are bound before loading.
struct TContestLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the ContestLib";
    static constexpr const char* NotLoaded = "Must first load DLL library";
};

class TContestLib : public TBoundModule<TContestBinding, TContestLibTexts> {
public:
    using TBoundModule::TBoundModule;
    void WriteInfo(std::ostream& out) const;
};

// ---- the open contest

class TContest {
public:
    static constexpr int MaxPath = 260;
    static constexpr int SessionDayLength = 20;

    TContest();
    ~TContest();
    TContest(const TContest&) = delete;
    TContest& operator=(const TContest&) = delete;

    void SetModuleFileName(const std::string& path);
    void SetDefinitionFileName(const std::string& path);
    void SetRestartFileName(const std::string& path);
    void SetStateSelectFileName(const std::string& path);
    void SetMaracMultsFileName(const std::string& path);
    void SetMaracPolyDirectory(const std::string& path);
    const std::string& ModuleFileName() const { return modulePath_; }
    const std::string& DefinitionFileName() const { return definitionPath_; }

    // 0 open; 1 definition missing, 2 contest data did not open, 3 module missing, 4 module does not
    // load, 5 restart file refused. Expects no binding to be held.
    int Open();
    // CLOSECONTESTDATA (only when the contest data was opened), unload, and hold no binding.
    void Close();
    bool HasBinding() const { return lib_ != nullptr; }
    bool IsOpen() const { return dataOpen_; }
    void WriteInfo(std::ostream& out) const;

    // The module's call operations, or a binding with every entry empty when none is held: each
    // call then gives its neutral answer.
    TContestBinding& Module() { return lib_ ? lib_->Calls() : none_; }

    // Lists taken at opening.
    const TStringList& GetMissingExports() const { return missing_; }
    const TStringList& GetMultGroups() const { return multGroups_; }
    const TStringList& GetSessions() const { return sessions_; }
    const std::string& GetSessionDay() const { return sessionDay_; }
    int FindMultGroup(const std::string& name) const { return multGroups_.IndexOf(name); }
    void GetMultGroupName(int index, char* buffer, int length) const;
    // Appends the group's primary multipliers to the list; "???" for a name not in the group list.
    void GetGroupPrimaryMults(const std::string& groupName, TStringList& list);
    void GetLeadCharOnCheckOne(char* buffer) const;
    void RefreshMultGroups() { FillMultGroups(multGroups_); }

    // Sessions: a number from 1 to the number of sessions replaces that session's text.
    void ApplySessionDefinition(int number, const std::string& date, const std::string& definition);
    void SetPreviewSession(int number, const std::string& date, const std::string& definition);
    void GetPreviewSession(int number, char* duration, char* start, char* end, int durationLength, int timeLength);

    // ---- lists: the caller's list is cleared, then filled by the count and item exports.
    void FillBands(TStringList& list);
    void FillModes(TStringList& list);
    void FillChecks(TStringList& list);
    void FillFullLogItems(TStringList& list);
    void FillMenuItems(TStringList& list);
    void FillWorkedMults(TStringList& list);
    void FillSessions(TStringList& list, char* day, int dayLength);
    void FillMultGroups(TStringList& list);
    void FillMsgSymbols(TStringList& list);
    void FillScoreAdjustments(TStringList& list);
    void FillCrossingDistances(TStringList& list);
    void FillMultiCountyItems(TStringList& list);
    void FillCountiesOnRoute(TStringList& list);
    void FillCountiesInVicinity(float latitude, float longitude, TStringList& list);

    // ---- forwarders with work of the host's own around the call
    void SetOperatorPosition(const std::string& position) { Module().SETOPERATORPOSITION(position.c_str()); }
    void SetOperatorId(const std::string& id) { Module().SETOPERATORID(id.c_str()); }
    void SetLogFileName(const std::string& path);
    bool SetStateRangesFile(const std::string& path);
    bool ParseStrToCheckAtIndex(int check, const std::string& text, char* buffer, int length, bool flag);
    bool ParseStrToDupeCheckCall(const std::string& text, char* buffer, int length);
    bool FormDupeCheckCall(const std::string& call, const std::string& location, char* buffer, int length);
    int MultCheckIndex();
    uint8_t MultBandNeedsOnMode(const std::string& mult, const std::string& mode);
    int GetMultCountOnBandMode(int band, const std::string& mode);
    int GetMultCountOnMode(const std::string& mode);
    int GetMultCount();
    // Three buffers of 200 characters plus terminator; ok and count 0 when nothing is called.
    void LogQso(const std::string& stamp, const std::string& entry, TModuleBuffer<200>& logLine,
                TModuleBuffer<200>& csvLine, TModuleBuffer<200>& networkMessage, bool dupe, bool& ok, bool sendAndLog,
                int& count, int index);
    // The band goes to the module as decimal text of at most 4 characters.
    void AddQsoPoints(const std::string& entry, int band, const std::string& mode, bool dupe);
    void InitCategoryPointsFromLogView(const std::string& logFile);
    int GetTotalScore();
    int GetCwPoints();
    int GetPhPoints();
    int GetRyPoints();
    int GetQsoCountAtCounty(const std::string& county);
    // The county's counts on a band; "<county>,0,0,0" (at most 20 characters) when the module has none.
    std::string GetQsoCountOnBandAtCounty(int band, const std::string& county);
    int GetNextSerialNumber(bool separate, const std::string& text);
    // The file's path (at most 260 characters) and the number of characters its text needs.
    void GetFieldDayBonusFile(std::string& path, int& size);
    void GetFieldDayGotaFile(std::string& path, int& size);
    bool SupportsAdif();
    std::string GetSentCall();
    void ClearWaypoints() { Module().CLEARWAYPOINTS(); }
    void GetDistanceToNextCounty(const std::string& latitude, const std::string& longitude, char* buffer, int length,
                                 int& status);
    void GetMinutesToNextCounty(const std::string& latitude, const std::string& longitude, float speed, float bearing,
                                char* buffer, int length);
    float GetClosingSpeedToNextCounty(const std::string& latitude, const std::string& longitude, float speed,
                                      float bearing);
    bool NextCountyLineWasCrossed(float speed, float bearing, float latitude, float longitude);
    void GetCountyCrossingsFromCounty(const std::string& county, char* buffer, int length);
    int GetMultiCountyExchangeType();
    void GetMultiCountyLocation(char* label, char* latitude, char* longitude, int labelLength, int latitudeLength,
                                int longitudeLength);
    bool GetPrefersMultiCountyOperation();
    float GetDistanceToWaypoint(const std::string& waypoint, float latitude, float longitude, int& status);

private:
    using TCountCall = void (TContestBinding::*)(int32_t*);
    using TItemCall = void (TContestBinding::*)(int32_t, char*, int32_t);
    struct TListExports {
        int CountExport;
        TCountCall Count;
        int ItemExport;
        TItemCall Item;
        int Length;  // the host's item buffer, plus terminator
    };
    void FillList(TStringList& list, const TListExports& exports);
    void FillHostLists();
    void SetSession(int number, const std::string& date, const std::string& definition, bool preview);

    std::string modulePath_, definitionPath_, restartPath_, stateSelectPath_, maracMultsPath_, maracPolyDir_;
    std::unique_ptr<TContestLib> lib_;
    TContestBinding none_;
    bool dataOpen_ = false;
    TStringList missing_, multGroups_, sessions_;
    std::string leadChar_;
    std::string sessionDay_;
};
