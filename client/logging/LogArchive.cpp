// Archiving the logs into SavedLogs, the server queue files and the score and last-id answers.
#include "client/logging/LogArchive.h"

#include "client/logging/Revision.h"

#include "strfcns/Strfcns.h"
#include "client/logging/LogText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
// False means either that there was no readable file or that deleting it failed, so a caller can't
// take false alone as an error.
bool DeleteIfPresent(const std::string& path) { return FileIsReadable(path) && DeleteFileAt(path); }
// An existing file loses its content, so this must not be called on a queue that still holds
// records.
bool CreateEmpty(const std::string& path) { return RewriteFileWhole(path, ""); }
}  // namespace

// Dropped characters are not replaced: "../a b" becomes "ab". With dots and separators gone the
// tag can't lead out of the archive folder. The result may be empty, which ArchiveLogs handles.
std::string SafeArchiveTag(std::string_view tag) {
    std::string out;
    for (char c : tag)
        if (strfcns::IsLetterChar(c) || strfcns::IsDigitChar(c) || c == '_' || c == '-') out += c;
    return out;
}

std::string TLogArchive::CreatedLine(const std::string& what) const {
    // The time is taken once so that both stamps in the line agree.
    const TDateTime now = NowLocal();
    return FormatDateTime("mm/dd/yyyy hhnnss", now) + ":Client:TovraClient " + what + " created for " +
           host_.ContestName() + " on " + FormatDateTime("mmm-dd-yyyy hhnnss", now);
}

bool TLogArchive::CreateActivityLog() { return RewriteLinesWhole(paths_.ActivityFile, {CreatedLine("activity log")}); }
bool TLogArchive::CreateRevisionLogForContest() {
    const bool created = RewriteLinesWhole(paths_.RevisionLog, {CreatedLine("log revision file")});
    // The log view file begun anew shows all of it.
    if (created) WriteRevisionMark(paths_.RevisionLog);
    return created;
}
bool TLogArchive::DeleteActivityLog() { return DeleteFileAt(paths_.ActivityFile); }
bool TLogArchive::DeleteLogViewFile() { return DeleteFileAt(paths_.LogViewFile); }
bool TLogArchive::DeleteRevisionLog() { return DeleteFileAt(paths_.RevisionLog); }
bool TLogArchive::DeleteServerReconQueue() { return DeleteIfPresent(paths_.MsgForSvrReconLog); }
bool TLogArchive::DeleteServerReconMessages() { return DeleteIfPresent(paths_.ReconMsgFromSvrLog); }
bool TLogArchive::DeleteMissedServerMessages() { return DeleteIfPresent(paths_.MissedServerMsgLog); }
bool TLogArchive::CreateServerReconQueue() { return CreateEmpty(paths_.MsgForSvrReconLog); }
bool TLogArchive::CreateServerReconMessages() { return CreateEmpty(paths_.ReconMsgFromSvrLog); }
bool TLogArchive::CreateMissedServerMessages() { return CreateEmpty(paths_.MissedServerMsgLog); }

std::string FormatReconQueueLine(std::string_view record, double localTime) {
    // Only one ";" is taken off, as the new prefix brings its own.
    if (!record.empty() && record.front() == ';') record.remove_prefix(1);
    std::string line = ";RECON:" + FormatDateTime("mm/dd/yyyy hhnnss", TDateTime(localTime)) + ":";
    line += record;
    // The prefix takes 25 characters (7 for ";RECON:", 17 for the time, 1 for ":"), which leaves
    // 225 for the record. A record of 230 loses its last 5.
    if (line.size() > 250) line.resize(250);
    return line;
}

// Empty text counts as success and adds no line.
bool TLogArchive::AppendServerReconQueue(const std::string& text) {
    return text.empty() || AppendLineDurable(paths_.MsgForSvrReconLog, text);
}
bool TLogArchive::AppendServerReconMessage(const std::string& text) {
    return text.empty() || AppendLineDurable(paths_.ReconMsgFromSvrLog, text);
}

