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
using cfw::NextCountdownRunningOf;
using cfw::NextRunningOf;
using cfw::OpenWebLink;
using cfw::ShowCountdownForm;
using cfw::TfmAbout;
using cfw::TfmTimeNext;

void ShowCountdown();
void ShowAboutBox(std::string_view contestStart);
// The About box of the open contest, filled and placed, for the caller to show.
void FillAboutBox(TfmAbout& form, std::string_view contestStart);

}  // namespace vindle
