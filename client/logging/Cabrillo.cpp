// Cabrillo header writers and the Cabrillo import.
#include "client/logging/Cabrillo.h"

#include "strfcns/Strfcns.h"
#include "client/logging/LogText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"
#include "platform/core/Version.h"

namespace tovra::logging {

namespace {

// The headers use the version 3 tags (CATEGORY-OPERATOR, CATEGORY-STATION, ...).
constexpr const char* StartOfLog = "START-OF-LOG: 3.0";

std::string YesNo(bool v) { return v ? "YES" : "NO"; }

// A header line of a value the operator gave; one he left empty is left out, not written empty.
void AddGiven(std::vector<std::string>& out, const char* tag, const std::string& value) {
    if (!Trim(value).empty()) out.push_back(std::string(tag) + value);
}

// The name and address lines the operator gave.
void AddPersonalLines(std::vector<std::string>& out, const TCabrilloUser& u) {
    const auto given = [&out](const char* tag, const std::string& value) { AddGiven(out, tag, value); };
    given("NAME: ", u.SubName);
    given("ADDRESS: ", u.Addr1);
    given("ADDRESS: ", u.Addr2);
    given("ADDRESS-CITY: ", u.AddrCity);
    given("ADDRESS-STATE-PROVINCE: ", u.AddrState);
    given("ADDRESS-POSTALCODE: ", u.AddrPostal);
    given("OPERATORS: ", u.Ops);
}

void AddIndicatorLines(std::vector<std::string>& out, const TCabrilloUser& u, const TCabrilloContest& c) {
    if (c.RequiresYLIndicator) out.push_back("OP_IS_YL: " + YesNo(u.IsYL));
    if (c.RequiresUnder21Indicator) out.push_back("OP_AGE_IS_LESS_THAN_21: " + YesNo(u.Under21));
    if (c.RequiresCountyOfQth) AddGiven(out, "COUNTY:", u.County);
}

// The Cabrillo contest name is the definition's CABRILLO_CONTEST, else its short name; a definition
// without either gives its name.
std::string CabrilloContestName(const TCabrilloContest& c) {
    if (!Trim(c.CabrilloContest).empty()) return c.CabrilloContest;
    return Trim(c.ContestShortName).empty() ? c.ContestName : c.ContestShortName;
}

// An operator class of the definition as the version 3 tags read it: "SINGLE-OP-CW-ONLY" is a single
// operator on one mode, "MULTI-TWO" a multi-operator entry with two transmitters.
struct TOperatorCategory {
    std::string Operator, Transmitter, Mode;
};
TOperatorCategory OperatorCategory(const std::string& operatorClass) {
    TOperatorCategory c;
    const std::string cls = UpperCase(Trim(operatorClass));
    if (cls.rfind("SINGLE-OP", 0) == 0) c.Operator = "SINGLE-OP";
    else if (cls.rfind("MULTI", 0) == 0) c.Operator = "MULTI-OP";
    else c.Operator = operatorClass;  // CHECKLOG and classes of the version 3 list as they are
    if (ContainsText(cls, "MULTI-SINGLE") || ContainsText(cls, "MULTI-ONE")) c.Transmitter = "ONE";
    else if (ContainsText(cls, "MULTI-TWO")) c.Transmitter = "TWO";
    else if (ContainsText(cls, "MULTI-MULTI")) c.Transmitter = "UNLIMITED";
    if (ContainsText(cls, "CW-ONLY")) c.Mode = "CW";
    else if (ContainsText(cls, "PH-ONLY")) c.Mode = "SSB";
    else if (ContainsText(cls, "RY-ONLY")) c.Mode = "RTTY";
    return c;
}

// A band class that is a band's number in metres ("10", "160") is that band's tag ("10M").
std::string BandCategory(const std::string& bands) {
    const std::string band = Trim(bands);
    if (band.empty()) return "ALL";
    for (const char* metres : {"160", "80", "40", "20", "15", "10", "6", "4", "2"})
        if (band == metres) return band + "M";
    return bands;
}

std::string CreatedByLine() { return std::string("CREATED-BY: ") + kTovraProgramName + " Version " + kTovraVersion; }

std::string ModeCategory(const std::string& mode) {
    if (ContainsText(mode, "CW")) return "CW";
    if (ContainsText(mode, "SSB") || ContainsText(mode, "PH")) return "SSB";
    if (ContainsText(mode, "RTTY")) return "RTTY";
    return "MIXED";
}

// The header replaces whatever the Cabrillo log held, in one step.
bool WriteHeader(const std::string& cabrilloFile, const std::vector<std::string>& lines) {
    return RewriteLinesWhole(cabrilloFile, lines);
}

}  // namespace

std::string CabrilloInfoVersion(const std::string& infoFile) {
    TSettingsFile info;
    if (!info.Load(infoFile)) return {};
    return Cut(info.Get("TovraVERSION"), 10);
}

std::vector<std::string> CabrilloHeaderLines(const TCabrilloUser& u, const TCabrilloContest& c,
                                             const std::string& contestText) {
    std::vector<std::string> out;
    out.push_back(StartOfLog);
    if (c.RequiresArrlSection) AddGiven(out, "LOCATION: ", u.Section);
    const TOperatorCategory category = OperatorCategory(u.Class);
    // A single-mode operator class names the entry's mode whatever mode class was chosen.
    if (!category.Mode.empty()) out.push_back("CATEGORY-MODE: " + category.Mode);
    else if (c.RequiresModeClass) out.push_back("CATEGORY-MODE: " + ModeCategory(u.Mode));
    AddIndicatorLines(out, u, c);
    out.push_back("CALLSIGN: " + u.StnCall);
    // A category the operator has not chosen yet is left out: an empty value is no Cabrillo value.
    if (!category.Operator.empty()) out.push_back("CATEGORY-OPERATOR: " + category.Operator);
    if (!category.Transmitter.empty()) out.push_back("CATEGORY-TRANSMITTER: " + category.Transmitter);
    out.push_back("CATEGORY-BAND: " + BandCategory(u.Bands));
    if (!Trim(u.Power).empty()) out.push_back("CATEGORY-POWER: " + u.Power);
    out.push_back(std::string("CATEGORY-ASSISTED: ") + (u.Assisted ? "ASSISTED" : "NON-ASSISTED"));
    if (c.HasDXpedCategories)
        out.push_back(std::string("CATEGORY-DXPEDITION: ") + (u.DXpedition ? "DXPEDITION" : "NON-DXPEDITION"));
    if (!u.OverlayText.empty()) out.push_back("CATEGORY-OVERLAY: " + u.OverlayText);
    if (u.HasClub) AddGiven(out, "CLUB: ", u.Club);
    if (!contestText.empty()) {
        out.push_back("CONTEST: " + contestText);
        out.push_back("CLAIMED-SCORE: ");
    } else {
        out.push_back("CONTEST: " + CabrilloContestName(c));
        out.push_back("CLAIMED-SCORE: " + std::to_string(c.TotalScore));
    }
    out.push_back(CreatedByLine());
    if (!u.Island.empty()) out.push_back("IOTA-ISLAND-NAME: " + u.Island);
    AddPersonalLines(out, u);
    return out;
}

bool CabrilloHeaderLinesFromInfo(const std::string& infoFile, const TCabrilloUser& u, const TCabrilloContest& c,
                                 std::vector<std::string>& out) {
    out.clear();
    TSettingsFile info;
    if (!FileIsReadable(infoFile) || !info.Load(infoFile)) return false;
    // The information file's own version: its tags are those of that version.
    out.push_back("START-OF-LOG: " + info.Get("VERSION"));
    out.push_back("CALLSIGN: " + u.StnCall);
    out.push_back("CONTEST: " + info.Get("CONTEST"));
    for (const char* key : {"CATEGORY-ASSISTED", "CATEGORY-BAND", "CATEGORY-MODE", "CATEGORY-POWER",
                            "CATEGORY-OPERATOR", "CATEGORY-STATION", "CATEGORY-TRANSMITTER"})
        out.push_back(std::string(key) + ": " + info.Get(key));
    for (const char* key : {"CATEGORY-OVERLAY", "CATEGORY-TIME", "LOCATION"}) {
        const std::string value = info.Get(key);
        if (!value.empty()) out.push_back(std::string(key) + ": " + value);
    }
    AddIndicatorLines(out, u, c);
    out.push_back("CLAIMED-SCORE: " + std::to_string(c.TotalScore));
    if (u.HasClub) AddGiven(out, "CLUB: ", u.Club);
    if (!u.Island.empty()) out.push_back("IOTA-ISLAND-NAME: " + u.Island);
    AddPersonalLines(out, u);
    out.push_back(CreatedByLine());
    return true;
}

bool WriteCabrilloHeader(const std::string& cabrilloFile, const std::string& infoFile, const TCabrilloUser& user,
                         const TCabrilloContest& contest, const std::string& contestText) {
    (void)infoFile;  // the version written is the program's own
    return WriteHeader(cabrilloFile, CabrilloHeaderLines(user, contest, contestText));
}

bool WriteCabrilloHeaderFromInfo(const std::string& cabrilloFile, const std::string& infoFile,
                                 const TCabrilloUser& user, const TCabrilloContest& contest) {
    std::vector<std::string> lines;
    if (!CabrilloHeaderLinesFromInfo(infoFile, user, contest, lines)) return false;
    return WriteHeader(cabrilloFile, lines);
}

bool ImportCabrilloHeader(const std::string& file, TCabrilloUser& u) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    for (const std::string& line : lines) {
        if (ContainsText(line, "QSO:")) break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        const size_t next = line.find(':', colon + 1);
        const std::string value = Trim(line.substr(colon + 1, next == std::string::npos ? std::string::npos
                                                                                        : next - colon - 1));
        if (value.empty()) continue;
        auto is = [&](const char* k) { return SameText(key, k); };
        if (is("CALLSIGN")) u.CallUsed = u.StnCall = value;
        else if (is("ADDRESS")) (u.Addr1.empty() ? u.Addr1 : u.Addr2) = value;
        else if (is("ADDRESS-CITY")) u.AddrCity = value;
        else if (is("ADDRESS-STATE-PROVINCE")) u.AddrState = value;
        else if (is("ADDRESS-POSTALCODE")) u.AddrPostal = value;
        else if (is("NAME")) u.SubName = value;
        else if (is("CLUB")) u.Club = value;
        else if (is("CATEGORY-OPERATOR")) u.Class = value;
        else if (is("CATEGORY-BAND")) u.Bands = value;
        else if (is("CATEGORY-POWER")) u.Power = value;
        else if (is("OPERATORS")) u.Ops = value;
        else if (is("CATEGORY-ASSISTED")) u.Assisted = SameText(value, "ASSISTED");
    }
    return true;
}

