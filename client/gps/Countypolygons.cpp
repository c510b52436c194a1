// The main program's county outlines and their pool (see Countypolygons.h).
#include "client/gps/Countypolygons.h"

#include <limits>

#include "platform/core/TextUtil.h"

namespace gps {

// Answers whether a position lies in a county and how far it is from the edge of the county's
// bounding ball. A question goes first to the pool; for a county not pooled, the cached ball
// decides whether the outline is read at all, and the rings give the final answer. The free
// functions that name no pool share a single one, which keeps outlines and balls until it is
// cleared.
TCountyPolygon::TCountyPolygon(std::string_view countyCode, const std::string& polygonDirectory, bool ballOnly)
{
    outline_.Load(countyCode, polygonDirectory, ballOnly);
}

bool TCountyPolygon::IsWithinBoundingBall(long double lat, long double lon, float& distance)
{
    if (!outline_.Loaded) return false;
    return outline_.Ball.Contains(lat, lon, polygons::PolyGreatCircleMiles, distance);
}

bool TCountyPolygon::ContainsPoint(long double lat, long double lon) const
{
    // The plane file's own projection: the program's formula would move a position by up to a few
    // hundred metres against the stored rings.
    return outline_.ContainsPoint(lat, lon);
}

int TCountyPolygonPool::IndexOf(std::string_view code) const
{
    // Add must store its keys in this same upper-case form, or a pooled county would not be found.
    const auto found = index_.find(UpperCase(polygons::CountyCodeOf(code)));
    return found == index_.end() ? -1 : found->second;
}

void TCountyPolygonPool::Add(std::string_view code, const std::string& polygonDirectory)
{
    if (IndexOf(code) >= 0) return;
    auto polygon = std::make_unique<TCountyPolygon>(code, polygonDirectory, false);
    if (!polygon->HasOutline()) return;
    // Count() is the new outline's position only while it is not yet stored, so the index entry
    // comes before the push_back: the first county gets 0.
    index_.emplace(UpperCase(polygon->GetCountyCode()), Count());
    polygons_.push_back(std::move(polygon));
}

void TCountyPolygonPool::Clear()
{
    // References handed out by At() are dead after this.
    polygons_.clear();
    index_.clear();
    balls_.Clear();
}

TCountyPolygonPool& CountyPolygonPool()
{
    static TCountyPolygonPool pool;
    return pool;
}

bool CountyPolygonInPool(const TCountyPolygonPool& pool, std::string_view code) { return pool.IndexOf(code) >= 0; }

int IndexOfCountyPolygon(const TCountyPolygonPool& pool, std::string_view code) { return pool.IndexOf(code); }

void AddCountyPolygonToPool(TCountyPolygonPool& pool, std::string_view code, const std::string& polygonDirectory)
{
    pool.Add(code, polygonDirectory);
}

void FreeCountyPolygonPool() { CountyPolygonPool().Clear(); }

bool PointIsInCounty(std::string_view code, long double lat, long double lon, const std::string& polygonDirectory)
{
    TCountyPolygonPool& pool = CountyPolygonPool();
    int index = pool.IndexOf(code);
    if (index < 0) {
        // An outline is read only when its ball holds the point: outside the ball the answer is no.
        if (!pool.Balls().Holds(polygonDirectory, code, lat, lon, polygons::PolyGreatCircleMiles)) return false;
        pool.Add(code, polygonDirectory);
        index = pool.IndexOf(code);
    }
    // Add keeps nothing when the outline cannot be loaded, so the second lookup can still give -1.
    if (index < 0) return false;
    TCountyPolygon& county = pool.At(index);
    float distance = 0;
    // A county already pooled skipped the cached ball test above, so the ball is tested here
    // before the rings.
    if (!county.IsWithinBoundingBall(lat, lon, distance)) return false;
    return county.ContainsPoint(lat, lon);
}

void UpdateDistanceToBall(polygons::TDistanceRecord& record, long double lat, long double lon,
                          const std::string& polygonDirectory)
{
    const polygons::TBoundingBall* ball = CountyPolygonPool().Balls().Find(polygonDirectory, record.GetCountyCode());
    if (ball == nullptr) {
        record.SetDistance(std::numeric_limits<float>::max());
        return;
    }
    polygons::TBoundingBall measure = *ball;
    float distance = 0;
    measure.Contains(lat, lon, polygons::PolyGreatCircleMiles, distance);
    // 12 miles from the centre of a ball with radius 15 gives -3.
    record.SetDistance(static_cast<float>(distance - measure.GetOuterRadius()));
}

}  // namespace gps
