// The more-controls panel (see Moreunit.h).
#include "serialframe/driver/Moreunit.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "serialframe/driver/Driverdialogs.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Utilfcn.h"
#include "platform/ui/Look.h"

namespace radiodriver {

namespace {

const char* ColourName(TPanelColour colour) {
    switch (colour) {
    case TPanelColour::Red: return "red";
    case TPanelColour::Green: return "green";
    case TPanelColour::Lime: return "lime";
    }
    return "green";
}

const char* kEditIdle = "background-color: grey; color: yellow;";
const char* kEditTyping = "background-color: red; color: yellow;";

QPushButton* Glyph(QWidget* parent, const QString& name, const QString& glyph, const char* hint = nullptr) {
    auto* b = new QPushButton(glyph, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(36, 22);
    if (hint) b->setToolTip(hint);
    return b;
}

QFrame* Lamp(QWidget* parent, const QString& name, TPanelColour colour) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedSize(12, 12);
    SetLook(f, QString("background-color: %1; border: 1px solid black;").arg(ColourName(colour)));
    return f;
}

QLabel* StatePanel(QWidget* parent, const QString& name, const char* text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    SetLook(l, "background-color: green; color: yellow; font-weight: bold;");
    return l;
}

void Colour(QLabel* panel, TPanelColour colour) {
    SetLook(panel, QString("background-color: %1; color: yellow; font-weight: bold;").arg(ColourName(colour)));
}

QListWidget* YellowList(QWidget* parent, const QString& name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    SetLook(l, "background-color: grey; color: yellow; font-weight: bold;");
    l->setFixedWidth(72);
    return l;
}

}  // namespace

TVerticalLabel::TVerticalLabel(const QString& caption, QWidget* parent) : QWidget(parent), text(caption) {
    setFixedWidth(22);
    QFont font("Arial");
    font.setBold(true);
    font.setItalic(true);
    setMinimumHeight(QFontMetrics(font).horizontalAdvance(text) + 8);
}

void TVerticalLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font("Arial");
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(colour);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    // Upwards from the point that centres the text along the box.
    p.translate(4, height() - (height() - textWidth) / 2);
    p.rotate(-90);
    p.drawText(0, metrics.ascent(), text);
}

TfmMoreControls::TfmMoreControls(QWidget* parent) : TForm(parent), labelColour(Qt::gray) {
    setObjectName("fmMoreControls");
    setWindowTitle("More Radio Controls");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    vfoButtons_ = new QButtonGroup(this);
    vfoButtons_->setExclusive(true);
    BuildVfo(0);
    BuildVfo(1);
    rgFilterSelection = new TRadioGroupBox("  Filter Selection  ", {"300 Hz", "500 Hz", "2.4 KHz", "6.0 KHz"}, 4, this);
    rgFilterSelection->setObjectName("rgFilterSelection");
    rgFilterSelection->OnClick = [this] { rgFilterSelectionClick(); };
    rgFilterSelection->hide();
    // Form created: the first item of every list and of the filter group.
    rgFilterSelection->SetItemIndex(0);
    for (int vfo = 0; vfo < 2; ++vfo) {
        if (Modes(vfo)->count() > 0) Modes(vfo)->setCurrentRow(0);
        if (Presets(vfo)->count() > 0) Presets(vfo)->setCurrentRow(0);
    }
    rbVFOA->setChecked(true);
    skipNextVfoClick = true;
    ArrangeLayout();
}

TfmMoreControls::~TfmMoreControls() { Detach(); }

