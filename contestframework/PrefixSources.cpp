// Prefix sources and the continent of a call.
#include "contestframework/PrefixSources.h"

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

namespace cfw {

using namespace multhelp;

namespace {

const size_t kPrefixNameLength = 12;

std::string LastField(std::string_view headerLine)
{
    const auto fields = SplitTokens(RemoveWhitespace(headerLine), ":");
    if (fields.empty()) return "";
    std::string name = fields.back();
    if (name.size() > kPrefixNameLength) name = name.substr(name.size() - kPrefixNameLength);
    return name;
}

}  // namespace

TPrimaryPrefix::TPrimaryPrefix(std::string_view headerLine)
    : name_(LastField(headerLine)), continent_(ContinentCodeOfHeader(headerLine))
{
}

TPrefixSources::TPrefixSources(const std::string& definitionPath, TMultMessageSink show)
    : definitionPath_(definitionPath), baseFolder_(BaseFolderOfDefinition(definitionPath)), show_(std::move(show))
{
}

bool TPrefixSources::LoadDefinition()
{
    std::vector<std::string> lines;
    if (!ReadLines(definitionPath_, lines)) return false;
    sourcePaths_.Clear();
    sources_.clear();
    for (const auto& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !SameText(Trim(std::string_view(line).substr(0, eq)), "PREFIXSOURCE")) continue;
        const size_t next = line.find('=', eq + 1);
        const std::string value = TrimRight(line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1));
        // A value that leads out of the installation names no source: it reads as a missing file.
        const std::string written = NormalizeSlashes(baseFolder_ + value);
        sourcePaths_.Add(written);
        sources_.push_back({ConfinePath(baseFolder_, written)});
    }
    return true;
}

bool TPrefixSources::CheckSourceFilesExist()
{
    bool ok = true;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (ResolveExistingFile(sources_[i].path).empty()) {
            if (show_) show_("Prefix source file is missing:" + sourcePaths_[static_cast<int>(i)]);
            ok = false;
        }
    return ok;
}

bool TPrefixSources::CheckSourceFilesValid()
{
    bool ok = true;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (!IsValidMultSourceFile(sources_[i].path)) {
            if (show_) show_("Prefix source file is invalid:" + sourcePaths_[static_cast<int>(i)]);
            ok = false;
        }
    return ok;
}

void TPrefixSources::ReadPrimaryPrefixes(std::vector<std::unique_ptr<TPrimaryPrefix>>& list)
{
    std::vector<std::string> lines;
    for (const auto& s : sources_) {
        if (!ReadLines(s.path, lines)) continue;
        for (const auto& line : lines)
            if (IsMultDefinitionLine(line)) list.push_back(std::make_unique<TPrimaryPrefix>(line));
    }
}

std::vector<std::string> AliasEntriesWithoutOverrides(std::string_view line)
{
    std::vector<std::string> out;
    for (const auto& piece : SplitTokens(line, ",;")) {
        std::string entry;
        char closing = 0;
        for (char c : piece) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            if (closing) {
                if (c == closing) closing = 0;
                continue;
            }
            switch (c) {
            case '(': closing = ')'; break;
            case '[': closing = ']'; break;
            case '{': closing = '}'; break;
            case '<': closing = '>'; break;
            case '~': closing = '~'; break;
            default: entry += c;
            }
        }
        if (!entry.empty() && entry[0] == '=') entry.erase(0, 1);
        if (!entry.empty()) out.push_back(std::move(entry));
    }
    return out;
}

namespace {

// An alias line ends with "," or ";" and, blanks removed, does not begin with "=".
bool IsAliasLineWithoutLeadingEquals(std::string_view line)
{
    std::string text;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
    return !text.empty() && text[0] != '=' && (text.back() == ',' || text.back() == ';');
}

}  // namespace

void TPrefixSources::ReadPrefixAliases(TPrefixMap& prefixMap, bool keepOverridden, bool onlyLeadingEqualsRefuses)
{
    std::vector<std::string> lines;
    for (const auto& s : sources_) {
        if (!ReadLines(s.path, lines)) continue;
        std::string current;
        for (const auto& line : lines) {
            if (IsMultDefinitionLine(line)) {
                current = LastField(line);
            } else if (!current.empty() && (onlyLeadingEqualsRefuses ? IsAliasLineWithoutLeadingEquals(line)
                                                                     : IsSourceAliasLine(line))) {
                for (const auto& piece : keepOverridden ? AliasEntriesWithoutOverrides(line) : AliasEntriesOfLine(line))
                    prefixMap.Add(piece + "=" + current);
            }
        }
    }
}

