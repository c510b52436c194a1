// The call database behind the exports: its files, the worked-station records of a log replay,
// live QSOs answering as replayed ones, the worked calls, and the state before opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dupestore/CallDatabase.h"
#include "dupestore/tests/TestFolder.h"
#include "platform/core/Paths.h"

using namespace dupestore;
using dupestore::testing::ReadAll;
using dupestore::testing::TTestFolder;

namespace {

const std::string kData = DUPESTORE_TEST_DATA;

// Tests open a copy in a scratch folder because the database writes its output files beside the
// call data file; opened in place, it would write into the folder of expected results.
std::string CopyOfCallData(const TTestFolder& folder, const std::string& name = "calls.dat") {
  return folder.Write(name, ReadAll(kData + "/calls.dat"));
}

// MarkAsWorked upper-cases the entry in place, so the literal is first copied to a writable
// buffer; the + 1 takes the terminating zero along.
void MarkLive(TCallDatabase& db, const char* call, const char* entry, const char* mode, int band) {
  std::vector<char> text(entry, entry + std::strlen(entry) + 1);
  db.MarkAsWorked(call, text.data(), mode, band);
}

// Reads through the index interface from 0 to the total, so it also checks that the count and the
// readable positions agree.
std::vector<std::string> WorkedCalls(TCallDatabase& db) {
  std::vector<std::string> calls;
  for (int i = 0; i < db.TotalWorkedCalls(); ++i) calls.push_back(db.WorkedCallAt(i));
  return calls;
}

// Each call once whatever its case, also when the list was read (and so sorted) between filings.
TEST(WorkedCallsTest, EachCallOnceAcrossSorting) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(folder.File("none.dat"));
  // Files through the replay path, which adds to the worked calls without needing a live entry
  // text.
  const auto file = [&db](const std::string& call) { db.UpdateExchangeFromRecord("1,20,CW," + call + ",5NN CT"); };
  std::vector<std::string> expected;
  for (int i = 0; i < 500; ++i) {
    // The last two letters encode i % 26 and i / 26, which together identify i, so all 500 calls
    // differ: 0 gives K0AA, 27 gives K7BB and 499 gives K9FT.
    const std::string call = "K" + std::to_string(i % 10) + static_cast<char>('A' + i % 26) + static_cast<char>('A' + i / 26);
    file(call);
    std::string lower = call;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The lower-case spelling must find the call just filed; a comparison that minds case would
    // end with 1000 calls instead of 500.
    file(lower);
    expected.push_back(call);
    // Sorted here; later filings still find the old calls.
    if (i % 97 == 0) {
      EXPECT_FALSE(db.WorkedCallAt(0).empty());
    }
  }
  // Files every seventh call again after the last sorted reading, so that duplicates are also
  // recognised among calls filed before and after a sort.
  for (int i = 0; i < 500; i += 7) file(expected[static_cast<size_t>(i)]);
  ASSERT_EQ(db.TotalWorkedCalls(), 500);
  std::sort(expected.begin(), expected.end());
  for (int i = 0; i < db.TotalWorkedCalls(); ++i) EXPECT_EQ(db.WorkedCallAt(i), expected[static_cast<size_t>(i)]);
  EXPECT_EQ(db.WorkedCallAt(500), "");
  db.Close();
  // Closing drops the worked calls, and the reopened database must start its list anew: the single
  // call filed next has to be found at index 0.
  EXPECT_EQ(db.TotalWorkedCalls(), 0);
  db.Open(folder.File("none.dat"));
  file("W1AW");
  EXPECT_EQ(db.WorkedCallAt(0), "W1AW");
}


