// Helpers behind MultHelpers.h.
#include "contestframework/MultHelpers.h"

#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

#include <charconv>

namespace cfw::multhelp {

std::string RemoveWhitespace(std::string_view text)
{
    std::string r;
    r.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') r += c;
    return r;
}

TWordViews Words(std::string_view text) { return SplitWordViewsOn(text, " "); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

double NumberOrZero(std::string_view text)
{
    const std::string t = Trim(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars accepts a minus sign but no plus sign, so a leading "+" is stepped over by hand:
    // "+7" gives 7.
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() ? v : 0.0;
}

// Reads as far as the digits go, so "12.5" gives 12. A number too large for int gives 0, as does a
// text that starts with no number.
int IntOrZero(std::string_view text)
{
    const std::string t = Trim(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (b != e && *b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() ? v : 0;
}

std::string NormalizeSlashes(std::string_view path) { return NormalizePath(path); }

// Returns the path as found on disk, which may differ in case from the one passed in, so files
// should be opened by the result.
std::string ResolveExistingFile(const std::string& path)
{
    if (path.empty()) return "";
    const std::string found = FindFileCaseInsensitive(NormalizePath(path));
    return !found.empty() && FileExists(found) ? found : std::string();
}

// The list is emptied first, so it is also empty when false is returned. An empty file gives true
// and no lines.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    const std::string real = ResolveExistingFile(path);
    std::string text;
    if (real.empty() || !ReadFileText(real, text)) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line need not end in a line feed. One that does adds no empty line after it,
        // but blank lines within the text are kept.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

void MakeSortedUnique(TStringList& list)
{
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
}

}  // namespace cfw::multhelp
