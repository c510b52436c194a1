// The tables themselves: sizes and orders the hosts rely on, the listed forms and messages, the
// settled signatures, and that C sees the same tables as C++.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/CallDatabaseBinding.h"
#include "interfaces/ContestBinding.h"
#include "interfaces/ContestExports.h"
#include "interfaces/GpsBinding.h"
#include "interfaces/InterfaceCatalog.h"
#include "interfaces/KeyerBinding.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/SpotBinding.h"
#include "interfaces/SummaryBinding.h"

// Pins the export tables as three sides present them: the C++ bindings, the interface catalog and
// the arrays a C compiler expands. The tests build a binding or look up a family, then compare it
// with literal names, sizes and positions or with another side. These functions are the C side,
// and they read arrays expanded from the table macros. A name inserted or moved in a table shows
// up here as a changed count or shifted positions. Signatures are checked by static assertions, so
// a wrong one stops the build rather than failing a test.
extern "C" int TovraCTableCount(const char* family);
// Indexes the C array without a range check, so the caller must compare TovraCTableCount with its
// own list first.
extern "C" const char* TovraCTableName(const char* family, int index);
// Counts the entries of the parameter list, so an export without parameters gives 1 for its "none"
// entry. The index is a position in the contest host table and is not range checked.
extern "C" int TovraCContestArity(int index);

using namespace tovra::interfaces;

namespace {

// Reads a binding's names by index from a default-constructed object; no module is loaded for it.
// The result keeps the table's order, which the size, prefix and last-name checks depend on.
template <class TBinding>
std::vector<std::string> NamesOf() {
  TBinding binding;
  std::vector<std::string> names;
  for (int i = 0; i < binding.Count(); ++i) names.emplace_back(binding.Name(i));
  return names;
}

}  // namespace

TEST(InterfaceTables, HostTablesHaveTheSizesAndOrdersTheHostsLookUp) {
  struct TCase {
    std::string family;
    std::vector<std::string> names;
    // Written as a literal rather than derived, so that adding or dropping an export has to be
    // confirmed here.
    size_t count;
    std::vector<std::string> prefix;  // the first names, in lookup order
    std::string last;
  };
  // For contest and radio the prefix covers only the first 6 of 157 and 11 of 73 names. The other
  // five families spell out their full list, so there any swap of two names is caught.
  const std::vector<TCase> cases = {
      {"contest", NamesOf<TContestBinding>(), 157,
       {"VERSIONNO", "NUMOPCLASSES", "OPCLASSATINDEX", "NUMMODECLASSES", "MODECLASSATINDEX", "NUMBANDCLASSES"},
       "PERFORMCOUNTYLINESEARCH"},
      {"calldatabase", NamesOf<TCallDatabaseBinding>(), 20,
       {"VERSIONNO", "OPENDUPEDATA", "CLOSEDUPEDATA", "TOTALSTNSINDUPEDATA", "TOTALWORKEDSTNCOUNT",
        "TOTALWORKEDCALLCOUNT", "WORKEDSTNCOUNTONBANDMODE", "NUMCALLSWITHINRADIUSOFTARGET",
        "CALLWITHINRADIUSATINDEX", "WORKEDCALLATINDEX", "STNISDUPEONBANDMODE", "SETDUPETYPE", "SETALLOWEDBANDS",
        "SETALLOWEDMODES", "MARKASWORKEDONBANDMODE", "CLEARDUPES", "MARKASWORKEDFROMCSV",
        "UPDATEEXCHANGEINFOFROMCSV", "STNEXCHANGEINFO", "STNQSONEEDSONMODE"},
       "STNQSONEEDSONMODE"},
      {"radio", NamesOf<TRadioBinding>(), 73,
       {"VERSIONNO", "WEBSITEURL", "PICFILE", "MANUALFILE", "PORTINFO", "STOREVFOMEMORY", "GETNUMVFOMEMORIES",
        "GETVFOMEMORYATINDEX", "CONNECTRADIO", "DISCONNECTRADIO", "CHANGEFREQUENCY"},
       "SHOWANTCONTROLLERCONFIG"},
      {"keyer", NamesOf<TKeyerBinding>(), 28,
       {"VERSIONNO", "WEBSITEURL", "PICFILE", "MANUALFILE", "PORTINFO", "CONNECTKEYER", "DISCONNECTKEYER",
        "CHANGESPEED", "GETSPEED", "NUMSPEEDS", "SPEEDATINDEX", "CHANGEWEIGHT", "NUMWEIGHTS", "WEIGHTATINDEX",
        "SHOWABOUT", "SHOWMORECONTROLS", "SENDMSG", "APPENDCHARTOBUFFER", "SENDAUTOREPEATMSG",
        "STOPAUTOREPEATMSG", "STOPMSG", "SETKEYERDIRECTORY", "SUPPORTSTUNE", "SUPPORTSAUTOREPEATMSG",
        "SUPPORTSAPPENDCHAR", "PORTCONNECTSTOKEYER", "ISSUETUNE", "SETTUNESECS"},
       "SETTUNESECS"},
      {"spot", NamesOf<TSpotBinding>(), 18,
       {"VERSIONNO", "WEBSITEURL", "PORTINFO", "CONNECTSPOTS", "DISCONNECTSPOTS", "GETLONGSPOTASCSV",
        "GETSHORTSPOTASCSV", "SHOWABOUT", "ADDSPOT", "ADDTIMESTAMPEDSPOT", "NUMSPOTSONBAND",
        "SPOTDATAATINDEXTHISBAND", "ALLSPOTDATAATINDEXTHISBAND", "SETSPOTSORTINGMETHOD", "SETSPOTFILTERPARMS",
        "WRITESPOTDATATORESTARTFILE", "WRITESPOTDATATOFILE", "LOADSPOTDATAFROMFILE"},
       "LOADSPOTDATAFROMFILE"},
      {"gps", NamesOf<TGpsBinding>(), 24,
       {"VERSIONNO", "WEBSITEURL", "PORTINFO", "CONNECTGPS", "DISCONNECTGPS", "GETISREADY", "RESETGPS",
        "FORCERMCSTATUS", "SHOWABOUT", "SHOWMORE", "GETSATSINVIEW", "GETGPSGMTDATE", "GETGPSTIME",
        "GETGPSLATITUDE", "GETGPSLONGITUDE", "GETGPSSPEEDKNOTS", "GETGPSBEARING", "REQUESTIMMEDIATEUPDATE",
        "SETTIMEBETWEENUPDATES", "SETTIMEBETWEENUPDATESINAR", "GETTIMEBETWEENUPDATES",
        "GETTIMEBETWEENUPDATESINAR", "SETSTATUSOFRAWDATA", "SETSTATUSOFPASSTHRU"},
       "SETSTATUSOFPASSTHRU"},
      {"summary", NamesOf<TSummaryBinding>(), 3, {"VERSIONNO", "OPENTALLET", "CLOSETALLET"}, "CLOSETALLET"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.family);
    // Must be an ASSERT: the next lines step prefix.size() places into names and call back(),
    // which is undefined on a list that is too short or empty.
    ASSERT_EQ(c.names.size(), c.count);
    EXPECT_EQ(std::vector<std::string>(c.names.begin(), c.names.begin() + c.prefix.size()), c.prefix);
    EXPECT_EQ(c.names.back(), c.last);
    // The catalog has to give the same names in the same order as the binding, not merely the same
    // set.
    EXPECT_EQ(FindInterface(c.family)->HostNames, c.names);
  }
}

