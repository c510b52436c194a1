// The Field Day bonus points as data: the bonus items of the description file, the points earned and
// who earned them, kept in the earned-bonus file that the positions of a networked station share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

namespace caldor {

struct TBonusRow {
    std::string Description;  // also the key by which earned values are matched
    std::string Available;    // shown only
    std::string NoteId;
    std::string Earned = "0";     // a whole number, or " " for none
    std::string AssignedTo = " ";
};

struct TBonusNote {
    std::string Id, Text;
};

struct TBonusTable {
    std::vector<TBonusRow> Rows;
    std::vector<TBonusNote> Notes;
};

// The fields of a line of either file: cut at "," (and "=" in the description file), a run of
// separators counting as one.
std::vector<std::string> BonusFields(std::string_view line, std::string_view separators);

// Reads "<key>=<description>,<available>,<note id>[,<note>]" lines; false when the file cannot be read.
bool ReadBonusDescriptions(const std::string& path, TBonusTable& table);
// Applies earned lines "<description>,<points>,<assigned to>" to the first row of each description
// (letter case ignored). With needAllFields a line without all three fields is ignored; otherwise a
// missing field gives "0" points and a blank assignee.
void ApplyEarnedLines(TBonusTable& table, const TStringList& lines, bool needAllFields);
// The earned-bonus file's text, one line per row in table order.
std::string EarnedBonusText(const TBonusTable& table);

// An earned-points text as it counts: a whole number, anything else (blank included) 0.
int EarnedPointsValue(std::string_view text);
int BonusTotal(const TBonusTable& table);
// The total of an earned-bonus file's second fields; 0 without the file.
int BonusTotalOfFile(const std::string& path);

// What the host is told of a shared file: the sum of its lines' lengths plus one each; 0 without it.
int SharedFileSize(const std::string& path);

// An assignee may hold none of the separators of the file and of the network record.
bool IsValidAssignee(std::string_view text);

}  // namespace caldor
