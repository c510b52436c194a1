// Reads a drive-path KML file back with the XML parser: whether it is well-formed, where its
// coordinates stand, and the "lon,lat" pairs of its first LineString after the tessellate element.
#pragma once

#include <expat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TReadKml {
    bool WellFormed = false;
    std::string Path;                 // the elements enclosing the coordinates, "kml/Document/..."
    bool TessellateBefore = false;    // a tessellate element came before the coordinates
    std::vector<std::string> Points;  // "lon,lat", one per coordinate
};

inline TReadKml ReadKmlFile(const std::string& file) {
    struct State {
        TReadKml result;
        std::vector<std::string> open;
        bool inCoordinates = false, seenTessellate = false;
        std::string text;
    } st;
    std::ifstream in(file, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string xml = whole.str();
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &st);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto& s = *static_cast<State*>(data);
            s.open.push_back(name);
            if (std::string(name) == "tessellate") s.seenTessellate = true;
            if (std::string(name) == "coordinates" && s.result.Path.empty()) {
                s.inCoordinates = true;
                s.result.TessellateBefore = s.seenTessellate;
                for (size_t i = 0; i + 1 < s.open.size(); ++i) s.result.Path += s.open[i] + "/";
                s.result.Path += name;
            }
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<State*>(data);
            s.open.pop_back();
            if (std::string(name) != "coordinates" || !s.inCoordinates) return;
            s.inCoordinates = false;
            std::istringstream words(s.text);
            for (std::string point; words >> point;) s.result.Points.push_back(point);
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.inCoordinates) s.text.append(text, static_cast<size_t>(length));
    });
    st.result.WellFormed =
        !xml.empty() && XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return st.result;
}
