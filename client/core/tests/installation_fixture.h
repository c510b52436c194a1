// A throw-away installation folder that the program takes as its program folder for one test, and the
// file helpers the tests use on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

// The interface doubles keep their journal in <folder>/journal.txt and take their answers from
// <folder>/answers.txt; StopStubFiles takes both away again.
inline void PointStubFilesAt(const std::string& folder) {
  setenv("TOVRA_STUB_JOURNAL", (folder + "/journal.txt").c_str(), 1);
  setenv("TOVRA_STUB_ANSWERS", (folder + "/answers.txt").c_str(), 1);
}
inline void StopStubFiles() {
  unsetenv("TOVRA_STUB_JOURNAL");
  unsetenv("TOVRA_STUB_ANSWERS");
}

class InstallationTest : public testing::Test {
 public:
  // The folder is made as <temporary folder>/<tag>_XXXXXX.
  explicit InstallationTest(std::string tag) : tag_(std::move(tag)) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / (tag_ + "_XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    SetProgramFolderForTests(home_);
  }
  void TearDown() override {
    SetProgramFolderForTests("");
    // The program's writer thread finishes what it has under way (a restart file being replaced) first.
    tovra::logging::WaitForLogSync();
    std::filesystem::remove_all(home_);
  }

  std::string Path(const std::string& relative) const { return home_ + "/" + relative; }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << text;
  }
  // The file as the program left it, once a writer on a thread of its own has finished it.
  std::string Read(const std::string& relative) const {
    AwaitPendingWrite(Path(relative));
    std::ifstream in(Path(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
  std::vector<std::string> Lines(const std::string& relative) const {
    std::vector<std::string> lines;
    std::istringstream in(Read(relative));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string home_;

 private:
  std::string tag_;
};
