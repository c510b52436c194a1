// Prefix sources: primary prefixes with continents, the prefix map and the longest-prefix continent.
#include "contestframework/PrefixSources.h"
#include "contestframework/MultMaps.h"
#include "mult_testkit.h"

#include <gtest/gtest.h>

using namespace cfw;

namespace {

// The primary list is compared as a whole vector, so its order and the absence of extra entries
// are checked too. The map is sampled instead: some lines must be there and one must not.
TEST(PrefixSources, FixtureListsAndMap)
{
    TPrefixModel p;
    std::vector<std::string> shown;
    p.SetMessageSink([&](const std::string& t) { shown.push_back(t); });
    ASSERT_TRUE(p.OpenPrefixSources(multtest::FixtureDefinition()));
    std::vector<std::pair<std::string, int>> primaries;
    for (const auto& pp : p.PrimaryPrefixList) primaries.emplace_back(pp->GetName(), pp->Continent());
    EXPECT_EQ(primaries, (std::vector<std::pair<std::string, int>>{{"DL", 3}, {"JA", 4}, {"K", 1}, {"PY", 2}}));
    std::vector<std::string> map;
    for (int i = 0; i < p.PrefixMap.Count(); ++i) map.push_back(p.PrefixMap[i]);
    // A map line reads alias=primary, and several aliases may lead to one primary, as DA and DA1
    // both do to DL.
    for (const char* line : {"DA=DL", "DA1=DL", "8J=JA", "SV=JA", "SX=JA", "AA=K", "ZZ=PY"})
        EXPECT_NE(std::find(map.begin(), map.end(), line), map.end()) << line;
    // The search is for the exact text, so this says that the alias is not kept with its bracketed
    // number.
    EXPECT_EQ(std::find(map.begin(), map.end(), "7J(26)=JA"), map.end());
    // The index counts from 0 in the sorted list DL, JA, K, PY, so "py" answers 3, whatever its
    // case. SV is an alias of JA and no primary, hence -1.
    EXPECT_EQ(p.PrimaryPrefixIndex("py"), 3);
    EXPECT_EQ(p.PrimaryPrefixIndex("SV"), -1);
    EXPECT_TRUE(shown.empty());
}

// The map keeps what a sorted text list without repeats keeps, in its order, and finds a name where the
// list's search finds it: case-blind order, the first of lines equal but for case, a name with several
// lines, names that are the beginning of others.
TEST(PrefixSources, MapHoldsAndFindsWhatASortedListWithoutRepeatsDoes)
{
    // Here "k=k" repeats "K=K" but for case, "W=K" comes twice unchanged, K and KH6 have more than
    // one value, and K and KH begin other names.
    const std::vector<std::string> lines = {"K=K", "KH6=KH6", "k=k", "VE=VE", "K1=K", "KH6=K", "W=K", "kh6=kh6",
                                            "A=K", "K=VE", "K1ABC=VE", "VE=ve", "Z=", "W=K", "KH=KH6"};
    TPrefixMap map;
    TStringList list;
    // Order and repeat rule are set before the first line goes in, so they apply to each Add.
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    for (const std::string& line : lines) {
        map.Add(line);
        list.Add(line);
    }
    // Finish closes the filling: the count, the index access and the name search below all come
    // after it.
    map.Finish();
    ASSERT_EQ(map.Count(), list.Count());
    for (int i = 0; i < map.Count(); ++i) EXPECT_EQ(map[i], list[i]) << i;
    // The names cover several lines for one name, a name between two others (K1A), missing names
    // and the empty text. The sorted list supplies the expected index, so no numbers are written
    // here.
    for (const char* name : {"K", "k", "KH6", "KH", "K1", "K1A", "K1ABC", "VE", "W", "A", "Z", "B", "", "ZZ"})
        EXPECT_EQ(MapIndexOfName(map, name), MapIndexOfName(list, name)) << name;
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(MapIndexOfName(map, "K"), -1);
}

TEST(PrefixSources, ContinentByLongestPrefix)
{
    TPrefixModel p;
    ASSERT_TRUE(p.OpenPrefixSources(multtest::FixtureDefinition()));
    // 0 stands for no continent found. SV1AA gets 4 because the map leads SV to JA. A suffix can
    // decide: JA1XYZ/DL gives 3, the continent of DL, while W1AW/7 stays at 1.
    const std::vector<std::pair<const char*, int>> table = {
        {"DA1ABC", 3}, {"DB2XY", 3}, {"JA1XYZ", 4}, {"SV1AA", 4}, {"W1AW", 1}, {"AA1A", 1}, {"PY2AA", 2},
        {"ZS6AA", 0},  {"599", 0},   {"W1AW/7", 1}, {"JA1XYZ/DL", 3}, {"7J1ABC", 0}, {"8J1XYZ", 4}, {"", 0},
    };
    for (auto [call, continent] : table) EXPECT_EQ(p.ContinentOfCall(call), continent) << call;
}

TEST(PrefixSources, ASourceThatClimbsOutOfTheInstallationIsMissing)
{
    multtest::TScratchDir dir;
    // The content is a well-formed source with a header and an alias line, so the refusal can come
    // from the file's place alone.
    dir.Write("outside/Countries.txt", "Germany:14:28:EU:51:-10:-1:DL:\nDL;\n");
    std::vector<std::string> shown;
    TPrefixModel p;
    p.SetMessageSink([&](const std::string& t) { shown.push_back(t); });
    // Source paths start from the folder above Contests, here home/. The message shows the path
    // with its ".." still in it.
    EXPECT_FALSE(p.OpenPrefixSources(dir.Write("home/Contests/A.def", "PREFIXSOURCE=..\\outside\\Countries.txt\n")));
    EXPECT_EQ(shown, (std::vector<std::string>{"Prefix source file is missing:" + dir.Root() + "/home/../outside/Countries.txt"}));
    EXPECT_TRUE(p.PrimaryPrefixList.empty());
}

TEST(PrefixSources, MissingInvalidAndEmpty)
{
    multtest::TScratchDir dir;
    dir.Write("home/Prefixes/Good.txt", "Germany:14:28:EU:51:-10:-1:DL:\nDL;\n");
    dir.Write("home/Prefixes/Other.txt", "Brazil:11:15:SA:-10:53:3:PY:\nPY;\nAustria:15:28:EU:47:-13:-1:OE:\nOE;\n");
    dir.Write("home/Prefixes/Aliases.txt", "DA,DB;\n");
    std::vector<std::string> shown;
    TPrefixModel p;
    p.SetMessageSink([&](const std::string& t) { shown.push_back(t); });

    // One missing file fails the whole open: the primary of Good.txt, which was named first, is
    // not kept either.
    EXPECT_FALSE(p.OpenPrefixSources(dir.Write("home/Contests/A.def",
                                               "PREFIXSOURCE=Prefixes\\Good.txt\nPREFIXSOURCE=Prefixes\\Gone.txt\n"
                                               "prefixsource=Prefixes\\Aliases.txt\n")));
    EXPECT_EQ(shown, (std::vector<std::string>{"Prefix source file is missing:" + dir.Root() + "/home/Prefixes/Gone.txt"}));
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(p.PrimaryPrefixList.empty());

    shown.clear();
    // The file exists but has alias lines without a header line, which makes it invalid rather
    // than missing.
    EXPECT_FALSE(p.OpenPrefixSources(dir.Write("home/Contests/B.def", "PREFIXSOURCE=Prefixes\\Aliases.txt\n")));
    EXPECT_EQ(shown, (std::vector<std::string>{"Prefix source file is invalid:" + dir.Root() + "/home/Prefixes/Aliases.txt"}));

    shown.clear();
    // A definition without a source line still opens, with an empty list and continent 0 for any
    // call asked.
    ASSERT_TRUE(p.OpenPrefixSources(dir.Write("home/Contests/C.def", "CONTEST_NAME=X\n")));
    EXPECT_TRUE(p.PrimaryPrefixList.empty());
    EXPECT_EQ(p.ContinentOfCall("DL1ABC"), 0);

    // The same model is opened again without a close between, and the result holds just the
    // primaries of this definition.
    ASSERT_TRUE(p.OpenPrefixSources(dir.Write("home/Contests/D.def", "PREFIXSOURCE=Prefixes\\Other.txt\n"
                                                                      "PREFIXSOURCE=Prefixes\\Good.txt\n")));
    std::vector<std::string> names;
    for (const auto& pp : p.PrimaryPrefixList) names.push_back(pp->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"DL", "OE", "PY"})) << "one list sorted across both files";
    EXPECT_EQ(p.ContinentOfCall("OE3ABC"), 3);
    EXPECT_TRUE(shown.empty());

    EXPECT_FALSE(p.OpenPrefixSources(dir.Path("home/Contests/None.def")));
}

}  // namespace
