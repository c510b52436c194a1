// The module's lifecycle and settings exports, the list queries of the entry line, log view and
// menus, the dupe-key exports and the contest menu exports.
#include <cstring>
#include <optional>

#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/TimeTools.h"
#include "contestframework/ModuleFolders.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/LogViewReading.h"
#include "contests/vindle/MissingPolyForm.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

using namespace vindle;
using cfw::Bounded;

namespace {

// Null and empty paths are turned away first, so NormalizePath and the file test see real text
// only.
bool Readable(const char* path) { return path && *path && cfw::FileIsReadable(NormalizePath(path)); }

// An index out of range writes an empty text, so the host does not go on reading what its buffer
// held before.
void ClassAt(const TStringList& list, int32_t index, char* buffer, int32_t length)
{
    PutText(buffer, length, index >= 0 && index < list.Count() ? list[index] : std::string());
}

// The part may stand anywhere in the class text, so one text can carry several such marks.
bool OperatorClassHas(const char* part) { return State().OperatorClass.find(part) != std::string::npos; }

// A null answer means that the class does not limit the mode. NUMMODES and MODEATINDEX both ask
// here, which keeps the count and the entries in agreement.
const char* SingleModeOfClass()
{
    if (OperatorClassHas("CW-ONLY")) return "CW";
    if (OperatorClassHas("PH-ONLY")) return "PH";
    if (OperatorClassHas("RY-ONLY")) return "RY";
    return nullptr;
}

// Frees everything the open built, so that a new open starts from nothing.
void FreeContest(TVindleState& s)
{
    // File settings such as LogFile, RestartFile and StateSelectFile are left alone, so what the
    // host set before an open survives it.
    s.Geography.Clear();
    s.CountyLocation = TCountySearch{};
    s.MenuList.Clear();
    s.Sessions.Clear();
    s.Prefixes.FreePrefixSources();
    s.Mults.CloseMultSources();
    s.Bands.FreeBands();
    s.MultiExchangeTypes.Clear();
    s.Categories.clear();
    s.HasCategories = false;
    s.Stations.Clear();
    s.HasStationStats = false;
    s.Counties.clear();
    s.CurrentCounty.clear();
    s.OutStateAdder = TInOutAdderAccum{};
    s.ScoreAdjustments.clear();
    s.MobileStationsWorked.Clear();
    s.DxStationsWorked.Clear();
    s.QsoLogLines.Clear();
    s.QsoCsvLines.Clear();
    s.QsoNetTexts.Clear();
    s.AdifTags.Clear();
    s.Def = TContestDefinition{};
    // The kind depends on the name and the definition together, so it is decided again only after
    // the definition has been emptied.
    s.Kind = DecideContestKind(s.ContestShortName, s.Def);  // the host's name outlives the contest
    s.Open = false;
}

// Builds on s.Folders and on MapsFolder and PolyFolder of the definition, so it has to run after
// those are set. FreeContest throws the results away with the definition, and each open makes them
// anew.
void BuildDerivedPaths(TVindleState& s)
{
    TContestDefinition& d = s.Def;
    const std::string& p = s.Folders.ProgramFolder;
    d.ContestDefnsFolder = NormalizePath(p + "/ContestDefns/");
    d.DocumentsFolder = NormalizePath(p + "/Documents/");
    d.GpsLogFolder = s.Folders.GpsLogsFolder;
    d.AdifTagFile = NormalizePath(p + "/" + cfw::kAdifTagFileName);
    d.MultiCountyOpsFile = NormalizePath(d.MapsFolder + "/MultiCtyOps.dat");
    d.CrossingsToViewFile = NormalizePath(d.MapsFolder + "/zzzCrossingsToView.txt");
    d.RouteRestartFile = NormalizePath(d.MapsFolder + "/zzzTempRoute.dat");
    d.SavedCrossingsFile = NormalizePath(d.MapsFolder + "/zzzTempCrossings.dat");
    d.AdjacencyFile = NormalizePath(d.PolyFolder + "/AdjCtyByAbbrev.txt");
}

}  // namespace

// ---- lifecycle and settings ----

void VERSIONNO(int16_t* major, int16_t* minor)
{
    if (major) *major = 1;
    if (minor) *minor = 0;
}

