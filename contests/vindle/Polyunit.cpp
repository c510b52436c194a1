// The module's county outlines, their pool and writers (see Polyunit.h).
#include "contests/vindle/Polyunit.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "contestframework/Geodesy.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

// Wraps county outlines loaded from polygon files, keeps the ones in use in a pool, and writes
// outlines and grid squares as KML placemarks. The pool functions come in two forms: one drops
// outlines that leave the pool, the other parks them by county code so they can return without
// another load. Parked outlines are not reprojected with the pool. The flag below is shared by the
// whole module and makes loads and prunes append to an activity log in the polygon directory.
bool g_trace = false;

// Cuts text to at most n bytes, so a limit of 6 turns "EM79abcd" into "EM79ab". Shorter text
// passes unchanged, since substr limits the length itself.
std::string Bounded(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

void Trace(const std::string& polygonDirectory, const std::string& text)
{
    // Silent when tracing is off or no directory is known, so callers may call it without checking
    // either.
    if (!g_trace || polygonDirectory.empty()) return;
    AppendLine(NormalizePath(polygonDirectory + "/VertexLoadActivity.txt"),
               FormatDateTime("hh:nn:ss dd-mmm-yy ", NowLocal()) + text);
}

// A plain function with the parameter list the bounding ball expects, so that the ball measures in
// the same miles as the rest of the module.
long double ModuleDistance(long double lat1, long double lon1, long double lat2, long double lon2)
{
    return cfw::GreatCircleMiles(lat1, lon1, lat2, lon2);
}

}  // namespace

// ---- the outline

TCountyPolygon::TCountyPolygon(std::string_view abbreviation, const std::string& polygonDirectory)
    : TCountyPolygon(abbreviation, polygonDirectory, false)
{
    // The delegated constructor has already loaded the outline, so its ball and reference can be
    // read here. Loads made through the three-argument constructor are not logged.
    if (!IsLoaded() || !g_trace) return;
    const polygons::TBoundingBall& ball = outline_.Ball;
    std::ostringstream line;
    // The classic locale keeps the decimal point and leaves out digit grouping whatever the user's
    // settings, so the commas in the line separate fields only.
    line.imbue(std::locale::classic());
    line << "Loading " << outline_.Code << " polygon. BallLong=" << static_cast<double>(ball.GetLongitude())
         << ", BallLat=" << static_cast<double>(ball.GetLatitude())
         << ", Radius=" << static_cast<double>(ball.GetOuterRadius())
         << ", RefLong=" << static_cast<double>(outline_.Reference.GetRefLongitude())
         << ", RefLat=" << static_cast<double>(outline_.Reference.GetRefLatitude());
    Trace(polygonDirectory, line.str());
}

TCountyPolygon::TCountyPolygon(std::string_view abbreviation, const std::string& polygonDirectory, bool ballOnly)
    : ballOnly_(ballOnly)
{
    outline_.Load(abbreviation, polygonDirectory, ballOnly);
}

void TCountyPolygon::SetCountyName(std::string_view text) { countyName_ = Bounded(text, kNameLength); }
void TCountyPolygon::SetPlacemarkName(std::string_view text) { placemarkName_ = Bounded(text, kPlacemarkNameLength); }
void TCountyPolygon::SetDescription(std::string_view text) { description_ = Bounded(text, kDescriptionLength); }
void TCountyPolygon::SetSnippet(std::string_view text) { snippet_ = Bounded(text, kDescriptionLength); }
void TCountyPolygon::SetStyleUrl(std::string_view text) { styleUrl_ = Bounded(text, kStyleUrlLength); }
// Both texts go together because WritePlacemarks tests only the description and then writes the
// snippet with it.
void TCountyPolygon::ClearDescription()
{
    description_.clear();
    snippet_.clear();
}

int TCountyPolygon::GetOuterRadius() const
{
    // Rounds up so the whole number still covers the ball: 12.2 gives 13. An outline that failed
    // to load answers 0.
    return IsLoaded() ? static_cast<int>(std::ceil(outline_.Ball.GetOuterRadius())) : 0;
}

bool TCountyPolygon::IsWithinBoundingBall(long double lat, long double lon, float& distance)
{
    // Without a loaded outline, distance is not written, so the caller must give it a value first.
    if (!IsLoaded()) return false;
    return outline_.Ball.Contains(lat, lon, ModuleDistance, distance);
}

bool TCountyPolygon::ContainsPoint(long double lat, long double lon) const
{
    return outline_.ContainsPoint(lat, lon);
}

