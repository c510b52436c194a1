// Reads an ADIF file back for tests: the header and the records, each field by the length written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace adiftest {

using TAdifRecord = std::vector<std::pair<std::string, std::string>>;

// The header (up to "<eoh>") and the records of an ADIF file, each field read by the length written.
inline std::vector<TAdifRecord> ParseAdif(const std::string& text, std::string& header) {
  std::vector<TAdifRecord> records;
  const size_t eoh = text.find("<eoh>");
  header = eoh == std::string::npos ? std::string() : text.substr(0, eoh);
  size_t at = eoh == std::string::npos ? 0 : eoh + 5;
  TAdifRecord record;
  while ((at = text.find('<', at)) != std::string::npos) {
    const size_t close = text.find('>', at);
    const std::string tag = text.substr(at + 1, close - at - 1);
    at = close + 1;
    if (tag == "eor") {
      records.push_back(record);
      record.clear();
      continue;
    }
    const size_t colon = tag.find(':');
    const size_t length = std::stoul(tag.substr(colon + 1));
    record.emplace_back(tag.substr(0, colon), text.substr(at, length));
    at += length;
  }
  EXPECT_TRUE(record.empty()) << "fields after the last <eor>";
  return records;
}

}  // namespace adiftest
