// The log view file: saving, appending and loading the log list; creation, resume clean-up,
// validation and replay; the log error file.
#include "client/logging/LogViewFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>

#include "strfcns/Strfcns.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogText.h"
#include "client/logging/Revision.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

TLogFilePaths TLogFilePaths::InFolder(const std::string& home) {
    TLogFilePaths p;
    p.HomeDir = home;
    p.LogViewFile = PathJoin(home, "TovraClientLogView.log");
    p.WorkCopy = PathJoin(home, "zzLogView.log");
    p.LogErrorsFile = PathJoin(home, "TovraLogErrors.txt");
    p.LocalActivityLog = PathJoin(home, "TovraClientLocalActivity.log");
    p.RevisionLog = PathJoin(home, "TovraClientRevLog.log");
    p.ActivityFile = PathJoin(home, "TovraClient.act");
    p.MsgForSvrReconLog = PathJoin(home, "TovraMsgForSvrRecon.log");
    p.ReconMsgFromSvrLog = PathJoin(home, "TovraReconMsgFromSvr.log");
    p.MissedServerMsgLog = PathJoin(home, "TovraMissedSvrMsg.log");
    p.CabrilloFile = PathJoin(home, "TovraClientCabrillo.log");
    p.CabrilloInfoFile = PathJoin(home, "zzTovraCabrilloInfo.dat");
    p.RateRestartFile = PathJoin(home, "TovraRate.rst");
    p.NetworkRestartFile = PathJoin(home, "TovraNetwork.rst");
    p.RestartFile = PathJoin(home, "TovraClient.rst");
    return p;
}

namespace {

// The text library's filters end a line at its first NUL. A line of the log may hold NULs anywhere (a
// write cut short by a crash leaves them), so each run between NULs goes through the filter on its own
// and what follows a NUL is never lost.
template <class TFilter>
std::string FilterByRuns(std::string_view line, bool keepNuls, TFilter filter) {
    std::string out;
    out.reserve(line.size());
    size_t start = 0;
    while (true) {
        const size_t nul = line.find('\0', start);
        const std::string run(line.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        std::string buffer(run.size() + 1, '\0');
        filter(run.c_str(), buffer.data(), static_cast<int>(run.size()));
        out.append(buffer.c_str());
        if (nul == std::string_view::npos) break;
        if (keepNuls) out.push_back('\0');
        start = nul + 1;
    }
    return out;
}

}  // namespace

std::string BlankTabs(std::string_view line) {
    return FilterByRuns(line, true,
                        [](const char* in, char* out, int n) { strfcns::ReplaceCharWithBlankN(in, out, '\t', n); });
}

std::string FilterLogCharacters(std::string_view line) {
    return FilterByRuns(line, false, [](const char* in, char* out, int n) { strfcns::KeepPlainChars(in, out, n); });
}

std::string FilterHeaderCharacters(std::string_view line) {
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t dot = line.find('.', start);
        out += FilterLogCharacters(line.substr(start, dot == std::string_view::npos ? std::string_view::npos
                                                                                     : dot - start));
        if (dot == std::string_view::npos) break;
        out.push_back('.');
        start = dot + 1;
    }
    return out;
}

// ---------------------------------------------------------------- main window side

TAfterReplace TLogViewFile::MarkAfter() const {
    if (revisionLog_.empty()) return {};
    return {RevisionMarkPath(revisionLog_), RevisionMarkText(revisionLog_)};
}

bool TLogViewFile::SaveLogViewFile(bool throttled) {
    // One text with room for every line: the lines of the log are about equally long.
    std::string text = list_.HeaderLine() + "\n";
    if (!list_.Items.empty()) {
        std::string first;
        TLogList::AppendQsoLine(list_.Items.front(), first);
        text.reserve(text.size() + (first.size() + 8) * list_.Items.size());
    }
    for (const TLogItem& item : list_.Items) TLogList::AppendQsoLine(item, text);
    // A revision's rewrite goes on on the log files' own thread, so that the window is free at once;
    // whatever touches the file next waits for it.
    TAfterReplace mark = MarkAfter();
    if (throttled) {
        if (!ReplaceFileInBackground(path_, std::move(text), std::move(mark))) return false;
    } else {
        if (!RewriteFileWhole(path_, text)) return false;
        if (!mark.Path.empty()) WriteFileAtomic(mark.Path, mark.Contents);
    }
    BackupAfterRewrite(throttled);
    return true;
}

