// The station store of the call database: stations bucketed by the Morse length of their call,
// each with its worked bands per mode and the exchange last recorded, plus the dupe rules that
// answer the host's dupe, needs and worked-count questions.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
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

// One station of a store, a small fixed record of 32 bytes, sixteen to a block of the store's deque (a
// long log holds tens of thousands of them, twice): a call of up to 16 characters is held in the
// record, so that a walk over the calls reads nothing else; a longer call and the exchange live in
// the store's text blocks. The record keeps its call's bucket, from which the store derives its
// buckets when they are asked for.
class TStation {
 public:
  static constexpr size_t kInlineCall = 16;
  std::string_view Call() const {
    return {callLength_ <= kInlineCall ? call_.Inline : call_.Text, callLength_};
  }
  std::string_view ExchangeInfo() const { return {exchange_, exchangeLength_}; }

  bool HasMorse = true;  // the call holds at least one character with a Morse code
  // Written only by the store's marking and clearing: its call index keeps a copy of the three.
  uint8_t BandsWorkedOnCW = 0;
  uint8_t BandsWorkedOnPH = 0;
  uint8_t BandsWorkedOnRY = 0;

  uint8_t AllBands() const { return BandsWorkedOnCW | BandsWorkedOnPH | BandsWorkedOnRY; }
  bool Worked() const { return AllBands() != 0; }
  int Bucket() const { return bucket_; }  // BucketOfCall of the call

 private:
  friend class TDupeData;
  // Beside the four bytes above, so that the record holds no padding.
  uint8_t bucket_ = 0;
  uint8_t callLength_ = 0;
  uint8_t exchangeLength_ = 0;
  uint8_t exchangeCapacity_ = 0;
  union {
    char Inline[kInlineCall];
    const char* Text;
  } call_{};
  char* exchange_ = nullptr;
};
static_assert(sizeof(TStation) == 32, "sixteen stations to a block of the deque");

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

// What a store's call index holds. The dupe store's index answers the dupe and needs questions from
// its slots alone; the exchange store is only asked for stations by call, and each station found is
// read for its exchange, so its slots hold no more than a check of the call's hash and the number.
enum class TIndexForm : uint8_t { Questions, Lookups };

class TDupeData {
 public:
  // The stations of every bucket by their numbers (their places in the store, for Station), each
  // bucket in the order its stations were filed: built from the stations' bucket bytes when asked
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

  explicit TDupeData(TIndexForm form = TIndexForm::Questions) : index_(stations_, form) {}
  TDupeData(const TDupeData&) = delete;
  TDupeData& operator=(const TDupeData&) = delete;

  uint8_t AllowedBands = 255;
  // PERBANDMODE until the host sets the contest's rule: it never makes a second band or mode a dupe.
  uint8_t DupeType = dtPerBandMode;
  std::vector<std::string> RecentKeys;

  TBuckets Buckets() const;
  const TStation& Station(uint32_t number) const { return stations_[number]; }
  // Calls f(number, station) for every station, in the order they were filed.
  template <class F>
  void ForEachStation(F f) const {
    uint32_t number = 0;
    for (const TStation& station : stations_) f(number++, station);
  }
  // The station of a call (compared without case); nullptr when there is none.
  TStation* Find(std::string_view call) const;
  // Position of the station within its bucket; -1 when there is none.
  int IndexOfCall(std::string_view call) const;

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

  // Texts of the stations: calls never change; an exchange keeps its room (a multiple of 8) while
  // the new text fits, and a room given up is kept by size for the next exchange of that size.
  class TTextBlocks {
   public:
    char* Take(size_t size);
    void GiveBack(char* room, size_t size);

   private:
    static constexpr size_t kBlockSize = 16384;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = kBlockSize;
    std::array<std::vector<char*>, kExchangeLength / 8 + 1> spare_;
  };

  std::deque<TStation> stations_;  // a deque, so that a station never moves
  TTextBlocks texts_;
  // Call -> station in one flat, open-addressed table of 16-byte slots (four to a cache line). A slot
  // holds the call's first 8 characters (upper case, zero-padded, in one word) and its length, the
  // station's number and a copy of what the dupe and needs rules read: whether the call has Morse
  // and the three band bytes, which Mark and ClearDupes keep equal to the station's. So a dupe or
  // needs question about a call of up to 8 characters is one hash of the call and one probe, without
  // building a text or reading the station record; a longer call's rest is compared with the
  // station's. The table is kept at most three quarters full and grows in the steps of
  // platform/core/OpenTable.h, so that it stays 60 to 75 % full: a long log's stations cost 21 to 27
  // bytes of slots each, and a probe still ends within a cache line or two. In the look-up form a slot
  // is 8 bytes: 32 bits of the call's hash and the station's number, and a slot whose hash bits
  // match is confirmed against the station's call.
  // Every export runs on the host's main thread, the one writer, so a question needs no lock.
  class TCallIndex {
   public:
    struct alignas(16) TSlot {
      uint64_t Key = 0;          // the call's first 8 characters in upper case, zero-padded
      uint32_t Number = 0;       // the station's place in the deque
      uint8_t LengthAndFlags = 0;  // the call's length (at most kCallLength), kUsed, kHasMorse
      uint8_t Bands[3] = {0, 0, 0};  // CW, PH, RY as in the station
      uint8_t BandsOnMode(int modeCode) const;
      uint8_t AllBands() const { return Bands[0] | Bands[1] | Bands[2]; }
      bool Used() const { return (LengthAndFlags & kUsed) != 0; }
      bool HasMorse() const { return (LengthAndFlags & kHasMorse) != 0; }
      size_t Length() const { return LengthAndFlags & kLengthBits; }
    };
    struct TLookupSlot {
      uint32_t Check = 0;  // bits of the call's hash, never 0 in a used slot
      uint32_t Number = 0;
    };
    static constexpr uint8_t kLengthBits = 0x3f, kUsed = 0x40, kHasMorse = 0x80;
    static_assert(kCallLength <= kLengthBits, "a call's length fits its slot");
    static_assert(sizeof(TSlot) == 16, "four slots to a cache line");

    TCallIndex(std::deque<TStation>& stations, TIndexForm form) : stations_(stations), form_(form) {}
    // The slot of the call; in the look-up form one made from its station, valid until the next call.
    const TSlot* FindSlot(std::string_view call) const;
    TStation* Find(std::string_view call) const;
    void Add(const TStation& station, uint32_t number);  // the station's call is not in the index yet
    // Copies the station's band bytes into its slot.
    void SyncBands(const TStation& station);
    void ClearBands();
    void Reserve(size_t count);
    size_t Size() const { return size_; }

   private:
    size_t Capacity() const { return capacity_; }  // the slots of the index's form
    size_t Home(uint64_t hash) const;
    size_t Next(size_t i) const;
    TStation* FindLookup(std::string_view call) const;
    TSlot* SlotOf(const TStation& station);
    void Put(const TStation& station, uint32_t number);  // files the station's slot
    void Place(const TSlot& slot, uint64_t hash);
    void Grow(size_t capacity);
    std::deque<TStation>& stations_;
    TIndexForm form_;
    std::vector<TSlot> slots_;
    std::vector<TLookupSlot> lookups_;
    mutable TSlot found_;  // the look-up form's answer of FindSlot
    size_t capacity_ = 0;
    size_t size_ = 0;
  };
  TCallIndex index_;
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
