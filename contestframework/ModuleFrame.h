// The frame of the contest modules other than the state QSO party: the module-wide contest state read
// from the definition file, the exports every such module answers alike (identity and settings, class
// lists, log items, serial numbers, multiplier, band, spot and session lists, the mobile exports' fixed
// answers), its menu with the About box and statistics, the countdown and the ADIF export. A module
// derives from TModuleFrame, sets its options and answers its own rules (exchange, logging, score).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifTags.h"
#include "contestframework/Bands.h"
#include "contestframework/ContestModule.h"
#include "contestframework/ContestSessions.h"
#include "contestframework/FrameMults.h"
#include "contestframework/FwText.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/SpotLists.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace cfw {

// What the statistics dialog of the module is given.
struct TStatisticsRequest {
    std::string LogFile;
    std::string PreviewFile;
    TFormsRect Rect;
    std::string ContestName;
};
using TStatisticsService = std::function<void(const TStatisticsRequest&)>;

// The differences between the modules on the frame.
struct TModuleFrameOptions {
    int16_t VersionMajor = 1;
    int16_t VersionMinor = 0;
    std::string MenuTitle = "Tools";
    // The items between the menu's title and its last item, "About " and the contest name.
    std::vector<std::string> MenuItems = {"Prepare Statistics"};
    // Shown instead of the statistics dialog where the module has none ("" opens the dialog).
    std::string StatisticsMessage;
    // Columns of the log view and of the full log (a name, location or number exchange unless a module
    // says otherwise); the full log's items are also the ADIF tag keys.
    std::vector<std::string> LogItems = {"Op",   "Radio", "Band",     "Mode",     "Date",
                                         "UTC",  "MyNr",  "His Call", "His Name", "His QTH"};
    std::vector<std::string> FullLogItems = {"Op",       "Radio",    "KHz",     "Mode",     "Date",     "UTC",
                                             "SentCall", "SentName", "SentSPC", "RcvdCall", "RcvdName", "RcvdSPC"};
    int FixLogItems = 7;
    int FixFullLogItems = 9;
    // An operator class holding "MULTI" adds one more column to both counts.
    bool MultiOperatorColumn = true;
    // The full log items that become ADIF tags: from this index to the last; the last ends the record.
    int FirstAdifItem = 2;
    TMultCreditRule CreditRule = crStatusPerBand;
    // A QSO on a band that is not in the list is reported to the operator.
    bool ReportInvalidBand = true;
    // How a name is told from other words of an exchange.
    TNameReadingOptions NameReading;
    // The countdown's start moves an hour earlier under the daylight-saving rules of the client settings.
    bool CountdownDaylightSaving = false;
    // A right click on the About box's sponsor panel opens the countdown to the next running.
    bool AboutOpensCountdown = true;
    // Pixel height of the sponsor panel's text in the About box.
    int AboutSponsorFontHeight = 13;
    // Characters a multiplier name keeps (longer for suffixed society names).
    size_t MultNameLength = kMultNameLength;
};

// The module-wide contest state of an open contest.
struct TContestDefinition {
    std::string ContestName;       // 100
    std::string ContestShortName;  // 50
    std::string Sponsor;           // 50
    std::string LogsSubdirectory;  // 260
    std::string ContestStart;      // 20
    TDateTime ContestDate;         // the start day of the running the sessions are on, 0 without a rule
    std::string Urls[6];           // rules CW, rules SSB, records CW, records SSB, tips CW, tips SSB
    std::string CallDataFile;      // 260
    TStringList OpClasses, ModeClasses, BandClasses, PowerClasses;
    std::string ModuleFile;        // program folder + DLL_FILE
    std::string SponsorLogoFile;   // program folder + SPONSOR_LOGO_FILE
    std::string StatsPreviewFile;  // program folder + logs subdirectory + "TempStatsPreview.txt"
    std::string AdifTagFile;       // program folder + "TovraAdifTags.txt"
    std::string RestartFile;       // 260
    std::string LogFile;           // 260
    std::string OperatorClass;     // 99
    std::string OperatorPosition = "A";
    std::string OperatorId = "Unknown";  // 12
    std::string OwnCall;                 // 12
    std::string SentCall;                // blank-padded to 10
    int OwnContinent = 0;
    int LogRadio = 0;  // 0 left, 1 right
    int PhoneFlag = 0;
    std::string LogMode = "CW";
    int FrequencyKhz = 0;
    int Band = 0;  // metres
    int QsoIdCounter = 1;
    int QsoNumber = 0;
    int LastLoggedNumber = 0;
    TStringList MenuList;
    TStringList AdifTagLines;
    std::vector<TADIFTag> AdifTags;
    TFormsRect CenteredForms;
};

