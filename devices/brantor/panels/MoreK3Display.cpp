// The full K3 panel's display: the VFO readouts and indicators the radio writes, the meters, info and
// warning overlays, the half-second status timer that arranges the strips, and the timed SWR tune.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "serialframe/driver/Radiodriver.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

// Every use appends its own font size, so the string closes with a semicolon and the additions
// start with a space.
const QString WhiteBold = "color: white; font-weight: bold;";

// The S-meter scale under the meters overlay's bars.
class TSMeterScale : public TK3PaintBox {
public:
    TSMeterScale(QWidget* parent) : TK3PaintBox(parent, "pbSMtrNums", "", 8, QPoint(2, 2)) {}

protected:
    // The scale is drawn by hand to line up with the bars BuildOverlays creates. This widget sits
    // at x 20 in the meters panel, so tick i lands at panel x 22 + 14 * i, the middle of the 5
    // pixel bar that starts at 20 + 14 * i. Change the 14 pixel pitch in both places or the ticks
    // drift off the bars.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f("Courier New");
        f.setPointSize(8);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPoint(2, 12), "S1  3   5   7   9      20      40      60");
        p.drawLine(2, 19, 282, 19);
        p.drawLine(282, 19, 282, 20);
        for (int i = 0; i <= 20; ++i) {
            const int x = 2 + 14 * i;
            // Every fourth tick, from 0 to 20, is drawn 3 pixels wide and the ones between 1
            // pixel.
            p.setPen(QPen(Qt::black, i % 4 == 0 ? 3 : 1));
            p.drawLine(x, 19, x, 15);
        }
    }
};

}  // namespace

