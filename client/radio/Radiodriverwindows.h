// The radio drivers' own windows as the main window reaches them: a side's more-controls panel (with
// the checks of the "More" commands) and the driver's about box, and the Radio menu's items for them.
#pragma once

class TfmTovraClientMain;

// "More is not available under manual tracking" (Advisory), "Left radio is not connected",
// "More info not available for this radio", or the driver's panel for the side.
void ShowRadioMoreControls(int side);
// The about box of the side's driver ("Left radio is not connected" without one).
void ShowRadioDriverAbout(int side);
// The side's compact panel, with the checks of the "More" commands.
void ShowRadioSmallMoreControls(int side);
// The driver's knob-accessory and antenna-controller dialogs for the side.
void ConfigureRadioPigKnob(int side);
void ConfigureRadioAntController(int side);
// The Radio menu's "More" submenu: "Left Radio", "Right Radio", "Small Left Radio", "Small Right Radio",
// "About Left Radio", "About Right Radio", "Configure Left/Right Radio Pig Knob" and "Configure Left/Right
// Radio Antenna Controller" (the last four enabled while the side's driver offers the dialog).
void AddRadioDriverWindowItems(TfmTovraClientMain* window);
