// Logging a QSO: both exchanges checked, one log line per received county, each with its CSV line
// and network text; further lines of a county-line QSO are fetched with their line index.
#include <string>

#include "contestframework/Bands.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/TimeTools.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/LogViewReading.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/TextUtil.h"

namespace vindle {

using cfw::Bounded;

namespace {

constexpr int kLineLength = 200;
constexpr double kOneSecond = 1.0 / 86400.0;

const char* ModeText(int mode) { return mode == cfw::mcPH ? "PH" : mode == cfw::mcRY ? "RY" : "CW"; }

std::string FrequencyField(int khz)
{
    std::string text = std::to_string(khz);
    return text.size() == 4 ? " " + text : text;
}

// The time text of the sent text: the ":"-delimited word after the first ":".
std::string TimeTextOf(std::string_view sentText)
{
    const size_t colon = sentText.find(':');
    if (colon == std::string_view::npos) return "";
    std::string_view rest = sentText.substr(colon + 1);
    return Trim(rest.substr(0, rest.find(':')));
}

// QSO times of one station strictly increase: the given time when it is later than the last logged
// line, else one second after that line.
TDateTime NextLineTime(TDateTime given, TDateTime last)
{
    const TDateTime g = cfw::RoundToSecond(given);
    const TDateTime l = cfw::RoundToSecond(last);
    if (g.Val > l.Val + kOneSecond / 2) return g;
    return cfw::RoundToSecond(TDateTime(l.Val + kOneSecond));
}

struct TReceivedItems {
    std::string Call, Middle, County;
};

// The items of one received part, which is call, blank, middle item, blank and county.
TReceivedItems ItemsOfPart(const std::string& part, const std::string& call, const std::string& middle,
                           bool locationOnly)
{
    TReceivedItems items;
    items.Call = call;
    items.Middle = Trim(middle);
    const std::string prefix = call + " " + middle + " ";
    if (locationOnly) items.County = items.Middle;
    else if (part.size() > prefix.size()) items.County = Trim(part.substr(prefix.size()));
    return items;
}

// The multiplier that a line credits: a county-line QSO credits each line's own county, as the
// replay of its worked-station record does; otherwise the one of the whole received text.
std::string MultiplierOfLine(const std::string& rcvdText, const TReceivedItems& items, bool countyLine)
{
    TVindleState& s = State();
    if (countyLine && !items.County.empty()) return items.County;
    if (s.Mults.AllNonUsVeLogAsDx() && s.Mults.EachNonUsVeDxccIsMult() && rcvdText.find(" DX") != std::string::npos)
        return s.Mults.InsideAliasOfCallPrefix(rcvdText) + "_DX";
    return ResolveReceivedQth(rcvdText, false, 6);
}

}  // namespace

}  // namespace vindle

using namespace vindle;

