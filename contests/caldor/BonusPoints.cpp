// The Field Day bonus points as data (see BonusPoints.h).
#include "contests/caldor/BonusPoints.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "contestframework/FwText.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace caldor {

// Turns the two text files of the bonus points into one table, and the table into text and totals.
// ReadBonusDescriptions comes first, as it empties the table and makes the rows; ApplyEarnedLines
// then only fills in rows that exist. Since a run of separators counts as one, an empty field
// would shift those after it, so blanks are held as a single space.
std::vector<std::string> BonusFields(std::string_view line, std::string_view separators)
{
    return cfw::SplitTokens(line, separators);
}

bool ReadBonusDescriptions(const std::string& path, TBonusTable& table)
{
    table = TBonusTable();
    TStringList lines;
    if (path.empty() || !FileExists(path) || !lines.LoadFromFile(path)) return false;
    for (const std::string& line : lines) {
        const auto f = BonusFields(line, "=,");
        if (f.empty()) continue;
        auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
        // The key, field 0, is not kept. A line "b1=Media,100,N1,Free text" has five fields and so
        // also adds a note with the id N1; with four fields it gives a row alone.
        table.Rows.push_back({field(1), field(2), field(3), "0", " "});
        if (f.size() >= 5) table.Notes.push_back({field(3), field(4)});
    }
    return true;
}

void ApplyEarnedLines(TBonusTable& table, const TStringList& lines, bool needAllFields)
{
    for (const std::string& line : lines) {
        const auto f = BonusFields(line, ",");
        if (f.empty() || (needAllFields && f.size() < 3)) continue;
        // A description without a row is dropped; when several lines name the same one, the last
        // wins.
        for (TBonusRow& row : table.Rows) {
            if (!SameText(row.Description, f[0])) continue;
            row.Earned = f.size() >= 2 ? f[1] : std::string("0");
            row.AssignedTo = f.size() >= 3 ? f[2] : std::string(" ");
            break;
        }
    }
}

std::string EarnedBonusText(const TBonusTable& table)
{
    std::string text;
    for (const TBonusRow& row : table.Rows) text += row.Description + "," + row.Earned + "," + row.AssignedTo + "\n";
    return text;
}

int EarnedPointsValue(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(trimmed.c_str(), &end, 10);
    // Refuses overflow, text without digits and trailing characters, so "12x" counts 0, not 12. A
    // value beyond a quarter of the int range also counts 0 instead of being cut to the limit.
    if (errno != 0 || end == trimmed.c_str() || *end != '\0' || value > INT_MAX / 4 || value < INT_MIN / 4) return 0;
    return static_cast<int>(value);
}

int BonusTotal(const TBonusTable& table)
{
    long long total = 0;
    for (const TBonusRow& row : table.Rows) total += EarnedPointsValue(row.Earned);
    return static_cast<int>(std::clamp<long long>(total, INT_MIN / 4, INT_MAX / 4));
}

int BonusTotalOfFile(const std::string& path)
{
    TStringList lines;
    if (path.empty() || !FileExists(path) || !lines.LoadFromFile(path)) return 0;
    long long total = 0;
    // Lines are summed without the table, so a description that has no row, or appears twice,
    // counts each time.
    for (const std::string& line : lines) {
        const auto f = BonusFields(line, ",");
        if (f.size() >= 2) total += EarnedPointsValue(f[1]);
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN / 4, INT_MAX / 4));
}

int SharedFileSize(const std::string& path)
{
    TStringList lines;
    if (path.empty() || !FileExists(path) || !lines.LoadFromFile(path)) return 0;
    long long size = 0;
    for (const std::string& line : lines) size += static_cast<long long>(line.size()) + 1;
    return static_cast<int>(std::min<long long>(size, INT_MAX));
}

bool IsValidAssignee(std::string_view text) { return text.find_first_of(",:$") == std::string_view::npos; }

}  // namespace caldor
