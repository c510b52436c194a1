// The ADIF reader of the tests: records read back by the lengths written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vindletest {

// The records of an ADIF file: each a list of (name, value) pairs, read by the lengths written.
using TAdifRecord = std::vector<std::pair<std::string, std::string>>;

inline std::vector<TAdifRecord> ParseAdif(const std::string& text, std::string& header)
{
    std::vector<TAdifRecord> records;
    const size_t eoh = text.find("<eoh>");
    header = text.substr(0, eoh == std::string::npos ? 0 : eoh + 5);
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

}  // namespace vindletest
