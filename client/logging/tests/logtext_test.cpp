// The log files' appends: a line is in the file when the append returns, its flush to the disk runs
// on the flushing thread, and a forked child (a second program run of the benchmarks and tools)
// appends and waits for its own flushes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/logging/LogText.h"
#include "platform/core/Files.h"

using namespace tovra::logging;

namespace {

class LogTextTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "logtext_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::vector<std::string> LinesOf(const std::string& path) const {
    std::vector<std::string> lines;
    ReadLines(path, lines);
    return lines;
  }

  std::string folder_;
};

// The passes over a long log read it line by line through a buffer, and the whole-file reading gives
// the same lines: also where a line runs across the buffer's end or past its size.
TEST_F(LogTextTest, LinesHandedOneByOneAreTheLinesReadWhole) {
  const std::string across(65536 - 10, 'A');
  const std::string longer(150000, 'B');
  const std::string nul("nul\0inside", 10);
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"QSO:1A Left\r\nQSO:2A Right\r\n", {"QSO:1A Left", "QSO:2A Right"}},
      {"one\ntwo\n\nthree", {"one", "two", "", "three"}},  // an empty line, no line end at the close
      {"cr only\r", {"cr only"}},                          // the last line is its CR alone
      {nul + "\nx\r\r\n", {nul, "x"}},                      // a NUL stays, every CR at a line's end goes
      {across + "\r\nQSO:after the buffer's end\n" + longer + "\n" + longer,
       {across, "QSO:after the buffer's end", longer, longer}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string path = folder_ + "/lines.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    std::vector<std::string> handed;
    EXPECT_TRUE(ForEachLine(path, [&](std::string_view line) { handed.emplace_back(line); }));
    EXPECT_EQ(handed, c.lines);
    EXPECT_EQ(LinesOf(path), c.lines);
  }
  EXPECT_FALSE(ForEachLine(folder_ + "/missing.txt", [](std::string_view) { ADD_FAILURE(); }));
  EXPECT_FALSE(ForEachLine(folder_, [](std::string_view) { ADD_FAILURE(); }));
  std::vector<std::string> lines{"left over"};
  EXPECT_FALSE(ReadLines(folder_, lines));
  EXPECT_TRUE(lines.empty());
}

TEST_F(LogTextTest, EveryAppendedLineIsInTheFileOnReturnAndReachesTheDisk) {
  const std::string log = folder_ + "/TovraClientLogView.log", queue = folder_ + "/TovraMsgForSvrRecon.log";
  for (int i = 0; i < 200; ++i) {
    const std::string line = "QSO:" + std::to_string(i + 1) + "A Left 14025 CW";
    ASSERT_TRUE(AppendLineDurable(log, line));
    ASSERT_TRUE(AppendLineDurable(queue, ";RECON:" + line));
    // Readable at once, before any flush has finished.
    ASSERT_EQ(LinesOf(log).size(), static_cast<size_t>(i + 1));
    ASSERT_EQ(LinesOf(log).back(), line);
  }
  ASSERT_TRUE(AppendLinesDurable(log, {"QSO:201A", "QSO:202A"}));
  EXPECT_TRUE(WaitForLogSync());
  EXPECT_EQ(LinesOf(log).size(), 202u);
  EXPECT_EQ(LinesOf(queue).size(), 200u);
  // A file removed before its flush ran had nothing left to flush: no failure.
  ASSERT_TRUE(AppendLineDurable(folder_ + "/gone.log", "QSO:1A"));
  std::filesystem::remove(folder_ + "/gone.log");
  EXPECT_TRUE(WaitForLogSync());
  EXPECT_TRUE(AppendLineDurable(log, "QSO:203A"));
}

