// The shared county outline core (see Polygons.h).
#include "polygons/Polygons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace polygons {

namespace {

// Loads county outlines from text files and answers whether a position lies inside one. An outline
// is a flat vertex list in which near-zero points separate rings; it is split into
// TCountySubPolygon objects, whose Finish sorts edges into height bands for quick winding counts.
// Plane coordinates hold only about their reference point, so a position is projected about a
// vertex's reference before the two are compared, and TPointProjector remembers the last such
// projection. TBallCache answers the coarser question from a bounding ball alone. Text gives
// longitude first, while functions take latitude first.
bool Contains(std::string_view line, std::string_view part) { return line.find(part) != std::string_view::npos; }

// The value of a key line: the text after the first "=" up to a next "=".
std::string_view ValueAfterKey(std::string_view line)
{
    const size_t equal = line.find('=');
    if (equal == std::string_view::npos) return {};
    std::string_view value = line.substr(equal + 1);
    // A value without a second "=" is kept whole: "K=1:2" gives "1:2", and "K=1:2=3" gives the
    // same.
    return value.substr(0, value.find('='));
}

bool IsHeader(std::string_view line) { return Contains(line, kLonLatHeader) || Contains(line, kPlaneHeader); }

}  // namespace

// ---- texts

// Files hold six decimals: double precision keeps loading an outline of thousands of vertices quick.
long double NumberOf(std::string_view text)
{
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped first. Text
    // after the number is ignored, and text that holds no number gives 0.
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0L;
}

float FloatOf(std::string_view text) { return static_cast<float>(NumberOf(text)); }

// Empty fields vanish, so "1,,2" split at commas gives two tokens and later fields move up. The
// tokens are views and last only as long as the text.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(separators, i);
        if (start == std::string_view::npos) break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        tokens.push_back(text.substr(start, end - start));
        i = end;
    }
    return tokens;
}

// ---- vertices

TVertex::TVertex(std::string_view line, long double refLat, long double refLon, bool plane, TProjection projection)
    : refLat_(static_cast<double>(refLat)), refLon_(static_cast<double>(refLon))
{
    // The fields point into this local copy, so they are turned into numbers before the
    // constructor ends. A missing field counts as 0.
    const std::string trimmed = Trim(line);
    const auto fields = Tokens(trimmed, ",");
    const long double first = fields.size() > 0 ? NumberOf(fields[0]) : 0.0L;
    const long double second = fields.size() > 1 ? NumberOf(fields[1]) : 0.0L;
    if (plane) {
        x_ = static_cast<double>(first);
        y_ = static_cast<double>(second);
    } else if (std::fabs(static_cast<double>(first)) > static_cast<double>(kTextZeroTolerance) ||
               std::fabs(static_cast<double>(second)) > static_cast<double>(kTextZeroTolerance)) {
        long double x = 0, y = 0;
        // The arguments are swapped because the text holds longitude first. A pair near zero does
        // not come here: it marks a separator and must not be projected into an ordinary point.
        projection(second, first, refLat, refLon, x, y);
        x_ = static_cast<double>(x);
        y_ = static_cast<double>(y);
    }
}

void TVertex::SetValues(long double x, long double y, long double refLat, long double refLon)
{
    x_ = static_cast<double>(x);
    y_ = static_cast<double>(y);
    refLat_ = static_cast<double>(refLat);
    refLon_ = static_cast<double>(refLon);
}

// Tolerances compare in the double precision in which the files are read.
bool TVertex::IsSeparator() const
{
    // Both coordinates must be near zero; a point that lies on just one axis is still an outline
    // point.
    const double tolerance = static_cast<double>(kSeparatorTolerance);
    return std::fabs(static_cast<double>(x_)) <= tolerance && std::fabs(static_cast<double>(y_)) <= tolerance;
}

