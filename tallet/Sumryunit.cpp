// The template filler and the log counters (see Sumryunit.h).
#include "tallet/Sumryunit.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace tallet {

namespace {

// Calls fn with every line of the file, its line end removed; nothing when it cannot be read.
template <typename Fn>
void ForEachLine(const std::string& path, Fn fn)
{
    // The file is read as binary, so a CR before the LF survives on every platform and is stripped
    // by hand below. The reading goes on while fn answers true; the PERTEST rule of
    // CountSpecialStationCredits answers false to stop early.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!fn(line)) break;
    }
}

// Cuts everything up to and including the blank in ASCII order, so tabs and control characters go
// as well. The cast matters: with a signed char, bytes from 128 up would compare as negative and
// be cut too.
std::string TrimText(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return std::string(text.substr(b, e - b));
}

// Text longer than the width stays whole; nothing is cut.
std::string PadRight(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Runs of separators give no empty pieces, so a field number counts filled fields however wide the
// gaps are. The pieces are views into text, whose storage must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The loop takes one step past the last character to close the final piece; the end test comes
    // first so that text[i] is not read there.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            if (i > start) pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return pieces;
}

// The pieces of a line cut at "=", empty ones kept.
std::vector<std::string_view> SplitAtEquals(std::string_view text)
{
    // Gives at least one piece, even for empty text: "COUNTY=ABC=Name" gives three, "ABC" gives
    // one. Here too the pieces point into the caller's text.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t eq = text.find('=', start);
        pieces.push_back(text.substr(start, eq == std::string_view::npos ? std::string_view::npos : eq - start));
        if (eq == std::string_view::npos) break;
        start = eq + 1;
    }
    return pieces;
}

// Logged is the abbreviation as the log spells it, set together with Worked by the first matching
// QSO line.
struct TArea {
    std::string Abbrev, Name, Logged;
    bool Worked = false;
};

// The areas of the caller's lines that begin with key, in file order.
std::vector<TArea> AreasOf(const std::vector<std::string>& areaLines, std::string_view key)
{
    std::vector<TArea> areas;
    for (const std::string& line : areaLines) {
        // The key has to stand at the very start of the line, so "USER_COUNTY=" is not taken for
        // "COUNTY=".
        if (line.compare(0, key.size(), key) != 0) continue;
        // The trimmed copy needs a name of its own because the pieces are views into it.
        const std::string trimmed = TrimText(line);
        const auto pieces = SplitAtEquals(trimmed);
        if (pieces.size() < 2) continue;
        // A missing third piece leaves the name empty; the area is still listed and can be worked.
        areas.push_back({TrimText(pieces[1]), pieces.size() > 2 ? std::string(pieces[2]) : std::string(), {}, false});
    }
    return areas;
}

// Maps the upper-cased abbreviation to a position in areas. emplace keeps the first of two equal
// abbreviations, so a repeated area stays in the list but is not marked as worked.
std::unordered_map<std::string, size_t> IndexOf(const std::vector<TArea>& areas)
{
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < areas.size(); ++i) index.emplace(UpperKey(areas[i].Abbrev), i);
    return index;
}

// Where the QTH is looked for: in the text behind the last blank, colon or tab, or in field 12
// counted from 0.
enum class TAreaField { Last, Thirteenth };

// Marks the areas of one kind that the log's QSO lines name, then appends one "WORKED_" line per
// area, worked or not, in the order of areaLines. What out already holds is kept. The answer is
// the number of worked areas.
int ListWorked(const std::string& log, const std::vector<std::string>& areaLines, std::vector<std::string>& out,
               std::string_view key, TAreaField field, size_t nameWidth)
{
    std::vector<TArea> areas = AreasOf(areaLines, key);
    // The index holds positions, so areas must not be reordered or shortened while the log is
    // read.
    const auto index = IndexOf(areas);
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        std::string qth;
        if (field == TAreaField::Last) {
            const std::string trimmed = TrimText(line);
            const size_t cut = trimmed.find_last_of(" :\t");
            qth = TrimText(cut == std::string::npos ? std::string_view(trimmed) : std::string_view(trimmed).substr(cut + 1));
        } else {
            const auto fields = QsoFields(line, true);
            // A line too short to hold the QTH is passed over, not counted as an unknown area.
            if (fields.size() < 13) return true;
            qth = TrimText(fields[12]);
        }
        const auto found = index.find(UpperKey(qth));
        // The first QSO with an area decides its spelling in the sheet; later ones change nothing.
        if (found != index.end() && !areas[found->second].Worked) {
            areas[found->second].Worked = true;
            areas[found->second].Logged = qth;
        }
        return true;
    });
    int worked = 0;
    for (const TArea& area : areas) {
        if (area.Worked) ++worked;
        // The mark is two characters wide in both cases, so the names stay in one column.
        // Writers.cpp counts worked areas by searching for "=X ", so this form must stay in step
        // with CountMarked.
        out.push_back("WORKED_" + (area.Worked ? area.Logged : area.Abbrev) + "=" + (area.Worked ? "X " : "  ") +
                      PadRight(area.Name, nameWidth));
    }
    return worked;
}

