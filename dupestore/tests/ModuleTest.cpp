// Dupestore.so loaded by its stored name through the platform loader and called through the host's
// binding, in the order the host calls it: opening and configuring, the questions while a call is
// entered, logging, replaying a log, and closing.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dupestore/tests/TestFolder.h"
#include "interfaces/CallDatabaseBinding.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

using tovra::interfaces::TCallDatabaseBinding;
using dupestore::testing::ReadAll;
using dupestore::testing::TTestFolder;

namespace {

const std::string kData = DUPESTORE_TEST_DATA;

class DupestoreModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.Load(std::string(DUPESTORE_MODULE_DIR) + "/Dupestore.dll")) << module_.LastError();
    ASSERT_TRUE(db_.Bind(module_));
  }
  void TearDown() override {
    db_.CLOSEDUPEDATA();
    db_.Clear();
    module_.Free();
  }

  void Open(const std::string& path, const char* dupeType = "PERBANDMODE") {
    uint8_t ok = 0;
    db_.OPENDUPEDATA(path.c_str(), &ok);
    EXPECT_EQ(ok, 1);
    db_.SETDUPETYPE(dupeType);
    db_.SETALLOWEDBANDS(252);
    db_.SETALLOWEDMODES("CW PH RY ");
  }
  bool IsDupe(const char* call, int band, const char* mode) {
    uint8_t dupe = 0;
    db_.STNISDUPEONBANDMODE(1, call, band, mode, &dupe);
    return dupe != 0;
  }
  uint8_t Needs(const char* call, const char* mode) {
    uint8_t needs = 0;
    db_.STNQSONEEDSONMODE(call, mode, &needs);
    return needs;
  }
  std::string Exchange(const char* call, int32_t size = 40) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1, 'x');
    db_.STNEXCHANGEINFO(call, buffer.data(), size);
    return buffer.data();
  }
  int Count(void (TCallDatabaseBinding::*question)(int32_t*)) {
    int32_t count = -99;
    (db_.*question)(&count);
    return count;
  }
  int WorkedCount(int band, const char* mode) {
    int32_t count = -99;
    db_.WORKEDSTNCOUNTONBANDMODE(band, mode, &count);
    return count;
  }
  std::vector<std::string> WorkedCalls() {
    std::vector<std::string> calls;
    for (int i = 0; i < Count(&TCallDatabaseBinding::TOTALWORKEDCALLCOUNT); ++i) {
      char buffer[31];
      db_.WORKEDCALLATINDEX(i, buffer, 30);
      calls.emplace_back(buffer);
    }
    return calls;
  }
  std::vector<std::string> SoundAlike(int radius, const char* target) {
    int32_t count = 0;
    db_.NUMCALLSWITHINRADIUSOFTARGET(radius, target, &count);
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i) {
      char buffer[31];
      db_.CALLWITHINRADIUSATINDEX(i, buffer, 30);
      calls.emplace_back(buffer);
    }
    return calls;
  }
  void MarkLive(const char* call, const char* entry, const char* mode, int band) {
    std::vector<char> text(entry, entry + std::strlen(entry) + 1);
    db_.MARKASWORKEDONBANDMODE(1, call, text.data(), mode, band);
  }
  void Replay(const std::string& record) {
    std::vector<char> first(record.begin(), record.end());
    first.push_back('\0');
    std::vector<char> second = first;
    db_.MARKASWORKEDFROMCSV(first.data());
    db_.UPDATEEXCHANGEINFOFROMCSV(second.data());
  }

  TModuleHandle module_;
  TCallDatabaseBinding db_;
};

}  // namespace

TEST_F(DupestoreModuleTest, BindsEveryExportByItsStoredName) {
  EXPECT_EQ(db_.Count(), 20);
  EXPECT_EQ(db_.BoundCount(), 20);
  EXPECT_TRUE(db_.MissingNames().empty());
  int16_t major = 0, minor = -1;
  db_.VERSIONNO(&major, &minor);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
}

