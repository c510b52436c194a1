// The county logs (see Countylogs.h).
#include "contests/vindle/results/Countylogs.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_map>

#include "contestframework/LogLines.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Splits a contest log by the location each QSO was sent from and writes one output file per
// location. WriteCountyLogs makes plain or short-form county files for a given set of counties,
// while WriteCountyUploadSet finds the locations itself and makes ADIF files for upload. Both
// settle the sent call first, hold the log's QSO lines in memory, and gather one text per output
// path before writing. The line converters between them turn a single QSO line into its output
// form and keep no state, so the texts and paths, matched by position, are all that ties the steps
// together.
std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

// Runs of separators count as one and never give an empty token, so columns padded with several
// blanks still land at fixed positions in the result.
std::vector<std::string> Tokens(std::string_view text, std::string_view separators)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separators.find(text[i]) != std::string_view::npos) ++i;
        const size_t start = i;
        while (i < text.size() && separators.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) tokens.emplace_back(text.substr(start, i - start));
    }
    return tokens;
}

// A width above the limit on kept characters guarantees a gap: keep 5 and width 6 turn "ABCDEFG"
// into "ABCDE" and one blank.
std::string Padded(std::string_view text, size_t keep, size_t width)
{
    std::string out = Cut(text, keep);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

std::string TrimmedRight(std::string line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// Reads the log's "QSO:" lines whole; false when the file can't be opened.
bool ReadQsoLines(const std::string& path, std::vector<std::string>& lines)
{
    // Binary mode leaves line ends untouched on every platform, so the "\r" of a CRLF file is
    // taken off by hand below.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("QSO:") != std::string::npos) lines.push_back(std::move(line));
    }
    return true;
}

// A negative format is turned down before the log is looked at. A call that is blank after
// trimming fails like one not found, because the call goes into file names.
bool SentCall(const std::string& logPath, int format, std::string& call, std::string& error)
{
    if (format < 0 || !cfw::ReadSentCallFromLog(logPath, call, format, 12) || Trim(call).empty()) {
        error = "ERROR:Could not find CallSent in the file";
        return false;
    }
    call = Trim(call);
    return true;
}

}  // namespace

std::string LogLineToShortForm(std::string_view line, int format)
{
    // The whole line: a Cabrillo line is longer than 99 characters once its transmitter field follows.
    const std::vector<std::string> t = Tokens(line, " :");
    // The colon is a separator too, so "QSO" is token 0 and a Cabrillo frequency is token 1.
    size_t i = format == cfw::lfLogView ? 4 : 1;  // after "QSO" (and number, operator and side)
    // A line that runs out of tokens yields empty strings rather than reading past the end. Each
    // call moves the position on, so the order of the declarations below is the order of the
    // fields.
    auto next = [&t, &i]() -> std::string { return i < t.size() ? t[i++] : std::string(); };
    const std::string kHz = next(), mode = next(), date = next(), time = next();
    next(), next(), next();  // the sent fields
    const std::string call = next(), received = next(), location = next();
    // Must be asked before the last field is taken, since that moves the position on.
    const bool hasLast = i < t.size();
    const std::string last = next();
    std::string frequency = Cut(kHz, 7);
    // Right-aligns short frequencies in five places, so "7040" becomes " 7040"; longer ones keep
    // up to seven characters.
    if (frequency.size() < 5) frequency.insert(0, 5 - frequency.size(), ' ');
    std::string out = date + " " + time + " " + mode + " " + frequency + " " + Padded(call, 15, 15) +
                      Padded(received, 10, 10) + Padded(location, 5, 6);
    if (!hasLast) return out;
    // The tail depends on the last field and, for "1", also on the mode: "1" with CW adds "  1
    // 3", with PH "  1    2". Any other value or mode adds nothing.
    if (last == "0") out += "       0";
    else if (last == "1" && SameText(mode, "CW")) out += "  1    3";
    else if (last == "1" && SameText(mode, "PH")) out += "  1    2";
    else if (last == "2") out += "       2";
    else if (last == "3") out += "       3";
    return out;
}

