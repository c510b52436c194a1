// The dupe sheet dialog (see Dupesheetforms.h).
#include "contests/caldor/Dupesheetforms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "contestframework/ModuleForms.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

namespace caldor {

namespace {

// Runs the dupe sheet dialog, from the choice of log, band and mode to a table and a text file.
// ShowDupeSheet fills the dialog before showing it modally and afterwards reads the source and the
// radio choice back from its controls. Processing builds a sheet from the log named in ebSource
// and keeps it in sheet_; ShowSheet draws that sheet and printing writes it. The printed text
// therefore follows the last processing, not later changes in the band or mode lists.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TfmPrepareDupeSheet::TfmPrepareDupeSheet(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Preparing Dupe Sheet");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    gbSource = NewNamed<QGroupBox>(this, "gbSource");
    gbSource->setTitle("  Source Log  ");
    rbInternal = NewNamed<QRadioButton>(gbSource, "rbInternal", "Internal Current Field Day Log");
    rbExternal = NewNamed<QRadioButton>(gbSource, "rbExternal", "External Field Day Log");
    bnBrowse = NewNamed<QPushButton>(gbSource, "bnBrowse", "Browse");
    ebSource = NewNamed<QLineEdit>(gbSource, "ebSource");
    ebSource->setReadOnly(true);
    gbBandModes = NewNamed<QGroupBox>(this, "gbBandModes");
    gbBandModes->setTitle("  Prepare Dupe Sheet for Band Modes  ");
    cbBands = NewNamed<QComboBox>(gbBandModes, "cbBands");
    cbModes = NewNamed<QComboBox>(gbBandModes, "cbModes");
    // "All Modes" has to stay at index 0, the item FormShow selects. The texts of this list go
    // back to DupeColumnKeys as they stand.
    cbModes->addItem(kAllModes);
    for (const std::string& mode : kDupeModes) cbModes->addItem(Q(mode));
    bnProcess = NewNamed<QPushButton>(gbBandModes, "bnProcess", "Process");
    sgDupeSheet = NewNamed<QTableWidget>(this, "sgDupeSheet");
    sgDupeSheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDupeSheet->setShowGrid(true);
    sgDupeSheet->verticalHeader()->setVisible(false);
    sgDupeSheet->horizontalHeader()->setDefaultSectionSize(72);
    bnPrintToFile = NewNamed<QPushButton>(this, "bnPrintToFile", "Print To A File");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    rbInternal->setChecked(true);
    bnBrowse->setEnabled(false);
    // The radios' clicked signal comes from the operator, not from setChecked, so checking a
    // button in code leaves ebSource and bnBrowse as they are.
    connect(rbInternal, &QRadioButton::clicked, this, [this] { rbInternalClick(); });
    connect(rbExternal, &QRadioButton::clicked, this, [this] { rbExternalClick(); });
    connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
    connect(bnProcess, &QPushButton::clicked, this, [this] { bnProcessClick(); });
    connect(bnPrintToFile, &QPushButton::clicked, this, [this] { bnPrintToFileClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });

    auto* source = new QVBoxLayout(gbSource);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbInternal);
    radios->addWidget(rbExternal);
    radios->addStretch();
    radios->addWidget(bnBrowse);
    source->addLayout(radios);
    source->addWidget(ebSource);
    auto* bandModes = new QHBoxLayout(gbBandModes);
    bandModes->addWidget(new QLabel("Bands", gbBandModes));
    bandModes->addWidget(cbBands);
    bandModes->addWidget(new QLabel("Modes", gbBandModes));
    bandModes->addWidget(cbModes);
    bandModes->addStretch();
    bandModes->addWidget(bnProcess);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnPrintToFile);
    buttons->addStretch();
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSource);
    layout->addWidget(gbBandModes);
    layout->addWidget(sgDupeSheet, 1);
    layout->addLayout(buttons);
    resize(760, 560);
}

void TfmPrepareDupeSheet::SetBands(std::vector<TDupeBand> bands)
{
    Bands = std::move(bands);
    // Emptied first, so that a second call replaces the list. The loop below reads the member
    // because the argument has been moved from.
    cbBands->clear();
    cbBands->addItem(kAllBands);
    for (const TDupeBand& band : Bands) cbBands->addItem(Q(band.Name));
}

void TfmPrepareDupeSheet::FormShow()
{
    // Only the first showing resets the two lists; a later one keeps the operator's band and mode.
    if (shown_) return;
    shown_ = true;
    cbBands->setCurrentIndex(0);
    cbModes->setCurrentIndex(0);
}

