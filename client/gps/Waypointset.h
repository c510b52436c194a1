// The waypoint definition dialog's working copy of the waypoints: rows typed, edited, deleted, loaded
// from waypoint and GPX files, saved, and turned into the lines that Apply hands on. No window here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/gps/Waypoint.h"
#include "platform/core/TStringList.h"

class TWaypointSet {
public:
    // The longest typed name; a longer one keeps its end.
    static constexpr size_t kTypedNameLength = 29;
    // The flag-distance text when no line of the waypoint file gives one (matches no list entry).
    static constexpr const char* kNoFlagDistance = " 1.0";
    // The flag distance of every line when flagging is off.
    static constexpr const char* kFlagDistanceOff = "1000.0";

    const std::vector<TWaypointLine>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    // The row that Edit put into the edit line and Add/Replace will replace; -1 when none.
    int EditPosition() const { return editPosition_; }
    // The flag distance of the last waypoint-file line that had one, at most 6 characters.
    const std::string& FlagDistanceText() const { return flagDistanceText_; }

    // Empties the rows and reads the waypoint file; false (rows empty) when it cannot be read.
    bool ReadWaypointFile(const std::string& path);
    // The rows as the waypoint file keeps them, "name lat lon" a line; false when not written.
    bool WriteWaypointFile(const std::string& path) const;

    enum class TAddResult { Nothing, Invalid, Added };
    // "name words lat lon" as typed: Nothing for an empty text; Invalid when a part is missing or a
    // number is not in range; otherwise the row replaces the edited one or is appended.
    TAddResult AddTyped(std::string_view text);
    // The edit line for the row ("name lat lon"); the row stays until Add/Replace replaces it.
    std::string Edit(int row);
    // Removes the rows at those indexes.
    void DeleteRows(std::vector<int> rows);
    void DeleteAll();
    // Adds the lines of a waypoint text file (after emptying the rows when replacing); bad lines and
    // names already listed are skipped. False when the file cannot be read.
    bool LoadTextFile(const std::string& path, bool replace);
    // Replaces the rows with the named points of a GPX file; false (rows kept) when it cannot be opened.
    bool LoadGpxFile(const std::string& path);
    bool ExportKml(const std::string& path) const;
    // One line per row for Apply: "name lat lon flag".
    TStringList ApplyLines(const std::string& flagDistance) const;

private:
    std::vector<TWaypointLine> rows_;
    int editPosition_ = -1;
    std::string flagDistanceText_ = kNoFlagDistance;
};
