// A Cabrillo header held against the tables of the Cabrillo 3 format (cabrillo3_tables.txt beside
// this file): which tags exist, which values each category tag takes, the contest names the sponsors
// publish. The tables are the format's, not the writer's, so that a header the writer gets wrong
// shows as a fault here.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct TCabrillo3Tables {
  std::set<std::string> Tags;
  std::map<std::string, std::set<std::string>> Values;  // "CATEGORY-BAND" -> {"ALL", "160M", ...}
  bool Load(const std::string& file);
};

// The tables file of the source tree (TOVRA_SOURCE_DIR).
std::string Cabrillo3TablesFile();

// Each fault of the header lines, as "CATEGORY-BAND: 10 is no value of CATEGORY-BAND"; none for a header
// whose every line the tables allow. QSO lines and the lines after them are not looked at.
std::vector<std::string> Cabrillo3HeaderFaults(const std::vector<std::string>& lines, const TCabrillo3Tables& tables);