bool TLogViewFile::SaveLogChange(const std::string& changeText) {
    if (IsCutChangeText(changeText)) return SaveLogViewFile(true);
    if (!ChangeFileInBackground(path_, [changeText](std::string& text) { ApplyChangeText(text, changeText); },
                                MarkAfter()))
        return false;
    BackupAfterRewrite(true);
    return true;
}

void TLogViewFile::BackupAfterRewrite(bool throttled) {
    // Only the optional backup copy is spaced out.
    if (throttled && throttleCounter_ <= BackupThrottleLimit) {
        ++throttleCounter_;
        return;
    }
    throttleCounter_ = 0;
    if (backup_ && backup_->IsBackupDue() && !backup_->BackupPendingLines(true))
        ShowMessage("Backup failed -- check drive");
}

TLogViewFile::TAppend TLogViewFile::AppendLogEntry(const TLogItem& item) {
    if (!WaitForReplacement(path_)) return TAppend::WholeFileDue;
    return AppendLineDurable(path_, TLogList::QsoLine(item)) ? TAppend::Written : TAppend::Failed;
}

bool TLogViewFile::AppendLastLogEntry() {
    if (list_.Items.empty()) return false;
    const TAppend appended = AppendLogEntry(list_.Items.back());
    return appended == TAppend::Written || (appended == TAppend::WholeFileDue && SaveLogViewFile(false));
}

bool TLogViewFile::HoldsTheList(const std::vector<std::string>& lines) const {
    if (lines.size() != list_.Items.size() + 1 || TrimRight(lines.front()) != TrimRight(list_.HeaderLine())) return false;
    for (size_t i = 0; i < list_.Items.size(); ++i)
        if (lines[i + 1] != TLogList::QsoLine(list_.Items[i])) return false;
    return true;
}

TLogViewFile::TClosingSave TLogViewFile::SaveLogViewFileAtClose() {
    std::vector<std::string> lines;
    if (ReadLines(path_, lines)) {
        const size_t inFile = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return ContainsText(line, "QSO:") && !QsoIdOfLine(line).empty();
        }));
        if (list_.Items.size() < inFile) return TClosingSave::LeftAsItWas;
        // A file that holds the list as it would be written is not written again (on a full disk
        // that would fail with nothing lost).
        if (HoldsTheList(lines)) return TClosingSave::Written;
    }
    return SaveLogViewFile(false) ? TClosingSave::Written : TClosingSave::Failed;
}

TLogViewFile::TLoadResult TLogViewFile::LoadLogViewFile(ILogHost* host) {
    TLoadResult result;
    // Read into a list of its own first: a file that can't be read leaves the list as it was.
    TLogList loaded;
    loaded.Captions = list_.Captions;
    loaded.Roles = list_.Roles;
    loaded.Roles.Reset();
    std::vector<size_t> oldForm;  // items that need an id
    const bool read = ForEachLine(path_, [&](std::string_view raw) {
        if (!ContainsText(raw, "QSO:") && !ContainsText(raw, "HDR:")) return;
        if (raw.size() > MaxLogLineLength) {
            ++result.TooLong;
            if (host) host->WriteActivityLog("LOG LINE TOO LONG LEFT OUT OF THE LIST: " + Cut(raw, 100));
            return;
        }
        if (IsHeaderLine(raw)) {
            const size_t colon = raw.find(':');
            loaded.SetCaptions(SplitWords(raw.substr(colon + 1), " \t"));
            return;
        }
        const std::string firstWord = QsoIdOfLine(raw);
        if (firstWord.empty()) {
            ++result.Skipped;
            if (host) host->WriteActivityLog("QSO LINE WITHOUT ID SKIPPED: " + Cut(raw, 100));
            return;
        }
        TLogItem item;
        if (IsQsoId(firstWord)) {
            TLogList::ParseQsoLine(raw, item);
        } else {
            // Old form: every word after the marker is a value; the id is given below.
            item.SubItems = SplitWords(raw.substr(raw.find("QSO:") + 4), ": \t");
            oldForm.push_back(loaded.Items.size());
        }
        loaded.Items.push_back(std::move(item));
    });
    if (!read) {
        ShowMessage("Can not access the logview file");
        return result;
    }
    result.Opened = true;
    // The list holds what was read and no room for as many again.
    loaded.Items.shrink_to_fit();
    list_.Captions = std::move(loaded.Captions);
    list_.Roles = loaded.Roles;
    list_.Items = std::move(loaded.Items);
    // Old-form lines get ids of their own ("1Z", "2Z", ...), never one that the file already uses.
    // The ids in use are gathered only then: a set of every id, freed among the items just made,
    // would leave a hole beside each of them.
    std::set<std::string> usedIds;
    if (!oldForm.empty())
        for (const TLogItem& item : list_.Items)
            if (const std::string id = item.Id(); !id.empty()) usedIds.insert(UpperCase(id));
    int next = 1;
    for (size_t index : oldForm) {
        std::string id;
        do id = std::to_string(next++) + "Z";
        while (usedIds.count(id));
        usedIds.insert(id);
        list_.Items[index].SetId(id);
    }
    result.Converted = static_cast<int>(oldForm.size());
    if (result.Converted > 0) SaveLogViewFile(false);
    if (result.Skipped > 0)
        ShowMessage("QSO lines without an id were left out of the log list: " + std::to_string(result.Skipped));
    if (result.TooLong > 0)
        ShowMessage("Log lines longer than " + std::to_string(MaxLogLineLength) +
                    " characters were left out of the log list: " + std::to_string(result.TooLong));
    return result;
}

