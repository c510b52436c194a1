// The contest list's lookups and the contest-module binding over the interface doubles.
#include <sstream>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/contesthost/Contestlib.h"

namespace {

// Checks the lookup of contests by name and the binding of a contest module's exports. The list
// tests read a Contests.dat whose entries name empty files, then ask for module and definition
// names, which come back upper-cased. The module tests put copies of the doubles into ContestDefns
// and follow a TContestLib from its path through loading to unloading. Binding succeeds with
// exports absent, ListMissingExports names those, and a call with nothing bound still gives an
// answer.
class ContestListTest : public ContestHostTest {
protected:
    void SetUp() override {
        ContestHostTest::SetUp();
        for (const char* f : {"Ohio.dll", "Ohio.def", "OhioPlus.dll", "OhioPlus.def", "Ny", "Ny.def", "NyDup.DLL",
                              "Mixed.Dll", "Other.def"})
            Write(std::string("ContestDefns/") + f, "");
        Write("ContestDefns/Contests.dat",
              "CONTEST=AOH-QP,OhioPlus.dll,OhioPlus.def\n"
              "CONTEST=OH-QP,Ohio.dll,Ohio.def\n"
              "CONTEST=NY-QP,Ny,Ny\n"
              "CONTEST=NY-QP,NyDup.DLL,Ny.def\n"
              "CONTEST=MIXED,Mixed.Dll,Other.def\n"
              "CONTEST=A-VERY-LONG-CONTEST-NAME-OF-FORTY-CHARS,Ohio.dll,Other.def\n"
              // A module beside the contest directory is no module of the installation's list.
              "CONTEST=ESCAPE,..\\Outside.dll,Ohio.def\n");
        // The file exists, so the ESCAPE entry is dropped for where it points and not because its
        // module is missing.
        Write("Outside.dll", "");
        list_.SetContestDirectory(Path("ContestDefns"));
        ASSERT_TRUE(list_.ReadContestsFile(Path("ContestDefns/Contests.dat")));
    }
    TContestStartup list_;
};

TEST_F(ContestListTest, LookupsFindTheExactNameBeforeAnyEntryContainingIt) {
    struct TCase {
        const char* Name;
        bool Found;
        const char* Module;
        const char* Definition;
    };
    // The exact comparison ignores case, so oh-qp is found, while the search for a containing
    // entry does not, so oh-q fails. That search covers the whole entry, file names included,
    // which is how OhioPlus.def finds its contest. The long name ending in X matches because its
    // first 29 characters stop right after OF-F. An empty name finds nothing, although every entry
    // would contain it. An extension the host adds itself is in lower case, as in NY.dll.
    const TCase cases[] = {
        // "OH-QP" is also part of "AOH-QP", which sorts first: the exact name still wins.
        {"OH-QP", true, "OHIO.DLL", "OHIO.DEF"},
        {"oh-qp", true, "OHIO.DLL", "OHIO.DEF"},
        {"AOH-QP", true, "OHIOPLUS.DLL", "OHIOPLUS.DEF"},
        // Two entries of one name: the one that sorts first ("Ny,Ny" before "NyDup").
        {"NY-QP", true, "NY.dll", "NY.def"},
        // A mixed-case extension comes back upper-cased without a second one.
        {"MIXED", true, "MIXED.DLL", "OTHER.DEF"},
        // No exact name: an entry containing the first 29 characters, case-sensitive.
        {"OH-Q", true, "OHIOPLUS.DLL", "OHIOPLUS.DEF"},
        {"OhioPlus.def", true, "OHIOPLUS.DLL", "OHIOPLUS.DEF"},
        {"A-VERY-LONG-CONTEST-NAME-OF-FORTY-CHARS", true, "OHIO.DLL", "OTHER.DEF"},
        {"A-VERY-LONG-CONTEST-NAME-OF-FXXXXXXXXX", true, "OHIO.DLL", "OTHER.DEF"},
        {"oh-q", false, "", ""},
        {"", false, "", ""},
        {"TX-QP", false, "", ""},
    };
    for (const TCase& c : cases) {
        // A failed lookup must leave the caller's string as it was, which these starting values
        // make visible.
        std::string module = "untouched", definition = "untouched";
        EXPECT_EQ(list_.GetModuleFileName(c.Name, module), c.Found) << c.Name;
        EXPECT_EQ(list_.GetDefinitionFileName(c.Name, definition), c.Found) << c.Name;
        EXPECT_EQ(module, c.Found ? c.Module : "untouched") << c.Name;
        EXPECT_EQ(definition, c.Found ? c.Definition : "untouched") << c.Name;
    }
    TStringList names;
    list_.GetContestNames(names);
    // Names are sorted and listed once, so the two NY-QP entries give one name: five names for the
    // six entries kept from seven lines.
    EXPECT_EQ(names.CommaText(), "A-VERY-LONG-CONTEST-NAME-OF-FORTY-CHARS,AOH-QP,MIXED,NY-QP,OH-QP");
    EXPECT_EQ(list_.Entries.Count(), 6);
}

TEST_F(ContestListTest, MissingFileIsReportedAndLeavesTheListsAlone) {
    TContestStartup list;
    EXPECT_FALSE(list.ReadContestsFile(Path("ContestDefns/None.dat")));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Could not open the contests file"});
    std::ostringstream info;
    list_.WriteInfo(info);
    // rfind with position 0 matches only at the start of the text, so this checks how the output
    // begins.
    EXPECT_EQ(info.str().rfind("Contest startup index: 0\nSupported contests are:\n  A-VERY", 0), 0u);
    EXPECT_NE(info.str().find("Names of supported contests are:\n  A-VERY"), std::string::npos);
}

using ContestLibTest = ContestHostTest;

TEST_F(ContestLibTest, ModulePathIsUpperCasedWithTheExtensionOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"/x/ContestDefns/Vindle", "/X/CONTESTDEFNS/VINDLE.DLL"},
        {"/x/ContestDefns/Vindle.dll", "/X/CONTESTDEFNS/VINDLE.DLL"},
        {"/x/ContestDefns/Vindle.Dll", "/X/CONTESTDEFNS/VINDLE.DLL"},
    };
    // No such files exist; the path is normalised on construction, without loading anything.
    for (const auto& [given, kept] : cases) EXPECT_EQ(TContestLib(given).ModulePath(), kept) << given;
}