// Checks positions deep in the table, which the prefix check above does not reach.
TEST(InterfaceTables, ContestFamiliesKeepTheMissingListOrder) {
  // The first name of each family of the contest host list, in the order the list shows them.
  const std::vector<std::string> anchors = {
      "VERSIONNO", "NUMOPCLASSES", "NUMBANDS", "NUMLOGITEMS", "NUMCONTESTSESSIONS", "NUMFULLLOGITEMS",
      "NUMCONTESTMENUITEMS", "GETMULTWORKEDATINDEX", "NUMMSGSYMBOLS", "PARSESTRTOCHECKATINDEX",
      "SETRESTARTFILENAME", "DLLSUPPORTSADIF", "NUMMULTGROUPS", "LOGVIEWTORESTARTLINE", "SETRADIOLOGPARMS",
      "LOGQSO", "GETMULTCOUNTONBANDMODE", "GETNEXTCTYCROSSING", "ADDQSOPOINTS", "SHOWABOUT", "SETCROSSINGREFPOS"};
  // Entry i belongs to anchors[i], so both lists must grow together. The gaps give the family
  // sizes: NUMOPCLASSES at 1 and NUMBANDS at 11 leave ten names for the first of them. A name
  // inserted at position 5 would move every anchor from NUMBANDS on by one.
  const std::vector<int> expectedPositions = {0, 1, 11, 18, 21, 29, 32, 35, 37, 40, 43, 51, 53, 65, 67,
                                              89, 97, 112, 133, 135, 140};
  TContestBinding binding;
  for (size_t i = 0; i < anchors.size(); ++i) EXPECT_EQ(binding.IndexOf(anchors[i]), expectedPositions[i]) << anchors[i];
}

TEST(InterfaceTables, NoNameTwiceInAnInterface) {
  for (const TInterfaceNames& family : InterfaceCatalog()) {
    const std::vector<std::string> all = family.AllNames();
    // A set drops repeats, so its size falls below the vector's as soon as one name occurs twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << family.Family;
  }
}

TEST(InterfaceTables, CSeesTheSameTablesAsCxx) {
  struct TCase {
    // Must be one of the spellings the C lookup expects, since it picks the table from a few
    // characters only. "contest" and "contestmodule" are told apart by the string end at index 7.
    const char* cFamily;
    std::vector<std::string> names;
  };
  const std::vector<TCase> cases = {
      {"contest", FindInterface("contest")->HostNames},     {"contestmodule", FindInterface("contest")->ModuleNames},
      {"calldatabase", FindInterface("calldatabase")->HostNames}, {"radio", FindInterface("radio")->HostNames},
      {"radiomodule", FindInterface("radio")->ModuleNames}, {"keyer", FindInterface("keyer")->HostNames},
      {"spot", FindInterface("spot")->HostNames},           {"gps", FindInterface("gps")->HostNames},
      {"summary", FindInterface("summary")->HostNames},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.cFamily);
    // Must hold before the loop, because TovraCTableName would read past the C array if the C++
    // list were longer. The closing 0 of the C array is not counted.
    ASSERT_EQ(TovraCTableCount(c.cFamily), static_cast<int>(c.names.size()));
    // The right side is a std::string, so this compares the text and not the pointers.
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(TovraCTableName(c.cFamily, static_cast<int>(i)), c.names[i]);
  }
}

