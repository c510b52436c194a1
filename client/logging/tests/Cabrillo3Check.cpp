#include "client/logging/tests/Cabrillo3Check.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

bool TCabrillo3Tables::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "TAG") Tags.insert(value);
    else Values[key].insert(value);
  }
  return !Tags.empty();
}

std::string Cabrillo3TablesFile() {
  const char* source = std::getenv("TOVRA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/client/logging/tests/cabrillo3_tables.txt";
}

namespace {

// A contest name by the Cabrillo 3 syntax: A-Z, 0-9 and "-", 1 to 32 characters.
bool ContestNameSyntax(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name)
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-'))
      return false;
  return true;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<std::string> Cabrillo3HeaderFaults(const std::vector<std::string>& lines, const TCabrillo3Tables& tables) {
  std::vector<std::string> faults;
  if (lines.empty() || lines.front() != "START-OF-LOG: 3.0")
    faults.push_back("the first line is not START-OF-LOG: 3.0");
  std::map<std::string, int> seen;
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      faults.push_back("\"" + line + "\" is no TAG: value line");
      continue;
    }
    const std::string tag = line.substr(0, colon);
    if (tag == "QSO" || tag == "X-QSO") break;
    const std::string rest = line.substr(colon + 1);
    if (!rest.empty() && rest[0] != ' ') faults.push_back(line + ": no blank after the colon");
    const std::string value = rest.empty() ? rest : rest.substr(1);
    if (!tables.Tags.count(tag) && tag.rfind("X-", 0) != 0) {
      faults.push_back(tag + " is no Cabrillo 3 tag");
      continue;
    }
    if (tag != "ADDRESS" && tag != "SOAPBOX" && ++seen[tag] > 1) faults.push_back(tag + " is given twice");
    const auto values = tables.Values.find(tag);
    if (tag == "CONTEST") {
      if (!ContestNameSyntax(value)) faults.push_back(line + ": a contest name is A-Z, 0-9 and -, at most 32");
      else if (values == tables.Values.end() || !values->second.count(value))
        faults.push_back(line + ": no sponsor's contest name");
    } else if (tag == "CLAIMED-SCORE") {
      if (!AllDigits(value)) faults.push_back(line + ": the claimed score is no whole number");
    } else if (values != tables.Values.end() && !values->second.count(value)) {
      faults.push_back(line + ": " + value + " is no value of " + tag);
    }
  }
  return faults;
}
