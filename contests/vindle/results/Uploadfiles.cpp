// The upload set writers (see Uploadfiles.h).
#include "contests/vindle/results/Uploadfiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Turns a GPS log into an upload set: a station data file, a batch file and one ADIF file per
// location. `PrepareGridChaseUpload` collects the distinct location names, builds sorted
// `TStationLocation` entries and has `StartUploadSet` write the two shared files and clear old
// ADIF files. Only then is each log line turned into QSO text, parsed by `TGridChaseQso` and
// appended to its location's file. Locations and files are matched by name, so the 14-character
// limit on names must stay the same in each step.
std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part, so
// `parts[0]` exists for every input.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Runs of white space count as one separator, so unlike `Split` this yields no empty words.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Text inside the station data file's elements and attributes.
std::string Xml(std::string_view text)
{
    std::string out;
    // Works character by character, so the "&" of an entity just written is not escaped again:
    // "A&B" becomes "A&amp;B".
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The length is the byte count of the value, which tells an ADIF reader where it ends; "CW" as
// MODE gives "<MODE:2>CW". The value therefore needs no escaping.
std::string Field(std::string_view tag, const std::string& value)
{
    return "<" + std::string(tag) + ":" + std::to_string(value.size()) + ">" + value + "\n";
}

bool WriteWhole(const std::string& path, const std::string& text) { return WriteFileAtomic(path, text); }

// "mm/dd/yyyy hh:nn:ss" (the GPS log's own form) as "yyyymmdd hhnnss"; "" when it is not one.
std::string GpsLogDateTime(std::string_view when)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string text(Trim(when));
    const int read = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second,
                                 &tail);
    // Five values mean the seconds are missing and stay 0: "1/2/2024 3:04" gives "20240102
    // 030400". Seven mean that `tail` caught text after the seconds, which is refused. The year
    // limits keep the date at eight digits.
    if (read < 5 || read > 6 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59 || year < 1000 || year > 9999)
        return "";
    char out[32];
    std::snprintf(out, sizeof out, "%04d%02d%02d %02d%02d%02d", year, month, day, hour, minute, second);
    return out;
}

}  // namespace

TStationLocation::TStationLocation(std::string_view name, std::string_view call, std::string_view county, int cqZone,
                                   int ituZone, int dxcc)
    : Name(Cut(name, 14)), Call(Cut(call, 12)), County(Cut(county, 50)), Dxcc(dxcc), CqZone(cqZone), ItuZone(ituZone)
{
    // Splits the name after it was cut to 14 characters, so a long county part shortens the grid.
    // "OH-ADAM-EN89" gives state "OH" and grid "EN89"; "OH-ADAM" leaves `HasGrid` false.
    const std::vector<std::string> parts = Split(Name, '-');
    State = Cut(parts[0], 2);
    if (parts.size() > 2) {
        Grid = Cut(parts[2], 4);
        HasGrid = true;
    }
}

bool CompareStationLocations(const TStationLocation& a, const TStationLocation& b)
{
    return CompareTextAscii(Cut(a.Name, 14), Cut(b.Name, 14)) < 0;
}

std::string StationDataText(const std::vector<TStationLocation>& locations)
{
    std::string text = "<StationDataFile>\n";
    for (const TStationLocation& l : locations) {
        text += "  <StationData name=\"" + Xml(l.Name) + "\">\n";
        text += "    <CALL>" + Xml(l.Call) + "</CALL>\n";
        text += "    <CQZ>" + std::to_string(l.CqZone) + "</CQZ>\n";
        text += "    <DXCC>" + std::to_string(l.Dxcc) + "</DXCC>\n";
        // Without a grid the member holds a blank, so the element is left out rather than written
        // with that blank.
        if (l.HasGrid) text += "    <GRIDSQUARE>" + Xml(l.Grid) + "</GRIDSQUARE>\n";
        text += "    <ITUZ>" + std::to_string(l.ItuZone) + "</ITUZ>\n";
        text += "    <US_COUNTY>" + Xml(l.County) + "</US_COUNTY>\n";
        text += "    <US_STATE>" + Xml(l.State) + "</US_STATE>\n";
        text += "  </StationData>\n";
    }
    return text + "</StationDataFile>\n";
}

TGridChaseQso::TGridChaseQso(std::string_view text)
{
    const std::vector<std::string> w = Words(text);
    // A missing word becomes an empty string, so a short text gives empty fields instead of a read
    // past the end. The first width, 14, equals the name limit of `TStationLocation`, which the
    // file lookup depends on.
    auto word = [&w](size_t i, size_t n) { return i < w.size() ? Cut(w[i], n) : std::string(); };
    Name = word(0, 14);
    Frequency = word(1, 6);
    Mode = word(2, 2);
    Date = word(3, 8);
    Time = word(4, 6);
    Call = word(5, 12);
}

