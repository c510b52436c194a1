// TContestHost: the core's contest area. It holds the contest module and its start-up list, the
// host's reading of the contest definition, the contest settings, and the services through which
// the rest of the program reaches the module; the core is made of it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Userinformation.h"
#include "interfaces/InterfaceBinding.h"
#include "platform/core/TStringList.h"

using tovra::interfaces::TModuleBuffer;

class TContest;
class TContestStartup;
class TTovraClientApp;

class TContestHost {
    // Logging a QSO keeps the contest's QSO id count and finds the call data file by the
    // definition's rule for file names.
    friend class TCallDatabaseFacade;

public:
    // ==== contest host: host-side contest definition, opening a contest, and the contest services
    // ==== of the core. Defined in client/contesthost/Appunit_contest.cpp. The rest of the program
    // ==== reaches the contest module only through these operations.

    // The keys of the contest definition file that the host reads itself.
    struct THostContestDefinition {
        bool RequiresArrlSection = false, RequiresYlIndicator = false, RequiresUnder21Indicator = false;
        bool RequiresCountyOfQth = false, RequiresCabrillo = false, RequiresIslandName = false;
        bool RequiresBandClass = false, RequiresModeClass = false, RequiresPowerClass = false;
        bool RequiresStationTypes = false, GpsHasRole = true, MultArrayHasRole = true;
        bool HasInsideOutside = false, HasOutsideOnly = false, IsMultiContest = false;
        bool ContestHasBonusPoints = false, ContestHasCountyDetails = false, SpellingOn = false;
        bool AllowsSeparateSerial = false, RttyDupesAsCw = false;  // kept from the previous read
    };
    // What the station's own number that the exchange sends is called ("Member Number"), where the
    // definition last read asks for one (key STATION_NUMBER); empty elsewhere.
    std::string StationNumberCaption;

    // -- host-side definition
    bool ReadHostContestDefinition(const std::string& definitionFileName);
    void GetCountyList(TStringList& list, const std::string& definitionFileName);
    void GetOperatorClasses(TStringList& list) const { CopyList(OperatorClasses, list); }
    void GetModeClasses(TStringList& list) const { CopyList(ModeClasses, list); }
    void GetBandClasses(TStringList& list) const { CopyList(BandClasses, list); }
    void GetPowerClasses(TStringList& list) const { CopyList(PowerClasses, list); }
    void GetStationTypes(TStringList& list) const { CopyList(StationTypes, list); }
    void GetTimeCategories(TStringList& list) const { CopyList(TimeCategories, list); }
    void GetDXpeditionCategories(TStringList& list) const { CopyList(DXpeditionCategories, list); }
    void GetAssistedCategories(TStringList& list) const { CopyList(AssistedCategories, list); }
    void GetMultiContestNames(TStringList& list) const;
    void GetSectionNames(TStringList& list) const;
    // The default message file of the definition last read for a kind of station (0 inside mobile, 1
    // inside fixed, 2 outside); "" when it names none.
    std::string HostDefaultMessageFile(int kind);
    void GetContestNames(TStringList& list) const;
    bool GpsHasRole() const { return HostDefinition.GpsHasRole; }
    bool MultArrayHasRole() const { return HostDefinition.MultArrayHasRole; }

    // -- opening and closing
    bool OpenContest();
    void SetContestFilePaths();
    void CloseContest();
    bool IsContestOpen() const { return ContestOpen; }
    bool WasContestOpened() const { return ContestWasOpened; }
    void SetContestEventHandles();
    void SetCenteredFormsInfo(bool centered, int left, int right, int top, int bottom);
    void GetMultiCountyLocation();
    void SetMultiCountyLocation();
    void ApplyOperatorClass();
    void ApplyDupeType();
    void ApplyQsoPointsDivisor();
    void ApplyQsoPointAdders();
    void ApplyOperatorLocation();
    void ApplyRecordVertexLoadActivity();
    void ApplyAllowsSeparateSerialNumbers();
    void ApplyPrefersSeparateSerialNumbers();
    void ApplySentCall();
    void SetPlanarPolygonTypeIsVariable();
    void SetPlanarModelThreshold();
    void ReadMultiplierType();
    bool MultipliersPerMode() const { return MultsPerMode; }
    bool MultGroupsRequired() const { return MultGroupsNeeded; }
    bool MultTypeHasCall() const { return MultiplierType.find("CALL") != std::string::npos; }
    void GetMultGroupNames(TStringList& list);

