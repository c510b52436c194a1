// GPX crossings and the crossing times of a GPS recording (see Crossingimport.h).
#include "contests/vindle/Crossingimport.h"

#include <algorithm>
#include <cstdio>

#include "contestframework/FwText.h"
#include "contestframework/Geodesy.h"
#include "contestframework/GpxReader.h"
#include "contests/vindle/Crossingtable.h"
#include "contests/vindle/DefinitionFile.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Turns two kinds of outside files into crossing text lines and hands them to WriteCrossingLines.
// One path takes the route points of a GPX file and keeps those that CrossingLineOfGpxPoint
// accepts. The other takes a recording, lets ReadRmcSentence pick the usable fixes and asks the
// caller's lookup for the county of each one. There a line comes out where the county differs from
// the one before, so the sentences are taken in the order recorded. No state is kept between
// calls.
std::string Fixed8(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

bool HasCountyNameWithDash(std::string_view point, const std::vector<std::string>& countyNames)
{
    // An empty name is skipped because it would leave just "-" to look for, which also matches the
    // minus sign of a western longitude.
    for (const std::string& name : countyNames)
        if (!name.empty() && point.find(name + "-") != std::string_view::npos) return true;
    return false;
}

// The sentence's fields when its "*hh" checksum (if any) matches; the checksum is not a field.
bool SentenceFields(std::string_view sentence, std::vector<std::string>& fields)
{
    const size_t star = sentence.find('*');
    std::string_view body = sentence.substr(0, star);
    if (star != std::string_view::npos) {
        unsigned char sum = 0;
        // The checksum is the XOR of the characters between "$" and "*", so the first one is left
        // out. ReadRmcSentence passes text that starts at "$", so the body is not empty here.
        for (char c : body.substr(1)) sum = static_cast<unsigned char>(sum ^ static_cast<unsigned char>(c));
        const std::string given = Trim(sentence.substr(star + 1)).substr(0, 2);
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02X", sum);
        if (!SameText(given, expected)) return false;
    }
    fields.clear();
    size_t start = 0;
    // Empty fields are kept: ",," must not shift the later ones, since ReadRmcSentence reads them
    // by fixed index. Field 0 is the sentence name.
    for (;;) {
        const size_t comma = body.find(',', start);
        fields.emplace_back(Trim(body.substr(start, comma == std::string_view::npos ? body.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

}  // namespace

std::string CrossingLineOfGpxPoint(std::string_view point, const std::vector<std::string>& countyNames)
{
    if (!HasCountyNameWithDash(point, countyNames)) return {};
    const bool marked = point.substr(0, 3) == "CL:" || point.substr(0, 4) == "C/L:";
    std::vector<std::string> t = cfw::SplitTokens(point, ": ");
    if (marked && !t.empty()) t.erase(t.begin());
    // Makes t[3] readable for a short point. "CL:A-B US63 40.1 -92.5" has four tokens once the
    // mark is gone and keeps its highway; "A-B 40.1 -92.5" leaves the fourth empty and becomes
    // "A-B HwyXXX 40.1 -92.5".
    t.resize(std::max<size_t>(t.size(), 4));
    if (!t[3].empty()) return t[0] + " " + t[1] + " " + t[2] + " " + t[3];
    return t[0] + " HwyXXX " + t[1] + " " + t[2];
}

bool ExtractCrossingsFromGpx(const std::string& gpxPath, const std::string& outputPath,
                             const std::vector<std::string>& countyNames)
{
    TStringList points;
    cfw::ReadGpxPoints(gpxPath, points, cfw::gpxRoutePoints);
    std::vector<std::string> lines;
    for (const std::string& point : points) {
        std::string line = CrossingLineOfGpxPoint(point, countyNames);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return WriteCrossingLines(outputPath, lines);
}

bool ReadRmcSentence(std::string_view line, TRmcFix& fix)
{
    size_t start = line.find("$GPRMC");
    if (start == std::string_view::npos) start = line.find("$GNRMC");
    if (start == std::string_view::npos) return false;
    std::vector<std::string> f;
    if (!SentenceFields(line.substr(start), f) || f.size() < 10) return false;
    if (f[2] != "A") return false;
    // The hemisphere letters in 4 and 6 are needed as much as the figures before them. The fix is
    // filled in after the last check, so a refused sentence leaves it unchanged.
    for (size_t i : {1, 3, 4, 5, 6, 9})
        if (f[i].empty()) return false;
    fix.Time = f[1];
    fix.Date = f[9];
    fix.Latitude = cfw::NmeaLatitude(cfw::Bounded(f[3] + f[4], 14));
    fix.Longitude = cfw::NmeaLongitude(cfw::Bounded(f[5] + f[6], 15));
    return true;
}

std::vector<std::string> CrossingTimeLines(const std::vector<std::string>& recording, const TCountyAt& countyAt)
{
    std::vector<std::string> lines;
    std::string previous;
    for (const std::string& sentence : recording) {
        TRmcFix fix;
        if (!ReadRmcSentence(sentence, fix)) continue;
        const std::string county = countyAt(fix.Latitude, fix.Longitude);
        if (SameText(county, previous)) continue;
        // With no county before, as at the first fix, there is nothing to have left, so the county
        // is just remembered.
        if (!previous.empty())
            lines.push_back(cfw::Bounded("From: " + previous + ",To: " + county + "," +
                                             cfw::NmeaDateToIso(fix.Date, 10) + "," + cfw::NmeaTimeToHhmm(fix.Time) +
                                             "," + Fixed8(fix.Latitude) + "," + Fixed8(fix.Longitude),
                                         200));
        previous = cfw::Bounded(county, 50);
    }
    return lines;
}

bool FindCrossingTimesInRecording(const std::string& recordingPath, const std::string& outputPath,
                                  const TCountyAt& countyAt)
{
    std::vector<std::string> recording;
    // Reading comes first, so a recording that can't be read leaves an existing output file alone.
    if (!ReadFileLines(recordingPath, recording)) return false;
    return WriteCrossingLines(outputPath, CrossingTimeLines(recording, countyAt));
}

}  // namespace vindle
