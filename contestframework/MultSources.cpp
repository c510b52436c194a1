// Multiplier keys of the contest definition, the source files' readers and the multiplier groups.
#include "contestframework/MultSources.h"

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/MultModel.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

namespace cfw {

using namespace multhelp;

namespace {

bool IsYes(std::string_view value) { return SameText(Trim(value), "YES"); }

}  // namespace

// ---- TPrimaryMultList ----

TPrimaryMult* TPrimaryMultList::At(int index) const
{
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

void TPrimaryMultList::Add(std::unique_ptr<TPrimaryMult> mult)
{
    const std::string key = UpperCase(mult->Name());
    if (indexValid_) index_.emplace(key, Count());
    items_.push_back(std::move(mult));
}

void TPrimaryMultList::Clear()
{
    items_.clear();
    index_.clear();
    indexValid_ = true;
}

void TPrimaryMultList::SortByName()
{
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        return CompareTextAscii(std::string_view(a->Name()).substr(0, MultNameLength()),
                                std::string_view(b->Name()).substr(0, MultNameLength())) < 0;
    });
    indexValid_ = false;
}

int TPrimaryMultList::IndexOf(std::string_view name) const
{
    if (!indexValid_) {
        index_.clear();
        for (int i = 0; i < Count(); ++i) index_.emplace(UpperCase(items_[i]->Name()), i);
        indexValid_ = true;
    }
    auto it = index_.find(UpperCase(name));
    return it == index_.end() ? -1 : it->second;
}

// ---- TMultSource ----

uint8_t MultTypeOfText(std::string_view text)
{
    static const struct {
        const char* text;
        uint8_t code;
    } kTypes[] = {{"PER_TEST", mtPerTest},         {"PER_BAND", mtPerBand}, {"PER_MODE", mtPerMode},
                  {"PER_BANDMODE", mtPerBandMode}, {"NONE", mtNone},        {"EXTRACT_ONLY", mtExtractOnly}};
    const std::string t = Trim(text);
    for (const auto& row : kTypes)
        if (SameText(t, row.text)) return row.code;
    return mtNone;
}

TMultSource::TMultSource(std::string path_, uint8_t kind_, const TStringList* selectedStateGroups)
    : path(std::move(path_)), kind(kind_), selectedStateGroups_(selectedStateGroups)
{
}

void TMultSource::SetMultType(std::string_view text) { multType = MultTypeOfText(text); }

bool TMultSource::IncludesGroup(std::string_view group) const
{
    if (selectedStateGroups_ && selectedStateGroups_->Count() > 0) return selectedStateGroups_->IndexOf(group) >= 0;
    return includedGroups.IndexOf("ALL_GROUPS") >= 0 || includedGroups.IndexOf(group) >= 0;
}

const std::vector<TMultSource::TSourceLine>* TMultSource::Lines()
{
    if (!linesRead_) {
        std::vector<std::string> raw;
        readable_ = ReadLines(path, raw);
        linesRead_ = true;
        lines_.reserve(raw.size());
        for (auto& text : raw) {
            TSourceLine line;
            if (IsMultDefinitionLine(text)) {
                line.kind = TSourceLine::lkHeader;
                line.header = RemoveWhitespace(text);
                const auto fields = SplitTokens(line.header, ":");
                const auto rawFields = SplitTokens(text, ":");
                line.longName = rawFields.empty() ? std::string() : UpperCase(Trim(rawFields[0]));
                line.group = fields.size() >= 4 ? fields[3] : std::string();
                line.rawName = fields.size() >= 8 ? fields[7] : std::string();
                line.name = MultNameOfHeader(line.header);
            } else if (IsSourceAliasLine(text)) {
                line.kind = TSourceLine::lkAlias;
            } else if (IsAdjacencyLine(text)) {
                line.kind = TSourceLine::lkAdjacency;
            } else if (IsRadiusLine(text)) {
                line.kind = TSourceLine::lkRadius;
            }
            line.text = std::move(text);
            lines_.push_back(std::move(line));
        }
    }
    return readable_ ? &lines_ : nullptr;
}

