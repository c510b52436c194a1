// The QSL log dialog (see Prepqsl.h).
#include "contests/vindle/results/Prepqsl.h"

#include <algorithm>

#include <QGridLayout>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace vindle {
namespace {

// Lets the operator pick a GPS log and a call, view the lines extracted for that call, and save
// them as text with chosen time zones and format. LoadCalls fills the call box when the form
// activates or a file is browsed; Extract then fills extract_, which ShowColumns displays and Save
// turns into text. ShowPrepareQsl sets the folders and the starting file before the form runs, and
// reads the file box back after it closes.
const char* const kInstructions[] = {
    "To use this form to prepare QSLs you should use the Default GPS Log that was created for you automatically during ",
    "the current contest. You can also browse to select a GPS log from this contest in a previous year.",
    "Perform the following steps.",
    "",
    "1. Use the default or Browse to the GPS Log you plan to use.",
    "2. Make sure that the GPS log is for the currently selected contest.",
    "3. If not, change the contest and return to this dialog",
    "4. Select the call for which a QSL log is to be prepared",
    "5. Press the Extract button",
    "6. Select the time format."};

// Headings shown until an extraction brings columns of its own. There are six, matching the column
// count the constructor sets, and Save uses the headings on display when extract_ has none.
const char* const kDesignColumns[] = {"Date/Time", " ", "From", "To", "Latitude", "Longitude"};

}  // namespace

TfmPrepareQSL::TfmPrepareQSL(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Preparing QSL Log");
    auto* layout = new QVBoxLayout(this);
    moQSLInstruct = new QPlainTextEdit(this);
    moQSLInstruct->setReadOnly(true);
    QPalette yellow = moQSLInstruct->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    moQSLInstruct->setPalette(yellow);
    QStringList instructions;
    // Adjacent entries are separate strings, so each becomes a line of its own once joined with
    // newlines.
    for (const char* line : kInstructions) instructions << line;
    moQSLInstruct->setPlainText(instructions.join('\n'));
    moQSLInstruct->setLineWrapMode(QPlainTextEdit::NoWrap);
    moQSLInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ten is the number of entries in kInstructions, so a change there needs a change here, as the
    // text has no horizontal scroll bar and does not wrap. With a line spacing of 16 the height is
    // 10 * 16 + 12 = 172 pixels.
    moQSLInstruct->setFixedHeight(QFontMetrics(moQSLInstruct->font()).lineSpacing() * 10 + 12);
    layout->addWidget(moQSLInstruct);

    auto* fileRow = new QHBoxLayout;
    lblFileName = new QLabel("QSL Log File", this);
    ebQSLFile = new QLineEdit(this);
    ebQSLFile->setObjectName("ebQSLFile");
    bnBrowse = new QPushButton("Browse", this);
    bnReset = new QPushButton("Reset to Default", this);
    fileRow->addWidget(lblFileName);
    fileRow->addWidget(ebQSLFile, 1);
    fileRow->addWidget(bnBrowse);
    fileRow->addWidget(bnReset);
    layout->addLayout(fileRow);

    auto* callRow = new QHBoxLayout;
    lblCalls = new QLabel("Available Calls ", this);
    cbCalls = new QComboBox(this);
    cbCalls->setMinimumWidth(120);
    bnProcess = new QPushButton("Extract QSL Log", this);
    bnProcess->setToolTip("Extract QSL Log for the selected call");
    callRow->addWidget(lblCalls);
    callRow->addWidget(cbCalls);
    callRow->addWidget(bnProcess);
    callRow->addStretch();
    layout->addLayout(callRow);

    Label1 = new QLabel("QSL Log", this);
    layout->addWidget(Label1);
    lvQSL = new QTreeWidget(this);
    lvQSL->setRootIsDecorated(false);
    lvQSL->setColumnCount(6);
    QStringList columns;
    for (const char* c : kDesignColumns) columns << c;
    lvQSL->setHeaderLabels(columns);
    layout->addWidget(lvQSL, 1);

    auto* timeRow = new QHBoxLayout;
    ckbChangeTime = new QCheckBox("Change Time Stamp from                       to ", this);
    // The source zone sits in the blanks of the caption, between "from" and "to".
    cbFromTime = new QComboBox(ckbChangeTime);
    // Unlike the source box, which is a child of the check box and is placed by hand below, this
    // one is placed by the row layout.
    cbToTime = new QComboBox(this);
    for (const char* zone : kQslZones) {
        cbFromTime->addItem(zone);
        cbToTime->addItem(zone);
    }
    Label2 = new QLabel("formatted as ", this);
    cbDateTimeFormats = new QComboBox(this);
    for (const char* format : kQslTimeFormats) cbDateTimeFormats->addItem(format);
    // Index -1 leaves the boxes with nothing selected, so their text is empty until the operator
    // chooses, and Save passes that empty text on.
    for (auto* box : {cbFromTime, cbToTime, cbDateTimeFormats}) box->setCurrentIndex(-1);
    {
        // Measures where the blanks in the caption begin: indicator width, plus the gap before the
        // label, plus the words up to "from ". The measured words must stay the same as the start
        // of the caption, or the box would cover the text.
        const QFontMetrics metrics(ckbChangeTime->font());
        const QStyle* style = ckbChangeTime->style();
        const int start = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, ckbChangeTime) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, ckbChangeTime) +
                          metrics.horizontalAdvance("Change Time Stamp from ");
        // The box takes the width of 23 blanks less 4 pixels, but at least 60. With blanks 4
        // pixels wide that is 23 * 4 - 4 = 88; with blanks 2 pixels wide the result of 42 is
        // raised to 60.
        const int room = metrics.horizontalAdvance(QString(23, ' ')) - 4;
        const int height = cbFromTime->sizeHint().height();
        // The check box must be as tall as the combo box inside it, since a child widget is
        // clipped to its parent. The minimum width keeps the layout from squeezing the caption,
        // which would spoil the measured position.
        ckbChangeTime->setMinimumHeight(height);
        ckbChangeTime->setMinimumWidth(ckbChangeTime->sizeHint().width());
        cbFromTime->setGeometry(start, 0, std::max(room, 60), height);
    }
    timeRow->addWidget(ckbChangeTime);
    timeRow->addWidget(cbToTime);
    timeRow->addWidget(Label2);
    timeRow->addWidget(cbDateTimeFormats);
    timeRow->addStretch();
    layout->addLayout(timeRow);

    auto* buttons = new QHBoxLayout;
    bnSave = new QPushButton("Save", this);
    bnClose = new QPushButton("Close", this);
    buttons->addStretch();
    buttons->addWidget(bnSave);
    buttons->addWidget(bnClose);
    layout->addLayout(buttons);

    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnReset, &QPushButton::clicked, this, [this] { bnResetClick(); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
    resize(860, 600);
}

