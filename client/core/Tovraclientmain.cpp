// TfmTovraClientMain: the window's life (creation, showing, activation, closing) and its shell.
#include "client/core/Tovraclientmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

#include "platform/ui/Form.h"

TfmTovraClientMain* fmTovraClientMain = nullptr;

namespace {
// The designed size of the window; the creation handler then sets the client area.
constexpr int kDesignWidth = 1013;
constexpr int kDesignHeight = 712;
constexpr int kClientWidth = 457;
constexpr int kClientHeight = 445;
}  // namespace

TfmTovraClientMain::TfmTovraClientMain(QWidget* owner) : QMainWindow(owner) {
  setObjectName("fmTovraClientMain");
  resize(kDesignWidth, kDesignHeight);
  setWindowTitle(QString::fromLatin1(kTovraClientTitle));

  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  SaveMsg = MainMenu1->addMenu("&File");
  SaveMsg->setObjectName("SaveMsg");
  Exit1 = SaveMsg->addAction("E&xit");
  Exit1->setObjectName("Exit1");
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });

  FormsAppearInCenterOfMain = new QAction("Forms Appear In Center of Main", this);
  FormsAppearInCenterOfMain->setObjectName("FormsAppearInCenterOfMain");
  FormsAppearInCenterOfMain->setCheckable(true);

  setCentralWidget(new QWidget(this));
  fmTovraClientMain = this;
  FormCreate();
}

TfmTovraClientMain::~TfmTovraClientMain() {
  FormDestroy();
  if (fmTovraClientMain == this) fmTovraClientMain = nullptr;
}

void TfmTovraClientMain::FormCreate() {
  // The client area is the part below the menu bar.
  resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
}

void TfmTovraClientMain::FormShow() {}

void TfmTovraClientMain::FormActivate() {}

bool TfmTovraClientMain::FormCloseQuery() { return true; }

void TfmTovraClientMain::FormClose() {}

void TfmTovraClientMain::FormDestroy() {}

void TfmTovraClientMain::Exit1Click() { close(); }

void TfmTovraClientMain::CenterForm(QWidget* form) {
  if (form != nullptr && FormsAppearInCenterOfMain->isChecked()) CenterWindowOver(form, this);
}

void TfmTovraClientMain::BringForward() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TfmTovraClientMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  if (!shownOnce_) {
    shownOnce_ = true;
    // The window opens in the middle of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.left() + (area.width() - frameGeometry().width()) / 2,
           area.top() + (area.height() - frameGeometry().height()) / 2);
    }
  }
  FormShow();
  RunActivation();
}

void TfmTovraClientMain::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TfmTovraClientMain::event(QEvent* event) {
  // Activation comes from the form layer when a modal dialog has closed; the window system's own
  // activations (switching between programs) are not activations of the system's window.
  if (event->type() == FormActivationEvent()) {
    if (isVisible()) RunActivation();
    return true;
  }
  return QMainWindow::event(event);
}

void TfmTovraClientMain::RunActivation() {
  ++activationCount_;
  FormActivate();
}
