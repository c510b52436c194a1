// Scoring a folder of QSO-party logs: the entrants' log files under a root folder, each entrant's
// details and result line, and the dialog that scores them one after another through the open contest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tovra::logging {

struct TContestant {
    std::string path, fileName, call, club, category;
    int totalScore = 0, totalsA = 0, totalsB = 0, summary1 = 0, summary2 = 0, summary4 = 0;

    // The file's name, the call it is named after, and its first "CLUB:" and "CATEGORY:" values.
    explicit TContestant(const std::string& logPath);
    // call, category, club, totalsA, summary1, summary2, totalsB, summary4, totalScore.
    std::string ResultLine() const;
    // The first, second and fourth number of the contest's score summary ("a,b,c,d,...").
    void TakeSummary(const std::string& summary);
};

// Every file under root whose name matches the spec (any case), those of a folder before its
// sub-folders, each folder's in name order; links to folders are not followed.
std::vector<std::string> FindLogFiles(const std::string& root, const std::string& spec);
// An entrant's lines as the replay takes them: each cut at its first "," or "<" and trimmed; lines
// with nothing before such a character are left out.
std::vector<std::string> PrepareLogLines(const std::vector<std::string>& lines);
// n of count as a percentage with two decimals ("75.00").
std::string PercentText(int n, int count);

}  // namespace tovra::logging

// "Scoring Vindle Logs".
class TfmScoreVindleLogs : public TForm {
 public:
    explicit TfmScoreVindleLogs(QWidget* owner = nullptr);
    std::string WorkFolder;  // where the prepared copies of the entrants' logs are written
    // The caller's parts: a folder picker, scoring one prepared log into the entrant's figures, and
    // putting the operator's own log back into the contest after the last one.
    std::function<bool(std::string& folder)> ChooseFolder;
    std::function<void(const std::string& preparedLog, tovra::logging::TContestant& entrant)> ScoreLog;
    std::function<void()> RestoreOwnLog;
    std::vector<tovra::logging::TContestant> Contestants;

    QPlainTextEdit *moInstructions = nullptr, *moProgress = nullptr;
    QLineEdit *ebRootDir = nullptr, *ebExt = nullptr, *ebOutput = nullptr, *ebPercent = nullptr;
    QPushButton *bnBrowseRoot = nullptr, *bnBrowseOutput = nullptr, *bnScore = nullptr, *bnClose = nullptr;

    void bnScoreClick();
    void bnBrowseRootClick();
    void bnBrowseOutputClick();
};
