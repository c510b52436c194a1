// County-line and grid-line crossing searches (see Pathsearch.h).
#include "contests/vindle/Pathsearch.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "contestframework/Geodesy.h"
#include "contests/vindle/Pathkml.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double Miles(double lat1, double lon1, double lat2, double lon2)
{
    return static_cast<double>(cfw::GreatCircleMiles(lat1, lon1, lat2, lon2));
}

bool WriteLines(const std::string& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return WriteFileAtomic(file, text);
}

// Steps up to this length stay as they are; longer ones are cut into SegmentStepCount pieces.
float SplitLength(bool grid) { return grid ? 0.5f : 0.05f; }

}  // namespace

// The four files form a chain: ValidatePath reads input and writes validated, RefinePath reads
// that and writes refined, and Walk reads refined before SaveCrossings writes crossings. The calls
// must come in that order, because each stage picks up its points from the file of the stage
// before.
TPathCrossingSearch::TPathCrossingSearch(TKind kind, std::string input, std::string validated, std::string refined,
                                         std::string crossings)
    : kind_(kind),
      input_(std::move(input)),
      validated_(std::move(validated)),
      refined_(std::move(refined)),
      crossingsFile_(std::move(crossings))
{
}

// Until this is called all four limits are 0, so ValidatePath would reject every point except 0,0.
// West longitudes are negative numbers, and west must be the smaller value.
void TPathCrossingSearch::SetStateBox(float north, float south, float east, float west)
{
    north_ = north;
    south_ = south;
    east_ = east;
    west_ = west;
}

bool TPathCrossingSearch::IsInsideStateBox(double lat, double lon) const
{
    // The box is given in single precision: a point written as the box's own number lies on it.
    const float la = static_cast<float>(lat), lo = static_cast<float>(lon);
    return la >= south_ && la <= north_ && lo >= west_ && lo <= east_;
}

// False has two meanings: the input could not be read, or at least one point lies outside the box.
// In the first case the counts, the invalid list and the validated file keep what an earlier call
// left there.
bool TPathCrossingSearch::ValidatePath()
{
    TKmlPath kml;
    if (!ReadKmlPath(input_, kml)) return false;
    if (kml.Skipped > 0) ShowMessage(SkippedEntriesMessage(kml.Skipped, "point", input_));
    invalid_.clear();
    std::vector<TKmlTuple> valid;
    for (TKmlTuple& tuple : kml.Tuples) {
        if (IsInsideStateBox(tuple.Latitude, tuple.Longitude)) {
            valid.push_back(std::move(tuple));
            // The tuple has been moved from, so its texts must not be read below.
            continue;
        }
        const std::string point = tuple.LongitudeText + "," + tuple.LatitudeText;
        invalid_.push_back(kind_ == TKind::County ? std::to_string(tuple.Line) + "," + point : point);
    }
    validCount_ = static_cast<int>(valid.size());
    WriteFileAtomic(validated_, KmlPathDocument(valid));
    return invalid_.empty();
}

std::string TPathCrossingSearch::GetInvalidPoint(int index) const
{
    return index >= 0 && index < GetInvalidPointCount() ? invalid_[static_cast<size_t>(index)] : std::string();
}

bool TPathCrossingSearch::SaveInvalidPoints(const std::string& file) const { return WriteLines(file, invalid_); }

bool TPathCrossingSearch::SaveValidatedPath(const std::string& file) const
{
    std::string text;
    return ReadFileText(validated_, text) && WriteFileAtomic(file, text);
}

