// The application core's contest side: the keys of the contest definition that the host reads
// itself, opening and closing a contest, the settings pushed into the contest module, and the
// contest services through which the rest of the program reaches the module.
#include <charconv>
#include <chrono>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "strfcns/Strfcns.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"

namespace {

using THost = TContestHost::THostContestDefinition;

// These values tell ReadDefinitionSwitch which of the three switch flags a definition line
// controls. They matter beyond the flag: SwitchSectionState also makes it reload the
// section-to-state map and start the multiplier groups afresh.
constexpr int SwitchSectionState = 0, SwitchRstName = 1, SwitchRstSequence = 2;

// A decimal integer filling the whole value (blanks around it allowed); 0 for anything else.
int DefinitionInt(const std::string& value) {
    // Trim comes first, so " 12 " gives 12. The text is then parsed from first to last and must be
    // used up completely, so "12a" gives 0 rather than 12.
    const std::string text = Trim(value);
    int result = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but not a leading plus, so the plus is stepped over by
    // hand; "+5" gives 5 and "-5" gives -5.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, result);
    // Three conditions guard the result: no parse error (a number too large for int is one),
    // nothing left over, and at least one character. Since a failure gives 0, callers cannot tell
    // a bad value from a written 0.
    return error == std::errc() && end == last && first != last ? result : 0;
}

// Category lists: a value is appended to its list.
struct TListKey {
    const char* Key;
    // A pointer to a member, not to a list, so the table can be constant and is applied to
    // whichever host reads the definition.
    TStringList TContestHost::*List;
};
// ReadHostContestDefinition walks this table twice, first to empty the lists and then to fill
// them, so a row added here gets both. Keys are compared exactly, including upper and lower case.
constexpr TListKey ListKeys[] = {
    {"OP_CLASS", &TContestHost::OperatorClasses},
    {"MODE_CLASS", &TContestHost::ModeClasses},
    {"BAND_CLASS", &TContestHost::BandClasses},
    {"POWER_CLASS", &TContestHost::PowerClasses},
    {"STATION_TYPE", &TContestHost::StationTypes},
    {"OVERLAY_CLASS", &TContestHost::OverlayClasses},
    {"MULTI_CONTEST_CONTEST", &TContestHost::MultiContestContests},
    {"TIME_CATEGORY", &TContestHost::TimeCategories},
    {"DXPED_CATEGORY", &TContestHost::DXpeditionCategories},
    {"ASSIST_CATEGORY", &TContestHost::AssistedCategories},
};

// Flags: "YES" sets the flag; with OnOff any other non-empty value clears it, and with EmptyOff an
// empty value clears it too.
struct TFlagKey {
    const char* Key;
    bool THost::*Flag;
    // For example, "NO" clears a flag that has OnOff and is ignored for one that has not. An empty
    // value is ignored unless EmptyOff is set.
    bool OnOff;
    bool EmptyOff;
};
// Flags start from their defaults for a new definition, so most rows need only be able to switch
// on. The two rows with EmptyOff are also the two flags that survive from the previous definition,
// which is why an empty value must be able to clear them.
constexpr TFlagKey FlagKeys[] = {
    {"REQUIRES_YL_INDICATOR", &THost::RequiresYlIndicator, false, false},
    {"REQUIRES_UNDER21_INDICATOR", &THost::RequiresUnder21Indicator, false, false},
    {"REQUIRES_COUNTY_OF_QTH", &THost::RequiresCountyOfQth, false, false},
    {"REQUIRES_CABRILLO", &THost::RequiresCabrillo, false, false},
    {"GPS_HAS_ROLE", &THost::GpsHasRole, true, false},
    {"MULT_ARRAY_HAS_ROLE", &THost::MultArrayHasRole, true, false},
    {"REQUIRES_ISLAND_NAME", &THost::RequiresIslandName, false, false},
    {"REQUIRES_BANDCLASS", &THost::RequiresBandClass, false, false},
    {"REQUIRES_MODECLASS", &THost::RequiresModeClass, false, false},
    {"REQUIRES_POWERCLASS", &THost::RequiresPowerClass, false, false},
    {"REQUIRES_STATIONTYPES", &THost::RequiresStationTypes, false, false},
    {"ALLOWS_SEPARATE_SERIAL", &THost::AllowsSeparateSerial, true, true},
    {"RTTY_DUPES_AS_CW", &THost::RttyDupesAsCw, true, true},
    {"HAS_INSIDE_OUTSIDE", &THost::HasInsideOutside, false, false},
    {"IS_MULTI_CONTEST", &THost::IsMultiContest, false, false},
    {"CONTEST_HAS_BONUS_POINTS", &THost::ContestHasBonusPoints, true, false},
    {"CONTEST_HAS_COUNTY_DETAILS", &THost::ContestHasCountyDetails, true, false},
};

// The 13 QSO point adders in the order the module receives them.
constexpr const char* AdderKeys[13] = {
    "ADDER_QPTS_FIXTOMOBILE_CW",    "ADDER_QPTS_FIXTOMOBILE_PH",    "ADDER_QPTS_FIXTOMOBILE_RY",
    "ADDER_QPTS_MOBILETOMOBILE_CW", "ADDER_QPTS_MOBILETOMOBILE_PH", "ADDER_QPTS_MOBILETOMOBILE_RY",
    "ADDER_QPTS_INSTATE_STN_CW",    "ADDER_QPTS_INSTATE_STN_PH",    "ADDER_QPTS_INSTATE_STN_RY",
    "ADDER_QPTS_FIXTODX_CW",        "ADDER_QPTS_FIXTODX_PH",        "ADDER_QPTS_MOBILETODX_CW",
    "ADDER_QPTS_MOBILETODX_PH"};
// The adders of QSOs with a mobile station: fixed-to-mobile, mobile-to-mobile and mobile-to-DX.
constexpr int MobileAdders[] = {0, 1, 2, 3, 4, 5, 11, 12};

// Default message files for an inside mobile, inside fixed and outside fixed station, then the
// key-assignment files for the same three.
constexpr const char* DefaultFileKeys[6] = {"DEFAULT_MSG_FILE_INT_MOB", "DEFAULT_MSG_FILE_INT_FIX",
                                            "DEFAULT_MSG_FILE_EXT_FIX", "DEFAULT_KEY_FILE_INT_MOB",
                                            "DEFAULT_KEY_FILE_INT_FIX", "DEFAULT_KEY_FILE_EXT_FIX"};

// Every band of the demo's contests, 160 m to 2 m, with a frequency for CW, sideband and RTTY, so that
// choosing a band and mode by hand always moves the radio there.
struct TBandDefault {
    // The band in metres, the same unit that BandDefaultFrequency and QsyToBandDefault take.
    int Band;
    // Frequencies in Hz; 64 bits wide like the other frequencies that pass through
    // QsyToBandDefault.
    int64_t Cw, Sideband, Rtty;
};
// BandDefaultFrequency takes the row whose band matches exactly. A band without a row gives 0, and
// QsyToBandDefault then falls back to the lower band edge.
constexpr TBandDefault BandDefaults[] = {
    {160, 1820000, 1950000, 1840000},     {80, 3550000, 3750000, 3580000},     {40, 7050000, 7200000, 7080000},
    {20, 14050000, 14250000, 14080000},   {15, 21050000, 21250000, 21080000},  {10, 28050000, 28350000, 28080000},
    {6, 50050000, 51050000, 50300000},    {2, 144050000, 144200000, 144140000}};

// A plain substring test that respects case: "PERBANDMODE" contains "MODE", but "mode" does not.
// Callers below rely on this for contest names, modes, categories and multiplier types.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TContestHost::TContestHost() = default;
TContestHost::~TContestHost() = default;

// An unchecked downcast: the host must be the base part of a TTovraClientApp. A host created
// alone, or one whose derived part is not yet constructed, must not call this, since using the
// result would be undefined behaviour.
TTovraClientApp& TContestHost::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TContestHost::Core() const { return static_cast<const TTovraClientApp&>(*this); }
TUserInformation& TContestHost::CoreUser() { return Core().User; }
const TUserInformation& TContestHost::CoreUser() const { return Core().User; }

// Only records the name; no file is looked up here. SetContestFilePaths and OpenContest later use
// ContestName as the key for their lookups, so the name has to be set before either is called.
void TContestHost::SetContestName(const std::string& name) {
    ContestName = name;
    IsSprint = name.find("SPRINT") != std::string::npos;
}

const TStringList& TContestHost::GetExchangeInfoFiles() const { return Core().ExchangeInfoFiles; }
bool TContestHost::BandMapFollowsRadio() const { return Core().BandmapFollowsRadio; }
int TContestHost::GetBandMapBandwidth() const { return Core().BandmapHalfWidth; }

// The target is emptied before the source is read, so the two arguments must be different lists;
// passing the same list twice would leave it empty.
void TContestHost::CopyList(const TStringList& from, TStringList& to) {
    to.Clear();
    for (const std::string& item : from) to.Add(item);
}

// A file that a definition names stays inside the installation: such a name must never make the
// program read or write elsewhere.
std::string TContestHost::DefinitionFilePath(const std::string& path, const std::string& value) {
    // ConfinePath is given the home folder as the limit, and an empty answer means the path was
    // refused. The message shows the value as the definition wrote it, not the assembled path, so
    // the user can find it in the file.
    const std::string confined = ConfinePath(Core().files_.HomeDir, path);
    if (confined.empty()) {
        ShowMessage("File outside the installation folder refused: " + value);
        return std::string();
    }
    // The lookup ignores case because definitions may spell a name differently from the disk. If
    // no such file exists, the confined path is still returned, so callers must check that the
    // file is readable; an empty result means refusal only.
    const std::string found = FindFileCaseInsensitive(confined);
    return found.empty() ? confined : found;
}

// ==== host-side contest definition

bool TContestHost::ReadHostContestDefinition(const std::string& definitionFileName) {
    // Everything a definition can set is put back to its starting value before the file is looked
    // for, so nothing leaks from one contest into the next. It also means that a failed read
    // leaves the host with these defaults, not with the previous definition.
    for (const TListKey& k : ListKeys) (this->*k.List).Clear();
    SectionList.Clear();
    // The copy is taken before the reset because two settings, AllowsSeparateSerial and
    // RttyDupesAsCw, carry over when the new definition does not mention them.
    const THost previous = HostDefinition;
    HostDefinition = THost();
    HostDefinition.AllowsSeparateSerial = previous.AllowsSeparateSerial;
    HostDefinition.RttyDupesAsCw = previous.RttyDupesAsCw;
    SectionStateSwitch = RstNameSwitch = RstSequenceSwitch = false;
    SpecialStationCallVaries = false;
    ContestShortName.clear();
    StateAbbreviation.clear();
    CabrilloContest.clear();
    StationNumberCaption.clear();
    for (std::string& file : DefaultMessageFileValues) file.clear();
    // The dupe type and the special station count type have a working default instead of an empty
    // text; an empty value in the file does not replace it.
    ContestDupeType = "PERBANDMODE";
    SpecialStationCountType = "PERBANDMODE";

    const std::string path = FindFileCaseInsensitive(PathJoin(Core().files_.ContestDefnsDir, definitionFileName));
    TStringList lines;
    if (path.empty() || !FileIsReadable(path) || !lines.LoadFromFile(path)) {
        ShowMessage("Could not find the contest definition file");
        return false;
    }
    for (const std::string& line : lines) {
        // Lines without an equals sign are skipped. The key is whatever stands before the sign,
        // untrimmed, so a blank before or after the key keeps it from matching.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // The value stops at a second equals sign: "KEY=abc=def" gives "abc". The switch and
        // spelling keys need more than that, which is why they split the whole line again.
        const size_t end = line.find('=', eq + 1);
        const std::string value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        const bool yes = IsYes(value);

        bool taken = false;
        for (const TListKey& k : ListKeys)
            if (key == k.Key) {
                // An empty value adds no entry but still counts as handled. This matters because a
                // list that is not empty switches on its requirement after the loop.
                if (!value.empty()) (this->*k.List).Add(value);
                taken = true;
            }
        for (const TFlagKey& k : FlagKeys)
            if (key == k.Key) {
                if (yes)
                    HostDefinition.*k.Flag = true;
                else if ((k.OnOff && !value.empty()) || (k.EmptyOff && value.empty()))
                    HostDefinition.*k.Flag = false;
                taken = true;
            }
        // A key found in either table is finished here and never reaches the chain below, so a key
        // must not be put in both places.
        if (taken) continue;

        if (key == "REQUIRES_ARRL_SECTION") {
            // Anything but yes leaves the section list alone. With yes, the list is emptied first,
            // so a repeated line does not double the sections.
            if (!yes) continue;
            HostDefinition.RequiresArrlSection = true;
            SectionList.Clear();
            const std::string sections = FindFileCaseInsensitive(Core().files_.ArrlSecFile);
            if (!sections.empty()) SectionList.LoadFromFile(sections);
            SectionList.Sort();
        } else if (key == "REQUIRES_SECTION_STATE_SWITCH") {
            // Splitting at both signs turns "KEY=YES,file,AB-C+D" into the key, YES, the file and
            // the group list, which is the field order that ReadDefinitionSwitch expects.
            ReadDefinitionSwitch(SplitFields(line, "=,"), SwitchSectionState);
        } else if (key == "REQUIRES_RST_NAME_SWITCH") {
            ReadDefinitionSwitch(SplitFields(line, "=,"), SwitchRstName);
        } else if (key == "REQUIRES_RST_SEQ_SWITCH") {
            ReadDefinitionSwitch(SplitFields(line, "=,"), SwitchRstSequence);
        } else if (key == "HAS_SPELLING_CALLS") {
            ReadDefinitionSpelling(SplitFields(line, "=,"));
        } else if (key == "STATE_ABBREVIATION") {
            StateAbbreviation = CutText(Trim(value), 6);
        } else if (key == "CONTEST_DUPETYPE") {
            if (!value.empty()) ContestDupeType = CutText(value, 29);
        } else if (key == "SPECIAL_STN_QCOUNT_TYPE") {
            if (!value.empty()) SpecialStationCountType = CutText(value, 29);
        } else if (key == "HAS_OUTSIDE_ONLY") {
            if (yes) {
                // A contest with outside stations only cannot also offer the inside choice, so
                // that flag is dropped. Lines are applied in file order, so a later
                // HAS_INSIDE_OUTSIDE=YES sets it again.
                HostDefinition.HasOutsideOnly = true;
                HostDefinition.HasInsideOutside = false;
            }
        } else if (key == "SPECIAL_STN_CALL_VARIES") {
            if (yes) SpecialStationCallVaries = true;
        } else if (key == "SPECIAL_STN_CALL") {
            // The call is stored in the application core, not in the host, and an empty value
            // leaves the call held there as it is.
            if (!value.empty()) Core().SetSpecialStationCall(value, 30);
        } else if (key == "CONTEST_SHORTNAME") {
            ContestShortName = TrimRight(CutText(value, 49));
        } else if (key == "CABRILLO_CONTEST") {
            CabrilloContest = Trim(CutText(value, 32));
        } else if (key == "STATION_NUMBER") {
            StationNumberCaption = Trim(CutText(value, 30));
        } else {
            // Only the first three default file keys, the message files, are kept here, for
            // HostDefaultMessageFile. OpenContest reads all six again by itself, the
            // key-assignment files among them.
            for (int i = 0; i < 3; ++i)
                if (key == DefaultFileKeys[i]) DefaultMessageFileValues[i] = Trim(value);
        }
    }
    // A definition that lists classes needs the matching choice even if it has no REQUIRES line
    // for it. This has to follow the loop, because the lists are complete only then.
    if (!PowerClasses.Empty()) HostDefinition.RequiresPowerClass = true;
    if (!StationTypes.Empty()) HostDefinition.RequiresStationTypes = true;
    if (!ModeClasses.Empty()) HostDefinition.RequiresModeClass = true;
    if (!BandClasses.Empty()) HostDefinition.RequiresBandClass = true;
    // Unlike the four lines above, this assigns in both directions: the list alone decides, and a
    // flag read from IS_MULTI_CONTEST is overwritten.
    HostDefinition.IsMultiContest = !MultiContestContests.Empty();
    return true;
}

std::string TContestHost::HostDefaultMessageFile(int kind) {
    // The kinds follow the order of DefaultFileKeys: 0 inside mobile, 1 inside fixed, 2 outside
    // fixed. An empty result stands for a kind out of range, a contest that names no file, or a
    // name that DefinitionFilePath refused.
    if (kind < 0 || kind > 2 || DefaultMessageFileValues[kind].empty()) return {};
    const std::string& value = DefaultMessageFileValues[kind];
    return DefinitionFilePath(Core().files_.HomeDir + value, value);
}

// fields: the key, YES or NO, the switch file, the group list ("prefix-part+part...").
void TContestHost::ReadDefinitionSwitch(const std::vector<std::string>& fields, int which) {
    // A line with fewer than four fields is ignored as a whole, before YES or NO is looked at, so
    // neither the flag nor the lists change. The later accesses up to fields[3] depend on this
    // check.
    if (fields.size() < 4) return;
    // A reference, so the assignments below write straight into the chosen host flag.
    bool& flag = which == SwitchSectionState ? SectionStateSwitch
                 : which == SwitchRstName    ? RstNameSwitch
                                             : RstSequenceSwitch;
    if (!IsYes(fields[1])) {
        flag = false;
        Core().SwitchCalls.Clear();
        SwitchMultGroups.Clear();
        SwitchPrimaryMults.Clear();
        if (which == SwitchSectionState) SectionStateMap.Clear();
        return;
    }
    // The flag follows the YES alone. If the file is refused or cannot be read, the switch stays
    // on with an empty list of calls.
    flag = true;
    Core().files_.SwitchDataFile = DefinitionFilePath(Core().files_.ContestDefnsDir + "\\" + fields[2], fields[2]);
    Core().SwitchCalls.Clear();
    if (!Core().files_.SwitchDataFile.empty() && FileIsReadable(Core().files_.SwitchDataFile))
        Core().SwitchCalls.LoadFromFile(Core().files_.SwitchDataFile);
    // Only the section and state switch starts the groups afresh and loads the map; the other two
    // append their groups to those already present.
    if (which == SwitchSectionState) {
        SwitchMultGroups.Clear();
        SectionStateMap.Clear();
        const std::string map = FindFileCaseInsensitive(Core().files_.SecToStateFile);
        if (!map.empty()) SectionStateMap.LoadFromFile(map);
    }
    const std::string& groups = fields[3];
    // For "AB-C+D" the first sign is at position 2, so the prefix is "AB" and the rest "-C+D"
    // splits into "C" and "D". The list then gains "AB-C" and "AB-D". A group text without either
    // sign adds nothing.
    const size_t first = groups.find_first_of("-+");
    if (first == std::string::npos) return;
    const std::string prefix = groups.substr(0, first);
    for (const std::string& part : SplitFields(groups.substr(first), "-+")) {
        const std::string trimmed = TrimRight(part);
        // The empty check also drops an empty part that can arise because the text being split
        // begins with a separator.
        if (!trimmed.empty()) SwitchMultGroups.Add(prefix + "-" + trimmed);
    }
}

// fields: the key, YES or NO, the spelling calls file, the second spelling file.
void TContestHost::ReadDefinitionSpelling(const std::vector<std::string>& fields) {
    // The first file is required and the second optional. A shorter line is ignored entirely,
    // without calling SpellingStateChanged.
    if (fields.size() < 3) return;
    if (IsYes(fields[1])) {
        SpellingCallsFile = DefinitionFilePath(Core().files_.ContestDefnsDir + "\\" + fields[2], fields[2]);
        SecondSpellingFile = fields.size() > 3
                                 ? DefinitionFilePath(Core().files_.ContestDefnsDir + "\\" + fields[3], fields[3])
                                 : std::string();
        // Spelling goes on only if the name was accepted, the file is readable and the words were
        // loaded, tested in that order. A YES in the definition can therefore still end with
        // SpellingOn false.
        HostDefinition.SpellingOn = !SpellingCallsFile.empty() && FileIsReadable(SpellingCallsFile) &&
                                    Core().SpellingWords.LoadFromFile(SpellingCallsFile);
    } else {
        HostDefinition.SpellingOn = false;
        Core().SpellingWords.Clear();
    }
    // Runs for YES and NO alike, and with the resulting state rather than the requested one, so
    // the listener also learns that loading failed.
    if (SpellingStateChanged) SpellingStateChanged(HostDefinition.SpellingOn);
}

void TContestHost::GetMultiContestNames(TStringList& list) const {
    list.Clear();
    for (const std::string& entry : MultiContestContests) {
        // Keeps the text before the first comma: "ABC,1,2" gives "ABC". Without a comma, find
        // returns npos and substr keeps the whole entry.
        const std::string name = entry.substr(0, entry.find(','));
        if (!name.empty()) list.Add(name);
    }
}

void TContestHost::GetSectionNames(TStringList& list) const {
    list.Clear();
    // Section lines have the form "section=...", and only the left part is listed. The order is
    // that of SectionList, which was sorted when it was loaded.
    for (const std::string& line : SectionList) list.Add(line.substr(0, line.find('=')));
}

void TContestHost::GetContestNames(TStringList& list) const { ContestStartup->GetContestNames(list); }

void TContestHost::GetCountyList(TStringList& list, const std::string& definitionFileName) {
    // The list is built from the named definition file, not from the open contest, so it can be
    // asked for before a contest is opened. Since it is cleared first, each early return leaves it
    // empty.
    list.Clear();
    TStringList definition;
    const std::string definitionPath =
        FindFileCaseInsensitive(PathJoin(Core().files_.ContestDefnsDir, definitionFileName));
    if (!definitionPath.empty()) definition.LoadFromFile(definitionPath);
    const std::string value = Trim(definition.Values("COUNTY_SOURCE"));
    // A contest without a county source has no counties to list; there is no file to miss.
    if (value.empty()) return;
    const std::string source = DefinitionFilePath(Core().files_.ContestDefnsDir + "\\" + value, value);
    // DefinitionFilePath has already told the user about the refusal, so a second message is not
    // needed.
    if (source.empty()) return;
    TStringList lines;
    if (!FileIsReadable(source) || !lines.LoadFromFile(source)) {
        ShowMessage("County source file " + source + " not found");
        return;
    }

    std::vector<std::string> selected;
    const std::string selection = FindFileCaseInsensitive(Core().files_.StateSelectionFile);
    TStringList states;
    if (ApplyStateSelection && !selection.empty() && states.LoadFromFile(selection))
        for (const std::string& line : states) {
            // Splitting "AB,Name,Y" gives three fields; the Y in the third selects the state, and
            // the first becomes "MARAC-AB", the form in which the county lines name their group.
            // Lines with fewer fields select nothing.
            std::vector<std::string> fields = SplitFields(line, "-,");
            if (fields.size() >= 3 && SameText(Trim(fields[2]), "Y")) selected.push_back("MARAC-" + fields[0]);
        }

    TStringList counties;
    // Both properties are set before the first Add, so that names are put in order and repeats are
    // dropped as they arrive. Without the duplicate rule, a county named on several source lines
    // would be listed several times.
    counties.SetSorted(true);
    counties.SetDuplicates(dupIgnore);
    for (const std::string& whole : lines) {
        // The cut comes before the tests, so separators beyond 148 characters have no influence on
        // whether the line is taken.
        const std::string line = CutText(whole, 148);
        // A county line has colons between its fields and no comma or semicolon; lines of another
        // shape are passed over.
        if (line.find(':') == std::string::npos || line.find_first_of(",;") != std::string::npos) continue;
        std::vector<std::string> fields = SplitFields(line, ":");
        if (fields.empty()) continue;
        // If no state is selected, or the selection is not in use, the filter is off and all
        // counties stay. Otherwise a line such as "Name:x:y:MARAC-AB" is kept only if its fourth
        // field is among the selected ones; a line with fewer than four fields is dropped.
        if (!selected.empty()) {
            const std::string state = fields.size() >= 4 ? TrimRight(fields[3]) : std::string();
            bool keep = false;
            for (const std::string& s : selected) keep = keep || state == s;
            if (!keep) continue;
        }
        counties.Add(TrimRight(fields[0]));
    }
    for (const std::string& county : counties) list.Add(county);
}

// ==== opening and closing

void TContestHost::SetContestFilePaths() {
    std::string module, definition;
    // The two lookups are independent, and a name that is not found leaves the corresponding path
    // unchanged. This only sets the paths; OpenContest sets them again before it opens the module.
    if (ContestStartup->GetModuleFileName(ContestName, module))
        Contest->SetModuleFileName(PathJoin(Core().files_.ContestDefnsDir, module));
    if (ContestStartup->GetDefinitionFileName(ContestName, definition)) {
        Core().files_.ContestDefinitionFile = PathJoin(Core().files_.ContestDefnsDir, definition);
        Contest->SetDefinitionFileName(Core().files_.ContestDefinitionFile);
    }
}

bool TContestHost::OpenContest() {
    if (ShowContestStatus) ShowContestStatus("Opening the contest -- please standby");
    std::string module, definition;
    // An unknown contest ends the attempt without a message, so the caller has to react to false.
    // Nothing has been opened at this point, and ContestOpen still has its earlier value.
    if (!ContestStartup->GetModuleFileName(ContestName, module)) return false;
    Contest->SetModuleFileName(PathJoin(Core().files_.ContestDefnsDir, module));
    if (!ContestStartup->GetDefinitionFileName(ContestName, definition)) return false;
    const std::string definitionPath = PathJoin(Core().files_.ContestDefnsDir, definition);
    Contest->SetDefinitionFileName(definitionPath);
    // The spot source module reads the open contest's bands from it.
    Core().files_.ContestDefinitionFile = definitionPath;

    TStringList keys;
    // If the definition is not found, keys stays empty and the numbers below become 0. Opening
    // goes on, and the module reports the failure through its result code.
    const std::string found = FindFileCaseInsensitive(definitionPath);
    if (!found.empty()) keys.LoadFromFile(found);
    SpecialStationPointsForQso = DefinitionInt(keys.Values("SPECIAL_STN_PTS_FOR_QSO"));
    QsosToActivateCounty = DefinitionInt(keys.Values("NUM_QSO_TO_ACTIVATE_CTY"));
    PointsPerActivatedCounty = DefinitionInt(keys.Values("PTS_PER_ACTIVATE_CTY"));
    CountiesWorkedWithMobile = DefinitionInt(keys.Values("NUM_CTYS_QSO_WITH_MOBILE"));
    PointsPerMultiCountyWithMobile = DefinitionInt(keys.Values("PTS_PER_MULTI_CTY_WITH_MOBILE"));
    QsoPointsDivisor = DefinitionInt(keys.Values("QSO_PTS_DIVISOR"));
    for (int i = 0; i < 13; ++i) {
        const std::string value = keys.Values(AdderKeys[i]);
        // An adder with no value keeps the one it holds, in contrast to the numbers above, which
        // become 0 when their key is absent.
        if (!value.empty()) QsoPointAdders[i] = DefinitionInt(value);
    }
    // The values are appended to the home folder as they stand ("\Messages\...").
    for (int i = 0; i < 6; ++i) {
        const std::string value = keys.Values(DefaultFileKeys[i]);
        const std::string path =
            value.empty() ? std::string() : DefinitionFilePath(Core().files_.HomeDir + value, value);
        // A slot without a usable file holds the home folder instead of an empty text, so a reader
        // of DefaultMessageFiles must not take a filled slot as proof that the contest names a
        // file.
        Core().files_.DefaultMessageFiles[i] = path.empty() ? Core().files_.HomeDir : path;
    }

    // These file names are handed over before Open, because the module reads its restart file
    // while opening, as the last of the messages below shows.
    Contest->SetRestartFileName(Core().files_.RestartFile);
    // An empty name tells the module that the state selection is not in use.
    Contest->SetStateSelectFileName(ApplyStateSelection ? Core().files_.StateSelectionFile : std::string());
    Contest->SetMaracMultsFileName(Core().files_.MaracMultFile);
    Contest->SetMaracPolyDirectory(Core().files_.MaracPolygonDir);

    // Cleared before the attempt, so a failed reopening does not leave the host claiming that the
    // former contest is still open.
    ContestOpen = false;
    const int result = Contest->Open();
    if (result != 0) {
        // Indexed by the result code, with an empty entry for 0, which is success and never shown.
        // A new module code needs an entry here and a higher limit in the range check below.
        static const char* const Messages[] = {"",
                                               "Failure opening contest definition file",
                                               "Failure opening contest multiplier file(s)",
                                               "Failure opening contest while instantiating contest lib",
                                               "Failure opening contest while opening lib",
                                               "Failure opening contest while opening restart file"};
        ShowMessage(result > 0 && result <= 5 ? Messages[result] : "Unknown error opening contest");
        return false;
    }
    // ContestOpen follows the current state, while ContestWasOpened remains set after CloseContest
    // and so records that an opening has succeeded.
    ContestOpen = ContestWasOpened = true;
    // The settings go to the module only after it has been opened, and before the window is
    // prepared, so the window code meets a module that is already configured.
    PushOpenedContestSettings();
    if (ShowContestStatus) ShowContestStatus("The contest is open");
    if (PrepareWindowForOpenContest) PrepareWindowForOpenContest();
    return true;
}

void TContestHost::PushOpenedContestSettings() {
    // ReadHostContestDefinition must have run for this contest, because the location and separate
    // serial settings pushed here come from HostDefinition.
    ApplyOperatorLocation();
    ApplyRecordVertexLoadActivity();
    ApplyAllowsSeparateSerialNumbers();
    ApplyPrefersSeparateSerialNumbers();
    Contest->SetLogFileName(Core().GetLogViewFileName());
    // The stored window position serves as the fallback. GetMainWindowBounds, when installed, gets
    // the four values by reference and can replace them with the actual ones.
    int left = Core().Window.MainWinLeft, right = Core().Window.MainWinLeft + Core().Window.MainWinWidth;
    int top = Core().Window.MainWinTop, bottom = Core().Window.MainWinTop + Core().Window.MainWinHeight;
    if (GetMainWindowBounds) GetMainWindowBounds(left, right, top, bottom);
    SetCenteredFormsInfo(Core().Window.WantCenteredForms, left, right, top, bottom);
    SetMultiCountyLocation();
    SetContestEventHandles();
}

void TContestHost::CloseContest() {
    // The Contest object is closed but kept, so the null checks in the Apply methods do not tell
    // whether a contest is open; ContestOpen does.
    if (Contest) Contest->Close();
    ContestOpen = false;
}

void TContestHost::SetContestEventHandles() {
    if (Contest) Contest->Module().SETCONTESTDLLEVENTHANDLES(BonusEventFd, GotaEventFd);
}

void TContestHost::SetCenteredFormsInfo(bool centered, int left, int right, int top, int bottom) {
    // The choice is kept in the core even without a Contest, and PushOpenedContestSettings passes
    // it on at the next opening.
    Core().Window.WantCenteredForms = centered;
    if (Contest) Contest->Module().SETCENTEREDFORMSINFO(centered ? 1 : 0, left, right, top, bottom);
}

// A module without the export leaves the kept location as it is.
void TContestHost::GetMultiCountyLocation() {
    // The check has to come before the call: the buffers below are not initialised, so without an
    // export to fill them their contents would be meaningless.
    if (!Contest || !Contest->Module().Has(TContestBinding::kGETMULTICOUNTYLOCATION)) return;
    // Each buffer is one character longer than the length passed below (31 for 30, 13 for 12, 14
    // for 13), which leaves room for the terminator.
    char label[31], latitude[13], longitude[14];
    Contest->GetMultiCountyLocation(label, latitude, longitude, 30, 12, 13);
    Core().MultiCtyDesc = label;
    Core().MultiCtyLat = latitude;
    Core().MultiCtyLong = longitude;
}

void TContestHost::SetMultiCountyLocation() {
    // The opposite direction of GetMultiCountyLocation: the values kept in the core go to the
    // module. It runs after each successful opening, which restores the location in the newly
    // opened module.
    if (Contest)
        Contest->Module().SETMULTICOUNTYLOCATION(Core().MultiCtyDesc.c_str(), Core().MultiCtyLat.c_str(),
                                                 Core().MultiCtyLong.c_str());
}

void TContestHost::ApplyOperatorClass() {
    // The Apply methods share one pattern: they copy a value held by the host or core into the
    // module and do nothing without a Contest. Changing the value alone does not reach the module;
    // the matching method must be called afterwards.
    if (Contest) Contest->Module().SETOPERATORCLASS(Core().User.Class.c_str());
}

void TContestHost::ApplyDupeType() {
    // Opening a contest does not push this one, and the same holds for the operator class, the
    // divisor and the point adders; they need their own call.
    if (Contest) Contest->Module().SETDUPETYPE(ContestDupeType.c_str());
}

void TContestHost::ApplyQsoPointsDivisor() {
    if (Contest) Contest->Module().SETQSOPOINTSDIVISOR(QsoPointsDivisor);
}

void TContestHost::ApplyQsoPointAdders() {
    if (!Contest) return;
    const auto& a = QsoPointAdders;
    // The arguments are positional and follow AdderKeys, so reordering that table would silently
    // give the points to other QSO types.
    Contest->Module().SETQSOPTSADDERS(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
}

void TContestHost::ApplyOperatorLocation() {
    if (!Contest) return;
    // Outside-only contests override the user's choice and change it in the core too. If both
    // flags are set, the second branch therefore also sends "Outside". With neither flag, the
    // module is told nothing.
    if (HostDefinition.HasOutsideOnly) {
        Core().User.Inside = false;
        Contest->Module().SETOPERATORLOCATION("Outside");
    }
    if (HostDefinition.HasInsideOutside)
        Contest->Module().SETOPERATORLOCATION(Core().User.Inside ? "Inside" : "Outside");
}

void TContestHost::ApplyRecordVertexLoadActivity() {
    if (Contest) Contest->Module().SETRECORDVERTEXLOADACTIVITY(Core().RecordVertexLoadActivity ? 1 : 0);
}

void TContestHost::ApplyAllowsSeparateSerialNumbers() {
    if (Contest) Contest->Module().SETALLOWSSEPARATESERIALNUMBERS(HostDefinition.AllowsSeparateSerial ? 1 : 0);
}

void TContestHost::ApplyPrefersSeparateSerialNumbers() {
    if (Contest) Contest->Module().SETPREFERSSEPARATESERIALNUMBERS(UseSeparateSerialNumbers ? 1 : 0);
}

void TContestHost::ApplySentCall() {
    if (Contest) Contest->Module().UPDATESENTCALL(Core().User.CallUsed.c_str());
}

void TContestHost::SetPlanarPolygonTypeIsVariable() {
    if (Contest) Contest->Module().SETPLANARPOLYGONTYPEISVARIABLE(Core().PlanarPolygonVariable ? 1 : 0);
}

void TContestHost::SetPlanarModelThreshold() {
    if (Contest) Contest->Module().SETPLANARMODELTHRESHOLD(Core().PlanarPolygonThreshold);
}

void TContestHost::ReadMultiplierType() {
    // Starts as an empty text, so without a Contest the type is empty, MultsPerMode is false and
    // groups count as needed.
    char type[31] = "";
    if (Contest) Contest->Module().GETMULTTYPE(type, 30);
    MultiplierType = type;
    MultsPerMode = Contains(MultiplierType, "MODE");
    MultGroupsNeeded = true;
    // A contest that counts multipliers per call has no groups, so their absence is no error.
    // MultArrayHasRole is cleared even if the definition set it, so this must run after
    // ReadHostContestDefinition, which would otherwise set it again.
    if (Contains(MultiplierType, "PERCALL")) {
        MultGroupsNeeded = false;
        HostDefinition.MultArrayHasRole = false;
    }
}

void TContestHost::GetMultGroupNames(TStringList& list) {
    list.Clear();
    if (Contest) {
        Contest->FillMultGroups(list);
        Contest->RefreshMultGroups();
    }
    // MultGroupsNeeded comes from ReadMultiplierType, which must have run for this contest first.
    // Despite its wording the message does not stop anything; the caller gets the empty list back.
    if (list.Empty() && MultGroupsNeeded) ShowMessage("FATAL ERROR - Required mult groups are missing");
}

// ==== user category choices

void TContestHost::SetRookie(const std::string& text) { Core().User.Rookie = IsYes(text); }
// These setters take the text of a choice and store true only for what IsYes accepts; any other
// text, an empty one included, stores false. They change the core's user data and do not inform
// the module.
void TContestHost::SetBandLimited(const std::string& text) { Core().User.BandLimited = IsYes(text); }
void TContestHost::SetTbWires(const std::string& text) { Core().User.TbWires = IsYes(text); }
void TContestHost::SetHasClub(const std::string& text) { Core().User.HasClub = IsYes(text); }
void TContestHost::SetInStateClubChecked(const std::string& text) { Core().User.InStateClubChecked = IsYes(text); }
void TContestHost::SetAssisted(const std::string& text) { Core().User.Assisted = IsYes(text); }
void TContestHost::SetDXpedition(const std::string& text) { Core().User.DXpedition = IsYes(text); }
void TContestHost::SetOver50(const std::string& text) { Core().User.Over50 = IsYes(text); }
void TContestHost::SetUnder21(const std::string& text) { Core().User.Under21 = IsYes(text); }
void TContestHost::SetIsYL(const std::string& text) { Core().User.IsYL = IsYes(text); }
void TContestHost::SetIsHQStation(const std::string& text) { Core().User.IsHQStation = IsYes(text); }

void TContestHost::SetAssistedFromCategory(const std::string& category) {
    // The test is for the negative name, because "NON-ASSISTED" also contains "ASSISTED" and a
    // search for the latter would match both. Text without the negative name, even an empty one,
    // counts as assisted.
    Core().User.Assisted = !Contains(category, "NON-ASSISTED");
}

void TContestHost::SetDXpeditionFromCategory(const std::string& category) {
    Core().User.DXpedition = !Contains(category, "NON-DXPEDITION");
}

void TContestHost::SetVaryingSpecialStationCall(const std::string& call) {
    OperatorSpecialStationCall = CutText(call, 30);
}

// ==== lists from the module

void TContestHost::GetBandNames(TStringList& list) { Contest->FillBands(list); }
// Unlike the Apply methods, these readers use Contest without a check, so the Contest object must
// exist before they are called.
void TContestHost::GetModeNames(TStringList& list) { Contest->FillModes(list); }
void TContestHost::GetCheckNames(TStringList& list) { Contest->FillChecks(list); }
void TContestHost::GetFullLogItems(TStringList& list) { Contest->FillFullLogItems(list); }
void TContestHost::GetContestMenuItems(TStringList& list) { Contest->FillMenuItems(list); }
void TContestHost::GetMultsWorked(TStringList& list) { Contest->FillWorkedMults(list); }
void TContestHost::GetMessageSymbols(TStringList& list) { Contest->FillMsgSymbols(list); }
void TContestHost::GetScoreAdjustments(TStringList& list) { Contest->FillScoreAdjustments(list); }
void TContestHost::GetSessionList(TStringList& list, char* day, int dayLength) {
    Contest->FillSessions(list, day, dayLength);
}

void TContestHost::GetPrimaryMultNames(const std::string& groupName, TStringList& list) {
    list.Clear();
    Contest->GetGroupPrimaryMults(groupName, list);
}

void TContestHost::GetCountyQsoCountsOnBands(const std::string& county, TStringList& list) {
    list.Clear();
    TStringList bands;
    Contest->FillBands(bands);
    // Band names begin with their number, so a name starting with "40" asks for band 40. One entry
    // is added per band in the order of FillBands, so positions match those of GetBandNames.
    for (const std::string& band : bands) list.Add(Contest->GetQsoCountOnBandAtCounty(LeadingInt(band), county));
}

// ==== scoring and multipliers

int TContestHost::GetTotalScore() { return Contest->GetTotalScore(); }
int TContestHost::GetMultCount() { return Contest->GetMultCount(); }
int TContestHost::GetMultCountOnMode(const std::string& mode) { return Contest->GetMultCountOnMode(mode); }
int TContestHost::GetMultCountOnBandMode(int band, const std::string& mode) {
    return Contest->GetMultCountOnBandMode(band, mode);
}
int TContestHost::GetCwPoints() { return Contest->GetCwPoints(); }
int TContestHost::GetPhPoints() { return Contest->GetPhPoints(); }
int TContestHost::GetRyPoints() { return Contest->GetRyPoints(); }
void TContestHost::GetScoreDetails(char* buffer, int length) { Contest->Module().GETSCOREDETAILSCSV(buffer, length); }
void TContestHost::ClearScore() { Contest->Module().CLEARSCORE(); }
int TContestHost::GetMultCheckIndex() { return Contest->MultCheckIndex(); }
int TContestHost::IndexOfMultGroup(const std::string& name) const { return Contest->FindMultGroup(name); }
void TContestHost::GetMultGroupNameAt(int index, char* buffer, int length) const {
    Contest->GetMultGroupName(index, buffer, length);
}

uint8_t TContestHost::GetPrimaryMultStatus(const std::string& mult, const std::string& mode) {
    // The module answers through a pointer. Starting at 0 gives a defined answer, "no status",
    // even if the call writes nothing; the yes and no questions below use the same pattern.
    uint8_t status = 0;
    Contest->Module().PRIMARYMULTSTATUS(mult.c_str(), mode.c_str(), &status);
    return status;
}

bool TContestHost::StrHasNewMult(const std::string& exchange, const std::string& mode, int band) {
    uint8_t isNew = 0;
    Contest->Module().STRHASNEWMULT(exchange.c_str(), mode.c_str(), band, &isNew);
    return isNew != 0;
}

void TContestHost::UpdateEntryData(const std::string& first, const std::string& second, int a, int b) {
    // Both parts share one limit of 56 characters including the blank between them, so a long
    // first part shortens or removes the second.
    const std::string joined = CutText(first + " " + second, 56);
    Contest->Module().UPDATEENTRYDATA(joined.c_str(), a, b);
}

bool TContestHost::IsIncrementingMult(const std::string& mult) {
    uint8_t yes = 0;
    Contest->Module().ISINCREMENTINGMULT(mult.c_str(), &yes);
    return yes != 0;
}

bool TContestHost::HaveCallInStationStats(const std::string& call) {
    uint8_t found = 0;
    Contest->Module().HAVECALLINSTATIONSTATS(call.c_str(), &found);
    return found != 0;
}

void TContestHost::MarkMultFromRecord(const std::string& record) { Contest->Module().MARKMULTFROMCSV(record.c_str()); }
bool TContestHost::ContestSupportsAdif() { return Contest->SupportsAdif(); }
void TContestHost::ExportAdif() { Contest->Module().PROCESSADIFEXPORT(); }

std::string TContestHost::GetContestWebsite(const std::string& kind, const std::string& mode) {
    TModuleBuffer<100> address;
    Contest->Module().GETURL(kind.c_str(), mode.c_str(), address, 100);
    return address.Text();
}

bool TContestHost::OpenContestWebsite(const std::string& kind) {
    // Only a contest name containing "-SSB" asks for the SSB address; all other names, mixed-mode
    // ones included, ask for the CW address.
    const std::string address = GetContestWebsite(kind, Contains(ContestName, "-SSB") ? "SSB" : "CW");
    const std::string trimmed = Trim(address);
    // The address comes from the module and goes to the system shell, which can open more than web
    // pages. Requiring a web scheme limits it to those, and also catches the empty answer of a
    // module without an address.
    if (!StartsTextAscii("http://", trimmed) && !StartsTextAscii("https://", trimmed)) {
        ShowMessage("Website information not available");
        return false;
    }
    return ShellOpen(trimmed);
}

// ==== sessions

void TContestHost::ApplySessionDefinition(int number, const std::string& date, const std::string& definition) {
    Contest->ApplySessionDefinition(number, date, definition);
}
void TContestHost::SetPreviewSession(int number, const std::string& date, const std::string& definition) {
    Contest->SetPreviewSession(number, date, definition);
}
void TContestHost::GetPreviewSession(int number, char* duration, char* start, char* end, int durationLength,
                                     int timeLength) {
    Contest->GetPreviewSession(number, duration, start, end, durationLength, timeLength);
}
void TContestHost::GetRemainingSessionTime(char* buffer, int length) {
    Contest->Module().GETREMAINTIMEINSESSION(buffer, length);
}
void TContestHost::GetSessionEndTime(char* buffer, int length) {
    Contest->Module().GETENDTIMEOFSESSION(buffer, length);
}
void TContestHost::GetSessionStartTime(char* buffer, int length) {
    Contest->Module().GETSTARTTIMEOFSESSION(buffer, length);
}

// ==== counties, crossings and mobile operation

void TContestHost::GetNextCountyCrossing(char* buffer, int length) {
    Contest->Module().GETNEXTCTYCROSSING(buffer, length);
}
void TContestHost::GetCountyFullName(const std::string& abbreviation, char* buffer, int length) {
    Contest->Module().GETCTYFULLNAMEFROMABBREV(abbreviation.c_str(), buffer, length);
}
void TContestHost::GetCountyAbbrev(const std::string& fullName, char* buffer, int length) {
    Contest->Module().GETCTYABBREVNAMEFROMFULL(fullName.c_str(), buffer, length);
}
int TContestHost::GetQsoCountAtCounty(const std::string& county) { return Contest->GetQsoCountAtCounty(county); }
std::string TContestHost::GetQsoCountOnBandAtCounty(int band, const std::string& county) {
    return Contest->GetQsoCountOnBandAtCounty(band, county);
}

int TContestHost::ReadMultiCountyExchangeType() {
    const int type = Contest->GetMultiCountyExchangeType();
    // Asking for the type also refreshes MultiCountyExchange, so code that reads the flag depends
    // on this having been called. Types of 0 and below mean no multi-county exchange.
    MultiCountyExchange = type > 0;
    return type;
}

bool TContestHost::GetPrefersMultiCountyOperation() { return Contest->GetPrefersMultiCountyOperation(); }

void TContestHost::GetMapsDirectory(char* buffer) {
    TModuleBuffer<260> folder;
    Contest->Module().GETMAPSDIRECTORY(folder);
    // The caller's buffer must hold 260 characters, as no length is passed in. Without the export
    // it is left untouched, so the caller should give it a defined content beforehand.
    if (Contest->Module().Has(TContestBinding::kGETMAPSDIRECTORY)) CopyToBuffer(buffer, 260, folder.Text());
}

bool TContestHost::SendStateRangesFile() {
    // The checks run from left to right, so the file name is passed on only if there is a Contest
    // with a binding; otherwise the result is false.
    return Contest != nullptr && Contest->HasBinding() &&
           Contest->SetStateRangesFile(Core().files_.StateLatLonRangesFile);
}

bool TContestHost::GetDockMapRequest(std::string& mapFile) {
    TModuleBuffer<260> file;
    uint8_t requested = 0;
    Contest->Module().GETDOCKMAPREQUEST(file, &requested);
    // The file name is stored even when the module requests no map, so the return value, not the
    // text, decides whether to show it.
    mapFile = file.Text();
    return requested != 0;
}

void TContestHost::ShowCountyDetails() { Contest->Module().SHOWCOUNTYDETAILS(); }
void TContestHost::ShowCountdown() { Contest->Module().SHOWCOUNTDOWN(); }
void TContestHost::PerformCountyLineSearch() {
    if (Core().HasGPS() && Contest) Contest->Module().PERFORMCOUNTYLINESEARCH();
}
void TContestHost::GetFieldDayBonusFile(std::string& path, int& size) { Contest->GetFieldDayBonusFile(path, size); }
void TContestHost::GetFieldDayGotaFile(std::string& path, int& size) { Contest->GetFieldDayGotaFile(path, size); }
void TContestHost::RequestBonusUpdate() {
    if (Contest) Contest->Module().REQUESTBONUSUPDATE();
}

// ==== QSO numbering, sent call and exchange

void TContestHost::UpdateQsoNumber() {
    // The module is told the number of the coming QSO, one above the number held by the core: 41
    // in the core sends 42.
    if (Contest) Contest->Module().UPDATEQSONUM(Core().QsoNumber + 1);
}
void TContestHost::InitQsoIdNumber() {
    if (!Contest) return;
    Contest->Module().INITQSOIDNUMBER();
    // The host's own counter has to move together with the module's. SetQsoIdNumber does the same
    // for a given number, and changing only one side would let the identifiers drift apart.
    nextQsoIdNumber_ = 1;
    KeptQsoIdNumber = 0;
}
void TContestHost::SetQsoIdNumber(int id) {
    if (!Contest) return;
    Contest->Module().SETQSOIDNUMBER(id);
    nextQsoIdNumber_ = id;
}

void TContestHost::ReadPrefersSeparateSerialNumbers() {
    // Seeded with the current setting, so that a module which writes no answer leaves the setting
    // as it was.
    uint8_t prefer = UseSeparateSerialNumbers ? 1 : 0;
    Contest->Module().GETPREFERSSEPARATESERIALNUMBERS(&prefer);
    UseSeparateSerialNumbers = prefer != 0;
}

int TContestHost::GetNextSerialNumber(const std::string& text) {
    // The preference is read from the module first because it decides which number series is asked
    // for below. This call therefore can change UseSeparateSerialNumbers.
    ReadPrefersSeparateSerialNumbers();
    const int number = Contest->GetNextSerialNumber(UseSeparateSerialNumbers, text);
    // Serial numbers start at 1, so a 0 or negative answer from the module becomes 1.
    return number <= 0 ? 1 : number;
}

std::string TContestHost::GetSentCall() { return Contest->GetSentCall(); }
void TContestHost::UpdateSentCall(const std::string& call) { Contest->Module().UPDATESENTCALL(call.c_str()); }

void TContestHost::UpdateSentExchange(const std::string& exchange) {
    // Stripping does not lengthen the text, so its own size is enough, and the extra zero byte
    // keeps the result terminated. An empty exchange still gets a valid one-byte buffer.
    std::vector<char> stripped(exchange.size() + 1, '\0');
    strfcns::StripMessageSymbols(exchange.c_str(), stripped.data(), static_cast<int>(exchange.size()));
    Contest->Module().UPDATESENTEXCHANGE(stripped.data());
}

bool TContestHost::ValidateSentExchange(const std::string& exchange) {
    uint8_t ok = 0;
    // The exchange is checked as it was entered, with its message symbols; UpdateSentExchange is
    // the one that strips them.
    Contest->Module().VALIDATESENTEXCHANGE(exchange.c_str(), &ok);
    return ok != 0;
}

// ==== contest menu and small services

void TContestHost::ProcessContestMenuItem(const std::string& command, TContestMenuBuffers& buffers, int& code) {
    // This command is handled entirely by the host and does not reach the module; code and buffers
    // keep their contents.
    if (command == "Convert GPX to KML") {
        if (ConvertGpxToKml) ConvertGpxToKml();
        return;
    }
    // Changing county by hand asks for confirmation when a ConfirmGpsAdvisory callback is
    // installed, and without one it proceeds. A refusal returns before the module is called, so
    // the county and code stay unchanged.
    if ((command == "Next County" || command == "Previous County") && ConfirmGpsAdvisory && !ConfirmGpsAdvisory())
        return;
    // The module writes through a pointer to a 32-bit integer, so a local of that exact type is
    // used. It starts with the caller's code, which therefore survives if the module writes
    // nothing.
    int32_t answer = code;
    Contest->Module().PROCESSMENUITEM(command.c_str(), buffers[0], buffers[1], buffers[2], buffers[3], buffers[4],
                                      &answer);
    code = answer;
    // These follow-up steps come after the module call because they depend on the module having
    // carried out the command.
    if (command == "Next County") {
        if (NextCountyCommandDone) NextCountyCommandDone();
    } else if (command == "View Maps") {
        std::string mapFile;
        // The module decides whether its map is shown at all.
        if (GetDockMapRequest(mapFile) && ShowMapImage) ShowMapImage(mapFile);
    } else if (command == "Select a County") {
        if (OpenCountyChangeDialog) OpenCountyChangeDialog();
    }
}

void TContestHost::GetWpmCommandNames(TStringList& list) const {
    list.Clear();
    for (const char* name :
         {"Decrement 5 WPM", "Decrement 10 WPM", "Increment 5 WPM", "Increment 10 WPM", "Return WPM"})
        list.Add(name);
}

bool TContestHost::HasMobileAdders() const {
    int sum = 0;
    // Adds the eight adders that involve a mobile station and leaves out indexes 6 to 10, the
    // in-state and fixed-to-DX ones. A contest with points only there is reported as having no
    // mobile adders.
    for (int i : MobileAdders) sum += QsoPointAdders[i];
    return sum > 0;
}

// The indicator is drawn at the start and the end of a load and otherwise at most every
// LogLoadShowInterval: drawing it for each replayed QSO would cost more than the replay itself.
void TContestHost::SetLogLoadCount(int count) {
    // The count is stored on every call, even when the drawing below is skipped, so LogLoadCount
    // is exact while the display may lag behind.
    LogLoadCount = count;
    if (!LogLoadIndicator) return;
    const auto now = std::chrono::steady_clock::now();
    // A count of 0 passes this test regardless of the time, so the indicator can be cleared at
    // once when a load ends. The steady clock keeps the interval right if the system time is
    // changed meanwhile.
    if (count > 0 && now - logLoadShown_ < LogLoadShowInterval) return;
    logLoadShown_ = now;
    LogLoadIndicator(count);
}

bool TContestHost::PortAssignmentsChanged(const TStringList& current) const {
    if (current.Count() != Core().PortAssignments.Count()) return true;
    // Entries are compared by position, so the same ports in another order count as a change,
    // while a difference in upper and lower case does not.
    for (int i = 0; i < current.Count(); ++i)
        if (!SameText(current[i], Core().PortAssignments[i])) return true;
    return false;
}

int64_t TContestHost::BandDefaultFrequency(int bandMetres, const std::string& mode) {
    // The kinds are tested in order and exclude each other. "SB" covers "SSB", "USB" and "LSB", so
    // band 20 with "USB" gives 14250000; a mode such as "AM" matches no kind and gives 0.
    const bool cw = Contains(mode, "CW");
    const bool sideband = !cw && Contains(mode, "SB");
    const bool rtty = !cw && !sideband && (Contains(mode, "RTTY") || Contains(mode, "RY") || Contains(mode, "FSK"));
    if (!cw && !sideband && !rtty) return 0;
    for (const TBandDefault& d : BandDefaults)
        if (d.Band == bandMetres) return cw ? d.Cw : sideband ? d.Sideband : d.Rtty;
    return 0;
}

// Without a default for the band and mode the radio goes to the band's lower edge, never staying on the
// band it was on (a QSO would be logged there); a band without edges leaves the frequency alone. The
// mode is set in any case.
void TContestHost::QsyToBandDefault(int side, int bandMetres, const std::string& mode) {
    if (ChangeRadioMode) ChangeRadioMode(side, mode);
    int64_t hz = BandDefaultFrequency(bandMetres, mode);
    // For band 20 with "AM" the table gives 0, so the radio is sent to the lower edge of 20 m
    // instead.
    if (hz <= 0) hz = strfcns::BandLowEdgeHz(bandMetres);
    if (hz > 0 && ChangeRadioFrequency) ChangeRadioFrequency(side, hz);
}

void TContestHost::SendCountyToRadios(const std::string& code, const std::string& fullName,
                                      const std::string& phonetic) {
    // Both the callback and the radio pair are optional, and without either nothing is sent.
    // Below, a radio that is not connected is skipped without holding up the other.
    if (!SendCountyToRadio || !Core().RadioPair) return;
    for (const TRadio* radio : {&Core().RadioPair->Left, &Core().RadioPair->Right})
        if (radio->IsConnected()) SendCountyToRadio(radio->Side(), code, fullName, phonetic);
}

void TContestHost::SpellPhonetically(const std::string& text, char* buffer, int length) const {
    std::string spelled;
    for (size_t i = 0; i < text.size(); ++i) {
        // The comma goes before each piece except the first, so none trails at the end. A
        // character without a phonetic entry contributes an empty piece and leaves two commas side
        // by side.
        if (i > 0) spelled += ',';
        spelled += Core().Phonetics.Values(std::string(1, text[i]));
        // Once the text fills the buffer, further characters could not be delivered, so the loop
        // stops early; CopyToBuffer then receives the buffer length as its limit.
        if (static_cast<int>(spelled.size()) >= length) break;
    }
    CopyToBuffer(buffer, length, spelled);
}
