// The countdown form, the About box and the links of contest data (see ModuleForms.h).
#include "contestframework/ModuleForms.h"

#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/TimeTools.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Look.h"

namespace cfw {

namespace {

// Turns a contest's start rule into a target time, shows the countdown to it and the About box,
// and opens links and documents for the modules. A target whose value is 0 means that there is no
// running, and the functions that show a countdown test for it. The About box is filled first,
// then laid out around its logo, then centered and shown; it keeps the target and the rectangle so
// that a right click on the sponsor can open the countdown. Without available forms both dialogs
// are skipped.
constexpr int kMargin = 20;

// The module file as stored ("Name.dll") is the shared library of that name beside it.
std::string ExistingModuleFile(const std::string& path)
{
    // An existing file wins, so the name is only changed when the stored one is not there:
    // "x/Name.dll" becomes "x/Name.so". The result is not tested again.
    if (path.empty() || FileExists(path)) return path;
    if (path.size() > 4 && SameText(path.substr(path.size() - 4), ".dll")) return path.substr(0, path.size() - 4) + ".so";
    return path;
}

}  // namespace

void CenterInRect(TForm& form, const TFormsRect& rect)
{
    // The edges go in the order left, right, top, bottom.
    CenterControl(form, rect.Left, rect.Right, rect.Top, rect.Bottom, rect.Flag);
}

TDateTime NextRunningOf(std::string_view contestStart, TDateTime now)
{
    // A blank rule is answered before a TContestStart is built from it; a rule without a date
    // gives the same 0.
    if (Trim(contestStart).empty()) return TDateTime{};
    const TContestStart start(contestStart);
    return start.HasDate() ? start.NextRunning(now) : TDateTime{};
}

TDateTime NextCountdownRunningOf(std::string_view contestStart, TDateTime now)
{
    // A contest without a start rule has no running to count to; that is no error in the rule.
    if (Trim(contestStart).empty()) return TDateTime{};
    const TContestStart start(contestStart);
    if (!start.HasDate()) return TDateTime{};
    return start.NextCountdownRunning(now, ReadDstRules(ClientSettingsPath()));
}

std::string CountdownText(TDateTime target, TDateTime now)
{
    // Rounding down keeps the time part from going negative. 1.25 days left give "1:06:00:00"; a
    // target passed by a quarter day gives -1 and 0.75, shown as "-1:18:00:00".
    const double r = target.Val - now.Val;
    const double d = std::floor(r);
    return std::to_string(static_cast<long long>(d)) + ":" + FormatDateTime("hh:nn:ss", TDateTime{r - d});
}

std::string CountdownCaption(TDateTime target) { return "Next running: " + FormatDateTime("hhnn dd-mmm-yy", target); }

bool OpenWebLink(const std::string& link)
{
    const std::string address = Trim(link);
    // Other schemes, and an empty link, end here before the shell sees them.
    if (!StartsTextAscii("http://", address) && !StartsTextAscii("https://", address)) return false;
    return ShellOpen(address);
}

bool OpenInstalledDocument(const std::string& path)
{
    if (Trim(path).empty()) return false;
    if (!FileIsReadable(path)) {
        ShowFwMessage("The document " + path + " is missing");
        return false;
    }
    // The callback holds its own copy of the path, so it stays valid even if it runs after this
    // function has returned.
    return ShellOpen(path, [path] { ShowFwMessage(NoProgramOpensText(path)); });
}

// ---- countdown form ----

TfmTimeNext::TfmTimeNext(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Countdown to Next Event");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    pnTime = new QLabel(this);
    pnTime->setAlignment(Qt::AlignCenter);
    pnTime->setAutoFillBackground(true);
    SetLook(pnTime, "background-color: navy; color: yellow; font-size: 28pt; font-weight: bold;");
    pnTime->setGeometry(0, 0, 380, 90);
    setFixedSize(380, 90);
    // Only set up here: FormActivate starts the timer and hideEvent stops it, so a hidden form
    // does not tick.
    tmNext = new QTimer(this);
    tmNext->setInterval(1000);
    connect(tmNext, &QTimer::timeout, this, [this] { tmNextTimer(); });
}

void TfmTimeNext::FormActivate()
{
    tmNext->setInterval(1000);
    tmNext->start();
}

void TfmTimeNext::hideEvent(QHideEvent* event)
{
    tmNext->stop();
    TForm::hideEvent(event);
}

// Each tick computes the rest anew from the clock, so late ticks add no error. Target has to be in
// UTC like the clock.
void TfmTimeNext::tmNextTimer() { pnTime->setText(QString::fromStdString(CountdownText(Target, UtcNow()))); }

void ShowCountdownForm(TDateTime target, const TFormsRect& rect)
{
    if (!FormsAvailable()) return;
    TfmTimeNext form;
    form.setWindowTitle(QString::fromStdString(CountdownCaption(target)));
    // Set before the form is shown, because the timer starts with its activation and reads Target.
    form.Target = target;
    CenterInRect(form, rect);
    form.ShowModal();
}

void ShowCountdownTo(TDateTime target, const TFormsRect& rect)
{
    if (target.Val == 0) {
        ShowFwMessage("No general rule is available for the start of this contest");
        return;
    }
    ShowCountdownForm(target, rect);
}

// ---- About box ----

TfmAbout::TfmAbout(QWidget* parent) : TForm(parent)
{
    setWindowTitle("About");
    lblDLLFile = new QLabel("DLL File", this);
    ebDLLFile = new QLineEdit(this);
    ebDLLFile->setReadOnly(true);
    lblDLLDate = new QLabel("Version Dated", this);
    ebDLLDate = new QLineEdit(this);
    ebDLLDate->setReadOnly(true);
    imAboutQP = new QLabel(this);
    pnSponsor = new QLabel("Sponsor", this);
    pnSponsor->setAlignment(Qt::AlignCenter);
    pnSponsor->setFrameShape(QFrame::Panel);
    QFont font = pnSponsor->font();
    font.setBold(true);
    font.setItalic(true);
    pnSponsor->setFont(font);
    // A QLabel has no click signal, so eventFilter picks the mouse presses out of the label's
    // events.
    pnSponsor->installEventFilter(this);
    ebDLLFile->resize(260, 22);
    ebDLLDate->resize(150, 22);
    pnSponsor->resize(300, 40);
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnSponsor && event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        pnSponsorMouseDown(button);
        if (button == Qt::LeftButton) pnSponsorClick();
        // A press of any button on the sponsor is used up here.
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TfmAbout::pnSponsorClick()
{
    // A sponsor text with a "/" in it opens no link.
    if (pnSponsor->text().contains('/')) return;
    OpenWebLink(RulesLink);
}

void TfmAbout::pnSponsorMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton || NextRunning.Val == 0) return;
    ShowCountdownForm(NextRunning, CenteredForms);
}