// Upper-cased because the counters compare with keys made by UpperKey. Repeated abbreviations are
// left in; the callers' set and map drop them.
std::vector<std::string> CountyAbbrevs(const std::vector<std::string>& areaLines)
{
    std::vector<std::string> abbrevs;
    for (const TArea& area : AreasOf(areaLines, "COUNTY=")) abbrevs.push_back(UpperKey(area.Abbrev));
    return abbrevs;
}

// The worked call of a "QSO:" line: walking its fields from the end, the first whose reversed spelling
// has the form of a call sign.
std::string WorkedCallFromEnd(std::string_view line)
{
    // The form test gets the reversed spelling, but the field is answered as logged. When no field
    // passes, the answer is empty; the callers return early on an empty special call, so the two
    // cannot match by accident.
    const auto fields = Split(line, " \t");
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        std::string reversed(it->rbegin(), it->rend());
        if (strfcns::IsCallSignForm(reversed.c_str())) return std::string(*it);
    }
    return {};
}

}  // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    // Lines are appended to what the caller's vector already holds.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The moved-from string can be used again at once, since getline erases it before reading.
        lines.push_back(std::move(line));
    }
    return true;
}

// Stored keys and looked-up keys both pass through here; folding only one side would make lookups
// miss.
std::string UpperKey(std::string_view text) { return UpperCase(text); }

void TSummaryKeys::AddLine(std::string_view line)
{
    const size_t eq = line.find('=');
    // Without an "=" the name is empty, so such a line can remove only the value that a line
    // starting with "=" had stored.
    std::string name = UpperKey(line.substr(0, eq == std::string_view::npos ? 0 : eq));
    if (eq == std::string_view::npos) {
        values_.erase(name);
        return;
    }
    // The first "=" alone divides name and value, so "COUNTY=ABC=Name" stores "ABC=Name" under
    // COUNTY. A later line replaces an earlier one, which is how appended items override older
    // values.
    values_[std::move(name)] = std::string(line.substr(eq + 1));
}

bool TSummaryKeys::LoadFile(const std::string& path)
{
    // The old keys go first, so a file that cannot be opened leaves the set empty rather than
    // stale.
    Clear();
    bool read = false;
    std::ifstream in(path, std::ios::binary);
    read = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AddLine(line);
    }
    return read;
}

const std::string& TSummaryKeys::Value(std::string_view key) const
{
    // A static string lets a missing key answer a reference that stays valid. A reference to a
    // found value lasts until that key is erased or the set is cleared.
    static const std::string empty;
    const auto it = values_.find(UpperKey(key));
    return it == values_.end() ? empty : it->second;
}

bool TSummaryKeys::Has(std::string_view key) const { return values_.count(UpperKey(key)) != 0; }

TFormatString::TFormatString(const std::string& summaryDataPath) { Reload(summaryDataPath); }

// An unreadable file leaves no keys, and the template's marks are then filled with empty values.
void TFormatString::Reload(const std::string& summaryDataPath) { keys_.LoadFile(summaryDataPath); }

// The underline depends on ULINE_TAG, so the summary data must be loaded before this call. Call
// Fill afterwards; until then FilledLine is empty.
void TFormatString::SetLine(std::string_view templateLine)
{
    line_ = std::string(templateLine);
    filled_.clear();
    underline_.clear();
    const std::string tag = TrimText(keys_.Value("ULINE_TAG"));
    // One dash is made for each character of the stored line, marks and line end included. An
    // empty tag has to be ruled out, because find would report it in every line.
    if (!tag.empty() && line_.find(tag) != std::string::npos) underline_.assign(line_.size(), '-');
}

