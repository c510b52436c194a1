// The GPS receiver binding, the local receiver and the remote GPS (see Gpslib.h).
#include "client/gps/Gpslib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <vector>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/sys/SerialPort.h"
#include "platform/ui/Messages.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// TDateTime counts in days, so IsFresh multiplies a difference by this to get seconds.
constexpr double kSecondsPerDay = 86400.0;

std::string Fixed(double value, int decimals) {
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

bool SameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return tolower(x) == tolower(y); });
}

// Takes the number at the start of the text and ignores what follows it. A text without a number,
// or one out of range, gives 0, so a caller can't tell a failed read from a real zero.
double Number(const std::string& text) {
    try {
        return std::stod(text);
    } catch (...) {
        return 0;
    }
}

// Fields at every comma; an empty field keeps its place.
std::vector<std::string> CommaFields(const std::string& text) {
    // Empty fields must keep their index, because IsRemoteRmcRecord tests fields by number and
    // GetGPSDllFile takes the second one.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool AllDigits(const std::string& text) {
    // An empty text has no digit to fail on, so it is refused separately.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- device list

const std::string* TGPSStartup::FindLine(const std::string& model) const {
    // The model is cut to 29 characters, the length TGPS keeps. A whole match of the first field
    // is tried over the entire list before a match anywhere in a line. Otherwise a model whose
    // name is part of a longer one could pick the longer one's line if that came first.
    const std::string wanted = model.substr(0, 29);
    for (const std::string& line : Entries)
        if (line.substr(0, line.find(',')) == wanted) return &line;
    for (const std::string& line : Entries)
        if (line.find(wanted) != std::string::npos) return &line;
    return nullptr;
}

bool TGPSStartup::GetGPSDllFile(const std::string& model, std::string& file) const {
    const std::string* line = FindLine(model);
    // Without a line for the model, file keeps what the caller had in it.
    if (line == nullptr) return false;
    std::vector<std::string> fields = CommaFields(*line);
    file = fields.size() > 1 ? Trim(fields[1]).substr(0, 260) : "";
    // A name without the extension gets it: a line "Model X,gpsdrv" gives "gpsdrv.dll".
    if (file.find(".dll") == std::string::npos) file += ".dll";
    return true;
}

bool TGPSStartup::GetGPSDeviceLine(const std::string& model, std::string& text, int size) const {
    const std::string* line = FindLine(model);
    if (line == nullptr) return false;
    // A negative size counts as 0; converted straight to size_t it would become huge and cut
    // nothing.
    text = line->substr(0, static_cast<size_t>(std::max(size, 0)));
    return true;
}

// ---- binding

TGPSLib::TGPSLib(const std::string& modulePath, const std::string& portName)
    : modulePath_(modulePath.substr(0, 260)), portName_(portName.substr(0, 6)) {
    // Only a path that names neither kind of library gets ".dll", and the result is cut again so
    // that it stays within 260 characters.
    if (modulePath_.find(".dll") == std::string::npos && modulePath_.find(".so") == std::string::npos)
        modulePath_ = (modulePath_ + ".dll").substr(0, 260);
    binding_.SetMissingReporter([](const std::string& message) { ShowMessage(message); });
}

TGPSLib::~TGPSLib() { Unload(); }

bool TGPSLib::Load() {
    // A loaded module is kept, so Connect can call Load without checking first.
    if (loaded_) return true;
    if (ResolveModulePath(modulePath_).empty()) {
        ShowMessage("GPSLib DLL File " + modulePath_ + " does not exist");
        return false;
    }
    loaded_ = module_.Load(modulePath_);
    if (!loaded_) {
        ShowMessage("Must first load DLL library");
        binding_.Clear();
        return true;
    }
    binding_.Bind(module_);
    return true;
}

void TGPSLib::Unload() {
    // The binding is cleared before the module is freed, since its functions live in the module
    // and must not be callable afterwards.
    binding_.Clear();
    module_.Free();
    loaded_ = false;
}

bool TGPSLib::Connect(const std::string& settings, int32_t event, const std::string& port) {
    if (!Load()) {
        ShowMessage("Failure loading the GPSLib");
        return false;
    }
    // A module without this export can't be connected, so it is reported here instead of being
    // called.
    if (!binding_.Has(tovra::interfaces::TGpsBinding::kCONNECTGPS)) {
        ShowMessage("Library function pConnectGPS not found");
        return false;
    }
    binding_.CONNECTGPS(settings.c_str(), event, port.c_str());
    return true;
}

void TGPSLib::Disconnect() {
    // The module goes also when it lacks DISCONNECTGPS: its reader must not outlive the binding.
    if (binding_.Has(tovra::interfaces::TGpsBinding::kDISCONNECTGPS)) binding_.DISCONNECTGPS();
    // Unload clears the loaded flag too, so a later Connect loads the module afresh.
    Unload();
}

void TGPSLib::ListMissingFunctions(TStringList& list) const {
    list.Clear();
    // The first line is the module path and the names of the missing functions follow, so a list
    // with one line means that none is missing.
    list.Add(modulePath_);
    for (const std::string& name : binding_.MissingNames()) list.Add(name);
}

bool TGPSLib::GetIsReady() {
    // Set before the call, so a driver that writes nothing counts as not ready.
    uint8_t ready = 0;
    binding_.GETISREADY(&ready);
    return ready != 0;
}

int TGPSLib::GetTimeBetweenUpdates() {
    int32_t seconds = 0;
    binding_.GETTIMEBETWEENUPDATES(&seconds);
    return seconds;
}

int TGPSLib::GetTimeBetweenUpdatesInAR() {
    // The 10 seconds stand when the driver writes nothing. TGPS::GetAlertSecsBetweenUpdates gives
    // the same figure when there is no driver.
    int32_t seconds = 10;
    binding_.GETTIMEBETWEENUPDATESINAR(&seconds);
    return seconds;
}

// Each getter hands the driver a zeroed buffer of size + 1 characters with start already in it, so
// start is what comes back when the driver writes nothing. A start longer than the buffer is cut.
// The last byte is set to zero again after the call, so the text ends inside the buffer even if
// the driver filled it. A size of 10 gives 11 bytes, and a negative one counts as 0.
#define TOVRA_GPS_GETTER(OPERATION, EXPORT)                                              \
    std::string TGPSLib::OPERATION(const std::string& start, int size) {                 \
        std::vector<char> buffer(static_cast<size_t>(std::max(size, 0)) + 1, '\0');       \
        start.copy(buffer.data(), std::min<size_t>(start.size(), buffer.size() - 1));       \
        binding_.EXPORT(buffer.data(), size);                                              \
        buffer.back() = '\0';                                                              \
        return buffer.data();                                                              \
    }
TOVRA_GPS_GETTER(GetSatsInView, GETSATSINVIEW)
TOVRA_GPS_GETTER(GetGPSGMTDate, GETGPSGMTDATE)
TOVRA_GPS_GETTER(GetGPSTime, GETGPSTIME)
TOVRA_GPS_GETTER(GetGPSLatitude, GETGPSLATITUDE)
TOVRA_GPS_GETTER(GetGPSLongitude, GETGPSLONGITUDE)
TOVRA_GPS_GETTER(GetGPSSpeedKnots, GETGPSSPEEDKNOTS)
TOVRA_GPS_GETTER(GetGPSBearing, GETGPSBEARING)
#undef TOVRA_GPS_GETTER

// ---- shared texts

double NmeaDegrees(const std::string& text, int degreeDigits) {
    // The text is degrees and minutes run together, then a comma and the hemisphere letter.
    // "3915.0000,N" with two degree digits gives 39 + 15 / 60 = 39.25, and "07530.0000,W" with
    // three gives -75.5.
    const std::string number = text.substr(0, text.find(','));
    // A shorter text has no complete degrees, and taking the minutes from it would throw.
    if (number.size() < static_cast<size_t>(degreeDigits)) return 0;
    const double value = Number(number.substr(0, degreeDigits)) + Number(number.substr(degreeDigits)) / 60.0;
    // The letter is looked for in the whole text, since number no longer holds it. Without an S or
    // W the value is positive.
    const bool negative = text.find('S') != std::string::npos || text.find('W') != std::string::npos;
    return negative ? -value : value;
}

std::string CompassSuffix(double h) {
    // Headings may come as 0 to 360 or as -180 to 180: 270 becomes -90 and reads "(W)". The upper
    // bound of each sector belongs to it and the lower does not, so 10 is still "(N)" and 10.5 is
    // "(NE)".
    if (h > 180) h -= 360;
    if (h > -10 && h <= 10) return " (N)";
    if (h > 10 && h <= 80) return " (NE)";
    if (h > 80 && h <= 100) return " (E)";
    if (h > 100 && h <= 170) return " (SE)";
    if (h > 170 && h <= 180) return " (S)";
    if (h > -80 && h <= -10) return " (NW)";
    if (h > -100 && h <= -80) return " (W)";
    if (h > -170 && h <= -100) return " (SW)";
    if (h > -180 && h <= -170) return " (S)";
    return "";
}

std::string HeadingText(double heading) {
    // The number loses its fraction but the suffix comes from the full heading, so 10.6 reads "10
    // (NE)".
    return std::to_string(static_cast<int>(heading)) + CompassSuffix(heading);
}

std::string GpsClockText(const std::string& time) {
    // Needs the six digits of hhmmss and ignores a fraction: "134509.00" gives "13:45:09". A
    // shorter text gives midnight.
    if (time.size() < 6) return "00:00:00";
    return time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2);
}

