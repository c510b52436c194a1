// Compares what a built module exports with an interface table: the defined, visible symbols of
// its dynamic symbol table, read from the file itself, against the names it is meant to export.
#pragma once

#include <string>
#include <vector>

namespace tovra::interfaces {

struct TExportReport {
  bool Read = false;                  // the file could be read as a shared object
  std::string Error;                  // why not
  std::vector<std::string> Exported;  // every exported name (housekeeping symbols of the linker left out)
  std::vector<std::string> Missing;   // required names the module does not export, in the order given
  std::vector<std::string> Extra;     // exported names that are neither interface names nor allowed
  bool Clean() const { return Read && Missing.empty() && Extra.empty(); }
  std::string Describe() const;       // one line per finding, for test failure messages
};

// The defined global and weak symbols of the file's dynamic symbol table with default or protected
// visibility, sorted; false and error set when the file is not a readable ELF shared object.
bool ReadExportedSymbols(const std::string& path, std::vector<std::string>& names, std::string& error);

// interfaceNames: every name the module's interface knows; required: the names this module must
// export; allowed: further names it may export (test controls, for example).
TExportReport CheckModuleExports(const std::string& path, const std::vector<std::string>& interfaceNames,
                                 const std::vector<std::string>& required,
                                 const std::vector<std::string>& allowed = {});

}  // namespace tovra::interfaces
