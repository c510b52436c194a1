// The station store: filing, marking, the dupe and needs rules, and the worked counts. Counts per
// band and mode are kept as stations get marked, so the host's score questions never walk the store.
#include "dupestore/DupeData.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

#include "dupestore/MorseCode.h"
#include "platform/core/OpenTable.h"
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

bool ContainsText(std::string_view upperText, std::string_view upperProbe) {
  return upperText.find(upperProbe) != std::string_view::npos;
}

// Upper case of an ASCII letter, inline: the questions run per keystroke and per QSO.
inline char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Up to 16 characters in two words, zero-padded, read without touching a byte past the text: texts
// of 4 to 16 characters are read as two overlapping loads whose overlap is shifted out.
static_assert(std::endian::native == std::endian::little, "the call keys read characters as little-endian words");

uint64_t Load64(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

uint64_t Load32(const char* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

void LoadWords(const char* p, size_t n, uint64_t& first, uint64_t& second) {
  second = 0;
  if (n >= 8) {
    first = Load64(p);
    if (n > 8) second = Load64(p + n - 8) >> (8 * (16 - n));
  } else if (n >= 4) {
    first = Load32(p) | (Load32(p + n - 4) >> (8 * (8 - n))) << 32;
  } else {
    first = 0;
    for (size_t i = 0; i < n; ++i) first |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
}

// Upper case of the ASCII letters of eight characters at once.
uint64_t UpperWord(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const uint64_t low7 = word & ~kHigh;
  const uint64_t fromA = low7 + (0x80 - 'a') * kOnes;     // high bit: at least 'a'
  const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit: past 'z'
  const uint64_t lower = fromA & ~pastZ & ~word & kHigh;
  return word ^ (lower >> 2);
}

uint64_t Mix(uint64_t a, uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// The index's key of a call (at most 30 characters): its first 16 characters in upper case and one
// hash of the whole call in upper case.
struct TCallKey {
  uint64_t Word[2];
  uint64_t Hash;
};

TCallKey KeyOf(std::string_view call) {
  TCallKey key{};
  const size_t head = std::min<size_t>(call.size(), 16);
  LoadWords(call.data(), head, key.Word[0], key.Word[1]);
  key.Word[0] = UpperWord(key.Word[0]);
  key.Word[1] = UpperWord(key.Word[1]);
  // The first constant holds lower-case letters, which an upper-case word never holds: never a zero factor.
  key.Hash = Mix(key.Word[0] ^ 0xa0761d6478bd642full, key.Word[1] ^ 0xe7037ed1a0b428dbull ^ call.size());
  if (call.size() > 16) {
    uint64_t rest[2];
    LoadWords(call.data() + 16, call.size() - 16, rest[0], rest[1]);
    key.Hash = Mix(UpperWord(rest[0]) ^ key.Hash ^ 0x8ebc6af09c88c6e3ull, UpperWord(rest[1]) ^ 0x589965cc75374cc3ull);
  }
  return key;
}

bool SameCall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Up(a[i]) != Up(b[i])) return false;
  return true;
}

// Whether a recorded QSO key is the key of this call, band and mode (compared without case), read
// piece by piece instead of building the key.
bool SameQsoKey(std::string_view key, std::string_view call, int band, std::string_view mode) {
  char digits[16];
  const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, band).ptr;
  const std::string_view pieces[] = {call, "_", std::string_view(digits, static_cast<size_t>(digitsEnd - digits)), "_",
                                     mode};
  size_t at = 0;
  for (std::string_view piece : pieces)
    for (char c : piece) {
      if (at == kQsoKeyLength) return at == key.size();
      if (at >= key.size() || Up(key[at]) != Up(c)) return false;
      ++at;
    }
  return at == key.size();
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


uint8_t TDupeData::TCallIndex::TSlot::BandsOnMode(int modeCode) const {
  switch (modeCode) {
    case mcAny: return AllBands();
    case mcCW: return Bands[0];
    case mcPhone: return Bands[1];
    case mcRTTY: return Bands[2];
    default: return 0;
  }
}

size_t TDupeData::TCallIndex::Home(uint64_t hash) const { return OpenTableHome(hash, Capacity()); }
size_t TDupeData::TCallIndex::Next(size_t i) const { return OpenTableNext(i, Capacity()); }

namespace {
uint32_t HashCheck(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1u; }
}  // namespace

const TDupeData::TCallIndex::TSlot* TDupeData::TCallIndex::FindSlot(std::string_view call) const {
  if (form_ == TIndexForm::Lookups) {
    const TStation* station = FindLookup(call);
    if (station == nullptr) return nullptr;
    found_.LengthAndFlags = static_cast<uint8_t>(station->callLength_ | kUsed | (station->HasMorse ? kHasMorse : 0));
    found_.Bands[0] = station->BandsWorkedOnCW;
    found_.Bands[1] = station->BandsWorkedOnPH;
    found_.Bands[2] = station->BandsWorkedOnRY;
    return &found_;
  }
  if (slots_.empty()) return nullptr;
  const TCallKey key = KeyOf(call);
  for (size_t i = Home(key.Hash);; i = Next(i)) {
    const TSlot& slot = slots_[i];
    if (!slot.Used()) return nullptr;
    if (slot.Key == key.Word[0] && slot.Length() == call.size() &&
        (call.size() <= 8 || SameCall(stations_[slot.Number].Call().substr(8), call.substr(8))))
      return &slot;
  }
}

TStation* TDupeData::TCallIndex::FindLookup(std::string_view call) const {
  if (lookups_.empty()) return nullptr;
  const TCallKey key = KeyOf(call);
  const uint32_t check = HashCheck(key.Hash);
  for (size_t i = Home(key.Hash);; i = Next(i)) {
    const TLookupSlot& slot = lookups_[i];
    if (slot.Check == 0) return nullptr;
    if (slot.Check != check) continue;
    // The station's first 16 characters in upper case against the key's, the rest one by one.
    TStation& station = stations_[slot.Number];
    const std::string_view stored = station.Call();
    if (stored.size() != call.size()) continue;
    uint64_t head[2];
    LoadWords(stored.data(), std::min<size_t>(stored.size(), 16), head[0], head[1]);
    // A call stored in upper case, as the host files them, matches before any upper-casing.
    const auto same = [](uint64_t word, uint64_t upper) { return word == upper || UpperWord(word) == upper; };
    if (same(head[0], key.Word[0]) && same(head[1], key.Word[1]) &&
        (call.size() <= 16 || SameCall(stored.substr(16), call.substr(16))))
      return &station;
  }
}

TStation* TDupeData::TCallIndex::Find(std::string_view call) const {
  if (form_ == TIndexForm::Lookups) return FindLookup(call);
  const TSlot* slot = FindSlot(call);
  return slot != nullptr ? &stations_[slot->Number] : nullptr;
}

void TDupeData::TCallIndex::Place(const TSlot& slot, uint64_t hash) {
  size_t i = Home(hash);
  while (slots_[i].Used()) i = Next(i);
  slots_[i] = slot;
}

void TDupeData::TCallIndex::Add(const TStation& station, uint32_t number) {
  if ((size_ + 1) * 4 > Capacity() * 3) Grow(OpenTableSize(size_ + 1, 16, 3, 4));
  Put(station, number);
  ++size_;
}

void TDupeData::TCallIndex::Put(const TStation& station, uint32_t number) {
  const TCallKey key = KeyOf(station.Call());
  if (form_ == TIndexForm::Lookups) {
    size_t i = Home(key.Hash);
    while (lookups_[i].Check != 0) i = Next(i);
    lookups_[i] = {HashCheck(key.Hash), number};
    return;
  }
  TSlot slot;
  slot.Key = key.Word[0];
  slot.Number = number;
  slot.LengthAndFlags = static_cast<uint8_t>(station.callLength_ | kUsed | (station.HasMorse ? kHasMorse : 0));
  slot.Bands[0] = station.BandsWorkedOnCW;
  slot.Bands[1] = station.BandsWorkedOnPH;
  slot.Bands[2] = station.BandsWorkedOnRY;
  Place(slot, key.Hash);
}

// Nothing is ever taken out of the index, so a station's slot lies on the probe path from its
// call's first slot, before any free slot.
TDupeData::TCallIndex::TSlot* TDupeData::TCallIndex::SlotOf(const TStation& station) {
  if (form_ == TIndexForm::Lookups || slots_.empty()) return nullptr;
  for (size_t i = Home(KeyOf(station.Call()).Hash);; i = Next(i)) {
    TSlot& slot = slots_[i];
    if (!slot.Used()) return nullptr;
    if (&stations_[slot.Number] == &station) return &slot;
  }
}

void TDupeData::TCallIndex::SyncBands(const TStation& station) {
  if (TSlot* slot = SlotOf(station)) {
    slot->Bands[0] = station.BandsWorkedOnCW;
    slot->Bands[1] = station.BandsWorkedOnPH;
    slot->Bands[2] = station.BandsWorkedOnRY;
  }
}

void TDupeData::TCallIndex::ClearBands() {
  for (TSlot& slot : slots_) slot.Bands[0] = slot.Bands[1] = slot.Bands[2] = 0;
}

void TDupeData::TCallIndex::Reserve(size_t count) {
  const size_t capacity = OpenTableSize(count, 16, 3, 4);
  if (capacity > Capacity()) Grow(capacity);
}

void TDupeData::TCallIndex::Grow(size_t capacity) {
  // Filed again from the stations in their order, which reads them one after the other instead of
  // in the old slots' order: a slot holds nothing that its station does not.
  if (form_ == TIndexForm::Lookups)
    std::vector<TLookupSlot>(capacity).swap(lookups_);
  else
    std::vector<TSlot>(capacity).swap(slots_);
  capacity_ = capacity;
  auto station = stations_.begin();
  for (uint32_t number = 0; number < size_; ++number, ++station) Put(*station, number);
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
  int index = 0;
  for (auto other = stations_.begin(); &*other != station; ++other) index += other->bucket_ == station->bucket_;
  return index;
}

TDupeData::TBuckets TDupeData::Buckets() const {
  TBuckets buckets;
  std::array<uint32_t, kBucketCount> counts{};
  for (const TStation& station : stations_) ++counts[station.bucket_];
  for (int bucket = 0; bucket < kBucketCount; ++bucket)
    buckets.starts_[bucket + 1] = buckets.starts_[bucket] + counts[bucket];
  buckets.numbers_.resize(stations_.size());
  std::array<uint32_t, kBucketCount> next{};
  std::copy(buckets.starts_.begin(), buckets.starts_.end() - 1, next.begin());
  ForEachStation([&](uint32_t number, const TStation& station) { buckets.numbers_[next[station.bucket_]++] = number; });
  return buckets;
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
  index_.SyncBands(station);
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
  // The call's bucket as BucketOfCall gives it, from the one Morse length.
  const int morseLength = MorseLengthOfText(IndexKey(call));
  added.HasMorse = morseLength != 0;
  added.bucket_ = static_cast<uint8_t>(std::clamp(morseLength - 1, 0, kBucketCount - 1));
  index_.Add(added, number);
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
    const size_t first = RecentKeys.size() > window ? RecentKeys.size() - window : 0;
    for (size_t i = first; i < RecentKeys.size(); ++i)
      if (SameQsoKey(RecentKeys[i], call, band, mode)) return true;
    return false;
  }
  if (call == "_" || call == "__") return false;
  const TCallIndex::TSlot* station = index_.FindSlot(Cut(call, kCallLength));
  if (station == nullptr || !station->HasMorse()) return false;
  const int modeCode = ModeCode(mode);
  const uint8_t bit = BandBit(band);
  switch (DupeType) {
    case dtPerTest: return station->AllBands() != 0;
    case dtPerMode: return station->BandsOnMode(modeCode) != 0;
    case dtPerBand: return (station->AllBands() & bit) != 0;
    case dtPerBandMode: return (station->BandsOnMode(modeCode) & bit) != 0;
    default: return false;
  }
}

uint8_t TDupeData::QsoNeeds(std::string_view call, std::string_view mode) const {
  const TCallIndex::TSlot* station = index_.FindSlot(Cut(call, kCallLength));
  if (station == nullptr) return AllowedBands;
  const auto complement = [](uint8_t bands) { return static_cast<uint8_t>(~bands); };
  switch (DupeType) {
    case dtPerTest: return station->AllBands() != 0 ? 0 : AllowedBands;
    case dtPerMode: return station->BandsOnMode(ModeCode(mode)) != 0 ? 0 : AllowedBands;
    case dtPerBand: return complement(station->AllBands());
    case dtPerBandMode:
      if (SameText(mode, "CW")) return complement(station->Bands[0]);
      if (SameText(mode, "PH")) return complement(station->Bands[1]);
      if (SameText(mode, "RY")) return complement(station->Bands[2]);
      return 0;
    default: {
      const int modeCode = ModeCode(mode);
      return modeCode == mcNone ? 0 : complement(station->BandsOnMode(modeCode));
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
  index_.ClearBands();
  RecentKeys.clear();
  probeCounts_.clear();
  workedStations_ = 0;
  bitCountPerMode_ = {};
  bitCountAnyMode_ = {};
}

}  // namespace dupestore