void TVertex::SetReference(std::string_view text)
{
    // Longitude comes first here too, and a missing part becomes 0.
    const auto fields = Tokens(text, ":");
    refLon_ = fields.size() > 0 ? static_cast<double>(NumberOf(fields[0])) : 0.0;
    refLat_ = fields.size() > 1 ? static_cast<double>(NumberOf(fields[1])) : 0.0;
    x_ = 0;
    y_ = 0;
}

void TVertex::Project(long double lat, long double lon, TProjection projection, long double& x, long double& y) const
{
    projection(lat, lon, refLat_, refLon_, x, y);
}

// Projects the point only when the reference differs from the last one. An outline with one
// reference thus costs one projection, however many edges are tested.
void TPointProjector::About(const TVertex& reference, long double& x, long double& y)
{
    if (!has_ || refLat_ != reference.GetRefLatitude() || refLon_ != reference.GetRefLongitude()) {
        refLat_ = reference.GetRefLatitude();
        refLon_ = reference.GetRefLongitude();
        projection_(lat_, lon_, refLat_, refLon_, x_, y_);
        has_ = true;
    }
    x = x_;
    y = y_;
}

// ---- edges and the winding number

void TVertexPair::Set(const TVertex& first, const TVertex& second)
{
    first_ = first;
    second_ = second;
}

namespace {
// The sign of the cross product: 1 when the point is left of the line from a to b, -1 when right,
// 0 when on it. With a (0,0), b (0,10) and the point (-1,5), d is 10 and the answer 1.
int Side(const TVertex& a, const TVertex& b, long double px, long double py)
{
    const long double d = (b.GetX() - a.GetX()) * (py - a.GetY()) - (px - a.GetX()) * (b.GetY() - a.GetY());
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}
}  // namespace

int TVertexPair::SideOfPoint(long double lat, long double lon, TProjection projection) const
{
    TPointProjector point(lat, lon, projection);
    return SideOfPoint(point);
}

// The point is projected about the first vertex's reference, so both vertices should share it.
int TVertexPair::SideOfPoint(TPointProjector& point) const
{
    long double px = 0, py = 0;
    point.About(first_, px, py);
    return Side(first_, second_, px, py);
}

int WindingNumber(const std::vector<TVertex>& vertices, long double lat, long double lon, TProjection projection)
{
    TPointProjector point(lat, lon, projection);
    return WindingNumber(vertices, point);
}

// Adds 1 for an edge that rises past the point with the point on its left, and takes 1 away for
// one that falls with the point on its right. Zero means outside. Edges that touch a separator are
// left out, and fewer than three entries give 0.
int WindingNumber(const std::vector<TVertex>& v, TPointProjector& point)
{
    const size_t count = v.size();
    if (count < 3) return 0;
    long double px = 0, py = 0;
    // The second entry gives the reference, since a list may open with a separator.
    point.About(v[1], px, py);
    int wn = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        if (v[i].IsSeparator()) continue;
        if (v[i + 1].IsSeparator()) {
            // A ring has ended with the point inside it, so the rings after it need not be
            // counted.
            if (wn != 0) break;
            continue;
        }
        const long double y0 = v[i].GetY();
        const long double y1 = v[i + 1].GetY();
        // One end is included and the other is not, so a vertex exactly at the point's height
        // counts once: for height 5, the edge from 0 to 5 is passed over and the edge from 5 to 10
        // counts.
        const bool up = y0 <= py && y1 > py;
        const bool down = y0 > py && y1 <= py;
        if (!up && !down) continue;
        long double sx = 0, sy = 0;
        point.About(v[i], sx, sy);
        const int side = Side(v[i], v[i + 1], sx, sy);
        if (up && side == 1) ++wn;
        if (down && side == -1) --wn;
    }
    return wn;
}

// ---- rings

TCountySubPolygon::TCountySubPolygon(std::string_view countyCode) : code_(CountyCodeOf(countyCode)) {}

