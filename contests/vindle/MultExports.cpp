// The exports of the multiplier model, the band plan, the multiplier groups, the county names and the
// session clock: each hands the host's question to the framework with the station's facts.
#include "contestframework/FwText.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/Scoring.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

using namespace vindle;

// ---- multiplier resolution and counts ----

void STRHASNEWMULT(char* exchange, char* mode, int32_t band, uint8_t* isNew)
{
    if (isNew) *isNew = State().Mults.EntryHasNewMult(MultHost(), TextArg(exchange), TextArg(mode), band);
}

void UPDATEENTRYDATA(char* exchange, int32_t, int32_t) { State().Mults.UpdateEntryData(MultHost(), TextArg(exchange)); }

void MARKMULTWORKED(char* exchange, char* mode, int32_t band)
{
    State().Mults.MarkMultOfExchange(MultHost(), TextArg(exchange), TextArg(mode), band);
}

void MARKMULTFROMCSV(char* record) { State().Mults.MarkMultFromCsv(MultHost(), TextView(record)); }

void GETMULTCOUNTONBANDMODE(int32_t band, char* mode, int32_t* count)
{
    PutInt(count, State().Mults.MultCountOnBandMode(MultHost(), band, TextArg(mode)));
}

void GETMULTCOUNTONMODE(char* mode, int32_t* count)
{
    PutInt(count, State().Mults.MultCountOnMode(MultHost(), TextArg(mode)));
}

void GETMULTCOUNT(int32_t* count) { PutInt(count, ScoreMultipliers()); }

void GETQSOCOUNTATCOUNTYABBREV(char* county, int32_t* count)
{
    const TVindleState& s = State();
    const int i = FindCounty(s.Counties, cfw::Bounded(TextArg(county), 6));
    PutInt(count, i >= 0 ? s.Counties[static_cast<size_t>(i)].QsoCount : 0);
}

void GETQSOCOUNTONBANDATCOUNTYABBREV(int32_t band, char* county, char* buffer)
{
    const TVindleState& s = State();
    const int i = FindCounty(s.Counties, cfw::Bounded(TextArg(county), 6));
    const std::string text =
        i >= 0 ? s.Counties[static_cast<size_t>(i)].BandText(band) : std::to_string(band) + ",0,0,0";
    PutText(buffer, 20, text);
}

void MULTBANDNEEDSONMODE(char* mult, char* mode, uint8_t* needs)
{
    if (needs) *needs = State().Mults.EntryMultBandNeedsOnMode(MultHost(), TextArg(mult), TextArg(mode));
}

// ---- bands ----

void NUMBANDS(int32_t* count) { PutInt(count, State().Bands.HasBandList() ? State().Bands.NumBands() : 0); }

void BANDNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    PutText(buffer, length, State().Bands.BandNameAtIndex(index, length));
}

void FREQLIMITSOFBAND(char* band, int32_t* low, int32_t* high)
{
    int lowHz = 0, highHz = 0;
    if (!State().Bands.FreqLimitsOfBand(TextArg(band), lowHz, highHz)) return;
    PutInt(low, lowHz);
    PutInt(high, highHz);
}

// ---- multiplier groups ----

void NUMMULTGROUPS(int32_t* count) { PutInt(count, State().Mults.NumMultGroups()); }

void MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    PutText(buffer, length, State().Mults.MultGroupNameAtIndex(index));
}

void NUMPRIMARYMULTSTHISGROUP(int32_t group, int32_t* count)
{
    PutInt(count, State().Mults.NumPrimaryMultsThisGroup(group));
}

void PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t group, int32_t index, char* buffer, int32_t length)
{
    std::string name;
    if (State().Mults.PrimaryMultNameAtIndexThisGroup(group, index, name)) PutText(buffer, length, name);
}

void PRIMARYMULTSTATUS(char* mult, char* mode, uint8_t* status)
{
    if (status) *status = State().Mults.PrimaryMultStatus(TextArg(mult), TextArg(mode));
}

void WRITEMULTDATATOFILE(char* path) { State().Mults.WriteMultDataToFile(NormalizePath(TextArg(path))); }

// ---- county names ----

void GETCTYFULLNAMEFROMABBREV(char* abbreviation, char* buffer, int32_t length)
{
    PutText(buffer, length, State().Mults.GetCtyFullNameFromAbbrev(TextArg(abbreviation)));
}

void GETCTYABBREVNAMEFROMFULL(char* fullName, char* buffer, int32_t length)
{
    PutText(buffer, length, State().Mults.GetCtyAbbrevNameFromFull(TextArg(fullName)));
}

// ---- sessions ----

void NUMCONTESTSESSIONS(int32_t* count) { PutInt(count, State().Sessions.NumContestSessions()); }

void GETSESSIONATINDEX(int32_t index, char* day, char* spec, int32_t specLength, int32_t dayLength)
{
    State().Sessions.GetSessionAtIndex(index, day, spec, specLength, dayLength);
}

void APPLYSESSIONDEFNATINDEX(int32_t number, char* date, char* spec)
{
    State().Sessions.ApplySessionDefnAtIndex(number, date, spec);
}

void SETPREVIEWSESSIONATINDEX(int32_t number, char* date, char* spec)
{
    State().Sessions.SetPreviewSessionAtIndex(number, date, spec);
}

void GETPREVIEWSESSIONATINDEX(int32_t number, char* duration, char* start, char* end, int32_t durationLength,
                              int32_t timeLength)
{
    State().Sessions.GetPreviewSessionAtIndex(number, duration, start, end, durationLength, timeLength);
}

void GETSTARTDAYASSTR(char* buffer, int32_t length) { State().Sessions.GetStartDayAsStr(buffer, length); }
void GETREMAINTIMEINSESSION(char* buffer, int32_t length) { State().Sessions.GetRemainTimeInSession(buffer, length); }
void GETENDTIMEOFSESSION(char* buffer, int32_t length) { State().Sessions.GetEndTimeOfSession(buffer, length); }
void GETSTARTTIMEOFSESSION(char* buffer, int32_t length) { State().Sessions.GetStartTimeOfSession(buffer, length); }
