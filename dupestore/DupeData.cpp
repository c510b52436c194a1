// The station store: filing, marking, the dupe and needs rules, and the worked counts. Counts per
// band and mode are kept as stations get marked, so the host's score questions never walk the store.
#include "dupestore/DupeData.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <new>
#include <type_traits>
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

namespace {
int MorseLengthOfCall(std::string_view call) {
  int length = 0;
  for (const char c : call) length += MorseLengthOfChar(static_cast<unsigned char>(Up(c)));
  return length;
}
}  // namespace

int BucketOfCall(std::string_view call) { return std::clamp(MorseLengthOfCall(call) - 1, 0, kBucketCount - 1); }

int TStation::Bucket() const {
  char buffer[kCallLength];
  return BucketOfCall(CallView(buffer));
}

namespace {
// Where the tail a station may share begins: its call's first "_" after the first character, when
// the part from there is long enough to be worth a reference; npos otherwise.
constexpr size_t kShortestSharedTail = 3;
size_t TailStart(std::string_view call) {
  const size_t at = call.size() > 1 ? call.find('_', 1) : std::string_view::npos;
  return at != std::string_view::npos && call.size() - at >= kShortestSharedTail ? at : std::string_view::npos;
}
}  // namespace

size_t TStation::CopyCall(char* out) const {
  const size_t kept = KeptLength();
  std::memcpy(out, Kept(), kept);
  if (!SharesTail()) return kept;
  uint16_t back;
  std::memcpy(&back, this + 1, sizeof back);
  // The holder lies earlier in the same block and keeps its whole call.
  const auto* holder = reinterpret_cast<const TStation*>(reinterpret_cast<const char*>(this) - back);
  const std::string_view held(holder->Kept(), holder->KeptLength());
  const std::string_view tail = held.substr(TailStart(held));
  std::memcpy(out + kept, tail.data(), tail.size());
  return kept + tail.size();
}

TCallText TStation::Call() const {
  TCallText call;
  call.size_ = static_cast<uint8_t>(CopyCall(call.text_));
  return call;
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


namespace {

uint8_t BandsOnMode(const TStation& station, int modeCode) {
  switch (modeCode) {
    case mcAny: return station.AllBands();
    case mcCW: return station.BandsWorkedOnCW;
    case mcPhone: return station.BandsWorkedOnPH;
    case mcRTTY: return station.BandsWorkedOnRY;
    default: return 0;
  }
}
}  // namespace

namespace {
// The hash of an exchange text as it is, case and all.
uint64_t TextHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull ^ text.size();
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash ^ (hash >> 29);
}
}  // namespace

size_t TExchangeTexts::SlotOf(std::string_view text, uint64_t hash) const {
  size_t at = OpenTableHome(hash, slots_.size());
  while (slots_[at] != 0 && Text(slots_[at]) != text) at = OpenTableNext(at, slots_.size());
  return at;
}

void TExchangeTexts::Grow(size_t capacity) {
  std::vector<uint32_t> old(capacity, 0);
  old.swap(slots_);
  for (const uint32_t number : old)
    if (number != 0) {
      size_t at = OpenTableHome(TextHash(Text(number)), slots_.size());
      while (slots_[at] != 0) at = OpenTableNext(at, slots_.size());
      slots_[at] = number;
    }
}

uint32_t TExchangeTexts::Hold(std::string_view text) {
  if (text.empty()) return 0;
  const uint64_t hash = TextHash(text);
  size_t at = slots_.empty() ? 0 : SlotOf(text, hash);
  if (!slots_.empty() && slots_[at] != 0) {
    auto& holders = reinterpret_cast<unsigned char&>(*blocks_.At(slots_[at] - 1));
    if (holders != kSticky) ++holders;
    return slots_[at];
  }
  if ((count_ + 1) * 4 > slots_.size() * 3) {
    Grow(OpenTableSize(count_ + 1, 16, 3, 4));
    at = SlotOf(text, hash);
  }
  uint32_t place;
  if (text.size() < spare_.size() && !spare_[text.size()].empty()) {
    place = spare_[text.size()].back();
    spare_[text.size()].pop_back();
  } else {
    place = blocks_.Take(2 + text.size());
  }
  char* entry = blocks_.At(place);
  entry[0] = 1;
  entry[1] = static_cast<char>(text.size());
  std::copy(text.begin(), text.end(), entry + 2);
  slots_[at] = place + 1;
  ++count_;
  return place + 1;
}