void TPathCrossingSearch::RefinePath()
{
    TKmlPath kml;
    if (!ReadKmlPath(validated_, kml)) {
        ShowMessage((kind_ == TKind::County ? "ERROR:Cannot access the validated path file "
                                            : "ERROR:Cannot access the path file ") +
                    validated_);
        return;
    }
    std::vector<std::string> lines;
    const TKmlTuple* previous = nullptr;
    double prevLat = 0, prevLon = 0;
    for (const TKmlTuple& tuple : kml.Tuples) {
        if (previous == nullptr) {
            // The refined file has latitude first, the reverse of KML, and Walk relies on that
            // order. Path points keep their own text, so they lose no digits to reformatting.
            lines.push_back(Trim(tuple.LatitudeText) + "," + Trim(tuple.LongitudeText));
        } else {
            const float step = static_cast<float>(Miles(prevLat, prevLon, tuple.Latitude, tuple.Longitude));
            // Skipping here leaves the previous point where it was, so small steps add up instead
            // of vanishing. With points 0.0006 mile apart on a line, the second is dropped and the
            // third, 0.0012 from the first, is kept.
            if (step <= 0.001f) continue;
            if (step <= SplitLength(kind_ == TKind::Grid)) {
                lines.push_back(Trim(tuple.LatitudeText) + "," + Trim(tuple.LongitudeText));
            } else {
                const int n = cfw::SegmentStepCount(step);
                const double dLat = (tuple.Latitude - prevLat) / n, dLon = (tuple.Longitude - prevLon) / n;
                // Only the inner points are written here, evenly spaced in degrees. With n = 4
                // they lie at 1/4, 1/2 and 3/4 of the step, and the path point itself follows as
                // the last one.
                for (int k = 1; k < n; ++k)
                    lines.push_back(Fixed(prevLat + k * dLat, 8) + "," + Fixed(prevLon + k * dLon, 8));
                lines.push_back(Trim(tuple.LatitudeText) + "," + Trim(tuple.LongitudeText));
            }
        }
        previous = &tuple;
        prevLat = tuple.Latitude;
        prevLon = tuple.Longitude;
    }
    WriteLines(refined_, lines);
}

std::string TPathCrossingSearch::FormatCrossing(const TFoundCrossing& c) const
{
    std::string line = c.From + "-" + c.To + " HWYx " + Fixed(c.Latitude, 8) + " " + Fixed(c.Longitude, 8) + " " +
                       Fixed(static_cast<double>(c.Mile), 2);
    // The cut takes characters from the end, so the mile suffers first. A grid line such as
    // "EN80-EN81 HWYx 40.12345678 -83.12345678 123.45" has 46 characters and fits within 49.
    const size_t length = kind_ == TKind::County ? 126 : 49;
    if (line.size() > length) line.resize(length);
    return line;
}