// Panel1 must already exist, since the display is its child. BuildOverlays copies pnFPanel's
// geometry and BuildValueBoxes connects to ebFreqA and ebFreqB, so both have to run after this
// method.
void TfmMoreK3::BuildDisplay() {
    pnFPanel = new QWidget(Panel1);
    pnFPanel->setObjectName("pnFPanel");
    pnFPanel->setGeometry(222, 22, 361, 97);
    // The style rule names the object, so the yellow applies to this panel and is not inherited by
    // the boxes inside it. WA_StyledBackground makes a plain QWidget paint its style sheet
    // background.
    SetLook(pnFPanel, "#pnFPanel { background: yellow; }");
    pnFPanel->setAttribute(Qt::WA_StyledBackground, true);

    ebFreqA = new QLineEdit("14.045.000", pnFPanel);
    ebFreqA->setObjectName("ebFreqA");
    QFont big = ebFreqA->font();
    big.setPixelSize(32);
    big.setBold(true);
    ebFreqA->setFont(big);
    SetLook(ebFreqA, "background: yellow;");
    // The editor stays hidden until pbFreqEnt is pressed, but it is in use all the time: a change
    // of its text is what updates the pbFreqA readout and the VFO A knob box.
    ebFreqA->hide();
    ebFreqB = new QLineEdit(pnFPanel);
    ebFreqB->setObjectName("ebFreqB");
    ebFreqB->hide();

    pbFreqA = Box(pnFPanel, "pbFreqA", "14.045.000", 32, QRect(30, 4, 212, 37));
    pbFreqB = Box(pnFPanel, "pbFreqB", "", 26, QRect(250, 8, 110, 33));
    pbVfoA = Box(pnFPanel, "pbVfoA", "A", 6, QRect(14, 6, 12, 12), true);
    pbVfoB = Box(pnFPanel, "pbVfoB", "B", 6, QRect(14, 24, 12, 12), true);
    pbTX = Box(pnFPanel, "pbTX", "TX", 6, QRect(2, 44, 18, 12));
    struct TIcon {
        TK3PaintBox** Field;
        const char *Name, *Text;
        int X, Y;
        bool Framed;
    };
    // Each row holds the address of a member pointer, which lets the loop below fill the members.
    // The addresses belong to this instance, so the table must not be made static.
    const TIcon icons[] = {
        {&pbLsb, "pbLsb", "LSB", 30, 44, false},      {&pbUsb, "pbUsb", "USB", 56, 44, false},
        {&pbCW, "pbCW", "CW", 82, 44, false},         {&pbData, "pbData", "DATA", 102, 44, false},
        {&pbRev, "pbRev", "REV", 132, 44, false},     {&pbAM, "pbAM", "AM", 158, 44, false},
        {&pbFM, "pbFM", "FM", 178, 44, false},        {&pbText, "pbText", "T", 198, 44, false},
        {&pbSubDisp, "pbSubDisp", "SUB", 212, 44, true}, {&pbSplit, "pbSplit", "SPLT", 244, 44, true},
        {&pbXitDisp, "pbXitDisp", "XIT", 280, 44, true}, {&pbRitDisp, "pbRitDisp", "RIT", 310, 44, true},
        {&pbAtuDisp, "pbAtuDisp", "ATU", 2, 62, false}, {&pbRXicon, "pbRXicon", "RX", 30, 62, false},
        {&pbANT2, "pbANT2", "ANT2", 52, 62, false},   {&pbPRE, "pbPRE", "PRE", 84, 62, false},
        {&pbATT, "pbATT", "ATT", 108, 62, false},     {&pbNBicon, "pbNBicon", "NB", 132, 62, false},
        {&pbNRicon, "pbNRicon", "NR", 152, 62, false}, {&pbAgcOff, "pbAgcOff", "AGC-O", 172, 62, false},
        {&pbVox, "pbVox", "VOX", 212, 62, false},      {&pbQsk, "pbQsk", "QSK", 236, 62, false},
        {&pbDualPB, "pbDualPB", "DPB", 260, 62, false}, {&pbBandWidth, "pbBandWidth", "", 284, 62, false},
    };
    // A framed icon is 30 pixels wide and a plain one 28. pbSubDisp at x 212 therefore ends just
    // short of pbSplit at 244; a new icon needs the same check against its right-hand neighbour.
    for (const TIcon& icon : icons) *icon.Field = Box(pnFPanel, icon.Name, icon.Text, 6, QRect(icon.X, icon.Y, icon.Framed ? 30 : 28, 14), icon.Framed);
    // The bandwidth box holds a longer text than the icons. Starting at 284, its 76 pixels end at
    // 360, inside the 361 pixel panel.
    pbBandWidth->resize(76, 14);
    // Shared spots: the radio shows one member of each group at a time.
    pbAgcFast = Box(pnFPanel, "pbAgcFast", "AGC-F", 6, pbAgcOff->geometry());
    pbAgcSlow = Box(pnFPanel, "pbAgcSlow", "AGC-S", 6, pbAgcOff->geometry());
    pbANT1 = Box(pnFPanel, "pbANT1", "ANT1", 6, pbANT2->geometry());
    // The flag is read when the box paints, not copied here, so whoever changes it must also ask
    // for a repaint, as ButtonRelease does after a RIT or XIT tap.
    pbRitDisp->PaintWhen = [this] { return radio_.RitOn.load(); };
    pbXitDisp->PaintWhen = [this] { return radio_.XitOn.load(); };
    pbMainSMValue = Box(pnFPanel, "pbMainSMValue", "", 15, QRect(250, 78, 110, 18));
    pbLinkVfos = Box(pnFPanel, "pbLinkVfos", "", 6, QRect(9, 12, 4, 40));
    pbLinkVfos->Bracket = true;
    pbLinkVfos->hide();

    auto picture = [this](const char* name, const char* text, QRect at) {
        return Caption(pnFPanel, name, text, at, "color: black; font-size: 7px;");
    };
    imTXAIndicator = picture("imTXAIndicator", "\u25C0", QRect(2, 6, 10, 12));
    imTXBIndicator = picture("imTXBIndicator", "\u25C0", QRect(2, 24, 10, 12));
    // The panel starts with the transmit arrow on VFO A, so the B arrow begins hidden.
    imTXBIndicator->hide();
    imLockVfoA = picture("imLockVfoA", "L", QRect(206, 6, 8, 12));
    imLockVfoB = picture("imLockVfoB", "L", QRect(350, 6, 8, 12));
    imCWT = picture("imCWT", "CWT", QRect(2, 80, 24, 12));
    imNTCH = picture("imNTCH", "NTCH", QRect(28, 80, 28, 12));
    imMANNOTCH = picture("imMANNOTCH", "MAN", QRect(58, 80, 24, 12));
    for (QLabel* l : {imLockVfoA, imLockVfoB, imCWT, imNTCH, imMANNOTCH}) l->hide();
}

