/*
 * Opens, binds, refreshes and closes the Elecraft radio panels, keeping one form per kind and
 * side. Requests arrive as flags in each side's radio. A one-second timer on the application's
 * thread calls DisplayTick, which sends each side to its model's update; that update takes the
 * flags, opens or minimises forms and copies radio state into the controls. A show builds the
 * form, binds it to the radio and places it before it becomes visible. InstallDisplayManager hooks
 * this into the module: a connect starts the timer, and a disconnect must release the side's
 * panels while the radio still exists.
 */
#include "devices/brantor/panels/DisplayManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/MoreK2.h"
#include "devices/brantor/panels/MoreK3.h"
#include "devices/brantor/panels/MoreKX3.h"
#include "devices/brantor/panels/SmallMoreK3.h"
#include "platform/ui/Form.h"
#include "serialframe/driver/Radiodriver.h"

namespace brantor {

QPointer<TfmMoreK3> fmMoreLeftK3, fmMoreRightK3;
QPointer<TfmSmallMoreK3> fmSmallMoreLeftK3, fmSmallMoreRightK3;
QPointer<TfmMoreK2> fmMoreLeftK2, fmMoreRightK2;
QPointer<TfmMoreKX3> fmMoreLeftKX3, fmMoreRightKX3;

// The slot comes back by reference so that Renew can store a new form in it. A side of 0 or 3
// would land on the right-hand slot, hence the side checks before these calls.
QPointer<TfmMoreK3>& MoreK3Of(int side) { return side == 1 ? fmMoreLeftK3 : fmMoreRightK3; }
QPointer<TfmSmallMoreK3>& SmallMoreK3Of(int side) { return side == 1 ? fmSmallMoreLeftK3 : fmSmallMoreRightK3; }
QPointer<TfmMoreK2>& MoreK2Of(int side) { return side == 1 ? fmMoreLeftK2 : fmMoreRightK2; }
QPointer<TfmMoreKX3>& MoreKX3Of(int side) { return side == 1 ? fmMoreLeftKX3 : fmMoreRightKX3; }

namespace {

TDisplayManager* runningManager = nullptr;

bool ValidSide(int side) { return side == 1 || side == 2; }

TElecraftRadio* RadioOfModel(int side, int model) {
    if (!ValidSide(side)) return nullptr;
    TElecraftRadio* radio = ElecraftRadio(side);
    return radio && radio->Model == model ? radio : nullptr;
}

// The compact panel's SWR button, which the radio enables again when a timed tune ends.
template <class P>
void HandSwrButton(TElecraftRadio& radio, P& panel) {
    // The test works because it stands in a template: for a panel type without SwrButton the call
    // is dropped at compile time instead of failing to build.
    if constexpr (requires { panel.SwrButton(); }) radio.SetSmallSwrButton(panel.SwrButton());
}

// The full K3 panel hands its controls over once it has them.
template <class P>
void HandK3Controls(TElecraftRadio& radio, P& panel) {
    if constexpr (requires { panel.PanelControls(); }) radio.BindK3Panel(panel.PanelControls());
}

// A null control is passed over. Equal text is not written again, so a tick that finds nothing new
// leaves the box untouched.
void WriteText(TPanelControl* control, const std::string& text) {
    if (control && control->Text() != text) control->SetText(text);
}

void ShowPair(TPanelControl* on, TPanelControl* off, bool state) {
    if (on) on->SetVisible(state);
    if (off) off->SetVisible(!state);
}

// A VFO box under the pending rule: a typed frequency stays until the radio reports exactly it.
void RefreshVfoBox(TTickedPanel& panel, TPanelControl* box, bool vfoB, bool active, int64_t& pending, int32_t hz) {
    if (!box || active || panel.FrequencyBoxFocused(vfoB)) return;
    const std::string text = FormatFrequencyHz(hz);
    // The radio's value goes through the box's own text and back to hertz before it is compared.
    // With 14025000 pending and the radio still at 14020000, the box keeps the typed text; once
    // the radio's text reads back as 14025000, the mark returns to -1 and later ticks follow the
    // radio again. Text that cannot be read counts as -2 and so is not taken for the typed
    // frequency.
    if (pending == -1) {
        WriteText(box, text);
    } else if (FrequencyTextToHz(text).value_or(-2) == pending) {
        pending = -1;
        WriteText(box, text);
    }
}

void RefreshClock(TTickedPanel& panel) {
    if (panel.SessionClockChosen()) {
        const TSessionTimes& times = SessionTimes();
        panel.ShowSessionClock(times.Start, times.FirstEnd, times.SecondEnd, 10 * OneMinute, OneMinute);
    } else {
        panel.ShowUtcClock();
    }
}

// A cross-cast from the widget to the tick interface: null for a null form and for a form that
// does not implement TTickedPanel.
TTickedPanel* Ticked(QWidget* form) { return dynamic_cast<TTickedPanel*>(form); }

// Old form of the side destroyed before the new one is kept.
template <class T>
T* Renew(QPointer<T>& slot, TElecraftRadio& radio) {
    // The form has no parent, so this module has to delete it: here, in ReleaseSidePanels or in
    // TPanelKeeper. The QPointer turns null by itself at the delete.
    delete slot.data();
    slot = new T(radio, nullptr);
    return slot.data();
}

// A top of 0 or less counts as no saved place; the KX3 form is then centred, and the K3 and K2
// forms are not placed.
bool HasSavedTop(const TElecraftRadio::TBounds& bounds) { return bounds.Top > 0; }

// Bounds hold edges, not sizes: Left 100 and Right 500 give a width of 400. Edges that meet or
// cross give 1, so the form does not get a zero or negative size.
void PlaceAt(QWidget* form, const TElecraftRadio::TBounds& bounds) {
    form->setGeometry(bounds.Left, bounds.Top, std::max(1, bounds.Right - bounds.Left),
                      std::max(1, bounds.Bottom - bounds.Top));
}

// The available geometry may not start at 0, so its left and top are added. In a 1920 by 1040 area
// at the origin, an 800 by 600 form goes to 560, 220. Without a screen the form stays where it is.
void CentreOnScreen(QWidget* form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    form->move(area.left() + (area.width() - form->width()) / 2, area.top() + (area.height() - form->height()) / 2);
}

void SetStrip(QWidget* form, const char* name, bool visible, bool enable = false) {
    if (QWidget* strip = form->findChild<QWidget*>(name)) {
        strip->setVisible(visible);
        if (enable) strip->setEnabled(visible);
    }
}

// The full panel's focus services for the host's FOCUSVFOKNOB and SETRADIOFOCUSTOPAGING.
void FocusChild(const QPointer<TfmMoreK3>& panel, const char* name) {
    if (!panel) return;
    if (QWidget* box = panel->findChild<QWidget*>(name)) {
        panel->activateWindow();
        box->setFocus(Qt::OtherFocusReason);
    }
}

// Asks a panel to close; true when it is no longer shown (its close handler clears its shown mark,
// and a panel that is gone or hidden is not shown whatever the mark says). The full K3 panel refuses
// the window's close and closes through its own handler.
bool ClosePanel(QWidget* panel) {
    if (auto* full = dynamic_cast<TfmMoreK3*>(panel)) {
        full->ClosePanel();
        full->hide();
    } else if (panel) {
        panel->close();
    }
    return !panel || !panel->isVisible();
}

// Keeps the forms and the timer from outliving the module: made after the module object, so it goes
// first when the module is unloaded.
struct TPanelKeeper {
    ~TPanelKeeper() {
        // Widgets cannot be destroyed properly once the application object is gone, so the forms
        // are then left alone. Otherwise the timer goes before the forms it serves.
        if (!QCoreApplication::instance()) return;
        StopDisplayManager();
        for (int side : {1, 2}) {
            delete MoreK3Of(side).data();
            delete SmallMoreK3Of(side).data();
            delete MoreK2Of(side).data();
            delete MoreKX3Of(side).data();
        }
    }
};

}  // namespace

// ---- the tick ----

TDisplayManager::TDisplayManager(int periodSeconds)
    : PeriodSeconds(periodSeconds), PeriodMs(periodSeconds * 1000), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [] { DisplayTick(); });
    timer_->start(PeriodMs);
}

