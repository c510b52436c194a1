// The KML coordinate reader (see Kmlcoordinates.h).
#include "polygons/Kmlcoordinates.h"

#include <expat.h>

#include <string>

namespace polygons {

namespace {

// Streams a KML document through expat and hands the caller one coordinate tuple at a time. The
// three handlers share one TReader, passed as user data: Start opens a coordinates element inside
// a LineString, Characters gathers its text into tokens, and End closes it. EndToken passes a
// finished token to the callback and stops the parser when the callback answers false.
// ForEachKmlTuple sets this up, parses the document in one call and tells such a stop from a real
// fault.
std::string_view LocalName(const XML_Char* name)
{
    std::string_view n(name);
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct TReader {
    XML_Parser Parser = nullptr;
    const std::function<bool(const TKmlTuple&)>* OnTuple = nullptr;
    TKmlCoordinatesSpan Span;
    int LineStrings = 0;  // open LineString elements
    // Also the index given to the tuples, so it grows only after an element's last tuple has been
    // handed over.
    int Coordinates = 0;  // coordinates of LineStrings read so far
    bool InCoordinates = false, Stopped = false;
    // Kept between calls of Characters, because expat may deliver one run of text in several
    // pieces.
    std::string Token;
    int TokenLine = 0, Line = 0;

    void EndToken()
    {
        if (Token.empty()) return;
        TKmlTuple tuple;
        // The text is a view of Token, which is cleared below, so a callback that wants to keep it
        // must copy it.
        tuple.Text = Token;
        tuple.Line = TokenLine;
        tuple.LineString = Coordinates;
        if (!(*OnTuple)(tuple)) {
            Stopped = true;
            // XML_Parse then reports an error; Stopped marks it as wanted.
            XML_StopParser(Parser, XML_FALSE);
        }
        Token.clear();
    }

    static void Start(void* data, const XML_Char* name, const XML_Char**)
    {
        auto* r = static_cast<TReader*>(data);
        const std::string_view local = LocalName(name);
        if (local == "LineString") ++r->LineStrings;
        if (local == "coordinates" && r->LineStrings > 0) {
            r->InCoordinates = true;
            // Expat counts lines from 1, the tuples from 0.
            r->Line = static_cast<int>(XML_GetCurrentLineNumber(r->Parser)) - 1;
            // The offset of the tag plus its length is the first byte of the text: a 13-byte tag
            // at byte 100 gives 113.
            if (r->Coordinates == 0)
                r->Span.Start = static_cast<long>(XML_GetCurrentByteIndex(r->Parser)) + XML_GetCurrentByteCount(r->Parser);
        }
    }
    static void End(void* data, const XML_Char* name)
    {
        auto* r = static_cast<TReader*>(data);
        const std::string_view local = LocalName(name);
        if (local == "coordinates" && r->InCoordinates) {
            // The last tuple often has no space after it, so the end tag must finish it.
            r->EndToken();
            r->InCoordinates = false;
            if (r->Coordinates == 0) r->Span.End = static_cast<long>(XML_GetCurrentByteIndex(r->Parser));
            ++r->Coordinates;
        }
        if (local == "LineString" && r->LineStrings > 0) --r->LineStrings;
    }
    static void Characters(void* data, const XML_Char* text, int length)
    {
        auto* r = static_cast<TReader*>(data);
        if (!r->InCoordinates || r->Stopped) return;
        for (int i = 0; i < length && !r->Stopped; ++i) {
            const char c = text[i];
            if (IsSpace(c)) {
                r->EndToken();
                if (c == '\n') ++r->Line;
                continue;
            }
            // The line is noted at the first character, before a following line break raises the
            // count.
            if (r->Token.empty()) r->TokenLine = r->Line;
            r->Token.push_back(c);
        }
    }
};

}  // namespace

bool ForEachKmlTuple(std::string_view document, const std::function<bool(const TKmlTuple&)>& onTuple,
                     TKmlCoordinatesSpan* firstSpan)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    TReader reader;
    reader.Parser = parser;
    reader.OnTuple = &onTuple;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, TReader::Start, TReader::End);
    XML_SetCharacterDataHandler(parser, TReader::Characters);
    const XML_Status status = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1);
    const bool ok = status != XML_STATUS_ERROR || reader.Stopped;
    // A document broken inside the coordinates still hands over the tuple it was reading.
    if (!ok && reader.InCoordinates) reader.EndToken();
    XML_ParserFree(parser);
    if (firstSpan != nullptr) *firstSpan = reader.Span;
    return ok;
}

}  // namespace polygons
