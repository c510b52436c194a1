// The spot source binding, the spot pool and the band map's rows.
#include "client/radio/Spotlib.h"

#include <cstring>

#include "client/core/Coretext.h"
#include "client/radio/Radiolib.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

// Links the program to a spot source driver and turns its text lines into band map rows. A model
// name leads to a driver file, TSpotLib loads that file and connects, and the spots of a band are
// then fetched line by line. BuildBandMapRows makes coloured rows of those lines, and
// SpotRowFrequency and SpotRowMode read a row's text back, so the row layout and these two readers
// must change together.
bool TSpotterStartup::GetSpotterDllFile(const std::string& model, std::string& driverFile) const {
    const std::string line = FindModelLine(Entries, model);
    if (line.empty()) return false;
    driverFile = DriverFileOfLine(line);
    return true;
}

TSpotLib::TSpotLib(const std::string& driverPath, std::string bandFile, std::string restartFile)
    : TBoundModule(driverPath), bandFile_(CutText(bandFile, MaxPath)), restartFile_(CutText(restartFile, MaxPath)) {}

bool TSpotLib::Connect(int32_t event, const std::string& settings) {
    if (!LoadOrReport()) return false;
    // A missing entry is reported here, since calling it would otherwise pass unnoticed and
    // Connect would return true.
    if (!Calls().Has(TSpotBinding::kCONNECTSPOTS)) {
        ShowMessage("Library function pConnectSpots not found");
        return false;
    }
    Calls().CONNECTSPOTS(event, settings.c_str(), bandFile_.c_str(), restartFile_.c_str());
    return true;
}

void TSpotLib::Disconnect() {
    if (!Calls().Has(TSpotBinding::kDISCONNECTSPOTS)) return;
    // The driver must be told before Unload, because its entry point lives in the library being
    // unloaded.
    Calls().DISCONNECTSPOTS();
    Unload();
}

std::string TSpotLib::GetLongSpotAsCsv(int length) {
    // The buffer starts zeroed with one byte beyond length, so a call that writes nothing gives an
    // empty string; strnlen then trims the result to the text before the first zero.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    Calls().GETLONGSPOTASCSV(buffer.data(), length);
    buffer.resize(strnlen(buffer.c_str(), static_cast<size_t>(length)));
    return buffer;
}

void TSpotLib::AddSpot(const std::string& line) { Calls().ADDSPOT(line.c_str()); }

int TSpotLib::NumSpotsOnBand(const std::string& band) {
    int32_t count = 0;
    Calls().NUMSPOTSONBAND(band.c_str(), &count);
    return count;
}

void TSpotLib::GetSpotLinesOnBand(const std::string& band, TStringList& list) {
    list.Clear();
    // The list is already cleared, so a driver lacking either entry yields an empty list, not the
    // previous band's spots.
    if (!Calls().Has(TSpotBinding::kNUMSPOTSONBAND) || !Calls().Has(TSpotBinding::kSPOTDATAATINDEXTHISBAND)) return;
    const int count = NumSpotsOnBand(band);
    for (int i = 0; i < count; ++i) {
        // Made anew for each index, so no text of the previous spot remains. It has 51 bytes, and
        // the terminator forced at index 50 bounds whatever the driver wrote.
        char line[SpotLineLength + 2] = "";
        Calls().SPOTDATAATINDEXTHISBAND(i, band.c_str(), line, 50);
        line[SpotLineLength + 1] = '\0';
        // Blank answers are skipped, so the list can be shorter than the driver's count.
        if (line[0] != '\0') list.Add(line);
    }
}

void TSpotLib::SetSpotSortingMethod(int method) { Calls().SETSPOTSORTINGMETHOD(method); }

void TSpotLib::SetSpotFilterParms(int maxAge, int high, int low, const std::string& spotted,
                                  const std::string& spotter, const std::string& source, const std::string& band,
                                  const std::string& modes) {
    Calls().SETSPOTFILTERPARMS(maxAge, high, low, spotted.c_str(), spotter.c_str(), source.c_str(), band.c_str(),
                               modes.c_str());
}