// ---------------------------------------------------------------- core side

long long OwnIdNumber(const std::string& word, char letter) {
    if (!letter || word.size() < 2 || word.find(letter) == std::string::npos) return -1;
    long long digits = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size() - 1, digits);
    return ec == std::errc() && end == word.data() + word.size() - 1 ? digits : -1;
}

bool TLogViewCore::CreateLogViewFile() {
    std::string header = "HDR:ID";
    for (const std::string& item : host_.FullLogItems()) header += " " + Cut(item, 30);
    const bool ok = RewriteLinesWhole(paths_.LogViewFile, {header});
    if (!paths_.LocalActivityLog.empty()) RewriteFileWhole(paths_.LocalActivityLog, "");
    return ok;
}

bool TLogViewCore::CreateRevisionLog() {
    const bool created = RewriteLinesWhole(
        paths_.RevisionLog, {"TovraCLIENT_REV_LOG CREATED: " + FormatDateTime("mm/dd/yyyy hh:nn:ss", NowLocal())});
    // The new log view file shows all of it: its created line.
    if (created) WriteRevisionMark(paths_.RevisionLog);
    return created;
}

void TLogViewCore::ReloadLogIntoContest() {
    CreateLogViewFile();
    host_.ResetRateMeter();
    CreateRevisionLog();
    host_.SetLogFileName(paths_.LogViewFile);
    host_.InitCategoryPointsFromLogView(paths_.LogViewFile);
}

bool TLogViewCore::KeepBackupOnce() {
    if (!report_.BackupFile.empty()) return true;
    const std::string stamp = FormatDateTime("yyyymmdd-hhnnss", NowLocal());
    const std::string name = ChangeFileExt(ExtractFileName(paths_.LogViewFile), "") + "-" + stamp + ".bak";
    const std::string target = UniqueFilePath(PathJoin(ExtractFilePath(paths_.LogViewFile), name));
    if (!CopyFileVerified(paths_.LogViewFile, target)) return false;
    report_.BackupFile = target;
    host_.WriteActivityLog("LOGVIEW FILE KEPT AS " + target);
    return true;
}

bool TLogViewCore::RewriteLogView(std::string_view text) {
    // Nothing is rewritten unless the original has been kept first.
    if (!KeepBackupOnce() || !RewriteFileWhole(paths_.LogViewFile, text)) {
        report_.RewriteFailed = true;
        host_.WriteActivityLog("LOGVIEW FILE LEFT AS IT WAS: NO BACKUP COPY OR NO REWRITE");
        return false;
    }
    report_.Rewritten = true;
    return true;
}