void TCountyPolygon::Project(long double lat, long double lon, long double& x, long double& y) const
{
    outline_.Reference.Project(lat, lon, polygons::PlaneFileProjection, x, y);
}

bool TCountyPolygon::ReferenceFartherThan(long double lat, long double lon, float threshold) const
{
    const polygons::TVertex& reference = outline_.Reference;
    const float d =
        static_cast<float>(cfw::GreatCircleMiles(lat, lon, reference.GetRefLatitude(), reference.GetRefLongitude()));
    // The comparison is strict: a reference exactly at the threshold does not count as farther.
    return d > threshold;
}

bool TCountyPolygon::Reproject(long double refLat, long double refLon)
{
    outline_.ReprojectAbout(refLat, refLon);
    return true;
}

void TCountyPolygon::SplitIntoSubPolygons() { outline_.Split(); }

// Gives name, code, latitude and longitude with eight decimals, for example
// "Adams,ADAM,39.50000000,-83.25000000". The classic locale keeps decimal commas from breaking the
// comma-separated fields.
std::string TCountyPolygon::FormatCenterLine() const
{
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << std::fixed << std::setprecision(8) << countyName_ << "," << outline_.Code << ","
         << static_cast<double>(GetCenterLatitude()) << "," << static_cast<double>(GetCenterLongitude());
    return line.str();
}

// Turns the longitude/latitude file into one placemark per ring. A separator line starts a
// placemark, the first vertex after it opens the polygon, and a repeat of that vertex closes it.
// For separator, A, B, C, A, separator this writes one closed ring, and the last separator adds
// nothing. It returns false, with nothing written, if the file cannot be read.
bool TCountyPolygon::WritePlacemarks(std::ostream& out) const
{
    std::vector<std::string> lines;
    if (!polygons::ReadTextLines(outline_.LonLatPath, lines)) return false;
    while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
    const std::string defaultName = countyName_ + "=" + outline_.Code;
    int ringNumber = 1;
    bool open = false;
    std::string first;
    auto closeRing = [&] {
        out << "        </coordinates>\n      </LinearRing>\n    </outerBoundaryIs>\n  </Polygon>\n</Placemark>\n";
        open = false;
    };
    // A ring whose last vertex does not repeat its first is closed with it, so the document stays whole.
    auto finishOpenRing = [&] {
        if (!open) return;
        out << "      " << first << "\n";
        closeRing();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (line.empty() || line.find("COUNTY=") != std::string::npos ||
            line.find(polygons::kLonLatHeader) != std::string::npos)
            continue;
        // A separator both ends the ring before it and starts the next placemark, so an open ring
        // has to be finished before new tags are written.
        if (line.find("0.0,0.0") != std::string::npos) {
            finishOpenRing();
            // A separator on the last line has no ring after it, and a placemark here would stay
            // empty and unclosed. Trailing blank lines were removed above so that this test can
            // recognise it.
            if (i + 1 == lines.size()) continue;
            out << "<Placemark>\n";
            // A placemark name is written as it stands, without a name element around it, so
            // SetPlacemarkName must be given complete markup. The default name is wrapped here and
            // numbered by ring: "Adams=ADAM 1", then "Adams=ADAM 2".
            if (!placemarkName_.empty())
                out << placemarkName_ << "\n";
            else
                out << "  <name>" << defaultName << " " << ringNumber << "</name>\n";
            // The description is also written unwrapped, and the snippet appears only when there
            // is a description.
            if (!description_.empty())
                out << "<Snippet maxLines=\"10\">" << snippet_ << "</Snippet>\n" << description_ << "\n";
            out << "  <visibility>0</visibility>\n  <styleUrl>" << styleUrl_ << "</styleUrl>\n";
            ++ringNumber;
            continue;
        }
        if (!open) {
            out << "  <Polygon>\n    <extrude>0</extrude>\n    <altitudeMode>clampToGround</altitudeMode>\n"
                   "    <outerBoundaryIs>\n      <LinearRing>\n        <coordinates>\n";
            first = line.substr(0, 50);
            open = true;
            out << "      " << line << "\n";
            continue;
        }
        out << "      " << line << "\n";
        if (SameText(line, first)) closeRing();
    }
    finishOpenRing();
    out.flush();
    return true;
}

// Drops the result of WritePlacemarks, so an unreadable outline file simply adds nothing to the
// stream. Callers that need to know should call the method directly.
std::ostream& operator<<(std::ostream& out, const TCountyPolygon& county)
{
    county.WritePlacemarks(out);
    return out;
}

// ---- the pool

bool SameAbbreviation(std::string_view a, std::string_view b) { return polygons::SameCountyCode(a, b); }