// The bands refer to edges by position, so a new vertex drops them; Winding then walks the whole
// ring until Finish is called again.
void TCountySubPolygon::AddVertex(const TVertex& vertex)
{
    bandStart_.clear();
    bandEdges_.clear();
    if (vertices_.empty()) {
        minX_ = maxX_ = vertex.GetX();
        minY_ = maxY_ = vertex.GetY();
    } else {
        // Comparing with the first vertex is enough to learn whether the whole ring shares one
        // reference.
        if (!vertex.SameReference(vertices_.front())) oneReference_ = false;
        minX_ = std::min(minX_, vertex.GetX());
        maxX_ = std::max(maxX_, vertex.GetX());
        minY_ = std::min(minY_, vertex.GetY());
        maxY_ = std::max(maxY_, vertex.GetY());
    }
    vertices_.push_back(vertex);
}

void TCountySubPolygon::Reserve(size_t count) { vertices_.reserve(count); }

// Takes the vertices from first up to, but not including, last, which must not point into this
// ring's own list. Box and reference flag are worked out anew, and Finish has to follow for the
// bands.
void TCountySubPolygon::Assign(const TVertex* first, const TVertex* last)
{
    bandStart_.clear();
    bandEdges_.clear();
    vertices_.assign(first, last);
    oneReference_ = true;
    if (vertices_.empty()) return;
    minX_ = maxX_ = vertices_.front().GetX();
    minY_ = maxY_ = vertices_.front().GetY();
    for (const TVertex& vertex : vertices_) {
        if (!vertex.SameReference(vertices_.front())) oneReference_ = false;
        minX_ = std::min(minX_, vertex.GetX());
        maxX_ = std::max(maxX_, vertex.GetX());
        minY_ = std::min(minY_, vertex.GetY());
        maxY_ = std::max(maxY_, vertex.GetY());
    }
}

void TCountySubPolygon::ClearVertices()
{
    // The box keeps its old values; AddVertex starts it afresh when the ring is empty.
    vertices_.clear();
    oneReference_ = true;
    bandStart_.clear();
    bandEdges_.clear();
}

// Needs the bands that Finish lays out. With heights 0 to 8 in 4 bands the scale is 0.5: height 3
// gives 1.5 and band 1, while height 8 gives 4 and is held to the last band, 3.
int TCountySubPolygon::Band(long double y) const
{
    // In double precision: turning an extended value into an integer is slow, and any rule that never
    // decreases with y files the edges alike for the build and the question.
    const int bands = static_cast<int>(bandStart_.size()) - 1;
    const double at = static_cast<double>((y - minY_) * bandScale_);
    if (!(at > 0)) return 0;
    return at >= bands ? bands - 1 : static_cast<int>(at);
}

// Builds the band index as two flat lists: the edges of band b stand in bandEdges_ from
// bandStart_[b] up to bandStart_[b + 1]. An edge is filed in every band it passes through.
void TCountySubPolygon::Finish()
{
    bandStart_.clear();
    bandEdges_.clear();
    // A flat ring has no height to divide by. Without bands Winding still answers, by its other
    // paths.
    if (vertices_.size() < 3 || !(maxY_ > minY_)) return;
    const size_t edges = vertices_.size() - 1;
    // About four edges to a band and at least one band: 100 edges give 25 bands, 2 edges give 1.
    const int bands = static_cast<int>(std::max<size_t>(1, edges / 4));
    bandStart_.assign(static_cast<size_t>(bands) + 1, 0);
    bandScale_ = bands / (maxY_ - minY_);
    // Each edge's bands once; a counting pass, then a filling pass (the bands stay in edge order).
    thread_local std::vector<std::pair<int, int>> spans;
    spans.resize(edges);
    for (size_t i = 0; i < edges; ++i) {
        const long double a = vertices_[i].GetY(), b = vertices_[i + 1].GetY();
        spans[i] = {Band(std::min(a, b)), Band(std::max(a, b))};
        for (int band = spans[i].first; band <= spans[i].second; ++band) ++bandStart_[static_cast<size_t>(band) + 1];
    }
    // The counts were stored one place further on, so a running sum turns them into starts: counts
    // of 2, 1 and 3 stand as 0, 2, 1, 3 and become 0, 2, 3, 6.
    for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
    bandEdges_.resize(bandStart_.back());
    // The filling pass moves these positions forward, so it works on a copy and leaves the starts
    // intact.
    std::vector<unsigned> next(bandStart_.begin(), bandStart_.end() - 1);
    for (size_t i = 0; i < edges; ++i)
        for (int band = spans[i].first; band <= spans[i].second; ++band) bandEdges_[next[band]++] = static_cast<unsigned>(i);
}