void TExchangeTexts::Release(uint32_t number) {
  if (number == 0) return;
  auto& holders = reinterpret_cast<unsigned char&>(*blocks_.At(number - 1));
  if (holders == kSticky || --holders != 0) return;
  const std::string_view text = Text(number);
  // Taken out of the table by moving back each later entry of the run that may stand in its place.
  size_t hole = SlotOf(text, TextHash(text));
  for (size_t at = OpenTableNext(hole, slots_.size()); slots_[at] != 0; at = OpenTableNext(at, slots_.size())) {
    const size_t home = OpenTableHome(TextHash(Text(slots_[at])), slots_.size());
    // It stays when its first slot lies after the hole, up to where it stands (around the end).
    const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (stays) continue;
    slots_[hole] = slots_[at];
    hole = at;
  }
  slots_[hole] = 0;
  --count_;
  if (spare_.size() <= text.size()) spare_.resize(text.size() + 1);
  spare_[text.size()].push_back(number - 1);
}

size_t TDupeData::TCallIndex::Home(uint64_t hash) const { return OpenTableHome(hash, capacity_); }
size_t TDupeData::TCallIndex::Next(size_t i) const { return OpenTableNext(i, capacity_); }

TStation* TDupeData::TCallIndex::Find(std::string_view call) const {
  if (capacity_ == 0) return nullptr;
  const TCallKey key = KeyOf(call);
  const uint64_t check = CheckOf(key.Hash);
  const uint64_t numberMask = (uint64_t{1} << numberBits_) - 1;
  // One probe loop per slot width, so that the loop reads its slots without asking the width.
  const auto probe = [&](auto width) -> TStation* {
    for (size_t i = Home(key.Hash);; i = Next(i)) {
      const uint64_t slot = SlotOfWidth<decltype(width)::value>(i);
      if (slot == 0) return nullptr;
      if (slot >> numberBits_ != check) continue;
      // The station's first 16 characters in upper case against the key's, the rest one by one.
      auto* station = reinterpret_cast<TStation*>(stations_.At(static_cast<uint32_t>(slot & numberMask)));
      char copy[kCallLength];
      const std::string_view stored = station->CallView(copy);
      if (stored.size() != call.size()) continue;
      uint64_t head[2];
      LoadWords(stored.data(), std::min<size_t>(stored.size(), 16), head[0], head[1]);
      // A call stored in upper case, as the host files them, matches before any upper-casing.
      const auto same = [](uint64_t word, uint64_t upper) { return word == upper || UpperWord(word) == upper; };
      if (same(head[0], key.Word[0]) && same(head[1], key.Word[1]) &&
          (call.size() <= 16 || SameCall(stored.substr(16), call.substr(16))))
        return station;
    }
  };
  return width_ == 4 ? probe(std::integral_constant<unsigned, 4>{}) : probe(std::integral_constant<unsigned, 5>{});
}

void TDupeData::TCallIndex::Add(const TStation& station, uint32_t number) {
  // A widening of the numbers makes room for two bits more than needed, and a growth of the table
  // for one, so that a long load files the slots again only a few times for their numbers; the room
  // ahead never takes numbers that fit 24 bits past them, where a slot would need a fifth byte.
  const auto needed = static_cast<unsigned>(std::bit_width(number));
  const auto ahead = [needed](unsigned extra) {
    const unsigned bits = std::min(needed + extra, 32u);
    return needed <= 24 && bits > 24 ? 24u : bits;
  };
  if (needed > numberBits_)
    Grow(std::max(capacity_, OpenTableSize(size_ + 1, 16, kFullNumerator, kFullDenominator)), ahead(2));
  else if ((size_ + 1) * kFullDenominator > capacity_ * kFullNumerator)
    Grow(OpenTableSize(size_ + 1, 16, kFullNumerator, kFullDenominator), std::max(ahead(1), numberBits_));
  Put(station, number);
  ++size_;
}

