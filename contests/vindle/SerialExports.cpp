// Serial numbers, the own call and sent exchange, and the parameters of the QSO about to be logged.
#include "contestframework/Bands.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contests/vindle/ExchangeParsing.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/TextUtil.h"

using namespace vindle;
using cfw::Bounded;

namespace {
// These exported functions pass the own call, the sent exchange, serial numbers and scoring set-up
// between the caller and the one shared state that State() returns. Text arguments are read
// through TextArg, and results go out through PutInt, PutFlag and PutText. The functions depend on
// each other through that state: GETNEXTSERIALNUMBER decides whether serials are in use, and
// UPDATEQSONUM obeys that decision. The in-state or outside flag, Inside, selects how serials are
// counted and how the sent location is found and checked.
std::string PadTo(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}
}  // namespace

// Any mode text other than "PH" or "RY" is logged as CW, and any radio number other than 1 becomes
// side 0.
void SETRADIOLOGPARMS(int32_t radio, char* mode, int32_t frequency)
{
    TVindleState& s = State();
    s.LogRadioSide = radio == 1 ? 1 : 0;
    const std::string m = TextArg(mode);
    s.LogMode = m == "PH" ? cfw::mcPH : m == "RY" ? cfw::mcRY : cfw::mcCW;
    // Integer division drops the remainder, so 14025900 becomes 14025, and zero or negative input
    // gives 0. The band on the next line is looked up from this result, so the frequency must be
    // set first.
    s.LogFrequencyKhz = frequency > 0 ? frequency / 1000 : 0;
    s.LogBandMetres = cfw::BandOfFrequency(s.LogFrequencyKhz);
}

void SETQSOIDNUMBER(int32_t id) { State().QsoIdNumber = id; }

void UPDATEQSONUM(int32_t number)
{
    // Ignored while serials are off, so a number sent after a 599 reply does not disturb the
    // stored counter.
    if (State().SerialsActive) State().NextSerialNumber = number;
}

void GETNEXTSERIALNUMBER(uint8_t separate, char* text, int32_t* number)
{
    TVindleState& s = State();
    if (s.Kind.Is(TNamedParty::KansasOhioHawaii) || s.Kind.Is(TNamedParty::PennsylvaniaArizona) ||
        s.Kind.Is(TNamedParty::MichiganSouthDakotaOntario)) {
        const int station = s.Stations.Find(s.Mults.EntryCall);
        // A contact takes a serial in these parties if the entered multiplier increments the
        // sequence, or the station is already listed with its Sequence flag set.
        const bool counts = s.Mults.IncrementsSequence(s.Mults.EntryMult) || (station >= 0 && s.Stations[station].Sequence);
        if (!counts) {
            s.SerialsActive = false;
            PutInt(number, 599);
            return;
        }
    }
    s.SerialsActive = true;
    s.PrefersSeparateSerials = separate != 0;
    // An outside station has one running count, and a stored value of zero or less is given out as
    // 1.
    if (!s.Inside) {
        PutInt(number, s.NextSerialNumber <= 0 ? 1 : s.NextSerialNumber);
        return;
    }
    if (separate == 0) {
        PutInt(number, s.NextSerialNumber);
        return;
    }
    // With separate serials each county counts for itself: a county with 12 QSOs gives 13, and a
    // location not in the list gives 1. The result replaces NextSerialNumber, so later calls see
    // it too.
    const int county = FindCounty(s.Counties, ParseQsoLocation(TextArg(text), 6));
    s.NextSerialNumber = county >= 0 ? s.Counties[county].QsoCount + 1 : 1;
    PutInt(number, s.NextSerialNumber);
}

void GETLASTLOGGEDSERIALNUMBER(int32_t* number) { PutInt(number, State().LastLoggedSerialNumber); }

void SETALLOWSSEPARATESERIALNUMBERS(uint8_t allow) { State().AllowsSeparateSerials = allow != 0; }
void SETPREFERSSEPARATESERIALNUMBERS(uint8_t prefer) { State().PrefersSeparateSerials = prefer != 0; }
void GETPREFERSSEPARATESERIALNUMBERS(uint8_t* prefer) { PutFlag(prefer, State().PrefersSeparateSerials); }

// True only while exactly one county is listed and the given location differs from it; with none
// or several listed the answer is false.
void ISFIRSTCOUNTYCHANGE(char* county, uint8_t* first)
{
    const TVindleState& s = State();
    const std::string location = ParseQsoLocation(TextArg(county), 6);
    PutFlag(first, s.Counties.size() == 1 && !SameText(s.Counties.front().Abbreviation, location));
}

