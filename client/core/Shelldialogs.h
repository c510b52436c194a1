// The font dialog of the main window's shell commands, with the hook through which tests answer it; the
// file dialogs are the platform's one chooser (platform/ui/FileDialogs.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/FileDialogs.h"

class QFont;
class QWidget;

// Shows the shared font dialog loaded with font; true (font changed) on OK.
bool PromptForFont(QWidget* owner, QFont& font);

// Tests: the hook answers instead of the dialog (an empty function restores it).
void SetFontDialogHookForTests(std::function<bool(QFont&)> hook);
