// The Configure dialog (see SetTabs.h).
#include "devices/brantor/panels/SetTabs.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "devices/brantor/Elecraftradio.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "serialframe/driver/Driverdialogs.h"
#include "serialframe/driver/Radiodriver.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

// Each of the four message boxes offers this whole list. The first entry, "SendCQ", is what Fill
// shows for a message without a stored name unless the request comes from the panel's opener.
const char* const kVoiceNames[] = {"SendCQ", "SendTU", "SendCTY1", "SendCTY2", "SendQRZ", "SendQSY"};
// Indexed with the message number less one: message 1 sends "21", message 4 sends "39".
// bbRecordClick and bbPlayClick check for 1 to 4 before they index.
const char* const kMessageKeys[] = {"21", "31", "35", "39"};  // M1 .. M4
// The same code opens a recording in bbRecordClick and ends a recording or a playback in
// bbStopClick.
const char* const kRecordKey = "37";

// The parent owns the button. With autoDefault off, Enter pressed in a field of a Qt dialog does
// not click it, so typing a frequency cannot trigger Record or Apply by accident.
QPushButton* Button(QWidget* parent, const std::string& name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(ToQString(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox* List(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const std::string& item : items) c->addItem(ToQString(item));
    return c;
}

// The match is exact and case-sensitive. A text the list lacks gives index -1, which empties the
// box, and Store then reads "" back from it.
void Select(QComboBox* box, const std::string& text) { box->setCurrentIndex(box->findText(ToQString(text))); }

// Walks the whole group without stopping, so the last of several equal captions would win. No
// match leaves -1, which deselects the group; Chosen turns that back into "".
void SelectItem(radiodriver::TRadioGroupBox* group, const std::string& text) {
    int index = -1;
    for (int i = 0; i < group->Count(); ++i)
        if (group->ItemText(i) == text) index = i;
    group->SetItemIndex(index);
}

std::string Chosen(const radiodriver::TRadioGroupBox* group) {
    return group->ItemIndex() < 0 ? "" : group->ItemText(group->ItemIndex());
}

// Both ends are included when the step lands on them: Numbers(10, 100, 10) gives ten items, "10"
// to "100". The step must be positive, or the loop would not advance towards its end.
std::vector<std::string> Numbers(int from, int to, int step) {
    std::vector<std::string> items;
    for (int n = from; n <= to; n += step) items.push_back(std::to_string(n));
    return items;
}

}  // namespace

// ---- tab-stop list ----

TTabStopListBox::TTabStopListBox(QWidget* parent) : QListWidget(parent) {
    // The view may start drags and take drops, but the overrides below decide what is accepted and
    // do the move themselves.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// The target row is counted after the line has been taken out, so the line ends exactly at `to`.
// With A B C D, MoveLine(0, 2) takes A, leaving B C D, and inserts it at 2: B C A D. Moving the
// item itself keeps its text, flags and check mark.
void TTabStopListBox::MoveLine(int from, int to) {
    // Both rows must exist before anything is taken out; otherwise takeItem would return null, or
    // a line would already be gone when the insert fails.
    if (from < 0 || to < 0 || from >= count() || to >= count()) return;
    QListWidgetItem* line = takeItem(from);
    insertItem(to, line);
    // The selection follows the moved line, not the line that slid into its old row.
    setCurrentRow(to);
}

// The row under the left button is noted before the base class handles the press, since the base
// class is what may turn it into a drag. A press on empty space stores -1, and dropEvent then
// refuses the drop.
void TTabStopListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) DragIndex = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
}

// Only a drag that began in this same list is taken. Lines from another list or program are
// refused here, in the move handler and again on the drop.
void TTabStopListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this) event->acceptProposedAction();
    else event->ignore();
}

void TTabStopListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == this) event->acceptProposedAction();
    else event->ignore();
}

