// Reading call data files and writing the call database's output files.
#include "dupestore/CallDataFile.h"

#include <algorithm>

#include "strfcns/Strfcns.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace dupestore {

namespace {

bool IsTokenByte(unsigned char c) { return (c >= '/' && c <= '9') || (c >= 'A' && c <= 'Z'); }

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::vector<std::string> ScanCallTokens(std::string_view bytes) {
  std::vector<std::string> calls;
  std::string token;
  // The call test reads a token backwards (a call written forwards passes it).
  const auto close = [&] {
    if (token.size() >= 3 && token.size() <= 10 && strfcns::IsCallSign(token.c_str())) calls.push_back(token);
    token.clear();
  };
  for (unsigned char c : bytes) {
    if (IsTokenByte(c)) {
      token += static_cast<char>(c);
      if (token.size() == kMaxTokenLength) close();
    } else {
      close();
    }
  }
  // A token still open at the end of the file is dropped untested. Tokens hold only capitals, digits
  // and "/", so their byte order is the order without case.
  std::sort(calls.begin(), calls.end());
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  return calls;
}

bool ReadCallDataFile(const std::string& path, std::vector<std::string>& calls) {
  calls.clear();
  std::string bytes;
  if (!ReadFileText(path, bytes)) return false;
  calls = ScanCallTokens(bytes);
  return true;
}

std::string CallListText(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) {
    text += call;
    text += kLineEnd;
  }
  return text;
}

std::string StoreDumpText(const TDupeData& store) {
  std::string text = "Morse length -> Number of Calls of Length";
  text += kLineEnd;
  const TDupeData::TBuckets buckets = store.Buckets();
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    const std::span<const uint32_t> stations = buckets.Of(bucket);
    text += "Stations with calls of Length " + std::to_string(bucket + 1) + ":" + std::to_string(stations.size());
    text += kLineEnd;
    for (const uint32_t number : stations) {
      const TStation& station = store.Station(number);
      text += "  Station call: ";
      char buffer[kCallLength];
      text += station.CallView(buffer);
      text += kLineEnd;
      text += "    BandsWorkedOnCW: " + std::to_string(station.BandsWorkedOnCW);
      text += kLineEnd;
      text += "    BandsWorkedOnPH: " + std::to_string(station.BandsWorkedOnPH);
      text += kLineEnd;
      text += "    BandsWorkedOnRY: " + std::to_string(station.BandsWorkedOnRY);
      text += kLineEnd;
      text += "    Exchange Info: ";
      text += store.ExchangeInfo(station);
      text += kLineEnd;
      text += kLineEnd;
    }
  }
  return text;
}

bool WriteOutputFile(const std::string& path, std::string_view text) { return WriteFileAtomic(path, text); }

}  // namespace dupestore
