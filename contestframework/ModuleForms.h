// The small forms every contest module shows: the countdown to the contest's next running and the
// About box of the contest, placed in the host's rectangle, and the one way contest data opens a link.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <string>
#include <string_view>

#include "contestframework/FwText.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

namespace cfw {

// Days, ":" and the time of day left until the target ("182:13:55:00"; negative days once it passed).
std::string CountdownText(TDateTime target, TDateTime now);
// "Next running: hhnn dd-mmm-yy".
std::string CountdownCaption(TDateTime target);
// Only http and https addresses are opened from contest data.
bool OpenWebLink(const std::string& link);
// Opens a document of the installation with its program; one that is not there is named instead:
// "The document <path> is missing" (an empty path names nothing and opens nothing). True when opened.
bool OpenInstalledDocument(const std::string& path);
// The next running of a CONTEST_START rule without daylight-saving correction: this year's start, or
// next year's once two days have passed since it; 0 without a rule or for a rule without a date.
TDateTime NextRunningOf(std::string_view contestStart, TDateTime now);
// The same running, an hour earlier while the daylight-saving rules of the client settings hold for it.
TDateTime NextCountdownRunningOf(std::string_view contestStart, TDateTime now);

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

// What the About box shows of the open contest.
struct TAboutContent {
    std::string ContestName;
    std::string ModuleFile;  // as stored ("\...\Name.dll"); its date is read from the module beside it
    std::string Sponsor;
    std::string SponsorLogoFile;
    std::string RulesLink;
    TDateTime NextRunning;
    int SponsorFontHeight = 0;  // pixels; 0 keeps the designed font
    TFormsRect Rect;
};

void CenterInRect(TForm& form, const TFormsRect& rect);
// Builds the countdown form for the target (caption, timer) placed by the rectangle, shown modally.
void ShowCountdownForm(TDateTime target, const TFormsRect& rect);
// "No general rule is available for the start of this contest" for a target of 0, else the countdown.
void ShowCountdownTo(TDateTime target, const TFormsRect& rect);
// The About box filled and placed, for the caller to show.
void FillAboutForm(TfmAbout& form, const TAboutContent& content);
void ShowAboutForm(const TAboutContent& content);

}  // namespace cfw
