// TfmStart: the start-up status window. It is created with the standing dialogs and stays hidden for
// the whole run; the log loader reports its load status into it and the contest set-up its texts.
#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QStatusBar;

class TfmStart : public TForm {
  Q_OBJECT

 public:
  enum TLoadStatus { lsNothing = 0, lsLoading = 1, lsLoaded = 2 };

  explicit TfmStart(QWidget* owner = nullptr);
  ~TfmStart() override;

  // 0 nothing, 1 loading, 2 loaded; the first status panel shows it while the window is not closed.
  void SetLoadStatus(int status);
  int LoadStatus() const { return loadStatus_; }
  bool Closed() const { return closed_; }

  // The two status panels (the first holds the load status, the second the progress bar).
  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);
  int PanelWidth(int index) const;

  // Controls.
  QGroupBox* gbStartupOptions = nullptr;  // "  Startup Options  "
  QPushButton* bnResume = nullptr;        // "Resume Previous Contest"
  QPushButton* bnNewContest = nullptr;    // "Start New Contest"
  QLineEdit* ebResume = nullptr;
  QComboBox* cbNewCon = nullptr;
  QRadioButton* rbStandAlone = nullptr;
  QRadioButton* rbNetworked = nullptr;
  QStatusBar* sbarProgress = nullptr;
  QLabel* pnStatus0 = nullptr;  // first panel, 150 pixels
  QLabel* pnStatus1 = nullptr;  // second panel, 300 pixels
  QProgressBar* StartupProgressBar = nullptr;
  QLabel* lbStatus = nullptr;   // the label of the status bar ("Load complete")

  // Handlers.
  void FormCreate();
  void ApplicationIdle();
  void sbarProgressResize();
  void FormDestroy();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int loadStatus_ = lsNothing;
  bool closed_ = false;
};