void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
            int32_t length, uint8_t sendAndLog, int32_t* count, int32_t index)
{
    TVindleState& s = State();
    const int32_t bound = Capped(length, kLineLength);
    PutFlag(ok, false);

    if (index >= 1) {
        if (index < s.QsoLogLines.Count()) {
            PutText(logLine, bound, s.QsoLogLines[index]);
            PutText(csvLine, bound, s.QsoCsvLines[index]);
            PutText(networkMessage, bound, s.QsoNetTexts[index]);
        }
        PutFlag(ok, true);
        PutInt(count, s.QsoLogLines.Count());
        return;
    }

    // A new QSO: nothing of the previous one is handed on, whatever happens below.
    s.QsoLogLines.Clear();
    s.QsoCsvLines.Clear();
    s.QsoNetTexts.Clear();
    PutText(logLine, bound, "");
    PutText(csvLine, bound, "");
    PutText(networkMessage, bound, "");
    PutInt(count, 0);

    // The interface passes both texts read-only: the module works on its own upper-cased copy.
    const std::string rcvdText = UpperCase(TextArg(entry));
    const std::string stampText = TextArg(stamp);
    const std::string sentText = Bounded(stampText.substr(0, stampText.find(':')) + " ", 100);
    const std::string timeText = TimeTextOf(stampText);
    const bool hasTime = !timeText.empty();
    const TDateTime givenTime = hasTime ? cfw::ParseIsoDateTime(timeText) : TDateTime{};

    std::string sentPart;
    if (!CheckSentExchange(s.Inside, sentText, sentPart)) return;
    TStringList parts;
    const bool multiCounty = sendAndLog != 0;
    if (!CheckReceivedExchange(rcvdText, parts, multiCounty)) return;
    const std::string rcvdMiddle = s.Routines.ParseMiddleItem(rcvdText, 30);
    const std::string rcvdCall = FindCallInText(rcvdText, 13);
    const bool locationOnly = s.Routines.Code() == cfw::etCallQth;
    const bool countyLine = multiCounty;
    const bool gridChase = s.Kind.Is(TNamedParty::GridChase);
    const bool namedContest = s.Kind.Is(TNamedParty::Maine) || gridChase;

    TDateTime lineTime = s.LastQsoTime;
    bool firstTime = true;
    for (const auto& part : parts) {
        // Every line is judged on its own.
        if (!s.Mults.EitherHasCountyWord(sentPart, part) && !namedContest) {
            cfw::ShowFwMessage("QSOs between out of state stations do not count");
            continue;
        }
        const TReceivedItems items = ItemsOfPart(part, rcvdCall, rcvdMiddle, locationOnly);
        std::string mult;
        if (!gridChase && dupe == 0) {
            mult = MultiplierOfLine(rcvdText, items, countyLine);
            if (mult.empty()) {
                cfw::ShowFwMessage("No valid mult found in exchange -- logging aborted");
                continue;
            }
        }

        std::string timeField;
        if (hasTime) {
            lineTime = firstTime ? NextLineTime(givenTime, s.LastQsoTime) : NextLineTime(lineTime, lineTime);
            firstTime = false;
            timeField = FormatDateTime("yyyy-mm-dd hhnnss", lineTime);
        }
        const std::string line =
            Bounded("QSO:" + std::to_string(s.QsoIdNumber) + s.OperatorPosition + " " + s.OperatorId + " " +
                        (s.LogRadioSide == 0 ? "Left" : "Right") + " " + FrequencyField(s.LogFrequencyKhz) + " " +
                        ModeText(s.LogMode) + " " + timeField + " " + sentPart + " " + part,
                    kLineLength);

        if (!mult.empty()) s.Mults.MarkMultWorked(s.LogRadioSide, mult, s.LogMode, s.LogBandMetres);
        // The per-QSO credits that a replay of the log rebuilds (out-of-state adders, mobile and DX
        // stations) are counted by ADDQSOPOINTS alone, so that live and replayed scores agree.
        if (s.HasCategories) CountCategoryOfLine(part, s.LogMode);

        const std::string network = Bounded(";LOG_" + line, kLineLength);
        std::string csv = std::to_string(cfw::BandOfFrequency(s.LogFrequencyKhz)) + "," + ModeText(s.LogMode) + "," +
                          items.Call + "_" + Trim(s.SentQth) + "_" + items.County + ",";
        csv += locationOnly ? items.County : items.Middle + " " + items.County;
        csv = Bounded(UpperCase(csv), kLineLength);

        if (s.QsoLogLines.Count() == 0) {
            PutText(logLine, bound, line);
            PutText(csvLine, bound, csv);
            PutText(networkMessage, bound, network);
        }
        s.QsoLogLines.Add(line);
        s.QsoCsvLines.Add(csv);
        s.QsoNetTexts.Add(network);

        ++s.QsoIdNumber;
        PutFlag(ok, true);
        s.LastLoggedSerialNumber = s.NextSerialNumber;
        s.LastReceivedLocation = Bounded(items.County, 6);
        if (hasTime) s.LastQsoTime = lineTime;
        s.Mults.AccumulatorNoteUsCall(items.Call);
        s.Mults.AccumulatorNoteInStateCounty(items.County);
    }
    PutInt(count, s.QsoLogLines.Count());
}