bool TCountySubPolygon::ContainsPoint(long double lat, long double lon, TProjection projection) const
{
    TPointProjector point(lat, lon, projection);
    return ContainsPoint(point);
}

bool TCountySubPolygon::ContainsPoint(TPointProjector& point) const { return Winding(point) != 0; }

// Tries the cheap answers first: too few vertices, then the box, then the edges of a single band.
// The result is the same count as WindingNumber gives.
int TCountySubPolygon::Winding(TPointProjector& point) const
{
    if (vertices_.size() < 3) return 0;
    // Box and bands compare coordinates of one plane, so a ring with mixed references must be
    // walked edge by edge.
    if (!oneReference_) return WindingNumber(vertices_, point);
    long double px = 0, py = 0;
    point.About(vertices_[1], px, py);
    // No edge straddles a height outside [min, max); a closed ring counts nothing beside its box.
    if (py < minY_ || py >= maxY_) return 0;
    // An open ring lacks its last edge, so its sum may differ from zero even beside the box, and
    // it has to be counted.
    if ((px < minX_ || px > maxX_) && vertices_.front() == vertices_.back()) return 0;
    if (bandStart_.empty()) return WindingNumber(vertices_, point);
    // The ring holds no separator, so the count is the sum over the edges that straddle py.
    const int band = Band(py);
    int wn = 0;
    // An edge that straddles this height is filed in this band, because Band never decreases with
    // height, and it stands there once.
    for (unsigned k = bandStart_[band]; k < bandStart_[band + 1]; ++k) {
        const TVertex& a = vertices_[bandEdges_[k]];
        const TVertex& b = vertices_[bandEdges_[k] + 1];
        const bool up = a.GetY() <= py && b.GetY() > py;
        const bool down = a.GetY() > py && b.GetY() <= py;
        if (!up && !down) continue;
        const int side = Side(a, b, px, py);
        if (up && side == 1) ++wn;
        if (down && side == -1) --wn;
    }
    return wn;
}

namespace {
// The rings of a vertex list as runs [begin, end) of outline points: every separator starts one, and
// points before the first separator open one.
std::vector<std::pair<size_t, size_t>> RingRuns(const std::vector<TVertex>& vertices)
{
    // For separator, A, B, separator, C the runs are [1, 3) and [4, 5). Two separators in a row
    // leave an empty run between them.
    std::vector<std::pair<size_t, size_t>> runs;
    bool open = false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].IsSeparator()) {
            runs.emplace_back(i + 1, i + 1);
            open = true;
            continue;
        }
        if (!open) {
            runs.emplace_back(i, i);
            open = true;
        }
        runs.back().second = i + 1;
    }
    return runs;
}
}  // namespace

// Appends to the rings already there and finishes the whole list. The result is the number of
// vertices, separators included, not the number of rings.
int SplitIntoSubPolygons(std::string_view countyCode, std::vector<TCountySubPolygon>& rings,
                         const std::vector<TVertex>& vertices)
{
    const auto runs = RingRuns(vertices);
    rings.reserve(rings.size() + runs.size());
    for (const auto& [begin, end] : runs) {
        rings.emplace_back(countyCode);
        rings.back().Assign(vertices.data() + begin, vertices.data() + end);
    }
    for (auto& ring : rings) ring.Finish();
    return static_cast<int>(vertices.size());
}