// The host reads the list from the first call to the last; any other reading, and a reading after
// one that ended or after new calls were filed, gives the same list.
TEST(WorkedCallsTest, EveryReadingGivesTheSortedCalls) {
  struct TReading {
    const char* what;
    // The indices run over five calls at first; each -1 makes the list one longer, so index 5 is
    // valid only after a filing.
    std::vector<int> order;  // indices read, -1 files one more call first
  };
  const TReading readings[] = {
      {"in order twice", {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
      {"in order, a call filed, in order", {0, 1, 2, 3, 4, -1, 0, 1, 2, 3, 4, 5}},
      {"backwards", {4, 3, 2, 1, 0}},
      {"the last first, then in order", {4, 0, 1, 2, 3, 4, 2}},
      {"half, a call filed, half again", {0, 1, 2, -1, 3, 4, 5, 0}},
      {"past the end between", {0, 1, 2, 3, 9, 4, 3}},
  };
  for (const TReading& r : readings) {
    TTestFolder folder;
    TCallDatabase db;
    db.Open(folder.File("none.dat"));
    std::vector<std::string> sorted;
    // Keeps a plainly sorted copy beside the database, re-sorted at each filing, as the reference
    // for every index read.
    const auto file = [&](const std::string& call) {
      db.UpdateExchangeFromRecord("1,20,CW," + call + ",5NN CT");
      sorted.push_back(call);
      std::sort(sorted.begin(), sorted.end());
    };
    for (const char* call : {"W1AW", "K1ABC", "N2XYZ", "AA1A", "VE3ABC"}) file(call);
    for (const int index : r.order) {
      if (index < 0) {
        // The name is built from the current count, so it is new to the list. With five calls it
        // is K5ZZ, which sorts in at index 2 and moves N2XYZ from 2 to 3: a reading that stopped
        // after index 2 meets N2XYZ again at 3.
        file("K" + std::to_string(sorted.size()) + "ZZ");
        continue;
      }
      // An index past the end expects an empty text, and the reads after it must still be right.
      const std::string expected = index < static_cast<int>(sorted.size()) ? sorted[static_cast<size_t>(index)] : "";
      EXPECT_EQ(db.WorkedCallAt(index), expected) << r.what << " at " << index;
    }
    // One more complete reading, whatever position the listed order left off at.
    EXPECT_EQ(WorkedCalls(db), sorted) << r.what;
  }
}

// Keeps the program folder (where the activity log and its switch live) in a scratch folder.
class ProgramFolderScope {
 public:
  // The override is global to the process, so the destructor lifts it even when an ASSERT leaves
  // the test early. Declare the scope after the folder it names: destruction runs in reverse, and
  // the override then ends before the folder object does.
  explicit ProgramFolderScope(const std::string& folder) { SetProgramFolderForTests(folder); }
  ~ProgramFolderScope() { SetProgramFolderForTests(""); }
};

}  // namespace

// Opening writes DtaOut.dat at once, while DupeData.dat and ExchData.dat appear only on closing.
// The marks in between mix live and replayed QSOs, a call in lower case and a call the data file
// does not hold, and the results are compared byte for byte with the expected files.
TEST(CallDatabaseTest, TheThreeFilesRoundTrip) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(CopyOfCallData(folder));
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(ReadAll(folder.File("DtaOut.dat")), ReadAll(kData + "/DtaOut-expected.dat"));
  EXPECT_EQ(db.TotalStations(), 3);
  db.SetDupeType("PERBANDMODE");
  MarkLive(db, "W1AW", "W1AW 5NN CT", "CW", 20);
  MarkLive(db, "w1aw", "w1aw 5nn ct", "CW", 40);
  // A replayed record takes two steps: the first marks the station in the dupe store, the second
  // files its exchange and its worked call.
  db.MarkAsWorkedFromRecord("1,20,PH,K1ABC,59 MA");
  db.UpdateExchangeFromRecord("1,20,PH,K1ABC,59 MA");
  MarkLive(db, "N0NEW", "N0NEW 5NN MN", "CW", 80);
  EXPECT_FALSE(folder.Exists("DupeData.dat"));
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(ReadAll(folder.File("DupeData.dat")), ReadAll(kData + "/DupeData-expected.dat"));
  EXPECT_EQ(ReadAll(folder.File("ExchData.dat")), ReadAll(kData + "/ExchData-expected.dat"));

  // Every file is rewritten whole on the next round, never appended to.
  db.Open(folder.File("calls.dat"));
  EXPECT_EQ(ReadAll(folder.File("DtaOut.dat")), ReadAll(kData + "/DtaOut-expected.dat"));
  db.Close();
  // The second round worked nobody, so its exchange file must equal the dump of an empty store;
  // leftovers of the first round would show here.
  EXPECT_EQ(ReadAll(folder.File("ExchData.dat")), ReadAll(kData + "/Empty-expected.dat"));
  const std::string reloaded = ReadAll(folder.File("DupeData.dat"));
  // Stations come back from the call data file alone: W1AW returns with its bands at 0, and N0NEW,
  // known only from a QSO of the first round, is gone.
  EXPECT_NE(reloaded.find("Stations with calls of Length 22:1\r\n  Station call: W1AW\r\n    BandsWorkedOnCW: 0\r\n"),
            std::string::npos);
  EXPECT_EQ(reloaded.find("N0NEW"), std::string::npos);
}

