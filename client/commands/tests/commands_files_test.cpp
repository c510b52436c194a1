// The key assignment files: key-assignment lines as written and read, the key list file's
// completion and rows, the work copy, and the command file.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "client/commands/Commandkeytable.h"
#include "client/commands/Keyassignfiles.h"
#include "client/core/tests/installation_fixture.h"

namespace {

class KeyAssignFilesTest : public InstallationTest {
 protected:
  KeyAssignFilesTest() : InstallationTest("commands") {}
};

TEST_F(KeyAssignFilesTest, LinesAreReadByTheirFields) {
  Write("keys.txt",
        "ASSIGN_KEY=F1,<SEND_CQ>,Call CQ\r\n"
        "ASSIGN_KEY=F5,,\r\n"
        "ASSIGN_KEY=F6,,Note\r\n"
        "ASSIGN_KEY=F7,<SEND_SP>,Search, then pounce\r\n"
        "ASSIGN_KEY=F8,<SEND_QRZ>,Who=there\r\n"
        "ASSIGN_KEY=F9\r\n"
        "assign_key=F10,<SEND_CQ>,lower-case tag\r\n"
        "ASSIGN_KEY=,<SEND_CQ>,no key\r\n"
        "// ASSIGN_KEY=F11,<SEND_CQ>,comment\r\n"
        " ASSIGN_KEY=F12,<SEND_CQ>,leading blank\r\n");
  std::vector<TKeyAssignLine> lines;
  ASSERT_TRUE(ReadKeyAssignFile(Path("keys.txt"), lines));
  EXPECT_EQ(lines, (std::vector<TKeyAssignLine>{{"F1", "<SEND_CQ>", "Call CQ"},
                                                {"F5", "", ""},
                                                {"F6", "", "Note"},
                                                {"F7", "<SEND_SP>", "Search"},
                                                {"F8", "<SEND_QRZ>", "Who"},
                                                {"F9", "", ""}}));
  EXPECT_FALSE(ReadKeyAssignFile(Path("missing.txt"), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(FindKeyOfTask(Path("keys.txt"), "<SEND_CQ>"), "F1");
  EXPECT_EQ(FindKeyOfTask(Path("keys.txt"), "<QUICK_MODE_QSY>"), "");
}

TEST_F(KeyAssignFilesTest, WorkCopyIsWrittenWholeAndReadsBack) {
  Write("zzTovraKeyAssigns.dat", "ASSIGN_KEY=F1,<SEND_QRL>,old\nASSIGN_KEY=F2,<SEND_QRU>,old\nASSIGN_KEY=F3,,\n");
  const std::vector<TKeyAssignLine> rows = {{"F1", "<SEND_CQ>", "Call CQ"}, {"F5", "", ""}, {"Alt+F1", "", "Note"}};
  ASSERT_TRUE(WriteKeyAssignFile(Path("zzTovraKeyAssigns.dat"), rows));
  EXPECT_EQ(Read("zzTovraKeyAssigns.dat"), "ASSIGN_KEY=F1,<SEND_CQ>,Call CQ\nASSIGN_KEY=F5,,\nASSIGN_KEY=Alt+F1,,Note\n");
  std::vector<TKeyAssignLine> back;
  ASSERT_TRUE(ReadKeyAssignFile(Path("zzTovraKeyAssigns.dat"), back));
  EXPECT_EQ(back, rows);
}

TEST_F(KeyAssignFilesTest, KeyListIsCompletedOnceAndKeepsItsOtherLines) {
  Write("TovraKeyAssigns.dat",
        "// Keys shown in the dialog\r\n"
        "ASSIGN_KEY=F1,<SEND_CQ>,Call CQ\r\n"
        "assign_key=F2,,\r\n"
        "/ASSIGN_KEY=F3,,\r\n"
        "Some other line\r\n"
        "ASSIGN_KEY=,,\r\n");
  Write("TovraCmdMsg.dat",
        "MSG,CQ,F1,CQ TEST\n"
        "CMD,F1,<SEND_CQ>\n"
        "CMD,F4,<SEND_SP>\n"
        "CMD,f2,\n"
        "CMD,F3\n"
        "CMD,F4,\n"
        "CMD,,<SEND_QRZ>\n"
        "CMDX,PageUp,\n");
  std::vector<std::string> keys;
  ASSERT_EQ(BuildKeyListRows(Path("TovraKeyAssigns.dat"), Path("TovraCmdMsg.dat"), keys), TKeyListResult::Ok);
  EXPECT_EQ(keys, (std::vector<std::string>{"F1", "F2", "F4", "F3", "PageUp"}));
  EXPECT_EQ(Read("TovraKeyAssigns.dat"),
            "// Keys shown in the dialog\n"
            "ASSIGN_KEY=F1,<SEND_CQ>,Call CQ\n"
            "assign_key=F2,,\n"
            "/ASSIGN_KEY=F3,,\n"
            "Some other line\n"
            "ASSIGN_KEY=,,\n"
            "ASSIGN_KEY=F4,,\n"
            "ASSIGN_KEY=F3,,\n"
            "ASSIGN_KEY=PageUp,,\n");

  // A second creation finds every key and changes nothing.
  ASSERT_EQ(BuildKeyListRows(Path("TovraKeyAssigns.dat"), Path("TovraCmdMsg.dat"), keys), TKeyListResult::Ok);
  EXPECT_EQ(keys, (std::vector<std::string>{"F1", "F2", "F4", "F3", "PageUp"}));
  EXPECT_EQ(Lines("TovraKeyAssigns.dat").size(), 9u);
}

TEST_F(KeyAssignFilesTest, UnreadableFilesGiveNoRowsAndWriteNothing) {
  std::vector<std::string> keys = {"stale"};
  Write("TovraCmdMsg.dat", "CMD,F1,\n");
  EXPECT_EQ(BuildKeyListRows(Path("TovraKeyAssigns.dat"), Path("TovraCmdMsg.dat"), keys),
            TKeyListResult::KeyListUnreadable);
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(Exists("TovraKeyAssigns.dat"));

  Write("TovraKeyAssigns.dat", "ASSIGN_KEY=F1,,\r\n");
  EXPECT_EQ(BuildKeyListRows(Path("TovraKeyAssigns.dat"), Path("NoCmdMsg.dat"), keys),
            TKeyListResult::CommandLinesUnreadable);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Read("TovraKeyAssigns.dat"), "ASSIGN_KEY=F1,,\r\n");
}

TEST_F(KeyAssignFilesTest, CommandFileOffersSortedTasksWithDescriptions) {
  Write("TovraCommands.dat",
        "<SEND_SP>=Send the SP message\r\n"
        "<send_cq>=Send the CQ message\r\n"
        "=No task\r\n"
        "<ACCESS_LOGS>=Show the log=and more\r\n");
  TCommandFile commands;
  ASSERT_TRUE(commands.Load(Path("TovraCommands.dat")));
  EXPECT_EQ(commands.TaskNames(), (std::vector<std::string>{"", "<ACCESS_LOGS>", "<send_cq>", "<SEND_SP>"}));
  EXPECT_EQ(commands.Description("<SEND_CQ>"), "Send the CQ message");
  EXPECT_EQ(commands.Description("<access_logs>"), "Show the log=and more");
  EXPECT_EQ(commands.Description(""), "No task");
  EXPECT_EQ(commands.Description("<SEND_QRZ>"), "");
  EXPECT_FALSE(commands.Load(Path("missing.dat")));
  EXPECT_TRUE(commands.TaskNames().empty());
}

TEST(DeliveredKeyFiles, NameEveryCommandAndOnlyAssignableKeys) {
  // The task that sorts first leaves a key without a task, so it must be the empty one.
  TCommandFile commands;
  ASSERT_TRUE(commands.Load(TOVRA_DEMO_DIR "/TovraCommands.dat"));
  const std::vector<std::string> tasks = commands.TaskNames();
  ASSERT_FALSE(tasks.empty());
  EXPECT_EQ(tasks.front(), "");
  std::vector<int> named(CommandSlotCount);
  for (const std::string& task : tasks) {
    // The county-line dialog's "End QSOs" task is offered too; the main window runs nothing for it.
    if (task == "<END_MULTI_COUNTY_QSO>") continue;
    const int slot = CommandSlotOfToken(task);
    ASSERT_GE(slot, 0) << task;
    ++named[static_cast<size_t>(slot)];
    // A description is read back up to its first "," or "=".
    EXPECT_EQ(commands.Description(task).find_first_of(",="), std::string::npos) << task;
  }
  for (int slot = 0; slot < CommandSlotCount; ++slot) {
    if (slot != kSlotDecrementSpeedByTwo && slot != kSlotIncrementSpeedByTwo) {
      EXPECT_EQ(named[static_cast<size_t>(slot)], 1) << CommandTokens[static_cast<size_t>(slot)];
    }
  }

  std::vector<TKeyAssignLine> keys;
  ASSERT_TRUE(ReadKeyAssignFile(TOVRA_DEMO_DIR "/TovraKeyAssigns.dat", keys));
  EXPECT_EQ(keys.size(), 60u);  // every assignable key but Alt+F4 and Alt+F6
  for (const TKeyAssignLine& key : keys) EXPECT_GE(KeySlotOfName(key.Key), 0) << key.Key;

  // The starting work copy and the party's default files: listed keys, listed tasks, one key per task.
  for (const char* file : {"/zzTovraKeyAssigns.dat", "/ContestDefns/DE_QSOParty/DE_Keys_InsideMobile.dat",
                           "/ContestDefns/DE_QSOParty/DE_Keys_InsideFixed.dat",
                           "/ContestDefns/DE_QSOParty/DE_Keys_Outside.dat"}) {
    std::vector<TKeyAssignLine> lines;
    ASSERT_TRUE(ReadKeyAssignFile(std::string(TOVRA_DEMO_DIR) + file, lines)) << file;
    EXPECT_EQ(lines.size(), keys.size()) << file;
    std::vector<std::string> given;
    for (const TKeyAssignLine& line : lines) {
      EXPECT_GE(KeySlotOfName(line.Key), 0) << file << " " << line.Key;
      if (line.Task.empty()) continue;
      EXPECT_NE(std::find(tasks.begin(), tasks.end(), line.Task), tasks.end()) << file << " " << line.Task;
      EXPECT_EQ(std::find(given.begin(), given.end(), line.Task), given.end()) << file << " " << line.Task;
      given.push_back(line.Task);
    }
  }
}

}  // namespace
