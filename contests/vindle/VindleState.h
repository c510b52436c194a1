// Module-wide state of the state QSO party module: the open contest's definition, the settings the
// host hands over, the station's own side of the exchange and the per-QSO parameters. One loaded
// module serves one contest, so the state is a single instance for the whole module.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifTags.h"
#include "contestframework/Bands.h"
#include "contestframework/BonusRecords.h"
#include "contestframework/ContestSessions.h"
#include "contestframework/ExchangeTypes.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/FwText.h"
#include "contestframework/MultModel.h"
#include "contestframework/PrefixSources.h"
#include "contests/vindle/ScoringRecords.h"
#include "contests/vindle/Statemethods.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace vindle {

constexpr int kPathLength = 260;

// What the definition file sets (the keys of the contest definition file, by table).
struct TContestDefinition {
    // main keys
    std::string ContestName;        // 49
    std::string ContestShortName;   // 49
    std::string ContestSponsor;     // 74
    std::string MapsFolder, LogsFolder, PolyFolder, QsoPartyFolder;
    std::string ContestStart;       // 49
    bool HasOutsideOnly = false;
    bool AllowsFourCharGrid = false;
    int ExchangeType = cfw::etCallRstQth;
    bool HasVariableExchangeTypes = false;
    std::vector<std::string> SessionValues;
    int NumCtysQsoWithMobile = 0;
    int PtsPerMultiCtyWithMobile = 0;
    int OutStateAdder[3] = {0, 0, 0};

    // web addresses: rules, records, tips; each CW then phone
    std::array<std::string, 6> Urls;
    std::string CallDataFile;

    // classes, bonuses and scoring constants
    TStringList OpClasses, ModeClasses, BandClasses, PowerClasses, OverlayClasses;
    TStringList AmbiguousNames;
    TStringList MapDataFiles, StatesInParty;
    int PowerMultHp = 1, PowerMultLp = 1, PowerMultQrp = 1;
    std::vector<std::unique_ptr<cfw::TBonusStation>> SpecialStations;
    std::vector<std::unique_ptr<cfw::TClubStationBonus>> ClubStations;
    std::vector<std::unique_ptr<cfw::TPerQsoBonusCounty>> PerQsoBonusCounties;
    std::vector<std::unique_ptr<cfw::TBonusCounty>> SpecialCounties;
    int BonusAllSpecialCounties = 0;
    int BonusAllSpecialStations = 0;
    bool RttyDupesAsCw = false;

    // files and limits
    std::string SummaryTemplate, SummaryOpDataFile, SummaryDllFile, ClubFile, CtyFullToTqslFile, DllFile,
        SponsorLogoFile, CtyNameExpandFile, CountyAbbrevsPdf;
    float MaxWest = 0, MaxEast = 0, MaxNorth = 0, MaxSouth = 0;
    std::string StateFullToAbbrevFile;

    // derived files and folders
    std::string ContestDefnsFolder, DocumentsFolder, GpsLogFolder, DefaultGpsLog, AdifTagFile;
    std::string MultiCountyOpsFile, CrossingsToViewFile, RouteRestartFile, SavedCrossingsFile;
    std::string MissingMultsFile, TotalMultsFile, AdjacencyFile;
};

// The parties whose rules differ from the common ones, known by the short name exactly.
enum class TNamedParty { Other, Maine, GridChase, KansasOhioHawaii, PennsylvaniaArizona, MichiganSouthDakotaOntario };

// Which contest is open, decided from its names (DecideContestKind) when it opens, so that no rule
// compares names. What comes from the host's short name is decided again when the host renames the
// contest (SETCONTESTNAME); what comes from the definition stays until the contest closes.
struct TContestKind {
    // from the host's short name, which the open sets to the definition's
    TNamedParty Party = TNamedParty::Other;
    bool CanadianParty = false;          // "MAR-", "BC-" or "ON-QSO-PARTY", in any case
    bool SeveralStatesCounties = false;  // "7QP-QSO-PARTY" or "USCounties-QSO-PARTY", in any case
    bool WithoutPolygonFiles = false;    // a name holding "USCounties" or "GRID-CHASE"
    // from the definition's short name
    bool GridChaseLogs = false;          // "GRID-CHASE", in any case
    bool UsCountyLogs = false;           // "7QP-QSO-PARTY" or "USCounties-QSO-PARTY", in any case
    bool RouteWithoutPolygonCheck = false;  // a name holding "USCounties" or "GRID-CHASE"
    // from the definition's contest name
    bool UsCountiesParty = false;        // "US Counties QSO Party" exactly
    bool UsCountiesActivityMap = false;  // "US Counties QSO PARTY" in any case: its activity map is too large
    bool NebraskaParty = false;          // "Nebraska QSO Party" exactly
    bool CrossCountry = false;           // a name holding "GRID-CHASE", "US Counties QSO Party" or "Cross"

