// Bonus records: special and club stations, bonus counties, per-QSO bonus counties, county QSOs.
#include <gtest/gtest.h>

#include <limits>

#include "contestframework/Bands.h"
#include "contestframework/BonusRecords.h"

using namespace cfw;

namespace {

// The station's arguments are the call, the points for CW, PH and RY, the greatest number of QSOs
// that count in each of these modes, and the greatest total bonus. Numbers arrive as text.
TEST(BonusStation, ArithmeticAndTexts) {
    struct Qso { const char* call; const char* mode; };
    const struct {
        std::vector<Qso> qsos;
        int bonus;
        bool maxed;
        std::vector<std::string> need;
        std::vector<std::string> earned;
    } cases[] = {
        {{}, 0, false,
         {"Need Bonus of 2 for CW QSO with W1AW", "Need Bonus of 2 for PH QSO with W1AW", "Need Bonus of 2 for RY QSO with W1AW"},
         {}},
        {{{"W1AW", "CW"}, {"w1aw", "cw"}, {"W1AW", "PH"}}, 4, false,
         {"Need Bonus of 2 for RY QSO with W1AW"},
         {"Bonus of 2 earned for CW QSOs with W1AW", "Bonus of 2 earned for PH QSOs with W1AW"}},
        {{{"W1AW", "CW"}, {"W1AW", "PH"}, {"W1AW", "RY"}}, 5, true, {},
         {"Bonus of 5 (max) earned for QSOs with W1AW"}},
        {{{"K5ZD", "CW"}, {"W1AW", "FM"}, {"W1AW", ""}}, 0, false,
         {"Need Bonus of 2 for CW QSO with W1AW", "Need Bonus of 2 for PH QSO with W1AW", "Need Bonus of 2 for RY QSO with W1AW"},
         {}},
        {{{"W1AW", "ry"}}, 2, false,
         {"Need Bonus of 2 for CW QSO with W1AW", "Need Bonus of 2 for PH QSO with W1AW"},
         {"Bonus of 2 earned for RTTY QSOs with W1AW"}},
    };
    for (const auto& c : cases) {
        // Each mode is worth 2 and counts once, with a total of at most 5. Two CW and one PH make
        // 2 + 2 = 4. One QSO in each mode would make 6 and is cut to 5, which turns the station
        // maxed: the need texts vanish and a single "max" text replaces those per mode. FM and an
        // empty mode count for nothing here, not as phone.
        TBonusStation station("W1AW", "2", "2", "2", "1", "1", "1", "5");
        for (const auto& q : c.qsos) station.CountQso(q.call, q.mode);
        EXPECT_EQ(station.GetBonus(), c.bonus);
        EXPECT_EQ(station.IsMaxed(), c.maxed);
        // Comparing with the bonus works because each QSO that counts in these rows earns 2
        // points.
        EXPECT_EQ(station.HasQsos(), c.bonus > 0);
        std::vector<std::string> need, earned;
        station.AddNeedTexts(need);
        station.AddEarnedTexts(earned);
        EXPECT_EQ(need, c.need);
        EXPECT_EQ(earned, c.earned);
    }

    // Five QSOs would give 50. The mode limit of 3 QSOs and the total maximum of 30 both stop at
    // the same value.
    TBonusStation capped("N1X", "10", "5", "1", "3", "2", "9", "30");
    for (int i = 0; i < 5; ++i) capped.CountQso("N1X", "CW");
    EXPECT_EQ(capped.GetBonus(), 30);  // 3 CW QSOs of 10 reach the total maximum
    capped.ClearCounts();
    EXPECT_EQ(capped.GetBonus(), 0);
    EXPECT_FALSE(capped.HasQsos());

    // Points and limits longer than an int read as the largest int and never wrap.
    TBonusStation huge("N2Y", "99999999999999999999", "1", "1", "7", "1", "1", "-99999999999999999999");
    for (int i = 0; i < 3; ++i) huge.CountQso("N2Y", "CW");
    EXPECT_EQ(huge.GetBonus(), -std::numeric_limits<int>::max());
    // With a positive maximum the held product itself comes out: 2147483647 and not a wrapped
    // value.
    TBonusStation wide("N3Z", "99999999999999999999", "1", "1", "7", "1", "1", "99999999999999999999");
    for (int i = 0; i < 3; ++i) wide.CountQso("N3Z", "CW");
    EXPECT_EQ(wide.GetBonus(), std::numeric_limits<int>::max());

    // The call is cut to 12 characters, and QSOs are compared with the cut form. "2abc" reads as
    // 2, so one PH QSO earns 2.
    TBonusStation garbage("ABCDEFGHIJKLMNOP", "x", "2abc", "", "1", "1", "1", "9");
    EXPECT_EQ(garbage.Call(), "ABCDEFGHIJKL");
    garbage.CountQso("ABCDEFGHIJKL", "PH");
    EXPECT_EQ(garbage.GetBonus(), 2);
    std::vector<std::string> texts;
    TBonusStation longCall(std::string(12, 'C'), "123456789", "1", "1", "1", "1", "1", "999999999");
    longCall.AddNeedTexts(texts);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_LE(texts[0].size(), 100u);
}

// The value is a call, an organisation and points. Points are given for ARRL in upper or lower
// case; another organisation keeps the call with 0 points, and a value with fewer than three
// fields leaves both empty.
TEST(ClubStation, ValuesAndTexts) {
    const struct { const char* value; const char* call; int points; } values[] = {
        {"W1AW,ARRL,5", "W1AW", 5}, {"W1AW,arrl,5", "W1AW", 5}, {"W1AW,RSGB,5", "W1AW", 0},
        {"W1AW,ARRL", "", 0},       {"", "", 0},                 {"ABCDEFGHIJKLMN,ARRL,3", "ABCDEFGHIJKL", 3},
    };
    for (const auto& v : values) {
        TClubStationBonus club(v.value);
        EXPECT_EQ(club.Call(), v.call) << v.value;
        EXPECT_EQ(club.GetPoints(), v.points) << v.value;
    }
    // A station worth 0 points has no text to show, even after it was worked.
    TClubStationBonus other("W1AW,RSGB,5");
    other.CountQso("W1AW");
    EXPECT_EQ(other.GetText(100), "");
    EXPECT_EQ(other.GetBonus(), 0);

    TClubStationBonus club("W1AW,ARRL,5");
    // GetText depends on the count: before the first QSO it says what is needed, afterwards what
    // was earned, here 2 times 5 = 10. Its argument cuts the text, so 12 leaves just "Bonus
    // points".
    EXPECT_EQ(club.GetText(100), "Need QSO with station W1AW to earn 5 bonus points");
    club.CountQso("w1aw");
    club.CountQso("K5ZD");
    club.CountQso("W1AW");
    EXPECT_EQ(club.Count(), 2);
    EXPECT_EQ(club.GetBonus(), 10);
    EXPECT_EQ(club.GetText(100), "Bonus points for working club station W1AW 2 times =10");
    EXPECT_EQ(club.GetText(12), "Bonus points");
    club.ClearCount();
    EXPECT_EQ(club.GetBonus(), 0);

    // The short value leaves the call empty, and an empty call in a QSO must not match it.
    TClubStationBonus empty("W1AW,ARRL");
    empty.CountQso("");
    EXPECT_EQ(empty.Count(), 0);
}

// A maximum of -1 means no limit, while 0 lets nothing count. With 5 points and three QSOs, a
// maximum of 2 gives 10 and a maximum of 5 gives 15.
TEST(BonusCounty, CapsAndTexts) {
    TStringList map;
    map.Add("Androscoggin=AND");
    map.Add("Aroostook=AROOSTOOK");
    const struct { const char* maximum; int qsos; int bonus; } cases[] = {
        {"-1", 3, 15}, {"2", 3, 10}, {"0", 3, 0}, {"5", 3, 15}, {"-1", 0, 0},
    };
    for (const auto& c : cases) {
        TBonusCounty county("Androscoggin", "5", c.maximum);
        // QSOs are compared with the abbreviation and not with the county's name, so it has to be
        // set before the first one is counted.
        county.SetAbbreviation(map);
        for (int i = 0; i < c.qsos; ++i) county.CountQso("and");
        EXPECT_EQ(county.GetBonus(), c.bonus) << c.maximum << "/" << c.qsos;
    }

    // The name finds its line in the map without regard to case, but the texts show it as it was
    // given.
    TBonusCounty county("androscoggin", "5", "-1");
    EXPECT_EQ(county.Abbreviation(), "");
    county.CountQso("");  // no abbreviation yet: nothing counts
    EXPECT_EQ(county.Count(), 0);
    county.SetAbbreviation(map);
    EXPECT_EQ(county.Abbreviation(), "AND");
    EXPECT_EQ(county.GetText(200), "Need QSO with county androscoggin(AND)  to earn 5 bonus points");
    county.CountQso("AND");
    county.CountQso("ARO");
    EXPECT_EQ(county.GetText(200), "Bonus points for working county androscoggin(AND) 1 times =5");
    county.ClearCount();
    EXPECT_EQ(county.GetBonus(), 0);

    // An abbreviation is cut to six characters: AROOSTOOK becomes AROOST. A county that the map
    // lacks ends up with an empty one.
    TBonusCounty cut("Aroostook", "1", "1");
    cut.SetAbbreviation(map);
    EXPECT_EQ(cut.Abbreviation(), "AROOST");
    TBonusCounty missing("Nowhere", "1", "1");
    missing.SetAbbreviation(map);
    EXPECT_EQ(missing.Abbreviation(), "");
}

TEST(PerQsoBonusCounty, ValuesCountsAndTexts) {
    // Four fields are needed. With three the whole value is dropped, the county included, and the
    // empty county does not match an empty one in a QSO.
    TPerQsoBonusCounty partial("AND,1,2");
    EXPECT_EQ(partial.County(), "");
    partial.CountQso("", "CW");
    EXPECT_EQ(partial.GetBonus(), 0);
    EXPECT_EQ(partial.GetText(200), "Each (CW,PH,RY) QSO with county  will earn (0,0,0) bonus QSO points");

    TPerQsoBonusCounty county("AND,1,2,3");
    EXPECT_EQ(county.GetText(200), "Each (CW,PH,RY) QSO with county AND will earn (1,2,3) bonus QSO points");
    const struct { const char* county; const char* mode; } qsos[] = {
        {"AND", "CW"}, {"and", "ph"}, {"AND", "PH"}, {"AND", "RY"}, {"AND", "FM"}, {"ARO", "CW"},
    };
    // CW counts once at 1, PH twice at 2 and RY once at 3, so the bonus is 1 + 4 + 3 = 8 from 4
    // QSOs. FM and the other county add nothing.
    for (const auto& q : qsos) county.CountQso(q.county, q.mode);
    EXPECT_EQ(county.Count(mcCW), 1);
    EXPECT_EQ(county.Count(mcPH), 2);
    EXPECT_EQ(county.Count(mcRY), 1);
    EXPECT_EQ(county.GetBonus(), 1 + 4 + 3);
    EXPECT_EQ(county.GetText(200), "Bonus QSO points for working county AND 4 times =8");
    county.ClearCounts();
    EXPECT_EQ(county.GetBonus(), 0);
}

TEST(MultQso, Fields) {
    // Each text here is one character longer than its field holds: 15 for the call, 10 for the
    // date, 4 for the time and 12 for the location.
    TMultQso qso("K5ZD/MOBILE12345", "2024-09-28X", "14031", "DALLASCOUNTY+");
    EXPECT_EQ(qso.GetCall(), "K5ZD/MOBILE1234");
    EXPECT_EQ(qso.Date(), "2024-09-28");
    EXPECT_EQ(qso.Time(), "1403");
    EXPECT_EQ(qso.Location(), "DALLASCOUNTY");
    EXPECT_EQ(FormatMultQso(qso, 100), "K5ZD/MOBILE1234 2024-09-28 1403 DALLASCOUNTY");
    // The second argument limits the whole formatted line, so 4 leaves the start of the call.
    EXPECT_EQ(FormatMultQso(qso, 4), "K5ZD");
}

}  // namespace
