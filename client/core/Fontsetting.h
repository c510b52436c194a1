// One font choice of the main window's lists and entry lines, as the main restart file stores it.
#pragma once

#include <string>

struct TFontSetting {
    int Size = 14;
    int Color = 0;  // colour value; stored by name in the restart file
    std::string Name = "MS Sans Serif";
    bool Bold = false, Underline = false, Italic = false;
};
