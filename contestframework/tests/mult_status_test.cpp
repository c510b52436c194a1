// Worked and credited band sets, new-multiplier answers and the county values of primary multipliers.
#include "contestframework/MultStatus.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cfw;

namespace {

// Table-driven checks of how worked QSOs turn into credited bands, and of how multiplier source
// lines are read. The status tests mark QSOs by radio, band and mode, then compare band sets held
// as bit masks, so 48 means 20 m and 40 m together. The multiplier tests build objects from
// colon-separated header lines and ask whether a further QSO would be new. The remaining tests
// cover adjacency, radius and alias lines, where blanks, missing parts and letter case decide the
// result.
struct TQso {
    int radio, band, mode;
};

// The QSOs are played in order and the masks are compared after the last one. Credit is expected
// for all three modes, but worked sets only for CW, radio 0 being left and radio 1 right. Rows are
// filled by position, so reordering the mask fields would silently change what a row expects.
struct TCreditCase {
    const char* what;
    uint8_t multType;
    std::vector<TQso> qsos;
    uint8_t creditedCw, creditedPh, creditedRy;
    uint8_t workedLeftCw, workedRightCw;
};

class CreditModeTest : public ::testing::TestWithParam<TCreditCase> {};

TEST_P(CreditModeTest, CreditsFollowTheMultType)
{
    const auto& c = GetParam();
    TMultStatus status(c.multType);
    // Order matters here: under per-mode or per-test counting the first QSO on a band with a bit
    // takes the credit, and later ones only add to the worked set.
    for (const auto& q : c.qsos) status.MarkWorked(q.radio, q.band, q.mode);
    EXPECT_EQ(status.CreditedOnMode(0), c.creditedCw) << c.what;
    EXPECT_EQ(status.CreditedOnMode(1), c.creditedPh) << c.what;
    EXPECT_EQ(status.CreditedOnMode(2), c.creditedRy) << c.what;
    EXPECT_EQ(status.BandsOnMode(0, 0), c.workedLeftCw) << c.what;
    EXPECT_EQ(status.BandsOnMode(1, 0), c.workedRightCw) << c.what;
}

// In the per-mode row, 40 m CW credits 32; 20 m CW then raises the worked set to 32 + 16 = 48
// while the credit stays 32; 15 m on mode 1 earns its own 8. The per-band row shows that worked
// and credited sets are separate: 16 is worked on CW, yet nothing is credited.
INSTANTIATE_TEST_SUITE_P(
    Table, CreditModeTest,
    ::testing::Values(
        TCreditCase{"per test: first QSO is the only credit", mtPerTest, {{0, 20, 0}, {0, 40, 1}}, 16, 0, 0, 16, 0},
        TCreditCase{"per test: 30 m has no bit and credits nothing", mtPerTest, {{0, 30, 0}}, 0, 0, 0, 0, 0},
        TCreditCase{"per test: credit waits for a band with a bit", mtPerTest, {{0, 30, 0}, {1, 80, 2}}, 0, 0, 64, 0, 0},
        TCreditCase{"per mode: each mode once, on its first band", mtPerMode, {{0, 40, 0}, {0, 20, 0}, {0, 15, 1}}, 32, 8, 0, 48, 0},
        TCreditCase{"per band and mode: every band", mtPerBandMode, {{0, 20, 0}, {0, 40, 0}}, 48, 0, 0, 48, 0},
        TCreditCase{"per band: worked but never credited", mtPerBand, {{0, 20, 0}, {0, 40, 1}}, 0, 0, 0, 16, 0},
        TCreditCase{"none: never credited", mtNone, {{0, 20, 0}}, 0, 0, 0, 16, 0},
        TCreditCase{"extract only: never credited", mtExtractOnly, {{0, 20, 0}}, 0, 0, 0, 16, 0},
        TCreditCase{"radio -1 marks both radios", mtPerBandMode, {{-1, 160, 0}}, 128, 0, 0, 128, 128},
        TCreditCase{"radio 1 marks the right radio", mtPerBandMode, {{1, 2, 0}}, 1, 0, 0, 0, 1},
        TCreditCase{"radio 5 marks the left radio", mtPerBandMode, {{5, 6, 0}}, 2, 0, 0, 2, 0},
        TCreditCase{"a mode outside 0..2 marks nothing", mtPerBandMode, {{0, 20, 3}, {0, 20, -1}}, 0, 0, 0, 0, 0}));

TEST(BandBits, EightBandsHaveBitsOthersNone)
{
    // Bits double from 2 m (1) to 160 m (128), so the eight bands fill one byte and a full set is
    // 255. A band without a bit gives 0 and so cannot be recorded in a mask.
    const std::vector<std::pair<int, int>> table = {{2, 1},  {6, 2},  {10, 4},  {15, 8},  {20, 16}, {40, 32},
                                                    {80, 64}, {160, 128}, {30, 0}, {17, 0}, {12, 0}, {0, 0}};
    for (auto [band, bit] : table) EXPECT_EQ(BandBit(band), bit) << band;
    EXPECT_EQ(ModeIndexOfText("cw"), 0);
    EXPECT_EQ(ModeIndexOfText("Ry"), 2);
    EXPECT_EQ(ModeIndexOfText("PH"), 1);
    EXPECT_EQ(ModeIndexOfText("FM"), 1);
}

TEST(MultStatus, QueriesOverBothRadios)
{
    TMultStatus s(mtPerMode);
    // With nothing credited yet, every band is still needed, hence all eight bits.
    EXPECT_EQ(s.NeedsOnMode(0), 255);
    s.MarkWorked(0, 40, 0);
    s.MarkWorked(1, 20, 0);
    s.MarkWorked(1, 15, 0);
    EXPECT_TRUE(s.IsWorkedOnBand(-1, 20, 0));
    EXPECT_FALSE(s.IsWorkedOnBand(0, 20, 0));
    EXPECT_TRUE(s.IsWorkedOnBand(1, 20, 0));
    EXPECT_FALSE(s.IsWorkedOnBand(-1, 30, 0));
    // Radio -1 joins both radios: 32 comes from radio 0, and 16 + 8 from radio 1.
    EXPECT_EQ(s.CwBands(-1), 32 + 16 + 8);
    EXPECT_EQ(s.PhBands(-1), 0);
    EXPECT_EQ(s.BandsOnMode(-1, 7), 0);
    EXPECT_EQ(s.CwBandCount(), 1) << "per mode counts a mode once";
    // One credit on 40 m drops the need from 255 to 0 for the whole mode, including bands never
    // worked.
    EXPECT_EQ(s.NeedsOnMode(0), 0);
    EXPECT_EQ(s.NeedsOnMode(1), 255);
    EXPECT_TRUE(s.IsCreditedOnBand(40, 0));
    EXPECT_FALSE(s.IsCreditedOnBand(20, 0));
    // Clearing empties the credited sets as well as the worked ones but keeps the multiplier type,
    // so the object can be reused.
    s.ClearWorked();
    EXPECT_FALSE(s.AnyWorked());
    EXPECT_EQ(s.CreditedOnMode(0), 0);
    EXPECT_EQ(s.MultType(), mtPerMode);

    TMultStatus b(mtPerBandMode);
    b.MarkWorked(0, 20, 0);
    b.MarkWorked(0, 40, 0);
    b.MarkWorked(0, 80, 2);
    EXPECT_EQ(b.CwBandCount(), 2);
    EXPECT_EQ(b.RyBandCount(), 1);
    EXPECT_EQ(b.NeedsOnMode(1), 0) << "needs are only for per-mode multipliers";
    EXPECT_TRUE(b.IsCreditedOnBand(80, 2));
    // Unlike BandsOnMode, which answers 0 for mode 7, this query does not reject an index that is
    // too high.
    EXPECT_TRUE(b.IsCreditedOnBand(80, 9)) << "any mode index above PH reads the RY set";
}

struct TNewCase {
    uint8_t multType;
    int band, mode;
    bool isNew;
};

TEST(PrimaryMult, NewForFollowsTheMultType)
{
    // Each multiplier was worked once on 20 m CW.
    const std::vector<TNewCase> table = {
        {mtPerBandMode, 20, 0, false}, {mtPerBandMode, 40, 0, true}, {mtPerBandMode, 20, 1, true},
        {mtPerMode, 40, 0, false},     {mtPerMode, 20, 1, true},     {mtPerTest, 40, 1, false},
        {mtPerBand, 40, 0, false},     {mtNone, 40, 1, false},       {mtExtractOnly, 40, 1, false},
    };
    for (const auto& c : table) {
        // A fresh multiplier for each row keeps one row's credit from affecting the next.
        TPrimaryMult m("Ohio:4:8:USArea:40:-83:5:OH:", c.multType);
        m.MarkWorked(0, 20, 0);
        // The cast makes the type print as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(m.IsNewFor(c.band, c.mode), c.isNew) << int(c.multType) << " " << c.band << " " << c.mode;
    }
    TPrimaryMult fresh("Ohio:4:8:USArea:40:-83:5:OH:", mtPerTest);
    fresh.MarkWorked(0, 30, 0);
    EXPECT_TRUE(fresh.IsNewFor(20, 0)) << "a QSO on a band without a bit leaves it new";
}

TEST(PrimaryMult, HeaderGivesNameAndLocation)
{
    // Blanks inside the long name are dropped too, and the asterisk is removed from the short
    // name.
    TPrimaryMult m("  New York  :5:8:USArea:43.5:-75.25:5: NY*:", mtPerTest);
    EXPECT_EQ(m.Name(), "NY");
    EXPECT_EQ(m.Location().LongName, "NewYork");
    EXPECT_EQ(m.Location().CQZone, 5);
    EXPECT_EQ(m.Location().ITUZone, 8);
    EXPECT_EQ(m.Region(), "USArea");
    EXPECT_FLOAT_EQ(m.Latitude(), 43.5f);
    EXPECT_FLOAT_EQ(m.Longitude(), -75.25f);
    // The 5 in the header's seventh field does not set the radius: it starts at 35, with an inner
    // radius of 1, until SetRadius changes it.
    EXPECT_FLOAT_EQ(m.Radius(), 35.0f);
    EXPECT_FLOAT_EQ(m.InnerRadius(), 1.0f);

    TMultLocation odd("Somewhere:x:7::");
    EXPECT_EQ(odd.LongName, "Somewhere");
    EXPECT_EQ(odd.CQZone, 0) << "text that is no number reads as 0";
    EXPECT_EQ(odd.ITUZone, 7);
    EXPECT_EQ(odd.Region, "");

    TPrimaryMult longName("Long:1:1:G:0:0:0:ABCDEFGH:", mtNone);
    EXPECT_EQ(longName.Name(), "CDEFGH") << "a longer name keeps its last six characters";
}

TEST(PrimaryMult, RegionsAreCaseSensitiveSubstrings)
{
    struct {
        const char* region;
        bool usArea, canada, other;
    } table[] = {
        {"USArea", true, false, false},       {"US Area 5", true, false, false}, {"7NEIN-VT", true, false, false},
        {"usarea", false, false, true},       {"Canada", false, true, false},    {"MR-NB", false, false, true},
        {"DX", false, false, true},           {"ST-Counties", false, false, false},
    };
    // A region can fail all three tests: "ST-Counties" is neither US nor Canada, and the prefix
    // passed to IsOtherRegion excludes it there. Lower-case "usarea" misses the US match and so
    // counts as other.
    for (const auto& row : table) {
        TMultLocation l("", 0, 0, row.region, 0, 0);
        EXPECT_EQ(l.IsUsAreaRegion(), row.usArea) << row.region;
        EXPECT_EQ(l.IsCanadaRegion(), row.canada) << row.region;
        EXPECT_EQ(l.IsOtherRegion("ST-"), row.other) << row.region;
    }
}

TEST(PrimaryMult, MarkAsDxFitsSixCharacters)
{
    // The suffix is cut to fit: ABCDE plus DX would be seven characters, so only the D is kept,
    // and a six-character name stays unchanged.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"JA", "JADX"}, {"ABCD", "ABCDDX"}, {"ABCDE", "ABCDED"}, {"ABCDEF", "ABCDEF"}};
    for (auto [name, expected] : table) {
        TPrimaryMult m(std::string("X:1:1:DX:0:0:0:") + name + ":", mtNone);
        m.MarkAsDx();
        EXPECT_EQ(m.Name(), expected);
    }
}

TEST(PrimaryMult, AdjacencyAndRadiusLines)
{
    TPrimaryMult m("Alpha County:4:7:ST-Counties:40:-100:0:ALP:", mtPerTest);
    // Text up to the second equals sign is skipped. Commas and semicolons both separate names,
    // outer blanks are trimmed, inner ones stay, and empty parts are dropped.
    m.AddAdjacentNames("  =label=Beta County , Gamma;  Delta County,;");
    m.AddAdjacentNames("=nosecondequals");
    std::vector<std::string> names(m.AdjacentCountyNames().begin(), m.AdjacentCountyNames().end());
    EXPECT_EQ(names, (std::vector<std::string>{"Beta County", "Gamma", "Delta County"}));
    TPrimaryMult single("Kent County:5:8:DE-Counties:39.10:-75.54:5:KEN:", mtPerTest);
    single.AddAdjacentNames("=adj=New Castle County; ");
    EXPECT_EQ(single.AdjacentCountyNames()[0], "New Castle County");

    m.SetRadius("RADIUS=");
    EXPECT_FLOAT_EQ(m.Radius(), 35.0f) << "no second part changes nothing";
    m.SetRadius("  RADIUS=20.5,3");
    EXPECT_FLOAT_EQ(m.Radius(), 20.5f);
    EXPECT_FLOAT_EQ(m.InnerRadius(), 3.0f);
    // Unreadable text sets the radius to 0 rather than keeping 20.5, while the absent second part
    // leaves the inner radius at 3.
    m.SetRadius("RADIUS=abc");
    EXPECT_FLOAT_EQ(m.Radius(), 0.0f);
    EXPECT_FLOAT_EQ(m.InnerRadius(), 3.0f);

    TStringList map;
    map.Add("Beta County=BET");
    map.Add("Gamma=GAM");
    m.ResolveAdjacentCounties(map);
    std::vector<std::string> abbreviations(m.AdjacentCounties().begin(), m.AdjacentCounties().end());
    // Entries do not line up with the names by index: Delta County is the third name, but its
    // empty entry comes first.
    EXPECT_EQ(abbreviations, (std::vector<std::string>{"", "BET", "GAM"})) << "a name the map lacks gives an empty entry";

    m.SetIncrementsSequence(true);
    // A copy takes the name and adjacent names but not the resolved abbreviations or the sequence
    // flag, so ResolveAdjacentCounties must run again on it. Its radius is the source's current 0,
    // not the starting 35.
    TPrimaryMult copy(m);
    EXPECT_EQ(copy.Name(), "ALP");
    EXPECT_EQ(copy.AdjacentCountyNames().Count(), 3);
    EXPECT_EQ(copy.AdjacentCounties().Count(), 0);
    EXPECT_FALSE(copy.IncrementsSequence());
    EXPECT_FLOAT_EQ(copy.Radius(), 0.0f);
}

TEST(PrimaryMult, DistanceBeyondRadius)
{
    TPrimaryMult m("Here:1:1:G:40:100:0:HERE:", mtNone);  // +100 is taken as west
    // A point inside the radius gives 0, not a negative distance: this one lies roughly 9 miles
    // away, well within 35.
    EXPECT_FLOAT_EQ(m.DistanceBeyondRadius(40.1, -100.1), 0.0f);
    // One degree of latitude is about 69 miles on a 3956-mile sphere.
    EXPECT_NEAR(m.DistanceBeyondRadius(41.0, -100.0), 69.04f - 35.0f, 0.1f);
    m.SetRadius("RADIUS=10");
    EXPECT_NEAR(m.DistanceBeyondRadius(41.0, -100.0), 69.04f - 10.0f, 0.1f);
}

TEST(HeaderLines, KindsAreToldApart)
{
    // No line matches more than one kind, and some match none. A header needs eight fields, each
    // closed by a colon, with nothing but whitespace after the last. An alias line ends in a comma
    // or semicolon, trailing blanks aside, and the equals sign in "OH=OHIO;" rules it out. RADIUS
    // must be in capitals.
    struct {
        const char* line;
        bool header, alias, adjacency, radius;
    } table[] = {
        {"Ohio:4:8:USArea:40:-83:5:OH:", true, false, false, false},
        {" Ohio : 4 :\t8:USArea:40:-83:5:OH :\r", true, false, false, false},
        {"Ohio:4:8:USArea:40:-83:5:OH", false, false, false, false},
        {"Ohio:4:8:USArea:40:-83:OH:", false, false, false, false},
        {"Ohio:4:8:USArea:40:-83:5:OH:x", false, false, false, false},
        {"OH, OHIO;", false, true, false, false},
        {"OH, OHIO ,  ", false, true, false, false},
        {"OH=OHIO;", false, false, false, false},
        {"  =adj=A,B;", false, false, true, false},
        {" RADIUS=12", false, false, false, true},
        {"radius=12", false, false, false, false},
        {"# comment", false, false, false, false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(IsMultDefinitionLine(row.line), row.header) << row.line;
        EXPECT_EQ(IsSourceAliasLine(row.line), row.alias) << row.line;
        EXPECT_EQ(IsAdjacencyLine(row.line), row.adjacency) << row.line;
        EXPECT_EQ(IsRadiusLine(row.line), row.radius) << row.line;
    }
    EXPECT_EQ(MultNameOfHeader("X:1:1:G:0:0:0:*AB*C:"), "ABC");
    EXPECT_EQ(RawNameOfHeader("X:1:1:G:0:0:0:*AB*C:"), "*AB*C");
    EXPECT_EQ(GroupOfHeader("X : 1 : 1 : My Group:0:0:0:A:"), "MyGroup");
    // The continent code is matched without regard to case, and AN yields 0.
    EXPECT_EQ(ContinentCodeOfHeader("X:1:1:eu:0:0:0:A:"), 3);
    EXPECT_EQ(ContinentCodeOfHeader("X:1:1:OC:0:0:0:A:"), 6);
    EXPECT_EQ(ContinentCodeOfHeader("X:1:1:AN:0:0:0:A:"), 0);
    // Bracketed suffixes such as (4) and [3] are cut off, empty entries vanish and inner blanks
    // are removed, so "B C" becomes BC.
    EXPECT_EQ(AliasEntriesOfLine("AB, ALTA,,ALB(4);A[3],B C;"), (std::vector<std::string>{"AB", "ALTA", "BC"}));
}

}  // namespace