std::vector<std::string> CabrilloQsosAsLogLines(const std::vector<std::string>& cabrilloLines, const std::string& op,
                                                const std::string& radio) {
    std::vector<std::string> out;
    int number = 0;
    for (const std::string& line : cabrilloLines) {
        const size_t marker = line.find("QSO:");
        if (marker == std::string::npos) continue;
        std::string text = "QSO:" + std::to_string(number++) + "A " + (op.empty() ? std::string("XXXX") : op) + " " +
                           radio + " ";
        std::vector<std::string> words = SplitWords(std::string_view(line).substr(marker + 4), " \t");
        for (size_t i = 0; i < words.size(); ++i) {
            if (i == 3 && words[i].size() == 4) words[i] += "00";
            text += words[i] + " ";
        }
        out.push_back(TrimRight(text));
    }
    return out;
}

int ImportCabrilloQsos(const std::string& file, const std::string& logViewFile,
                       const std::vector<std::string>& captions, const std::string& op, const std::string& radio) {
    std::vector<std::string> cabrillo;
    if (!ReadLines(file, cabrillo)) return -1;
    std::string header = "HDR:";
    for (const std::string& caption : captions) header += caption + " ";
    std::vector<std::string> lines = CabrilloQsosAsLogLines(cabrillo, op, radio);
    const int count = static_cast<int>(lines.size());
    lines.insert(lines.begin(), header);
    return RewriteLinesWhole(logViewFile, lines) ? count : -1;
}

std::string CabrilloOverwriteWarning(const std::string& logViewFile, const std::string& contestName) {
    return "Log file " + logViewFile + " for contest " + contestName + " last modified " +
           FormatDateTime("dd-mmm-yy hh:nn", strfcns::FileModifiedTime(logViewFile.c_str())) +
           " will be overwritten. Press Save As to " + "save the file or " + "Overwrite to overwrite the file or " +
           "Cancel to cancel the action.";
}

}  // namespace tovra::logging
