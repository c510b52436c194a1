// Countdown and About box of the open party (see CountdownForms.h).
#include "contests/vindle/CountdownForms.h"

#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "contestframework/TimeTools.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/ExportSupport.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

// Feeds the framework's countdown and About forms from the open contest's state and takes the
// host's display settings through exported calls. SETCENTEREDFORMSINFO stores the rectangle that
// both forms read when they are opened, so it has to be called before them to have an effect.
void ShowCountdown()
{
    cfw::ShowCountdownTo(NextCountdownRunningOf(State().Def.ContestStart, NowLocal()), State().CenteredFormsRect);
}

void FillAboutBox(TfmAbout& form, std::string_view contestStart)
{
    const TVindleState& s = State();
    cfw::TAboutContent content;
    content.ContestName = s.Def.ContestName;
    content.ModuleFile = s.Def.DllFile;
    content.Sponsor = s.Def.ContestSponsor;
    content.SponsorLogoFile = s.Def.SponsorLogoFile;
    content.RulesLink = s.Def.Urls[0];
    // Worked out from the start text passed in, while the other fields come from the open contest,
    // so the caller decides which running is shown.
    content.NextRunning = NextRunningOf(contestStart, NowLocal());
    content.Rect = s.CenteredFormsRect;
    cfw::FillAboutForm(form, content);
}

void ShowAboutBox(std::string_view contestStart)
{
    // Tested before the form is constructed, so no window is created where forms cannot be shown.
    if (!FormsAvailable()) return;
    TfmAbout form;
    FillAboutBox(form, contestStart);
    form.ShowModal();
}

}  // namespace vindle

using namespace vindle;

void SETCENTEREDFORMSINFO(uint8_t centered, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // The host passes left, right, top, bottom, and the initialiser relies on that same order.
    State().CenteredFormsRect = TFormsRect{centered != 0, left, right, top, bottom};
}

void SHOWCOUNTDOWN(void) { ShowCountdown(); }

void SETRECORDVERTEXLOADACTIVITY(uint8_t on)
{
    TVindleState& s = State();
    s.VertexLoadTrace = on != 0;
    // The trace starts empty whenever the switch is set; without an open contest there is no folder.
    StartVertexLoadTrace(s.VertexLoadTrace, s.Def.PolyFolder);
}