// The code is cut to the county code length before comparing, so a longer text still matches on
// its leading part. The answer is -1 when the county is not in the pool.
int IndexOfCountyInPool(const TCountyPolygonPool& pool, std::string_view abbreviation)
{
    const std::string_view code = abbreviation.substr(0, polygons::kCountyCodeLength);
    for (size_t i = 0; i < pool.size(); ++i)
        if (SameAbbreviation(pool[i]->GetAbbreviation(), code)) return static_cast<int>(i);
    return -1;
}

bool PoolContainsCounty(const TCountyPolygonPool& pool, std::string_view abbreviation)
{
    return IndexOfCountyInPool(pool, abbreviation) >= 0;
}

// Leaves the pool unchanged when the county is already there or its outline fails to load, so the
// pool holds only loaded outlines and each county once.
void AddCountyPolygonToPool(TCountyPolygonPool& pool, std::string_view abbreviation, const std::string& polygonDirectory)
{
    if (PoolContainsCounty(pool, abbreviation)) return;
    auto county = std::make_unique<TCountyPolygon>(abbreviation, polygonDirectory);
    if (county->IsLoaded()) pool.push_back(std::move(county));
}

void PruneCountyPolygonPool(TCountyPolygonPool& pool, const std::vector<std::string>& keep,
                            const std::string& polygonDirectory)
{
    // The codes are collected first and erased afterwards, because erasing inside the range loop
    // would invalidate its iterators. Outlines removed by this form are destroyed, and needing one
    // again means another load.
    std::vector<std::string> leaving;
    for (const auto& county : pool) {
        bool kept = false;
        for (const std::string& k : keep) kept = kept || SameAbbreviation(county->GetAbbreviation(), k);
        if (!kept) leaving.push_back(county->GetAbbreviation());
    }
    for (const std::string& abbreviation : leaving) {
        const int index = IndexOfCountyInPool(pool, abbreviation);
        if (index >= 0) pool.erase(pool.begin() + index);
    }
    if (!g_trace) return;
    std::string line = "Pool contains:";
    for (const auto& county : pool) line += "," + county->GetAbbreviation();
    Trace(polygonDirectory, line);
}

namespace {
// Cutting, trimming and upper-casing give one key per county, so the spelling used when parking
// and when looking up may differ in case or outer blanks.
std::string ParkingKey(std::string_view abbreviation)
{
    return UpperCase(Trim(abbreviation.substr(0, polygons::kCountyCodeLength)));
}
}  // namespace

// Looks in the pool, then among the parked outlines, and loads from disk last. A fresh load is
// parked, not pooled, so asking for a county does not change the pool. A failed load returns
// nullptr and is not remembered, so the next call tries again. The pool or the parking map keeps
// ownership of the result.
TCountyPolygon* FindOrLoadCountyPolygon(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                                        std::string_view abbreviation, const std::string& polygonDirectory)
{
    const int index = IndexOfCountyInPool(pool, abbreviation);
    if (index >= 0) return pool[static_cast<size_t>(index)].get();
    const std::string key = ParkingKey(abbreviation);
    const auto found = parked.find(key);
    if (found != parked.end()) return found->second.get();
    auto county = std::make_unique<TCountyPolygon>(abbreviation, polygonDirectory);
    if (!county->IsLoaded()) return nullptr;
    return parked.emplace(key, std::move(county)).first->second.get();
}

TCountyPolygon* AddCountyPolygonToPool(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                                       std::string_view abbreviation, const std::string& polygonDirectory)
{
    const int index = IndexOfCountyInPool(pool, abbreviation);
    if (index >= 0) return pool[static_cast<size_t>(index)].get();
    // The county is not in the pool at this point, so a result other than nullptr must be parked.
    // That is why the find below can be used without comparing it to end.
    if (FindOrLoadCountyPolygon(pool, parked, abbreviation, polygonDirectory) == nullptr) return nullptr;
    const auto found = parked.find(ParkingKey(abbreviation));
    // Ownership moves to the pool before the emptied parking entry is erased. The outline object
    // itself stays where it is, so pointers handed out earlier remain valid.
    pool.push_back(std::move(found->second));
    parked.erase(found);
    return pool.back().get();
}

