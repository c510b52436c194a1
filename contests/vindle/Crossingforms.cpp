// The crossing table editor window and the OK box (see Crossingforms.h).
#include "contests/vindle/Crossingforms.h"

#include <algorithm>

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace vindle {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Window falls out of the switch to the empty style, so a cell whose table colour goes back to
// Window gets no background rule from ShowTable.
const char* ColourStyle(TCellColour colour)
{
    switch (colour) {
    case TCellColour::Red: return "background-color: red;";
    case TCellColour::Aqua: return "background-color: aqua;";
    case TCellColour::Yellow: return "background-color: yellow;";
    case TCellColour::Window: break;
    }
    return "";
}

// Column widths of the template row, which every row and the headers copy.
constexpr int kWidths[10] = {150, 26, 150, 70, 36, 100, 26, 110, 26, 80};
// Maps a control's position in a row, left to right, to its table column. ccColumns marks
// positions 1, 6 and 8, which hold buttons and have no cell text. The order must match kWidths,
// the header arrays and the template arrays in AddCrossingRow.
constexpr TCrossingColumn kColumnOfControl[10] = {ccFrom, ccColumns, ccTo, ccHighway, ccId,
                                                  ccLatitude, ccColumns, ccLongitude, ccColumns, ccMiles};

// The width is fixed so that cells line up under the header labels, which take theirs from the
// same table.
QLineEdit* NewCell(QWidget* owner, const char* name, int width)
{
    auto* edit = NewNamed<QLineEdit>(owner, name);
    edit->setFixedWidth(width);
    return edit;
}

QToolButton* NewSignButton(QWidget* owner, const char* name, const char* text, int width)
{
    auto* button = NewNamed<QToolButton>(owner, name);
    button->setText(text);
    button->setFixedWidth(width);
    return button;
}

}  // namespace

// ---- OK box

