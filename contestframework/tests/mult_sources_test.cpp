// Reading the multiplier keys of a definition and the multiplier source files into the lists, alias
// maps and groups of the model.
#include "contestframework/MultModel.h"
#include "contestframework/MultMaps.h"
#include "mult_testkit.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

using namespace cfw;
using multtest::TMiniContest;
using multtest::TRecorder;

namespace {

// Keeps the order of the list, so comparing the result with a literal also checks the sorting.
std::vector<std::string> Names(const TPrimaryMultList& list)
{
    std::vector<std::string> names;
    for (const auto& m : list) names.push_back(m->Name());
    return names;
}

std::vector<std::string> Lines(const TStringList& list) { return {list.begin(), list.end()}; }

// Opens the shared fixture definition from either side of the state line. The recorder collects
// the messages and notes of the model, so tests can check what was reported as well as what was
// loaded.
class FixtureContest : public ::testing::Test {
protected:
    // The recorder is attached before the open, or messages raised while reading would be lost.
    // The side is given twice, as a flag on the model and as an argument. A failed ASSERT leaves
    // this function but not the test that called it.
    void OpenAs(bool inside)
    {
        recorder.Attach(model);
        model.SetMultInsideFlag(inside);
        ASSERT_TRUE(model.OpenMultSources(multtest::FixtureDefinition(), inside));
    }
    TMultModel model;
    TRecorder recorder;
};

TEST_F(FixtureContest, ListsFromHeadersAdjacencyAndRadius)
{
    OpenAs(false);
    // The three lists come from one reading of the sources. The inside list differs from the
    // outside one: it has JADX and XX and lacks JA. The active list follows the side the model was
    // opened for.
    EXPECT_EQ(Names(model.CountyMultList), (std::vector<std::string>{"ALP", "ALPB", "BET", "GAM"}));
    EXPECT_EQ(Names(model.OutsideMultList),
              (std::vector<std::string>{"AB", "ALP", "ALPB", "BET", "DL", "GAM", "JA", "NL", "NY", "OH", "ON", "PY", "ST"}));
    EXPECT_EQ(Names(model.InsideMultList), (std::vector<std::string>{"AB", "ALP", "ALPB", "BET", "DL", "GAM", "JADX",
                                                                     "NL", "NY", "OH", "ON", "PY", "ST", "XX"}));
    EXPECT_EQ(Names(model.ActiveMultList), Names(model.OutsideMultList));

    // Find ignores case, so "alp" reaches ALP.
    const TPrimaryMult* alp = model.CountyMultList.Find("alp");
    ASSERT_NE(alp, nullptr);
    EXPECT_EQ(alp->Location().LongName, "AlphaCounty");
    EXPECT_FLOAT_EQ(alp->Radius(), 20.0f) << "the repeated ALP header and its RADIUS=99 are dropped";
    EXPECT_FLOAT_EQ(alp->InnerRadius(), 2.0f);
    // Names of adjacent counties keep their blanks ("Beta County"), while the long name of a
    // multiplier is held without them ("BetaCounty"). The two forms cannot be compared directly.
    EXPECT_EQ(Lines(alp->AdjacentCountyNames()), (std::vector<std::string>{"Beta County", "Gamma County"}));
    EXPECT_TRUE(alp->IncrementsSequence());
    const TPrimaryMult* bet = model.CountyMultList.Find("BET");
    EXPECT_EQ(bet->Location().LongName, "BetaCounty");
    EXPECT_FLOAT_EQ(bet->Radius(), 12.5f);
    EXPECT_FLOAT_EQ(bet->InnerRadius(), 1.0f);
    EXPECT_EQ(model.CountyMultList.Find("GAM")->Location().Region, "ST-Counties");

    // The model answers by name, again without regard to case, and gives false for a multiplier
    // that is not marked for it.
    EXPECT_TRUE(model.IncrementsSequence("alpb"));
    EXPECT_FALSE(model.IncrementsSequence("OH"));
    EXPECT_EQ(model.CurrentMultType(), mtPerBandMode);
    EXPECT_EQ(model.StateTag(), "ST-");
    EXPECT_EQ(model.Settings.MaxMultsFromDxcc, 2);
    EXPECT_EQ(Lines(model.CountyNames), (std::vector<std::string>{"ALP", "ALPB", "BET", "GAM"}));
    // A per-source key ahead of the first source line is reported and dropped. It does not fail
    // the open.
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"Multiplier key before any source line ignored: INC_MULTGROUP=Orphan"}));
    EXPECT_TRUE(recorder.notes.empty());
}

