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

const std::string kEmpty;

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
uint64_t CaselessHash(std::string_view call) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : call) hash = (hash ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)) * 1099511628211ull;
  return hash;
}
}  // namespace

int64_t TWorkedCalls::IndexOf(std::string_view call) const {
  if (slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t at = CaselessHash(call) & mask;; at = (at + 1) & mask) {
    if (slots_[at] == 0) return -1;
    if (CompareTextAscii(calls_[slots_[at] - 1], call) == 0) return slots_[at] - 1;
  }
}

void TWorkedCalls::IndexCall(uint32_t at) {
  const size_t mask = slots_.size() - 1;
  size_t slot = CaselessHash(calls_[at]) & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = at + 1;
}

void TWorkedCalls::Reindex() {
  // Kept at most half full, so that a look-up ends after a few slots.
  size_t capacity = 64;
  while (capacity < calls_.size() * 2) capacity *= 2;
  slots_.assign(capacity, 0);
  for (uint32_t at = 0; at < calls_.size(); ++at) IndexCall(at);
}

void TWorkedCalls::Add(std::string_view call) {
  if (IndexOf(call) >= 0) return;
  calls_.emplace_back(call);
  if (calls_.size() * 2 > slots_.size()) Reindex();
  else IndexCall(static_cast<uint32_t>(calls_.size() - 1));
  sorted_ = calls_.size() <= 1;
}

const std::string& TWorkedCalls::At(int index) {
  if (index < 0 || index >= Count()) return kEmpty;
  if (!sorted_) {
    std::sort(calls_.begin(), calls_.end(),
              [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    Reindex();
    sorted_ = true;
  }
  return calls_[static_cast<size_t>(index)];
}

void TWorkedCalls::Clear() {
  calls_.clear();
  std::vector<uint32_t>().swap(slots_);
  sorted_ = true;
}

std::vector<std::string_view> RecordFields(std::string_view record) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < record.size()) {
    if (record[pos] == ',') {
      ++pos;
      continue;
    }
    size_t end = record.find(',', pos);
    if (end == std::string_view::npos) end = record.size();
    fields.push_back(record.substr(pos, end - pos));
    pos = end;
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

std::string TCallDatabase::ExchangeOf(std::string_view call) const {
  if (!IsOpen()) return {};
  const TStation* station = TheExchData->Find(call);
  return station != nullptr ? station->ExchangeInfo : std::string();
}

int TCallDatabase::WorkedCountOnBandMode(int band, std::string_view mode) {
  return IsOpen() ? TheDupeData->WorkedCountOnBandMode(band, mode) : 0;
}

int TCallDatabase::TotalStations() const { return IsOpen() ? TheDupeData->TotalStations() : 0; }

int TCallDatabase::TotalWorkedStations() const { return IsOpen() ? TheDupeData->WorkedStations() : 0; }

std::string TCallDatabase::WorkedCallAt(int index) { return IsOpen() ? WorkedCalls.At(index) : std::string(); }

void TCallDatabase::FileExchange(std::string_view callField, std::string_view exchange) {
  const std::string_view call = BaseCall(callField);
  if (call.empty() || exchange.empty()) return;
  if (TStation* station = TheExchData->Find(call))
    TheExchData->UpdateStation(*station, exchange, "NOMODE", 0);
  else
    TheExchData->AddStation(call, exchange, "NOMODE", 0);
  WorkedCalls.Add(call);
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
  const std::vector<std::string_view> fields = RecordFields(record);
  if (fields.size() < 5) return;
  const int band = LeadingInteger(fields[1]);
  TheDupeData->MarkStation(fields[3], fields[4], fields[2], band);
  TheDupeData->RecordQSOKey(fields[3], band, fields[2]);
}

void TCallDatabase::UpdateExchangeFromRecord(std::string_view record) {
  if (!IsOpen() || record.empty()) return;
  const std::vector<std::string_view> fields = RecordFields(record);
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
