// The windows of a radio driver module, installed once into its module: the about box of SHOWABOUT,
// and the more-controls panel of SHOWMORECONTROLS with its option dialog, one panel per side, released
// at DISCONNECTRADIO. A driver states only where its windows differ.
#pragma once

#include "serialframe/driver/Radiodriver.h"

namespace radiodriver {

class TfmMoreControls;
struct TAboutContent;

struct TDriverFormsDescription {
    const char* DllFile;                     // the driver file the about box names ("Merrin.dll")
    bool OptionDialogConfirms = true;        // "Ok" shows the panel; without it every closing does
    bool ForgetHideChoiceAtConnect = false;  // else the choice lasts while the module is loaded
    bool AboutHasRigAddress = true;
    int AboutModeEntries = 0;                // 0: every mode name; else exactly this many
    // What the driver's about box shows otherwise than the frame fills it (the model's name, ...).
    std::function<void(TDriverRadio& radio, TAboutContent& content)> AboutDetails = {};
};

void InstallDriverForms(TRadioDriverModule& module, const TDriverFormsDescription& description);

// Tests: the side's panel (null before its first showing and after a disconnect).
TfmMoreControls* MorePanelOf(const TRadioDriverModule& module, int side);

}  // namespace radiodriver