TEST(CallDatabaseTest, PathsWithBackslashesAndAnotherCaseFindTheFileAndItsFolder) {
  TTestFolder folder;
  CopyOfCallData(folder, "calls.dat");
  // The file on disk is calls.dat; the name asked for differs in case, and each slash of the whole
  // path becomes a backslash below.
  std::string stored = folder.File("CALLS.DAT");
  std::replace(stored.begin(), stored.end(), '/', '\\');
  TCallDatabase db;
  db.Open(stored);
  EXPECT_EQ(db.TotalStations(), 3);
  // The trailing delimiter is stripped so that the comparison holds whether or not the directory
  // is kept with one.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(db.DataDirectory()), folder.Path());
  EXPECT_TRUE(folder.Exists("DtaOut.dat"));
  db.Close();
  EXPECT_TRUE(folder.Exists("DupeData.dat"));
  EXPECT_TRUE(folder.Exists("ExchData.dat"));
}

TEST(CallDatabaseTest, AMissingCallDataFileOpensAnEmptyStoreAndIsNotedInTheActivityLog) {
  struct TCase {
    const char* ini;  // "" for no configuration file
    bool toActivityLog;
  };
  // The switch is read without regard to case and tolerates surplus equals signs; where it appears
  // twice the last line wins, and YES does not count as ON. Without the switch the message goes to
  // standard error instead of the log.
  const TCase cases[] = {{"ACTIVITYLOGS_ON_OFF=ON\n", true},
                         {"activitylogs_on_off==on=\n", true},
                         {"ACTIVITYLOGS_ON_OFF=ON\nACTIVITYLOGS_ON_OFF=OFF\n", false},
                         {"ACTIVITYLOGS_ON_OFF=YES\n", false},
                         {"", false}};
  for (const TCase& c : cases) {
    TTestFolder program;
    TTestFolder data;
    ProgramFolderScope scope(program.Path());
    if (*c.ini != '\0') program.Write("TovraClient.ini", c.ini);
    const std::string missing = data.File("nocalls.dat");
    ::testing::internal::CaptureStderr();
    TCallDatabase db;
    db.Open(missing);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.TotalStations(), 0);
    // The list of calls read is written only when a call data file was actually read.
    EXPECT_FALSE(data.Exists("DtaOut.dat"));
    // Only the end of the message is compared, so that whatever the log puts in front of it does
    // not matter.
    const std::string expectedEnd = ": COULD NOT OPEN CALL DATA FILE " + missing + "\n";
    const std::string logged = c.toActivityLog ? ReadAll(program.File("TovraClient.act")) : errors;
    EXPECT_EQ(program.Exists("TovraClient.act"), c.toActivityLog) << c.ini;
    // Must come before the substr: with a shorter text the unsigned subtraction would wrap round
    // and substr would throw instead of reporting a failed check.
    ASSERT_GE(logged.size(), expectedEnd.size()) << c.ini;
    EXPECT_EQ(logged.substr(logged.size() - expectedEnd.size()), expectedEnd) << c.ini;
    // The store works as an empty one.
    MarkLive(db, "W1AW", "W1AW 5NN CT", "CW", 20);
    bool dupe = false;
    // The return value says whether the question could be answered; the answer itself arrives in
    // dupe. Both are checked, since an unopened database returns false and leaves dupe as it was.
    EXPECT_TRUE(db.IsDupe("W1AW", 20, "CW", dupe));
    EXPECT_TRUE(dupe);
  }
}

