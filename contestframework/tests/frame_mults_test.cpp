// The frame's multiplier model: aliases and groups built from fixture sources and from the country
// file of the system, and what each credit rule records for each mult type.
#include "FrameTestSupport.h"
#include "contestframework/FrameMults.h"

namespace frametest {
namespace {

constexpr const char* kCountryFile = "/usr/share/hamradio-files/cty.dat";

class TFrameMults : public TFrameHome {
public:
    // A definition of the fixture installation with the given mult type and extra lines.
    std::string Definition(const std::string& type, const std::string& extra = "")
    {
        Write("ContestDefns/Mults.def", "MULTSOURCE=Mults\\Areas.txt\nINC_MULTGROUP=ALL_GROUPS\n"
                                        "MARK_PRIMARYMULT_ASDX=KH6\nEXC_ALIAS=TEXAS\nADDALIAS=LONESTAR:TX\n"
                                        "MULTSOURCE=Mults\\Dx.txt\nINC_MULTGROUP=ALL_GROUPS\nMAP_INCLUDED_MULTS_TO_DX=YES\n"
                                        "MULT_TYPE=" + type + "\nPREFIXSOURCE=Mults\\Prefixes.txt\n" + extra);
        return File("ContestDefns/Mults.def");
    }
};

TEST_F(TFrameMults, AliasesAndGroupsOfTheFixtureSources)
{
    cfw::TFrameMults mults;
    ASSERT_TRUE(mults.Open(Definition("PER_BAND")));
    struct TWord {
        const char* word;
        const char* mult;
    } words[] = {
        {"tx", "TX"},     {"LONESTAR", "TX"}, {"TEXAS", ""},  // an excluded alias, an added one
        {"ONT", "ON"},    {"W1AW(5)", ""},    {"K1ABC[8]", ""},  // zone overrides are no aliases
        {"KH6", ""},      {"KH6DX", ""},                          // marked as DX: its file name names nothing
        {"G", "DX"},      {"JR", "DX"},       {"JA", "DX"},      // a source mapped to DX
        {"GB50X", "DX"},                                         // a whole call of a country file
        {"NOWHERE", ""},
    };
    for (const auto& w : words) EXPECT_EQ(mults.MultOfWord(w.word), w.mult) << w.word;
    EXPECT_EQ(mults.FindMultInText("TX JIM NM"), "NM");
    EXPECT_EQ(mults.FindMultInText("JIM TEXAS"), "");

    std::vector<std::string> groups;
    for (int g = 0; g < mults.NumMultGroups(); ++g) {
        std::string members;
        for (int m = 0; m < mults.NumPrimaryMultsThisGroup(g); ++m) members += " " + mults.PrimaryMultNameAtIndexThisGroup(g, m);
        groups.push_back(mults.MultGroupNameAtIndex(g) + ":" + members);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"Canada: ON", "DX: DX", "USA: AL KH6DX NM TX"}));
    EXPECT_EQ(mults.MultGroupNameAtIndex(3), "???");

    EXPECT_EQ(mults.ContinentOfCall("JA1XYZ"), 4);
    EXPECT_EQ(mults.ContinentOfCall("VE3ABC"), 1);
    EXPECT_EQ(mults.ContinentOfCall("ZZ9ZZ"), 0);
    EXPECT_EQ(cfw::ContinentName(mults.ContinentOfCall("G4ABC")), "EU");
    EXPECT_EQ(cfw::ContinentName(9), "??");
}