TfmOk::TfmOk(QWidget* parent) : TForm(parent)
{
    moOkBox = NewNamed<QTextEdit>(this, "moOkBox");
    moOkBox->setReadOnly(true);
    SetLook(moOkBox, "background-color: yellow; font-weight: bold;");
    bnOk = NewNamed<QPushButton>(this, "bnOk", "Ok");
    connect(bnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moOkBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(360, 150);
}

// Without forms each line goes out as a separate ShowMessage and the caption is dropped; otherwise
// the lines become paragraphs of one modal box.
void ShowOkBox(const std::string& caption, const std::vector<std::string>& lines)
{
    if (!FormsAvailable()) {
        for (const std::string& line : lines) ShowMessage(line);
        return;
    }
    TfmOk box;
    box.setWindowTitle(Q(caption));
    for (const std::string& line : lines) box.moOkBox->append(Q(line));
    box.CenterOnMainWindow();
    box.ShowModal();
}

// ---- editor

TfmCrossing::TfmCrossing(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Building route from");
    auto* layout = new QVBoxLayout(this);

    auto* legend = new QHBoxLayout;
    // Takes the member pointers by reference, so one call both creates the pair of labels and
    // fills the two fields that ShowLegend later shows or hides.
    auto swatch = [this, legend](QLabel*& shape, QLabel*& label, const char* shapeName, const char* labelName,
                                 const char* colour, const char* text) {
        shape = NewNamed<QLabel>(this, shapeName);
        shape->setFixedSize(16, 16);
        SetLook(shape, QString("background-color: %1;").arg(colour));
        label = NewNamed<QLabel>(this, labelName, text);
        legend->addWidget(shape);
        legend->addWidget(label);
    };
    // The three colours are the ones ColourStyle can paint into a cell. A colour changed there has
    // to be changed here as well, or the legend no longer matches the table.
    swatch(shSequence, lblSequence, "shSequence", "lblSequence", "red", " =>Incorrect county sequence ");
    swatch(shName, lblName, "shName", "lblName", "yellow", " =>Incorrect county name ");
    swatch(shLatLon, lblLatLon, "shLatLon", "lblLatLon", "aqua", "=>Incorrect latitude and/or longitude");
    legend->addStretch();
    layout->addLayout(legend);

    auto* headers = new QHBoxLayout;
    headers->setSpacing(2);
    // A null name marks a column headed by nothing. The loop still creates a plain label of that
    // column's width, which keeps the later captions above their cells.
    const char* headerNames[10] = {"lblFrom", nullptr, "lblTo", "lblHwy", "lblId", "lblLatitude", nullptr, "lblLongitude",
                                   nullptr, "lblMiles"};
    const char* headerTexts[10] = {"From County", "", "To County", "HWY", "ID", "Latitude", "", "Longitude", "",
                                   "Miles To Next*"};
    QLabel* headerLabels[10] = {};
    for (int i = 0; i < 10; ++i) {
        headerLabels[i] = headerNames[i] ? NewNamed<QLabel>(this, headerNames[i], headerTexts[i]) : new QLabel(this);
        headerLabels[i]->setFixedWidth(kWidths[i]);
        headers->addWidget(headerLabels[i]);
    }
    lblFrom = headerLabels[0];
    lblTo = headerLabels[2];
    lblHwy = headerLabels[3];
    lblId = headerLabels[4];
    lblLatitude = headerLabels[5];
    lblLongitude = headerLabels[7];
    lblMiles = headerLabels[9];
    headers->addStretch();
    layout->addLayout(headers);

    // The template row: geometry, read-only settings and button pictures for every row.
    pnGenCross = NewNamed<QWidget>(this, "pnGenCross");
    ebFromCty = NewCell(pnGenCross, "ebFromCty", kWidths[0]);
    bbFrToExchange = NewSignButton(pnGenCross, "bbFrToExchange", "<>", kWidths[1]);
    ebToCty = NewCell(pnGenCross, "ebToCty", kWidths[2]);
    ebHwy = NewCell(pnGenCross, "ebHwy", kWidths[3]);
    ebSerial = NewCell(pnGenCross, "ebSerial", kWidths[4]);
    // AddCrossingRow copies this read-only flag into each row, so the ID cannot be typed over even
    // in an editable row. ebCrossMiles below works the same way.
    ebSerial->setReadOnly(true);
    ebCrossLat = NewCell(pnGenCross, "ebCrossLat", kWidths[5]);
    bbLatPlusMinus = NewSignButton(pnGenCross, "bbLatPlusMinus", "+/-", kWidths[6]);
    ebCrossLong = NewCell(pnGenCross, "ebCrossLong", kWidths[7]);
    bbLongPlusMinus = NewSignButton(pnGenCross, "bbLongPlusMinus", "+/-", kWidths[8]);
    ebCrossMiles = NewCell(pnGenCross, "ebCrossMiles", kWidths[9]);
    ebCrossMiles->setReadOnly(true);
    // The template is never placed in a layout or shown; its controls only have to exist so that
    // AddCrossingRow can read their button texts and read-only flags.
    pnGenCross->hide();

    // pnGenCross has no layout, so Qt reports an invalid size hint with height -1, and the maximum
    // of 24 and -1 passes 24.
    rows_ = std::make_unique<TRowScrollBox>(this, "sbCrossings", std::max(24, pnGenCross->sizeHint().height()));
    sbCrossings = rows_->Box();
    layout->addWidget(sbCrossings, 1);

    lblMilesToNextType = NewNamed<QLabel>(this, "lblMilesToNextType",
                                          "* Miles To Next is the straight-line/great circle distance to the next county "
                                          "line and is only an estimate of the driving distance.");
    lblMilesToNextType->setWordWrap(true);
    layout->addWidget(lblMilesToNextType);

    auto* stats = new QHBoxLayout;
    auto statCell = [this, stats](QLineEdit*& edit, const char* name, const char* caption) {
        stats->addWidget(new QLabel(caption, this));
        edit = NewCell(this, name, 60);
        edit->setReadOnly(true);
        stats->addWidget(edit);
    };
    statCell(ebMin, "ebMin", "Minimum distance");
    statCell(ebAve, "ebAve", "Average distance");
    statCell(ebMax, "ebMax", "Maximum distance");
    stats->addStretch();
    layout->addLayout(stats);

    auto* bottom = new QHBoxLayout;
    rgExportOptions = NewNamed<QGroupBox>(this, "rgExportOptions", "  Export Crossings As (Optional)  ");
    ExportChoices = new QButtonGroup(this);
    auto* choices = new QHBoxLayout(rgExportOptions);
    const char* items[4] = {"KML for G-Map", "CSV for S/T Notes", "CSV for ETA Schedule", "CSV for Tovra Waypoints "};
    // The loop index becomes the button id, and bnExportClick selects the export format by that
    // id. Reordering the items means changing the tests there too.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(items[i], rgExportOptions);
        ExportChoices->addButton(item, i);
        choices->addWidget(item);
    }
    // Preselecting the first item means checkedId starts at 0 instead of the -1 Qt gives when
    // nothing is checked.
    ExportChoices->button(0)->setChecked(true);
    bnExport = NewNamed<QPushButton>(rgExportOptions, "bnExport", "Export");
    bnExport->setToolTip("Export to a file using one of the Export Options");
    choices->addWidget(bnExport);
    bottom->addWidget(rgExportOptions);
    bottom->addStretch();
    bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
    bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
    bottom->addWidget(bnApply);
    bottom->addWidget(bnClose);
    layout->addLayout(bottom);
    StatusBar1 = NewNamed<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
    connect(bnExport, &QPushButton::clicked, this, [this] { bnExportClick(); });
    resize(960, 480);
    ShowLegend();
}

