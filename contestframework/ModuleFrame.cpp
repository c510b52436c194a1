// The module frame: definition reading, the exports every module on it answers alike, its menu,
// countdown and ADIF export (see ModuleFrame.h).
#include "contestframework/ModuleFrame.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "contestframework/AdifExport.h"
#include "contestframework/CallSigns.h"
#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleForms.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/TimeTools.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

// Answers the host's calls for a contest module from one definition file and the models built from
// it: multipliers, bands, spot lists and sessions. OPENCONTESTDATA frees the previous contest,
// reads the file into def_ and fills the models; the other exports then read or change that shared
// state. The setters for operator, log file and form placement belong after the opening, which
// resets or recomputes what they set. Text goes out through length-limited buffers and numbers
// through pointers that may be null. Scoring and spots find their band by its position in the band
// list, and the county exports at the end give fixed answers.
constexpr int kPathLength = 260;
constexpr int kUrlLength = 100;
// The order is what GETURL computes its index from: two entries for each kind, CW before SSB.
constexpr const char* kUrlKeys[6] = {"RULES_URL_CW",   "RULES_URL_SSB", "RECORDS_URL_CW",
                                     "RECORDS_URL_SSB", "TIPS_URL_CW",   "TIPS_URL_SSB"};

TStatisticsService& StatisticsService()
{
    // One service shared by all frames that come through here; it starts out empty, so callers
    // test it before the call.
    static TStatisticsService service;
    return service;
}

void Put(char* buffer, int32_t length, std::string_view text) { tovra::interfaces::PutText(buffer, length, text); }
void PutFixed(char* buffer, int32_t fixed, std::string_view text) { Put(buffer, fixed, text); }

// T is deduced from both arguments, so a bool or a plain 0 for a uint8_t target needs Set<uint8_t>
// spelled out. A null target is skipped, which lets the host leave out answers it does not want.
template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

void ListEntry(const TStringList& list, int32_t index, char* buffer, int32_t length)
{
    // An index out of range answers an empty text instead of reaching into the list.
    Put(buffer, length, index >= 0 && index < list.Count() ? list[index] : std::string());
}

// The value of a "SESSION..." or class line: after its first "=" up to the next "=".
std::string FieldAfterEquals(std::string_view line)
{
    // "SESSION=A=B" gives "A"; a line without "=" gives "".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return "";
    const std::string_view rest = line.substr(eq + 1);
    return std::string(rest.substr(0, rest.find('=')));
}

// "" for an empty value and for one that leads out of the installation.
std::string BelowProgramFolder(std::string_view value)
{
    return value.empty() ? std::string() : ConfinePath(ProgramFolder(), ProgramFolder() + "/" + std::string(value));
}

}  // namespace

// The parameter is moved from first, so the later initializers read options_; it has to be
// declared ahead of mults_ and names_ in the class. The alias lambda holds this frame's address: a
// copied or moved frame would go on asking the old one.
TModuleFrame::TModuleFrame(TModuleFrameOptions options)
    : options_(std::move(options)), mults_(options_.CreditRule),
      names_([this](std::string_view word) { return mults_.IsAlias(word); }, options_.NameReading)
{
    SetMultNameLength(options_.MultNameLength);
}

std::string TModuleFrame::ExtractName(std::string_view exchange) const
{
    std::string name, location;
    // The location is split off only to keep it out of the name; its text is dropped here.
    names_.SplitNameAndQth(StripAngleTags(exchange), name, 20, location, 7);
    name = Trim(name);
    // A word that is a multiplier alias is taken for a location and not for a name. "AL" is the
    // exception and is returned as a name even when it is an alias.
    return !SameText(name, "AL") && mults_.IsAlias(name) ? std::string() : name;
}

std::string TModuleFrame::ExtractQth(std::string_view exchange) const
{
    return Bounded(mults_.FindMultInText(StripAngleTags(exchange)), 6);
}

bool TModuleFrame::ReadUserClassAndPower(const std::string& path, std::string& userClass, std::string& userPower)
{
    TStringList lines;
    // On false both outputs keep their former values. True says that the file was read, not that
    // it held both keys.
    if (path.empty() || !lines.LoadFromFile(NormalizePath(path))) return false;
    userClass = Bounded(UpperCase(lines.Values("USER_CLASS")), 50);
    userPower = Bounded(UpperCase(lines.Values("USER_POWER")), 50);
    return true;
}

bool TModuleFrame::ReadOwnStationFromLog(const std::string& path, std::string& call, std::string& location, int width)
{
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(NormalizePath(path))) return false;
    for (const auto& line : lines) {
        // Only the first line with "QSO:" counts: its words give the station's call and location,
        // and the loop ends there. Without such a line both outputs stay as they were.
        if (line.find("QSO:") == std::string::npos) continue;
        call = Bounded(TokenAt(line, " ", 7), width);
        location = Bounded(TokenAt(line, " ", 9), width);
        return true;
    }
    return false;
}