bool GpsDateTimeText(const std::string& date, const std::string& time, std::string& text) {
    // Only the date decides success, and text is left alone on failure. A time that is too short
    // still succeeds, with the clock at 00:00:00.
    if (date.size() < 6 || !AllDigits(date.substr(0, 6))) return false;
    // The date comes as day, month, year, and the month is put first: "170524" gives "05/17/2024".
    // The century is fixed at 20.
    text = date.substr(2, 2) + "/" + date.substr(0, 2) + "/20" + date.substr(4, 2) + " " + GpsClockText(time);
    return true;
}

std::string HemisphereText(double degrees, char positive, char negative) {
    // The sign becomes the letter: -75.5 with 'E' and 'W' gives "75.5000W". Zero takes the
    // positive letter.
    return Fixed(std::fabs(degrees), 4) + (degrees < 0 ? negative : positive);
}

// ---- both kinds

std::string TGPSBase::GetTimeText() const { return GpsClockText(Fix().Time); }

bool TGPSBase::GetDateTimeText(std::string& text) const {
    // One copy serves for both date and time, so the two belong to the same fix.
    const TGPSFix fix = Fix();
    if (GpsDateTimeText(fix.Date, fix.Time, text)) return true;
    text = "01/01/2000 00:00:00";
    return false;
}