// Finds a control by its creation order among the panel's direct children, so AddCrossingRow has
// to create the ten controls from left to right. Index 5, for example, is the latitude edit. Gives
// null for a row or index out of range, which callers must expect.
QWidget* TfmCrossing::RowControl(int row, int index) const
{
    if (row < 0 || row >= static_cast<int>(Rows().size()) || index < 0 || index >= 10) return nullptr;
    // Only direct children count: helper widgets nested inside an edit or button would otherwise
    // shift the positions.
    const auto controls = Rows()[static_cast<size_t>(row)]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return index < controls.size() ? controls[index] : nullptr;
}

// Looks up the first position that holds the column: ccLatitude is found at 5. ccColumns would
// lead to the button at 1, where the cast gives null.
QLineEdit* TfmCrossing::RowEdit(int row, TCrossingColumn column) const
{
    for (int i = 0; i < 10; ++i)
        if (kColumnOfControl[i] == column) return qobject_cast<QLineEdit*>(RowControl(row, i));
    return nullptr;
}

void TfmCrossing::SetColumnCaptions(const std::string& from, const std::string& to)
{
    lblFrom->setText(Q(from));
    lblTo->setText(Q(to));
}

// Adds the row to the table first and then builds its widgets from the stored cells. Table rows
// and window rows must stay in step, because one index addresses both.
void TfmCrossing::AddCrossingRow(const std::string& from, const std::string& to, const std::string& highway,
                                 const std::string& latitude, const std::string& longitude,
                                 const std::string& milesText, int nameHighlight, bool editable)
{
    // Taken before the panel is added, so it is the zero-based number of the new row. The handlers
    // below capture it by value; removing or reordering rows would leave them pointing at the
    // wrong one.
    const int index = static_cast<int>(Rows().size());
    Table.AddCrossingRow(from, to, highway, latitude, longitude, milesText, nameHighlight, editable);
    const TCrossingRow& data = Table.Rows.back();
    QWidget* panel = rows_->AddRow();
    panel->setProperty("Tag", index);
    QHBoxLayout* line = TRowScrollBox::Layout(panel);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    QLineEdit* const templateEdits[10] = {ebFromCty, nullptr, ebToCty, ebHwy, ebSerial, ebCrossLat, nullptr, ebCrossLong,
                                          nullptr, ebCrossMiles};
    QToolButton* const templateButtons[10] = {nullptr, bbFrToExchange, nullptr, nullptr, nullptr, nullptr,
                                              bbLatPlusMinus, nullptr, bbLongPlusMinus, nullptr};
    for (int i = 0; i < 10; ++i) {
        if (templateButtons[i]) {
            auto* button = new QToolButton(panel);
            button->setText(templateButtons[i]->text());
            button->setFixedWidth(kWidths[i]);
            // A button hidden in a read-only row is still a child of the panel, so RowControl
            // finds the other controls at their usual positions.
            button->setVisible(editable);
            line->addWidget(button);
            if (i == 1) connect(button, &QToolButton::clicked, this, [this, index] { bbFrToExchangeClick(index); });
            if (i == 6) connect(button, &QToolButton::clicked, this, [this, index] { bbLatPlusMinusClick(index); });
            if (i == 8) connect(button, &QToolButton::clicked, this, [this, index] { bbLongPlusMinusClick(index); });
            continue;
        }
        const TCrossingColumn column = kColumnOfControl[i];
        auto* edit = new QLineEdit(panel);
        edit->setFixedWidth(kWidths[i]);
        edit->setText(Q(data.Cells[column]));  // before the handlers: filling a row changes nothing
        // A cell is locked if its template is, which covers ID and miles, or if the whole row is
        // not editable.
        edit->setReadOnly(templateEdits[i]->isReadOnly() || (!editable && column != ccMiles));
        line->addWidget(edit);
        // textEdited fires for the user's typing but not for setText. ShowTable can therefore
        // rewrite cells without calling these handlers again.
        switch (column) {
        case ccFrom:
            // QLineEdit has no double-click signal, so eventFilter watches the From cell for it.
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this, index] { ebFromCtyChange(index); });
            break;
        case ccTo: connect(edit, &QLineEdit::textEdited, this, [this, index] { ebToCtyChange(index); }); break;
        case ccHighway: connect(edit, &QLineEdit::textEdited, this, [this, index] { ebHwyChange(index); }); break;
        case ccLatitude: connect(edit, &QLineEdit::textEdited, this, [this, index] { ebCrossLatChange(index); }); break;
        case ccLongitude: connect(edit, &QLineEdit::textEdited, this, [this, index] { ebCrossLongChange(index); }); break;
        default: break;
        }
    }
    line->addStretch();
    // The cell colours and the miles hint are not set in the loop above; this call applies them.
    ShowTable();
}

