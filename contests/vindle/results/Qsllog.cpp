// The QSL log of one call (see Qsllog.h).
#include "contests/vindle/results/Qsllog.h"

#include <cctype>

#include "contestframework/CallSigns.h"
#include "contestframework/FwText.h"
#include "contestframework/TimeTools.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"

namespace vindle {

// Turns the text of a GPS log into the QSL lines of one call and the text to save them as.
// QslCallsOfText offers the calls to choose from, ExtractQslText collects the lines of the chosen
// one in a TQslExtract, and QslSaveText writes that out through QslSaveLine, which moves each time
// stamp between zones. Both readers walk the text with ForEachLine. Nothing is kept between calls,
// so the caller owns the extract.
const char* const kQslZones[9] = {"EST", "EDT", "CST", "CDT", "MST", "MDT", "PST", "PDT", "UTC"};
const char* const kQslTimeFormats[4] = {"mm/dd/yyyy hh:nn", "dd-mmm-yyyy hh:nn", "dd-MMM-yyyy hh:nn",
                                        "MMM dd, yyyy hh:nn"};

namespace {

// Blank lines reach f as empty strings, but a newline at the very end of the text adds no further
// line. Empty text gives no call of f.
template <typename F>
void ForEachLine(const std::string& text, F f)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        f(line);
        start = end + 1;
    }
}

std::string JoinComma(const std::vector<std::string>& parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "," : "") + parts[i];
    return text;
}

}  // namespace

std::vector<std::string> QslCallsOfText(const std::string& text)
{
    TStringList calls;
    calls.SetSorted(true);
    // With a sorted list, dupIgnore drops a call that is already there, so a station logged many
    // times is offered once.
    calls.SetDuplicates(dupIgnore);
    ForEachLine(text, [&](const std::string& line) {
        const size_t at = line.find("To:");
        if (at == std::string::npos) return;
        const std::string word = cfw::TokenAt(std::string_view(line).substr(at), " ", 1);
        if (!word.empty() && cfw::IsCallSign(word)) calls.Add(word);
    });
    std::vector<std::string> list;
    for (const auto& call : calls) list.push_back(call);
    return list;
}

bool LoadQslCalls(const std::string& path, std::vector<std::string>& calls)
{
    std::string text;
    if (!ReadFileText(path, text)) return false;
    auto found = QslCallsOfText(text);
    if (found.empty()) return false;
    // The caller's list is replaced only here, so it keeps its old contents on both failures.
    calls = std::move(found);
    return true;
}

void ExtractQslText(const std::string& text, const std::string& call, TQslExtract& into)
{
    // The ",To: " takes 5 of the 19 characters, which leaves 14 for the call.
    const std::string key = cfw::Bounded(",To: " + call, 19);
    ForEachLine(text, [&](const std::string& line) {
        if (line.find("Latitude,Longitude") != std::string::npos) {
            into.Columns = cfw::SplitTokens(line, ",");
            return;
        }
        if (call.empty() || line.find(key) == std::string::npos) return;
        auto fields = cfw::SplitTokens(line, ",");
        if (fields.empty()) return;
        TQslItem item;
        size_t next = 0;
        // A first field under 5 characters is too short for a date and time, so the caption is
        // taken from the second one.
        if (fields[0].size() < 5) next = 1;
        if (next < fields.size()) item.Caption = fields[next++];
        item.SubItems.assign(fields.begin() + static_cast<std::ptrdiff_t>(next), fields.end());
        into.Items.push_back(std::move(item));
    });
}

std::string QslSaveLine(const TQslItem& item, const std::string& fromZone, const std::string& toZone,
                        const std::string& format)
{
    std::string stamp;
    TDateTime t;
    if (cfw::TryStrToDateTimeUS(item.Caption, t)) {
        // An empty zone converts as UTC, yet the stamp then ends without a zone name. From UTC to
        // EST, 05/04/2024 18:30:00 is written in the first format as 05/04/2024 13:30EST.
        t = cfw::ConvertTimeZone(t, fromZone.empty() ? "UTC" : fromZone, toZone.empty() ? "UTC" : toZone);
        stamp = FormatDateTime(format.empty() ? kQslTimeFormats[0] : format, t) + toZone;
    } else {
        stamp = item.Caption;
    }
    return stamp + "," + JoinComma(item.SubItems);
}

std::string QslSaveText(const TQslExtract& extract, const std::string& fromZone, const std::string& toZone,
                        const std::string& format)
{
    std::string text = JoinComma(extract.Columns) + "\n";
    for (const auto& item : extract.Items) text += QslSaveLine(item, fromZone, toZone, format) + "\n";
    return text;
}

std::string QslFileName(const std::string& folder, const std::string& call)
{
    std::string name;
    // Other characters, such as the slash of a portable call, are dropped because they could not
    // stand in a file name: W3/K1ABC gives W3K1ABC_QSL.txt.
    for (char c : call)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') name += c;
    name += "_QSL.txt";
    return folder.empty() ? name : NormalizePath(IncludeTrailingPathDelimiter(folder) + name);
}

}  // namespace vindle