// Labels each refined point and records a crossing wherever the label differs from the one before.
// Mile 0 is the first point accepted, not necessarily the first in the file. When the file can't
// be read, the crossings of an earlier walk stay in place.
bool TPathCrossingSearch::Walk(const std::function<std::string(double, double)>& label, bool useStartPoint)
{
    std::vector<std::string> text;
    if (!polygons::ReadTextLines(refined_, text)) return false;
    found_.clear();
    // A start point closer to 0,0 than these limits counts as not set.
    const bool hasStart = useStartPoint && (std::fabs(startLat_) >= 0.0001 || std::fabs(startLon_) >= 0.001);
    // The county search narrows a step of 0.05 mile ten times; the grid search down to 0.001 mile.
    const int rounds = kind_ == TKind::County ? 10 : 64;
    // A county step of 0.05 mile is still about 0.00005 mile long after ten halvings, so there the
    // round count ends the search. A grid step of 0.5 mile falls below 0.001 after nine, and 64 is
    // only a ceiling.
    const double closeEnough = kind_ == TKind::County ? 0.00001 : 0.001;
    bool started = false;
    double prevLat = 0, prevLon = 0;
    float prevMile = 0;
    std::string prevLabel;
    for (const std::string& line : text) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        double lat = 0, lon = 0;
        if (!ReadNumber(Trim(line.substr(0, comma)), lat) || !ReadNumber(Trim(line.substr(comma + 1)), lon)) continue;
        // Points a mile or more from the start are passed over until one falls inside; after that
        // the distance no longer matters. If none does, the walk succeeds with no crossings.
        if (!started && hasStart && Miles(startLat_, startLon_, lat, lon) >= 1.0) continue;
        const std::string here = label(lat, lon);
        // An unlabelled point does not move the previous position, so the next labelled point is
        // measured and searched straight from the last labelled one.
        if (here.empty()) continue;
        if (!started) {
            started = true;
            prevLat = lat;
            prevLon = lon;
            prevLabel = here;
            continue;
        }
        // Each change of label inside the step is narrowed down in turn, so a step through a corner of
        // a third county or square gives the crossing into it and the one out of it.
        for (int guard = 0; guard < 8 && !SameText(prevLabel, here); ++guard) {
            // Throughout the halving, a stays on the prevLabel side and b beyond it. If A leads to
            // C through B and a midpoint falls in B, b moves there and the crossing becomes A-B;
            // the next pass starts from b and finds B-C.
            double aLat = prevLat, aLon = prevLon, bLat = lat, bLon = lon;
            std::string bLabel = here;
            for (int round = 0; round < rounds && Miles(aLat, aLon, bLat, bLon) > closeEnough; ++round) {
                const double mLat = (aLat + bLat) / 2, mLon = (aLon + bLon) / 2;
                const std::string m = label(mLat, mLon);
                if (SameText(m, prevLabel)) {
                    aLat = mLat;
                    aLon = mLon;
                } else {
                    // A midpoint with no label still pulls b closer, but the crossing keeps the
                    // last label known on the far side.
                    if (!m.empty()) bLabel = m;
                    bLat = mLat;
                    bLon = mLon;
                }
            }
            TFoundCrossing c{prevLabel, bLabel, (aLat + bLat) / 2, (aLon + bLon) / 2, 0};
            c.Mile = prevMile + static_cast<float>(Miles(prevLat, prevLon, c.Latitude, c.Longitude));
            found_.push_back(c);
            if (progress_) {
                // Times are in days, hence the factor. Minutes are not carried into hours, so 3725
                // seconds show as "62:05", and a clock set back shows "00:00".
                const double seconds = std::max(0.0, (static_cast<double>(NowUtc()) - startTime_) * SecondsPerDay);
                char elapsed[32];
                std::snprintf(elapsed, sizeof elapsed, "%02d:%02d", static_cast<int>(seconds) / 60,
                              static_cast<int>(seconds) % 60);
                progress_(FormatCrossing(c), elapsed);
            }
            // On from the far side of this crossing.
            prevMile += static_cast<float>(Miles(prevLat, prevLon, bLat, bLon));
            // The mile had to be advanced first, because that distance is measured from the old
            // previous position.
            prevLat = bLat;
            prevLon = bLon;
            prevLabel = bLabel;
        }
        // Adds what is left of the step after its last crossing, or the whole step if there was
        // none.
        prevMile += static_cast<float>(Miles(prevLat, prevLon, lat, lon));
        prevLat = lat;
        prevLon = lon;
        prevLabel = here;
    }
    return true;
}

void TPathCrossingSearch::SaveCrossings()
{
    lines_.clear();
    for (const TFoundCrossing& c : found_) lines_.push_back(FormatCrossing(c));
    WriteLines(crossingsFile_, lines_);
}

// ---- county lines

TCrossingLocator::TCrossingLocator(const std::string& input, const std::string& validated, const std::string& refined,
                                   const std::string& crossings, const std::string& estimates,
                                   const TCountyGeography& geography)
    : TPathCrossingSearch(TKind::County, input, validated, refined, crossings),
      where_(std::make_unique<TPathGeography>(geography)),
      estimatesFile_(estimates)
{
}

void TCrossingLocator::SetStartPoint(double lat, double lon)
{
    startLat_ = lat;
    startLon_ = lon;
}

std::string TCrossingLocator::FormatInvalidSummary() const
{
    return "since " + std::to_string(GetInvalidPointCount()) + " of the total " +
           std::to_string(GetValidPointCount() + GetInvalidPointCount()) +
           " lat/lon points in your input are invalid for this contest.";
}

void TCrossingLocator::LocateCrossings()
{
    if (!Walk([this](double lat, double lon) { return where_->CountyAt(lat, lon); }, true)) {
        ShowMessage("ERROR:Cannot access the refined path file " + refined_);
        return;
    }
    // Thinning comes before saving so that the file, the first and last mile and the time
    // estimates share one list. The progress callback has already run during the walk, so it may
    // have announced crossings that are folded away here.
    ThinCrossings(found_);
    SaveCrossings();
    // -1 stands for no crossing, since 0 is a possible mile.
    firstMile_ = found_.empty() ? -1.0f : found_.front().Mile;
    lastMile_ = found_.empty() ? -1.0f : found_.back().Mile;
    if (computeTimes_) EstimateCountyTimes();
}