// A settings file saved in the background and then written at once (the close's last save after a
// periodic one) holds the later text; a background save that failed is forgotten as written, so that
// the next save writes the file again; a file removed or renamed after a save stays so.
TEST_F(LogTextTest, ASettingsFileSavedInTheBackgroundTakesTheLaterWriteAndRetriesAFailure) {
  const std::string rst = folder_ + "/TovraClient.rst";
  std::optional<std::string> written;
  RecallWrittenText(rst, written);
  EXPECT_EQ(written, std::string());  // no file yet: nothing written
  for (int i = 0; i < 20; ++i) {
    const std::string periodic = "QSO_NUMBER=" + std::to_string(i) + "\r\n" + std::string(4096, 'p');
    const std::string closing = "QSO_NUMBER=" + std::to_string(i) + "\r\n";
    SaveTextInBackground(rst, periodic, written);
    EXPECT_EQ(written, periodic);
    ASSERT_TRUE(WriteFileAtomic(rst, closing));
    ASSERT_TRUE(WaitForLogSync());
    std::string onDisk;
    ASSERT_TRUE(ReadFileText(rst, onDisk));
    ASSERT_EQ(onDisk, closing) << "round " << i;
  }

  // A file removed or renamed after a background save stays removed: the save lands first.
  for (int i = 0; i < 10; ++i) {
    SaveTextInBackground(rst, "QSO_NUMBER=" + std::to_string(i) + "\r\n", written);
    ASSERT_TRUE(RenameFileTo(rst, rst + ".invalid"));
    ASSERT_TRUE(WaitForLogSync());
    ASSERT_FALSE(std::filesystem::exists(rst)) << "round " << i;
    ASSERT_TRUE(RenameFileTo(rst + ".invalid", rst));
    SaveTextInBackground(rst, "QSO_NUMBER=" + std::to_string(i) + "\r\n", written);
    ASSERT_TRUE(DeleteFileAt(rst));
    ASSERT_TRUE(WaitForLogSync());
    ASSERT_FALSE(std::filesystem::exists(rst)) << "round " << i;
    ASSERT_TRUE(WriteFileAtomic(rst, "QSO_NUMBER=0\r\n"));
  }

  const std::string lost = folder_ + "/gone/TovraRadio.rst";
  std::optional<std::string> radio;
  SaveTextInBackground(lost, "LEFT_RADIO_FREQUENCY=14025000\r\n", radio);
  RecallWrittenText(lost, radio);
  EXPECT_EQ(radio, std::string()) << "the failed save still counts as written";
  std::filesystem::create_directory(folder_ + "/gone");
  SaveTextInBackground(lost, "LEFT_RADIO_FREQUENCY=14025000\r\n", radio);
  RecallWrittenText(lost, radio);
  std::string onDisk;
  EXPECT_TRUE(ReadFileText(lost, onDisk));
  EXPECT_EQ(onDisk, "LEFT_RADIO_FREQUENCY=14025000\r\n");
  EXPECT_EQ(radio, onDisk);
}

// Changes made on the log files' thread take the file as the work queued before them leaves it: a
// change after a replacement changes the new text, in their order, each follow-up file comes after
// its file is in place and never after a failure, and a file gone is not made again from nothing.
TEST_F(LogTextTest, ChangesInTheBackgroundFollowTheWorkQueuedBeforeThem) {
  const std::string log = folder_ + "/TovraClientLogView.log", mark = folder_ + "/TovraClientRevLog.shown";
  ASSERT_TRUE(WriteFileAtomic(log, "A\n"));
  // The thread held in the replacement until the changes are queued behind it.
  std::mutex hold;
  hold.lock();
  SetRewriteFaultForTests([&](TRewriteStage stage) {
    if (stage == TRewriteStage::InBackground) std::lock_guard<std::mutex> wait(hold);
    return true;
  });
  const auto append = [](const char* line) { return [line](std::string& text) { text += line; }; };
  ASSERT_TRUE(ReplaceFileInBackground(log, "C\n", {mark, "1"}));
  ASSERT_TRUE(ChangeFileInBackground(log, append("D\n"), {mark, "2"}));
  ASSERT_TRUE(ChangeFileInBackground(log, append("E\n"), {mark, "3"}));
  hold.unlock();
  EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"C", "D", "E"}));
  ASSERT_TRUE(WaitForLogSync());
  std::string shown;
  EXPECT_TRUE(ReadFileText(mark, shown));
  EXPECT_EQ(shown, "3");

  SetRewriteFaultForTests([](TRewriteStage stage) { return stage != TRewriteStage::InBackground; });
  ASSERT_TRUE(ChangeFileInBackground(log, append("F\n"), {mark, "4"}));
  EXPECT_FALSE(WaitForReplacement(log));
  SetRewriteFaultForTests({});
  EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"C", "D", "E"}));
  EXPECT_TRUE(ReadFileText(mark, shown));
  EXPECT_EQ(shown, "3") << "the mark of a change that failed";

  ASSERT_TRUE(DeleteFileAt(log));
  ASSERT_TRUE(ChangeFileInBackground(log, append("G\n"), {mark, "5"}));
  EXPECT_FALSE(WaitForReplacement(log));
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(LogTextTest, AForkedChildAppendsAndWaitsForItsOwnFlushes) {
  const std::string log = folder_ + "/TovraClientLogView.log";
  ASSERT_TRUE(AppendLineDurable(log, "QSO:1A"));  // the parent's flushing thread runs
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(30);  // a child that hangs ends by the signal, which fails the test
    const bool ok = AppendLineDurable(log, "QSO:2A") && WaitForLogSync();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child did not end by itself";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(AppendLineDurable(log, "QSO:3A"));
  EXPECT_TRUE(WaitForLogSync());
  EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"QSO:1A", "QSO:2A", "QSO:3A"}));
}

}  // namespace
