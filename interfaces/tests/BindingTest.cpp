// The host's bindings: binding each double by name through the loader, the bound and missing
// lists, and the neutral answers (with the missing-export messages) of every interface.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "interfaces/CallDatabaseBinding.h"
#include "interfaces/ContestBinding.h"
#include "interfaces/GpsBinding.h"
#include "interfaces/InterfaceCatalog.h"
#include "interfaces/KeyerBinding.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/SpotBinding.h"
#include "interfaces/SummaryBinding.h"
#include "interfaces/tests/DoubleFixture.h"
#include "interfaces/tests/Variants.h"

using namespace tovra::interfaces;

namespace {

// The host names of a family except the given ones, in table order and in their listed forms.
template <class TBinding>
std::vector<std::string> ListedExcept(const std::set<std::string>& present) {
  // No module is needed here: the count and the names are asked of a binding on which Bind was
  // never called, so the expectation comes from the binding itself and not from the double under
  // test.
  TBinding binding;
  std::vector<std::string> names;
  // The set is matched against Name, while the result carries ListedAs, because the two forms can
  // differ: the contest test below expects STRTOCHECKATINDEX in the list and
  // PARSESTRTOCHECKATINDEX not in it.
  for (int i = 0; i < binding.Count(); ++i)
    if (present.count(binding.Name(i)) == 0) names.emplace_back(binding.ListedAs(i));
  return names;
}
// The counterpart of ListedExcept, for doubles that are easier to describe by what they lack. The
// result follows the binding's index order, not the alphabetical order of the set, so it can be
// compared directly with MissingNames. A name in the set that the binding does not know is dropped
// without notice.
template <class TBinding>
std::vector<std::string> OnlyThese(const std::set<std::string>& missing) {
  TBinding binding;
  std::vector<std::string> names;
  for (int i = 0; i < binding.Count(); ++i)
    if (missing.count(binding.Name(i)) != 0) names.emplace_back(binding.ListedAs(i));
  return names;
}

// One row of the binding test. The function object hides which binding class is used, so rows of
// different interfaces fit in one vector.
struct TBindCase {
  std::string module;
  std::function<void(const TModuleHandle&, bool& all, int& bound, int& count, std::vector<std::string>& missing)> bind;
  std::vector<std::string> expectedMissing;
};

// Fixes the binding class at compile time and returns a function with a common signature. The
// binding lives only during the call, so everything the test wants to check is handed out through
// the reference parameters.
template <class TBinding>
std::function<void(const TModuleHandle&, bool&, int&, int&, std::vector<std::string>&)> BindWith() {
  return [](const TModuleHandle& module, bool& all, int& bound, int& count, std::vector<std::string>& missing) {
    TBinding binding;
    // Bind comes first, because the bound count and the missing names read below describe its
    // outcome.
    all = binding.Bind(module);
    bound = binding.BoundCount();
    count = binding.Count();
    missing = binding.MissingNames();
  };
}

}  // namespace

using BindingTest = DoubleFixture;

