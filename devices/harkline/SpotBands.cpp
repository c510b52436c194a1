// Spot records and the spots of a band (see SpotBands.h).
#include "devices/harkline/SpotBands.h"

#include <algorithm>
#include <cmath>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/SpotLists.h"
#include "platform/core/TextUtil.h"

namespace harkline {

namespace {

constexpr size_t kLiveRecordRead = 65;
constexpr int kCallLength = 15;
constexpr int kModeLength = 4;
constexpr int kSpotterShown = 14;
constexpr int kAgeShownAtMost = 1440;
constexpr size_t kFileRecordLength = 100;
constexpr size_t kLiveOfFileLength = 59;

// Band filter ranges in hertz, both ends included: 160 m .. 2 m.
struct TRange {
    int low, high;
};
constexpr TRange kBandFilterRanges[] = {{1800000, 2000000},   {3500000, 4000000},   {7000000, 7300000},
                                        {14000000, 14350000}, {21000000, 21450000}, {28000000, 29700000},
                                        {50000000, 54000000}, {144000000, 148000000}};
constexpr const char* kBandFilterNames[] = {"160", "80", "40", "20", "15", "10", "6", "2"};

std::string FieldAt(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? Trim(fields[i]) : std::string();
}

// The common part of both record forms: source, spotter, mode and DX call in their places.
TSpot SpotFields(const std::vector<std::string>& fields) {
    TSpot s;
    if (fields.empty()) return s;
    s.Source = SameText(FieldAt(fields, 0), "Local") ? skLocal : skRemote;
    s.Spotter = cfw::Bounded(FieldAt(fields, 1), kCallLength);
    s.Mode = cfw::Bounded(FieldAt(fields, 3), kModeLength);
    s.DXCall = cfw::Bounded(FieldAt(fields, 4), kCallLength);
    return s;
}

// "hhnn" of the last field as today's (or yesterday's) time; 0 when it is no such time.
TDateTime LiveTime(const std::vector<std::string>& fields, TDateTime now) {
    if (fields.size() < 2) return 0;
    std::string hhnn = Trim(fields.back());
    // The program's own local and CQ-frequency spots end their time with "Z" as cluster lines do.
    if (hhnn.size() == 5 && (hhnn.back() == 'Z' || hhnn.back() == 'z')) hhnn.pop_back();
    if (hhnn.size() != 4 || !cfw::IsAllDigits(hhnn)) return 0;
    const int hour = std::stoi(hhnn.substr(0, 2)), minute = std::stoi(hhnn.substr(2));
    if (hour > 23 || minute > 59) return 0;
    return cfw::SpotTimeOfHhmm(hour, minute, now);
}

}  // namespace

int RecordFrequency(std::string_view record) {
    const auto fields = cfw::SpotRecordFields(record);
    const std::string f = FieldAt(fields, 2);
    return f.size() <= 9 && cfw::IsAllDigits(f) ? cfw::LeadingDigitsValue(f) : 0;
}

TSpot SpotOfLiveRecord(std::string_view record, TDateTime now) {
    const std::string_view read = record.substr(0, std::min(record.size(), kLiveRecordRead));
    const auto fields = cfw::SpotRecordFields(read);
    TSpot s = SpotFields(fields);
    if (fields.empty()) return s;
    s.Spotter = s.Spotter.substr(0, s.Spotter.find('-'));
    s.Frequency = RecordFrequency(read);
    s.SpotTime = LiveTime(fields, now);
    return s;
}

TSpot SpotOfTimeStampedRecord(std::string_view record, TDateTime time) {
    const auto fields = cfw::SpotRecordFields(record);
    TSpot s = SpotFields(fields);
    if (fields.empty()) return s;
    const std::string f = FieldAt(fields, 2).substr(0, 9);
    s.Frequency = cfw::LeadingDigitsValue(f);
    s.SpotTime = time;
    return s;
}

std::string FileFormOf(const TSpot& spot) {
    const std::string line = "SPOT:" + std::string(spot.Source == skLocal ? "Local" : "Remote") + "," + spot.Spotter +
                             "," + std::to_string(spot.Frequency) + "," + spot.Mode + "," + spot.DXCall + "," +
                             FormatDateTime("mm/dd/yyyy hhnn", spot.SpotTime) + "Z";
    return line.substr(0, kFileRecordLength);
}

// "...,12/16/2026 1234Z": the last word is hhnn (its "Z" dropped), the word before it the date.
TDateTime FileLineTime(std::string_view line) {
    if (line.find("SPOT:") == std::string_view::npos) return 0;
    std::string text = TrimRight(line);
    if (text.empty()) return 0;
    text.pop_back();
    const size_t cut = text.find_last_of(" ,");
    if (cut == std::string::npos) return 0;
    const std::string hhnn = text.substr(cut + 1);
    const size_t before = text.find_last_of(" ,", cut == 0 ? 0 : cut - 1);
    const std::string date = text.substr(before == std::string::npos ? 0 : before + 1,
                                         before == std::string::npos ? cut : cut - before - 1);
    if (hhnn.size() != 4 || !cfw::IsAllDigits(hhnn)) return 0;
    TDateTime t;
    if (!TryParseStoredDateTime(date + " " + hhnn.substr(0, 2) + ":" + hhnn.substr(2), t)) return 0;
    return t;
}

std::string LiveRecordOfFileLine(std::string_view line) {
    const size_t at = line.find("SPOT:");
    if (at == std::string_view::npos) return "";
    std::string text = TrimRight(line.substr(at));
    std::string live;
    size_t start = 0;
    for (int field = 0; field < 5; ++field) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) return "";
        live += text.substr(start, comma - start + 1);
        start = comma + 1;
    }
    const size_t blank = text.rfind(' ');
    live += blank == std::string::npos || blank < start ? text.substr(start) : text.substr(blank + 1);
    return live.substr(0, kLiveOfFileLength);
}

