// The module's exports, opening and closing, the settings and every list query.
#include <filesystem>
#include <fstream>

#include "VindleHost.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace vindletest {
namespace {

using B = TContestBinding;

// The module's catalogue of exports (the host binds most of them; the rest it looks up itself).
const char* const kCatalogue[] = {
    "VERSIONNO", "SETCONTESTNAME", "SETOPERATORCLASS", "SETOPERATORLOCATION", "SETRESTARTFILENAME",
    "SETSTATESELECTFILE", "SETSTATERANGESFILE", "SETMARACMULTSFILE", "SETMARACPOLYDIR", "SETLOGFILENAME", "GETURL",
    "GETCALLDATAFILENAME", "NUMOPCLASSES", "OPCLASSATINDEX", "NUMMODECLASSES", "MODECLASSATINDEX", "NUMBANDCLASSES",
    "BANDCLASSATINDEX", "NUMPOWERCLASSES", "POWERCLASSATINDEX", "NUMOVERLAYCLASSES", "OVERLAYCLASSATINDEX", "NUMMODES",
    "MODEATINDEX", "NUMCHECKS", "MULTCHECKINDEX", "CHECKNAMEATINDEX", "SETCONTESTMODE", "NUMLOGITEMS",
    "NUMFIXLOGITEMS", "LOGITEMATINDEX", "NUMFULLLOGITEMS", "NUMFIXFULLLOGITEMS", "FULLLOGITEMATINDEX",
    "PARSESTRTOCHECKATINDEX", "PARSESTRTODUPECHECKCALL", "FORMDUPECHECKCALL", "PARSELOGSTRTODUPEINFO",
    "NUMMSGSYMBOLS", "MSGSYMBOLATINDEX", "CHANGEEXCHANGETYPE", "OPENCONTESTDATA", "INITQSOIDNUMBER",
    "CLOSECONTESTDATA", "INITCATPOINTSFROMLOGVIEWFILE", "ISINCREMENTINGMULT", "HAVECALLINSTATIONSTATS",
    "NUMCONTESTMENUITEMS", "MENUITEMATINDEX", "PROCESSMENUITEM", "LOGQSO", "ADDQSOPOINTS", "SETQSOPOINTSDIVISOR",
    "SETQSOPTSADDERS", "GETTOTALSCORE", "GETSCOREDETAILSCSV", "SHOWCOUNTYDETAILS", "CLEARSCORE",
    "NUMSCOREADJUSTMENTS", "SCOREADJUSTMENTATINDEX", "GETCWPOINTS", "GETPHPOINTS", "GETRYPOINTS",
    "GETNEXTSERIALNUMBER", "GETLASTLOGGEDSERIALNUMBER", "ISFIRSTCOUNTYCHANGE", "SETALLOWSSEPARATESERIALNUMBERS",
    "SETPREFERSSEPARATESERIALNUMBERS", "GETPREFERSSEPARATESERIALNUMBERS", "SETRADIOLOGPARMS", "UPDATEQSONUM",
    "SETQSOIDNUMBER", "UPDATESENTCALL", "GETSENTCALL", "UPDATESENTEXCHANGE", "VALIDATESENTEXCHANGE",
    "SETOPERATORPOSITION", "SETOPERATORID", "GETDUPETYPE", "SETDUPETYPE", "GETMULTTYPE", "LOGVIEWTORESTARTLINE",
    "LOGVIEWTOCABRILLOLINE", "STRHASNEWMULT", "UPDATEENTRYDATA", "MARKMULTWORKED", "MARKMULTFROMCSV",
    "GETMULTCOUNTONBANDMODE", "GETMULTCOUNTONMODE", "GETMULTCOUNT", "GETQSOCOUNTATCOUNTYABBREV",
    "GETQSOCOUNTONBANDATCOUNTYABBREV", "MULTBANDNEEDSONMODE", "NUMBANDS", "BANDNAMEATINDEX", "FREQLIMITSOFBAND",
    "NUMMULTGROUPS", "MULTGROUPNAMEATINDEX", "NUMPRIMARYMULTSTHISGROUP", "PRIMARYMULTNAMEATINDEXTHISGROUP",
    "PRIMARYMULTSTATUS", "WRITEMULTDATATOFILE", "GETCTYFULLNAMEFROMABBREV", "GETCTYABBREVNAMEFROMFULL",
    "NUMCONTESTSESSIONS", "GETSESSIONATINDEX", "APPLYSESSIONDEFNATINDEX", "GETSTARTDAYASSTR",
    "GETREMAINTIMEINSESSION", "GETENDTIMEOFSESSION", "GETSTARTTIMEOFSESSION", "SETPREVIEWSESSIONATINDEX",
    "GETPREVIEWSESSIONATINDEX", "SHOWCOUNTDOWN", "SETCENTEREDFORMSINFO", "SETRECORDVERTEXLOADACTIVITY",
    "DLLSUPPORTSADIF", "PROCESSADIFEXPORT"};

// Every name in the table must resolve to an address in the module, and no name the host failed to
// bind may appear in it.
TEST_F(TVindleHost, ExportsItsWholeCatalogue)
{
    // Pins the length of the table itself. The loop below would still pass if a name were dropped
    // from the list, so a change to the catalogue has to change this number too.
    EXPECT_EQ(std::size(kCatalogue), 118u);
    for (const char* name : kCatalogue) EXPECT_NE(module.GetProc(name), nullptr) << name;
    // Every name the host binds and the module lacks lies outside the catalogue (route services).
    for (const std::string& missing : contest.MissingNames())
        for (const char* name : kCatalogue) EXPECT_NE(missing, name);
    // Both start at values the module must overwrite, so an export that writes nothing fails the
    // checks for 1 and 0.
    int16_t major = 0, minor = 9;
    contest.VERSIONNO(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
}

// The answers expected from one definition file, one row for each exchange type.
struct TExchangeCase {
    const char* definition;
    int checks;
    std::vector<std::string> checkNames;
    // Position within checkNames, counted from 0: 2 picks "QTH" in Rst.def and 1 picks it in
    // Qth.def, which has no report check. Grid.def answers -1, so a caller must test the value
    // before using it as an index.
    int multCheckIndex;
    // Holds six entries, since the test reads six positions one by one. Qth.def has four names and
    // fills the last two places with empty strings.
    std::vector<std::string> fullItems;  // 6..11
    std::vector<std::string> symbols;
    // The log column heading is a separate text from the check name: Seq.def has the check
    // "SeqNo." but the column "No.", and Qth.def has "QTH" but "His QTH".
    const char* logItem7;
};

// The definitions are opened one after another in the same module, so a list left over from the
// one before would show up as a wrong answer in the next.
TEST_F(TVindleHost, SixExchangeTypesGiveTheirChecksItemsAndSymbols)
{
    const std::vector<TExchangeCase> cases = {
        {"Rst.def", 3, {"Call", "RS(T)", "QTH"}, 2,
         {"SentCall", "SentRST", "SentQTH", "RcvdCall", "RcvdRST", "RcvdQTH"},
         {"Current Call", "Current County", "Next County", "Time to Next Waypoint"}, "RST"},
        {"Name.def", 3, {"Call", "Name", "QTH"}, 2,
         {"SentCall", "SentName", "SentQTH", "RcvdCall", "RcvdName", "RcvdQTH"},
         {"Current Call", "Current County", "Next County", "Time to Next Waypoint"}, "Name"},
        {"Seq.def", 3, {"Call", "SeqNo.", "QTH"}, 2,
         {"SentCall", "SentNo.", "SentQTH", "RcvdCall", "RcvdNo.", "RcvdQTH"},
         {"Serial Number", "Current Call", "Current County", "Next County", "Time to Next Waypoint"}, "No."},
        {"Qth.def", 2, {"Call", "QTH"}, 1, {"SentCall", "SentQTH", "RcvdCall", "RcvdQTH", "", ""},
         {"Current Call", "Current County", "Next County", "Time to Next Waypoint"}, "His QTH"},
        {"Cat.def", 3, {"Call", "CAT", "QTH"}, 2,
         {"SentCall", "SentCAT.", "SentQTH", "RcvdCall", "RcvdCAT.", "RcvdQTH"},
         {"Current Call", "Current County", "Next County", "Time to Next Waypoint"}, "CAT"},
        {"Grid.def", 3, {"Call", "RS(T)", "QTH(GRID/S/P/DX)"}, -1,
         {"SentCall", "SentRST", "SentGRID", "RcvdCall", "RcvdRST", "RcvdQTH"},
         {"Current Call", "Current Grid", "Next Grid", "Time to Next Waypoint"}, "RST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        // A failed ASSERT leaves the whole test, not just this round, so the definitions after it
        // go unchecked.
        ASSERT_TRUE(Open(c.definition));
        EXPECT_TRUE(messages->Texts().empty()) << messages->LastText();
        EXPECT_EQ(Count(&B::NUMCHECKS), c.checks);
        EXPECT_EQ(List(&B::NUMCHECKS, &B::CHECKNAMEATINDEX), c.checkNames);
        EXPECT_EQ(Count(&B::MULTCHECKINDEX), c.multCheckIndex);
        std::vector<std::string> full;
        // Read by fixed index instead of through List, because the columns before 6 do not belong
        // to the exchange and the blank entries of Qth.def have to be compared as well.
        for (int i = 6; i <= 11; ++i) full.push_back(Text(&B::FULLLOGITEMATINDEX, i));
        EXPECT_EQ(full, c.fullItems);
        EXPECT_EQ(List(&B::NUMMSGSYMBOLS, &B::MSGSYMBOLATINDEX), c.symbols);
        EXPECT_EQ(Text(&B::LOGITEMATINDEX, 7), c.logItem7);
        EXPECT_EQ(Text(&B::LOGITEMATINDEX, 0), "Op");
        EXPECT_EQ(Text(&B::FULLLOGITEMATINDEX, 2), "KHz");
        // Index 12 comes straight after the six exchange columns and must read as empty.
        EXPECT_EQ(Text(&B::FULLLOGITEMATINDEX, 12), "");
        // An index the table lacks leaves the buffer as it was.
        char buffer[20] = "kept";
        // Index 3 is past the end in every row: three checks end at index 2 and two checks end at
        // index 1. The length 19 leaves the last byte of the buffer for the closing zero.
        contest.CHECKNAMEATINDEX(3, buffer, 19);
        EXPECT_STREQ(buffer, "kept");
        Close();
        // The next round expects no messages after its own open, so those of this round must go
        // first.
        messages->Clear();
    }
}

TEST_F(TVindleHost, ClassListsKeepFileOrderAndReadPrefixKeysWithCase)
{
    ASSERT_TRUE(Open("Rst.def"));
    EXPECT_EQ(List(&B::NUMOPCLASSES, &B::OPCLASSATINDEX), (std::vector<std::string>{"SINGLE-OP", "MULTI-OP"}));
    EXPECT_EQ(List(&B::NUMMODECLASSES, &B::MODECLASSATINDEX), (std::vector<std::string>{"CW", "MIXED"}));
    EXPECT_EQ(List(&B::NUMBANDCLASSES, &B::BANDCLASSATINDEX), (std::vector<std::string>{"ALL"}));
    EXPECT_EQ(List(&B::NUMPOWERCLASSES, &B::POWERCLASSATINDEX), (std::vector<std::string>{"HIGH", "LOW", "QRP"}));
    EXPECT_EQ(List(&B::NUMOVERLAYCLASSES, &B::OVERLAYCLASSATINDEX), (std::vector<std::string>{"ROOKIE"}));
    // The definition has two operator classes, so 2 is the first index past the end. A bad index
    // must give an empty text, never a neighbouring entry.
    for (int bad : {-1, 2, 50}) EXPECT_EQ(Text(&B::OPCLASSATINDEX, bad), "") << bad;
    // A result longer than the host's length is cut there.
    EXPECT_EQ(Text(&B::OPCLASSATINDEX, 0, 3), "SIN");
    // With a length of 0 even a valid index gives an empty text.
    EXPECT_EQ(Text(&B::OPCLASSATINDEX, 0, 0), "");
}

// The class name decides both answers: an ending such as "-PH-ONLY" narrows the modes to one, and
// a "MULTI-OP" start adds one column to each log list. The match respects case, so "multi-op" gets
// the counts of a single operator, 9 and 12 instead of 10 and 13.
TEST_F(TVindleHost, ModesLogItemsFollowTheOperatorClass)
{
    ASSERT_TRUE(Open("Rst.def"));
    struct TCase {
        const char* cls;
        std::vector<std::string> modes;
        int logItems, fullItems;
    };
    const std::vector<TCase> cases = {
        {"SINGLE-OP", {"CW", "PH", "RY"}, 9, 12},
        {"SINGLE-OP-PH-ONLY", {"PH"}, 9, 12},
        {"MULTI-OP-CW-ONLY", {"CW"}, 10, 13},
        {"MULTI-OP", {"CW", "PH", "RY"}, 10, 13},
        {"multi-op", {"CW", "PH", "RY"}, 9, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        // Set while the contest is open. The lists must follow at once, without closing and
        // opening again.
        contest.SETOPERATORCLASS(c.cls);
        EXPECT_EQ(List(&B::NUMMODES, &B::MODEATINDEX), c.modes);
        EXPECT_EQ(Count(&B::NUMLOGITEMS), c.logItems);
        EXPECT_EQ(Count(&B::NUMFULLLOGITEMS), c.fullItems);
        // The fixed counts stay at 6 and 9 for every class, so the extra column of a
        // multi-operator class is not counted as a fixed one.
        EXPECT_EQ(Count(&B::NUMFIXLOGITEMS), 6);
        EXPECT_EQ(Count(&B::NUMFIXFULLLOGITEMS), 9);
    }
    // With a class limited to one mode the index does not matter, and 7 still answers "PH". With
    // three modes, index 3 is past the end and answers an empty text.
    contest.SETOPERATORCLASS("SINGLE-OP-PH-ONLY");
    EXPECT_EQ(Text(&B::MODEATINDEX, 7), "PH");
    contest.SETOPERATORCLASS("SINGLE-OP");
    EXPECT_EQ(Text(&B::MODEATINDEX, 3), "");
}

TEST_F(TVindleHost, WebAddressesAndCallDataFile)
{
    ASSERT_TRUE(Open("Rst.def"));
    // The rows show three rules: "SSB" selects the phone address whatever its case, an unknown
    // kind such as "anything" gets the rules address, and a known kind without an address for the
    // mode gives an empty text instead of falling back to the rules.
    struct TCase {
        const char *kind, *mode, *expected;
    };
    const TCase cases[] = {
        {"Rules", "CW", "https://example.org/rules-cw"}, {"Rules", "SSB", "https://example.org/rules-ph"},
        {"anything", "ssb", "https://example.org/rules-ph"}, {"Records", "CW", ""},
        {"Tips", "ssb", "https://example.org/tips-ph"}, {"Tips", "CW", ""},
    };
    for (const auto& c : cases) {
        TModuleBuffer<100> url;
        contest.GETURL(c.kind, c.mode, url, 100);
        EXPECT_EQ(url.Text(), c.expected) << c.kind << " " << c.mode;
    }
    TModuleBuffer<260> file;
    contest.GETCALLDATAFILENAME(file);
    EXPECT_EQ(file.Text(), "TSCallData.txt");
}

TEST_F(TVindleHost, FailedReadsAnswerNotOk)
{
    // Neither 0 nor 1, so an export that forgets to write its answer cannot pass for a failure or
    // a success.
    uint8_t ok = 9;
    contest.SETRESTARTFILENAME(HomeFile("Missing.rst").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    // Rst.def opens in other tests. Here the restart file named just before could not be read, and
    // the open has to answer 0 as well.
    contest.OPENCONTESTDATA(HomeFile("ContestDefns/Rst.def").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    // Close is also called after a failed open, so that the next attempt starts from a closed
    // contest.
    Close();

    ok = 9;
    ASSERT_FALSE(Open("NoBands.def"));
    // After a failed open the list queries must still be callable and answer as empty.
    EXPECT_EQ(Count(&B::NUMMODES), 0);
    EXPECT_EQ(Text(&B::MODEATINDEX, 0), "");
    EXPECT_NE(messages->LastText().find("is invalid"), std::string::npos);
    Close();

    messages->Clear();
    EXPECT_FALSE(Open("Nowhere.def"));
    const auto texts = messages->Texts();
    // Searched for among all the messages, because the failed open may report more than this one.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Can not open definition file " + HomeFile("ContestDefns/Nowhere.def")),
              texts.end());
}

// Each of these settings answers on its own through ok, with no contest open.
TEST_F(TVindleHost, SettingsFilesAnswerWhetherTheyCanBeRead)
{
    uint8_t ok = 9;
    contest.SETSTATERANGESFILE(HomeFile("nothing.txt").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    // A restart file is handed over as the state ranges and still answers 1, so the answer tells
    // whether the file can be read and says nothing about its contents.
    contest.SETSTATERANGESFILE(HomeFile("Inside.rst").c_str(), &ok);
    EXPECT_EQ(ok, 1);
    contest.SETMARACMULTSFILE(HomeFile("nothing.txt").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    contest.SETMARACPOLYDIR(HomeFile("Polygons").c_str(), &ok);
    EXPECT_EQ(ok, 1);
    // The polygon setting wants a folder. The same file that passed above as readable answers 0
    // here.
    contest.SETMARACPOLYDIR(HomeFile("Inside.rst").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    contest.SETSTATESELECTFILE(HomeFile("nothing.txt").c_str(), &ok);
    EXPECT_EQ(ok, 0);
}

// Everything a host reads after the open, in one list.
std::vector<std::string> AllLists(TVindleHost& host);

// Compares every list, in order, between two opens of the same definition and restart file. An
// open that added to old lists instead of replacing them would give longer ones the second time.
TEST_F(TVindleHost, OpenCloseAndOpenAgainGiveTheSameLists)
{
    for (const char* def : {"Rst.def", "Cat.def", "Qth.def"}) {
        SCOPED_TRACE(def);
        ASSERT_TRUE(Open(def, "Inside.rst"));
        const auto first = AllLists(*this);
        Close();
        // Close has to empty the lists, not merely mark the contest as closed.
        EXPECT_EQ(Count(&B::NUMCONTESTMENUITEMS), 0);
        EXPECT_EQ(Count(&B::NUMOPCLASSES), 0);
        ASSERT_TRUE(Open(def, "Inside.rst"));
        EXPECT_EQ(AllLists(*this), first);
        Close();
    }
}

TEST_F(TVindleHost, OutsideOnlyAndRestartKeys)
{
    // The inside station of the restart file; the location export overrides it.
    ASSERT_TRUE(Open("Rst.def", "Inside.rst"));
    uint8_t yes = 0;
    contest.ISINCREMENTINGMULT("ALD", &yes);
    EXPECT_EQ(yes, 1);
    // The new location counts for the next query without another open: "ALD" changes from 1 to 0.
    contest.SETOPERATORLOCATION("Outside");
    contest.ISINCREMENTINGMULT("ALD", &yes);
    EXPECT_EQ(yes, 0);
    Close();

    // The key is appended while the contest is closed, because it is the next open that reads the
    // definition. The restart file still describes an inside station, yet "ALD" must now answer 0.
    std::ofstream(HomeFile("ContestDefns/Rst.def"), std::ios::app) << "HAS_OUTSIDE_ONLY=yes\n";
    ASSERT_TRUE(Open("Rst.def", "Inside.rst"));
    contest.ISINCREMENTINGMULT("ALD", &yes);
    EXPECT_EQ(yes, 0);
}

// While a state selection is in force, the last word of the entry is taken as the location even if
// no list contains it. Without one, an unknown word gives an empty text.
TEST_F(TVindleHost, StateSelectionTakesTheLastWordAsTyped)
{
    std::ofstream(HomeFile("Selection.txt")) << "NY-New York-N\n";
    uint8_t ok = 0;
    contest.SETSTATESELECTFILE(HomeFile("Selection.txt").c_str(), &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_TRUE(Open("Rst.def", "Inside.rst"));
    char buffer[10];
    // "WHATEVER" is not in the selection file but is accepted and cut to six characters. The host
    // allows nine here, so the cut is the module's own.
    contest.PARSESTRTOCHECKATINDEX(2, "K2ABC 599 WHATEVER", buffer, 9, 0);
    EXPECT_STREQ(buffer, "WHATEV");
    // A selection file that cannot be read also ends the earlier selection: the same entry now
    // gives an empty text instead of "WHATEV".
    contest.SETSTATESELECTFILE(HomeFile("Gone.txt").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    contest.PARSESTRTOCHECKATINDEX(2, "K2ABC 599 WHATEVER", buffer, 9, 0);
    EXPECT_STREQ(buffer, "");
}

// A dupe key is the call, the own sent location and the received county, joined by underscores.
// The same station therefore counts anew when either side changes its location.
TEST_F(TVindleHost, DupeKeysUseTheOwnSentLocation)
{
    ASSERT_TRUE(Open("Rst.def"));
    // The "NY" in the middle of the keys below comes from this sent exchange, so it has to be set
    // before a key is formed.
    OwnStation("K2ABC", "599 NY");
    char buffer[40];
    // The county is reduced to its abbreviation, "ALDER" to "ALD", so that long and short
    // spellings give the same key.
    contest.PARSESTRTODUPECHECKCALL("W3XYZ 599 ALDER", buffer, 39);
    EXPECT_STREQ(buffer, "W3XYZ_NY_ALD");
    contest.FORMDUPECHECKCALL("W3XYZ", "BIR", buffer, 39);
    EXPECT_STREQ(buffer, "W3XYZ_NY_BIR");
    // Length 5 leaves only the call and loses both locations. The length does not include the
    // closing zero: five characters fit in full.
    contest.FORMDUPECHECKCALL("W3XYZ", "BIR", buffer, 5);
    EXPECT_STREQ(buffer, "W3XYZ");
    struct TCase {
        int check;
        const char* text;
        const char* expected;
    };
    // A leading tag such as "<CALL>" is skipped when the call is read, a missing report is filled
    // in as "599", and a location that is not known gives an empty text.
    const TCase cases[] = {{0, "<CALL> K2ABC 579 CEDAR", "K2ABC"}, {1, "K2ABC 579 CEDAR", "579"},
                           {1, "K2ABC CEDAR", "599"}, {2, "K2ABC 579 CEDAR", "CED"}, {2, "K2ABC 579 XYZ", ""}};
    for (const auto& c : cases) {
        contest.PARSESTRTOCHECKATINDEX(c.check, c.text, buffer, 39, 0);
        EXPECT_STREQ(buffer, c.expected) << c.check << " " << c.text;
    }
}

TEST_F(TVindleHost, ExchangeTypeOfAnUnknownLocationIsReportAndLocation)
{
    ASSERT_TRUE(Open("Variable.def"));
    // Looked up by name and called through a pointer, so a wrong signature here would not be
    // noticed by the compiler.
    auto change = Export<void(char*)>("CHANGEEXCHANGETYPE");
    ASSERT_NE(change, nullptr);
    // The cast is sound only as long as the export just reads its text, since writing to a string
    // literal is undefined.
    change(const_cast<char*>("OH"));
    EXPECT_EQ(Text(&B::CHECKNAMEATINDEX, 1), "SeqNo.");
    // Five symbols are the usual four plus "Serial Number", as for Seq.def.
    EXPECT_EQ(Count(&B::NUMMSGSYMBOLS), 5);
    // An unknown location must not keep the serial number type set by "OH" just before. It falls
    // back to the report.
    change(const_cast<char*>("ZZ"));
    EXPECT_EQ(Text(&B::CHECKNAMEATINDEX, 1), "RS(T)");
    // Report and serial-number locations in one list name the full items after the serial number.
    EXPECT_EQ(Text(&B::FULLLOGITEMATINDEX, 7), "SentNo.");
}

// Opening a contest starts the total list afresh, replaced whole, and keeps the missing list as it was.
TEST_F(TVindleHost, OpeningEmptiesTheTotalListAndKeepsTheMissingOne)
{
    // Folder and files must exist before the open, since the test is about what opening does to
    // lists that are already there.
    std::filesystem::create_directories(HomeFile("Logs"));
    const std::string missing = "Rst,No mult found in exchange 599 ZZZ\n";
    std::ofstream(HomeFile("Logs/TotalMults.txt")) << "OH\nON\n";
    std::ofstream(HomeFile("Logs/MissingMults.txt")) << missing;
    ASSERT_TRUE(Open("Rst.def"));
    // Read in binary, so that line ends are compared byte for byte.
    const auto read = [this](const char* name) {
        std::ifstream in(HomeFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Reading a file that does not exist also gives an empty string, so the check for emptiness
    // below means something only together with this one.
    EXPECT_TRUE(std::filesystem::is_regular_file(HomeFile("Logs/TotalMults.txt")));
    EXPECT_EQ(read("Logs/TotalMults.txt"), "");
    EXPECT_EQ(read("Logs/MissingMults.txt"), missing);
    // A whole replacement may pass through a temporary file, and none may be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(HomeFile("Logs")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    Close();
}

// Folders and files a definition names never lead out of the installation: a climbing value is
// refused with one message each, nothing outside is read or written, and the contest still opens.
TEST_F(TVindleHost, ClimbingPathsOfTheDefinitionAreRefused)
{
    // A folder beside the test's home, named after it so that homes with different names do not
    // share one. The home path must not end in a slash, or filename() would give an empty name.
    const std::string outsideName = std::filesystem::path(home).filename().string() + "-outside";
    const std::string outside = home + "/../" + outsideName;
    std::filesystem::create_directories(outside);
    // Opening empties the total list in the logs folder, as the test above shows. If the climbing
    // folder were accepted, this line would be lost.
    std::ofstream(outside + "/TotalMults.txt") << "kept\n";
    std::ofstream(outside + "/Counties.txt") << "Secret:1:1:TSArea:40:-80:5:SEC:\n";

    std::string def;
    {
        std::ifstream in(HomeFile("ContestDefns/Rst.def"));
        def.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string climb = "\\..\\" + outsideName + "\\";
    // Replaces the first occurrence only. If the text is not in the definition, find gives npos
    // and replace throws, so a changed Rst.def stops the test instead of leaving a path unclimbed.
    auto replace = [&](const std::string& from, const std::string& to) { def.replace(def.find(from), from.size(), to); };
    replace("LOGS_SUBDIRECTORY=\\Logs\\", "LOGS_SUBDIRECTORY=" + climb);
    // This value begins inside the installation and leaves it only at the second "..": the first
    // leads out of Maps, the second out of the home folder. A look at the start of the path alone
    // would let it pass.
    replace("MAPS_SUBDIRECTORY=\\Maps\\", "MAPS_SUBDIRECTORY=\\Maps\\..\\..\\" + outsideName + "\\");
    replace("COUNTY_ABBREVS_PDF=\\Documents\\TSAbbrevs.pdf", "COUNTY_ABBREVS_PDF=" + climb + "TSAbbrevs.pdf");
    std::ofstream(HomeFile("ContestDefns/Climb.def")) << def;

    // A failed EXPECT lets the test run on, so the outside folder is still removed further down.
    EXPECT_TRUE(Open("Climb.def"));
    const auto texts = messages->Texts();
    for (const std::string& value : {climb, "\\Maps\\..\\..\\" + outsideName + "\\", climb + "TSAbbrevs.pdf"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), "File outside the installation folder refused: " + value),
                  texts.end()) << value;
    std::ifstream totals(outside + "/TotalMults.txt");
    std::string kept;
    std::getline(totals, kept);
    EXPECT_EQ(kept, "kept");
    // The missing list must not appear outside either, which shows that nothing new was created
    // there.
    EXPECT_FALSE(std::filesystem::exists(outside + "/MissingMults.txt"));
    Close();
    std::filesystem::remove_all(outside);

    // A multiplier source that climbs out reads as missing: the open fails in the source reader's words.
    replace("MULTSOURCE=Mults\\TSCounties.txt", "MULTSOURCE=..\\" + outsideName + "\\Counties.txt");
    // The folder was removed above and is made again with a readable county file. The open
    // therefore fails because of where the path leads, not because there is nothing to read.
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/Counties.txt") << "Secret:1:1:TSArea:40:-80:5:SEC:\n";
    std::ofstream(HomeFile("ContestDefns/Climb.def")) << def;
    messages->Clear();
    EXPECT_FALSE(Open("Climb.def"));
    const auto second = messages->Texts();
    // rfind with position 0 matches only at the start of the message, so the text after the colon
    // may differ.
    EXPECT_NE(std::find_if(second.begin(), second.end(),
                           [](const std::string& t) { return t.rfind("Multiplier source file is missing:", 0) == 0; }),
              second.end());
    std::filesystem::remove_all(outside);
}

// Setting the log file name reads the log and fills the station records that
// HAVECALLINSTATIONSTATS searches. Before that, a call from the log must not be found.
TEST_F(TVindleHost, LogViewFileRebuildsTheStationRecords)
{
    ASSERT_TRUE(Open("Rst.def", "Outside.rst"));
    uint8_t ok = 9, found = 9;
    contest.SETLOGFILENAME(HomeFile("NoLog.log").c_str(), &ok);
    EXPECT_EQ(ok, 0);
    contest.HAVECALLINSTATIONSTATS("W3XYZ", &found);
    EXPECT_EQ(found, 0);

    // The sample mixes a heading, a line ending in CR LF, one ending in LF and a call in small
    // letters, and the reader has to cope with all of them.
    std::ofstream(HomeFile("Log.log")) << "HDR: ID Op Radio KHz Mode Date UTC\n"
                                       << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD\r\n"
                                       << "QSO:2A OP1 Left 14040 PH 2026-09-12 180100 K2ABC 59  NY w3xyz 59 BIR\n";
    contest.SETLOGFILENAME(HomeFile("Log.log").c_str(), &ok);
    EXPECT_EQ(ok, 1);
    // The query takes a whole entry line as well as a bare call: a leading tag is skipped, the
    // first word is the call, and case does not matter.
    for (const char* text : {"W3XYZ", "<X> w3xyz 599 ALD"}) {
        contest.HAVECALLINSTATIONSTATS(text, &found);
        EXPECT_EQ(found, 1) << text;
    }
    contest.HAVECALLINSTATIONSTATS("K9ZZZ", &found);
    EXPECT_EQ(found, 0);
}

// The party's sessions belong to the running the day of opening is part of: this year's until the
// UTC day on which its last session ends is over, then next year's; a resumed log keeps the running
// of its last QSO.
TEST_F(TVindleHost, SessionsOfTheRunningTodayOrTheLogBelongsTo)
{
    // The second field is the day of the party, 1 for Saturday and 2 for Sunday. The last session
    // is written as ending at 1900 but includes that hour, so its end is 20:00 and 19:30 is still
    // inside it.
    std::ofstream(HomeFile("ContestDefns/Score.def"), std::ios::app) << "SESSION=1600,1,2300,1,FULL\n"
                                                                       << "SESSION=1400,2,1900,2,FULL\n";
    // Date and time are separate values whose sum is the moment, always in 2026.
    auto at = [](int m, int d, int hh, int nn = 0) {
        return TDateTime{EncodeDate(2026, m, d).Val + EncodeTime(hh, nn, 0, 0).Val};
    };
    auto startDay = [&] {
        char day[41] = "", spec[41] = "";
        contest.GETSESSIONATINDEX(0, day, spec, 40, 40);
        return std::string(day);
    };
    struct TCase {
        TDateTime now;
        const char* day;
    } cases[] = {
        {at(9, 12, 12), "Sat 12-Sep-2026"},      // before
        {at(9, 13, 19, 30), "Sat 12-Sep-2026"},  // the last hour of the second session
        {at(9, 13, 22), "Sat 12-Sep-2026"},      // after its end, still its last day
        {at(9, 14, 0), "Sat 11-Sep-2027"},       // the day after
        {at(12, 19, 12), "Sat 11-Sep-2027"},     // December
    };
    for (const TCase& c : cases) {
        // The clock is set with a lambda that captures nothing. It can read a static variable but
        // not the loop's own, hence the copy.
        static TDateTime now;
        now = c.now;
        // Set before the open, because the open decides which running of the party the sessions
        // belong to.
        SetTestClock([] { return now; }, -300);
        ASSERT_TRUE(Open("Score.def", "Inside.rst"));
        EXPECT_EQ(startDay(), c.day) << FormatStoredDateTime(c.now);
        Close();
    }

    // December: a log of September's running, then a new log without QSOs.
    ASSERT_TRUE(Open("Score.def", "Inside.rst"));
    std::ofstream(HomeFile("Log.log")) << "HDR: ID Op Radio KHz Mode Date UTC\n"
                                       << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W3XYZ 599 ALD\n"
                                       << "QSO:2A OP1 Left 14040 PH 2026-09-13 185900 K2ABC 59  NY K3XYZ 59 BIR\n";
    uint8_t ok = 0;
    contest.SETLOGFILENAME(HomeFile("Log.log").c_str(), &ok);
    // The clock still stands at the December case, for which the open alone would give 2027. The
    // last QSO, on 13 September 2026, takes the sessions back to 2026 without another open.
    EXPECT_EQ(startDay(), "Sat 12-Sep-2026");
    char end[40] = "";
    contest.GETENDTIMEOFSESSION(end, 39);
    EXPECT_STREQ(end, "09/13/2026 20:00:00");
    // The file now holds a heading but no QSO, so nothing ties it to a running and the clock
    // decides again. The dates of the earlier log must not linger.
    std::ofstream(HomeFile("Log.log")) << "HDR: ID Op Radio KHz Mode Date UTC\n";
    contest.SETLOGFILENAME(HomeFile("Log.log").c_str(), &ok);
    EXPECT_EQ(startDay(), "Sat 11-Sep-2027");
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(TVindleHost, StationCallFileOfItsContest)
{
    std::string def;
    {
        std::ifstream in(HomeFile("ContestDefns/Seq.def"));
        def.assign(std::istreambuf_iterator<char>(in), {});
    }
    // 12 is the length of "TS-QSO-PARTY", which is replaced whole. The new name may be longer,
    // since the string grows.
    def.replace(def.find("TS-QSO-PARTY"), 12, "PA-AZ-QSOPARTY");
    std::ofstream(HomeFile("ContestDefns/Seq.def")) << def;
    ASSERT_TRUE(Open("Seq.def"));
    // Only W3XYZ is in this log. K9SEQ and W9SEQ must be found too, so they have to come from the
    // call file that goes with the contest name set above.
    std::ofstream(HomeFile("Log.log")) << "QSO:1A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 1 NY W3XYZ 5 ALD\n";
    uint8_t ok = 0, found = 0;
    contest.SETLOGFILENAME(HomeFile("Log.log").c_str(), &ok);
    for (const char* call : {"W3XYZ", "K9SEQ", "W9SEQ"}) {
        contest.HAVECALLINSTATIONSTATS(call, &found);
        EXPECT_EQ(found, 1) << call;
    }
}

std::vector<std::string> AllLists(TVindleHost& host)
{
    // Pairs the export that gives a list's length with the one that gives an entry, as member
    // pointers, so that one loop can read all the lists.
    struct TQuery {
        void (B::*count)(int32_t*);
        void (B::*at)(int32_t, char*, int32_t);
    };
    const TQuery queries[] = {
        {&B::NUMOPCLASSES, &B::OPCLASSATINDEX},     {&B::NUMMODECLASSES, &B::MODECLASSATINDEX},
        {&B::NUMBANDCLASSES, &B::BANDCLASSATINDEX}, {&B::NUMPOWERCLASSES, &B::POWERCLASSATINDEX},
        {&B::NUMOVERLAYCLASSES, &B::OVERLAYCLASSATINDEX}, {&B::NUMMODES, &B::MODEATINDEX},
        {&B::NUMCHECKS, &B::CHECKNAMEATINDEX},      {&B::NUMLOGITEMS, &B::LOGITEMATINDEX},
        {&B::NUMFULLLOGITEMS, &B::FULLLOGITEMATINDEX}, {&B::NUMMSGSYMBOLS, &B::MSGSYMBOLATINDEX},
        {&B::NUMCONTESTMENUITEMS, &B::MENUITEMATINDEX},
    };
    std::vector<std::string> all;
    for (const auto& q : queries) {
        const auto list = host.List(q.count, q.at);
        // The length goes in front of the entries to keep the lists apart. Otherwise an entry that
        // moved from the end of one list to the start of the next would leave the result
        // unchanged.
        all.push_back(std::to_string(list.size()));
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

}  // namespace
}  // namespace vindletest

namespace vindletest {
namespace {

// The demo installation's state QSO party, as the build lays it out beside the programs.
TEST_F(TVindleHost, DemoContestOpensWithoutErrors)
{
    // A copy of it, so that the files the module writes beside its logs stay out of the installation.
    const std::string built = std::getenv("TOVRA_BIN_DIR");
    const std::string bin = HomeFile("demo");
    // Also creates the demo folder itself, which must exist before the copy below can put
    // ContestDefns into it.
    std::filesystem::create_directories(bin + "/Dupestore");
    std::filesystem::copy(built + "/ContestDefns", bin + "/ContestDefns", std::filesystem::copy_options::recursive);
    // Must come before the first open, so that the module works in the copy and not in the
    // installation.
    SetProgramFolderForTests(bin + "/");
    std::ifstream list(bin + "/ContestDefns/Contests.dat");
    std::string line, entry;
    // The last line that names the module wins, so the comparison below looks at one entry even if
    // several match.
    while (std::getline(list, line))
        if (line.find("Vindle.dll") != std::string::npos) entry = line;
    ASSERT_EQ(entry, "CONTEST=Delaware QSO Party,Vindle.dll,DE_QSOParty.def");
    // The contest list names the module with ".dll" while the file beside the definitions is
    // "Vindle.so", so both spellings have to stand for the same module.
    EXPECT_TRUE(FileExists(bin + "/ContestDefns/Vindle.so"));

    for (const char* restart : {"Outside.rst", "Inside.rst"}) {
        SCOPED_TRACE(restart);
        uint8_t ok = 0;
        // The restart files come from the test's home, not from the demo folder, and are set
        // before the open, which reads the station's side from them.
        contest.SETRESTARTFILENAME(HomeFile(restart).c_str(), &ok);
        contest.OPENCONTESTDATA((bin + "/ContestDefns/DE_QSOParty.def").c_str(), &ok);
        EXPECT_EQ(ok, 1);
        EXPECT_TRUE(messages->Texts().empty()) << messages->LastText();
        EXPECT_EQ(List(&B::NUMMODES, &B::MODEATINDEX), (std::vector<std::string>{"CW", "PH", "RY"}));
        EXPECT_EQ(Count(&B::NUMOPCLASSES), 4);
        char county[10];
        // A full county name typed as one word must lead to the abbreviation, here "NEWCASTLE" to
        // "NCC", for stations on both sides.
        contest.PARSESTRTOCHECKATINDEX(2, "K2ABC 599 NEWCASTLE", county, 9, 0);
        EXPECT_STREQ(county, "NCC");
        Close();
    }
}

}  // namespace
}  // namespace vindletest
