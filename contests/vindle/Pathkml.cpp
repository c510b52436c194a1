// Drive-path KML reading and writing (see Pathkml.h).
#include "contests/vindle/Pathkml.h"

#include <expat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace vindle {

namespace {

std::string_view LocalName(const XML_Char* name)
{
    std::string_view n(name);
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Collects the first LineString's coordinate text tuple by tuple, with the line each tuple starts on
// and the byte span of the coordinates (for the reversed copy).
struct TReader {
    XML_Parser Parser = nullptr;
    TKmlPath* Result = nullptr;
    int LineStrings = 0;
    bool InCoordinates = false, Done = false;
    std::string Token;
    int TokenLine = 0, Line = 0;
    long ContentStart = -1, ContentEnd = -1;

    void EndToken()
    {
        if (Token.empty()) return;
        TKmlTuple tuple;
        tuple.Line = TokenLine;
        const size_t comma = Token.find(',');
        bool ok = comma != std::string::npos;
        if (ok) {
            tuple.LongitudeText = Token.substr(0, comma);
            const std::string rest = Token.substr(comma + 1);
            tuple.LatitudeText = rest.substr(0, rest.find(','));
            ok = ReadNumber(tuple.LongitudeText, tuple.Longitude) && ReadNumber(tuple.LatitudeText, tuple.Latitude);
        }
        if (ok)
            Result->Tuples.push_back(std::move(tuple));
        else
            ++Result->Skipped;
        Token.clear();
    }

    static void Start(void* data, const XML_Char* name, const XML_Char**)
    {
        auto* r = static_cast<TReader*>(data);
        if (r->Done) return;
        const std::string_view local = LocalName(name);
        if (local == "LineString") ++r->LineStrings;
        if (local == "coordinates" && r->LineStrings > 0) {
            r->InCoordinates = true;
            r->Line = static_cast<int>(XML_GetCurrentLineNumber(r->Parser)) - 1;
            r->ContentStart = static_cast<long>(XML_GetCurrentByteIndex(r->Parser)) + XML_GetCurrentByteCount(r->Parser);
        }
    }
    static void End(void* data, const XML_Char* name)
    {
        auto* r = static_cast<TReader*>(data);
        if (r->Done) return;
        const std::string_view local = LocalName(name);
        if (local == "coordinates" && r->InCoordinates) {
            r->EndToken();
            r->InCoordinates = false;
            r->Done = true;  // only the first LineString's coordinates make the path
            r->ContentEnd = static_cast<long>(XML_GetCurrentByteIndex(r->Parser));
        }
        if (local == "LineString" && r->LineStrings > 0) --r->LineStrings;
    }
    static void Characters(void* data, const XML_Char* text, int length)
    {
        auto* r = static_cast<TReader*>(data);
        if (!r->InCoordinates) return;
        for (int i = 0; i < length; ++i) {
            const char c = text[i];
            if (IsSpace(c)) {
                r->EndToken();
                if (c == '\n') ++r->Line;
                continue;
            }
            if (r->Token.empty()) r->TokenLine = r->Line;
            r->Token.push_back(c);
        }
    }
};

bool Parse(const std::string& text, TKmlPath& result, long* contentStart, long* contentEnd)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    TReader reader;
    reader.Parser = parser;
    reader.Result = &result;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, TReader::Start, TReader::End);
    XML_SetCharacterDataHandler(parser, TReader::Characters);
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_ERROR;
    if (!ok && reader.InCoordinates) reader.EndToken();
    XML_ParserFree(parser);
    if (contentStart != nullptr) *contentStart = reader.ContentStart;
    if (contentEnd != nullptr) *contentEnd = reader.ContentEnd;
    return ok;
}

}  // namespace

bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty() || IsSpace(text.front())) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ReadKmlPath(const std::string& path, TKmlPath& result)
{
    result = TKmlPath{};
    std::string text;
    if (!ReadFileText(FindFileCaseInsensitive(path).empty() ? path : FindFileCaseInsensitive(path), text)) return false;
    Parse(text, result, nullptr, nullptr);
    return true;
}

std::string KmlPathDocument(const std::vector<TKmlTuple>& tuples)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "<Placemark>\n"
        "<LineString>\n"
        "<tessellate>1</tessellate>\n"
        "<coordinates>\n";
    for (const TKmlTuple& tuple : tuples) text += tuple.LongitudeText + "," + tuple.LatitudeText + "\n";
    text +=
        "</coordinates>\n"
        "</LineString>\n"
        "</Placemark>\n"
        "</kml>\n";
    return text;
}

bool ReversePathFile(const std::string& source, const std::string& target)
{
    std::string text;
    const std::string found = FindFileCaseInsensitive(source);
    if (!ReadFileText(found.empty() ? source : found, text)) return false;
    TKmlPath path;
    long start = -1, end = -1;
    Parse(text, path, &start, &end);
    if (start < 0 || end < start) return false;
    std::string reversed = "\n";
    for (auto tuple = path.Tuples.rbegin(); tuple != path.Tuples.rend(); ++tuple)
        reversed += tuple->LongitudeText + "," + tuple->LatitudeText + "\n";
    const std::string copy = text.substr(0, static_cast<size_t>(start)) + reversed + text.substr(static_cast<size_t>(end));
    return WriteFileAtomic(target, copy);
}

std::string SkippedEntriesMessage(int count, const std::string& what, const std::string& file)
{
    if (count <= 0) return std::string();
    return "WARNING:" + std::to_string(count) + " unreadable " + what + (count == 1 ? " was" : "s were") +
           " skipped in " + file;
}

}  // namespace vindle
