// The export check on built modules: every double exports exactly its variant's names, and a
// deliberately wrong build is caught with its missing and its extra export.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/ExportCheck.h"
#include "interfaces/InterfaceCatalog.h"
#include "interfaces/SpotExports.h"
#include "interfaces/tests/Variants.h"
#include "platform/sys/tests/TempDir.h"

using namespace tovra::interfaces;

namespace {

// Runs CheckModuleExports on prebuilt shared objects and compares its report with what each one
// was built to export. Module paths come from DoubleFile and the name lists mainly from
// FindInterface; a call passes the interface's names, the required names and, where a test needs
// them, the allowed extras. The tests then read the report through Read, Missing, Extra, Clean and
// Describe. The doubles must already stand in TOVRA_DOUBLES_DIR, because nothing here builds them.
std::string DoubleFile(const std::string& name) { return std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so"; }

// Takes the list by value, so the caller's copy stays whole, and keeps the order of the names that
// remain. A name in omit that the list does not hold has no effect.
std::vector<std::string> Without(std::vector<std::string> names, const std::set<std::string>& omit) {
  names.erase(std::remove_if(names.begin(), names.end(), [&omit](const std::string& n) { return omit.count(n) != 0; }),
              names.end());
  return names;
}

}  // namespace

// The spot source's own forms hold in its table (the host follows them).
static_assert(std::is_same_v<decltype(&::SPOTDATAATINDEXTHISBAND), void (*)(int32_t, char*, char*, int32_t)>);
static_assert(std::is_same_v<decltype(&::SETSPOTFILTERPARMS),
                             void (*)(int32_t, int32_t, int32_t, char*, char*, char*, char*, char*)>);
static_assert(std::is_same_v<decltype(&::CONNECTSPOTS), int32_t (*)(int32_t, char*, char*, char*)>);

TEST(ExportCheck, EveryDoubleExportsExactlyItsVariant) {
  // Helper exports that belong to no interface. They go in as the allowed list, or a double that
  // offers them would be reported with extra exports.
  const std::vector<std::string> controls = {"StubSignalEvent", "StubSetKeyerSpeed"};
  const std::vector<std::string> contest = FindInterface("contest")->AllNames();
  struct TCase {
    std::string module;
    std::string family;
    // The names this variant must export; for a partial double this is the family's list less the
    // ones it leaves out.
    std::vector<std::string> required;
  };
  const std::vector<TCase> cases = {
      {"StubContestAll", "contest", contest},
      {"StubContestVersionOnly", "contest", {"VERSIONNO"}},
      {"StubContestPartial", "contest", Without(contest, PartialContestLacks())},
      {"StubCallDatabase", "calldatabase", FindInterface("calldatabase")->AllNames()},
      {"StubCallDatabasePartial", "calldatabase",
       Without(FindInterface("calldatabase")->AllNames(), {"CLEARDUPES", "STNEXCHANGEINFO", "STNQSONEEDSONMODE"})},
      {"FakeKeyer", "keyer", FindInterface("keyer")->AllNames()},
      {"FakeKeyerNoSendMsg", "keyer", Without(FindInterface("keyer")->AllNames(), {"SENDMSG"})},
      {"StubRadio", "radio", FindInterface("radio")->AllNames()},
      {"StubRadioBasic", "radio", {BasicRadioExports().begin(), BasicRadioExports().end()}},
      {"StubSpot", "spot", FindInterface("spot")->AllNames()},
      {"StubGps", "gps", Without(FindInterface("gps")->AllNames(), {"SHOWABOUT", "SHOWMORE"})},
      {"StubSummary", "summary", FindInterface("summary")->AllNames()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.module);
    // The family's whole list decides what counts as extra, while c.required decides what counts
    // as missing. A partial double therefore passes the full list first and its shorter list
    // second.
    const TExportReport report = CheckModuleExports(DoubleFile(c.module), FindInterface(c.family)->AllNames(),
                                                    c.required, controls);
    EXPECT_TRUE(report.Clean()) << report.Describe();
  }
}

TEST(ExportCheck, ReportsMissingAndExtraExportsOfAWrongBuild) {
  const std::vector<std::string> contest = FindInterface("contest")->AllNames();
  const TExportReport report = CheckModuleExports(DoubleFile("StubContestWrong"), contest, contest);
  // Stops here when the module could not be read, since the name lists below would then say
  // nothing about the build.
  ASSERT_TRUE(report.Read) << report.Error;
  EXPECT_FALSE(report.Clean());
  // Compares the whole vector, so a second missing name would fail the test as well.
  EXPECT_EQ(report.Missing, std::vector<std::string>{"OPENCONTESTDATA"});
  EXPECT_EQ(report.Extra, std::vector<std::string>{"SETCONTESTTITLE"});
  EXPECT_NE(report.Describe().find("missing export: OPENCONTESTDATA"), std::string::npos);
  EXPECT_NE(report.Describe().find("extra export: SETCONTESTTITLE"), std::string::npos);
}

TEST(ExportCheck, ANameOfNoInterfaceIsExtraUnlessAllowed) {
  const std::vector<std::string> contest = FindInterface("contest")->AllNames();
  // Leaves out the allowed list. The same module passes in the first test, where StubSignalEvent
  // is among the controls; here that one name becomes the extra.
  const TExportReport strict = CheckModuleExports(DoubleFile("StubContestAll"), contest, contest);
  EXPECT_EQ(strict.Extra, std::vector<std::string>{"StubSignalEvent"});
  EXPECT_TRUE(strict.Missing.empty());
  // A keyer module checked against the contest interface: everything it exports is extra.
  const TExportReport wrongFamily = CheckModuleExports(DoubleFile("FakeKeyer"), contest, {"OPENCONTESTDATA"});
  EXPECT_EQ(wrongFamily.Missing, std::vector<std::string>{"OPENCONTESTDATA"});
  EXPECT_NE(std::find(wrongFamily.Extra.begin(), wrongFamily.Extra.end(), "CONNECTKEYER"), wrongFamily.Extra.end());
  // The keyer double exports VERSIONNO and this call does not require it, yet it is not extra,
  // because the contest list holds that name too. Extra is measured against the interface's list,
  // not against the required names.
  EXPECT_EQ(std::find(wrongFamily.Extra.begin(), wrongFamily.Extra.end(), "VERSIONNO"), wrongFamily.Extra.end());
}

TEST(ExportCheck, UnreadableFilesAreReportedNotPassed) {
  TTempDir folder;  // removed with the file, also when the test fails
  ASSERT_FALSE(folder.Path().empty());
  const std::string notElf = folder.Write("tovra-not-a-module.so", "plain text, not a shared object\n");
  struct TCase {
    std::string path;
  };
  // Two ways to fail: a file that exists but is plain text, and a path with no file behind it.
  for (const TCase& c : std::vector<TCase>{{notElf}, {DoubleFile("NoSuchModule")}}) {
    const TExportReport report = CheckModuleExports(c.path, {"VERSIONNO"}, {});
    EXPECT_FALSE(report.Read) << c.path;
    // Read and Clean are checked separately, because a caller that looks only at Clean must also
    // see the failure.
    EXPECT_FALSE(report.Clean()) << c.path;
    EXPECT_FALSE(report.Error.empty()) << c.path;
  }
}