TEST_F(FixtureContest, OutsideAliasMap)
{
    OpenAs(false);
    const auto map = Lines(model.OutsideAliasMap);
    // Each line reads ALIAS=NAME. NF appears with two values, as the map drops equal lines but not
    // equal aliases.
    for (const char* line : {"ALPHA COUNTY=ALP", "ALP=ALP", "ALPHACO=ALP", "BETA COUNTY=BET", "GAMMA*=GAM",
                             "ALPHA AGAIN=ALP", "ALPAGAIN=ALP", "NEW YORK=NY", "NY=NY", "NEWYORK=NY", "ALTA=AB",
                             "NF=NL", "NF=OH", "ALBERTA=AB", "JA=JA", "GERMANY=DL", "DA=DL"})
        EXPECT_NE(std::find(map.begin(), map.end(), line), map.end()) << line;
    // NEWF and XX belong to the inside map, which the next test checks. ALB(4) must not appear
    // with its bracketed number as part of the alias.
    for (const char* line : {"ALB(4)=AB", "NEWF=NL", "XX=XX", "ALP=AB", "NOCOLON="})
        EXPECT_EQ(std::find(map.begin(), map.end(), line), map.end()) << line;
    // The order is checked with the comparison that ignores ASCII case. It matters beyond looks,
    // since the first line in this order gives the value of a repeated alias.
    EXPECT_TRUE(std::is_sorted(map.begin(), map.end(),
                               [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; }));
    // One alias with two values: the line that sorts first wins, whatever the file order was.
    EXPECT_EQ(MapValueOf(model.OutsideAliasMap, "nf"), "NL");
    EXPECT_EQ(MapValueOf(model.OutsideAliasMap, "ALP"), "ALP") << "ALPAGAIN and ALPHA do not answer for ALP";
    EXPECT_EQ(MapValueOf(model.OutsideAliasMap, "ALPH"), "");
    EXPECT_EQ(Lines(model.AliasMap), map) << "the outside station's map (the extra alias is in both)";
}

TEST_F(FixtureContest, InsideAliasMapAndSide)
{
    OpenAs(true);
    const auto map = Lines(model.InsideAliasMap);
    // GAMMA is held without its star here, whereas the outside map keeps it as GAMMA*. The same
    // source line thus gives a different alias on each side.
    for (const char* line : {"GAMMA=GAM", "NEWF=NL", "JA=JA", "JAPAN=JA", "XX=XX", "ALBERTA=AB", "ALPAGAIN=ALP"})
        EXPECT_NE(std::find(map.begin(), map.end(), line), map.end()) << line;
    // JADX is in the inside multiplier list and still has no alias line of its own, so the list
    // and the map must not be assumed to hold the same names.
    for (const char* line : {"GAMMA*=GAM", "ALPHA COUNTY=ALP", "JADX=JADX"})
        EXPECT_EQ(std::find(map.begin(), map.end(), line), map.end()) << line;
    EXPECT_EQ(Lines(model.AliasMap), map);
    EXPECT_EQ(Names(model.ActiveMultList), Names(model.InsideMultList));
}