TEST_F(BindingTest, EachDoubleBindsByItsDllNameWithTheExpectedMissingList) {
  // The two shared sets have opposite meanings: this one holds the exports the partial contest
  // double lacks, the radio one holds those the basic double has. That is why the table passes the
  // first to OnlyThese and the second to ListedExcept.
  const std::set<std::string>& partialContestLacks = PartialContestLacks();
  const std::set<std::string>& basicRadio = BasicRadioExports();
  // The expected names are compared as vectors, so names written out by hand must be in the
  // binding's order and in their listed form. An empty list means that the double has to bind
  // completely.
  const std::vector<TBindCase> cases = {
      {"StubContestAll", BindWith<TContestBinding>(), {}},
      {"StubContestVersionOnly", BindWith<TContestBinding>(), ListedExcept<TContestBinding>({"VERSIONNO"})},
      {"StubContestPartial", BindWith<TContestBinding>(), OnlyThese<TContestBinding>(partialContestLacks)},
      {"StubCallDatabase", BindWith<TCallDatabaseBinding>(), {}},
      {"StubCallDatabasePartial", BindWith<TCallDatabaseBinding>(), {"CLEARDUPES", "STNEXCHANGEINFO", "STNQSONEEDSONMODE"}},
      {"FakeKeyer", BindWith<TKeyerBinding>(), {}},
      {"FakeKeyerNoSendMsg", BindWith<TKeyerBinding>(), {"SENDMSG"}},
      {"FakeKeyerNoAutoRepeat", BindWith<TKeyerBinding>(), {"SENDAUTOREPEATMSG"}},
      {"FakeKeyerNoDisconnect", BindWith<TKeyerBinding>(), {"DISCONNECTKEYER"}},
      {"FakeKeyerNoGetSpeed", BindWith<TKeyerBinding>(), {"GETSPEED"}},
      {"StubRadio", BindWith<TRadioBinding>(), {}},
      {"StubRadioBasic", BindWith<TRadioBinding>(), ListedExcept<TRadioBinding>(basicRadio)},
      {"StubSpot", BindWith<TSpotBinding>(), {}},
      {"StubGps", BindWith<TGpsBinding>(), {"SHOWABOUT", "SHOWMORE"}},
      {"StubSummary", BindWith<TSummaryBinding>(), {}},
  };
  for (const TBindCase& c : cases) {
    SCOPED_TRACE(c.module);
    // A new handle for each row keeps the doubles apart. The binding made inside c.bind is gone
    // when that call returns, so it never outlives the module it was bound to.
    TModuleHandle module;
    LoadDouble(module, c.module);
    bool all = false;
    int bound = 0, count = 0;
    std::vector<std::string> missing;
    c.bind(module, all, bound, count, missing);
    EXPECT_EQ(missing, c.expectedMissing);
    // Bind has to return true exactly when nothing is missing, so one comparison covers the full
    // and the partial doubles.
    EXPECT_EQ(all, c.expectedMissing.empty());
    // Each name must end up either bound or missing. For StubContestVersionOnly that is 1 bound
    // plus 156 missing, which gives the 157 names of the contest binding.
    EXPECT_EQ(bound + static_cast<int>(missing.size()), count);
  }
}

TEST_F(BindingTest, ModuleWithOnlyVersionnoListsAllOtherContestNamesInTheirListedForms) {
  TModuleHandle module;
  LoadDouble(module, "StubContestVersionOnly");
  TContestBinding binding;
  EXPECT_FALSE(binding.Bind(module));
  EXPECT_EQ(binding.BoundCount(), 1);
  const std::vector<std::string> missing = binding.MissingNames();
  // Adding or removing a contest export changes this number and the 157 at the end of the test.
  // The check is fatal because front and back below need a list that is not empty.
  ASSERT_EQ(missing.size(), 156u);
  // The first and last entries pin the order of the list at both ends.
  EXPECT_EQ(missing.front(), "NUMOPCLASSES");
  EXPECT_EQ(missing.back(), "PERFORMCOUNTYLINESEARCH");
  // These two are the listed forms; the check after them makes sure that the export name itself
  // does not slip into the list.
  EXPECT_NE(std::find(missing.begin(), missing.end(), "STRTOCHECKATINDEX"), missing.end());
  EXPECT_NE(std::find(missing.begin(), missing.end(), "STRTODUPECHECKCALL"), missing.end());
  EXPECT_EQ(std::find(missing.begin(), missing.end(), "PARSESTRTOCHECKATINDEX"), missing.end());

  // The one bound export is really called; after Clear it answers neutrally (unchanged).
  WriteAnswers({"VERSIONNO.major=1", "VERSIONNO.minor=0"});
  // The start value -5 differs both from the answers 1 and 0 and from a plain zero, so an
  // untouched output can be told from a written one. The answers may be written after Bind, since
  // the double reads its file at every call.
  int16_t major = -5, minor = -5;
  binding.VERSIONNO(&major, &minor);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
  // Clear empties the entries but leaves the methods callable, and VERSIONNO then counts as
  // missing too, which raises the list from 156 to 157.
  binding.Clear();
  // Without this reset the outputs would still hold 1 and 0 from the call before, and the check
  // for unchanged values would mean nothing.
  major = minor = -5;
  binding.VERSIONNO(&major, &minor);
  EXPECT_EQ(major, -5);
  EXPECT_EQ(minor, -5);
  EXPECT_EQ(binding.MissingNames().size(), 157u);
}

