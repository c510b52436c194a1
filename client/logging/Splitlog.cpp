// The multi-contest split.
#include "client/logging/Splitlog.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "contestframework/MultStatus.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

// Splits one contest's log out of a log that several contests share. A definition string becomes a
// contest with a multiplier file and perhaps a suffix; the dialog matches the chosen name to one
// of its contests, loads that contest's multipliers, filters the log view file into a separate log
// and passes the result to FinalizeLog. The multipliers must be loaded before filtering, because a
// QSO line is recognised only by its last word being in that set.
TMultiContest::TMultiContest(const std::string& definition, const std::string& baseFolder) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = definition.find(',', start);
        fields.push_back(Trim(definition.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Leaving here keeps name and multFile empty, so IsValid() returns false.
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) return;
    name = Cut(fields[0], 100);
    multFile = Cut(baseFolder + "\\" + fields[1], 260);
    // An empty third field or NONE means the contest has no suffix, and CopyLine then returns its
    // lines as they are.
    if (fields.size() > 2 && !fields[2].empty() && !SameText(fields[2], "NONE")) {
        hasSuffix = true;
        suffix = Cut(fields[2], 2);
    }
}

void TMultiContest::LoadMults() {
    // Each finalize click loads again, so the old set must go first or multipliers since removed
    // from the file would still match.
    mults.clear();
    std::vector<std::string> lines;
    ReadLines(FindFileCaseInsensitive(NormalizePath(multFile)), lines);
    for (const std::string& line : lines) {
        if (!cfw::IsMultDefinitionLine(line)) continue;
        const std::vector<std::string> fields = SplitWords(line, ":");
        // The walk runs from the right and stops at the first field that isn't blank: a definition
        // line "Los Angeles:LAX: " yields LAX.
        for (auto it = fields.rbegin(); it != fields.rend(); ++it)
            if (!Trim(*it).empty()) {
                mults.insert(Trim(Cut(*it, 25)));
                break;
            }
    }
}

// The last word is compared whole, suffix included, so with suffix 7 the set must hold LAX7 for a
// line ending in LAX7 to belong.
bool TMultiContest::LineBelongs(const std::string& line) const {
    if (line.rfind("HDR:", 0) == 0) return true;
    if (line.rfind("QSO:", 0) != 0) return false;
    const std::vector<std::string> words = SplitWords(TrimRight(line), " ");
    return !words.empty() && HasMult(words.back());
}

// With suffix 7, a QSO line ending in "59 LAX7" is copied ending in "59 LAX". The second trim
// drops any blank that stood before the suffix.
std::string TMultiContest::CopyLine(const std::string& line) const {
    const std::string trimmed = TrimRight(line);
    if (!hasSuffix || line.rfind("QSO:", 0) != 0 || !EndsTextAscii(suffix, trimmed)) return line;
    return TrimRight(trimmed.substr(0, trimmed.size() - suffix.size()));
}

bool WriteContestLog(const TMultiContest& contest, const std::string& logViewFile, const std::string& outputFile) {
    std::vector<std::string> lines, out;
    ReadLines(logViewFile, lines);
    for (const std::string& raw : lines) {
        // The prefix tests look at position 0, so leading blanks have to go first.
        const std::string line = Trim(raw);
        if (contest.LineBelongs(line)) out.push_back(contest.CopyLine(line));
    }
    return RewriteLinesWhole(outputFile, out);
}

std::string SplitLogFileName(const std::string& folder, const std::string& contestName) {
    return PathJoin(NormalizePath(folder), "LV_" + Trim(contestName) + ".log");
}

}  // namespace tovra::logging

using namespace tovra::logging;

TfmSplitLog::TfmSplitLog(QWidget* owner) : TForm(owner) {
    setObjectName("fmSplitLog");
    setWindowTitle("Splitting Multi-Contest Log");
    auto* column = new QVBoxLayout(this);
    moInstructions = forms::AddInstruction(
        column, this, "moInstructions",
        {"Use this form to separate a multi-contest log into a Cabrillo log for each contest.", "1. Select the contest",
         "2. Click on the Finalize Cabrillo Log button",
         "3. Follow the normal process in the resulting dialog to produce the Cabrillo Log"});
    column->addWidget(new QLabel("Available Contests", this));
    cbAvailableContests = NewNamed<QComboBox>(this, "cbAvailableContests");
    column->addWidget(cbAvailableContests);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnFinalize = forms::AddButton(buttons, this, "bnFinalize", "Finalize Cabrillo Log");
    bnNotes = forms::AddButton(buttons, this, "bnNotes", "Notes");
    bnNotes->setToolTip("Show details of how to split logs");
    connect(bnFinalize, &QPushButton::clicked, this, [this] { bnFinalizeClick(); });
    connect(bnNotes, &QPushButton::clicked, this, [this] {
        // Tested at the click, so the callback may be installed after construction.
        if (ShowNotes) ShowNotes();
    });
}

void TfmSplitLog::bnFinalizeClick() {
    const std::string chosen = FromQString(cbAvailableContests->currentText());
    TMultiContest* contest = nullptr;
    for (TMultiContest& c : Contests)
        if (SameText(Trim(c.name), Trim(chosen))) contest = &c;
    if (contest == nullptr) {
        ShowMessage("The contest " + chosen + " is not one of the contests of this log");
        return;
    }
    // Must precede WriteContestLog: with an empty set only the HDR: lines would be copied.
    contest->LoadMults();
    const std::string output = SplitLogFileName(OutputFolder, contest->name);
    if (!WriteContestLog(*contest, LogViewFile, output)) {
        ShowMessage("The log of " + contest->name + " could not be written to " + output);
        return;
    }
    // Reached only once the file is written. The contest is passed by reference into Contests, so
    // the callback must not resize that vector while still using it.
    if (FinalizeLog) FinalizeLog(*contest, output);
}