void TfmMoreControls::BuildVfo(int vfo) {
    const QString x = vfo == 0 ? "A" : "B";
    auto* group = new QFrame(this);
    group->setObjectName("pnVFO" + x);
    group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    group->setAutoFillBackground(true);
    SetLook(group, "QFrame#pnVFO" + x + " { background-color: navy; }");
    auto* label = new TVerticalLabel(vfo == 0 ? "VFO-A" : "VFO-B", group);
    auto* rcvXmit = new TVerticalLabel("Rcv/Xmit", group);
    label->colour = rcvXmit->colour = labelColour;
    QFrame* xmit = Lamp(group, "shXmit" + x, TPanelColour::Red);
    QFrame* rcv = Lamp(group, "shRcv" + x, TPanelColour::Lime);
    auto* vfoButton = new QRadioButton(group);
    vfoButton->setObjectName("rbVFO" + x);
    vfoButtons_->addButton(vfoButton, vfo);
    connect(vfoButton, &QRadioButton::toggled, this, [this, vfo](bool on) {
        if (on) rbVFOClick(vfo);
    });

    auto* freq = new QFrame(group);
    freq->setObjectName("pnFreq" + x);
    SetLook(freq, "QFrame#pnFreq" + x + " { background-color: navy; }");
    auto* lock = new QPushButton("Lock/Unlock", freq);
    lock->setObjectName("bnLock" + x);
    auto* split = new QPushButton("Split On/Off", freq);
    split->setObjectName("bnSplit" + x);
    for (QPushButton* b : {lock, split}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QLabel* lockPanel = StatePanel(freq, "pnLock" + x, "Unlocked");
    QLabel* splitPanel = StatePanel(freq, "pnSplit" + x, "Split: Off");
    QPushButton* toB = Glyph(freq, vfo == 0 ? "bbCopyAB" : "bbEqualizeABB", "A>B");
    QPushButton* toA = Glyph(freq, vfo == 0 ? "bbCopyBAA" : "bbCopyBA", "B>A");
    QPushButton* exchange = Glyph(freq, vfo == 0 ? "bbExchangeAB" : "bbExchangeABB", "A<>B");
    QPushButton* toMemory = Glyph(freq, "bbCopy" + x + "M", x + ">M");
    QPushButton* fromMemory = Glyph(freq, "bbCopyM" + x, "M>" + x);
    auto* edit = new QLineEdit("Idle ...", freq);
    edit->setObjectName("ebFreq" + x);
    QFont big = edit->font();
    big.setBold(true);
    big.setPixelSize(32);
    edit->setFont(big);
    SetLook(edit, kEditIdle);
    edit->setMinimumWidth(QFontMetrics(big).horizontalAdvance("000.000.000") + 12);
    edit->installEventFilter(this);
    auto* freqGrid = new QGridLayout(freq);
    freqGrid->setContentsMargins(2, 2, 2, 2);
    freqGrid->setSpacing(2);
    freqGrid->addWidget(lock, 0, 0, 1, 5);
    freqGrid->addWidget(split, 0, 5, 1, 5);
    freqGrid->addWidget(lockPanel, 1, 0, 1, 5);
    freqGrid->addWidget(splitPanel, 1, 5, 1, 5);
    QPushButton* copies[] = {toB, toA, exchange, toMemory, fromMemory};
    for (int i = 0; i < 5; ++i) freqGrid->addWidget(copies[i], 2, i * 2, 1, 2, Qt::AlignCenter);
    freqGrid->addWidget(edit, 3, 0, 1, 10);

    auto* mode = new QFrame(group);
    mode->setObjectName("pnMode" + x);
    SetLook(mode, "QFrame#pnMode" + x + " { background-color: grey; }");
    QListWidget* modes = YellowList(mode, "lbModes" + x);
    QPushButton* up = Glyph(mode, "bbUp" + x, "+1k", "Up 1KHz");
    QPushButton* down = Glyph(mode, "bbDown" + x, "-1k", "Down 1KHz");
    QPushButton* mhzUp = Glyph(mode, "bbMHzUp" + x, "+1M", "Up 1MHz");
    QPushButton* mhzDown = Glyph(mode, "bbMHzDown" + x, "-1M", "Down 1MHz");
    QPushButton* bandUp = Glyph(mode, "bbBandUp" + x, "Bd+", "Up One Band");
    QPushButton* bandDown = Glyph(mode, "bbBandDown" + x, "Bd-", "Down One Band");
    QPushButton* stepUp = Glyph(mode, "bbStepUp" + x, "St+");
    QPushButton* stepDown = Glyph(mode, "bbStepDown" + x, "St-");
    QListWidget* presetList = YellowList(mode, "lbFreq" + x);
    QPushButton* presetsUp = Glyph(mode, "bbPresetsUp" + x, "\u25B2", "Move up the preset list");
    QPushButton* presetsDown = Glyph(mode, "bbPresetsDown" + x, "\u25BC", "Move down the preset list");
    auto* modeGrid = new QGridLayout(mode);
    modeGrid->setContentsMargins(2, 2, 2, 2);
    modeGrid->setSpacing(2);
    modeGrid->addWidget(modes, 0, 0, 4, 1);
    QPushButton* steps[] = {up, down, mhzUp, mhzDown, bandUp, bandDown, stepUp, stepDown};
    for (int i = 0; i < 8; ++i) modeGrid->addWidget(steps[i], i / 2, 1 + i % 2);
    modeGrid->addWidget(presetList, 0, 3, 4, 1);
    modeGrid->addWidget(presetsUp, 0, 4);
    modeGrid->addWidget(presetsDown, 1, 4);
    QLineEdit* keySpeed = nullptr;
    if (vfo == 0) {
        keySpeed = new QLineEdit(mode);
        keySpeed->setObjectName("ebKeySpeed");
        keySpeed->setReadOnly(true);
        keySpeed->setFixedWidth(36);
        keySpeed->setToolTip("Keyer speed (WPM)");
        keySpeed->hide();
        modeGrid->addWidget(keySpeed, 3, 4);
    }

    auto* side = new QVBoxLayout;
    side->setSpacing(2);
    side->addWidget(vfoButton, 0, Qt::AlignHCenter);
    side->addWidget(rcv, 0, Qt::AlignHCenter);
    side->addWidget(xmit, 0, Qt::AlignHCenter);
    side->addWidget(rcvXmit, 1);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(3);
    row->addWidget(label);
    row->addLayout(side);
    row->addWidget(freq);
    row->addWidget(mode);
    group->adjustSize();
    group->setFixedSize(group->sizeHint());

    connect(lock, &QPushButton::clicked, this, [this, vfo] { bnLockClick(vfo); });
    connect(split, &QPushButton::clicked, this, [this, vfo] { bnSplitClick(vfo); });
    connect(toB, &QPushButton::clicked, this, [this] { if (panelRadio) panelRadio->CopyVfo(0, 1); });
    connect(toA, &QPushButton::clicked, this, [this] { if (panelRadio) panelRadio->CopyVfo(1, 0); });
    connect(exchange, &QPushButton::clicked, this, [this] { if (panelRadio) panelRadio->ExchangeVfos(); });
    connect(toMemory, &QPushButton::clicked, this, [this, vfo] { bbCopyToMemoryClick(vfo); });
    connect(fromMemory, &QPushButton::clicked, this, [this, vfo] { bbCopyFromMemoryClick(vfo); });
    connect(up, &QPushButton::clicked, this, [this, vfo] { bbStepClick(vfo, 1000); });
    connect(down, &QPushButton::clicked, this, [this, vfo] { bbStepClick(vfo, -1000); });
    connect(mhzUp, &QPushButton::clicked, this, [this, vfo] { bbStepClick(vfo, 1000000); });
    connect(mhzDown, &QPushButton::clicked, this, [this, vfo] { bbStepClick(vfo, -1000000); });
    connect(bandUp, &QPushButton::clicked, this, [this, vfo] { bbBandClick(vfo, true); });
    connect(bandDown, &QPushButton::clicked, this, [this, vfo] { bbBandClick(vfo, false); });
    // The driver's own step size; none in most drivers.
    connect(stepUp, &QPushButton::clicked, this, [this, vfo] {
        if (panelRadio && panelRadio->PanelStepHz()) bbStepClick(vfo, panelRadio->PanelStepHz());
    });
    connect(stepDown, &QPushButton::clicked, this, [this, vfo] {
        if (panelRadio && panelRadio->PanelStepHz()) bbStepClick(vfo, -panelRadio->PanelStepHz());
    });
    connect(modes, &QListWidget::itemClicked, this, [this, vfo] { lbModesClick(vfo); });
    connect(presetList, &QListWidget::itemClicked, this, [this, vfo] { lbFreqClick(vfo); });
    connect(presetsUp, &QPushButton::clicked, this, [this, vfo] { bbPresetsClick(vfo, true); });
    connect(presetsDown, &QPushButton::clicked, this, [this, vfo] { bbPresetsClick(vfo, false); });

    if (vfo == 0) {
        pnVFOA = group; pbVFOA = label; pbRcvXmitA = rcvXmit; shXmitA = xmit; shRcvA = rcv; rbVFOA = vfoButton;
        pnFreqA = freq; ebFreqA = edit; bnLockA = lock; pnLockA = lockPanel; bnSplitA = split; pnSplitA = splitPanel;
        bbCopyAB = toB; bbCopyBAA = toA; bbExchangeAB = exchange; bbCopyAM = toMemory; bbCopyMA = fromMemory;
        pnModeA = mode; lbModesA = modes; bbUpA = up; bbDownA = down; bbMHzUpA = mhzUp; bbMHzDownA = mhzDown;
        bbBandUpA = bandUp; bbBandDownA = bandDown; bbStepUpA = stepUp; bbStepDownA = stepDown; lbFreqA = presetList;
        bbPresetsUpA = presetsUp; bbPresetsDownA = presetsDown; ebKeySpeed = keySpeed;
    } else {
        pnVFOB = group; pbVFOB = label; pbRcvXmitB = rcvXmit; shXmitB = xmit; shRcvB = rcv; rbVFOB = vfoButton;
        pnFreqB = freq; ebFreqB = edit; bnLockB = lock; pnLockB = lockPanel; bnSplitB = split; pnSplitB = splitPanel;
        bbEqualizeABB = toB; bbCopyBA = toA; bbExchangeABB = exchange; bbCopyBM = toMemory; bbCopyMB = fromMemory;
        pnModeB = mode; lbModesB = modes; bbUpB = up; bbDownB = down; bbMHzUpB = mhzUp; bbMHzDownB = mhzDown;
        bbBandUpB = bandUp; bbBandDownB = bandDown; bbStepUpB = stepUp; bbStepDownB = stepDown; lbFreqB = presetList;
        bbPresetsUpB = presetsUp; bbPresetsDownB = presetsDown;
    }
}

void TfmMoreControls::Bind(TPanelVfos* vfos, TDriverRadio* radio) {
    panelRadio = vfos;
    driverRadio = radio;
    if (!vfos) return;
    vfos->BindPanel(this);
    const std::vector<std::string> filters = vfos->PanelFilterNames();
    if (!filters.empty()) {
        std::vector<std::string> cut;
        for (const std::string& name : filters) cut.push_back(name.substr(0, 9));
        rgFilterSelection->SetItems(cut);
    }
    const bool steps = vfos->PanelStepHz() != 0;
    for (QPushButton* b : {bbStepUpA, bbStepUpB}) b->setToolTip(steps ? "Up one frequency step" : "");
    for (QPushButton* b : {bbStepDownA, bbStepDownB}) b->setToolTip(steps ? "Down one frequency step" : "");
}

void TfmMoreControls::Detach() {
    if (panelRadio && panelRadio->view == this) panelRadio->view = nullptr;
    panelRadio = nullptr;
    driverRadio = nullptr;
}

void TfmMoreControls::ArrangeLayout() {
    const bool filterVisible = !rgFilterSelection->isHidden();
    const QRect a(3, 3, pnVFOA->width(), pnVFOA->height());
    QRect filter;
    QSize client;
    auto under = [&](const QRect& vfo) {
        filter = QRect(vfo.left(), vfo.top() + vfo.height() + 4, vfo.width() - 2, filterVisible ? 40 : 0);
    };
    switch (displayOption) {
    case 0:
        under(a);
        pnVFOA->setGeometry(a);
        pnVFOA->show();
        pnVFOB->setGeometry(a);
        pnVFOB->hide();
        client = QSize(a.width() + 6, filter.top() + filter.height() + 4);
        rgFilterSelection->SetColumns(4);
        break;
    case 1: {
        const QRect b(a.topLeft(), pnVFOB->size());
        pnVFOA->hide();
        pnVFOB->setGeometry(b);
        pnVFOB->show();
        under(b);
        client = QSize(b.width() + 6, filter.top() + filter.height() + 4);
        rgFilterSelection->SetColumns(4);
        break;
    }
    case 2: {
        filter = QRect(a.left() + a.width(), a.top(), filterVisible ? 100 : 0, a.height());
        const QRect b(filter.left() + filter.width(), a.top(), pnVFOB->width(), pnVFOB->height());
        pnVFOA->setGeometry(a);
        pnVFOB->setGeometry(b);
        pnVFOA->show();
        pnVFOB->show();
        client = QSize(b.left() + b.width() + 6, a.top() + a.height() + 4);
        rgFilterSelection->SetColumns(1);
        break;
    }
    case 3: {
        under(a);
        const QRect b(a.left(), filter.top() + filter.height() + 4, pnVFOB->width(), pnVFOB->height());
        pnVFOA->setGeometry(a);
        pnVFOB->setGeometry(b);
        pnVFOA->show();
        pnVFOB->show();
        client = QSize(a.width() + 6, b.top() + b.height() + 4);
        rgFilterSelection->SetColumns(4);
        break;
    }
    default:
        return;
    }
    rgFilterSelection->setGeometry(filter);
    setFixedSize(client);
}

// ---- what the radio shows ----

std::string TfmMoreControls::FrequencyText(int vfo) const { return FromQString(Edit(vfo)->text()); }

void TfmMoreControls::ShowFrequency(int vfo, const std::string& text) { Edit(vfo)->setText(ToQString(text)); }

void TfmMoreControls::FillModes(const std::vector<std::string>& names, int selected) {
    for (int vfo = 0; vfo < 2; ++vfo) {
        Modes(vfo)->clear();
        for (const std::string& name : names) Modes(vfo)->addItem(ToQString(name.substr(0, 9)));
        SelectMode(vfo, selected);
    }
}

int TfmMoreControls::ModeCount(int vfo) const { return Modes(vfo)->count(); }

void TfmMoreControls::SelectMode(int vfo, int index) {
    if (index >= 0 && index < Modes(vfo)->count()) Modes(vfo)->setCurrentRow(index);
}

void TfmMoreControls::ShowSplit(int vfo, const std::string& text, TPanelColour colour) {
    QLabel* panel = vfo == 0 ? pnSplitA : pnSplitB;
    if (!text.empty()) panel->setText(ToQString(text));
    Colour(panel, colour);
}

void TfmMoreControls::ShowLamps(int vfo, TPanelColour receive, TPanelColour transmit) {
    for (auto [lamp, colour] : {std::pair{vfo == 0 ? shRcvA : shRcvB, receive}, {vfo == 0 ? shXmitA : shXmitB, transmit}})
        SetLook(lamp, QString("background-color: %1; border: 1px solid black;").arg(ColourName(colour)));
}

void TfmMoreControls::CheckVfo(int vfo) { (vfo == 0 ? rbVFOA : rbVFOB)->setChecked(true); }

void TfmMoreControls::ShowLock(int vfo, bool locked) {
    QLabel* panel = vfo == 0 ? pnLockA : pnLockB;
    panel->setText(locked ? "Locked" : "Unlocked");
    Colour(panel, locked ? TPanelColour::Red : TPanelColour::Green);
}

void TfmMoreControls::EnableLocks(bool enabled) {
    bnLockA->setEnabled(enabled);
    bnLockB->setEnabled(enabled);
}

void TfmMoreControls::ShowKeySpeed(int wpm) {
    ebKeySpeed->setText(QString::number(wpm));
    ebKeySpeed->show();
}

// ---- form events ----

void TfmMoreControls::FormShow() {
    for (int vfo = 0; vfo < 2; ++vfo) {
        Presets(vfo)->clear();
        for (int i = 0; i < presets.Count(); ++i) Presets(vfo)->addItem(ToQString(presets.At(i)));
    }
    ArrangeLayout();
    if (!panelRadio || !driverRadio) return;
    // Both VFOs take the radio's current state, which tunes both of them to it.
    const int32_t hz = driverRadio->Frequency;
    const int mode = panelRadio->CurrentPanelMode();
    // A radio that has not reported yet is not tuned to 0 Hz.
    for (int vfo = 0; vfo < 2 && hz > 0; ++vfo) {
        panelRadio->SetPanelFrequency(vfo, hz);
        ShowFrequency(vfo, FormatFrequencyText(hz));
    }
    for (int vfo = 0; vfo < 2; ++vfo) {
        panelRadio->SetPanelMode(vfo, mode);
        SelectMode(vfo, mode);
    }
}

void TfmMoreControls::FormActivate() {
    if (panelRadio) setWindowTitle(ToQString("More Controls for " + panelRadio->GetModelDisplayName().substr(0, 19)));
    int chosen = -1;
    if (panelRadio)
        for (int i = 0; i < rgFilterSelection->Count(); ++i)
            if (rgFilterSelection->ItemText(i) == panelRadio->filterText) chosen = i;
    rgFilterSelection->SetItemIndex(chosen);
}

void TfmMoreControls::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    if (event->spontaneous()) return;
    skipNextVfoClick = true;
    if (panelRadio) panelRadio->panelShown = false;
}

