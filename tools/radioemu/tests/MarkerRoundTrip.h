// "The step sent nothing": a marker the driver writes after the step must reach the emulated radio, and
// the driver writes in order on the one line, so whatever the step wrote is in the radio's record by
// then. Nothing is judged by a quiet spell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/tests/HangBound.h"
#include "serialframe/driver/Radiodriver.h"
#include "tools/radioemu/Radioemu.h"

namespace radioemu {

// Writes the marker through the driver and waits for it; the commands the radio heard before it, or a
// failure when it never came back. The marker is a command the radio takes without an answer.
inline std::vector<std::string> HeardBeforeMarker(radiodriver::TDriverRadio& driver, TRadioEmulator& emu,
                                                  const std::string& marker = "RX;") {
    const std::vector<std::string> before = emu.Commands();
    const int marks = static_cast<int>(std::count(before.begin(), before.end(), marker));
    if (!driver.Send(marker) || !emu.WaitForCommand(marker, kHangBoundMs, marks + 1)) {
        ADD_FAILURE() << "the marker " << marker << " written after the step never reached the radio";
        return emu.Commands();
    }
    std::vector<std::string> heard = emu.Commands();
    int seen = 0;
    for (auto it = heard.begin(); it != heard.end(); ++it)  // cut at the marker just written
        if (*it == marker && ++seen == marks + 1) {
            heard.erase(it, heard.end());
            break;
        }
    return heard;
}

inline int Times(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

}  // namespace radioemu