// A contest without call data hands only the store's folder: the store opens empty and says nothing.
TEST(CallDatabaseTest, AFolderWithoutCallDataOpensAnEmptyStoreSilently) {
  TTestFolder program;
  TTestFolder data;
  ProgramFolderScope scope(program.Path());
  ::testing::internal::CaptureStderr();
  TCallDatabase db;
  // The trailing slash hands over a folder with no file name, which is not the same as a named
  // file that is missing: no message may appear on either channel.
  db.Open(data.Path() + "/");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(program.Exists("TovraClient.act"));
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.TotalStations(), 0);
  MarkLive(db, "W1AW", "W1AW 5NN CT", "CW", 20);
  bool dupe = false;
  EXPECT_TRUE(db.IsDupe("W1AW", 20, "CW", dupe));
  EXPECT_TRUE(dupe);
}

TEST(CallDatabaseTest, OpeningAgainClosesTheOpenDatabaseFirst) {
  TTestFolder first, second;
  TCallDatabase db;
  db.Open(CopyOfCallData(first));
  MarkLive(db, "W1AW", "W1AW 5NN CT", "CW", 20);
  db.Open(CopyOfCallData(second));
  EXPECT_TRUE(first.Exists("DupeData.dat"));
  EXPECT_TRUE(first.Exists("ExchData.dat"));
  // The mark for 20 m is bit 16; finding it in the first folder's file shows that the QSO was
  // saved before the second database took over.
  EXPECT_NE(ReadAll(first.File("DupeData.dat")).find("BandsWorkedOnCW: 16"), std::string::npos);
  EXPECT_FALSE(second.Exists("DupeData.dat"));
  // The new database starts afresh.
  EXPECT_EQ(db.TotalWorkedStations(), 0);
  EXPECT_EQ(db.TotalWorkedCalls(), 0);
  EXPECT_EQ(db.ExchangeOf("W1AW"), "");
  db.Close();
  EXPECT_TRUE(second.Exists("DupeData.dat"));
}

TEST(CallDatabaseTest, RecordFieldsSkipEmptyFields) {
  using TFields = std::vector<std::string_view>;
  EXPECT_EQ(RecordFields("1,20,CW,W1AW,5NN CT").ToVector(), (TFields{"1", "20", "CW", "W1AW", "5NN CT"}));
  EXPECT_EQ(RecordFields(",,1,,20,CW,,W1AW,5NN,").ToVector(), (TFields{"1", "20", "CW", "W1AW", "5NN"}));
  EXPECT_EQ(RecordFields("").ToVector(), TFields{});
  EXPECT_EQ(RecordFields(",,,").ToVector(), TFields{});
  // Five fields are the most that are kept: CT would be a sixth and is dropped.
  EXPECT_EQ(RecordFields("1,20,CW,W1AW,5NN,CT,,").ToVector(), (TFields{"1", "20", "CW", "W1AW", "5NN"}));
}