// Three QSOs with TX (20 m CW, 40 m CW, 20 m PH) and one with the DX multiplier, under each credit
// rule and mult type: what is new before each, what is counted after.
TEST_F(TFrameMults, CreditRulesAgainstMultTypes)
{
    struct TCase {
        cfw::TMultCreditRule rule;
        const char* type;
        const char* isNew;  // before each of the four QSOs
        int count;
        int on20Cw, on40Cw;
        uint8_t status20Cw;
    } cases[] = {
        // DX is marked but never counted, so it is never new either.
        {cfw::crStatusPerBand, "PER_BAND", "1100", 2, 1, 1, 48},
        {cfw::crStatusPerBand, "PER_TEST", "1100", 2, 2, 0, 48},
        {cfw::crStatusPerBand, "PER_MODE", "1100", 2, -1, -1, 48},
        {cfw::crStatusPerBand, "PER_BANDMODE", "1100", 2, 2, 1, 48},
        {cfw::crNameTally, "PER_BAND", "1001", 2, -1, -1, 0},
        {cfw::crNameTally, "PER_TEST", "1001", 2, -1, -1, 0},
        {cfw::crNothing, "PER_BANDMODE", "1111", 0, 0, 0, 0},
        // One tally entry per band and mode: TX_20_CW, TX_40_CW, TX_20_PH.
        {cfw::crStatusPerBandMode, "PER_BANDMODE", "1111", 3, 2, 1, 48},
        {cfw::crNothing, "PER_TEST", "1111", 0, 0, 0, 0},
        // Marked as crStatusPerBand, counted once per name whatever the band or mode.
        {cfw::crStatusNameTally, "PER_TEST", "1000", 1, 2, 0, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " rule " + std::to_string(c.rule));
        cfw::TFrameMults mults(c.rule);
        ASSERT_TRUE(mults.Open(Definition(c.type)));
        struct TQso {
            const char* mult;
            const char* mode;
            int band;
        } qsos[] = {{"TX", "CW", 20}, {"TX", "CW", 40}, {"TX", "PH", 20}, {"DX", "CW", 20}};
        std::string isNew;
        for (const auto& q : qsos) {
            isNew += mults.StrHasNewMult(q.mult, q.mode, q.band) ? '1' : '0';
            mults.MarkMultWorked(0, q.mult, cfw::ModeCodeOfText(q.mode), q.band);
        }
        EXPECT_EQ(isNew, c.isNew);
        EXPECT_EQ(mults.MultCount(), c.count);
        EXPECT_EQ(mults.MultCountOnBandMode(20, "CW"), c.on20Cw);
        EXPECT_EQ(mults.MultCountOnBandMode(40, "CW"), c.on40Cw);
        EXPECT_EQ(mults.PrimaryMultStatus("TX", "CW"), c.status20Cw);
        if (c.rule == cfw::crStatusPerBandMode) {
            EXPECT_EQ(mults.MultCountOnMode("CW"), 2);
            EXPECT_EQ(mults.MultCountOnMode("PH"), 1);
        }
        mults.ClearScore();
        EXPECT_EQ(mults.MultCount(), 0);
        EXPECT_EQ(mults.PrimaryMultStatus("TX", "CW"), 0);
    }
}

TEST_F(TFrameMults, CreditPerTypeOfTheWorkedStatus)
{
    // The credited bands behind the count on band and mode.
    struct TCase {
        const char* type;
        int on20Cw, on40Cw, on20Ph;
    } cases[] = {
        {"PER_TEST", 1, 0, 0},      // only the first band and mode
        {"PER_BANDMODE", 1, 1, 1},  // every band and mode worked
        {"PER_MODE", -1, -1, -1},
        {"NONE", 0, 0, 0},
    };
    for (const auto& c : cases) {
        cfw::TFrameMults mults(cfw::crStatusPerBand);
        ASSERT_TRUE(mults.Open(Definition(c.type)));
        for (auto [mode, band] : {std::pair{0, 20}, std::pair{0, 40}, std::pair{1, 20}}) mults.MarkMultWorked(1, "NM", mode, band);
        EXPECT_EQ(mults.MultCountOnBandMode(20, "CW"), c.on20Cw) << c.type;
        EXPECT_EQ(mults.MultCountOnBandMode(40, "CW"), c.on40Cw) << c.type;
        EXPECT_EQ(mults.MultCountOnBandMode(20, "PH"), c.on20Ph) << c.type;
    }
}

