// Reading a contest log for the statistics reports and the two counting engines of the rate reports:
// the best 10, 30 and 60 minute windows and the tally of one-minute rates.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/DateTime.h"

namespace cfw {

// Right-aligns text with blanks up to width; a longer text stays whole.
std::string PadLeft(std::string_view text, int width);

// Case-insensitive order of the sorted lists of the reports.
struct TNoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using TNoCaseSet = std::set<std::string, TNoCaseLess>;

// The texts counted once whatever their case, for the reports' counts, which never read them in order:
// one hash per insert instead of a walk through a tree of the log's calls.
class TNoCaseCountSet {
public:
    // True when the text was not held yet.
    bool insert(std::string_view text);
    size_t size() const { return keys_.size(); }
    // The texts as held, in capitals, in no order.
    const std::unordered_set<std::string>& Keys() const { return keys_; }

private:
    std::unordered_set<std::string> keys_;
};

// One "QSO:" line cut at blanks (a run of blanks is one separator); words count from 1.
class TQsoLine {
public:
    TQsoLine() = default;
    TQsoLine(const TQsoLine&) = delete;
    TQsoLine& operator=(const TQsoLine&) = delete;
    void Assign(std::string_view line);
    int Count() const { return static_cast<int>(words_.size()); }
    // Word n (from 1) cut to width characters; "" past the last word.
    std::string_view Word(int n, int width = 1 << 20) const;
    // Word n counted from the end (1 is the last word).
    std::string_view WordFromEnd(int n, int width = 1 << 20) const;
    std::string_view Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string_view> words_;
};

// The log forms: no QSO line, the program's own log view, a Cabrillo log.
enum TStatsLogForm { slfNone = -1, slfLogView = 0, slfCabrillo = 1 };

// Calls fn for every QSO line of the file in file order. A physical line is read in pieces of 199
// characters, each piece a line of its own; a line holding "QSO:" anywhere is a QSO line. A file that
// cannot be opened is read as one without QSO lines.
void ForEachQsoLine(const std::string& path, const std::function<void(const TQsoLine&)>& fn);

// The file's first QSO line; false without one.
bool FirstQsoLine(const std::string& path, TQsoLine& qso);

// The form of the file by its first QSO line: the log view when its radio word (word 3) is "LEFT" or
// "RIGHT", else Cabrillo; slfNone without a QSO line.
int DetectLogForm(const std::string& path);
int LogFormOfLine(const TQsoLine& line);

// Whole minutes since the day count's origin of a log date ("yyyy-mm-dd") and time ("hhnn"); false
// when they do not make a date and time.
bool LogMinute(std::string_view date, std::string_view time, int64_t& minute);
TDateTime MinuteToDateTime(int64_t minute);

// One rate window and its best result.
class TRatePeriod {
public:
    explicit TRatePeriod(int minutes) : Minutes(minutes) {}
    // A strictly greater count replaces the best, so of equal windows the one offered first stays.
    void Offer(int count, int64_t endMinute);
    // "Best 10 minute period from: yyyy-mm-dd hhnn  to yyyy-mm-dd hhnn 60 QSOs/hr".
    std::string Line() const;

    const int Minutes;
    int BestCount = 0;
    int64_t End = 0;    // minutes; 0 is 1899-12-30 00:00
    int64_t Start = 0;
    int Rate = 0;
};

// The best 10, 30 and 60 minute windows of one log.
class TRateAnalyzer {
public:
    explicit TRateAnalyzer(const std::string& logFile);

    int LogForm() const { return logForm_; }
    // Takes the QSO's date and time by the log's form; false (nothing kept) when they do not convert
    // or the line is too short to hold them.
    bool AddQsoLine(const TQsoLine& line);
    void Analyze();
    // The 10, 30 and 60 minute lines and an empty line.
    void WriteResults(std::string& out) const;

    const TRatePeriod& Ten() const { return ten_; }
    const TRatePeriod& Thirty() const { return thirty_; }
    const TRatePeriod& Sixty() const { return sixty_; }
    const std::vector<int64_t>& Times() const { return times_; }

private:
    void FindBest(TRatePeriod& period) const;

    std::string logFile_;
    int logForm_;
    std::vector<int64_t> times_;
    TRatePeriod sixty_{60}, thirty_{30}, ten_{10};
};

// The minutes of a log by their QSO count: list 0 holds the minutes with 10 or more QSOs, list k
// (1..9) those with exactly 10 - k.
class TOneMinRates {
public:
    // Tallies the runs of equal "yyyy-mm-dd hhnn" stamps of the QSO lines in file order; lines with
    // fewer than minWords words, and a run whose stamp is shorter than 15 characters, are counted in
    // skipped and not filed.
    void TallyLog(const std::string& logFile, int minWords, int& skipped);
    void AddMinute(int count, const std::string& stamp);
    int TotalMinutes() const;
    int ListSize(int list) const { return static_cast<int>(lists_[list].size()); }
    // The ten rows "10 QSO's/min     3 times." .. " 1 QSO's/min  ...".
    void WriteRows(std::string& out) const;

private:
    TNoCaseSet lists_[10];
};

// Line end of every report line (text files are written with LF).
inline constexpr const char* kReportEol = "\n";

}  // namespace cfw
