// The Field Day dupe sheet (see DupeSheet.h).
#include "contests/caldor/DupeSheet.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace caldor {

namespace {

// Builds a Field Day dupe sheet from a log, with a column of calls for each wanted pair of band
// and mode. DupeColumnKeys gives the column keys, and a TDupeSheet is made from such keys.
// FillDupeSheet then finds the word positions from the first QSO line, turns each contact's
// frequency and mode into a key and adds the call; PrintedDupeSheet lays the result out by mode.
// LineKey and DupeModeSuffix must agree on the suffixes, or contacts find no column.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsModeWord(std::string_view word)
{
    return SameText(word, "CW") || SameText(word, "PH") || SameText(word, "DG") || SameText(word, "RY");
}

std::string Field10(std::string_view text)
{
    std::string field(text.substr(0, 10));
    field.resize(10, ' ');
    return field;
}

bool HoldsQso(std::string_view line) { return line.find("QSO:") != std::string_view::npos; }

// The lines of a text file, CR LF or LF.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a CR before the LF is still there and would
        // otherwise stick to the line's last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace

std::string DupeModeSuffix(std::string_view mode)
{
    if (mode == "CW") return "-CW";
    if (mode == "Digital") return "-DG";
    if (mode == "Phone") return "-PH";
    return {};
}

std::vector<std::string> DupeColumnKeys(const std::vector<TDupeBand>& bands, std::string_view band,
                                        std::string_view mode)
{
    std::vector<std::string> names;
    if (band == kAllBands)
        for (const TDupeBand& b : bands) names.push_back(b.Name);
    else
        names.emplace_back(band);
    std::vector<std::string> modes;
    if (mode == kAllModes) modes = kDupeModes;
    else modes.emplace_back(mode);
    std::vector<std::string> keys;
    // A mode that DupeModeSuffix does not know has no suffix and yields no column.
    for (const std::string& name : names)
        for (const std::string& m : modes)
            if (const std::string suffix = DupeModeSuffix(m); !suffix.empty()) keys.push_back(name + suffix);
    return keys;
}

TLogColumns FindLogColumns(std::string_view qsoLine)
{
    const std::vector<std::string> words = cfw::SplitTokens(qsoLine, " ");
    TLogColumns columns;
    int calls = 0;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        if (IsModeWord(words[static_cast<size_t>(i)])) columns.Mode = i;
        if (cfw::IsCallSign(words[static_cast<size_t>(i)])) {
            ++calls;
            columns.Call = i;
        }
    }
    // The last call on the line is taken as the station worked; a single call could be the
    // station's own, so it is not accepted. In "QSO: 14025 CW W1AW 2A CT K1ABC 3F EMA", with only
    // W1AW and K1ABC recognised as calls, Mode is 2, Frequency 1 and Call 6.
    if (calls < 2) columns.Call = -1;
    columns.Frequency = columns.Mode > 0 ? columns.Mode - 1 : -1;
    return columns;
}

// Both ends of a band belong to it. The pointer refers into the vector passed in and lasts no
// longer than that.
const TDupeBand* BandOfKhz(const std::vector<TDupeBand>& bands, long long khz)
{
    for (const TDupeBand& band : bands)
        if (khz >= band.LowKhz && khz <= band.HighKhz) return &band;
    return nullptr;
}

std::string LineKey(const std::vector<TDupeBand>& bands, std::string_view frequency, std::string_view mode)
{
    size_t digits = 0;
    // Only leading digits count, so "14025.5" is read as 14025; the limit of 12 digits keeps the
    // value inside what stoll can return.
    while (digits < frequency.size() && digits < 12 && std::isdigit(static_cast<unsigned char>(frequency[digits])))
        ++digits;
    if (digits == 0) return {};
    const TDupeBand* band = BandOfKhz(bands, std::stoll(std::string(frequency.substr(0, digits))));
    if (band == nullptr) return {};
    if (SameText(mode, "CW")) return band->Name + "-CW";
    if (SameText(mode, "PH")) return band->Name + "-PH";
    if (SameText(mode, "DG") || SameText(mode, "RY")) return band->Name + "-DG";
    return {};
}

// calls_ is sized from keys_, not from the parameter, which has been moved from; this relies on
// keys_ being declared before calls_.
TDupeSheet::TDupeSheet(std::vector<std::string> keys) : keys_(std::move(keys)), calls_(keys_.size())
{
    for (size_t i = 0; i < keys_.size(); ++i) columnOfKey_.emplace(Upper(keys_[i]), i);
}

size_t TDupeSheet::RowCount() const
{
    size_t rows = 0;
    for (const auto& calls : calls_) rows = std::max(rows, calls.size());
    return rows;
}

bool TDupeSheet::Add(std::string_view key, std::string_view call)
{
    const auto column = columnOfKey_.find(Upper(key));
    if (column == columnOfKey_.end()) return false;
    calls_[column->second].emplace(call.substr(0, 11));
    return true;
}

std::vector<std::vector<std::string>> TDupeSheet::Cells() const
{
    const size_t rows = RowCount();
    std::vector<std::vector<std::string>> cells;
    for (const auto& calls : calls_) {
        std::vector<std::string> column(calls.begin(), calls.end());
        // Shorter columns are filled with blanks, so cells[c][r] exists for each row: with columns
        // of 3 and 1 calls, the second gets two blank cells.
        column.resize(rows, " ");
        cells.push_back(std::move(column));
    }
    return cells;
}

bool FillDupeSheet(const std::string& logFile, const std::vector<TDupeBand>& bands, TDupeSheet& sheet)
{
    std::vector<std::string> lines;
    if (!ReadLines(logFile, lines)) return false;
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return HoldsQso(l); });
    if (first == lines.end()) return false;
    // The word positions of the first QSO line serve for the whole log, so its lines must share
    // one layout.
    const TLogColumns columns = FindLogColumns(*first);
    if (!columns.Valid()) return false;
    for (const std::string& line : lines) {
        if (!HoldsQso(line)) continue;
        const std::vector<std::string> words = cfw::SplitTokens(line, " ");
        if (static_cast<int>(words.size()) <= columns.Call) continue;
        const std::string key = LineKey(bands, words[static_cast<size_t>(columns.Frequency)],
                                        words[static_cast<size_t>(columns.Mode)]);
        if (!key.empty()) sheet.Add(key, words[static_cast<size_t>(columns.Call)]);
    }
    return true;
}

std::vector<std::string> PrintedDupeSheet(const TDupeSheet& sheet)
{
    const auto cells = sheet.Cells();
    const size_t rows = sheet.RowCount();
    std::vector<std::string> lines;
    for (const char* mode : {"CW", "DG", "PH"}) {
        std::vector<size_t> columns;
        for (size_t c = 0; c < sheet.Keys().size(); ++c)
            if (sheet.Keys()[c].find(mode) != std::string::npos) columns.push_back(c);
        lines.insert(lines.end(), {" ", " ", std::string("Dupe list for ") + mode, " "});
        std::string header = "Item      ";
        for (size_t c : columns) header += Field10(sheet.Keys()[c]);
        lines.push_back(header);
        // rows is the length of the sheet's longest column, so a mode with fewer calls leaves the
        // loop early. Calls fill each column from the top, hence none can follow an empty row. A
        // bare label such as "CW-12" trims to 5 characters, below the limit of 10.
        for (size_t r = 0; r < rows; ++r) {
            std::string line = Field10(std::string(mode) + "-" + std::to_string(r + 1));
            for (size_t c : columns) line += Field10(cells[c][r]);
            // The first row without a call of this mode ends its section.
            if (Trim(line).size() < 10) break;
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace caldor