// ---- balls and files

void TBoundingBall::Parse(std::string_view text)
{
    const auto fields = Tokens(text, ":");
    // The order is longitude, latitude, outer radius, inner radius; a field that is missing reads
    // as 0.
    auto field = [&](size_t i) { return i < fields.size() ? NumberOf(fields[i]) : 0.0L; };
    lon_ = field(0);
    lat_ = field(1);
    outer_ = field(2);
    inner_ = field(3);
}

// The distance is handed back for points outside too. The excess over the outer radius is
// remembered, negative inside, which is why the method cannot be const.
bool TBoundingBall::Contains(long double lat, long double lon, TDistance distanceFunction, float& distance)
{
    const long double d = distanceFunction(lat, lon, lat_, lon_);
    distance = static_cast<float>(d);
    lastExcess_ = static_cast<float>(d - outer_);
    return d <= outer_;
}

// The file is read as binary, so the carriage return of a Windows line ending is removed by hand.
// If the file cannot be opened, the caller's lines stay as they were.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

std::string ExistingFile(const std::string& path)
{
    if (FileExists(path)) return path;
    const std::string found = FindFileCaseInsensitive(path);
    // With no match the given path comes back unchanged, and the caller's own attempt to open it
    // then fails.
    return found.empty() ? path : found;
}

bool LoadBoundingBall(TBoundingBall& ball, const std::string& path)
{
    // Only the ball lines matter: the file is searched for the key rather than split into lines.
    std::string text;
    if (!ReadFileText(ExistingFile(path), text)) return false;
    bool read = false;
    // With several ball lines the last one stands. A key found twice in a line merely parses that
    // line again.
    for (size_t at = text.find(kBallKey); at != std::string::npos; at = text.find(kBallKey, at + 1)) {
        const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The key may also occur in a header line, which holds no values.
        if (IsHeader(line)) continue;
        ball.Parse(ValueAfterKey(line));
        read = true;
    }
    return read;
}

void TCountyOutline::Load(std::string_view countyCode, const std::string& polygonDirectory, bool ballOnly)
{
    Code = CountyCodeOf(countyCode);
    // Directory and code are joined as they are, so the directory must end with its separator.
    PlanePath = ExistingFile(NormalizePath(polygonDirectory + Code + "_PolyXY.txt"));
    LonLatPath = ExistingFile(NormalizePath(polygonDirectory + Code + "_Poly.txt"));
    // Loaded tells that the plane file exists, not that its contents could be read.
    Loaded = FileExists(PlanePath);
    if (!Loaded) return;
    if (ballOnly) {
        LoadBoundingBall(Ball, PlanePath);
        return;
    }
    LoadVertexFile(Vertices, Ball, Reference, PlanePath);
    Split();
}

void TCountyOutline::Split()
{
    // A reprojection keeps the rings' layout: they are refilled where they stand.
    const auto runs = RingRuns(Vertices);
    // A different number of rings means the old ones cannot be refilled, so the list is built
    // anew.
    if (Rings.size() != runs.size()) {
        Rings.clear();
        SplitIntoSubPolygons(Code, Rings, Vertices);
        return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        Rings[i].Assign(Vertices.data() + runs[i].first, Vertices.data() + runs[i].second);
        Rings[i].Finish();
    }
}

bool TCountyOutline::ContainsPoint(long double lat, long double lon) const
{
    // One projector serves the rings in turn, so rings with the same reference share a single
    // projection.
    TPointProjector point(lat, lon, PlaneFileProjection);
    for (const auto& ring : Rings)
        if (ring.ContainsPoint(point)) return true;
    return false;
}