void TDupeData::TCallIndex::Put(const TStation& station, uint32_t number) {
  char call[kCallLength];
  const TCallKey key = KeyOf(station.CallView(call));
  size_t i = Home(key.Hash);
  while (Slot(i) != 0) i = Next(i);
  const uint64_t slot = CheckOf(key.Hash) << numberBits_ | number;
  std::memcpy(slots_.data() + i * width_, &slot, width_);  // little-endian: the low bytes
}

void TDupeData::TCallIndex::Reserve(size_t count, uint64_t end) {
  const size_t capacity = OpenTableSize(count, 16, kFullNumerator, kFullDenominator);
  const auto numberBits = std::clamp(static_cast<unsigned>(std::bit_width(end - 1)), numberBits_, 32u);
  if (capacity > capacity_ || numberBits > numberBits_) Grow(std::max(capacity, capacity_), numberBits);
}

void TDupeData::TCallIndex::Grow(size_t capacity, unsigned numberBits) {
  // At least 8 bits of the hash beside the number.
  numberBits_ = numberBits;
  width_ = std::max(4u, (numberBits_ + 8 + 7) / 8);
  capacity_ = capacity;
  std::vector<uint8_t>(capacity * width_ + sizeof(uint64_t)).swap(slots_);
  // Filed again from the stations in their order, which reads them one after the other instead of
  // in the old slots' order.
  size_t filed = 0;
  stations_.ForEach(
      [this](uint32_t number) { return reinterpret_cast<const TStation*>(stations_.At(number))->Size(); },
      [this, &filed](uint32_t number) {
        if (filed++ < size_) Put(*reinterpret_cast<const TStation*>(stations_.At(number)), number);
      });
}

TStation* TDupeData::Find(std::string_view call) const {
  return index_.Find(Cut(call, kCallLength));
}

int TDupeData::IndexOfCall(std::string_view call) const {
  const TStation* station = Find(call);
  if (station == nullptr) return -1;
  int index = 0;
  bool reached = false;
  ForEachStation([&](uint32_t, const TStation& other) {
    reached = reached || &other == station;
    if (!reached && other.Bucket() == station->Bucket()) ++index;
  });
  return index;
}

TDupeData::TBuckets TDupeData::Buckets() const {
  TBuckets buckets;
  std::vector<uint8_t> of;  // the bucket of each station, in their order
  std::array<uint32_t, kBucketCount> counts{};
  ForEachStation([&](uint32_t, const TStation& station) {
    of.push_back(static_cast<uint8_t>(station.Bucket()));
    ++counts[of.back()];
  });
  for (int bucket = 0; bucket < kBucketCount; ++bucket)
    buckets.starts_[bucket + 1] = buckets.starts_[bucket] + counts[bucket];
  buckets.numbers_.resize(of.size());
  std::array<uint32_t, kBucketCount> next{};
  std::copy(buckets.starts_.begin(), buckets.starts_.end() - 1, next.begin());
  size_t at = 0;
  ForEachStation([&](uint32_t number, const TStation&) { buckets.numbers_[next[of[at++]]++] = number; });
  return buckets;
}

uint32_t TDupeData::ExchangeNumber(const TStation& station) {
  return static_cast<uint32_t>(station.exchange_[0]) | static_cast<uint32_t>(station.exchange_[1]) << 8 |
         static_cast<uint32_t>(station.exchange_[2]) << 16;
}

void TDupeData::SetExchangeNumber(TStation& station, uint32_t number) {
  for (uint8_t& byte : station.exchange_) {
    byte = static_cast<uint8_t>(number);
    number >>= 8;
  }
}

std::string_view TDupeData::ExchangeInfo(const TStation& station) const {
  const uint32_t number = ExchangeNumber(station);
  if (number != TStation::kExchangeKeptAside) return exchanges_.Text(number);
  return asideExchanges_.find(&station)->second;
}