    // -- user category choices: each becomes true exactly for "YES" (any case)
    void SetRookie(const std::string& text);
    void SetBandLimited(const std::string& text);
    void SetTbWires(const std::string& text);
    void SetHasClub(const std::string& text);
    void SetInStateClubChecked(const std::string& text);
    void SetAssisted(const std::string& text);
    void SetDXpedition(const std::string& text);
    void SetOver50(const std::string& text);
    void SetUnder21(const std::string& text);
    void SetIsYL(const std::string& text);
    void SetIsHQStation(const std::string& text);
    void SetAssistedFromCategory(const std::string& category);
    void SetDXpeditionFromCategory(const std::string& category);
    void SetPrefersSeparateSerialNumbers(bool prefer) { UseSeparateSerialNumbers = prefer; }
    void SetVaryingSpecialStationCall(const std::string& call);

    // -- lists from the module (the caller's list is cleared first)
    void GetBandNames(TStringList& list);
    void GetModeNames(TStringList& list);
    void GetCheckNames(TStringList& list);
    void GetFullLogItems(TStringList& list);
    void GetContestMenuItems(TStringList& list);
    void GetMultsWorked(TStringList& list);
    void GetMessageSymbols(TStringList& list);
    void GetPrimaryMultNames(const std::string& groupName, TStringList& list);
    void GetScoreAdjustments(TStringList& list);
    void GetSessionList(TStringList& list, char* day, int dayLength);
    void GetCountyQsoCountsOnBands(const std::string& county, TStringList& list);

    // -- scoring and multipliers
    int GetTotalScore();
    int GetMultCount();
    int GetMultCountOnMode(const std::string& mode);
    int GetMultCountOnBandMode(int band, const std::string& mode);
    int GetCwPoints();
    int GetPhPoints();
    int GetRyPoints();
    void GetScoreDetails(char* buffer, int length);
    void ClearScore();
    int GetMultCheckIndex();
    int IndexOfMultGroup(const std::string& name) const;
    void GetMultGroupNameAt(int index, char* buffer, int length) const;
    uint8_t GetPrimaryMultStatus(const std::string& mult, const std::string& mode);
    bool StrHasNewMult(const std::string& exchange, const std::string& mode, int band);
    void UpdateEntryData(const std::string& first, const std::string& second, int a, int b);
    bool IsIncrementingMult(const std::string& mult);
    bool HaveCallInStationStats(const std::string& call);
    void MarkMultFromRecord(const std::string& record);
    bool ContestSupportsAdif();
    void ExportAdif();
    std::string GetContestWebsite(const std::string& kind, const std::string& mode);
    // The rules or tips page of the contest, opened only when it is an http or https address.
    bool OpenContestWebsite(const std::string& kind);

    // -- sessions
    void ApplySessionDefinition(int number, const std::string& date, const std::string& definition);
    void SetPreviewSession(int number, const std::string& date, const std::string& definition);
    void GetPreviewSession(int number, char* duration, char* start, char* end, int durationLength, int timeLength);
    void GetRemainingSessionTime(char* buffer, int length);
    void GetSessionEndTime(char* buffer, int length);
    void GetSessionStartTime(char* buffer, int length);

    // -- counties, crossings and mobile operation
    void GetNextCountyCrossing(char* buffer, int length);
    void GetCountyFullName(const std::string& abbreviation, char* buffer, int length);
    void GetCountyAbbrev(const std::string& fullName, char* buffer, int length);
    int GetQsoCountAtCounty(const std::string& county);
    std::string GetQsoCountOnBandAtCounty(int band, const std::string& county);
    int ReadMultiCountyExchangeType();
    bool GetPrefersMultiCountyOperation();
    void GetMapsDirectory(char* buffer);  // 260 characters plus terminator; unchanged without the export
    bool GetDockMapRequest(std::string& mapFile);
    // The state ranges file to the contest module (its map builds read it); false without a contest.
    bool SendStateRangesFile();
    void ShowCountyDetails();
    void ShowCountdown();
    void PerformCountyLineSearch();
    void GetFieldDayBonusFile(std::string& path, int& size);
    void GetFieldDayGotaFile(std::string& path, int& size);
    void RequestBonusUpdate();

    // -- QSO numbering, sent call and exchange
    void UpdateQsoNumber();
    void InitQsoIdNumber();
    void SetQsoIdNumber(int id);
    // The id number the contest gives this position's next QSO, as the core last handed it over or saw
    // it pass in a logged line; 0 before either.
    int NextQsoIdNumber() const { return nextQsoIdNumber_; }
    // The next id number the restart file kept: the log read back at a resume numbers on from at least
    // it, so that an id given out is not given again whatever the log holds; 0 for none (a new contest).
    int KeptQsoIdNumber = 0;
    void ReadPrefersSeparateSerialNumbers();
    int GetNextSerialNumber(const std::string& text);
    std::string GetSentCall();
    void UpdateSentCall(const std::string& call);
    void UpdateSentExchange(const std::string& exchange);
    bool ValidateSentExchange(const std::string& exchange);