// Works in two stages: first every existing log is copied, then the logs are deleted and begun
// anew. A failure in the first stage returns with Failure set and no log deleted, so no deletion
// may move above the copy loop.
TArchiveResult TLogArchive::ArchiveLogs(const std::string& message) {
    TArchiveResult result;
    const std::vector<std::string> fields = SplitWords(message, ":");
    // A request without a tag still needs a name for its files.
    result.Tag = SafeArchiveTag(fields.size() >= 2 ? fields[1] : std::string());
    if (result.Tag.empty()) result.Tag = "Untagged";

    // The contest name is the installation's own; only separators are kept out of the folder name.
    std::string contestPart = host_.ContestName();
    // A contest "A/B" gives the folder part "A_B" instead of a nested folder.
    for (char& c : contestPart)
        if (c == '/' || c == '\\') c = '_';
    if (contestPart.empty() || contestPart == "." || contestPart == "..") contestPart = "Contest";
    result.Folder = PathJoin(PathJoin(paths_.HomeDir, "SavedLogs"),
                             contestPart + "_" + FormatDateTime("yyyy", NowLocal()));
    if (!ForceDirectories(result.Folder)) {
        result.Failure = "The archive folder could not be created: " + result.Folder;
        host_.WriteActivityLog("ARCHIVE FAILED: " + result.Failure);
        return result;
    }
    // The local activity log starts anew with the log view file: its copy goes with the others.
    const std::string files[] = {paths_.ActivityFile, paths_.LogViewFile, paths_.RevisionLog,
                                 paths_.MsgForSvrReconLog, paths_.LocalActivityLog};
    for (const std::string& file : files) {
        // A log that does not exist is skipped and is no failure.
        if (!FileExists(file)) continue;
        // Archives of one contest and year share a folder, so the same tag can come up twice; the
        // unique path keeps the earlier copy.
        const std::string target = UniqueFilePath(PathJoin(result.Folder, result.Tag + "_" + ExtractFileName(file)));
        if (!CopyFileVerified(file, target)) {
            result.Failure = "The archive copy of " + file + " failed";
            host_.WriteActivityLog("ARCHIVE FAILED: " + result.Failure);
            // Every log stays as it was; the copies made so far are only duplicates of them.
            for (const std::string& copy : result.Copies) DeleteFileAt(copy);
            result.Copies.clear();
            return result;
        }
        result.Copies.push_back(target);
    }
    host_.WriteActivityLog("LOGS ARCHIVED AS " + result.Tag + " IN " + result.Folder);

    DeleteActivityLog();
    DeleteRevisionLog();
    DeleteLogViewFile();
    DeleteMissedServerMessages();
    CreateActivityLog();
    // ClearLogs deletes no file itself, so the log view file has to be gone before the reload.
    ClearLogs();
    CreateRevisionLogForContest();
    // Queued records for the server were not forwarded yet: they stay queued.
    if (!FileExists(paths_.MsgForSvrReconLog)) CreateServerReconQueue();
    CreateMissedServerMessages();
    result.Archived = true;
    return result;
}

// The score is recalculated last, after the log, the dupe data and the QSO number have been reset.
void TLogArchive::ClearLogs() {
    logView_.ReloadLogIntoContest();
    host_.OpenDupeData();
    host_.SetQsoNumber(0);
    host_.RecalculateScore();
}

// With 12 mults and a score of 3400 the message is "SCORE:0 12 3400"; n = 10 would leave "SCORE:0
// 12".
std::string TLogArchive::FormatScoreMessage(size_t n) {
    return Cut("SCORE:0 " + std::to_string(host_.GetMultCount()) + " " + std::to_string(host_.GetTotalScore()), n);
}

bool TLogArchive::FormatLastQsoIdMessage(const std::string& request, std::string& answer) {
    answer.clear();
    const size_t at = request.find("LAST_QSOID:");
    // 11 is the length of "LAST_QSOID:", so letterAt is the character right behind the keyword.
    // The 0 only avoids adding to npos; the next test rejects that case first.
    const size_t letterAt = (at == std::string::npos ? 0 : at + 11);
    if (at == std::string::npos || letterAt >= request.size() || !strfcns::IsLetterChar(request[letterAt])) {
        host_.WriteActivityLog("LAST_QSOID REQUEST WITHOUT A POSITION IGNORED: " + Cut(request, 60));
        return false;
    }
    const char letter = request[letterAt];
    std::string last;
    std::vector<std::string> lines;
    ReadLines(paths_.LogViewFile, lines);
    for (const std::string& line : lines) {
        if (!ContainsText(line, "QSO:")) continue;
        const std::string id = QsoIdOfLine(line);
        // The letter may stand anywhere in the id. Each match replaces the one before, so the last
        // in file order wins.
        if (id.find(letter) != std::string::npos) last = Cut(id, 9);
    }
    // For the letter B and a last id "B0012" the answer is "LAST_QSOID:B0012". When no id matches,
    // or no lines were read, the letter alone stands in: "LAST_QSOID:B".
    answer = Cut("LAST_QSOID:" + (last.empty() ? std::string(1, letter) : last), 19);
    return true;
}

}  // namespace tovra::logging
