// The log view file (TovraClientLogView.log): the main window's saving, appending and loading of its
// log list, and the core's new-contest creation, resume clean-up and validation, replay and log error file.
#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/logging/LogHost.h"
#include "client/logging/LogText.h"
#include "client/logging/LogPaths.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/PreviousLogs.h"

namespace tovra::logging {

class TLogBackup;

// The main window's side: the log list written to, appended to and loaded from the file.
class TLogViewFile {
public:
    static constexpr int BackupThrottleLimit = 20;

    TLogViewFile(std::string path, TLogList& list) : path_(std::move(path)), list_(list) {}

    // Rewrites the whole file from the list, every time: a revision or deletion is on the disk when
    // this answers true. `throttled` only spaces out the backup copy that may follow a rewrite.
    // Either way the revision log's mark follows once the file is in place.
    bool SaveLogViewFile(bool throttled);
    // A revision or removal text that the list has taken and the revision log holds, made in the
    // file on the log files' own thread from the file's own text: the window neither builds nor
    // waits for the whole file (a cut text writes the list instead). The mark follows.
    bool SaveLogChange(const std::string& changeText);
    // Appends the list's last item as one QSO line.
    bool AppendLastLogEntry();
    // Appends an item's QSO line, which the list may take only afterwards. After a revision's rewrite
    // that failed, the file is as it was before that revision: `WholeFileDue` says the whole list, with
    // the item, must be written instead (SaveLogViewFile).
    enum class TAppend { Written, Failed, WholeFileDue };
    TAppend AppendLogEntry(const TLogItem& item);
    // The closing rewrite: the file is rewritten from the list only when the list holds at least the
    // QSO lines the file holds, so a list that fell behind the file never takes QSOs out of it.
    enum class TClosingSave { Written, LeftAsItWas, Failed };
    TClosingSave SaveLogViewFileAtClose();

    struct TLoadResult {
        bool Opened = false;
        int Converted = 0;  // lines of the old form that were given an id
        int Skipped = 0;    // "QSO:" lines without any word after the marker
        int TooLong = 0;    // lines longer than MaxLogLineLength, left out
    };
    // Reloads the list and its columns from the file; old-form lines get unique ids and the file is
    // written back at once.
    TLoadResult LoadLogViewFile(ILogHost* host = nullptr);

    // The backup whose copy step may follow a rewrite (optional).
    void SetBackup(TLogBackup* backup) { backup_ = backup; }
    // The revision log whose mark follows each write of the file (optional).
    void SetRevisionLog(std::string path) { revisionLog_ = std::move(path); }
    int ThrottleCounter() const { return throttleCounter_; }
    const std::string& Path() const { return path_; }

private:
    // The file's lines are the header and the QSO lines of the list, as a save would write them.
    bool HoldsTheList(const std::vector<std::string>& lines) const;

    std::string path_;
    TLogList& list_;
    TLogBackup* backup_ = nullptr;
    std::string revisionLog_;
    int throttleCounter_ = 0;
    TAfterReplace MarkAfter() const;
    void BackupAfterRewrite(bool throttled);
};

// What a resume's clean-up did to the log view file.
struct TResumeReport {
    bool Readable = false;
    bool Rewritten = false;
    bool RewriteFailed = false;   // a change was due but the file was left as it was
    std::string BackupFile;       // the original as it was before the first rewrite ("" when untouched)
    int HeaderLines = 0;
    int QsoLinesKept = 0;
    int QsoLinesRemoved = 0;      // invalid lines taken out, each listed in the log error file
    int LinesChanged = 0;         // changes of tabs or unusual characters written to the file
    int OtherLinesDropped = 0;    // blank lines and text without a marker
    std::map<int, int> Codes;     // invalid lines per validation code
};

// The core's side of the log view file.
class TLogViewCore {
public:
    TLogViewCore(TLogFilePaths paths, ILogHost& host) : paths_(std::move(paths)), host_(host) {}

