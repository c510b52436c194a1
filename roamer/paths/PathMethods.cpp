/*
 * Reads the first tessellated line string of a KML file and uses it in one of two ways. For
 * analysis, the path object does its work while being constructed: it adds up distances along the
 * vertices, loads the waypoints and relates them to the path, and later prints what it holds. For
 * a trip, the refiner breaks long segments into short steps and writes a file of latitude,
 * longitude and cumulative miles, which is then read back to produce timed $GPGGA and $GPRMC
 * pairs. That file links the two trip steps, so refining must come first.
 */
#include "roamer/paths/PathMethods.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "roamer/paths/Utilities.h"

namespace roamer {

namespace {
constexpr const char* kNoVertices = "ERROR:No vertices were found in the specified file";

// Files are opened in binary mode, so a carriage return at the line end has to be removed here.
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> CommaFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(',', start);
        fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

std::string OpenPath(const std::string& file) {
    return file.empty() ? std::string() : FindFileCaseInsensitive(NormalizePath(file));
}

// Six significant digits in general notation, as a stream writes a number unless told otherwise.
std::string General(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// ---- KML

bool ReadKmlTuples(const std::string& file, std::vector<TKmlTuple>& tuples) {
    // Tuples stay as text so the refiner can copy the source digits unchanged. True means the file
    // opened; it may hold no tuples, which callers test for themselves.
    tuples.clear();
    const std::string found = OpenPath(file);
    std::ifstream in(found, std::ios::binary);
    if (found.empty() || !in) return false;
    bool lineString = false, coordinates = false;
    for (std::string line; NextLine(in, line);) {
        if (!coordinates) {
            // Coordinates are ignored until a closing tessellate tag has been seen, which skips
            // those of, say, placemark points standing earlier in the file. That tag and the
            // coordinates tag may share a line.
            if (line.find("/tessellate>") != std::string::npos) lineString = true;
            if (!lineString) continue;
            const size_t open = line.find("<coordinates>");
            if (open == std::string::npos) continue;
            coordinates = true;
            line.erase(0, open + 13);  // tuples may follow the tag on its own line
        }
        const size_t close = line.find("</coordinates>");
        const bool last = close != std::string::npos;
        if (last) line.erase(close);
        if (line.find('<') == std::string::npos) {
            for (const std::string& word : Words(line)) {
                std::vector<std::string> f = CommaFields(word);
                // KML writes longitude first: "-97.7,30.2,0" gives longitude -97.7 and latitude
                // 30.2, and the altitude is ignored. Words without two filled fields are skipped.
                if (f.size() < 2 || Trim(f[0]).empty() || Trim(f[1]).empty()) continue;
                tuples.push_back({Trim(f[0]), Trim(f[1])});
            }
        }
        if (last) break;
    }
    return true;
}

// ---- path records

float TPathVertex::MilesTo(const TPathVertex& other) const {
    return static_cast<float>(GreatCircleMiles(Latitude, Longitude, other.Latitude, other.Longitude));
}

TPathWaypoint::TPathWaypoint(const std::string& line) {
    std::vector<std::string> w = Words(line);
    // A line with fewer than three words keeps the defaults, but TPath still lists it, so a blank
    // line also takes a row in the results.
    if (w.size() < 3) return;
    Description = w[0].substr(0, 30);
    Latitude = std::strtold(w[1].c_str(), nullptr);
    Longitude = std::strtold(w[2].c_str(), nullptr);
}

TPathCrossing::TPathCrossing(const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.size() < 4) return;
    Description = w[0].substr(0, 13);
    const size_t dash = w[0].find('-');
    // With no dash, find gives npos and the min takes the first six characters. "TRAVIS-HAYS" has
    // its dash at index 6 and gives "TRAVIS" and "HAYS".
    FromCounty = w[0].substr(0, std::min<size_t>(dash, 6));
    if (dash != std::string::npos) ToCounty = w[0].substr(dash + 1, 6);
    Highway = w[1].substr(0, 10);
    Latitude = std::strtold(w[2].c_str(), nullptr);
    Longitude = std::strtold(w[3].c_str(), nullptr);
}

std::ostream& operator<<(std::ostream& out, const TPathVertex& v) {
    return out << v.Longitude << "," << v.Latitude << "," << v.DistFromStart;
}

std::ostream& operator<<(std::ostream& out, const TPathWaypoint& w) {
    return out << w.Description << "," << static_cast<double>(w.Latitude) << "," << static_cast<double>(w.Longitude)
               << "," << w.DistToCP << "," << w.CPIndex << "," << w.DistFromStart << "," << w.MaxBearingDiff << ","
               << w.PrevPathPoint;
}

// ---- the path

TPath::TPath(const std::string& pathFile, const std::string& waypointFile, const std::string& crossingFile) {
    std::vector<TKmlTuple> tuples;
    readable_ = ReadKmlTuples(pathFile.substr(0, 260), tuples);
    if (!readable_) return;
    for (const TKmlTuple& t : tuples)
        vertices_.push_back({static_cast<float>(std::atof(t.Latitude.c_str())),
                             static_cast<float>(std::atof(t.Longitude.c_str())), 0.0f});
    for (size_t i = 1; i < vertices_.size(); ++i) {
        const float d = vertices_[i].MilesTo(vertices_[i - 1]);
        // The distance builds on the vertex before, so the pass must run from the front; the last
        // vertex then holds the length of the whole path.
        vertices_[i].DistFromStart = d + vertices_[i - 1].DistFromStart;
        if (d > maxSegment_) maxSegment_ = d;
        if (d < minSegment_) minSegment_ = d;
    }
    // A path of n vertices has n - 1 segments: three vertices over 1.2 miles average 0.6. The test
    // avoids dividing by zero for a single vertex.
    if (vertices_.size() > 1) avgSegment_ = vertices_.back().DistFromStart / static_cast<float>(vertices_.size() - 1);

    if (std::ifstream in{OpenPath(waypointFile.substr(0, 260)), std::ios::binary}; in && !waypointFile.empty()) {
        hasWaypoints_ = true;
        for (std::string line; NextLine(in, line);) waypoints_.emplace_back(line);
    }
    if (std::ifstream in{OpenPath(crossingFile.substr(0, 260)), std::ios::binary}; in && !crossingFile.empty())
        for (std::string line; NextLine(in, line);) crossings_.emplace_back(line);
    LocateWaypoints();
}

void TPath::ClosestVertex(long double latitude, long double longitude, float& miles, int& index,
                          float& fromStart) const {
    // One hundred miles is the search limit: a waypoint with no vertex nearer than that keeps 100,
    // index 0 and distance 0. On a tie the earlier vertex stays, as the test is strict. Distances
    // are to vertices, not to the line between them.
    miles = 100.0f;
    index = 0;
    fromStart = 0;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const float d = static_cast<float>(
            GreatCircleMiles(vertices_[i].Latitude, vertices_[i].Longitude, latitude, longitude));
        if (d < miles) {
            miles = d;
            index = static_cast<int>(i);
            fromStart = vertices_[i].DistFromStart;
        }
    }
}

// Looks from the given point at neighbouring vertices in pairs and keeps the largest change of
// bearing. A point right beside a segment sees its ends in nearly opposite directions, close to
// 180 degrees, so a large sweep marks a segment passing near it even when both vertices are far
// away. index is the earlier vertex of that pair, and a path of fewer than two vertices leaves
// both results 0.
void TPath::MaxBearingSweep(long double latitude, long double longitude, float& largest, int& index) const {
    largest = 0;
    index = 0;
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
        const long double b1 = InitialBearing(latitude, longitude, vertices_[i].Latitude, vertices_[i].Longitude);
        const long double b2 =
            InitialBearing(latitude, longitude, vertices_[i + 1].Latitude, vertices_[i + 1].Longitude);
        float x = static_cast<float>(std::fabs(b1 - b2));
        // Folds the difference into 0 to 180, since bearings wrap at north: 350 and 10 differ by
        // 340, which becomes 20.
        if (x > 360.0f) x -= 360.0f;
        else if (x > 180.0f) x = 360.0f - x;
        if (x > largest) {
            largest = x;
            index = static_cast<int>(i);
        }
    }
}