// The path is kept even when the file cannot be read; ok only reports whether it can. The other
// file settings below drop an unreadable path instead.
void SETRESTARTFILENAME(char* path, uint8_t* ok)
{
    State().RestartFile = Bounded(TextArg(path), kPathLength);
    PutFlag(ok, Readable(path));
}

// An unreadable path clears the setting. StateSelectSet then goes false, which takes
// FindReceivedQth back from the last-word rule to the multiplier lookups, and the multiplier model
// is told the same file so that both agree.
void SETSTATESELECTFILE(char* path, uint8_t* ok)
{
    TVindleState& s = State();
    const bool readable = Readable(path);
    s.StateSelectFile = readable ? Bounded(NormalizePath(path), kPathLength) : std::string();
    s.StateSelectSet = readable;
    s.Mults.SetStateSelectFile(s.StateSelectFile);
    PutFlag(ok, readable);
}

namespace {
// A path that cannot be read empties the setting, so a file named earlier does not stay in force.
// The readable path is stored as the host gave it, not normalized.
void KeepReadableFile(std::string& setting, char* path, uint8_t* ok)
{
    const bool readable = Readable(path);
    setting = readable ? Bounded(TextArg(path), kPathLength) : std::string();
    PutFlag(ok, readable);
}
}  // namespace

void SETSTATERANGESFILE(char* path, uint8_t* ok) { KeepReadableFile(State().StateRangesFile, path, ok); }

void SETMARACMULTSFILE(char* path, uint8_t* ok) { KeepReadableFile(State().MaracMultsFile, path, ok); }

void SETMARACPOLYDIR(char* folder, uint8_t* ok)
{
    const bool exists = folder && *folder && DirectoryExists(NormalizePath(folder));
    State().MaracPolyDir = exists ? Bounded(TextArg(folder), kPathLength) : std::string();
    PutFlag(ok, exists);
}

// Expects an open contest, because the sessions, the party folder, the kind and the categories all
// come from the opening. An unreadable path is still remembered, but the function leaves before
// any of them is touched.
void SETLOGFILENAME(char* path, uint8_t* ok)
{
    TVindleState& s = State();
    s.LogFile = Bounded(TextArg(path), kPathLength);
    if (!Readable(path)) {
        PutFlag(ok, false);
        return;
    }
    PutFlag(ok, true);
    // A resumed log keeps the running its QSOs were made in; an empty one is today's.
    TDateTime lastQso;
    s.Sessions.PlaceOnRunning(cfw::LastQsoTimeOfLog(NormalizePath(s.LogFile), lastQso) ? lastQso : cfw::UtcNow());
    ReadStationStatsFromLog(s.LogFile);
    if (s.Kind.Is(TNamedParty::KansasOhioHawaii)) ReadStationCallFile(s.Def.QsoPartyFolder + "/OHQP_Calls.txt");
    else if (s.Kind.Is(TNamedParty::PennsylvaniaArizona)) ReadStationCallFile(s.Def.QsoPartyFolder + "/PAQP_Calls.txt");
    if (s.HasCategories) {
        // Cleared first, so that counts from a log named earlier do not mix with those of this
        // one.
        for (auto& category : s.Categories) category.ClearCounts();
        ReadCategoryCountsFromLog(s.LogFile);
    }
}

// Opening a contest replaces this name with the one from the definition file. The kind is derived
// from the name, so the two have to change together.
void SETCONTESTNAME(char* name)
{
    TVindleState& s = State();
    s.ContestShortName = Bounded(TextArg(name), 49);
    s.Kind = DecideContestKind(s.ContestShortName, s.Def);
}

// Has to be called after OPENCONTESTDATA, which clears the class. The mode lists and the log item
// counts depend on it.
void SETOPERATORCLASS(char* operatorClass) { State().OperatorClass = Bounded(TextArg(operatorClass), 99); }

// Every text but "Outside" means inside, a null pointer included. The multiplier model keeps its
// own copy of the flag, so both are set here.
void SETOPERATORLOCATION(char* where)
{
    TVindleState& s = State();
    s.Inside = !SameText(TextArg(where), "Outside");
    s.Mults.SetMultInsideFlag(s.Inside);
}

void SETCONTESTMODE(char* mode) { State().ContestMode = Bounded(TextArg(mode), 4); }

