// The waypoint definition dialog's working copy (see Waypointset.h).
#include "client/gps/Waypointset.h"

#include <algorithm>

#include "client/gps/Drivepath.h"
#include "platform/core/Files.h"

namespace {

// Holds the editable waypoint rows as text and moves them between files, the edit line and Apply.
// Rows read from text or typed pass ReadWaypointLine first. The flag distance is kept once for the
// set instead of per row: reading strips it from the rows, and ApplyLines puts one value on every
// line. editPosition_ links Edit to the next AddTyped, so whatever reloads or removes rows has to
// reset or shift it.
std::string RowsText(const std::vector<TWaypointLine>& rows) {
    std::string text;
    for (const TWaypointLine& row : rows) text += WaypointLineText(row) + "\n";
    return text;
}

}  // namespace

bool TWaypointSet::ReadWaypointFile(const std::string& path) {
    // State is reset before the file is tried, so a failed read leaves an empty set and not the
    // previous file's rows.
    rows_.clear();
    editPosition_ = -1;
    flagDistanceText_ = kNoFlagDistance;
    TStringList lines;
    if (path.empty() || !FileIsReadable(path) || !lines.LoadFromFile(path)) return false;
    for (const std::string& line : lines) {
        TWaypointLine row;
        if (ReadWaypointLine(line, row) != TWaypointLineFault::None) continue;
        // A later line overwrites an earlier one's value, so the last flag distance in the file
        // wins.
        if (!row.FlagDistance.empty()) flagDistanceText_ = row.FlagDistance.substr(0, 6);
        row.FlagDistance.clear();
        rows_.push_back(row);
    }
    return true;
}

bool TWaypointSet::WriteWaypointFile(const std::string& path) const {
    return !path.empty() && WriteFileAtomic(path, RowsText(rows_));
}

TWaypointSet::TAddResult TWaypointSet::AddTyped(std::string_view text) {
    if (text.empty()) return TAddResult::Nothing;
    // Joining all words with "_" lets the numbers be found from the end, however many words the
    // name has: "Fort Worth 32.7 -97.3" becomes "Fort_Worth_32.7_-97.3", and the last two "_"
    // split off longitude and latitude.
    const std::string words = OneWordName(text);  // "name_words_lat_lon"
    const size_t lonAt = words.rfind('_');
    const size_t latAt = lonAt == std::string::npos || lonAt == 0 ? std::string::npos : words.rfind('_', lonAt - 1);
    if (latAt == std::string::npos || latAt == 0) return TAddResult::Invalid;
    std::string name = words.substr(0, latAt);
    if (name.size() > kTypedNameLength) name = name.substr(name.size() - kTypedNameLength);
    TWaypointLine row;
    const std::string line =
        name + " " + words.substr(latAt + 1, lonAt - latAt - 1) + " " + words.substr(lonAt + 1);
    if (ReadWaypointLine(line, row) != TWaypointLineFault::None) return TAddResult::Invalid;
    // The range test guards the index; with no row being edited, the new one is appended.
    if (editPosition_ >= 0 && editPosition_ < Count()) rows_[static_cast<size_t>(editPosition_)] = row;
    else rows_.push_back(row);
    // Editing ends only on success, so after an Invalid entry the next attempt still replaces the
    // same row.
    editPosition_ = -1;
    return TAddResult::Added;
}

std::string TWaypointSet::Edit(int row) {
    if (row < 0 || row >= Count()) return {};
    editPosition_ = row;
    return WaypointLineText(rows_[static_cast<size_t>(row)]);
}

void TWaypointSet::DeleteRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    // Without this, an index given twice would also delete the row that moved into its place.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Going from the highest index down keeps the remaining indexes correct. Deleting 1 and 3
    // while row 4 is edited moves the edit position to 3, then to 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row < 0 || row >= Count()) continue;
        rows_.erase(rows_.begin() + row);
        // The edited row keeps its place among the rows that stay.
        if (row == editPosition_) editPosition_ = -1;
        else if (row < editPosition_) --editPosition_;
    }
}

void TWaypointSet::DeleteAll() {
    rows_.clear();
    editPosition_ = -1;
}

bool TWaypointSet::LoadTextFile(const std::string& path, bool replace) {
    TStringList lines;
    if (!FileIsReadable(path) || !lines.LoadFromFile(path)) return false;
    // The rows are emptied after the file has loaded, so a failed load keeps them, and before the
    // names are gathered, so replaced rows do not block names in the new file.
    if (replace) rows_.clear();
    TWaypointNames names(rows_);
    for (const std::string& line : lines) {
        TWaypointLine row;
        // The fault test comes first, so a bad line does not reserve its name.
        if (ReadWaypointLine(line, row) != TWaypointLineFault::None || !names.Insert(row.Name)) continue;
        row.FlagDistance.clear();
        rows_.push_back(row);
    }
    editPosition_ = -1;
    return true;
}

bool TWaypointSet::LoadGpxFile(const std::string& path) {
    // Reading into a separate vector keeps the current rows when the file fails.
    std::vector<TWaypointLine> rows;
    if (!ReadGpxWaypointRows(path, rows)) return false;
    rows_ = std::move(rows);
    editPosition_ = -1;
    return true;
}

bool TWaypointSet::ExportKml(const std::string& path) const { return WriteDrivePathKml(path, rows_); }

TStringList TWaypointSet::ApplyLines(const std::string& flagDistance) const {
    TStringList lines;
    // The loop copies each row, so the flag distance goes into the output and not into rows_.
    for (TWaypointLine row : rows_) {
        row.FlagDistance = flagDistance;
        lines.Add(WaypointLineText(row));
    }
    return lines;
}
