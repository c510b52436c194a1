// The knob accessory's dialog (see PigConfig.h).
#include "devices/brantor/panels/PigConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/core/TextUtil.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace brantor {

namespace {

constexpr bool kNormal[4] = {true, false, true, false};
constexpr bool kClockwise[4] = {true, true, false, false};
const char* const kDirectionNames[4] = {"CWNorm", "CWFast", "CCWNorm", "CCWFast"};
const char* const kDirectionCaptions[4] = {"  Normal Clockwise  ", "  Fast Clockwise  ", "  Normal Counter-Clockwise  ",
                                           "  Fast Counter-Clockwise  "};
// The request's order of the four turns: normal clockwise, normal counter-clockwise, fast
// clockwise, fast counter-clockwise; as directions 1, 3, 2, 4.
constexpr int kRequestSlotOfDirection[4] = {8, 10, 9, 11};

QPushButton* Button(QWidget* parent, const std::string& name, const char* caption, const char* hint = nullptr) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(ToQString(name));
    b->setAutoDefault(false);
    if (hint) b->setToolTip(hint);
    return b;
}

QLineEdit* Edit(QWidget* parent, const std::string& name, bool readOnly, int maxLength = 100) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(ToQString(name));
    e->setReadOnly(readOnly);
    e->setMaxLength(maxLength);
    return e;
}

void Warn(const std::string& text, const std::string& title) { MessageDlg(text, title, mbOK, mrOk, mtWarning); }

// One captioned pair of current and new texts with its copy and test buttons.
QGroupBox* TextPair(QWidget* parent, const char* caption, QLineEdit* current, QLineEdit* fresh, QPushButton* copy,
                    QPushButton* test) {
    auto* group = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Current", group), 0, 0);
    grid->addWidget(current, 0, 1);
    grid->addWidget(copy, 0, 2, 2, 1);
    grid->addWidget(new QLabel("New", group), 1, 0);
    grid->addWidget(fresh, 1, 1);
    grid->addWidget(test, 1, 3);
    grid->setColumnStretch(1, 1);
    current->setMinimumWidth(150);
    fresh->setMinimumWidth(150);
    copy->setFixedWidth(28);
    return group;
}

}  // namespace

