// GPX point reader on the expat XML parser (see GpxReader.h).
#include "contestframework/GpxReader.h"

#include <expat.h>

#include <cstring>
#include <fstream>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {

// Streams a GPX file through expat in blocks and turns its named points into list lines.
// ReadGpxPoints owns one GpxState, which expat hands to the three callbacks. OnStart notes a
// point's depth, kind and coordinates, OnText gathers its name, and OnEnd adds the line, since the
// name is complete only at its closing tag. Depth counts open elements: with the root at 1, a
// waypoint sits at 2 and its own name at 3.
struct GpxState {
    TStringList* list = nullptr;
    int kind = gpxBothKinds;
    int depth = 0;
    int pointDepth = -1;   // depth of the open wpt/rtept element, -1 outside a point
    bool wanted = false;   // the open point is of the kind asked for
    bool inName = false;   // inside the point's own <name> child
    std::string lat, lon, name;
    int appended = 0;
};

// Element name without a namespace prefix.
std::string_view LocalName(const XML_Char* name) {
    std::string_view n(name);
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

void XMLCALL OnStart(void* data, const XML_Char* element, const XML_Char** attributes) {
    auto& st = *static_cast<GpxState*>(data);
    ++st.depth;
    const std::string_view local = LocalName(element);
    if (st.pointDepth < 0 && (local == "wpt" || local == "rtept")) {
        st.pointDepth = st.depth;
        st.wanted = st.kind == gpxBothKinds || (st.kind == gpxWaypoints && local == "wpt") ||
                    (st.kind == gpxRoutePoints && local == "rtept");
        st.lat.clear();
        st.lon.clear();
        st.name.clear();
        // Expat passes attributes as name, value, name, value, ended by a null pointer, hence the
        // step of two.
        for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2) {
            const std::string_view attr = LocalName(attributes[i]);
            if (attr == "lat") st.lat = Bounded(attributes[i + 1], 12);
            else if (attr == "lon") st.lon = Bounded(attributes[i + 1], 13);
        }
    } else if (st.pointDepth >= 0 && st.depth == st.pointDepth + 1 && local == "name") {
        // Only a direct child counts: a name nested deeper in the point, or the name of the
        // enclosing route, is ignored.
        st.inName = true;
        st.name.clear();
    }
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& st = *static_cast<GpxState*>(data);
    if (st.inName && st.depth == st.pointDepth + 1) st.inName = false;
    if (st.depth == st.pointDepth) {
        const std::string name = Trim(Bounded(st.name, 50));
        if (st.wanted && !name.empty() && !st.lat.empty() && !st.lon.empty()) {
            st.list->Add(name + " " + st.lat + " " + st.lon);
            ++st.appended;
        }
        st.pointDepth = -1;
    }
    // Lowered last, because the comparisons above need the depth the element had in OnStart.
    --st.depth;
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& st = *static_cast<GpxState*>(data);
    // Expat may deliver one name in several pieces. The last piece goes in whole and can pass 50,
    // so OnEnd cuts the name again.
    if (st.inName && st.name.size() < 50) st.name.append(text, static_cast<size_t>(length));
}

}  // namespace

int ReadGpxPoints(const std::string& path, TStringList& list, int kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WriteDiagnostic("DEBUG: Unable to open gpx file for reading");
        return 0;
    }
    GpxState st;
    st.list = &list;
    st.kind = kind;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &st);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    char buffer[16384];
    bool ok = true;
    while (ok) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        // A short read marks the end. A file of exactly 16384 bytes takes a second pass with 0
        // bytes, which tells expat that the document is complete.
        const bool last = got < static_cast<std::streamsize>(sizeof buffer);
        ok = XML_Parse(parser, buffer, static_cast<int>(got), last ? 1 : 0) != XML_STATUS_ERROR;
        if (last) break;
    }
    XML_ParserFree(parser);
    return st.appended;
}

}  // namespace cfw
