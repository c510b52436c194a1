// The plain work behind the new-contest dialog: the user block, the special contest names, the
// county-hunter states, the club lists and the state choices of a cross-country selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/contesthost/Startcontest.h"

namespace {

class ListsTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/newcontest_lists_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(home_); }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = home_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string home_;
};

TEST(UserBlockTest, HoldsTheLinesInOrderWithTheCallUsedTwiceAndTheClubOnlyWithClubTicked) {
  TUserInformationInput in;
  in.CallUsed = "K8ABC";
  in.Inside = true;
  in.Mobile = true;
  in.Rookie = {true, false};  // ticked but not offered: the block still says YES
  in.HasClub = false;
  in.Club = "Buckeye Contest Club";
  in.DXpeditionCategory = "NON-DXPEDITION";
  const std::vector<std::string> block = UserInformationBlock(in);
  ASSERT_EQ(block.size(), 33u);
  EXPECT_EQ(block[0], "USER_CALLUSED=K8ABC");
  EXPECT_EQ(block[3], "USER_INSIDE_OUTSIDE=INSIDE");
  EXPECT_EQ(block[4], "USER_MOBILE_FIXED=MOBILE");
  EXPECT_EQ(block[8], "USER_ROOKIE=YES");
  EXPECT_EQ(block[16], "USER_CALLUSED=K8ABC");
  EXPECT_EQ(block[27], "USER_DXPED=NON-DXPEDITION");
  EXPECT_EQ(block[30], "USER_HASCLUB=NO");
  EXPECT_EQ(block[31], "USER_CLUB=N/A");
  EXPECT_EQ(block[32], "INSTATE_CLUB_CHECKED=NO");
  in.HasClub = true;
  in.Inside = false;
  EXPECT_EQ(UserInformationBlock(in)[31], "USER_CLUB=Buckeye Contest Club");
  EXPECT_EQ(UserInformationBlock(in)[3], "USER_INSIDE_OUTSIDE=OUTSIDE");
  EXPECT_EQ(UserInformationBlock(in)[4], "USER_MOBILE_FIXED=FIXED");
}

TEST(SpecialContestTest, NamesAreComparedWithCase) {
  struct TCase {
    const char* name;
    TSpecialContest kind;
    bool needsStates;
  };
  const TCase cases[] = {
      {"MARAC-COUNTY-HUNTER", TSpecialContest::CountyHunter, true},
      {"Cross-Country QP", TSpecialContest::CrossCountry, true},
      {"Cross Country QP", TSpecialContest::CrossCountry, true},
      {"cross-country QP", TSpecialContest::None, false},
      {"Crosstown Sprint", TSpecialContest::None, true},
      {"OH-GRID-CHASE", TSpecialContest::GridChase, true},
      {"OH-QSO-PARTY", TSpecialContest::None, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SpecialContestKind(c.name), c.kind) << c.name;
    EXPECT_EQ(NeedsStateSelection(c.name), c.needsStates) << c.name;
  }
}

TEST_F(ListsTest, CountyHunterStatesAreTheFieldBeforeTheLastColonSortedOnce) {
  const std::string file = Write("MARAC_Cty.mlt",
                                 "Adams:ADA:OH:\nAllen:ALL:OH:\nBaker:BAK:OR\nno colon here\nPA:\nAdams:ADA:IN:x\n");
  TStringList states;
  ReadCountyHunterStates(file, states);
  EXPECT_EQ(states.Text(), "BAK\nIN\nOH\nPA\n");
  ReadCountyHunterStates(home_ + "/missing.mlt", states);
  EXPECT_TRUE(states.Empty());
}

TEST_F(ListsTest, ClubListIsTrimmedSortedAndOnceWhileAnUnreadableFileKeepsTheList) {
  std::vector<std::string> clubs = {"kept"};
  EXPECT_FALSE(ReadClubList(home_ + "/missing.txt", clubs));
  EXPECT_EQ(clubs, std::vector<std::string>{"kept"});
  EXPECT_TRUE(ReadClubList(Write("clubs.txt", "  Zephyr ARC \n\n   \nAlpha Club\nZephyr ARC\n"), clubs));
  EXPECT_EQ(clubs, (std::vector<std::string>{"Alpha Club", "Zephyr ARC"}));
}

TEST_F(ListsTest, StateChoicesSplitAfterTwentySixLinesAndTicksAreClearedByName) {
  std::string text;
  for (int i = 0; i < 28; ++i) text += "State" + std::to_string(i) + (i == 1 ? ",y\n" : i == 27 ? ",Y\n" : ",N\n");
  text += "no flag\n";
  const std::string file = Write("states.txt", text);
  std::vector<TStateChoice> left, right;
  ReadStateChoices(file, left, right);
  ASSERT_EQ(left.size(), 26u);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_TRUE(left[1].Ticked);
  EXPECT_FALSE(left[0].Ticked);
  EXPECT_EQ(right[1].State, "State27");
  EXPECT_TRUE(right[1].Ticked);
  ClearStateTicks(file);
  ReadStateChoices(file, left, right);
  EXPECT_FALSE(right[1].Ticked);
  EXPECT_EQ(right[1].State, "State27");
}

}  // namespace