std::string TGPSBase::GetLatitudeText() const {
    const TGPSFix fix = Fix();
    // An empty text means no position was ever taken; the placeholder keeps the form of a real
    // latitude.
    if (fix.LatitudeText.empty()) return "00.0000N";
    return HemisphereText(NmeaDegrees(fix.LatitudeText, 2), 'N', 'S');
}

std::string TGPSBase::GetLongitudeText() const {
    const TGPSFix fix = Fix();
    if (fix.LongitudeText.empty()) return "000.0000E";
    return HemisphereText(NmeaDegrees(fix.LongitudeText, 3), 'E', 'W');
}

double TGPSBase::GetSpeedMph() const {
    const TGPSFix fix = Fix();
    return fix.SpeedKnots.empty() ? 0 : Number(fix.SpeedKnots) * kKnotsToMph;
}

std::string TGPSBase::GetSpeedText() const {
    if (Fix().SpeedKnots.empty()) return "0.0";
    return Fixed(GetSpeedMph(), 1);
}

bool TGPSBase::IsFresh() const {
    const TDateTime last = Fix().LastFix;
    // A LastFix of 0 means nothing has come in yet, which is never fresh.
    return last.Val != 0 && (NowUtc().Val - last.Val) * kSecondsPerDay < FreshSeconds();
}

bool TGPSBase::AddWaypoint(std::unique_ptr<TWayPoint> waypoint) {
    // The list takes ownership on success; a refused waypoint is destroyed on return. Names must
    // be unique apart from case, because SelectWaypoint stops at the first match and a second
    // waypoint of that name could never be selected.
    if (waypoint == nullptr) return false;
    for (int i = 0; i < waypoints_.Count(); ++i)
        if (SameName(waypoints_.Items(i)->Name(), waypoint->Name())) return false;
    waypoints_.Add(std::move(waypoint));
    return true;
}

void TGPSBase::LoadWaypointFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a file with Windows line ends, and it would
        // otherwise become part of the waypoint line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        // The result is ignored, so of several lines with the same name the first one counts. A
        // file that can't be opened adds nothing.
        AddWaypoint(std::make_unique<TWayPoint>(line));
    }
}

