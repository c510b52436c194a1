// The Elecraft driver's utilities.
#include "devices/brantor/Brantorutil.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "strfcns/Strfcns.h"

namespace brantor {

// The buffer needs n + 1 bytes, because the zero may land at position n. A null text or n = 0
// gives an empty string; a null buffer or negative n writes nothing.
void SafeStrCopy(char* buffer, const char* text, int n) {
    if (!buffer || n < 0) return;
    int i = 0;
    for (; text && i < n && text[i]; ++i) buffer[i] = text[i];
    buffer[i] = 0;
}

// 407 gives 40 with 7 in lastDigit. A negative value leaves a negative digit: -12 gives -1 and -2.
int SplitLastDigit(int value, int& lastDigit) {
    lastDigit = value % 10;
    return value / 10;
}

namespace {

// An empty string passes, which lets "14." through below; Whole rejects emptiness itself.
bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A run of digits as a number; nullopt when empty, not digits or beyond any frequency.
std::optional<int64_t> Whole(const std::string& s) {
    // The limit of 12 digits keeps std::stoll from throwing on overflow.
    if (s.empty() || !AllDigits(s) || s.size() > 12) return std::nullopt;
    return std::stoll(s);
}

// The decimals of a fraction in units of scale (finer digits fall away).
int64_t Fraction(const std::string& decimals, int64_t scale) {
    // With scale 1000000, "025" adds 0, 20000 and 5000, so 25000. Once scale reaches 0, further
    // digits add nothing.
    int64_t value = 0;
    for (char c : decimals) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    return value;
}

}  // namespace

std::optional<int64_t> FrequencyTextToHz(const std::string& raw) {
    std::string text;
    for (char c : raw)
        if (c != ' ') text += c;
    const auto dots = std::count(text.begin(), text.end(), '.');
    // The dots are simply dropped, so the groups need their full three digits: "14.025.000"
    // becomes 14025000.
    if (dots >= 2) {
        std::string digits;
        for (char c : text)
            if (c != '.') digits += c;
        return Whole(digits);
    }
    if (dots == 1) {
        const size_t point = text.find('.');
        const std::string whole = text.substr(0, point), decimals = text.substr(point + 1);
        // Either side of the dot may be empty but not both: ".5" is 500000 Hz, "14." is 14000000
        // Hz and "." is refused.
        if ((!whole.empty() && !AllDigits(whole)) || !AllDigits(decimals) || (whole.empty() && decimals.empty()))
            return std::nullopt;
        const auto units = whole.empty() ? std::optional<int64_t>(0) : Whole(whole);
        if (!units) return std::nullopt;
        // "14.025" is 14 * 1000000 + 25000 = 14025000 Hz; "7025.5" is 7025 * 1000 + 500 = 7025500
        // Hz.
        const int64_t scale = *units < 100 ? 1000000 : 1000;
        return *units * scale + Fraction(decimals, scale);
    }
    const auto value = Whole(text);
    if (!value) return std::nullopt;
    return *value < 1800000 ? *value * 1000 : *value;
}

std::string FormatFrequencyHz(int64_t hz) {
    char text[16];
    strfcns::FormatFrequencyHz(hz, text, 11);
    return text;
}

int64_t BandOffset(int64_t hz) {
    // Band 0 means outside the bands. 14025000 less the edge 14000000 gives 25000.
    const int band = strfcns::BandOfFrequency(hz);
    return band == 0 ? hz : hz - strfcns::BandLowEdgeHz(band);
}

std::string DisplayCharacter(unsigned char code) {
    // Bit 7 is stripped before the lookup and tested again at the end, so 0xB1 becomes ".1".
    const char c = static_cast<char>(code & 0x7F);
    std::string text;
    switch (c) {
    case '<': text = "l"; break;
    case '>': text = "-"; break;
    case '@': text = " "; break;
    case 'K': text = "H"; break;
    case 'M': text = "N"; break;
    case 'Q': text = "O"; break;
    case 'V': text = "U"; break;
    case 'W': text = "I"; break;
    case 'Z': text = "c"; break;
    default: text = std::string(1, c); break;
    }
    return (code & 0x80) ? "." + text : text;
}

namespace {
std::mutex clockLock;
std::function<TDateTime()> clockForTests;
}  // namespace

// The small addition before the floor keeps a product that rounding left just below a whole second
// from dropping to the second before.
TDateTime UtcNow() {
    {
        // The test clock runs while the lock is held, so it must not call UtcNow or
        // SetUtcClockForTests itself: the mutex is not recursive.
        std::lock_guard<std::mutex> g(clockLock);
        if (clockForTests) return clockForTests();
    }
    // Whole seconds, as the radio's clock texts carry them.
    return std::floor(NowUtc() * SecondsPerDay + 1e-6) / SecondsPerDay;
}

void SetUtcClockForTests(std::function<TDateTime()> clock) {
    std::lock_guard<std::mutex> g(clockLock);
    clockForTests = std::move(clock);
}

}  // namespace brantor