void TDupeData::SetExchange(TStation& station, std::string_view exchange) {
  exchange = Cut(exchange, kExchangeLength);
  if (ExchangeInfo(station) == exchange) return;
  // Held before the old one is given up: an old text that no station holds any more may be dropped.
  uint32_t number = exchanges_.Hold(exchange);
  if (number >= TStation::kExchangeKeptAside) {
    exchanges_.Release(number);
    number = TStation::kExchangeKeptAside;
    asideExchanges_[&station] = std::string(exchange);
  }
  const uint32_t old = ExchangeNumber(station);
  if (old != TStation::kExchangeKeptAside)
    exchanges_.Release(old);
  else if (number != old)
    asideExchanges_.erase(&station);
  SetExchangeNumber(station, number);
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
  // A tail an earlier station of the last block holds is referred to when the station fits there.
  const size_t tailAt = TailStart(call);
  std::string tail;
  uint32_t holder = 0;
  bool shares = false;
  if (tailAt != std::string_view::npos) {
    tail.assign(call.substr(tailAt));
    const auto held = tails_.find(tail);
    shares = held != tails_.end() && stations_.Fits(sizeof(TStation) + TStation::kTailReference + tailAt);
    if (shares) holder = held->second;
  }
  const size_t kept = shares ? tailAt : call.size();
  const uint32_t number = stations_.Take(sizeof(TStation) + (shares ? TStation::kTailReference : 0) + kept);
  if (TByteBlocks::BlockOf(number) != tailsBlock_) {
    tails_.clear();
    tailsBlock_ = TByteBlocks::BlockOf(number);
  }
  constexpr size_t kTailsPerBlock = 128;  // enough for a block's counties; keeps the map small
  if (!tail.empty() && !shares && tails_.size() < kTailsPerBlock) tails_.emplace(std::move(tail), number);
  char* room = stations_.At(number);
  TStation& added = *new (room) TStation();
  added.lengthAndFlags_ = static_cast<uint8_t>(kept | (MorseLengthOfCall(call) != 0 ? TStation::kHasMorse : 0) |
                                               (shares ? TStation::kSharesTail : 0));
  char* text = room + sizeof(TStation);
  if (shares) {
    const auto back = static_cast<uint16_t>(number - holder);
    std::memcpy(text, &back, sizeof back);
    text += sizeof back;
  }
  std::copy(call.begin(), call.begin() + static_cast<std::ptrdiff_t>(kept), text);
  SetExchange(added, exchange);
  index_.Add(added, number);
  Mark(added, ModeCode(mode), BandBit(band));
  return added;
}

void TDupeData::UpdateStation(TStation& station, std::string_view exchange, std::string_view mode, int band) {
  char buffer[kCallLength];
  SetExchange(station, ExchangeWithoutCall(station.CallView(buffer), exchange));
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
  size_t bytes = 0;
  for (const std::string& call : calls) bytes += sizeof(TStation) + std::min(call.size(), kCallLength);
  index_.Reserve(index_.Size() + calls.size(), stations_.EndAfter(bytes, sizeof(TStation) + kCallLength));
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
  const TStation* station = index_.Find(Cut(call, kCallLength));
  if (station == nullptr || !station->HasMorse()) return false;
  const int modeCode = ModeCode(mode);
  const uint8_t bit = BandBit(band);
  switch (DupeType) {
    case dtPerTest: return station->AllBands() != 0;
    case dtPerMode: return BandsOnMode(*station, modeCode) != 0;
    case dtPerBand: return (station->AllBands() & bit) != 0;
    case dtPerBandMode: return (BandsOnMode(*station, modeCode) & bit) != 0;
    default: return false;
  }
}

uint8_t TDupeData::QsoNeeds(std::string_view call, std::string_view mode) const {
  const TStation* station = index_.Find(Cut(call, kCallLength));
  if (station == nullptr) return AllowedBands;
  const auto complement = [](uint8_t bands) { return static_cast<uint8_t>(~bands); };
  switch (DupeType) {
    case dtPerTest: return station->AllBands() != 0 ? 0 : AllowedBands;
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
  ForEachStation([this](uint32_t number, const TStation&) {
    auto& station = *reinterpret_cast<TStation*>(stations_.At(number));
    station.BandsWorkedOnCW = station.BandsWorkedOnPH = station.BandsWorkedOnRY = 0;
  });
  RecentKeys.clear();
  probeCounts_.clear();
  workedStations_ = 0;
  bitCountPerMode_ = {};
  bitCountAnyMode_ = {};
}

}  // namespace dupestore