void TMultSource::ReadInto(TPrimaryMultList& list, bool incSequence, bool insideReader)
{
    const auto* lines = Lines();
    if (!lines) return;
    const bool dropAll = insideReader && mapToDx;
    TPrimaryMult* current = nullptr;
    for (const auto& line : *lines) {
        if (line.kind == TSourceLine::lkHeader) {
            current = nullptr;
            if (!IncludesGroup(line.group) || ExcludesMult(line.name)) continue;
            if (insideReader && excludeStarMults && Contains(line.rawName, "*")) continue;
            if (line.name.empty()) continue;  // a header without a short name names nothing
            auto mult = std::make_unique<TPrimaryMult>(line.header, multType);
            mult->SetDisplayName(Trim(line.text.substr(0, line.text.find(':'))));
            mult->SetIncrementsSequence(incSequence);
            if (MarksMultAsDx(line.name)) mult->MarkAsDx();
            if (dropAll || list.Has(mult->Name())) continue;
            current = mult.get();
            list.Add(std::move(mult));
        } else if (current && line.kind == TSourceLine::lkAdjacency) {
            current->AddAdjacentNames(line.text);
        } else if (current && line.kind == TSourceLine::lkRadius) {
            current->SetRadius(line.text);
        }
    }
    if (dropAll && !list.Has("DX")) list.Add(std::make_unique<TPrimaryMult>(kAllDxHeader, multType));
}

void TMultSource::ReadCountyMults(TPrimaryMultList& countyList, bool incSequence)
{
    if (countySource) ReadInto(countyList, incSequence, false);
}

void TMultSource::ReadOutsideMults(TPrimaryMultList& outsideList, bool incSequence)
{
    if (kind == skEveryStation || kind == skOutsideOnly) ReadInto(outsideList, incSequence, false);
}

void TMultSource::ReadInsideMults(TPrimaryMultList& insideList, bool incSequence)
{
    if (kind == skEveryStation || kind == skInsideOnly) ReadInto(insideList, incSequence, true);
}

void TMultSource::AddOutsideAliases(TStringList& outsideMap)
{
    if (kind != skEveryStation && kind != skOutsideOnly) return;
    const auto* lines = Lines();
    if (!lines) return;
    bool active = false;
    std::string name;
    for (const auto& line : *lines) {
        if (line.kind == TSourceLine::lkHeader) {
            active = false;
            name = line.name;
            if (name.empty() || !IncludesGroup(line.group) || ExcludesMult(name)) continue;
            if (!line.longName.empty()) outsideMap.Add(line.longName + "=" + name);
            outsideMap.Add(name + "=" + name);
            active = true;
        } else if (active && line.kind == TSourceLine::lkAlias) {
            for (const auto& entry : AliasEntriesOfLine(line.text))
                if (!ExcludesAlias(entry)) outsideMap.Add(entry + "=" + name);
        }
    }
}

void TMultSource::AddInsideAliases(TStringList& insideMap)
{
    if (kind != skEveryStation && kind != skInsideOnly) return;
    const auto* lines = Lines();
    if (!lines) return;
    bool active = false;
    std::string value;
    for (const auto& line : *lines) {
        if (line.kind == TSourceLine::lkHeader) {
            active = false;
            const std::string& name = line.name;
            if (name.empty() || !IncludesGroup(line.group) || ExcludesMult(name)) continue;
            if (excludeStarMults && Contains(line.rawName, "*")) continue;
            value = mapToDx ? std::string("DX") : name;
            insideMap.Add(name + "=" + value);
            active = true;
        } else if (active && line.kind == TSourceLine::lkAlias) {
            for (const auto& entry : AliasEntriesOfLine(StripStars(line.text)))
                if (!ExcludesAlias(entry)) insideMap.Add(entry + "=" + value);
        }
    }
}

void TMultSource::AddExtraAliases(TStringList& aliasMap, TStringList& outsideMap, TStringList& insideMap) const
{
    for (const auto& extra : extraAliases) {
        const auto parts = SplitTokens(extra, ":");
        if (parts.size() < 2) continue;
        const std::string line = parts[0] + "=" + parts[1];
        aliasMap.Add(line);
        outsideMap.Add(line);
        insideMap.Add(line);
    }
}