void TModuleFrame::SetStatisticsService(TStatisticsService service) { StatisticsService() = std::move(service); }

bool TModuleFrame::ComposeLogLine(const std::vector<std::string>& words, std::string& line)
{
    std::string joined;
    for (const auto& word : words) {
        // A word with a blank in it would shift all later words of the line, and an empty one
        // would vanish from it, so either refuses the whole line. The caller's line is written
        // only after the last word has passed.
        if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos) return false;
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    line = joined;
    return true;
}

// ---- identity and settings ----

void TModuleFrame::VERSIONNO(int16_t* major, int16_t* minor)
{
    Set(major, options_.VersionMajor);
    Set(minor, options_.VersionMinor);
}

void TModuleFrame::SETCONTESTNAME(char* name) { def_.ContestShortName = Bounded(Arg(name), 50); }

void TModuleFrame::SETOPERATORCLASS(char* operatorClass) { def_.OperatorClass = Bounded(Arg(operatorClass), 99); }

void TModuleFrame::SETRESTARTFILENAME(char* path, uint8_t* ok)
{
    // The path is kept as given, even when the file can not be read, and is normalized only for
    // the test.
    def_.RestartFile = Bounded(Arg(path), kPathLength);
    Set<uint8_t>(ok, !def_.RestartFile.empty() && FileIsReadable(NormalizePath(def_.RestartFile)));
}

void TModuleFrame::SETLOGFILENAME(char* path, uint8_t* ok)
{
    def_.LogFile = Bounded(Arg(path), kPathLength);
    const bool readable = !def_.LogFile.empty() && FileIsReadable(NormalizePath(def_.LogFile));
    Set<uint8_t>(ok, readable);
    // A resumed log keeps the running its QSOs were made in; an empty one is today's.
    TDateTime lastQso;
    // Needs the sessions that ReadHeader built, so the contest has to be open before the log is
    // named. An unreadable log, or one without a last QSO time, falls back to the present time.
    const TDateTime day =
        sessions_.PlaceOnRunning(readable && LastQsoTimeOfLog(NormalizePath(def_.LogFile), lastQso) ? lastQso : UtcNow());
    // A day of 0 leaves the date that the opening worked out.
    if (day.Val != 0) def_.ContestDate = day;
}

void TModuleFrame::SETOPERATORPOSITION(char* position)
{
    // The position letter is part of the first word of the log line: a blank or a separator there
    // would split or end that word, so only a letter or digit is taken.
    const std::string p = Arg(position);
    if (!p.empty() && std::isalnum(static_cast<unsigned char>(p[0]))) def_.OperatorPosition = p.substr(0, 1);
}

void TModuleFrame::SETOPERATORID(char* id)
{
    // The identifier is one word of the log line and of the network records: blanks go, and the
    // record separators ";" and ":" are refused (the identifier stays as it was).
    std::string word;
    for (char c : Arg(id))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') word += c;
    if (word.find_first_of(";:") != std::string::npos) return;
    // An identifier of blanks alone becomes "Unknown", which UPDATESENTCALL later replaces by the
    // typed call.
    def_.OperatorId = word.empty() ? std::string("Unknown") : Bounded(word, 12);
}

void TModuleFrame::SETCENTEREDFORMSINFO(uint8_t centered, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // Opening a contest clears the flag, so the host has to send the rectangle again after each
    // opening.
    def_.CenteredForms = TFormsRect{centered != 0, left, right, top, bottom};
}

void TModuleFrame::GETPREFERSSEPARATESERIALNUMBERS(uint8_t* prefer) { Set<uint8_t>(prefer, 0); }

void TModuleFrame::GETURL(char* kind, char* mode, char* buffer, int32_t length)
{
    const std::string k = Arg(kind);
    // The kind picks the pair and the mode the entry in it: "Records" with "SSB" is 2 + 1 = 3. An
    // unknown kind falls back to the rules, and a mode other than "SSB" to CW.
    const int base = k == "Records" ? 2 : (k == "Tips" ? 4 : 0);
    const int index = base + (Arg(mode) == "SSB" ? 1 : 0);
    // The host's length is held between 0 and 100, the longest address that ReadUrls stores.
    PutFixed(buffer, std::clamp<int32_t>(length, 0, kUrlLength), def_.Urls[index]);
}

void TModuleFrame::GETCALLDATAFILENAME(char* buffer) { PutFixed(buffer, kPathLength, def_.CallDataFile); }