// Reads into a local list first, so a log that cannot be used leaves the call box as it was.
bool TfmPrepareQSL::LoadCalls(const std::string& path)
{
    std::vector<std::string> calls;
    if (!LoadQslCalls(path, calls)) return false;
    cbCalls->clear();
    for (const auto& call : calls) cbCalls->addItem(QString::fromStdString(call));
    return true;
}

// Extraction starts disabled and is enabled only when the file in the box gives calls to choose
// from, with the first one selected. The file box must therefore be filled before the form is
// shown.
void TfmPrepareQSL::FormActivate()
{
    bnProcess->setEnabled(false);
    cbCalls->setEnabled(false);
    if (LoadCalls(ebQSLFile->text().toStdString())) {
        cbCalls->setCurrentIndex(0);
        bnProcess->setEnabled(true);
        cbCalls->setEnabled(true);
    }
}

void TfmPrepareQSL::bnBrowseClick()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.StartFolder = MapsFolder;
    std::string path;
    // A cancelled dialog changes neither the file box nor the calls.
    if (PromptForFile(this, request, path)) {
        ebQSLFile->setText(QString::fromStdString(path));
        if (LoadCalls(path)) {
            cbCalls->setCurrentIndex(0);
            bnProcess->setEnabled(true);
            cbCalls->setEnabled(true);
        } else {
            ShowMessage("Selected file does not contain any QSL information");
        }
    }
    // Brings the form back to the front after the file dialog, whether or not a file was picked.
    raise();
    activateWindow();
}

void TfmPrepareQSL::bnResetClick() { ebQSLFile->setText(QString::fromStdString(DefaultGpsLog)); }