void TGPSBase::SelectWaypoint(const std::string& name) {
    // -1 means no selection, and it stays so when no waypoint has the name.
    selected_ = -1;
    for (int i = 0; i < waypoints_.Count(); ++i)
        if (SameName(waypoints_.Items(i)->Name(), name)) {
            selected_ = i;
            return;
        }
}

std::string TGPSBase::GetSelectedWaypointName() const {
    if (!Settled() || waypoints_.Items(selected_) == nullptr) return " ";
    return waypoints_.Items(selected_)->Name();
}

void TGPSBase::UpdateWaypointDistances(double latitude, double longitude) {
    if (!Settled() || waypoints_.Count() == 0) return;
    const TWayPoint* chosen = waypoints_.Items(selected_);
    // The selection is an index, so its name is noted before the position update and looked up
    // again afterwards. Without this, a change in the list's order would move the selection to
    // another waypoint.
    const std::string name = chosen != nullptr ? chosen->Name() : "";
    waypoints_.UpdatePosition(static_cast<float>(latitude), static_cast<float>(longitude));
    if (!name.empty()) SelectWaypoint(name);
}

std::string TGPSBase::GetDistanceToWaypointText() const {
    const TWayPoint* waypoint = waypoints_.Items(selected_);
    if (!Settled() || waypoint == nullptr) return "N/A";
    const TGPSFix fix = Fix();
    const double miles = waypoint->DistanceTo(static_cast<float>(fix.Latitude), static_cast<float>(fix.Longitude));
    // More than 1000 miles is shown as unknown. GetMinutesToWaypointText has the same limit, and
    // the two should change together.
    return miles > 1000 ? "N/A" : Fixed(miles, 1).substr(0, 9);
}

bool TGPSBase::GetMinutesToWaypointText(std::string& text) const {
    // Set first, so that every early return leaves a text that can be shown.
    text = "N/A";
    const TWayPoint* waypoint = waypoints_.Items(selected_);
    if (!Settled() || waypoint == nullptr) return false;
    const TGPSFix fix = Fix();
    const auto lat = static_cast<float>(fix.Latitude), lon = static_cast<float>(fix.Longitude);
    if (waypoint->DistanceTo(lat, lon) > 1000) return false;
    text = std::to_string(waypoint->MinutesToReach(lat, lon, static_cast<float>(WaypointHeading()),
                                                   static_cast<float>(GetSpeedMph())));
    return true;
}

void TGPSBase::ListWaypointNames(TStringList& list) const {
    list.Clear();
    for (int i = 0; i < waypoints_.Count(); ++i) list.Add(Trim(waypoints_.Items(i)->Name()));
}

void TGPSBase::ListWaypointDistances(TStringList& list) const {
    if (!Settled()) return;
    for (int i = 0; i < waypoints_.Count(); ++i)
        list.Add(waypoints_.Items(i)->Name() + "=" + Fixed(waypoints_.Items(i)->GetDistance(), 2));
}

namespace {
std::string NearestLine(const TWayPoint& waypoint, int decimals) {
    // Gives a line such as "NAME=12.3,Decreasing", where the last word tells whether the station
    // is getting nearer. The whole line is cut to 70 characters, so a very long name costs the end
    // of it.
    return (waypoint.Name() + "=" + Fixed(waypoint.GetDistance(), decimals) + "," +
            (waypoint.IsApproaching() ? "Decreasing" : "Increasing"))
        .substr(0, 70);
}
}  // namespace

void TGPSBase::ListNearestWaypoints(TStringList& list, int n) const {
    if (!Settled()) return;
    // The list is not cleared here, and n limits its total count, so lines the caller left in it
    // use up places. The waypoints are taken in list order.
    for (int i = 0; i < waypoints_.Count() && list.Count() < n; ++i) list.Add(NearestLine(*waypoints_.Items(i), 1));
}

void TGPSBase::ListWaypointsWithin(TStringList& list, double miles) const {
    if (!Settled()) return;
    // Stops at the first waypoint beyond the distance, so it depends on the list being ordered
    // from near to far.
    for (int i = 0; i < waypoints_.Count() && waypoints_.Items(i)->GetDistance() <= miles; ++i)
        list.Add(NearestLine(*waypoints_.Items(i), 1));
}

