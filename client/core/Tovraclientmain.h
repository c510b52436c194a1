// TfmTovraClientMain: the main window of TovraClient. Closing it ends the main loop. Its member
// functions live in one source file per subsystem (Tovraclientmain.cpp holds the window's life).
#pragma once

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QEvent;
class QMenu;
class QMenuBar;
class QShowEvent;

// The application title: the program's name on the desktop, the caption of plain messages, and the
// caption of the main window while no contest is open.
inline constexpr const char kTovraClientTitle[] = "Tovra Client de Dervo";

class TfmTovraClientMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfmTovraClientMain(QWidget* owner = nullptr);
  ~TfmTovraClientMain() override;

  // Places a dialog in the centre of the main window when "Forms Appear In Center of Main" is checked;
  // otherwise leaves it where it is.
  void CenterForm(QWidget* form);

  // Brings the running window to the front for a second start of the program: restored when it was
  // minimised, then raised and activated.
  void BringForward();

  // Controls.
  QMenuBar* MainMenu1 = nullptr;
  QMenu* SaveMsg = nullptr;                      // "&File"
  QAction* Exit1 = nullptr;                      // "E&xit"
  QAction* FormsAppearInCenterOfMain = nullptr;  // "Forms Appear In Center of Main"

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormActivate();
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  void Exit1Click();

  int ActivationCount() const { return activationCount_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void RunActivation();

  int activationCount_ = 0;
  bool shownOnce_ = false;
};

// The program's main window while it exists (nullptr before and after).
extern TfmTovraClientMain* fmTovraClientMain;
