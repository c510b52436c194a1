// The contest definition file and the restart keys (see DefinitionFile.h).
#include "contests/vindle/DefinitionFile.h"

#include <cstdlib>
#include <fstream>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

using cfw::Bounded;

// Turns lines of the form KEY=value into the shared contest state, in separate reads for the
// restart keys, the main keys and the further keys. Single settings are looked up by name over all
// lines, while repeated keys are gathered in a pass over the lines. Folder and file values are
// joined to the program folder and refused when they lead out of it. ReadMainKeys has to run
// before ReadFurtherKeys, because the multiplier list files are placed in the logs folder that the
// main read sets. Each read returns false when its file cannot be loaded.
bool ReadFileLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    if (path.empty()) return false;
    std::string existing = FindFileCaseInsensitive(NormalizePath(path));
    if (existing.empty()) return false;
    TStringList list;
    if (!list.LoadFromFile(existing)) return false;
    lines.assign(list.begin(), list.end());
    return true;
}

// The whole text before the "=" is compared, blanks included, so "KEY =x" does not match "KEY".
// The value keeps its blanks and any later "=": "KEY=a=b" gives "a=b". An empty value and a
// missing key both return ""; only found tells them apart.
std::string ValueByName(const std::vector<std::string>& lines, std::string_view key, bool* found)
{
    if (found) *found = false;
    for (const auto& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (SameText(std::string_view(line).substr(0, eq), key)) {
            if (found) *found = true;
            return line.substr(eq + 1);
        }
    }
    return "";
}

// For "KEY=12,x=9" the result is "12,x" without comma and "12" with it.
std::string PrefixValue(std::string_view line, bool comma)
{
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return "";
    std::string_view rest = line.substr(eq + 1);
    // When no second "=" exists, find returns npos and substr keeps the whole rest; the comma cut
    // below relies on the same.
    rest = rest.substr(0, rest.find('='));
    if (comma) rest = rest.substr(0, rest.find(','));
    return std::string(rest);
}

std::string BelowProgramFolder(const std::string& programFolder, std::string_view value)
{
    // The two texts are joined as they stand, with no separator put between them here.
    return ConfinePath(programFolder, programFolder + std::string(value));
}