void TGPSBase::WriteWaypointLines(std::ostream& out) const {
    for (int i = 0; i < waypoints_.Count(); ++i) {
        const TWayPoint& w = *waypoints_.Items(i);
        char position[64];
        // Six significant digits, not six decimals: -75.123456 is written as -75.1235.
        std::snprintf(position, sizeof position, "%.6g %.6g", static_cast<double>(w.Latitude()),
                      static_cast<double>(w.Longitude()));
        out << "WAYPOINT=" << w.Name() << ' ' << position << "\n";
    }
}

void TGPSBase::WriteRestartLines(std::ostream& out) const {
    // These are the settings both kinds of GPS share; TGPS adds its own key after them. The raw
    // data file and the pass-through port are written only when their switch is on, so a name kept
    // while the switch is off is not saved.
    out << "GPS_ALERT_RANGE=" << AlertRange << "\n";
    out << "SECS_BETW_UPDATES=" << SecsBetweenUpdates << "\n";
    out << "ALERT_SECS_BETW_UPDATES=" << AlertSecsBetweenUpdates << "\n";
    if (RawDataOn)
        out << "SAVE_RAW_GPS_DATA=YES\nGPS_RAW_DATA_FILENAME=" << RawDataFile << "\n";
    else
        out << "SAVE_RAW_GPS_DATA=NO\n";
    if (PassThroughOn)
        out << "PASS_GPS_THRU=YES\nGPS_PASS_PORTNAME=" << PassThroughPort << "\n";
    else
        out << "PASS_GPS_THRU=NO\n";
}

// ---- local receiver

TGPS::TGPS(const std::string& modelName, const std::string& driverPath)
    : modelName_(modelName.substr(0, 29)), driverPath_(driverPath.substr(0, 260)) {}

TGPS::~TGPS() = default;

// Returns 0 on success and 2 when the driver can't be connected. Each call makes a new TGPSLib,
// and the one it replaces unloads its module as it is destroyed.
int TGPS::ConnectDriver(const std::string& settings, int32_t event, const std::string& port) {
    driver_ = std::make_unique<TGPSLib>(driverPath_, port);
    settingsText_ = settings.substr(0, 65);
    event_ = event;
    portName_ = port.substr(0, 6);
    if (!driver_->Connect(settingsText_, event, portName_)) {
        ShowMessage("GPSLib Connect failed");
        return 2;
    }
    // Asked for after Connect, because the functions are bound only once the module has been
    // loaded.
    driver_->ListMissingFunctions(missingFunctions_);
    return 0;
}

void TGPS::DisconnectDriver() {
    if (driver_ != nullptr) driver_->Disconnect();
}

// Before ConnectDriver there is no driver. The receiver then counts as not ready, and the calls
// below do nothing.
bool TGPS::IsReady() { return driver_ != nullptr && driver_->GetIsReady(); }
void TGPS::ResetGPS() {
    if (driver_ != nullptr) driver_->ResetGPS();
}
void TGPS::ForceRMCStatus(bool on) {
    if (driver_ != nullptr) driver_->ForceRMCStatus(on);
}
void TGPS::RequestImmediateUpdate() {
    if (driver_ != nullptr) driver_->RequestImmediateUpdate();
}

void TGPS::SetSecsBetweenUpdates(int seconds) {
    // The value is kept even without a driver, so WriteRestartLines can save it.
    SecsBetweenUpdates = seconds;
    if (driver_ != nullptr) driver_->SetTimeBetweenUpdates(seconds);
}

void TGPS::SetAlertSecsBetweenUpdates(int seconds) {
    AlertSecsBetweenUpdates = seconds;
    if (driver_ != nullptr) driver_->SetTimeBetweenUpdatesInAR(seconds);
}

void TGPS::UseAlertInterval(bool inside) {
    // Switches the driver only and leaves both stored intervals alone, so leaving the alert range
    // brings back the normal one.
    if (driver_ != nullptr) driver_->SetTimeBetweenUpdates(inside ? AlertSecsBetweenUpdates : SecsBetweenUpdates);
}

// Asks the driver for the interval it really uses, which can differ from the stored one while the
// alert interval is on.
int TGPS::GetSecsBetweenUpdates() { return driver_ != nullptr ? driver_->GetTimeBetweenUpdates() : 0; }
int TGPS::GetAlertSecsBetweenUpdates() { return driver_ != nullptr ? driver_->GetTimeBetweenUpdatesInAR() : 10; }

