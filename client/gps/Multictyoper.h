// TfmMultiCtyOper: the "Multi-County Messaging and Logging" dialog of a station parked on a county
// line: one exchange per county (or one for all), each county logged through the main window with
// that county current, the dialog's key table, its radio panel and the list of the QSOs just logged.
#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "client/gps/Countyline.h"
#include "client/gps/Countylinecontact.h"
#include "platform/ui/Form.h"

class QCheckBox;
class TfmTovraClientMain;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

class TfmMultiCtyOper : public TForm {
 public:
  explicit TfmMultiCtyOper(QWidget* owner = nullptr);
  // Gives the main window the hooks of <RESUME_MULTI_COUNTY> and the contest menu, which reach the
  // standing dialog when they run.
  static void InstallWindowHooks(TfmTovraClientMain& window);

  struct TCountyRowControls {
    QWidget* Panel = nullptr;
    QLabel *Send = nullptr, *Log = nullptr;  // the indicators: red not done, lime done
    QLineEdit *County = nullptr, *Abbreviation = nullptr, *Message = nullptr;
    QPushButton *SendButton = nullptr, *LogButton = nullptr;
  };
  std::vector<TCountyRowControls> CountyRows;

  countyline::TCountyLineContact Contact;
  countyline::TCountyKeyTable Keys;
  std::string ExchangeTemplate;
  std::vector<std::string> SavedMessages;
  int EntrySide = 1;                 // the logging radio's side at initiation
  bool LeadingZeros = false;
  std::function<void()> SpeedUpHook, SpeedDownHook, AutoCQHook;  // a hook not set does nothing
  // The QSO record's fixed columns.
  std::string SentCall, OperatorId, SideName = "Left", Position, FrequencyKhz, Mode = "CW";
  int ExchangeFieldCount = 0, ShadedColumns = 0;

  // Controls (names as the dialog's handlers and tests find them).
  QLineEdit *ebRcvdExchange = nullptr, *ebCQMsg = nullptr, *ebCQTMsg = nullptr, *ebSingleExchange = nullptr;
  QScrollArea* sbMultiExchange = nullptr;
  QWidget* rowsBox_ = nullptr;
  QPushButton *bnSendSingle = nullptr, *bnLogSingle = nullptr, *bnEditTemplate = nullptr;
  QLabel *shSendSingle = nullptr, *shLogSingle = nullptr, *pnMsg = nullptr, *pnNeedFills = nullptr;
  QLabel *pnNewStatus = nullptr, *pnOpMsg = nullptr;
  QCheckBox* ckbWorkDupes = nullptr;
  QLineEdit *ebFreq = nullptr, *ebMode = nullptr, *ebQsyFreq = nullptr, *ebQsyMode = nullptr, *ebSWR = nullptr;
  QPushButton *bbToggleMode = nullptr, *bnBandDown = nullptr, *bnBandUp = nullptr, *bnStartSwr = nullptr,
              *bnStopSwr = nullptr;
  QWidget* pnCheckSwr = nullptr;
  QTableWidget* sgKeys = nullptr;
  QTreeWidget* lvQsoToLog = nullptr;
  QLineEdit* ebEditQsos = nullptr;
  QLabel* lblSaveQsos = nullptr;

  // ---- rows
  void ClearCountyRows();
  void AddCountyRow(const std::string& name, const std::string& abbreviation, const std::string& message, int index);
  // ---- texts
  void ApplyCountiesToCQMessages();
  void BuildCountyMessages();  // the rows' messages and the single exchange at activation
  void StoreMultiCountyMessages();
  // ---- the contact's steps as the controls run them
  void ebRcvdExchangeChange();
  void EnterInEntry();
  bool LogCountyQso(int row);
  bool AddQsoToList(int row);
  void ShowKeyAssignments();
  // A key press and release as the dialog previews them; true when consumed.
  bool KeyDown(uint16_t key, TShiftState shift);
  bool KeyUp(QObject* target, uint16_t key, TShiftState shift);
  void RunTask(int task);
  void SpeedUp();
  void SpeedDown();
  // ---- radio panel
  void ebFreqChange();
  void ebModeChange();
  void QsyToTypedFrequency(const std::string& entry);
  void ShowNewMultOnQsyMode(const std::string& mult);
  void StepBand(bool up, bool byKey);
  void ModeQsy();
  // ---- QSO list and revision
  void BeginQsoRevision();
  void ebEditQsosEnter();
  void ApplyQsoRevision();
  // Shows the contact's state: marks, indicators, entry text and focus.
  void ShowContact();

 protected:
  void FormActivate() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Preview(QWidget* widget);
  void FocusFromWidget(QWidget* widget);
  void ConnectContactHost();
  bool showing_ = false;  // the contact's state is being put on the controls
  bool shiftHeld_ = false;
};