    // -- contest menu and small services
    using TContestMenuBuffers = std::array<TModuleBuffer<11>, 5>;
    void ProcessContestMenuItem(const std::string& command, TContestMenuBuffers& buffers, int& code);
    void GetWpmCommandNames(TStringList& list) const;
    bool HasMobileAdders() const;
    void SetLogLoadIndicator(std::function<void(int)> indicator) { LogLoadIndicator = std::move(indicator); }
    // An entry that names two different calls corrects the first: that side's Enter-key processor
    // (1 left, 2 right) takes it as the call to correct; otherwise it takes none.
    void NoteCallCorrection(const std::string& entryText, int side);
    // The replayed QSO lines so far (0 when the replay starts); LogLoadDone when it has ended.
    void SetLogLoadCount(int count);
    static constexpr int LogLoadDone = -1;
    static constexpr std::chrono::milliseconds LogLoadShowInterval{100};
    bool PortAssignmentsChanged(const TStringList& current) const;
    // The band's default frequency for the mode text ("CW" first, then "SB" anywhere); 0 when none.
    static int64_t BandDefaultFrequency(int bandMetres, const std::string& mode);
    void QsyToBandDefault(int side, int bandMetres, const std::string& mode);
    void SendCountyToRadios(const std::string& code, const std::string& fullName, const std::string& phonetic);
    void SpellPhonetically(const std::string& text, char* buffer, int length) const;

    // -- what the main window and the device sides install for the contest host
    std::function<void(const std::string&)> ShowContestStatus;        // third status bar panel
    std::function<void()> PrepareWindowForOpenContest;                // band map, spot panel, spot QSO edit
    std::function<void(int& left, int& right, int& top, int& bottom)> GetMainWindowBounds;
    std::function<void()> ConvertGpxToKml;
    std::function<bool()> ConfirmGpsAdvisory;                         // false: the user declined
    std::function<void()> NextCountyCommandDone;                      // next-crossing panel turns green
    std::function<void(const std::string& mapFile)> ShowMapImage;
    std::function<void()> OpenCountyChangeDialog;
    std::function<void(bool on)> SpellingStateChanged;                // menu items and spelling status
    std::function<void(int side, const std::string& mode)> ChangeRadioMode;
    std::function<void(int side, int64_t hz)> ChangeRadioFrequency;
    std::function<void(int side, const std::string&, const std::string&, const std::string&)> SendCountyToRadio;
    std::function<void(int)> LogLoadIndicator;

    // -- state of the contest host
    THostContestDefinition HostDefinition;
    std::string ContestShortName;  // CONTEST_SHORTNAME of the definition: the contest in its Cabrillo log
    std::string StateAbbreviation;  // STATE_ABBREVIATION of a party: its state, as its refusals name it
    // CABRILLO_CONTEST of the definition: the sponsor's Cabrillo name where the short name, which the
    // module reads for its rules, is not that name.
    std::string CabrilloContest;
    // The default message files of the three kinds of station (inside mobile, inside fixed, outside)
    // as the definition last read names them.
    std::string DefaultMessageFileValues[3];
    TStringList SectionList, SwitchMultGroups, SectionStateMap, SwitchPrimaryMults;
    std::string SpellingCallsFile, SecondSpellingFile;
    int SpecialStationPointsForQso = 0, QsosToActivateCounty = 0, PointsPerActivatedCounty = 0;
    int CountiesWorkedWithMobile = 0, PointsPerMultiCountyWithMobile = 0;
    bool ContestOpen = false, ContestWasOpened = false;
    std::string MultiplierType;
    bool MultsPerMode = false, MultGroupsNeeded = true, MultiCountyExchange = false;
    int32_t BonusEventFd = -1, GotaEventFd = -1;  // Field Day events the main window creates
    int LogLoadCount = 0;

    // -- the category lists of the contest definition (ReadHostContestDefinition fills them)
    TStringList OperatorClasses, ModeClasses, BandClasses, PowerClasses, StationTypes, OverlayClasses;
    TStringList TimeCategories, DXpeditionCategories, AssistedCategories, MultiContestContests;

    // ---- contest
    void SetContestName(const std::string& name);
    std::string GetContestName() const { return ContestName; }
    std::string ContestName;
    bool IsSprint = false;
    int QsoPointsDivisor = 1;
    std::array<int, 13> QsoPointAdders{};
    bool SectionStateSwitch = false, RstNameSwitch = false, RstSequenceSwitch = false;
    bool SpecialStationCallVaries = false;
    std::string DefinitionSpecialStationCall, OperatorSpecialStationCall;
    std::string SpecialStationCountType, ContestDupeType;
    bool ApplyStnBonusToQpts = false, UseSeparateSerialNumbers = false, UseFullCountyName = false;
    bool ShowSimilarCalls = false, ApplyUserHelp = false, ApplyStateSelection = false;