// The overlays are siblings of pnFPanel on Panel1, and most cover the same rectangle. What the
// user sees therefore depends on which are shown and which was raised last, so code that shows one
// also raises it or hides its rivals. BuildDisplay has to run first because its geometry is copied
// here.
void TfmMoreK3::BuildOverlays() {
    pnMeters = new QWidget(Panel1);
    pnMeters->setObjectName("pnMeters");
    pnMeters->setGeometry(pnFPanel->geometry());
    SetLook(pnMeters, "#pnMeters { background: yellow; }");
    pnMeters->setAttribute(Qt::WA_StyledBackground, true);
    pbSMtrNums = new TSMeterScale(pnMeters);
    pbSMtrNums->setGeometry(20, 10, 290, 24);
    // The 21 bars are kept in MeterBars in left-to-right order, which the value callback below
    // relies on when it compares an index with a count.
    for (int i = 0; i <= 20; ++i) {
        auto* bar = new QLabel(pnMeters);
        bar->setObjectName(QString("shBar%1").arg(i));
        bar->setGeometry(20 + 14 * i, 40, 5, 15);
        SetLook(bar, "background: black;");
        bar->hide();
        MeterBars.push_back(bar);
    }
    pbSMValue = Box(pnMeters, "pbSMValue", "", 15, QRect(20, 62, 120, 20));
    // The radio gives the S-meter as a count of bars: bar i shows while i is below it.
    pbSMValue->OnValue = [this](int bars) {
        // A count of 5 shows bars 0 to 4 and hides the rest. Zero hides all of them, and a count
        // of 21 or more shows the full row without running past the list.
        for (int i = 0; i < static_cast<int>(MeterBars.size()); ++i) MeterBars[i]->setVisible(i < bars);
    };
    pnMeters->hide();

    pnInfo = new QWidget(Panel1);
    pnInfo->setObjectName("pnInfo");
    SetLook(pnInfo, "#pnInfo { background: yellow; }");
    pnInfo->setAttribute(Qt::WA_StyledBackground, true);
    pnInfo->setGeometry(pnFPanel->geometry());
    int row = 0;
    // Rows 0 to 2 fill the left column at y 4, 26 and 48. Rows 3 to 7 restart at y 4 in the right
    // column and end at y 92. The order of this list must match names below, since one counter
    // indexes both.
    for (QLabel** label : {&lblAutoInfo, &lblCmdMode, &lblOptions, &lblMCUFW, &lblDSPFW, &lblAuxDSPFW, &lblDVRFW,
                           &lblFPanFW}) {
        static const char* names[] = {"lblAutoInfo", "lblCmdMode", "lblOptions", "lblMCUFW",
                                      "lblDSPFW",    "lblAuxDSPFW", "lblDVRFW",  "lblFPanFW"};
        *label = new QLabel(pnInfo);
        (*label)->setObjectName(names[row]);
        (*label)->setGeometry(row < 3 ? 4 : 180, 4 + 22 * (row < 3 ? row : row - 3), row < 3 ? 174 : 170, 18);
        ++row;
    }
    lblOptions->setWordWrap(true);
    // The options text wraps, so its label is made 44 pixels tall. That works because it is the
    // last one in the left column, with nothing beneath it to cover.
    lblOptions->setGeometry(4, 48, 174, 44);
    bnHideInfo = new QPushButton("X", pnInfo);
    bnHideInfo->setObjectName("bnHideInfo");
    bnHideInfo->setGeometry(340, 2, 18, 18);
    // Hiding pnInfo is enough to close it: InfoClick raises it over the display without hiding
    // what lies underneath.
    connect(bnHideInfo, &QPushButton::clicked, pnInfo, &QWidget::hide);
    pnInfo->hide();

    pnWarning = new QWidget(Panel1);
    pnWarning->setObjectName("pnWarning");
    pnWarning->setAttribute(Qt::WA_StyledBackground, true);
    // The warning is 113 pixels tall against the display's 97, because its buttons reach down to y
    // 102.
    pnWarning->setGeometry(222, 22, 361, 113);
    lblWarnMsg = Caption(pnWarning, "lblWarnMsg", "", QRect(4, 8, 353, 30), WhiteBold + " font-size: 16px;");
    lblWarnMsg2 = Caption(pnWarning, "lblWarnMsg2", "", QRect(4, 40, 353, 24), WhiteBold + " font-size: 13px;");
    bnWarningContinue = new QPushButton("Continue", pnWarning);
    bnWarningContinue->setObjectName("bnWarningContinue");
    bnWarningContinue->setGeometry(80, 76, 90, 26);
    bnWarningCancel = new QPushButton("Cancel", pnWarning);
    bnWarningCancel->setObjectName("bnWarningCancel");
    bnWarningCancel->setGeometry(190, 76, 90, 26);
    connect(bnWarningContinue, &QPushButton::clicked, this, [this] { WarningContinue(); });
    connect(bnWarningCancel, &QPushButton::clicked, this, [this] { WarningCancel(); });
    pnWarning->hide();

    pnRadioTimedOut = new QWidget(Panel1);
    pnRadioTimedOut->setObjectName("pnRadioTimedOut");
    SetLook(pnRadioTimedOut, "#pnRadioTimedOut { background: red; }");
    pnRadioTimedOut->setAttribute(Qt::WA_StyledBackground, true);
    pnRadioTimedOut->setGeometry(8, 5, 169, 289);
    int y = 10;
    // The lines sit 40 pixels apart, from y 10 to y 170, so the last one ends at 202 and clears
    // the Retry button at 230.
    for (const char* text : {"Radio is Not", "Responding", "Check Power", "and", "Comm Link"}) {
        Caption(pnRadioTimedOut, "", text, QRect(0, y, 169, 32), WhiteBold + " font-size: 24px;");
        y += 40;
    }
    bnRetry = new QPushButton("Retry", pnRadioTimedOut);
    bnRetry->setObjectName("bnRetry");
    bnRetry->setGeometry(45, 230, 80, 28);
    connect(bnRetry, &QPushButton::clicked, this, [this] { RetryClick(); });
    pnRadioTimedOut->hide();
}