class TModuleFrame : public TContestModule {
public:
    explicit TModuleFrame(TModuleFrameOptions options);

    const TModuleFrameOptions& Options() const { return options_; }
    TContestDefinition& Def() { return def_; }
    const TContestDefinition& Def() const { return def_; }
    TFrameMults& Mults() { return mults_; }
    const TFrameMults& Mults() const { return mults_; }
    TBandPlan& Bands() { return bands_; }
    TSessionClock& Sessions() { return sessions_; }
    const TNameAndLocationReader& Names() const { return names_; }
    bool IsOpen() const { return open_; }

    // The statistics dialog, registered by the statistics component; without one the item does nothing.
    static void SetStatisticsService(TStatisticsService service);

    // ---- what a module gives the frame ----
    // The multiplier named by an exchange text (by the module's exchange rule); the frame's reading
    // takes the last word that names a multiplier.
    virtual std::string MultOfExchange(std::string_view exchange) const { return mults_.FindMultInText(exchange); }
    // Runs after the frame's steps of the open; false makes the open fail.
    virtual bool OpenRules(const std::string& /*definitionFile*/) { return true; }
    // The title of the contest menu once the definition is read (a module may name it by its contest).
    virtual std::string MenuTitle() const { return options_.MenuTitle; }
    // A menu item of the module's own tools; false leaves it to the frame (statistics, nothing else).
    virtual bool ProcessOwnMenuItem(const std::string& /*caption*/) { return false; }
    virtual void CloseRules() {}
    virtual void ClearRuleScore() {}
    // The mode a QSO of the host's mode text ("CW", "PH", "RY") counts on, a TModeCode; a module that
    // logs RTTY as CW counts it there.
    virtual int CountingModeCode(std::string_view mode) const;

    // Whether the contest counts a QSO of that mode: its own mode list (NUMMODES, MODEATINDEX) names
    // the mode the QSO counts on (a module without a list counts every mode). A QSO on any other mode
    // scores nothing and counts no multiplier.
    bool CountsMode(std::string_view mode);

    // The words of a log line joined by blanks; false (line untouched) when a word is empty or holds a
    // blank, so that every later reading by position finds each item in its place.
    static bool ComposeLogLine(const std::vector<std::string>& words, std::string& line);
    // Items of a received exchange (markup removed): the name (20; "" when the only candidate is a
    // location other than AL) and the multiplier of the location (6).
    std::string ExtractName(std::string_view exchange) const;
    std::string ExtractQth(std::string_view exchange) const;
    // USER_CLASS and USER_POWER of the host's restart file, upper case (50 each); false when unreadable.
    static bool ReadUserClassAndPower(const std::string& path, std::string& userClass, std::string& userPower);
    // Fields 8 and 10 of the log's first "QSO:" line (the own call and location); false without one.
    static bool ReadOwnStationFromLog(const std::string& path, std::string& call, std::string& location, int width);
    // The spot of a spot line on its band; 1 when new or refreshed.
    bool IsNewSpot(std::string_view line);