void TfmAbout::ArrangeControls()
{
    const int labelTop = 8, editTop = 26;
    const int editBottom = editTop + ebDLLFile->height();
    // With the constructor's sizes this is max(260 + 150 + 10, 300) = 420. A logo 200 wide is then
    // centered at 20 + (420 - 200) / 2 = 130; one 500 wide raises w to 500 and the form to 540.
    int w = std::max(ebDLLFile->width() + ebDLLDate->width() + 10, pnSponsor->width());
    const QPixmap* logo = nullptr;
    const QPixmap picture = imAboutQP->pixmap();
    if (!picture.isNull()) logo = &picture;
    const int pictureWidth = logo ? logo->width() : 0, pictureHeight = logo ? logo->height() : 0;
    const int pictureTop = editBottom + 12;
    imAboutQP->resize(pictureWidth, pictureHeight);
    if (pictureWidth > w) {
        imAboutQP->move(kMargin, pictureTop);
        w = pictureWidth;
    } else {
        imAboutQP->move(kMargin + (w - pictureWidth) / 2, pictureTop);
    }
    pnSponsor->setGeometry(kMargin, pictureTop + pictureHeight + 20, w, pnSponsor->height());
    ebDLLFile->move(kMargin, editTop);
    ebDLLDate->move(kMargin + w - ebDLLDate->width(), editTop);
    lblDLLFile->move(ebDLLFile->x() + 5, labelTop);
    lblDLLDate->move(ebDLLDate->x() + 5, labelTop);
    setFixedSize(w + 2 * kMargin, pnSponsor->y() + pnSponsor->height() + 20);
}

void FillAboutForm(TfmAbout& form, const TAboutContent& content)
{
    form.CenteredForms = content.Rect;
    form.NextRunning = content.NextRunning;
    // An empty link makes a click on the sponsor do nothing, as OpenWebLink refuses it.
    form.RulesLink = content.RulesLink == "NOT_AVAILABLE" ? std::string() : Bounded(content.RulesLink, 100);
    form.setWindowTitle(QString::fromStdString("About the " + content.ContestName));
    form.ebDLLFile->setText(QString::fromStdString(content.ModuleFile));
    const TDateTime date = FileDateTime(ExistingModuleFile(content.ModuleFile));
    form.ebDLLDate->setText(QString::fromStdString(FormatDateTime("dd-mmm-yyyy hh:nn:ss", date)));
    // The cursor at the end brings the file name into view when the path is longer than the field.
    form.ebDLLFile->setCursorPosition(form.ebDLLFile->text().size());
    QPixmap logo;
    if (!content.SponsorLogoFile.empty() && logo.load(QString::fromStdString(content.SponsorLogoFile)))
        form.imAboutQP->setPixmap(logo);
    // Has to follow the logo, whose size it measures, and precede the centering, which needs the
    // final form size.
    form.ArrangeControls();
    form.pnSponsor->setText(QString::fromStdString(content.Sponsor));
    if (content.SponsorFontHeight > 0) {
        QFont font = form.pnSponsor->font();
        font.setPixelSize(content.SponsorFontHeight);
        form.pnSponsor->setFont(font);
    }
    CenterInRect(form, content.Rect);
}

void ShowAboutForm(const TAboutContent& content)
{
    if (!FormsAvailable()) return;
    TfmAbout form;
    FillAboutForm(form, content);
    form.ShowModal();
}

}  // namespace cfw
