// Every contest of the demo installation, opened through the host on a copy of bin/ exactly as the build
// lays it out, with the choices an operator makes in the new-contest dialog: no box shows while it opens
// and its multiplier groups are read, a new log resumes untouched, and the Cabrillo header says what was
// chosen by the names the contest's sponsor reads.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Startcontest.h"
#include "client/core/Appunit.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_copy.h"
#include "client/core/tests/installation_fixture.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/tests/Cabrillo3Check.h"
#include "platform/core/TStringList.h"

namespace {

using TStrings = std::vector<std::string>;

// Each contest of Contests.dat with the name its Cabrillo header gives it (the sponsor's name: the
// definition's CABRILLO_CONTEST, else its short name, which some modules read for their rules) and
// whether the contest asks for the ARRL section.
struct TDemoContest {
  const char* Name;
  const char* CabrilloContest;
  bool Section;
};
const TDemoContest kDemoContests[] = {
    {"Delaware QSO Party", "DE-QSO-PARTY", false},
    {"North American QSO Party CW", "NAQP-CW", false},
    {"North American QSO Party SSB", "NAQP-SSB", false},
    {"FOC QSO Party", "FOC-QSO-PARTY", false},
    {"FOC Marathon", "FOC-MARATHON", false},
    {"Memorial Prefix Contest CW", "MEMORIAL-CW", false},
    {"RAC Canada Winter Contest", "CANADA-WINTER", false},
    {"ARRL Ten Meter Contest", "ARRL-10", false},
    {"CWops Test", "CWOPS-CWT", false},
    {"CWops Open", "CW-OPEN", false},
    {"ARRL Field Day", "ARRL-FD", true},
    {"ARRL Sweepstakes CW", "ARRL-SS-CW", true},
    {"ARRL Sweepstakes SSB", "ARRL-SS-SSB", true},
    {"IARU HF World Championship", "IARU-HF", false},
    {"North American Sprint CW", "NA-SPRINT-CW", false},
    {"North American Sprint SSB", "NA-SPRINT-SSB", false},
    {"ARRL Rookie Roundup CW", "ARRL-RR-CW", false},
    {"North American Sprint CW (Older Module)", "NA-SPRINT-CW", false},
};

void PrintTo(const TDemoContest& contest, std::ostream* out) { *out << contest.Name; }

std::string BinDir() {
  const char* dir = std::getenv("TOVRA_BIN_DIR");
  return dir ? dir : "";
}

TStrings Items(const TStringList& list) { return TStrings(list.begin(), list.end()); }
std::string First(const TStringList& list) { return list.Count() > 0 ? list[0] : std::string(); }

// The header's lines by tag ("CONTEST" -> "ARRL-FD").
std::map<std::string, std::string> HeaderTags(const TStrings& lines) {
  std::map<std::string, std::string> tags;
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    tags[line.substr(0, colon)] = value;
  }
  return tags;
}

class DemoContestTest : public InstallationTest, public testing::WithParamInterface<TDemoContest> {
 public:
  DemoContestTest() : InstallationTest("democontest") {}

  void SetUp() override {
    ASSERT_FALSE(BinDir().empty()) << "TOVRA_BIN_DIR names no installation";
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    CopyInstallation(BinDir(), home_, TInstallationCopy::WithBuildCopies);
  }
};

// The table holds every contest of the demo's list, in its order.
TEST(DemoContestList, TheTableHoldsEveryDemoContest) {
  ASSERT_FALSE(BinDir().empty());
  TStrings listed;
  for (const std::string& line : FileLines(BinDir() + "/ContestDefns/Contests.dat"))
    if (line.rfind("CONTEST=", 0) == 0) listed.push_back(line.substr(8, line.find(',') - 8));
  TStrings table;
  for (const TDemoContest& c : kDemoContests) table.push_back(c.Name);
  EXPECT_EQ(table, listed);
}

// The new-contest dialog's lists of the definition.
struct TDialogLists {
  TStringList OperatorClasses, Modes, Bands, Powers, Assisted, Sections;
};

