#include "roamer/sim/Thinning.h"

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "roamer/gps/Gpslib.h"

namespace roamer {

namespace {
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
}  // namespace

bool ThinRecording(const std::string& source, const std::string& destination, const std::string& spacingText,
                   const std::string& description) {
    std::ofstream out;
    if (!destination.empty()) out.open(NormalizePath(destination), std::ios::binary | std::ios::trunc);
    if (destination.empty() || !out) {
        ShowMessage("Please specify a file to save results to");
        return false;
    }
    std::ifstream in;
    if (!source.empty()) in.open(NormalizePath(source), std::ios::binary);
    if (source.empty() || !in) {
        ShowMessage("ERROR:Can not access the source file");
        return false;
    }
    const std::string spacing = spacingText.substr(0, 14);
    out << description.substr(0, 100) << '\n' << "Minimum miles between retained points = " << spacing << '\n';
    const bool retainAll = spacing.empty() || spacing.find("Retain") != std::string::npos;
    std::string reference = "0.0,0.0";
    std::string point;
    for (std::string line; NextLine(in, line);) {
        if (line.find("$GPGGA") == std::string::npos && line.find("$GPRMC") == std::string::npos) continue;
        if (!NmeaToPointText(line, point) || point.empty()) continue;
        if (!retainAll) {
            if (!PointsAtLeastMilesApart(reference, point, spacing)) continue;
            reference = point;
        }
        out << point << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}

bool ViewSourceLines(const std::string& source, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in;
    if (!source.empty()) in.open(NormalizePath(source), std::ios::binary);
    if (source.empty() || !in) {
        ShowMessage("ERROR:Can not access the source file");
        return false;
    }
    for (std::string line; lines.size() < 100 && NextLine(in, line);) lines.push_back(line);
    return true;
}

bool ViewPlaybackLines(const std::string& file, TSentenceType type, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in;
    if (!file.empty()) in.open(NormalizePath(file), std::ios::binary);
    if (file.empty() || !in) {
        ShowMessage("Invalid or non-existent file name");
        return false;
    }
    for (std::string line; lines.size() < 100 && NextLine(in, line);) {
        const bool gga = line.find("GPGGA") != std::string::npos, rmc = line.find("GPRMC") != std::string::npos;
        bool show = false;
        switch (type) {
            case TSentenceType::All: show = line.find("$GP") != std::string::npos; break;
            case TSentenceType::GgaOnly: show = gga; break;
            case TSentenceType::RmcOnly: show = rmc; break;
            case TSentenceType::GgaAndRmc: show = gga || rmc; break;
        }
        if (show) lines.push_back(line);
    }
    return true;
}

}  // namespace roamer