// Takes the key names from the angle brackets and puts their values at the "^" marks. With KEY1=AB
// and KEY2=7, the text "text ^___ more ^" becomes "text AB_ more 7": two of the three underscores
// make room for the two characters of AB.
void TFormatString::Fill()
{
    filled_ = line_;
    const size_t firstClose = line_.find('>');
    // A line that lacks either bracket is plain text and passes unchanged.
    if (line_.find('<') == std::string::npos || firstClose == std::string::npos) return;
    const auto keys = Split(std::string_view(line_).substr(0, line_.rfind('>') + 1), "<,>");
    const auto segments = Split(std::string_view(line_).substr(firstClose + 1), "^");
    // The first value follows the first segment; each later value follows the segment with its own
    // number.
    filled_ = segments.empty() ? std::string() : std::string(segments[0]);
    if (keys.empty()) return;
    const std::string* value = &keys_.Value(keys[0]);
    filled_ += *value;
    size_t width = value->size();
    for (size_t i = 1; i < segments.size(); ++i) {
        // Only underscores within the first width characters are dropped, so a value uses up the
        // blank drawn for it and the rest of the line keeps its column. Other characters in that
        // range stay.
        std::string segment(segments[i]);
        std::string kept;
        kept.reserve(segment.size());
        for (size_t c = 0; c < segment.size(); ++c)
            if (c >= width || segment[c] != '_') kept += segment[c];
        filled_ += kept;
        // A segment beyond the last key gets no value, and the one after it keeps its underscores.
        width = 0;
        if (i < keys.size()) {
            value = &keys_.Value(keys[i]);
            filled_ += *value;
            width = value->size();
        }
    }
}

// lower_bound finds the place in the sorted list, so order and uniqueness hold after each insert.
// CountMultiCountyStations relies on that when it takes the size as the number of different
// counties.
void TVindleMobile::AddCounty(std::string_view abbrev)
{
    std::string key = UpperKey(abbrev);
    const auto at = std::lower_bound(Counties.begin(), Counties.end(), key);
    if (at == Counties.end() || *at != key) Counties.insert(at, std::move(key));
}

// The fields are views into line. Counted from 0, the callers take field 3 as the frequency in
// kHz, 4 as the mode, 10 as the worked call and 12 as the QTH.
std::vector<std::string_view> QsoFields(std::string_view line, bool colons)
{
    const size_t at = line.find("QSO:");
    if (at == std::string_view::npos) return {};
    return Split(line.substr(at + 4), colons ? " \t:" : " \t");
}

int ListWorkedCounties(const std::string& log, const std::vector<std::string>& areaLines,
                       std::vector<std::string>& out)
{
    // Counties are read from the end of the line, provinces and states from field 12, so a short
    // QSO line can still count for a county.
    return ListWorked(log, areaLines, out, "COUNTY=", TAreaField::Last, 18);
}

int ListWorkedProvinces(const std::string& log, const std::vector<std::string>& areaLines,
                        std::vector<std::string>& out)
{
    return ListWorked(log, areaLines, out, "CANPROVINCE=", TAreaField::Thirteenth, 28);
}

int ListWorkedStates(const std::string& log, const std::vector<std::string>& areaLines,
                     std::vector<std::string>& out)
{
    return ListWorked(log, areaLines, out, "USSTATE=", TAreaField::Thirteenth, 18);
}

int CountActivatedCounties(const std::string& log, int threshold, const std::vector<std::string>& areaLines,
                           std::vector<std::string>& out)
{
    // Serves only as a set of the known counties; its numbers are not read.
    std::unordered_map<std::string, size_t> known;
    for (const std::string& abbrev : CountyAbbrevs(areaLines)) known.emplace(abbrev, 0);
    std::vector<TCountyQso> counties;
    std::unordered_map<std::string, size_t> seen;
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        const auto fields = QsoFields(line, true);
        // Fields 0 to 9 are searched, which leaves out the QTH in field 12. A line that names two
        // known counties there counts one QSO for each.
        for (size_t i = 0; i < fields.size() && i < 10; ++i) {
            std::string key = UpperKey(fields[i]);
            if (!known.count(key)) continue;
            const auto it = seen.find(key);
            if (it == seen.end()) {
                // The position is noted before the push, so it is that of the new entry. The
                // vector keeps the order of first appearance, which is the order of out.
                seen.emplace(key, counties.size());
                // Just the spelling for the sheet is cut to six characters; counting uses the
                // whole key.
                counties.push_back({std::string(fields[i]).substr(0, 6), 1});
            } else {
                ++counties[it->second].Count;
            }
        }
        return true;
    });
    int activated = 0;
    for (const TCountyQso& county : counties)
        if (county.Count >= threshold) {
            out.push_back(county.Abbrev);
            ++activated;
        }
    return activated;
}

