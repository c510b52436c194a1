// KEY=VALUE settings files: reading with keys looked up without case, sections, and atomic writing.
#include "platform/core/SettingsFile.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace {

const char* const kStartPrefix = "START_OF_";
const char* const kEndPrefix = "END_OF_";

bool IsMarker(std::string_view line, std::string_view prefix, std::string_view name)
{
    std::string key;
    std::string value;
    if (!TSettingsFile::SplitLine(line, key, value)) return false;
    return key.size() == prefix.size() + name.size() && StartsTextAscii(prefix, key) &&
           SameText(std::string_view(key).substr(prefix.size()), name) && SameText(value, "YES");
}

}  // namespace

bool TSettingsFile::SplitLine(std::string_view line, std::string& key, std::string& value)
{
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key.assign(line.substr(0, eq));
    value.assign(line.substr(eq + 1));
    return true;
}

void TSettingsFile::Clear()
{
    lines_.clear();
    entries_.clear();
    sortedIndex_.clear();
}

bool TSettingsFile::Load(const std::string& path)
{
    Clear();
    std::string text;
    if (!ReadFileText(path, text)) return false;
    return LoadFromText(text);
}

bool TSettingsFile::LoadFromText(std::string_view text)
{
    TStringList list;
    list.SetText(text);
    return LoadFromList(list);
}

bool TSettingsFile::LoadFromList(const TStringList& lines)
{
    Clear();
    lines_.assign(lines.begin(), lines.end());
    Index();
    return true;
}

void TSettingsFile::Index()
{
    entries_.clear();
    for (const auto& line : lines_) {
        Entry e;
        if (!SplitLine(line, e.key, e.value)) continue;
        if (ignoreEmptyValues_ && e.value.empty()) continue;
        entries_.push_back(std::move(e));
    }
    sortedIndex_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) sortedIndex_[i] = static_cast<int>(i);
    std::stable_sort(sortedIndex_.begin(), sortedIndex_.end(), [this](int a, int b) {
        return CompareTextAscii(entries_[static_cast<size_t>(a)].key, entries_[static_cast<size_t>(b)].key) < 0;
    });
}

int TSettingsFile::FindLast(std::string_view key) const
{
    auto it = std::upper_bound(sortedIndex_.begin(), sortedIndex_.end(), key, [this](std::string_view k, int i) {
        return CompareTextAscii(k, entries_[static_cast<size_t>(i)].key) < 0;
    });
    if (it == sortedIndex_.begin()) return -1;
    --it;
    return CompareTextAscii(entries_[static_cast<size_t>(*it)].key, key) == 0 ? *it : -1;
}

bool TSettingsFile::Has(std::string_view key) const
{
    return FindLast(key) >= 0;
}

std::string TSettingsFile::Get(std::string_view key, const std::string& def) const
{
    const int i = FindLast(key);
    return i < 0 ? def : entries_[static_cast<size_t>(i)].value;
}

bool TSettingsFile::GetBool(std::string_view key, bool def) const
{
    const int i = FindLast(key);
    return i < 0 ? def : SameText(entries_[static_cast<size_t>(i)].value, "YES");
}

int TSettingsFile::GetInt(std::string_view key, int def) const
{
    const int i = FindLast(key);
    if (i < 0) return def;
    const std::string v = TrimLeft(entries_[static_cast<size_t>(i)].value);
    const char* first = v.data();
    const char* last = v.data() + v.size();
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
    int result = 0;
    const auto r = std::from_chars(first, last, result);
    return r.ec == std::errc() ? result : def;
}

double TSettingsFile::GetDouble(std::string_view key, double def) const
{
    const int i = FindLast(key);
    if (i < 0) return def;
    const std::string v = Trim(entries_[static_cast<size_t>(i)].value);
    const char* first = v.data();
    const char* last = v.data() + v.size();
    if (first != last && *first == '+') ++first;
    double result = 0;
    const auto r = std::from_chars(first, last, result, std::chars_format::general);
    return (r.ec == std::errc() && r.ptr == last && first != last) ? result : def;
}

std::vector<std::string> TSettingsFile::GetAll(std::string_view key) const
{
    auto less = [this](int i, std::string_view k) { return CompareTextAscii(entries_[static_cast<size_t>(i)].key, k) < 0; };
    auto it = std::lower_bound(sortedIndex_.begin(), sortedIndex_.end(), key, less);
    std::vector<std::string> values;
    for (; it != sortedIndex_.end() && CompareTextAscii(entries_[static_cast<size_t>(*it)].key, key) == 0; ++it)
        values.push_back(entries_[static_cast<size_t>(*it)].value);
    return values;
}

std::vector<std::string> TSettingsFile::Section(std::string_view name) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!IsMarker(lines_[i], kStartPrefix, name)) continue;
        for (size_t j = i + 1; j < lines_.size(); ++j)
            if (IsMarker(lines_[j], kEndPrefix, name))
                return std::vector<std::string>(lines_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                lines_.begin() + static_cast<std::ptrdiff_t>(j));
        return {};
    }
    return {};
}

bool TSettingsFile::HasSection(std::string_view name) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!IsMarker(lines_[i], kStartPrefix, name)) continue;
        for (size_t j = i + 1; j < lines_.size(); ++j)
            if (IsMarker(lines_[j], kEndPrefix, name)) return true;
        return false;
    }
    return false;
}

bool TSettingsFile::EndsWithMarker(std::string_view markerLine) const
{
    for (size_t i = lines_.size(); i > 0; --i) {
        const std::string& line = lines_[i - 1];
        if (line.empty()) continue;
        return SameText(line, markerLine);
    }
    return false;
}

void TSettingsWriter::Add(std::string_view key, std::string_view value)
{
    text_.append(key);
    text_ += '=';
    text_.append(value);
    text_ += '\n';
}

void TSettingsWriter::AddBool(std::string_view key, bool value)
{
    Add(key, value ? "YES" : "NO");
}

void TSettingsWriter::AddInt(std::string_view key, long long value)
{
    Add(key, std::to_string(value));
}

void TSettingsWriter::BeginSection(std::string_view name)
{
    Add(std::string(kStartPrefix) + std::string(name), "YES");
}

void TSettingsWriter::EndSection(std::string_view name)
{
    Add(std::string(kEndPrefix) + std::string(name), "YES");
}

void TSettingsWriter::AddLine(std::string_view raw)
{
    text_.append(raw);
    text_ += '\n';
}

bool TSettingsWriter::SaveAtomic(const std::string& path, bool endWithLineEnd) const
{
    if (!endWithLineEnd && !text_.empty() && text_.back() == '\n')
        return WriteFileAtomic(path, std::string_view(text_).substr(0, text_.size() - 1));
    return WriteFileAtomic(path, text_);
}