TEST_F(TFrameMults, NoSourceOpensAnEmptyModel)
{
    Write("ContestDefns/Empty.def", "CONTEST_NAME=Empty\n");
    cfw::TFrameMults mults;
    ASSERT_TRUE(mults.Open(File("ContestDefns/Empty.def")));
    EXPECT_EQ(mults.MultType(), cfw::mtNone);
    EXPECT_EQ(mults.MultOfWord("TX"), "");
    EXPECT_FALSE(mults.MarkMultWorked(0, "TX", 0, 20));
}

TEST_F(TFrameMults, WrittenTallyReplacesTheFileWhole)
{
    cfw::TFrameMults mults;
    ASSERT_TRUE(mults.Open(Definition("PER_BAND")));
    mults.MarkMultWorked(0, "TX", 0, 20);
    mults.MarkMultWorked(0, "AL", 1, 40);
    Write("Mults.txt", "old contents\nmore\n");
    ASSERT_TRUE(mults.WriteMultDataToFile(File("Mults.txt")));
    EXPECT_EQ(Read("Mults.txt"), "AL_40\nTX_20\n");
    mults.Close();
    EXPECT_FALSE(mults.WriteMultDataToFile(File("Mults.txt")));
    EXPECT_EQ(Read("Mults.txt"), "AL_40\nTX_20\n") << "no open contest leaves the file as it is";
}

// The country file of the system as a multiplier source (one multiplier per country, grouped by
// continent) and as the prefix source of the continents.
TEST_F(TFrameMults, CountryFileOfTheSystem)
{
    if (!fs::exists(kCountryFile)) GTEST_SKIP() << kCountryFile << " is missing (Debian package hamradio-files)";
    fs::copy_file(kCountryFile, File("Mults/cty.dat"));
    Write("ContestDefns/Cty.def", "MULTSOURCE=Mults\\cty.dat\nINC_MULTGROUP=ALL_GROUPS\nMULT_TYPE=PER_BAND\n"
                                  "PREFIXSOURCE=Mults\\cty.dat\n");
    cfw::TFrameMults mults;
    ASSERT_TRUE(mults.Open(File("ContestDefns/Cty.def"))) << ::testing::PrintToString(messages->Texts());

    int countries = 0;
    std::vector<std::string> continents;
    for (int g = 0; g < mults.NumMultGroups(); ++g) {
        continents.push_back(mults.MultGroupNameAtIndex(g));
        countries += mults.NumPrimaryMultsThisGroup(g);
    }
    EXPECT_EQ(continents, (std::vector<std::string>{"AF", "AS", "EU", "NA", "OC", "SA"}));
    EXPECT_GT(countries, 300);

    // Prefixes of the alias lines name their country; zone overrides and whole calls are no aliases.
    EXPECT_EQ(mults.MultOfWord("1A"), "1A");
    EXPECT_EQ(mults.MultOfWord("JA"), "JA");
    EXPECT_EQ(mults.MultOfWord("VE"), "VE");
    EXPECT_EQ(mults.MultOfWord("9M0"), "1S");
    for (int g = 0; g < mults.NumMultGroups(); ++g)
        if (mults.MultGroupNameAtIndex(g) == "EU") {
            bool hasMonaco = false;
            for (int m = 0; m < mults.NumPrimaryMultsThisGroup(g); ++m)
                hasMonaco = hasMonaco || mults.PrimaryMultNameAtIndexThisGroup(g, m) == "3A";
            EXPECT_TRUE(hasMonaco);
        }

    struct TCall {
        const char* call;
        const char* continent;
    } calls[] = {{"JA1ABC", "AS"}, {"G4ABC", "EU"}, {"W1AW", "NA"}, {"VK2ABC", "OC"}, {"ZS6ABC", "AF"}, {"PY2ABC", "SA"}};
    for (const auto& c : calls) EXPECT_EQ(cfw::ContinentName(mults.ContinentOfCall(c.call)), c.continent) << c.call;

    EXPECT_TRUE(mults.MarkMultWorked(0, mults.MultOfWord("JA"), 0, 20));
    EXPECT_FALSE(mults.MarkMultWorked(0, "JA", 0, 20));
    EXPECT_EQ(mults.MultCount(), 1);
}

}  // namespace
}  // namespace frametest
