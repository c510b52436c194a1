// Dupestore's exports: the call database interface over one database per loaded module. Every
// export runs on the host's main thread; texts the host passes may be null and are read as empty.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "dupestore/CallDatabase.h"
#include "interfaces/CallDatabaseExports.h"
#include "platform/ui/Messages.h"

namespace {

// Puts a flat C interface over one TCallDatabase: host pointers and integers go in, results come
// back through out-pointers or caller-owned buffers. Incoming strings are mostly wrapped by Text,
// single values leave through Put, and texts leave through PutText. The database is a
// function-local static, built when an export first asks for it and kept between calls, so what
// one export changes is what the next one sees.
dupestore::TCallDatabase& Database() {
  static dupestore::TCallDatabase database;
  return database;
}

// Building a string_view straight from a null pointer would read through it to find the length,
// hence the test. The view borrows the host's characters and is good only while they are.
std::string_view Text(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// At most size characters and the terminator; the caller's buffer holds size + 1.
void PutText(char* buffer, int32_t size, std::string_view text) {
  // The sign test must come before the cast below: -1 as size_t would be huge and lift the limit.
  // Size 0 still writes the terminator. With size 3, "W1AW" leaves "W1A" and a zero in buffer[3].
  if (buffer == nullptr || size < 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Callers name T because a literal such as 1 is an int, which would clash with an int16_t pointer
// in deduction. A null out-pointer drops the value.
template <class T>
void Put(T* out, T value) {
  if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

void VERSIONNO(int16_t* major, int16_t* minor) {
  Put<int16_t>(major, 1);
  Put<int16_t>(minor, 0);
}

void OPENDUPEDATA(char* callDataFile, uint8_t* ok) {
  Database().Open(Text(callDataFile));
  Put<uint8_t>(ok, 1);
}

void CLOSEDUPEDATA(void) { Database().Close(); }

void TOTALSTNSINDUPEDATA(int32_t* count) { Put<int32_t>(count, Database().TotalStations()); }

void TOTALWORKEDSTNCOUNT(int32_t* count) { Put<int32_t>(count, Database().TotalWorkedStations()); }

void TOTALWORKEDCALLCOUNT(int32_t* count) { Put<int32_t>(count, Database().TotalWorkedCalls()); }

void WORKEDSTNCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) {
  Put<int32_t>(count, Database().WorkedCountOnBandMode(band, Text(mode)));
}

void NUMCALLSWITHINRADIUSOFTARGET(int32_t radius, char* target, int32_t* count) {
  Put<int32_t>(count, Database().SearchWithinRadius(radius, Text(target)));
}

void CALLWITHINRADIUSATINDEX(int32_t index, char* buffer, int32_t size) {
  PutText(buffer, size, "");
  PutText(buffer, size, Database().RadiusCallAt(index));
}

void WORKEDCALLATINDEX(int32_t index, char* buffer, int32_t size) {
  PutText(buffer, size, "");
  PutText(buffer, size, Database().WorkedCallAt(index));
}

void STNISDUPEONBANDMODE(int32_t /*side*/, char* call, int32_t band, char* mode, uint8_t* isDupe) {
  bool dupe = false;
  // A false return means no answer was given, so the message is shown and isDupe keeps whatever
  // the host had in it.
  if (!Database().IsDupe(Text(call), band, Text(mode), dupe)) {
    ShowMessage("TheDupeData is null");
    return;
  }
  Put<uint8_t>(isDupe, dupe ? 1 : 0);
}

void SETDUPETYPE(char* dupeType) { Database().SetDupeType(Text(dupeType)); }

void SETALLOWEDBANDS(uint8_t bandMask) { Database().SetAllowedBands(bandMask); }

void SETALLOWEDMODES(char* modes) { Database().SetAllowedModes(Text(modes)); }

void MARKASWORKEDONBANDMODE(int32_t /*side*/, char* call, char* exchange, char* mode, int32_t band) {
  Database().MarkAsWorked(Text(call), exchange, Text(mode), band);
}

void CLEARDUPES(void) { Database().ClearDupes(); }

void MARKASWORKEDFROMCSV(char* record) { Database().MarkAsWorkedFromRecord(Text(record)); }

void UPDATEEXCHANGEINFOFROMCSV(char* record) { Database().UpdateExchangeFromRecord(Text(record)); }

void STNEXCHANGEINFO(char* call, char* buffer, int32_t size) {
  // The buffer is emptied before call is read, so the two must not share memory.
  PutText(buffer, size, "");
  PutText(buffer, size, Database().ExchangeOf(Text(call)));
}

void STNQSONEEDSONMODE(char* call, char* mode, uint8_t* needs) {
  Put<uint8_t>(needs, Database().QsoNeeds(Text(call), Text(mode)));
}

}  // extern "C"