void ThinCrossings(std::vector<TFoundCrossing>& crossings)
{
    std::vector<TFoundCrossing> kept;
    for (const TFoundCrossing& c : crossings) {
        // X-Y at 10.00 and Y-X at 10.03 both disappear, and the next crossing is compared with the
        // one kept before them. X-Y at 10.00 and Y-Z at 10.03 become X-Z at 10.03, from which the
        // next gap is measured.
        if (!kept.empty() && std::fabs(c.Mile - kept.back().Mile) <= 0.05f && SameText(kept.back().To, c.From)) {
            if (SameText(kept.back().From, c.To)) {
                kept.pop_back();
            } else {
                TFoundCrossing joined = c;
                joined.From = kept.back().From;
                kept.back() = joined;
            }
            continue;
        }
        kept.push_back(c);
    }
    crossings = std::move(kept);
}

void TCrossingLocator::SetTimingParameters(int averageSpeed, int minimumMinutes)
{
    averageSpeed_ = averageSpeed;
    minimumMinutes_ = minimumMinutes;
}

// A county entered again adds to its existing row, so there is one row per county, in order of
// first entry. New rows take the speed and minimum in force now, so SetTimingParameters has to
// come first.
void TCrossingLocator::AddCountyMiles(const std::string& county, float from, float to)
{
    for (TCountyTimeEstimate& row : estimates_) {
        if (!row.HasCounty(county)) continue;
        row.AddMiles(to - from);
        return;
    }
    estimates_.emplace_back(county, to - from, averageSpeed_, minimumMinutes_);
}

void TCrossingLocator::EstimateCountyTimes() { EstimateCountyTimes(found_); }

// With A-B at mile 12 and B-A at mile 30, A gets 12 miles and B gets 18. Without crossings, or
// with a speed or minimum of 0 or less, the earlier estimates and their file stay as they are.
void TCrossingLocator::EstimateCountyTimes(const std::vector<TFoundCrossing>& found)
{
    if (averageSpeed_ <= 0 || minimumMinutes_ <= 0 || found.empty()) return;
    estimates_.clear();
    // A first-county mileage of 0 or more replaces the mile of the first crossing; the default of
    // -1 leaves that mile in use.
    AddCountyMiles(found.front().From, 0, firstCountyMiles_ >= 0 ? firstCountyMiles_ : found.front().Mile);
    for (size_t i = 1; i < found.size(); ++i) AddCountyMiles(found[i - 1].To, found[i - 1].Mile, found[i].Mile);
    // Crossings don't tell where the trip ends, so the last county is entered with no miles, which
    // still gives it a row.
    AddCountyMiles(found.back().To, 0, 0);
    totalStopMinutes_ = 0;
    for (TCountyTimeEstimate& row : estimates_) totalStopMinutes_ += row.ComputeStopMinutes();
    WriteTimeEstimates();
}

bool TCrossingLocator::WriteTimeEstimates() const
{
    std::ostringstream out;
    for (const TCountyTimeEstimate& row : estimates_) out << row << "\n";
    return WriteFileAtomic(estimatesFile_, out.str());
}

// ---- grid lines

TGridCrossingLocator::TGridCrossingLocator(const std::string& input, const std::string& validated,
                                           const std::string& refined, const std::string& crossings)
    : TPathCrossingSearch(TKind::Grid, input, validated, refined, crossings)
{
}

// Unlike the county search, this one uses no start point and does no thinning, so every crossing
// the walk finds reaches the file.
void TGridCrossingLocator::LocateCrossings()
{
    if (!Walk([](double lat, double lon) { return cfw::GridSquareOfLatLon(lat, lon); }, false)) {
        ShowMessage("ERROR:Cannot access the path file " + refined_);
        return;
    }
    SaveCrossings();
}

}  // namespace vindle