void TGPS::SetRawData(bool on, const std::string& file) {
    RawDataOn = on;
    // The cut name is both stored and given to the driver, so the restart data names the same file
    // the driver was told.
    RawDataFile = file.substr(0, 260);
    if (driver_ != nullptr) driver_->SetStatusOfRawData(on, RawDataFile);
}

void TGPS::SetPassThrough(bool on, const std::string& port) {
    PassThroughOn = on;
    PassThroughPort = port.substr(0, 5);
    if (driver_ != nullptr) driver_->SetStatusOfPassThru(on, PassThroughPort);
}

void TGPS::WriteRestartData(std::ostream& out) const {
    WriteRestartLines(out);
    out << "GPS_RTSDTR=" << rtsDtrCode_ << "\n";
}

void TGPS::ReadFix() {
    if (driver_ == nullptr) return;
    // Starts from the last fix, because the previous position and the count of reads carry over
    // from it.
    TGPSFix fix = Fix();
    fix.Satellites = driver_->GetSatsInView("", 2);
    // The driver was given an empty start text, so an empty answer means it has no satellites to
    // report. Position, speed and clock are then blanked.
    if (fix.Satellites.empty()) {
        fix.Date.clear();
        fix.Time.clear();
        fix.LatitudeText = fix.LongitudeText = "0.0";
        fix.Latitude = fix.Longitude = fix.PreviousLatitude = fix.PreviousLongitude = 0;
        fix.SpeedKnots = "000.0";
    } else {
        // The count stops at 10; GetHeading only needs to know that it has passed 3.
        fix.Reads = std::min(fix.Reads + 1, 10);
        // The start text "010100" stands in when the driver writes no date. Only the six digits
        // that GpsDateTimeText reads are kept.
        fix.Date = driver_->GetGPSGMTDate("010100", 10).substr(0, 6);
        fix.Time = driver_->GetGPSTime("000000.00", 9);
        // Must come before the new latitude is stored, or the previous and the current position
        // would be the same. The longitude below follows the same order.
        fix.PreviousLatitude = fix.Latitude;
        fix.LatitudeText = driver_->GetGPSLatitude("0.0", 14);
        fix.Latitude = NmeaDegrees(fix.LatitudeText, 2);
        fix.PreviousLongitude = fix.Longitude;
        fix.LongitudeText = driver_->GetGPSLongitude("0.0", 14);
        fix.Longitude = NmeaDegrees(fix.LongitudeText, 3);
        fix.SpeedKnots = driver_->GetGPSSpeedKnots("000.0", 11);
        fix.Course = driver_->GetGPSBearing("000.00", 6);
        fix.Heading = Number(fix.Course);
        fix.Valid = true;
    }
    // Stamped in both cases, so IsFresh measures the age of the last read, whether or not it
    // brought a position.
    fix.LastFix = NowUtc();
    SetFix(fix);
}

double TGPS::GetHeading() const {
    const TGPSFix fix = Fix();
    // The first three reads give 0, and the receiver's course counts from the fourth on.
    return fix.Reads > 3 ? fix.Heading : 0;
}

std::string TGPS::GetLatitudeDecimalText() const {
    const TGPSFix fix = Fix();
    // Signed degrees with eight decimals, unlike the four decimals and letter of GetLatitudeText:
    // "3915.0000,N" gives "39.25000000".
    return fix.LatitudeText.empty() ? "0.0" : Fixed(NmeaDegrees(fix.LatitudeText, 2), 8);
}

std::string TGPS::GetLongitudeDecimalText() const {
    const TGPSFix fix = Fix();
    return fix.LongitudeText.empty() ? "0.0" : Fixed(NmeaDegrees(fix.LongitudeText, 3), 8);
}

// ---- remote GPS

namespace {

int CommaCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ',')); }

// The sentence of a record: from its "$" on, without a checksum or line end.
std::string SentenceOf(const std::string& record) {
    const size_t start = record.find('$');
    // A record without a "$" gives an empty sentence, which fails every test below. Whatever comes
    // before the "$" is dropped, so a prefix on the record does no harm.
    std::string body = start == std::string::npos ? "" : record.substr(start);
    const size_t end = body.find_first_of("*\r\n");
    return end == std::string::npos ? body : body.substr(0, end);
}

bool HasTalker(const std::string& sentence, const char* type) {
    // rfind with position 0 only tests the start of the text. The talkers GP and GN are accepted,
    // and sentences of others are refused.
    return sentence.rfind(std::string("$GP") + type, 0) == 0 || sentence.rfind(std::string("$GN") + type, 0) == 0;
}

}  // namespace

