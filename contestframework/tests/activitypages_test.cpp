// Pieces of the activity web site's pages: the row and cell rules of the body, the footnotes and the
// mode tables, and outside addresses left out of links.
#include <gtest/gtest.h>

#include <sstream>

#include "contestframework/ActivityPages.h"
#include "MapTestSupport.h"

using namespace cfw;
using namespace maptest;

namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Renders the page body with routeLinks links named K0CALL-CW, K1CALL-CW and so on, the rest
// fixed. One of the fixed addresses is a javascript: one, so each caller that passes a refused
// list finds it there.
std::string Body(int routeLinks, bool saturday, bool sunday, std::vector<std::string>* refused = nullptr,
                 const char* roadLink = "https://roads.example.org/")
{
    std::vector<std::string> links;
    for (int i = 0; i < routeLinks; ++i) links.push_back("K" + std::to_string(i) + "CALL-CW");
    TAddHtmlBody body("map.php", links, saturday, sunday, 10, 4, 6, "javascript:alert(1)", true, "mix.csv", "cw.csv",
                      "ssb.csv", roadLink, true, "", true, false, "https://t.example.org/", refused);
    body.SetHeading("Party <Activity>");
    return Text(body);
}
}  // namespace

TEST(ActivityPages, BodyRowsAndRouteLinkCells)
{
    // Route links stand five to a row, the last row partly filled: 7 links take 2 rows, 5 take 1
    // and 10 take 2. Each of the three mode rows has one day cell for a single day (3 in all) and
    // three when both days are on (9).
    struct Case { int links; bool sat, sun; int dayCells, routeRows; };
    for (const Case& c : {Case{0, false, false, 0, 0}, {7, true, false, 3, 2}, {5, true, true, 9, 1}, {10, false, true, 3, 2}}) {
        const std::string text = Body(c.links, c.sat, c.sun);
        // Day cells are plain td elements while route link cells carry align attributes, so the
        // two counts cannot pick up each other's cells.
        EXPECT_EQ(Count(text, "            <td> <a href=\"map.php?map="), c.dayCells) << c.links;
        EXPECT_EQ(Count(text, "<td align=\"undefined\" valign=\"undefined\"> <a href=\"map.php?map=K"), c.links);
        // three mode rows, then the route link rows, each opened and closed once
        EXPECT_EQ(Count(text, "          <tr>\n"), 3 + c.routeRows) << c.links;
        EXPECT_EQ(Count(text, "          </tr>\n"), 3 + c.routeRows) << c.links;
        EXPECT_EQ(ReadHtml(text, "//a").errors, 0);
    }
    const std::string text = Body(1, true, true);
    // The CW row shows 4, the second of the counts 10, 4, 6 given to the constructor, linked to
    // the CW file; its Saturday cell must follow directly.
    EXPECT_NE(text.find("            <td>Counties Available to CW Only Operators(<a href=\"cw.csv\">4</a>)</td>\n"
                        "            <td> <a href=\"map.php?map=SATCW\">Saturday</a></td>\n"),
              std::string::npos);
    // The link's code drops the mode, K0CALL-CW becoming map=K0CALL, while the visible text keeps
    // it.
    EXPECT_NE(text.find("            <td align=\"undefined\" valign=\"undefined\"> <a href=\"map.php?map=K0CALL\">K0CALL-CW</a></td>\n"),
              std::string::npos);
    EXPECT_NE(text.find("      <h1>Party &lt;Activity&gt;</h1>\n"), std::string::npos);
}

TEST(ActivityPages, OutsideAddressesOtherThanWebOnesAreLeftOutAndReported)
{
    std::vector<std::string> refused;
    const std::string text = Body(0, true, true, &refused, "file:///etc/passwd");
    EXPECT_EQ(text.find("javascript:"), std::string::npos);
    // A refused address takes its whole element along, so neither an empty image nor the road text
    // may remain.
    EXPECT_EQ(text.find("<img"), std::string::npos);
    EXPECT_EQ(text.find("road construction"), std::string::npos);
    EXPECT_EQ(text.find("APRS Map"), std::string::npos);  // empty link: no block, nothing reported
    EXPECT_EQ(text.find("Map Tracker"), std::string::npos);  // switched off
    // The order is that of the page.
    EXPECT_EQ(refused, (std::vector<std::string>{"javascript:alert(1)", "file:///etc/passwd"}));
}

TEST(ActivityPages, FootnotesTakeMobilesWithOneOrTwoLinks)
{
    TActiveMobileList mobiles;
    auto add = [&mobiles](const char* call, std::vector<std::string> links) {
        mobiles.push_back(std::make_unique<TActiveMobile>());
        mobiles.back()->Call = call;
        mobiles.back()->HtmlLinks = std::move(links);
    };
    add("N1A", {"https://a.example.org/1"});
    // The blank entry counts as a link here: with three entries N1B is over the limit of two and
    // gets no footnote at all.
    add("N1B", {"https://b.example.org/1", " ", "https://b.example.org/3"});
    add("N1C", {"https://c.example.org/1", "vbscript:x"});
    add("N1D", {});
    std::vector<std::string> refused;
    const std::string text = Text(TAddHtmlFootnotes(mobiles, &refused));
    // One link comes from N1A and one from N1C, whose refused second address does not cost it the
    // first.
    EXPECT_EQ(Count(text, "<a href="), 2);
    EXPECT_NE(text.find("<a href=\"https://c.example.org/1\">N1C</a>"), std::string::npos);
    EXPECT_EQ(text.find("b.example.org"), std::string::npos);
    EXPECT_EQ(refused, std::vector<std::string>{"vbscript:x"});
    // The temporary list lives until the end of the full expression, so it is still there while
    // Text renders.
    EXPECT_EQ(Text(TAddHtmlFootnotes(TActiveMobileList())), "");
}

TEST(ActivityPages, ModeTableStartsARowPerKindAndPerColumnsFull)
{
    EXPECT_EQ(Text(TAddHtmlTable("x", 4, {})), "");
    std::vector<std::string> items;
    // The text before the comma is the kind. Six items in four columns give a row of four and a
    // row of two, and the kind cell is repeated at the head of each.
    for (int i = 0; i < 6; ++i) items.push_back("MIX:,K" + std::to_string(i) + "X(Alpha)");
    const std::string text = Text(TAddHtmlTable("Here are the fixed stations arranged by mode.", 4, items));
    EXPECT_EQ(Count(text, "          <tr>\n"), 2);
    EXPECT_EQ(Count(text, "valign=\"undefined\">MIX:</td>"), 2);
    EXPECT_EQ(Count(text, "          </tr>\n"), 2);
    EXPECT_EQ(text.substr(0, 71), "      <small>Here are the fixed stations arranged by mode.<br></small>\n");
    // A higher kind starts its own row and leaves the open one unclosed.
    const std::string mixed = Text(TAddHtmlTable(" ", 4, {"MIX,A", "CW,B", "other,C"}));
    EXPECT_EQ(Count(mixed, "          <tr>\n"), 2);
    EXPECT_EQ(Count(mixed, "          </tr>\n"), 1);
    // The kind "other" opens no row of its own, so C becomes the next cell after B in the CW row.
    EXPECT_NE(mixed.find("valign=\"undefined\">CW</td>\n            <td align=\"undefined\" valign=\"undefined\">B</td>\n"
                         "            <td align=\"undefined\" valign=\"undefined\">C</td>\n"),
              std::string::npos);
}