void GETURL(char* kind, char* mode, char* buffer, int32_t length)
{
    const std::string k = TextArg(kind);
    // The six addresses lie in pairs: 0 for any other kind, 2 for records, 4 for tips, plus 1 for
    // phone. Tips for SSB are entry 5, records for CW entry 2.
    const int base = SameText(k, "Records") ? 2 : SameText(k, "Tips") ? 4 : 0;
    const int phone = SameText(TextArg(mode), "SSB") ? 1 : 0;
    PutText(buffer, Capped(length, 100), State().Def.Urls[base + phone]);
}

// No length is passed, so the host's buffer must hold kPathLength characters and the terminating
// zero.
void GETCALLDATAFILENAME(char* buffer) { PutText(buffer, kPathLength, State().Def.CallDataFile); }

// A failed read does not stop the opening: allRead remembers it, the remaining steps still run,
// and the contest ends up open with ok false. The order of the steps matters, since later ones use
// the folders, the definition and the inside flag that earlier ones set.
void OPENCONTESTDATA(char* definitionFile, uint8_t* ok)
{
    TVindleState& s = State();
    FreeContest(s);
    const std::string path = NormalizePath(TextArg(definitionFile));
    bool allRead = true;

    // The folders come first because the derived paths and the client settings file are built on
    // them.
    s.Folders = cfw::SetModuleFolders();
    s.LastQsoTime = NowLocal();
    s.OperatorClass.clear();
    if (!ReadRestartKeys(s)) allRead = false;
    if (!ReadMainKeys(s, path)) allRead = false;
    s.ContestShortName = s.Def.ContestShortName;
    s.Kind = DecideContestKind(s.ContestShortName, s.Def);
    // A contest for outside stations only overrides what the host chose. This has to happen before
    // the flag is handed to the multiplier model and to OpenMultSources below.
    if (s.Def.HasOutsideOnly) s.Inside = false;
    for (int m = 0; m < 3; ++m) s.OutStateAdder.Adders[m] = s.Def.OutStateAdder[m];
    s.Routines.SetContestShortName(s.ContestShortName);
    s.Routines.SetSerialFullLogItems(s.MultiExchangeTypes.MixesRstAndSeq());
    // With a valid start rule the sessions belong to the running that today is part of. Each session
    // is read once, so a refused one is not reported again.
    std::optional<cfw::TContestStart> start;
    if (!s.Def.ContestStart.empty()) start.emplace(s.Def.ContestStart);
    if (start && start->IsValid()) s.Sessions.Build(s.Def.SessionValues, *start, cfw::UtcNow());
    else s.Sessions.Build(s.Def.SessionValues, TDateTime{});
    BuildDerivedPaths(s);
    s.Mults.SetPolygonDirectory(s.Def.PolyFolder);
    s.Mults.SetAdjacencyFile(s.Def.AdjacencyFile);

    s.Mults.SetMultInsideFlag(s.Inside);
    bool bandsOk = true;
    s.Bands.LoadBandDefinitions(path, bandsOk);
    // The band points read worked entries only with the bonus keys set below (Maine).
    s.Bands.KeepWorkedEntriesOnlyWithBonusKeys(true);
    if (!bandsOk) allRead = false;
    if (!s.Mults.OpenMultSources(path, s.Inside)) allRead = false;
    if (!s.Prefixes.OpenPrefixSources(path)) allRead = false;

    if (!ReadFurtherKeys(s, path)) allRead = false;
    {
        std::vector<std::string> ini;
        ReadFileLines(NormalizePath(s.Folders.ProgramFolder + "/" + cfw::kClientSettingsFileName), ini);
        const std::string stateTable = ValueByName(ini, "STATE_FULLTOABBREV_FILE");
        // Without the key the path stays empty; joining it anyway would give the definitions
        // folder itself in place of a file.
        s.Def.StateFullToAbbrevFile = stateTable.empty() ? std::string() : NormalizePath(s.Def.ContestDefnsFolder + "/" + stateTable);
    }

    // The name maps made here are read further down, by the abbreviations of the special counties
    // and by the Maine bonus keys, so this cannot move below them.
    if (s.Mults.IsOpen()) s.Mults.BuildCountyNameMaps();
    BindCountyGeography(s);
    OpenRoute(s);
    BuildContestMenu(s.MenuList, s.Def.ContestName);
    InstallMiddleItemParsers();
    s.Routines.InstallExchangeTypeRoutines(s.Def.ExchangeType);

    if (s.Inside) ShowMissingPolygonFiles(ListMissingPolygonFiles(s.Def.PolyFolder));
    for (auto& county : s.Def.SpecialCounties) county->SetAbbreviation(s.Mults.SortedCountyFullToAbbrevMap);
    s.AdifTags.Build(s.Def.AdifTagFile, s.Routines, s.Inside, s.ContestShortName);
    // A log named before the opening has survived FreeContest, but its category counts went with
    // the old categories and are read again. The cast is harmless because the called function only
    // copies the text.
    if (s.HasCategories && !s.LogFile.empty()) INITCATPOINTSFROMLOGVIEWFILE(const_cast<char*>(s.LogFile.c_str()));

    int year = 0, month = 0, day = 0;
    DecodeDate(NowLocal(), year, month, day);
    // The name changes with the local year and the contest: in 2025 a contest ABC gets
    // DefaultGPSLOG-2025-ABC.txt.
    s.Def.DefaultGpsLog = NormalizePath(s.Folders.ProgramFolder + "/Devices/GPS/GPS_Logs/DefaultGPSLOG-" +
                                        std::to_string(year) + "-" + s.ContestShortName + ".txt");
    if (s.Kind.Is(TNamedParty::Maine)) {
        TStringList keys;
        keys.AddStrings(s.Mults.CountyFullToAbbrevMap);
        s.Bands.SetBandBonusKeys(keys);
    }
    s.CenteredFormsRect.Flag = false;
    s.Stations.SetBonusRule(s.Def.NumCtysQsoWithMobile, s.Def.PtsPerMultiCtyWithMobile);
    s.HasStationStats = true;
    // Set last, so the flag stays false while the state is only partly built.
    s.Open = true;
    PutFlag(ok, allRead);
}