TfmPigConfig::TfmPigConfig(QWidget* parent) : TForm(parent) {
    setObjectName("fmPigConfig");
    Wait = ServeMainLoopFor;
    auto* layout = new QVBoxLayout(this);

    auto* status = new QGroupBox("  Status  ", this);
    auto* statusRow = new QHBoxLayout(status);
    ebRadioStatus = Edit(status, "ebRadioStatus", true);
    ebStatus = Edit(status, "ebStatus", true);
    ebStatus->setText("Configuring");
    ebBaud = Edit(status, "ebBaud", true, 5);
    ebRadioStatus->setMinimumWidth(100);
    ebStatus->setMinimumWidth(90);
    ebBaud->setFixedWidth(56);
    statusRow->addWidget(new QLabel("Radio Status", status));
    statusRow->addWidget(ebRadioStatus);
    statusRow->addWidget(new QLabel("Pig Knob Status", status));
    statusRow->addWidget(ebStatus);
    statusRow->addWidget(new QLabel("Baud", status));
    statusRow->addWidget(ebBaud);
    bnConfigure = Button(status, "bnConfigure", "Configure Pig Knob");
    bnRunPig = Button(status, "bnRunPig", "Run Pig Knob", "Quit configure mode");
    statusRow->addWidget(bnConfigure);
    statusRow->addWidget(bnRunPig);
    layout->addWidget(status);

    auto* buttons = new QGroupBox("  Buttons  ", this);
    auto* buttonGrid = new QGridLayout(buttons);
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        ebCurButton[i] = Edit(buttons, "ebCurButton" + n, true);
        ebNewButton[i] = Edit(buttons, "ebNewButton" + n, false);
        bbCopyBtn[i] = Button(buttons, "bbCopyBtn" + n, "\u2193");
        bnTestBtn[i] = Button(buttons, "bnTestBtn" + n, "Test", "Transfer new text to Pig Knob and test.");
        const std::string caption = "  Button " + n + "  ";
        buttonGrid->addWidget(TextPair(buttons, caption.c_str(), ebCurButton[i], ebNewButton[i], bbCopyBtn[i], bnTestBtn[i]),
                              i / 2, i % 2);
        connect(bbCopyBtn[i], &QPushButton::clicked, this, [this, i] { ebNewButton[i]->setText(ebCurButton[i]->text()); });
        connect(bnTestBtn[i], &QPushButton::clicked, this, [this, i] { bnTestBtnClick(i + 1); });
    }
    bnGetBtnData = Button(buttons, "bnGetBtnData", "Get Button Settings", "Get button data from the Pig Knob");
    bnCopyAllBtn = Button(buttons, "bnCopyAllBtn", "Copy All to New");
    buttonGrid->addWidget(bnGetBtnData, 4, 0);
    buttonGrid->addWidget(bnCopyAllBtn, 4, 1);
    layout->addWidget(buttons);

    auto* knobs = new QGroupBox("  Knobs ", this);
    auto* knobGrid = new QGridLayout(knobs);
    for (int i = 0; i < 4; ++i) {
        const std::string name = kDirectionNames[i];
        ebCurKnob[i] = Edit(knobs, "ebCurKnob" + name, true);
        ebNewKnob[i] = Edit(knobs, "ebNewKnob" + name, false);
        bbCopyKnob[i] = Button(knobs, "bbCopyKnob" + name, "\u2193");
        bnTestKnob[i] = Button(knobs, "bnTestKnob" + name, "Test", "Transfer new text to Pig Knob and test.");
        knobGrid->addWidget(TextPair(knobs, kDirectionCaptions[i], ebCurKnob[i], ebNewKnob[i], bbCopyKnob[i], bnTestKnob[i]),
                            i / 2, i % 2);
        connect(bbCopyKnob[i], &QPushButton::clicked, this, [this, i] { ebNewKnob[i]->setText(ebCurKnob[i]->text()); });
        connect(bnTestKnob[i], &QPushButton::clicked, this, [this, i] { bnTestKnobClick(i + 1); });
    }
    bnGetKnobData = Button(knobs, "bnGetKnobData", "Get Knob Settings", "Get knob data from the Pig Knob");
    bnCopyAllKnobs = Button(knobs, "bnCopyAllKnobs", "Copy All to New");
    knobGrid->addWidget(bnGetKnobData, 2, 0);
    knobGrid->addWidget(bnCopyAllKnobs, 2, 1);
    layout->addWidget(knobs);

    auto* bottom = new QHBoxLayout;
    bnResetToDefault = Button(this, "bnResetToDefault", "Reset To Factory Defaults");
    bnApplyAll = Button(this, "bnApplyAll", "Apply All New Commands");
    bottom->addWidget(bnResetToDefault);
    bottom->addStretch();
    bottom->addWidget(bnApplyAll);
    layout->addLayout(bottom);
    sbarPigConfig = new QStatusBar(this);
    sbarPigConfig->setObjectName("sbarPigConfig");
    sbarPigConfig->setSizeGripEnabled(false);
    layout->addWidget(sbarPigConfig);

    connect(bnConfigure, &QPushButton::clicked, this, [this] { bnConfigureClick(); });
    connect(bnRunPig, &QPushButton::clicked, this, [this] { bnRunPigClick(); });
    connect(bnGetBtnData, &QPushButton::clicked, this, [this] { bnGetBtnDataClick(); });
    connect(bnGetKnobData, &QPushButton::clicked, this, [this] { bnGetKnobDataClick(); });
    connect(bnCopyAllBtn, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 8; ++i) ebNewButton[i]->setText(ebCurButton[i]->text());
    });
    connect(bnCopyAllKnobs, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 4; ++i) ebNewKnob[i]->setText(ebCurKnob[i]->text());
    });
    connect(bnResetToDefault, &QPushButton::clicked, this, [this] { bnResetToDefaultClick(); });
    connect(bnApplyAll, &QPushButton::clicked, this, [this] { bnApplyAllClick(); });
}

void TfmPigConfig::SetNewTexts(const std::array<std::string, 12>& texts) {
    for (int i = 0; i < 8; ++i) ebNewButton[i]->setText(ToQString(texts[i].substr(0, 100)));
    for (int d = 0; d < 4; ++d) ebNewKnob[d]->setText(ToQString(texts[kRequestSlotOfDirection[d]].substr(0, 100)));
}

std::array<std::string, 12> TfmPigConfig::NewTexts() const {
    std::array<std::string, 12> texts;
    for (int i = 0; i < 8; ++i) texts[i] = FromQString(ebNewButton[i]->text());
    for (int d = 0; d < 4; ++d) texts[kRequestSlotOfDirection[d]] = FromQString(ebNewKnob[d]->text());
    return texts;
}

bool TfmPigConfig::Configuring() const { return SameText(FromQString(ebStatus->text()), "Configuring"); }

void TfmPigConfig::ServeMainLoopFor(int ms) {
    // The radio's replies reach the driver through the main loop: serve it while waiting.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        ServicePendingHandovers();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
}

void TfmPigConfig::bnConfigureClick() {
    if (!Ops.EnterConfigMode) return;
    Ops.EnterConfigMode(Side);
    Ops.EnterConfigMode(Side);
    ebStatus->setText("Configuring");
}

