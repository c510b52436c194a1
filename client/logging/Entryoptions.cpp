// The Edit menu and the entry options of the Options menu.
#include "client/logging/Entryoptions.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "client/core/Appunit.h"
#include "client/core/Hooks.h"
#include "platform/ui/Controls.h"

namespace {

TTovraClientApp* Core() { return TovraClientApp; }

}  // namespace

TEntryOptionsMenu::TEntryOptionsMenu(QObject* owner, const TEntryOptionsControls& controls)
    : QObject(owner), controls_(controls) {
  // The items belong to the window as its other options do: they are found there by name.
  ShowSimilarCallsDuringEntry1 =
      NewNamed<QAction>(owner, "ShowSimilarCallsDuringEntry1", "Show Similar Calls During Entry");
  UseSpotWindowforCallSearch1 =
      NewNamed<QAction>(owner, "UseSpotWindowforCallSearch1", "Use Spot Windows for Call Search");
  UsePartialCallCorrection1 = NewNamed<QAction>(owner, "UsePartialCallCorrection1", "Use Partial Call Correction");
  LoadExchangeInfo1 = NewNamed<QAction>(owner, "LoadExchangeInfo1", "Load Exchange Info");
  const QList<QAction*> items = controls.Options->actions();
  const int at = items.indexOf(controls.After);
  QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
  controls.Options->insertActions(before, {ShowSimilarCallsDuringEntry1, UseSpotWindowforCallSearch1,
                                           UsePartialCallCorrection1, LoadExchangeInfo1});
  // The menu toggles the check mark; the handlers take the new state from it.
  const std::pair<QAction*, void (TEntryOptionsMenu::*)()> options[] = {
      {controls.AutoFill, &TEntryOptionsMenu::AutoFillPreviousExchangeInfo1Click},
      {ShowSimilarCallsDuringEntry1, &TEntryOptionsMenu::ShowSimilarCallsDuringEntry1Click},
      {UseSpotWindowforCallSearch1, &TEntryOptionsMenu::UseSpotWindowforCallSearch1Click},
      {UsePartialCallCorrection1, &TEntryOptionsMenu::UsePartialCallCorrection1Click}};
  for (const auto& [item, handler] : options) {
    if (item == nullptr) continue;
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
  }
  connect(LoadExchangeInfo1, &QAction::triggered, this, [this] { LoadExchangeInfo1Click(); });
  MenuEdit = NewNamed<QMenu>(controls.MenuBar, "MenuEdit", "Edit");
  QAction* silently = NewNamed<QAction>(owner, "SilentlyLogQSO1", "Silently Log QSO");
  MenuEdit->addAction(silently);
  connect(silently, &QAction::triggered, this, [this] { RunHook(controls_.SilentlyLog); });
  const QList<QAction*> bar = controls.MenuBar->actions();
  controls.MenuBar->insertMenu(bar.size() > 1 ? bar[1] : nullptr, MenuEdit);
  connect(MenuEdit, &QMenu::aboutToShow, this, [this] { MenuEditClick(); });
}

void TEntryOptionsMenu::AutoFillPreviousExchangeInfo1Click() {
  const bool on = controls_.AutoFill->isChecked();
  if (Core() != nullptr) Core()->Window.AutoFillFromPrevInfo = on;
  if (on && !UseSpotWindowforCallSearch1->isChecked()) RunHook(controls_.ChoosePreviousExchangeFiles);
}

void TEntryOptionsMenu::UseSpotWindowforCallSearch1Click() {
  const bool on = UseSpotWindowforCallSearch1->isChecked();
  SetSpotWindowSearch(on);
  for (QLineEdit* spot : controls_.SpotEntries) spot->setVisible(on);
}

void TEntryOptionsMenu::SetSpotWindowSearch(bool on) {
  for (QLineEdit* spot : controls_.SpotEntries) {
    spot->setReadOnly(!on);
    if (on) spot->setEnabled(true);
  }
  if (on) RunHook(controls_.ChoosePreviousExchangeFiles);
}

void TEntryOptionsMenu::ShowSimilarCallsDuringEntry1Click() {
  const bool on = ShowSimilarCallsDuringEntry1->isChecked();
  if (Core() != nullptr) Core()->ShowSimilarCalls = on;
  SetSimilarCallsDuringEntry(on);
}

void TEntryOptionsMenu::SetSimilarCallsDuringEntry(bool on) {
  if (on) RunHook(controls_.ChoosePreviousExchangeFiles);
}

void TEntryOptionsMenu::UsePartialCallCorrection1Click() {
  if (Core() != nullptr) Core()->UsePartialCallCorrection = UsePartialCallCorrection1->isChecked();
}

void TEntryOptionsMenu::LoadExchangeInfo1Click() { RunHook(controls_.LoadExchangeInfoFromFiles); }

void TEntryOptionsMenu::MenuEditClick() {
  if (controls_.EndManualTracking) {
    controls_.EndManualTracking(1);
    controls_.EndManualTracking(2);
  }
}
