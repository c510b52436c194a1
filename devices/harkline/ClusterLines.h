// DX-cluster lines as a spotting program writes them to the port: the assembler that finds them in
// the byte stream, the spot record made of one, and the two comma-separated forms of the newest line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace harkline {

// A line starts with "DX de " (those capitals and small letters exactly) and ends at its carriage
// return; the text after the six start characters is kept, at most 73 characters plus the return.
class TClusterLineAssembler {
public:
    // Every received byte, in order, in pieces of any size: the fuzzing and test entry as well as the
    // reader's. onLine gets each completed line.
    void Feed(const unsigned char* bytes, size_t count, const std::function<void(const std::string&)>& onLine);
    void Feed(std::string_view text, const std::function<void(const std::string&)>& onLine) {
        Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size(), onLine);
    }
    int State() const { return state_; }
    // Lines refused since the last call: longer than MaxLineLength before their return.
    int TakeRefusedCount();

    // Far above any cluster line (about 80 characters): a longer one is no spot and is refused whole.
    static constexpr size_t MaxLineLength = 1024;

private:
    int state_ = 0;
    std::string line_;
    size_t length_ = 0;  // characters of the line under way, also those past what is kept
    int refused_ = 0;
};

// "SPOT:Remote,W1AW,14030000,CW,G4FOC,1234" from "W1AW:  14030.0  G4FOC  comment  1234Z", the time
// being now (UTC).
std::string RemoteSpotRecord(std::string_view line, TDateTime now);
// "W1AW,14030000,CW,G4FOC,1234Z" (the time is the five characters at column 64).
std::string LongCsvOfLine(std::string_view line);
// "  14030,G4FOC,1234Z".
std::string ShortCsvOfLine(std::string_view line);

}  // namespace harkline