TEST_F(DupestoreModuleTest, EnteringLoggingAndClosingAsTheHostDoes) {
  TTestFolder folder;
  Open(folder.Write("calls.dat", ReadAll(kData + "/calls.dat")));
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALSTNSINDUPEDATA), 3);
  EXPECT_EQ(ReadAll(folder.File("DtaOut.dat")), ReadAll(kData + "/DtaOut-expected.dat"));

  // While the call is entered.
  EXPECT_FALSE(IsDupe("W1AW", 20, "CW"));
  EXPECT_EQ(Needs("W1AW", "CW"), 255);
  EXPECT_EQ(Needs("N0NEW", "CW"), 252);
  EXPECT_EQ(Exchange("W1AW"), "");

  // Logged: the dupe question first, then the mark.
  MarkLive("W1AW", "W1AW 5NN CT", "CW", 20);
  EXPECT_TRUE(IsDupe("W1AW", 20, "CW"));
  EXPECT_TRUE(IsDupe("w1aw", 20, "cw"));
  EXPECT_FALSE(IsDupe("W1AW", 20, "PH"));
  EXPECT_FALSE(IsDupe("W1AW", 40, "CW"));
  EXPECT_EQ(Needs("W1AW", "CW"), 255 - 16);
  EXPECT_EQ(Exchange("W1AW"), "5NN CT");
  EXPECT_EQ(Exchange("w1aw", 3), "5NN");
  EXPECT_EQ(Exchange("W1AW", 0), "");
  EXPECT_EQ(Exchange("K1ABC"), "");
  EXPECT_EQ(WorkedCount(20, "CW"), 1);
  EXPECT_EQ(WorkedCount(0, "CW"), -1);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALWORKEDSTNCOUNT), 1);
  EXPECT_EQ(WorkedCalls(), std::vector<std::string>{"W1AW"});

  db_.SETDUPETYPE("PERBAND");
  EXPECT_TRUE(IsDupe("W1AW", 20, "PH"));
  db_.SETDUPETYPE("NO_SUCH_RULE");
  EXPECT_TRUE(IsDupe("W1AW", 20, "PH"));

  MarkLive("K1AW", "K1AW 5NN MA", "CW", 20);
  MarkLive("W1AV", "W1AV 5NN ME", "CW", 20);
  EXPECT_EQ(SoundAlike(4, "W1AW"), (std::vector<std::string>{"W1AW", "W1AV"}));
  EXPECT_EQ(SoundAlike(6, "W1AW"), (std::vector<std::string>{"W1AW", "K1AW", "W1AV"}));
  char buffer[31] = "stale";
  db_.CALLWITHINRADIUSATINDEX(3, buffer, 30);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "stale");
  db_.WORKEDCALLATINDEX(-1, buffer, 30);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "stale");
  db_.WORKEDCALLATINDEX(3, buffer, 30);
  EXPECT_STREQ(buffer, "");

  db_.CLEARDUPES();
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALSTNSINDUPEDATA), 5);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALWORKEDCALLCOUNT), 3);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALWORKEDSTNCOUNT), 0);
  EXPECT_FALSE(IsDupe("W1AW", 20, "CW"));

  db_.CLOSEDUPEDATA();
  EXPECT_TRUE(folder.Exists("DupeData.dat"));
  EXPECT_NE(ReadAll(folder.File("ExchData.dat")).find("  Station call: K1AW\r\n"), std::string::npos);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALWORKEDCALLCOUNT), 0);
}

TEST_F(DupestoreModuleTest, ADupeQuestionBeforeOpeningSaysSoAndLeavesTheAnswer) {
  TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
  uint8_t dupe = 7;
  db_.STNISDUPEONBANDMODE(1, "W1AW", 20, "CW", &dupe);
  EXPECT_EQ(dupe, 7);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"TheDupeData is null"});
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALWORKEDCALLCOUNT), 0);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALSTNSINDUPEDATA), 0);
  EXPECT_EQ(Needs("W1AW", "CW"), 0);
  EXPECT_EQ(Exchange("W1AW"), "");
  MarkLive("W1AW", "W1AW 5NN", "CW", 20);
  EXPECT_EQ(messages.Count(), 1u);
}

TEST_F(DupestoreModuleTest, OpeningAgainWritesTheFilesOfTheOpenDatabase) {
  TTestFolder first, second;
  Open(first.Write("calls.dat", ReadAll(kData + "/calls.dat")));
  MarkLive("W1AW", "W1AW 5NN CT", "CW", 20);
  Open(second.Write("calls.dat", ""));
  EXPECT_NE(ReadAll(first.File("DupeData.dat")).find("BandsWorkedOnCW: 16"), std::string::npos);
  EXPECT_NE(ReadAll(first.File("ExchData.dat")).find("Exchange Info: 5NN CT"), std::string::npos);
  EXPECT_EQ(Count(&TCallDatabaseBinding::TOTALSTNSINDUPEDATA), 0);
  EXPECT_FALSE(IsDupe("W1AW", 20, "CW"));
}

// Every answer a host can ask for, for a set of calls: what the operator sees while entering.
struct TAnswers {
  std::vector<uint8_t> loggedDupeFlags;
  std::map<std::string, std::string> answers;
  bool operator==(const TAnswers&) const = default;
};

