// The summary item writers: per contest, the score and bonus items computed from the log and the summary
// data, appended to the summary data file as further key lines before the template is filled.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tallet/Sumryunit.h"

namespace tallet {

// A number the sheet cannot do without is missing or not a whole number; names the key.
class TSummaryItemError : public std::runtime_error {
public:
    explicit TSummaryItemError(const std::string& key);
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// One writer's view of the summary data file and the items it appends.
class TSummaryItems {
public:
    TSummaryItems(std::string logPath, std::string summaryDataPath);
    const std::string& Log() const { return log_; }
    const std::string& DataPath() const { return dataPath_; }
    const std::vector<std::string>& Lines() const { return lines_; }

    const std::string& Value(std::string_view key) const { return keys_.Value(key); }
    // Leading digits with an optional sign after any blanks; 0 when there are none.
    long long Lenient(std::string_view key) const;
    // A whole integer; throws TSummaryItemError when the key is missing or its value is not one.
    long long Strict(std::string_view key) const;
    bool Inside() const;

    void Add(std::string line) { appended_.push_back(std::move(line)); }
    void AddYear();
    void AddHeader(std::string_view header) { Add(std::string(header) + log_); }
    const std::vector<std::string>& Appended() const { return appended_; }
    // Appends the items to the summary data file; false when it cannot be written.
    bool Write() const;

private:
    std::string log_, dataPath_;
    std::vector<std::string> lines_;
    TSummaryKeys keys_;
    std::vector<std::string> appended_;
};

using TSummaryWriter = std::function<void(TSummaryItems&)>;

// The writer of a contest name (compared without case); an empty function for an unknown contest.
TSummaryWriter WriterOfContest(std::string_view contestName);
// Runs the writer of the contest over the log and appends its items; throws TSummaryItemError.
bool WriteSummaryItems(const TSummaryWriter& writer, const std::string& logPath, const std::string& summaryDataPath);

// Number texts as the sheets show them.
std::string GeneralNumber(float value);  // up to 6 significant digits, no trailing zeros
std::string FixedTwo(float value);       // two decimals

}  // namespace tallet