// Every neutral answer of the contest binding, for a binding whose entries are empty.
static void ExpectContestNeutralAnswers(TContestBinding& b) {
  // The reporter keeps a reference to this local vector, so the binding must not report anything
  // after this function returns. Both callers make no further call through it.
  std::vector<std::string> messages;
  b.SetMissingReporter([&messages](const std::string& m) { messages.push_back(m); });
  struct TCase {
    std::string what;
    std::function<bool()> holds;
  };
  // Numeric outputs start from a value other than the expected one, so a method that writes
  // nothing fails its row. The rows marked unchanged work the other way round and expect the start
  // value back.
  const std::vector<TCase> cases = {
      {"MULTCHECKINDEX -1", [&] { int32_t v = 7; b.MULTCHECKINDEX(&v); return v == -1; }},
      {"ISINCREMENTINGMULT 1", [&] { uint8_t v = 0; b.ISINCREMENTINGMULT("ABC", &v); return v == 1; }},
      {"GETDISTANCETOWAYPOINT 1000 and 1",
       [&] { float miles = 3; int32_t s = 9; b.GETDISTANCETOWAYPOINT("W1", 40.f, -75.f, &miles, &s); return miles == 1000.0f && s == 1; }},
      {"LOGQSO ok 0 count 0",
       [&] {
         // Only ok and count are checked here; the three text buffers are passed because the call
         // needs them.
         TModuleBuffer<200> log, csv, net;
         uint8_t ok = 1;
         int32_t count = 5;
         b.LOGQSO("OP:2026-12-17 120000", "W1AW 599 ABC", log, csv, net, 0, &ok, 200, 1, &count, 0);
         return ok == 0 && count == 0;
       }},
      {"GETQSOCOUNTONBANDATCOUNTYABBREV county and ,0,0,0",
       [&] { TModuleBuffer<20> out; b.GETQSOCOUNTONBANDATCOUNTYABBREV(20, "ABC", out); return out.Text() == "ABC,0,0,0"; }},
      {"GETQSOCOUNTONBANDATCOUNTYABBREV 20-character county alone",
       [&] {
         // The county alone fills the 20 characters of the buffer, so nothing of the suffix
         // ",0,0,0" fits.
         TModuleBuffer<20> out;
         b.GETQSOCOUNTONBANDATCOUNTYABBREV(20, "ABCDEFGHIJKLMNOPQRST", out);
         return out.Text() == "ABCDEFGHIJKLMNOPQRST";
       }},
      {"GETQSOCOUNTONBANDATCOUNTYABBREV suffix cut at 20",
       [&] {
         // The county has 16 letters and the suffix ",0,0,0" has 6 characters, 22 together. Cut at
         // 20, the text keeps ",0,0" and loses the last ",0".
         TModuleBuffer<20> out;
         b.GETQSOCOUNTONBANDATCOUNTYABBREV(20, "ABCDEFGHIJKLMNOP", out);
         return out.Text() == "ABCDEFGHIJKLMNOP,0,0";
       }},
      {"GETDISTANCETONEXTCTY 0.0 and 0",
       [&] { char buf[10] = "x"; int32_t s = 2; b.GETDISTANCETONEXTCTY("40.0", "-75.0", buf, 9, &s); return std::string(buf) == "0.0" && s == 0; }},
      {"GETDISTANCETONEXTCTY 0.0 within the length",
       [&] { char buf[3] = "xy"; int32_t s = 2; b.GETDISTANCETONEXTCTY("40.0", "-75.0", buf, 2, &s); return std::string(buf) == "0."; }},
      {"GETMINUTESTONEXTCTY 0.0",
       [&] { char buf[10] = "x"; b.GETMINUTESTONEXTCTY("40.0", "-75.0", 30.f, 90.f, buf, 9); return std::string(buf) == "0.0"; }},
      {"GETCLOSINGSPEEDTONEXTCTY 0",
       [&] { float v = 4; b.GETCLOSINGSPEEDTONEXTCTY("40.0", "-75.0", 30.f, 90.f, &v); return v == 0.0f; }},
      {"NEXTCTYLINEWASCROSSED 0", [&] { uint8_t v = 1; b.NEXTCTYLINEWASCROSSED(1.f, 2.f, 3.f, 4.f, &v); return v == 0; }},
      {"GETMULTICOUNTYLOCATION empty 0.0 0.0",
       [&] {
         // The lengths passed are one less than the array sizes, which leaves a byte for the
         // terminator. The same convention explains the row above where a length of 2 in a 3-byte
         // array turns "0.0" into "0.".
         char a[30] = "x", lat[15] = "x", lon[15] = "x";
         b.GETMULTICOUNTYLOCATION(a, lat, lon, 29, 14, 14);
         return std::string(a).empty() && std::string(lat) == "0.0" && std::string(lon) == "0.0";
       }},
      {"GETFDBONUSFILE empty and 0",
       [&] { TModuleBuffer<264> out("old"); int32_t n = 7; b.GETFDBONUSFILE(out, &n); return out.Text().empty() && n == 0; }},
      {"PARSESTRTOCHECKATINDEX empties", [&] { char buf[21] = "old"; b.PARSESTRTOCHECKATINDEX(0, "W1AW", buf, 20, 0); return buf[0] == '\0'; }},
      {"FORMDUPECHECKCALL empties", [&] { char buf[40] = "old"; b.FORMDUPECHECKCALL("W1AW", "ABC", buf, 39); return buf[0] == '\0'; }},
      {"GETCTYCROSSINGSFROMCTY empties", [&] { char buf[200] = "old"; b.GETCTYCROSSINGSFROMCTY("ABC", buf, 199); return buf[0] == '\0'; }},
      {"GETWAYPOINTATINDEX empties", [&] { char buf[71] = "old"; b.GETWAYPOINTATINDEX(0, 1, buf, 70); return buf[0] == '\0'; }},
      {"GETURL unchanged", [&] { TModuleBuffer<100> out("kept"); b.GETURL("Rules", "CW", out, 100); return out.Text() == "kept"; }},
      {"GETCTYABBREVNAMEFROMFULL unchanged",
       [&] { char buf[20] = "kept"; b.GETCTYABBREVNAMEFROMFULL("Alpha", buf, 19); return std::string(buf) == "kept"; }},
      {"SETRESTARTFILENAME not accepted", [&] { uint8_t ok = 1; b.SETRESTARTFILENAME("/x", &ok); return ok == 0; }},
      {"OPENCONTESTDATA not accepted", [&] { uint8_t ok = 1; b.OPENCONTESTDATA("/x", &ok); return ok == 0; }},
      {"SETSTATERANGESFILE answer 0", [&] { uint8_t ok = 1; b.SETSTATERANGESFILE("/x", &ok); return ok == 0; }},
      {"list counts 0",
       [&] {
         // Four calls share this row, so a failure names only the row and not the count that was
         // wrong.
         int32_t n1 = 3, n2 = 3, n3 = 3, n4 = 3;
         b.NUMBANDS(&n1);
         b.NUMCONTESTMENUITEMS(&n2);
         b.NUMCOUNTIESINVICINITY(40.f, -75.f, &n3);
         b.GETMULTCOUNT(&n4);
         return n1 == 0 && n2 == 0 && n3 == 0 && n4 == 0;
       }},
      {"score numbers 0",
       [&] { int32_t a = 1, c = 1, d = 1; b.GETTOTALSCORE(&a); b.GETCWPOINTS(&c); b.GETNEXTSERIALNUMBER(1, "W1AW", &d); return a == 0 && c == 0 && d == 0; }},
      {"flags 0",
       [&] {
         uint8_t a = 1, c = 1, d = 1, e = 1, f = 1;
         b.DLLSUPPORTSADIF(&a);
         b.GETPREFERSMULTICOUNTYOPERATION(&c);
         b.STRHASNEWMULT("X", "CW", 20, &d);
         b.HAVECALLINSTATIONSTATS("W1AW", &e);
         b.MULTBANDNEEDSONMODE("ABC", "CW", &f);
         return a == 0 && c == 0 && d == 0 && e == 0 && f == 0;
       }},
      {"GETNUMWAYPOINTS unchanged", [&] { int32_t a = 4, c = 5; b.GETNUMWAYPOINTS(&a, &c); return a == 4 && c == 5; }},
  };
  // A failed row does not stop the others, and its description is printed with the failure.
  for (const TCase& c : cases) EXPECT_TRUE(c.holds()) << c.what;
  // The contest binding has to stay silent in all these cases, unlike the other interfaces, some
  // of whose calls report a message. The check runs once at the end, so it does not tell which row
  // reported.
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, ContestNeutralAnswersForAModuleThatLacksTheExports) {
  TModuleHandle module;
  LoadDouble(module, "StubContestVersionOnly");
  TContestBinding bound;
  // The result is false by design, as this double has VERSIONNO only. None of the rows calls
  // VERSIONNO, so each of them meets an empty entry.
  bound.Bind(module);
  ExpectContestNeutralAnswers(bound);
  // Only VERSIONNO reached the module.
  for (const std::string& line : Journal()) EXPECT_EQ(line.rfind("StubContestVersionOnly|VERSIONNO", 0), 0u) << line;

  // The answers must be the same when Bind was never called, so a host can use a binding before
  // any module is loaded.
  TContestBinding neverBound;
  ExpectContestNeutralAnswers(neverBound);
}

