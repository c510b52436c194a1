// The keys of the contest definition that the core reads itself, the county list with its state
// filter, and the scoring keys read when a contest opens.
#include <cstring>
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"

namespace {

class DefinitionTest : public ContestHostTest {
protected:
    void SetUp() override {
        ContestHostTest::SetUp();
        WriteContestInstallation();
        app_ = std::make_unique<TTovraClientApp>();
        ASSERT_TRUE(app_->RunStartupCheck());
        messages_.Clear();
    }
    bool Read(const std::string& text) {
        Write("ContestDefns/Test.def", text);
        return app_->ReadHostContestDefinition("Test.def");
    }
    // Takes a pointer to the getter so that a table can run the same check on many of them. The
    // result is the list joined by commas, or an empty string for an empty list.
    std::string Items(void (TTovraClientApp::*get)(TStringList&) const) const {
        TStringList list;
        // A getter must replace the list's contents; one that only appended would leave this entry
        // in the joined text.
        list.Add("stale");
        ((*app_).*get)(list);
        return list.CommaText();
    }
    const TTovraClientApp::THostContestDefinition& Host() const { return app_->HostDefinition; }
    std::unique_ptr<TTovraClientApp> app_;
};

TEST_F(DefinitionTest, DefinitionWithoutKeysGivesTheDefaults) {
    // Starts from a value other than the default, so that PERBANDMODE below shows the read
    // resetting the dupe type.
    app_->ContestDupeType = "PERCALL";
    ASSERT_TRUE(Read("REMARK=nothing here\n"));
    const TTovraClientApp::THostContestDefinition defaults;
    // Compares the whole record bytewise, so a field added later is covered without a change here.
    // This holds only while the record consists of plain values; a string or list member would
    // compare by its internal pointers.
    EXPECT_EQ(std::memcmp(&Host(), &defaults, sizeof defaults), 0);
    EXPECT_TRUE(app_->GpsHasRole());
    EXPECT_TRUE(app_->MultArrayHasRole());
    EXPECT_FALSE(Host().RequiresPowerClass);
    EXPECT_EQ(app_->ContestDupeType, "PERBANDMODE");
    EXPECT_EQ(app_->SpecialStationCountType, "PERBANDMODE");
    EXPECT_EQ(Items(&TTovraClientApp::GetOperatorClasses), "");
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(DefinitionTest, CategoryListsKeepFileOrderAndTurnTheirRequirementsOn) {
    // A repeated class stays in the list twice, an empty value adds nothing, and a second equals
    // sign ends the value, so MULTI-OP=extra gives MULTI-OP. Keys must start the line in upper
    // case, which is why LEADING-BLANK and LOWER appear nowhere. A multi-contest line gives the
    // text before its comma: OH-QP from the first, nothing from the second, whose name is empty.
    ASSERT_TRUE(
        Read("OP_CLASS=SINGLE-OP\nOP_CLASS=MULTI-OP=extra\nOP_CLASS=SINGLE-OP\nOP_CLASS=\n"
             "MODE_CLASS=CW\nBAND_CLASS=ALL\nPOWER_CLASS=LOW\nPOWER_CLASS=HIGH\nSTATION_TYPE=FIXED\n"
             "OVERLAY_CLASS=ROOKIE\nTIME_CATEGORY=6-HOURS\nDXPED_CATEGORY=NON-DXPEDITION\n"
             "ASSIST_CATEGORY=ASSISTED\nMULTI_CONTEST_CONTEST=OH-QP,Ohio.def\nMULTI_CONTEST_CONTEST=,x\n"
             " OP_CLASS=LEADING-BLANK\nop_class=LOWER\n"));
    const std::pair<void (TTovraClientApp::*)(TStringList&) const, const char*> lists[] = {
        {&TTovraClientApp::GetOperatorClasses, "SINGLE-OP,MULTI-OP,SINGLE-OP"},
        {&TTovraClientApp::GetModeClasses, "CW"},
        {&TTovraClientApp::GetBandClasses, "ALL"},
        {&TTovraClientApp::GetPowerClasses, "LOW,HIGH"},
        {&TTovraClientApp::GetStationTypes, "FIXED"},
        {&TTovraClientApp::GetTimeCategories, "6-HOURS"},
        {&TTovraClientApp::GetDXpeditionCategories, "NON-DXPEDITION"},
        {&TTovraClientApp::GetAssistedCategories, "ASSISTED"},
        {&TTovraClientApp::GetMultiContestNames, "OH-QP"},
    };
    for (const auto& [get, expected] : lists) EXPECT_EQ(Items(get), expected);
    EXPECT_EQ(app_->OverlayClasses.CommaText(), "ROOKIE");
    // The text holds no REQUIRES_ key and no IS_MULTI_CONTEST; the list entries alone turn these
    // flags on.
    EXPECT_TRUE(Host().RequiresPowerClass);
    EXPECT_TRUE(Host().RequiresStationTypes);
    EXPECT_TRUE(Host().RequiresModeClass);
    EXPECT_TRUE(Host().RequiresBandClass);
    EXPECT_TRUE(Host().IsMultiContest);

    // A second definition starts from the defaults, except the two kept switches.
    ASSERT_TRUE(Read("ALLOWS_SEPARATE_SERIAL=YES\nRTTY_DUPES_AS_CW=yes\nPOWER_CLASS=QRP\n"));
    ASSERT_TRUE(Read("IS_MULTI_CONTEST=YES\n"));
    EXPECT_FALSE(Host().RequiresPowerClass);
    EXPECT_FALSE(Host().IsMultiContest);  // no multi-contest list
    EXPECT_TRUE(Host().AllowsSeparateSerial);
    EXPECT_TRUE(Host().RttyDupesAsCw);
    EXPECT_EQ(Items(&TTovraClientApp::GetPowerClasses), "");
    // Leaving the key out kept the switch on in the read before, but a key that is present with an
    // empty value turns it off.
    ASSERT_TRUE(Read("ALLOWS_SEPARATE_SERIAL=\nRTTY_DUPES_AS_CW=NO\n"));
    EXPECT_FALSE(Host().AllowsSeparateSerial);
    EXPECT_FALSE(Host().RttyDupesAsCw);
}

TEST_F(DefinitionTest, FlagKeysSetWhatTheirValuesSay) {
    using THost = TTovraClientApp::THostContestDefinition;
    // Flag is a pointer to a member, so each row names the one field it checks after its text has
    // been read.
    struct TCase {
        const char* Text;
        bool THost::*Flag;
        bool Expected;
    };
    // Values are matched without regard to case, keys are not, so Requires_Cabrillo has no effect.
    // An empty GPS_HAS_ROLE leaves the default of true. The last of two equal keys wins.
    // HAS_OUTSIDE_ONLY clears an earlier HAS_INSIDE_OUTSIDE, but in the reverse order
    // HAS_INSIDE_OUTSIDE stays on, so the order of these two lines in a definition matters.
    const TCase cases[] = {
        {"REQUIRES_YL_INDICATOR=YES\n", &THost::RequiresYlIndicator, true},
        {"REQUIRES_UNDER21_INDICATOR=yes\n", &THost::RequiresUnder21Indicator, true},
        {"REQUIRES_COUNTY_OF_QTH=YES\n", &THost::RequiresCountyOfQth, true},
        {"REQUIRES_CABRILLO=NO\n", &THost::RequiresCabrillo, false},
        {"REQUIRES_ISLAND_NAME=YES\n", &THost::RequiresIslandName, true},
        {"REQUIRES_BANDCLASS=YES\n", &THost::RequiresBandClass, true},
        {"REQUIRES_MODECLASS=YES\n", &THost::RequiresModeClass, true},
        {"REQUIRES_POWERCLASS=YES\n", &THost::RequiresPowerClass, true},
        {"REQUIRES_STATIONTYPES=YES\n", &THost::RequiresStationTypes, true},
        {"GPS_HAS_ROLE=NO\n", &THost::GpsHasRole, false},
        {"GPS_HAS_ROLE=\n", &THost::GpsHasRole, true},
        {"MULT_ARRAY_HAS_ROLE=NO\n", &THost::MultArrayHasRole, false},
        {"HAS_INSIDE_OUTSIDE=YES\n", &THost::HasInsideOutside, true},
        {"HAS_INSIDE_OUTSIDE=YES\nHAS_OUTSIDE_ONLY=YES\n", &THost::HasInsideOutside, false},
        {"HAS_INSIDE_OUTSIDE=YES\nHAS_OUTSIDE_ONLY=YES\n", &THost::HasOutsideOnly, true},
        {"HAS_OUTSIDE_ONLY=YES\nHAS_INSIDE_OUTSIDE=YES\n", &THost::HasInsideOutside, true},
        {"IS_MULTI_CONTEST=YES\nMULTI_CONTEST_CONTEST=A\n", &THost::IsMultiContest, true},
        {"MULTI_CONTEST_CONTEST=A\n", &THost::IsMultiContest, true},
        {"CONTEST_HAS_BONUS_POINTS=YES\n", &THost::ContestHasBonusPoints, true},
        {"CONTEST_HAS_BONUS_POINTS=YES\nCONTEST_HAS_BONUS_POINTS=NO\n", &THost::ContestHasBonusPoints, false},
        {"CONTEST_HAS_COUNTY_DETAILS=YES\n", &THost::ContestHasCountyDetails, true},
        {"Requires_Cabrillo=YES\n", &THost::RequiresCabrillo, false},
    };
    // Rows do not affect one another, because each read starts from the defaults and neither of
    // the two kept switches is in the table.
    for (const TCase& c : cases) {
        ASSERT_TRUE(Read(c.Text)) << c.Text;
        EXPECT_EQ(Host().*c.Flag, c.Expected) << c.Text;
    }
}

TEST_F(DefinitionTest, TextKeysSectionsAndSpecialStation) {
    Write("ContestDefns/ARRL_SEC.dat", "OH=Ohio\nCT=Connecticut\nAL=Alabama\n");
    // The dupe type is cut to 29 characters, so 40 letters go in and 29 are expected back. The
    // short name loses its trailing blanks.
    ASSERT_TRUE(Read("CONTEST_DUPETYPE=" + std::string(40, 'D') +
                     "\nSPECIAL_STN_QCOUNT_TYPE=PERBAND\n"
                     "SPECIAL_STN_CALL=W8BI,bonus\nSPECIAL_STN_CALL_VARIES=YES\nREQUIRES_ARRL_SECTION=YES\n"
                     "CONTEST_SHORTNAME=DE-QSO-PARTY  \n"));
    EXPECT_EQ(app_->ContestShortName, "DE-QSO-PARTY");
    EXPECT_EQ(app_->ContestDupeType, std::string(29, 'D'));
    EXPECT_EQ(app_->SpecialStationCountType, "PERBAND");
    EXPECT_TRUE(Host().RequiresArrlSection);
    // Section names come back sorted, unlike the category lists: the file has OH, CT, AL. Only the
    // code before the equals sign is listed.
    EXPECT_EQ(Items(&TTovraClientApp::GetSectionNames), "AL,CT,OH");
    // While the definition says that the call varies, the call set here takes the place of W8BI.
    app_->SetVaryingSpecialStationCall("K8MR");
    char call[31];
    // The limit is one less than the array's size, which leaves room for the terminating zero.
    app_->GetSpecialStationCall(call, 30);
    EXPECT_STREQ(call, "K8MR");
    ASSERT_TRUE(Read("SPECIAL_STN_CALL=W8BI\n"));  // the call no longer varies
    app_->GetSpecialStationCall(call, 30);
    EXPECT_STREQ(call, "W8BI");
}

TEST_F(DefinitionTest, MissingDefinitionIsReportedAndLeavesTheDefaults) {
    // Sets values that differ from the defaults first, so the checks below show that a failed read
    // still resets the definition and does not keep the previous contest's.
    ASSERT_TRUE(Read("POWER_CLASS=LOW\nGPS_HAS_ROLE=NO\n"));
    EXPECT_FALSE(app_->ReadHostContestDefinition("Absent.def"));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Could not find the contest definition file"});
    EXPECT_TRUE(app_->GpsHasRole());
    EXPECT_EQ(Items(&TTovraClientApp::GetPowerClasses), "");
}

TEST_F(DefinitionTest, MessageSwitchesLoadTheirFilesAndGroups) {
    Write("ContestDefns/Switch.txt", "W1AW\nK8MR\n");
    Write("ContestDefns/SectionToStateProvinceMap.txt", "OH=OH\n");
    // The value has three comma-separated fields: the switch, the file of calls and the multiplier
    // groups. In the groups a plus sign repeats the part before the hyphen, so OH-CTY+DX becomes
    // OH-CTY and OH-DX. Both keys add to one group list, while the calls of the file they share
    // are listed once. Trailing blanks are dropped.
    ASSERT_TRUE(
        Read("REQUIRES_SECTION_STATE_SWITCH=YES,Switch.txt,OH-CTY+DX  \n"
             "REQUIRES_RST_NAME_SWITCH=YES,Switch.txt,NA-NAME\n"));
    EXPECT_TRUE(app_->SectionStateSwitch);
    EXPECT_TRUE(app_->RstNameSwitch);
    EXPECT_FALSE(app_->RstSequenceSwitch);
    EXPECT_EQ(app_->Files().SwitchDataFile, Path("ContestDefns/Switch.txt"));
    EXPECT_EQ(app_->SwitchCalls.CommaText(), "W1AW,K8MR");
    EXPECT_EQ(app_->SwitchMultGroups.CommaText(), "OH-CTY,OH-DX,NA-NAME");
    EXPECT_EQ(app_->SectionStateMap.Count(), 1);

    // A line without its group field is ignored; NO switches off and empties the lists.
    ASSERT_TRUE(Read("REQUIRES_SECTION_STATE_SWITCH=YES,Switch.txt\nREQUIRES_RST_SEQ_SWITCH=NO,Switch.txt,X-Y\n"));
    EXPECT_FALSE(app_->SectionStateSwitch);
    EXPECT_EQ(app_->SwitchCalls.Count(), 0);
    EXPECT_EQ(app_->SwitchMultGroups.Count(), 0);
    EXPECT_EQ(app_->SectionStateMap.Count(), 1);  // only the section/state switch empties the map
}

TEST_F(DefinitionTest, FilesNamedOutsideTheInstallationAreRefusedAndNeverWritten) {
    // The folder lies beside the installation and its name begins with the installation's full
    // path, so a check that compared only the leading characters, without a separator, would take
    // it for an inside folder.
    const std::string outside = home_ + "-outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/Switch.txt") << "W1AW\n";
    // The name is resolved from ContestDefns: the first step up reaches the installation, the
    // second its parent. With an installation at /tmp/h it leads to /tmp/h-outside/Switch.txt, a
    // file that does exist, so the refusal cannot come from a missing file.
    const std::string escaping = "..\\..\\" + std::filesystem::path(outside).filename().string() + "\\Switch.txt";
    ASSERT_TRUE(Read("REQUIRES_RST_NAME_SWITCH=YES," + escaping + ",NA-NAME\n"));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"File outside the installation folder refused: " + escaping});
    EXPECT_TRUE(app_->Files().SwitchDataFile.empty());
    EXPECT_EQ(app_->SwitchCalls.Count(), 0);
    // Gives the restart write a call that differs from the outside file's. As the refused name was
    // not kept, that file must still begin with W1AW afterwards.
    app_->SwitchCalls.Add("K8MR");
    app_->WriteRestartFile();
    std::ifstream in(outside + "/Switch.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "W1AW");
    // This folder is not below home_, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(DefinitionTest, SpellingCallsTurnSpellingOnWhenTheirFileExists) {
    std::vector<bool> changes;
    // Records every notification in order, so the test can check how often it is sent as well as
    // the final state.
    app_->SpellingStateChanged = [&](bool on) { changes.push_back(on); };
    Write("ContestDefns/Spell.txt", "W8BI\nK8MR\n");
    ASSERT_TRUE(Read("HAS_SPELLING_CALLS=YES,Spell.txt,Words.txt\n"));
    EXPECT_TRUE(Host().SpellingOn);
    EXPECT_EQ(app_->SpellingWords.CommaText(), "W8BI,K8MR");
    // The optional third field is stored as a full path even though no such file exists here; only
    // the first file decides whether spelling is on.
    EXPECT_EQ(app_->SecondSpellingFile, Path("ContestDefns/Words.txt"));
    // YES is not enough: without its file, spelling goes off.
    ASSERT_TRUE(Read("HAS_SPELLING_CALLS=YES,Missing.txt\n"));
    EXPECT_FALSE(Host().SpellingOn);
    ASSERT_TRUE(Read("HAS_SPELLING_CALLS=NO,Spell.txt\n"));
    EXPECT_FALSE(Host().SpellingOn);
    EXPECT_EQ(app_->SpellingWords.Count(), 0);
    // One notification for each of the three reads. The last one repeats false although spelling
    // was already off, so a receiver must not take a call to mean that the state changed.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));
}