TDateTime UtcNowToMinute() { return std::floor(NowUtc().Val * MinutesPerDay) / MinutesPerDay; }

int SpotAgeMinutes(const TSpot& spot, TDateTime now) {
    return static_cast<int>(std::lround((now.Val - spot.SpotTime.Val) * MinutesPerDay));
}

// ---- TSpotBand ----

TSpotBand::TSpotBand(std::string name, int lowKHz, int highKHz)
    : name_(std::move(name)), lowKHz_(lowKHz), highKHz_(highKHz) {
    calls_.SetSorted(true);
    calls_.SetDuplicates(dupIgnore);
    filter_.WindowLowKHz = lowKHz;
    filter_.WindowHighKHz = highKHz;
}

const TSpot* TSpotBand::At(int index) const {
    return index >= 0 && index < Count() ? &spots_[static_cast<size_t>(index)] : nullptr;
}

// The oldest spot from the feed leaves, and its call with it; a band of the operator's own spots only
// gives up its oldest one.
void TSpotBand::MakeRoom(TDateTime now) {
    auto oldest = spots_.end();
    for (int pass = 0; pass < 2 && oldest == spots_.end(); ++pass) {
        for (auto it = spots_.begin(); it != spots_.end(); ++it) {
            if (pass == 0 && it->Source == skLocal) continue;
            if (oldest == spots_.end() || SpotAgeMinutes(*it, now) > SpotAgeMinutes(*oldest, now)) oldest = it;
        }
    }
    if (oldest == spots_.end()) return;
    const int call = calls_.IndexOf(oldest->DXCall);
    if (call >= 0) calls_.Delete(call);
    spots_.erase(oldest);
}

