// The activity source's companions (see Activitysource.h).
#include "contests/vindle/maps/Activitysource.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "contestframework/ActivityProcessor.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/WebText.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    TStringList list;
    if (path.empty() || !cfw::FileIsReadable(path) || !list.LoadFromFile(path)) return lines;
    lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool AllDigits(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// ---- import

std::string ConvertActivityImportLine(std::string_view line)
{
    if (Trim(line).empty()) return {};
    const auto fields = cfw::SplitTokens(line, ",");
    if (fields.size() < 5) return {};
    const std::string call = UpperCase(Trim(fields[1]));
    std::string out = call;
    out += SameText(Trim(fields[4]), "MOBILE") && !Contains(call, "/m") && !Contains(call, "/M") ? "/m(" : "(";
    const std::string day = Trim(fields[0]);
    if (SameText(day, "SAT")) out += "SAT-";
    else if (SameText(day, "SUN")) out += "SUN-";
    const std::string mode = Trim(fields[3]);
    if (SameText(mode, "SSB")) out += "SSB)=";
    else if (SameText(mode, "CW")) out += "CW)=";
    else if (SameText(mode, "MIXED")) out += "MIX)=";
    for (size_t i = 5; i < fields.size(); ++i) {
        if (i > 5) out += ",";
        out += cfw::FormatActivityCountyName(Trim(fields[i]), 50);
    }
    return cfw::Bounded(out, 500);
}

// ---- settings files

std::unordered_map<std::string, std::string> ReadSettingsValues(const std::string& path)
{
    std::unordered_map<std::string, std::string> values;
    for (const std::string& line : FileLines(path)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        values[Trim(line.substr(0, equals))] = line.substr(equals + 1);
    }
    return values;
}

bool WriteSettingsValues(const std::string& path, const TSettingsValues& values)
{
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + value + "\n";
    return cfw::WriteWholeFile(path, text, nullptr);
}

// ---- activity days

TActivityDays ScanActivityDays(const std::string& activityFile)
{
    TActivityDays days;
    for (const std::string& line : FileLines(activityFile)) {
        if (Contains(line, "(SAT-")) days.saturday = true;
        if (Contains(line, "(SUN-")) days.sunday = true;
    }
    return days;
}

// ---- revisions

std::string RevisionPrefix(std::string_view baseKmlName)
{
    const size_t open = baseKmlName.find('<');
    return std::string(baseKmlName.substr(0, open));
}

std::vector<std::string> CollectOutputFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    const std::string base = IncludeTrailingPathDelimiter(NormalizePath(folder));
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string path = base + it->path().filename().string();
        if (cfw::FileIsReadable(path)) files.push_back(path);
    }
    return files;
}

int RevisionOfFile(std::string_view fileName, std::string_view prefix)
{
    static constexpr std::string_view kExtension = ".kml";
    if (fileName.size() <= prefix.size() + kExtension.size() || fileName.substr(0, prefix.size()) != prefix) return -1;
    if (fileName.substr(fileName.size() - kExtension.size()) != kExtension) return -1;
    const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    const size_t dash = stem.rfind('-');
    if (dash == std::string_view::npos || dash < prefix.size()) return -1;
    const std::string_view digits = stem.substr(dash + 1);
    if (!AllDigits(digits) || digits.size() > 9) return -1;
    return std::stoi(std::string(digits));
}

namespace {
int HighestRevision(const std::vector<std::string>& files, std::string_view prefix)
{
    int highest = 0;
    for (const std::string& path : files) highest = std::max(highest, RevisionOfFile(ExtractFileName(path), prefix));
    return highest;
}
}  // namespace

int NextRevision(const std::vector<std::string>& files, std::string_view prefix)
{
    if (files.empty()) return 0;
    return HighestRevision(files, prefix) + 1;
}

std::vector<std::string> RemoveOldRevisions(const std::vector<std::string>& files, std::string_view prefix, int retain)
{
    std::vector<std::string> removed;
    if (retain < 1 || prefix.empty()) return removed;
    const int bound = HighestRevision(files, prefix) - retain + 1;
    if (bound <= 0) return removed;
    for (const std::string& path : files) {
        const int revision = RevisionOfFile(ExtractFileName(path), prefix);
        if (revision < 0 || revision >= bound) continue;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) && std::filesystem::remove(path, error)) removed.push_back(path);
    }
    return removed;
}

int RetentionOf(std::string_view entry)
{
    const std::string text = Trim(entry);
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
    return 0;
}

// ---- schedules

std::vector<std::string> ConvertScheduleLines(const std::vector<std::string>& lines, std::string_view day)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const auto fields = cfw::SplitTokens(line, ",");
        if (fields.size() < 9 || !cfw::IsCallSign(fields[4])) continue;
        std::string call = cfw::Bounded(fields[4], 12);
        const std::string mode = SameText(fields[6], "MIXED") ? std::string("MIX") : cfw::Bounded(fields[6], 3);
        if (SameText(fields[5], "Mobile") && !Contains(call, "/m")) call = cfw::Bounded(call + "/m", 12);
        out.push_back(fields[3] + "," + call + "(" + std::string(day) + "-" + mode + ")," + fields[7] + "-" + fields[8]);
    }
    return out;
}

