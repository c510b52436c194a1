// The lines of the log view file: QSO ids, the header and QSO line forms, the check of one QSO line
// against the header's captions, the column roles, and the log list that the main window shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovra::logging {

// One or more characters, all but the last digits, the last a letter ("12A", and a lone "A").
bool IsQsoId(std::string_view word);
// The word after "QSO:" (words split at ":" and blanks); "" when the line has none.
std::string QsoIdOfLine(std::string_view line);
// A header line holds "HDR:" and no "QSO:": a QSO line that carries the text "HDR:" in a value (an
// imported Cabrillo line can) stays a QSO line, as the replay and the contest modules take it.
bool IsHeaderLine(std::string_view line);

// Validation codes of a QSO line; 0 is valid. 3 is never produced.
enum TLogLineCode : int {
    llValid = 0, llItemCount = 1, llBadRadio = 2, llBadFrequency = 4, llBadMode = 5, llBadDate = 6,
    llBadUtc = 7, llBadSentCall = 8, llBadSentRst = 9, llBadSentQth = 10, llBadRcvdCall = 11,
    llBadRcvdRst = 12, llBadRcvdQth = 13
};
// ",BAD RADIO" and the like; "" for a code without a reason.
std::string LogErrorReason(int code);
// The line, its reason and ",CODE <code>" within n characters; the line is cut to make room.
std::string FormatLogErrorLine(std::string_view line, int code, size_t n = 230);

// Why a call can not go into the log ("" when it can): the entry line and a revision refuse such a
// call with this message, since the resume check would take it out of the log or change it.
std::string CallRefusalMessage(std::string_view call);

// Checks the values of a QSO line (without the id) against the header captions (without "ID").
// Built once per header so a long log pays the caption lookups once.
class TLogLineChecker {
public:
    TLogLineChecker() = default;
    TLogLineChecker(const std::vector<std::string>& captions, const std::string& contestName);
    int Check(const std::vector<std::string>& values) const;
    size_t CaptionCount() const { return checks_.size(); }

private:
    std::vector<int> checks_;  // the code each column can fail with, 0 when unchecked
    bool gridChase_ = false;
};
int CheckLogViewLine(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                     const std::string& contestName);

// Column roles: -1 until a caption containing the word is met; the first such caption wins.
struct TLogColumnRoles {
    int RcvdCallColumn = -1, RcvdCall = -1, SentQth = -1, SentNumber = -1, RcvdExchange = -1;
    int Frequency = -1, Mode = -1;
    void Reset() { *this = TLogColumnRoles(); }
    void Note(const std::string& caption, int column);
};

struct TLogItem {
    std::string Id;
    std::vector<std::string> SubItems;
};

// The main window's log list: the columns (first "ID") and one item per QSO.
class TLogList {
public:
    std::vector<std::string> Captions;
    std::vector<TLogItem> Items;
    TLogColumnRoles Roles;

    void SetCaptions(const std::vector<std::string>& captions);
    // "HDR:" and every caption followed by one blank.
    std::string HeaderLine() const;
    // "QSO:", the id, one blank, the sub-items joined by single blanks.
    static std::string QsoLine(const TLogItem& item);
    // Reads "QSO:<id> <values...>"; false when the line holds no word after the marker.
    static bool ParseQsoLine(std::string_view line, TLogItem& item);
};

}  // namespace tovra::logging
