// The two files through which a test talks to an interface double: the answers it gives (one
// "EXPORT.argument=value" line each) and the journal of the calls it received (one line per call).
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace tovra::doubles {

inline void WriteDoubleAnswers(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

inline std::vector<std::string> ReadDoubleJournal(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tovra::doubles
