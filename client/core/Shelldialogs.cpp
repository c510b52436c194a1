// The common file and font dialogs, or the tests' answers in their place.
#include "client/core/Shelldialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace {
std::function<bool(const TFileDialogRequest&, std::string&)>& FileHook() {
  static std::function<bool(const TFileDialogRequest&, std::string&)> hook;
  return hook;
}
std::function<bool(QFont&)>& FontHook() {
  static std::function<bool(QFont&)> hook;
  return hook;
}
// "desc|pattern|desc|pattern" as Qt's "desc (pattern);;desc (pattern)"; patterns match without case.
QString QtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList choices;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    choices << parts[i] + " (" + patterns + " " + patterns.toLower() + ")";
  }
  return choices.join(";;");
}
}  // namespace

bool PromptForFile(QWidget* owner, const TFileDialogRequest& request, std::string& path) {
  if (FileHook()) return FileHook()(request, path);
  const QString title = QString::fromStdString(request.Title);
  const QString folder = QString::fromStdString(request.StartFolder);
  const QString filter = QtFilter(request.Filter);
  QString chosen;
  if (request.Kind == TFileDialogKind::Save) {
    QFileDialog::Options options;
    if (!request.AskBeforeOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    chosen = QFileDialog::getSaveFileName(owner, title, folder, filter, nullptr, options);
    if (!chosen.isEmpty() && !request.DefaultExtension.empty() && QFileInfo(chosen).suffix().isEmpty())
      chosen += "." + QString::fromStdString(request.DefaultExtension);
  } else {
    chosen = QFileDialog::getOpenFileName(owner, title, folder, filter);
  }
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  return true;
}

bool PromptForFiles(QWidget* owner, const TFileDialogRequest& request, std::vector<std::string>& paths) {
  TFileDialogRequest several = request;
  several.Kind = TFileDialogKind::Open;
  several.Multiple = true;
  QStringList chosen;
  if (FileHook()) {
    std::string answer;
    if (!FileHook()(several, answer)) return false;
    chosen = QString::fromStdString(answer).split('\n', Qt::SkipEmptyParts);
  } else {
    chosen = QFileDialog::getOpenFileNames(owner, QString::fromStdString(several.Title),
                                           QString::fromStdString(several.StartFolder), QtFilter(several.Filter));
  }
  if (chosen.isEmpty()) return false;
  paths.clear();
  for (const QString& path : chosen) paths.push_back(path.toStdString());
  return true;
}

bool PromptForFont(QWidget* owner, QFont& font) {
  if (FontHook()) return FontHook()(font);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, owner);
  if (ok) font = chosen;
  return ok;
}

void SetFileDialogHookForTests(std::function<bool(const TFileDialogRequest&, std::string&)> hook) {
  FileHook() = std::move(hook);
}
void SetFontDialogHookForTests(std::function<bool(QFont&)> hook) { FontHook() = std::move(hook); }
