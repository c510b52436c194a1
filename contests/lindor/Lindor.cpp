// Lindor: the contests of Radio Amateurs of Canada and the ARRL Ten Meter Contest, one module whose rules
// follow the contest name of the definition file. Canadian rules: call, report and a province (inside
// Canada) or a serial number (outside), provinces per band and mode as multipliers, official stations 20
// points, Canadian stations 10, others 2. Ten Meter rules: the exchange follows the sender's call (state,
// province, Mexican state, serial number or ITU region), 4 points on CW and 2 on phone.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contestframework/AdifExport.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleFrame.h"
#include "contestframework/MultMaps.h"
#include "contestframework/MultModel.h"
#include "contestframework/MultStatus.h"
#include "contestframework/NameAndLocation.h"
#include "interfaces/InterfaceBinding.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

using cfw::Bounded;
using cfw::SplitTokens;

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }
void Put(char* buffer, int32_t length, std::string_view text) { tovra::interfaces::PutText(buffer, length, text); }
template <typename T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

// ---- tables ----

const std::vector<std::string> kProvinces = {"NS", "QC", "ON", "MB", "SK", "AB", "BC",
                                             "NT", "NB", "NL", "NU", "YT", "PE"};
// The Ten Meter Contest's own names, and today's postal codes NT, NL and PE that stations send for three
// of them (read as NWT, NF and PEI, the multipliers of its list).
const std::vector<std::string> kTenMeterProvinces = {"NS", "QC", "ON", "MB", "SK", "AB", "BC", "NWT", "NB",
                                                     "NF", "LB", "NU", "YT", "PEI", "NT", "NL", "PE"};
std::string TenMeterProvince(const std::string& word)
{
    if (SameText(word, "NT")) return "NWT";
    if (SameText(word, "NL")) return "NF";
    if (SameText(word, "PE")) return "PEI";
    return word;
}
const std::vector<std::string> kStates = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "IA", "ID", "IL", "IN", "HI", "KS",
    "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
const std::vector<std::string> kMexicanStates = {
    "AGS", "BAC", "BCS", "CAM", "CHI", "CHH", "COA", "COL", "DFE", "DGO", "EMX", "GTO", "GRO", "HGO", "JAL", "MIC",
    "MOR", "NAY", "NLE", "OAX", "PUE", "QRO", "QUI", "SLP", "SIN", "SON", "TAB", "TAM", "TLX", "VER", "YUC", "ZAC"};
const std::vector<std::string> kRegions = {"R1", "R2", "R3"};
// The organisation's official stations, worth 20 points each.
const std::vector<std::string> kOfficialStations = {"VA2RAC", "VA3RAC", "VE1RAC", "VE2RAC", "VE3RAC",
                                                    "VE4RAC", "VE5RAC", "VE6RAC", "VE7RAC", "VE8RAC",
                                                    "VE9RAC", "VO1RAC", "VO2RAC", "VY1RAC"};

// A field of a Cabrillo line: cut to `take` characters, blank-padded on the right (or left) to `width`.
std::string Field(std::string_view text, int take, int width, bool right = false)
{
    std::string f = Bounded(text, take);
    const std::string pad(f.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - f.size() : 0, ' ');
    return right ? pad + f : f + pad;
}

bool InList(const std::vector<std::string>& list, std::string_view word)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return SameText(entry, word); });
}

// The words of a text from the last to the first: the first that passes the test, upper case; "" when none.
template <typename Test>
std::string LastWord(std::string_view text, std::string_view separators, Test test)
{
    const auto words = SplitTokens(text, separators);
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (test(*it)) return UpperCase(*it);
    return "";
}

std::string LastListed(std::string_view text, const std::vector<std::string>& list)
{
    return LastWord(cfw::StripLineBreaks(text), " ", [&](const std::string& w) { return InList(list, w); });
}

bool Digits(std::string_view word) { return !word.empty() && cfw::IsAllDigits(word); }

// ---- call classification ----

bool IsCanadianCall(std::string_view word)
{
    if (!cfw::IsCallSign(word) || word.size() < 3) return false;
    const std::string head = UpperCase(word.substr(0, 3));
    const auto secondOrThird = [&](std::string_view set) {
        return set.find(head[1]) != std::string_view::npos || set.find(head[2]) != std::string_view::npos;
    };
    switch (head[0]) {
    case 'C':
        if (secondOrThird("FGHIJKZ")) return true;
        return secondOrThird("Y") && head != "CY0" && head != "CY9";
    case 'V': return secondOrThird("ABCDEFGOXY");
    case 'X': return secondOrThird("JKLMNO");
    default: return false;
    }
}