void TTabStopListBox::dropEvent(QDropEvent* event) {
    // Below the last line there is no item, so indexAt gives an invalid index whose row is -1, and
    // the drop is ignored.
    const int target = indexAt(event->position().toPoint()).row();
    if (event->source() != this || target < 0 || DragIndex < 0) {
        event->ignore();
        return;
    }
    MoveLine(DragIndex, target);
    // Cleared so that a later drop cannot reuse this row; each move needs a new press.
    DragIndex = -1;
    // The move is done here; the view must not remove the dragged line as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// ---- the dialog ----

TfmSetTabs::TfmSetTabs(QWidget* parent) : TForm(parent) {
    // The constructor only builds and wires the controls. Values come later through Fill, and what
    // depends on the radio is set in FormActivate.
    setObjectName("fmSetTabs");
    setWindowTitle("Configure");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(565, 677);

    rgHoldTime = new radiodriver::TRadioGroupBox("Hold Time (ms)", {"250", "500", "750", "1000"}, 4, this);
    rgHoldTime->setObjectName("rgHoldTime");
    gbPageFreq = new QGroupBox("  Page Up/Down  ", this);
    gbPageFreq->setObjectName("gbPageFreq");
    cbPage = List(gbPageFreq, "cbPage", {"Next Band", "3 KHz", "5 KHz", "10 KHz", "15 KHz", "20 KHz"});
    (new QVBoxLayout(gbPageFreq))->addWidget(cbPage);
    rgRitIncrement = new radiodriver::TRadioGroupBox(
        "  RIT Increments (Hz)  ", {"1", "5", "10", "25", "50", "75", "100", "150", "200"}, 9, this);
    rgRitIncrement->setObjectName("rgRitIncrement");
    rgRitIncrement->setToolTip("Each press of assigned key moves RIT by this amount");
    // Index 4 is "50" in the list above, the same choice Fill falls back to.
    rgRitIncrement->SetItemIndex(4);

    // Voice keyer: four messages with record, stop and play; the county's phonetics beside them.
    gbVoiceKeyer = new QGroupBox("  Voice Keyer Configuration  ", this);
    gbVoiceKeyer->setObjectName("gbVoiceKeyer");
    auto* voice = new QGridLayout(gbVoiceKeyer);
    voice->addWidget(new QLabel("Record  Stop     Play", gbVoiceKeyer), 0, 2, 1, 3);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        voice->addWidget(new QLabel(ToQString("Msg M" + n), gbVoiceKeyer), i + 1, 0);
        // The helper takes a fixed name, so the numbered object name is set on the next line from
        // a string built here.
        cbVoiceMsg[i] = List(gbVoiceKeyer, "", {std::begin(kVoiceNames), std::end(kVoiceNames)});
        cbVoiceMsg[i]->setObjectName(ToQString("cbVoiceMsg" + n));
        voice->addWidget(cbVoiceMsg[i], i + 1, 1);
        bbRecord[i] = Button(gbVoiceKeyer, "bbRecordM" + n, "\u25CF");
        bbStop[i] = Button(gbVoiceKeyer, "bbStopM" + n, "\u25A0");
        bbPlay[i] = Button(gbVoiceKeyer, "bbPlayM" + n, "\u25B6");
        for (QPushButton* b : {bbRecord[i], bbStop[i], bbPlay[i]}) b->setFixedWidth(36);
        voice->addWidget(bbRecord[i], i + 1, 2);
        voice->addWidget(bbStop[i], i + 1, 3);
        voice->addWidget(bbPlay[i], i + 1, 4);
        // The index is captured by value because the loop variable is gone when the click arrives.
        // The handlers count messages from 1, hence i + 1.
        connect(bbRecord[i], &QPushButton::clicked, this, [this, i] { bbRecordClick(i + 1); });
        // Stop needs no message number: the radio gets one code whichever message is running.
        connect(bbStop[i], &QPushButton::clicked, this, [this] { bbStopClick(); });
        connect(bbPlay[i], &QPushButton::clicked, this, [this, i] { bbPlayClick(i + 1); });
    }
    voice->addWidget(new QLabel("Status:", gbVoiceKeyer), 5, 0);
    ebVoiceMsgStatus = new QLineEdit(gbVoiceKeyer);
    ebVoiceMsgStatus->setObjectName("ebVoiceMsgStatus");
    ebVoiceMsgStatus->setReadOnly(true);
    voice->addWidget(ebVoiceMsgStatus, 5, 1, 1, 4);
    gbCountyPhonetics = new QGroupBox("  County Phonetics  ", gbVoiceKeyer);
    gbCountyPhonetics->setObjectName("gbCountyPhonetics");
    pnCountyName = new QLabel(gbCountyPhonetics);
    pnCountyName->setObjectName("pnCountyName");
    lbPhonetics = new QListWidget(gbCountyPhonetics);
    lbPhonetics->setObjectName("lbPhonetics");
    auto* county = new QVBoxLayout(gbCountyPhonetics);
    county->addWidget(pnCountyName);
    county->addWidget(lbPhonetics);
    voice->addWidget(gbCountyPhonetics, 0, 5, 6, 1);

    gbMisc = new QGroupBox("  Miscellaneous Settings  ", this);
    gbMisc->setObjectName("gbMisc");
    ckbMaintainMode = new QCheckBox("Maintain mode on band changes", gbMisc);
    ckbMaintainMode->setObjectName("ckbMaintainMode");
    ckbCWTune = new QCheckBox("CW Tuning Aid Always on in CW", gbMisc);
    ckbCWTune->setObjectName("ckbCWTune");
    // "5" does not fit the even steps of ten, so it is put in front of 10 to 100, which makes
    // eleven choices.
    cbWatts = List(gbMisc, "cbWatts", [] {
        std::vector<std::string> items = {"5"};
        for (const std::string& n : Numbers(10, 100, 10)) items.push_back(n);
        return items;
    }());
    cbTimeOut = List(gbMisc, "cbTimeOut", Numbers(1, 10, 1));
    auto* misc = new QVBoxLayout(gbMisc);
    misc->addWidget(ckbMaintainMode);
    misc->addWidget(ckbCWTune);
    auto* tune = new QHBoxLayout;
    tune->addWidget(new QLabel("When tuning/checking SWR reduce pwr to", gbMisc));
    tune->addWidget(cbWatts);
    tune->addWidget(new QLabel("watts and timeout after", gbMisc));
    tune->addWidget(cbTimeOut);
    tune->addWidget(new QLabel("secs", gbMisc));
    tune->addStretch();
    misc->addLayout(tune);

    gbPreferredPower = new QGroupBox("  Preferred Power Settings  ", this);
    gbPreferredPower->setObjectName("gbPreferredPower");
    // Row 0 and column 0 are ordinary cells that serve as headings, since the table's own headers
    // are hidden. The watts therefore sit in rows 1 to 2 and columns 1 to 8, the ranges Fill and
    // Store use with an offset of one.
    sgPrefPower = new QTableWidget(3, 9, gbPreferredPower);
    sgPrefPower->setObjectName("sgPrefPower");
    sgPrefPower->setToolTip("Blanks will be treated as zeros");
    sgPrefPower->horizontalHeader()->hide();
    sgPrefPower->verticalHeader()->hide();
    const char* const header[] = {"Ant/Mode", "LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"};
    for (int col = 0; col < 9; ++col) sgPrefPower->setItem(0, col, new QTableWidgetItem(header[col]));
    sgPrefPower->setItem(1, 0, new QTableWidgetItem("Antenna 1"));
    sgPrefPower->setItem(2, 0, new QTableWidgetItem("Antenna 2"));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 9; ++col) {
            // Every cell must have an item: Fill and Store call item(row, col) and use the result
            // without a null check.
            if (!sgPrefPower->item(row, col)) sgPrefPower->setItem(row, col, new QTableWidgetItem);
            // The headers are fixed; only the watts are edited.
            if (row == 0 || col == 0) sgPrefPower->item(row, col)->setFlags(Qt::ItemIsEnabled);
        }
    {
        // Mode columns share the width; the first column takes what is left.
        const int gridWidth = 513, first = 77;
        // Whole-number arithmetic: (513 - 77 - 2) / 9 is 48, less 1 gives 47 for each mode column.
        // The first column then gets 77 + 513 - (77 + 8 * 47) - 15 = 122, so all nine add up to
        // 498, which is 15 less than the grid width.
        const int w = (gridWidth - first - 2) / 9 - 1;
        for (int col = 1; col < 9; ++col) sgPrefPower->setColumnWidth(col, w);
        sgPrefPower->setColumnWidth(0, first + gridWidth - (first + 8 * w) - 15);
        sgPrefPower->setFixedHeight(3 * sgPrefPower->rowHeight(0) + 4);
    }
    ckbEnablePrefPower = new QCheckBox("Enable Preferred Power Settings", gbPreferredPower);
    ckbEnablePrefPower->setObjectName("ckbEnablePrefPower");
    auto* power = new QVBoxLayout(gbPreferredPower);
    power->addWidget(sgPrefPower);
    power->addWidget(ckbEnablePrefPower);

    // Quick memories: ten rows in a scroll box, each a panel of six controls in one order.
    gbQMems = new QGroupBox("Quick Memories", this);
    gbQMems->setObjectName("gbQMems");
    lblHeader = new QLabel("Mem   Label  VFO-A (KHz) VFO-B (KHz )  Mode         Antenna", gbQMems);
    lblHeader->setObjectName("lblHeader");
    lblHeader->setAutoFillBackground(true);
    SetLook(lblHeader, "background-color: yellow;");
    sbQMems = new QScrollArea(gbQMems);
    sbQMems->setObjectName("sbQMems");
    auto* rows = new QWidget;
    auto* rowLayout = new QVBoxLayout(rows);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    for (int key = 0; key < 10; ++key) {
        // Rows are appended in key order, so QMemRows[i] holds key i. Store relies on this order
        // when it writes entry i, while Fill looks a row up by its key text.
        TQMemRow row{};
        row.Panel = new QWidget(rows);
        row.Panel->setObjectName(ToQString("pnQMem" + std::to_string(key)));
        row.Panel->setProperty("Tag", key);
        auto* line = new QHBoxLayout(row.Panel);
        line->setContentsMargins(2, 1, 2, 1);
        // This text is what Fill compares with the first cell of a stored memory; it is read-only
        // so the keys stay unique.
        row.Key = new QLineEdit(ToQString(std::to_string(key)), row.Panel);
        row.Key->setReadOnly(true);
        row.Key->setFixedWidth(28);
        row.Label = new QLineEdit(row.Panel);
        // QLineEdit also cuts text set by the program, so a stored label of more than five
        // characters shows, and is stored again, as its first five.
        row.Label->setMaxLength(5);
        row.Label->setFixedWidth(50);
        row.FreqA = new QLineEdit(row.Panel);
        row.FreqB = new QLineEdit(row.Panel);
        row.FreqA->setFixedWidth(70);
        row.FreqB->setFixedWidth(70);
        row.Mode = List(row.Panel, "", {"LSB", "USB", "CW", "FM", "AM", "DATA", "CW-REV", "DATA-REV"});
        row.Antenna = List(row.Panel, "", {"1", "2"});
        for (QWidget* w : std::initializer_list<QWidget*>{row.Key, row.Label, row.FreqA, row.FreqB, row.Mode, row.Antenna})
            line->addWidget(w);
        rowLayout->addWidget(row.Panel);
        QMemRows.push_back(row);
    }
    // The container was made without a parent; setWidget hands it to the scroll area, which
    // deletes it. Its layout and rows are in place before this call, as QScrollArea expects.
    sbQMems->setWidget(rows);
    sbQMems->setWidgetResizable(true);
    sbQMems->setMinimumHeight(160);
    auto* qmems = new QVBoxLayout(gbQMems);
    qmems->addWidget(lblHeader);
    qmems->addWidget(sbQMems);
    qmems->addWidget(new QLabel("Independent A/B bands are not currently supported. ", gbQMems));

    gbSetTabs = new QGroupBox("  Set Tabs   ", this);
    gbSetTabs->setObjectName("gbSetTabs");
    cklbTabs = new TTabStopListBox(gbSetTabs);
    cklbTabs->setObjectName("cklbTabs");
    (new QVBoxLayout(gbSetTabs))->addWidget(cklbTabs);

    bnApply = Button(this, "bnApply", "Apply");
    bnCancel = Button(this, "bnCancel", "Cancel");
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    // Cancel closes without touching Applied and without calling Store, so the edits stay in the
    // controls only.
    connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });

    // A column of the settings and, last, the closing buttons: on a screen lower than the settings
    // they scroll and Apply stays in view.
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(rgHoldTime, 1);
    top->addWidget(gbPageFreq);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(rgRitIncrement, 1, 0, 1, 2);
    grid->addWidget(gbVoiceKeyer, 2, 0, 1, 2);
    grid->addWidget(gbMisc, 3, 0, 1, 2);
    grid->addWidget(gbPreferredPower, 4, 0, 1, 2);
    grid->addWidget(gbQMems, 5, 0);
    grid->addWidget(gbSetTabs, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnApply);
    buttons->addWidget(bnCancel);
    column->addLayout(buttons);
    // The two stretches show in the last row, where the quick memories get three parts of the
    // width and the tab list one. The other rows span both columns.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
}