// The contest opened as the new-contest dialog's Ok and the user interface set-up open it, with the first
// item of each of the dialog's lists chosen, low power, not assisted.
void OpenAsTheDialogDoes(TTovraClientApp& core, const TDemoContest& contest, TDialogLists& lists,
                         TUserInformationInput& input) {
  ASSERT_TRUE(core.RunStartupCheck());
  core.SetContestName(contest.Name);
  std::string definition;
  ASSERT_TRUE(core.ContestStartup->GetDefinitionFileName(contest.Name, definition));
  ASSERT_TRUE(core.ReadHostContestDefinition(definition));
  core.GetOperatorClasses(lists.OperatorClasses);
  core.GetModeClasses(lists.Modes);
  core.GetBandClasses(lists.Bands);
  core.GetPowerClasses(lists.Powers);
  core.GetAssistedCategories(lists.Assisted);
  core.GetSectionNames(lists.Sections);
  input.CallUsed = input.StationCall = "N3DRV";
  input.Qth = "PA";
  input.OperatorClass = First(lists.OperatorClasses);
  input.ModeClass = First(lists.Modes);
  input.BandClass = First(lists.Bands);
  input.PowerClass = "LOW";
  input.AssistedCategory = "NON-ASSISTED";
  if (contest.Section) input.Section = "EPA";
  input.Operators = "N3DRV";
  StoreUserInformation(input, core);
  core.WriteRestartFile();  // the dialog's Ok writes it for the chosen contest
  CopyUserInformationToCore(input, core);

  ASSERT_TRUE(core.OpenContest());
  core.ApplyOperatorClass();
  core.ApplyDupeType();
  core.ApplyQsoPointsDivisor();
  core.ApplyQsoPointAdders();
  core.ApplyOperatorLocation();
  core.ApplyAllowsSeparateSerialNumbers();
  core.ApplyPrefersSeparateSerialNumbers();
  core.ApplySentCall();
  core.ReadMultiplierType();
}

TEST_P(DemoContestTest, OpensWithoutABoxResumesUntouchedAndItsHeaderSaysWhatWasChosen) {
  const TDemoContest& contest = GetParam();
  TBoxWatcher boxes;  // any box at all fails the test with its title and text
  TTovraClientApp core;
  TovraClientApp = &core;
  TDialogLists lists;
  TUserInformationInput input;
  ASSERT_NO_FATAL_FAILURE(OpenAsTheDialogDoes(core, contest, lists, input));
  const TStringList& operatorClasses = lists.OperatorClasses;
  const TStringList& bands = lists.Bands;
  EXPECT_EQ(Items(lists.Assisted), (TStrings{"NON-ASSISTED", "ASSISTED"}));
  EXPECT_EQ(lists.Sections.Count() > 0, contest.Section);
  TStringList groups;
  core.GetMultGroupNames(groups);
  if (core.MultGroupsRequired()) EXPECT_GT(groups.Count(), 0) << "the definition names no multiplier source";

  // The contest's default messages are there, and the module takes the exchange they send (with the
  // call used where they name the demo station, as the start puts it).
  const std::string defaults = core.GetDefaultMessageFile();
  int exchanges = 0;
  for (const std::string& line : FileLines(ExistingPath(defaults))) {
    const TStrings fields = SplitFields(line, "=,");  // MSG=name,key,text
    if (fields.size() < 4 || fields[0] != "MSG" || !(fields[1] == "Tovra" || fields[1] == "SPX")) continue;
    const std::string& name = fields[1];
    std::string text = fields[3];
    if (const size_t demo = text.find("K2OUT"); demo != std::string::npos) text.replace(demo, 5, "N3DRV");
    ++exchanges;
    EXPECT_TRUE(core.ValidateSentExchange(text)) << name << " \"" << text << "\" of " << defaults;
  }
  EXPECT_EQ(exchanges, 2) << "the default messages " << defaults << " send no Tovra and SPX exchange";

  // A new log with the module's header, resumed: the file comes back as it was, with no copy of it; so
  // does the header as the window writes it back from its log list (each caption and a blank).
  tovra::logging::TLogServices logs(core);
  logs.LogView.ReloadLogIntoContest();
  const std::string created = FileLines(logs.Paths.LogViewFile).at(0);
  std::string listForm = "HDR:";
  for (const std::string& caption : tovra::logging::SplitWords(created.substr(4))) listForm += caption + " ";
  for (const std::string& header : {created, listForm}) {
    SCOPED_TRACE(header);
    std::ofstream(logs.Paths.LogViewFile, std::ios::binary | std::ios::trunc) << header << "\n";
    const tovra::logging::TResumeReport report = logs.LogView.RunResumeCleanup();
    EXPECT_FALSE(report.Rewritten);
    EXPECT_TRUE(report.BackupFile.empty());
    EXPECT_EQ(FileLines(logs.Paths.LogViewFile), TStrings{header});
  }

  ASSERT_TRUE(logs.WriteCabrilloHeader(""));
  const std::map<std::string, std::string> tags = HeaderTags(FileLines(logs.Paths.CabrilloFile));
  EXPECT_EQ(tags.at("CONTEST"), contest.CabrilloContest);
  EXPECT_EQ(tags.at("CALLSIGN"), "N3DRV");
  EXPECT_EQ(tags.at("CATEGORY-OPERATOR"), First(operatorClasses));
  EXPECT_EQ(tags.at("CATEGORY-POWER"), "LOW");
  EXPECT_EQ(tags.at("CATEGORY-ASSISTED"), "NON-ASSISTED");
  // A band class that is a band's number names that band in metres.
  const std::string band = First(bands);
  EXPECT_EQ(tags.at("CATEGORY-BAND"), std::isdigit(static_cast<unsigned char>(band[0])) ? band + "M" : band);
  if (contest.Section)
    EXPECT_EQ(tags.at("LOCATION"), "EPA");
  else
    EXPECT_EQ(tags.count("LOCATION"), 0u);

  core.CloseContest();
  TovraClientApp = nullptr;
  boxes.VerifyExpectedShown();
  EXPECT_EQ(boxes.Seen(), TStrings{});
}