void TMultSource::AddGroupAliases(TStringList& map, bool (TMultSource::*isGroup)(std::string_view) const)
{
    const auto* lines = Lines();
    if (!lines) return;
    bool active = false;
    for (const auto& line : *lines) {
        if (line.kind == TSourceLine::lkHeader)
            active = (this->*isGroup)(line.group);
        else if (active && line.kind == TSourceLine::lkAlias)
            for (const auto& entry : AliasEntriesOfLine(line.text)) map.Add(entry + "=N/A");
    }
}

void TMultSource::AddQsoOnlyAliases(TStringList& qsoOnlyMap) { AddGroupAliases(qsoOnlyMap, &TMultSource::IsQsoOnlyGroup); }

void TMultSource::AddQsoOnlyAfterOneAliases(TStringList& qsoOnlyAfterOneMap)
{
    AddGroupAliases(qsoOnlyAfterOneMap, &TMultSource::IsQsoOnlyAfterOneGroup);
}

bool IsValidMultSourceFile(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return false;
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsMultDefinitionLine(l); });
}

// ---- TMultGroup ----

TMultGroup::TMultGroup(std::string name, std::string stateTag)
    : name_(std::move(name)), stateTag_(std::move(stateTag)), areaFlag_(Contains(name_, "Area")),
      canadaFlag_(Contains(name_, "Canada")), inStateFlag_(Contains(name_, stateTag_))
{
    MakeSortedUnique(credited_);
}

bool TMultGroup::HasMult(std::string_view name) const { return memberKeys_.count(UpperCase(name)) > 0; }

bool TMultGroup::CreditMult(std::string_view name, const TMultMessageSink& show)
{
    if (!HasMult(name)) {
        if (show) show("HasThisMult is false");
        return false;
    }
    const bool isNew = credited_.IndexOf(name) < 0;
    credited_.Add(std::string(name));
    if (limit_ < 0) return isNew;
    return isNew && credited_.Count() <= limit_;
}

void TMultGroup::AddMember(TPrimaryMult* mult)
{
    members_.push_back(mult);
    memberKeys_.insert(UpperCase(mult->Name()));
}

void TMultGroup::SortMembers()
{
    std::stable_sort(members_.begin(), members_.end(), [](const TPrimaryMult* a, const TPrimaryMult* b) {
        return CompareTextAscii(a->Name(), b->Name()) < 0;
    });
}

// ---- TMultSources ----

std::string BaseFolderOfDefinition(std::string_view definitionPath)
{
    std::string p = NormalizeSlashes(definitionPath);
    for (int cut = 0; cut < 2; ++cut) {
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) return "";
        p.resize(slash);
    }
    return p + "/";
}

std::string StateTagOfAbbreviation(std::string_view abbreviation)
{
    std::string tag(abbreviation.substr(0, std::min<size_t>(abbreviation.size(), 3)));
    if (tag.size() < 3) tag += '-';
    return tag;
}

