// The station store of the call database: stations bucketed by the Morse length of their call,
// each with its worked bands per mode and the exchange last recorded, plus the dupe rules that
// answer the host's dupe, needs and worked-count questions.
#pragma once

#include <array>
#include <cstring>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dupestore {

constexpr int kBucketCount = 120;
constexpr size_t kCallLength = 30;
constexpr size_t kExchangeLength = 40;
constexpr size_t kQsoKeyLength = 30;

// Mode codes of the mode texts.
enum TModeCode : int { mcNone = 0, mcAny = 1, mcCW = 2, mcPhone = 3, mcRTTY = 4 };

// Dupe rules, in the order of their texts.
enum TDupeType : uint8_t {
  dtPerTest = 0,
  dtPerMode = 1,
  dtPerBand = 2,
  dtPerBandMode = 3,
  dtAllowAfterOneQ = 4,
  dtAllowAfterTwoQ = 5,
  dtAllowAfterThreeQ = 6,
};

// A station's call as a value of its own (a station may keep part of its call elsewhere in its
// block, so the call is put together when read): at most kCallLength characters, read as a view.
class TCallText {
 public:
  TCallText() = default;
  std::string_view View() const { return {text_, size_}; }
  operator std::string_view() const { return View(); }
  const char* data() const { return text_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const TCallText& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TCallText& call) { return out << call.View(); }

 private:
  friend class TStation;
  char text_[kCallLength];  // the first size_ characters are the call's
  uint8_t size_ = 0;
};

// One station of a store: a header of seven bytes with its call right behind it, laid one after the
// other in the store's blocks, so that a look-up reads the station's marks and call together and a
// long log's stations take little more than their calls. A call with a part from its first "_" on
// (the county-line keys "W1AW_NY_KEN") keeps only the part before it when an earlier station of its
// block ends in the same part: two bytes then tell how far back that station lies, whose call holds
// the part. The exchange is the number of its text in the store's exchange texts, where stations
// with the same exchange share one. A station never moves: its place in the blocks is its number.
class TStation {
 public:
  TCallText Call() const;
  // The call into out (room for kCallLength characters); its length.
  size_t CopyCall(char* out) const;
  // The call, read in place when the station keeps all of it, else put together in buffer.
  std::string_view CallView(char (&buffer)[kCallLength]) const {
    return SharesTail() ? std::string_view(buffer, CopyCall(buffer)) : std::string_view(Kept(), KeptLength());
  }

  // Written only by the store's marking and clearing.
  uint8_t BandsWorkedOnCW = 0;
  uint8_t BandsWorkedOnPH = 0;
  uint8_t BandsWorkedOnRY = 0;

  uint8_t AllBands() const { return BandsWorkedOnCW | BandsWorkedOnPH | BandsWorkedOnRY; }
  bool Worked() const { return AllBands() != 0; }
  // The call holds at least one character with a Morse code.
  bool HasMorse() const { return (lengthAndFlags_ & kHasMorse) != 0; }
  // BucketOfCall of the call, from the call: only the dumps and the sound-alike search ask.
  int Bucket() const;

 private:
  friend class TDupeData;
  static constexpr uint8_t kHasMorse = 0x80, kSharesTail = 0x40, kLengthBits = 0x3f;
  static_assert(kCallLength <= kLengthBits, "a call's length fits its bits");
  static constexpr size_t kTailReference = 2;  // bytes back to the station that holds the call's tail
  // The characters kept with the station: the whole call, or its part before the shared tail.
  size_t KeptLength() const { return lengthAndFlags_ & kLengthBits; }
  bool SharesTail() const { return (lengthAndFlags_ & kSharesTail) != 0; }
  const char* Kept() const {
    return reinterpret_cast<const char*>(this + 1) + (SharesTail() ? kTailReference : 0);
  }
  // The bytes the station takes in its block.
  size_t Size() const { return sizeof(TStation) + (SharesTail() ? kTailReference : 0) + KeptLength(); }
  uint8_t lengthAndFlags_ = 0;
  // The number of the exchange text in 24 bits, 0 for none; kExchangeKeptAside for a text kept
  // aside by the store, which only a store of more than 16 MB of exchange texts does.
  static constexpr uint32_t kExchangeKeptAside = 0xffffff;
  uint8_t exchange_[3] = {0, 0, 0};
};
static_assert(sizeof(TStation) == 7 && alignof(TStation) == 1, "a station's call follows its header");