void TModuleFrame::SETRADIOLOGPARMS(int32_t radio, char* mode, int32_t frequency)
{
    // MARKMULTWORKED credits the multiplier to this radio; a number other than 0 or 1 counts as
    // radio 0.
    def_.LogRadio = radio == 0 || radio == 1 ? radio : 0;
    def_.LogMode = Bounded(Trim(Arg(mode)), 2);
    def_.PhoneFlag = SameText(def_.LogMode, "PH") ? 1 : 0;
    // Whole kHz from Hz, cut and not rounded: 14025900 gives 14025. The band is looked up from the
    // cut value, so it has to come after this.
    def_.FrequencyKhz = frequency > 0 ? frequency / 1000 : 0;
    def_.Band = BandOfFrequency(def_.FrequencyKhz);
}

void TModuleFrame::UPDATESENTCALL(char* call)
{
    std::string text = Arg(call);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const std::string typed = LastCallInText(text, 12);
    // The typed call, with its "/" part, fills in for an operator who is not yet named; an
    // identifier already set is kept.
    if (!typed.empty() && (Trim(def_.OperatorId).empty() || def_.OperatorId == "Unknown")) def_.OperatorId = typed;
    const auto parts = SplitTokens(typed, "/");
    std::string own;
    // Of two parts around a "/", the first that is a call sign becomes the own call: "W1AW/4"
    // gives "W1AW". With more than two parts, or none that is a call sign, the own call becomes
    // empty.
    if (parts.size() == 2) own = IsCallSign(parts[0]) ? parts[0] : (IsCallSign(parts[1]) ? parts[1] : std::string());
    else if (parts.size() == 1 && IsCallSign(parts[0])) own = parts[0];
    def_.OwnCall = Bounded(own, 12);
    def_.SentCall = def_.OwnCall;
    // Padded with blanks to 10 characters; a longer call is left whole. OwnCall stays without the
    // padding for the lookups.
    if (def_.SentCall.size() < 10) def_.SentCall.resize(10, ' ');
    def_.OwnContinent = mults_.ContinentOfCall(def_.OwnCall);
}

void TModuleFrame::GETSENTCALL(char* buffer) { PutFixed(buffer, 13, def_.SentCall); }

// ---- opening and closing ----

void TModuleFrame::ReadHeader(const TStringList& lines)
{
    def_.ContestName = Bounded(lines.Values("CONTEST_NAME"), 100);
    const std::string shortName = lines.Values("CONTEST_SHORTNAME");
    // A definition without the key leaves the name that SETCONTESTNAME gave.
    if (lines.IndexOfName("CONTEST_SHORTNAME") >= 0) def_.ContestShortName = Bounded(shortName, 50);
    def_.Sponsor = Bounded(lines.Values("CONTEST_SPONSOR"), 50);
    def_.LogsSubdirectory = Bounded(lines.Values("LOGS_SUBDIRECTORY"), kPathLength);
    def_.ContestStart = Bounded(lines.Values("CONTEST_START"), 20);
    std::vector<std::string> sessions;
    for (const auto& line : lines) {
        // True only for lines that begin with "SESSION". The matches are collected in file order
        // and handed over together.
        if (line.rfind("SESSION", 0) != 0) continue;
        const std::string value = FieldAfterEquals(line);
        if (!value.empty()) sessions.push_back(value);
    }
    // A contest without a start rule has no date; that is no fault in the rule. With one, the
    // sessions belong to the running that today is part of. Each session is read once, so a refused
    // one is not reported again.
    std::optional<TContestStart> start;
    if (!Trim(def_.ContestStart).empty()) start.emplace(def_.ContestStart);
    if (start && start->IsValid()) sessions_.Build(sessions, *start, UtcNow());
    else sessions_.Build(sessions, TDateTime(0));
    // Asks the sessions for the day, so it has to come after Build.
    def_.ContestDate = sessions_.RunningDay(UtcNow());
}

void TModuleFrame::ReadUrls(const TStringList& lines)
{
    for (int i = 0; i < 6; ++i) {
        // Cleared first, so that an address of the contest opened before does not stay when the
        // key is missing or its value is "NOT_AVAILABLE".
        def_.Urls[i].clear();
        if (lines.IndexOfName(kUrlKeys[i]) < 0) continue;
        const std::string value = lines.Values(kUrlKeys[i]);
        if (value.find("NOT_AVAILABLE") == std::string::npos) def_.Urls[i] = Bounded(Trim(value), kUrlLength);
    }
}

