// Countdown, About box and form placement (see CountdownForms.h).
#include "contests/vindle/CountdownForms.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/TimeTools.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/ExportSupport.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"

namespace vindle {

namespace {

constexpr int kMargin = 20;

template <class Form>
void Place(Form& form, const TFormsRect& rect)
{
    cfw::CenterControl(form, rect.Left, rect.Right, rect.Top, rect.Bottom, rect.Flag);
}

// The module file as stored ("Vindle.dll") is the shared library of that name beside it.
std::string ExistingModuleFile(const std::string& path)
{
    if (path.empty() || FileExists(path)) return path;
    if (path.size() > 4 && SameText(path.substr(path.size() - 4), ".dll")) return path.substr(0, path.size() - 4) + ".so";
    return path;
}

}  // namespace

TDateTime NextRunningOf(std::string_view contestStart, TDateTime now)
{
    if (Trim(contestStart).empty()) return TDateTime{};
    const cfw::TContestStart start(contestStart);
    return start.HasDate() ? start.NextRunning(now) : TDateTime{};
}

TDateTime NextCountdownRunningOf(std::string_view contestStart, TDateTime now)
{
    // A contest without a start rule has no running to count to; that is no error in the rule.
    if (Trim(contestStart).empty()) return TDateTime{};
    const cfw::TContestStart start(contestStart);
    if (!start.HasDate()) return TDateTime{};
    return start.NextCountdownRunning(now, cfw::ReadDstRules(cfw::ClientSettingsPath()));
}

std::string CountdownText(TDateTime target, TDateTime now)
{
    const double r = target.Val - now.Val;
    const double d = std::floor(r);
    return std::to_string(static_cast<long long>(d)) + ":" + FormatDateTime("hh:nn:ss", TDateTime{r - d});
}

std::string CountdownCaption(TDateTime target) { return "Next running: " + FormatDateTime("hhnn dd-mmm-yy", target); }

bool OpenWebLink(const std::string& link)
{
    const std::string address = Trim(link);
    if (!StartsTextAscii("http://", address) && !StartsTextAscii("https://", address)) return false;
    return ShellOpen(address);
}

// ---- countdown form ----

TfmTimeNext::TfmTimeNext(QWidget* parent) : TForm(parent)
{
    setWindowTitle("Countdown to Next Event");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    pnTime = new QLabel(this);
    pnTime->setAlignment(Qt::AlignCenter);
    pnTime->setAutoFillBackground(true);
    pnTime->setStyleSheet("background-color: navy; color: yellow; font-size: 28pt; font-weight: bold;");
    pnTime->setGeometry(0, 0, 380, 90);
    setFixedSize(380, 90);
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

void TfmTimeNext::tmNextTimer() { pnTime->setText(QString::fromStdString(CountdownText(Target, cfw::UtcNow()))); }

void ShowCountdownForm(TDateTime target, const TFormsRect& rect)
{
    if (!FormsAvailable()) return;
    TfmTimeNext form;
    form.setWindowTitle(QString::fromStdString(CountdownCaption(target)));
    form.Target = target;
    Place(form, rect);
    form.ShowModal();
}

void ShowCountdown()
{
    const TDateTime next = NextCountdownRunningOf(State().Def.ContestStart, NowLocal());
    if (next.Val == 0) {
        cfw::ShowFwMessage("No general rule is available for the start of this contest");
        return;
    }
    ShowCountdownForm(next, State().CenteredFormsRect);
}

// ---- About box ----

TfmAbout::TfmAbout(QWidget* parent) : TForm(parent)
{
    setWindowTitle("About Vindle");
    lblDLLFile = new QLabel("DLL File", this);
    ebDLLFile = new QLineEdit(this);
    ebDLLFile->setReadOnly(true);
    lblDLLDate = new QLabel("Version Dated", this);
    ebDLLDate = new QLineEdit(this);
    ebDLLDate->setReadOnly(true);
    imAboutQP = new QLabel(this);
    pnSponsor = new QLabel("Sponsor:Brenmoor Radio Club", this);
    pnSponsor->setAlignment(Qt::AlignCenter);
    pnSponsor->setFrameShape(QFrame::Panel);
    QFont font = pnSponsor->font();
    font.setBold(true);
    font.setItalic(true);
    pnSponsor->setFont(font);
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
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TfmAbout::pnSponsorClick()
{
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

void FillAboutBox(TfmAbout& form, std::string_view contestStart)
{
    const TVindleState& s = State();
    form.CenteredForms = s.CenteredFormsRect;
    form.NextRunning = NextRunningOf(contestStart, NowLocal());
    const std::string rules = s.Def.Urls[0];
    form.RulesLink = rules == "NOT_AVAILABLE" ? std::string() : cfw::Bounded(rules, 100);
    form.setWindowTitle(QString::fromStdString("About the " + s.Def.ContestName));
    const std::string module = ExistingModuleFile(s.Def.DllFile);
    form.ebDLLFile->setText(QString::fromStdString(s.Def.DllFile));
    const TDateTime date = cfw::FileDateTime(module);
    form.ebDLLDate->setText(QString::fromStdString(FormatDateTime("dd-mmm-yyyy hh:nn:ss", date)));
    form.ebDLLFile->setCursorPosition(form.ebDLLFile->text().size());
    QPixmap logo;
    if (!s.Def.SponsorLogoFile.empty() && logo.load(QString::fromStdString(s.Def.SponsorLogoFile)))
        form.imAboutQP->setPixmap(logo);
    form.ArrangeControls();
    form.pnSponsor->setText(QString::fromStdString(s.Def.ContestSponsor));
    Place(form, s.CenteredFormsRect);
}

void ShowAboutBox(std::string_view contestStart)
{
    if (!FormsAvailable()) return;
    TfmAbout form;
    FillAboutBox(form, contestStart);
    form.ShowModal();
}

}  // namespace vindle

using namespace vindle;

void SETCENTEREDFORMSINFO(uint8_t centered, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    State().CenteredFormsRect = TFormsRect{centered != 0, left, right, top, bottom};
}

void SHOWCOUNTDOWN(void) { ShowCountdown(); }

void SETRECORDVERTEXLOADACTIVITY(uint8_t on)
{
    TVindleState& s = State();
    s.VertexLoadTrace = on != 0;
    // The trace starts empty whenever the switch is set; without an open contest there is no folder.
    StartVertexLoadTrace(s.VertexLoadTrace, s.Def.PolyFolder);
}