bool TCountyOutline::ReadLonLatFile()
{
    // A successful read is kept for later calls; a failed one is not remembered, so the next call
    // tries again.
    if (lonLatRead_) return true;
    std::vector<std::string> lines;
    if (!ReadTextLines(LonLatPath, lines)) return false;
    lonLat_.clear();
    lonLat_.reserve(lines.size());
    for (const std::string& line : lines) {
        if (Contains(line, kLonLatHeader) || !Contains(line, ",") || line.rfind("COUNTY=", 0) == 0) continue;
        // Read as a vertex's text is read: longitude first; both near zero make a separator.
        const TVertex raw(line, 0, 0, true, nullptr);
        TLonLat point;
        // Tested on the raw degrees, before any projection could move the point away from zero.
        point.Separator = std::fabs(static_cast<double>(raw.GetX())) <= static_cast<double>(kTextZeroTolerance) &&
                          std::fabs(static_cast<double>(raw.GetY())) <= static_cast<double>(kTextZeroTolerance);
        // Y holds the latitude, as the line gives longitude first. The terms do not depend on the
        // reference and are worked out once for later reprojections.
        if (!point.Separator) point.Terms = LatLonTerms(raw.GetY(), raw.GetX());
        lonLat_.push_back(point);
    }
    lonLatRead_ = true;
    return true;
}

bool TCountyOutline::ReprojectAbout(long double refLat, long double refLon)
{
    // The points keep their share of the plane file projection; only the reference's is new.
    static_assert(PlaneFileProjection == &ProjectLatLon,
                  "the terms below are those of the plane file projection");
    // Comes before any change, so a missing file leaves the vertices, rings and reference as they
    // were.
    if (!ReadLonLatFile()) return false;
    const TPlaneFrame frame = LatLonPlaneFrame(refLat, refLon);
    Vertices.resize(lonLat_.size());
    for (size_t i = 0; i < lonLat_.size(); ++i) {
        long double x = 0, y = 0;
        // A separator stays at 0, 0, so that Split still finds the ring boundaries.
        if (!lonLat_[i].Separator) ProjectLatLonTerms(lonLat_[i].Terms, frame, x, y);
        Vertices[i].SetValues(x, y, refLat, refLon);
    }
    Split();
    Reference.SetValues(0, 0, refLat, refLon);
    return true;
}

TBallCache::TEntry& TBallCache::Entry(const std::string& polygonDirectory, std::string_view countyCode)
{
    const std::string code = CountyCodeOf(countyCode);
    // The code is put in upper case, so "abc" and "ABC" share an entry, and the line break keeps
    // directory and code apart. A failed load is cached too, so a file added later is not noticed.
    const std::string key = polygonDirectory + "\n" + UpperCase(code);
    auto found = balls_.find(key);
    if (found != balls_.end()) return found->second;
    TEntry entry;
    entry.Loaded = LoadBoundingBall(entry.Ball, polygonDirectory + code + "_PolyXY.txt") ||
                   FileExists(ExistingFile(polygonDirectory + code + "_PolyXY.txt"));
    // A great circle covers at least this many miles per degree of latitude it spans.
    entry.LatitudeReach = entry.Ball.GetOuterRadius() / (kMeanEarthRadius * kDegreeFactor) * 1.001L + 1e-6L;
    // Across the meridians a great circle covers at least cos(latitude) of that, at the latitude of the
    // ball's edge nearer a pole: d >= 2R asin(cos(lat) sin(dLon / 2)).
    const long double poleward = std::fabs(entry.Ball.GetLatitude()) + entry.LatitudeReach;
    // Half the ball's angular radius, held to 1.5, just below a quarter turn, so that the sine
    // keeps growing with the radius.
    const long double s = std::sin(std::min(entry.Ball.GetOuterRadius() / (2 * kMeanEarthRadius), 1.5L));
    // Within a degree of a pole the meridians lie too close for a useful limit; 0 leads to a reach
    // of 360, which turns no longitude away.
    const long double c = poleward < 89 ? std::cos(poleward * kDegreeFactor) : 0;
    // Solves the inequality above for dLon. A ball at latitude 59 that reaches 1 degree has its
    // poleward edge at 60, where the cosine is 0.5, so it reaches about 2 degrees of longitude.
    // The small surplus keeps rounding from turning away a point on the edge.
    entry.LongitudeReach =
        c > 0 && s < c ? 2 * std::asin(s / c) / kDegreeFactor * 1.001L + 1e-6L : 360;
    return balls_.emplace(key, entry).first->second;
}