void TModuleFrame::ReadClassLists(const TStringList& lines)
{
    def_.OperatorPosition = "A";
    // The own call outlives the change of contest and names the operator again; before a call was
    // sent it is "Unknown".
    def_.OperatorId = def_.OwnCall.empty() ? std::string("Unknown") : def_.OwnCall;
    struct TClassKey {
        const char* prefix;
        TStringList* list;
    } keys[] = {{"OP_CLASS=", &def_.OpClasses},
                {"MODE_CLASS=", &def_.ModeClasses},
                {"BAND_CLASS=", &def_.BandClasses},
                {"POWER_CLASS=", &def_.PowerClasses}};
    // The lines below are appended, so the lists have to start empty.
    for (auto& key : keys) key.list->Clear();
    for (const auto& line : lines)
        for (auto& key : keys)
            if (line.rfind(key.prefix, 0) == 0) {
                // Entries keep the order of the file, which is also the index order of the class
                // exports. A line with nothing after the "=" adds none.
                const std::string value = FieldAfterEquals(line);
                if (!value.empty()) key.list->Add(value);
            }
}

void TModuleFrame::ReadModulePaths(const TStringList& lines)
{
    def_.ModuleFile = BelowProgramFolder(lines.Values("DLL_FILE"));
    def_.SponsorLogoFile = BelowProgramFolder(lines.Values("SPONSOR_LOGO_FILE"));
    // Uses the subdirectory that ReadHeader has stored, so the header has to be read first.
    def_.StatsPreviewFile = ConfinePath(ProgramFolder(), ProgramFolder() + "/" + def_.LogsSubdirectory + "/TempStatsPreview.txt");
    def_.AdifTagFile = NormalizePath(ProgramFolder() + "/" + kAdifTagFileName);
}

void TModuleFrame::LoadAdifTags()
{
    def_.AdifTagLines.Clear();
    def_.AdifTags.clear();
    // A missing tag file gives tags without names, which the export leaves out.
    def_.AdifTagLines.LoadFromFile(def_.AdifTagFile);
    const auto& items = options_.FullLogItems;
    // The items ahead of FirstAdifItem get no tag. A negative start counts as 0, and one past the
    // end gives no tags at all, hence the test before back().
    for (size_t i = static_cast<size_t>(std::max(0, options_.FirstAdifItem)); i < items.size(); ++i)
        def_.AdifTags.emplace_back(items[i], def_.AdifTagLines);
    // Only the last tag closes the record, so this waits until the list is complete.
    if (!def_.AdifTags.empty()) def_.AdifTags.back().SetEndsRecord(true);
}

void TModuleFrame::BuildSpotLists()
{
    spots_.clear();
    // One list for each band in the same order, so that index i means the same band in both. It
    // has to run again whenever the bands are loaded.
    for (int i = 0; i < bands_.NumBands(); ++i) spots_.emplace_back(bands_.BandAt(i)->LowKhz(), bands_.BandAt(i)->HighKhz());
}

void TModuleFrame::FreeContest()
{
    def_.MenuList.Clear();
    sessions_.Clear();
    mults_.Close();
    bands_.FreeBands();
    // Goes together with the bands, because the lists are found by band index.
    spots_.clear();
    for (TStringList* list : {&def_.OpClasses, &def_.ModeClasses, &def_.BandClasses, &def_.PowerClasses}) list->Clear();
    def_.AdifTagLines.Clear();
    def_.AdifTags.clear();
    open_ = false;
}

void TModuleFrame::OPENCONTESTDATA(char* definitionFile, uint8_t* ok)
{
    // The old contest goes before the new file is tried, so a file that can not be read leaves no
    // contest open.
    FreeContest();
    const std::string path = NormalizePath(Arg(definitionFile));
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(path)) {
        ShowFwMessage("Can not open definition file " + Arg(definitionFile));
        Set<uint8_t>(ok, 0);
        return;
    }
    ReadHeader(lines);
    // The class belongs to the contest that was open; the host sets it anew afterwards.
    def_.OperatorClass.clear();
    bool bandsOk = true;
    bands_.LoadBandDefinitions(path, bandsOk);
    BuildSpotLists();
    mults_.SetCreditRule(options_.CreditRule);
    mults_.SetContestBands([this](int band) {
        // Bands are compared by name, so 20 is looked up as "20". A definition without bands
        // accepts every band. Both this and the mode callback hold the frame's address and are in
        // place before Open runs.
        return bands_.NumBands() == 0 || bands_.BandIndexOfName(std::to_string(band)) >= 0;
    });
    mults_.SetContestModes([this](std::string_view mode) { return CountsMode(mode); });
    const bool multsOk = mults_.Open(path);
    ReadUrls(lines);
    def_.CallDataFile = Bounded(lines.Values("CALLDATA_FILE"), kPathLength);
    ReadClassLists(lines);
    ReadModulePaths(lines);
    def_.MenuList.Clear();
    // The title comes first and the About entry last, so two items of the module make a menu of
    // four. PROCESSMENUITEM knows the entries by their text and not by their position.
    def_.MenuList.Add(MenuTitle());
    for (const auto& item : options_.MenuItems) def_.MenuList.Add(item);
    def_.MenuList.Add("About " + def_.ContestName);
    def_.CenteredForms.Flag = false;
    // Needs the tag file path that ReadModulePaths has set.
    LoadAdifTags();
    open_ = true;
    // Every model step has to succeed for the contest to count as open.
    const bool rulesOk = OpenRules(path);
    Set<uint8_t>(ok, bandsOk && multsOk && rulesOk);
}

