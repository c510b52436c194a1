// Spot lines and the spot lists of a band (see SpotLists.h).
#include "contestframework/SpotLists.h"

#include <algorithm>
#include <cmath>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

constexpr size_t kSpotLineRead = 65;
constexpr double kMinute = 1.0 / 1440.0;

std::string_view ReadPart(std::string_view line) { return line.substr(0, std::min(line.size(), kSpotLineRead)); }

int RoundedMinutes(double days) { return static_cast<int>(std::lround(days * 1440.0)); }

}  // namespace

std::vector<std::string> SpotRecordFields(std::string_view line)
{
    std::vector<std::string> fields;
    const size_t at = line.find("SPOT:");
    if (at == std::string_view::npos) return fields;
    std::string_view rest = line.substr(at + 5);
    while (true) {
        const size_t comma = rest.find(',');
        fields.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return fields;
}

TDateTime SpotTimeOfHhmm(int hour, int minute, TDateTime now)
{
    TDateTime t(std::floor(now.Val) + (hour * 60 + minute) * kMinute);
    if (t.Val >= now.Val) t.Val -= 1.0;
    if (RoundedMinutes(now.Val - t.Val) > 1430) t = now;
    return t;
}

int ParseSpotFrequency(std::string_view line)
{
    const auto fields = SpotRecordFields(ReadPart(line));
    if (fields.size() < 3 || !IsAllDigits(fields[2])) return 0;
    return LeadingDigitsValue(fields[2]);
}

TDateTime ParseSpotTime(std::string_view whole, TDateTime now)
{
    const std::string_view line = ReadPart(whole);
    if (line.find("SPOT:") == std::string_view::npos || line.empty()) return TDateTime(0);
    const std::string_view kept = line.substr(0, line.size() - 1);
    const size_t comma = kept.rfind(',');
    const std::string_view hhmm = comma == std::string_view::npos ? kept : kept.substr(comma + 1);
    if (!IsAllDigits(hhmm) || hhmm.size() < 3) return TDateTime(0);
    return SpotTimeOfHhmm(LeadingDigitsValue(hhmm.substr(0, 2)), LeadingDigitsValue(hhmm.substr(2)), now);
}

TSpot::TSpot(std::string_view whole, TDateTime now)
{
    const std::string_view line = ReadPart(whole);
    const auto fields = SpotRecordFields(line);
    if (fields.empty()) return;
    source_ = SameText(Trim(fields[0]), "Local") ? ssLocal : ssCluster;
    if (fields.size() > 1) spotter_ = Bounded(Trim(fields[1].substr(0, fields[1].find('-'))), 12);
    if (fields.size() > 3) call_ = Bounded(Trim(fields[3]), 12);
    frequency_ = ParseSpotFrequency(line);
    time_ = ParseSpotTime(line, now);
}

int TSpot::GetAgeMinutes(TDateTime now) const { return std::min(RoundedMinutes(now.Val - time_.Val), 1440); }

bool TSpot::IsYoungerThan(int minutes, TDateTime now) const { return RoundedMinutes(now.Val - time_.Val) < minutes; }

void TSpot::ComputeContinents(const TContinentOfCall& continentOf)
{
    callContinent_ = continentOf ? continentOf(call_) : 0;
    spotterContinent_ = continentOf ? continentOf(spotter_) : 0;
}

void TSpot::Refresh(const TSpot& newer, const TContinentOfCall& continentOf)
{
    time_ = newer.time_;
    frequency_ = newer.frequency_;
    spotter_ = newer.spotter_;
    spotterContinent_ = continentOf ? continentOf(spotter_) : 0;
}

std::string TSpot::FormatLine() const
{
    return "SPOT:" + std::string(source_ == ssLocal ? "Local" : "Remote") + "," + spotter_ + "," +
           std::to_string(frequency_) + "," + call_ + "," + FormatDateTime("mm/dd/yyyy hhnn", time_) + "Z";
}

int ContinentFilterOfText(std::string_view text)
{
    static const char* const kNames[] = {"N. Am", "S. Am", "Eur", "Asia", "Afr", "Ocea"};
    for (int i = 0; i < 6; ++i)
        if (text.find(kNames[i]) != std::string_view::npos) return i + 1;
    return 0;
}

int SourceFilterOfText(std::string_view text)
{
    if (text.find("Local") != std::string_view::npos) return ssLocal;
    if (text.find("Clus") != std::string_view::npos) return ssCluster;
    return 0;
}

TBandSpots::TBandSpots(int lowKhz, int highKhz) : lowKhz_(lowKhz), highKhz_(highKhz)
{
    calls_.SetSorted(true);
    calls_.SetDuplicates(dupIgnore);
    filter_.LowKhz = lowKhz;
    filter_.HighKhz = highKhz;
}

const TSpot* TBandSpots::At(int index) const
{
    return index >= 0 && index < Count() ? spots_[static_cast<size_t>(index)].get() : nullptr;
}

bool TBandSpots::AddSpot(const TSpot& spot, const TContinentOfCall& continentOf, TDateTime now)
{
    if (spot.FrequencyKhz() < lowKhz_ || spot.FrequencyKhz() > highKhz_) return false;
    if (calls_.IndexOf(spot.Call()) < 0) {
        calls_.Add(spot.Call());
        auto added = std::make_unique<TSpot>(spot);
        added->ComputeContinents(continentOf);
        spots_.push_back(std::move(added));
        Sort(now);
        return true;
    }
    for (auto& held : spots_) {
        if (!SameText(held->Call(), spot.Call())) continue;
        if (spot.Time().Val <= held->Time().Val) return false;
        held->Refresh(spot, continentOf);
        return true;
    }
    return false;
}

void TBandSpots::SetSortMethod(int method, TDateTime now)
{
    sortMethod_ = method;
    Sort(now);
}

void TBandSpots::Sort(TDateTime now)
{
    auto key = [&](const std::unique_ptr<TSpot>& s) {
        switch (sortMethod_) {
        case spFrequencyDown: return -static_cast<double>(s->FrequencyKhz());
        case spNewestFirst: return static_cast<double>(s->GetAgeMinutes(now));
        case spOldestFirst: return -static_cast<double>(s->GetAgeMinutes(now));
        default: return static_cast<double>(s->FrequencyKhz());
        }
    };
    std::stable_sort(spots_.begin(), spots_.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void TBandSpots::SetFilter(int ageLimitMinutes, int highKhz, int lowKhz, std::string_view callContinent,
                           std::string_view spotterContinent, std::string_view source)
{
    filter_.AgeLimitMinutes = ageLimitMinutes;
    const bool beyond = highKhz > highKhz_ || lowKhz < lowKhz_;
    filter_.HighKhz = beyond ? highKhz_ : highKhz;
    filter_.LowKhz = beyond ? lowKhz_ : lowKhz;
    filter_.CallContinent = ContinentFilterOfText(callContinent);
    filter_.SpotterContinent = ContinentFilterOfText(spotterContinent);
    filter_.Source = SourceFilterOfText(source);
}

bool TBandSpots::Passes(const TSpot& spot, TDateTime now) const
{
    const TSpotFilter& f = filter_;
    return spot.FrequencyKhz() >= f.LowKhz && spot.FrequencyKhz() <= f.HighKhz &&
           (f.CallContinent == 0 || f.CallContinent == spot.CallContinent()) &&
           (f.SpotterContinent == 0 || f.SpotterContinent == spot.SpotterContinent()) &&
           (f.Source == 0 || f.Source == spot.Source()) && spot.IsYoungerThan(f.AgeLimitMinutes, now);
}

std::string TBandSpots::FilteredSpotDataAtIndex(int index, TDateTime now) const
{
    const TSpot* s = At(index);
    if (!s || !Passes(*s, now)) return "";
    return s->Call() + ":" + std::to_string(s->FrequencyKhz()) + ":" + s->Spotter() + ":" +
           std::to_string(s->GetAgeMinutes(now));
}

std::string TBandSpots::SpotLineAtIndex(int index) const
{
    const TSpot* s = At(index);
    return s ? s->FormatLine() : std::string();
}

}  // namespace cfw