// Every choice the new-contest dialog offers (each operator class, mode, band and power class, assisted
// or not) gives a header that the version 3 tables allow, line by line, with the sponsor's contest name.
TEST_P(DemoContestTest, EveryChoiceOfTheDialogGivesAHeaderTheCabrillo3TablesAllow) {
  const TDemoContest& contest = GetParam();
  TCabrillo3Tables tables;
  ASSERT_TRUE(tables.Load(Cabrillo3TablesFile())) << Cabrillo3TablesFile();
  TBoxWatcher boxes;
  TTovraClientApp core;
  TovraClientApp = &core;
  TDialogLists lists;
  TUserInformationInput input;
  ASSERT_NO_FATAL_FAILURE(OpenAsTheDialogDoes(core, contest, lists, input));
  tovra::logging::TLogServices logs(core);
  int headers = 0;
  for (const std::string& operatorClass : lists.OperatorClasses)
    for (const std::string& mode : lists.Modes)
      for (const std::string& band : lists.Bands)
        for (const std::string& power : lists.Powers)
          for (const std::string& assisted : lists.Assisted) {
            input.OperatorClass = operatorClass;
            input.ModeClass = mode;
            input.BandClass = band;
            input.PowerClass = power;
            input.AssistedCategory = assisted;
            CopyUserInformationToCore(input, core);
            ASSERT_TRUE(logs.WriteCabrilloHeader(""));
            const TStrings header = FileLines(logs.Paths.CabrilloFile);
            SCOPED_TRACE(operatorClass + " " + mode + " " + band + " " + power + " " + assisted);
            EXPECT_EQ(Cabrillo3HeaderFaults(header, tables), TStrings{});
            EXPECT_EQ(HeaderTags(header).at("CONTEST"), contest.CabrilloContest);
            ++headers;
          }
  EXPECT_GT(headers, 0);
  core.CloseContest();
  TovraClientApp = nullptr;
  boxes.VerifyExpectedShown();
  EXPECT_EQ(boxes.Seen(), TStrings{});
}

std::string TestName(const testing::TestParamInfo<TDemoContest>& info) {
  std::string name;
  for (const char* c = info.param.Name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoContestTest, testing::ValuesIn(kDemoContests), TestName);

}  // namespace