std::string LogLineToCountyLogLine(std::string_view line, int format)
{
    return TrimmedRight(format == cfw::lfLogView ? cfw::LogViewLineToCabrillo(line, 198) : std::string(line));
}

namespace {
// A call or county as part of a file name: a portable call's "/" (K0MOB/M) must not name a folder.
std::string FileNamePart(std::string_view text)
{
    std::string part(text);
    for (char& c : part)
        if (c == '/' || c == '\\') c = '-';
    return part;
}
}  // namespace

std::string CountyLogPath(const std::string& folder, std::string_view call, std::string_view county)
{
    // Only the call and county have their slashes replaced, as the folder needs its own. K0MOB/M
    // in county BOO gives "K0MOB-M_BOO.log".
    return IncludeTrailingPathDelimiter(NormalizePath(folder)) + FileNamePart(call) + "_" + FileNamePart(county) +
           ".log";
}

std::string ShortFormHeader(std::string_view call, std::string_view county)
{
    return "Call Used: " + std::string(call) + "               County: " + std::string(county) + "\n\n";
}

bool WriteCountyLogs(const std::string& logPath, int format, const std::vector<std::string>& counties,
                     const std::string& folder, TCountyLogKind kind, std::vector<std::string>& paths,
                     std::string& error)
{
    paths.clear();
    std::string call;
    if (!SentCall(logPath, format, call, error)) return false;
    std::vector<std::string> lines;
    if (!ReadQsoLines(logPath, lines)) {
        error = "ERROR:Cannot open log file " + logPath;
        return false;
    }
    // Each county's text is gathered first and its file written once.
    std::unordered_map<std::string, size_t> index;
    std::vector<std::string> texts;
    for (const std::string& county : counties) {
        // Keys are upper case, so "Boo" after "BOO" is a duplicate and is skipped; the first
        // spelling names the file. The stored number is the size before the push, which is the
        // position this county takes in both texts and paths.
        if (!index.emplace(UpperCase(county), texts.size()).second) continue;
        paths.push_back(CountyLogPath(folder, call, county));
        texts.push_back(kind == TCountyLogKind::ShortForm ? ShortFormHeader(call, county) : std::string());
    }
    for (const std::string& line : lines) {
        // Built the same way as the keys, in upper case. A line whose county was not asked for is
        // dropped, and a county without QSOs still gets its file.
        const auto it = index.find(UpperCase(Trim(cfw::SentLocationOfLine(line, format))));
        if (it == index.end()) continue;
        texts[it->second] +=
            (kind == TCountyLogKind::ShortForm ? LogLineToShortForm(line, format) : LogLineToCountyLogLine(line, format)) +
            "\n";
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!WriteFileAtomic(paths[i], texts[i])) {
            error = "ERROR:Cannot write " + paths[i];
            return false;
        }
    }
    return true;
}

std::string UploadStateOfContest(std::string_view contestShortName)
{
    // "MO-QP" gives "MO". Without a "-" the whole name is taken before the cut to two characters.
    return Cut(contestShortName.substr(0, contestShortName.find('-')), 2);
}

