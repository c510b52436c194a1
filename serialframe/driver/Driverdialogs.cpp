// The driver modules' memory selection, option dialog and about box (see Driverdialogs.h).
#include "serialframe/driver/Driverdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FileDialogs.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Utilfcn.h"

namespace radiodriver {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* ReadOnly(QWidget* parent, const char* name, const std::string& text) {
    auto* e = new QLineEdit(ToQString(text), parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

void Bold(QWidget* w, int pixels = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (pixels > 0) f.setPixelSize(pixels);
    w->setFont(f);
}

}  // namespace

// ---- radio group ----

TRadioGroupBox::TRadioGroupBox(const QString& caption, const std::vector<std::string>& items, int columns,
                               QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns) {
    new QGridLayout(this);
    SetItems(items);
}

void TRadioGroupBox::SetItems(const std::vector<std::string>& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (const std::string& item : items) {
        auto* b = new QRadioButton(ToQString(item), this);
        // Exclusive by hand: a group may be emptied and refilled, and "none chosen" must stay possible.
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, b] {
            for (QRadioButton* other : buttons_) other->setChecked(other == b);
            if (OnClick) OnClick();
        });
        buttons_.push_back(b);
    }
    Arrange();
}

void TRadioGroupBox::SetColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    Arrange();
}

void TRadioGroupBox::Arrange() {
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QRadioButton* b : buttons_) grid->removeWidget(b);
    const int n = static_cast<int>(buttons_.size());
    const int rows = columns_ < 1 ? n : (n + columns_ - 1) / columns_;
    // Items run down each column first, as a radio group lays them out.
    for (int i = 0; i < n; ++i)
        grid->addWidget(buttons_[static_cast<size_t>(i)], rows ? i % rows : 0, rows ? i / rows : 0);
}

int TRadioGroupBox::ItemIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void TRadioGroupBox::SetItemIndex(int index) {
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(static_cast<int>(i) == index);
}

std::string TRadioGroupBox::ItemText(int index) const {
    if (index < 0 || index >= Count()) return "";
    return FromQString(buttons_[static_cast<size_t>(index)]->text());
}

// ---- memory selection ----

TfmMemorySelection::TfmMemorySelection(QWidget* parent) : TForm(parent) {
    setObjectName("fmMemorySelection");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    lvMemory = new QTreeWidget(this);
    lvMemory->setObjectName("lvMemory");
    lvMemory->setColumnCount(2);
    lvMemory->setHeaderLabels({"Mode", "Frequency (KHz)"});
    lvMemory->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvMemory->setRootIsDecorated(false);
    lvMemory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMemory->setSelectionBehavior(QAbstractItemView::SelectRows);
    bbApplyMA = Button(this, "bbApplyMA", "Apply to VFO A");
    bbApplyMB = Button(this, "bbApplyMB", "Apply to VFO B");
    bnClose = Button(this, "bnClose", "Cancel");
    Bold(bnClose, 13);
    // The second apply button lies on the first; the caller shows the one it needs.
    bbApplyMA->hide();
    bbApplyMB->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbApplyMA);
    buttons->addWidget(bbApplyMB);
    buttons->addWidget(bnClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lvMemory, 1);
    all->addLayout(buttons);
    resize(162, 236);
    connect(bbApplyMA, &QPushButton::clicked, this, [this] { bbApplyClick(); });
    connect(bbApplyMB, &QPushButton::clicked, this, [this] { bbApplyClick(); });
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    connect(lvMemory, &QTreeWidget::itemDoubleClicked, this, [this] { lvMemoryDblClick(); });
}

void TfmMemorySelection::FormActivate() {
    selection.Activate(memories);
    lvMemory->clear();
    for (const auto& [label, khz] : selection.Rows()) {
        auto* item = new QTreeWidgetItem(lvMemory, {ToQString(label), ToQString(khz)});
        item->setTextAlignment(1, Qt::AlignRight);
    }
    lvMemory->setFocus();
    if (selection.InitialRow() >= 0) lvMemory->setCurrentItem(lvMemory->topLevelItem(selection.InitialRow()));
}

