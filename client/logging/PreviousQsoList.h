// The previous-QSO list of the main window (lvPrevQso): the earlier QSOs of a call or a received QTH,
// shown in the right entry area once the operator lets the list take it, and the double-click that dials
// the earlier QSO up again. The window owns one, `PrevQsoList`, made with the entry controls.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "client/logging/PreviousQsos.h"

class QAction;
class QTreeWidget;
class QWidget;

struct TPreviousQsoListControls {
  QTreeWidget* List = nullptr;      // lvPrevQso
  QWidget* RightEntry = nullptr;    // pnRightQSOEntry: the list takes its place
  QAction* UseRightArea = nullptr;  // UseRightRadioAreaforPreviousQSOInfo1
  // The earlier QSOs of the key: by received call, newest first, or by received QTH, oldest first.
  std::function<std::vector<tovra::logging::TPreviousQso>(const std::string& key, bool byQth)> Find;
  // The operator's answer whether the list may take the right entry area.
  std::function<void(bool wanted)> Wanted;
  // The double-clicked QSO's frequency (Hz) and mode for the left radio, then the logging entry's focus.
  std::function<void(int side, const std::string& frequency)> SetRadioFrequency;
  std::function<void(int side, const std::string& mode)> SetRadioMode;
  std::function<void()> FocusEntry;
};

class TPreviousQsoList : public QObject {
 public:
  TPreviousQsoList(QObject* owner, const TPreviousQsoListControls& controls);

  // The list follows the typed call only while this holds (a "no" to taking the right area ends it).
  bool InUse = true;

  // The logged QSOs with the received call, newest first, or with the received QTH, oldest first
  // (asks to show the list in the right entry area while it is hidden).
  void FillPreviousQsoList(const std::string& key, bool byQth = false);
  void SetupPreviousQsoColumns();
  int PrevQsoColumnWidth(const std::string& caption) const;
  void lvPrevQsoDblClick();

 private:
  TPreviousQsoListControls controls_;
};