TDisplayManager::~TDisplayManager() { delete timer_; }

TDisplayManager* DisplayManager() { return runningManager; }

void StartDisplayManager() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !FormsAvailable()) return;
    // A connect may run on a thread of the host's: the timer is made on the application's thread.
    QMetaObject::invokeMethod(
        app,
        [] {
            // Both tests stand inside the invoked call. Two connects in a row then make one
            // manager, and a radio that has gone before the call runs starts none. On the
            // application's own thread the call runs at once; from another thread
            // StartDisplayManager can return before the manager exists.
            if (!runningManager && (ElecraftRadio(1) || ElecraftRadio(2))) runningManager = new TDisplayManager(1);
        },
        Qt::AutoConnection);
}

void StopDisplayManager() {
    delete runningManager;
    runningManager = nullptr;
}

void DisplayTick() {
    for (int side : {1, 2}) {
        TElecraftRadio* radio = ElecraftRadio(side);
        if (!radio) continue;
        if (radio->Model == ModelK2) UpdateK2Display(side);
        else if (radio->Model == ModelK3) UpdateK3Display(side);
        else if (radio->Model == ModelKX3) UpdateKX3Display(side);
    }
}

// Both panel kinds share this path, and k2 picks what differs: the K2 has no gain boxes or
// noise-reduction and RIT pictures, but shows its VFO lock by colour. A box whose mark is set is
// skipped, so a value the operator is changing is not written over.
void RefreshTickedPanel(TTickedPanel& panel, TElecraftRadio& radio, bool k2) {
    TTickMarks& marks = panel.Marks();
    const TTickControls& c = panel.TickControls();
    if (k2) {
        if (radio.ClockShown) RefreshClock(panel);
    } else {
        ShowPair(c.bbNROn, c.bbNROff, radio.NoiseReductionOn);
        ShowPair(c.bbRitOn, c.bbRitOff, radio.RitOn);
        // One box serves the clock and the SWR check, and the clock wins. The SWR text is cut to
        // 10 characters.
        if (radio.ClockShown) RefreshClock(panel);
        else if (radio.SwrCheckActive) WriteText(c.ebClock, radio.SwrText().substr(0, 10));
    }
    RefreshVfoBox(panel, c.ebFreq, false, marks.VfoAActive, marks.PendingVfoA, radio.VfoA);
    RefreshVfoBox(panel, c.ebFreqB, true, marks.VfoBActive, marks.PendingVfoB, radio.VfoB);
    if (k2) {
        const bool locked = radio.LockState == 3;
        for (auto [box, hint, lockedHint] : {std::tuple{c.ebFreq, "Click to Adjust VFO-A", "VFO-A is Locked"},
                                             std::tuple{c.ebFreqB, "Click to Adjust VFO-B", "VFO-B is Locked"}}) {
            if (!box) continue;
            box->SetColour(locked ? PanelRed : PanelWhite);
            box->SetHint(locked ? lockedHint : hint);
        }
    }
    if (!marks.SpeedActive) WriteText(c.ebSpeed, std::to_string(radio.KeyerSpeed.load()));
    if (!marks.RitActive) WriteText(c.ebRIT, std::to_string(radio.RitOffset.load()));
    ShowPair(c.bbPreOn, c.bbPreOff, radio.Preamp);
    ShowPair(c.bbAttOn, c.bbAttOff, radio.Attenuator);
    ShowPair(c.bbNBOn, c.bbNBOff, radio.NoiseBlankerOn);
    // The three AGC pictures exclude one another: with AgcOn true and AgcFast false just the slow
    // one shows, and with AgcOn false the fast flag has no effect.
    if (c.bbAGC_Off) c.bbAGC_Off->SetVisible(!radio.AgcOn);
    if (c.bbAGC_Fast) c.bbAGC_Fast->SetVisible(radio.AgcOn && radio.AgcFast);
    if (c.bbAGC_Slow) c.bbAGC_Slow->SetVisible(radio.AgcOn && !radio.AgcFast);
    if (k2) {
        WriteText(c.ebFilterBW, radio.BandwidthText().substr(0, 11));
    } else {
        if (!marks.AFGainActive) WriteText(c.ebAFG, std::to_string(radio.AfGainRaw.load()));
        if (!marks.RFGainActive) WriteText(c.ebRFG, std::to_string(radio.RfGainRaw.load()));
        if (!marks.FilterActive) WriteText(c.ebFilterBW, radio.BandwidthText().substr(0, 11));
    }
}

