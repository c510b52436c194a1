// The module's small display services: the countdown to the contest's next running with the party's
// daylight-saving correction, and the About box of the open contest. The forms are the framework's.
#pragma once

#include <string>
#include <string_view>

#include "contestframework/ModuleForms.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/DateTime.h"

namespace vindle {

using TFormsRect = cfw::TFormsRect;
using cfw::CountdownCaption;
using cfw::CountdownText;
using cfw::NextRunningOf;
using cfw::OpenWebLink;
using cfw::ShowCountdownForm;
using cfw::TfmAbout;
using cfw::TfmTimeNext;

// The countdown form counts to the countdown start (an hour earlier under daylight-saving time).
TDateTime NextCountdownRunningOf(std::string_view contestStart, TDateTime now);

void ShowCountdown();
void ShowAboutBox(std::string_view contestStart);
// The About box of the open contest, filled and placed, for the caller to show.
void FillAboutBox(TfmAbout& form, std::string_view contestStart);

}  // namespace vindle
