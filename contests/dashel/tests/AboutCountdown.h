// The About box of a sprint contest opened from its menu item, and the countdown its sponsor panel's
// right click shows.
#pragma once

#include <string>
#include <vector>

#include "NameModuleHost.h"

namespace dasheltest {

// The titles of the About box and of the form its right click shows, each answered with Cancel.
inline std::vector<std::string> AboutCountdownTitles(tovra::interfaces::TContestBinding& contest,
                                                     const std::string& contestName)
{
    namehost::App();
    std::vector<std::string> titles;
    SetShowModalHookForTests([&](TForm* form) {
        titles.push_back(form->windowTitle().toStdString());
        if (auto* about = dynamic_cast<cfw::TfmAbout*>(form)) about->pnSponsorMouseDown(Qt::RightButton);
        return static_cast<int>(mrCancel);
    });
    namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 9;
    contest.PROCESSMENUITEM(("About " + contestName).c_str(), b1, b2, b3, b4, b5, &code);
    SetShowModalHookForTests(nullptr);
    return titles;
}

}  // namespace dasheltest
