// The radio drivers' own windows as the main window reaches them: a side's more-controls panel (with
// the checks of the "More" commands) and the driver's about box, and the Radio menu's items for them.
#pragma once

class TfmTovraClientMain;

// "More is not available under manual tracking" (Advisory), "Left radio is not connected",
// "More info not available for this radio", or the driver's panel for the side.
void ShowRadioMoreControls(int side);
// The about box of the side's driver ("Left radio is not connected" without one).
void ShowRadioDriverAbout(int side);
// The Radio menu's "More" submenu: "Left Radio", "Right Radio", "About Left Radio", "About Right Radio".
void AddRadioDriverWindowItems(TfmTovraClientMain* window);
