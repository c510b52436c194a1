// The entry options of the main window: the "Edit" menu and the Options menu's items that change how the
// entry lines search and fill (spot windows for the call search, similar calls, partial call correction,
// the previous exchange, loading exchange info). The window owns one, `EntryOptions`, made with the entry
// controls.
#pragma once

#include <QObject>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;

struct TEntryOptionsControls {
  QMenuBar* MenuBar = nullptr;   // MainMenu1: "Edit" goes after its first menu
  QMenu* Options = nullptr;      // MenuOptions
  QAction* After = nullptr;      // SetupExtendedLog1: the entry options follow it
  QAction* AutoFill = nullptr;   // AutoFillPreviousExchangeInfo1 (the window's own option)
  QLineEdit* SpotEntries[2] = {};  // ebLeftSpotQSO, ebRightSpotQSO
  // The exchange files the searches read, chosen when an option needs them; loaded on "Load Exchange Info".
  std::function<void()> ChoosePreviousExchangeFiles, LoadExchangeInfoFromFiles;
  // Opening "Edit" ends the hand tracking of the radio on that side.
  std::function<void(int side)> EndManualTracking;
  // "Silently Log QSO".
  std::function<void()> SilentlyLog;
};

class TEntryOptionsMenu : public QObject {
 public:
  TEntryOptionsMenu(QObject* owner, const TEntryOptionsControls& controls);

  QMenu* MenuEdit = nullptr;  // "Edit"
  QAction *UseSpotWindowforCallSearch1 = nullptr, *ShowSimilarCallsDuringEntry1 = nullptr;
  QAction *UsePartialCallCorrection1 = nullptr, *LoadExchangeInfo1 = nullptr;

  void AutoFillPreviousExchangeInfo1Click();
  void UseSpotWindowforCallSearch1Click();
  void ShowSimilarCallsDuringEntry1Click();
  void UsePartialCallCorrection1Click();
  void LoadExchangeInfo1Click();
  void MenuEditClick();
  void SetSpotWindowSearch(bool on);
  void SetSimilarCallsDuringEntry(bool on);

 private:
  TEntryOptionsControls controls_;
};
