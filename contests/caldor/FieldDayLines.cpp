// The lines of a Field Day QSO (see FieldDayLines.h).
#include "contests/caldor/FieldDayLines.h"

#include <cstdlib>
#include <vector>

#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "platform/core/TextUtil.h"

namespace caldor {

namespace {

// The words of a log-view line split at blanks and colons, from 0 ("QSO", id, operator, side, kHz,
// mode, date, time, the sent items, the received items); "" for a word the line lacks.
class TWords {
public:
    explicit TWords(std::string_view line) : words_(cfw::SplitTokens(line, " :")) {}
    // An index past the end gives "", so a short line yields empty fields instead of a bad access.
    std::string operator[](size_t index) const { return index < words_.size() ? words_[index] : std::string(); }

private:
    std::vector<std::string> words_;
};

// Cuts to keep characters, then pads with blanks on the right up to width. Where keep exceeds
// width, a long word stays whole and pushes the rest along: a 12-character call in a field of 10
// takes 12.
std::string Left(std::string_view word, int keep, int width)
{
    std::string text = cfw::Bounded(word, keep);
    if (static_cast<int>(text.size()) < width) text.append(static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

// As Left, but padded in front: "7025" with width 5 becomes " 7025".
std::string Right(std::string_view word, int keep, int width)
{
    std::string text = cfw::Bounded(word, keep);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

// The received exchange's items after its call ("12 A EMA").
std::string ReceivedItemsText(std::string_view received)
{
    const auto words = cfw::SplitTokens(received, " ");
    std::string text;
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    return text;
}

}  // namespace

std::string LogModeWord(std::string_view mode)
{
    if (SameText(mode, "PH")) return "PH";
    if (SameText(mode, "RY")) return "RY";
    return "CW";
}

int FieldDayBandOfKhz(int khz) { return cfw::BandOfFrequency(khz); }

// The readers below find items by word position, so the operator must be one word without blanks
// or colons, and both exchanges must have their four items.
std::string FieldDayLogLine(const TLogLineParts& p)
{
    const std::string khz = std::to_string(p.Khz);
    std::string line = "QSO:" + std::to_string(p.QsoId) + p.Position + " " + p.Operator + (p.Radio == 0 ? " Left " : " Right ");
    // Lines a four-digit frequency up with a five-digit one.
    if (khz.size() == 4) line += ' ';
    // 15 characters keep "2000-06-24 1830" of "2000-06-24 183015".
    line += khz + " " + LogModeWord(p.Mode) + " " + cfw::Bounded(p.When, 15) + " " + p.Sent + " " + p.Received;
    return UpperCase(line);
}

std::string FieldDayCsvLine(const TLogLineParts& p)
{
    const auto words = cfw::SplitTokens(p.Received, " ");
    const std::string call = words.empty() ? std::string() : words[0];
    return UpperCase(std::to_string(FieldDayBandOfKhz(p.Khz)) + "," + LogModeWord(p.Mode) + "," + call + "," +
                     ReceivedItemsText(p.Received));
}

std::string FieldDayWorkedRecord(std::string_view logLine)
{
    if (logLine.find("QSO:") == std::string_view::npos) return "";
    const TWords w(logLine);
    // A missing or non-numeric frequency word reads as 0.
    const int khz = std::atoi(w[4].c_str());
    // Words 12 to 15 are the received call, count, class and section; 8 to 11 are the sent ones.
    return w[3] + "," + std::to_string(FieldDayBandOfKhz(khz)) + "," + w[5] + "," + cfw::Bounded(w[12], 12) + "," +
           cfw::Bounded(w[13], 4) + " " + cfw::Bounded(w[14], 1) + " " + Trim(cfw::Bounded(w[15], 3));
}

std::string FieldDayCabrilloLine(std::string_view logLine)
{
    if (logLine.find("QSO:") == std::string_view::npos) return "";
    const TWords w(logLine);
    // Count and class are joined: "2" and "A" give "   2A" for the sent side. No blank is written
    // after the received call, so the count's field of 5 separates them, a count of up to 4 digits
    // leaving at least one blank.
    return "QSO: " + Right(w[4], 7, 5) + " " + w[5] + " " + w[6] + " " + w[7] + " " + Left(w[8], 12, 10) + " " +
           Right(w[9], 5, 4) + Left(w[10], 1, 1) + " " + Left(w[11], 3, 3) + " " + Left(w[12], 10, 10) +
           Right(w[13], 5, 5) + Left(w[14], 1, 1) + " " + Left(w[15], 3, 3) + " ";
}

}  // namespace caldor
