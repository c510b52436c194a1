// The decisions of the main window's GPS displays, kept apart from the widgets so that tables of cases
// can check them.
#include "client/gps/Gpsdisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

namespace {

// Fields at every comma, empty ones kept in their place.
std::vector<std::string> CommaFields(const std::string& line) {
    // Starting with one empty field makes n commas give n + 1 fields: "A,,B" gives "A", "" and
    // "B", and an empty line gives one empty field. ParseVicinityEntry relies on these fixed
    // positions.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The number a whole text reads as; false when it is no number.
bool ReadNumber(const std::string& text, double& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    char* end = nullptr;
    value = std::strtod(trimmed.c_str(), &end);
    // The number must reach the end of the trimmed text: "12.5" passes, "12.5 mi" does not.
    return end != nullptr && *end == '\0';
}

}  // namespace

// The caller passes the current background back in, and that alone makes the panel alternate; no
// state is kept here. With the alarm on, "Multiple" swaps yellow and red, and other texts swap
// green and red. With it off the colour is steady.
TPanelPaint NextCrossingBlink(bool alarmOn, const std::string& text, const std::string& background) {
    if (alarmOn && Holds(text, "Multiple"))
        return background != "yellow" ? TPanelPaint{"yellow", "black"} : TPanelPaint{"red", "white"};
    if (alarmOn) return {background == "green" ? "red" : "green", "white"};
    return {SameText(text, "No Crossing Found") ? "red" : "green", "white"};
}

TPanelPaint AdvisoryPanelPaint(int mode, bool detectionDisabled, std::string& text) {
    // Disabled detection outranks the mode, so the panel never names a mode that has no effect at
    // the moment.
    if (detectionDisabled) {
        text = "Advisory Disabled";
        return {"red", "black"};
    }
    switch (mode) {
        case 1: text = "GPS Advisory: MAN"; return {"silver", "black"};
        case 2: text = "GPS Advisory: AUTO"; return {"lime", "black"};
        default: text = "GPS Advisory: OFF"; return {"red", "black"};
    }
}

TCrossAlert CrossAlertFor(const std::string& miles, int alertRange) {
    TCrossAlert alert;
    alert.Visible = !SameText(Trim(miles), "N/A");
    double value = 0;
    // The comparison is strict: with a range of 5, "4.9" alerts and "5" does not. ReadNumber must
    // come first, since value means nothing when it fails.
    alert.Alert = ReadNumber(miles, value) && value < alertRange;
    return alert;
}

TNextCountyTimes NextCountyTimeTexts(const std::string& countyTime, double closingSpeed, int speedLimit,
                                     const std::string& timeToNext) {
    // SearchSummaryText splits a text of this form at the slash, so the slash goes in even when
    // "NC" follows. A time of "0:42" and a next time of "0:18" give "0:42/0:18".
    const std::string time = countyTime + "/";
    if (closingSpeed <= 0) return {time + "NC", ""};
    if (closingSpeed <= speedLimit) return {time + "NC", "Time to Next: NC"};
    return {time + timeToNext, "Time to Next: " + timeToNext};
}

std::string HoursInCountyText(const std::string& hours) {
    if (hours == "0") return "";
    // The cut can drop the letter: "12" gives "12H", but "100" gives "100".
    return (hours + "H").substr(0, 3);
}

std::string NextCountyOfCrossing(const std::string& crossing) {
    const size_t dash = crossing.find('-');
    if (dash == std::string::npos) return "";
    const size_t second = crossing.find('-', dash + 1);
    // For "ABC-DEF-GHI" the dashes are at 3 and 7, so the length is 7 - 3 - 1 = 3 and the result
    // is "DEF".
    const std::string next = crossing.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
    return next.substr(0, 7);
}

std::string NewCountyAnnouncement(const std::string& county) {
    std::string text;
    for (const std::string& piece : {std::string("NEW "), county, std::string(" "), std::string("NEW "), county})
        text = (text + piece).substr(0, 21);
    return text;
}

std::string GoalPaceColour(int minutesNeeded, int minutesToNext) {
    // With 30 minutes to the line, 35 or more needed is red, 25 to 34 is yellow and less is lime.
    if (minutesNeeded >= minutesToNext + 5) return "red";
    if (minutesNeeded >= minutesToNext - 5) return "yellow";
    return "lime";
}

TCountyResults ComputeCountyResults(const std::string& time, int qsos, int goal, const std::string& minsToCtyLabel,
                                    const std::string& minutesToNext, const std::string& speedText) {
    // The names index Rows, so their order is the order of the shown rows.
    enum { Time, Qsos, Rate, Goal, MinsToGoal, MinsToNext, Speed, Suggest };
    TCountyResults r;
    r.Rows[Time] = time;
    r.Rows[Qsos] = std::to_string(qsos);
    r.Rows[MinsToNext] = Holds(minsToCtyLabel, "NC") ? "N/C" : Holds(minsToCtyLabel, "NA") ? "N/A" : minutesToNext;
    r.Rows[Speed] = speedText;
    // Without a QSO there is no rate, and the division below would be by zero.
    if (qsos == 0) {
        r.Rows[Rate] = "0";
        r.Rows[MinsToGoal] = r.Rows[Suggest] = "N/A";
        return r;
    }
    const std::vector<std::string> parts = SplitFields(time, ":");
    int seconds = 0;
    // Each part shifts the sum by a factor of 60, so "1:02:05" and "62:05" both give 3725 seconds.
    for (const std::string& part : parts) seconds = seconds * 60 + std::atoi(part.c_str());
    // Rounded up: 3725 seconds for 30 QSOs give 125 seconds each, a rate of 3600 / 125 = 28.
    const int secondsPerQso = (seconds + qsos - 1) / qsos;
    if (secondsPerQso <= 0) {
        r.Rows[Rate] = r.Rows[MinsToGoal] = r.Rows[Suggest] = "N/A";
        return r;
    }
    r.Rows[Rate] = std::to_string(3600 / secondsPerQso);
    // Zero or negative once the goal is met, which gives 0 minutes. With 30 QSOs still needed at
    // 125 seconds each, 3750 seconds round up to 63 minutes.
    const int needed = goal - qsos;
    // Minutes at the county's rate, worked in whole seconds so that 125.0 stays 125.
    r.MinutesToGoal = needed > 0 ? (needed * secondsPerQso + 59) / 60 : 0;
    r.Rows[MinsToGoal] = std::to_string(r.MinutesToGoal);
    if (Holds(minsToCtyLabel, "NA") || Holds(minsToCtyLabel, "NC") || Holds(minutesToNext, "NA") ||
        Holds(minutesToNext, "NC"))
        return r;
    r.MinutesToNext = std::atoi(minutesToNext.c_str());
    r.Pace = true;
    // The share of the needed time that is available at the present speed. With 45 minutes left
    // and 63 needed, 60 mph becomes 42. More time than needed, or a met goal, suggests the speed
    // limit instead.
    const double factor = r.MinutesToGoal > 0 ? static_cast<double>(r.MinutesToNext) / r.MinutesToGoal : 1;
    if (r.MinutesToGoal <= 0 || factor > 1)
        r.Rows[Suggest] = "S-Limit";
    else
        r.Rows[Suggest] = std::to_string(static_cast<int>(factor * std::atof(speedText.c_str())));
    return r;
}

TVicinityEntry ParseVicinityEntry(const std::string& line) {
    const std::vector<std::string> fields = CommaFields(line);
    // A short line gives empty texts for its absent fields instead of an access past the end.
    auto field = [&](size_t i) { return i < fields.size() ? Trim(fields[i]) : std::string(); };
    TVicinityEntry entry;
    entry.County = field(0);
    entry.InOut = UpperCase(field(4));
    const double radius = std::atof(field(2).c_str()), miles = std::atof(field(3).c_str());
    // A radius of 12 and 9 miles give 0.75. The fixed 1.5 stands in when the radius is too small
    // to divide by.
    entry.Ratio = radius > 0.001 ? miles / radius : 1.5;
    return entry;
}

std::vector<std::vector<std::string>> YouAreInRows(const std::vector<TVicinityEntry>& entries) {
    std::vector<std::vector<std::string>> rows(5, std::vector<std::string>(3));
    std::string inside;
    for (const TVicinityEntry& e : entries)
        if (e.InOut == "IN") {
            rows[0] = {e.County, "IN", TwoDecimals(e.Ratio)};
            inside = e.County;
        }
    // Outside counties start at the second row, so the first stays blank when no entry is "IN".
    size_t next = 1;
    for (const TVicinityEntry& e : entries) {
        if (next >= rows.size()) break;
        if (SameText(e.County, inside) || e.InOut != "OUT") continue;
        rows[next++] = {e.County, "OUT", TwoDecimals(e.Ratio)};
    }
    return rows;
}

std::vector<std::string> VicinityTrends(const std::vector<TVicinityEntry>& entries,
                                        std::vector<std::pair<std::string, double>>& previous) {
    std::vector<std::string> trends;
    for (const TVicinityEntry& e : entries)
        for (const auto& [county, ratio] : previous)
            if (SameText(county, e.County)) {
                const char* code = e.Ratio > ratio ? "1" : e.Ratio == ratio ? "0" : "2";
                trends.push_back((e.County + "," + code).substr(0, 9));
                break;
            }
    // Replaced only after the comparison, which needs the old ratios. A county absent from this
    // refresh is forgotten and gets no trend when it first returns.
    previous.clear();
    for (const TVicinityEntry& e : entries) previous.emplace_back(e.County, e.Ratio);
    return trends;
}

std::string SearchSummaryText(const std::string& county, const std::string& minsToCty, const std::string& milesToCty,
                              const std::string& nextCrossing) {
    // For county "ABC", "0:42/18", "12.5" miles and crossing "DEF-GHI" the result is "[ABC
    // 0:42][12.5 18 GHI]".
    std::string text = "[" + county + " ";
    const size_t slash = minsToCty.find('/');
    const std::string first = minsToCty.substr(0, slash);
    if (!first.empty()) {
        text += first + "][" + milesToCty + " ";
        if (slash != std::string::npos && slash + 1 < minsToCty.size()) text += minsToCty.substr(slash + 1) + " ";
        const std::vector<std::string> words = SplitFields(nextCrossing, "-( ");
        text += nextCrossing.substr(0, 19).find('-') != std::string::npos && words.size() > 1 ? words[1] : "NA";
        text += "]";
    }
    return text.substr(0, 44);
}

void AppendWithin(std::string& record, const std::string& piece, size_t limit) {
    // The size test also keeps the unsigned subtraction from wrapping. At 125 of 129 characters,
    // "12345," adds only "1234".
    if (record.size() < limit) record += piece.substr(0, limit - record.size());
}
