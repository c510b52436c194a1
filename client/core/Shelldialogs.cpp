// The font dialog, or the tests' answer in its place.
#include "client/core/Shelldialogs.h"

#include <QFontDialog>

namespace {
std::function<bool(QFont&)>& FontHook() {
  static std::function<bool(QFont&)> hook;
  return hook;
}
}  // namespace

bool PromptForFont(QWidget* owner, QFont& font) {
  if (FontHook()) return FontHook()(font);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, owner);
  if (ok) font = chosen;
  return ok;
}

void SetFontDialogHookForTests(std::function<bool(QFont&)> hook) { FontHook() = std::move(hook); }