// Copies the table into the widgets, never the other way. The loop stops at the shorter of the two
// row lists, so neither is read past its end.
void TfmCrossing::ShowTable()
{
    for (size_t r = 0; r < Rows().size() && r < Table.Rows.size(); ++r) {
        const TCrossingRow& data = Table.Rows[r];
        for (int i = 0; i < 10; ++i) {
            const TCrossingColumn column = kColumnOfControl[i];
            if (column == ccColumns) continue;
            auto* edit = qobject_cast<QLineEdit*>(RowControl(static_cast<int>(r), i));
            if (!edit) continue;
            // Text is written only when it differs. CellEdited comes here on each keystroke, and
            // setText would throw the cursor to the end of the cell being typed in.
            if (edit->text().toStdString() != data.Cells[column]) edit->setText(Q(data.Cells[column]));
            SetLook(edit, ColourStyle(data.Colours[column]));
            if (column == ccMiles) edit->setToolTip(Q(data.MilesHint));
        }
    }
    ebMin->setText(Q(Table.MinimumText));
    ebAve->setText(Q(Table.AverageText));
    ebMax->setText(Q(Table.MaximumText));
}

// Only reflects the flags the table holds at the moment, so it has to be called after the table
// operation that may change them.
void TfmCrossing::ShowLegend()
{
    shSequence->setVisible(Table.BadSequence);
    lblSequence->setVisible(Table.BadSequence);
    shLatLon->setVisible(Table.BadLatLon);
    lblLatLon->setVisible(Table.BadLatLon);
    shName->setVisible(Table.BadName);
    lblName->setVisible(Table.BadName);
}

void TfmCrossing::UpdateMilesToNext(bool recomputePathMiles)
{
    Table.UpdateMilesToNext(recomputePathMiles);
    ShowTable();
}

// The table checks first, then cells and legend are redrawn from its results; the reverse order
// would show the previous state.
void TfmCrossing::ValidateRows()
{
    Table.ValidateRows();
    ShowTable();
    ShowLegend();
}

void TfmCrossing::SetStatusText(const std::string& text) { StatusBar1->showMessage(Q(text)); }

// Clearing the flag here means that changes made to the table before activation do not make
// FormCloseQuery ask about saving.
void TfmCrossing::FormActivate()
{
    ShowLegend();
    Table.Modified = false;
}

// Turns a double click on a From cell into ebFromCtyDblClick for its row, found by comparing
// widgets. Returning true keeps the click from the edit, which would select a word; other events
// go on to the base class.
bool TfmCrossing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (size_t r = 0; r < Rows().size(); ++r)
            if (watched == RowEdit(static_cast<int>(r), ccFrom)) {
                ebFromCtyDblClick(static_cast<int>(r));
                return true;
            }
    return TForm::eventFilter(watched, event);
}

// Passes the typed text to the table and then shows what the table made of it, since an edit may
// affect other cells. A row or column without an edit changes nothing in the table.
void TfmCrossing::CellEdited(int row, TCrossingColumn column)
{
    if (QLineEdit* edit = RowEdit(row, column)) Table.EditCell(row, column, edit->text().toStdString());
    ShowTable();
}

void TfmCrossing::ebFromCtyChange(int row) { CellEdited(row, ccFrom); }
void TfmCrossing::ebToCtyChange(int row) { CellEdited(row, ccTo); }
void TfmCrossing::ebHwyChange(int row) { CellEdited(row, ccHighway); }
void TfmCrossing::ebCrossLatChange(int row) { CellEdited(row, ccLatitude); }
void TfmCrossing::ebCrossLongChange(int row) { CellEdited(row, ccLongitude); }

