// countyxy: writes the plane-coordinate polygon file "<code>_PolyXY.txt" of every "<code>_Poly.txt" in
// a polygon folder (or of the codes named), projected as the state QSO party module projects, about
// the centre of a bounding ball measured with the module's distance.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "contestframework/Geodesy.h"
#include "platform/core/Files.h"
#include "polygons/Polygons.h"

namespace {

// The ball holds every vertex with this much to spare, so that neither program's distance drops a
// point of the outline.
constexpr long double kBallMarginMiles = 0.25L;

struct TLonLat {
    long double Lon, Lat;
    bool Separator;
    std::string Text;
};

std::string Fixed(long double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(6) << value;
    return out.str();
}

bool WritePlaneFile(const std::string& folder, const std::string& code)
{
    std::vector<std::string> lines;
    const std::string source = folder + "/" + code + "_Poly.txt";
    if (!polygons::ReadTextLines(source, lines)) {
        std::cerr << "countyxy: cannot read " << source << "\n";
        return false;
    }
    std::vector<TLonLat> points;
    long double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (const std::string& line : lines) {
        if (line.rfind("COUNTY=", 0) == 0 || line.find(polygons::kLonLatHeader) != std::string::npos) continue;
        if (line.find(',') == std::string::npos) continue;
        // The lon/lat reading of the module: a vertex about (0, 0) keeps its degrees in x and y.
        const polygons::TVertex raw(line, 0, 0, true, nullptr);
        const bool separator = std::fabs(static_cast<double>(raw.GetX())) <= static_cast<double>(polygons::kTextZeroTolerance) &&
                               std::fabs(static_cast<double>(raw.GetY())) <= static_cast<double>(polygons::kTextZeroTolerance);
        points.push_back({raw.GetX(), raw.GetY(), separator, line});
        if (separator) continue;
        west = std::min(west, raw.GetX());
        east = std::max(east, raw.GetX());
        south = std::min(south, raw.GetY());
        north = std::max(north, raw.GetY());
    }
    if (west > east) {
        std::cerr << "countyxy: no vertices in " << source << "\n";
        return false;
    }
    const long double lat = (south + north) / 2, lon = (west + east) / 2;
    long double outer = 0, inner = 1e9;
    for (const TLonLat& p : points) {
        if (p.Separator) continue;
        const long double d = cfw::GreatCircleMiles(p.Lat, p.Lon, lat, lon);
        outer = std::max(outer, d);
        inner = std::min(inner, d);
    }
    std::string text = std::string(polygons::kPlaneHeader) + "\n";
    text += std::string(polygons::kBallKey) + Fixed(lon) + ":" + Fixed(lat) + ":" + Fixed(outer + kBallMarginMiles) +
            ":" + Fixed(std::max(0.0L, inner - kBallMarginMiles)) + "\n";
    text += std::string(polygons::kReferenceKey) + Fixed(lon) + ":" + Fixed(lat) + "\n";
    for (const TLonLat& p : points) {
        if (p.Separator) {
            text += "0.0,0.0\n";
            continue;
        }
        const polygons::TVertex v(p.Text, lat, lon, false, polygons::PlaneFileProjection);
        long double x = v.GetX();
        // A vertex at the reference point itself must not read as a separator.
        if (v.IsSeparator()) x = 2 * polygons::kSeparatorTolerance;
        text += Fixed(x) + "," + Fixed(v.GetY()) + "\n";
    }
    const std::string target = folder + "/" + code + "_PolyXY.txt";
    if (!WriteFileAtomic(target, text)) {
        std::cerr << "countyxy: cannot write " << target << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: countyxy <polygon folder> [county code ...]\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::string> codes(argv + 2, argv + argc);
    if (codes.empty()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            const std::string suffix = "_Poly.txt";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                codes.push_back(name.substr(0, name.size() - suffix.size()));
        }
        std::sort(codes.begin(), codes.end());
    }
    int failed = 0;
    for (const std::string& code : codes)
        if (!WritePlaneFile(folder, code)) ++failed;
    std::cout << "countyxy: " << codes.size() - failed << " plane files written in " << folder << "\n";
    return failed == 0 ? 0 : 1;
}