// The location name is not part of the record; it only selects the file the record goes to.
std::string GridChaseAdifRecord(const TGridChaseQso& qso)
{
    return Field("FREQ", qso.Frequency) + Field("MODE", qso.Mode) + Field("QSO_DATE", qso.Date) +
           Field("TIME_ON", qso.Time) + Field("CALL", qso.Call) + "<eor>\n\n";
}

bool IsSafeLocationName(std::string_view name)
{
    // Taken as `unsigned char` because `std::isalnum` is undefined for negative values, which a
    // plain `char` above 127 can have.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-';
    });
}

std::string LocationAdifPath(const std::string& folder, std::string_view name)
{
    return IncludeTrailingPathDelimiter(NormalizePath(folder)) + std::string(name) + ".adi";
}

int FindLocationPath(std::string_view name, const std::vector<std::string>& paths)
{
    const std::string wanted = std::string(name) + ".adi";
    // Only the file name counts, not the folder; if two paths share it, the first wins.
    for (size_t i = 0; i < paths.size(); ++i)
        if (SameText(ExtractFileName(paths[i]), wanted)) return static_cast<int>(i);
    return -1;
}

bool AppendGridChaseQso(const TGridChaseQso& qso, const std::vector<std::string>& paths)
{
    const int index = FindLocationPath(qso.Name, paths);
    if (index < 0) return false;
    // Append mode creates the file on the first record and adds to it after that; binary mode
    // keeps line ends as written.
    std::ofstream out(paths[static_cast<size_t>(index)], std::ios::binary | std::ios::app);
    out << GridChaseAdifRecord(qso);
    // The flush comes before the test so that a failed write shows in the result; a failed open
    // gives false as well.
    return static_cast<bool>(out.flush());
}

std::string UploadBatchLine(std::string_view name, const std::string& adifPath, const std::string& folder)
{
    // The paths are quoted but the name is not, so it must hold no blanks or shell characters.
    // `PrepareGridChaseUpload` ensures that with `IsSafeLocationName`. The "2>" sends the tool's
    // error output to a results file per location.
    return "tqsl.exe -x -l " + std::string(name) + " \"" + adifPath + "\" 2>\"" +
           IncludeTrailingPathDelimiter(NormalizePath(folder)) + "results-" + std::string(name) + ".txt\"";
}

std::string UploadBatchText(const std::vector<TStationLocation>& locations, const std::vector<std::string>& paths,
                            const std::string& folder)
{
    std::string text;
    for (const TStationLocation& l : locations) {
        const int index = FindLocationPath(l.Name, paths);
        // A location with no matching path gets no line.
        if (index >= 0) text += UploadBatchLine(l.Name, paths[static_cast<size_t>(index)], folder) + "\n";
    }
    return text;
}

std::string CountyGridOfLocation(std::string_view fromField)
{
    const std::vector<std::string> w = Words(fromField);
    if (w.size() < 4) return "";
    // Skips the opening bracket and takes four characters: a third word "ADAM" and a fourth
    // "(EN89xx)" give "ADAM-EN89".
    return w[2] + "-" + w[3].substr(std::min<size_t>(1, w[3].size()), 4);
}

std::string GpsLogLineToGridChaseQso(std::string_view line)
{
    const std::vector<std::string> fields = Split(line, ',');
    if (fields.size() < 4) return " ";
    const std::string location = CountyGridOfLocation(fields[2]);
    const std::vector<std::string> to = Words(fields[3]);
    if (location.empty() || to.size() < 4) return " ";
    // Two characters, the hyphen and eleven more make 14, the length to which
    // `PrepareGridChaseUpload` cuts the same name; the two must agree for the QSO to find its
    // file.
    const std::string name = Cut(fields[0], 2) + "-" + Cut(location, 11);
    std::string digits;
    // Takes the leading digits only, at most nine, so "14250.5" yields "14250".
    for (char c : to[2]) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 || digits.size() == 9) break;
        digits += c;
    }
    if (digits.empty()) return " ";
    while (digits.size() < 4) digits.insert(0, "0");
    // Puts the point before the last three digits, turning kHz into MHz: "14250" becomes "14.250".
    // Padding to four digits leaves one before the point, so "475" becomes "0.475".
    const std::string mhz = digits.substr(0, digits.size() - 3) + "." + digits.substr(digits.size() - 3);
    const std::string when = GpsLogDateTime(fields[1]);
    if (when.empty()) return " ";
    // The word order is what the `TGridChaseQso` constructor expects; `when` supplies two words,
    // the date and the time.
    return Cut(name + " " + mhz + " " + to[3] + " " + when + " " + to[1], 70);
}

