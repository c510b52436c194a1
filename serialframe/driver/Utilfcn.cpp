// The drivers' utility functions; the dotted frequency text is the shared text library's.
#include "serialframe/driver/Utilfcn.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "platform/core/Paths.h"
#include "strfcns/Strfcns.h"

namespace radiodriver {

namespace {

struct TPanelBand {
    int Band;
    int64_t Low, High;
};

// In the order of the band cycle.
constexpr TPanelBand PanelBands[] = {
    {160, 1800000, 2000000}, {80, 3500000, 4000000},    {40, 7000000, 7300000},   {20, 14000000, 14350000},
    {15, 21000000, 21450000}, {10, 28000000, 29700000}, {6, 50000000, 54000000}, {2, 144000000, 148000000},
};
// Most drivers' panels stop at 6 m; those that extend the cycle to 2 m take the last row too.
int PanelBandCount(bool with2m) { return with2m ? 8 : 7; }

int PanelBandIndex(int band, bool with2m) {
    for (int i = 0; i < PanelBandCount(with2m); ++i)
        if (PanelBands[i].Band == band) return i;
    return -1;
}

}  // namespace

int DigitValue(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

std::string FormatFrequencyText(int64_t hz) {
    char text[12];
    strfcns::FormatFrequencyHz(hz, text, 11);
    return text;
}

std::optional<int64_t> ParseFrequencyText(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != '.') digits += c;
    if (digits.empty()) return 0;
    return strfcns::ParseDottedFrequency(digits.c_str());
}

int PanelBandOfFrequency(int64_t hz, bool with2m) {
    for (int i = 0; i < PanelBandCount(with2m); ++i)
        if (hz >= PanelBands[i].Low && hz <= PanelBands[i].High) return PanelBands[i].Band;
    return 0;
}

int64_t PanelBandStartHz(int band, bool with2m) {
    const int i = PanelBandIndex(band, with2m);
    return i < 0 ? 0 : PanelBands[i].Low;
}

int64_t PanelBandEndHz(int band, bool with2m) {
    const int i = PanelBandIndex(band, with2m);
    return i < 0 ? 0 : PanelBands[i].High;
}

int NextPanelBand(int band, bool up, bool with2m) {
    const int i = PanelBandIndex(band, with2m);
    if (i < 0) return 0;
    // Upwards in frequency is towards the top band of the cycle; past it comes 160 m again.
    const int n = PanelBandCount(with2m);
    return PanelBands[(i + (up ? 1 : n - 1)) % n].Band;
}

TDateTime FileDateTime(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    struct stat st {};
    const bool ok = fstat(fileno(f), &st) == 0;
    std::fclose(f);
    if (!ok) return 0;
    std::tm local{};
    const std::time_t t = st.st_mtime;
    localtime_r(&t, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec / 2 * 2, 0);
}

std::string AboutWebAddress(const std::string& text) { return text.substr(0, 99); }

std::string AboutManualPath(const std::string& directory, const std::string& manualFile) {
    return PathJoin(directory, manualFile).substr(0, 260);
}

}  // namespace radiodriver
