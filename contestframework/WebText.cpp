// Escaping of outside text for the map and web writers.
#include "contestframework/WebText.h"

#include "platform/core/TextUtil.h"

namespace cfw {

std::string XmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string CdataText(std::string_view text)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find("]]>"); at != std::string_view::npos; at = text.find("]]>", from)) {
        out.append(text.substr(from, at - from));
        out += "]]]]><![CDATA[>";
        from = at + 3;
    }
    out.append(text.substr(from));
    return out;
}

std::string JsText(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '<': out += "\\x3C"; break;
        case '>': out += "\\x3E"; break;
        default:
            if (c < 0x20) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string QueryText(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsWebAddress(std::string_view text)
{
    const std::string lower = LowerCase(Trim(text));
    const bool http = lower.rfind("http://", 0) == 0 && lower.size() > 7;
    const bool https = lower.rfind("https://", 0) == 0 && lower.size() > 8;
    if (!http && !https) return false;
    for (unsigned char c : lower)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

std::string WebAddressOrNothing(std::string_view text, std::vector<std::string>* refused)
{
    if (IsWebAddress(text)) return Trim(text);
    if (refused && !Trim(text).empty()) refused->push_back(std::string(text));
    return {};
}

}  // namespace cfw
