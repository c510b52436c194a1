// Moving the GPS log (see Gpslogmove.h).
#include "contests/vindle/results/Gpslogmove.h"

#include <filesystem>
#include <system_error>

#include "contestframework/LogLines.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {
namespace {

// Saves a GPS log under another name and then resets the original to its header line, with a
// second file of contacts for a grid chase. MoveGpsLog checks the paths first, builds the texts in
// memory, and writes them with the source left for last. ForEachLine feeds both the GPS copy and
// the contact list one line at a time, without the newline.
template <typename F>
void ForEachLine(const std::string& text, F f)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        f(std::string_view(text).substr(start, end - start));
        // Stepping past the newline means "a\n\nb\n" yields "a", "" and "b", with no extra empty
        // line after the last newline.
        start = end + 1;
    }
}

// The same file, however the two paths spell it.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a
    // destination that has not been created yet can still be compared.
    const auto left = std::filesystem::weakly_canonical(NormalizePath(a), error);
    if (error) return false;
    const auto right = std::filesystem::weakly_canonical(NormalizePath(b), error);
    return !error && left == right;
}

}  // namespace

std::string CabrilloQsoList(const std::string& logText)
{
    std::string list;
    ForEachLine(logText, [&](std::string_view line) {
        if (line.find("QSO:") == std::string_view::npos) return;
        std::string cabrillo = cfw::LogViewLineToCabrillo(line, 1000);
        while (!cabrillo.empty() && (cabrillo.back() == ' ' || cabrillo.back() == '\r')) cabrillo.pop_back();
        list += cabrillo + "\n";
    });
    return list;
}

std::string MoveGpsLog(const TGpsLogMove& move)
{
    if (Trim(move.Destination).empty()) return "Please specify a destination file for the GPS log";
    if (move.GridChase && Trim(move.CabrilloDestination).empty())
        return "Please specify a destination file for Cabrillo log";
    if (!FileExists(NormalizePath(move.Source))) return "Unable to open the requested file";
    const std::string destination = Trim(move.Destination);
    // The destination is written before the source is reset, so a shared path would lose the saved
    // lines to the header, and the contest log would be overwritten.
    if (SameFile(destination, move.Source) || SameFile(destination, move.ContestLog))
        return "The GPS log cannot be saved over itself or the contest log: please choose another file";
    const std::string cabrillo = Trim(move.CabrilloDestination);
    if (move.GridChase && (SameFile(cabrillo, move.Source) || SameFile(cabrillo, move.ContestLog) ||
                           SameFile(cabrillo, destination)))
        return "The Cabrillo log needs a file of its own: please choose another file";

    std::string source;
    if (!ReadFileText(NormalizePath(move.Source), source)) return "Unable to open the requested file";
    std::string copy;
    ForEachLine(source, [&](std::string_view line) { copy += Trim(line) + "\n"; });
    std::string list;
    // The contest log is read before the first write, so an unreadable one ends the move with no
    // file changed.
    if (move.GridChase) {
        std::string log;
        if (!ReadFileText(NormalizePath(move.ContestLog), log)) return "Unable to open the contest log " + move.ContestLog;
        list = CabrilloQsoList(log);
    }
    // A failure from here on can leave the new copies behind, but the source still holds its
    // lines.
    if (!WriteFileAtomic(NormalizePath(destination), copy)) return "Unable to write the GPS log to " + destination;
    if (move.GridChase && !WriteFileAtomic(NormalizePath(cabrillo), list))
        return "Unable to write the Cabrillo log to " + cabrillo;
    // Only now that every copy is on disk does the trip's log start afresh.
    if (!WriteFileAtomic(NormalizePath(move.Source), std::string(kGpsLogHeader) + "\n"))
        return "Unable to start the GPS log afresh: " + move.Source;
    return "";
}

}  // namespace vindle