TEST_F(DefinitionTest, CountyListIsSortedAndFilteredByTheSelectedStates) {
    Write("ContestDefns/Ohio.def", "COUNTY_SOURCE=Counties.txt\n");
    // The county is the text before the first colon without trailing blanks, and the state follows
    // MARAC- in the last field. The repeated Adams is listed once. Names holding a comma or
    // semicolon are left out, as is the line without a colon.
    Write("ContestDefns/Counties.txt",
          "Butler  :BUTL:39.4:MARAC-OH\n"
          "Adams:ADAM:38.8:MARAC-OH\n"
          "Adams:ADAM:38.8:MARAC-OH\n"
          "Allen:ALLE:40.7:MARAC-IN\n"
          "Bad, Line:X:1:MARAC-OH\n"
          "Semi;Line:X:1:MARAC-OH\n"
          "no colon here\n");
    Write("ContestDefns/States.txt", "OH-Ohio,Y\nIN-Indiana,N\n");
    Write("TovraClient.ini", "CROSS_COUNTRY_STATES_FILE=States.txt\n");
    struct TCase {
        bool Filter;
        const char* Selection;
        const char* Expected;
    };
    // With OH-Ohio,Y the code before the hyphen selects OH, which keeps Adams and Butler and drops
    // Allen of MARAC-IN.
    const TCase cases[] = {
        {false, nullptr, "Adams,Allen,Butler"},
        {true, nullptr, "Adams,Butler"},
        {true, "OH-Ohio,N\nIN-Indiana,n\n", "Adams,Allen,Butler"},  // no state selected: no filter
    };
    for (const TCase& c : cases) {
        // A row without a selection uses States.txt as the rows before left it, so the row that
        // rewrites the file has to stay last.
        if (c.Selection) Write("ContestDefns/States.txt", c.Selection);
        // Each row starts its own app after the file is in place, so no state selection read for
        // an earlier row can carry over.
        TTovraClientApp app;
        ASSERT_TRUE(app.RunStartupCheck());
        app.SetCrossCountryMode(c.Filter);
        TStringList counties;
        counties.Add("stale");
        app.GetCountyList(counties, "Ohio.def");
        EXPECT_EQ(counties.CommaText(), c.Expected);
    }
    TStringList counties;
    Write("ContestDefns/Ohio.def", "COUNTY_SOURCE=Gone.txt\n");
    messages_.Clear();
    app_->GetCountyList(counties, "Ohio.def");
    EXPECT_EQ(counties.Count(), 0);
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{"County source file " + Path("ContestDefns/Gone.txt") + " not found"});
    // A definition that names no county source (no key, or an empty value) lists none and reports nothing.
    for (const char* definition : {"CONTEST_NAME=Ohio\n", "COUNTY_SOURCE=\n", "COUNTY_SOURCE=  \n"}) {
        SCOPED_TRACE(definition);
        Write("ContestDefns/Ohio.def", definition);
        messages_.Clear();
        counties.Add("stale");
        app_->GetCountyList(counties, "Ohio.def");
        EXPECT_EQ(counties.Count(), 0);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts().front();
    }
}