void TfmMoreControls::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ebFreqA->hasFocus()) ebFreqEnter(0);
        else if (ebFreqB->hasFocus()) ebFreqEnter(1);
        return;
    }
    TForm::keyPressEvent(event);
}

bool TfmMoreControls::eventFilter(QObject* watched, QEvent* event) {
    for (int vfo = 0; vfo < 2; ++vfo) {
        if (watched != Edit(vfo)) continue;
        if (event->type() == QEvent::MouseButtonPress) ebFreqClick(vfo);
        if (event->type() == QEvent::FocusOut) {
            // Leaving the edit for another control, not the window losing the focus.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ebFreqExit(vfo);
        }
    }
    return TForm::eventFilter(watched, event);
}

// ---- handlers ----

void TfmMoreControls::ebFreqEnter(int vfo) { ebFreqExit(vfo); }

void TfmMoreControls::ebFreqClick(int vfo) {
    SetLook(Edit(vfo), kEditTyping);
    if (panelRadio) panelRadio->refreshEdit[vfo] = false;
}

void TfmMoreControls::ebFreqExit(int vfo) {
    if (panelRadio) {
        panelRadio->SetPanelFrequencyFromText(vfo, FrequencyText(vfo));
        panelRadio->refreshEdit[vfo] = true;
    }
    SetLook(Edit(vfo), kEditIdle);
}