bool TLogViewCore::RewriteByLine(std::string (*change)(std::string_view), bool (*keeps)(std::string_view)) {
    // A log that needs no change, the usual one, is only looked at: the text it is to become is
    // built, in a second reading, only when a line changes.
    bool anyChange = false;
    if (!ForEachLine(paths_.LogViewFile, [&](std::string_view line) {
            if (!anyChange && !keeps(line) && change(line) != line) anyChange = true;
        }))
        return false;
    if (!anyChange) return true;
    std::string text;  // the file as it is to be, built while it is read
    int changed = 0;
    if (!ForEachLine(paths_.LogViewFile, [&](std::string_view line) {
            if (keeps(line)) {
                text += line;
            } else {
                const std::string out = change(line);
                if (out != line) ++changed;
                text += out;
            }
            text += '\n';
        }))
        return false;
    if (changed == 0) return true;
    if (!RewriteLogView(text)) return false;
    report_.LinesChanged += changed;
    return true;
}

namespace {

bool HasNoTab(std::string_view line) { return line.find('\t') == std::string_view::npos; }

// A line of plain characters only (no NUL, no dot) comes out of either character filter as it went in.
bool AllPlain(std::string_view line) {
    static const TByteSet plainChars = [] {
        std::string chars;
        for (int c = 1; c < 256; ++c)
            if (strfcns::IsPlainChar(static_cast<char>(c))) chars += static_cast<char>(c);
        return TByteSet(chars);
    }();
    return std::all_of(line.begin(), line.end(), [](char c) { return plainChars.Has(c); });
}

std::string FilterLineCharacters(std::string_view line) {
    // A NUL goes where it stands before the line is known as the header: "HDR\0:" is the header too,
    // whose captions keep their dots.
    std::string plain(line);
    plain.erase(std::remove(plain.begin(), plain.end(), '\0'), plain.end());
    return IsHeaderLine(plain) ? FilterHeaderCharacters(plain) : FilterLogCharacters(plain);
}

// How validation takes a line of the log view file. A header line sets the checker of the QSO lines
// after it and the header noted.
enum class TValidation { Refused, Header, Kept, Other };
TValidation ValidateLine(std::string_view line, const std::string& contest, TLogLineChecker& checker,
                         std::string& storedHeader, int& code) {
    code = llValid;
    if (line.size() > MaxLogLineLength && (ContainsText(line, "QSO:") || ContainsText(line, "HDR:"))) {
        // Far longer than any log line: refused whole.
        code = llTooLong;
        return TValidation::Refused;
    }
    if (IsHeaderLine(line)) {
        storedHeader = TrimRight(line);
        std::vector<std::string> words = SplitWords(storedHeader);
        if (!words.empty()) words.erase(words.begin());
        checker = TLogLineChecker(words, contest);
        return TValidation::Header;
    }
    if (!ContainsText(line, "QSO:")) return TValidation::Other;
    // The words after the id, seen in the line without its trailing blanks.
    size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= ' ') --end;
    const TWordViews words = SplitWordViewsOn(line.substr(0, end), " ");
    code = checker.Check(std::span<const std::string_view>(words.data(), words.size()).subspan(words.empty() ? 0 : 1));
    return code == llValid ? TValidation::Kept : TValidation::Refused;
}

}  // namespace

bool TLogViewCore::BlankTabsInLogView() { return RewriteByLine(&BlankTabs, &HasNoTab); }

bool TLogViewCore::FilterLogViewCharacters() { return RewriteByLine(&FilterLineCharacters, &AllPlain); }

TLogViewCore::TCleanupCheck TLogViewCore::CheckForCleanup(const std::string& path, const std::string& contest) {
    TCleanupCheck check;
    check.Path = path;
    check.Contest = contest;
    check.Stamp = FileStampOf(path);
    // One reading for the three steps: while no line is changed by the first two, the file each of
    // them leaves is the one read.
    bool change = false;
    TLogLineChecker checker;
    const bool read = ForEachLine(path, [&](std::string_view line) {
        if (change) return;
        if ((!HasNoTab(line) && BlankTabs(line) != line) || (!AllPlain(line) && FilterLineCharacters(line) != line)) {
            change = true;
            return;
        }
        int code = llValid;
        switch (ValidateLine(line, contest, checker, check.StoredHeader, code)) {
            case TValidation::Header: ++check.HeaderLines; break;
            case TValidation::Kept: ++check.QsoLinesKept; break;
            case TValidation::Refused:
            case TValidation::Other: change = true; break;
        }
    });
    check.NothingToChange = read && !change;
    return check;
}

