/*
 * Drives a receiver module through entry points bound at run time, and turns NMEA text into signed
 * degrees and miles. To connect, the recorded GPS creates its module wrapper, which loads the
 * library, binds the entry points and calls the connect export; disconnecting undoes this in
 * reverse. The raw-data and pass-through settings stay with the recorded GPS, so the restart block
 * can be written without a module. The coordinate helpers share no state: a sentence is split,
 * checked for a valid fix, converted and then measured.
 */
#include "roamer/gps/Gpslib.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace roamer {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGpsEarthMiles = 3956.0;

// Empty pieces are kept, so "a,,b" gives three pieces and empty text gives one empty piece. The
// fixed field positions of NMEA sentences depend on this.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool IsNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Text with trailing characters falls back to atof: "12.5N" gives 12.5, and text with no leading
// number gives 0 rather than an error.
double Number(const std::string& text) {
    double value = 0;
    return IsNumber(Trim(text), value) ? value : std::atof(Trim(text).c_str());
}
}  // namespace

// ---- supported GPS models

TGPSStartup::TGPSStartup() : TDeviceStartup("GPS", "Could not open the supported GPS file") {
    Entries.SetSorted(true);
    Entries.SetDuplicates(dupIgnore);
    ModelNames.SetSorted(true);
    ModelNames.SetDuplicates(dupIgnore);
}

// A plain substring search over the whole entry, so the model text can match outside the first
// field and a short text can match several entries. The text is cut to 29 characters first. The
// pointer refers into Entries and must not be kept once that list changes.
const std::string* TGPSStartup::FindEntry(const std::string& model) const {
    const std::string wanted = model.substr(0, 29);
    for (const std::string& entry : Entries)
        if (entry.find(wanted) != std::string::npos) return &entry;
    return nullptr;
}

bool TGPSStartup::GetGPSDllFile(const std::string& model, std::string& file) const {
    const std::string* entry = FindEntry(model);
    if (entry == nullptr) return false;
    std::vector<std::string> fields = SplitAt(*entry, ',');
    if (fields.size() < 2) return false;
    file = Trim(fields[1]).substr(0, 260);
    if (file.find(".dll") == std::string::npos) file += ".dll";
    return true;
}

bool TGPSStartup::GetGPSSettings(const std::string& model, std::string& settings) const {
    const std::string* entry = FindEntry(model);
    if (entry == nullptr) return false;
    settings = entry->substr(0, 59);
    return true;
}

// ---- the module

TGPSLib::TGPSLib(const std::string& modulePath, const std::string& port)
    : modulePath_(modulePath.substr(0, 260)), port_(port.substr(0, 6)) {
    if (modulePath_.find(".dll") == std::string::npos) modulePath_ = (modulePath_ + ".dll").substr(0, 260);
    binding_.SetMissingReporter([](const std::string& message) { ShowMessage(message); });
}

TGPSLib::~TGPSLib() { binding_.Clear(); }

bool TGPSLib::LoadModule() {
    if (loaded_) return true;
    if (ResolveModulePath(modulePath_).empty()) {
        ShowMessage("GPSLib DLL File " + modulePath_ + " does not exist");
        return false;
    }
    loaded_ = module_.Load(modulePath_);
    BindEntryPoints();
    return true;
}

void TGPSLib::BindEntryPoints() {
    if (!loaded_) {
        ShowMessage("Must first load DLL library");
        binding_.Clear();
        return;
    }
    binding_.Bind(module_);
}

void TGPSLib::UnloadModule() {
    if (loaded_) module_.Free();
    loaded_ = false;
}

bool TGPSLib::Connect(const std::string& settings, int32_t event, const std::string& port) {
    if (!LoadModule()) {
        ShowMessage("Failure loading the GPSLib");
        return false;
    }
    if (!binding_.Has(tovra::interfaces::TGpsBinding::kCONNECTGPS)) {
        binding_.CONNECTGPS(settings.c_str(), event, port.c_str());  // reports the missing export
        return false;
    }
    binding_.CONNECTGPS(settings.c_str(), event, port.substr(0, 6).c_str());
    // True says the connect call was made; whether the receiver is ready is a separate question
    // for IsReady.
    return true;
}

void TGPSLib::Disconnect() {
    if (!binding_.Has(tovra::interfaces::TGpsBinding::kDISCONNECTGPS)) return;
    // The export must be called while the module is still loaded, and the binding is cleared
    // before UnloadModule frees the code its entry points lead to.
    binding_.DISCONNECTGPS();
    binding_.Clear();
    UnloadModule();
}