// A panel is asked for at the connect; it shows only once the radio's port is open, so that a connect
// whose port does not open (and which the host undoes at once) shows no panel at all.
static bool TakeShowRequest(const TElecraftRadio& radio, std::atomic<bool>& request) {
    // The order matters: with the port closed the exchange is not reached and the request stays
    // set for a later tick. With it open, the exchange reads and clears in one step, so one
    // request is acted on once.
    return radio.PortOpen() && request.exchange(false);
}

void UpdateK2Display(int side) {
    TElecraftRadio* radio = RadioOfModel(side, ModelK2);
    if (!radio) return;
    // A successful ShowMorePanel sets MoreShown, so a panel opened here is filled within the same
    // tick.
    if (TakeShowRequest(*radio, radio->ShowMoreRequest)) ShowMorePanel(side);
    if (!radio->MoreShown) return;
    if (TTickedPanel* panel = Ticked(MoreK2Of(side).data())) RefreshTickedPanel(*panel, *radio, true);
}

void UpdateK3Display(int side) {
    TElecraftRadio* radio = RadioOfModel(side, ModelK3);
    if (!radio) return;
    if (radio->SmallMoreShown)
        if (TTickedPanel* panel = Ticked(SmallMoreK3Of(side).data())) RefreshTickedPanel(*panel, *radio, false);
    // One show per tick. With both requests set, the full panel opens now and the compact request
    // stays for a later tick, where ShowSmallMorePanel closes the full panel again.
    if (TakeShowRequest(*radio, radio->ShowMoreRequest)) ShowMorePanel(side);
    else if (TakeShowRequest(*radio, radio->ShowSmallMoreRequest)) ShowSmallMorePanel(side);
    if (radio->MinimiseMoreRequest.exchange(false)) MinimizeMorePanel(side);
    if (radio->MinimiseSmallMoreRequest.exchange(false)) MinimizeSmallMorePanel(side);
    // The caption is chosen when the form is made, so the change needs a new form. MoreShown is
    // cleared whatever ClosePanel returns, because ShowMorePanel would otherwise do nothing.
    if (radio->TitleBarsChanged.exchange(false)) {
        ClosePanel(MoreK3Of(side).data());
        radio->MoreShown = false;
        ShowMorePanel(side);
    }
}