void TModuleFrame::CLOSECONTESTDATA(void)
{
    // Closes the module's own rules first, while the models they may use are still filled.
    CloseRules();
    FreeContest();
}

// ---- menu and tools ----

void TModuleFrame::NUMCONTESTMENUITEMS(int32_t* count) { Set(count, def_.MenuList.Count()); }

void TModuleFrame::MENUITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    ListEntry(def_.MenuList, index, buffer, length);
}

void TModuleFrame::ShowAbout()
{
    TAboutContent content;
    content.ContestName = def_.ContestName;
    content.ModuleFile = def_.ModuleFile;
    content.Sponsor = def_.Sponsor;
    content.SponsorLogoFile = def_.SponsorLogoFile;
    content.RulesLink = def_.Urls[0];
    // The 0 left here when the option is off also turns off the right click on the sponsor.
    content.NextRunning = options_.AboutOpensCountdown ? NextRunningOf(def_.ContestStart, UtcNow()) : TDateTime{};
    content.SponsorFontHeight = options_.AboutSponsorFontHeight;
    content.Rect = def_.CenteredForms;
    ShowAboutForm(content);
}

void TModuleFrame::PROCESSMENUITEM(char* caption, char* buffer1, char* buffer2, char* buffer3, char* buffer4,
                                   char* buffer5, int32_t* code)
{
    // The buffers and the code are emptied before anything else, so the early returns below leave
    // defined answers.
    for (char* b : {buffer1, buffer2, buffer3, buffer4, buffer5}) Put(b, 11, "");
    Set(code, 0);
    const std::string item = Arg(caption);
    if (item.find("About") != std::string::npos) {
        ShowAbout();
        return;
    }
    // The module's own handler comes ahead of the statistics entry and ends the work by answering
    // true.
    if (ProcessOwnMenuItem(item) || item.find("Prepare Statistics") == std::string::npos) return;
    // A module with a message shows it in place of the statistics. Without a message or a service
    // nothing happens.
    if (!options_.StatisticsMessage.empty()) ShowFwMessage(options_.StatisticsMessage);
    else if (StatisticsService()) StatisticsService()({def_.LogFile, def_.StatsPreviewFile, def_.CenteredForms, def_.ContestName});
}

void TModuleFrame::DLLSUPPORTSADIF(uint8_t* yes) { Set<uint8_t>(yes, 1); }

void TModuleFrame::PROCESSADIFEXPORT(void) { ProcessAdifExport(NormalizePath(def_.LogFile), def_.AdifTags); }

void TModuleFrame::SHOWCOUNTDOWN(void)
{
    // Read once, so both forms of the rule would count from the same moment.
    const TDateTime now = UtcNow();
    ShowCountdownTo(options_.CountdownDaylightSaving ? NextCountdownRunningOf(def_.ContestStart, now)
                                                     : NextRunningOf(def_.ContestStart, now),
                    def_.CenteredForms);
}

// ---- class lists and log items ----

void TModuleFrame::NUMOPCLASSES(int32_t* count) { Set(count, def_.OpClasses.Count()); }
void TModuleFrame::OPCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ListEntry(def_.OpClasses, index, buffer, length); }
void TModuleFrame::NUMMODECLASSES(int32_t* count) { Set(count, def_.ModeClasses.Count()); }
void TModuleFrame::MODECLASSATINDEX(int32_t index, char* buffer, int32_t length) { ListEntry(def_.ModeClasses, index, buffer, length); }
void TModuleFrame::NUMBANDCLASSES(int32_t* count) { Set(count, def_.BandClasses.Count()); }
void TModuleFrame::BANDCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ListEntry(def_.BandClasses, index, buffer, length); }
void TModuleFrame::NUMPOWERCLASSES(int32_t* count) { Set(count, def_.PowerClasses.Count()); }
void TModuleFrame::POWERCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ListEntry(def_.PowerClasses, index, buffer, length); }
void TModuleFrame::NUMOVERLAYCLASSES(int32_t* count) { Set(count, 0); }
void TModuleFrame::OVERLAYCLASSATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, ""); }

int TModuleFrame::LogItemCount(size_t items) const
{
    // The class has to contain "MULTI" in capitals. It adds one column: ten items are then counted
    // as eleven.
    const bool multi = options_.MultiOperatorColumn && def_.OperatorClass.find("MULTI") != std::string::npos;
    return static_cast<int>(items) + (multi ? 1 : 0);
}