void TfmMoreControls::bbStepClick(int vfo, int64_t step) {
    if (panelRadio) panelRadio->StepPanelFrequency(vfo, step);
}

void TfmMoreControls::bbBandClick(int vfo, bool up) {
    if (panelRadio) panelRadio->StepPanelBand(vfo, up);
}

void TfmMoreControls::lbModesClick(int vfo) {
    QListWidgetItem* item = Modes(vfo)->currentItem();
    if (panelRadio && item && item->isSelected()) panelRadio->SetPanelModeFromText(vfo, FromQString(item->text()));
}

void TfmMoreControls::lbFreqClick(int vfo) {
    QListWidgetItem* item = Presets(vfo)->currentItem();
    if (!panelRadio || !item) return;
    bool ok = false;
    const qlonglong khz = item->text().trimmed().toLongLong(&ok);
    if (!ok || khz * 1000 > INT32_MAX || khz * 1000 < INT32_MIN) return;
    const int32_t hz = static_cast<int32_t>(khz * 1000);
    panelRadio->SetPanelFrequency(vfo, hz);
    ShowFrequency(vfo, FormatFrequencyText(hz));
}

void TfmMoreControls::bbPresetsClick(int vfo, bool up) {
    QListWidget* list = Presets(vfo);
    const int n = list->count();
    if (n == 0) {
        if (panelRadio && panelRadio->ReportsEmptyPresets()) ShowMessage("No presets have been defined");
        return;
    }
    const int row = list->currentRow();
    list->setCurrentRow(up ? (row <= 0 ? n - 1 : row - 1) : (row < 0 || row >= n - 1 ? 0 : row + 1));
    lbFreqClick(vfo);
}