void INITQSOIDNUMBER(void)
{
    // The two counters start differently, the QSO id at 1 and the serial number at 0. Neither
    // opening nor closing a contest resets them here, so the host has to call this itself.
    State().QsoIdNumber = 1;
    State().NextSerialNumber = 0;
}

void CLOSECONTESTDATA(void)
{
    // The route is closed while the contest state is still complete; FreeContest then empties that
    // state.
    CloseRoute(State());
    FreeContest(State());
}

// ---- list queries ----

void NUMOPCLASSES(int32_t* count) { PutInt(count, State().Def.OpClasses.Count()); }
// As in the other pairs of count and entry, indexes run from 0 to the count less one.
void OPCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ClassAt(State().Def.OpClasses, index, buffer, length); }
void NUMMODECLASSES(int32_t* count) { PutInt(count, State().Def.ModeClasses.Count()); }
void MODECLASSATINDEX(int32_t index, char* buffer, int32_t length) { ClassAt(State().Def.ModeClasses, index, buffer, length); }
void NUMBANDCLASSES(int32_t* count) { PutInt(count, State().Def.BandClasses.Count()); }
void BANDCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ClassAt(State().Def.BandClasses, index, buffer, length); }
void NUMPOWERCLASSES(int32_t* count) { PutInt(count, State().Def.PowerClasses.Count()); }
void POWERCLASSATINDEX(int32_t index, char* buffer, int32_t length) { ClassAt(State().Def.PowerClasses, index, buffer, length); }
void NUMOVERLAYCLASSES(int32_t* count) { PutInt(count, State().Def.OverlayClasses.Count()); }
void OVERLAYCLASSATINDEX(int32_t index, char* buffer, int32_t length)
{
    ClassAt(State().Def.OverlayClasses, index, buffer, length);
}

// A class limited to one mode answers 1 without looking at the bands. Otherwise the count comes
// from the first band alone.
void NUMMODES(int32_t* count)
{
    if (SingleModeOfClass()) {
        PutInt(count, 1);
        return;
    }
    std::string modes;
    PutInt(count, State().Bands.ModesOfFirstBand(modes));
}

