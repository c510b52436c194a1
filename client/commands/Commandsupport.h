// What the command actions of the main window share: the window and core of the moment, the sides
// they act on and the entry lines of those sides. Only the command layer's sources include it.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "platform/ui/Messages.h"

namespace commands {

// The window and core of the moment, or false while either is missing.
inline bool Reach(TfmTovraClientMain*& w, TTovraClientApp*& core) {
  w = fmTovraClientMain;
  core = TovraClientApp;
  return w != nullptr && core != nullptr;
}

// Side 2 only for the right logging radio; none and both count as the left side.
inline int LoggingSide(const TTovraClientApp& core) { return core.GetLoggingRadio() == 2 ? 2 : 1; }

// The logging radio when it is a single one (1 or 2), else 0.
inline int SingleLoggingRadio(const TTovraClientApp& core) {
  const int radio = core.GetLoggingRadio();
  return radio == 1 || radio == 2 ? radio : 0;
}

// The logging radio when it keys CW with its own keyer, else 0.
inline int RadioKeyerSide(const TTovraClientApp& core) {
  const int radio = SingleLoggingRadio(core);
  return radio != 0 && core.UsesRadioKeyer(radio) ? radio : 0;
}

inline QLineEdit* EntryLine(TfmTovraClientMain& w, int side) { return side == 2 ? w.ebRightQSOEntry : w.ebLeftQSOEntry; }
inline QLineEdit* SpotField(TfmTovraClientMain& w, int side) { return side == 2 ? w.ebRightSpotQSO : w.ebLeftSpotQSO; }

// The side whose entry line has the keyboard focus, the left asked first; 0 for neither.
inline int FocusedEntrySide(const TfmTovraClientMain& w) {
  if (w.ebLeftQSOEntry != nullptr && w.ebLeftQSOEntry->hasFocus()) return 1;
  return w.ebRightQSOEntry != nullptr && w.ebRightQSOEntry->hasFocus() ? 2 : 0;
}

inline void FocusEntryLine(TfmTovraClientMain& w, int side) {
  if (QLineEdit* line = EntryLine(w, side)) {
    line->setFocus();
    line->end(false);
  }
}
inline void FocusLoggingEntry(TfmTovraClientMain& w, const TTovraClientApp& core) { FocusEntryLine(w, LoggingSide(core)); }

// False after the no-logging-radio box when the logging radio is none or both.
inline bool LoggingRadioIsSingle(TTovraClientApp& core) {
  const int radio = core.GetLoggingRadio();
  if (radio == 1 || radio == 2) return true;
  if (core.WarnNoLoggingRadio)
    core.WarnNoLoggingRadio(radio);
  else
    ShowMessage(radio == 0 ? "Neither radio is logging -- cannot log contact"
                           : "Both radios are logging -- cannot log contact");
  return false;
}

inline bool IsChecked(const TfmTovraClientMain& w, const char* item) {
  const auto* action = w.findChild<QAction*>(item);
  return action != nullptr && action->isChecked();
}

// The text a display of the window shows, found by its name; "" while the display is not built.
inline std::string DisplayText(const TfmTovraClientMain& w, const char* name) {
  if (const auto* label = w.findChild<QLabel*>(name)) return label->text().toStdString();
  if (const auto* edit = w.findChild<QLineEdit*>(name)) return edit->text().toStdString();
  return {};
}

}  // namespace commands