TEST(InterfaceTables, ContestArgumentCountsAsSettled) {
  struct TCase {
    int index;
    int parameters;
  };
  // GETDISTANCETONEXTCTY has three char pointers, an int32_t and an int32_t pointer, which the C
  // macro adds up as 0+1+1+1+1+1 = 5.
  const std::vector<TCase> cases = {
      {TContestBinding::kLOGQSO, 11},          {TContestBinding::kSETQSOPTSADDERS, 13},
      {TContestBinding::kGETDISTANCETONEXTCTY, 5}, {TContestBinding::kGETPREVIEWSESSIONATINDEX, 6},
      {TContestBinding::kGETSESSIONATINDEX, 5},    {TContestBinding::kPROCESSMENUITEM, 7},
      {TContestBinding::kGETMULTICOUNTYLOCATION, 6}, {TContestBinding::kCLOSECONTESTDATA, 1 /* "none" */},
  };
  // The binding's constants index the C array and kNames alike, which works only while both follow
  // the order of the same table.
  for (const TCase& c : cases) EXPECT_EQ(TovraCContestArity(c.index), c.parameters) << TContestBinding::kNames[c.index];
}

// The module-side declarations carry the settled forms.
static_assert(std::is_same_v<decltype(&::GETCTYABBREVNAMEFROMFULL), void (*)(char*, char*, int32_t)>);
// The type comparison is exact, so declaring the parameter as double would fail to compile here.
static_assert(std::is_same_v<decltype(&::SETPLANARMODELTHRESHOLD), void (*)(float)>);
static_assert(std::is_same_v<decltype(&::SETWPTRACKINGONPATH), void (*)(int32_t, float)>);
static_assert(std::is_same_v<decltype(&::GETDISTANCETONEXTCTY), void (*)(char*, char*, char*, int32_t, int32_t*)>);
// Both handles travel as 32-bit integers, not as pointers.
static_assert(std::is_same_v<decltype(&::SETCONTESTDLLEVENTHANDLES), void (*)(int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&::SETRECORDVERTEXLOADACTIVITY), void (*)(uint8_t)>);
static_assert(std::is_same_v<decltype(&::GETNEXTSERIALNUMBER), void (*)(uint8_t, char*, int32_t*)>);
// Both parameters point to 16-bit integers; a caller that passed the address of a wider variable
// would have only part of it written.
static_assert(std::is_same_v<decltype(&::VERSIONNO), void (*)(int16_t*, int16_t*)>);
static_assert(std::is_same_v<decltype(&::SETSPOTFILTERPARMS), void (*)(int32_t, int32_t, int32_t, char*, char*, char*)>);

// ListedAs gives the name shown for an export, which can differ from the export itself;
// MissingMessage gives the text for an absent one, empty where the table has none.
TEST(InterfaceTables, ListedFormsAndMissingMessages) {
  TContestBinding contest;
  // The listed form drops the leading PARSE of the export name, whereas FORMDUPECHECKCALL below is
  // listed unchanged.
  EXPECT_STREQ(contest.ListedAs(TContestBinding::kPARSESTRTOCHECKATINDEX), "STRTOCHECKATINDEX");
  EXPECT_STREQ(contest.ListedAs(TContestBinding::kPARSESTRTODUPECHECKCALL), "STRTODUPECHECKCALL");
  EXPECT_STREQ(contest.ListedAs(TContestBinding::kFORMDUPECHECKCALL), "FORMDUPECHECKCALL");
  // No contest export has a message of its own, so the loop covers the full table.
  for (int i = 0; i < contest.Count(); ++i) EXPECT_STREQ(contest.MissingMessage(i), "") << contest.Name(i);

  TCallDatabaseBinding callDb;
  // The text spells the function differently from the export STNQSONEEDSONMODE. It is compared
  // literally, so bringing the two in line would fail here.
  EXPECT_STREQ(callDb.MissingMessage(TCallDatabaseBinding::kSTNQSONEEDSONMODE),
               "Function: StnQSOBandNeedsOnMode missing in DLL");
  EXPECT_STREQ(callDb.MissingMessage(TCallDatabaseBinding::kOPENDUPEDATA), "");
  TGpsBinding gps;
  // The leading space is part of the expected text.
  EXPECT_STREQ(gps.MissingMessage(TGpsBinding::kREQUESTIMMEDIATEUPDATE), " RequestImmediateUpdate function is not available");
  EXPECT_STREQ(gps.MissingMessage(TGpsBinding::kSETTIMEBETWEENUPDATESINAR), "");
}
