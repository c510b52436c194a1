// The station store: filing, marking, the dupe and needs rules, and the worked counts. Counts per
// band and mode are kept as stations get marked, so the host's score questions never walk the store.
#include "dupestore/DupeData.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "dupestore/MorseCode.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

namespace {

constexpr std::pair<int, uint8_t> kBandBits[] = {{2, 1},   {6, 2},   {10, 4},  {15, 8},
                                                 {20, 16}, {40, 32}, {80, 64}, {160, 128}};

constexpr std::pair<std::string_view, int> kModeCodes[] = {
    {"ANY", mcAny}, {"CW", mcCW}, {"PH", mcPhone}, {"SSB", mcPhone},
    {"LSB", mcPhone}, {"USB", mcPhone}, {"RY", mcRTTY}, {"RTTY", mcRTTY}};

constexpr std::pair<std::string_view, uint8_t> kDupeTypes[] = {
    {"PERTEST", dtPerTest},
    {"PERMODE", dtPerMode},
    {"PERBAND", dtPerBand},
    {"PERBANDMODE", dtPerBandMode},
    {"ALLOW_AFTER_ONEQ", dtAllowAfterOneQ},
    {"ALLOW_AFTER_TWOQ", dtAllowAfterTwoQ},
    {"ALLOW_AFTER_THREEQ", dtAllowAfterThreeQ}};

std::string_view Cut(std::string_view text, size_t length) { return text.substr(0, std::min(text.size(), length)); }

std::string IndexKey(std::string_view call) { return UpperCase(Cut(call, kCallLength)); }

uint8_t* ModeByte(TStation& station, int modeCode) {
  switch (modeCode) {
    case mcCW: return &station.BandsWorkedOnCW;
    case mcPhone: return &station.BandsWorkedOnPH;
    case mcRTTY: return &station.BandsWorkedOnRY;
    default: return nullptr;
  }
}

// The byte of a mode for the rules: code 1 stands for all three, code 0 for none.
uint8_t BandsOnMode(const TStation& station, int modeCode) {
  switch (modeCode) {
    case mcAny: return station.AllBands();
    case mcCW: return station.BandsWorkedOnCW;
    case mcPhone: return station.BandsWorkedOnPH;
    case mcRTTY: return station.BandsWorkedOnRY;
    default: return 0;
  }
}

bool ContainsText(std::string_view upperText, std::string_view upperProbe) {
  return upperText.find(upperProbe) != std::string_view::npos;
}

// Upper case of an ASCII letter, inline: the questions run per keystroke and per QSO.
inline char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

uint64_t CallHash(std::string_view call) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : call) hash = (hash ^ static_cast<unsigned char>(Up(c))) * 1099511628211ull;
  return hash;
}

// The lower half of the hash places a call in the index; the slot keeps the upper half, never 0
// (0 marks a free slot).
uint32_t SlotHash(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1u; }

bool SameCall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Up(a[i]) != Up(b[i])) return false;
  return true;
}


}  // namespace

uint8_t BandBit(int bandMetres) {
  for (const auto& [band, bit] : kBandBits)
    if (band == bandMetres) return bit;
  return 0;
}

int ModeCode(std::string_view mode) {
  for (const auto& [text, code] : kModeCodes)
    if (SameCall(text, mode)) return code;
  return mcNone;
}

bool DupeTypeOfText(std::string_view text, uint8_t& dupeType) {
  for (const auto& [name, value] : kDupeTypes)
    if (SameText(name, text)) {
      dupeType = value;
      return true;
    }
  return false;
}

int BucketOfCall(std::string_view call) {
  return std::clamp(MorseLengthOfText(UpperCase(call)) - 1, 0, kBucketCount - 1);
}

std::string QsoKey(std::string_view call, int band, std::string_view mode) {
  std::string key(call);
  key += '_';
  key += std::to_string(band);
  key += '_';
  key += mode;
  if (key.size() > kQsoKeyLength) key.resize(kQsoKeyLength);
  return key;
}

std::string ExchangeWithoutCall(std::string_view call, std::string_view exchange) {
  if (call.empty() || exchange.find(call) == std::string_view::npos) return std::string(exchange);
  std::string rebuilt;
  size_t pos = 0;
  while (pos < exchange.size()) {
    if (exchange[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = exchange.find(' ', pos);
    if (end == std::string_view::npos) end = exchange.size();
    const std::string_view token = exchange.substr(pos, end - pos);
    if (!SameText(token, call)) {
      rebuilt += ' ';
      rebuilt += token;
    }
    pos = end;
  }
  return rebuilt;
}


TStation* TDupeData::TCallIndex::Find(std::string_view call) const {
  if (slots_.empty()) return nullptr;
  const uint64_t hash = CallHash(call);
  const uint32_t tag = SlotHash(hash);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = slots_[i];
    if (slot.Hash == 0) return nullptr;
    if (slot.Hash == tag) {
      TStation& station = stations_[slot.Number];
      if (SameCall(station.Call(), call)) return &station;
    }
  }
}

void TDupeData::TCallIndex::Add(uint32_t number) {
  if ((size_ + 1) * 2 > slots_.size()) Grow(std::max<size_t>(16, slots_.size() * 2));
  const uint64_t hash = CallHash(stations_[number].Call());
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].Hash != 0) i = (i + 1) & mask;
  slots_[i] = {SlotHash(hash), number};
  ++size_;
}

