// Prints the export names of one module interface, or writes a linker version script that exports
// exactly the chosen names and hides everything else (C++ library instantiations included).
//   tovra_interface_names <family> [--host] [--only A,B] [--omit A,B] [--extra A,B] [--version-script FILE]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/InterfaceCatalog.h"

namespace {

// Selects export names of one interface family and prints them one per line, or writes them as a
// linker version script. The names pass through fixed steps: choose the host or the full list,
// check --only against it, filter, then append the extras. SplitCommas skips empty items, so a
// trailing comma adds no blank name.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Returns the exit code as well, so that main can leave with a single return statement.
int Usage() {
  std::cerr << "usage: tovra_interface_names <family> [--host] [--only A,B] [--omit A,B] [--extra A,B]"
               " [--version-script FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const tovra::interfaces::TInterfaceNames* family = tovra::interfaces::FindInterface(argv[1]);
  if (family == nullptr) {
    std::cerr << "unknown interface family: " << argv[1] << "\n";
    return 2;
  }
  bool hostOnly = false;
  std::vector<std::string> only, omit, extra;
  std::string scriptPath;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--host") {
      hostOnly = true;
    } else if (i + 1 < argc && option == "--only") {
      only = SplitCommas(argv[++i]);
    } else if (i + 1 < argc && option == "--omit") {
      omit = SplitCommas(argv[++i]);
    } else if (i + 1 < argc && option == "--extra") {
      extra = SplitCommas(argv[++i]);
    } else if (i + 1 < argc && option == "--version-script") {
      scriptPath = argv[++i];
    } else {
      // An option that needs a value but stands last on the line ends up here too.
      return Usage();
    }
  }
  const std::vector<std::string> all = hostOnly ? family->HostNames : family->AllNames();
  // Only --only is checked against the table, and with --host a module-only name is refused. A
  // name in --omit that the table lacks simply matches nothing.
  for (const std::string& name : only)
    if (!Contains(all, name)) {
      std::cerr << name << " is not an export of the " << family->Family << " interface\n";
      return 1;
    }
  std::vector<std::string> names;
  // Walks the table rather than --only, so the output has table order: --only B,A prints A first
  // if the table lists A first. An empty --only means no restriction, and --omit wins over --only.
  for (const std::string& name : all)
    if ((only.empty() || Contains(only, name)) && !Contains(omit, name) && !Contains(names, name))
      names.push_back(name);
  // Added after the filter, so --omit does not remove these and they need not belong to the
  // interface.
  names.insert(names.end(), extra.begin(), extra.end());

  if (scriptPath.empty()) {
    for (const std::string& name : names) std::cout << name << "\n";
    return 0;
  }
  std::ostringstream script;
  script << "{\n";
  // With no names the global section is left out altogether, and the script then only hides
  // symbols.
  if (!names.empty()) {
    script << "  global:\n";
    for (const std::string& name : names) script << "    " << name << ";\n";
  }
  script << "  local: *;\n};\n";
  std::ofstream out(scriptPath, std::ios::trunc);
  out << script.str();
  // A path that cannot be opened leaves the stream in a failed state, which gives exit code 1.
  return out ? 0 : 1;
}
