// The module's small display services: the countdown to the contest's next running, the About box of
// the contest and the placement of the module's forms in the host's rectangle.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <string>
#include <string_view>

#include "contests/vindle/VindleState.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

namespace vindle {

using TFormsRect = TVindleState::TCenteredFormsRect;

// The next running of a CONTEST_START rule: this year's start, or next year's once two days have
// passed since it; 0 for an invalid rule or one without a date. The countdown form counts to the
// countdown start (an hour earlier under daylight-saving time).
TDateTime NextRunningOf(std::string_view contestStart, TDateTime now);
TDateTime NextCountdownRunningOf(std::string_view contestStart, TDateTime now);
// Days, ":" and the time of day left until the target.
std::string CountdownText(TDateTime target, TDateTime now);
// "Next running: hhnn dd-mmm-yy".
std::string CountdownCaption(TDateTime target);
// Only web addresses are opened from contest data.
bool OpenWebLink(const std::string& link);

class TfmTimeNext : public TForm {
public:
    explicit TfmTimeNext(QWidget* parent = nullptr);

    QLabel* pnTime;
    QTimer* tmNext;
    TDateTime Target;

    void tmNextTimer();

protected:
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;
};

class TfmAbout : public TForm {
public:
    explicit TfmAbout(QWidget* parent = nullptr);

    QLabel* lblDLLFile;
    QLineEdit* ebDLLFile;
    QLabel* lblDLLDate;
    QLineEdit* ebDLLDate;
    QLabel* imAboutQP;
    QLabel* pnSponsor;

    TFormsRect CenteredForms;
    TDateTime NextRunning;
    std::string RulesLink;  // 100

    // Places the controls around the logo (margin 20).
    void ArrangeControls();
    void pnSponsorClick();
    void pnSponsorMouseDown(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Builds the countdown form for the target (caption, timer) placed by the rectangle.
void ShowCountdownForm(TDateTime target, const TFormsRect& rect);
void ShowCountdown();
void ShowAboutBox(std::string_view contestStart);
// The About box of the open contest, filled and placed, for the caller to show.
void FillAboutBox(TfmAbout& form, std::string_view contestStart);

}  // namespace vindle
