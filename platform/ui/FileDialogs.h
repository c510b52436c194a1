// The one file and colour chooser of the programs and modules: open and save dialogs whose type
// filters match without letter case, and the colour dialog, all answered by one hook in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

enum class TFileDialogKind { Open, Save, Colour };

struct TFileDialogRequest {
  TFileDialogKind Kind = TFileDialogKind::Open;
  std::string Title;
  std::string StartFolder;
  std::string FileName;              // the name the dialog offers first (in StartFolder)
  bool AskBeforeOverwrite = false;   // save dialogs only
  // The choices of file type as "description|pattern" pairs joined by "|" ("Text files (*.txt)|*.TXT");
  // a pattern matches names in any letter case; empty offers every file.
  std::string Filter;
  // Save dialogs: the extension (without ".") given to a chosen name that has none.
  std::string DefaultExtension;
  // Colour requests: the colour the chooser starts with (red in the lowest byte, then green, blue).
  uint32_t Colour = 0;
  // Open requests: several files may be chosen at once (PromptForFiles).
  bool Multiple = false;
};

// Shows the file dialog; true with the chosen path on OK, false on Cancel (and without a Qt application).
bool PromptForFile(QWidget* owner, const TFileDialogRequest& request, std::string& path);
// An open dialog in which several files can be chosen; true with the chosen paths on OK. A test's hook
// answers with the paths one per line.
bool PromptForFiles(QWidget* owner, const TFileDialogRequest& request, std::vector<std::string>& paths);
// Shows the colour dialog starting at colour; true with the chosen colour on OK.
bool PromptForColor(QWidget* owner, uint32_t& colour, const std::string& title = std::string());

// A pattern that matches without letter case ("*.KML" becomes "*.[kK][mM][lL]").
std::string PatternWithoutCase(const std::string& pattern);

// Tests: the hook answers every file and colour request instead of the dialogs: a file request with the
// chosen path, a colour request with the colour's name as "#rrggbb". An empty function restores them.
void SetFileDialogHookForTests(std::function<bool(const TFileDialogRequest&, std::string&)> hook);