// The pointer leads into the cache, which keeps ownership; it is null when the county has no plane
// file.
const TBoundingBall* TBallCache::Find(const std::string& polygonDirectory, std::string_view countyCode)
{
    TEntry& entry = Entry(polygonDirectory, countyCode);
    return entry.Loaded ? &entry.Ball : nullptr;
}

bool TBallCache::Holds(const std::string& polygonDirectory, std::string_view countyCode, long double lat,
                       long double lon, TDistance distanceFunction)
{
    return Holds(Entry(polygonDirectory, countyCode), lat, lon, distanceFunction);
}

bool TBallCache::Holds(const TEntry& entry, long double lat, long double lon, TDistance distanceFunction)
{
    // The two reaches are quick rejections that spare the distance function; a point that passes
    // them is still measured.
    if (!entry.Loaded || std::fabs(lat - entry.Ball.GetLatitude()) > entry.LatitudeReach) return false;
    long double dLon = std::fabs(lon - entry.Ball.GetLongitude());
    // Takes the shorter way round: longitudes 179 and -179 differ by 358, which becomes 2.
    if (dLon > 180) dLon = 360 - dLon;
    if (dLon > entry.LongitudeReach) return false;
    // Contains writes to the ball it is called on, so a copy keeps the cached entry unchanged.
    TBoundingBall ball = entry.Ball;
    float distance = 0;
    return ball.Contains(lat, lon, distanceFunction, distance);
}

// Order in the file matters: a vertex takes the reference in force when its line is read, so the
// ball or reference line must stand before the vertices. The ball's centre serves until a
// reference line replaces it. Vertices alone, without either line, give false although they are
// kept.
bool LoadVertexFile(std::vector<TVertex>& vertices, TBoundingBall& ball, TVertex& reference, const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(ExistingFile(path), lines)) return false;
    vertices.clear();
    vertices.reserve(lines.size());
    long double refLat = 0, refLon = 0;
    bool read = false;
    for (const std::string& line : lines) {
        if (IsHeader(line)) continue;
        if (Contains(line, kBallKey)) {
            ball.Parse(ValueAfterKey(line));
            refLat = ball.GetLatitude();
            refLon = ball.GetLongitude();
            read = true;
        } else if (Contains(line, kReferenceKey)) {
            reference.SetReference(ValueAfterKey(line));
            refLat = reference.GetRefLatitude();
            refLon = reference.GetRefLongitude();
            read = true;
        } else if (Contains(line, ",")) {
            vertices.emplace_back(line, refLat, refLon, true, nullptr);
        }
    }
    return read;
}

// ---- distance records and codes

TDistanceRecord::TDistanceRecord(std::string_view countyCode, float distance)
    : code_(CountyCodeOf(countyCode)), distance_(distance)
{
}

// Gives the sign an ascending order by distance needs; equal distances give 0, whatever the county
// codes.
int CompareDistanceRecords(const TDistanceRecord& a, const TDistanceRecord& b)
{
    if (a.GetDistance() < b.GetDistance()) return -1;
    if (a.GetDistance() > b.GetDistance()) return 1;
    return 0;
}

bool SameCountyCode(std::string_view a, std::string_view b) { return SameText(a, b); }

// Longer codes are cut to the fixed length and shorter ones stay as they are.
std::string CountyCodeOf(std::string_view code) { return std::string(code.substr(0, kCountyCodeLength)); }

}  // namespace polygons