bool TGPSLib::IsReady() {
    uint8_t ready = 0;
    binding_.GETISREADY(&ready);
    return ready != 0;
}

void TGPSLib::SetRawData(bool on, const std::string& fileName) {
    binding_.SETSTATUSOFRAWDATA(on ? 1 : 0, fileName.c_str());
}

void TGPSLib::SetPassThru(bool on, const std::string& port) { binding_.SETSTATUSOFPASSTHRU(on ? 1 : 0, port.c_str()); }

// ---- the recorded GPS

TGPS::TGPS(const std::string& model, const std::string& modulePath)
    : model_(model.substr(0, 29)), modulePath_(modulePath.substr(0, 260)) {}

TGPS::~TGPS() = default;

int TGPS::Connect(const std::string& settings, int32_t event, const std::string& port) {
    lib_ = std::make_unique<TGPSLib>(modulePath_, port);
    if (!lib_->Connect(settings, event, port)) {
        ShowMessage("GPSLib Connect failed");
        return 2;
    }
    return 0;
}

void TGPS::Disconnect() {
    if (!lib_) return;
    lib_->Disconnect();
    lib_.reset();
}

bool TGPS::IsReady() { return lib_ && lib_->IsReady(); }

void TGPS::SetRawData(bool on, const std::string& fileName) {
    // Kept even with no module, because WriteRestartBody writes these values and does not ask the
    // module.
    rawData_ = on;
    rawDataFile_ = fileName.substr(0, 260);
    if (lib_) lib_->SetRawData(on, rawDataFile_);
}

void TGPS::SetPassThru(bool on, const std::string& port) {
    passThru_ = on;
    passPort_ = port.substr(0, 6);
    if (lib_) lib_->SetPassThru(on, passPort_);
}

void TGPS::WriteRestartBody(std::ostream& out) const {
    if (rawData_) out << "SAVE_RAW_GPS_DATA=YES\n" << std::flush << "GPS_RAW_DATA_FILENAME=" << rawDataFile_ << '\n';
    else out << "SAVE_RAW_GPS_DATA=NO\n";
    out << std::flush;
    if (passThru_) out << "PASS_GPS_THRU=YES\n" << std::flush << "GPS_PASS_PORTNAME=" << passPort_ << '\n';
    else out << "PASS_GPS_THRU=NO\n";
    out << std::flush;
}

// ---- waypoints

TWayPoint::TWayPoint(const std::string& line) {
    std::vector<std::string> words = Words(line);
    const size_t n = words.size();
    if (n < 3) return;
    double a = 0, b = 0, c = 0;
    // Four words are the least here because the first is the name. "Big Town 30.5 -97.7" has four,
    // but "Town" is not a number, so the branch below reads it, with Name "Big" and Factor left at
    // 1.
    if (n >= 4 && IsNumber(words[n - 3], a) && IsNumber(words[n - 2], b) && IsNumber(words[n - 1], c)) {
        Latitude = static_cast<float>(a);
        Longitude = static_cast<float>(b);
        Factor = static_cast<float>(c);
    } else {
        Latitude = static_cast<float>(Number(words[n - 2]));
        Longitude = static_cast<float>(Number(words[n - 1]));
    }
    Name = words[0].substr(0, 25);
    // Valid means the line had enough words; a coordinate that does not read as a number comes out
    // as 0 through Number.
    Valid = true;
}

float TWayPoint::MilesFrom(float latitude, float longitude) const {
    return MilesBetween(Latitude, Longitude, latitude, longitude);
}

// ---- coordinates

std::vector<std::string> NmeaFields(const std::string& sentence) {
    std::string body = sentence;
    // The checksum is cut off, not verified, and this comes before the split so the last field
    // does not carry it.
    size_t star = body.find('*');
    if (star != std::string::npos) body.erase(star);
    while (!body.empty() && static_cast<unsigned char>(body.back()) <= ' ') body.pop_back();
    std::vector<std::string> fields = SplitAt(body, ',');
    if (!fields.empty()) {
        // Text before the dollar sign in the first field is dropped, so "x $GPGGA" still compares
        // equal to "$GPGGA".
        size_t dollar = fields[0].find('$');
        if (dollar != std::string::npos) fields[0].erase(0, dollar);
    }
    return fields;
}