// Groups the QSOs by worked call and counts the calls worked in at least threshold different
// counties. With a threshold of 3, a station logged five times from two counties does not count.
int CountMultiCountyStations(const std::string& log, int threshold, const std::vector<std::string>& areaLines)
{
    std::set<std::string> known;
    for (const std::string& abbrev : CountyAbbrevs(areaLines)) known.insert(abbrev);
    std::map<std::string, TVindleMobile> mobiles;
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        // Split at blanks alone, so a colon inside a field does not shift the numbers of the call
        // and the QTH.
        const auto fields = QsoFields(line, false);
        if (fields.size() < 13) return true;
        const std::string qth = TrimText(fields[12]);
        // Tested before the map is touched, so stations without a known county get no entry.
        if (!known.count(UpperKey(qth))) return true;
        const std::string call = UpperKey(fields[10]);
        TVindleMobile& mobile = mobiles[call];
        if (mobile.Call.empty()) mobile.Call = call;
        mobile.AddCounty(qth);
        return true;
    });
    return static_cast<int>(std::count_if(mobiles.begin(), mobiles.end(), [threshold](const auto& entry) {
        return static_cast<int>(entry.second.Counties.size()) >= threshold;
    }));
}

// Counts different credits, not QSOs. For the special call worked in CW on two bands and in phone
// on the first of them, PERTEST gives 1, PERMODE 2, PERBAND 2 and PERBANDMODE 3. Another rule
// gives 0.
int CountSpecialStationCredits(const std::string& log, std::string_view specialCall, std::string_view rule)
{
    const std::string special = UpperKey(TrimText(specialCall));
    const std::string how = UpperKey(TrimText(rule));
    std::set<std::string> credits;
    if (special.empty()) return 0;
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        if (UpperKey(WorkedCallFromEnd(line)) != special) return true;
        const auto fields = QsoFields(line, true);
        const std::string mode = fields.size() >= 5 ? UpperKey(fields[4].substr(0, 4)) : std::string();
        auto band = [&] {
            const double khz = fields.size() >= 4 ? std::atof(std::string(fields[3]).c_str()) : 0.0;
            // From kHz to whole Hz, rounded: 7025.5 becomes 7025500. A missing or unreadable
            // frequency goes in as 0.
            return std::to_string(strfcns::BandOfFrequency(static_cast<int64_t>(khz * 1000.0 + 0.5)));
        };
        if (how == "PERTEST") {
            credits.insert(special);
            // One credit is the most this rule can give, so the rest of the log need not be read.
            return false;
        }
        if (how == "PERMODE") credits.insert(special + "_" + mode);
        else if (how == "PERBAND") credits.insert(special + "_" + band());
        else if (how == "PERBANDMODE") credits.insert(special + "_" + band() + "_" + mode);
        return true;
    });
    return static_cast<int>(credits.size());
}

// Counts the lines with the special call by mode, repeated contacts included; SalmonRun just asks
// whether each count is above zero. Both counts are reset first, so an empty call answers zeros.
void FindSpecialStationModes(const std::string& log, std::string_view specialCall, int& cw, int& phone)
{
    cw = phone = 0;
    const std::string special = UpperKey(TrimText(specialCall));
    if (special.empty()) return;
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        if (UpperKey(WorkedCallFromEnd(line)) != special) return true;
        const auto fields = QsoFields(line, true);
        const std::string mode = fields.size() >= 5 ? UpperKey(fields[4].substr(0, 4)) : std::string();
        if (mode.find("CW") != std::string::npos) ++cw;
        if (mode.find("PH") != std::string::npos) ++phone;
        return true;
    });
}