bool IsUSCall(std::string_view word)
{
    if (!cfw::IsCallSign(word) || word.empty()) return false;
    const char first = word[0];
    if (first == 'K' || first == 'N' || first == 'W') return true;
    return first == 'A' && word.size() > 1 && word[1] >= 'A' && word[1] <= 'L';
}

bool IsMexicanCall(std::string_view word)
{
    if (!cfw::IsCallSign(word) || word.size() < 3) return false;
    const std::string head = UpperCase(word.substr(0, 3));
    const auto inRange = [&](char low, char high) {
        return (head[1] >= low && head[1] <= high) || (head[2] >= low && head[2] <= high);
    };
    if (head[0] == 'X') return inRange('A', 'I');
    if (head[0] == '4') return inRange('A', 'C');
    if (head[0] == '6') return inRange('D', 'J');
    return false;
}

// ---- items of an exchange text ----

std::string CallOfText(std::string_view text, int n)
{
    const std::string clean = cfw::StripAngleTags(Trim(text));
    return Bounded(LastWord(clean, " ,", [](const std::string& w) { return w.size() > 2 && cfw::IsCallSign(w); }), n);
}

// "579R" on CW, "57R" on phone: the digits read backwards within the range of a report.
bool IsReportWord(std::string_view w, bool phone)
{
    const size_t digits = phone ? 2 : 3;
    const int low = phone ? 11 : 111, high = phone ? 95 : 995;
    if (w.size() != digits + 1 || std::toupper(static_cast<unsigned char>(w.back())) != 'R') return false;
    const std::string number(w.substr(0, digits));
    if (!Digits(number)) return false;
    const int backwards = std::stoi(std::string(number.rbegin(), number.rend()));
    return backwards >= low && backwards <= high;
}

std::string ReportOfText(std::string_view text, bool phone)
{
    const auto words = SplitTokens(text, " ");
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (IsReportWord(*it, phone)) return phone ? it->substr(0, 2) + " " : it->substr(0, 3);
    return phone ? "59 " : "599";
}

std::string SerialOfText(std::string_view text) { return LastWord(text, " ", Digits); }
std::string ProvinceOfText(std::string_view text) { return LastListed(text, kProvinces); }

std::string CanadianExchangeOfText(std::string_view text)
{
    return LastWord(text, " ", [](const std::string& w) { return InList(kProvinces, w) || Digits(w); });
}

std::string TenMeterExchangeOfText(std::string_view text)
{
    return LastWord(text, " ", [](const std::string& word) {
        const std::string w = Trim(word);
        return InList(kTenMeterProvinces, w) || Digits(w) || InList(kStates, w) || InList(kMexicanStates, w) ||
               InList(kRegions, w);
    });
}

// Every word of a received text is something the exchange holds: a call, a report, a number or a word of
// the exchange's lists. A word that is none of these ("XX", a "^") was typed wrong, and the QSO is not
// logged with the default report or a number in its place.
bool EveryWordIsAnItem(std::string_view text, bool phone, bool tenMeter)
{
    for (const auto& w : SplitTokens(cfw::StripLineBreaks(cfw::StripAngleTags(text)), " ,")) {
        const bool listed = tenMeter ? InList(kTenMeterProvinces, w) || InList(kStates, w) ||
                                           InList(kMexicanStates, w) || InList(kRegions, w)
                                     : InList(kProvinces, w);
        if (!listed && !Digits(w) && !IsReportWord(w, phone) && !cfw::IsCallSign(w)) return false;
    }
    return true;
}

// A number received: "^" stands only for the number the station itself sends.
bool HasReceivedSerial(std::string_view text) { return !SerialOfText(text).empty(); }
bool HasSentSerial(std::string_view text) { return text.find('^') != std::string_view::npos || HasReceivedSerial(text); }

// A report as the program sends it for the keyed "5NN": three digits on CW ("599", "579"), two on phone.
bool IsBareReport(std::string_view w, bool phone)
{
    if (w.size() != (phone ? 2u : 3u) || !Digits(w)) return false;
    return w[0] >= '1' && w[0] <= '5' && std::all_of(w.begin() + 1, w.end(), [](char c) { return c != '0'; });
}

// A sent text without the station's own report, its first bare report: the report is no serial number
// and no exchange item of the sender, who still has to send one ("599 DL" holds no number).
std::string WithoutSentReport(std::string_view text, bool phone)
{
    std::string rest;
    bool dropped = false;
    for (const auto& w : SplitTokens(text, " ")) {
        if (!dropped && IsBareReport(w, phone)) {
            dropped = true;
            continue;
        }
        rest += (rest.empty() ? "" : " ") + w;
    }
    return rest;
}
bool HasRegion(std::string_view text) { return !LastListed(text, kRegions).empty(); }

