// Checks a built module's exports against its interface table; exit 0 when clean, 1 otherwise.
//   tovra_export_check <family> <module file> [--require A,B | --require-all] [--allow A,B]
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/ExportCheck.h"
#include "interfaces/InterfaceCatalog.h"

namespace {

// Command-line front end to CheckModuleExports: it finds the interface family, gathers the
// required and allowed names from the options, prints the report and turns the result into an exit
// code. SplitCommas feeds the list options and drops empty items, so "A,,B," gives A and B.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

}  // namespace

// Returns 2 for a bad command line or an unknown family, which keeps those cases apart from 1, a
// module that was checked and is not clean.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tovra_export_check <family> <module file> [--require A,B | --require-all] [--allow A,B]\n";
    return 2;
  }
  const tovra::interfaces::TInterfaceNames* family = tovra::interfaces::FindInterface(argv[1]);
  if (family == nullptr) {
    std::cerr << "unknown interface family: " << argv[1] << "\n";
    return 2;
  }
  // Without a require option the required list stays empty, so no name is demanded of the module.
  std::vector<std::string> required, allowed;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--require-all") {
      required = family->AllNames();
    } else if (option == "--require" && i + 1 < argc) {
      // Replaces the list rather than adding to it, so the last require option on the line wins.
      // The ++i consumes the value.
      required = SplitCommas(argv[++i]);
    } else if (option == "--allow" && i + 1 < argc) {
      allowed = SplitCommas(argv[++i]);
    } else {
      // Also reached when --require or --allow comes last with no value after it.
      std::cerr << "unknown option: " << option << "\n";
      return 2;
    }
  }
  const tovra::interfaces::TExportReport report =
      tovra::interfaces::CheckModuleExports(argv[2], family->AllNames(), required, allowed);
  std::cout << argv[2] << ": " << report.Exported.size() << " exports\n" << report.Describe();
  return report.Clean() ? 0 : 1;
}