// A KX3's panel is shown at the first tick as the other models' are, and its VFO boxes follow the
// radio while no VFO of theirs is on the slider.
void UpdateKX3Display(int side) {
    TElecraftRadio* radio = RadioOfModel(side, ModelKX3);
    if (!radio) return;
    if (TakeShowRequest(*radio, radio->ShowMoreRequest)) ShowMorePanel(side);
    // The form itself is asked whether it is visible, because ShowMorePanel does not set MoreShown
    // for a KX3.
    if (TfmMoreKX3* panel = MoreKX3Of(side).data(); panel && panel->isVisible()) panel->RefreshVfoBoxes();
}

// ---- showing and binding ----

void ShowMorePanel(int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!radio || radio->MoreShown || !FormsAvailable()) return;
    const std::string directory = BrantorModule().Directory();
    // The file locations are set before the form is made and bound, because binding reads the
    // restart file.
    radio->SetRestartFiles(directory);
    QWidget* shown = nullptr;
    if (radio->Model == ModelK3) {
        if (radio->SmallMoreShown && ClosePanel(SmallMoreK3Of(side).data())) radio->SmallMoreShown = false;
        radio->SetMacroFile(directory);
        radio->SetKnobFile(directory);
        radio->SetAntennaFile(directory);
        // The window is made with or without its caption as the host last asked.
        SetMoreTitleBar(FullPanelTitleBar());
        TfmMoreK3* panel = Renew(MoreK3Of(side), *radio);
        SetStrip(panel, "pnTabs", !radio->HideConfigPanel);
        SetStrip(panel, "pnClose", !radio->HideClosePanel);
        SetStrip(panel, "pnSmall", !radio->HideSmallPanel);
        SetStrip(panel, "pnKeyboard", radio->KeyboardShown, true);
        SetStrip(panel, "pnLog", radio->LogGridShown, true);
        SetStrip(panel, "pnMsg", radio->MsgButtonsShown, true);
        if (QWidget* grid = panel->findChild<QWidget*>("sgLog")) grid->setEnabled(radio->LogGridShown);
        // Just the left panel shrinks to the width of Panel1 when the message buttons are hidden;
        // just the right one can lose its frame here. Changing a window flag hides a visible
        // window, so this comes before show.
        if (side == 1) {
            if (!radio->MsgButtonsShown)
                if (QWidget* main = panel->findChild<QWidget*>("Panel1")) panel->resize(main->width(), panel->height());
        } else if (radio->RemoveMoreCaption) {
            panel->setWindowFlag(Qt::FramelessWindowHint, true);
        }
        // MoreBounds is looked at after binding, once the restart file has been read.
        BindMoreK3(panel, side);
        if (HasSavedTop(radio->MoreBounds)) PlaceAt(panel, radio->MoreBounds);
        shown = panel;
    } else if (radio->Model == ModelK2) {
        TfmMoreK2* panel = Renew(MoreK2Of(side), *radio);
        BindMoreK2(panel, side);
        if (HasSavedTop(radio->MoreBounds)) PlaceAt(panel, radio->MoreBounds);
        shown = panel;
    } else if (radio->Model == ModelKX3) {
        TfmMoreKX3* panel = Renew(MoreKX3Of(side), *radio);
        BindMoreKX3(panel, side);
        if (HasSavedTop(radio->MoreBounds)) PlaceAt(panel, radio->MoreBounds);
        else CentreOnScreen(panel);
        // The KX3 branch leaves without setting MoreShown, so that mark does not stop a second
        // request from building the form anew.
        panel->show();
        return;
    } else {
        return;
    }
    shown->show();
    radio->MoreShown = true;
    radio->ReadRestartFile();
}

