// Outside text made safe where it lands in generated map files and web pages: XML and HTML text,
// CDATA sections, JavaScript string literals and web addresses in links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cfw {

// &, <, >, " and ' as entities (the same form serves XML and HTML text and attribute values).
std::string XmlText(std::string_view text);
// Text for inside a CDATA section: a "]]>" is split over two sections.
std::string CdataText(std::string_view text);
// The inside of a JavaScript string literal in either quote: backslash, quotes, line breaks and "<"
// (so "</script>" never closes the script) as escapes.
std::string JsText(std::string_view text);
// Only letters, digits and "-._~" stand as they are in a query value; the rest as %XX.
std::string QueryText(std::string_view text);
// An outside address with http:// or https:// (any letter case).
bool IsWebAddress(std::string_view text);
// The trimmed address when it is a web address; otherwise "" and the text is added to refused
// (when given and not blank).
std::string WebAddressOrNothing(std::string_view text, std::vector<std::string>* refused);

}  // namespace cfw
