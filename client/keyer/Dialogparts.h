// Parts that several keyer and message dialogs share: the yellow instruction memo, the Apply/Cancel
// row that sets an applied flag, and the message file save dialog.
#pragma once

#include <functional>
#include <string>

class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TForm;

QPlainTextEdit* NewInstructionMemo(QWidget* owner, const char* text, int height);

// "Apply" sets applied and closes with OK, "Cancel" closes with Cancel; `closing` runs first for both.
void AddApplyCancel(TForm* form, QBoxLayout* column, bool& applied, QPushButton*& apply, QPushButton*& cancel,
                    std::function<void()> closing = {});

// A save dialog for message files (.msg, .txt, .rst, .dat or any), asking before it overwrites.
bool PromptForMessageFileToSave(QWidget* owner, const std::string& title, std::string& path);
// The folder of the message template file, where message files are kept ("" without a core).
std::string MessageFilesFolder();