void ShowSmallMorePanel(int side) {
    TElecraftRadio* radio = RadioOfModel(side, ModelK3);
    if (!radio || radio->SmallMoreShown || !FormsAvailable()) return;
    if (radio->MoreShown && ClosePanel(MoreK3Of(side).data())) radio->MoreShown = false;
    const std::string directory = BrantorModule().Directory();
    radio->SetRestartFiles(directory);
    TfmSmallMoreK3* panel = Renew(SmallMoreK3Of(side), *radio);
    // Binding reads the compact panel's own file, which holds its place, so SmallMoreBounds is
    // used after it. A top of 0 is a valid place here, and the form is moved but not resized.
    BindSmallMoreK3(panel, side);
    panel->setProperty("ModuleDir", QString::fromStdString(directory.substr(0, 260)));
    if (radio->SmallMoreBounds.Top >= 0) panel->move(radio->SmallMoreBounds.Left, radio->SmallMoreBounds.Top);
    panel->show();
    radio->SmallMoreShown = true;
}

void MinimizeMorePanel(int side) {
    if (!RadioOfModel(side, ModelK3)) return;
    // Adding the flag keeps the other state bits, so a maximised panel can come back maximised.
    if (TfmMoreK3* panel = MoreK3Of(side).data()) panel->setWindowState(panel->windowState() | Qt::WindowMinimized);
}

void MinimizeSmallMorePanel(int side) {
    if (!RadioOfModel(side, ModelK3)) return;
    if (TfmSmallMoreK3* panel = SmallMoreK3Of(side).data())
        panel->setWindowState(panel->windowState() | Qt::WindowMinimized);
}