// Copies the request into the controls. It should run before Store, because a box without a match
// is emptied and Store writes back whatever the controls show.
void TfmSetTabs::Fill(const TConfigRequest& c) {
    ckbMaintainMode->setChecked(c.MaintainMode);
    ckbCWTune->setChecked(c.CwTune);
    ckbEnablePrefPower->setChecked(c.PrefPowerEnabled);
    SelectItem(rgHoldTime, c.HoldTime);
    SelectItem(rgRitIncrement, c.RitIncrement);
    // A step never set, or one the list lacks, shows 50 Hz.
    if (!c.PanelOpener && (rgRitIncrement->ItemIndex() < 0 || c.RitIncrement == "0")) rgRitIncrement->SetItemIndex(4);
    // Nine characters are exactly the length of "Next Band", the longest choice, so anything after
    // that in the stored text does not spoil the match.
    Select(cbPage, c.PageStep.substr(0, 9));
    // Emptied first so that a second Fill does not add the lines again. The order of the request
    // becomes the order of the lines, which the operator can then drag.
    cklbTabs->clear();
    for (const auto& [caption, checked] : c.TabStops) {
        auto* line = new QListWidgetItem(ToQString(caption), cklbTabs);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Each stored memory goes to the row with the same key, whatever its position in the request.
    // A row whose key does not occur keeps its present contents, and for a repeated key the last
    // entry wins.
    for (const auto& cells : c.QuickMemories)
        for (TQMemRow& row : QMemRows)
            if (SameText(FromQString(row.Key->text()), cells[0])) {
                row.Label->setText(ToQString(cells[1]));
                row.FreqA->setText(ToQString(cells[2]));
                row.FreqB->setText(ToQString(cells[3]));
                Select(row.Mode, cells[4]);
                Select(row.Antenna, cells[5]);
            }
    Select(cbWatts, c.TuneWatts);
    Select(cbTimeOut, c.TuneTime);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 8; ++col)
            sgPrefPower->item(row, col)->setText(ToQString(c.PrefPowers[row - 1][col - 1]));
    // The panel's opener takes the voice names only when all four are there, without a first-item default.
    const bool allNames = std::none_of(c.VoiceIds.begin(), c.VoiceIds.end(), [](const std::string& n) { return n.empty(); });
    // From the panel's opener the boxes change only if all four names are filled in. From
    // elsewhere each box is first set to "SendCQ" and then to its stored name, so an empty name
    // leaves the default.
    for (int i = 0; i < 4; ++i) {
        if (c.PanelOpener && !allNames) continue;
        if (!c.PanelOpener) cbVoiceMsg[i]->setCurrentIndex(0);
        if (!c.VoiceIds[i].empty()) Select(cbVoiceMsg[i], c.VoiceIds[i]);
    }
}