bool IsRemoteGgaRecord(const std::string& record) {
    const std::string s = SentenceOf(record);
    // The exact number of commas turns away a sentence that was cut short or run together with
    // another.
    return HasTalker(s, "GGA") && CommaCount(s) == 14;
}

bool IsRemoteRmcRecord(const std::string& record) {
    const std::string s = SentenceOf(record);
    // Twelve commas make thirteen fields, so the form of RMC with more or fewer fields is refused.
    if (!HasTalker(s, "RMC") || CommaCount(s) != 12) return false;
    const std::vector<std::string> fields = CommaFields(s);
    // Field 2 is the status, where "A" marks a valid position.
    if (fields.size() < 13 || fields[2] != "A") return false;
    // Fields 10 and 11 are the magnetic variation, which many receivers leave empty.
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i].empty() && i != 10 && i != 11) return false;
    return true;
}

bool IsRemoteGpsDataRecord(const std::string& record) {
    // The mark may stand anywhere in the record, and the commas are counted over the whole of it,
    // a prefix included.
    return record.find("$GPSDATA") != std::string::npos && CommaCount(record) == 8;
}

// The name is kept with the open port so that SetPassThrough can tell whether the wanted port is
// the one already open.
struct TRemoteGPS::TPassPort {
    TSerialPort Port;
    std::string Name;
};

TRemoteGPS::TRemoteGPS() = default;
TRemoteGPS::~TRemoteGPS() = default;

void TRemoteGPS::SignalEvent() const { SignalEventFd(event_); }

bool TRemoteGPS::TakeSentence(const std::string& record) {
    // Checked before any parsing. A refused record changes neither the stored sentences nor the
    // fix.
    if (record.size() > 211) return false;
    if (IsRemoteGpsDataRecord(record)) {
        // Three commas in a row mean two empty fields side by side, and such a record is refused.
        // RMC gets no such test below, because an empty magnetic variation makes exactly that
        // pattern in an accepted sentence.
        if (record.find(",,,") != std::string::npos) return false;
        gpsData_ = record.substr(0, 200);
        ParseGpsData(gpsData_);
    } else if (IsRemoteGgaRecord(record)) {
        if (record.find(",,,") != std::string::npos) return false;
        // GGA and RMC sentences are only kept for PassSentencesThrough and refresh the time stamp.
        // The position comes from the $GPSDATA record alone.
        gga_ = record.substr(0, 200);
    } else if (IsRemoteRmcRecord(record)) {
        rmc_ = record.substr(0, 200);
    } else {
        return false;
    }
    lastSentence_ = NowUtc();
    // Read after ParseGpsData has stored its fix, so the new position is kept and only the time
    // stamp changes.
    TGPSFix fix = Fix();
    fix.LastFix = lastSentence_;
    SetFix(fix);
    return true;
}

void TRemoteGPS::ParseGpsData(const std::string& record) {
    // Splitting at colons as well as commas moves the indexes: eight commas alone give nine parts,
    // and the colons supply the rest up to index 10.
    const std::vector<std::string> tokens = SplitFields(record, ":,");
    auto token = [&](size_t i) { return i < tokens.size() ? tokens[i] : std::string(); };
    TGPSFix fix = Fix();
    // An empty or absent token leaves the last known value in place; the same holds for every
    // field below.
    if (!token(2).empty()) fix.Satellites = token(2).substr(0, 2);
    if (!token(3).empty()) fix.Time = token(3).substr(0, 9);
    if (!token(5).empty()) {
        // The number and its letter are joined with a comma again, the form NmeaDegrees takes
        // apart. "3915.0000" and "N" become "3915.0000,N".
        fix.LatitudeText = (token(4) + "," + token(5)).substr(0, 14);
        fix.PreviousLatitude = fix.Latitude;
        fix.Latitude = NmeaDegrees(fix.LatitudeText, 2);
    }
    if (!token(7).empty()) {
        fix.LongitudeText = (token(6) + "," + token(7)).substr(0, 14);
        fix.PreviousLongitude = fix.Longitude;
        fix.Longitude = NmeaDegrees(fix.LongitudeText, 3);
    }
    if (!token(8).empty()) fix.Date = token(8).substr(0, 10);
    if (!token(9).empty()) fix.SpeedKnots = token(9).substr(0, 11);
    if (!token(10).empty()) {
        fix.Course = token(10).substr(0, 6);
        fix.Heading = Number(fix.Course);
    }
    // The first record only places the station; a heading needs a second position.
    if (!fix.Valid) {
        fix.PreviousLatitude = fix.Latitude;
        fix.PreviousLongitude = fix.Longitude;
    }
    fix.Valid = true;
    SetFix(fix);
}