void TModuleFrame::NUMLOGITEMS(int32_t* count) { Set(count, LogItemCount(options_.LogItems.size())); }
void TModuleFrame::NUMFIXLOGITEMS(int32_t* count) { Set(count, options_.FixLogItems); }

void TModuleFrame::LOGITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& items = options_.LogItems;
    Put(buffer, length, index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : "");
}

void TModuleFrame::NUMFULLLOGITEMS(int32_t* count) { Set(count, LogItemCount(options_.FullLogItems.size())); }
void TModuleFrame::NUMFIXFULLLOGITEMS(int32_t* count) { Set(count, options_.FixFullLogItems); }

void TModuleFrame::FULLLOGITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& items = options_.FullLogItems;
    Put(buffer, length, index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : "");
}

// ---- serial and QSO numbers ----

void TModuleFrame::INITQSOIDNUMBER(void)
{
    def_.QsoIdCounter = 1;
    def_.QsoNumber = 0;
}

void TModuleFrame::SETQSOIDNUMBER(int32_t id) { def_.QsoIdCounter = id; }
void TModuleFrame::UPDATEQSONUM(int32_t number) { def_.QsoNumber = number; }

void TModuleFrame::GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number)
{
    // The number is only read here, not used up: two calls in a row give the same one until
    // SETQSOIDNUMBER moves it. A counter of 0 or below is set back to 1.
    if (def_.QsoIdCounter <= 0) def_.QsoIdCounter = 1;
    Set(number, def_.QsoIdCounter);
}

void TModuleFrame::GETLASTLOGGEDSERIALNUMBER(int32_t* number) { Set(number, def_.LastLoggedNumber); }

// ---- multipliers ----

void TModuleFrame::NUMMULTGROUPS(int32_t* count) { Set(count, mults_.NumMultGroups()); }

void TModuleFrame::MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    Put(buffer, length, mults_.MultGroupNameAtIndex(index));
}

void TModuleFrame::NUMPRIMARYMULTSTHISGROUP(int32_t group, int32_t* count) { Set(count, mults_.NumPrimaryMultsThisGroup(group)); }

void TModuleFrame::PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t group, int32_t index, char* buffer, int32_t length)
{
    Put(buffer, length, mults_.PrimaryMultNameAtIndexThisGroup(group, index));
}

void TModuleFrame::PRIMARYMULTSTATUS(char* mult, char* mode, uint8_t* status)
{
    Set(status, mults_.PrimaryMultStatus(Arg(mult), Arg(mode)));
}

void TModuleFrame::MULTBANDNEEDSONMODE(char* mult, char* mode, uint8_t* needs)
{
    Set(needs, mults_.MultBandNeedsOnMode(Arg(mult), Arg(mode)));
}

void TModuleFrame::WRITEMULTDATATOFILE(char* path)
{
    // A null or empty path writes nothing.
    if (path && *path) mults_.WriteMultDataToFile(path);
}

int TModuleFrame::CountingModeCode(std::string_view mode) const { return ModeCodeOfText(UpperCase(Trim(mode))); }

bool TModuleFrame::CountsMode(std::string_view mode)
{
    // The asked mode is read in any case and with blanks around it; the names from MODEATINDEX go
    // through the strict reading instead.
    const int code = CountingModeCode(mode);
    int32_t count = 0;
    NUMMODES(&count);
    // A module that names no modes counts every mode.
    if (count <= 0) return true;
    for (int32_t i = 0; i < count; ++i) {
        char name[8] = "";
        // The array starts zeroed and one byte more than the 7 is there, so the name stays
        // terminated.
        MODEATINDEX(i, name, 7);
        if (StrictModeCode(Trim(name)) == code) return true;
    }
    return false;
}

void TModuleFrame::STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew)
{
    Set<uint8_t>(isNew, 0);
    // MultOfExchange finds the multiplier in the exchange, and at most 6 characters of it are
    // looked up.
    const std::string mult = Bounded(MultOfExchange(Arg(exchange)), 6);
    Set(isNew, mults_.StrHasNewMult(mult, Arg(mode), band));
}

void TModuleFrame::MARKMULTWORKED(char* exchange, char* mode, int32_t band)
{
    const std::string mult = MultOfExchange(Arg(exchange));
    // The radio comes from the last SETRADIOLOGPARMS, so that call has to come before this one. An
    // exchange without a multiplier marks nothing.
    if (!mult.empty()) mults_.MarkMultWorked(def_.LogRadio, mult, ModeCodeOfText(Arg(mode)), band);
}

void TModuleFrame::GETMULTCOUNT(int32_t* count) { Set(count, mults_.MultCount()); }
void TModuleFrame::GETMULTCOUNTONMODE(char*, int32_t* count) { Set(count, mults_.MultCount()); }

void TModuleFrame::GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count)
{
    Set(count, mults_.MultCountOnBandMode(band, Arg(mode)));
}

