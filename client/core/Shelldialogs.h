// The common file and font dialogs of the main window's shell commands, with hooks through which tests
// answer them instead of an operator.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QFont;
class QWidget;

enum class TFileDialogKind { Open, Save };

struct TFileDialogRequest {
  TFileDialogKind Kind = TFileDialogKind::Open;
  std::string Title;
  std::string StartFolder;
  bool AskBeforeOverwrite = false;  // save dialogs only
  // The choices of file type as "description|pattern" pairs joined by "|" ("Text files (*.txt)|*.TXT");
  // empty offers every file.
  std::string Filter;
  // Save dialogs: the extension (without ".") given to a chosen name that has none.
  std::string DefaultExtension;
  // Open dialogs: several files may be chosen at once (PromptForFiles).
  bool Multiple = false;
};

// Shows the dialog; true with the chosen path on OK, false on Cancel.
bool PromptForFile(QWidget* owner, const TFileDialogRequest& request, std::string& path);
// An open dialog in which several files can be chosen; true with the chosen paths on OK. A test's hook
// answers with the paths one per line.
bool PromptForFiles(QWidget* owner, const TFileDialogRequest& request, std::vector<std::string>& paths);
// Shows the shared font dialog loaded with font; true (font changed) on OK.
bool PromptForFont(QWidget* owner, QFont& font);

// Tests: the hook answers instead of the dialog (an empty function restores the dialogs).
void SetFileDialogHookForTests(std::function<bool(const TFileDialogRequest&, std::string&)> hook);
void SetFontDialogHookForTests(std::function<bool(QFont&)> hook);
