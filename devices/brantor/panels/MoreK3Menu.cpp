// The full K3 panel's menu browser (the radio's menu by category, its value stepped with the arrows,
// the help text with the entry's default) and its Config button.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "devices/brantor/Dialogs.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreK3Widgets.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "serialframe/driver/Radiodriver.h"
#include "platform/ui/Look.h"

namespace brantor {

namespace {

QPushButton* Arrow(QWidget* parent, const char* name, const char* text, QRect at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    return b;
}

}  // namespace

// The folder is cut from the restart file's path with its separator kept, so "cfg/k3.ini" gives
// "cfg/". A path without a separator gives an empty folder, because npos + 1 wraps to 0.
std::string TfmMoreK3::MenusFile() const {
    return DriverFileIn(radio_.RestartFile.empty() ? "" : radio_.RestartFile.substr(0, radio_.RestartFile.find_last_of("/\\") + 1), "K3_MENUS.txt");
}

std::string TfmMoreK3::MenuHelpFile() const {
    return DriverFileIn(radio_.RestartFile.empty() ? "" : radio_.RestartFile.substr(0, radio_.RestartFile.find_last_of("/\\") + 1), "K3MenuHelp.txt");
}

// Panel1 and pnFPanel must exist, with pnFPanel already in place, because the menu takes over its
// geometry. The menu and the help box start hidden; ToggleMenu and HelpClick show them.
void TfmMoreK3::BuildMenu() {
    pnMenu = new QWidget(Panel1);
    pnMenu->setObjectName("pnMenu");
    pnMenu->setGeometry(pnFPanel->geometry());
    SetLook(pnMenu, "#pnMenu { background: gray; }");
    pnMenu->setAttribute(Qt::WA_StyledBackground, true);
    // The %1 is filled with the font size by arg() for each of the two boxes.
    const QString yellow = "background: yellow; font-weight: bold; font-size: %1px;";
    ebTopMenu = new QLineEdit(pnMenu);
    ebTopMenu->setObjectName("ebTopMenu");
    ebTopMenu->setReadOnly(true);
    SetLook(ebTopMenu, yellow.arg(32));
    ebTopMenu->setGeometry(4, 4, 200, 40);
    udTopMenuUp = Arrow(pnMenu, "udTopMenuUp", "\u25B2", QRect(206, 4, 18, 20));
    udTopMenuDown = Arrow(pnMenu, "udTopMenuDown", "\u25BC", QRect(206, 24, 18, 20));
    ebBotMenu = new QLineEdit(pnMenu);
    ebBotMenu->setObjectName("ebBotMenu");
    ebBotMenu->setReadOnly(true);
    SetLook(ebBotMenu, yellow.arg(24));
    ebBotMenu->setGeometry(4, 50, 200, 40);
    udBotMenuUp = Arrow(pnMenu, "udBotMenuUp", "\u25B2", QRect(206, 50, 18, 20));
    udBotMenuDown = Arrow(pnMenu, "udBotMenuDown", "\u25BC", QRect(206, 70, 18, 20));
    bnHelp = Arrow(pnMenu, "bnHelp", "?", QRect(228, 4, 20, 20));
    auto* gbMenuType = new QLabel("Menu Type", pnMenu);
    gbMenuType->setObjectName("gbMenuType");
    gbMenuType->setGeometry(252, 0, 106, 14);
    lbMenuType = new QListWidget(pnMenu);
    lbMenuType->setObjectName("lbMenuType");
    lbMenuType->setGeometry(252, 14, 106, 80);
    for (const char* type : k3panel::MenuTypes) lbMenuType->addItem(type);
    moMenuHelp = new QPlainTextEdit(Panel1);
    moMenuHelp->setObjectName("moMenuHelp");
    moMenuHelp->setReadOnly(true);
    SetLook(moMenuHelp, "background: yellow;");
    moMenuHelp->setGeometry(184, 136, 377, 153);
    moMenuHelp->hide();
    pnMenu->hide();

    connect(udTopMenuUp, &QPushButton::clicked, this, [this] { MenuValueStep(true); });
    connect(udTopMenuDown, &QPushButton::clicked, this, [this] { MenuValueStep(false); });
    connect(udBotMenuUp, &QPushButton::clicked, this, [this] { MenuEntryStep(true); });
    connect(udBotMenuDown, &QPushButton::clicked, this, [this] { MenuEntryStep(false); });
    connect(bnHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    connect(lbMenuType, &QListWidget::itemClicked, this, [this] { LoadMenuType(); });
    // This signal also fires when code sets the text, so stepping to another entry or loading a
    // category refreshes an open help box without a further call. A name not in the list gives an
    // index equal to the list's size, for which ShowMenuHelp only empties the box.
    connect(ebBotMenu, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (moMenuHelp->isVisible()) {
            const auto at = std::find(MenuNames.begin(), MenuNames.end(), name.toStdString());
            ShowMenuHelp(static_cast<int>(at - MenuNames.begin()));
        }
        // Undoes the disabling that LoadMenuType does for an empty category.
        udTopMenuUp->setEnabled(true);
        udTopMenuDown->setEnabled(true);
    });
}

// MenuShown decides the direction. Closing brings back only the front panel and hides the other
// panels along with the help box; opening also loads a category and so selects a menu entry on the
// radio.
void TfmMoreK3::ToggleMenu() {
    if (MenuShown) {
        pnFPanel->show();
        for (QWidget* w : {pnInfo, pnWarning, pnRadioTimedOut, pnMeters, pnMenu}) w->hide();
        MenuShown = false;
        moMenuHelp->hide();
        radio_.MenuActive = false;
        return;
    }
    for (QWidget* w : {pnFPanel, pnInfo, pnWarning, pnRadioTimedOut, pnMeters}) w->hide();
    pnMenu->show();
    pnMenu->raise();
    MenuShown = true;
    // Stays off until LoadMenuType has selected an entry, so a failed load or an empty category on
    // opening does not turn it on.
    radio_.MenuViewOn = false;
    ebBotMenu->clear();
    ebTopMenu->clear();
    // Picks the first category on the first opening and keeps the earlier choice later. Setting
    // the row from code does not raise itemClicked, which is why LoadMenuType is called explicitly
    // below.
    if (!lbMenuType->currentItem()) lbMenuType->setCurrentRow(0);
    radio_.ClearDisplayText();
    Send("DB;", 100);
    Send("DS;", 100);
    radio_.MenuActive = true;
    LoadMenuType();
}

// The three lists run in parallel: one index stands for the same entry in MenuIds, MenuNames and
// MenuDefaults, so they must be cleared and filled together. If the file cannot be read, they and
// both text boxes keep their contents.
void TfmMoreK3::LoadMenuType() {
    const QListWidgetItem* item = lbMenuType->currentItem();
    const std::string type = item ? item->text().toStdString() : "";
    std::vector<k3panel::TMenuEntry> entries;
    if (!k3panel::LoadMenuEntries(MenusFile(), type, entries)) {
        ShowMessage("Cannot open file \"" + MenusFile() + "\".");
        return;
    }
    MenuNames.clear(), MenuIds.clear(), MenuDefaults.clear();
    for (const auto& e : entries) {
        MenuIds.push_back(e.Id);
        MenuNames.push_back(e.Name);
        MenuDefaults.push_back(e.Default);
    }
    radio_.ClearDisplayText();
    ebTopMenu->clear();
    // A category without entries shows empty lists and sends nothing.
    if (MenuNames.empty()) {
        // Clear before disabling: the change of text runs the textChanged handler, which enables
        // both arrows again.
        ebBotMenu->clear();
        udTopMenuUp->setEnabled(false);
        udTopMenuDown->setEnabled(false);
        return;
    }
    // The lists must be filled by now, since the textChanged handler looks the name up in them
    // when the help box is open.
    ebBotMenu->setText(QString::fromStdString(MenuNames[0]));
    radio_.SelectRadioMenu(MenuIds[0]);
    radio_.MenuViewOn = true;
}

// The position is not stored but found from the name in ebBotMenu, so names have to be unique
// within a category: a repeated one would lead back to its first place. An unknown name goes to
// the first entry, and at either end the same entry is selected again.
void TfmMoreK3::MenuEntryStep(bool up) {
    if (MenuNames.empty()) return;
    radio_.ClearDisplayText();
    const auto at = std::find(MenuNames.begin(), MenuNames.end(), ebBotMenu->text().toStdString());
    int index = static_cast<int>(at - MenuNames.begin());
    if (at == MenuNames.end()) index = 0;
    else index = up ? std::min(index + 1, static_cast<int>(MenuNames.size()) - 1) : std::max(index - 1, 0);
    radio_.SelectRadioMenu(MenuIds[index]);
    ebBotMenu->setText(QString::fromStdString(MenuNames[index]));
    ebTopMenu->clear();
}

// Stepping the RS232 entry changes the radio's own line speed, so the program has to follow with
// the same rate or the two can no longer talk.
void TfmMoreK3::MenuValueStep(bool up) {
    radio_.ClearDisplayText();
    up ? radio_.RadioMenuUp() : radio_.RadioMenuDown();
    if (SameText(ebBotMenu->text().toStdString(), "RS232")) {
        const std::string baud = k3panel::NextBaud(radio_.Baud, up);
        // At 9600 an Up gives 19200 and the port is changed. At either end of the list, or at a
        // rate outside it, there is nothing to follow and the display is requested at once.
        if (!baud.empty() && baud != std::to_string(radio_.Baud))
            After(500, [this, baud] {
                radio_.ChangeBaudRate(baud.c_str());
                Send("DS;", 100);
            });
        else Send("DS;", 100);
        return;
    }
    Send("DS;", 100);
}

void TfmMoreK3::ShowMenuHelp(int index) {
    moMenuHelp->clear();
    // A name that was not found arrives here as the list's size, so the box is left empty.
    if (index < 0 || index >= static_cast<int>(MenuNames.size())) return;
    moMenuHelp->setPlainText(QString::fromStdString(
        k3panel::MenuHelpText(MenuHelpFile(), MenuNames[index].substr(0, 10), MenuDefaults[index].substr(0, 20))));
}

// The text is filled in before the box is shown, because the textChanged handler updates only a
// visible box and may have skipped earlier entries.
void TfmMoreK3::HelpClick() {
    if (!moMenuHelp->isVisible()) {
        const auto at = std::find(MenuNames.begin(), MenuNames.end(), ebBotMenu->text().toStdString());
        ShowMenuHelp(static_cast<int>(at - MenuNames.begin()));
        moMenuHelp->show();
        moMenuHelp->raise();
    } else {
        moMenuHelp->hide();
    }
}

void TfmMoreK3::ConfigClick() {
    // Without a configuration dialog installed the button does nothing.
    const auto& show = BrantorDialogs().Config;
    if (!show) return;
    // Read before the request is filled, so the dialog starts from the restart file's settings.
    radio_.ReadRestartFile();
    TConfigRequest request;
    FillConfigRequest(radio_, request);
    request.PanelOpener = true;
    show(request);
    // Leaving the dialog without confirming stores nothing and keeps the tab stops as they are.
    if (!request.Confirmed) return;
    // The panel's value boxes and knobs take their tab stops again from the ticked ones only.
    for (QWidget* w : {static_cast<QWidget*>(ebAFGain), static_cast<QWidget*>(ebAFGainSub),
                       static_cast<QWidget*>(ebRFGain), static_cast<QWidget*>(ebRFGainSub),
                       static_cast<QWidget*>(ebKeySpeed), static_cast<QWidget*>(ebMicGain),
                       static_cast<QWidget*>(ebPower), pnFreqStep, static_cast<QWidget*>(ebFreqAKnob),
                       static_cast<QWidget*>(ebRit)})
        w->setFocusPolicy(Qt::ClickFocus);
    // ApplyTabStops comes last: it needs the settings just stored, and the loop above would wipe
    // out tab stops given earlier.
    StoreConfigRequest(radio_, request);
    radio_.ApplyTabStops();
}

}  // namespace brantor