TEST_F(FixtureContest, GroupsAndNameLists)
{
    OpenAs(true);
    std::vector<std::string> groups;
    for (const auto& g : model.MultGroupList) groups.push_back(g->Name());
    // The groups are sorted by name, and the indexes used below refer to this order: 2 is
    // ST-Counties.
    EXPECT_EQ(groups, (std::vector<std::string>{"Canada", "DX", "ST-Counties", "USArea"}));
    EXPECT_EQ(model.NumMultGroups(), 4);
    EXPECT_EQ(model.MultGroupNameAtIndex(2), "ST-Counties");
    // Four groups have the indexes 0 to 3. Index 4 answers with a placeholder text, and a count
    // for an index out of range is 0.
    EXPECT_EQ(model.MultGroupNameAtIndex(4), "???");
    EXPECT_EQ(model.NumPrimaryMultsThisGroup(2), 4);
    EXPECT_EQ(model.NumPrimaryMultsThisGroup(9), 0);
    std::string name = "unchanged";
    // The name is an output that is written on success alone. After an index past the members or a
    // negative group it must still hold the caller's text.
    EXPECT_TRUE(model.PrimaryMultNameAtIndexThisGroup(2, 1, name));
    EXPECT_EQ(name, "ALPB");
    name = "unchanged";
    EXPECT_FALSE(model.PrimaryMultNameAtIndexThisGroup(2, 4, name));
    EXPECT_FALSE(model.PrimaryMultNameAtIndexThisGroup(-1, 0, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(model.GroupNameOfMult("bet"), "ST-Counties");
    EXPECT_EQ(model.GroupNameOfMult("ZZ"), "");
    EXPECT_EQ(Lines(model.CanadianMultNames), (std::vector<std::string>{"AB", "NL", "ON"}));
    EXPECT_EQ(Lines(model.UsAreaMultNames), (std::vector<std::string>{"NY", "OH", "ST"}));

    TStringList area, canada, all;
    // The area and Canada lists give lines of the form NAME=LongName, unlike UsAreaMultNames and
    // CanadianMultNames above, which hold bare names.
    model.ListAreaMultNames(area);
    model.ListCanadaMultNames(canada);
    model.ListPrimaryMultNames(all);
    EXPECT_EQ(Lines(area), (std::vector<std::string>{"NY=NewYork", "OH=Ohio", "ST=Statehome"}));
    EXPECT_EQ(Lines(canada), (std::vector<std::string>{"AB=Alberta", "NL=Newfoundland", "ON=Ontario"}));
    EXPECT_EQ(all.Count(), model.ActiveMultList.Count());

    // The model is closed and then opened for the other side, so the group count below cannot be
    // left over from the first open.
    model.CloseMultSources();
    OpenAs(false);
    EXPECT_EQ(model.NumMultGroups(), 1) << "an out-of-state station sees only the groups with the state tag";
    EXPECT_EQ(model.MultGroupNameAtIndex(0), "ST-Counties");
}

TEST_F(FixtureContest, CloseForgetsEverything)
{
    OpenAs(false);
    model.CloseMultSources();
    EXPECT_FALSE(model.IsOpen());
    EXPECT_EQ(model.ActiveMultList.Count(), 0);
    EXPECT_EQ(model.OutsideAliasMap.Count(), 0);
    EXPECT_EQ(model.MultGroupList.size(), 0u);
    // The accumulator is gone after a close, so code that uses it directly has to check for null
    // or for IsOpen first.
    EXPECT_EQ(model.MultAccumulator, nullptr);
    EXPECT_EQ(model.CurrentMultType(), mtNone);
}

// One row of the settings table: the lines put into the definition, a test on the settings that
// result, and a label for the failure message. A function is used because each row looks at
// different fields.
struct TSettingCase {
    const char* lines;
    std::function<bool(const TMultSettings&)> holds;
    const char* what;
};

TEST(MultDefinition, ContestWideKeys)
{
    // The intrastate credit is stored as 0 for NOCREDIT, 1 for SINGLE_AS_STATE, 2 for EACH and as
    // the default, 3 for SINGLE_PER_REGION and 4 for EACH_CTY_PLUS_SINGLE_STATE. NOMAX is stored
    // as 1000. The YES keys follow two rules. Some look for upper-case YES inside the value, so
    // "YES please" counts and "yes" does not. Others compare the whole value without case, so
    // "yes" counts and "YESS" does not.
    const std::vector<TSettingCase> table = {
        {"", [](const TMultSettings& s) { return s.DxCountsAsMult && s.MaxMultsFromDxcc == 0 && s.IntrastateCredit == 2 &&
                                                 s.InterstateCredit == 0 && !s.AllDxMapsToDx; }, "defaults"},
        {"MAX_MULTS_FROM_DXCC=NOMAX\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 1000; }, "NOMAX"},
        {"max_mults_from_dxcc=nomax\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 1000; }, "key and NOMAX without case"},
        {"MAX_MULTS_FROM_DXCC=25\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 25; }, "25"},
        {"MAX_MULTS_FROM_DXCC=\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 0; }, "empty"},
        {"MAX_MULTS_FROM_DXCC=lots\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 0; }, "not a number"},
        {"DX_COUNTS_AS_MULT=NONE\n", [](const TMultSettings& s) { return !s.DxCountsAsMult; }, "NONE holds NO"},
        {"DX_COUNTS_AS_MULT=no\n", [](const TMultSettings& s) { return s.DxCountsAsMult; }, "the NO test has case"},
        {"MULT_CREDIT_INTRASTATE_QSO=nocredit\n", [](const TMultSettings& s) { return s.IntrastateCredit == 0; }, "nocredit"},
        {"MULT_CREDIT_INTRASTATE_QSO=SINGLE_AS_STATE\n", [](const TMultSettings& s) { return s.IntrastateCredit == 1; }, "single"},
        {"MULT_CREDIT_INTRASTATE_QSO=SINGLE_PER_REGION\n", [](const TMultSettings& s) { return s.IntrastateCredit == 3; }, "region"},
        {"MULT_CREDIT_INTRASTATE_QSO=EACH_CTY_PLUS_SINGLE_STATE\n", [](const TMultSettings& s) { return s.IntrastateCredit == 4; }, "plus"},
        {"MULT_CREDIT_INTRASTATE_QSO=EACH\n", [](const TMultSettings& s) { return s.IntrastateCredit == 2; }, "EACH"},
        {"MULT_CREDIT_INTERSTATE_QSO=EACH_STATE_PLUS_SINGLE_US\n", [](const TMultSettings& s) { return s.InterstateCredit == 1; }, "interstate"},
        {"ALL_DX_MAPS_TO_DX=YES please\nALL_NONUSVE_LOGS_AS_DX=YES\nEACH_NONUSVE_DXCC_IS_MULT=yes\n",
         [](const TMultSettings& s) { return s.AllDxMapsToDx && s.AllNonUsVeLogAsDx && !s.EachNonUsVeDxccIsMult; }, "YES substrings"},
        {"MOBILES_COUNT_MULTS_IN_EACH_COUNTY=YES\nHAS_STATE_TAG_ON_LEFT=yes\nALLOWS_MULTIPLE_QSO_CREDIT_ON_COUNTY_LINE=YESS\n",
         [](const TMultSettings& s) { return s.MobilesCountMultsInEachCounty && s.StateTagOnLeft && !s.MultipleCreditOnCountyLine; }, "exact YES"},
        {"MAX_MULTS_FROM_DXCC=5\nMAX_MULTS_FROM_DXCC=7\n", [](const TMultSettings& s) { return s.MaxMultsFromDxcc == 5; }, "first line wins"},
    };
    // Each row gets a contest of its own, so no setting carries over. The source file is the same
    // for all rows, which leaves the row's lines as the one difference.
    for (const auto& c : table) {
        TMiniContest contest;
        contest.Source("A.txt", "Ohio:4:8:USArea:40:-83:5:OH:\nOH;\n");
        ASSERT_TRUE(contest.Open(std::string(c.lines) + "MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\n", false)) << c.what;
        EXPECT_TRUE(c.holds(contest.model.Settings)) << c.what;
    }
}

TEST(MultDefinition, StateTagsAndMultTypes)
{
    // The results fit one rule: add a dash, then keep the first three characters. ST becomes
    // "ST-", while ABC has no room left for the dash and stays "ABC". An empty abbreviation leaves
    // the dash alone.
    const std::vector<std::pair<const char*, const char*>> tags = {{"ST", "ST-"}, {"A", "A-"}, {"ABC", "ABC"}, {"ABCD", "ABC"}, {"", "-"}};
    for (auto [abbreviation, tag] : tags) EXPECT_EQ(StateTagOfAbbreviation(abbreviation), tag) << abbreviation;

    // Text that is not recognised, the empty text included, gets the code 4, the same as NONE.
    // Case does not matter, but the underscore does: PERTEST is not PER_TEST.
    const std::vector<std::pair<const char*, uint8_t>> types = {{"PER_TEST", 0}, {"per_band", 1}, {"PER_MODE", 2},
                                                              {"PER_BANDMODE", 3}, {"NONE", 4}, {"EXTRACT_ONLY", 5},
                                                              {"PERTEST", 4}, {"", 4}};
    for (auto [text, code] : types) EXPECT_EQ(MultTypeOfText(text), code) << text;

    // The base folder is the one above the definition's own folder. It comes back with forward
    // slashes and a slash at the end, so a relative source path can be added directly.
    EXPECT_EQ(BaseFolderOfDefinition("C:\\Tovra\\Contests\\X.def"), "C:/Tovra/");
    EXPECT_EQ(BaseFolderOfDefinition("/home/op/Contests/X.def"), "/home/op/");

    TMiniContest contest;
    contest.Source("A.txt", "Ohio:4:8:USArea:40:-83:5:OH:\n");
    // MULT_TYPE stands after a source line here and still applies to the contest as a whole.
    ASSERT_TRUE(contest.Open("STATE_ABBREVIATION=ST\nMULTSOURCE=Mults\\A.txt\nMULT_TYPE=per_mode\n", false));
    EXPECT_EQ(contest.model.CurrentMultType(), mtPerMode);
    EXPECT_EQ(contest.model.StateAbbreviation(), "ST");
}

TEST(MultDefinition, OutOfStateStationWithoutInStateGroups)
{
    TMiniContest contest;
    contest.Source("A.txt", "Ohio:4:8:USArea:40:-83:5:OH:\nOntario:4:4:Canada:50:-85:5:ON:\n");
    ASSERT_TRUE(contest.Open("STATE_ABBREVIATION=ST\nMULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\n", false));
    // Neither USArea nor Canada carries the tag "ST-", so the outside station sees no group, and
    // even index 0 gives the placeholder.
    EXPECT_EQ(contest.model.NumMultGroups(), 0);
    EXPECT_EQ(contest.model.MultGroupNameAtIndex(0), "???");
    // The visible groups follow the flag at once. Both were loaded by the open above, and no
    // second open is needed.
    contest.model.SetMultInsideFlag(true);
    EXPECT_EQ(contest.model.NumMultGroups(), 2);
}

TEST(MultDefinition, GroupFlagsAreCaseSensitive)
{
    // The group compares its name with the state tag as written, so "st-counties" does not count
    // as in-state. "US Area 5" shows that the area test accepts a blank inside and text after the
    // name.
    TMultGroup upper("ST-Counties", "ST-"), lower("st-counties", "ST-"), area("US Area 5", "ST-"), canada("Canada", "ST-");
    EXPECT_TRUE(upper.InStateFlag());
    EXPECT_FALSE(lower.InStateFlag());
    EXPECT_TRUE(area.AreaFlag());
    EXPECT_FALSE(area.CanadaFlag());
    EXPECT_TRUE(canada.CanadaFlag());
    // -1 means no limit on credits, the state of a group that no QSO-only key names.
    EXPECT_EQ(upper.Limit(), -1);
}

// A source named past the installation ("..") reads as a missing file even where a file lies there.
TEST(MultSourcesFiles, ASourceThatClimbsOutOfTheInstallationIsMissing)
{
    TMiniContest contest;
    // The file outside has the same well-formed content as Good.txt, so its place is the one
    // reason left for the failure.
    contest.dir.Write("outside/Secret.txt", "Ohio:4:8:USArea:40:-83:5:OH:\n");
    contest.Source("Good.txt", "Ohio:4:8:USArea:40:-83:5:OH:\n");
    // The second path starts in a real subfolder and climbs out from there, so a test on the
    // beginning of the value would not be enough.
    for (const char* value : {"..\\outside\\Secret.txt", "Mults\\..\\..\\outside\\Secret.txt"}) {
        SCOPED_TRACE(value);
        // Both rounds use the same contest, so the message of the first must not be counted in the
        // second.
        contest.recorder.shown.clear();
        EXPECT_FALSE(contest.Open("MULTSOURCE=Mults\\Good.txt\nMULTSOURCE=" + std::string(value) + "\n", false));
        // The value is written with backslashes, so the expected path goes through the same
        // normalising before the comparison.
        EXPECT_EQ(contest.recorder.shown,
                  (std::vector<std::string>{"Multiplier source file is missing:" +
                                            NormalizePath(contest.dir.Root() + "/home/" + value)}));
        // Good.txt was named first and is sound, yet nothing of it may remain after the failed
        // open.
        EXPECT_EQ(contest.model.ActiveMultList.Count(), 0);
    }
}

TEST(MultSourcesFiles, MissingAndInvalidFilesFailTheOpen)
{
    TMiniContest contest;
    contest.Source("Good.txt", "Ohio:4:8:USArea:40:-83:5:OH:\n");
    contest.Source("Bad.txt", "OH,OHIO;\nno header here\n");
    // The missing file is the single one reported: the bad file named after it gets no message.
    // The good file named before it leaves no multipliers behind.
    EXPECT_FALSE(contest.Open("MULTSOURCE=Mults\\Good.txt\nMULTSOURCE=Mults\\Gone.txt\nMULTSOURCE=Mults\\Bad.txt\n", false));
    const std::string base = contest.dir.Root() + "/home/Mults/";
    EXPECT_EQ(contest.recorder.shown, (std::vector<std::string>{"Multiplier source file is missing:" + base + "Gone.txt"}));
    EXPECT_FALSE(contest.model.IsOpen());
    EXPECT_EQ(contest.model.ActiveMultList.Count(), 0);

    TMiniContest invalid;
    // An alias line with no header above it belongs to no multiplier, and a file without any
    // header counts as invalid.
    invalid.Source("Bad.txt", "OH,OHIO;\n");
    EXPECT_FALSE(invalid.Open("MULTSOURCE=Mults\\Bad.txt\n", false));
    EXPECT_EQ(invalid.recorder.shown,
              (std::vector<std::string>{"Multiplier source file is invalid:" + invalid.dir.Root() + "/home/Mults/Bad.txt"}));

    TMultModel model;
    TRecorder recorder;
    recorder.Attach(model);
    // A definition that cannot be read answers false without a message, so the caller has to look
    // at the result and cannot rely on the message sink.
    EXPECT_FALSE(model.OpenMultSources("/nonexistent/Contests/None.def", false));
    EXPECT_TRUE(recorder.shown.empty());
}

TEST(MultSourcesFiles, MalformedLinesAreReportedAndIgnored)
{
    TMiniContest contest;
    // 5000 characters, to show that reading has no fixed line length below that.
    const std::string longAlias(5000, 'A');
    // The name field of the first header holds just a star and so counts as no name. Its alias
    // line NN must not attach to another multiplier. The rows of bare colons and the keys without
    // a value are passed over without a message.
    contest.Source("A.txt", "Nameless:1:1:USArea:0:0:0:*:\nNN;\n=adj=X\nOhio:4:8:USArea:40:-83:5:OH:\n" + longAlias +
                                ", OH;\n:::::::::\nRADIUS=\n=\n");
    // None of these lines fails the open. The bad number falls back to 0, and its message comes
    // before the one about the source.
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\nMAX_MULTS_FROM_DXCC=many\n", false));
    EXPECT_EQ(Names(contest.model.ActiveMultList), (std::vector<std::string>{"OH"}));
    EXPECT_EQ(MapValueOf(contest.model.AliasMap, longAlias), "OH") << "long lines are read whole";
    EXPECT_FALSE(MapHasName(contest.model.AliasMap, "NN")) << "aliases of a nameless header add nothing";
    EXPECT_EQ(contest.recorder.shown,
              (std::vector<std::string>{
                  "MAX_MULTS_FROM_DXCC is not a number, 0 is used: many",
                  "Multiplier source line without a name ignored: " + contest.dir.Root() +
                      "/home/Mults/A.txt: Nameless:1:1:USArea:0:0:0:*:"}));
}

TEST(MultSourcesFiles, FileNamesMatchWithoutCase)
{
    TMiniContest contest;
    contest.Source("States.TXT", "Ohio:4:8:USArea:40:-83:5:OH:\n");
    // Folder and file name both differ in case from what is on disk. Definitions written that way
    // must also open where the file system tells case apart.
    ASSERT_TRUE(contest.Open("MULTSOURCE=mults\\states.txt\nINC_MULTGROUP=ALL_GROUPS\n", false));
    EXPECT_EQ(contest.model.ActiveMultList.Count(), 1);
}

TEST(MultSourcesFiles, PerSourceKeysBelongToTheirSource)
{
    TMiniContest contest;
    contest.Source("A.txt", "Ohio:4:8:USArea:40:-83:5:OH:\nOH;\nOntario:4:4:Canada:50:-85:5:ON:\nON;\n");
    contest.Source("B.txt", "Germany:14:28:DX:51:10:-1:DL:\nDL;\nJapan:25:45:DX:36:138:-9:JA:\nJA;\n");
    // INC_MULTGROUP and EXC_PRIMARYMULT act on the nearest source line above them. ON falls out
    // because A.txt admits USArea alone, and JA because B.txt excludes it.
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=USArea\nMULTSOURCE=Mults\\B.txt\n"
                             "INC_MULTGROUP=DX\nEXC_PRIMARYMULT=ja\n",
                             false));
    EXPECT_EQ(Names(contest.model.ActiveMultList), (std::vector<std::string>{"DL", "OH"}));
    const auto& sources = contest.model.Sources->Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(Lines(sources[0]->includedGroups), (std::vector<std::string>{"USArea"}));
    // The excluded name is stored as written, "ja", and still removes JA, so the match ignores
    // case. Its aliases go with it, as the map check below shows.
    EXPECT_EQ(Lines(sources[1]->excludedMults), (std::vector<std::string>{"ja"}));
    EXPECT_FALSE(MapHasName(contest.model.OutsideAliasMap, "JA"));
}

TEST(MultSourcesFiles, MapIncludedMultsToDx)
{
    TMiniContest contest;
    contest.Source("Dx.txt", "Germany:14:28:DX:51:10:-1:DL:\nDL,DA;\nJapan:25:45:DX:36:138:-9:JA:\nJA;\n");
    contest.Source("Dx2.txt", "Brazil:11:15:DX:-10:-50:3:PY:\nPY;\n");
    // The key takes effect as "yes" and as "YES". It follows each of the two sources because it
    // holds for the source above it.
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\Dx.txt\nINC_MULTGROUP=ALL_GROUPS\nMAP_INCLUDED_MULTS_TO_DX=yes\n"
                             "MULTSOURCE=Mults\\Dx2.txt\nINC_MULTGROUP=ALL_GROUPS\nMAP_INCLUDED_MULTS_TO_DX=YES\n",
                             true));
    auto& m = contest.model;
    EXPECT_EQ(Names(m.InsideMultList), (std::vector<std::string>{"DX"})) << "one all-DX multiplier however many sources";
    // The mapping applies to the inside station alone. Outside, the countries stay separate, so DA
    // leads to DL there and to DX inside.
    EXPECT_EQ(Names(m.OutsideMultList), (std::vector<std::string>{"DL", "JA", "PY"}));
    EXPECT_EQ(MapValueOf(m.InsideAliasMap, "DA"), "DX");
    EXPECT_EQ(MapValueOf(m.InsideAliasMap, "DL"), "DX");
    EXPECT_EQ(MapValueOf(m.OutsideAliasMap, "DA"), "DL");
    EXPECT_EQ(m.InsideMultList[0]->Region(), "DX");
    EXPECT_EQ(m.InsideMultList[0]->Location().LongName, "AllDX");
}

TEST(MultSourcesFiles, ExcludeStarMultsLeavesStarredOutOfTheInsideSide)
{
    TMiniContest contest;
    contest.Source("A.txt", "Connecticut:5:8:USArea:41:-73:5:CT*:\nCT*,CONN;\nOhio:4:8:USArea:40:-83:5:OH:\nOH;\n");
    // The star in CT* is a mark and not part of the name: the outside list has CT. Inside, the
    // starred multiplier is left out together with its alias CONN.
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\nEXCLUDE_STAR_MULTS=YES\n", true));
    EXPECT_EQ(Names(contest.model.InsideMultList), (std::vector<std::string>{"OH"}));
    EXPECT_EQ(Names(contest.model.OutsideMultList), (std::vector<std::string>{"CT", "OH"}));
    EXPECT_FALSE(MapHasName(contest.model.InsideAliasMap, "CONN"));
    // In the alias map the star is kept, so the text "CT*" finds CT on the outside.
    EXPECT_EQ(MapValueOf(contest.model.OutsideAliasMap, "CT*"), "CT");
}

TEST(MultSourcesFiles, DuplicateNamesAcrossSourcesKeepTheirAliases)
{
    TMiniContest contest;
    contest.Source("A.txt", "Ohio:4:8:USArea:40:-83:5:OH:\nOH;\n");
    // The second OH header is dropped, but the alias line under it is not.
    contest.Source("B.txt", "Ohio Again:4:8:Other:40:-83:5:OH:\nBUCKEYE;\n");
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\nMULTSOURCE=Mults\\B.txt\n"
                             "INC_MULTGROUP=ALL_GROUPS\n",
                             false));
    EXPECT_EQ(Names(contest.model.ActiveMultList), (std::vector<std::string>{"OH"}));
    // USArea shows that the first header read wins and that a later one does not overwrite its
    // fields.
    EXPECT_EQ(contest.model.ActiveMultList[0]->Region(), "USArea");
    EXPECT_EQ(MapValueOf(contest.model.AliasMap, "BUCKEYE"), "OH");
}

TEST(MultSourcesFiles, StateSelectionReplacesIncludedGroups)
{
    TMiniContest contest;
    contest.Source("A.txt", "Alpha:1:1:MARAC-AA:0:0:0:AAC1:\nAAC1;\nBeta:1:1:MARAC-BB:0:0:0:BBC1:\nBBC1;\n"
                            "Gamma:1:1:MARAC-CC:0:0:0:CCC1:\n");
    // The letters before the dash name the state, and the choice follows the comma in either case.
    // AA and DD are chosen and BB is declined. "CC,Y" has no dash and is not taken, although its
    // choice is Y.
    const std::string selection = contest.dir.Write("select.txt", "AA-Alpha,y\nBB-Beta,N\nCC,Y\nDD-Delta,Y\n");
    // The selection file is set before the open, which is when it is applied.
    contest.model.SetStateSelectFile(selection);
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=MARAC-BB\n", false));
    // The selection replaces the key INC_MULTGROUP=MARAC-BB, so BBC1 is out. MARAC-DD is chosen
    // without being in the source, and this does no harm.
    EXPECT_EQ(Lines(contest.model.SelectedStateGroups), (std::vector<std::string>{"MARAC-AA", "MARAC-DD"}));
    EXPECT_EQ(Names(contest.model.ActiveMultList), (std::vector<std::string>{"AAC1"}));
}

TEST(MultGroups, QsoOnlyLimitsFromTheSources)
{
    TMiniContest contest;
    contest.Source("A.txt",
                   "One:1:1:Quiet:0:0:0:Q1:\nQ1;\nTwo:1:1:Quiet:0:0:0:Q2:\nQ2;\n"
                   "Three:1:1:Single:0:0:0:S1:\nS1;\nFour:1:1:Single:0:0:0:S2:\nS2;\nFive:1:1:Open:0:0:0:O1:\nO1;\n");
    // The group name is given with blanks around it, to check that the value is trimmed before it
    // is matched.
    ASSERT_TRUE(contest.Open("MULTSOURCE=Mults\\A.txt\nINC_MULTGROUP=ALL_GROUPS\nMGROUP_QSOONLY= Quiet \n"
                             "MGROUP_QSOONLY_AFTERONE=Single\n",
                             true));
    // A map by name makes the comparison independent of the group order. The limit is 0 for no
    // credit at all, 1 for a single credit and -1 for no limit.
    std::map<std::string, int> limits;
    for (const auto& g : contest.model.MultGroupList) limits[g->Name()] = g->Limit();
    EXPECT_EQ(limits, (std::map<std::string, int>{{"Open", -1}, {"Quiet", 0}, {"Single", 1}}));
    // These maps list the aliases of the limited groups with N/A in place of a multiplier name.
    EXPECT_EQ(Lines(contest.model.QsoOnlyAliasMap), (std::vector<std::string>{"Q1=N/A", "Q2=N/A"}));
    EXPECT_EQ(Lines(contest.model.QsoOnlyAfterOneAliasMap), (std::vector<std::string>{"S1=N/A", "S2=N/A"}));
    // The index counts from 0 in the sorted map and ignores case, so "q2" is 1. Each map knows its
    // own group alone, hence -1 for Q1 in the other.
    EXPECT_EQ(contest.model.QsoOnlyAliasIndex("q2"), 1);
    EXPECT_EQ(contest.model.QsoOnlyAfterOneAliasIndex("Q1"), -1);

    TMultGroup* single = nullptr;
    for (auto& g : contest.model.MultGroupList)
        if (g->Name() == "Single") single = g.get();
    ASSERT_NE(single, nullptr);
    std::vector<std::string> shown;
    auto show = [&](const std::string& t) { shown.push_back(t); };
    // With a limit of 1 the first member takes the credit. A repeat and a second member are then
    // refused silently, while a name that is not in the group is refused with a message, which is
    // the one entry in shown.
    EXPECT_TRUE(single->CreditMult("S1", show));
    EXPECT_FALSE(single->CreditMult("S1", show)) << "crediting the first again";
    EXPECT_FALSE(single->CreditMult("s2", show)) << "only the first of the group credits";
    EXPECT_FALSE(single->CreditMult("Q1", show));
    EXPECT_EQ(shown, (std::vector<std::string>{"HasThisMult is false"}));
}

TEST(MultGroups, HasMultIsAnExactName)
{
    // The multipliers are local objects handed to the group by address. They are declared before
    // the group so that they outlive it.
    TPrimaryMult abc("A:1:1:G:0:0:0:ABC:", mtPerTest), ab("B:1:1:G:0:0:0:AB:", mtPerTest);
    TMultGroup g("G", "ST-");
    g.AddMember(&abc);
    EXPECT_TRUE(g.HasMult("abc"));
    // AB is the beginning of ABC, so a search for part of a name would wrongly find it here.
    EXPECT_FALSE(g.HasMult("AB"));
    g.AddMember(&ab);
    // Members stand in the order they were added until SortMembers is called. AB was added last
    // and comes first afterwards.
    g.SortMembers();
    EXPECT_EQ(g.Members()[0]->Name(), "AB");
    std::vector<std::string> shown;
    EXPECT_TRUE(g.CreditMult("AB", [&](const std::string& t) { shown.push_back(t); }));
    // The message callback may be empty here, because a credit that succeeds has nothing to
    // report.
    EXPECT_TRUE(g.CreditMult("ABC", nullptr)) << "no limit: every new member credits";
}

}  // namespace