// The reverse of Fill. It reads the controls as they stand and checks no values, so frequencies
// and watts go out as typed, blanks included.
void TfmSetTabs::Store(TConfigRequest& c) const {
    c.HoldTime = Chosen(rgHoldTime);
    c.RitIncrement = Chosen(rgRitIncrement);
    c.PageStep = FromQString(cbPage->currentText());
    c.MaintainMode = ckbMaintainMode->isChecked();
    c.CwTune = ckbCWTune->isChecked();
    c.PrefPowerEnabled = ckbEnablePrefPower->isChecked();
    // The list is rebuilt from the rows from top to bottom, which is how a dragged order gets into
    // the request.
    c.TabStops.clear();
    for (int i = 0; i < cklbTabs->count(); ++i)
        c.TabStops.emplace_back(FromQString(cklbTabs->item(i)->text()), cklbTabs->item(i)->checkState() == Qt::Checked);
    // The smaller of the two sizes limits the loop, so neither side is read or written past its
    // end. Entries are replaced by position, key included, so afterwards entry i carries key i.
    for (size_t i = 0; i < QMemRows.size() && i < c.QuickMemories.size(); ++i) {
        const TQMemRow& row = QMemRows[i];
        c.QuickMemories[i] = {FromQString(row.Key->text()),   FromQString(row.Label->text()),
                              FromQString(row.FreqA->text()), FromQString(row.FreqB->text()),
                              FromQString(row.Mode->currentText()), FromQString(row.Antenna->currentText())};
    }
    c.TuneWatts = FromQString(cbWatts->currentText());
    c.TuneTime = FromQString(cbTimeOut->currentText());
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 8; ++col) c.PrefPowers[row - 1][col - 1] = FromQString(sgPrefPower->item(row, col)->text());
    // The result is cut to ten characters; the longest name in the list, "SendCTY1", has eight and
    // passes whole.
    for (int i = 0; i < 4; ++i) c.VoiceIds[i] = Trim(FromQString(cbVoiceMsg[i]->currentText())).substr(0, 10);
}

