// The file and colour choosers, or the tests' answers in their place.
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <cctype>

#include "platform/core/Paths.h"

namespace {
// The function-local static is built on the first call and returned by reference, so the setter
// and the three choosers share one hook. While it is empty, the real dialogs run.
std::function<bool(const TFileDialogRequest&, std::string&)>& Hook() {
  static std::function<bool(const TFileDialogRequest&, std::string&)> hook;
  return hook;
}

// "desc|pattern|desc|pattern" as Qt's name filters; every pattern in the case-free form.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList choices;
  // Steps through whole pairs, so a last description without a pattern is dropped.
  // "Text|*.TXT;*.csv" gives the one choice "Text (*.[tT][xX][tT] *.[cC][sS][vV])". An empty
  // filter splits into a single empty part and gives no choice at all.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QRegularExpression("[; ]"), Qt::SkipEmptyParts))
      patterns << QString::fromStdString(PatternWithoutCase(pattern.toStdString()));
    choices << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return choices;
}

// Red sits in the lowest byte: 0xFF8040 becomes red 64, green 128, blue 255. The top byte is
// ignored.
QColor QtColour(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}
// A request that names no folder opens in the installation's folder, never in whatever folder the
// program happened to be started from; stored folders may use backslashes.
TFileDialogRequest InInstallation(const TFileDialogRequest& request) {
  TFileDialogRequest placed = request;
  placed.StartFolder =
      ExcludeTrailingPathDelimiter(NormalizePath(request.StartFolder.empty() ? ProgramFolder() : request.StartFolder));
  return placed;
}

// The inverse of QtColour; alpha is dropped and the top byte stays zero.
uint32_t ColourValue(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}
}  // namespace

std::string PatternWithoutCase(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    // std::isalpha and its kin are undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else {
      // Wildcards, dots and digits have no case and pass unchanged: "*.mp3" becomes "*.[mM][pP]3".
      out += c;
    }
  }
  return out;
}

bool PromptForFile(QWidget* owner, const TFileDialogRequest& asked, std::string& path) {
  const TFileDialogRequest request = InInstallation(asked);
  // The hook comes before the check for a Qt application, so it also answers in a process without
  // one. It sees the start folder already filled in, and its answer is returned without the
  // extension step below.
  if (Hook()) return Hook()(request, path);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  if (request.Kind == TFileDialogKind::Colour) return false;
  QFileDialog dialog(owner, QString::fromStdString(request.Title), QString::fromStdString(request.StartFolder));
  // The case-free patterns are hard to read, so the type list shows the descriptions without them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = NameFilters(request.Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.FileName.empty()) dialog.selectFile(QString::fromStdString(request.FileName));
  if (request.Kind == TFileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks before overwriting unless told not to, hence the negated flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.AskBeforeOverwrite);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  QString chosen = dialog.selectedFiles().front();
  // Only a name without any suffix gets the extension: with "csv", "report" becomes "report.csv"
  // while "report.txt" stays as chosen.
  if (request.Kind == TFileDialogKind::Save && !request.DefaultExtension.empty() && QFileInfo(chosen).suffix().isEmpty())
    chosen += "." + QString::fromStdString(request.DefaultExtension);
  path = chosen.toStdString();
  return true;
}

bool PromptForFiles(QWidget* owner, const TFileDialogRequest& request, std::vector<std::string>& paths) {
  TFileDialogRequest several = InInstallation(request);
  // Kind and Multiple are set here whatever the caller passed, so a hook can tell this request
  // from one for a single file.
  several.Kind = TFileDialogKind::Open;
  several.Multiple = true;
  QStringList chosen;
  if (Hook()) {
    std::string answer;
    if (!Hook()(several, answer)) return false;
    // Blank lines are skipped, so a closing line break in the hook's answer adds no empty path.
    chosen = QString::fromStdString(answer).split('\n', Qt::SkipEmptyParts);
  } else {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QFileDialog dialog(owner, QString::fromStdString(several.Title), QString::fromStdString(several.StartFolder));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = NameFilters(several.Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.selectedFiles();
  }
  if (chosen.isEmpty()) return false;
  // The caller's list is replaced only once something was chosen; on Cancel or an empty answer it
  // keeps its contents.
  paths.clear();
  for (const QString& path : chosen) paths.push_back(path.toStdString());
  return true;
}

bool PromptForColor(QWidget* owner, uint32_t& colour, const std::string& title) {
  if (Hook()) {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Colour;
    request.Title = title;
    request.Colour = colour;
    std::string answer;
    if (!Hook()(request, answer)) return false;
    // The answer is read as a Qt colour name: "#ff8000" comes back as 0x0080FF. Text that Qt
    // cannot read counts as Cancel and leaves the caller's colour unchanged.
    const QColor chosen(QString::fromStdString(answer));
    if (!chosen.isValid()) return false;
    colour = ColourValue(chosen);
    return true;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QColor chosen = QColorDialog::getColor(QtColour(colour), owner, QString::fromStdString(title));
  // QColorDialog reports Cancel as an invalid colour.
  if (!chosen.isValid()) return false;
  colour = ColourValue(chosen);
  return true;
}

// The hook holds for the whole process until the next call replaces it.
void SetFileDialogHookForTests(std::function<bool(const TFileDialogRequest&, std::string&)> hook) {
  Hook() = std::move(hook);
}
