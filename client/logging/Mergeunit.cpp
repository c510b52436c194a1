// The validation block of one position and the log validation dialog.
#include "client/logging/Mergeunit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/core/Shelldialogs.h"
#include "client/logging/LogText.h"
#include "client/logging/Logforms.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

// Lists the QSO ids missing for a position as text blocks, shown in a dialog that can also save
// them to a file. The dialog's buttons go through AddBlock, which asks the caller's MissingIds
// function for the ids, has them formatted here and appends the lines to the results memo. The
// caller must fill the position list and set MissingIds before validating; the dialog finds no ids
// itself.
std::vector<std::string> ValidationBlock(const std::string& position, const std::vector<std::string>& missingIds) {
    std::vector<std::string> out = {"Possible missing items for Position:" + position,
                                    "Check the file TovraClientLocalActivity.log on the",
                                    "Position " + position + " machine for info on these QSOs"};
    out.insert(out.end(), missingIds.begin(), missingIds.end());
    return out;
}

}  // namespace tovra::logging

using namespace tovra::logging;

// Builds the controls from top to bottom, since each helper appends to the column or row it is
// given. The position list starts out empty.
TfmValidateLog::TfmValidateLog(QWidget* owner) : TForm(owner) {
    setObjectName("fmValidateLog");
    setWindowTitle("Validating Log");
    auto* column = new QVBoxLayout(this);
    moInstructions = forms::AddInstruction(
        column, this, "moInstructions",
        {"Use this dialog to find missing QSO ID values in the networked log for this machine. Once the missing QSO "
         "IDs have been determined use the TovraClientLocalActivity.log on each machine to resolve"});
    moInstructions->setMaximumHeight(70);
    column->addWidget(new QLabel("Position IDs Found in Log", this));
    QHBoxLayout* row = forms::AddRow(column);
    cbPositionID = NewNamed<QComboBox>(this, "cbPositionID");
    row->addWidget(cbPositionID);
    bnValidateSelected = forms::AddButton(row, this, "bnValidateSelected", "Validate Selected Position");
    bnValidateAll = forms::AddButton(row, this, "bnValidateAll", "Validate All Positions");
    moResults = forms::AddMemo(column, this, "moResults", "Results", false);
    QHBoxLayout* buttons = forms::AddRow(column);
    bnSaveToFile = forms::AddButton(buttons, this, "bnSaveToFile", "Save To File");
    bnClose = forms::AddButton(buttons, this, "bnClose", "Close");
    connect(bnValidateSelected, &QPushButton::clicked, this, [this] { bnValidateSelectedClick(); });
    connect(bnValidateAll, &QPushButton::clicked, this, [this] { bnValidateAllClick(); });
    connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
    resize(520, 460);
}

void TfmValidateLog::AddBlock(const std::string& position) {
    // An unset MissingIds gives an empty list, so the block then shows its three heading lines and
    // no ids, just as for a position without gaps.
    const std::vector<std::string> missing = MissingIds ? MissingIds(position) : std::vector<std::string>();
    for (const std::string& line : ValidationBlock(position, missing)) moResults->appendPlainText(ToQString(line));
}

void TfmValidateLog::bnValidateSelectedClick() {
    moResults->clear();
    // An index of -1 means that nothing is selected; the results then stay cleared.
    if (cbPositionID->currentIndex() >= 0) AddBlock(FromQString(cbPositionID->currentText()));
}

void TfmValidateLog::bnValidateAllClick() {
    moResults->clear();
    for (int i = 0; i < cbPositionID->count(); ++i) {
        // The line with one space sets each position's block apart from what stands above it.
        moResults->appendPlainText(" ");
        AddBlock(FromQString(cbPositionID->itemText(i)));
    }
}

// A cancelled prompt ends here silently, because the write is tried only once a path was chosen;
// the message is for a failed write alone.
void TfmValidateLog::bnSaveToFileClick() {
    std::string path;
    if (forms::PromptSaveFile(this, "Saving validation results", "", "txt", path) &&
        !RewriteLinesWhole(path, forms::MemoLines(moResults)))
        ShowMessage("The results could not be written to " + path);
}
