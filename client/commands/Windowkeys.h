// The main window's key dispatch: key-down, character and key-up on virtual-key codes, the Enter of
// the entry and spot fields, and the command panel's key buttons. The window owns one, `Keys`, and
// hands it the few controls and steps it uses.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QAction;
class QEvent;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TLogListView;
struct TEntryState;
struct TKeyWork;

struct TWindowKeyControls {
  QWidget* Window = nullptr;  // only its keys are dispatched; its "Send Call While Entering" is found by name
  QLineEdit* Entry[2] = {};   // ebLeftQSOEntry, ebRightQSOEntry
  QLineEdit* Spot[2] = {};    // ebLeftSpotQSO, ebRightSpotQSO
  TLogListView* MainLog = nullptr;  // lvMainLog: Enter revises the selected QSO
  QTreeWidget* PrevQso = nullptr;   // lvPrevQso: Enter tunes to the selected QSO
  QTabWidget* StatusMap = nullptr;  // pcStatusMap: Shift with the arrows steps the band map while it shows
  QWidget* BandMapPage = nullptr;   // tsBandMap
  QAction* SpotSearch = nullptr;    // "Use Spot Window for Call Search"
  TEntryState* State = nullptr;     // the window's entry state
  TKeyWork* Work = nullptr;         // the window's KeyWork
  int* BandMapSelection = nullptr;  // the window's band map position, 2 to N+1
  bool* SpotPickupMark = nullptr;   // the window's two marks, cleared after every key-up
  // The entry steps' message senders and automatic-CQ stop; an empty entry does nothing.
  std::function<void(int side, const std::string& name)> SendMessage;
  std::function<void(int side, const std::string& text)> SendCwText;
  std::function<void()> StopAutoCQ;
  std::function<void()> FocusLoggingEntry;
  std::function<void(int side)> EnterKey;  // Enter in the entry line of side 1 or 2
};

class TWindowKeys : public QObject {
 public:
  explicit TWindowKeys(const TWindowKeyControls& controls);

  // The application key filter's entry: a Qt key event of the window as key-down and character, or
  // key-up. Codes and characters set to 0 are consumed.
  bool DispatchKeyEvent(QObject* target, QEvent* event);
  void FormKeyDown(QObject* sender, uint16_t& key, uint8_t shift);
  void FormKeyPress(QObject* sender, char& key);
  void FormKeyUp(QObject* sender, uint16_t& key, uint8_t shift);
  void bnsbCmdClick(QObject* sender);
  void AssignCommands1Click();
  void AssignFunctionKeys1Click();
  void bnAssignKeysClick();
  bool IsCQMessageKey(std::string_view keyName) const;
  bool IsSPMessageKey(std::string_view keyName) const;
  void TuneToPreviousQso(QTreeWidgetItem* item);
  void SearchCallFromSpotField(QLineEdit* spotField, bool left);
  // The spot line of the side ("CALL:kHz") into its entry line, the radio tuned to the frequency.
  void TakeSpotLine(int side);

  bool SendWhileEnteringSuspended = false;

 private:
  bool IsMessageKeyOf(std::string_view keyName, std::string_view message) const;
  bool SpotSearchOn() const;

  TWindowKeyControls c_;
};