void MODEATINDEX(int32_t index, char* buffer, int32_t length)
{
    // This must branch in the same way as NUMMODES. The single mode is returned for any index.
    if (const char* single = SingleModeOfClass()) {
        PutText(buffer, length, single);
        return;
    }
    std::string modes;
    State().Bands.ModesOfFirstBand(modes);
    // The modes come as one text with commas, so "CW,SSB" gives SSB for index 1.
    const auto list = cfw::SplitTokens(modes, ",");
    PutText(buffer, length, index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index] : std::string());
}

void NUMCHECKS(int32_t* count) { PutInt(count, State().Routines.NumChecks()); }

void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    std::string name;
    // When there is no such check the host's buffer is left untouched, unlike in the class lists,
    // which write an empty text. The log item and message symbol queries below do the same.
    if (State().Routines.CheckNameAt(index, name, length)) PutText(buffer, length, name);
}

void MULTCHECKINDEX(int32_t* index)
{
    // -1 tells the host that no check is named QTH. The loop runs to the end, so the last match
    // counts if there are several.
    int32_t found = -1;
    for (int i = 0; i < State().Routines.NumChecks(); ++i) {
        std::string name;
        if (State().Routines.CheckNameAt(i, name, 9) && SameText(name, "QTH")) found = i;
    }
    PutInt(index, found);
}

void NUMLOGITEMS(int32_t* count) { PutInt(count, State().Routines.NumLogItems(OperatorClassHas("MULTI"))); }
void NUMFIXLOGITEMS(int32_t* count) { PutInt(count, 6); }

void LOGITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    // The entry depends on the contest mode as well as the index, so the host has to ask again
    // after SETCONTESTMODE.
    const std::string mode = cfw::LogItemModeOfContestMode(State().ContestMode);
    std::string item;
    if (State().Routines.LogItemAt(index, item, mode, length)) PutText(buffer, length, item);
}

void NUMFULLLOGITEMS(int32_t* count) { PutInt(count, State().Routines.NumFullLogItems(OperatorClassHas("MULTI"))); }
void NUMFIXFULLLOGITEMS(int32_t* count) { PutInt(count, 9); }

void FULLLOGITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    std::string item;
    if (State().Routines.FullLogItemAt(index, item, length)) PutText(buffer, length, item);
}

void NUMMSGSYMBOLS(int32_t* count) { PutInt(count, State().Routines.NumMsgSymbols()); }

void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length)
{
    std::string symbol;
    // A symbol is limited to 30 characters even when the host offers more room.
    if (State().Routines.MsgSymbolAt(index, symbol, std::min<int32_t>(length, 30))) PutText(buffer, length, symbol);
}

// ---- entry-line and dupe-key queries ----

void CHANGEEXCHANGETYPE(char* code)
{
    TVindleState& s = State();
    // The routine set is passed along for the change, and the resulting type is stored in the
    // definition, so the two stay in step.
    s.Def.ExchangeType = cfw::ExchangeTypeCode(s.MultiExchangeTypes.ChangeExchangeType(TextArg(code), s.Routines));
}

// Check 0 is the call, 1 the middle item and 2 the location; any other number gives an empty text.
// The flag has two meanings: for check 1 zero allows a change of exchange type, for check 2
// nonzero lets DX tags count.
void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t flag)
{
    TVindleState& s = State();
    const std::string t = TextArg(text);
    std::string result;
    if (check == 0) result = FindCallInText(t, length);
    else if (check == 1) {
        result = s.Routines.ParseMiddleItem(t, length);
        if (flag == 0) {
            const std::string location = ResolveReceivedQth(t, false, 6);
            // A location of five or more characters is taken to end in a two-letter state tag:
            // "ABCXX" gives the code XX. Switching the type can change which parser reads the
            // middle item, so the text is parsed a second time. The new type stays in force after
            // this call.
            if (location.size() >= 5 && s.MultiExchangeTypes.Count() > 1) {
                const std::string code = location.substr(location.size() - 2);
                CHANGEEXCHANGETYPE(const_cast<char*>(code.c_str()));
                result = Bounded(s.Routines.ParseMiddleItem(t, 10), length);
            }
        }
    } else if (check == 2) {
        result = ResolveReceivedQth(t, flag != 0, length);
    }
    PutText(buffer, length, result);
}