namespace {

struct TQso {
  const char* call;  // the dupe-check call
  const char* entry;
  int band;
  const char* mode;
};

// The worked-station record the contest module writes for the QSO in the log.
std::string RecordOf(const TQso& q) {
  std::string call = q.call, exchange;
  std::string entry = q.entry;
  size_t pos = 0;
  const std::string base = call.substr(0, call.find('_'));
  while (pos < entry.size()) {
    size_t end = entry.find(' ', pos);
    if (end == std::string::npos) end = entry.size();
    const std::string word = entry.substr(pos, end - pos);
    if (!word.empty() && word != call && word != base) exchange += (exchange.empty() ? "" : " ") + word;
    pos = end + 1;
  }
  return "1," + std::to_string(q.band) + "," + q.mode + "," + call + "," + exchange;
}

const std::vector<TQso> kLog = {
    {"W1AW", "W1AW 5NN CT", 20, "CW"},     {"K1ABC", "K1ABC 5NN MA", 20, "CW"},
    {"W1AW", "W1AW 59 CT", 20, "PH"},      {"N0NEW", "N0NEW 5NN MN", 40, "CW"},
    {"W1AW", "W1AW 5NN CT", 20, "CW"},     {"VE3XYZ/P", "VE3XYZ/P 5NN ON", 80, "CW"},
    {"N0NEW_2", "N0NEW 5NN IA", 40, "CW"}, {"K1ABC", "K1ABC 59 MA", 40, "PH"},
    {"W1AV", "W1AV 5NN ME", 20, "CW"},     {"W1AW", "W1AW 5NN CT", 40, "CW"},
};

}  // namespace

TEST_F(DupestoreModuleTest, ALiveLogAnswersAsTheSameLogReplayedAfterARestart) {
  const std::vector<const char*> probes = {"W1AW", "K1ABC", "N0NEW", "N0NEW_2", "VE3XYZ/P", "W1AV", "AA1A", "w1aw"};
  const auto answers = [&](std::vector<uint8_t> flags) {
    TAnswers a;
    a.loggedDupeFlags = std::move(flags);
    for (const char* call : probes) {
      std::string& text = a.answers[call];
      for (int band : {20, 40, 80})
        for (const char* mode : {"CW", "PH"}) text += IsDupe(call, band, mode) ? "D" : ".";
      for (const char* mode : {"CW", "PH", "RY", "ANY", "SSB"}) text += " " + std::to_string(Needs(call, mode));
      text += " [" + Exchange(call) + "]";
    }
    for (int band : {20, 40, 80})
      for (const char* mode : {"CW", "PH", "ANY"})
        a.answers["count"] += std::to_string(WorkedCount(band, mode)) + " ";
    a.answers["totals"] = std::to_string(Count(&TCallDatabaseBinding::TOTALSTNSINDUPEDATA)) + " " +
                          std::to_string(Count(&TCallDatabaseBinding::TOTALWORKEDSTNCOUNT));
    for (const std::string& call : WorkedCalls()) a.answers["worked"] += call + " ";
    for (const std::string& call : SoundAlike(6, "W1AW")) a.answers["alike"] += call + " ";
    return a;
  };
  for (const char* dupeType : {"PERTEST", "PERMODE", "PERBAND", "PERBANDMODE", "ALLOW_AFTER_ONEQ",
                               "ALLOW_AFTER_TWOQ", "ALLOW_AFTER_THREEQ"}) {
    TTestFolder folder;
    const std::string calls = folder.Write("calls.dat", ReadAll(kData + "/calls.dat"));

    Open(calls, dupeType);
    std::vector<uint8_t> liveFlags;
    for (const TQso& q : kLog) {
      liveFlags.push_back(IsDupe(q.call, q.band, q.mode));
      MarkLive(q.call, q.entry, q.mode, q.band);
    }
    const TAnswers live = answers(liveFlags);
    db_.CLOSEDUPEDATA();

    Open(calls, dupeType);
    db_.CLEARDUPES();
    std::vector<uint8_t> replayFlags;
    for (const TQso& q : kLog) {
      replayFlags.push_back(IsDupe(q.call, q.band, q.mode));
      Replay(RecordOf(q));
    }
    const TAnswers replayed = answers(replayFlags);
    db_.CLOSEDUPEDATA();

    EXPECT_EQ(live.loggedDupeFlags, replayed.loggedDupeFlags) << dupeType;
    for (const auto& [key, text] : live.answers)
      EXPECT_EQ(text, replayed.answers.at(key)) << dupeType << " " << key;
    EXPECT_EQ(live.answers.at("W1AW").substr(0, 6).find('D') != std::string::npos, true) << dupeType;
  }
}