bool TSpotBand::File(TSpot spot, const TContinentOf& continentOf, TDateTime now) {
    if (Count() >= kMaxSpots) MakeRoom(now);
    if (!Holds(spot.Frequency)) return false;
    auto continent = [&](const std::string& call) { return continentOf ? continentOf(call) : 0; };
    if (calls_.IndexOf(spot.DXCall) < 0) {
        calls_.Add(spot.DXCall);
        spot.DXContinent = continent(spot.DXCall);
        spot.SpotterContinent = continent(spot.Spotter);
        spots_.push_back(std::move(spot));
        Sort(now);
        return true;
    }
    for (auto& held : spots_) {
        if (!SameText(held.DXCall, spot.DXCall)) continue;
        if (spot.SpotTime.Val <= held.SpotTime.Val) return false;
        held.SpotTime = spot.SpotTime;
        held.Frequency = spot.Frequency;
        // The spotter-continent filter must see the new spotter's continent.
        if (!SameText(held.Spotter, spot.Spotter)) held.SpotterContinent = continent(spot.Spotter);
        held.Spotter = spot.Spotter;
        Sort(now);
        return true;
    }
    return false;
}

void TSpotBand::SetSortMethod(int method, TDateTime now) {
    sortMethod_ = method >= 1 && method <= 3 ? method : 0;
    Sort(now);
}

void TSpotBand::Sort(TDateTime now) {
    auto key = [&](const TSpot& s) -> double {
        switch (sortMethod_) {
            case 1: return -static_cast<double>(s.Frequency);
            case 2: return SpotAgeMinutes(s, now);
            case 3: return -static_cast<double>(SpotAgeMinutes(s, now));
            default: return s.Frequency;
        }
    };
    std::stable_sort(spots_.begin(), spots_.end(), [&](const TSpot& a, const TSpot& b) { return key(a) < key(b); });
}

void TSpotBand::SetFilter(int maxAgeMinutes, int highKHz, int lowKHz, std::string_view dxContinent,
                          std::string_view spotterContinent, std::string_view source, std::string_view band,
                          std::string_view mode) {
    filter_.MaxAgeMinutes = maxAgeMinutes;
    const bool beyond = highKHz > highKHz_ || lowKHz < lowKHz_;
    filter_.WindowHighKHz = beyond ? highKHz_ : highKHz;
    filter_.WindowLowKHz = beyond ? lowKHz_ : lowKHz;
    filter_.DXContinent = cfw::ContinentFilterOfText(dxContinent);
    filter_.SpotterContinent = cfw::ContinentFilterOfText(spotterContinent);
    filter_.Source = cfw::SourceFilterOfText(source);
    filter_.Band = 0;
    for (int i = 0; i < 8; ++i)
        if (SameText(band, kBandFilterNames[i])) filter_.Band = i + 1;
    filter_.Mode = SameText(mode, "CW") ? 1 : SameText(mode, "SSB") ? 2 : 0;
}

bool TSpotBand::Passes(const TSpot& s, TDateTime now) const {
    const TSpotFilter& f = filter_;
    const int64_t hz = s.Frequency;
    if (hz < int64_t{f.WindowLowKHz} * 1000 || hz > int64_t{f.WindowHighKHz} * 1000) return false;
    if (f.DXContinent != 0 && f.DXContinent != s.DXContinent) return false;
    if (f.SpotterContinent != 0 && f.SpotterContinent != s.SpotterContinent) return false;
    if (f.Source != 0 && f.Source != s.Source) return false;
    if (f.Mode == 1 && !SameText(s.Mode, "CW")) return false;
    if (f.Mode == 2 && !SameText(s.Mode, "LSB") && !SameText(s.Mode, "USB")) return false;
    if (f.Band != 0) {
        const TRange& r = kBandFilterRanges[f.Band - 1];
        if (hz < r.low || hz > r.high) return false;
    }
    return SpotAgeMinutes(s, now) < f.MaxAgeMinutes;
}

std::string TSpotBand::DisplayTextAt(int index, TDateTime now) const {
    const TSpot* s = At(index);
    if (!s || !Passes(*s, now)) return "";
    return s->DXCall + ":" + std::to_string(s->Frequency) + ":" + s->Mode + ":" + s->Spotter.substr(0, kSpotterShown) +
           ":" + std::to_string(std::min(SpotAgeMinutes(*s, now), kAgeShownAtMost));
}

std::string TSpotBand::RecordAt(int index) const {
    const TSpot* s = At(index);
    return s ? FileFormOf(*s) : std::string();
}

}  // namespace harkline