namespace {

// A value that leads out of the installation is refused with one message.
void RefuseOutsidePath(std::string_view value)
{
    cfw::ShowFwMessage("File outside the installation folder refused: " + std::string(value));
}

// A folder value: a refused one leaves the folder at the program folder, where an empty value puts
// it, so that nothing is read or written outside the installation.
std::string FolderBelowProgramFolder(const std::string& programFolder, std::string_view value)
{
    std::string folder = BelowProgramFolder(programFolder, value);
    if (!folder.empty()) return folder;
    RefuseOutsidePath(value);
    return BelowProgramFolder(programFolder, "");
}

// Blanks around the word are ignored; any other text, and so a missing key, means no.
bool IsYes(std::string_view value) { return SameText(Trim(value), "YES"); }

// Reads the leading digits and stops at the first other character: "12x" gives 12, while empty or
// non-numeric text gives 0.
int IntOf(std::string_view value) { return std::atoi(std::string(Trim(value)).c_str()); }

float NumberOf(std::string_view value)
{
    const std::string text = Trim(value);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // An end pointer that has not moved means that no number was read. Text after a number is
    // ignored, so "12.5W" gives 12.5.
    return end == text.c_str() ? 0.0f : static_cast<float>(v);
}

// A line shorter than the key is simply unequal, since substr stops at the end of the line.
bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// Fields after the key of a comma-marked prefix line: split at every "=" and ",".
std::vector<std::string> FieldsAfterKey(std::string_view line)
{
    auto tokens = cfw::SplitTokens(line, "=,");
    // The first token is the key itself. "SPECIAL_COUNTY=A,B=C" leaves A, B and C.
    if (!tokens.empty()) tokens.erase(tokens.begin());
    return tokens;
}

// Unlike PrefixValue this keeps everything after the first "=", further "=" signs and commas
// included.
std::string RestAfterFirstEquals(std::string_view line)
{
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

// Called on the emptied list before its first Add, so that both settings apply to every name added
// afterwards.
void MakeSortedUnique(TStringList& list)
{
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
}

}  // namespace

bool ReadRestartKeys(TVindleState& s)
{
    // The defaults are set before the file is opened, so a failed read does not leave the previous
    // session's answers in place.
    s.Inside = false;
    s.Mobile = false;
    s.UserClass.clear();
    s.UserPower.clear();
    std::vector<std::string> lines;
    if (!ReadFileLines(s.RestartFile, lines)) return false;
    // The two flags are read only when a line begins with the exact upper-case key. ValueByName
    // alone would also accept the key in another case.
    auto beginsWith = [&](const char* key) {
        for (const auto& l : lines)
            if (StartsWith(l, key)) return true;
        return false;
    };
    if (beginsWith("USER_INSIDE_OUTSIDE=")) s.Inside = SameText(Trim(ValueByName(lines, "USER_INSIDE_OUTSIDE")), "INSIDE");
    if (beginsWith("USER_MOBILE_FIXED=")) s.Mobile = SameText(Trim(ValueByName(lines, "USER_MOBILE_FIXED")), "MOBILE");
    // Class and power have no such condition: they are found in any case and become "" when
    // absent.
    s.UserClass = UpperCase(Bounded(ValueByName(lines, "USER_CLASS"), 50));
    s.UserPower = UpperCase(Bounded(ValueByName(lines, "USER_POWER"), 50));
    return true;
}

bool ReadMainKeys(TVindleState& s, const std::string& path)
{
    TContestDefinition& d = s.Def;
    std::vector<std::string> lines;
    // This return comes before any assignment, so a file that cannot be read leaves the previous
    // main settings as they were.
    if (!ReadFileLines(path, lines)) {
        cfw::ShowFwMessage("Can not open definition file " + path);
        return false;
    }
    const std::string& p = s.Folders.ProgramFolder;
    auto byName = [&](const char* key) { return ValueByName(lines, key); };
    d.ContestName = TrimRight(Bounded(byName("CONTEST_NAME"), 49));
    d.ContestShortName = TrimRight(Bounded(byName("CONTEST_SHORTNAME"), 49));
    d.ContestSponsor = Bounded(byName("CONTEST_SPONSOR"), 74);
    // An absent key reads as "", which puts the folder at the program folder itself.
    d.MapsFolder = FolderBelowProgramFolder(p, byName("MAPS_SUBDIRECTORY"));
    d.LogsFolder = FolderBelowProgramFolder(p, byName("LOGS_SUBDIRECTORY"));
    d.PolyFolder = FolderBelowProgramFolder(p, byName("POLY_SUBDIRECTORY"));
    d.ContestStart = Bounded(byName("CONTEST_START"), 49);
    // Unlike the three folders above, this one is changed only when the key has a value; otherwise
    // the earlier folder stays.
    if (const std::string qp = byName("QSOPARTY_SUBDIRECTORY"); !qp.empty()) d.QsoPartyFolder = FolderBelowProgramFolder(p, qp);
    d.HasOutsideOnly = IsYes(byName("HAS_OUTSIDE_ONLY"));
    d.AllowsFourCharGrid = IsYes(byName("ALLOWS_FOURCHAR_GRID_EXCH"));
    d.ExchangeType = cfw::ExchangeTypeCode(Trim(byName("EXCHANGE_TYPE")));
    d.HasVariableExchangeTypes = IsYes(byName("HAS_VARIABLE_EXCHANGE_TYPES"));
    d.NumCtysQsoWithMobile = IntOf(byName("NUM_CTYS_QSO_WITH_MOBILE"));
    d.PtsPerMultiCtyWithMobile = IntOf(byName("PTS_PER_MULTI_CTY_WITH_MOBILE"));
    static const char* const kAdders[3] = {"ADDER_QPTS_OUTSTATE_STN_CW", "ADDER_QPTS_OUTSTATE_STN_PH",
                                           "ADDER_QPTS_OUTSTATE_STN_RY"};
    // A missing or blank adder leaves the present number alone, whereas a written 0 replaces it.
    for (int m = 0; m < 3; ++m)
        if (const std::string v = byName(kAdders[m]); !Trim(v).empty()) d.OutStateAdder[m] = IntOf(v);

    s.Categories.clear();
    // Set before the pass over the lines, which takes the category lines only for this exchange
    // type.
    s.HasCategories = d.ExchangeType == cfw::etCallCatQth;
    d.SessionValues.clear();
    s.MultiExchangeTypes.Clear();
    for (const auto& line : lines) {
        // These prefixes have no "=" at the end, so numbered keys match as well: "EXCHANGE_CAT2=X"
        // adds X. Lines with an empty value add nothing, and the values keep the order of the
        // file.
        if (s.HasCategories && StartsWith(line, "EXCHANGE_CAT")) {
            const std::string v = PrefixValue(line, false);
            if (!v.empty()) s.Categories.emplace_back(v);
        } else if (StartsWith(line, "SESSION")) {
            // A session value may itself contain "=", so the whole rest of the line is kept.
            const std::string v = RestAfterFirstEquals(line);
            if (!v.empty()) d.SessionValues.push_back(v);
        } else if (StartsWith(line, "MULTI_EXCHANGE_TYPE")) {
            const std::string v = PrefixValue(line, false);
            if (!v.empty()) s.MultiExchangeTypes.Add(v);
        }
    }
    return true;
}

bool ReadFurtherKeys(TVindleState& s, const std::string& path)
{
    TContestDefinition& d = s.Def;
    // The carried scoring values are not reset in this function. A key that the file does not have
    // leaves whatever value was there before.
    TCarriedScoring& c = s.Carried;
    const std::string& p = s.Folders.ProgramFolder;

    // Lists are made anew before reading, whether or not the file can be read.
    for (TStringList* list : {&d.OpClasses, &d.ModeClasses, &d.BandClasses, &d.PowerClasses, &d.OverlayClasses,
                              &d.MapDataFiles, &d.StatesInParty})
        list->Clear();
    d.AmbiguousNames.Clear();
    // The settings come before the first Add, so an AMBIGNAME line that repeats "AL" does not add
    // it twice.
    MakeSortedUnique(d.AmbiguousNames);
    d.AmbiguousNames.Add("AL");
    d.SpecialStations.clear();
    d.ClubStations.clear();
    d.PerQsoBonusCounties.clear();
    d.SpecialCounties.clear();
    // One is neutral for a multiplier and stays when the key is absent. A line whose value is not
    // a number sets 0 through IntOf.
    d.PowerMultHp = d.PowerMultLp = d.PowerMultQrp = 1;
    d.BonusAllSpecialCounties = d.BonusAllSpecialStations = 0;
    d.RttyDupesAsCw = false;
    s.OperatorPosition = "A";
    const std::string ownCall = Trim(s.SentCall);
    // Without an own call the earlier operator id is kept.
    if (!ownCall.empty()) s.OperatorId = Bounded(ownCall, 12);

    std::vector<std::string> lines;
    // By now the lists have been emptied, so after a failure they hold nothing from the previous
    // contest apart from the fixed "AL".
    if (!ReadFileLines(path, lines)) {
        cfw::ShowFwMessage("Can not open definition file " + path);
        return false;
    }

    // Web addresses: only a line that begins with the key and "=" counts.
    static const char* const kUrlKeys[6] = {"RULES_URL_CW",   "RULES_URL_SSB", "RECORDS_URL_CW",
                                            "RECORDS_URL_SSB", "TIPS_URL_CW",   "TIPS_URL_SSB"};
    for (int i = 0; i < 6; ++i) {
        d.Urls[i].clear();
        // With the "=" in the prefix a longer key that merely starts the same way does not count.
        const std::string prefix = std::string(kUrlKeys[i]) + "=";
        bool present = false;
        for (const auto& l : lines) present = present || StartsWith(l, prefix);
        if (!present) continue;
        const std::string v = Bounded(ValueByName(lines, kUrlKeys[i]), 100);
        // A value that contains NOT_AVAILABLE anywhere leaves the address empty, just as a missing
        // line does. The position in kUrlKeys is also the index in Urls, so the two must keep the
        // same order.
        if (v.find("NOT_AVAILABLE") == std::string::npos) d.Urls[i] = v;
    }
    d.CallDataFile = Bounded(ValueByName(lines, "CALLDATA_FILE"), kPathLength);

    // One pass gathers the repeatable keys, and the first branch that matches takes the line. For
    // a single setting given twice the last line wins here, while the lookups by name use the
    // first. The yes/no settings need YES to be on, except QSO_ZEROS_BONUS_MULT, which is on for
    // anything but NO, even an empty value.
    for (const auto& line : lines) {
        auto value = [&](bool comma) { return PrefixValue(line, comma); };
        // Empty values are dropped, so a key with nothing after it does not make a blank list
        // entry.
        auto addTo = [&](TStringList& list) {
            if (const std::string v = value(false); !v.empty()) list.Add(v);
        };
        if (StartsWith(line, "OP_CLASS=")) addTo(d.OpClasses);
        else if (StartsWith(line, "MODE_CLASS=")) addTo(d.ModeClasses);
        else if (StartsWith(line, "BAND_CLASS=")) addTo(d.BandClasses);
        else if (StartsWith(line, "POWER_CLASS=")) addTo(d.PowerClasses);
        else if (StartsWith(line, "OVERLAY_CLASS=")) addTo(d.OverlayClasses);
        else if (StartsWith(line, "AMBIGNAME=")) addTo(d.AmbiguousNames);
        else if (StartsWith(line, "MAPDATA_FILE=")) addTo(d.MapDataFiles);
        else if (StartsWith(line, "STATE_IN_QP=")) addTo(d.StatesInParty);
        else if (StartsWith(line, "POWER_MULT_HP=")) d.PowerMultHp = IntOf(value(false));
        else if (StartsWith(line, "POWER_MULT_LP=")) d.PowerMultLp = IntOf(value(false));
        else if (StartsWith(line, "POWER_MULT_QRP=")) d.PowerMultQrp = IntOf(value(false));
        else if (StartsWith(line, "SPECIAL_STN_CALL=")) {
            const auto f = FieldsAfterKey(line);
            // All eight fields are needed by the constructor call. A shorter line is skipped
            // without a message, and fields beyond the eighth are ignored.
            if (f.size() >= 8)
                d.SpecialStations.push_back(
                    std::make_unique<cfw::TBonusStation>(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]));
        } else if (StartsWith(line, "APPLY_STN_BONUS_TO_QPTS=")) c.ApplyStnBonusToQpts = IsYes(value(true));
        else if (StartsWith(line, "APPLY_STN_BONUS_TO_MULTS=")) c.ApplyStnBonusToMults = IsYes(value(true));
        else if (StartsWith(line, "RTTY_DUPES_AS_CW=")) d.RttyDupesAsCw = IsYes(value(true));
        else if (StartsWith(line, "CLUB_STN_CALL=")) {
            const std::string rest = RestAfterFirstEquals(line);
            // The split only counts the fields; the bonus object receives the unsplit text and
            // takes it apart itself.
            if (cfw::SplitTokens(rest, ",").size() >= 3) d.ClubStations.push_back(std::make_unique<cfw::TClubStationBonus>(rest));
        } else if (StartsWith(line, "PER_QSO_BONUS_COUNTY=")) {
            // No field count is checked here, so each such line makes an entry.
            d.PerQsoBonusCounties.push_back(std::make_unique<cfw::TPerQsoBonusCounty>(RestAfterFirstEquals(line)));
        } else if (StartsWith(line, "SPECIAL_COUNTY=")) {
            const auto f = FieldsAfterKey(line);
            // At least three fields are required; a shorter line is skipped without a message.
            if (f.size() >= 3) d.SpecialCounties.push_back(std::make_unique<cfw::TBonusCounty>(f[0], f[1], f[2]));
        } else if (StartsWith(line, "BONUS_WORKING_ALL_SPECIAL_CTYS=")) d.BonusAllSpecialCounties = IntOf(value(true));
        else if (StartsWith(line, "BONUS_WORKING_ALL_SPECIAL_STNS=")) d.BonusAllSpecialStations = IntOf(value(true));
        else if (StartsWith(line, "NUM_QSO_TO_ACTIVATE_CTY=")) c.NumQsoToActivateCty = IntOf(value(true));
        else if (StartsWith(line, "PTS_PER_ACTIVATE_CTY=")) c.PtsPerActivateCty = IntOf(value(true));
        else if (StartsWith(line, "QSO_REQD_BONUS_MULT_WORKED_CTY=")) c.QsoReqdBonusMultWorkedCty = IntOf(value(true));
        else if (StartsWith(line, "QSO_REQD_BONUS_MULT_ACTIVATE_CTY=")) c.QsoReqdBonusMultActivateCty = IntOf(value(true));
        else if (StartsWith(line, "BONUS_MULT_IS_SEPARATE_MULT=")) c.BonusMultIsSeparateMult = IsYes(value(true));
        else if (StartsWith(line, "QSO_ZEROS_BONUS_MULT=")) c.QsoZerosBonusMult = !SameText(Trim(value(true)), "NO");
    }