void TfmSetTabs::bnApplyClick() {
    // Set before the close so that the flag is already true when the form's result is delivered.
    // The request is not written here; that is left to Store.
    Applied = true;
    CloseWithResult(mrOk);
}

// Puts the recorder controls into their idle state and reads the county from the radio. Without a
// radio the status reads "NO DVR", the buttons are disabled and the county fields stay empty.
void TfmSetTabs::FormActivate() {
    Recording = false;
    Playing = false;
    const bool recorder = Radio && Radio->VoiceKeyerPresent;
    ebVoiceMsgStatus->setText(recorder ? "HAS DVR" : "NO DVR");
    EnableRecorderButtons(recorder);
    lbPhonetics->clear();
    pnCountyName->clear();
    if (!Radio) return;
    // The buffer starts as all zeros and the limit passed is one less than its size, which leaves
    // room for the closing zero. If nothing is written, the label is simply blank.
    char county[60] = "";
    Radio->CountyNameText(county, 59);
    pnCountyName->setText(ToQString(county));
    for (const std::string& word : Radio->CountyPhoneticsList()) lbPhonetics->addItem(ToQString(word));
}

// Switches all twelve buttons together. Record and Play call it with false and then enable the one
// Stop button they need, so that order matters.
void TfmSetTabs::EnableRecorderButtons(bool on) {
    for (int i = 0; i < 4; ++i) {
        bbRecord[i]->setEnabled(on);
        bbStop[i]->setEnabled(on);
        bbPlay[i]->setEnabled(on);
    }
}