// The table does the exchange; cells and legend are then redrawn from it. The two sign handlers
// below follow the same pattern.
void TfmCrossing::bbFrToExchangeClick(int row)
{
    Table.ExchangeFromTo(row);
    ShowTable();
    ShowLegend();
}

void TfmCrossing::bbLatPlusMinusClick(int row)
{
    Table.FlipLatitudeSign(row);
    ShowTable();
    ShowLegend();
}

void TfmCrossing::bbLongPlusMinusClick(int row)
{
    Table.FlipLongitudeSign(row);
    ShowTable();
    ShowLegend();
}

// Redraws before opening the box, because the box is modal and the user should see the marked
// cells while reading the reason.
void TfmCrossing::Refuse(const std::string& text)
{
    ShowTable();
    ShowLegend();
    ShowOkBox("Warning: Bad Crossing Data", {text});
}

// An empty string from Apply means acceptance; other text is the reason for refusal, and the
// window then stays open.
void TfmCrossing::bnApplyClick()
{
    const std::string refusal = Table.Apply();
    if (!refusal.empty()) {
        Refuse(refusal);
        return;
    }
    ShowTable();
    MessageDlg("The application will be minimized while the route is being built. Please standby.", "Information", mbOK,
               mrOk, mtInformation);
    SetModalResult(mrOk);
}

// Accepts from the double-clicked row, with the same empty-string convention as bnApplyClick but
// without the notice about minimizing.
void TfmCrossing::ebFromCtyDblClick(int row)
{
    const std::string refusal = Table.AcceptFromRow(row);
    if (!refusal.empty()) {
        Refuse(refusal);
        return;
    }
    ShowTable();
    SetModalResult(mrOk);
}

void TfmCrossing::bnCloseClick() { done(mrCancel); }

// Returns true when the window may close: nothing was modified, the user answered No, or the rows
// were saved. Cancelling the file dialog or failing to write keeps the window open with the
// changes still marked as unsaved.
bool TfmCrossing::FormCloseQuery()
{
    if (!Table.Modified) return true;
    const TMsgResult answer = MessageDlg("Do you want to save changes?", "Warning", mbYesNoCancel, mrCancel, mtWarning);
    if (answer == mrNo) return true;
    // Cancel, or another answer that is neither Yes nor No, counts as staying.
    if (answer != mrYes) return false;
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Save";
    request.StartFolder = Table.CrossingFileFolder;
    // For trips/ohio.txt the last separator is at 5, so the name starts at 6 and is ohio.txt. With
    // no separator find_last_of gives npos, which wraps to 0 when 1 is added, and the whole string
    // is used.
    request.FileName = Table.CrossingFilePath.substr(Table.CrossingFilePath.find_last_of("/\\") + 1);
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    std::string path;
    if (!PromptForFile(this, request, path)) return false;
    if (!Table.SaveRowsToFile(path)) {
        ShowMessage("ERROR:Unable to write " + path);
        return false;
    }
    // Reset only after a successful write, so a later close does not ask again.
    Table.Modified = false;
    return true;
}

// The gate for closing, whatever the result: the base class ends the dialog only after
// FormCloseQuery agrees.
void TfmCrossing::done(int result)
{
    if (!FormCloseQuery()) {
        // The accepting handlers already marked the table; the user chose to stay.
        Table.Accepted = false;
        // Withdraws a result such as the mrOk set by bnApplyClick, as the window stays open.
        SetModalResult(mrNone);
        return;
    }
    TForm::done(result);
}

void TfmCrossing::bnExportClick()
{
    const int choice = ExportChoices->checkedId();
    if (choice < 0) {
        ShowMessage("Choose an Export Option");
        return;
    }
    // KML is handed over with the whole table and asks for no path here; the CSV choices below
    // share one save dialog.
    if (choice == 0) {
        ExportCrossingKml(Table);
        return;
    }
    TFileDialogRequest request;
    request.AskBeforeOverwrite = true;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Export";
    request.StartFolder = Table.CrossingFileFolder;
    request.Filter = "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files (*.*)|*.*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    // Id 1 gives the S/T notes and 2 the ETA schedule; the remaining id, 3, falls through to the
    // waypoints.
    const std::vector<std::string> lines = choice == 1   ? StNotesCsvLines(Table.Rows)
                                           : choice == 2 ? EtaScheduleCsvLines(Table.Rows)
                                                         : WaypointLines(Table.Rows);
    // Only a failed write is reported; success shows no message.
    if (!WriteCrossingLines(path, lines)) ShowMessage("ERROR:Unable to write " + path);
}

}  // namespace vindle
