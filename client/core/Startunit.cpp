// TfmStart: the hidden start-up status window and its load status display.
#include "client/core/Startunit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {
// The window takes the splash window's size.
constexpr int kWidth = 449;
constexpr int kHeight = 444;
// This text is also measured in sbarProgressResize, so changing it changes how the two panels
// share the bar.
const char kLoadingText[] = "Loading QSOs";
}  // namespace

TfmStart::TfmStart(QWidget* owner) : TForm(owner) {
  setObjectName("fmStart");
  setWindowTitle("Contest Startup");
  resize(kWidth, kHeight);

  auto* layout = new QVBoxLayout(this);
  gbStartupOptions = new QGroupBox("  Startup Options  ", this);
  auto* group = new QVBoxLayout(gbStartupOptions);
  bnResume = new QPushButton("Resume Previous Contest", gbStartupOptions);
  ebResume = NewNamed<QLineEdit>(gbStartupOptions, "ebResume");
  ebResume->setReadOnly(true);
  bnNewContest = new QPushButton("Start New Contest", gbStartupOptions);
  cbNewCon = NewNamed<QComboBox>(gbStartupOptions, "cbNewCon");
  rbStandAlone = new QRadioButton("Stand Alone", gbStartupOptions);
  rbStandAlone->setChecked(true);
  rbNetworked = new QRadioButton("Networked", gbStartupOptions);
  // The order of this list is the order of the controls from top to bottom.
  for (QWidget* w : std::initializer_list<QWidget*>{bnResume, ebResume, bnNewContest, cbNewCon, rbStandAlone,
                                                    rbNetworked})
    group->addWidget(w);
  layout->addWidget(gbStartupOptions);

  sbarProgress = NewNamed<QStatusBar>(this, "sbarProgress");
  sbarProgress->setSizeGripEnabled(false);
  pnStatus0 = new QLabel(sbarProgress);
  pnStatus0->setFixedWidth(150);
  pnStatus1 = new QLabel(sbarProgress);
  // Both fixed widths are only starting values; the first resize of the status bar replaces them.
  pnStatus1->setFixedWidth(300);
  sbarProgress->addWidget(pnStatus0);
  sbarProgress->addWidget(pnStatus1);
  // The label lies over the first panel and the progress bar over the second.
  lbStatus = NewNamed<QLabel>(pnStatus0, "lbStatus");
  StartupProgressBar = new QProgressBar(pnStatus1);
  StartupProgressBar->setMaximum(50);
  StartupProgressBar->hide();
  // The bar's size changes reach this window through eventFilter, which then fits the panels
  // again.
  sbarProgress->installEventFilter(this);
  layout->addWidget(sbarProgress);

  // This must come last, because FormCreate writes into the combo box, the edit field and the
  // first panel created above.
  FormCreate();
}

TfmStart::~TfmStart() { FormDestroy(); }

// Without an application object the contest list and the resume field stay empty, but the first
// panel is still set from the load status.
void TfmStart::FormCreate() {
  if (TovraClientApp != nullptr) {
    if (TovraClientApp->ContestStartup) {
      TStringList names;
      TovraClientApp->ContestStartup->GetContestNames(names);
      for (const std::string& name : names) cbNewCon->addItem(ToQString(name));
    }
    ebResume->setText(ToQString(TovraClientApp->GetContestName()));
  }
  ApplicationIdle();
}

// The value is stored unchecked, and even after closing, so LoadStatus() stays current while the
// panel text no longer follows.
void TfmStart::SetLoadStatus(int status) {
  loadStatus_ = status;
  // The panel follows the status at once, as an idle pass of the loop would show it.
  ApplicationIdle();
}

void TfmStart::ApplicationIdle() {
  // Nothing sets closed_ back to false, so the text stays frozen even if the window is shown
  // again.
  if (closed_) return;
  switch (loadStatus_) {
    case lsLoading: pnStatus0->setText(kLoadingText); break;
    case lsLoaded: pnStatus0->setText("Loading done"); break;
    // This covers lsNothing as well as any number outside the enum.
    default: pnStatus0->clear(); break;
  }
}

QString TfmStart::PanelText(int index) const { return index == 0 ? pnStatus0->text() : pnStatus1->text(); }

// Any index but 0 means the second panel. Text put in the first lasts only until the next
// ApplicationIdle, which rewrites it from the load status.
void TfmStart::SetPanelText(int index, const QString& text) { (index == 0 ? pnStatus0 : pnStatus1)->setText(text); }

int TfmStart::PanelWidth(int index) const { return index == 0 ? pnStatus0->width() : pnStatus1->width(); }

// The first panel gets the loading text's width plus 10 pixels, the second the rest. With a bar of
// 400 and a text of 80, the second gets 310 and the first 90. With a bar of 60, the second would
// be -30, so it becomes 0 and the first takes all 60.
void TfmStart::sbarProgressResize() {
  const int second = sbarProgress->width() - QFontMetrics(pnStatus0->font()).horizontalAdvance(kLoadingText) - 10;
  pnStatus1->setFixedWidth(std::max(0, second));
  pnStatus0->setFixedWidth(std::max(0, sbarProgress->width() - std::max(0, second)));
  // The overlaid controls are in no layout, so they are sized here, after the panels have their
  // new widths.
  StartupProgressBar->setGeometry(pnStatus1->rect());
  lbStatus->setGeometry(pnStatus0->rect());
}

void TfmStart::FormDestroy() { closed_ = true; }

void TfmStart::closeEvent(QCloseEvent* event) {
  closed_ = true;
  TForm::closeEvent(event);
}

bool TfmStart::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed on, so the status bar also handles its own resize.
  if (watched == sbarProgress && event->type() == QEvent::Resize) sbarProgressResize();
  return TForm::eventFilter(watched, event);
}