// The two steps are judged separately. The 40 m record files its exchange but leaves the 20 m bit
// clear, and a record without a non-empty fifth field changes neither store. A replayed exchange
// keeps its case, so 5nn ct stays in lower case.
TEST(CallDatabaseTest, WorkedStationRecords) {
  struct TCase {
    const char* record;
    bool markedW1AW20CW;  // the dupe store's W1AW on 20 m CW
    std::string exchange;     // the exchange store's answer for W1AW
    int workedCalls;
  };
  // Each record is handled as a replay does: marked, then its exchange filed.
  const TCase cases[] = {
      {"1,20,CW,W1AW,5NN CT", true, "5NN CT", 1},
      {"2,20,cw,w1aw,5nn ct", true, "5nn ct", 1},
      {",,1,,20,CW,W1AW,5NN CT", true, "5NN CT", 1},
      {"1,20m,CW,W1AW,5NN CT", true, "5NN CT", 1},  // the band is read as far as it is a number
      {"1,20,CW,W1AW", false, "", 0},
      {"1,20,CW,W1AW,", false, "", 0},
      {"", false, "", 0},
      {"1,40,CW,W1AW,5NN CT", false, "5NN CT", 1},
      {"1,20,CW,W1AW,5NN,CT", true, "5NN", 1},  // a sixth field is not part of the exchange
  };
  for (const TCase& c : cases) {
    // A fresh folder and database for each record, so that no mark or worked call carries over to
    // the next row.
    TTestFolder folder;
    TCallDatabase db;
    db.Open(folder.File("none.dat"));
    db.MarkAsWorkedFromRecord(c.record);
    db.UpdateExchangeFromRecord(c.record);
    const TStation* station = db.TheDupeData->Find("W1AW");
    // The null test comes first because a record that marks nothing leaves W1AW out of the store;
    // 16 is the bit of 20 m.
    EXPECT_EQ(station != nullptr && (station->BandsWorkedOnCW & 16) != 0, c.markedW1AW20CW) << c.record;
    EXPECT_EQ(db.ExchangeOf("W1AW"), c.exchange) << c.record;
    EXPECT_EQ(db.TotalWorkedCalls(), c.workedCalls) << c.record;
    db.Close();
  }
}

// Only the exchange step runs here, so a station in the dupe store can only have been put there by
// it. The base call is the first non-empty part between underscores: _W1AW_3 gives W1AW, while ___
// has none and is marked without an exchange being filed.
TEST(CallDatabaseTest, CallFieldsWithAnUnderscoreFileTheBaseCallAndMarkTheFullOne) {
  struct TCase {
    const char* record;
    const char* dupeStoreCall;  // marked on 20 m CW in the dupe store ("" for none)
    const char* exchangeCall;   // filed in the exchange store and the worked calls ("" for none)
    const char* exchange;
  };
  const TCase cases[] = {
      {"1,20,CW,W1AW_2,5NN CT", "W1AW_2", "W1AW", "5NN CT"},
      {"1,20,CW,_W1AW_3,5NN CT", "_W1AW_3", "W1AW", "5NN CT"},
      {"1,20,CW,___,5NN CT", "___", "", ""},
      {"1,20,CW,W1AW_2", "", "", ""},
      {"1,20_A,CW,W1AW,5NN", "W1AW", "W1AW", "5NN"},  // an underscore anywhere marks the record's QSO
      {"1,20,CW,W1AW,5NN", "", "W1AW", "5NN"},
  };
  for (const TCase& c : cases) {
    TTestFolder folder;
    TCallDatabase db;
    db.Open(folder.File("none.dat"));
    db.UpdateExchangeFromRecord(c.record);
    if (*c.dupeStoreCall != '\0') {
      // The dupe store is asked for the full call, underscore included; the exchange store further
      // down answers for the base call.
      const TStation* marked = db.TheDupeData->Find(c.dupeStoreCall);
      ASSERT_NE(marked, nullptr) << c.record;
      EXPECT_EQ(marked->BandsWorkedOnCW, 16) << c.record;
    }
    EXPECT_EQ(db.TotalStations(), *c.dupeStoreCall != '\0' ? 1 : 0) << c.record;
    EXPECT_EQ(db.ExchangeOf(c.exchangeCall), c.exchange) << c.record;
    EXPECT_EQ(db.TheExchData->TotalStations(), *c.exchangeCall != '\0' ? 1 : 0) << c.record;
    const std::vector<std::string> worked =
        *c.exchangeCall != '\0' ? std::vector<std::string>{c.exchangeCall} : std::vector<std::string>{};
    EXPECT_EQ(WorkedCalls(db), worked) << c.record;
    db.Close();
  }
}