// Band bit of a band in metres (2 m .. 160 m); 0 for a band without one.
uint8_t BandBit(int bandMetres);
int ModeCode(std::string_view mode);
// The dupe rule of a text; false for an unknown text.
bool DupeTypeOfText(std::string_view text, uint8_t& dupeType);
// Bucket of a call: its Morse length (taken from the upper-case call) minus 1, held to 0..119.
int BucketOfCall(std::string_view call);
// The QSO key: call "_" band "_" mode, cut to 30 characters.
std::string QsoKey(std::string_view call, int band, std::string_view mode);
// The exchange a station keeps when the new text holds its own call: the text's blank-separated
// tokens except those equal to the call, each after one blank; otherwise the text as given.
std::string ExchangeWithoutCall(std::string_view call, std::string_view exchange);

// Blocks of bytes that texts and stations are laid in one after the other, each thing in one block,
// known by its place: the block's number and the offset in it, in 32 bits. A block never moves.
template <uint32_t BlockBits>
class TBlocks {
 public:
  static constexpr uint32_t kBlockBits = BlockBits;
  static constexpr uint32_t kBlockSize = 1u << kBlockBits;
  // A place for size bytes (at most kBlockSize).
  uint32_t Take(size_t size) {
    if (!Fits(size)) {
      blocks_.push_back(std::make_unique<char[]>(kBlockSize));
      used_.push_back(0);
    }
    const uint32_t place = static_cast<uint32_t>(blocks_.size() - 1) << kBlockBits | used_.back();
    used_.back() += static_cast<uint32_t>(size);
    return place;
  }
  // Whether size bytes taken now go into the last block (no new block is begun for them).
  bool Fits(size_t size) const { return !blocks_.empty() && used_.back() + size <= kBlockSize; }
  static uint32_t BlockOf(uint32_t place) { return place >> kBlockBits; }
  // Above every place once size more bytes are taken, in things of at most largest bytes each.
  uint64_t EndAfter(size_t size, size_t largest) const {
    const uint64_t blocks = blocks_.size() + size / (kBlockSize - largest) + 1;
    return blocks << kBlockBits;
  }
  char* At(uint32_t place) const { return blocks_[place >> kBlockBits].get() + (place & (kBlockSize - 1)); }
  // Calls f(place) for each thing taken, in the order taken; size(place) gives the size of each.
  template <class Size, class F>
  void ForEach(Size size, F f) const {
    for (uint32_t block = 0; block < blocks_.size(); ++block)
      for (uint32_t at = 0; at < used_[block];) {
        const uint32_t place = block << kBlockBits | at;
        f(place);
        at += static_cast<uint32_t>(size(place));
      }
  }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<uint32_t> used_;  // per block
};
// The stations' blocks: a call's shared tail lies within 16 KB of the stations that refer to it.
using TByteBlocks = TBlocks<14>;
// A station sharing a call's tail names its holder, in its own block, by a 2-byte distance in stations,
// which a block of at most 64 KB keeps in range.
static_assert(TByteBlocks::kBlockSize <= 1u << 16, "a tail reference reaches back within its block");

// The exchanges of a store's stations, each distinct text once with the count of stations that hold
// it: a long log's stations mostly hold one of a few exchanges. A text no station holds any more is
// dropped and its room kept for the next text of its length. A text's number is its place + 1.
class TExchangeTexts {
 public:
  // The number of the text, now held by one more station; 0 for the empty text.
  uint32_t Hold(std::string_view text);
  // The station that held the text's number holds it no more.
  void Release(uint32_t number);
  std::string_view Text(uint32_t number) const {
    if (number == 0) return {};
    const char* entry = blocks_.At(number - 1);
    return {entry + 2, static_cast<unsigned char>(entry[1])};
  }