// This test needs no fixture: no module is loaded and none of the six bindings is ever bound, so
// each call takes the neutral path.
TEST(BindingNeutral, OtherInterfacesAnswerAndReportTheirMessages) {
  std::vector<std::string> messages;
  auto reporter = [&messages](const std::string& m) { messages.push_back(m); };
  TCallDatabaseBinding callDb;
  TRadioBinding radio;
  TKeyerBinding keyer;
  TSpotBinding spot;
  TGpsBinding gps;
  TSummaryBinding summary;
  // The reporter is set through the common base class, and all six bindings write into the one
  // vector.
  for (TExportBinding* b : std::vector<TExportBinding*>{&callDb, &radio, &keyer, &spot, &gps, &summary})
    b->SetMissingReporter(reporter);
  struct TCase {
    std::string what;
    std::function<bool()> holds;
    std::string message;  // "" when none is expected
  };
  // Messages are compared letter by letter, including their uneven wording and the leading space
  // in " GetTimeBetweenUpdates function is not available". Most neutral answers are 0, but
  // GETSECSINCELASTRESPONSE gives -1 and GETTIMEBETWEENUPDATESINAR gives 10.
  const std::vector<TCase> cases = {
      {"STNQSONEEDSONMODE 0", [&] { uint8_t v = 9; callDb.STNQSONEEDSONMODE("W1AW", "CW", &v); return v == 0; },
       "Function: StnQSOBandNeedsOnMode missing in DLL"},
      {"STNISDUPEONBANDMODE 0", [&] { uint8_t v = 9; callDb.STNISDUPEONBANDMODE(1, "W1AW", 20, "CW", &v); return v == 0; },
       "Function: StnIsDupeOnBandMode missing in DLL"},
      {"WORKEDSTNCOUNTONBANDMODE 0", [&] { int32_t v = 9; callDb.WORKEDSTNCOUNTONBANDMODE(20, "CW", &v); return v == 0; },
       "Function: GetWorkedStnCountOnBandMode missing in DLL"},
      {"OPENDUPEDATA ok 0", [&] { uint8_t v = 9; callDb.OPENDUPEDATA("/x", &v); return v == 0; }, ""},
      {"GETSECSINCELASTRESPONSE -1", [&] { int32_t v = 9; radio.GETSECSINCELASTRESPONSE(1, &v); return v == -1; },
       "Library function pGetSecsinceLastResponse not found"},
      {"GETFREQUENCY 0", [&] { int32_t v = 9; radio.GETFREQUENCY(1, &v); return v == 0; }, ""},
      {"SUPPORTSRIT false", [&] { uint8_t v = 9; radio.SUPPORTSRIT(&v); return v == 0; }, "RadioSupportsRit function is not available"},
      {"SUPPORTSSWR false", [&] { uint8_t v = 9; radio.SUPPORTSSWR(&v); return v == 0; }, ""},
      {"STOPSWRCHECK empties", [&] { char buf[20] = "x"; radio.STOPSWRCHECK(1, buf, 19); return buf[0] == '\0'; }, ""},
      {"CONNECTRADIO", [&] { radio.CONNECTRADIO(1, "TS-480,Ambry,4800,8,1,NONE,X,NRND", -1, "COM3"); return true; },
       "Library function pConnectRadio not found"},
      {"GETSPEED 0", [&] { int32_t v = 9; keyer.GETSPEED(1, &v); return v == 0; }, "Library function pGetSpeed not found"},
      {"SUPPORTSTUNE false", [&] { uint8_t v = 9; keyer.SUPPORTSTUNE(&v); return v == 0; }, ""},
      {"SUPPORTSAPPENDCHAR false", [&] { uint8_t v = 9; keyer.SUPPORTSAPPENDCHAR(&v); return v == 0; }, ""},
      {"APPENDCHARTOBUFFER", [&] { keyer.APPENDCHARTOBUFFER(1, 'A'); return true; }, "Library function pAppendChar not found"},
      {"SENDAUTOREPEATMSG silent", [&] { keyer.SENDAUTOREPEATMSG(1, "", "CQ TEST", 2000); return true; }, ""},
      {"CONNECTSPOTS 0", [&] { return spot.CONNECTSPOTS(-1, "COM5,9600,8,1,NONE", "/b", "/r") == 0; }, ""},
      {"ADDSPOT 0", [&] { return spot.ADDSPOT("SPOT:Local,W1AW,14025000,CW,CQFREQ,1200Z") == 0; }, ""},
      {"NUMSPOTSONBAND 0", [&] { int32_t v = 9; spot.NUMSPOTSONBAND("20", &v); return v == 0; }, ""},
      {"GETTIMEBETWEENUPDATESINAR 10", [&] { int32_t v = 0; gps.GETTIMEBETWEENUPDATESINAR(&v); return v == 10; }, ""},
      {"GETTIMEBETWEENUPDATES 0", [&] { int32_t v = 9; gps.GETTIMEBETWEENUPDATES(&v); return v == 0; },
       " GetTimeBetweenUpdates function is not available"},
      {"GETISREADY false", [&] { uint8_t v = 9; gps.GETISREADY(&v); return v == 0; }, "pGetIsReady is not in the DLL"},
      {"GETGPSLATITUDE unchanged", [&] { char buf[20] = "kept"; gps.GETGPSLATITUDE(buf, 19); return std::string(buf) == "kept"; },
       "GetGPSLatitude function is not available"},
      {"OPENTALLET ok 0", [&] { uint8_t v = 9; summary.OPENTALLET("zzzTallet.txt", "/t", "X", "/d/", "/l", &v); return v == 0; }, ""},
  };
  for (const TCase& c : cases) {
    // The vector is shared by all rows, so it is emptied first to make sure that what it holds
    // afterwards came from this row.
    messages.clear();
    EXPECT_TRUE(c.holds()) << c.what;
    // The whole vector is compared, so a message reported twice fails just as a missing one does.
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.what;
  }
}
