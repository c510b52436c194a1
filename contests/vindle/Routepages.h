// The route web pages of a mobile station (the tabular page of counties by day and the route map page
// around the map service's iframe), made from the shipped templates, and the single-route KML command.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

// The template text behind a marker with the comma-separated values put into its "^" gaps, cut at
// capacity characters.
std::string FillTemplateLine(std::string_view templateText, std::string_view values, size_t capacity);
// The HTML lines of one day's county table ("Saturday,A,B,..."), the footnote (if any) at its end.
std::vector<std::string> WriteDayCountyTable(std::string_view dayText, std::string_view footnote);

enum TRouteDays { rdSaturdayOnly, rdSundayOnly, rdBothDays };
// The day texts of a route: day two is empty unless both days are covered.
void RouteDayTexts(const std::vector<std::string>& route, TRouteDays days, int sundayStart, bool alsoLastSaturday,
                   std::string& dayOne, std::string& dayTwo);

// What the route page windows gather.
struct TRoutePageValues {
    std::string CallSign, Year, DestinationFolder;
};
struct TRouteTabularValues : TRoutePageValues {
    std::string IntroNote, FootNotes;
    TRouteDays Days = rdBothDays;
    int SundayStart = -1;
    bool AlsoLastSaturday = false;
    bool PlanRouteRequested = false;
};
struct TRouteMapValues : TRoutePageValues {
    std::string IFrame;
};
// The page file of the values: "<folder>/<call>_<ST>QP_Route_<year>.html" (map: "_Route_Map_").
std::string RoutePageFile(const TRoutePageValues& values, bool mapPage);

// Writes a page from its template; false when nothing was written (missing template, declined overwrite).
bool WriteRouteTabularPage(const TRouteTabularValues& values, const std::vector<std::string>& route);
bool WriteRouteMapPage(const TRouteMapValues& values);

// The two windows are handed in; each answers its values when Prepare (or Plan Route) was pressed.
struct TRoutePageDialogs {
    std::function<std::optional<TRouteTabularValues>(const std::vector<std::string>& route)> tabular;
    std::function<std::optional<TRouteMapValues>()> map;
};
void SetRoutePageDialogs(TRoutePageDialogs dialogs);

void PrepareSingleRouteKml();
void PrepareRouteTabularPage();
void PrepareRouteMapPage();

}  // namespace vindle