TEST(CallDatabaseTest, ReplayedExchangesMarkWithoutRecordingAQsoKey) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(folder.File("none.dat"));
  db.SetDupeType("ALLOW_AFTER_ONEQ");
  db.MarkAsWorkedFromRecord("1,20,CW,W1AW_2,5NN");
  db.UpdateExchangeFromRecord("1,20,CW,W1AW_2,5NN");
  db.MarkAsWorkedFromRecord("1,20,CW,K1ABC,5NN");
  // Filing this exchange again after K1ABC must not make W1AW_2 the latest QSO. If it recorded a
  // key, W1AW_2 would be back at the end of the recent keys and the question below could answer
  // dupe.
  db.UpdateExchangeFromRecord("1,20,CW,W1AW_2,5NN");
  // Starts as true so that the false expected below must have been written by the call.
  bool dupe = true;
  ASSERT_TRUE(db.IsDupe("W1AW_2", 20, "CW", dupe));
  EXPECT_FALSE(dupe);
  EXPECT_EQ(db.TheDupeData->RecentKeys, (std::vector<std::string>{"W1AW_2_20_CW", "K1ABC_20_CW"}));
  db.Close();
}

TEST(CallDatabaseTest, AnExchangeHoldingTheCallIsKeptWithoutIt) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(folder.File("none.dat"));
  db.UpdateExchangeFromRecord("1,20,CW,W1AW,5NN CT");
  // As a live QSO files it: the words without the call, no blank left in front.
  db.UpdateExchangeFromRecord("1,20,CW,W1AW,W1AW 5NN MA");
  EXPECT_EQ(db.ExchangeOf("W1AW"), "5NN MA");
  db.UpdateExchangeFromRecord("1,20,CW,W1AW," + std::string(45, '9'));
  // 45 characters go in and 40 are kept; the question in lower case finds the exchange filed under
  // the upper-case call.
  EXPECT_EQ(db.ExchangeOf("w1aw"), std::string(40, '9'));
  EXPECT_EQ(db.ExchangeOf("K1ABC"), "");
  db.Close();
}

TEST(CallDatabaseTest, WorkedCallsAreSortedAndDistinctWithoutCase) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(folder.File("none.dat"));
  for (const char* record : {"1,20,CW,W1AW,5NN", "1,20,CW,K1ABC,5NN", "1,40,CW,w1aw,5NN", "1,20,CW,9A1A,5NN",
                             "1,20,CW,AA1A/P,5NN"})
    db.UpdateExchangeFromRecord(record);
  // The order is by character code, which puts the digit of 9A1A before the letters; w1aw on
  // another band adds no second entry.
  EXPECT_EQ(WorkedCalls(db), (std::vector<std::string>{"9A1A", "AA1A/P", "K1ABC", "W1AW"}));
  // The list has just been read, so the new call must still sort in between K1ABC and W1AW rather
  // than land at the end.
  MarkLive(db, "N0NEW", "N0NEW 5NN", "CW", 20);
  EXPECT_EQ(WorkedCalls(db), (std::vector<std::string>{"9A1A", "AA1A/P", "K1ABC", "N0NEW", "W1AW"}));
  EXPECT_EQ(db.WorkedCallAt(-1), "");
  EXPECT_EQ(db.WorkedCallAt(5), "");
  db.Close();
}

