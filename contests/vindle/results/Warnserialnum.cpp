// The serial-number sequencing dialog (see Warnserialnum.h).
#include "contests/vindle/results/Warnserialnum.h"

#include <QRadioButton>
#include <QPalette>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"

namespace vindle {

// Asks whether serial numbers run separately for each county or in one sequence for the contest.
// `AskSerialNumberSequencing` checks the preselected button, shows the form modally and turns the
// button left checked into its answer. Button ids carry the choice throughout: 0 for separate
// sequences, 1 for a single one.
TfmWarnSerialNum::TfmWarnSerialNum(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Warning: Last chance to change serial number sequencing");
    auto* layout = new QVBoxLayout(this);
    moInstruct = new QPlainTextEdit(this);
    moInstruct->setReadOnly(true);
    QPalette yellow = moInstruct->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    moInstruct->setPalette(yellow);
    moInstruct->setPlainText("You are about to enter your second county. This is your last chance to change \n"
                             "the method of assigning serial numbers. Please select the final option below.");
    moInstruct->setFixedHeight(56);
    layout->addWidget(moInstruct);
    rgOptions = new QGroupBox("  Serial Number Options  ", this);
    rgOptionsButtons = new QButtonGroup(this);
    auto* options = new QVBoxLayout(rgOptions);
    // Ids follow the order of the captions, so reordering them would change what the returned
    // number means.
    int id = 0;
    for (const char* caption : {"Assign serial numbers in separate sequences for each county.",
                                "Assign a single continuous sequence of serial numbers for the entire contest. "}) {
        auto* button = new QRadioButton(caption, rgOptions);
        rgOptionsButtons->addButton(button, id++);
        options->addWidget(button);
    }
    layout->addWidget(rgOptions);
    bnClose = new QPushButton("Close", this);
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
    layout->addWidget(bnClose, 0, Qt::AlignRight);
    resize(560, 200);
}

void TfmWarnSerialNum::SetItemIndex(int index)
{
    // An index without a button gives null and leaves the selection as it was.
    if (auto* button = rgOptionsButtons->button(index)) button->setChecked(true);
}

void TfmWarnSerialNum::bnCloseClick() { CloseWithResult(mrOk); }

int AskSerialNumberSequencing(int preselected)
{
    // With no forms available the caller's value comes back unchanged, not reduced to 0 or 1.
    if (!FormsAvailable()) return preselected;
    TfmWarnSerialNum form;
    form.SetItemIndex(preselected);
    form.CenterOnMainWindow();
    form.ShowModal();
    // Anything but 0 counts as the single sequence. The modal result is not looked at, so the
    // selection holds however the form was closed.
    return form.ItemIndex() == 0 ? 0 : 1;
}

}  // namespace vindle