void TModuleFrame::GETMULTWORKEDATINDEX(int32_t index, char* buffer, int32_t length)
{
    Put(buffer, length, mults_.MultWorkedAtIndex(index));
}

void TModuleFrame::CLEARSCORE(void)
{
    mults_.ClearScore();
    bands_.ClearBandScores();
    // The module's own part of the score follows after the shared multipliers and band scores.
    ClearRuleScore();
}

// ---- bands, points and spots ----

void TModuleFrame::NUMBANDS(int32_t* count) { Set(count, bands_.NumBands()); }

void TModuleFrame::BANDNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    Put(buffer, length, bands_.BandNameAtIndex(index, 6));
}

void TModuleFrame::FREQLIMITSOFBAND(char* band, int32_t* low, int32_t* high)
{
    int lowHz = 0, highHz = 0;
    // For an unknown band both limits keep the values the host put there.
    if (!bands_.FreqLimitsOfBand(Arg(band), lowHz, highHz)) return;
    Set(low, lowHz);
    Set(high, highHz);
}

void TModuleFrame::ADDQSOPOINTS(char*, char* band, char* mode, uint8_t dupe)
{
    // Duplicates and modes outside the contest leave before the band is looked up, so they do not
    // cause the diagnostic below either.
    if (dupe || !CountsMode(Arg(mode))) return;
    const int index = bands_.BandIndexOfName(Arg(band));
    if (index < 0) {
        if (options_.ReportInvalidBand) WriteDiagnostic("DEBUG:Attempting to log QSO on invalid band - check frequency");
        return;
    }
    bands_.CountQsoOnBand(index, CountingModeCode(Arg(mode)));
}

void TModuleFrame::GETCWPOINTS(int32_t* points) { Set(points, bands_.TotalQsoPointsOnMode("CW")); }
void TModuleFrame::GETPHPOINTS(int32_t* points) { Set(points, bands_.TotalQsoPointsOnMode("PH")); }
void TModuleFrame::GETRYPOINTS(int32_t* points) { Set(points, bands_.TotalQsoPointsOnMode("RY")); }

// The new-spot test, the filtered reading and the sorting all take their time from here.
TDateTime TModuleFrame::SpotClock() const { return UtcNow(); }

TBandSpots* TModuleFrame::SpotsOfBand(std::string_view band)
{
    // Both lists are checked for length because the index is shared. The pointer that comes back
    // holds only until the spot lists are rebuilt or freed.
    for (int i = 0; i < bands_.NumBands() && static_cast<size_t>(i) < spots_.size(); ++i)
        if (SameText(bands_.BandAt(i)->Name(), band)) return &spots_[static_cast<size_t>(i)];
    return nullptr;
}

bool TModuleFrame::IsNewSpot(std::string_view line)
{
    // One reading serves both for building the spot and for adding it, so the two can not
    // disagree.
    const TDateTime now = SpotClock();
    const TSpot spot(line, now);
    const int khz = spot.FrequencyKhz();
    for (int i = 0; i < bands_.NumBands() && static_cast<size_t>(i) < spots_.size(); ++i) {
        const TBand* band = bands_.BandAt(i);
        // Both limits belong to the band. The first band that holds the frequency takes the spot
        // and its answer is final; a frequency outside all bands is not new.
        if (khz >= band->LowKhz() && khz <= band->HighKhz())
            return spots_[static_cast<size_t>(i)].AddSpot(
                spot, [this](std::string_view call) { return mults_.ContinentOfCall(call); }, now);
    }
    return false;
}

void TModuleFrame::ISNEWSPOT(char* spotLine, uint8_t* isNew) { Set<uint8_t>(isNew, IsNewSpot(Arg(spotLine))); }

void TModuleFrame::NUMSPOTSONBAND(char* band, int32_t* count)
{
    const TBandSpots* spots = SpotsOfBand(Arg(band));
    Set(count, spots ? spots->Count() : 0);
}

void TModuleFrame::SPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t length)
{
    // Goes through the filter and needs the time, while the export below reads the lines without
    // the filter. The same index can thus mean different spots in the two.
    if (const TBandSpots* spots = SpotsOfBand(Arg(band))) Put(buffer, length, spots->FilteredSpotDataAtIndex(index, SpotClock()));
}

void TModuleFrame::ALLSPOTDATAATINDEXTHISBAND(int32_t index, char* band, char* buffer, int32_t length)
{
    if (const TBandSpots* spots = SpotsOfBand(Arg(band))) Put(buffer, length, spots->SpotLineAtIndex(index));
}

void TModuleFrame::SETSPOTSORTINGMETHOD(int32_t method)
{
    // Reaches only the lists that exist now. Opening a contest builds new ones, so the host has to
    // send the sorting and the filter again.
    for (auto& spots : spots_) spots.SetSortMethod(method, SpotClock());
}