// ---- the module ----

cfw::TModuleFrameOptions FrameOptions()
{
    cfw::TModuleFrameOptions o;
    o.StatisticsMessage = "Prepare Statistics not yet implemented";
    o.LogItems = {"Op", "Radio", "Band", "Mode", "Date", "UTC", "MyNr", "His Call", "His RST", "His Exch"};
    o.FullLogItems = {"Op",       "Radio",   "KHz",     "Mode",     "Date",    "UTC",
                      "SentCall", "SentRST", "SentExch", "RcvdCall", "RcvdRST", "RcvdExch"};
    o.FixLogItems = 7;
    o.FixFullLogItems = 9;
    o.CreditRule = cfw::crStatusPerBandMode;
    o.ReportInvalidBand = false;
    return o;
}

// The six points categories of a band beside its QSO counts and points.
enum TCategory { ctCwCanadian, ctCwOfficial, ctCwOther, ctPhCanadian, ctPhOfficial, ctPhOther, ctCount };

class TLindor : public cfw::TModuleFrame {
public:
    TLindor() : TModuleFrame(FrameOptions())
    {
        // cty.dat's entries with their zone marks still name their entity.
        Mults().SetKeepOverriddenPrefixes(true);
    }

    bool TenMeter() const { return tenMeter_; }

    // ---- opening ----

    bool OpenRules(const std::string&) override
    {
        tenMeter_ = SameText(Trim(Def().ContestName), "ARRL Ten Meter Contest");
        categories_.assign(static_cast<size_t>(std::max(0, Bands().NumBands())), {});
        entities_.clear();
        invalidBandShown_ = scoringLoggedQso_ = false;
        return ReadRestartSettings();
    }

    bool ReadRestartSettings()
    {
        inside_ = false;
        userClass_.clear();
        userPower_.clear();
        TStringList lines;
        if (Def().RestartFile.empty() || !lines.LoadFromFile(NormalizePath(Def().RestartFile))) return false;
        for (const auto& line : lines)
            if (line.rfind("USER_INSIDE_OUTSIDE=", 0) == 0) {
                inside_ = SameText(Trim(lines.Values("USER_INSIDE_OUTSIDE")), "INSIDE");
                break;
            }
        userClass_ = Bounded(UpperCase(lines.Values("USER_CLASS")), 50);
        userPower_ = Bounded(UpperCase(lines.Values("USER_POWER")), 50);
        return true;
    }

    void ClearRuleScore() override
    {
        for (auto& band : categories_) band.fill(0);
        entities_.clear();
    }

    // ---- settings ----

    void SETOPERATORLOCATION(char* where) override { inside_ = !SameText(Trim(Arg(where)), "Outside"); }
    void SETCONTESTMODE(char* mode) override { contestMode_ = Bounded(Arg(mode), 2); }
    void SETDUPETYPE(char*) override {}
    void SETSTATESELECTFILE(char*, uint8_t* ok) override { Set<uint8_t>(ok, 0); }
    void UPDATESENTEXCHANGE(char* exchange) override
    {
        const std::string text = Arg(exchange);
        sentTemplate_ = Bounded(ReportOfText(text, Def().PhoneFlag) + " " + ExchangeOfText(text) + " ", 19);
    }
    void NUMCONTESTSESSIONS(int32_t* count) override { Set(count, 1); }
    // The multipliers counted, one a line: the list's ("ON_20_CW") and then the entities ("DL_10_CW").
    void WRITEMULTDATATOFILE(char* path) override
    {
        if (!path || !*path || !Mults().IsOpen()) return;
        std::string text;
        for (const auto& entry : Mults().Tally()) text += entry + "\n";
        for (const auto& entry : entities_) text += entry + "\n";
        WriteFileAtomic(NormalizePath(path), text);
    }

    // ---- checks ----

    std::string ExchangeOfText(std::string_view text) const
    {
        return tenMeter_ ? TenMeterExchangeOfText(text) : CanadianExchangeOfText(text);
    }