void TfmPrepareDupeSheet::rbInternalClick()
{
    rbInternal->setChecked(true);
    ebSource->setText(Q(InternalLog));
    bnBrowse->setEnabled(false);
}

void TfmPrepareDupeSheet::rbExternalClick()
{
    rbExternal->setChecked(true);
    bnBrowse->setEnabled(true);
    // An external log must be picked anew; until then the empty source makes bnProcessClick
    // refuse.
    ebSource->clear();
}

void TfmPrepareDupeSheet::bnBrowseClick()
{
    // The window has the stays-on-top flag and could cover the file dialog, so it is minimised
    // meanwhile. The visibility test keeps a hidden form hidden, since showMinimized and
    // showNormal would both show it.
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.Title = "Selecting Source Log to Dupe";
    request.StartFolder = ExtractFilePath(InternalLog);
    request.Filter = "Log files (*.log;*.txt)|*.log;*.txt|All files (*.*)|*.*";
    std::string path;
    if (PromptForFile(this, request, path)) ebSource->setText(Q(path));
    if (isVisible()) showNormal();
}

void TfmPrepareDupeSheet::bnProcessClick()
{
    // The new columns replace the old sheet before the log is read, so a refused log shows the
    // headers of the present choice and no calls.
    sheet_.emplace(DupeColumnKeys(Bands, cbBands->currentText().toStdString(), cbModes->currentText().toStdString()));
    const std::string source = ebSource->text().toStdString();
    // The log is read into a copy; sheet_ takes it over only on success and otherwise stays the
    // empty sheet made above.
    TDupeSheet read = *sheet_;
    if (source.empty() || !FillDupeSheet(source, Bands, read)) {
        ShowSheet();
        ShowMessage("File does not appear to be a valid log file");
        return;
    }
    sheet_ = std::move(read);
    ShowSheet();
}

// Needs a value in sheet_; bnProcessClick sets one before either of its calls.
void TfmPrepareDupeSheet::ShowSheet()
{
    sgDupeSheet->clear();
    const TDupeSheet& sheet = *sheet_;
    QStringList headers{"Item"};
    for (const std::string& key : sheet.Keys()) headers << Q(key);
    // clear() keeps the table's dimensions, so both counts are set anew. The columns must exist
    // before the labels, as Qt sets labels only for columns present.
    sgDupeSheet->setColumnCount(static_cast<int>(headers.size()));
    sgDupeSheet->setHorizontalHeaderLabels(headers);
    const auto cells = sheet.Cells();
    const int rows = static_cast<int>(sheet.RowCount());
    sgDupeSheet->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        // Table column 0 holds the row number from 1, so sheet column c lands in table column c +
        // 1. Cells are padded to the longest column: with 3 and 1 calls there are 3 rows, and the
        // second column is blank in the last two.
        sgDupeSheet->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (size_t c = 0; c < cells.size(); ++c)
            sgDupeSheet->setItem(r, static_cast<int>(c) + 1, new QTableWidgetItem(Q(cells[c][static_cast<size_t>(r)])));
    }
}

void TfmPrepareDupeSheet::bnPrintToFileClick()
{
    if (isVisible()) showMinimized();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Printing Dupe Sheet to a File";
    request.StartFolder = ExtractFilePath(InternalLog);
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    request.DefaultExtension = "txt";
    request.AskBeforeOverwrite = true;
    std::string path;
    if (PromptForFile(this, request, path)) {
        std::string text;
        // Before any processing an empty sheet without columns is printed instead.
        for (const std::string& line : PrintedDupeSheet(sheet_ ? *sheet_ : TDupeSheet({}))) text += line + '\n';
        if (!WriteFileAtomic(path, text)) ShowMessage("Could not write the file " + path);
    }
    if (isVisible()) showNormal();
}

TDupeSheetDialogOutcome ShowDupeSheet(const TDupeSheetDialogInput& input)
{
    if (!FormsAvailable()) return {input.SourceLog, input.External};
    TfmPrepareDupeSheet dialog;
    dialog.SourceLog = input.SourceLog;
    dialog.InternalLog = input.InternalLog;
    if (input.External) dialog.rbExternalClick();
    else dialog.rbInternal->setChecked(true);
    // Set after the radio choice, because rbExternalClick clears the field.
    dialog.ebSource->setText(QString::fromStdString(input.SourceLog));
    // The bands must be listed before ShowModal, as FormShow then selects the first item.
    dialog.SetBands(input.Bands);
    cfw::CenterInRect(dialog, input.CenteredForms);
    dialog.ShowModal();
    // The controls are read however the dialog was closed; the modal result plays no part.
    return {dialog.ebSource->text().toStdString(), !dialog.rbInternal->isChecked()};
}

}  // namespace caldor