void TPath::LocateWaypoints() {
    for (TPathWaypoint& w : waypoints_) {
        ClosestVertex(w.Latitude, w.Longitude, w.DistToCP, w.CPIndex, w.DistFromStart);
        MaxBearingSweep(w.Latitude, w.Longitude, w.MaxBearingDiff, w.PrevPathPoint);
    }
}

bool TPath::WriteResults(const std::string& outputFile) const {
    std::ofstream out;
    if (!outputFile.empty()) out.open(NormalizePath(outputFile), std::ios::binary | std::ios::trunc);
    if (outputFile.empty() || !out) return false;
    out << "MinSegmentLength=" << minSegment_ << '\n'
        << "MaxSegmentLength=" << maxSegment_ << '\n'
        << "AvgSegmentLength=" << avgSegment_ << '\n'
        << "Longitude, Latitude, Distance From Start\n";
    for (size_t i = 0; i < vertices_.size(); ++i) out << i << "," << vertices_[i] << '\n';
    out << "\n\n";
    if (hasWaypoints_) {
        out << "Closest path points to waypoints follow:\n"
            << "Desc,WPLat,WPLon,DistToCP,CPIndex,DistFromStart,MaxBearingDiff,PrevPathPoint\n\n";
        for (const TPathWaypoint& w : waypoints_) out << w << '\n';
    } else {
        out << "No path waypoints were defined\n";
    }
    // Closing first flushes the buffer, so a write that fails late, as on a full disk, still turns
    // the result false.
    out.close();
    return static_cast<bool>(out);
}

