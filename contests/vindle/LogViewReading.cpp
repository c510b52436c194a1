// The log-view readers and the worked-station record (see LogViewReading.h).
#include "contests/vindle/LogViewReading.h"

#include <charconv>
#include <unordered_map>
#include <vector>

#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

using cfw::Bounded;

namespace {

int ModeCodeOfToken(std::string_view token)
{
    const std::string_view two = token.substr(0, 2);
    return two == "PH" ? 1 : two == "RY" ? 2 : 0;
}

// Reads the file line by line (at most 200 characters a line) and hands on every "QSO:" line, as a
// view into the text read.
template <class F>
void ForEachQsoLine(const std::string& path, F&& f)
{
    std::string existing = FindFileCaseInsensitive(NormalizePath(path));
    if (existing.empty()) return;
    // The file is read at once and cut at its line feeds: one read for a log of any length.
    std::string text;
    if (!ReadFileText(existing, text)) return;
    const std::string_view all(text);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > 200) line = line.substr(0, 200);
        if (line.find("QSO:") != std::string_view::npos) f(line);
    }
}

// The text without the blanks and control characters (bytes <= ' ') at its ends, as Trim, in place.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

void ReadStationStatsFromLog(const std::string& logFile)
{
    TVindleState& s = State();
    s.Stations.Clear();
    s.HasStationStats = true;
    ForEachQsoLine(logFile, [&](std::string_view line) {
        const auto tokens = SplitWordViewsOn(line, ": ");
        auto token = [&](size_t i) { return i < tokens.size() ? tokens[i] : std::string_view(); };
        const int mode = ModeCodeOfToken(token(5));
        const std::string_view call = token(11).substr(0, 12);
        std::string_view county = Trimmed(token(13)).substr(0, 6);
        if (!IsCountyAbbrev(county)) county = {};
        s.Stations.CountQso(call, s.Mults.IncrementsSequence(county), mode, county, s.Def.NumCtysQsoWithMobile);
    });
}

void ReadStationCallFile(const std::string& fileName)
{
    TVindleState& s = State();
    if (!s.HasStationStats) return;
    const std::string existing = FindFileCaseInsensitive(NormalizePath(fileName));
    if (existing.empty()) return;
    TStringList calls;
    if (!calls.LoadFromFile(existing)) return;
    for (const auto& raw : calls) {
        const std::string call = Bounded(Trim(raw), 12);
        if (call.empty() || s.Stations.Find(call) >= 0) continue;
        s.Stations.Add(call, true);
    }
}

void CountCategoryOfLine(std::string_view line, int modeCode)
{
    const std::string name = ParseCategory(line, 10);
    if (name.empty()) return;
    for (auto& category : State().Categories)
        if (SameText(category.Name, name)) {
            category.Count(modeCode);
            return;
        }
}

void ReadCategoryCountsFromLog(const std::string& logFile)
{
    ForEachQsoLine(logFile, [](std::string_view line) {
        CountCategoryOfLine(line, ModeCodeOfToken(WordAt(line, ": ", 5)));
    });
}

std::string WorkedStationRecord(std::string_view logLine)
{
    if (logLine.find("QSO:") == std::string_view::npos) return "";
    const auto tokens = SplitWordViewsOn(logLine, ":, ");
    auto token = [&](size_t i) { return i < tokens.size() ? tokens[i] : std::string_view(); };
    const bool locationOnly = State().Routines.Code() == cfw::etCallQth;
    const std::string_view sentLocation = token(locationOnly ? 9 : 10);
    const std::string_view call = token(locationOnly ? 10 : 11);
    const std::string_view middle = locationOnly ? std::string_view() : token(12);
    const std::string_view location = Trimmed(token(locationOnly ? 11 : 13));
    char band[16];
    const auto bandEnd = std::to_chars(band, band + sizeof band, cfw::BandOfFrequency(cfw::LeadingDigitsValue(token(4)))).ptr;
    // The record is built in one string: a resume makes one per QSO of the log.
    std::string record;
    record.reserve(64);
    record.append(token(3)).append(",").append(band, bandEnd).append(",").append(token(5)).append(",");
    record.append(call.substr(0, 12)).append("_").append(sentLocation.substr(0, 6)).append("_");
    record.append(location.substr(0, 6)).append(",");
    if (locationOnly) record.append(location);
    else record.append(middle.substr(0, 10)).append(" ").append(location);
    return record;
}

}  // namespace vindle

using namespace vindle;

void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length)
{
    PutText(buffer, length, WorkedStationRecord(TextView(logLine)));
}

void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length)
{
    PutText(buffer, length, cfw::LogViewLineToCabrillo(TextArg(logLine), std::max<int32_t>(length, 0)));
}