void TfmSetTabs::TapSwitch(const std::string& code) {
    if (Radio) Radio->SendSwitch(false, code);
}

// Meant to be asked right after a switch code was sent, as it judges by the text the radio object
// holds at that moment. The first eight characters are compared without surrounding blanks, so "NO
// DVR  " matches. Without a radio the text is empty and the answer is false.
bool TfmSetTabs::DisplaySaysNoRecorder() {
    const std::string text = Radio ? Radio->VfoBDisplayText.substr(0, 8) : "";
    if (!SameText(Trim(text), "NO DVR")) return false;
    ebVoiceMsgStatus->setText(ToQString(text));
    return true;
}

// VOX is noted and turned off before the record code goes out. The message code follows only if
// the display does not report a missing recorder, and afterwards just this message's Stop button
// is live.
void TfmSetTabs::bbRecordClick(int n) {
    if (!Radio || n < 1 || n > 4) return;
    VoxWasOn = Radio->VoxB;
    Radio->SetVoxOff();
    TapSwitch(kRecordKey);
    if (DisplaySaysNoRecorder()) {
        // Without a recorder nothing was recorded: the operator's VOX comes back as it was.
        if (VoxWasOn) Radio->SetVoxOn();
        Recording = false;
        return;
    }
    // The record code and the message code are two separate switches; the pause keeps the second
    // from following directly on the first.
    radiodriver::CommandPause(250);
    TapSwitch(kMessageKeys[n - 1]);
    Recording = true;
    ebVoiceMsgStatus->setText(ToQString("Rec M" + std::to_string(n)));
    EnableRecorderButtons(false);
    bbStop[n - 1]->setEnabled(true);
}

// A playback or a recording in progress blocks a new one, even if the call does not come from a
// button. VOX is left alone here, unlike in bbRecordClick.
void TfmSetTabs::bbPlayClick(int n) {
    if (Playing || Recording || !Radio || n < 1 || n > 4) return;
    TapSwitch(kMessageKeys[n - 1]);
    if (DisplaySaysNoRecorder()) {
        Playing = false;
        return;
    }
    Playing = true;
    ebVoiceMsgStatus->setText(ToQString("Play M" + std::to_string(n)));
    EnableRecorderButtons(false);
    bbStop[n - 1]->setEnabled(true);
}

// Does nothing while idle, because the code it sends is also the one that starts a recording.
void TfmSetTabs::bbStopClick() {
    if (!(Recording || Playing) || !Radio) return;
    TapSwitch(kRecordKey);
    if (VoxWasOn) Radio->SetVoxOn();
    // Stopped: the next Record or Play starts afresh.
    Recording = false;
    Playing = false;
    // Cleared after VOX is restored; otherwise stopping a later playback would turn VOX on again
    // although playback never turned it off.
    VoxWasOn = false;
    EnableRecorderButtons(true);
}

}  // namespace brantor