namespace {
// The own location is part of the key, so the same station worked from another county is no dupe.
// Call CALL, sent AAA and received BBB give "CALL_AAA_BBB". The longest key has 12+1+6+1+6 = 26
// characters, the limit PARSELOGSTRTODUPEINFO uses for its own.
std::string DupeKey(std::string_view call, std::string_view location)
{
    return Bounded(call, 12) + "_" + Bounded(Trim(State().SentQth), 6) + "_" + Bounded(location, 6);
}
}  // namespace

void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length)
{
    const std::string t = TextArg(text);
    PutText(buffer, length, DupeKey(FindCallInText(t, 12), ResolveReceivedQth(t, false, 6)));
}

void FORMDUPECHECKCALL(char* call, char* location, char* buffer, int32_t length)
{
    // Call and location arrive already separated and are not parsed or checked; they are only cut
    // to the key's widths.
    PutText(buffer, length, DupeKey(TextArg(call), TextArg(location)));
}

void PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length)
{
    // Emptied before the test, so a line that is no QSO gives an empty answer instead of old text.
    PutText(buffer, length, "");
    const std::string line = TextArg(logLine);
    if (line.find("QSO: ") == std::string::npos) return;
    // The last call in the line wins, so the key starts with the one that stands furthest right.
    std::string key = Bounded(FindCallInText(line, 12) + "_", 26);
    std::string out;
    const auto tokens = cfw::SplitTokens(line, " ");
    // Token 0 is skipped, tokens 7 and 10 complete the key. With 20, CW, AAA and BBB as tokens 1,
    // 2, 7 and 10 the result is "20,CW,,CALL_AAA_BBB,BBB", with an empty field after the mode. A
    // line of fewer than eleven tokens ends without the key.
    for (int i = 1; i < static_cast<int>(tokens.size()) && i <= 10; ++i) {
        const std::string& t = tokens[i];
        if (i == 1) out = t + ",";
        else if (i == 2) out += (State().Def.RttyDupesAsCw && t == "RY" ? std::string("CW") : t) + ",";
        else if (i == 7) key = Bounded(key + t + "_", 26);
        else if (i == 10) {
            key = Bounded(key + t, 26);
            out += "," + key + "," + t;
        }
    }
    PutText(buffer, length, out);
}

// ---- scoring queries around opening ----

void INITCATPOINTSFROMLOGVIEWFILE(char* logFile)
{
    // Only the category counts are rebuilt: the host calls this after replaying its log, whose
    // multipliers and points must stay.
    if (!State().HasCategories) return;
    // The counts start from zero, so the host can call this repeatedly without adding the same log
    // twice.
    for (auto& category : State().Categories) category.ClearCounts();
    ReadCategoryCountsFromLog(TextArg(logFile));
}

void ISINCREMENTINGMULT(char* mult, uint8_t* yes)
{
    // For an inside operator the answer is yes without looking at the multiplier; only outside is
    // the multiplier model asked.
    PutFlag(yes, State().Inside || State().Mults.IncrementsSequence(TextArg(mult)));
}

void HAVECALLINSTATIONSTATS(char* text, uint8_t* found)
{
    const TVindleState& s = State();
    const std::string call = FindCallInText(TextArg(text), 12);
    // HasStationStats is false from closing until the next opening has finished, so a query in
    // between answers no. A text without a call is answered no as well.
    PutFlag(found, s.HasStationStats && !call.empty() && s.Stations.Find(call) >= 0);
}

// ---- contest menu ----

void NUMCONTESTMENUITEMS(int32_t* count) { PutInt(count, State().MenuList.Count()); }

// The list is built when the contest opens and emptied when it closes; an index outside it gives
// an empty text.
void MENUITEMATINDEX(int32_t index, char* buffer, int32_t length)
{
    const TStringList& list = State().MenuList;
    PutText(buffer, length, index >= 0 && index < list.Count() ? list[index] : std::string());
}

void PROCESSMENUITEM(char* caption, char* buffer1, char* buffer2, char* buffer3, char* buffer4, char* buffer5,
                     int32_t* code)
{
    // Gathers the host's buffers and the code pointer into one argument, so that the menu handling
    // can answer through them. The bundle lives only for the length of this call.
    TMenuCall call{buffer1, buffer2, buffer3, buffer4, buffer5, code};
    ProcessMenuItem(TextArg(caption), call);
}
