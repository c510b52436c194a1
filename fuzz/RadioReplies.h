// What the radio driver targets share: the reply stream handed to the driver's reader in the reads the
// input's first byte chooses, then the cached values read as the host's getters read them.
#pragma once

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "serialframe/driver/Radiodriver.h"

namespace fuzz {

// The input after its first two bytes (the reads and the driver's model) goes to the radio.
inline void FeedReplies(radiodriver::TDriverRadio& radio, uint8_t reads, const uint8_t* data, size_t size) {
    QuietMessages();
    radiodriver::SetCommandPauseForTests([](int) {});
    InReads(reads, data, size, [&](const uint8_t* bytes, size_t count) {
        std::vector<unsigned char> copy(bytes, bytes + count);  // the reader's buffer is its own
        radio.Receive(copy.data(), static_cast<int>(copy.size()));
    });
    // Summed wide: a radio may report any value, and the harness must not overflow on it.
    volatile int64_t sum = int64_t{radio.Frequency.load()} + int64_t{radio.RitOffset.load()} +
                           int64_t{radio.XitOffset.load()} + int64_t{radio.RitOn.load()} +
                           int64_t{radio.XitOn.load()} + int64_t{radio.KeyerSpeed.load()};
    (void)sum;
    const std::vector<std::string> modes = radio.ModeNames();
    const int mode = radio.ModeIndex.load();
    if (mode >= 0 && static_cast<size_t>(mode) < modes.size()) (void)modes[static_cast<size_t>(mode)].size();
    // The reader's reply time-out ends whatever was half received.
    radio.Receive(nullptr, 0);
}

// One of the driver's model names, chosen by a byte of the input; past the list, a name no model has.
inline std::string ModelName(uint8_t choice, const std::vector<const char*>& names) {
    return choice < names.size() ? names[choice] : "Unknown";
}

}  // namespace fuzz
