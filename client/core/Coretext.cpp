// Small text helpers of the application core.
#include "client/core/Coretext.h"

#include <cstring>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

std::string CutText(std::string_view s, int n) {
    if (n < 0) n = 0;
    if (s.size() > static_cast<size_t>(n)) s = s.substr(0, static_cast<size_t>(n));
    return std::string(s);
}

void CopyToBuffer(char* buffer, int n, std::string_view s) {
    if (!buffer || n < 0) return;
    std::string cut = CutText(s, n);
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
}

int LeadingInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        any = true;
        if (value < 2147483648LL) value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
    if (value < -2147483648LL) value = -2147483648LL;
    return static_cast<int>(value);
}

bool IsYes(std::string_view s) { return SameText(s, "YES"); }

const char* YesNo(bool on) { return on ? "YES" : "NO"; }

bool SplitSettingLine(std::string_view line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 >= line.size()) return false;
    key.assign(line.substr(0, eq));
    value.assign(line.substr(eq + 1));
    return true;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view separators) {
    return SplitWordsOn(text, separators);
}

std::string ExistingPath(const std::string& path) {
    if (path.empty()) return path;
    std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}
