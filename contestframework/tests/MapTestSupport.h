// For the map writer tests: county outlines without polygon files, a KML reader on expat, an HTML
// reader on libxml2, temporary folders and running the outside checkers (php, node).
#pragma once

#include <expat.h>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contestframework/CountyMapSource.h"
#include "contestframework/WebText.h"

namespace maptest {

// Each known county is a small square about its centre.
class TSquareCounties : public cfw::TCountyMapSource {
public:
    std::map<std::string, std::pair<double, double>> centres;
    int writes = 0;

    bool WriteCountyPlacemarks(std::ostream& out, std::string_view abbreviation, const cfw::TCountyPlacemark& p) override
    {
        auto it = centres.find(std::string(abbreviation));
        if (it == centres.end()) return false;
        ++writes;
        const auto [lat, lon] = it->second;
        out << "<Placemark>\n";
        out << (p.PlacemarkName.empty() ? "  <name>" + p.CountyName + "=" + std::string(abbreviation) + " 1</name>" : p.PlacemarkName)
            << "\n";
        if (!p.Description.empty()) out << "<Snippet maxLines=\"10\">" << p.Snippet << "</Snippet>\n" << p.Description << "\n";
        out << "  <visibility>0</visibility>\n  <styleUrl>" << p.StyleUrl << "</styleUrl>\n";
        out << "  <Polygon><outerBoundaryIs><LinearRing><coordinates>\n";
        out << "      " << lon - 0.1 << "," << lat + 0.1 << " " << lon + 0.1 << "," << lat + 0.1 << " " << lon + 0.1 << ","
            << lat - 0.1 << " " << lon - 0.1 << "," << lat + 0.1 << "\n";
        out << "  </coordinates></LinearRing></outerBoundaryIs></Polygon>\n</Placemark>\n";
        return true;
    }
    bool CountyCentre(std::string_view abbreviation, double& lat, double& lon) override
    {
        auto it = centres.find(std::string(abbreviation));
        lat = lon = 0;
        if (it == centres.end()) return false;
        lat = it->second.first;
        lon = it->second.second;
        return true;
    }
};

// What expat read of a KML document.
struct TKmlRead {
    bool wellFormed = false;
    std::string error, rootNamespace;
    std::map<std::string, int> counts;          // element name -> occurrences
    std::vector<std::string> names, coordinates, descriptions, styleUrls, hrefs;
};

inline TKmlRead ReadKml(const std::string& text)
{
    struct TState {
        TKmlRead read;
        std::string chars;
        int depth = 0;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* s = static_cast<TState*>(data);
            if (s->depth++ == 0)
                for (int i = 0; attributes[i]; i += 2)
                    if (std::string(attributes[i]) == "xmlns") s->read.rootNamespace = attributes[i + 1];
            s->read.counts[name]++;
            s->chars.clear();
        },
        [](void* data, const XML_Char* name) {
            auto* s = static_cast<TState*>(data);
            --s->depth;
            const std::string n = name;
            if (n == "name") s->read.names.push_back(s->chars);
            if (n == "coordinates") s->read.coordinates.push_back(s->chars);
            if (n == "description") s->read.descriptions.push_back(s->chars);
            if (n == "styleUrl") s->read.styleUrls.push_back(s->chars);
            if (n == "href") s->read.hrefs.push_back(s->chars);
            s->chars.clear();
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
        static_cast<TState*>(data)->chars.append(s, static_cast<size_t>(len));
    });
    state.read.wellFormed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!state.read.wellFormed)
        state.read.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                           std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return state.read;
}

// What one piece writes.
template <class Piece>
std::string Text(const Piece& piece)
{
    std::ostringstream out;
    out << piece;
    return out.str();
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// What libxml2's HTML parser read of a page: its error count and the values of an XPath.
struct THtmlRead {
    int errors = 0;
    std::vector<std::string> values;
};

inline THtmlRead ReadHtml(const std::string& text, const char* xpath)
{
    THtmlRead read;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    htmlDocPtr doc = htmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "page.html", "UTF-8",
                                        HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOERROR);
    read.errors = doc ? context->errNo != 0 : 1;
    if (doc) {
        xmlXPathContextPtr xp = xmlXPathNewContext(doc);
        xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), xp);
        if (result && result->nodesetval)
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* value = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                read.values.emplace_back(value ? reinterpret_cast<const char*>(value) : "");
                xmlFree(value);
            }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(xp);
        xmlFreeDoc(doc);
    }
    htmlFreeParserCtxt(context);
    return read;
}

// Runs a command line; answers its exit code and its output (standard error joined).
inline int Run(const std::string& command, std::string* output = nullptr)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool HaveProgram(const char* name) { return maptest::Run(std::string("command -v ") + name + " >/dev/null") == 0; }

class TTempFolder {
public:
    TTempFolder()
    {
        char pattern[] = "/tmp/mapwriters-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
        path += "/";
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + name; }
    std::string path;
};

}  // namespace maptest
