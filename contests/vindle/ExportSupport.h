// Writing results into the host's buffers: at most the length the host passes (the buffer holds one
// more byte for the terminating zero), nothing at all for a null buffer or a negative length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vindle {

inline void PutText(char* buffer, int32_t length, std::string_view text)
{
    if (buffer == nullptr || length < 0) return;
    const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(length));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// A length the host passes, capped at the fixed size the interface gives the export.
inline int32_t Capped(int32_t length, int32_t fixed) { return std::clamp<int32_t>(length, 0, fixed); }

inline std::string TextArg(const char* text) { return text ? std::string(text) : std::string(); }
// The host's text as a view, for an export that only reads it (the replay calls some once a QSO).
inline std::string_view TextView(const char* text) { return text ? std::string_view(text) : std::string_view(); }

inline void PutFlag(uint8_t* flag, bool value)
{
    if (flag) *flag = value ? 1 : 0;
}

inline void PutInt(int32_t* target, int32_t value)
{
    if (target) *target = value;
}

}  // namespace vindle