 private:
  // An entry: its count of holders (which stays at kSticky once reached), its length, its text.
  static constexpr unsigned char kSticky = 255;
  size_t SlotOf(std::string_view text, uint64_t hash) const;
  void Grow(size_t capacity);
  // Small blocks: most stores hold a few distinct exchanges.
  TBlocks<11> blocks_;
  std::vector<uint32_t> slots_;  // numbers, 0 free; at most three quarters full
  size_t count_ = 0;
  std::vector<std::vector<uint32_t>> spare_;  // places given up, by text length
};

class TDupeData {
 public:
  // The stations of every bucket by their numbers (their places in the store, for Station), each
  // bucket in the order its stations were filed: built from the stations' calls when asked
  // for (the dumps, the sound-alike search, neither on the road of a QSO), so that the store keeps
  // no lists per bucket beside its stations.
  class TBuckets {
   public:
    std::span<const uint32_t> Of(int bucket) const& {
      return std::span<const uint32_t>(numbers_).subspan(starts_[bucket], starts_[bucket + 1] - starts_[bucket]);
    }
    std::span<const uint32_t> Of(int bucket) const&& = delete;  // the numbers go with the object

   private:
    friend class TDupeData;
    std::vector<uint32_t> numbers_;
    std::array<uint32_t, kBucketCount + 1> starts_{};
  };

  TDupeData() : index_(stations_) {}
  TDupeData(const TDupeData&) = delete;
  TDupeData& operator=(const TDupeData&) = delete;

  uint8_t AllowedBands = 255;
  // PERBANDMODE until the host sets the contest's rule: it never makes a second band or mode a dupe.
  uint8_t DupeType = dtPerBandMode;
  std::vector<std::string> RecentKeys;

  TBuckets Buckets() const;
  const TStation& Station(uint32_t number) const { return *reinterpret_cast<const TStation*>(stations_.At(number)); }
  // Calls f(number, station) for every station, in the order they were filed.
  template <class F>
  void ForEachStation(F f) const {
    stations_.ForEach([this](uint32_t number) { return Station(number).Size(); },
                      [this, &f](uint32_t number) { f(number, Station(number)); });
  }
  // The station of a call (compared without case); nullptr when there is none.
  TStation* Find(std::string_view call) const;
  // Position of the station within its bucket; -1 when there is none.
  int IndexOfCall(std::string_view call) const;
  // The exchange last recorded for the station, valid until the store next changes.
  std::string_view ExchangeInfo(const TStation& station) const;

  // Appends a new station to its bucket, marked on the band and mode when the mode has a code.
  TStation& AddStation(std::string_view call, std::string_view exchange, std::string_view mode, int band);
  // Replaces the exchange (without the station's own call) and marks the band and mode.
  void UpdateStation(TStation& station, std::string_view exchange, std::string_view mode, int band);
  // Updates the station of the call, or adds it when it is new.
  TStation& MarkStation(std::string_view call, std::string_view exchange, std::string_view mode, int band);
  // Loads unmarked stations with empty exchanges, in the given order.
  void LoadCalls(const std::vector<std::string>& calls);

  // Under the ALLOW_AFTER rules: remembers the key unless it equals one of the last N keys.
  void RecordQSOKey(std::string_view call, int band, std::string_view mode);
  bool IsDupe(std::string_view call, int band, std::string_view mode) const;
  uint8_t QsoNeeds(std::string_view call, std::string_view mode) const;
  int WorkedCountOnBandMode(int band, std::string_view mode);
  // Clears every worked mark and the recent keys; the stations stay.
  void ClearDupes();

  int TotalStations() const { return static_cast<int>(index_.Size()); }
  int WorkedStations() const { return workedStations_; }

 private:
  int RecentWindow() const;  // N of the ALLOW_AFTER rules, 0 under the others
  void Mark(TStation& station, int modeCode, uint8_t bit);
  void SetExchange(TStation& station, std::string_view exchange);
  static uint32_t ExchangeNumber(const TStation& station);
  static void SetExchangeNumber(TStation& station, uint32_t number);