void TSpotLib::WriteSpotDataToRestartFile() { Calls().WRITESPOTDATATORESTARTFILE(); }
void TSpotLib::WriteSpotDataToFile(const std::string& path) { Calls().WRITESPOTDATATOFILE(path.c_str()); }
void TSpotLib::LoadSpotDataFromFile(const std::string& path) { Calls().LOADSPOTDATAFROMFILE(path.c_str()); }

// ---- band map rows ----

void BuildBandMapRows(const TStringList& lines, int64_t lowHz, int64_t highHz, int rowCount,
                      std::vector<TBandMapRow>& rows, std::string& count) {
    rows.clear();
    for (const std::string& entry : lines) {
        if (static_cast<int>(rows.size()) >= rowCount) break;
        std::vector<std::string> f = SplitFields(CutText(entry, 49), ":");
        if (f.size() < 2) continue;
        const int64_t hz = LeadingInt(f[1]);
        // Both range limits are inclusive.
        if (hz < lowHz || hz > highHz) continue;
        // Lines may end after the frequency; padding to five fields makes the reads of f[2] to
        // f[4] below valid.
        f.resize(5);
        char dotted[16] = "";
        strfcns::FormatFrequencyHz(hz, dotted, 15);
        std::string shown = dotted;
        // Dropping the last two digits leaves steps of 100 Hz. SpotRowFrequency appends "00"
        // again, so 14025350 Hz reads back as 14025300.
        if (shown.size() >= 2) shown.resize(shown.size() - 2);
        TBandMapRow row;
        row.Text = f[0] + ":" + shown + ":" + f[2];
        row.Hint = "Spotted by: " + f[3] + "  " + f[4] + " mins ago.";
        const int age = LeadingInt(f[4]);
        // The CQFREQ entry is white whatever its age. For the others, 15 minutes is still lime, 16
        // to 30 yellow and 31 red.
        row.Colour = SameText(f[0], "CQFREQ") ? TBandMapRow::White
                     : age <= 15             ? TBandMapRow::Lime
                     : age <= 30             ? TBandMapRow::Yellow
                                             : TBandMapRow::Red;
        rows.push_back(row);
    }
    // Counts all lines handed in, not the rows kept, so spots outside the range are included. With
    // rowCount 20, 20 lines give "20 spots" and 25 give ">20 spots".
    count = lines.Count() > rowCount ? ">" + std::to_string(rowCount) + " spots"
                                     : std::to_string(lines.Count()) + " spots";
}

int64_t SpotRowFrequency(const std::string& row) {
    const std::vector<std::string> f = SplitFields(row, ":");
    if (f.size() < 2) return 0;
    const auto hz = strfcns::ParseDottedFrequency(CutText(f[1] + "00", 11).c_str());
    // Text that does not parse as a frequency gives 0, the same answer as a row without a second
    // field.
    return hz ? *hz : 0;
}

std::string SpotRowMode(const std::string& row) {
    const std::vector<std::string> f = SplitFields(row, ":");
    if (f.size() < 3) return {};
    // One capital letter decides, tested in the order C, L, U: "USB" has neither C nor L and so
    // reaches the last test. Lower case or "SSB" gives an empty mode.
    if (f[2].find('C') != std::string::npos) return "CW";
    if (f[2].find('L') != std::string::npos) return "LSB";
    if (f[2].find('U') != std::string::npos) return "USB";
    return {};
}

std::string RemoteSpotMemoLine(const std::string& spot) {
    std::string clean;
    for (char c : spot)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // The prefix takes 12 of the 65 characters, leaving 53 for the spot.
    return CutText("SPOT:Remote," + clean, 65);
}

std::string RegionAbbreviation(const std::string& region) {
    static const char* const kRules[][2] = {{"ALL", "ALL"}, {"N. Am", "NA"}, {"S. Am", "SA"}, {"Eur", "EU"},
                                            {"As", "AS"},   {"Af", "AF"},    {"Oc", "OC"}};
    // The first fragment found anywhere in the name wins, with case respected; an unknown region
    // gives an empty string.
    for (const auto& rule : kRules)
        if (region.find(rule[0]) != std::string::npos) return rule[1];
    return {};
}
