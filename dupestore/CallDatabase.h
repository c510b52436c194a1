// The call database as the host sees it: the dupe store (every known station with its worked
// marks), the exchange store (one station per logged call with its last exchange), the sorted
// worked calls and the last sound-alike result, with one operation per export.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dupestore/DupeData.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

// The calls of the exchange store's stations in ascending order (compared without case). The store
// files each logged call once, so its stations are the worked calls: the list holds only their
// numbers in call order, put in order when first read after the store grew, so that a replay of a
// long log adds nothing to it and its reading after the replay sorts once. The host reads the list
// from the first call to the last after a replay or a reading of previous logs: once such a reading
// has reached the last call the numbers are given up, and a later reading puts them in order again.
class TWorkedCalls {
 public:
  int Count(const TDupeData& store) const { return store.TotalStations(); }
  // "" outside 0..Count()-1.
  std::string At(const TDupeData& store, int index);
  void Clear();

 private:
  std::vector<uint32_t> order_;
  int readInOrder_ = 0;  // calls read one after the other from the first since the order was made; -1 after a skip
};

// The fields of a worked-station record: side, band, mode, call, exchange, as views into it; any
// further field is not read. Commas separate; a run of commas counts as one and leading commas are
// skipped, so empty fields do not count.
class TRecordFields {
 public:
  static constexpr size_t kFields = 5;
  size_t size() const { return count_; }
  std::string_view operator[](size_t i) const { return fields_[i]; }
  std::vector<std::string_view> ToVector() const { return {fields_.begin(), fields_.begin() + count_}; }

 private:
  friend TRecordFields RecordFields(std::string_view record);
  std::array<std::string_view, kFields> fields_{};
  size_t count_ = 0;
};
TRecordFields RecordFields(std::string_view record);

class TCallDatabase {
 public:
  TCallDatabase() = default;
  ~TCallDatabase() = default;
  TCallDatabase(const TCallDatabase&) = delete;
  TCallDatabase& operator=(const TCallDatabase&) = delete;

  // Closes an open database first (its files are written). Always succeeds: a call data file that
  // cannot be read leaves the dupe store empty and is noted in the activity log.
  void Open(std::string_view callDataFile);
  void Close();
  bool IsOpen() const { return TheDupeData != nullptr; }

  const std::string& DataDirectory() const { return dataDirectory_; }
  std::string DataFile(std::string_view name) const;

  void SetDupeType(std::string_view dupeType);
  void SetAllowedBands(uint8_t bandMask);
  void SetAllowedModes(std::string_view modes);

  // False when the database is not open (the answer is then not given).
  bool IsDupe(std::string_view call, int band, std::string_view mode, bool& dupe) const;
  uint8_t QsoNeeds(std::string_view call, std::string_view mode) const;
  // The exchange store's text, valid until the store next changes; "" for an unknown call.
  std::string_view ExchangeOf(std::string_view call) const;
  int WorkedCountOnBandMode(int band, std::string_view mode);
  int TotalStations() const;
  int TotalWorkedStations() const;
  int TotalWorkedCalls() const { return IsOpen() ? WorkedCalls.Count(*TheExchData) : 0; }
  std::string WorkedCallAt(int index);

  // A QSO logged live: marks the dupe store (call and exchange upper-cased, the exchange in the
  // caller's buffer too) and, like a replayed record, files the exchange and the worked call.
  void MarkAsWorked(std::string_view call, char* exchange, std::string_view mode, int band);
  void MarkAsWorkedFromRecord(std::string_view record);
  void UpdateExchangeFromRecord(std::string_view record);
  void ClearDupes();

  int SearchWithinRadius(int radius, std::string_view target);
  std::string RadiusCallAt(int index) const;

  std::unique_ptr<TDupeData> TheDupeData;
  std::unique_ptr<TDupeData> TheExchData;
  TWorkedCalls WorkedCalls;
  std::vector<std::string> RadiusCalls;

 private:
  void FileExchange(std::string_view callField, std::string_view exchange);

  std::string dataDirectory_;
};

}  // namespace dupestore