// ---- the status timer ----

void TfmMoreK3::TestModeTimer() {
    // ArrangeAreas shows or hides the keyboard and log strips itself, so the visibility tests
    // further down see its result from this same pass and not the state left by the previous tick.
    ArrangeAreas(radio_.MessageLayoutCode, radio_.LogLayoutCode);
    UpdateMessageHints();
    // A visible warning also works as a latch. This block shows pnWarning, so later ticks skip it
    // until Retry hides the overlay again. The power-off question and its closing notice hold the
    // alarm back in the same way. isVisibleTo asks about the state within Panel1, so the answer
    // holds even while the whole window is hidden.
    if (!radio_.TerminalMode() && !pnWarning->isVisibleTo(Panel1) && radio_.SecondsSinceLastReply() > 15) {
        // The question and its buttons are hidden because pnWarning serves here as a plain yellow
        // cover for the display, while the red pnRadioTimedOut carries the message and the Retry
        // button.
        for (QWidget* w : {pnFPanel, pnInfo, static_cast<QWidget*>(bnWarningContinue),
                           static_cast<QWidget*>(bnWarningCancel), static_cast<QWidget*>(lblWarnMsg)})
            w->hide();
        pnRadioTimedOut->show();
        pnRadioTimedOut->raise();
        SetLook(pnWarning, "#pnWarning { background: yellow; }");
        pnWarning->show();
        pnWarning->raise();
    }
    pnSmall->setVisible(!radio_.HideSmallPanel);
    const bool keyboard = radio_.KeyboardShown;
    if (pnKeyboard->isVisibleTo(this)) {
        pnKeyboard->setVisible(keyboard);
        pnKeyboard->setEnabled(keyboard);
        ebTypeAhead->setEnabled(keyboard);
    } else {
        pnKeyboard->setVisible(keyboard);
        pnKeyboard->setEnabled(keyboard);
        if (keyboard) {
            radio_.KeyboardRing.Reset();
            ebKeyboard->setEnabled(true);
        }
    }
    const bool logShown = pnLog->isVisibleTo(this);
    pnLog->setVisible(radio_.LogGridShown);
    sgLog->setEnabled(radio_.LogGridShown);
    // While the strip was already visible its own enabled state is left alone and only the grid
    // follows the flag. The strip is set again when it comes up from hidden.
    if (!logShown) pnLog->setEnabled(radio_.LogGridShown);
    const bool msgShown = pnMsg->isVisibleTo(this);
    pnMsg->setVisible(radio_.MsgButtonsShown);
    pnMsg->setEnabled(msgShown ? radio_.MsgButtonsShown : true);
    // Test mode (no RF): the warning bar shows and TX blinks, half a second on and half off.
    if (radio_.TransmitIndicationOff) {
        pnWarn->show();
        pnWarn->raise();
        // The blink flips whatever state the last tick left. It asks relative to the parent
        // because isVisible() would be false on every tick while pnFPanel is hidden behind the
        // meters, and the flag would stop alternating.
        pbTX->setVisible(!pbTX->isVisibleTo(pbTX->parentWidget()));
        radio_.UpdateLogLayoutCode();
    } else {
        pnWarn->hide();
    }
}

