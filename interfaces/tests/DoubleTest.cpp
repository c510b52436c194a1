// Calls through the bindings into the doubles: arguments arrive in declared order (the journal),
// answers come from the test's file, fixed-size buffers are never over-run, and events are
// signalled when the double is told to (the keyer when its speed changes).
#include <string>
#include <vector>

#include "interfaces/ContestBinding.h"
#include "interfaces/KeyerBinding.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/SpotBinding.h"
#include "interfaces/tests/DoubleFixture.h"
#include "platform/core/tests/HangBound.h"

using namespace tovra::interfaces;

using DoubleTest = DoubleFixture;

TEST_F(DoubleTest, ContestCallsArriveInDeclaredOrderAndAnswerFromTheFile) {
  TModuleHandle module;
  LoadDouble(module, "StubContestAll");
  TContestBinding b;
  ASSERT_TRUE(b.Bind(module));
  // Each key is the export name, a dot and the parameter name from the interface table. The double
  // splits a line at its first equals sign, so colons, spaces and semicolons in an answer need no
  // escaping.
  WriteAnswers({"LOGQSO.ok=1", "LOGQSO.count=2", "LOGQSO.logLine=QSO: 1A OP 0 14025 CW", "LOGQSO.networkMessage=;LOG_QSO:",
                "GETCTYABBREVNAMEFROMFULL.buffer=ALP", "GETDISTANCETOWAYPOINT.miles=12.5",
                "GETDISTANCETOWAYPOINT.status=2", "PRIMARYMULTSTATUS.status=20"});

  // No answer is given for the csv text, so that buffer is not checked below.
  TModuleBuffer<200> log, csv, net;
  uint8_t ok = 0;
  int32_t count = 0;
  b.LOGQSO("OP1:2026-12-17 120000", "W1AW 599 ABC", log, csv, net, 1, &ok, 200, 0, &count, 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(log.Text(), "QSO: 1A OP 0 14025 CW");
  EXPECT_EQ(net.Text(), ";LOG_QSO:");

  // The array is one byte longer than the length passed, which leaves room for the terminator the
  // double writes after the text.
  char abbrev[31] = "";
  b.GETCTYABBREVNAMEFROMFULL("Alpha County", abbrev, 30);
  EXPECT_STREQ(abbrev, "ALP");

  // The coordinates 40.5 and -75.25 and the answer 12.5 have exact float values, so the journal
  // text 40.500000 and -75.250000 does not depend on rounding.
  float miles = 0;
  int32_t status = 0;
  b.GETDISTANCETOWAYPOINT("Rest Area", 40.5f, -75.25f, &miles, &status);
  EXPECT_FLOAT_EQ(miles, 12.5f);
  EXPECT_EQ(status, 2);

  // The status is a whole byte and not just 0 or 1: the answer 20 must come through unchanged.
  uint8_t worked = 0;
  b.PRIMARYMULTSTATUS("ABC", "CW", &worked);
  EXPECT_EQ(worked, 20);

  // The journal holds inputs only, so the text buffers, ok, count, miles and status do not appear
  // in it. Comparing the full list also checks the order of the calls and that Bind left no line
  // of its own.
  const std::vector<std::string> expected = {
      "StubContestAll|LOGQSO|stamp=OP1:2026-12-17 120000|entry=W1AW 599 ABC|dupe=1|length=200|sendAndLog=0|index=0",
      "StubContestAll|GETCTYABBREVNAMEFROMFULL|fullName=Alpha County|length=30",
      "StubContestAll|GETDISTANCETOWAYPOINT|waypoint=Rest Area|latitude=40.500000|longitude=-75.250000",
      "StubContestAll|PRIMARYMULTSTATUS|mult=ABC|mode=CW"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(DoubleTest, FixedSizeBuffersAreNeverOverrun) {
  TModuleHandle module;
  LoadDouble(module, "StubContestAll");
  TContestBinding b;
  ASSERT_TRUE(b.Bind(module));
  // The module writes up to 100 characters of an address whatever the length; the host's buffer
  // holds 100 plus the terminator, and the length handed on never exceeds 100.
  WriteAnswers({"GETURL.buffer=" + std::string(150, 'u'), "GETSENTCALL.buffer=" + std::string(40, 'C'),
                "GETMAPSDIRECTORY.buffer=" + std::string(300, 'm')});
  // The guard is declared directly behind the buffer, so a write past the end of the buffer would
  // change its text.
  struct TGuarded {
    TModuleBuffer<100> url;
    char guard[8] = "GUARD!!";
  } guarded;
  // Two limits work here: the binding lowers the length from 5000 to 100, as the journal check at
  // the end shows, and the double cuts the 150 letters of its answer to 100.
  b.GETURL("Rules", "SSB", guarded.url, 5000);
  EXPECT_EQ(guarded.url.Text(), std::string(100, 'u'));
  EXPECT_STREQ(guarded.guard, "GUARD!!");

  // This call passes no length, so the limit comes from the parameter's kind: 13 of the 40 letters
  // arrive.
  TModuleBuffer<13> call;
  b.GETSENTCALL(call);
  EXPECT_EQ(call.Text(), std::string(13, 'C'));

  // The 300 letters are cut to 260, and the terminator takes index 260, the last byte of the
  // array.
  char maps[261];
  b.GETMAPSDIRECTORY(maps);
  EXPECT_EQ(std::string(maps), std::string(260, 'm'));

  const std::vector<std::string> journal = Journal();
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "StubContestAll|GETURL|kind=Rules|mode=SSB|length=100");
}

TEST_F(DoubleTest, RadioAnswersPerSideAndSignalsTheSideEvent) {
  TModuleHandle module;
  LoadDouble(module, "StubRadio");
  TRadioBinding b;
  ASSERT_TRUE(b.Bind(module));
  // The double looks for the most specific key first. Side 2 finds frequency@2 and gets 7025000;
  // side 1 has no key of its own and falls back to the plain one, 14025000.
  WriteAnswers({"GETFREQUENCY.frequency=14025000", "GETFREQUENCY.frequency@2=7025000", "GETMODENAMEATINDEX.buffer=CW"});
  TTestEvent left, right;
  // Each connect stores its event under "CONNECTRADIO.event" and under the same key with "@" and
  // the side. The second connect replaces the plain entry, so the signals below name the side.
  b.CONNECTRADIO(1, "TS-480,Ambry,4800,8,2,NONE,X,PRPD", left.Fd(), "COM3");
  b.CONNECTRADIO(2, "FT-2000,Merrin,38400,8,1,NONE,X,NRND", right.Fd(), "COM4");
  int32_t f1 = 0, f2 = 0;
  b.GETFREQUENCY(1, &f1);
  b.GETFREQUENCY(2, &f2);
  EXPECT_EQ(f1, 14025000);
  EXPECT_EQ(f2, 7025000);
  char mode[10];
  b.GETMODENAMEATINDEX(1, 3, mode, 9);
  EXPECT_STREQ(mode, "CW");

  using TSignal = int32_t (*)(const char*);
  // The test control is no part of the radio interface, so it is fetched from the module by name,
  // and the cast must match its signature.
  auto signal = reinterpret_cast<TSignal>(module.GetProc("StubSignalEvent"));
  ASSERT_NE(signal, nullptr);
  EXPECT_EQ(signal("CONNECTRADIO.event@2"), 1);
  EXPECT_TRUE(WaitSignalled(right.Fd(), kHangBoundMs));
  // A time-out of 0 is enough, because the double writes to the event before the signal call
  // returns.
  EXPECT_FALSE(WaitSignalled(left.Fd(), 0));
  EXPECT_EQ(signal("CONNECTRADIO.event@1"), 1);
  EXPECT_TRUE(WaitSignalled(left.Fd(), kHangBoundMs));
  EXPECT_EQ(signal("SETMSGEVENTHANDLES.startEvent"), 0);  // never given
  // The descriptor number can differ from run to run, so the expected line is built from the event
  // itself.
  EXPECT_EQ(Journal()[0], "StubRadio|CONNECTRADIO|side=1|settings=TS-480,Ambry,4800,8,2,NONE,X,PRPD|event=" +
                              std::to_string(left.Fd()) + "|port=COM3");
}

TEST_F(DoubleTest, SpotResultsComeFromTheFile) {
  TModuleHandle module;
  LoadDouble(module, "StubSpot");
  TSpotBinding b;
  ASSERT_TRUE(b.Bind(module));
  // A key without a dot sets the function's own result. Without such a line the double would
  // return 0, so the 1 expected below proves that the file was read.
  WriteAnswers({"CONNECTSPOTS=1", "ADDSPOT=1", "NUMSPOTSONBAND.count=3", "SPOTDATAATINDEXTHISBAND.buffer=W1AW:14025000:CW:K1ABC:5"});
  TTestEvent event;
  EXPECT_EQ(b.CONNECTSPOTS(event.Fd(), "COM5,9600,8,1,NONE", "/defs/Contest.dat", "/home/TovraSpots_RESTART.rst"), 1);
  EXPECT_EQ(b.ADDSPOT("SPOT:Local,W1AW,14025000,CW,CQFREQ,1200Z"), 1);
  int32_t count = 0;
  b.NUMSPOTSONBAND("20", &count);
  EXPECT_EQ(count, 3);
  char line[51];
  b.SPOTDATAATINDEXTHISBAND(0, "20", line, 50);
  EXPECT_STREQ(line, "W1AW:14025000:CW:K1ABC:5");
  b.SETSPOTFILTERPARMS(30, 0, 0, "NA", "EU", "Remote", "20", "CW");
  EXPECT_EQ(Journal().back(),
            "StubSpot|SETSPOTFILTERPARMS|maxAgeMinutes=30|highKHz=0|lowKHz=0|dxContinent=NA|spotterContinent=EU|"
            "source=Remote|band=20|mode=CW");
}

TEST_F(DoubleTest, KeyerSignalsItsEventWhenTheSpeedChanges) {
  TModuleHandle module;
  LoadDouble(module, "FakeKeyer");
  TKeyerBinding b;
  ASSERT_TRUE(b.Bind(module));
  auto setSpeed = reinterpret_cast<void (*)(int32_t, int32_t)>(module.GetProc("StubSetKeyerSpeed"));
  ASSERT_NE(setSpeed, nullptr);
  TTestEvent left;
  // The event is stored under "CONNECTKEYER.event@1", the key the double looks up when the speed
  // of keyer 1 changes. A speed change before this call would signal nothing.
  b.CONNECTKEYER(1, "KeyerA Keyer,KeyerA.dll,1200,8,2,NONE,NRND", left.Fd(), "COM6");

  // The double has no speed for this keyer yet, so the first value counts as a change.
  b.CHANGESPEED(1, 25);
  // Waiting also reads the event and so resets it. Otherwise the check after the repeated speed
  // would still find this signal.
  EXPECT_TRUE(WaitSignalled(left.Fd(), kHangBoundMs));
  // This test writes no answers file; the 25 comes from the speed the double remembers for the
  // keyer.
  int32_t speed = 0;
  b.GETSPEED(1, &speed);
  EXPECT_EQ(speed, 25);

  b.CHANGESPEED(1, 25);  // no change, no signal
  EXPECT_FALSE(WaitSignalled(left.Fd(), 0));

  setSpeed(1, 31);  // the operator turns the keyer's own knob
  EXPECT_TRUE(WaitSignalled(left.Fd(), kHangBoundMs));
  b.GETSPEED(1, &speed);
  EXPECT_EQ(speed, 31);

  b.SETTUNESECS(10);
  b.APPENDCHARTOBUFFER(1, 'K');
  b.SENDAUTOREPEATMSG(1, "TU", "CQ TEST", 2500);
  const std::vector<std::string> journal = Journal();
  // The last three lines are counted back from the end, and with fewer than three the unsigned
  // subtraction below would wrap round.
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[journal.size() - 3], "FakeKeyer|SETTUNESECS|seconds=10");
  EXPECT_EQ(journal[journal.size() - 2], "FakeKeyer|APPENDCHARTOBUFFER|keyer=1|character=K");
  EXPECT_EQ(journal[journal.size() - 1], "FakeKeyer|SENDAUTOREPEATMSG|keyer=1|leadText=TU|repeatText=CQ TEST|delayMs=2500");
}

TEST_F(DoubleTest, KeyerVariantsLackTheirExport) {
  struct TCase {
    std::string module;
    int index;
  };
  const std::vector<TCase> cases = {
      {"FakeKeyerNoSendMsg", TKeyerBinding::kSENDMSG},
      {"FakeKeyerNoAutoRepeat", TKeyerBinding::kSENDAUTOREPEATMSG},
      {"FakeKeyerNoDisconnect", TKeyerBinding::kDISCONNECTKEYER},
      {"FakeKeyerNoGetSpeed", TKeyerBinding::kGETSPEED},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.module);
    TModuleHandle module;
    LoadDouble(module, c.module);
    TKeyerBinding b;
    EXPECT_FALSE(b.Bind(module));
    EXPECT_FALSE(b.Has(c.index));
    // Exactly one entry is missing, and the check before it shows which one, so the variant lacks
    // nothing else.
    EXPECT_EQ(b.BoundCount(), b.Count() - 1);
  }
  TModuleHandle module;
  LoadDouble(module, "FakeKeyerNoGetSpeed");
  TKeyerBinding b;
  b.Bind(module);
  std::vector<std::string> messages;
  b.SetMissingReporter([&messages](const std::string& m) { messages.push_back(m); });
  // The start value 17 shows that the binding really writes the neutral 0.
  int32_t speed = 17;
  b.GETSPEED(1, &speed);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(messages, std::vector<std::string>{"Library function pGetSpeed not found"});
}