bool PerformPathCalculation(const std::string& pathFile, const std::string& waypointFile,
                            const std::string& crossingFile, const std::string& outputFile) {
    if (pathFile.empty() || OpenPath(pathFile).empty()) {
        ShowMessage("ERROR:Path file does not exist");
        return false;
    }
    TPath path(pathFile, waypointFile, crossingFile);
    if (!path.Readable() || path.Vertices().empty()) {
        ShowMessage(kNoVertices);
        return false;
    }
    return path.WriteResults(outputFile);
}

std::string ModifyMapLink(const std::string& link) {
    std::string out = link;
    const size_t at = out.find("output=nl");
    if (at == std::string::npos) return "output=kml" + out;
    return out.replace(at, 9, "output=kml");
}

// ---- refinement

TPathRefiner::TPathRefiner(const std::string& pathFile, const std::string& refinedFile)
    : pathFile_(pathFile.substr(0, 260)), refinedFile_(refinedFile.substr(0, 260)) {}

float TPathRefiner::StepMiles() const {
    return static_cast<float>(GreatCircleMiles(last_.Latitude, last_.Longitude, current_.Latitude, current_.Longitude));
}

bool TPathRefiner::Refine() {
    std::vector<TKmlTuple> tuples;
    if (!ReadKmlTuples(pathFile_, tuples)) {
        ShowMessage("ERROR:Cannot access the path file " + pathFile_);
        return false;
    }
    if (tuples.empty()) {
        ShowMessage(kNoVertices);
        return false;
    }
    // The output is gathered in memory and the file opened at the end, so an unreadable or empty
    // path leaves an earlier refined file as it was.
    std::ostringstream out;
    last_ = {static_cast<float>(std::atof(tuples[0].Latitude.c_str())),
             static_cast<float>(std::atof(tuples[0].Longitude.c_str())), 0.0f};
    out << tuples[0].Latitude << "," << tuples[0].Longitude << ",0.0\n";
    double cumulative = 0;
    float writtenLat = last_.Latitude, writtenLon = last_.Longitude;
    for (size_t i = 1; i < tuples.size(); ++i) {
        current_ = {static_cast<float>(std::atof(tuples[i].Latitude.c_str())),
                    static_cast<float>(std::atof(tuples[i].Longitude.c_str())), 0.0f};
        const float d = StepMiles();
        // A point within 0.001 mile, about 5 feet, is dropped without moving last_. Further small
        // steps are thus measured from the last kept point and add up until one passes the limit.
        if (d <= 0.001f) continue;
        // Up to half a mile the point is copied with its source digits, while points made by the
        // split below are rounded to six significant digits, so -97.743061 would be written as
        // -97.7431.
        if (d <= 0.5f) {
            cumulative += static_cast<double>(GreatCircleMiles(writtenLat, writtenLon, current_.Latitude, current_.Longitude));
            out << tuples[i].Latitude << "," << tuples[i].Longitude << "," << General(cumulative) << '\n';
            last_ = current_;
            writtenLat = current_.Latitude;
            writtenLon = current_.Longitude;
            continue;
        }
        // n must be at least 1, as it divides below. From latitude 30.00 to 30.04 with n = 4 the
        // step is 0.01, and the points are 30.01, 30.02, 30.03 and 30.04; the start was written
        // already.
        const int n = SegmentStepCount(d);
        float stepLat = std::fabs(current_.Latitude - last_.Latitude) / static_cast<float>(n);
        float stepLon = std::fabs(current_.Longitude - last_.Longitude) / static_cast<float>(n);
        if (last_.Latitude > current_.Latitude) stepLat = -stepLat;
        if (last_.Longitude > current_.Longitude) stepLon = -stepLon;
        float lat = last_.Latitude, lon = last_.Longitude;
        for (int k = 0; k < n; ++k) {
            lat += stepLat;
            lon += stepLon;
            cumulative += static_cast<double>(GreatCircleMiles(writtenLat, writtenLon, lat, lon));
            out << General(lat) << "," << General(lon) << "," << General(cumulative) << '\n';
            writtenLat = lat;
            writtenLon = lon;
        }
        // Carries on from the position reached by adding steps, which float rounding may leave
        // slightly off current_, so the next segment starts at the point last written.
        last_ = {lat, lon, 0.0f};
    }
    std::ofstream file;
    if (!refinedFile_.empty()) file.open(NormalizePath(refinedFile_), std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (refinedFile_.empty() || !file) {
        ShowMessage("ERROR:Cannot write the refined path file " + refinedFile_);
        return false;
    }
    return true;
}

// ---- the timed track

bool WriteTripSentences(const std::string& refinedFile, const std::string& gpsFile, const TTripSettings& settings) {
    const std::string found = OpenPath(refinedFile);
    std::ifstream in(found, std::ios::binary);
    if (found.empty() || !in) return false;
    std::ofstream out;
    if (!gpsFile.empty()) out.open(NormalizePath(gpsFile), std::ios::binary | std::ios::trunc);
    if (gpsFile.empty() || !out) {
        ShowMessage("ERROR:Cannot write the GPS output file " + gpsFile);
        return false;
    }
    const std::string& date = settings.StartDate;
    // The date is cut at fixed places: "05-mar-2024" gives 05, mar and 2024. The size tests keep
    // substr from throwing on a shorter date.
    const int day = std::atoi(date.substr(0, 2).c_str());
    const int month = MonthNumber(date.size() > 3 ? date.substr(3, 3) : "");
    const int year = std::atoi(date.size() > 7 ? date.substr(7, 4).c_str() : "0");
    TDateTime startDay = 0;
    if (!TryEncodeDate(year, month, day, startDay)) startDay = 0;
    const int64_t period = settings.PeriodSeconds > 0 ? settings.PeriodSeconds : 10;
    // The first path point takes the slot one period after the start hour but is not written, as a
    // bearing needs a previous point. With hour 14 and a period of 10 the first pair is therefore
    // stamped 140020.
    int64_t seconds = std::atoi(settings.StartHour.substr(0, 2).c_str()) * 3600LL + period;
    char speed[32];
    // Converts miles per hour to knots, the unit of $GPRMC: 60 gives 52.1. The speed comes from
    // the settings and not from the spacing of the points, so it is the same in the whole file.
    std::snprintf(speed, sizeof speed, "%.1f", settings.SpeedMph * 0.868);

    bool havePrevious = false;
    float prevLat = 0, prevLon = 0;
    for (std::string line; NextLine(in, line);) {
        std::vector<std::string> f = CommaFields(line);
        if (f.size() < 2) continue;
        const float lat = static_cast<float>(std::atof(f[0].c_str()));
        const float lon = static_cast<float>(std::atof(f[1].c_str()));
        if (!havePrevious) {
            prevLat = lat;
            prevLon = lon;
            havePrevious = true;
            continue;
        }
        seconds += period;
        // Passing midnight moves the date on: 86410 seconds are day 1 and 10 seconds, stamped
        // 000010.
        const int64_t dayOffset = seconds / 86400, secondOfDay = seconds % 86400;
        int y = 0, m = 0, d = 0;
        DecodeDate(startDay + static_cast<double>(dayOffset), y, m, d);
        char stamp[16], dmy[16];
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", static_cast<int>(secondOfDay / 3600),
                      static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
        std::snprintf(dmy, sizeof dmy, "%02d%02d%02d", d, m, y % 100);
        const std::string position = NmeaLatitudeText(lat) + "," + NmeaLongitudeText(lon);
        // The text ends in an asterisk so the checksum can be put straight after it, and
        // NmeaChecksum is given the sentence with its $ and * included. Quality 1 here and status
        // A below mark a valid fix.
        const std::string gga = std::string("$GPGGA,") + stamp + "," + position + ",1,5,0.0,0.0,M,0.0,M,,*";
        const std::string rmc = std::string("$GPRMC,") + stamp + ",A," + position + "," + speed + "," +
                                BearingText(lat, lon, prevLat, prevLon) + "," + dmy + ",020.3,E,*";
        out << gga << NmeaChecksum(gga) << '\n' << rmc << NmeaChecksum(rmc) << '\n';
        prevLat = lat;
        prevLon = lon;
    }
    out.close();
    if (!out) {
        ShowMessage("ERROR:Cannot write the GPS output file " + gpsFile);
        return false;
    }
    return true;
}

bool CreateTrip(const std::string& kmlFile, const std::string& refinedFile, const std::string& gpsFile,
                const TTripSettings& settings) {
    TPathRefiner refiner(kmlFile, refinedFile);
    if (!refiner.Refine()) return false;
    return WriteTripSentences(refinedFile, gpsFile, settings);
}

}  // namespace roamer
