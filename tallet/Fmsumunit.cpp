// The sheet dialog (see Fmsumunit.h).
#include "tallet/Fmsumunit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <unistd.h>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "tallet/SummaryRun.h"
#include "platform/ui/Look.h"

namespace tallet {

// Builds the dialog that asks where the summary sheet goes, and checks the answer. Browse and Ok
// both pass the path through RefuseTarget, so a file listed in InUse is turned down whether picked
// or typed; Ok also tests that the target can be written. Only then does it append the preferred
// result to the summary data, set Accepted and ShowWhenDone, and close. InUse, Directory and
// SummaryDataPath must be set from outside before the buttons are used.
TfmSum::TfmSum(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Summary Sheet Information");
    moInstruct = new QPlainTextEdit(this);
    moInstruct->setReadOnly(true);
    SetLook(moInstruct, "background-color: yellow;");
    moInstruct->setPlainText(
        "Please use menu item File | Modify User Information to verify and, as necessary, modify your submittal \n"
        "information that will appear on the summary sheet. Then return to continue preparing the summary sheet.");
    rgPreferResult = new QGroupBox("  Prefer Results via  ", this);
    auto* choices = new QGridLayout(rgPreferResult);
    int column = 0;
    for (const char* item : {"US Mail", "E-mail", "Web site"}) {
        auto* button = new QRadioButton(item, rgPreferResult);
        choices->addWidget(button, 0, column++);
        rgPreferResultItems.push_back(button);
    }
    // One button is checked from the start, so PreferredResult has an answer even if the user
    // never touches the group.
    rgPreferResultItems.front()->setChecked(true);
    lblSaveTo = new QLabel("Save Summary as", this);
    ebSaveTo = new QLineEdit(this);
    bnBrowse = new QPushButton("Browse", this);
    ckbOkToShow = new QCheckBox("Show summary sheet on completion", this);
    bnOk = new QPushButton("Ok", this);
    bnCancel = new QPushButton("Cancel", this);
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnOk, &QPushButton::clicked, this, [this] { bnOkClick(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });

    // The object names repeat the member names, so that widgets can be found by name through Qt;
    // rename both together.
    setObjectName("TfmSum");
    moInstruct->setObjectName("moInstruct");
    rgPreferResult->setObjectName("rgPreferResult");
    lblSaveTo->setObjectName("lblSaveTo");
    ebSaveTo->setObjectName("ebSaveTo");
    bnBrowse->setObjectName("bnBrowse");
    ckbOkToShow->setObjectName("ckbOkToShow");
    bnOk->setObjectName("bnOk");
    bnCancel->setObjectName("bnCancel");

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(lblSaveTo);
    saveRow->addWidget(ebSaveTo, 1);
    saveRow->addWidget(bnBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckbOkToShow);
    buttons->addStretch(1);
    buttons->addWidget(bnOk);
    buttons->addWidget(bnCancel);
    // Constructed on the dialog, this becomes its top layout and takes ownership of the two rows,
    // which were created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moInstruct, 1);
    layout->addWidget(rgPreferResult);
    layout->addLayout(saveRow);
    layout->addLayout(buttons);
    resize(519, 224);
}

// Cancel doesn't touch Accepted, so this reset is what keeps an earlier Ok from still counting.
void TfmSum::FormActivate() { Accepted = false; }

std::string TfmSum::PreferredResult() const
{
    // The button's label is returned as it stands and ends up in the summary data, so rewording a
    // label changes the stored value.
    for (QRadioButton* button : rgPreferResultItems)
        if (button->isChecked()) return button->text().toStdString();
    return {};
}

namespace {

// The sheet is written whole once it is filled: here the target is only checked, and an earlier
// sheet there stays untouched until then.
bool SheetCanBeWritten(const std::string& path)
{
    if (path.empty() || DirectoryExists(path)) return false;
    const std::string folder = ExtractFilePath(path);
    // A bare file name has no folder part and is checked against the current directory. A folder
    // that doesn't exist fails here too.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
    // A new file needs only the writable folder; an existing one must be writable itself as well.
    return !FileExists(path) || ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool TfmSum::RefuseTarget(const std::string& path)
{
    // True means refused, with the message already shown, so callers just return and leave the
    // dialog open.
    if (!IsFileInUse(path, InUse)) return false;
    ShowMessage(path + " is in use -- choose another");
    return true;
}

void TfmSum::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = Directory;
    request.DefaultExtension = "txt";
    request.Filter = "Text files (*.txt)|*.TXT|Dat files (*.dat)|*.DAT|All files (*.*)|*.*";
    std::string path;
    // Cancelling the file dialog leaves the path entered earlier in place.
    if (!PromptForFile(this, request, path)) return;
    if (RefuseTarget(path)) return;
    ebSaveTo->setText(QString::fromStdString(path));
    Accepted = false;
}

void TfmSum::bnOkClick()
{
    const std::string path = ebSaveTo->text().toStdString();
    // The path is checked again because it can be typed without going through Browse.
    if (RefuseTarget(path)) return;
    if (!SheetCanBeWritten(path)) {
        ShowMessage("Please specify a valid file to save summary to.");
        return;
    }
    // isHidden() tells whether the group itself was hidden, independent of its parents, so no
    // preference is stored where it wasn't asked for. The line is appended after both checks, so a
    // refused path adds nothing.
    if (!rgPreferResult->isHidden()) AppendLine(SummaryDataPath, "PREFER_RESULTS_VIA=" + PreferredResult());
    Accepted = true;
    ShowWhenDone = ckbOkToShow->isChecked();
    CloseWithResult(mrOk);
}

void TfmSum::bnCancelClick() { CloseWithResult(mrCancel); }

}  // namespace tallet
