// The route KML export (see Routekml.h).
#include "contests/vindle/Routekml.h"

#include <sstream>

#include "contestframework/KmlPieces.h"
#include "contestframework/Vocabulary.h"
#include "contestframework/WebText.h"
#include "contests/vindle/Polyunit.h"
#include "contests/vindle/RoutePlanning.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// The dialogs are created on first use, so they can be installed from another file's static
// initialisation without depending on its order.
TRouteKmlDialogs& Dialogs()
{
    static TRouteKmlDialogs dialogs;
    return dialogs;
}

// A call sign names files: letters and digits only, so it can never reach outside the maps directory.
bool IsFileCallSign(const std::string& call)
{
    // Accepts 1 to 20 ASCII characters. K1ABC passes, while K1ABC/M fails on the slash, which
    // would otherwise act as a folder separator.
    if (call.empty() || call.size() > 20) return false;
    for (char c : call)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

void SetRouteKmlDialogs(TRouteKmlDialogs dialogs) { Dialogs() = std::move(dialogs); }

// Pads to three digits so that names sort in route order: 7 gives 007, 42 gives 042 and 123 stays
// as it is.
std::string PlacemarkNumber(int n)
{
    return (n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
}

std::string RouteDayLabel(const TRouteKmlOptions& options, int row, int rowCount)
{
    if (options.days == TRouteKmlOptions::NoDays) return "";
    // Rows count from 0. Without a split weekend the Sunday start lies beyond the last row, so
    // neither test below can match. With both days and a start row of 3, rows 0 to 2 are (Sat),
    // row 3 is (Sun), or (Sat/Sun) when the last Saturday county is shared, and later rows are
    // (Sun).
    const int sundayStart = options.days == TRouteKmlOptions::BothDays ? options.sundayStartRow : rowCount + 1;
    if (row == sundayStart) return options.lastSaturdayCounty ? "(Sat/Sun)" : "(Sun)";
    if (row > sundayStart) return "(Sun)";
    return options.days == TRouteKmlOptions::SundayOnly ? "(Sun)" : "(Sat)";
}

// Builds the KML and the script text side by side in one pass over the rows and writes them only
// at the end. A rejected call sign returns before any file is touched.
TRouteKmlResult WriteRouteKml(const std::vector<TRouteRow>& rows, const TRouteKmlOptions& options,
                              const std::string& mapsDirectory, const std::string& polygonDirectory)
{
    TRouteKmlResult result;
    // Without an associated call the station's own names the script file as well. Both are checked
    // because both become part of a path.
    const std::string associated = options.associatedCall.empty() ? options.callSign : options.associatedCall;
    if (!IsFileCallSign(options.callSign) || !IsFileCallSign(associated)) {
        result.problem = "Please enter a call sign of letters and digits only -- no route KML file was written";
        return result;
    }
    const std::string folder = IncludeTrailingPathDelimiter(NormalizePath(mapsDirectory));
    result.kmlPath = folder + options.callSign + ".kml";
    result.scriptPath = folder + associated + "-AddToJScript.txt";

    std::ostringstream kml;
    const bool paths = !options.pathFile.empty();
    kml << cfw::TAddHeader(options.callSign + ".kml", options.aprs, paths);
    if (options.aprs) kml << cfw::TAddAprs(options.aprsCall.substr(0, 11));
    // A second path counts only when there is a first one.
    if (paths) {
        kml << cfw::TAddGooglePath(options.pathFile);
        if (!options.secondPathFile.empty()) kml << cfw::TAddGooglePath(options.secondPathFile);
    }
    cfw::TPolyStyleList styles;
    cfw::AddCountyPolyStyles(styles);
    // The styles go in ahead of the placemarks, which refer to them by name through their style
    // URL.
    for (const auto& style : styles) kml << style;

    std::string script = "//add these lines to populatecSel javascript function\n";
    script += "  else if(acode == \"" + cfw::JsText(associated) + "\"){\n";
    const int count = static_cast<int>(rows.size());
    for (int m = 0; m < count; ++m) {
        const TRouteRow& row = rows[static_cast<size_t>(m)];
        TCountyPolygon county(row.abbreviation, polygonDirectory, true);
        county.SetCountyName(row.county);
        county.SetPlacemarkName(
            cfw::KmlNameLine("County #" + PlacemarkNumber(m + 1) + " " + row.county + RouteDayLabel(options, m, count),
                             TCountyPolygon::kPlacemarkNameLength));
        county.ClearDescription();
        std::string colour;
        cfw::ColorNameOfIndex(m, colour, 10);
        county.SetStyleUrl("#trans" + colour + "Poly");
        // Each county is written to a stream of its own first, so one that fails leaves no partial
        // output in the document and is only listed as missing.
        std::ostringstream placemarks;
        if (county.WritePlacemarks(placemarks))
            kml << placemarks.str() << "\n";
        else
            result.missing.push_back(row.abbreviation);
        // A county without a polygon still gets its option. The option index is the row number, so
        // skipping one would leave a gap in the list.
        script += "    cSel.options[" + std::to_string(m) + "] = new Option(\"" + cfw::JsText(row.county) + "\",\"" +
                  cfw::JsText(LowerCase(row.abbreviation)) + "\");\n";
    }
    script += "    }\n";
    cfw::KmlDocumentEnd(kml);
    // The two writes are independent: if one fails the other is still tried, and each result is
    // reported separately.
    result.kmlWritten = WriteFileAtomic(result.kmlPath, kml.str());
    result.scriptWritten = WriteFileAtomic(result.scriptPath, script);
    return result;
}

void ExportRouteAsKml(const std::vector<TRouteRow>& rows, const TRouteKmlSetup& setup,
                      const std::string& polygonDirectory, const std::function<void()>& beforeDialog,
                      const std::function<void()>& afterDialog)
{
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.county);
    // The list of county names is written before the dialog opens, so it stays on disk even if the
    // user cancels.
    const std::string source = IncludeTrailingPathDelimiter(NormalizePath(setup.mapsDirectory)) + kKmlSourceFileName;
    if (!WriteRouteFile(source, names)) {
        ShowMessage("Cannot write " + source);
        return;
    }
    if (!Dialogs().prepareKml) return;
    // The two callbacks bracket the dialog, and the second runs before the cancel test so that it
    // is called on a cancelled dialog too.
    if (beforeDialog) beforeDialog();
    const auto options = Dialogs().prepareKml(setup);
    if (afterDialog) afterDialog();
    if (!options) return;
    const TRouteKmlResult result = WriteRouteKml(rows, *options, setup.mapsDirectory, polygonDirectory);
    if (!result.problem.empty()) {
        ShowMessage(result.problem);
        return;
    }
    // From here on a failure only brings a message. Missing polygons or a failed script do not
    // keep a written KML file from being shown.
    if (!result.kmlWritten) ShowMessage("Cannot write " + result.kmlPath);
    if (!result.scriptWritten) ShowMessage("Cannot write " + result.scriptPath);
    if (!result.missing.empty()) ShowMessage(MissingPolygonsMessage(result.missing));
    if (options->showKml && result.kmlWritten && Dialogs().showKml) Dialogs().showKml(result.kmlPath);
}

}  // namespace vindle