    bool Is(TNamedParty party) const { return Party == party; }
};

TContestKind DecideContestKind(std::string_view hostShortName, const TContestDefinition& def);

// Scoring settings that survive from one open to the next unless the definition names them.
struct TCarriedScoring {
    bool ApplyStnBonusToQpts = false;
    bool ApplyStnBonusToMults = false;
    int NumQsoToActivateCty = 0;
    int PtsPerActivateCty = 0;
    int QsoReqdBonusMultWorkedCty = 0;
    int QsoReqdBonusMultActivateCty = 1000;
    bool BonusMultIsSeparateMult = false;
    bool QsoZerosBonusMult = true;
};

struct TVindleState {
    // ---- settings handed over by the host ----
    std::string ContestShortName;  // 49
    std::string OperatorClass;     // 99
    bool Inside = false;
    bool Mobile = false;
    std::string UserClass, UserPower;  // 50, upper case
    std::string ContestMode;           // 4
    std::string RestartFile;
    std::string StateSelectFile;
    bool StateSelectSet = false;
    std::string StateRangesFile, MaracMultsFile, MaracPolyDir;
    std::string LogFile;

    // ---- the open contest ----
    bool Open = false;
    cfw::TModuleFolders Folders;
    TContestDefinition Def;
    TContestKind Kind;
    TCarriedScoring Carried;
    cfw::TExchangeTypeRoutines Routines;
    cfw::TMultiExchangeTypeList MultiExchangeTypes;
    cfw::TBandPlan Bands;
    cfw::TMultModel Mults;
    cfw::TPrefixModel Prefixes;
    cfw::TSessionClock Sessions;
    cfw::TAdifTagSet AdifTags;
    TStringList MenuList;
    std::vector<TCategory> Categories;
    bool HasCategories = false;
    TStationStatList Stations;
    bool HasStationStats = false;
    std::vector<TCountyStat> Counties;
    std::string CurrentCounty;  // the county of the last ADDQSOPOINTS
    TInOutAdderAccum OutStateAdder;
    TMobileList MobileStationsWorked;
    TMobileList DxStationsWorked;
    int QsoPointsDivisor = 1;
    int MobileAdders[3] = {0, 0, 0};
    int DxAdders[3] = {0, 0, 0};  // CW, PH; no RY adder
    int InStateAdders[3] = {0, 0, 0};
    std::vector<std::string> ScoreAdjustments;

    // ---- display services ----
    cfw::TFormsRect CenteredFormsRect;
    bool VertexLoadTrace = false;

    // ---- county location: the contest's counties with the polygon pool, and the location lines of
    // the county location at a position
    TCountyGeography Geography;
    TCountySearch CountyLocation;

    // ---- the station's own side and the QSO about to be logged ----
    int LogRadioSide = 0;
    int LogMode = cfw::mcCW;
    int LogFrequencyKhz = 0;
    int LogBandMetres = 0;
    int QsoIdNumber = 1;
    int NextSerialNumber = 0;
    int LastLoggedSerialNumber = 0;
    bool SerialsActive = false;
    bool AllowsSeparateSerials = false;
    bool PrefersSeparateSerials = false;
    bool SecondCountyAsked = false;
    std::string OperatorPosition;            // 4
    std::string OperatorId = "Unknown";      // 12
    std::string SentCall;                    // 12, blank-padded to 13
    std::string SentExchangeText;            // 15
    std::string SentQth;                     // 6
    std::string DupeType;                    // 29
    std::string LastReceivedLocation;        // 6
    TDateTime LastQsoTime;
    TStringList QsoLogLines, QsoCsvLines, QsoNetTexts;
};

TVindleState& State();

// The station facts the multiplier model's entry operations need.
const cfw::TMultHost& MultHost();

}  // namespace vindle
