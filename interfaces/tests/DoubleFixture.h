// Shared set-up of the tests that load the doubles: a private folder with the journal and answers
// files the doubles use, and loading a double by its stored ".dll" name through the loader.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interfaces/tests/DoubleFiles.h"

#include "interfaces/tests/Loader.h"

class DoubleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tovra-interfaces-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    journal_ = (folder_ / "journal.txt").string();
    answers_ = (folder_ / "answers.txt").string();
    setenv("TOVRA_STUB_JOURNAL", journal_.c_str(), 1);
    setenv("TOVRA_STUB_ANSWERS", answers_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TOVRA_STUB_JOURNAL");
    unsetenv("TOVRA_STUB_ANSWERS");
    std::filesystem::remove_all(folder_);
  }

  // Loads <double>.dll from the doubles folder the way a host loads a stored module name.
  static void LoadDouble(TModuleHandle& module, const std::string& name) {
    ASSERT_TRUE(module.Load(std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".dll")) << name << ": " << module.LastError();
  }

  void WriteAnswers(const std::vector<std::string>& lines) const { tovra::doubles::WriteDoubleAnswers(answers_, lines); }
  std::vector<std::string> Journal() const { return tovra::doubles::ReadDoubleJournal(journal_); }

  // True when the eventfd becomes readable within the time-out; reading it resets it.
  static bool WaitSignalled(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1) return false;
    uint64_t value = 0;
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
  }

  std::filesystem::path folder_;
  std::string journal_;
  std::string answers_;
};

// An eventfd that closes itself.
class TTestEvent {
 public:
  TTestEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~TTestEvent() {
    if (fd_ >= 0) close(fd_);
  }
  TTestEvent(const TTestEvent&) = delete;
  TTestEvent& operator=(const TTestEvent&) = delete;
  int32_t Fd() const { return fd_; }

 private:
  int fd_;
};