std::string UploadCountyName(const TUploadStation& station, const std::string& abbreviation)
{
    // Two lookups in a row: the abbreviation gives the full name, and the full name is the key for
    // the upload tool's spelling.
    const std::string full = station.CountyList.Values(abbreviation);
    return full.empty() ? std::string() : station.UploadNames.Values(full);
}

std::vector<TStationLocation> BuildStationLocations(const std::vector<std::string>& names,
                                                    const TUploadStation& station)
{
    std::vector<TStationLocation> locations;
    for (const std::string& name : names) {
        const std::vector<std::string> parts = Split(name, '-');
        const std::string county = parts.size() > 1 ? UploadCountyName(station, parts[1]) : std::string();
        locations.emplace_back(name, station.Call, county, station.CqZone, station.ItuZone, station.Dxcc);
    }
    // Names that compare equal keep the order in which they were given.
    std::stable_sort(locations.begin(), locations.end(), CompareStationLocations);
    return locations;
}

bool StartUploadSet(const std::string& folder, const std::vector<TStationLocation>& locations,
                    std::vector<std::string>& adifPaths, std::string& error)
{
    const std::string dir = IncludeTrailingPathDelimiter(NormalizePath(folder));
    adifPaths.clear();
    // The paths are filled before the batch text is built, because `UploadBatchText` looks each
    // location up in them.
    for (const TStationLocation& l : locations) adifPaths.push_back(LocationAdifPath(dir, l.Name));
    if (!WriteWhole(dir + kStationDataFileName, StationDataText(locations)) ||
        !WriteWhole(dir + kUploadBatchFileName, UploadBatchText(locations, adifPaths, dir))) {
        error = "ERROR:Cannot write the upload files in " + dir;
        return false;
    }
    // Old ADIF files go only after both shared files were written, so a failed write leaves them
    // in place. The error code overload keeps a failed removal from throwing.
    for (const std::string& path : adifPaths) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return true;
}

int PrepareGridChaseUpload(const std::string& gpsLog, const std::string& folder, const TUploadStation& station,
                           std::string& error)
{
    std::ifstream in(gpsLog, std::ios::binary);
    if (!in) {
        error = "ERROR:Cannot open GPS log " + gpsLog;
        return -1;
    }
    std::vector<std::string> lines;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line is skipped whatever it holds.
        if (header) {
            header = false;
            continue;
        }
        if (!Trim(line).empty()) lines.push_back(line);
    }
    // Names differing only in case are one location, as they are in `FindLocationPath`; the
    // spelling met first is kept.
    std::set<std::string, bool (*)(const std::string&, const std::string&)> names(
        [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    std::vector<std::string> refused;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, ',');
        if (fields.size() < 3) continue;
        const std::string location = CountyGridOfLocation(fields[2]);
        if (location.empty()) continue;
        const std::string name = Cut(Cut(fields[0], 2) + "-" + location, 14);
        if (IsSafeLocationName(name)) names.insert(name);
        else if (std::find(refused.begin(), refused.end(), name) == refused.end()) refused.push_back(name);
    }
    // Checked before anything is written, and only when there are names, so a log without
    // locations passes with no zones chosen.
    if (!names.empty() && (station.CqZone <= 0 || station.ItuZone <= 0)) {
        error = "ERROR:Choose the CQ zone and the ITU zone of the station first";
        return -1;
    }
    const std::vector<TStationLocation> locations =
        BuildStationLocations(std::vector<std::string>(names.begin(), names.end()), station);
    std::vector<std::string> paths;
    if (!StartUploadSet(folder, locations, paths, error)) return -1;
    std::string texts;
    // Lines without a QSO are written as a single blank, so this file keeps one line for each
    // non-blank log line after the header.
    for (const std::string& line : lines) texts += GpsLogLineToGridChaseQso(line) + "\n";
    WriteWhole(IncludeTrailingPathDelimiter(NormalizePath(folder)) + kGridChaseQsoFileName, texts);
    for (const std::string& line : lines) {
        const std::string text = GpsLogLineToGridChaseQso(line);
        if (Trim(text).empty()) continue;
        // QSOs of refused names find no path here and are not written.
        AppendGridChaseQso(TGridChaseQso(text), paths);
    }
    // The message is set although the run succeeded, so a caller has to look at `error` even when
    // the result is not -1.
    if (!refused.empty()) {
        std::string list;
        for (const std::string& name : refused) list += (list.empty() ? "" : ", ") + name;
        error = "Locations left out (only letters, digits and - may name a location): " + list;
    }
    return static_cast<int>(locations.size());
}

std::string GridChaseStatusText(int locations)
{
    return std::to_string(locations) +
           " log files, a locations file (station_data.txt) and a batch file (TQSLBatch.txt) were created.";
}

}  // namespace vindle
