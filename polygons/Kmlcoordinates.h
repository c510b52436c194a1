// The coordinate tuples of a KML document's LineStrings, read with expat: the one reader behind the
// drive path of the party module and the route scan of the main program.
#pragma once

#include <functional>
#include <string_view>

namespace polygons {

// One white-space-separated tuple ("longitude,latitude[,altitude]") as it stands in the document.
struct TKmlTuple {
    std::string_view Text;
    int Line = 0;        // line of the document the tuple starts on, counted from 0
    int LineString = 0;  // which LineString's coordinates hold it, counted from 0 in document order
};

// The byte span of the first LineString's coordinates text (-1 while none was read).
struct TKmlCoordinatesSpan {
    long Start = -1, End = -1;
};

// Calls onTuple for each tuple of every LineString's coordinates, in document order, whatever the
// namespace prefixes and wherever the LineString stands; onTuple answers false to stop reading. False
// when the document is not well-formed: the tuples before the fault have been handed over.
bool ForEachKmlTuple(std::string_view document, const std::function<bool(const TKmlTuple&)>& onTuple,
                     TKmlCoordinatesSpan* firstSpan = nullptr);

}  // namespace polygons