    // ---- owned objects
    std::unique_ptr<TContest> Contest;
    std::unique_ptr<TContestStartup> ContestStartup;
    // ==== end of the contest host

    // ---- contest start, resume and contest menu
    // The user information as the new-contest dialog stores it: texts whole, flags as given.
    void SetUserCallUsed(const std::string& v) { CoreUser().CallUsed = v; }
    void SetUserQth(const std::string& v) { CoreUser().Qth = v; }
    void SetUserOperatorClass(const std::string& v) { CoreUser().Class = v; }
    void SetUserModeClass(const std::string& v) { CoreUser().Mode = v; }
    void SetUserBandClass(const std::string& v) { CoreUser().Bands = v; }
    void SetUserPowerClass(const std::string& v) { CoreUser().Power = v; }
    void SetUserStationType(const std::string& v) { CoreUser().StationType = v; }
    void SetUserRookie(bool v) { CoreUser().Rookie = v; }
    void SetUserBandLimited(bool v) { CoreUser().BandLimited = v; }
    void SetUserTbWires(bool v) { CoreUser().TbWires = v; }
    void SetUserHasClub(bool v) { CoreUser().HasClub = v; }
    void SetUserInStateClubs(bool v) { CoreUser().InStateClubChecked = v; }
    void SetUserOver50(bool v) { CoreUser().Over50 = v; }
    void SetUserUnder21(bool v) { CoreUser().Under21 = v; }
    void SetUserIsYl(bool v) { CoreUser().IsYL = v; }
    void SetUserHqStation(bool v) { CoreUser().IsHQStation = v; }
    void SetUserOperators(const std::string& v) { CoreUser().Ops = v; }
    void SetUserStationCall(const std::string& v) { CoreUser().StnCall = v; }
    void SetUserName(const std::string& v) { CoreUser().SubName = v; }
    void SetUserAddress1(const std::string& v) { CoreUser().Addr1 = v; }
    void SetUserAddress2(const std::string& v) { CoreUser().Addr2 = v; }
    void SetUserCity(const std::string& v) { CoreUser().AddrCity = v; }
    void SetUserStateProvince(const std::string& v) { CoreUser().AddrState = v; }
    void SetUserPostalCode(const std::string& v) { CoreUser().AddrPostal = v; }
    void SetUserEmailAddress(const std::string& v) { CoreUser().EmailAddr = v; }
    void SetUserMailServer(const std::string& v) { CoreUser().EmailSrvr = v; }
    void SetUserClub(const std::string& v) { CoreUser().Club = v; }
    void SetUserSection(const std::string& v) { CoreUser().Section = v; }
    void SetUserStationNumber(const std::string& v) { CoreUser().StationNumber = v; }
    void SetUserCounty(const std::string& v) { CoreUser().County = v; }
    void SetUserIsland(const std::string& v) { CoreUser().Island = v; }
    void SetUserTimeCategory(const std::string& v) { CoreUser().TimeCat = v; }
    bool IsInside() const { return CoreUser().Inside; }
    const TStringList& GetExchangeInfoFiles() const;
    // What the contest user interface shows of the stored settings.
    bool BandMapFollowsRadio() const;
    int GetBandMapBandwidth() const;  // half the filter width, in hertz
    bool ShowsSimilarCalls() const { return ShowSimilarCalls; }
    // What the call database, the scoring sequence and the rate meter do for a start or a resume;
    // their subsystems install them (an empty entry does nothing).
    struct TContestStartServices {
        std::function<void()> OpenDupeData;                              // call database for the contest
        std::function<void(const std::string& line)> ScoreLogLine;       // one "QSO:" line, as a new QSO
        std::function<void(const std::string& record)> UpdateExchangeInfo;  // exchange store of the calls
        std::function<void()> ReloadRateMeter;                           // from its restart file
    } ContestStartServices;
    // ---- end of contest start, resume and contest menu

protected:
    TContestHost();  // only the core is made of it
    ~TContestHost();

private:
    TTovraClientApp& Core();  // *this as the core: its members and those of its other areas
    const TTovraClientApp& Core() const;
    // The user information the core keeps, which the contest start fills.
    TUserInformation& CoreUser();
    const TUserInformation& CoreUser() const;

    static void CopyList(const TStringList& from, TStringList& to);
    std::chrono::steady_clock::time_point logLoadShown_{};
    // The path of a file a definition names (value), inside the installation folder; "" (after a
    // message) when it escapes.
    std::string DefinitionFilePath(const std::string& path, const std::string& value);
    void ReadDefinitionSwitch(const std::vector<std::string>& fields, int which);
    void ReadDefinitionSpelling(const std::vector<std::string>& fields);
    void PushOpenedContestSettings();
    int nextQsoIdNumber_ = 0;
};