void TfmPrepareQSL::ShowColumns()
{
    // Clearing a QTreeWidget removes its rows but keeps the header, so the earlier headings stay
    // when the extraction has no columns.
    lvQSL->clear();
    if (!extract_.Columns.empty()) {
        QStringList captions;
        for (const auto& c : extract_.Columns) captions << QString::fromStdString(c);
        lvQSL->setColumnCount(captions.size());
        lvQSL->setHeaderLabels(captions);
        const QFontMetrics metrics(lvQSL->font());
        const char* samples[] = {"12/28/2005 14:55", "From: WWWWWW XXXX", "To: WWWWWW 160M CW", "88.22222N",
                                 "180.00000W"};
        // Widths come from sample texts rather than the data, plus 12 pixels of padding. The loop
        // stops at the five samples or the number of columns, whichever is smaller: three columns
        // use three samples, and a sixth column keeps its width.
        for (int i = 0; i < 5 && i < captions.size(); ++i)
            lvQSL->setColumnWidth(i, metrics.horizontalAdvance(samples[i]) + 12);
    }
    for (const auto& item : extract_.Items) {
        QStringList texts;
        // The caption goes in column 0 and the sub-items follow, so an item with two sub-items
        // fills columns 0 to 2. The tree takes ownership of the new row.
        texts << QString::fromStdString(item.Caption);
        for (const auto& sub : item.SubItems) texts << QString::fromStdString(sub);
        lvQSL->addTopLevelItem(new QTreeWidgetItem(texts));
    }
}

void TfmPrepareQSL::bnProcessClick()
{
    const std::string path = ebQSLFile->text().toStdString();
    std::string text;
    // A failed read returns before extract_ is touched, so the rows on display and what Save would
    // write still agree.
    if (!ReadFileText(path, text)) {
        ShowMessage("Unable to open the requested file");
        return;
    }
    // Drops the rows of the previously extracted call before the new call is processed.
    extract_.Items.clear();
    ExtractQslText(text, cbCalls->currentText().toStdString(), extract_);
    ShowColumns();
}

void TfmPrepareQSL::bnSaveClick()
{
    const std::string call = cbCalls->currentText().toStdString();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.StartFolder = MapsFolder;
    // The folder is passed separately in StartFolder, so just the name part is suggested here.
    request.FileName = ExtractFileName(QslFileName(MapsFolder, call));
    request.AskBeforeOverwrite = true;
    std::string path;
    if (!PromptForFile(this, request, path)) {
        ShowMessage("Log not saved");
        return;
    }
    // Works on a copy, so headings borrowed from the list for saving do not end up in extract_.
    TQslExtract shown = extract_;
    if (shown.Columns.empty())
        for (int i = 0; i < lvQSL->columnCount(); ++i) shown.Columns.push_back(lvQSL->headerItem()->text(i).toStdString());
    const std::string text = QslSaveText(shown, cbFromTime->currentText().toStdString(),
                                         cbToTime->currentText().toStdString(),
                                         cbDateTimeFormats->currentText().toStdString());
    if (!WriteFileAtomic(path, text)) ShowMessage("Unable to write " + path);
}

void TfmPrepareQSL::bnCloseClick() { CloseWithResult(mrOk); }

void TfmPrepareQSL::setVisible(bool visible)
{
    // Acts only on the change from visible to hidden, and must come before the base call, after
    // which isVisible() would no longer tell the two apart. ShowPrepareQsl reads the box after
    // closing, so it then answers an empty string.
    if (!visible && isVisible() && cbCalls->count() == 0) ebQSLFile->clear();
    TForm::setVisible(visible);
}

std::string ShowPrepareQsl(const std::string& mapsFolder, const std::string& defaultGpsLog, const std::string& startFile)
{
    // Without forms the caller gets its own file name back unchanged.
    if (!FormsAvailable()) return startFile;
    TfmPrepareQSL form;
    form.MapsFolder = mapsFolder;
    form.DefaultGpsLog = defaultGpsLog;
    // Must be set before ShowModal, because FormActivate loads the calls from this box.
    form.ebQSLFile->setText(QString::fromStdString(startFile));
    form.CenterOnMainWindow();
    form.ShowModal();
    return form.ebQSLFile->text().toStdString();
}

}  // namespace vindle