// Sizes the window around Panel1. Width codes 1 and 3 add the message strip at the side. Height
// code 1 adds the log, 2 the keyboard, 3 the log with the keyboard beneath it, and other values
// neither. With a log 100 and a keyboard 60 pixels high, code 3 gives 299 + 100 + 60 = 459.
void TfmMoreK3::ArrangeAreas(int widthCode, int heightCode) {
    const int width = Panel1->width() + ((widthCode == 1 || widthCode == 3) ? pnMsg->width() : 0);
    SentTextLimit = widthCode == 2 ? 75 : 80;
    pnKeyboard->resize(width, pnKeyboard->height());
    // This has to follow the resize above, as it keeps the button 5 pixels from the strip's new
    // right edge.
    bnClear->move(pnKeyboard->width() - bnClear->width() - 5, bnClear->y());
    const int top = Panel1->height();
    int height = top;
    switch (heightCode) {
    case 1:
        height = top + pnLog->height();
        pnLog->move(0, top);
        pnKeyboard->hide();
        pnLog->show();
        sgLog->setEnabled(true);
        break;
    case 2:
        height = top + pnKeyboard->height();
        pnKeyboard->move(0, top + 1);
        pnKeyboard->show();
        pnLog->hide();
        sgLog->setEnabled(false);
        break;
    case 3:
        height = top + pnLog->height() + pnKeyboard->height();
        pnLog->move(0, top);
        pnKeyboard->move(0, top + pnLog->height());
        pnKeyboard->show();
        pnLog->show();
        sgLog->setEnabled(true);
        break;
    default:
        pnKeyboard->hide();
        pnLog->hide();
        sgLog->setEnabled(false);
        break;
    }
    // The status timer calls this twice a second, so the window is resized only when the size
    // really differs.
    if (size() != QSize(width, height)) resize(width, height);
}

void TfmMoreK3::UpdateMessageHints() {
    // The message strip's buttons take their texts' first 100 characters as hints.
    if (!pnMsg) return;
    static const char* names[6][2] = {{"bbCQ_Green", nullptr},       {"bbMsg1_Green", "bbMsg1_Red"},
                                      {"bbMsg2_Green", "bbMsg2_Red"}, {"bbMsg3_Green", "bbMsg3_Red"},
                                      {"bbMsg4_Green", "bbMsg4_Red"}, {"bbTU73_Green", "bbTU73_Red"}};
    for (int i = 0; i < 6; ++i) {
        // The table row is also the radio's message number, so the rows cannot be reordered. The
        // green and red buttons of a message share one hint, the missing red CQ button is skipped
        // as null, and a tool tip is set only when its text has changed.
        const QString hint = QString::fromStdString(radio_.GetMessage(i).substr(0, 100));
        for (const char* name : names[i])
            if (name)
                if (auto* w = pnMsg->findChild<QWidget*>(name); w && w->toolTip() != hint) w->setToolTip(hint);
    }
}