TEST_F(DefinitionTest, OpeningReadsScoringKeysAndDefaultFiles) {
    app_->QsoPointAdders[9] = 4;   // FIXTODX_CW keeps its value when its key is empty
    app_->QsoPointAdders[10] = 4;  // FIXTODX_PH becomes 0 for a value that is not a number
    Write("ContestDefns/Vindle.def",
          "SPECIAL_STN_PTS_FOR_QSO=100\nNUM_QSO_TO_ACTIVATE_CTY=10\nPTS_PER_ACTIVATE_CTY=5x\n"
          "ADDER_QPTS_FIXTOMOBILE_CW=1\nADDER_QPTS_FIXTOMOBILE_PH=2\nADDER_QPTS_FIXTOMOBILE_RY=3\n"
          "ADDER_QPTS_MOBILETOMOBILE_CW=4\nADDER_QPTS_MOBILETOMOBILE_PH=5\nADDER_QPTS_MOBILETOMOBILE_RY=6\n"
          "ADDER_QPTS_INSTATE_STN_CW=7\nADDER_QPTS_INSTATE_STN_PH=8\nADDER_QPTS_INSTATE_STN_RY=9\n"
          "ADDER_QPTS_FIXTODX_CW=\nADDER_QPTS_FIXTODX_PH=many\nADDER_QPTS_MOBILETODX_CW=12\n"
          "ADDER_QPTS_MOBILETODX_PH=13\n"
          "DEFAULT_MSG_FILE_INT_MOB=\\Messages\\Mobile.msg\nDEFAULT_KEY_FILE_EXT_FIX=\\..\\..\\etc\\keys\n"
          "DEFAULT_MSG_FILE_EXT_FIX=Messages\\RunTogether.msg\n");
    // The double accepts the restart file and the contest data only with these answers, so they
    // must be written before OpenContest.
    WriteAnswers(OpeningAnswers());
    app_->SetContestName("OH-QP");
    ASSERT_TRUE(app_->OpenContest());
    EXPECT_EQ(app_->SpecialStationPointsForQso, 100);
    EXPECT_EQ(app_->QsosToActivateCounty, 10);
    // 5x is not a number as a whole and gives 0; its leading digit is not used.
    EXPECT_EQ(app_->PointsPerActivatedCounty, 0);
    EXPECT_EQ(app_->QsoPointsDivisor, 0);  // absent: the module takes it as 1
    // The order is fixed to mobile, mobile to mobile and in-state, each as CW, PH, RY, then fixed
    // to DX and mobile to DX, each as CW, PH. Slot 9 keeps the 4 set above and slot 10 drops to 0.
    EXPECT_EQ(app_->QsoPointAdders, (std::array<int, 13>{1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 0, 12, 13}));
    // Path("") ends in a separator that the stored default does not have, so the last character is
    // cut off below.
    const std::string home = Path("");
    const auto& files = app_->Files().DefaultMessageFiles;
    // The value is appended directly to the home folder, so its leading backslash is what
    // separates the two. Without it, /tmp/h and Messages would join to /tmp/hMessages, as happens
    // for slot 2.
    EXPECT_EQ(files[0], Path("Messages/Mobile.msg"));
    EXPECT_EQ(files[1], home.substr(0, home.size() - 1));  // absent: the home folder itself
    EXPECT_EQ(files[2], home.substr(0, home.size() - 1));  // run together with the home folder: outside it
    EXPECT_EQ(files[5], home.substr(0, home.size() - 1));  // climbs out of the installation
    // The refusals come in slot order, 2 before 5, although the key file's line stands first in
    // the definition.
    EXPECT_EQ(messages_.Texts(),
              (std::vector<std::string>{"File outside the installation folder refused: Messages\\RunTogether.msg",
                                        "File outside the installation folder refused: \\..\\..\\etc\\keys"}));

    ASSERT_TRUE(app_->ReadHostContestDefinition("Vindle.def"));
    // Opening the contest has already called the module; clearing the journal leaves only the
    // three Apply calls to compare.
    ClearJournal();
    app_->ApplyQsoPointsDivisor();
    app_->ApplyQsoPointAdders();
    app_->ApplyDupeType();
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "StubContestAll|SETQSOPOINTSDIVISOR|divisor=0",
                             "StubContestAll|SETQSOPTSADDERS|fixedToMobileCw=1|fixedToMobilePh=2|fixedToMobileRy=3|"
                             "mobileToMobileCw=4|mobileToMobilePh=5|mobileToMobileRy=6|inStateCw=7|inStatePh=8|"
                             "inStateRy=9|fixedToDxCw=4|fixedToDxPh=0|mobileToDxCw=12|mobileToDxPh=13",
                             "StubContestAll|SETDUPETYPE|dupeType=PERBANDMODE"}));
}