TEST_F(ContestLibTest, VersionOnlyModuleBindsAndListsEveryOtherName) {
    InstallModule("Lean", "StubContestVersionOnly");
    // The copy on disk is Lean.so; Load finds it by the .dll name that a contest list would use.
    TContestLib lib(Path("ContestDefns/Lean.dll"));
    ASSERT_TRUE(lib.Load());
    EXPECT_TRUE(lib.Load());  // already loaded: true at once
    EXPECT_TRUE(lib.Calls().Has(TContestBinding::kVERSIONNO));
    TStringList missing;
    lib.ListMissingExports(missing);
    ASSERT_EQ(TContestBinding::ExportCount, 157);
    // Stops the test on a wrong count, because the fixed positions up to 156 are read below.
    ASSERT_EQ(missing.Count(), 157);  // the path and the 156 names it lacks
    EXPECT_EQ(missing[0], lib.ModulePath());
    EXPECT_EQ(missing[1], "NUMOPCLASSES");
    EXPECT_EQ(missing.IndexOf("VERSIONNO"), -1);
    EXPECT_GE(missing.IndexOf("STRTOCHECKATINDEX"), 0);
    EXPECT_GE(missing.IndexOf("STRTODUPECHECKCALL"), 0);
    EXPECT_EQ(missing.IndexOf("PARSESTRTOCHECKATINDEX"), -1);
    EXPECT_EQ(missing[156], "PERFORMCOUNTYLINESEARCH");
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ContestLibTest, UnloadedOrMissingModuleListsAll157Names) {
    TContestLib lib(Path("ContestDefns/Absent"));
    EXPECT_FALSE(lib.Load());
    EXPECT_FALSE(lib.LoadOrReport());
    EXPECT_FALSE(lib.BindExports());
    // Three failed calls leave two messages: Load fails silently, LoadOrReport reports the load
    // failure, and BindExports reports that no library is loaded.
    EXPECT_EQ(messages_.Texts(),
              (std::vector<std::string>{"Failure loading the ContestLib", "Must first load DLL library"}));
    TStringList missing;
    lib.ListMissingExports(missing);
    // The path and all 157 names. VERSIONNO now stands first among the names, since nothing is
    // bound.
    ASSERT_EQ(missing.Count(), 158);
    EXPECT_EQ(missing[1], "VERSIONNO");
    std::ostringstream info;
    lib.WriteInfo(info);
    EXPECT_EQ(info.str(), "ContestLib DLL file: " + lib.ModulePath() + "\n  Library is loaded? NO\n");
}

TEST_F(ContestLibTest, AfterUnloadEveryCallGivesItsNeutralAnswer) {
    InstallModule("Full");
    WriteAnswers({"MULTCHECKINDEX.index=3"});
    TContestLib lib(Path("ContestDefns/Full.dll"));
    ASSERT_TRUE(lib.Load());
    int32_t index = 0;
    lib.Calls().MULTCHECKINDEX(&index);
    EXPECT_EQ(index, 3);
    std::ostringstream loaded;
    lib.WriteInfo(loaded);
    EXPECT_NE(loaded.str().find("Library is loaded? YES"), std::string::npos);
    lib.Unload();
    // index still holds 3 from the bound call, so -1 shows that the unbound call writes its output
    // and does not leave the old value.
    lib.Calls().MULTCHECKINDEX(&index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(lib.Calls().BoundCount(), 0);
    // Only the call made before Unload reached the module.
    EXPECT_EQ(CalledExports(), std::vector<std::string>{"MULTCHECKINDEX"});
}

}  // namespace