bool CountyUploadLocations(const std::string& logPath, int format, std::string_view state,
                           std::vector<std::string>& names, std::string& call, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadQsoLines(logPath, lines)) {
        error = "ERROR:Cannot open log file " + logPath;
        return false;
    }
    // Any format other than Cabrillo is read as the log view.
    const int picks = format == cfw::lfCabrillo ? cfw::lfCabrillo : cfw::lfLogView;
    // Names that compare as equal are one entry, and the spelling met first stays.
    std::set<std::string, bool (*)(const std::string&, const std::string&)> sorted(
        [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    for (const std::string& line : lines) {
        const std::string county = Trim(cfw::SentLocationOfLine(line, picks));
        if (county.empty()) continue;
        // Overwritten by each line that has a county, so the caller ends up with the call of the
        // last such line; it stays as it was when there is none.
        call = Trim(cfw::SentCallOfLine(line, picks));
        // The cut to nine characters has to match the one in WriteCountyUploadSet, which builds
        // this name again to find the QSO's file.
        sorted.insert(std::string(state) + "-" + Cut(county, 9));
    }
    names.assign(sorted.begin(), sorted.end());
    return true;
}

std::string CountyAdifRecord(std::string_view line, int format, const std::vector<cfw::TADIFTag>& tags,
                             const TAdifCounties& counties)
{
    // Blanks alone part the words here, so a value containing a colon stays whole, unlike in
    // LogLineToShortForm, and the starting position differs accordingly.
    const std::vector<std::string> words = Tokens(line, " ");
    size_t w = format == cfw::lfLogView ? 3 : 1;
    std::string out;
    for (const cfw::TADIFTag& tag : tags) {
        if (w >= words.size()) break;
        // Each tag uses up one word, whatever text comes back for it, so the tag list must follow
        // the column order of the line.
        out += FormatAdifField(tag.Name(), words[w++], counties, 50);
        if (tag.EndsRecord()) out += "<eor>\n\n";
        else if (tag.NewLineAfter()) out += "\n";
    }
    return out;
}

bool WriteCountyUploadSet(const std::string& logPath, int format, const std::string& folder,
                          const TCountyUploadSetup& setup, std::vector<std::string>& paths, std::string& error)
{
    paths.clear();
    std::string call;
    if (!SentCall(logPath, format, call, error)) return false;
    std::vector<std::string> names;
    std::string lastCall;
    if (!CountyUploadLocations(logPath, format, UploadStateOfContest(setup.ContestShortName), names, lastCall, error))
        return false;
    std::vector<std::string> safe, refused;
    for (const std::string& name : names) (IsSafeLocationName(name) ? safe : refused).push_back(name);
    // The zones matter only when at least one location will be written, and are checked before
    // StartUploadSet so that a refusal comes before any output.
    if (!safe.empty() && (setup.Station.CqZone <= 0 || setup.Station.ItuZone <= 0)) {
        error = "ERROR:Choose the CQ zone and the ITU zone of the station first";
        return false;
    }
    TUploadStation station = setup.Station;
    // The call in the setup is replaced on a copy; the setup itself stays unchanged.
    station.Call = lastCall;
    const std::vector<TStationLocation> locations = BuildStationLocations(safe, station);
    if (!StartUploadSet(folder, locations, paths, error)) return false;
    std::vector<std::string> lines;
    ReadQsoLines(logPath, lines);
    // Sized from the paths StartUploadSet returned, so an index into the paths is also valid here.
    std::vector<std::string> texts(paths.size());
    const std::string state = UploadStateOfContest(setup.ContestShortName);
    const int picks = format == cfw::lfCabrillo ? cfw::lfCabrillo : cfw::lfLogView;
    for (const std::string& line : lines) {
        const std::string name = state + "-" + Cut(Trim(cfw::SentLocationOfLine(line, picks)), 9);
        const int index = FindLocationPath(name, paths);
        // A negative index means that the location has no file in this set, and its QSO is passed
        // over.
        if (index >= 0) texts[static_cast<size_t>(index)] += CountyAdifRecord(line, picks, setup.Tags, setup.Counties);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!WriteFileAtomic(paths[i], texts[i])) {
            error = "ERROR:Cannot write " + paths[i];
            return false;
        }
    }
    // This message comes with a true result, so a caller should show the error text after success
    // as well.
    if (!refused.empty()) {
        std::string list;
        for (const std::string& name : refused) list += (list.empty() ? "" : ", ") + name;
        error = "Locations left out (only letters, digits and - may name a location): " + list;
    }
    return true;
}

}  // namespace vindle