// Moves outlines that are not in keep from the pool to the parking map instead of destroying them.
// An outline already parked under the same key is replaced.
void PruneCountyPolygonPool(TCountyPolygonPool& pool, TParkedCountyPolygons& parked,
                            const std::vector<std::string>& keep, const std::string& polygonDirectory)
{
    // The index advances only past a kept outline, because erasing shifts the next one into its
    // place. With A, B, C in the pool and A and C kept, B leaves index 1 and C is tested there
    // next.
    for (size_t i = 0; i < pool.size();) {
        bool kept = false;
        for (const std::string& k : keep) kept = kept || SameAbbreviation(pool[i]->GetAbbreviation(), k);
        if (kept) {
            ++i;
            continue;
        }
        std::string key = ParkingKey(pool[i]->GetAbbreviation());
        parked[std::move(key)] = std::move(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!g_trace) return;
    std::string line = "Pool contains:";
    for (const auto& county : pool) line += "," + county->GetAbbreviation();
    Trace(polygonDirectory, line);
}

// One outline whose reference lies too far from the position is enough to answer true. An empty
// pool answers false.
bool PoolNeedsReprojection(const TCountyPolygonPool& pool, float threshold, long double lat, long double lon)
{
    for (const auto& county : pool)
        if (county->ReferenceFartherThan(lat, lon, threshold)) return true;
    return false;
}

// Gives all pooled outlines the same new reference point. False means only that the pool was empty
// and nothing was done.
bool ReprojectCountyPolygonPool(TCountyPolygonPool& pool, long double lat, long double lon)
{
    if (pool.empty()) return false;
    for (auto& county : pool) county->Reproject(lat, lon);
    return true;
}

// Loads the county with the ball-only option, since the ball is all that is needed here. A
// distance of 30 with a ball radius of 12.5 records 17.5, and a distance of 5 records -7.5, so a
// negative value means inside the ball.
void MeasureDistanceBeyondBall(polygons::TDistanceRecord& record, float lat, float lon,
                               const std::string& polygonDirectory)
{
    TCountyPolygon county(record.GetCountyCode(), polygonDirectory, true);
    // Must start at 0, because IsWithinBoundingBall leaves it alone when the outline did not load.
    float d = 0;
    county.IsWithinBoundingBall(lat, lon, d);
    record.SetDistance(static_cast<float>(d - county.GetBallRadius()));
}

// Copies the lines without the ring separators, so several rings run together in the copy. The
// text is collected completely before the write, and a source that cannot be read leaves the
// destination untouched.
bool CopyWithoutSeparators(const std::string& source, const std::string& destination)
{
    std::vector<std::string> lines;
    if (!polygons::ReadTextLines(polygons::ExistingFile(source), lines)) return false;
    std::string text;
    for (const std::string& line : lines)
        if (line.find("0.0,0.0") == std::string::npos) text += line + "\n";
    return WriteFileAtomic(destination, text);
}

// Switches tracing on or off and empties the log in both cases when a directory is given, so a log
// to be kept must be copied before tracing is turned off.
void StartVertexLoadTrace(bool on, const std::string& polygonDirectory)
{
    g_trace = on;
    if (!polygonDirectory.empty()) WriteFileAtomic(NormalizePath(polygonDirectory + "/VertexLoadActivity.txt"), "");
}

bool VertexLoadTraceOn() { return g_trace; }

// ---- grid squares

TGridPolygon::TGridPolygon(std::string_view gridName) : gridName_(Bounded(gridName, 6)) {}
void TGridPolygon::SetPlacemarkName(std::string_view text) { placemarkName_ = Bounded(text, 100); }
void TGridPolygon::SetStyleUrl(std::string_view text) { styleUrl_ = Bounded(text, 24); }

// Writes one closed placemark for the square. As with the counties, a set placemark name must
// bring its own markup, while the grid name is wrapped in a name element. The corner lines go out
// in the order GridSquareOutline returns them, and no closing vertex is added here.
std::ostream& operator<<(std::ostream& out, const TGridPolygon& grid)
{
    out << "<Placemark>\n";
    if (!grid.placemarkName_.empty())
        out << grid.placemarkName_ << "\n";
    else
        out << "  <name>" << grid.gridName_ << "</name>\n";
    out << "  <visibility>0</visibility>\n  <styleUrl>" << grid.styleUrl_ << "</styleUrl>\n"
        << "  <Polygon>\n    <extrude>0</extrude>\n    <altitudeMode>clampToGround</altitudeMode>\n"
           "    <outerBoundaryIs>\n      <LinearRing>\n        <coordinates>\n";
    TStringList corners;
    cfw::GridSquareOutline(corners, grid.gridName_);
    for (const std::string& corner : corners) out << corner << "\n";
    out << "        </coordinates>\n      </LinearRing>\n    </outerBoundaryIs>\n  </Polygon>\n</Placemark>\n";
    out.flush();
    return out;
}

}  // namespace vindle