    // ---- identity and settings ----
    void VERSIONNO(int16_t* major, int16_t* minor) override;
    void SETCONTESTNAME(char* name) override;
    void SETOPERATORCLASS(char* operatorClass) override;
    void SETRESTARTFILENAME(char* path, uint8_t* ok) override;
    void SETLOGFILENAME(char* path, uint8_t* ok) override;
    void SETOPERATORPOSITION(char* position) override;
    void SETOPERATORID(char* id) override;
    void SETCENTEREDFORMSINFO(uint8_t centered, int32_t left, int32_t right, int32_t top, int32_t bottom) override;
    void GETPREFERSSEPARATESERIALNUMBERS(uint8_t* prefer) override;
    void GETURL(char* kind, char* mode, char* buffer, int32_t length) override;
    void GETCALLDATAFILENAME(char* buffer) override;
    void SETRADIOLOGPARMS(int32_t radio, char* mode, int32_t frequency) override;
    void UPDATESENTCALL(char* call) override;
    void GETSENTCALL(char* buffer) override;

    // ---- lifecycle, menu and tools ----
    void OPENCONTESTDATA(char* definitionFile, uint8_t* ok) override;
    void CLOSECONTESTDATA(void) override;
    void NUMCONTESTMENUITEMS(int32_t* count) override;
    void MENUITEMATINDEX(int32_t index, char* buffer, int32_t length) override;
    void PROCESSMENUITEM(char* caption, char* buffer1, char* buffer2, char* buffer3, char* buffer4, char* buffer5,
                         int32_t* code) override;
    void DLLSUPPORTSADIF(uint8_t* yes) override;
    void PROCESSADIFEXPORT(void) override;
    void SHOWCOUNTDOWN(void) override;

    // ---- class lists and log items ----
    void NUMOPCLASSES(int32_t* count) override;
    void OPCLASSATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMMODECLASSES(int32_t* count) override;
    void MODECLASSATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMBANDCLASSES(int32_t* count) override;
    void BANDCLASSATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMPOWERCLASSES(int32_t* count) override;
    void POWERCLASSATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMOVERLAYCLASSES(int32_t* count) override;
    void OVERLAYCLASSATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMLOGITEMS(int32_t* count) override;
    void NUMFIXLOGITEMS(int32_t* count) override;
    void LOGITEMATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMFULLLOGITEMS(int32_t* count) override;
    void NUMFIXFULLLOGITEMS(int32_t* count) override;
    void FULLLOGITEMATINDEX(int32_t index, char* buffer, int32_t length) override;

    // ---- serial and QSO numbers ----
    void INITQSOIDNUMBER(void) override;
    void SETQSOIDNUMBER(int32_t id) override;
    void UPDATEQSONUM(int32_t number) override;
    void GETNEXTSERIALNUMBER(uint8_t separate, char* text, int32_t* number) override;
    void GETLASTLOGGEDSERIALNUMBER(int32_t* number) override;