void TPrefixMap::Add(std::string_view line)
{
    added_.emplace_back(static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size()));
    text_.append(line);
}

void TPrefixMap::Finish()
{
    // A stable order keeps the first of equal lines first: that is the one kept.
    std::stable_sort(added_.begin(), added_.end(), [this](const auto& a, const auto& b) {
        return CompareTextAscii(std::string_view(text_).substr(a.first, a.second),
                               std::string_view(text_).substr(b.first, b.second)) < 0;
    });
    std::string text;
    std::vector<uint32_t> starts;
    std::string_view last;
    for (const auto& [start, length] : added_) {
        const std::string_view line = std::string_view(text_).substr(start, length);
        if (!starts.empty() && CompareTextAscii(line, last) == 0) continue;
        starts.push_back(static_cast<uint32_t>(text.size()));
        text.append(line);
        last = line;
    }
    text_ = std::move(text);
    text_.shrink_to_fit();
    starts_ = std::move(starts);
    starts_.shrink_to_fit();
    std::vector<std::pair<uint32_t, uint32_t>>().swap(added_);
}

void TPrefixMap::Clear()
{
    std::string().swap(text_);
    std::vector<uint32_t>().swap(starts_);
    std::vector<std::pair<uint32_t, uint32_t>>().swap(added_);
}

std::string_view TPrefixMap::Line(int i) const
{
    const size_t at = static_cast<size_t>(i);
    const size_t end = at + 1 < starts_.size() ? starts_[at + 1] : text_.size();
    return std::string_view(text_).substr(starts_[at], end - starts_[at]);
}

int TPrefixMap::IndexOfName(std::string_view name) const
{
    std::string key(name);
    key += '=';
    int low = 0, high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareTextAscii(Line(middle), key) < 0) low = middle + 1;
        else high = middle;
    }
    if (low < Count() && Line(low).size() >= key.size() && CompareTextAscii(Line(low).substr(0, key.size()), key) == 0)
        return low;
    return -1;
}

int MapIndexOfName(const TPrefixMap& map, std::string_view name) { return map.IndexOfName(name); }

void TPrefixModel::ShowMessage(const std::string& text) const
{
    if (show_) show_(text);
    else ShowFwMessage(text);
}

bool TPrefixModel::OpenPrefixSources(const std::string& definitionPath)
{
    FreePrefixSources();
    sources_ = std::make_unique<TPrefixSources>(definitionPath, [this](const std::string& t) { ShowMessage(t); });
    if (!sources_->LoadDefinition() || !sources_->CheckSourceFilesExist() || !sources_->CheckSourceFilesValid()) {
        FreePrefixSources();
        return false;
    }
    sources_->ReadPrimaryPrefixes(PrimaryPrefixList);
    std::stable_sort(PrimaryPrefixList.begin(), PrimaryPrefixList.end(), [](const auto& a, const auto& b) {
        return CompareTextAscii(a->GetName(), b->GetName()) < 0;
    });
    for (int i = 0; i < static_cast<int>(PrimaryPrefixList.size()); ++i)
        primaryIndex_.emplace(FoldKey(PrimaryPrefixList[i]->GetName()), i);
    sources_->ReadPrefixAliases(PrefixMap, keepOverridden_, onlyLeadingEquals_);
    PrefixMap.Finish();
    return true;
}

void TPrefixModel::FreePrefixSources()
{
    sources_.reset();
    PrimaryPrefixList.clear();
    primaryIndex_.clear();
    PrefixMap.Clear();
}

int TPrefixModel::PrimaryPrefixIndex(std::string_view name) const
{
    auto it = primaryIndex_.find(FoldKey(name));
    return it == primaryIndex_.end() ? -1 : it->second;
}

int TPrefixModel::ContinentOfCall(std::string_view text) const
{
    std::string prefix;
    if (!GetCallPrefix(text, prefix)) return 0;
    return ContinentOfPrefix(std::move(prefix));
}

int TPrefixModel::ContinentOfPrefix(std::string prefix) const
{
    while (!prefix.empty()) {
        const int i = MapIndexOfName(PrefixMap, prefix);
        if (i >= 0) {
            const int p = PrimaryPrefixIndex(ValuePart(PrefixMap[i]));
            return p < 0 ? 0 : PrimaryPrefixList[p]->Continent();
        }
        prefix.pop_back();
    }
    return 0;
}

}  // namespace cfw
