// The Elecraft panels' display manager: the module-wide panel references, the showing, binding,
// placing and minimising of the panels, the one-second display tick on the host's main loop that
// copies the radio's state into the K2 and compact K3 panels and carries out the requests panels and
// exports leave in their radio, and the closing of a side's panels before its radio goes.
#pragma once

#include <QPointer>

#include <cstdint>

#include "devices/brantor/PanelControls.h"
#include "platform/core/DateTime.h"

namespace radiodriver {
class TRadioDriverModule;
}

class QTimer;

namespace brantor {

class TElecraftRadio;
class TfmMoreK3;
class TfmSmallMoreK3;
class TfmMoreK2;
class TfmMoreKX3;

// ---- what the tick needs of the K2 panel and the compact K3 panel (both forms implement it) ----

// The marks of the boxes the operator drives: while one is set the tick leaves its box alone. A
// pending VFO is the frequency last typed into its box with Enter (-1: none); the box keeps it until
// the radio reports exactly that frequency.
struct TTickMarks {
    bool VfoAActive = false, VfoBActive = false, SpeedActive = false, RitActive = false;
    bool AFGainActive = false, RFGainActive = false, FilterActive = false;  // the compact panel's
    int64_t PendingVfoA = -1, PendingVfoB = -1;
};

// The boxes and switch pictures the tick writes; null where a panel has none (the K2 panel has no
// gain boxes, noise-reduction or RIT pictures).
struct TTickControls {
    TPanelControl *ebFreq = nullptr, *ebFreqB = nullptr, *ebSpeed = nullptr, *ebRIT = nullptr,
                  *ebFilterBW = nullptr, *ebAFG = nullptr, *ebRFG = nullptr, *ebClock = nullptr;
    TPanelControl *bbPreOn = nullptr, *bbPreOff = nullptr, *bbAttOn = nullptr, *bbAttOff = nullptr,
                  *bbNBOn = nullptr, *bbNBOff = nullptr, *bbNROn = nullptr, *bbNROff = nullptr;
    TPanelControl *bbAGC_Off = nullptr, *bbAGC_Slow = nullptr, *bbAGC_Fast = nullptr, *bbRitOn = nullptr,
                  *bbRitOff = nullptr;
};

class TTickedPanel {
public:
    virtual ~TTickedPanel() = default;
    virtual TTickMarks& Marks() = 0;
    virtual const TTickControls& TickControls() = 0;
    // True while the VFO A box (vfoB: the VFO B box) has the keyboard focus.
    virtual bool FrequencyBoxFocused(bool vfoB) const = 0;
    // The clock box: the session clock while the panel's `rbSessionClock` is checked, else UTC.
    virtual bool SessionClockChosen() const = 0;
    virtual void ShowUtcClock() = 0;
    // Start, the two ends, then the two warning spans (10 minutes and 1 minute), all as date-times.
    virtual void ShowSessionClock(TDateTime start, TDateTime firstEnd, TDateTime secondEnd, double span,
                                  double lastSpan) = 0;
};

// ---- the module-wide panel references: each null or the one live form of its kind and side ----

extern QPointer<TfmMoreK3> fmMoreLeftK3, fmMoreRightK3;
extern QPointer<TfmSmallMoreK3> fmSmallMoreLeftK3, fmSmallMoreRightK3;
extern QPointer<TfmMoreK2> fmMoreLeftK2, fmMoreRightK2;
extern QPointer<TfmMoreKX3> fmMoreLeftKX3, fmMoreRightKX3;

// The side's reference (side 1 left, anything else right; callers check the side first).
QPointer<TfmMoreK3>& MoreK3Of(int side);
QPointer<TfmSmallMoreK3>& SmallMoreK3Of(int side);
QPointer<TfmMoreK2>& MoreK2Of(int side);
QPointer<TfmMoreKX3>& MoreKX3Of(int side);

// ---- the tick ----

// The one tick of the module: a timer on the host's main loop, running while a radio is connected.
class TDisplayManager {
public:
    explicit TDisplayManager(int periodSeconds);
    ~TDisplayManager();
    TDisplayManager(const TDisplayManager&) = delete;
    TDisplayManager& operator=(const TDisplayManager&) = delete;

    const int PeriodSeconds;
    const int PeriodMs;

private:
    QTimer* timer_;
};

// The running manager, or null (main thread).
TDisplayManager* DisplayManager();
// Starts the manager when a radio is connected and none runs; from any thread (the timer is made on
// the application's thread). Without a Qt application there are no panels and no tick.
void StartDisplayManager();
// Ends the manager (main thread).
void StopDisplayManager();

// The tick: each side's K2, K3 or KX3 work, left first. All of these run on the main thread; a side
// other than 1 or 2, a side without a radio or a radio of another model does nothing.
void DisplayTick();
void UpdateK2Display(int side);
void UpdateK3Display(int side);
void UpdateKX3Display(int side);
// The refresh of a K2 or compact K3 panel from its radio (the plain part of the two updates).
void RefreshTickedPanel(TTickedPanel& panel, TElecraftRadio& radio, bool k2);

// ---- showing and binding ----

void ShowMorePanel(int side);
void ShowSmallMorePanel(int side);
void MinimizeMorePanel(int side);
void MinimizeSmallMorePanel(int side);
void BindMoreK3(TfmMoreK3* panel, int side);
void BindSmallMoreK3(TfmSmallMoreK3* panel, int side);
void BindMoreK2(TfmMoreK2* panel, int side);
void BindMoreKX3(TfmMoreKX3* panel, int side);

// SHOWMORECONTROLS: a K3's full panel back to its normal window state.
void RestoreMorePanel(int side);

// DISCONNECTRADIO, before the radio is freed: the side's panels let go of the radio and close
// (their timers stop with them), the radio forgets every panel reference, and the tick ends when the
// other side has no radio either.
void ReleaseSidePanels(int side);

// The radio lets go of every panel control it was handed (a panel closing).
void ForgetPanelReferences(TElecraftRadio& radio);

// Puts the display manager into the module: the tick starts at a connect, the side's panels close at
// a disconnect, SHOWMORECONTROLS restores the full K3 panel.
void InstallDisplayManager(radiodriver::TRadioDriverModule& module);

}  // namespace brantor