void RestoreMorePanel(int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!radio) return;
    if (radio->Model == ModelK3) {
        if (TfmMoreK3* panel = MoreK3Of(side).data())
            panel->setWindowState((panel->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    // A closed panel comes back at the next tick.
    const bool kx3Showing = radio->Model == ModelKX3 && MoreKX3Of(side) && MoreKX3Of(side)->isVisible();
    // The request is left for the tick rather than carried out here, so the form opens under the
    // same port test as at a connect. The KX3 has its own test because a needless request would
    // replace the visible form.
    if (!radio->MoreShown && !radio->SmallMoreShown && !kx3Showing) radio->ShowMoreRequest = true;
}

void BindMoreK3(TfmMoreK3* panel, int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!panel || !radio) return;
    HandK3Controls(*radio, *panel);
    // The radio may keep these callbacks longer than the form lives, so they hold a QPointer that
    // turns null. Any letter other than A goes to the B box.
    QPointer<TfmMoreK3> kept(panel);
    radio->FocusVfoDisplay = [kept](char letter) { FocusChild(kept, letter == 'A' ? "ebFreqAKnob" : "ebFreqBKnob"); };
    radio->FocusPagingKnob = [kept] { FocusChild(kept, "ebFreqAKnob"); };
    radio->ReadRestartFile();
}

void BindSmallMoreK3(TfmSmallMoreK3* panel, int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!panel || !radio) return;
    HandSwrButton(*radio, *panel);
    radio->ReadRestartFile();
    // The compact panel's own file: its switches and where it stood.
    radio->ReadSmallRestartFile();
}

void BindMoreK2(TfmMoreK2* panel, int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!panel || !radio) return;
    radio->ReadRestartFile();
}

void BindMoreKX3(TfmMoreKX3* panel, int side) {
    TElecraftRadio* radio = ValidSide(side) ? ElecraftRadio(side) : nullptr;
    if (!panel || !radio) return;
    radio->BindKX3Panel(panel->PanelControls());
    radio->ReadRestartFile();
}

void ForgetPanelReferences(TElecraftRadio& radio) { radio.ForgetPanelControls(); }

void ReleaseSidePanels(int side) {
    if (!ValidSide(side)) return;
    TElecraftRadio* radio = ElecraftRadio(side);
    if (radio) {
        // Nothing the radio still hands over may reach a form that goes.
        radio->FocusVfoDisplay = nullptr;
        radio->FocusPagingKnob = nullptr;
        radio->ForgetPanelControls();
        radio->ForgetSmallPanelControls();
    }
    if (QCoreApplication::instance()) {
        // Each form's own timers end with it; the full K3 panel saves its place and settings first.
        if (TfmMoreK3* panel = MoreK3Of(side).data()) panel->ClosePanel();
        // The forms go while the radio still exists, since each was built on a reference to it.
        // The slots are null afterwards, so a repeated release finds nothing to delete.
        delete MoreK3Of(side).data();
        delete SmallMoreK3Of(side).data();
        delete MoreK2Of(side).data();
        delete MoreKX3Of(side).data();
    }
    if (radio) {
        radio->MoreShown = false;
        radio->SmallMoreShown = false;
    }
    // The other side is found by swapping 1 and 2. This side's own radio may still be there, so it
    // is not asked.
    if (!ElecraftRadio(side == 1 ? 2 : 1)) StopDisplayManager();
}

void InstallDisplayManager(radiodriver::TRadioDriverModule& module) {
    static TPanelKeeper keeper;
    // The handler already installed is kept and runs first, so the manager starts after the
    // earlier connect work.
    auto connected = module.SideConnected;
    module.SideConnected = [connected](int side) {
        if (connected) connected(side);
        StartDisplayManager();
    };
    module.ShowMorePanel = [](int side, radiodriver::TDriverRadio&) { RestoreMorePanel(side); };
    module.ReleaseMorePanel = [](int side) { ReleaseSidePanels(side); };
}

}  // namespace brantor