    // ---- multipliers ----
    void NUMMULTGROUPS(int32_t* count) override;
    void MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMPRIMARYMULTSTHISGROUP(int32_t group, int32_t* count) override;
    void PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t group, int32_t index, char* buffer, int32_t length) override;
    void PRIMARYMULTSTATUS(char* mult, char* mode, uint8_t* status) override;
    void MULTBANDNEEDSONMODE(char* mult, char* mode, uint8_t* needs) override;
    void WRITEMULTDATATOFILE(char* path) override;
    void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew) override;
    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override;
    void GETMULTCOUNT(int32_t* count) override;
    void GETMULTCOUNTONMODE(char* mode, int32_t* count) override;
    void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) override;
    void GETMULTWORKEDATINDEX(int32_t index, char* buffer, int32_t length) override;
    void CLEARSCORE(void) override;

    // ---- bands, points and spots ----
    void NUMBANDS(int32_t* count) override;
    void BANDNAMEATINDEX(int32_t index, char* buffer, int32_t length) override;
    void FREQLIMITSOFBAND(char* band, int32_t* low, int32_t* high) override;
    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override;
    void GETCWPOINTS(int32_t* points) override;
    void GETPHPOINTS(int32_t* points) override;
    void GETRYPOINTS(int32_t* points) override;
    void ISNEWSPOT(char* spotLine, uint8_t* isNew) override;
    void NUMSPOTSONBAND(char* band, int32_t* count) override;
    void SPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t length) override;
    void ALLSPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t length) override;
    void SETSPOTSORTINGMETHOD(int32_t method) override;
    void SETSPOTFILTERPARMS(int32_t maxAgeMinutes, int32_t upperKHz, int32_t lowerKHz, char* spottedContinent,
                            char* spotterContinent, char* source) override;

    // ---- sessions ----
    void NUMCONTESTSESSIONS(int32_t* count) override;
    void GETSESSIONATINDEX(int32_t index, char* day, char* spec, int32_t specLength, int32_t dayLength) override;
    void APPLYSESSIONDEFNATINDEX(int32_t number, char* date, char* spec) override;
    void SETPREVIEWSESSIONATINDEX(int32_t number, char* date, char* spec) override;
    void GETPREVIEWSESSIONATINDEX(int32_t number, char* duration, char* start, char* end, int32_t durationLength,
                                  int32_t timeLength) override;
    void GETSTARTDAYASSTR(char* buffer, int32_t length) override;
    void GETREMAINTIMEINSESSION(char* buffer, int32_t length) override;
    void GETSTARTTIMEOFSESSION(char* buffer, int32_t length) override;
    void GETENDTIMEOFSESSION(char* buffer, int32_t length) override;

    // ---- mobile and county exports: no county model, fixed answers ----
    void ISFIRSTCOUNTYCHANGE(char* county, uint8_t* first) override;
    void GETNEXTCTYCROSSING(char* buffer, int32_t length) override;
    void GETCTYFULLNAMEFROMABBREV(char* abbreviation, char* buffer, int32_t length) override;
    void GETCTYABBREVNAMEFROMFULL(char* fullName, char* buffer, int32_t length) override;
    void CTYINVICINITYATINDEX(int32_t index, char* buffer, int32_t length) override;
    void SCOREADJUSTMENTATINDEX(int32_t index, char* buffer, int32_t length) override;
    void GETMULTICOUNTYITEMATINDEX(int32_t index, char* buffer, int32_t length) override;
    void GETDISTANCETONEXTCTY(char* latitude, char* longitude, char* buffer, int32_t length, int32_t* status) override;
    void GETNEARESTCTYLINE(char* latitude, char* longitude, char* lineBuffer, char* milesBuffer, int32_t lineLength,
                           int32_t milesLength) override;
    void GETMINUTESTONEXTCTY(char* latitude, char* longitude, float speed, float heading, char* buffer,
                             int32_t length) override;
    void CROSSINGDISTTOREFATINDEX(int32_t index, char* buffer, int32_t length) override;
    void GETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude, int32_t labelLength,
                                int32_t latitudeLength, int32_t longitudeLength) override;
    void GETDOCKMAPREQUEST(char* buffer, uint8_t* requested) override;
    void GETMAPSDIRECTORY(char* buffer) override;

protected:
    // The band list entry of a spot's band name ("20"); nullptr when no band has it.
    TBandSpots* SpotsOfBand(std::string_view band);
    TDateTime SpotClock() const;

private:
    void ReadHeader(const TStringList& lines);
    void ReadUrls(const TStringList& lines);
    void ReadClassLists(const TStringList& lines);
    void ReadModulePaths(const TStringList& lines);
    void LoadAdifTags();
    void BuildSpotLists();
    void FreeContest();
    void ShowAbout();
    int LogItemCount(size_t items) const;

    TModuleFrameOptions options_;
    TContestDefinition def_;
    TFrameMults mults_;
    TBandPlan bands_;
    std::vector<TBandSpots> spots_;
    TSessionClock sessions_;
    TNameAndLocationReader names_;
    bool open_ = false;
};

}  // namespace cfw
