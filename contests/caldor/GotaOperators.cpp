// The GOTA operators file (see GotaOperators.h).
#include "contests/caldor/GotaOperators.h"

#include <algorithm>

#include "contests/caldor/BonusPoints.h"
#include "platform/core/Files.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace caldor {

// Turns GOTA operator rows into file lines and dialog entries and back. A line is cut at commas
// into five fields, and GotaText joins them again in the same order. Entries become rows through
// GotaRowOfEntry, which fills blank texts and limits the count.
TGotaRow GotaRowOfLine(std::string_view line)
{
    const std::vector<std::string> fields = BonusFields(line, ",");
    auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    return {field(0), field(1), field(2), field(3), field(4)};
}

std::string GotaText(const TGotaRows& rows)
{
    std::string text;
    for (const TGotaRow& row : rows)
        text += row.Name + ',' + row.Call + ',' + row.Contact + ',' + row.Youth + ',' + row.Qsos + '\n';
    return text;
}

bool ReadGotaFile(const std::string& path, TGotaRows& rows)
{
    TStringList lines;
    if (!lines.LoadFromFile(path)) return false;
    // Cleared only after the file has loaded, so a failed read leaves the caller's rows untouched.
    rows.clear();
    for (const std::string& line : lines) rows.push_back(GotaRowOfLine(line));
    return true;
}

std::string NaIfBlank(std::string_view typed)
{
    return Trim(std::string(typed)).empty() ? std::string("N/A") : std::string(typed);
}

TGotaRow GotaRowOfEntry(const TGotaEntry& entry)
{
    // "N/A" keeps a blank item from leaving two commas together, which would shift the later
    // fields on reading. A count of 150 is stored as "100".
    return {NaIfBlank(entry.Name), NaIfBlank(entry.Call), NaIfBlank(entry.Contact), entry.Youth ? "Y" : "N",
            std::to_string(std::clamp(entry.Qsos, 0, 100))};
}

TGotaEntry GotaEntryOfRow(const TGotaRow& row)
{
    TGotaEntry entry;
    entry.Name = row.Name;
    entry.Call = row.Call;
    entry.Contact = row.Contact;
    // The empty test must come before the look at the first character.
    entry.Youth = !row.Youth.empty() && row.Youth[0] == 'Y';
    entry.Qsos = std::clamp(EarnedPointsValue(Trim(row.Qsos)), 0, 100);
    return entry;
}

bool IsValidGotaText(std::string_view text) { return text.find_first_of(",:$") == std::string_view::npos; }

}  // namespace caldor