TEST_F(DoubleTest, ListAnswersCanDifferPerIndex) {
  // Both doubles read the same answers file. Their keys do not clash because each starts with the
  // export's name.
  TModuleHandle contestModule, radioModule;
  LoadDouble(contestModule, "StubContestAll");
  LoadDouble(radioModule, "StubRadio");
  TContestBinding contest;
  TRadioBinding radio;
  ASSERT_TRUE(contest.Bind(contestModule));
  ASSERT_TRUE(radio.Bind(radioModule));
  // Band 0 gives 160 and band 1 gives 80, while band 2 has no key of its own and takes the plain
  // answer 20. For modes the key holds side and index, so the CW entry for side 1 must not turn up
  // in the list for side 2.
  WriteAnswers({"NUMBANDS.count=3", "BANDNAMEATINDEX.buffer@0=160", "BANDNAMEATINDEX.buffer@1=80",
                "BANDNAMEATINDEX.buffer=20", "GETNUMMODES.count@2=2", "GETMODENAMEATINDEX.buffer@2,0=LSB",
                "GETMODENAMEATINDEX.buffer@2,1=USB", "GETMODENAMEATINDEX.buffer@1,0=CW",
                "LOGQSO.logLine@0=QSO: first", "LOGQSO.logLine@1=QSO: second"});
  int32_t count = 0;
  contest.NUMBANDS(&count);
  std::vector<std::string> bands;
  for (int32_t i = 0; i < count; ++i) {
    char name[7] = "";
    contest.BANDNAMEATINDEX(i, name, 6);
    bands.emplace_back(name);
  }
  EXPECT_EQ(bands, (std::vector<std::string>{"160", "80", "20"}));

  std::vector<std::string> modes;
  radio.GETNUMMODES(2, &count);
  for (int32_t i = 0; i < count; ++i) {
    char name[10] = "";
    radio.GETMODENAMEATINDEX(2, i, name, 9);
    modes.emplace_back(name);
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"LSB", "USB"}));

  // Only the index changes between the two rounds. The key's number is matched against it because
  // the double does not count flags and lengths among the integer arguments.
  for (int32_t index : {0, 1}) {
    TModuleBuffer<200> log, csv, net;
    uint8_t ok = 0;
    int32_t sets = 0;
    contest.LOGQSO("OP1:2026-12-17 120000", "W1AW 599 ABC", log, csv, net, 1, &ok, 200, 0, &sets, index);
    EXPECT_EQ(log.Text(), index == 0 ? "QSO: first" : "QSO: second");
  }
}