// ---- overlays ----

void TfmMoreK3::FillInfoPanel() {
    // An empty answer leaves the label's earlier text in place, while the labels below are
    // rewritten on each call.
    const std::string mode = radio_.AutoInfoText();
    if (!mode.empty()) lblAutoInfo->setText(QString::fromStdString(mode));
    lblCmdMode->setText(radio_.K3CommandSet ? "K3 Cmd Mode: Ext" : "K3 Cmd Mode: Nor");
    lblOptions->setText(QString::fromStdString(radio_.OptionsInfo().substr(0, 50)));
    // Each letter selects the component whose revision goes into the label beside it. The texts
    // are cut to 34 characters to suit the narrow column.
    const std::pair<QLabel*, char> revisions[] = {
        {lblMCUFW, 'M'}, {lblDSPFW, 'D'}, {lblAuxDSPFW, 'A'}, {lblDVRFW, 'R'}, {lblFPanFW, 'F'}};
    for (const auto& [label, component] : revisions)
        label->setText(QString::fromStdString(radio_.RevisionInfo(component).substr(0, 34)));
}

// A toggle that does nothing while a warning is up. A second click hides the panel at once, but
// opening it is delayed: the requests go out first, and the labels are filled a second later from
// whatever the radio has answered by then.
void TfmMoreK3::InfoClick() {
    if (pnWarning->isVisibleTo(Panel1)) return;
    if (pnInfo->isVisibleTo(Panel1)) return pnInfo->hide();
    pnInfo->setGeometry(pnFPanel->geometry());
    Send("K3;", 100);
    Send("AI;", 100);
    radio_.RequestOptionsAndRevisions();
    After(1000, [this] {
        FillInfoPanel();
        pnInfo->show();
        pnInfo->raise();
    });
}

// Swaps the readouts and the meters. Going to the meters also hides the info panel, and coming
// back shows the readouts whether or not the info panel was open before.
void TfmMoreK3::MetersPress() {
    if (pnWarning->isVisibleTo(Panel1)) return;
    SavedDisplayVisible = pnFPanel->isVisibleTo(Panel1);
    SavedInfoVisible = pnInfo->isVisibleTo(Panel1);
    if (MetersShown) {
        pnMeters->hide();
        pnFPanel->show();
    } else {
        pnFPanel->hide();
        pnInfo->hide();
        pnMeters->show();
        pnMeters->raise();
    }
    // The state is taken from the widget instead of being flipped, so the flag cannot drift from
    // what is on screen.
    MetersShown = pnMeters->isVisibleTo(Panel1);
}

// Only asks the question; nothing goes to the radio until WarningContinue. What was visible must
// be noted before the panels are hidden, because WarningCancel restores from these two flags.
void TfmMoreK3::PowerOffRequest() {
    SavedDisplayVisible = pnFPanel->isVisibleTo(Panel1);
    SavedInfoVisible = pnInfo->isVisibleTo(Panel1);
    // Position and width follow the display, but the overlay keeps its own height, which its
    // buttons need.
    pnWarning->setGeometry(pnFPanel->x(), pnFPanel->y(), pnFPanel->width(), pnWarning->height());
    pnFPanel->hide();
    pnInfo->hide();
    // Each showing asks afresh, whatever an earlier use of the overlay left in it.
    SetLook(lblWarnMsg, WhiteBold + " font-size: 16px;");
    lblWarnMsg->setText("Action will power off radio -- continue?");
    lblWarnMsg->show();
    lblWarnMsg2->hide();
    bnWarningContinue->show();
    bnWarningCancel->show();
    SetLook(pnWarning, "#pnWarning { background: red; }");
    pnWarning->show();
    pnWarning->raise();
}