void TModuleFrame::SETSPOTFILTERPARMS(int32_t maxAgeMinutes, int32_t upperKHz, int32_t lowerKHz, char* spottedContinent,
                                      char* spotterContinent, char* source)
{
    for (auto& spots : spots_)
        spots.SetFilter(maxAgeMinutes, upperKHz, lowerKHz, Arg(spottedContinent), Arg(spotterContinent), Arg(source));
}

// ---- sessions ----

void TModuleFrame::NUMCONTESTSESSIONS(int32_t* count) { Set(count, sessions_.NumContestSessions()); }

void TModuleFrame::GETSESSIONATINDEX(int32_t index, char* day, char* spec, int32_t specLength, int32_t dayLength)
{
    // The two lengths come in the opposite order to their buffers, spec before day, and are passed
    // on that way.
    sessions_.GetSessionAtIndex(index, day, spec, specLength, dayLength);
}

void TModuleFrame::APPLYSESSIONDEFNATINDEX(int32_t number, char* date, char* spec)
{
    sessions_.ApplySessionDefnAtIndex(number, date, spec);
}

void TModuleFrame::SETPREVIEWSESSIONATINDEX(int32_t number, char* date, char* spec)
{
    sessions_.SetPreviewSessionAtIndex(number, date, spec);
}

void TModuleFrame::GETPREVIEWSESSIONATINDEX(int32_t number, char* duration, char* start, char* end,
                                            int32_t durationLength, int32_t timeLength)
{
    sessions_.GetPreviewSessionAtIndex(number, duration, start, end, durationLength, timeLength);
}

void TModuleFrame::GETSTARTDAYASSTR(char* buffer, int32_t length) { sessions_.GetStartDayAsStr(buffer, length); }
void TModuleFrame::GETREMAINTIMEINSESSION(char* buffer, int32_t length) { sessions_.GetRemainTimeInSession(buffer, length); }
void TModuleFrame::GETSTARTTIMEOFSESSION(char* buffer, int32_t length) { sessions_.GetStartTimeOfSession(buffer, length); }
void TModuleFrame::GETENDTIMEOFSESSION(char* buffer, int32_t length) { sessions_.GetEndTimeOfSession(buffer, length); }

// ---- mobile and county exports ----

void TModuleFrame::ISFIRSTCOUNTYCHANGE(char*, uint8_t* first) { Set<uint8_t>(first, 0); }
// A single blank, unlike the empty text of the exports below.
void TModuleFrame::GETNEXTCTYCROSSING(char* buffer, int32_t length) { Put(buffer, length, " "); }
void TModuleFrame::GETCTYFULLNAMEFROMABBREV(char*, char* buffer, int32_t length) { Put(buffer, length, ""); }
void TModuleFrame::GETCTYABBREVNAMEFROMFULL(char*, char* buffer, int32_t length) { Put(buffer, length, ""); }
void TModuleFrame::CTYINVICINITYATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, ""); }
void TModuleFrame::SCOREADJUSTMENTATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, ""); }
void TModuleFrame::GETMULTICOUNTYITEMATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, ""); }

void TModuleFrame::GETDISTANCETONEXTCTY(char*, char*, char* buffer, int32_t length, int32_t* status)
{
    // A number as text, so a host that converts it gets 0; the status of 0 goes with it.
    Put(buffer, length, "0.00");
    Set(status, 0);
}

void TModuleFrame::GETNEARESTCTYLINE(char*, char*, char* lineBuffer, char* milesBuffer, int32_t lineLength,
                                     int32_t milesLength)
{
    Put(lineBuffer, lineLength, "N/A");
    Put(milesBuffer, milesLength, "N/A");
}

void TModuleFrame::GETMINUTESTONEXTCTY(char*, char*, float, float, char* buffer, int32_t length)
{
    Put(buffer, length, "NA");
}

void TModuleFrame::CROSSINGDISTTOREFATINDEX(int32_t, char* buffer, int32_t length) { Put(buffer, length, "0.0"); }

void TModuleFrame::GETMULTICOUNTYLOCATION(char* label, char* latitude, char* longitude, int32_t labelLength,
                                          int32_t latitudeLength, int32_t longitudeLength)
{
    Put(label, labelLength, "");
    Put(latitude, latitudeLength, "0.0");
    Put(longitude, longitudeLength, "0.0");
}

void TModuleFrame::GETDOCKMAPREQUEST(char* buffer, uint8_t* requested)
{
    // No map is asked for, and the path is emptied as well.
    Set<uint8_t>(requested, 0);
    PutFixed(buffer, kPathLength, "");
}

void TModuleFrame::GETMAPSDIRECTORY(char* buffer) { PutFixed(buffer, kPathLength, ""); }

}  // namespace cfw
