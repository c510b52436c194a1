// The summary item writers (see Writers.h).
#include "tallet/Writers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"

namespace tallet {

namespace {

std::string N(long long value) { return std::to_string(value); }

// Case counts here, so callers that want to ignore it pass upper-cased text.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Splits at blanks only, a tab stays inside its word; runs of blanks give no empty words.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Counts the lines that ListWorked marked: "WORKED_ABC=X Name" counts, while an area not worked
// has two blanks after the "=".
int CountMarked(const std::vector<std::string>& lines)
{
    int n = 0;
    for (const std::string& line : lines)
        if (Contains(line, "=X ")) ++n;
    return n;
}

// A blank follows the last abbreviation too; an empty list gives empty text.
std::string Spaced(const std::vector<std::string>& abbrevs)
{
    std::string text;
    for (const std::string& a : abbrevs) text += a + " ";
    return text;
}

std::string Special(const TSummaryItems& s) { return s.Value("SPECIAL_STN_CALL").substr(0, 12); }

// ---- Table writers and the Vindle QSO Party ----

void PowerMultiplier(TSummaryItems& s, std::string_view header)
{
    const std::string power = UpperCase(s.Value("USER_POWER"));
    // LOW is tested before QRP, and other or missing power counts as 1. A score of 1000 becomes
    // 2000 with LOW and 3000 with QRP.
    const int multiplier = Contains(power, "LOW") ? 2 : Contains(power, "QRP") ? 3 : 1;
    // Read leniently: a missing score counts as 0 and does not abort the run.
    const long long score = s.Lenient("FINAL_SCORE_WOBONUS") * multiplier;
    const float hours = OperatingHours(s.Log());
    // The CO party passes an empty header and so gets its items without a header line.
    if (!header.empty()) s.AddHeader(header);
    s.Add("POWER_MULT=" + N(multiplier));
    s.Add("FINAL_CLAIMED_SCORE=" + N(score));
    s.Add("HOURS_OPERATION=" + FixedTwo(hours));
}

void SpecialAndActivation(TSummaryItems& s)
{
    // Credits times points: three credits of 100 points give 300. The rule text comes from the
    // summary data, and one that the counter does not know gives 0.
    const long long special =
        CountSpecialStationCredits(s.Log(), Special(s), s.Value("SPECIAL_STN_QCOUNT_TYPE").substr(0, 29)) *
        s.Lenient("SPECIAL_STN_PTS_FOR_QSO");
    // These stay 0 for a station outside the state, yet their lines are still written.
    long long activated = 0, activation = 0;
    if (s.Inside()) {
        std::vector<std::string> counties;
        activated = CountActivatedCounties(s.Log(), static_cast<int>(s.Lenient("NUM_QSO_TO_ACTIVATE_CTY")),
                                           s.Lines(), counties);
        activation = activated * s.Lenient("PTS_PER_ACTIVATE_CTY");
    }
    // With 300 for the special station and two counties activated at 50 each, the bonus is 400; it
    // is added to the score that came without bonus.
    const long long bonus = special + activation;
    s.AddHeader("LAQP summary items follow from log file ");
    s.Add("BONUS_SPECIAL_STN=" + N(special));
    s.Add("BONUS_CTY_ACTIVATED=" + N(activation));
    s.Add("NUM_CTYS_ACTIVATED=" + N(activated));
    s.Add("FINAL_CLAIMED_SCORE=" + N(s.Lenient("FINAL_SCORE_WOBONUS") + bonus));
    s.Add("BONUS_POINTS=" + N(bonus));
}

// For parties without bonus items: the score without bonus is claimed as it stands.
void ScoreCopy(TSummaryItems& s, std::string_view header)
{
    s.AddHeader(header);
    s.Add("FINAL_CLAIMED_SCORE=" + N(s.Lenient("FINAL_SCORE_WOBONUS")));
}

void VindleParty(TSummaryItems& s)
{
    // TFormatString::SetLine underlines the template lines that contain this tag, so the entrant's
    // own category gets marked on the sheet.
    s.Add("ULINE_TAG=" + s.Value("CATEGORY"));
    s.AddYear();
    s.AddHeader("Vindle summary items follow from log file ");
    std::vector<std::string> worked;
    // The list is thrown away; only the number goes to the sheet.
    s.Add("NUM_QPSTATE_CTYS=" + N(ListWorkedCounties(s.Log(), s.Lines(), worked)));
    long long activation = 0;
    if (s.Inside()) {
        std::vector<std::string> counties;
        const long long n = CountActivatedCounties(s.Log(), static_cast<int>(s.Lenient("NUM_QSO_TO_ACTIVATE_CTY")),
                                                   s.Lines(), counties);
        // Counties that reach the QSO threshold times the points for each. Stations outside get
        // "N/A" in place of a number, and activation stays 0 in the sum below.
        activation = n * s.Lenient("PTS_PER_ACTIVATE_CTY");
        s.Add("VINDLE_COUNTIES_ACTIVATED=" + N(n));
        s.Add("VINDLE_MOBILE_BONUS=" + N(activation));
    } else {
        s.Add("VINDLE_COUNTIES_ACTIVATED=N/A");
        s.Add("VINDLE_MOBILE_BONUS=N/A");
    }
    // Read before the side is known to matter, so a missing count throws for stations outside as
    // well.
    const long long states = s.Strict("NUM_MULTS_STATES"), canada = s.Strict("NUM_MULTS_CANADA"),
                    dx = s.Strict("NUM_MULTS_DX");
    s.Add("NUM_STATES=" + (s.Inside() ? N(states) : "N/A"));
    s.Add("NUM_VEDXCC=" + (s.Inside() ? N(canada + dx) : "N/A"));
    const long long mobiles = CountMultiCountyStations(
        s.Log(), static_cast<int>(s.Strict("NUM_CTYS_QSO_WITH_MOBILE")), s.Lines());
    const long long mobileBonus = mobiles * s.Lenient("PTS_PER_MULTI_CTY_WITH_MOBILE");
    // One template serves both sides: the keys of the entrant's side get the numbers and those of
    // the other side "N/A", so no mark is left without a value.
    const std::string mine = s.Inside() ? "QP_" : "NONQP_", other = s.Inside() ? "NONQP_" : "QP_";
    s.Add(mine + "NUM_QPMOBILES_WORKED_IN_X_CTYS=" + N(mobiles));
    s.Add(mine + "BONUS_QPMOBILES=" + N(mobileBonus));
    s.Add(other + "NUM_QPMOBILES_WORKED_IN_X_CTYS=N/A");
    s.Add(other + "BONUS_QPMOBILES=N/A");
    const long long bonus = activation + mobileBonus;
    s.Add("BONUS_POINTS=" + N(bonus));
    // The base score is read strictly, unlike in the table writers above: without it the run stops
    // instead of claiming the bonus alone.
    s.Add("FINAL_CLAIMED_SCORE=" + N(s.Strict("FINAL_SCORE_WOBONUS") + bonus));
}

// ---- Parties with larger rule sets ----

void PaParty(TSummaryItems& s)
{
    s.AddYear();
    // "low" holds the CW QSOs on 160 and 80, worth 2 points each; "high" holds those on 40 to 10,
    // worth 1.5. Phone QSOs count 1.
    const long long low = s.Strict("NUM_CWQ_160") + s.Strict("NUM_CWQ_80");
    s.Add("NUM_CWQ_160_80=" + N(low));
    const long long high =
        s.Strict("NUM_CWQ_40") + s.Strict("NUM_CWQ_20") + s.Strict("NUM_CWQ_15") + s.Strict("NUM_CWQ_10");
    s.Add("NUM_CWQ_ABOVE80=" + N(high));
    s.Add("PA_CW_PTS_160_80=" + N(2 * low));
    s.Add("PA_CW_PTS_ABOVE80=" + GeneralNumber(1.5f * static_cast<float>(high)));
    const long long phone = s.Strict("NUM_PHQ");
    s.Add("PA_PH_POINTS=" + N(phone));
    // Ten low, five high and twenty phone QSOs give 20 + 7.5 + 20 = 47.5, written without trailing
    // zeros by GeneralNumber.
    const float points = static_cast<float>(phone) + 1.5f * static_cast<float>(high) + 2.0f * static_cast<float>(low);
    s.Add("TOTAL_PAQPOINTS=" + GeneralNumber(points));
    std::vector<std::string> worked;
    const long long counties = ListWorkedCounties(s.Log(), s.Lines(), worked);
    s.Add("NUM_QPSTATE_CTYS=" + N(counties));
    // With a single listed value the count is 1 or 0, however many DX stations were worked.
    const long long dx = CountListedQth(s.Log(), {"DX"});
    s.Add("NUM_DX_MULTS=" + N(dx));
    const long long mults = s.Strict("TOTAL_MULTS");
    s.Add("TOTAL_PA_MULTS=" + N(mults));
    // What remains of the total once DX and counties are taken out: 30 - 1 - 20 leaves 9.
    s.Add("SECTION_MULTS=" + N(mults - dx - counties));
    // Half points are cut only after multiplying: 11 multipliers times 47.5 is 522.5, which gives
    // 522.
    const long long raw = static_cast<long long>(std::floor(static_cast<float>(mults) * points));
    s.Add("PA_RAW_SCORE=" + N(raw));
    // rfind from position 0 tests the start of the text and nothing else, and case counts.
    const bool qrp = s.Value("USER_POWER").rfind("QRP", 0) == 0, novice = s.Value("CATEGORY").rfind("Novice", 0) == 0;
    // QRP and novice together give 5, which is neither the sum nor the product of 2 and 3, so the
    // pair has to be tested first.
    const int multiplier = qrp && novice ? 5 : qrp ? 2 : novice ? 3 : 1;
    s.Add("PA_BONUS_MULT=" + N(multiplier));
    s.Add("PA_TOTAL_SCORE=" + N(multiplier * raw));
    const long long credits =
        CountSpecialStationCredits(s.Log(), Special(s), s.Value("SPECIAL_STN_QCOUNT_TYPE").substr(0, 29));
    const long long special = credits * s.Lenient("SPECIAL_STN_PTS_FOR_QSO");
    long long mobile = 0;
    // The activation bonus needs both a station inside the state and a mobile one; all others get
    // "N/A" and 0.
    if (s.Inside() && Contains(s.Value("STATION_TYPE"), "Mobile")) {
        std::vector<std::string> activated;
        const long long n = CountActivatedCounties(s.Log(), static_cast<int>(s.Lenient("NUM_QSO_TO_ACTIVATE_CTY")),
                                                   s.Lines(), activated);
        mobile = n * s.Lenient("PTS_PER_ACTIVATE_CTY");
        s.Add("PA_COUNTIES_ACTIVATED=" + N(n));
        s.Add("PA_MOBILE_BONUS=" + N(mobile));
    } else {
        s.Add("PA_COUNTIES_ACTIVATED=N/A");
        s.Add("PA_MOBILE_BONUS=N/A");
    }
    s.AddHeader("PAQP summary items follow from log file ");
    s.Add("BONUS_SPECIAL_STN=" + N(special));
    s.Add("QSO_CREDIT_SPECIAL_STN=" + N(credits));
    // The power multiplier applies to the raw score alone: 2 * 522 with a 100 point bonus gives
    // 1144.
    s.Add("PA_FINAL_SCORE=" + N(multiplier * raw + special + mobile));
}

void SalmonRun(TSummaryItems& s)
{
    s.AddYear();
    s.Add("USER_IS_YL=" + s.Value("USER_IS_YL"));
    s.Add("USER_IS_UNDER21=" + s.Value("USER_IS_UNDER21"));
    const std::string power = UpperCase(s.Value("USER_POWER"));
    // At most one of the three keys is written; power that names none of them leaves all three
    // out.
    if (Contains(power, "QRP")) s.Add("QRP_POWER=X");
    else if (Contains(power, "LOW")) s.Add("LOW_POWER=X");
    else if (Contains(power, "HIGH")) s.Add("HIGH_POWER=X");
    const std::string mode = UpperCase(s.Value("USER_MODE"));
    // Null when the mode names none of the three; byMode then writes nothing.
    const char* modeMark = Contains(mode, "CW") ? "CW" : Contains(mode, "PHONE") ? "PH" : Contains(mode, "MIXED") ? "MX" : nullptr;
    auto byMode = [&](const std::string& stem) {
        // The stem and the mark make the key, for example "SINGLE_OP_CW=X".
        if (modeMark) s.Add(stem + modeMark + "=X");
    };
    const std::string category = UpperCase(s.Value("CATEGORY"));
    // The order decides: "NON-WA-MOBILE" also contains "WA-MOBILE", so the longer name has to be
    // tested first or stations from outside would be marked as WA mobiles.
    if (Contains(category, "SINGLE-OP")) byMode("SINGLE_OP_");
    else if (Contains(category, "MULTI")) s.Add("MULTI_OP=X");
    else if (Contains(category, "CLUB")) s.Add("WA_CLUB=X");
    else if (Contains(category, "NON-WA-MOBILE")) byMode("NON_WA_MOBILE_");
    else if (Contains(category, "WA-MOBILE")) byMode("WA_MOBILE_");
    else if (Contains(category, "EXPED")) byMode("WA_EXPED_");
    int cw = 0, phone = 0;
    FindSpecialStationModes(s.Log(), Special(s), cw, phone);
    const long long points = s.Lenient("SPECIAL_STN_PTS_FOR_QSO");
    // The bonus is given once per mode, however often the station was worked: three CW contacts
    // and none in phone at 500 points give 500.
    const long long cwBonus = cw > 0 ? points : 0, phBonus = phone > 0 ? points : 0;
    s.Add("CW_BONUS=" + N(cwBonus));
    s.Add("PH_BONUS=" + N(phBonus));
    s.Add("TOTAL_BONUS=" + N(cwBonus + phBonus));
    s.Add("FINAL_SCORE=" + N(s.Strict("FINAL_SCORE_WOBONUS") + cwBonus + phBonus));
    std::vector<std::string> worked;
    ListWorkedCounties(s.Log(), s.Lines(), worked);
    // The area lines themselves become items, so the sheet can show an X beside every county
    // worked.
    for (const std::string& line : worked) s.Add(line);
    const int n = CountMarked(worked);
    if (s.Inside()) {
        s.Add("NON_WA_NUMCTY=N/A");
        s.Add("WA_NUMCTY=" + N(n));
    } else {
        s.Add("WA_NUMCTY=N/A");
        s.Add("NON_WA_NUMCTY=" + N(n));
    }
}

// Takes the address apart at its commas: "1 Main St,Town,ST 12345" gives the street "1 Main St",
// the city "Town", the state "ST" and the ZIP "12345". Missing parts are written as empty values.
void AddressLines(TSummaryItems& s)
{
    const std::string address = s.Value("SUBMITTER_ADDRESS");
    const auto words = Words(address);
    // The last word of the whole address, wherever the commas stand.
    s.Add("SUBMITTER_ZIP=" + (words.empty() ? std::string() : words.back()));
    std::vector<std::string> pieces;
    size_t start = 0;
    // Runs at least once, so pieces[0] exists even for an empty address.
    for (;;) {
        const size_t comma = address.find(',', start);
        pieces.push_back(address.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Street and city are not trimmed; a blank after a comma stays in front of the city.
    s.Add("SUBMITTER_STREETADDR=" + pieces[0]);
    s.Add("SUBMITTER_CITY=" + (pieces.size() > 1 ? pieces[1] : std::string()));
    const auto stateWords = pieces.size() > 2 ? Words(pieces[2]) : std::vector<std::string>();
    s.Add("SUBMITTER_STATE=" + (stateWords.empty() ? std::string() : stateWords.front()));
}

void IlParty(TSummaryItems& s)
{
    s.AddYear();
    AddressLines(s);
    const std::string ops = s.Value("OPS_CALLS");
    // A list is shown only for two or more calls; a single operator gives "N/A".
    s.Add("MULTI_OPERATORS=" + (Words(ops).size() >= 2 ? ops : std::string("N/A")));
    std::vector<std::string> activated;
    // With a threshold of 1, each county that appears in a QSO is listed.
    CountActivatedCounties(s.Log(), 1, s.Lines(), activated);
    s.Add("ACTIVATED_COUNTIES=" + Spaced(activated));
    const std::string category = UpperCase(s.Value("CATEGORY"));
    // The first name found wins, so at most one box is marked.
    if (Contains(category, "ILLINOIS FIXED")) s.Add("ILLINOIS_FIXED=X");
    else if (Contains(category, "ILLINOIS MOBILE")) s.Add("ILLINOIS_MOBILE=X");
    else if (Contains(category, "ILLINOIS COUNTY LINE FIXED-PORTABLE")) s.Add("ILLINOIS_CTYLINE=X");
    else if (Contains(category, "OUTSIDE ILLINOIS")) s.Add("OUTSIDE_ILLINOIS=X");
    else if (Contains(category, "QRP (5W MAX)")) s.Add("QRP=X");
    const bool inside = s.Inside();
    std::vector<std::string> provinces, states, counties;
    ListWorkedProvinces(s.Log(), s.Lines(), provinces);
    for (const std::string& line : provinces) s.Add(line);
    // p, st and c count the worked provinces, states and counties; they go into both the lines
    // here and the multiplier total further down.
    const long long p = CountMarked(provinces);
    s.Add(inside ? "NONIL_NUMCAN=N/A" : "IL_NUMCAN=N/A");
    // Outside stations get a plain 0 here, not "N/A".
    s.Add(inside ? "IL_NUMCAN=" + N(p) : "NONIL_NUMCAN=0");
    ListWorkedStates(s.Log(), s.Lines(), states);
    for (const std::string& line : states) s.Add(line);
    const long long st = CountMarked(states);
    s.Add(inside ? "NONIL_NUM_MULTS_USCAN=N/A" : "IL_NUM_MULTS_USCAN=N/A");
    s.Add(inside ? "IL_NUM_MULTS_USCAN=" + N(p + st) : "NONIL_NUM_MULTS_USCAN=N/A");
    ListWorkedCounties(s.Log(), s.Lines(), counties);
    for (const std::string& line : counties) s.Add(line);
    const long long c = CountMarked(counties);
    s.Add(inside ? "NONIL_NUMCTY=N/A" : "IL_NUMCTY=N/A");
    s.Add(inside ? "IL_NUMCTY=" + N(c) : "NONIL_NUMCTY=" + N(c));
    if (inside) {
        std::string worked = c >= 1 ? "X Illinois" : "  Illinois";
        // Padded to 20 characters: the two of the mark and the 18 that ListWorkedCounties gives a
        // name, so this line is as wide as the county lines.
        worked.append(20 - worked.size(), ' ');
        s.Add("WORKED_IL=" + worked);
    }
    long long d = 0;
    if (st > 0) s.Add("IL_DX" + N(++d) + "=W/K");
    if (p > 0) s.Add("IL_DX" + N(++d) + "=VE");
    std::vector<std::string> known, unlisted;
    // Reads the data file again rather than the collected items, so nothing added in this run
    // counts as known.
    ReadSummaryAbbreviations(s.DataPath(), known);
    ListUnlistedQth(s.Log(), known, unlisted);
    for (const std::string& value : unlisted) {
        if (d >= 5) break;
        s.Add("IL_DX" + N(++d) + "=" + value);
    }
    s.Add("IL_NUM_MULTS_DX=" + N(d));
    // The total counts the DX lines written above, so d must have its final value here.
    const long long total = (p + st) + c + d;
    // Strict reads: a missing or malformed point count ends the run before a score is made from
    // it.
    const long long points = s.Strict("CW_POINTS") + s.Strict("PH_POINTS");
    const long long score = total * points;
    // "in" is the prefix of the entrant's side and "out" that of the other, whose keys get "N/A".
    const std::string in = inside ? "IL_" : "NONIL_", out = inside ? "NONIL_" : "IL_";
    s.Add(in + "NUM_CWQ=" + s.Value("NUM_CWQ"));
    s.Add(out + "NUM_CWQ=N/A");
    s.Add(in + "CW_POINTS=" + s.Value("CW_POINTS"));
    s.Add(out + "CW_POINTS=N/A");
    s.Add(in + "NUM_PHQ=" + s.Value("NUM_PHQ"));
    s.Add(out + "NUM_PHQ=N/A");
    s.Add(in + "PH_POINTS=" + s.Value("PH_POINTS"));
    s.Add(out + "PH_POINTS=N/A");
    s.Add(in + "TOTAL_QSOPOINTS=" + N(points));
    s.Add(out + "TOTAL_QSOPOINTS=N/A");
    s.Add(in + "FINAL_SCORE_WOBONUS=" + N(score));
    s.Add(out + "FINAL_SCORE_WOBONUS=N/A");
    s.Add("IL_TOTAL_MULTS=" + (inside ? N(total) : std::string("N/A")));
}

void WiParty(TSummaryItems& s)
{
    s.AddYear();
    AddressLines(s);
    // Each "__" is a box two characters wide; the chosen one is replaced by "X ", which keeps the
    // columns in place.
    std::string classes[3] = {
        "ENTRYCLASS1=ENTRY CLASS:    __Single Op Fixed     __Multi Op Fixed    __Multi-Multi Fixed",
        "ENTRYCLASS2=                __Single Op Mobile    __Multi Op Mobile   __Multi-Multi Mobile",
        "ENTRYCLASS3=                __Single Op Novice    __Multi Op Tech     __Single Op Tech"};
    // The order must follow the three lines above, three names to a line: "Multi-Multi Mobile" has
    // index 5, and 5 / 3 picks the second line.
    static const char* const kClasses[] = {"Single Op Fixed",  "Multi Op Fixed",   "Multi-Multi Fixed",
                                           "Single Op Mobile", "Multi Op Mobile",  "Multi-Multi Mobile",
                                           "Single Op Novice", "Multi Op Tech",    "Single Op Tech"};
    const std::string category = s.Value("CATEGORY");
    for (int i = 0; i < 9; ++i)
        if (Contains(category, kClasses[i])) {
            std::string& line = classes[i / 3];
            // Searching with the underscores in front gives the position of the box, not of the
            // name.
            const size_t at = line.find(std::string("__") + kClasses[i]);
            if (at != std::string::npos) line.replace(at, 2, "X ");
            break;
        }
    for (const std::string& line : classes) s.Add(line);
    const long long total = s.Strict("TOTAL_QSOPOINTS");
    // "_" stays in the two scores that do not belong to the entrant's power.
    std::string high = "HIGHPWR_SCORE=_", low = "LOWPWR_SCORE=_", qrp = "QRPPWR_SCORE=_";
    const std::string power = UpperCase(s.Value("USER_POWER"));
    // Remains 0 when the power names none of the three levels; the score below is then 0 as well.
    long long contact = 0;
    if (Contains(power, "QRP")) {
        contact = 2 * total;
        qrp = "QRPPWR_SCORE=" + N(contact);
        s.Add("PWRLEVEL=POWER LEVEL:    __HIGH                __LOW               X QRP");
        s.Add("TOT_CONTACT_PTS=" + N(contact));
    } else if (Contains(power, "LOW")) {
        // The half point is cut: 101 points at low power give 151.5 and count as 151.
        contact = static_cast<long long>(std::floor(1.5 * static_cast<double>(total)));
        low = "LOWPWR_SCORE=" + N(contact);
        s.Add("PWRLEVEL=POWER LEVEL:    __HIGH                X LOW               __QRP");
        s.Add("TOT_CONTACT_PTS=" + N(contact));
    } else if (Contains(power, "HIGH")) {
        contact = total;
        high = "HIGHPWR_SCORE=" + N(contact);
        s.Add("PWRLEVEL=POWER LEVEL:    X HIGH                __LOW               __QRP");
        s.Add("TOT_CONTACT_PTS=" + N(contact));
    }
    s.Add(high);
    s.Add(low);
    s.Add(qrp);
    const long long score = contact * s.Strict("TOTAL_MULTS");
    s.Add("SCORE_WOBONUS=" + N(score));
    std::vector<std::string> worked;
    s.Add("NUM_QPSTATE_CTYS=" + N(ListWorkedCounties(s.Log(), s.Lines(), worked)));
    long long bonus = 0;
    if (s.Inside()) {
        std::vector<std::string> activated;
        // The threshold is fixed at 12 here, where other parties read NUM_QSO_TO_ACTIVATE_CTY.
        CountActivatedCounties(s.Log(), 12, s.Lines(), activated);
        s.Add("ACTIVATED_COUNTIES=" + Spaced(activated));
        // Cut to four characters and upper-cased to compare with the activated counties.
        const std::string own = UpperCase(s.Value("USER_COUNTY").substr(0, 4));
        long long counties = 0;
        for (const std::string& a : activated)
            if (UpperCase(a) != own) ++counties;
        // The home county is listed as activated but earns nothing: three activated counties
        // including it give 1000.
        bonus = 500 * counties;
    }
    // Without a bonus the sheet shows "_" in place of 0.
    s.Add("BONUS_PTS=" + (bonus >= 1 ? N(bonus) : std::string("_")));
    s.Add("FINAL_SCORE=" + N(score + bonus));
}

void DakotaParty(TSummaryItems& s, bool south)
{
    s.AddYear();
    // These are read strictly on both sides, so a missing item aborts even where its line is
    // written for inside stations only.
    const long long cwq = s.Strict("NUM_CWQ"), phq = s.Strict("NUM_PHQ"), cwp = s.Strict("CW_POINTS"),
                    php = s.Strict("PH_POINTS"), mults = s.Strict("TOTAL_MULTS"), states = s.Strict("NUM_MULTS_STATES"),
                    canada = s.Strict("NUM_MULTS_CANADA"), dx = s.Strict("NUM_MULTS_DX"),
                    points = s.Strict("TOTAL_QSOPOINTS");
    // The RY items are asked for only in the south party; asking in the other would throw when its
    // data lacks them.
    const long long ryq = south ? s.Strict("NUM_RYQ") : 0, ryp = south ? s.Strict("RY_POINTS") : 0;
    const std::string pre = s.Inside() ? "IN_" : "OUT_";
    s.Add(pre + "NUM_CWQ=" + N(cwq));
    s.Add(pre + "CW_POINTS=" + N(cwp));
    s.Add(pre + "NUM_PHQ=" + N(phq));
    s.Add(pre + "PH_POINTS=" + N(php));
    if (south && s.Inside()) {
        s.Add(pre + "NUM_RYQ=" + N(ryq));
        s.Add(pre + "RY_POINTS=" + N(ryp));
    }
    s.Add(pre + "TOTAL_QSOPOINTS=" + N(points));
    s.Add(pre + "TOTAL_MULTS=" + N(mults));
    // The score is worked out here from multipliers and points, not taken over from the summary
    // data.
    s.Add(pre + "FINAL_SCORE_WOBONUS=" + N(mults * points));
    if (s.Inside()) {
        if (south) {
            s.Add("IN_NUM_MULTS_STATES=" + N(states));
            s.Add("IN_NUM_MULTS_CANADA=" + N(canada));
            s.Add("IN_NUM_MULTS_DXCC=" + N(dx));
        } else {
            s.Add("IN_NUM_MULTS_STATES=" + N(states));
            // All worked states together add one: 3 from Canada, 4 DX and 10 states give 3 + 4 + 1
            // = 8.
            s.Add("IN_NUM_WKVEDXCC=" + N(canada + dx + (states > 0 ? 1 : 0)));
        }
    }
    std::vector<std::string> worked;
    s.Add(pre + "NUM_QPSTATE_CTYS=" + N(ListWorkedCounties(s.Log(), s.Lines(), worked)));
    if (s.Inside()) {
        std::vector<std::string> activated;
        CountActivatedCounties(s.Log(), 1, s.Lines(), activated);
        s.Add("ACTIVATED_COUNTIES=" + Spaced(activated));
    }
}

// Contest is compared without regard to case by WriterOfContest.
struct TWriterRow {
    const char* Contest;
    TSummaryWriter Writer;
};

const std::vector<TWriterRow>& WriterTable()
{
    // Marks a contest that is known but needs no extra items. That differs from a contest missing
    // in the table, for which WriterOfContest answers an empty writer.
    static const auto nothing = [](TSummaryItems&) {};
    static const std::vector<TWriterRow> table = {
        {"FL-QSO-PARTY", [](TSummaryItems& s) { PowerMultiplier(s, "FQP summary items follow from log file "); }},
        {"CO-QSO-PARTY", [](TSummaryItems& s) { PowerMultiplier(s, ""); }},
        {"LA-QSO-PARTY", SpecialAndActivation},
        {"MS-QSO-PARTY", [](TSummaryItems& s) { s.AddHeader("MSQP summary items follow from log file "); }},
        {"VINDLE-QSO-PARTY", VindleParty},
        // The demo installation's party, scored by the state QSO party module like the Vindle QSO Party.
        {"DE-QSO-PARTY", VindleParty},
        {"OH-QSO-PARTY", [](TSummaryItems& s) { ScoreCopy(s, "OHQP summary items follow from log file "); }},
        {"MI-QSO-PARTY", [](TSummaryItems& s) { ScoreCopy(s, "MIQP summary items follow from log file "); }},
        {"PA-QSO-PARTY", PaParty},
        {"WA-SALMON-RUN", SalmonRun},
        {"IL-QSO-PARTY", IlParty},
        {"GA-QSO-PARTY", nothing},
        {"AL-QSO-PARTY", nothing},
        {"7QP-QSO-PARTY", nothing},
        {"NE-QSO-PARTY", nothing},
        {"OK-QSO-PARTY", nothing},
        {"WI-QSO-PARTY", WiParty},
        {"ND-QSO-PARTY", [](TSummaryItems& s) { DakotaParty(s, false); }},
        {"SD-QSO-PARTY", [](TSummaryItems& s) { DakotaParty(s, true); }},
    };
    return table;
}

// Reads a whole number after optional blanks and a sign. Lenient reading ignores what follows the
// digits, so "12 pts" is 12; strict reading allows just blanks and control characters there and
// gives nothing for it.
std::optional<long long> WholeNumber(std::string_view text, bool lenient)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Empty text or a lone sign has no digits and gives nothing.
    if (end == digits) return std::nullopt;
    if (!lenient) {
        size_t rest = end;
        while (rest < text.size() && static_cast<unsigned char>(text[rest]) <= ' ') ++rest;
        if (rest != text.size()) return std::nullopt;
    }
    long long value = 0;
    // from_chars takes a minus but not a plus, so the plus is stepped over. A number too large for
    // long long gives nothing as well.
    const char* first = text.data() + (text[i] == '+' ? i + 1 : i);
    if (std::from_chars(first, text.data() + end, value).ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

// The key is kept beside the message so that a caller can tell which item failed.
TSummaryItemError::TSummaryItemError(const std::string& key)
    : std::runtime_error("The summary data item " + key + " is missing or not a whole number -- aborting"), key_(key)
{
}

TSummaryItems::TSummaryItems(std::string logPath, std::string summaryDataPath)
    : log_(std::move(logPath)), dataPath_(std::move(summaryDataPath))
{
    // The data is held twice: lines_ keeps the repeated area lines that the counters walk through,
    // while keys_ holds one value per name, that of its last line.
    ReadTextLines(dataPath_, lines_);
    for (const std::string& line : lines_) keys_.AddLine(line);
}

// A missing, unreadable or overflowing value counts as 0; use Strict where a wrong 0 would spoil
// the score.
long long TSummaryItems::Lenient(std::string_view key) const { return WholeNumber(Value(key), true).value_or(0); }

// For items that the score cannot do without. The exception leaves the writer at once, before
// WriteSummaryItems reaches Write.
long long TSummaryItems::Strict(std::string_view key) const
{
    const auto value = keys_.Has(key) ? WholeNumber(Value(key), false) : std::nullopt;
    if (!value) throw TSummaryItemError(std::string(key));
    return *value;
}

// Case counts, and a missing value means outside the state.
bool TSummaryItems::Inside() const { return Contains(Value("USER_IS_INSIDE"), "YES"); }

void TSummaryItems::AddYear()
{
    int year = 0, month = 0, day = 0;
    // The year comes from the computer's local clock, not from the log.
    DecodeDate(NowLocal(), year, month, day);
    char text[8];
    std::snprintf(text, sizeof text, "%04d", year);
    Add(std::string("CONTEST_YEAR=") + text);
}

bool TSummaryItems::Write() const
{
    // A writer that added nothing leaves the file untouched and counts as a success.
    if (appended_.empty()) return true;
    std::string text;
    for (const std::string& line : appended_) text += line + "\n";
    // Items go to the end of the file, where they override earlier lines with the same name once
    // the keys are loaded again.
    std::ofstream out(dataPath_, std::ios::binary | std::ios::app);
    out << text;
    // Flushed before the state is tested, so that a write failing late, as on a full disk, is
    // reported.
    return static_cast<bool>(out.flush());
}

// Test the answer before use: a contest not in the table gives an empty writer, which cannot be
// called.
TSummaryWriter WriterOfContest(std::string_view contestName)
{
    for (const TWriterRow& row : WriterTable())
        if (SameText(row.Contest, contestName)) return row.Writer;
    return {};
}

bool WriteSummaryItems(const TSummaryWriter& writer, const std::string& logPath, const std::string& summaryDataPath)
{
    TSummaryItems items(logPath, summaryDataPath);
    // The writer only collects its items; the file is written afterwards in one go, so an
    // exception from Strict leaves the summary data as it was.
    writer(items);
    return items.Write();
}

std::string GeneralNumber(float value)
{
    char text[32];
    // %g gives at most six significant digits and drops trailing zeros: 47.5 stays "47.5", while
    // 1234567 turns into "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string FixedTwo(float value)
{
    char text[48];
    // Two decimals, rounded: 25 minutes on the air, about 0.4167 hours, show as "0.42".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace tallet