    void NUMCHECKS(int32_t* count) override { Set(count, 3); }
    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        static const char* const names[] = {"Call", "RS(T)", "Exchange"};
        if (index >= 0 && index < 3) Put(buffer, length, names[index]);
    }
    void MULTCHECKINDEX(int32_t* index) override { Set(index, 2); }
    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t) override
    {
        Put(buffer, length, "");
        const std::string entry = Arg(text);
        if (check == 0) Put(buffer, length, CallOfText(entry, 12));
        else if (check == 1) Put(buffer, length, ReportOfText(entry, Def().PhoneFlag));
        // A word that is no item of the exchange leaves the item open, so that the entry is refused
        // before it is logged, as the check of any other exchange refuses it.
        else if (check == 2 && EveryWordIsAnItem(entry, Def().PhoneFlag, tenMeter_))
            Put(buffer, length, Bounded(ExchangeOfText(entry), 6));
    }
    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override
    {
        Put(buffer, length, CallOfText(Arg(text), 12));
    }
    void FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) override { Put(buffer, length, Arg(call)); }
    void NUMMSGSYMBOLS(int32_t* count) override { Set(count, 2); }
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        Put(buffer, length, index == 0 ? "Rcvd Call" : index == 1 ? "Sent Number" : "");
    }
    void NUMMODES(int32_t* count) override
    {
        Set(count, Def().OperatorClass.find("-ONLY") != std::string::npos ? 1 : 2);
    }
    void MODEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        const std::string& c = Def().OperatorClass;
        if (c.find("CW-ONLY") != std::string::npos) Put(buffer, length, "CW");
        else if (c.find("PH-ONLY") != std::string::npos) Put(buffer, length, "PH");
        else Put(buffer, length, index == 1 ? "PH" : "CW");
    }
    void GETDUPETYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERBANDMODE"); }
    void GETMULTTYPE(char* buffer, int32_t length) override { Put(buffer, length, "PERBANDMODE"); }

    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override
    {
        const std::string text = Arg(exchange);
        Set<uint8_t>(ok, 0);
        if (tenMeter_) {
            // A text without a call is the exchange of the station whose call the program gave.
            std::string call = CallOfText(text, 10);
            if (call.empty()) call = CallOfText(Def().SentCall, 10);
            Set<uint8_t>(ok, CheckTenMeterSent(call, text, false));
            return;
        }
        if (inside_) {
            if (!ProvinceOfText(text).empty()) Set<uint8_t>(ok, 1);
            else cfw::ShowFwMessage("DEBUG:abuf=" + text + " does not contain a valid Lindor province");
        } else if (HasSentSerial(WithoutSentReport(text, Def().PhoneFlag))) {
            Set<uint8_t>(ok, 1);
        } else {
            cfw::ShowFwMessage("DEBUG:abuf=" + text + " does not contain a seq");
        }
    }

    // The sent exchange of a station by its call under the Ten Meter rules; an empty call passes the
    // check of the typed text. The messages differ between the check of the typed text and LOGQSO.
    bool CheckTenMeterSent(const std::string& call, const std::string& text, bool logging) const
    {
        if (call.empty()) return !logging;
        if (IsUSCall(call)) {
            if (!LastListed(text, kStates).empty()) return true;
            cfw::ShowFwMessage("LOGGING ABORTED: No US State in sent exchange");
            return false;
        }
        if (IsCanadianCall(call)) {
            if (!LastListed(text, kTenMeterProvinces).empty()) return true;
            cfw::ShowFwMessage("LOGGING ABORTED: No Canadian Province in sent exchange");
            return false;
        }
        const std::string own = WithoutSentReport(text, Def().PhoneFlag);
        if (HasSentSerial(own) || HasRegion(own)) return true;
        if (IsMexicanCall(call) && !LastListed(text, kMexicanStates).empty()) return true;
        cfw::ShowFwMessage(logging ? "LOGGING ABORTED: No sequence number or region in sent exchange"
                                   : "DEBUG:abuf=" + text + " does not contain a sequence or region");
        return false;
    }

    // ---- logging ----

    int NextSerial() const { return Def().QsoNumber > 0 ? Def().QsoNumber : 1; }

    // The mode a QSO is logged and scored on: "PH", "RY" for RTTY (which these contests do not score),
    // else "CW". A replay reads it back from the line and scores what was scored live.
    static std::string ModeWord(std::string_view mode)
    {
        const std::string m = Trim(mode);
        return SameText(m, "PH") ? "PH" : SameText(m, "RY") ? "RY" : "CW";
    }

    // "^" in a sent exchange stands for the serial number that was sent with it.
    std::string FillSentSerial(std::string text) const
    {
        std::vector<std::string> words = SplitTokens(text, " ");
        for (auto& w : words)
            if (!w.empty() && w[0] == '^') w = std::to_string(NextSerial()) + w.substr(1);
        std::string joined;
        for (const auto& w : words) joined += (joined.empty() ? "" : " ") + w;
        return joined;
    }

    bool SentPart(const std::string& sent, std::string& part) const
    {
        const std::string call = CallOfText(Def().SentCall, 10);
        if (call.empty()) {
            cfw::ShowFwMessage("LOGGING ABORTED: No call in sent exchange");
            return false;
        }
        if (tenMeter_) {
            if (!CheckTenMeterSent(call, sent, true)) return false;
        } else if (inside_ && ProvinceOfText(sent).empty()) {
            cfw::ShowFwMessage("LOGGING ABORTED: No Lindor province in sent exchange");
            return false;
        } else if (!inside_ && !HasSentSerial(WithoutSentReport(sent, Def().PhoneFlag))) {
            cfw::ShowFwMessage("LOGGING ABORTED: No sequence number in sent exchange");
            return false;
        }
        const std::string filled = FillSentSerial(sent);
        part = Bounded(call + " " + ReportOfText(filled, Def().PhoneFlag) + " " +
                           Bounded(ExchangeOfText(WithoutSentReport(filled, Def().PhoneFlag)), 4) + " ",
                       50);
        return true;
    }

    bool ReceivedPart(const std::string& received, std::string& part) const
    {
        const std::string call = CallOfText(received, 12);
        if (call.empty()) {
            cfw::ShowFwMessage("LOGGING ABORTED: No call in received exchange");
            return false;
        }
        const bool valid = tenMeter_ ? !TenMeterExchangeOfText(received).empty()
                                     : HasReceivedSerial(received) || !ProvinceOfText(received).empty();
        if (!valid || !EveryWordIsAnItem(received, Def().PhoneFlag, tenMeter_)) {
            cfw::ShowFwMessage("LOGGING ABORTED: No valid exchange info in received exchange");
            return false;
        }
        part = Bounded(call + " " + ReportOfText(received, Def().PhoneFlag) + " " +
                           Bounded(ExchangeOfText(received), 4) + " ",
                       50);
        return true;
    }

    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t skipMult,
                uint8_t* ok, int32_t length, uint8_t, int32_t* count, int32_t) override
    {
        Set<uint8_t>(ok, 0);
        Set(count, 0);
        const std::string sentText = Arg(stamp);
        const size_t colon = sentText.find(':');
        const std::string sent = Bounded(sentText.substr(0, colon), 100) + " ";
        std::string when;
        if (colon != std::string::npos) {
            const std::string rest = sentText.substr(colon + 1);
            when = Bounded(rest.substr(0, rest.find(':')), 15);
        }
        const std::string received = Arg(entry);
        std::string sentPart, receivedPart;
        if (!SentPart(sent, sentPart) || !ReceivedPart(received, receivedPart)) return;

        const auto& d = Def();
        const std::string mode = ModeWord(d.LogMode);
        if (!skipMult) MarkMultiplier(d.LogRadio, MultOfText(received), mode, d.Band);

        const std::string khz = std::to_string(d.FrequencyKhz);
        std::string line = "QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition.substr(0, 1) + " " +
                           d.OperatorId + (d.LogRadio == 1 ? " Right " : " Left ") + (khz.size() == 4 ? " " : "") +
                           khz + " " + mode + " " + when + " " + sentPart + " " + receivedPart;
        line = UpperCase(line);
        const auto words = SplitTokens(receivedPart, " ");
        const auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
        const std::string worked =
            UpperCase(std::to_string(d.Band) + "," + mode + "," + word(0) + "," + word(1) + " " + word(2) + " ");
        Put(logLine, length, line);
        Put(networkMessage, length, ";LOG_" + line);
        Put(csvLine, length, worked);
        Set<uint8_t>(ok, 1);
        ++Def().QsoIdCounter;
        // The QSO went out with the number offered before it (1 after a fresh start), so the next one
        // is offered from here on without a push from the host.
        Def().QsoNumber = NextSerial() + 1;
        Def().LastLoggedNumber = Def().QsoNumber;
        scoringLoggedQso_ = true;
        Set(count, 1);
    }

    void GETNEXTSERIALNUMBER(uint8_t, char*, int32_t* number) override { Set(number, NextSerial()); }

    // ---- multipliers ----

    // A multiplier of a received text: a name of the contest's multiplier list, or (Ten Meter rules) the
    // DXCC entity of a station that sends none of the list's names.
    struct TMult {
        std::string Name;
        bool Entity = false;
    };

    // The DXCC entity of a call by the prefix sources (cty.dat): the call itself where the sources list
    // it whole, else its prefix and then the call cut shorter and shorter until the sources know it. An
    // area marked "*" (counted apart only by other awards) lies inside an entity, so the search goes on.
    std::string EntityOfCall(std::string_view call) const
    {
        if (call.empty() || !Mults().Prefixes().IsOpen()) return "";
        const cfw::TPrefixMap& map = Mults().Prefixes().PrefixMap;
        const auto entityOf = [&](const std::string& key) {
            const int i = cfw::MapIndexOfName(map, key);
            const std::string entity = i < 0 ? std::string() : Trim(cfw::ValuePart(map[i]));
            return entity.empty() || entity[0] == '*' ? std::string() : UpperCase(entity);
        };
        const auto shortened = [&](std::string key) {
            for (; !key.empty(); key.pop_back())
                if (std::string entity = entityOf(key); !entity.empty()) return entity;
            return std::string();
        };
        const std::string whole = UpperCase(call);
        if (std::string entity = entityOf(whole); !entity.empty()) return entity;
        std::string prefix;
        if (cfw::GetCallPrefix(whole, prefix))
            if (std::string entity = shortened(prefix); !entity.empty()) return entity;
        return shortened(whole);
    }

    // The multiplier of a received text: the province under the Canadian rules; under the Ten Meter
    // rules by the station's call (province, state, Mexican state, else the region it sends, else its
    // DXCC entity).
    TMult MultOfText(std::string_view text) const
    {
        if (!tenMeter_) return {Bounded(ProvinceOfText(text), 6)};
        const std::string stripped = cfw::StripAngleTags(Trim(text));
        const std::string call = CallOfText(text, 12);
        const auto lastOf = [&](const std::vector<std::string>& list) {
            return LastWord(stripped, " ,", [&](const std::string& w) { return InList(list, w); });
        };
        if (IsCanadianCall(call)) return {TenMeterProvince(lastOf(kTenMeterProvinces))};
        if (IsUSCall(call)) return {lastOf(kStates)};
        if (IsMexicanCall(call)) return {lastOf(kMexicanStates)};
        const std::string region = LastListed(text, kRegions);
        if (!region.empty()) return {region};
        return {EntityOfCall(call), true};
    }

    // Entries of the entities worked: entity, band and mode ("DL_10_CW").
    static std::string EntityKey(const std::string& entity, int band, std::string_view mode)
    {
        return entity + "_" + std::to_string(band) + "_" + std::string(mode);
    }

    // Marks a multiplier worked on a band and mode ("CW" or "PH"; RTTY, or a mode a single-mode entry
    // does not run, counts none); true when it was worked nowhere before.
    bool MarkMultiplier(int radio, const TMult& mult, std::string_view mode, int band)
    {
        // A band the contest has no record of counts nothing, as it scores no points.
        if (mult.Name.empty() || !Mults().IsOpen() || !CountsMode(mode) ||
            Bands().BandIndexOfName(std::to_string(band)) < 0)
            return false;
        const std::string m = SameText(mode, "PH") ? "PH" : "CW";
        if (mult.Entity) {
            const bool first = std::none_of(entities_.begin(), entities_.end(), [&](const std::string& key) {
                return key.rfind(mult.Name + "_", 0) == 0;
            });
            entities_.insert(EntityKey(mult.Name, band, m));
            return first;
        }
        return Mults().MarkMultWorked(radio, mult.Name, m == "PH" ? 1 : 0, band);
    }

    std::string MultOfExchange(std::string_view exchange) const override { return MultOfText(exchange).Name; }

    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override
    {
        const std::string m = Trim(Arg(mode));
        MarkMultiplier(Def().LogRadio, MultOfText(Arg(exchange)), SameText(m, "CW") || SameText(m, "RY") ? m : "PH", band);
    }

    void MARKMULTFROMCSV(char* record) override
    {
        const auto fields = SplitTokens(Arg(record), ",");
        const auto field = [&](size_t i) { return i < fields.size() ? Trim(fields[i]) : std::string(); };
        const std::string side = field(0);
        const int radio = SameText(side, "RIGHT") ? 1 : cfw::LeadingDigitsValue(side);
        const TMult mult = tenMeter_ ? MultOfText(Arg(record)) : TMult{Bounded(ProvinceOfText(field(4)), 6)};
        const std::string m = field(2);
        MarkMultiplier(radio == 1 ? 1 : 0, mult, SameText(m, "CW") || SameText(m, "RY") ? m : "PH",
                       cfw::LeadingDigitsValue(field(1)));
    }

    void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew) override
    {
        Set<uint8_t>(isNew, 0);
        const std::string text = Arg(exchange), m = Trim(Arg(mode));
        if (!Mults().IsOpen() || !CountsMode(m) || Bands().BandIndexOfName(std::to_string(band)) < 0) return;
        const std::string onMode = SameText(m, "CW") ? "CW" : "PH";
        // Under the Ten Meter rules the multiplier depends on the call, so the answer is for the one the
        // QSO would count.
        if (tenMeter_) {
            const TMult mult = MultOfText(text);
            if (mult.Name.empty()) return;
            if (mult.Entity) Set<uint8_t>(isNew, !entities_.count(EntityKey(mult.Name, band, onMode)));
            else Set(isNew, Mults().StrHasNewMult(mult.Name, onMode, band));
            return;
        }
        const std::string item = Bounded(ExchangeOfText(text), 6);
        if (item.size() <= 1 || Digits(item)) return;
        Set(isNew, Mults().StrHasNewMult(item, onMode, band));
    }

    int EntityCountOnMode(std::string_view mode) const
    {
        const std::string tail = SameText(mode, "PH") ? "_PH" : "_CW";
        return static_cast<int>(std::count_if(entities_.begin(), entities_.end(), [&](const std::string& key) {
            return key.size() > tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
        }));
    }
    int MultCountOnMode(std::string_view mode) const
    {
        return Mults().MultCountOnMode(mode) + EntityCountOnMode(mode);
    }
    int MultCount() const { return MultCountOnMode("CW") + MultCountOnMode("PH"); }
    void GETMULTCOUNT(int32_t* count) override { Set(count, MultCount()); }
    void GETMULTCOUNTONMODE(char* mode, int32_t* count) override { Set(count, MultCountOnMode(Arg(mode))); }
    void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count) override
    {
        int32_t listed = 0;
        TModuleFrame::GETMULTCOUNTONBANDMODE(band, mode, &listed);
        const std::string tail = "_" + std::to_string(band) + (SameText(Trim(Arg(mode)), "PH") ? "_PH" : "_CW");
        const auto onBand = std::count_if(entities_.begin(), entities_.end(), [&](const std::string& key) {
            return key.size() > tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
        });
        Set(count, listed < 0 ? listed : listed + static_cast<int32_t>(onBand));
    }

    // ---- the DXCC entities in the multiplier groups ----

    // The Ten Meter Contest's DXCC entities count as multipliers but stand in no list of the definition:
    // the multiplier groups show them as a group of their own after the list's groups, the entities
    // worked so far in their sorted order, each with the bands it was worked on for a mode.
    static constexpr const char* kEntityGroup = "DXCC";
    int EntityGroup() const { return tenMeter_ ? Mults().NumMultGroups() : -1; }
    static std::string EntityOfKey(const std::string& key)
    {
        const size_t mode = key.rfind('_');
        const size_t band = mode == std::string::npos || mode == 0 ? std::string::npos : key.rfind('_', mode - 1);
        return band == std::string::npos ? key : key.substr(0, band);
    }
    std::vector<std::string> WorkedEntities() const
    {
        std::set<std::string> names;
        for (const std::string& key : entities_) names.insert(EntityOfKey(key));
        return {names.begin(), names.end()};
    }
    void NUMMULTGROUPS(int32_t* count) override { Set(count, Mults().NumMultGroups() + (tenMeter_ ? 1 : 0)); }
    void MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t length) override
    {
        if (index >= 0 && index == EntityGroup()) return Put(buffer, length, kEntityGroup);
        TModuleFrame::MULTGROUPNAMEATINDEX(index, buffer, length);
    }
    void NUMPRIMARYMULTSTHISGROUP(int32_t group, int32_t* count) override
    {
        if (group >= 0 && group == EntityGroup()) return Set(count, static_cast<int32_t>(WorkedEntities().size()));
        TModuleFrame::NUMPRIMARYMULTSTHISGROUP(group, count);
    }
    void PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t group, int32_t index, char* buffer, int32_t length) override
    {
        if (group < 0 || group != EntityGroup()) return TModuleFrame::PRIMARYMULTNAMEATINDEXTHISGROUP(group, index, buffer, length);
        const std::vector<std::string> names = WorkedEntities();
        Put(buffer, length, index >= 0 && index < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(index)] : "");
    }
    void PRIMARYMULTSTATUS(char* mult, char* mode, uint8_t* status) override
    {
        TModuleFrame::PRIMARYMULTSTATUS(mult, mode, status);
        if (!tenMeter_ || (status && *status)) return;
        const std::string name = Trim(Arg(mult));
        const std::string m = SameText(Trim(Arg(mode)), "PH") ? "PH" : "CW";
        uint8_t bands = 0;
        for (const std::string& key : entities_)
            if (SameText(EntityOfKey(key), name) && key.size() > 3 && key.compare(key.size() - 3, 3, "_" + m) == 0)
                bands |= cfw::BandBit(std::atoi(key.substr(name.size() + 1).c_str()));
        if (bands) Set(status, bands);
    }

    // ---- points and score ----

    void ADDQSOPOINTS(char* entry, char* band, char* mode, uint8_t dupe) override
    {
        const std::string bandName = Trim(Arg(band)), modeText = Trim(Arg(mode)), call = Trim(Arg(entry));
        if (bandName.empty() || modeText.empty() || dupe) {
            scoringLoggedQso_ = false;
            return;
        }
        const bool cw = SameText(modeText, "CW");
        // Points that follow a QSO just logged are live; any others replay the log.
        const bool live = std::exchange(scoringLoggedQso_, false);
        if (!CountsMode(modeText)) return;
        const int index = Bands().BandIndexOfName(bandName);
        if (index < 0 || index >= static_cast<int>(categories_.size())) {
            // Said once per opening, and never while a log is replayed: a resume stacks no boxes.
            if (live && !invalidBandShown_) cfw::ShowFwMessage("ERROR: Attempting to log on an invalid band");
            invalidBandShown_ = invalidBandShown_ || live;
            return;
        }
        int points = cw ? 4 : 2;
        if (!tenMeter_) {
            TCategory category = cw ? ctCwOther : ctPhOther;
            points = 2;
            if (cfw::IsCallSign(call) && InList(kOfficialStations, call)) {
                category = cw ? ctCwOfficial : ctPhOfficial;
                points = 20;
            } else if (IsCanadianCall(call)) {
                category = cw ? ctCwCanadian : ctPhCanadian;
                points = 10;
            }
            ++categories_[static_cast<size_t>(index)][category];
        }
        Bands().CountQsoOnBand(index, cw ? 0 : 1, points);
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t cw = 0, ph = 0;
        GETCWPOINTS(&cw);
        GETPHPOINTS(&ph);
        Set(score, MultCount() * (cw + ph));
    }

    // ---- the log's lines ----

    static std::vector<std::string> LogWords(std::string_view line) { return SplitTokens(line, " :"); }

    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        const std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        const auto words = LogWords(line);
        const auto word = [&](size_t i) { return i + 3 < words.size() ? words[i + 3] : std::string(); };
        const std::string record = word(0) + "," + std::to_string(cfw::BandOfFrequency(cfw::LeadingDigitsValue(word(1)))) +
                                   "," + word(2) + "," + Bounded(word(8), 12) + "," + Bounded(word(9), 3) + " " +
                                   Bounded(word(10), 4);
        Put(buffer, length, record);
    }

    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override
    {
        Put(buffer, length, "");
        const std::string line = Arg(logLine);
        if (line.find("QSO:") == std::string::npos) return;
        const auto words = LogWords(line);
        const auto word = [&](size_t i) { return i + 3 < words.size() ? words[i + 3] : std::string(); };
        const std::string cabrillo =
            "QSO: " + Field(word(1), 7, 5, true) + " " + word(2) + " " + word(3) + " " + word(4) + " " +
            Field(word(5), 12, 13) + " " + Field(word(6), 3, 3) + " " + Field(word(7), 6, 6) + " " +
            Field(word(8), 10, 13) + " " + Field(word(9), 3, 3) + " " + Field(word(10), 6, 6);
        Put(buffer, length, cabrillo);
    }

    void PARSELOGSTRTODUPEINFO(char*, char* buffer, int32_t length) override { Put(buffer, length, ""); }

    // ---- ADIF ----

    // The exchange item as ADIF 3 defines its fields: a serial number as STX or SRX, a province or state
    // as the station's own MY_STATE or the other's STATE by ADIF's codes (the Ten Meter Contest's "NWT",
    // "NF", "LB" and "PEI" are NT, NL and PE there); a region or Mexican state stays exchange text.
    static std::optional<cfw::TAdifField> ExchangeAdifField(std::string_view tag, std::string_view value)
    {
        const bool sent = SameText(tag, "STX_STRING");
        if (!sent && !SameText(tag, "SRX_STRING")) return std::nullopt;
        const std::string item = UpperCase(Trim(value));
        if (Digits(item)) return cfw::TAdifField{sent ? "STX" : "SRX", item};
        static const std::pair<const char*, const char*> kAdifCodes[] = {
            {"NWT", "NT"}, {"NF", "NL"}, {"LB", "NL"}, {"PEI", "PE"}};
        std::string code = item;
        for (const auto& [contest, adif] : kAdifCodes)
            if (item == contest) code = adif;
        if (cfw::IsAdifStateCode(code)) return cfw::TAdifField{sent ? "MY_STATE" : "STATE", code};
        return std::nullopt;
    }

    void PROCESSADIFEXPORT(void) override
    {
        cfw::ProcessAdifExport(NormalizePath(Def().LogFile), Def().AdifTags, ExchangeAdifField);
    }

private:
    bool tenMeter_ = false;
    bool inside_ = false;
    std::string contestMode_, userClass_, userPower_, sentTemplate_;
    std::vector<std::array<int, ctCount>> categories_;
    std::set<std::string> entities_;
    bool scoringLoggedQso_ = false;
    bool invalidBandShown_ = false;
};

}  // namespace

TOVRA_CONTEST_MODULE(TLindor)