bool NmeaFixPosition(const std::string& sentence, float& latitude, float& longitude) {
    std::vector<std::string> f = NmeaFields(sentence);
    size_t at;  // index of the latitude field
    if (sentence.find("$GPGGA") != std::string::npos) {
        if (f.size() < 7 || f[0] != "$GPGGA" || Trim(f[6]).empty() || Trim(f[6]) == "0") return false;
        at = 2;
    } else if (sentence.find("$GPRMC") != std::string::npos) {
        if (f.size() < 7 || f[0] != "$GPRMC" || Trim(f[2]) != "A") return false;
        at = 3;
    } else {
        return false;
    }
    for (size_t i = at; i < at + 4; ++i)
        if (Trim(f[i]).empty()) return false;
    // Value and hemisphere letter are joined again, as in "3030.0000,N", because the conversions
    // look for S or W in the same text.
    latitude = static_cast<float>(NmeaLatitudeToDegrees(f[at].substr(0, 11) + "," + f[at + 1]));
    longitude = static_cast<float>(NmeaLongitudeToDegrees(f[at + 2].substr(0, 11) + "," + f[at + 3]));
    return true;
}

double DegToRad(double degrees) { return degrees * kPi / 180.0; }

// Two digits of degrees, then up to six characters of minutes: "3030.0000,S" gives 30 + 30.000 /
// 60 = 30.5, then -30.5. The min keeps substr from throwing on text shorter than two characters.
double NmeaLatitudeToDegrees(const std::string& text) {
    double value = Number(text.substr(0, 2)) + Number(text.substr(std::min<size_t>(2, text.size()), 6)) / 60.0;
    return text.find('S') != std::string::npos ? -value : value;
}

double NmeaLongitudeToDegrees(const std::string& text) {
    // The place of the decimal point tells the width of the degrees: "09745.0000,W" has it at
    // index 5, so three digits give 97 + 45 / 60 = 97.75, negated to -97.75. With the point
    // elsewhere two digits are taken.
    const size_t width = text.find('.') == 5 ? 3 : 2;
    double value =
        Number(text.substr(0, width)) + Number(text.substr(std::min(width, text.size()), 6)) / 60.0;
    return text.find('W') != std::string::npos ? -value : value;
}

// The differences enter squared, so swapping the two points gives the same distance. One degree of
// latitude comes to about 69.05 miles.
float MilesBetween(float lat1, float lon1, float lat2, float lon2) {
    const double p1 = DegToRad(lat1), p2 = DegToRad(lat2);
    const double sLat = std::sin((p1 - p2) / 2), sLon = std::sin(DegToRad(lon1 - lon2) / 2);
    const double a = sLat * sLat + std::cos(p1) * std::cos(p2) * sLon * sLon;
    return static_cast<float>(2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kGpsEarthMiles);
}

float MilesFromNmeaLine(const TWayPoint& waypoint, const std::string& sentence) {
    float latitude = 0, longitude = 0;
    // A caller must test for the negative value before comparing with a radius, or a line without
    // a fix would count as near.
    if (!NmeaFixPosition(sentence, latitude, longitude)) return -1.0f;
    return waypoint.MilesFrom(latitude, longitude);
}

bool NmeaToPointText(const std::string& sentence, std::string& out) {
    out.clear();
    const bool gga = sentence.find("$GPGGA") != std::string::npos;
    if (!gga) return sentence.find("$GPRMC") != std::string::npos;
    float latitude = 0, longitude = 0;
    if (!NmeaFixPosition(sentence, latitude, longitude)) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%.5f,%.5f", static_cast<double>(longitude), static_cast<double>(latitude));
    out = text;
    return true;
}

// Takes points as "longitude,latitude", the order NmeaToPointText writes. The empty text it gives
// for a $GPRMC line makes the answer false. An empty minimum reads as 0, so two equal points then
// pass.
bool PointsAtLeastMilesApart(const std::string& a, const std::string& b, const std::string& minimum) {
    std::vector<std::string> pa = SplitAt(a, ','), pb = SplitAt(b, ',');
    if (pa.size() < 2 || pb.size() < 2) return false;
    const double least = std::atof(Trim(minimum).c_str());
    return MilesBetween(static_cast<float>(Number(pa[1])), static_cast<float>(Number(pa[0])),
                        static_cast<float>(Number(pb[1])), static_cast<float>(Number(pb[0]))) >= least;
}

}  // namespace roamer