bool TfmMemorySelection::ChooseSelectedRow() {
    QTreeWidgetItem* item = lvMemory->currentItem();
    if (item == nullptr || !item->isSelected()) return false;
    return selection.Choose(lvMemory->indexOfTopLevelItem(item));
}

void TfmMemorySelection::bbApplyClick() {
    if (ChooseSelectedRow()) CloseWithResult(mrOk);
    else ShowMessage(TMemorySelection::NoSelectionMessage);
}

void TfmMemorySelection::lvMemoryDblClick() {
    if (ChooseSelectedRow()) CloseWithResult(mrOk);
}

void TfmMemorySelection::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && lvMemory->hasFocus()) {
        CloseWithResult(ChooseSelectedRow() ? mrOk : mrCancel);
        return;
    }
    TForm::keyPressEvent(event);
}

// ---- option dialog ----

TfmOptMsg::TfmOptMsg(bool withConfirmation, QWidget* parent) : TForm(parent) {
    setObjectName("fmOptMsg");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    rgOption = new TRadioGroupBox("  VFO Display Options  ",
                                  {"Show Only VFOA", "Show Only VFOB", "Show VFOA/B Horizontally",
                                   "Show VFOA/B Vertically"},
                                  1, this);
    rgOption->setObjectName("rgOption");
    gbFreqPresets = new QGroupBox("  Frequency Presets  ", this);
    gbFreqPresets->setObjectName("gbFreqPresets");
    Label1 = Label(gbFreqPresets, "Label1", "Enter KHz");
    ebPreset = new QLineEdit("14048", gbFreqPresets);
    ebPreset->setObjectName("ebPreset");
    bbAddPreset = Button(gbFreqPresets, "bbAddPreset", "Add");
    Bold(bbAddPreset);
    lbPresets = new QListWidget(gbFreqPresets);
    lbPresets->setObjectName("lbPresets");
    bnDelete = Button(gbFreqPresets, "bnDelete", "Delete Selection");
    Button1 = Button(gbFreqPresets, "Button1", "Delete All");
    bnLoad = Button(gbFreqPresets, "bnLoad", "Load from File");
    bnSave = Button(gbFreqPresets, "bnSave", "Save to File");
    ckbHide = new QCheckBox("Do not show these options again.", this);
    ckbHide->setObjectName("ckbHide");
    bnClose = Button(this, "bnClose", "Close");

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label1);
    entry->addWidget(ebPreset);
    entry->addWidget(bbAddPreset);
    auto* presetButtons = new QGridLayout;
    presetButtons->addWidget(bnDelete, 0, 0);
    presetButtons->addWidget(Button1, 0, 1);
    presetButtons->addWidget(bnLoad, 1, 0);
    presetButtons->addWidget(bnSave, 1, 1);
    auto* group = new QVBoxLayout(gbFreqPresets);
    group->addLayout(entry);
    group->addWidget(lbPresets, 1);
    group->addLayout(presetButtons);
    auto* closing = new QHBoxLayout;
    if (withConfirmation) {
        bnOk = Button(this, "bnOk", "Ok");
        bnCancel = Button(this, "bnCancel", "Cancel");
        closing->addWidget(bnOk);
        closing->addWidget(bnCancel);
        connect(bnOk, &QPushButton::clicked, this, [this] {
            confirmed = true;
            CloseWithResult(mrOk);
        });
        connect(bnCancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    }
    closing->addWidget(bnClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(rgOption);
    all->addWidget(gbFreqPresets, 1);
    all->addWidget(ckbHide);
    all->addLayout(closing);
    resize(243, 389);

    PickFile = [this](bool save, const std::string& start) {
        const TFileDialogRequest request{.Kind = save ? TFileDialogKind::Save : TFileDialogKind::Open,
                                         .StartFolder = start, .AskBeforeOverwrite = save};
        std::string path;
        return PromptForFile(this, request, path) ? path : std::string();
    };
    connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
    connect(bbAddPreset, &QPushButton::clicked, this, [this] { bbAddPresetClick(); });
    connect(bnDelete, &QPushButton::clicked, this, [this] { bnDeleteClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(bnLoad, &QPushButton::clicked, this, [this] { bnLoadClick(); });
    connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
}

void TfmOptMsg::SetPresets(const TFrequencyPresets& list) {
    presets = list;
    RefillPresets();
}

void TfmOptMsg::RefillPresets() {
    lbPresets->clear();
    for (int i = 0; i < presets.Count(); ++i) lbPresets->addItem(ToQString(presets.At(i)));
}

void TfmOptMsg::bbAddPresetClick() {
    presets.Add(FromQString(ebPreset->text()));
    RefillPresets();
}

void TfmOptMsg::bnDeleteClick() {
    const int row = lbPresets->currentRow();
    if (row < 0 || lbPresets->currentItem() == nullptr || !lbPresets->currentItem()->isSelected()) return;
    presets.Delete(row);
    RefillPresets();
}

void TfmOptMsg::Button1Click() {
    presets.Clear();
    RefillPresets();
}

void TfmOptMsg::bnLoadClick() {
    const std::string path = PickFile ? PickFile(false, directory) : "";
    if (path.empty()) return;
    if (!presets.LoadFromFile(path)) ShowMessage("Cannot open file \"" + path + "\"");
    RefillPresets();
}

void TfmOptMsg::bnSaveClick() {
    const std::string path = PickFile ? PickFile(true, directory) : "";
    if (path.empty()) return;
    if (!presets.SaveToFile(path)) ShowMessage("Cannot create file \"" + path + "\"");
}

// ---- about box ----

TfmAbout::TfmAbout(const TAboutContent& c, TDriverRadio* aboutRadio, QWidget* parent)
    : TForm(parent), radio(aboutRadio), directory(c.Directory.substr(0, 260)) {
    setObjectName("fmAbout");
    setWindowTitle("About the Radio");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* fields = new QWidget(this);
    lblRadioModel = Label(fields, "lblRadioModel", "Model");
    lblBaud = Label(fields, "lblBaud", "Baud");
    lblRadioDLL = Label(fields, "lblRadioDLL", "DLL File");
    lblData = Label(fields, "lblData", "Data");
    lblDLLVersion = Label(fields, "lblDLLVersion", "DLL Version");
    lblStopBits = Label(fields, "lblStopBits", "Stop Bits");
    lblDLLDate = Label(fields, "lblDLLDate", "DLL Date");
    lblParity = Label(fields, "lblParity", "Parity");
    ebRadioModel = ReadOnly(fields, "ebRadioModel", c.Model.substr(0, 19));
    ebBaudRate = ReadOnly(fields, "ebBaudRate", c.Baud);
    ebDLLFile = ReadOnly(fields, "ebDLLFile", c.DllFile);
    ebData = ReadOnly(fields, "ebData", c.Data);
    ebDLLVersion = ReadOnly(fields, "ebDLLVersion", c.DllVersion);
    ebStop = ReadOnly(fields, "ebStop", c.Stop);
    ebDLLDate = ReadOnly(fields, "ebDLLDate", c.DllDate);
    ebParity = ReadOnly(fields, "ebParity", c.Parity);
    ebWebSite = ReadOnly(fields, "ebWebSite", c.WebSite);
    ebManual = ReadOnly(fields, "ebManual", c.Manual);
    bnViewWeb = Button(fields, "bnViewWeb", "View Web Site");
    bnViewMan = Button(fields, "bnViewMan", "View Manual");
    bnTestModes = Button(fields, "bnTestModes", "Test Modes");
    cbModes = new QComboBox(fields);
    cbModes->setObjectName("cbModes");
    for (const std::string& mode : c.Modes) cbModes->addItem(ToQString(mode.substr(0, 6)));
    cbModes->setCurrentIndex(cbModes->count() > 0 ? 0 : -1);

    auto* grid = new QGridLayout(fields);
    const std::pair<QLabel*, QLineEdit*> left[] = {
        {lblRadioModel, ebRadioModel}, {lblRadioDLL, ebDLLFile}, {lblDLLVersion, ebDLLVersion}, {lblDLLDate, ebDLLDate}};
    const std::pair<QLabel*, QLineEdit*> right[] = {
        {lblBaud, ebBaudRate}, {lblData, ebData}, {lblStopBits, ebStop}, {lblParity, ebParity}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(left[row].first, row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(right[row].first, row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
    grid->addWidget(bnViewWeb, 4, 0);
    grid->addWidget(ebWebSite, 4, 1, 1, 3);
    grid->addWidget(bnViewMan, 5, 0);
    grid->addWidget(ebManual, 5, 1, 1, 3);
    int row = 6;
    if (c.HasRigAddress) {
        bnRigAddr = Label(fields, "bnRigAddr", "Rig Address");
        ebRigAddr = ReadOnly(fields, "ebRigAddr", c.RigAddress);
        grid->addWidget(bnRigAddr, row, 0);
        grid->addWidget(ebRigAddr, row, 1);
        ebRigAddr->installEventFilter(this);
        ++row;
    }
    grid->addWidget(bnTestModes, row, 0);
    grid->addWidget(cbModes, row, 1);
    const int width = 557;
    fields->setFixedWidth(width);
    fields->adjustSize();

    imAboutRadio = new QLabel;
    imAboutRadio->setObjectName("imAboutRadio");
    sbAboutRadio = new QScrollArea(this);
    sbAboutRadio->setObjectName("sbAboutRadio");
    sbAboutRadio->setFrameShape(QFrame::NoFrame);
    sbAboutRadio->setWidget(imAboutRadio);
    QPixmap picture;
    const int top = fields->height() + 4;
    const std::string found = c.PicturePath.empty() ? "" : FindFileCaseInsensitive(NormalizePath(c.PicturePath));
    if (!found.empty() && picture.load(ToQString(found))) {
        imAboutRadio->setPixmap(picture);
        imAboutRadio->resize(picture.size());
        // The picture in full, its box centred in the window.
        sbAboutRadio->setGeometry((width - picture.width()) / 2, top, picture.width() + 4, picture.height() + 4);
    } else {
        // A radio whose picture the installation lacks is still described, only without the picture.
        sbAboutRadio->setGeometry(0, top, width, 0);
    }
    setFixedSize(width, sbAboutRadio->geometry().top() + sbAboutRadio->height() + 20);

    connect(bnViewWeb, &QPushButton::clicked, this, [this] { bnViewWebClick(); });
    connect(bnViewMan, &QPushButton::clicked, this, [this] { bnViewManClick(); });
    connect(bnTestModes, &QPushButton::clicked, this, [this] { bnTestModesClick(); });
    ebWebSite->installEventFilter(this);
    ebManual->installEventFilter(this);
}

void TfmAbout::bnViewWebClick() { ShellOpen(AboutWebAddress(FromQString(ebWebSite->text()))); }

void TfmAbout::bnViewManClick() { OpenDocument(AboutManualPath(directory, FromQString(ebManual->text()))); }

void TfmAbout::bnTestModesClick() {
    const int index = cbModes->currentIndex();
    if (radio != nullptr && index >= 0) radio->ChangeMode(index);
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == ebWebSite || watched == ebManual || (ebRigAddr != nullptr && watched == ebRigAddr))) {
        bnViewWebClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

}  // namespace radiodriver
