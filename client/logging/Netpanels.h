// The coloured status panels of the network dialog and the main window's network panels.
#pragma once

#include <string>

class QLabel;

// Text, background colour (a colour name) and text colour of a panel.
void SetPanelColour(QLabel* panel, const std::string& text, const std::string& background,
                    const std::string& foreground = "black", bool bold = false);