void TfmPigConfig::bnRunPigClick() {
    if (Ops.LeaveConfigMode) Ops.LeaveConfigMode(Side);
    ebStatus->setText("Running");
}

void TfmPigConfig::bnGetBtnDataClick() {
    if (Ops.RequestSettings) Ops.RequestSettings(Side);
    Wait(2000);
    if (!Ops.GetButtonData || !Ops.GetBaud) {
        Warn("Function GetPigButtonData not found", "Error - data not available from the Pig Knob");
        return;
    }
    std::string baud;
    Ops.GetBaud(Side, baud);
    ebBaud->setText(ToQString(baud.substr(0, 5)));
    ebCurButton[0]->clear();
    Wait(2000);
    bool incomplete = false;
    for (int i = 0; i < 8; ++i) {
        ebCurButton[i]->clear();
        std::string text;
        Ops.GetButtonData(Side, i + 1, text);
        ebCurButton[i]->setText(ToQString(text.substr(0, 100)));
        incomplete = incomplete || text.empty();
    }
    if (incomplete) Warn("Some data is incomplete - retry to correct", "Some data from the Pig Knob was not updated");
}

void TfmPigConfig::bnGetKnobDataClick() {
    if (Ops.RequestSettings) Ops.RequestSettings(Side);
    Wait(2000);
    if (!Ops.GetKnobData) {
        Warn("Function GetPigKnobData not found", "Error - data not available from the Pig Knob");
        return;
    }
    if (Ops.GetBaud) {
        std::string baud;
        Ops.GetBaud(Side, baud);
        ebBaud->setText(ToQString(baud.substr(0, 5)));
    }
    for (int d = 0; d < 4; ++d) {
        std::string text;
        Ops.GetKnobData(Side, kNormal[d], kClockwise[d], text);
        ebCurKnob[d]->setText(ToQString(text.substr(0, 100)));
    }
}

void TfmPigConfig::bnResetToDefaultClick() {
    Warn("PigKnob baud rate will default to 38400", "Warning - May need to change baud rate of radio and computer");
    if (Ops.FactoryReset) Ops.FactoryReset(Side);
}

void TfmPigConfig::bnApplyAllClick() {
    if (!Configuring()) {
        Warn(std::string("Pig knob must be in Configuring mode to update") + " device", "Incorrect Pig Mode for Updating device");
        return;
    }
    if (Ops.ApplyButton) {
        sbarPigConfig->showMessage("Updating Pig Knob buttons-- please standby");
        for (int i = 0; i < 8; ++i) {
            Ops.ApplyButton(Side, i + 1, FromQString(ebNewButton[i]->text()));
            Wait(500);
        }
    } else {
        Warn("Function ApplyPigButton not found", "Error - button changes can not be applied");
    }
    if (!Ops.ApplyKnob) {
        Warn("Function ApplyPigKnob not found", "Error - knob changes can not be applied");
        return;
    }
    sbarPigConfig->showMessage("Updating Pig Knob knobs-- please standby");
    // Normal clockwise, normal counter-clockwise, fast clockwise, fast counter-clockwise.
    const int order[4] = {0, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
        const int d = order[k];
        Ops.ApplyKnob(Side, kNormal[d], kClockwise[d], FromQString(ebNewKnob[d]->text()));
        if (k < 3) Wait(500);
    }
    sbarPigConfig->showMessage("Pig Knob update completed");
}

void TfmPigConfig::TestDone() {
    Warn("Exiting config mode. After test use Configure button to return", "Warning - Exiting config mode");
    Ops.LeaveConfigMode(Side);
    ebStatus->setText("Running");
}

void TfmPigConfig::bnTestBtnClick(int button) {
    if (button < 1 || button > 8) return;
    if (!Configuring()) {
        Warn(std::string("Pig knob must be in Configuring mode to update") + " device for testing",
             "Incorrect Pig Mode for Testing");
        return;
    }
    if (!Ops.ApplyButton || !Ops.LeaveConfigMode) {
        Warn("Error - critical functions missing. Cannot test", "Warning - Test unsuccessful");
        return;
    }
    Ops.ApplyButton(Side, button, FromQString(ebNewButton[button - 1]->text()));
    TestDone();
}

void TfmPigConfig::bnTestKnobClick(int direction) {
    if (direction < 1 || direction > 4) return;
    if (!Configuring()) {
        Warn("Pig knob must be in configuring mode to test", "Incorrect Pig Mode for Testing");
        return;
    }
    if (!Ops.ApplyKnob || !Ops.LeaveConfigMode) {
        Warn("Error - critical functions missing. Cannot test", "Warning - Test unsuccessful");
        return;
    }
    const int d = direction - 1;
    Ops.ApplyKnob(Side, kNormal[d], kClockwise[d], FromQString(ebNewKnob[d]->text()));
    TestDone();
}

}  // namespace brantor