bool ConvertScheduleFile(const std::string& scheduleFile, const std::string& outputFile, std::string_view day)
{
    if (scheduleFile.empty() || !cfw::FileIsReadable(scheduleFile)) return true;
    std::string text;
    for (const std::string& line : ConvertScheduleLines(FileLines(scheduleFile), day)) text += line + "\n";
    return cfw::WriteWholeFile(outputFile, text, nullptr);
}

// ---- county stations

TCountyNeed::TCountyNeed(std::string_view name) : name_(cfw::Bounded(name, 50))
{
    stations_.SetCaseSensitive(false);
    stations_.SetSorted(true);
    stations_.SetDuplicates(dupIgnore);
}

void TCountyNeed::AddStation(std::string_view station)
{
    const std::string text = Trim(station);
    if (!text.empty()) stations_.Add(text);
}

std::string TCountyNeed::Line() const
{
    std::string line = name_ + "=";
    for (int i = 0; i < stations_.Count(); ++i) line += (i > 0 ? " " : "") + stations_[i];
    return line;
}

bool TCountyNeed::AppendLine(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << Line() << "\n";
    return static_cast<bool>(file);
}

TCountyNeedList::TCountyNeedList(const std::vector<std::string>& countyNames)
{
    for (const std::string& name : countyNames) {
        records_.push_back(std::make_unique<TCountyNeed>(Trim(name)));
        index_.emplace(UpperCase(Trim(name)), records_.size() - 1);
    }
}

TCountyNeed* TCountyNeedList::Find(std::string_view county)
{
    const auto it = index_.find(UpperCase(Trim(county)));
    return it == index_.end() ? nullptr : records_[it->second].get();
}

void AddStationToCountyNeed(TCountyNeedList& list, std::string_view county, std::string_view station)
{
    if (TCountyNeed* need = list.Find(county)) need->AddStation(station);
    else ShowMessage("ERROR:No county with this name -- check spelling " + std::string(county));
}

bool BuildCountyStationFile(const std::vector<std::string>& countyNames, const std::string& inputPath,
                            const std::string& outputPath, bool byCounties)
{
    TCountyNeedList list(countyNames);
    for (const std::string& line : FileLines(inputPath)) {
        const auto parts = cfw::SplitTokens(line, "=,");
        for (size_t i = 1; i < parts.size(); ++i) {
            if (byCounties) AddStationToCountyNeed(list, parts[0], parts[i]);
            else AddStationToCountyNeed(list, parts[i], parts[0]);
        }
    }
    // One opening of the file for all counties; the lines are those each record would append.
    std::ofstream file(outputPath, std::ios::binary | std::ios::app);
    for (const auto& record : list.Records()) file << record->Line() << "\n";
    file.close();
    return !file.fail();
}

void TCountyStations::Load(const std::vector<std::string>& lines)
{
    lines_ = lines;
    index_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const size_t equals = lines_[i].find('=');
        if (equals == std::string::npos) continue;
        index_.emplace(UpperCase(Trim(std::string_view(lines_[i]).substr(0, equals))), i);
    }
}

bool TCountyStations::LoadFromFile(const std::string& path)
{
    Load(FileLines(path));
    return !lines_.empty();
}

std::string TCountyStations::Entry(std::string_view county) const
{
    const auto it = index_.find(UpperCase(Trim(county)));
    if (it == index_.end()) return {};
    const std::string& line = lines_[it->second];
    return Trim(std::string_view(line).substr(line.find('=') + 1));
}

int ActiveStationsBalloon(std::string_view entry, bool borders, std::string& text, size_t size)
{
    text = std::string("  <description><![CDATA[<TABLE BORDER=\"") + (borders ? "1" : "0") +
           "\"><TR><TH><b>Station...</b></TH><TH><b>Info...</b></TH></TR>";
    static const std::string kClose = "</TABLE>]]></description>";
    const auto words = cfw::SplitTokens(entry, " ()");
    int withInfo = 0;
    for (size_t i = 0; i < words.size(); i += 2) {
        const bool hasInfo = i + 1 < words.size();
        const std::string row = "<TR><TD>" + cfw::XmlText(words[i]) + "</TD><TD>" +
                                (hasInfo ? cfw::XmlText(words[i + 1]) : std::string(" ")) + "</TD></TR>";
        if (text.size() + row.size() + kClose.size() > size) break;
        text += row;
        if (hasInfo) ++withInfo;
    }
    text += kClose;
    if (text.size() > size) text.clear();
    return withInfo;
}

int CountyNeedsText(std::string_view entry, std::string& text, size_t size)
{
    text = cfw::Bounded("Stns:" + cfw::XmlText(entry), static_cast<int>(size));
    const size_t amp = text.rfind('&');
    if (amp != std::string::npos && text.find(';', amp) == std::string::npos) text.resize(amp);  // no half entity
    return static_cast<int>(cfw::SplitTokens(entry, " ").size());
}

}  // namespace vindle
