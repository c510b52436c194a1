// The county statistics table (see Countytable.h).
#include "contests/vindle/results/Countytable.h"

#include "contestframework/FwText.h"
#include "contests/vindle/ScoringRecords.h"

namespace vindle {
namespace {

// Turns county records into a table as fixed-width text, comma-delimited text or HTML.
// CountyTableLines puts the parts together, taking the legend, the header and then one row per
// record from the other functions. Column order is held in step by hand between this legend,
// RowTexts and the two width arrays, so a new column has to be added to all of them. The text
// forms show eleven columns, the HTML form the first ten. A form value that is neither HTML nor
// comma gives the fixed-width layout.
const char* const kLegendItems[] = {"1. County name",
                                    "2. Number of QSOs from county",
                                    "3. Initial ten-minute rate",
                                    "4. First station in log",
                                    "5. Minimum seconds between QSOs",
                                    "6. Maximum seconds between QSOs",
                                    "7. Average seconds between QSOs",
                                    "8. QSOs in first ten minute interval",
                                    "9. QSOs in first twenty minute interval",
                                    "10. QSOs in first thirty minute interval",
                                    "11. Number of passes through the county",
                                    "* indicates incomplete interval"};

// The first cell sets its own left alignment because the table's style aligns everything right.
std::string HtmlCell(const std::string& text, bool first)
{
    return std::string("<td style=\"") + (first ? "text-align: left; width: 80px;" : "width: 80px;") + "\">" + text +
           "</td>";
}

// The row's texts, columns 1 to 11.
std::vector<std::string> RowTexts(const TCountyStat& c)
{
    // The third text scales the ten-minute count to an hourly rate: 7 QSOs give 42.
    std::vector<std::string> texts{c.Name,
                                   std::to_string(c.QsoCount),
                                   std::to_string(6 * c.FirstTenMinutesCount),
                                   cfw::Bounded(c.FirstStation, 12),
                                   std::to_string(c.ShortestGap),
                                   std::to_string(c.LongestGap),
                                   std::to_string(c.AverageGap())};
    // The star marks a window without its overrun flag: a count of 14 shows as "14*" until the
    // flag is set, then as "14".
    for (int i = 0; i < 3; ++i) texts.push_back(std::to_string(c.InWindow[i]) + (c.WindowOverrun[i] ? "" : "*"));
    texts.push_back(std::to_string(c.Visits));
    return texts;
}

// Widths of the fixed fields: column 1 left-aligned, the rest right-aligned.
constexpr int kHeaderWidths[11] = {12, 5, 5, 12, 5, 7, 5, 7, 7, 7, 6};
// Differs from the header only in the last column, 5 against 6. When every text fits, a row is 77
// characters long and the header 78.
constexpr int kRowWidths[11] = {12, 5, 5, 12, 5, 7, 5, 7, 7, 7, 5};

}  // namespace

std::vector<std::string> CountyTableLegend(int form)
{
    std::vector<std::string> lines;
    if (form == tfHtml) {
        lines.push_back("<br>Column Legend</br>");
        lines.push_back("<ul>");
        for (const char* item : kLegendItems) lines.push_back(std::string("<li>") + item + "</li>");
        lines.push_back("</ul>");
        return lines;
    }
    lines.push_back("Column Legend");
    for (const char* item : kLegendItems) lines.push_back(item);
    // The blank line sets the legend apart from the header in the text forms.
    lines.push_back(" ");
    return lines;
}

std::string CountyTableHeader(int form)
{
    std::string row;
    if (form == tfHtml) {
        row = "<tr>";
        for (int i = 1; i <= 10; ++i) row += HtmlCell("[" + std::to_string(i) + "]", i == 1);
        return cfw::Bounded(row + "</tr>", kCountyTableRowLength);
    }
    for (int i = 0; i < 11; ++i) {
        // The longer first caption has ten characters and so still fits its field of 12.
        const std::string caption = i == 0 ? std::string("Column [1]") : "[" + std::to_string(i + 1) + "]";
        row += i == 0 ? cfw::PadRight(caption, kHeaderWidths[i]) : cfw::PadLeftTo(caption, kHeaderWidths[i]);
        // No comma follows the eleventh caption. The captions keep their padding in the comma
        // form, whereas the values in CountyTableRow go out unpadded.
        if (form == tfComma && i < 10) row += ",";
    }
    return cfw::Bounded(row, kCountyTableRowLength);
}

std::string CountyTableRow(const TCountyStat& county, int form)
{
    const auto texts = RowTexts(county);
    std::string row;
    if (form == tfHtml) {
        row = "<tr>";
        for (int i = 0; i < 10; ++i) row += HtmlCell(texts[static_cast<size_t>(i)], i == 0);
        // The row is left open here, and CountyTableLines closes it on a line of its own; the
        // header closes itself. Markup takes 322 of the 600 characters, which leaves 278 for the
        // ten texts.
        return cfw::Bounded(row, kCountyTableRowLength);
    }
    for (int i = 0; i < 11; ++i) {
        const std::string& text = texts[static_cast<size_t>(i)];
        if (form == tfComma) row += (i > 0 ? "," : "") + text;
        else row += i == 0 ? cfw::PadRight(text, kRowWidths[i]) : cfw::PadLeftTo(text, kRowWidths[i]);
    }
    return cfw::Bounded(row, kCountyTableRowLength);
}

// The pointers are followed unchecked, so none may be null. The records are only read.
std::vector<std::string> CountyTableLines(const std::vector<const TCountyStat*>& counties, int form)
{
    std::vector<std::string> lines;
    // Leaves before the legend, so an empty section has no stray heading.
    if (counties.empty()) return lines;
    lines = CountyTableLegend(form);
    if (form == tfHtml) {
        // The opening table tag is spread over three lines, so these must stay together and in
        // this order.
        lines.push_back("<table");
        lines.push_back(" style=\"text-align: right; width: 360px;\"");
        lines.push_back("cellpadding=\"2\" cellspacing=\"2\">");
        lines.push_back("  <tbody>");
    }
    lines.push_back(CountyTableHeader(form));
    for (const TCountyStat* county : counties) {
        lines.push_back(CountyTableRow(*county, form));
        if (form == tfHtml) lines.push_back("  </tr>");
    }
    if (form == tfHtml) {
        lines.push_back("  </tbody>");
        lines.push_back("</table>");
    }
    return lines;
}

}  // namespace vindle
