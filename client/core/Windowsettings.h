// The main window's settings the core keeps between runs: its place and size, its pages and options,
// its fonts and the start-up wizard's choice. The main restart file stores them; the window applies them.
#pragma once

#include <string>

#include "client/core/Fontsetting.h"

struct TWindowSettings {
    int MainWinHeight = 500, MainWinWidth = 500, MainWinLeft = 100, MainWinTop = 100;
    bool MainWinGeometryStored = false;  // the main restart file gave the window's size
    int MainWinHScroll = 0, MainWinVScroll = 0, CuesWinLeft = -1, CuesWinTop = -1;
    int TopRightActivePage = 0, TopLeftActivePage = 0, SimCallsTrig = 0;
    bool DisableAltF4 = false, AutoFillFromPrevInfo = false, AutoSpaceAfterCallSP = false;
    bool WantCenteredForms = false, WantScoreOnLeft = false, WantNotesOnRight = false;
    bool UseRightRadioAreaForPrevInfo = false, WantExtendedLog = false, NAKeyEmulatorIsEnabled = false;
    std::string ExtendedLogFile;
    TFontSetting QsoEntryFont, LogDisplayFont, SimCallFont;
    bool WizardAutoConnect = false, WizardLoadPrevSkip = false, WizardContinue = true;
    bool HasMobileRoute = false;  // the main window sets it from its next-crossing panel before a write
};