double TRemoteGPS::GetHeading() const {
    const TGPSFix fix = Fix();
    if (!fix.Valid) return 0;
    // The initial great-circle course from the previous position to the current one, with y as its
    // east part and x as its north part. Due east on the equator gives x = 0 and a positive y,
    // hence 90.
    const double toRad = kPi / 180;
    const double f1 = fix.PreviousLatitude * toRad, f2 = fix.Latitude * toRad;
    const double dl = (fix.Longitude - fix.PreviousLongitude) * toRad;
    const double y = std::sin(dl) * std::cos(f2);
    const double x = std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl);
    const double toDeg = 180 / kPi;
    // atan covers only -90 to 90 degrees, so the signs of y and x pick the quadrant, and x = 0 is
    // caught before the division. Courses to the north-west and south-west come out negative, such
    // as -45, which CompassSuffix accepts.
    if (y > 0) {
        if (x > 0) return std::atan(y / x) * toDeg;
        if (x == 0) return 90;
        return 180 - std::atan(-y / x) * toDeg;
    }
    if (y < 0) {
        if (x > 0) return -std::atan(-y / x) * toDeg;
        if (x == 0) return 270;
        return std::atan(y / x) * toDeg - 180;
    }
    // With no east part the course is due south or due north. An unchanged position, where x is 0
    // too, gives 0.
    return x < 0 ? 180 : 0;
}

bool TRemoteGPS::GetRemoteDateTime(std::string& text) const {
    const TGPSFix fix = Fix();
    // Needs a parsed record with a time, since GpsDateTimeText would otherwise show midnight for a
    // time that never came.
    if (!fix.Valid || fix.Time.empty()) return false;
    return GpsDateTimeText(fix.Date, fix.Time, text);
}

std::string TRemoteGPS::GetLatitudeDecimalText() const {
    const TGPSFix fix = Fix();
    return fix.Valid ? Fixed(fix.Latitude, 4) : "0.0";
}

std::string TRemoteGPS::GetLongitudeDecimalText() const {
    const TGPSFix fix = Fix();
    return fix.Valid ? Fixed(fix.Longitude, 4) : "0.0";
}

void TRemoteGPS::PassSentencesThrough() {
    if (passPort_ == nullptr) return;
    for (const std::string* record : {&gga_, &rmc_}) {
        // A sentence that has not come in yet is empty and is passed over. The first four
        // characters of a stored record are not sent on.
        if (record->size() <= 4) continue;
        const std::string text = record->substr(4);
        passPort_->Port.Write(text.data(), static_cast<int>(text.size()));
    }
}

bool TRemoteGPS::SetPassThrough(bool on, const std::string& port) {
    const std::string name = port.substr(0, 5);
    if (!on) {
        // Dropping the object closes the port, and the false result means that nothing is being
        // passed on.
        passPort_.reset();
        PassThroughOn = false;
        return false;
    }
    // The wish is stored before the port is tried, so the restart data keeps it even when opening
    // fails.
    PassThroughOn = true;
    PassThroughPort = name;
    // The same port, whatever the case of its name, stays open and is not interrupted.
    if (passPort_ != nullptr && SameName(passPort_->Name, name)) return true;
    // The old port is given up before the new one is opened, so a failure below leaves no port at
    // all.
    passPort_.reset();
    auto opened = std::make_unique<TPassPort>();
    opened->Name = name;
    // 4800 baud with 8 data bits, no parity and 1 stop bit is the usual setting of NMEA 0183
    // devices.
    opened->Port.Configure(4800, 8, 'N', 1);
    if (!opened->Port.Open(name)) {
        ShowMessage("Error opening comm port. Port already in use?");
        return false;
    }
    // Only a port that opened gets here, so a null passPort_ is all PassSentencesThrough has to
    // test.
    passPort_ = std::move(opened);
    return true;
}

void TRemoteGPS::WriteRestartKeys(std::ostream& out) const { WriteRestartLines(out); }
