// A copy of the installation exactly as the build lays it out in bin/, for a test that runs the program
// on it (nothing of bin/ is written), and a file of that copy read back line by line.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// What a copy leaves out of bin/ besides the program itself: a test program that plays the program
// leaves out the modules' build copies beside it as well.
enum class TInstallationCopy { WithBuildCopies, WithoutBuildCopies };

// bin/ (`from`) copied into `to` without the program. The modules are linked rather than copied:
// nothing writes them.
inline void CopyInstallation(const std::string& from, const std::string& to, TInstallationCopy what) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(from))) {
    const fs::path relative = fs::relative(entry.path(), from);
    const bool topLevel = relative.parent_path().empty();
    const bool buildCopy = what == TInstallationCopy::WithoutBuildCopies && relative.extension() == ".so";
    if (topLevel && entry.is_regular_file() && (relative == "TovraClient" || buildCopy)) continue;
    const fs::path target = fs::path(to) / relative;
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.path().extension() == ".so") {
      std::error_code linked;
      fs::create_hard_link(entry.path(), target, linked);
      if (linked) fs::copy_file(entry.path(), target);
    } else {
      fs::copy_file(entry.path(), target);
    }
  }
}

// A file's lines, each without the carriage return of a line that ends in one.
inline std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