void TDupeData::TCallIndex::Reserve(size_t count) {
  size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  if (capacity > slots_.size()) Grow(capacity);
}

void TDupeData::TCallIndex::Grow(size_t capacity) {
  std::vector<TSlot> old = std::move(slots_);
  slots_.assign(capacity, TSlot{});
  const size_t mask = capacity - 1;
  for (const TSlot& slot : old) {
    if (slot.Hash == 0) continue;
    // The slot keeps only the upper half of the hash: the lower half, which places it, is hashed again.
    size_t i = CallHash(stations_[slot.Number].Call()) & mask;
    while (slots_[i].Hash != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

char* TDupeData::TTextBlocks::Take(size_t size) {
  if (size == 0) return nullptr;
  if (size % 8 == 0 && size / 8 < spare_.size() && !spare_[size / 8].empty()) {
    char* room = spare_[size / 8].back();
    spare_[size / 8].pop_back();
    return room;
  }
  if (used_ + size > kBlockSize) {
    blocks_.push_back(std::make_unique<char[]>(kBlockSize));
    used_ = 0;
  }
  char* room = blocks_.back().get() + used_;
  used_ += size;
  return room;
}

void TDupeData::TTextBlocks::GiveBack(char* room, size_t size) {
  if (room != nullptr && size % 8 == 0 && size / 8 < spare_.size()) spare_[size / 8].push_back(room);
}

TStation* TDupeData::Find(std::string_view call) const {
  return index_.Find(Cut(call, kCallLength));
}

int TDupeData::IndexOfCall(std::string_view call) const {
  const TStation* station = Find(call);
  if (station == nullptr) return -1;
  const TBucket& bucket = buckets_[BucketOfCall(station->Call())];
  for (size_t i = 0; i < bucket.size(); ++i)
    if (bucket[i] == station) return static_cast<int>(i);
  return -1;
}

void TDupeData::SetExchange(TStation& station, std::string_view exchange) {
  exchange = Cut(exchange, kExchangeLength);
  if (exchange.size() > station.exchangeCapacity_) {
    texts_.GiveBack(station.exchange_, station.exchangeCapacity_);
    const size_t capacity = (exchange.size() + 7) / 8 * 8;
    station.exchange_ = texts_.Take(capacity);
    station.exchangeCapacity_ = static_cast<uint8_t>(capacity);
  }
  if (!exchange.empty()) std::copy(exchange.begin(), exchange.end(), station.exchange_);
  station.exchangeLength_ = static_cast<uint8_t>(exchange.size());
}

void TDupeData::Mark(TStation& station, int modeCode, uint8_t bit) {
  uint8_t* byte = ModeByte(station, modeCode);
  if (byte == nullptr || bit == 0 || (*byte & bit) != 0) return;
  const uint8_t before = station.AllBands();
  *byte |= bit;
  const int bitIndex = std::countr_zero(bit);
  ++bitCountPerMode_[modeCode - mcCW][bitIndex];
  if ((before & bit) == 0) ++bitCountAnyMode_[bitIndex];
  if (before == 0) ++workedStations_;
}

TStation& TDupeData::AddStation(std::string_view call, std::string_view exchange, std::string_view mode, int band) {
  call = Cut(call, kCallLength);
  const auto number = static_cast<uint32_t>(stations_.size());
  TStation& added = stations_.emplace_back();
  if (call.size() <= TStation::kInlineCall) {
    std::copy(call.begin(), call.end(), added.call_.Inline);
  } else {
    char* callText = texts_.Take(call.size());
    std::copy(call.begin(), call.end(), callText);
    added.call_.Text = callText;
  }
  added.callLength_ = static_cast<uint8_t>(call.size());
  SetExchange(added, exchange);
  added.HasMorse = MorseLengthOfText(IndexKey(call)) != 0;
  index_.Add(number);
  buckets_[BucketOfCall(call)].push_back(&added);
  Mark(added, ModeCode(mode), BandBit(band));
  return added;
}

void TDupeData::UpdateStation(TStation& station, std::string_view exchange, std::string_view mode, int band) {
  SetExchange(station, ExchangeWithoutCall(station.Call(), exchange));
  Mark(station, ModeCode(mode), BandBit(band));
}

TStation& TDupeData::MarkStation(std::string_view call, std::string_view exchange, std::string_view mode, int band) {
  if (TStation* station = Find(call)) {
    UpdateStation(*station, exchange, mode, band);
    return *station;
  }
  return AddStation(call, exchange, mode, band);
}

void TDupeData::LoadCalls(const std::vector<std::string>& calls) {
  index_.Reserve(index_.Size() + calls.size());
  for (const std::string& call : calls)
    if (Find(call) == nullptr) AddStation(call, "", "NOMODE", 0);
}

int TDupeData::RecentWindow() const {
  switch (DupeType) {
    case dtAllowAfterOneQ: return 1;
    case dtAllowAfterTwoQ: return 2;
    case dtAllowAfterThreeQ: return 3;
    default: return 0;
  }
}

void TDupeData::RecordQSOKey(std::string_view call, int band, std::string_view mode) {
  const size_t window = static_cast<size_t>(RecentWindow());
  if (window == 0) return;
  std::string key = QsoKey(call, band, mode);
  const size_t first = RecentKeys.size() > window ? RecentKeys.size() - window : 0;
  for (size_t i = first; i < RecentKeys.size(); ++i)
    if (SameText(RecentKeys[i], key)) return;
  RecentKeys.push_back(std::move(key));
}

bool TDupeData::IsDupe(std::string_view call, int band, std::string_view mode) const {
  if (const size_t window = static_cast<size_t>(RecentWindow()); window != 0) {
    const std::string key = QsoKey(call, band, mode);
    const size_t first = RecentKeys.size() > window ? RecentKeys.size() - window : 0;
    for (size_t i = first; i < RecentKeys.size(); ++i)
      if (SameText(RecentKeys[i], key)) return true;
    return false;
  }
  if (call == "_" || call == "__") return false;
  const TStation* station = Find(call);
  if (station == nullptr || !station->HasMorse) return false;
  const int modeCode = ModeCode(mode);
  const uint8_t bit = BandBit(band);
  switch (DupeType) {
    case dtPerTest: return station->Worked();
    case dtPerMode: return BandsOnMode(*station, modeCode) != 0;
    case dtPerBand: return (station->AllBands() & bit) != 0;
    case dtPerBandMode: return (BandsOnMode(*station, modeCode) & bit) != 0;
    default: return false;
  }
}

uint8_t TDupeData::QsoNeeds(std::string_view call, std::string_view mode) const {
  const TStation* station = Find(call);
  if (station == nullptr) return AllowedBands;
  const auto complement = [](uint8_t bands) { return static_cast<uint8_t>(~bands); };
  switch (DupeType) {
    case dtPerTest: return station->Worked() ? 0 : AllowedBands;
    case dtPerMode: return BandsOnMode(*station, ModeCode(mode)) != 0 ? 0 : AllowedBands;
    case dtPerBand: return complement(station->AllBands());
    case dtPerBandMode:
      if (SameText(mode, "CW")) return complement(station->BandsWorkedOnCW);
      if (SameText(mode, "PH")) return complement(station->BandsWorkedOnPH);
      if (SameText(mode, "RY")) return complement(station->BandsWorkedOnRY);
      return 0;
    default: {
      const int modeCode = ModeCode(mode);
      return modeCode == mcNone ? 0 : complement(BandsOnMode(*station, modeCode));
    }
  }
}

int TDupeData::WorkedCountOnBandMode(int band, std::string_view mode) {
  if (band <= 0) return -1;
  if (RecentWindow() != 0) {
    std::string probe = UpperCase("_" + std::to_string(band) + "_" + std::string(mode));
    if (probe.size() > 7) probe.resize(7);
    // Keys are only ever appended (CLEARDUPES forgets the counts), so each probe looks at new keys only.
    TProbeCount& entry = probeCounts_[probe];
    for (; entry.scanned < RecentKeys.size(); ++entry.scanned)
      if (ContainsText(UpperCase(RecentKeys[entry.scanned]), probe)) ++entry.count;
    return entry.count;
  }
  const uint8_t bit = BandBit(band);
  if (bit == 0) return 0;
  const int bitIndex = std::countr_zero(bit);
  const int modeCode = ModeCode(mode);
  if (modeCode == mcAny) return bitCountAnyMode_[bitIndex];
  if (modeCode == mcNone) return 0;
  return bitCountPerMode_[modeCode - mcCW][bitIndex];
}

void TDupeData::ClearDupes() {
  for (TStation& station : stations_) station.BandsWorkedOnCW = station.BandsWorkedOnPH = station.BandsWorkedOnRY = 0;
  RecentKeys.clear();
  probeCounts_.clear();
  workedStations_ = 0;
  bitCountPerMode_ = {};
  bitCountAnyMode_ = {};
}

}  // namespace dupestore
