// Settings on a full disk: the running window over the demo party on a small file system of its own (a
// tmpfs mounted in a mount namespace of this test program, made before any thread runs), filled up
// while the contest runs. A setting changed then cannot be saved: a box names the restart file and
// that the change is not saved, once while the program runs and again as it closes; the log, which
// holds every QSO, is named by no box, and no file is left half written or replaced by less.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/tests/DemoPartyWindow.h"

namespace {

// The small disk's folder under /tmp, or why there is none.
struct TSmallDisk {
  std::string Name, Why;
};

const TSmallDisk& SmallDisk() {
  static const TSmallDisk disk = [] {
    TSmallDisk made;
    std::string folder = "/tmp/tovra-small-disk_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return TSmallDisk{"", "no folder for it"};
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tovra-test", folder.c_str(), "tmpfs", 0, "size=64m") != 0) {
      made.Why = std::string("no small file system can be mounted here (") + std::strerror(errno) + ")";
      rmdir(folder.c_str());
      return made;
    }
    made.Name = std::filesystem::path(folder).filename().string();
    static const std::string mounted = folder;
    std::atexit([] {
      umount2(mounted.c_str(), MNT_DETACH);
      rmdir(mounted.c_str());
    });
    return made;
  }();
  return disk;
}
// Before main: a mount namespace can be had only while the program has one thread.
const bool g_smallDiskMade = !SmallDisk().Name.empty();

// Fills the disk of the folder to the last byte.
void FillDisk(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(1 << 16, 'x');
  for (size_t size = block.size(); size > 0;) {
    if (write(fd, block.data(), size) < 0) {
      ASSERT_EQ(errno, ENOSPC);
      size /= 2;
    }
  }
  close(fd);
}

class SettingsFullDiskTest : public DemoPartyWindowTest {
 public:
  SettingsFullDiskTest() : DemoPartyWindowTest(SmallDisk().Name.empty() ? "settingsfulldisk" : SmallDisk().Name + "/party") {}

 protected:
  void SetUp() override {
    if (!g_smallDiskMade) GTEST_SKIP() << SmallDisk().Why;
    DemoPartyWindowTest::SetUp();
  }
};

TEST_F(SettingsFullDiskTest, ASettingNotSavedIsNamedAndTheLogIsNot) {
  for (const char* entry : {"K3AAA 599 KEN", "K3BBB 599 NCC"}) {
    window_->ebLeftQSOEntry->setText(entry);
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << entry;
  }
  window_->SaveChangedSettings();
  ASSERT_TRUE(tovra::logging::WaitForLogSync());
  const std::string restartFile = core_->Files().RestartFile, logFile = core_->GetLogViewFileName();
  const std::string restartBefore = Read("TovraClient.rst"), logBefore = Read(logFile.substr(home_.size() + 1));
  ASSERT_EQ(Path("TovraClient.rst"), restartFile);
  ASSERT_NE(logBefore.find("K3BBB"), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(FillDisk(home_));
  core_->Backup.MinutesBetween = 7;  // a setting of the main restart file
  // The once-a-second save hands the file to the background writer; the next one hears how it ended.
  window_->SaveChangedSettings();
  const std::string notice = "The file " + restartFile + " (no room on the disk) could not be written: the change in it is not saved.";
  messages_.ExpectMessage(notice);
  window_->SaveChangedSettings();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{notice});
  // Named once while it stays unsaved.
  window_->SaveChangedSettings();
  EXPECT_EQ(messages_.Count(), 1u);

  // Closing names every file it could not write, the restart file among them, and never the log.
  messages_.ExpectMessage("These files could not be written, so the changes in them are not saved:", mrOk, 1, true);
  CloseCoreAndWindow(core_, window_);
  ASSERT_EQ(messages_.Count(), 2u) << messages_.LastText();
  const std::string closing = messages_.LastText();
  EXPECT_NE(closing.find("\n" + restartFile + " (no room on the disk)"), std::string::npos) << closing;
  EXPECT_EQ(closing.find(logFile), std::string::npos) << closing;
  std::istringstream named(closing.substr(closing.find('\n') + 1));
  for (std::string line; std::getline(named, line);)
    EXPECT_TRUE(line.size() > 21 && line.compare(line.size() - 21, 21, "(no room on the disk)") == 0) << line;

  EXPECT_EQ(Read("TovraClient.rst"), restartBefore) << "the restart file is whole, as last saved";
  EXPECT_EQ(Read(logFile.substr(home_.size() + 1)), logBefore) << "the log holds every QSO";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