void TLogViewCore::StartCleanupCheck() {
    try {
        cleanupCheck_ = std::async(std::launch::async, &TLogViewCore::CheckForCleanup, paths_.LogViewFile,
                                   host_.ContestName());
    } catch (const std::system_error&) {
        // No thread to be had: the clean-up reads the file itself.
    }
}

std::optional<TLogViewCore::TCleanupCheck> TLogViewCore::TakeCleanupCheck() {
    if (!cleanupCheck_.valid()) return std::nullopt;
    try {
        return cleanupCheck_.get();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> TLogViewCore::ErrorLinesWithOpenedMarker() const {
    std::vector<std::string> errors;
    if (FileIsReadable(paths_.LogErrorsFile)) ReadLines(paths_.LogErrorsFile, errors);
    errors.push_back(Marker("Opened "));
    return errors;
}

bool TLogViewCore::RewriteErrorLines(const std::vector<std::string>& lines) {
    if (RewriteLinesWhole(paths_.LogErrorsFile, lines)) return true;
    ShowMessage("The log error file could not be written: " + paths_.LogErrorsFile);
    return false;
}

std::string TLogViewCore::Marker(const char* word) const {
    const TDateTime now = NowLocal();
    return host_.ContestName() + FormatDateTime("-yyyy,", now) + word + FormatDateTime("yyyy-mm-dd hhnn", now);
}

int TLogViewCore::CheckLogViewLine(const std::vector<std::string>& captions,
                                   const std::vector<std::string>& values) const {
    return tovra::logging::CheckLogViewLine(captions, values, host_.ContestName());
}

bool TLogViewCore::ValidateLogViewFile() {
    // The lines kept, each ended by a line feed: the file as it is to be when a line goes.
    std::string kept;
    size_t lineCount = 0, keptCount = 0;
    const auto keep = [&](std::string_view line) {
        kept += line;
        kept += '\n';
        ++keptCount;
    };
    std::vector<std::string> errors = ErrorLinesWithOpenedMarker();

    const std::string contest = host_.ContestName();
    TLogLineChecker checker;
    int removed = 0;
    const bool read = ForEachLine(paths_.LogViewFile, [&](std::string_view line) {
        ++lineCount;
        int code = llValid;
        switch (ValidateLine(line, contest, checker, storedHeader_, code)) {
            case TValidation::Header:
                ++report_.HeaderLines;
                keep(line);
                break;
            case TValidation::Kept:
                ++report_.QsoLinesKept;
                keep(line);
                break;
            case TValidation::Refused:
                // Listed with the reason; the original log is kept as it was before the first rewrite,
                // so nothing of it is lost.
                ++removed;
                ++report_.Codes[code];
                errors.push_back(FormatLogErrorLine(line, code));
                break;
            case TValidation::Other: ++report_.OtherLinesDropped; break;
        }
    });
    if (!read) return false;
    bool ok = true;
    // The error list reaches the disk before any line leaves the log.
    if (!RewriteErrorLines(errors)) return false;
    if (keptCount != lineCount) ok = RewriteLogView(kept);
    if (ok) report_.QsoLinesRemoved += removed;
    // Nothing leaves or changes in the log unseen: one message with the counts and the kept original.
    std::string text;
    if (removed > 0) {
        text = "Logging errors have been written to " + paths_.LogErrorsFile + "\n" + std::to_string(removed) +
               (ok ? " QSO lines removed, " + std::to_string(report_.QsoLinesKept) + " kept"
                   : " invalid QSO lines found");
        for (const auto& [code, count] : report_.Codes)
            text += "\n" + std::to_string(count) + " x " + LogErrorReason(code).substr(1) + " (code " +
                    std::to_string(code) + ")";
    }
    if (report_.LinesChanged > 0)
        text += (text.empty() ? "" : "\n") + std::to_string(report_.LinesChanged) +
                " changes of tabs or characters other than letters, digits, \":\", \"-\" and \"/\" in the log";
    if (report_.RewriteFailed)
        text += (text.empty() ? "" : "\n") +
                std::string("The log view file could not be rewritten (no backup copy of it could be made, or the "
                            "write failed); it was left as it was");
    if (!text.empty()) {
        if (!report_.BackupFile.empty()) text += "\nThe original log is kept as " + report_.BackupFile;
        ShowMessage(text);
    }
    return ok;
}

TResumeReport TLogViewCore::RunResumeCleanup() {
    report_ = TResumeReport();
    const std::optional<TCleanupCheck> check = TakeCleanupCheck();
    report_.Readable = FileIsReadable(paths_.LogViewFile);
    if (!report_.Readable) return report_;
    // The revisions and removals saved before the program ended whose rewrite of the file had not
    // come yet (a kill, a power failure) are made first, once each.
    const int unshown = ApplyUnshownChanges(paths_.LogViewFile, paths_.RevisionLog);
    if (unshown != 0)
        host_.WriteActivityLog(unshown > 0 ? "REVISIONS MADE IN THE LOGVIEW FILE AT RESUME: " + std::to_string(unshown)
                                           : std::string("REVISIONS NOT MADE IN THE LOGVIEW FILE AT RESUME: WRITE FAILED"));
    if (check && check->NothingToChange && check->Path == paths_.LogViewFile && check->Contest == host_.ContestName() &&
        check->Stamp && FileStampOf(paths_.LogViewFile) == check->Stamp) {
        // The three steps would change nothing: what they leave is the check's counts and header, and
        // the error file's marker of this opening.
        report_.HeaderLines = check->HeaderLines;
        report_.QsoLinesKept = check->QsoLinesKept;
        if (check->HeaderLines > 0) storedHeader_ = check->StoredHeader;
        RewriteErrorLines(ErrorLinesWithOpenedMarker());
    } else {
        BlankTabsInLogView();
        FilterLogViewCharacters();
        ValidateLogViewFile();
    }
    host_.WriteActivityLog("LOGVIEW RESUME CHECK: " + std::to_string(report_.QsoLinesKept) + " KEPT, " +
                           std::to_string(report_.QsoLinesRemoved) + " REMOVED, " +
                           std::to_string(report_.LinesChanged) + " CHANGED");
    return report_;
}

int TLogViewCore::CheckCorrectedLine(const std::string& line) const {
    std::vector<std::string> values = SplitWords(TrimRight(line));
    if (!values.empty()) values.erase(values.begin());
    return CheckLogViewLine(GetLogViewColumnCaptions(), values);
}

std::vector<std::string> TLogViewCore::GetLogViewColumnCaptions() const {
    std::vector<std::string> words = SplitWords(TrimRight(storedHeader_), ": ");
    if (words.size() <= 2) return {};
    return std::vector<std::string>(words.begin() + 2, words.end());
}

bool TLogViewCore::RestoreDupeDataFromLogViewLogs() {
    const std::string& path = paths_.LogViewFile;
    host_.WriteActivityLog("START OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
    host_.WriteActivityLog("CHECKING ACCESSIBILITY OF LOGVIEWFILE");
    const auto notFound = [&] {
        ShowMessage("LogView Log file not found " + path);
        host_.WriteActivityLog("FAILEDSTART OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
        return false;
    };
    if (!FileIsReadable(path)) return notFound();
    host_.WriteActivityLog("LOGVIEWFILE IS ACCESSIBLE");
    host_.WriteActivityLog("OPENING LOGVIEWLOGS");
    host_.WriteActivityLog("STARTING UP STARTUPPROGRESSBAR");
    host_.ReplayProgress(0);
    host_.WriteActivityLog("AFTER SETTING UP STARTUPPROGRESSBAR");
    host_.SetStartupStatus(1);
    host_.WriteActivityLog("AFTER SETSTARTUPSTATUS");
    host_.WriteActivityLog("START READ OF LOGVIEW FILE");
    const std::string position = host_.OperatorPosition();
    const char letter = position.empty() ? '\0' : position[0];
    long long highestOwn = 0;  // the next id never falls back behind an id this position gave out
    int replayed = 0;
    int tooLong = 0;
    replaySkipped_ = 0;
    const bool read = ForEachLine(path, [&](std::string_view raw) {
        if (!ContainsText(raw, "QSO:")) return;
        if (raw.size() > MaxLogLineLength) {
            ++tooLong;
            host_.WriteActivityLog("QSO LINE TOO LONG NOT REPLAYED: " + Cut(raw, 100));
            return;
        }
        const std::string line = Trim(raw);
        const std::string word = QsoIdOfLine(line);
        if (word.empty()) {
            ++replaySkipped_;
            host_.WriteActivityLog("QSO LINE WITHOUT ID NOT REPLAYED: " + Cut(line, 100));
            return;
        }
        // Only this position's ids count: the other positions' QSOs in a team log leave no gap in its numbers.
        highestOwn = std::max(highestOwn, OwnIdNumber(word, letter));
        host_.PerformScoringSequenceOnLogLine(line);
        host_.ReplayProgress(++replayed);
    });
    if (!read) return notFound();
    // A removed QSO's id stays spent: the team server keys revisions by id, so it is never given again.
    std::vector<std::string> revisions;
    if (!paths_.RevisionLog.empty() && ReadLines(paths_.RevisionLog, revisions))
        for (const std::string& line : revisions)
            if (line.rfind("RMV_QSO:", 0) == 0 || line.rfind("REV_QSO:", 0) == 0)
                highestOwn = std::max(highestOwn, OwnIdNumber(QsoIdOfLine(line), letter));
    // The restart file's count stands too: an id given out whose line the log lacks is not given again.
    const long long nextId = std::max<long long>(highestOwn + 1, host_.KeptQsoIdNumber());
    host_.ReplayProgressDone();
    host_.WriteActivityLog("END READ OF LOGVIEW FILE");
    host_.SetStartupStatus(2);
    host_.FillWorkedCallsList();
    host_.SetQsoIdNumber(static_cast<int>(std::min<long long>(nextId, 2147483647)));
    host_.WriteActivityLog("END OF RESTOREDUPEDATAFROMLOGVIEWLOGS");
    if (replaySkipped_ > 0)
        ShowMessage("QSO lines without an id were not replayed: " + std::to_string(replaySkipped_));
    if (tooLong > 0)
        ShowMessage("QSO lines longer than " + std::to_string(MaxLogLineLength) +
                    " characters were not replayed: " + std::to_string(tooLong));
    return true;
}

void TLogViewCore::InitCategoryPoints() {
    if (FileIsReadable(paths_.LogViewFile))
        host_.InitCategoryPointsFromLogView(paths_.LogViewFile);
    else
        ShowMessage("LogView Log file not found " + paths_.LogViewFile);
}

void TLogViewCore::WriteErrorLogClosedMarker() {
    std::vector<std::string> lines;
    ReadLines(paths_.LogErrorsFile, lines);
    lines.push_back(Marker("Closed "));
    RewriteLinesWhole(paths_.LogErrorsFile, lines);
}

void TLogViewCore::InitializeErrorLog() {
    RewriteLinesWhole(paths_.LogErrorsFile,
                      {"Error log initialized " + FormatDateTime("yyyy-mm-dd hhnn", NowLocal())});
}

bool TLogViewCore::ErrorLogHasQsoLines() const {
    std::vector<std::string> lines;
    if (!ReadLines(paths_.LogErrorsFile, lines)) return false;
    for (const std::string& line : lines)
        if (line.rfind("QSO:", 0) == 0) return true;
    return false;
}

bool TLogViewCore::CopyLogErrorsFile(const std::string& destination) const {
    std::string text;
    return ReadFileText(paths_.LogErrorsFile, text) && WriteFileAtomic(destination, text);
}

std::vector<std::pair<std::string, std::string>> TLogViewCore::FillErrorLogReview() const {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> lines;
    if (!ReadLines(paths_.LogErrorsFile, lines)) return rows;
    const std::string contest = host_.ContestName();
    bool inside = false;
    for (const std::string& line : lines) {
        if (ContainsText(line, contest) && ContainsText(line, "Opened")) inside = true;
        else if (ContainsText(line, contest) && ContainsText(line, "Closed")) inside = false;
        else if (inside && ContainsText(line, "QSO:")) {
            std::vector<std::string> parts = SplitWords(line, ",");
            if (parts.size() >= 2) rows.emplace_back(parts[0], parts[1]);
        }
    }
    return rows;
}

}  // namespace tovra::logging