  TByteBlocks stations_;
  TExchangeTexts exchanges_;
  // The exchanges of the stations whose text got a number past 24 bits (kExchangeKeptAside).
  std::unordered_map<const TStation*, std::string> asideExchanges_;
  // Call -> station in one flat, open-addressed table of 4-byte slots (5 past a store of 16 MB):
  // the station's number in as many bits as the store's places need, the rest of the slot bits of
  // the call's hash. A slot whose hash bits match is confirmed against the station's call, which
  // lies beside the station's marks: a dupe or needs question is one hash of the call, a probe and
  // one read of the station (another station is read for about one slot in 1,000 passed on the way
  // in a store of a megabyte). The table is kept at most three quarters full (fuller, a question
  // for a call that is not there, as most of those asked while typing are not, walks measurably
  // longer) and grows in the steps of platform/core/OpenTable.h, so that it stays 60 to 75 % full:
  // a long log's stations cost 5.3 to 6.7 bytes of slots each. When the store outgrows the
  // numbers' bits, the slots are filed again with two bits more for the numbers.
  // Every export runs on the host's main thread, the one writer, so a question needs no lock.
  class TCallIndex {
   public:
    explicit TCallIndex(const TByteBlocks& stations) : stations_(stations) {}
    TStation* Find(std::string_view call) const;
    void Add(const TStation& station, uint32_t number);  // the station's call is not in the index yet
    // Room for count stations whose places run up to below end, filed without a growth.
    void Reserve(size_t count, uint64_t end);
    size_t Size() const { return size_; }

   private:
    size_t Home(uint64_t hash) const;
    size_t Next(size_t i) const;
    // A slot: 0 when free, else the hash bits above numberBits_ and the number below.
    // Slots are 4 bytes wide, or 5 (numbers of more than 24 bits); a question reads them at the width
    // fixed for its whole probe.
    template <unsigned Width>
    uint64_t SlotOfWidth(size_t i) const {
      if constexpr (Width == 4) {
        uint32_t slot;
        std::memcpy(&slot, slots_.data() + i * 4, sizeof slot);
        return slot;
      } else {
        uint64_t slot;
        std::memcpy(&slot, slots_.data() + i * Width, sizeof slot);  // the slots are followed by padding
        return slot & ((uint64_t{1} << (8 * Width)) - 1);
      }
    }
    uint64_t Slot(size_t i) const { return width_ == 4 ? SlotOfWidth<4>(i) : SlotOfWidth<5>(i); }

    uint64_t CheckOf(uint64_t hash) const { return (hash >> (64 - (8 * width_ - numberBits_))) | 1u; }
    void Put(const TStation& station, uint32_t number);  // files the station's slot
    void Grow(size_t capacity, unsigned numberBits);
    static constexpr size_t kFullNumerator = 3, kFullDenominator = 4;
    const TByteBlocks& stations_;
    std::vector<uint8_t> slots_;  // capacity_ slots of width_ bytes, then 8 bytes of padding
    size_t capacity_ = 0;
    unsigned width_ = 4;
    unsigned numberBits_ = 16;
    size_t size_ = 0;
  };
  TCallIndex index_;
  // The stations of the last block that hold a tail in their own call, by tail, for the block's
  // later stations with the same tail to refer to. Forgotten when a block is begun.
  std::unordered_map<std::string, uint32_t> tails_;
  uint32_t tailsBlock_ = 0;
  int workedStations_ = 0;
  // Stations with a band bit set, per mode byte (CW, PH, RY) and in any byte, per bit.
  std::array<std::array<int, 8>, 3> bitCountPerMode_{};
  std::array<int, 8> bitCountAnyMode_{};
  // Per probe text of the ALLOW_AFTER worked count: matches so far and keys already looked at.
  struct TProbeCount {
    int count = 0;
    size_t scanned = 0;
  };
  std::unordered_map<std::string, TProbeCount> probeCounts_;
};

}  // namespace dupestore