void TfmMoreControls::bbCopyToMemoryClick(int vfo) {
    QListWidgetItem* item = Modes(vfo)->currentItem();
    if (!panelRadio || !item || !item->isSelected()) return;
    panelRadio->AddMemory(TVFOMemory(FromQString(item->text()).substr(0, 4), panelRadio->panelFrequency[vfo] / 1000));
}

void TfmMoreControls::bbCopyFromMemoryClick(int vfo) {
    if (!panelRadio) return;
    TfmMemorySelection dialog(this);
    dialog.setWindowTitle(vfo == 0 ? "Memory to VFOA" : "Memory to VFOB");
    (vfo == 0 ? dialog.bbApplyMA : dialog.bbApplyMB)->show();
    dialog.memories = &panelRadio->PanelMemories();
    dialog.ShowModal();
    // Nothing chosen leaves the VFO as it is.
    if (panelRadio && dialog.selection.chosen)
        panelRadio->ApplyMemory(vfo, dialog.selection.chosenLabel.substr(0, 4), dialog.selection.chosenKhz * 1000);
}

void TfmMoreControls::bnLockClick(int vfo) {
    if (panelRadio) panelRadio->PanelLockClicked(vfo);
}

void TfmMoreControls::bnSplitClick(int vfo) {
    if (panelRadio) panelRadio->PanelSplitClicked(vfo);
}

void TfmMoreControls::rbVFOClick(int vfo) {
    if (panelRadio && !panelRadio->SkipsFirstVfoClick()) {
        panelRadio->PanelVfoTurnedOn(vfo);
        return;
    }
    if (skipNextVfoClick) skipNextVfoClick = false;
    else if (panelRadio) panelRadio->PanelVfoTurnedOn(vfo);
}

void TfmMoreControls::rgFilterSelectionClick() {
    const int index = rgFilterSelection->ItemIndex();
    if (panelRadio && index >= 0) panelRadio->PanelFilterChosen(rgFilterSelection->ItemText(index));
}

}  // namespace radiodriver