TEST(CallDatabaseTest, ALiveQsoUpperCasesTheEntryAndFilesItsExchangeAtOnce) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(folder.File("none.dat"));
  struct TCase {
    const char* call;
    const char* entry;
    const char* exchange;  // answered for the base call right after the QSO
  };
  // The call is taken out wherever it stands in the entry, and runs of blanks shrink to one. For
  // N0NEW_2 the entry holds only the base call, which is removed just the same.
  const TCase cases[] = {
      {"w1aw", "w1aw 5nn ct", "5NN CT"},
      {"K1ABC", "  K1ABC   59  MA ", "59 MA"},
      {"N0NEW_2", "N0NEW 5NN MN", "5NN MN"},
      {"AA1A", "5NN AA1A TX", "5NN TX"},
  };
  for (const TCase& c : cases) {
    std::vector<char> entry(c.entry, c.entry + std::strlen(c.entry) + 1);
    db.MarkAsWorked(c.call, entry.data(), "CW", 20);
    std::string upper = c.entry;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(std::string(entry.data()), upper) << c.call;
    std::string base = c.call;
    // Without an underscore find returns npos, and substr then keeps the whole call.
    base = base.substr(0, base.find('_'));
    EXPECT_EQ(db.ExchangeOf(base), c.exchange) << c.call;
  }
  EXPECT_EQ(WorkedCalls(db), (std::vector<std::string>{"AA1A", "K1ABC", "N0NEW", "W1AW"}));
  EXPECT_EQ(db.TheDupeData->Find("W1AW")->Call(), "W1AW");
  // The two stores differ here: the dupe store keeps the whole entry with the call in it, the
  // exchange store only what is left without the call.
  EXPECT_EQ(db.TheDupeData->ExchangeInfo(*db.TheDupeData->Find("W1AW")), "W1AW 5NN CT");
  EXPECT_NE(db.TheDupeData->Find("N0NEW_2"), nullptr);
  // An entry without an exchange marks the station but files nothing, as a replayed record without one.
  MarkLive(db, "K9ZZZ", "K9ZZZ", "CW", 20);
  EXPECT_NE(db.TheDupeData->Find("K9ZZZ"), nullptr);
  EXPECT_EQ(db.TotalWorkedCalls(), 4);
  // A null entry is allowed: the station is marked and no exchange is filed.
  db.MarkAsWorked("K8YYY", nullptr, "CW", 20);
  EXPECT_NE(db.TheDupeData->Find("K8YYY"), nullptr);
  db.Close();
}

TEST(CallDatabaseTest, ClearDupesKeepsStationsAndWorkedCalls) {
  TTestFolder folder;
  TCallDatabase db;
  db.Open(CopyOfCallData(folder));
  MarkLive(db, "W1AW", "W1AW 5NN CT", "CW", 20);
  MarkLive(db, "N0NEW", "N0NEW 5NN MN", "PH", 40);
  // Three stations come from the call data and N0NEW makes four; W1AW was already among them.
  EXPECT_EQ(db.TotalStations(), 4);
  EXPECT_EQ(db.TotalWorkedStations(), 2);
  EXPECT_EQ(db.TotalWorkedCalls(), 2);
  db.ClearDupes();
  EXPECT_EQ(db.TotalStations(), 4);
  EXPECT_EQ(db.TotalWorkedStations(), 0);
  // Clearing resets the dupe store's marks only; the worked calls and exchanges survive, and N0NEW
  // stays a known station.
  EXPECT_EQ(db.TotalWorkedCalls(), 2);
  EXPECT_EQ(db.ExchangeOf("W1AW"), "5NN CT");
  db.Close();
}

TEST(CallDatabaseTest, BeforeOpeningEveryAnswerIsNeutral) {
  TCallDatabase db;
  // Set to true to show that an unanswered question leaves the caller's variable untouched.
  bool dupe = true;
  EXPECT_FALSE(db.IsDupe("W1AW", 20, "CW", dupe));
  EXPECT_TRUE(dupe);
  EXPECT_EQ(db.QsoNeeds("W1AW", "CW"), 0);
  EXPECT_EQ(db.ExchangeOf("W1AW"), "");
  EXPECT_EQ(db.WorkedCountOnBandMode(20, "CW"), 0);
  EXPECT_EQ(db.TotalStations(), 0);
  EXPECT_EQ(db.TotalWorkedStations(), 0);
  EXPECT_EQ(db.TotalWorkedCalls(), 0);
  EXPECT_EQ(db.WorkedCallAt(0), "");
  EXPECT_EQ(db.SearchWithinRadius(5, "W1AW"), 0);
  EXPECT_EQ(db.RadiusCallAt(0), "");
  // From here on the calls have no answer to compare: each must simply do nothing without an open
  // store, and none of them may open one.
  MarkLive(db, "W1AW", "W1AW 5NN", "CW", 20);
  db.MarkAsWorkedFromRecord("1,20,CW,W1AW,5NN");
  db.UpdateExchangeFromRecord("1,20,CW,W1AW,5NN");
  db.SetDupeType("PERTEST");
  db.SetAllowedBands(3);
  db.ClearDupes();
  db.Close();
  EXPECT_FALSE(db.IsOpen());
}