// Counts how many different listed values were received: ten QSOs with "DX" count once.
int CountListedQth(const std::string& log, const std::vector<std::string>& values)
{
    std::set<std::string> listed, noted;
    for (const std::string& v : values) listed.insert(UpperKey(v));
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        const auto fields = QsoFields(line, true);
        if (fields.size() < 13) return true;
        std::string qth = UpperKey(TrimText(fields[12]));
        if (listed.count(qth)) noted.insert(std::move(qth));
        return true;
    });
    return static_cast<int>(noted.size());
}

int ListUnlistedQth(const std::string& log, const std::vector<std::string>& known, std::vector<std::string>& out)
{
    out.clear();
    std::set<std::string> knownKeys;
    for (const std::string& k : known) knownKeys.insert(UpperKey(k));
    // The map sorts by upper-case key, so the output order does not depend on the log; IlParty
    // takes its DX entries from the front.
    std::map<std::string, std::string> found;  // upper case -> as first seen
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        const auto fields = QsoFields(line, true);
        if (fields.size() < 13) return true;
        std::string qth = TrimText(fields[12]);
        std::string key = UpperKey(qth);
        // emplace leaves an existing entry alone, so the first spelling in the log is kept.
        if (!knownKeys.count(key)) found.emplace(std::move(key), std::move(qth));
        return true;
    });
    for (auto& entry : found) out.push_back(entry.second);
    return static_cast<int>(out.size());
}

void ReadSummaryAbbreviations(const std::string& summaryDataPath, std::vector<std::string>& out)
{
    out.clear();
    std::map<std::string, std::string> found;
    ForEachLine(summaryDataPath, [&](const std::string& line) {
        // The names may stand anywhere in the line, so the value of USER_COUNTY is listed too.
        if (line.find("COUNTY=") == std::string::npos && line.find("USSTATE=") == std::string::npos &&
            line.find("CANPROVINCE=") == std::string::npos)
            return true;
        const auto pieces = SplitAtEquals(line);
        if (pieces.size() >= 2 && !pieces[1].empty()) found.emplace(UpperKey(pieces[1]), std::string(pieces[1]));
        return true;
    });
    for (auto& entry : found) out.push_back(entry.second);
}

std::optional<TDateTime> QsoLineTime(std::string_view line)
{
    const size_t at = line.find("QSO:");
    if (at == std::string_view::npos) return std::nullopt;
    // Splitting at "-" as well breaks the date into fields 5, 6 and 7 and leaves the time in field
    // 8. A dash in an earlier field would shift these numbers.
    const auto fields = Split(line.substr(at + 4), " \t-");
    if (fields.size() < 9 || fields[8].size() < 4) return std::nullopt;
    // A date Y-M-D with time 1432 is put together as "M/D/Y 14:32". The length test above
    // guarantees the four digits' places.
    const std::string text = std::string(fields[6]) + "/" + std::string(fields[7]) + "/" + std::string(fields[5]) +
                             " " + std::string(fields[8].substr(0, 2)) + ":" + std::string(fields[8].substr(2, 2));
    return strfcns::ParseDateTime(text.c_str());
}

// Adds up the stretches of the log whose QSOs are at most 30 minutes apart, each worth 5 minutes
// or more. QSOs at 10:00, 10:20 and 11:00 give 20 + 5 = 25 minutes, answered as about 0.42. Lines
// are taken to be in time order: an earlier time opens no new stretch but does become the last
// one.
float OperatingHours(const std::string& log)
{
    // Times count in days, so both limits are minutes divided by the minutes of a day.
    constexpr double kGap = 30.0 / (24 * 60), kLeast = 5.0 / (24 * 60);
    double total = 0;
    std::optional<TDateTime> first, last;
    auto close = [&] {
        if (first) total += std::max(kLeast, static_cast<double>(*last - *first));
    };
    ForEachLine(log, [&](const std::string& line) {
        if (line.find("QSO:") == std::string::npos) return true;
        const auto time = QsoLineTime(line);
        if (!time) return true;
        if (!first) {
            // The tiny addition in the test above keeps a gap of exactly 30 minutes from splitting
            // a stretch through rounding.
            first = last = time;
        } else if (static_cast<double>(*time - *last) > kGap + 1e-9) {
            close();
            first = last = time;
        } else {
            last = time;
        }
        return true;
    });
    // The last stretch has no gap behind it to close it. Without a timed QSO nothing was opened
    // and the total stays 0.
    close();
    return static_cast<float>(total * 24.0);
}

}  // namespace tallet
