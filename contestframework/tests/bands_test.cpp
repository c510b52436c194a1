// Band lines, validity of a band definition file, the band plan and its scoring operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contestframework/Bands.h"
#include "platform/core/TextUtil.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Valid here means exactly five commas once the final character is left out, plus numeric limits
// and usable CW and PH points after empty fields are dropped. In the row with "3,,3" the fields
// close up to CW 3 and PH 3, with RY missing and not looked at, so it passes. With ",,,3" the same
// closing up leaves CW 3 and no PH, so it fails.
TEST(BandLines, Validity) {
    const struct { const char* line; bool valid; } cases[] = {
        {"BAND=20,14000,14350,3,2,3", true},
        {"BAND=20,14000,14350,3,2,x", true},          // the RY points are not tested
        {" BAND=20,14000,14350,3,2,3", true},          // "BAND=" anywhere
        {"XBAND=20,14000,14350,3,2,3", true},
        {"BAND=70CM,430000,440000,3,2,3", false},      // a name with letters
        {"BAND=70CM,430000,440000", false},
        {"BAND=20,14000,14350", false},
        {"BAND=20,14000,14350,3,2,3,", true},          // commas are counted before the last character
        {"BAND=20,14000,14350,3,2,3,4", false},
        {"BAND=20,14000,,14350,3,2", true},            // an empty field moves the rest up
        {"BAND=20,14000,14350,3,-2,3", false},
        {"BAND=20,14000,14350,3,,3", true},
        {"BAND=20,14000,14350,,,3", false},
        {"MODE=20,14000,14350,3,2,3", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidBandLine(c.line), c.valid) << c.line;
}

// ParseBandLine is looser about content than IsValidBandLine: missing points fall back to 3,2,3,
// "1800x" reads as 1800, "abc" as 0, and "160METERS" is cut to six characters. It is stricter
// about the start, where "BAND=" has to stand first and in capitals. A CW value of 0 in the text
// is kept as 0 and not replaced by the default 3.
TEST(BandLines, FieldsAndDefaults) {
    const struct { const char* line; bool parsed; const char* name; int low, high, cw, ph, ry; } cases[] = {
        {"BAND=20,14000,14350,3,2,3", true, "20", 14000, 14350, 3, 2, 3},
        {"BAND=20,14000,14350", true, "20", 14000, 14350, 3, 2, 3},
        {"BAND=20,14000,14350,1", true, "20", 14000, 14350, 1, 2, 3},
        {"BAND=20,14000,,14350,1", true, "20", 14000, 14350, 1, 2, 3},  // empty fields are skipped
        {"BAND=160METERS,1800x,2000,0,5", true, "160MET", 1800, 2000, 0, 5, 3},
        {"BAND=6,abc,54000", true, "6", 0, 54000, 3, 2, 3},
        {"BAND=2", true, "2", 0, 0, 3, 2, 3},
        {" BAND=20,14000,14350", false, "", 0, 0, 3, 2, 3},
        {"band=20,14000,14350", false, "", 0, 0, 3, 2, 3},
    };
    for (const auto& c : cases) {
        // A fresh record for each row keeps values parsed from one line from showing up in the
        // checks of the next.
        TBandLine b;
        EXPECT_EQ(ParseBandLine(c.line, b), c.parsed) << c.line;
        // For a rejected line just the return value counts; the test makes no promise about what
        // is left in b.
        if (!c.parsed) continue;
        EXPECT_EQ(b.Name, c.name) << c.line;
        EXPECT_EQ(b.LowKhz, c.low) << c.line;
        EXPECT_EQ(b.HighKhz, c.high) << c.line;
        // PerQso is indexed in the order of the line's fields: 0 is CW, 1 is PH, 2 is RY.
        EXPECT_EQ(b.PerQso[0], c.cw) << c.line;
        EXPECT_EQ(b.PerQso[1], c.ph) << c.line;
        EXPECT_EQ(b.PerQso[2], c.ry) << c.line;
    }
}

// GoogleTest builds a new fixture for each TEST_F, so folder, captured messages and plan start
// empty there. Within one test the messages pile up, so a count checked late covers the reports
// made earlier too. The capture is declared before the plan and therefore outlives it.
class BandPlanTest : public ::testing::Test {
protected:
    // The file name is the same on each call, so a test that needs several definitions has to load
    // one before it writes the next. The result is the full path that LoadBandDefinitions takes.
    std::string Definition(const std::string& text) { return dir.Write("contest.def", text); }
    cfwtest::ScratchFolder dir;
    cfwtest::MessageCapture messages;
    TBandPlan plan;
};

// The single BAND line has three fields and a name with letters, so the file holds no line that
// passes IsValidBandLine. The load then reports once and leaves the plan empty.
TEST_F(BandPlanTest, InvalidFileLeavesNoBandList) {
    const std::string path = Definition("CONTEST=X\r\nBAND=70CM,430000,440000\r\n");
    // Starting from true proves that the load itself writes false.
    bool ok = true;
    plan.LoadBandDefinitions(path, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(plan.HasBandList());
    EXPECT_EQ(plan.NumBands(), 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Band definition file: " + path + " is invalid");

    // A file that does not exist fails in the same way through the flag. The plan still has no
    // bands, so index 0 is out of range and gives an empty name.
    bool missingOk = true;
    plan.LoadBandDefinitions(dir.File("missing.def"), missingOk);
    EXPECT_FALSE(missingOk);
    EXPECT_EQ(plan.BandNameAtIndex(0, 6), "");
}

// Validity is decided for the file as a whole: the BAND=20 line passes IsValidBandLine, and that
// is enough. The lines are then loaded by the looser rule of ParseBandLine, which is how 70CM gets
// in with three fields and a name that would fail the check. Bands keep the order of the file.
TEST_F(BandPlanTest, ValidLineMakesEveryBandLineABand) {
    bool ok = true;
    plan.LoadBandDefinitions(Definition("BAND=70CM,430000,440000\r\n BAND=40,7000,7300\r\nBAND=20,14000,14350,3,2,3\r\n"), ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(messages.texts.empty());
    ASSERT_EQ(plan.NumBands(), 2);  // the line with a leading blank is not loaded
    EXPECT_EQ(plan.BandNameAtIndex(0, 6), "70CM");
    EXPECT_EQ(plan.BandNameAtIndex(1, 6), "20");
    // The second argument is the greatest length of the returned name, so "20" cut to 1 is "2".
    EXPECT_EQ(plan.BandNameAtIndex(1, 1), "2");
    EXPECT_EQ(plan.BandNameAtIndex(2, 6), "");
    EXPECT_EQ(plan.BandNameAtIndex(-1, 6), "");

    // The file gives kHz and the plan answers in Hz: 14000 becomes 14000000. The results are ints,
    // so a limit above 2147483 kHz would not fit once multiplied by 1000.
    int low = -1, high = -1;
    EXPECT_TRUE(plan.FreqLimitsOfBand("20", low, high));
    EXPECT_EQ(low, 14000000);
    EXPECT_EQ(high, 14350000);
    EXPECT_TRUE(plan.FreqLimitsOfBand("70cm", low, high));
    EXPECT_EQ(low, 430000000);
    // An unknown band returns false and leaves both outputs as they were; -7 is a value no band
    // line here could produce.
    low = high = -7;
    EXPECT_FALSE(plan.FreqLimitsOfBand("15", low, high));
    EXPECT_EQ(low, -7);
    EXPECT_EQ(high, -7);

    plan.FreeBands();
    EXPECT_EQ(plan.NumBands(), 0);
    EXPECT_EQ(plan.BandIndexOfName("20"), -1);
}

TEST_F(BandPlanTest, LookupsAndCounting) {
    bool ok = true;
    // Just the third line has all six fields, and it makes the file valid. The first two take the
    // default points 3,2,3. Two bands may share the name 20, and both stay in the plan.
    plan.LoadBandDefinitions(Definition("BAND=40,7000,7300\nBAND=20,14000,14350\nBAND=20,14000,14150,5,5,5\n"), ok);
    ASSERT_EQ(plan.NumBands(), 3);
    EXPECT_EQ(plan.BandIndexOfName("20"), 2);  // the last of that name
    EXPECT_EQ(plan.BandIndexOfName("40"), 0);
    EXPECT_EQ(plan.BandIndexOfName("80"), -1);

    plan.CountQsoOnBand(0, mcCW);
    plan.CountQsoOnBand(0, mcCW);
    plan.CountQsoOnBand(0, mcPH);
    plan.CountQsoOnBand(0, 7);  // not a mode: nothing
    // This reference is read again after ClearBandScores, so clearing has to reset the bands in
    // place and not rebuild them.
    const TBand& forty = *plan.BandAt(0);
    EXPECT_EQ(forty.Count(mcCW), 2);
    // Points are the count times the points per QSO: 2 CW at 3 give 6, and 1 PH at 2 gives 2.
    EXPECT_EQ(forty.Points(mcCW), 6);
    EXPECT_EQ(forty.Points(mcPH), 2);
    // The mode text is matched without regard to case, and a text that is no mode totals 0 instead
    // of being taken as phone.
    EXPECT_EQ(plan.TotalQsoPointsOnMode("cw"), 6);
    EXPECT_EQ(plan.TotalQsoPointsOnMode("PH"), 2);
    EXPECT_EQ(plan.TotalQsoPointsOnMode("FM"), 0);

    // With three bands, -1 and 3 are the nearest indexes outside the range 0 to 2. Counting and
    // recording both report them with the same text.
    plan.CountQsoOnBand(-1, mcCW);
    plan.RecordWorkedOnBand(3, "CW", "A", "B", "C");
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], "ERROR:Attempting to log QSO on invalid band - check frequency");
    EXPECT_EQ(messages.texts[1], messages.texts[0]);

    plan.AddBandBonusPoints(1, 100);
    plan.AddBandBonusPoints(2, 50);
    plan.AddBandBonusPoints(9, 1000);  // ignored silently
    EXPECT_EQ(plan.TotalBandBonusPoints(), 150);
    EXPECT_EQ(messages.texts.size(), 2u);

    // Clearing drops counts, points and band bonuses but keeps the points per QSO from the
    // definition, so scoring can start again without a new load.
    plan.ClearBandScores();
    EXPECT_EQ(forty.Count(mcCW), 0);
    EXPECT_EQ(forty.Points(mcCW), 0);
    EXPECT_EQ(forty.PerQso(mcCW), 3);
    EXPECT_EQ(plan.TotalBandBonusPoints(), 0);
    // The first band is index 0, here with the defaults 3,2,3. The last band has 5,5,5, so reading
    // the wrong band would show up as 5.
    EXPECT_EQ(plan.FirstBandCwPointsPerQso(), 3);
    EXPECT_EQ(plan.FirstBandPhPointsPerQso(), 2);
    EXPECT_EQ(plan.FirstBandRyPointsPerQso(), 3);
}

// An entry is the three texts joined with "_". Of the five calls three entries remain: ONE_X_AND,
// TWO_X_ZZZ and the long one. The third call repeats the first, and FM is dropped.
TEST_F(BandPlanTest, WorkedEntriesAndBonusKeys) {
    bool ok = true;
    plan.LoadBandDefinitions(Definition("BAND=40,7000,7300,3,2,3\n"), ok);
    plan.RecordWorkedOnBand(0, "CW", "ONE", "X", "AND");
    plan.RecordWorkedOnBand(0, "cw", "TWO", "X", "ZZZ");
    plan.RecordWorkedOnBand(0, "CW", "one", "x", "and");  // the same entry without regard to case
    plan.RecordWorkedOnBand(0, "FM", "THREE", "X", "AND");
    // The first text has 16 characters, the joining "_" is one more, and 9 of the next text fill
    // the 26. The final Z and the whole "_AND" are lost.
    plan.RecordWorkedOnBand(0, "CW", "ABCDEFGHIJKLMNOP", "QRSTUVWXYZ", "AND");  // cut to 26 characters
    const TBand& band = *plan.BandAt(0);
    ASSERT_EQ(band.Worked(mcCW).Count(), 3);
    EXPECT_TRUE(band.Worked(mcCW).Contains("ABCDEFGHIJKLMNOP_QRSTUVWXY"));
    EXPECT_TRUE(band.Worked(mcCW).Contains("one_X_and"));
    EXPECT_FALSE(band.Worked(mcCW).Contains("THREE_X_AND")) << "FM is not a mode of the band";

    // Without bonus keys the counts decide.
    plan.CountQsoOnBand(0, mcCW);
    // One counted QSO at 3 points gives 3. The three worked entries have no influence while no
    // bonus keys are set.
    EXPECT_EQ(plan.TotalQsoPointsOnMode("CW"), 3);

    // With bonus keys every distinct entry is worth 1, and 2 when its third part is a key.
    TStringList countyMap;
    countyMap.Add("Androscoggin=AND");
    countyMap.Add("Aroostook = ARO ");
    countyMap.Add("NoValue=");
    countyMap.Add("Odd=OXF=EXTRA");
    plan.SetBandBonusKeys(countyMap);
    EXPECT_EQ(band.BonusKeys().Count(), 3);
    EXPECT_GE(band.BonusKeys().IndexOf("ARO"), 0);
    EXPECT_GE(band.BonusKeys().IndexOf("OXF"), 0);
    EXPECT_EQ(band.GetPointsOnMode("CW"), 3 + 1);  // ONE_X_AND, TWO_X_ZZZ and the long entry (cut: its third part is lost)
    // Keys match without regard to case, so "aro" meets ARO. Now four distinct entries are worth
    // 4, and the two ending in AND and aro add 1 each, which makes 6.
    plan.RecordWorkedOnBand(0, "CW", "FOUR", "Y", "aro");
    EXPECT_EQ(band.GetPointsOnMode("CW"), 4 + 2);
    EXPECT_EQ(band.GetPointsOnMode("PH"), 0);
    EXPECT_EQ(band.GetPointsOnMode("XX"), 0);

    plan.ClearBandScores();
    EXPECT_EQ(band.GetPointsOnMode("CW"), 0);
    EXPECT_EQ(band.BonusKeys().Count(), 3);  // the keys stay
}

TEST_F(BandPlanTest, WorkedEntriesOnlyWithBonusKeysWhenTheModuleSaysSo) {
    // The same QSOs scored by a plan that keeps every entry and by one that keeps them only with
    // bonus keys: the points agree in both cases, and only the keys make the second keep entries.
    const struct { const char* keys; int cwPoints; int keptWithout; int keptOnlyWithKeys; } cases[] = {
        {"", 3 * 4, 3, 0},                    // no keys: the points come from the counts
        {"Nothing=\n", 3 * 4, 3, 0},          // a key line without a value sets no key
        {"Androscoggin=AND\n", 3 + 1, 3, 3},  // each distinct entry 1, an AND one 2
    };
    for (const auto& c : cases) {
        for (int only = 0; only < 2; ++only) {
            TBandPlan scored;
            // The order of the calls matters. The bonus keys belong to the bands, so they are set
            // after the load, and they have to be there before the first QSO, or a plan with this
            // setting would not keep its entry.
            scored.KeepWorkedEntriesOnlyWithBonusKeys(only == 1);
            bool ok = true;
            scored.LoadBandDefinitions(Definition("BAND=40,7000,7300,3,2,3\n"), ok);
            TStringList keys;
            keys.SetText(c.keys);
            scored.SetBandBonusKeys(keys);
            // Four QSOs make three distinct entries, since "one" repeats ONE. By counts that is 4
            // times 3 = 12; with the key AND it is 3 entries plus 1 for ONE, so 4.
            for (const char* call : {"ONE", "TWO", "one", "THREE"}) {
                // SameText ignores case, so ONE and "one" both get AND and their entries really
                // are duplicates. KEN is not a key in any row.
                scored.RecordWorkedOnBand(0, "CW", call, "X", SameText(call, "ONE") ? "AND" : "KEN");
                scored.CountQsoOnBand(0, mcCW);
            }
            EXPECT_EQ(scored.BandAt(0)->Worked(mcCW).Count(), only ? c.keptOnlyWithKeys : c.keptWithout) << c.keys;
            EXPECT_EQ(scored.TotalQsoPointsOnMode("CW"), c.cwPoints) << c.keys << only;
        }
    }

    // The setting outlasts a new load; a bad band index is still reported.
    plan.KeepWorkedEntriesOnlyWithBonusKeys(true);
    bool ok = true;
    plan.LoadBandDefinitions(Definition("BAND=40,7000,7300,3,2,3\n"), ok);
    plan.RecordWorkedOnBand(0, "CW", "ONE", "X", "AND");
    EXPECT_EQ(plan.BandAt(0)->Worked(mcCW).Count(), 0);
    // The plan has one band, so index 5 is bad. It is reported although this setting would not
    // have kept the entry anyway, so the index check must not be skipped along with the recording.
    plan.RecordWorkedOnBand(5, "CW", "ONE", "X", "AND");
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(WorkedEntries, ThousandsStayDistinctWithoutCaseAsTheTableGrows) {
    TWorkedEntries entries;
    // Add returns true when the entry is new and false when it is already held, so the second
    // loop, with the case of the letters turned round, has to get false each time.
    for (int i = 0; i < 3000; ++i) EXPECT_TRUE(entries.Add("K" + std::to_string(i) + "_x_ken"));
    for (int i = 0; i < 3000; ++i) EXPECT_FALSE(entries.Add("k" + std::to_string(i) + "_X_KEN")) << i;
    EXPECT_EQ(entries.Count(), 3000);
    EXPECT_TRUE(entries.Contains("K2999_X_KEN"));
    EXPECT_FALSE(entries.Contains("K3000_X_KEN"));
    EXPECT_FALSE(entries.Contains("K1_X_KE")) << "a prefix of an entry is another entry";
    std::string first;
    entries.ForEach([&first](std::string_view entry) {
        if (first.empty()) first = entry;
    });
    EXPECT_EQ(first, "K0_x_ken") << "an entry is kept as first added";
    // After Clear the table can be used again: an entry it held before counts as new.
    entries.Clear();
    EXPECT_EQ(entries.Count(), 0);
    EXPECT_FALSE(entries.Contains("K0_X_KEN"));
    EXPECT_TRUE(entries.Add("K0_X_KEN"));
}

TEST(WorkedEntries, EntriesOfEveryLengthComeBackWholeInTheirOrder) {
    // Lengths around the one where an entry's length takes more than a byte, among short ones,
    // through several growths of the table.
    std::vector<std::string> added;
    TWorkedEntries entries;
    for (int i = 0; i < 400; ++i) {
        // Each fifth entry gets 250 to 260 filler letters, the others 0 to 6. With the number and
        // "_" in front, the long ones run from 252 to 264 characters, on both sides of 255.
        const size_t length = i % 5 == 0 ? 250 + static_cast<size_t>(i % 11) : static_cast<size_t>(i % 7);
        std::string entry = std::to_string(i) + "_" + std::string(length, static_cast<char>('a' + i % 26));
        ASSERT_TRUE(entries.Add(entry)) << i;
        // The move comes after Add because it may leave the text empty.
        added.push_back(std::move(entry));
    }
    // An empty text is an entry like the others: it is accepted once, refused the second time and
    // returned by ForEach in its place.
    EXPECT_TRUE(entries.Add(""));
    EXPECT_FALSE(entries.Add(""));
    added.push_back("");
    std::vector<std::string> seen;
    entries.ForEach([&seen](std::string_view entry) { seen.emplace_back(entry); });
    EXPECT_EQ(seen, added);
    // The number and "_" have no case, so UpperCase changes just the filler. A duplicate has to be
    // found for long, short and empty entries alike.
    for (const std::string& entry : added) EXPECT_FALSE(entries.Add(UpperCase(entry))) << entry.size();
    EXPECT_FALSE(entries.Contains(added[5] + "a")) << "an entry's length is part of it";
    EXPECT_EQ(entries.Count(), 401);
}

TEST(WorkedEntries, LongEntriesAndBlockEndsKeepTheOrderThroughClearAndRefill) {
    // Lengths around the long length byte and around a block's size (where an entry takes a block of
    // its own), each between runs of short entries that fill blocks up to their ends.
    const size_t lengths[] = {0, 254, 255, 4090, 4091, 4095, 4096, 9000, 1, 4000};
    // With "a" the upper-cased lookups differ from the stored text from the first character on;
    // with "B" they differ in the filler alone.
    for (const std::string prefix : {"a", "B"}) {
        TWorkedEntries entries;
        std::vector<std::string> added;
        for (int round = 0; round < 2; ++round) {
            entries.Clear();
            added.clear();
            for (size_t i = 0; i < std::size(lengths); ++i) {
                // i * 1000 + k keeps the runs apart, since k stays below 1000. Ten runs of 300 and
                // ten entries with ":" give 3010 distinct entries in a round.
                for (int k = 0; k < 300; ++k) added.push_back(prefix + std::to_string(round) + "_" + std::to_string(i * 1000 + k));
                std::string entry = prefix + std::to_string(round) + "_" + std::to_string(i) + ":";
                // The filler brings the entry to exactly lengths[i] characters: for 254 and a
                // start of 5 such as "a0_1:" it is 249. The test for a smaller length is needed
                // because size_t would wrap for the lengths 0 and 1.
                entry += std::string(lengths[i] > entry.size() ? lengths[i] - entry.size() : 0, static_cast<char>('a' + i));
                added.push_back(entry);
            }
            for (const std::string& entry : added) ASSERT_TRUE(entries.Add(entry)) << entry.size();
            std::vector<std::string> seen;
            entries.ForEach([&seen](std::string_view entry) { seen.emplace_back(entry); });
            ASSERT_EQ(seen, added) << prefix << round;
            for (const std::string& entry : added) {
                EXPECT_TRUE(entries.Contains(UpperCase(entry))) << entry.size();
                EXPECT_FALSE(entries.Add(UpperCase(entry))) << entry.size();
            }
            EXPECT_EQ(entries.Count(), static_cast<int>(added.size()));
            // What the round before held is gone after Clear.
            if (round == 1) EXPECT_FALSE(entries.Contains(prefix + "0_0"));
        }
    }
}

// A mode belongs to the list when its points are not 0. The second band has points for all three
// modes, so looking past the first band would give wrong lists.
TEST_F(BandPlanTest, ModesOfTheFirstBand) {
    const struct { const char* line; const char* modes; int count; } cases[] = {
        {"BAND=40,7000,7300,3,2,3", "CW,PH,RY", 3},
        {"BAND=40,7000,7300,3,0,3", "CW,RY", 2},
        {"BAND=40,7000,7300,0,2,0", "PH", 1},
        {"BAND=40,7000,7300,0,0,0", "", 0},
    };
    for (const auto& c : cases) {
        bool ok = true;
        // The same plan is loaded again for each row, so a load has to replace the old bands;
        // adding to them would leave the first row's band in front.
        plan.LoadBandDefinitions(Definition(std::string(c.line) + "\nBAND=20,14000,14350,1,1,1\n"), ok);
        // The text starts as "old" to prove that it is overwritten, also by the empty list of the
        // 0,0,0 row.
        std::string modes = "old";
        EXPECT_EQ(plan.ModesOfFirstBand(modes), c.count) << c.line;
        EXPECT_EQ(modes, c.modes) << c.line;
    }
    plan.FreeBands();
    std::string none = "old";
    EXPECT_EQ(plan.ModesOfFirstBand(none), 0);
    EXPECT_EQ(plan.FirstBandCwPointsPerQso(), 0);
}

// ModeCodeOfText takes unknown texts as phone, while StrictModeCode returns -1 for them. Swapping
// one for the other would change how an FM QSO is treated.
TEST(ModeCodes, TextsToCodes) {
    EXPECT_EQ(ModeCodeOfText("CW"), mcCW);
    EXPECT_EQ(ModeCodeOfText("RY"), mcRY);
    EXPECT_EQ(ModeCodeOfText("PH"), mcPH);
    EXPECT_EQ(ModeCodeOfText("FM"), mcPH);
    EXPECT_EQ(StrictModeCode("ry"), mcRY);
    EXPECT_EQ(StrictModeCode("FM"), -1);
}

}  // namespace
