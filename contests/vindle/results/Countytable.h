// The county statistics table of the inside results report in its three forms: space-delimited text
// (fixed-width fields), comma-delimited text and an HTML table; a legend, a header row and a data row.
#pragma once

#include <string>
#include <vector>

namespace vindle {

class TCountyStat;

enum TTableForm { tfSpace = 0, tfComma = 1, tfHtml = 2 };

// The longest row the table writes.
constexpr int kCountyTableRowLength = 600;

std::vector<std::string> CountyTableLegend(int form);
std::string CountyTableHeader(int form);
// The county's row; an interval that never ended while the station was there carries "*".
std::string CountyTableRow(const TCountyStat& county, int form);
// The section's table over the records in their order: legend (with the HTML table's opening lines),
// header, the rows, the closing lines; nothing without a record.
std::vector<std::string> CountyTableLines(const std::vector<const TCountyStat*>& counties, int form);

}  // namespace vindle
