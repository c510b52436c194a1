// Entrants' logs and their scoring.
#include "client/logging/Contestant.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace fs = std::filesystem;

namespace tovra::logging {

namespace {
// The text after the first ":" up to the next ":".
std::string TagValue(const std::string& line) {
    const size_t colon = line.find(':');
    const size_t next = line.find(':', colon + 1);
    return Trim(line.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
}
}  // namespace

TContestant::TContestant(const std::string& logPath) : path(logPath) {
    fileName = Cut(ExtractFileName(NormalizePath(logPath)), 34);
    const size_t dot = fileName.rfind('.');
    call = Cut(dot == std::string::npos ? fileName : fileName.substr(0, dot), 30);
    std::vector<std::string> lines;
    ReadLines(NormalizePath(logPath), lines);
    bool clubFound = false, categoryFound = false;
    for (const std::string& line : lines) {
        if (clubFound && categoryFound) break;
        if (!clubFound && line.find("CLUB:") != std::string::npos) {
            club = Cut(TagValue(line), 50);
            clubFound = true;
        } else if (!categoryFound && line.find("CATEGORY:") != std::string::npos) {
            category = Cut(TagValue(line), 30);
            categoryFound = true;
        }
    }
}

std::string TContestant::ResultLine() const {
    return call + "," + category + "," + club + "," + std::to_string(totalsA) + "," + std::to_string(summary1) + "," +
           std::to_string(summary2) + "," + std::to_string(totalsB) + "," + std::to_string(summary4) + "," +
           std::to_string(totalScore);
}

void TContestant::TakeSummary(const std::string& summary) {
    const std::vector<std::string> fields = SplitWords(summary, ",");
    auto number = [&](size_t i) { return i < fields.size() ? std::atoi(fields[i].c_str()) : 0; };
    summary1 = number(0);
    summary2 = number(1);
    summary4 = number(3);
}

std::vector<std::string> FindLogFiles(const std::string& root, const std::string& spec) {
    std::vector<std::string> found, folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(NormalizePath(root), error)) {
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_directory(status))
            folders.push_back(entry.path().string());
        else if (fs::is_regular_file(entry.status(error)) &&
                 fnmatch(spec.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
        for (std::string& file : FindLogFiles(folder, spec)) found.push_back(std::move(file));
    return found;
}

std::vector<std::string> PrepareLogLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::string kept = Trim(line.substr(0, line.find_first_of(",<")));
        if (!kept.empty()) out.push_back(kept);
    }
    return out;
}

std::string PercentText(int n, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", count > 0 ? 100.0 * n / count : 0.0);
    return text;
}

}  // namespace tovra::logging

using namespace tovra::logging;

TfmScoreVindleLogs::TfmScoreVindleLogs(QWidget* owner) : TForm(owner) {
    setObjectName("fmScoreVindleLogs");
    setWindowTitle("Scoring Vindle Logs");
    auto* column = new QVBoxLayout(this);
    moInstructions = forms::AddInstruction(
        column, this, "moInstructions",
        {"This form is used to initiate scoring of a series of logs for a given QSO party.",
         "The QSO party whose logs are scored must be the open contest. Every log under the root directory that "
         "matches the file spec is scored in turn and one line of results per entrant is added to the output file.",
         "The logs are read from copies; neither they nor your own log are changed."});
    moInstructions->setMaximumHeight(90);
    column->addWidget(new QLabel("  Specify Root Directory Containing Logs  ", this));
    QHBoxLayout* rootRow = forms::AddRow(column);
    ebRootDir = NewNamed<QLineEdit>(this, "ebRootDir");
    rootRow->addWidget(ebRootDir);
    bnBrowseRoot = forms::AddButton(rootRow, this, "bnBrowseRoot", "Browse");
    rootRow->addWidget(new QLabel("File Spec.", this));
    ebExt = NewNamed<QLineEdit>(this, "ebExt");
    ebExt->setText("*.log");
    rootRow->addWidget(ebExt);
    column->addWidget(new QLabel("  Specify Output File  ", this));
    QHBoxLayout* outputRow = forms::AddRow(column);
    ebOutput = NewNamed<QLineEdit>(this, "ebOutput");
    outputRow->addWidget(ebOutput);
    bnBrowseOutput = forms::AddButton(outputRow, this, "bnBrowseOutput", "Browse");
    moProgress = forms::AddMemo(column, this, "moProgress", "Progress", false);
    moProgress->setReadOnly(true);
    QHBoxLayout* buttons = forms::AddRow(column);
    buttons->addWidget(new QLabel("Percent Complete", this));
    ebPercent = NewNamed<QLineEdit>(this, "ebPercent");
    ebPercent->setReadOnly(true);
    buttons->addWidget(ebPercent);
    bnScore = forms::AddButton(buttons, this, "bnScore", "Score Logs");
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    connect(bnBrowseRoot, &QPushButton::clicked, this, [this] { bnBrowseRootClick(); });
    connect(bnBrowseOutput, &QPushButton::clicked, this, [this] { bnBrowseOutputClick(); });
    connect(bnScore, &QPushButton::clicked, this, [this] { bnScoreClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    resize(600, 520);
}

void TfmScoreVindleLogs::bnBrowseRootClick() {
    std::string folder;
    if (ChooseFolder && ChooseFolder(folder)) ebRootDir->setText(ToQString(folder));
}

void TfmScoreVindleLogs::bnBrowseOutputClick() {
    std::string path;
    if (forms::PromptSaveFile(this, "Specify Output File", "", "csv", path)) ebOutput->setText(ToQString(path));
}

void TfmScoreVindleLogs::bnScoreClick() {
    moProgress->clear();
    const std::string output = FromQString(ebOutput->text());
    const std::vector<std::string> logs = FindLogFiles(FromQString(ebRootDir->text()), FromQString(ebExt->text()));
    if (logs.empty()) {
        moProgress->appendPlainText("No log files found");
        return;
    }
    if (Trim(output).empty()) {
        ShowMessage("Please specify the output file");
        return;
    }
    ForceDirectories(WorkFolder);
    Contestants.clear();
    const int count = static_cast<int>(logs.size());
    for (int n = 0; n < count; ++n) {
        moProgress->appendPlainText(ToQString("Reformatting ..." + logs[n]));
        std::vector<std::string> lines;
        ReadLines(logs[n], lines);
        const std::string copy = UniqueFilePath(PathJoin(WorkFolder, ExtractFileName(logs[n])));
        if (!RewriteLinesWhole(copy, PrepareLogLines(lines))) {
            moProgress->appendPlainText(ToQString("Could not prepare a copy of " + logs[n]));
            continue;
        }
        TContestant entrant(logs[n]);
        moProgress->appendPlainText(ToQString("Scoring:..." + logs[n]));
        if (ScoreLog) ScoreLog(copy, entrant);
        AppendLineDurable(output, entrant.ResultLine());
        Contestants.push_back(entrant);
        DeleteFileAt(copy);
        ebPercent->setText(ToQString(PercentText(n + 1, count)));
    }
    if (RestoreOwnLog) RestoreOwnLog();
}
