// The call database's operations behind the exports: opening and closing with its files, the
// questions answered from the dupe store, and the filing of live and replayed QSOs.
#include "dupestore/CallDatabase.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "dupestore/ActivityLog.h"
#include "dupestore/CallDataFile.h"
#include "dupestore/SoundAlike.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

namespace {

// A decimal integer at the start of the text (sign allowed); 0 when there is none.
int LeadingInteger(std::string_view text) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  std::from_chars(begin, end, value);
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The call of a worked-station record's call field: its first run of characters other than "_"
// (the part after "_" tells apart QSOs of one station, such as one per county line).
std::string_view BaseCall(std::string_view callField) {
  callField = callField.substr(0, std::min(callField.size(), kCallLength));
  const size_t start = callField.find_first_not_of('_');
  if (start == std::string_view::npos) return {};
  const size_t end = callField.find('_', start);
  return callField.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The exchange a replayed record carries for an entry line: the entry's words other than the call,
// joined by single blanks.
std::string ExchangeOfEntry(std::string_view call, std::string_view entry) {
  const std::string_view base = BaseCall(call);
  std::string exchange;
  size_t pos = 0;
  while (pos < entry.size()) {
    if (entry[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = entry.find(' ', pos);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view word = entry.substr(pos, end - pos);
    if (!SameText(word, call) && !SameText(word, base)) {
      if (!exchange.empty()) exchange += ' ';
      exchange += word;
    }
    pos = end;
  }
  return exchange;
}

}  // namespace

namespace {

// The first eight characters of a call in upper case, zero-padded, as one number whose order is
// theirs: two calls whose numbers differ compare as their numbers do.
uint64_t OrderKey(std::string_view call) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i)
    key = key << 8 | (i < call.size() ? static_cast<unsigned char>(UpCaseAscii(call[i])) : 0u);
  return key;
}

}  // namespace

std::string TWorkedCalls::At(const TDupeData& store, int index) {
  if (index < 0 || index >= Count(store)) return {};
  if (order_.size() != static_cast<size_t>(Count(store))) {
    // Sorted on each call's leading characters as one number, the rest compared only on a tie.
    struct TKeyed {
      uint64_t Key;
      uint32_t Number;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(static_cast<size_t>(Count(store)));
    store.ForEachStation([&keyed](uint32_t number, const TStation& station) {
      char buffer[kCallLength];
      keyed.push_back({OrderKey(station.CallView(buffer)), number});
    });
    std::sort(keyed.begin(), keyed.end(), [&store](const TKeyed& a, const TKeyed& b) {
      if (a.Key != b.Key) return a.Key < b.Key;
      return CompareTextAscii(store.Station(a.Number).Call(), store.Station(b.Number).Call()) < 0;
    });
    std::vector<uint32_t>().swap(order_);
    order_.reserve(keyed.size());
    for (const TKeyed& k : keyed) order_.push_back(k.Number);
    readInOrder_ = 0;
  }
  std::string call(store.Station(order_[static_cast<size_t>(index)]).Call().View());
  readInOrder_ = index == readInOrder_ ? readInOrder_ + 1 : -1;
  if (readInOrder_ == Count(store)) Clear();
  return call;
}

void TWorkedCalls::Clear() {
  std::vector<uint32_t>().swap(order_);
  readInOrder_ = 0;
}

TRecordFields RecordFields(std::string_view record) {
  TRecordFields fields;
  size_t i = 0;
  while (fields.count_ < TRecordFields::kFields) {
    while (i < record.size() && record[i] == ',') ++i;
    if (i == record.size()) break;
    const size_t start = i;
    while (i < record.size() && record[i] != ',') ++i;
    fields.fields_[fields.count_++] = record.substr(start, i - start);
  }
  return fields;
}

std::string TCallDatabase::DataFile(std::string_view name) const {
  return dataDirectory_.empty() ? std::string(name) : PathJoin(dataDirectory_, name);
}

void TCallDatabase::Open(std::string_view callDataFile) {
  if (IsOpen()) Close();
  TheDupeData = std::make_unique<TDupeData>();
  TheExchData = std::make_unique<TDupeData>();
  WorkedCalls.Clear();
  RadiusCalls.clear();
  const std::string path = NormalizePath(callDataFile);
  dataDirectory_ = ExtractFilePath(path);
  // A contest without call data names only the folder its files go to: an empty store, nothing to report.
  if (ExtractFileName(path).empty()) return;
  std::string existing = FindFileCaseInsensitive(path);
  std::vector<std::string> calls;
  if (existing.empty() || !ReadCallDataFile(existing, calls)) {
    WriteActivityLog("COULD NOT OPEN CALL DATA FILE " + std::string(callDataFile));
    return;
  }
  WriteOutputFile(DataFile("DtaOut.dat"), CallListText(calls));
  TheDupeData->LoadCalls(calls);
}

void TCallDatabase::Close() {
  if (TheDupeData) {
    WriteOutputFile(DataFile("DupeData.dat"), StoreDumpText(*TheDupeData));
    TheDupeData.reset();
  }
  if (TheExchData) {
    WriteOutputFile(DataFile("ExchData.dat"), StoreDumpText(*TheExchData));
    TheExchData.reset();
  }
  WorkedCalls.Clear();
  RadiusCalls.clear();
}

void TCallDatabase::SetDupeType(std::string_view dupeType) {
  if (IsOpen()) DupeTypeOfText(dupeType, TheDupeData->DupeType);
}

void TCallDatabase::SetAllowedBands(uint8_t bandMask) {
  if (IsOpen()) TheDupeData->AllowedBands = bandMask;
}

// The contest's modes are accepted; no answer of the database depends on them.
void TCallDatabase::SetAllowedModes(std::string_view) {}

bool TCallDatabase::IsDupe(std::string_view call, int band, std::string_view mode, bool& dupe) const {
  if (!IsOpen()) return false;
  dupe = TheDupeData->IsDupe(call, band, mode);
  return true;
}

uint8_t TCallDatabase::QsoNeeds(std::string_view call, std::string_view mode) const {
  return IsOpen() ? TheDupeData->QsoNeeds(call, mode) : 0;
}

std::string_view TCallDatabase::ExchangeOf(std::string_view call) const {
  if (!IsOpen()) return {};
  const TStation* station = TheExchData->Find(call);
  return station != nullptr ? TheExchData->ExchangeInfo(*station) : std::string_view();
}

int TCallDatabase::WorkedCountOnBandMode(int band, std::string_view mode) {
  return IsOpen() ? TheDupeData->WorkedCountOnBandMode(band, mode) : 0;
}

int TCallDatabase::TotalStations() const { return IsOpen() ? TheDupeData->TotalStations() : 0; }

int TCallDatabase::TotalWorkedStations() const { return IsOpen() ? TheDupeData->WorkedStations() : 0; }

std::string TCallDatabase::WorkedCallAt(int index) {
  return IsOpen() ? WorkedCalls.At(*TheExchData, index) : std::string();
}

void TCallDatabase::FileExchange(std::string_view callField, std::string_view exchange) {
  const std::string_view call = BaseCall(callField);
  if (call.empty() || exchange.empty()) return;
  if (TStation* station = TheExchData->Find(call))
    TheExchData->UpdateStation(*station, exchange, "NOMODE", 0);
  else
    TheExchData->AddStation(call, exchange, "NOMODE", 0);
}

void TCallDatabase::MarkAsWorked(std::string_view call, char* exchange, std::string_view mode, int band) {
  if (!IsOpen()) return;
  const std::string upperCall = UpperCase(call.substr(0, std::min(call.size(), kCallLength)));
  std::string_view entry;
  if (exchange != nullptr) {
    for (char* c = exchange; *c != '\0'; ++c) *c = UpCaseAscii(*c);
    entry = exchange;
  }
  TheDupeData->MarkStation(upperCall, entry, mode, band);
  TheDupeData->RecordQSOKey(upperCall, band, mode);
  // The exchange is known at once, as it is after the log has been replayed at the next start.
  FileExchange(upperCall, ExchangeOfEntry(upperCall, entry));
}

void TCallDatabase::MarkAsWorkedFromRecord(std::string_view record) {
  if (!IsOpen()) return;
  const TRecordFields fields = RecordFields(record);
  if (fields.size() < 5) return;
  const int band = LeadingInteger(fields[1]);
  TheDupeData->MarkStation(fields[3], fields[4], fields[2], band);
  TheDupeData->RecordQSOKey(fields[3], band, fields[2]);
}

void TCallDatabase::UpdateExchangeFromRecord(std::string_view record) {
  if (!IsOpen() || record.empty()) return;
  const TRecordFields fields = RecordFields(record);
  if (record.find('_') != std::string_view::npos) {
    if (fields.size() < 5) return;
    TheDupeData->MarkStation(fields[3], fields[4], fields[2], LeadingInteger(fields[1]));
  }
  if (fields.size() < 5) return;
  // The exchange in the same form a live QSO files it: its words without the call, single blanks.
  FileExchange(fields[3], ExchangeOfEntry(fields[3], fields[4]));
}

void TCallDatabase::ClearDupes() {
  if (IsOpen()) TheDupeData->ClearDupes();
}

int TCallDatabase::SearchWithinRadius(int radius, std::string_view target) {
  RadiusCalls.clear();
  if (IsOpen()) RadiusCalls = CallsWithinRadius(*TheExchData, radius, target);
  return static_cast<int>(RadiusCalls.size());
}

std::string TCallDatabase::RadiusCallAt(int index) const {
  if (index < 0 || index >= static_cast<int>(RadiusCalls.size())) return {};
  return RadiusCalls[static_cast<size_t>(index)];
}

}  // namespace dupestore