TEST_F(DefinitionTest, OperatorLocationFollowsTheDefinition) {
    // Passed holds the locations expected to reach the module, in call order, and InsideAfter the
    // user's setting once they have been applied.
    struct TCase {
        const char* Definition;
        bool Inside;
        std::vector<std::string> Passed;
        bool InsideAfter;
    };
    // Without either key the module is not called. HAS_OUTSIDE_ONLY passes Outside and also sets
    // User.Inside to false. In the last row both flags are on: the outside-only step runs first
    // and clears Inside, so the inside/outside step that follows passes Outside as well, although
    // the user began inside.
    const TCase cases[] = {
        {"", true, {}, true},
        {"HAS_INSIDE_OUTSIDE=YES\n", true, {"Inside"}, true},
        {"HAS_INSIDE_OUTSIDE=YES\n", false, {"Outside"}, false},
        {"HAS_OUTSIDE_ONLY=YES\n", true, {"Outside"}, false},
        {"HAS_OUTSIDE_ONLY=YES\nHAS_INSIDE_OUTSIDE=YES\n", true, {"Outside", "Outside"}, false},
    };
    WriteAnswers(OpeningAnswers());
    app_->SetContestName("OH-QP");
    // One opened contest serves all rows, since Read replaces the host's definition and leaves the
    // module loaded.
    ASSERT_TRUE(app_->OpenContest());
    for (const TCase& c : cases) {
        ASSERT_TRUE(Read(c.Definition));
        app_->User.Inside = c.Inside;
        ClearJournal();
        app_->ApplyOperatorLocation();
        std::vector<std::string> passed;
        // Keeps the text after where=, which is six characters long.
        for (const std::string& line : CallsOf("SETOPERATORLOCATION"))
            passed.push_back(line.substr(line.find("where=") + 6));
        EXPECT_EQ(passed, c.Passed) << c.Definition;
        EXPECT_EQ(app_->User.Inside, c.InsideAfter) << c.Definition;
    }
}

}  // namespace
