// Every module interface by its family name, with the names the host binds (in its order) and the
// further names modules of that family may export. Used by the export check and by the tool that
// writes the linker export lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interfaces/CallDatabaseTable.h"
#include "interfaces/ContestTable.h"
#include "interfaces/GpsTable.h"
#include "interfaces/KeyerTable.h"
#include "interfaces/RadioTable.h"
#include "interfaces/SpotTable.h"
#include "interfaces/SummaryTable.h"

namespace tovra::interfaces {

struct TInterfaceNames {
  std::string Family;
  std::vector<std::string> HostNames;    // bound by the host, in its lookup order
  std::vector<std::string> ModuleNames;  // exported by some modules, not bound by the host
  // Every name a module of the family may export.
  std::vector<std::string> AllNames() const {
    std::vector<std::string> all = HostNames;
    all.insert(all.end(), ModuleNames.begin(), ModuleNames.end());
    return all;
  }
};

#define TV_CATALOG_NAME(NAME, RESULT, PARAMS, NEUTRAL) #NAME,

inline const std::vector<TInterfaceNames>& InterfaceCatalog() {
  static const std::vector<TInterfaceNames> catalog = {
      {"contest", {TOVRA_CONTEST_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_CONTEST_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"calldatabase", {TOVRA_CALLDB_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_CALLDB_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"radio", {TOVRA_RADIO_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_RADIO_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"keyer", {TOVRA_KEYER_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_KEYER_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"spot", {TOVRA_SPOT_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_SPOT_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"gps", {TOVRA_GPS_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_GPS_MODULE_EXPORTS(TV_CATALOG_NAME)}},
      {"summary", {TOVRA_SUMMARY_EXPORTS(TV_CATALOG_NAME)}, {TOVRA_SUMMARY_MODULE_EXPORTS(TV_CATALOG_NAME)}},
  };
  return catalog;
}

#undef TV_CATALOG_NAME

inline const TInterfaceNames* FindInterface(std::string_view family) {
  for (const TInterfaceNames& names : InterfaceCatalog())
    if (names.Family == family) return &names;
  return nullptr;
}

}  // namespace tovra::interfaces