void UPDATESENTCALL(char* call)
{
    TVindleState& s = State();
    const std::string typed = FindCallInText(TrimRight(TextArg(call)), 12);
    // The operator is filled in only when blank, and before the split, so it keeps any slash part
    // that the sent call loses.
    if (Trim(s.OperatorId).empty()) s.OperatorId = typed;
    const auto parts = cfw::SplitTokens(typed, "/");
    std::string sent;
    // Of two slash parts the first that passes as a call sign wins, so a prefix or suffix may
    // stand on either side. Three or more parts, or no valid call, leave the sent call as 13
    // spaces, which GETSENTCALL trims to empty.
    if (parts.size() == 2) {
        if (cfw::IsCallSign(parts[0])) sent = parts[0];
        else if (cfw::IsCallSign(parts[1])) sent = parts[1];
    } else if (parts.size() == 1 && cfw::IsCallSign(parts[0])) {
        sent = parts[0];
    }
    s.SentCall = PadTo(Bounded(sent, 12), 13);
}

void GETSENTCALL(char* buffer) { PutText(buffer, 13, Trim(State().SentCall)); }

void UPDATESENTEXCHANGE(char* exchange)
{
    TVindleState& s = State();
    const std::string text = TextArg(exchange);
    s.SentQth = Bounded(s.Inside ? FindInStateCounty(text) : FindSentLocation(text), 6);
    const std::string middle = s.Routines.Code() == cfw::etCallQth ? s.SentQth : s.Routines.ParseMiddleItem(text, 15);
    // The middle item is padded to its column width and one space added, so the location starts at
    // a fixed column. With a width of 3, "599" and "ABCD" give "599 ABCD", then padded to 15
    // characters.
    std::string sent = PadTo(Bounded(middle, 15), s.Routines.MiddleItemLength()) + " ";
    s.SentExchangeText = Bounded(PadTo(sent + s.SentQth, 15), 15);
}

void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok)
{
    TVindleState& s = State();
    // Failure is stored first, so both early returns below report it without setting the flag
    // again.
    PutFlag(ok, false);
    const std::string text = TextArg(exchange);
    // Under CALL+QTH the location check below is the template check (see CheckSentExchange).
    if (s.Routines.Code() != cfw::etCallQth && !s.Routines.CheckExchangeText(text)) return;
    std::string mult;
    // An inside station's text also passes on a "#" alone, even if no multiplier is found in it;
    // an outside station's text must yield one.
    const bool found = s.Inside ? (s.Mults.OutsideMultOfExchange(text, mult) || text.find('#') != std::string::npos)
                                : s.Mults.InsideMultOfExchange(text, mult);
    if (!found) {
        cfw::ShowFwMessage("INVALID MESSAGING(QTH): Missing or invalid QTH use Keyer|Edit Message Template to correct");
        return;
    }
    PutFlag(ok, true);
}

void SETOPERATORPOSITION(char* position) { State().OperatorPosition = Bounded(TextArg(position), 4); }

void SETOPERATORID(char* id)
{
    const std::string text = TextArg(id);
    // A blank id becomes "Unknown", which is no longer blank, so a later UPDATESENTCALL will not
    // replace it.
    State().OperatorId = Trim(text).empty() ? std::string("Unknown") : Bounded(text, 12);
}

void SETDUPETYPE(char* dupeType) { State().DupeType = Bounded(TextArg(dupeType), 29); }

void GETDUPETYPE(char* buffer, int32_t length) { PutText(buffer, length, State().DupeType); }

void GETMULTTYPE(char* buffer, int32_t length)
{
    static const char* const kTypes[] = {"PERTEST", "PERBAND", "PERMODE", "PERBANDMODE", "NONE"};
    const int code = State().Mults.CurrentMultType();
    // A code outside 0 to 4 leaves the caller's buffer untouched.
    if (code >= 0 && code <= 4) PutText(buffer, length, kTypes[code]);
}

// The mobile and DX adders that logging uses to keep its lists of mobile and DX stations worked:
// the mobile-to-mobile and mobile-to-DX values for a mobile station, else the fixed ones.
void SETQSOPTSADDERS(int32_t fixedToMobileCw, int32_t fixedToMobilePh, int32_t fixedToMobileRy, int32_t mobileToMobileCw,
                     int32_t mobileToMobilePh, int32_t mobileToMobileRy, int32_t inStateCw, int32_t inStatePh,
                     int32_t inStateRy, int32_t fixedToDxCw, int32_t fixedToDxPh, int32_t mobileToDxCw,
                     int32_t mobileToDxPh)
{
    TVindleState& s = State();
    s.InStateAdders[0] = inStateCw;
    s.InStateAdders[1] = inStatePh;
    s.InStateAdders[2] = inStateRy;
    const int32_t mobile[3] = {mobileToMobileCw, mobileToMobilePh, mobileToMobileRy};
    const int32_t fixed[3] = {fixedToMobileCw, fixedToMobilePh, fixedToMobileRy};
    // The mobile or fixed value is picked now, from the current Mobile flag, so a later change of
    // that flag takes effect only when this is called again.
    for (int m = 0; m < 3; ++m) s.MobileAdders[m] = s.Mobile ? mobile[m] : fixed[m];
    s.DxAdders[0] = s.Mobile ? mobileToDxCw : fixedToDxCw;
    s.DxAdders[1] = s.Mobile ? mobileToDxPh : fixedToDxPh;
}