    // ---- new contest
    bool CreateLogViewFile();
    bool CreateRevisionLog();
    void ReloadLogIntoContest();

    // ---- resume clean-up, in this order; each keeps the original as a dated backup before the
    // first change and rewrites the file only when something changes.
    bool BlankTabsInLogView();
    bool FilterLogViewCharacters();
    bool ValidateLogViewFile();
    // The three steps above, with one message naming the error file, the counts and the kept original.
    TResumeReport RunResumeCleanup();
    // What the three steps would find in a log view file, looked at without changing anything and
    // without the host, so on any thread: whether they would change or remove a line, and else the
    // counts and the last header that validation notes.
    struct TCleanupCheck {
        std::string Path, Contest;
        std::optional<TFileStamp> Stamp;  // taken before the reading
        bool NothingToChange = false;
        int HeaderLines = 0, QsoLinesKept = 0;
        std::string StoredHeader;
    };
    static TCleanupCheck CheckForCleanup(const std::string& path, const std::string& contest);
    // Starts that check of the log view file on a thread of its own, beside what comes before the
    // clean-up (the contest's opening, which reads the log too). The next clean-up takes it: a file
    // still as the check read it, needing no change, is then not read three times more.
    void StartCleanupCheck();
    const TResumeReport& LastReport() const { return report_; }

    int CheckLogViewLine(const std::vector<std::string>& captions, const std::vector<std::string>& values) const;
    std::vector<std::string> GetLogViewColumnCaptions() const;
    // The code of a QSO line (corrected in the error review) against the header met by validation.
    int CheckCorrectedLine(const std::string& line) const;
    const std::string& StoredHeader() const { return storedHeader_; }

    // ---- replay
    bool RestoreDupeDataFromLogViewLogs();
    int ReplaySkippedLines() const { return replaySkipped_; }
    void InitCategoryPoints();

    // ---- log error file
    void WriteErrorLogClosedMarker();
    void InitializeErrorLog();
    bool ErrorLogHasQsoLines() const;
    bool CopyLogErrorsFile(const std::string& destination) const;
    // (QSO line, reason) of the invalid lines between the current contest's markers.
    std::vector<std::pair<std::string, std::string>> FillErrorLogReview() const;

    const TLogFilePaths& Paths() const { return paths_; }

private:
    std::string Marker(const char* word) const;
    bool KeepBackupOnce();
    // Each line through change; a line that keeps answers true for is known to come out as it is and
    // is taken without the change's copy.
    bool RewriteByLine(std::string (*change)(std::string_view), bool (*keeps)(std::string_view));
    // The new contents of the log view file, each line ended by a line feed.
    bool RewriteLogView(std::string_view text);
    // The log error file's lines with the marker of this opening after them; their rewrite (false,
    // and the operator told, when it fails).
    std::vector<std::string> ErrorLinesWithOpenedMarker() const;
    bool RewriteErrorLines(const std::vector<std::string>& lines);
    std::optional<TCleanupCheck> TakeCleanupCheck();

    TLogFilePaths paths_;
    ILogHost& host_;
    std::string storedHeader_;
    TResumeReport report_;
    int replaySkipped_ = 0;
    std::future<TCleanupCheck> cleanupCheck_;
};

// Every TAB becomes a blank (NULs stay for the next step).
std::string BlankTabs(std::string_view line);
// Only letters, digits, ":", "-", "/" and blanks stay; NULs are dropped, never ending the line.
std::string FilterLogCharacters(std::string_view line);
// The same for a header line, which also keeps the dots of the module's captions ("SentNo.", "RcvdRST."):
// every header the host writes comes back unchanged.
std::string FilterHeaderCharacters(std::string_view line);
// The number of an id of this position ("21A" at A: 21); -1 for another position's id or no id.
long long OwnIdNumber(const std::string& word, char letter);

}  // namespace tovra::logging
