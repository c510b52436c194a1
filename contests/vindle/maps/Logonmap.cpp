// The log on a map's count and document (see Logonmap.h).
#include "contests/vindle/maps/Logonmap.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/WebText.h"
#include "platform/core/Files.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

void TLogOnMapCounties::Clear()
{
    Counties.clear();
    ByAbbreviation.clear();
}

void TLogOnMapCounties::Rebuild(const std::vector<std::string>& countyLines)
{
    Clear();
    for (const std::string& line : countyLines) {
        Counties.push_back(std::make_unique<TCountyOnMap>(line));
        ByAbbreviation.emplace(UpperCase(Counties.back()->Abbreviation()), Counties.size() - 1);
    }
}

TCountyOnMap* TLogOnMapCounties::Find(std::string_view abbreviation) const
{
    const auto it = ByAbbreviation.find(UpperCase(abbreviation));
    return it == ByAbbreviation.end() ? nullptr : Counties[it->second].get();
}

std::optional<TLogOnMapCount> CountLogQsos(const std::string& gpsLog, const std::vector<std::string>& countyLines,
                                           int overlayChoice, TLogOnMapCounties& counties)
{
    std::ifstream file(gpsLog, std::ios::binary);
    if (gpsLog.empty() || !file) return std::nullopt;
    if (overlayChoice == 1 || overlayChoice == 2)
        counties.Rebuild(countyLines);
    else
        counties.Clear();
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each line is read once: its QSO, when the county matches, is the one the folder writes.
        auto qso = std::make_unique<TQsoOnMap>(line);
        if (qso->County.empty()) continue;
        // The record keeps six characters of the county; a longer field names no county of the list.
        if (qso->County.size() == 6 && CountyFieldOfLine(line).size() > 6) continue;
        if (TCountyOnMap* record = counties.Find(qso->County)) {
            record->IncrementCount();
            record->AddQso(std::move(qso));
        }
    }
    TLogOnMapCount count;
    for (const auto& county : counties.Counties) {
        if (!county->HasQsos()) continue;
        ++count.Counties;
        count.Qsos += county->Count();
        count.Largest = std::max(count.Largest, county->Count());
    }
    return count;
}

std::string CountNote(const TLogOnMapCount& c)
{
    return "There are " + std::to_string(c.Qsos) + " QSOs in " + std::to_string(c.Counties) + " counties. " +
           "Max number of QSOs in a county is " + std::to_string(c.Largest) + ".";
}

int VisibleColorClasses(int largest, int current)
{
    if (largest <= 1) return current;
    return std::min(8, ColorClassOfCount(largest) + 1);
}

void WriteLogOnMapKml(std::ostream& out, const TLogOnMapValues& v, const TQsoBalloonStyle& balloon,
                      const TOverlayStyleList& styles, TLogOnMapCounties& counties, cfw::TCountyMapSource& outlines)
{
    out << cfw::TAddHeader(v.FileName, false, false);
    out << balloon;
    for (const auto& style : styles) out << *style;
    if (v.IncludeSatRoute) out << cfw::TAddGooglePath(v.SatRouteFile);
    if (v.IncludeSunRoute) out << cfw::TAddGooglePath(v.SunRouteFile);
    if (v.OverlayChoice == 1 || v.OverlayChoice == 2) {
        for (const auto& county : counties.Counties) {
            if (v.OverlayChoice == 1 && !county->HasQsos()) continue;
            cfw::TCountyPlacemark placemark;
            placemark.CountyName = cfw::XmlText(county->Name());
            placemark.PlacemarkName =
                cfw::KmlNameLine(county->Name() + " has " + std::to_string(county->Count()) + " QSOs ", 100);
            placemark.StyleUrl = cfw::Bounded(std::string("#") + kColorClassStyles[county->ColorClass()], 20);
            // A county without a readable polygon file is left out; the document goes on.
            outlines.WriteCountyPlacemarks(out, county->Abbreviation(), placemark);
        }
    }
    if (v.FolderChoice == 0) {
        if (v.IncludeQsos) {
            std::ifstream file(v.GpsFile, std::ios::binary);
            for (std::string line; std::getline(file, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (Trim(line).empty() || line.find("Name,Address") != std::string::npos) continue;
                const TQsoOnMap qso(line, balloon.WantsLink(), balloon.LinkLabel(), balloon.LinkAddress());
                if (qso.HasPosition) out << qso;
            }
        }
    } else if (v.FolderChoice == 1) {
        for (const auto& county : counties.Counties) {
            if (balloon.WantsLink()) county->SetLinkOnAll(true, balloon.LinkLabel(), balloon.LinkAddress());
            if (county->HasQsos()) out << *county;
        }
    } else if (v.FolderChoice == 2) {
        ShowMessage("This feature is not yet implemented");
    }
    cfw::KmlDocumentEnd(out);
}

bool WriteStreamedFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        write(out);
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (!RenameFileTo(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string LogOnMapSchemeText(const TLogOnMapScheme& s)
{
    TSettingsWriter w;
    w.Add("GPSFILE", s.GpsFile);
    w.AddInt("RGOVERLAY", s.Overlay);
    w.AddBool("WANTS_SHOW_KML", s.ShowKml);
    w.Add("TRANS_LEVEL", s.TransLevel);
    w.Add("LINE_COLOR", SchemeColorText(s.LineColor));
    for (size_t i = 0; i < s.ClassColors.size(); ++i)
        w.Add("OVERLAY_COLOR_" + std::to_string(i), SchemeColorText(s.ClassColors[i]));
    w.Add("QSO_BALLOON_BGCOLOR", SchemeColorText(s.BalloonBackground));
    w.Add("QSO_BALLOON_TXCOLOR", SchemeColorText(s.BalloonText));
    w.AddInt("FOLDER_OPTION", s.Folder);
    w.AddBool("WANTS_LINK", s.WantsLink);
    w.Add("LINK", s.Link);
    w.Add("LINKURL", s.LinkUrl);
    return w.Text();
}

std::optional<std::string> FirstValueOfKey(const std::vector<std::string>& lines, std::string_view key)
{
    for (const std::string& line : lines) {
        std::string k, value;
        if (TSettingsFile::SplitLine(line, k, value) && SameText(Trim(k), key)) return value;
    }
    return std::nullopt;
}

std::optional<int> NumberInRange(const std::string& text, int lowest, int highest)
{
    const std::string trimmed = Trim(text);
    int value = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace vindle