    // Files and limits, by name.
    // A refused file reads as "" and its opener reports it in its own words.
    auto file = [&](const char* key) {
        // An absent key gives "", which joins to the program folder itself and is not reported as
        // refused. Only a value that leads out of it shows the message.
        const std::string value = ValueByName(lines, key);
        const std::string path = BelowProgramFolder(p, value);
        if (path.empty()) RefuseOutsidePath(value);
        return path;
    };
    d.SummaryTemplate = file("SUMMARY_TEMPLATE");
    d.SummaryOpDataFile = file("SUMMARY_OPDATA_FILE");
    d.SummaryDllFile = file("SUMMARY_DLL_FILE");
    d.ClubFile = file("CLUB_FILE");
    d.CtyFullToTqslFile = file("CTY_FULL_TO_TQSL_FILE");
    d.DllFile = file("DLL_FILE");
    d.SponsorLogoFile = file("SPONSOR_LOGO_FILE");
    d.CtyNameExpandFile = file("CTY_NAME_EXPAND_FILE");
    d.CountyAbbrevsPdf = file("COUNTY_ABBREVS_PDF");
    // A limit that is absent or not a number becomes 0.
    d.MaxWest = NumberOf(ValueByName(lines, "MAX_WEST"));
    d.MaxEast = NumberOf(ValueByName(lines, "MAX_EAST"));
    d.MaxNorth = NumberOf(ValueByName(lines, "MAX_NORTH"));
    d.MaxSouth = NumberOf(ValueByName(lines, "MAX_SOUTH"));
    // The box takes south before north, the reverse of the order in which they are read above.
    s.Mults.SetStateBox(d.MaxWest, d.MaxEast, d.MaxSouth, d.MaxNorth);

    // A logs folder that was refused (left at the program folder) gets no lists written for it.
    d.MissingMultsFile.clear();
    d.TotalMultsFile.clear();
    // The key is checked again because the logs folder alone cannot tell: a refused value and an
    // empty one both leave it at the program folder. The read still counts as successful, since
    // only the two list files are left out.
    if (BelowProgramFolder(p, ValueByName(lines, "LOGS_SUBDIRECTORY")).empty()) return true;
    d.MissingMultsFile = NormalizePath(d.LogsFolder + "/MissingMults.txt");
    d.TotalMultsFile = NormalizePath(d.LogsFolder + "/TotalMults.txt");
    // The missing list is kept and only made when absent; the total list starts empty, replaced in one
    // step so that a failure leaves the earlier list whole rather than cut.
    if (!FileExists(d.MissingMultsFile)) WriteFileAtomic(d.MissingMultsFile, "");
    WriteFileAtomic(d.TotalMultsFile, "");
    return true;
}

}  // namespace vindle