// Turns the radio off and changes the question into a notice. With both buttons hidden the overlay
// stays up, and while it does TestModeTimer raises no alarm about the silence of a radio that is
// meant to be off.
void TfmMoreK3::WarningContinue() {
    radio_.TurnOff();
    SetLook(lblWarnMsg, WhiteBold + " font-size: 18pt;");
    lblWarnMsg->setText("Radio is powered off");
    lblWarnMsg2->hide();
    SetLook(pnWarning, "#pnWarning { background: navy; }");
    pnWarning->show();
    bnWarningContinue->hide();
    bnWarningCancel->hide();
}

void TfmMoreK3::WarningCancel() {
    pnWarning->hide();
    // The readouts win if both were visible. If neither was, as when the meters were up, nothing
    // needs showing: PowerOffRequest leaves pnMeters alone, so it reappears once the overlay is
    // gone.
    if (SavedDisplayVisible) pnFPanel->show();
    else if (SavedInfoVisible) pnInfo->show();
}

// Nothing is sent here. With pnWarning hidden the timeout test is live again, so if the radio is
// still silent the next status tick puts both panels back.
void TfmMoreK3::RetryClick() {
    pnRadioTimedOut->hide();
    pnWarning->hide();
    pnFPanel->show();
}

void TfmMoreK3::DelayClick() { radio_.SetSemiBreakInDelay(150); }

void TfmMoreK3::SmallClick() {
    radio_.RequestSmallPanel();
    radio_.MoreShown = false;
    close();
}

void TfmMoreK3::MinimizeClick() { radio_.RequestMinimiseFullPanel(); }

// ---- the SWR tune cycle ----

void TfmMoreK3::AntSwrClick() {
    // The caption is disabled and blanked until TuneTimer ends the cycle. A second start would
    // save the tuning power as the power to return to, and the operator's own setting would be
    // lost.
    pnAntSwr->setEnabled(false);
    pnAntSwr->setText("");
    radio_.SwrCheckActive = true;
    // Power and tuner state must be saved before the lines below change them.
    radio_.SavedPower = radio_.OutputPower.load();
    radio_.SavedAtu = radio_.AtuOn.load();
    if (radio_.AtuOn) {
        // The same command switches the tuner off here and on again in TuneTimer, so it acts as a
        // toggle and must be sent only if the tuner was on. The flag is updated by hand to match.
        Send("SWH19;");
        radio_.AtuOn = false;
    }
    // The setting is held to 0 to 999 watts, so 1500 would be sent as 999.
    radio_.SetPower(std::clamp(radio_.TuneWatts, 0, 999));
    Send("SWH16;");
    tuneCycle_ = true;
    tuneStart_ = Clock();
    // Widened before the multiplication so that it cannot overflow an int; 5 seconds become 5000
    // ms. Start and span must be set before the timer runs, since its handler compares them.
    tuneSpanMs_ = static_cast<int64_t>(radio_.TuneSeconds) * 1000;
    tmTune->start();
}

void TfmMoreK3::TuneTimer() {
    // Only a cycle this panel started ends here: a check the host started runs until the host stops it.
    if (!tuneCycle_ || !radio_.SwrCheckActive || Clock() - tuneStart_ < tuneSpanMs_) return;
    // The command that started the tune also stops it, and it goes out before the saved power so
    // that the tune does not end at the higher setting.
    Send("SWH16;");
    radio_.SetPower(radio_.SavedPower);
    // The pause sets the power command apart from the tuner switch that may follow.
    radiodriver::CommandPause(250);
    if (radio_.SavedAtu) {
        Send("SWH19;");
        radio_.AtuOn = true;
    }
    // Clearing the flags makes a late tick return at the guard above, and the caption becomes
    // clickable again for the next cycle.
    radio_.SwrCheckActive = false;
    tuneCycle_ = false;
    pnAntSwr->setText("SWR");
    pnAntSwr->setEnabled(true);
    tmTune->stop();
}

}  // namespace brantor
