// Helpers that the Strfcns source files share: word splitting and bounded appending.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace strfcns::detail {

inline std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Non-empty pieces of text between any of the delimiter characters (runs count as one separator).
inline std::vector<std::string_view> SplitPieces(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> pieces;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && delimiters.find(text[i]) != std::string_view::npos) ++i;
        size_t start = i;
        while (i < text.size() && delimiters.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) pieces.push_back(text.substr(start, i - start));
    }
    return pieces;
}

inline std::vector<std::string_view> SplitWords(std::string_view text) { return SplitPieces(text, " "); }

// Appends to s without letting it grow beyond limit characters.
inline void AppendBounded(std::string& s, std::string_view piece, size_t limit) {
    if (s.size() >= limit) return;
    s.append(piece.substr(0, limit - s.size()));
}

// Copies s into dest (n + 1 bytes) the way SafeStrCopy does.
void CopyOut(char* dest, const std::string& s, int n);

inline std::string Reversed(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

}  // namespace strfcns::detail
