// County names and vicinity: the name maps, adjacency resolved from the source's "=" lines, the
// adjacency file written once and read back by abbreviation, and neighbours in tiers.
#include "contestframework/MultModel.h"
#include "mult_testkit.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cfw;

namespace {

// The tests open county sources with a recorder attached and read back the name maps, the
// neighbours and the adjacency file. Neighbours are resolved by name on the first open and written
// to a file, and a later open takes them from there. The fixture therefore keeps one scratch
// folder over several calls of Open, and a test can also put a file there beforehand to control
// what is read. The name maps are built by a separate call after opening.
std::vector<std::string> L(const TStringList& l) { return {l.begin(), l.end()}; }

struct TCountyFixture {
    multtest::TScratchDir dir;
    std::unique_ptr<TMultModel> model;
    multtest::TRecorder recorder;

    void Open()
    {
        // A new model is made on each call, so nothing but the files in dir passes from one Open
        // to the next.
        model = std::make_unique<TMultModel>();
        recorder.Attach(*model);
        model->SetPolygonDirectory(dir.Root());
        // The path has to be set before the sources are opened, because opening reads the file or
        // writes it.
        model->SetAdjacencyFile(dir.Path("AdjCtyByAbbrev.txt"));
        ASSERT_TRUE(model->OpenMultSources(multtest::FixtureDefinition(), false));
        model->BuildCountyNameMaps();
    }
    std::vector<std::string> Adjacent(const char* county) const
    {
        // The list starts empty and is filled by the model, so a county without neighbours gives
        // an empty vector.
        TStringList list;
        model->AdjacentCountiesOf(county, list);
        return L(list);
    }
};

TEST(CountyNames, MapsBothWays)
{
    TCountyFixture f;
    f.Open();
    auto& m = *f.model;
    // Full names are stored without their blanks and both maps are sorted by key. Lookups ignore
    // case, as the calls below show with bet and gammacounty.
    EXPECT_EQ(L(m.CountyFullToAbbrevMap),
              (std::vector<std::string>{"AlphaCounty=ALP", "Alphabet=ALPB", "BetaCounty=BET", "GammaCounty=GAM"}));
    EXPECT_EQ(L(m.CountyAbbrevToFullMap),
              (std::vector<std::string>{"ALP=AlphaCounty", "ALPB=Alphabet", "BET=BetaCounty", "GAM=GammaCounty"}));
    EXPECT_EQ(m.GetCtyFullNameFromAbbrev("bet"), "BetaCounty");
    // AL begins both ALP and ALPB but is no abbreviation itself. A name that is not found comes
    // back with a question mark, so a caller cannot tell failure by an empty text.
    EXPECT_EQ(m.GetCtyFullNameFromAbbrev("AL"), "AL?");
    EXPECT_EQ(m.GetCtyAbbrevNameFromFull("gammacounty"), "GAM");
    EXPECT_EQ(m.GetCtyAbbrevNameFromFull("Nowhere"), "Nowhere?");
    EXPECT_EQ(m.GetPolygonDirectory(), f.dir.Root());

    // A model that never opened a source answers in the same form, without maps to search.
    TMultModel empty;
    multtest::TRecorder r;
    r.Attach(empty);
    EXPECT_EQ(empty.GetCtyAbbrevNameFromFull("Alpha"), "Alpha?");
    EXPECT_EQ(empty.GetCtyFullNameFromAbbrev("ALP"), "ALP?");
    EXPECT_TRUE(r.shown.empty()) << "a developer text, kept in the diagnostics";
}

TEST(CountyAdjacency, ResolvedWrittenAndReadBack)
{
    TCountyFixture f;
    f.Open();
    EXPECT_EQ(f.Adjacent("alp"), (std::vector<std::string>{"BET", "GAM"})) << "names with blanks match long names without";
    // GAM borders both ALP and ALPB, which keeps the two names that begin alike apart in the
    // results.
    EXPECT_EQ(f.Adjacent("GAM"), (std::vector<std::string>{"ALP", "ALPB"}));
    EXPECT_EQ(f.Adjacent("OH"), (std::vector<std::string>{}));
    // Each line holds a county's abbreviation followed by those of its neighbours. This is the
    // form the second open has to understand.
    EXPECT_EQ(f.dir.Read("AdjCtyByAbbrev.txt"),
              "ADJ_CTY:ALP,BET,GAM\nADJ_CTY:ALPB,GAM\nADJ_CTY:BET,ALP\nADJ_CTY:GAM,ALP,ALPB\n");
    // The neighbours are copied as text because the next Open destroys the model that owns the
    // lists.
    std::vector<std::vector<std::string>> first;
    for (const auto& c : f.model->CountyMultList) first.push_back(L(c->AdjacentCounties()));

    // A second open reads the file instead of resolving names, and gets the same neighbours.
    f.Open();
    std::vector<std::vector<std::string>> second;
    for (const auto& c : f.model->CountyMultList) second.push_back(L(c->AdjacentCounties()));
    EXPECT_EQ(second, first);
}

TEST(CountyAdjacency, FileKeysMatchWhole)
{
    TCountyFixture f;
    // ALPB stands before ALP so that a match by the beginning of a key would pick the wrong line.
    // The file also has CR LF endings, a line without the key word, a second line for ALP in lower
    // case, and blanks and empty entries around a neighbour.
    f.dir.Write("AdjCtyByAbbrev.txt", "ADJ_CTY:ALPB,GAM\r\nADJ_CTY:ALP,BET\r\nnoise line\r\nADJ_CTY:alp,GAM\r\nADJ_CTY:BET, ALP ,,\r\n");
    f.Open();
    // The first line for a county counts: BET is taken and the later line with GAM is ignored.
    EXPECT_EQ(f.Adjacent("ALP"), (std::vector<std::string>{"BET"})) << "ALPB's line does not stand in for ALP";
    EXPECT_EQ(f.Adjacent("ALPB"), (std::vector<std::string>{"GAM"}));
    // Blanks are trimmed and the empty entries after the commas are dropped, so " ALP ,," gives
    // ALP alone.
    EXPECT_EQ(f.Adjacent("BET"), (std::vector<std::string>{"ALP"}));
    EXPECT_EQ(f.Adjacent("GAM"), (std::vector<std::string>{})) << "a county without a line has no neighbours";
    // The first line has 16 characters plus CR LF, hence 18. Finding the CR still there shows that
    // the file was not written anew.
    EXPECT_EQ(f.dir.Read("AdjCtyByAbbrev.txt").substr(0, 18), "ADJ_CTY:ALPB,GAM\r\n") << "an existing file is only read";
}

TEST(CountyAdjacency, UnknownNeighbourIsNotedAndLeftOut)
{
    multtest::TMiniContest contest;
    // Nowhere Land is not in the source. Beta, named beside it, must still be resolved.
    contest.Source("C.txt", "Alpha:1:1:ST-C:0:0:0:ALP:\n=x=Beta, Nowhere Land;\nBeta:1:1:ST-C:0:0:0:BET:\n=x=Alpha\n");
    // The folder adj does not exist, so writing the file fails. The sources still open and the
    // neighbours found remain usable.
    contest.model.SetAdjacencyFile(contest.dir.Path("adj/AdjCtyByAbbrev.txt"));
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\C.txt\nIS_COUNTY_SOURCE=YES\nINC_MULTGROUP=ALL_GROUPS\n", false));
    contest.model.BuildCountyNameMaps();
    TStringList list;
    contest.model.AdjacentCountiesOf("ALP", list);
    EXPECT_EQ(L(list), (std::vector<std::string>{"BET"}));
    // The order of the notes follows the work: names are resolved first, and the file is written
    // from the result.
    EXPECT_EQ(contest.recorder.notes, (std::vector<std::string>{"Adjacent county not found for ALP: Nowhere Land",
                                                                "Could not write the county adjacency file " +
                                                                    contest.dir.Path("adj/AdjCtyByAbbrev.txt")}));
}

TEST(CountyAdjacency, NeighboursInTiers)
{
    TCountyFixture f;
    f.Open();
    // Tier 0 gives the same as tier 1, the direct neighbours. In the second tier GAM leads to
    // Alphabet and also back to Alpha, so the starting county itself is listed. All four counties
    // are then reached and a third tier adds nothing. The names are full names with their blanks,
    // in sorted order.
    const std::vector<std::pair<int, std::vector<std::string>>> table = {
        {0, {"Beta County", "Gamma County"}},
        {1, {"Beta County", "Gamma County"}},
        {2, {"Alpha County", "Alphabet", "Beta County", "Gamma County"}},
        {3, {"Alpha County", "Alphabet", "Beta County", "Gamma County"}},
    };
    for (const auto& [tiers, expected] : table) {
        TStringList list;
        f.model->ListAdjacentCounties("alp", list, tiers);
        EXPECT_EQ(L(list), expected) << tiers;
    }
    TStringList none;
    // An unknown county leaves the list empty, however many tiers are asked for.
    f.model->ListAdjacentCounties("ZZZ", none, 3);
    EXPECT_EQ(none.Count(), 0);
}

TEST(CountyLocation, StateBox)
{
    TMultModel m;
    // The arguments are the west and east longitudes, then the south and north latitudes. The
    // point given afterwards has its latitude first.
    m.SetStateBox(-110.0f, -100.0f, 35.0f, 42.0f);
    EXPECT_FALSE(m.IsOutsideStateBox(40.0, -105.0));
    EXPECT_FALSE(m.IsOutsideStateBox(40.0, 105.0)) << "longitudes are taken as west";
    // Each of these points breaks one limit only: latitude 43 lies above 42, and longitude -99
    // lies east of -100.
    EXPECT_TRUE(m.IsOutsideStateBox(43.0, -105.0));
    EXPECT_TRUE(m.IsOutsideStateBox(40.0, -99.0));
    EXPECT_FLOAT_EQ(m.PlanarModelThreshold, 50.0f);
}

}  // namespace