namespace {

// The value of the first line whose text before the first "=" is the key; false when none.
bool ContestWideValue(const std::vector<std::string>& lines, std::string_view key, std::string& value)
{
    for (const auto& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (SameText(Trim(std::string_view(line).substr(0, eq)), key)) {
            value = line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

TMultSources::TMultSources(const std::string& definitionPath, TMultSettings& settings,
                           const TStringList* selectedStateGroups, TMultMessageSink show, TMultMessageSink note)
    : definitionPath_(definitionPath), baseFolder_(BaseFolderOfDefinition(definitionPath)), settings_(settings),
      selectedStateGroups_(selectedStateGroups), show_(std::move(show)), note_(std::move(note))
{
    std::vector<std::string> lines;
    std::string abbreviation;
    if (ReadLines(definitionPath_, lines)) ContestWideValue(lines, "STATE_ABBREVIATION", abbreviation);
    stateTag_ = StateTagOfAbbreviation(Trim(abbreviation));
}

bool TMultSources::LoadDefinition()
{
    std::vector<std::string> lines;
    if (!ReadLines(definitionPath_, lines)) return false;
    sourcePaths_.Clear();
    sources_.clear();
    settings_ = TMultSettings{};

    static const struct {
        const char* key;
        uint8_t kind;
    } kSourceKeys[] = {{"MULTSOURCE", skEveryStation}, {"INSIDE_MULTSOURCE", skInsideOnly},
                       {"OUTSIDE_MULTSOURCE", skOutsideOnly}};

    for (const auto& raw : lines) {
        const std::string line = TrimRight(raw);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(std::string_view(line).substr(0, eq));
        const size_t next = line.find('=', eq + 1);
        const std::string value = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);

        bool isSourceKey = false;
        for (const auto& sk : kSourceKeys)
            if (SameText(key, sk.key)) {
                // A value that leads out of the installation names no source: it reads as a missing file.
                const std::string written = NormalizeSlashes(baseFolder_ + value);
                sourcePaths_.Add(written);
                sources_.push_back(
                    std::make_unique<TMultSource>(ConfinePath(baseFolder_, written), sk.kind, selectedStateGroups_));
                isSourceKey = true;
            }
        if (isSourceKey) continue;

        static const char* const kPerSourceKeys[] = {
            "INC_MULTGROUP",     "EXC_PRIMARYMULT",         "MARK_PRIMARYMULT_ASDX",   "ADDALIAS",
            "EXC_ALIAS",         "MGROUP_QSOONLY",          "MGROUP_QSOONLY_AFTERONE", "IS_COUNTY_SOURCE",
            "MULTS_INCREMENT_SEQUENCE", "MAP_INCLUDED_MULTS_TO_DX", "EXCLUDE_STAR_MULTS"};
        const bool perSource = std::any_of(std::begin(kPerSourceKeys), std::end(kPerSourceKeys),
                                           [&](const char* k) { return SameText(key, k); });
        if (!perSource) continue;
        if (sources_.empty()) {
            if (show_) show_("Multiplier key before any source line ignored: " + line);
            continue;
        }
        TMultSource& s = *sources_.back();
        if (SameText(key, "INC_MULTGROUP")) s.includedGroups.Add(value);
        else if (SameText(key, "EXC_PRIMARYMULT")) s.excludedMults.Add(value);
        else if (SameText(key, "MARK_PRIMARYMULT_ASDX")) s.dxMarkedMults.Add(value);
        else if (SameText(key, "ADDALIAS")) s.extraAliases.Add(value);
        else if (SameText(key, "EXC_ALIAS")) s.excludedAliases.Add(value);
        else if (SameText(key, "MGROUP_QSOONLY")) s.qsoOnlyGroups.Add(Trim(value));
        else if (SameText(key, "MGROUP_QSOONLY_AFTERONE")) s.qsoOnlyAfterOneGroups.Add(Trim(value));
        else if (SameText(key, "IS_COUNTY_SOURCE")) s.countySource = IsYes(value);
        else if (SameText(key, "MULTS_INCREMENT_SEQUENCE")) s.incrementsSequence = IsYes(value);
        else if (SameText(key, "MAP_INCLUDED_MULTS_TO_DX")) s.mapToDx = IsYes(value);
        else if (SameText(key, "EXCLUDE_STAR_MULTS")) s.excludeStarMults = IsYes(value);
    }

    std::string v;
    auto holds = [&](const char* key, const char* part) { return ContestWideValue(lines, key, v) && Contains(v, part); };
    settings_.AllDxMapsToDx = holds("ALL_DX_MAPS_TO_DX", "YES");
    settings_.AllNonUsVeLogAsDx = holds("ALL_NONUSVE_LOGS_AS_DX", "YES");
    settings_.EachNonUsVeDxccIsMult = holds("EACH_NONUSVE_DXCC_IS_MULT", "YES");
    settings_.MobilesCountMultsInEachCounty = holds("MOBILES_COUNT_MULTS_IN_EACH_COUNTY", "YES");
    settings_.DxCountsAsMult = !holds("DX_COUNTS_AS_MULT", "NO");
    if (ContestWideValue(lines, "MAX_MULTS_FROM_DXCC", v)) {
        const std::string t = Trim(v);
        if (SameText(t, "NOMAX")) settings_.MaxMultsFromDxcc = 1000;
        else if (IsAllDigits(t) || (t.size() > 1 && t[0] == '-' && IsAllDigits(t.substr(1)))) settings_.MaxMultsFromDxcc = IntOrZero(t);
        else if (!t.empty() && show_) show_("MAX_MULTS_FROM_DXCC is not a number, 0 is used: " + t);
    }
    if (ContestWideValue(lines, "MULT_CREDIT_INTRASTATE_QSO", v)) {
        const std::string t = Trim(v);
        if (SameText(t, "SINGLE_AS_STATE")) settings_.IntrastateCredit = icSingleAsState;
        else if (SameText(t, "NOCREDIT")) settings_.IntrastateCredit = icNoCredit;
        else if (SameText(t, "SINGLE_PER_REGION")) settings_.IntrastateCredit = icSinglePerRegion;
        else if (SameText(t, "EACH_CTY_PLUS_SINGLE_STATE")) settings_.IntrastateCredit = icEachCountyPlusSingleState;
    }
    if (ContestWideValue(lines, "MULT_CREDIT_INTERSTATE_QSO", v) && SameText(Trim(v), "EACH_STATE_PLUS_SINGLE_US"))
        settings_.InterstateCredit = 1;
    settings_.MultipleCreditOnCountyLine =
        ContestWideValue(lines, "ALLOWS_MULTIPLE_QSO_CREDIT_ON_COUNTY_LINE", v) && IsYes(v);
    settings_.StateTagOnLeft = ContestWideValue(lines, "HAS_STATE_TAG_ON_LEFT", v) && IsYes(v);

    std::string multType;
    ContestWideValue(lines, "MULT_TYPE", multType);
    for (auto& s : sources_) s->SetMultType(multType);
    return true;
}

bool TMultSources::CheckSourceFilesExist()
{
    bool ok = true;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (ResolveExistingFile(sources_[i]->path).empty()) {
            if (show_) show_("Multiplier source file is missing:" + sourcePaths_[static_cast<int>(i)]);
            ok = false;
        }
    return ok;
}

bool TMultSources::CheckSourceFilesValid()
{
    bool ok = true;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (!IsValidMultSourceFile(sources_[i]->path)) {
            if (show_) show_("Multiplier source file is invalid:" + sourcePaths_[static_cast<int>(i)]);
            ok = false;
        }
    if (!ok) return false;
    // A header without a short name makes no multiplier; say so once per file rather than per pass.
    std::vector<std::string> lines;
    for (const auto& source : sources_) {
        const std::string& path = source->path;
        if (!ReadLines(path, lines)) continue;
        for (const auto& line : lines)
            if (IsMultDefinitionLine(line) && MultNameOfHeader(line).empty() && show_)
                show_("Multiplier source line without a name ignored: " + path + ": " + line);
    }
    return true;
}

void TMultSources::BuildMultLists(TPrimaryMultList& countyList, TPrimaryMultList& outsideList,
                                  TPrimaryMultList& insideList)
{
    for (auto& s : sources_) {
        s->ReadCountyMults(countyList, s->incrementsSequence);
        s->ReadOutsideMults(outsideList, s->incrementsSequence);
        s->ReadInsideMults(insideList, s->incrementsSequence);
    }
}

void TMultSources::BuildOutsideAliasMap(TStringList& outsideMap)
{
    for (auto& s : sources_) s->AddOutsideAliases(outsideMap);
}

void TMultSources::BuildInsideAliasMap(TStringList& insideMap)
{
    for (auto& s : sources_) s->AddInsideAliases(insideMap);
}

void TMultSources::BuildExtraAliases(TStringList& aliasMap, TStringList& outsideMap, TStringList& insideMap)
{
    for (auto& s : sources_) s->AddExtraAliases(aliasMap, outsideMap, insideMap);
}

void TMultSources::BuildQsoOnlyAliasMap(TStringList& qsoOnlyMap)
{
    for (auto& s : sources_) s->AddQsoOnlyAliases(qsoOnlyMap);
}

void TMultSources::BuildQsoOnlyAfterOneAliasMap(TStringList& qsoOnlyAfterOneMap)
{
    for (auto& s : sources_) s->AddQsoOnlyAfterOneAliases(qsoOnlyAfterOneMap);
}

}  // namespace cfw
