// The demo contests as a new operator first works them: for each contest of the demo's contest list
// (ContestDefns/Contests.dat) the station the test plays, the band and mode of the radio tracked by
// hand, five QSOs the contest accepts, one dupe, one entry it refuses with the reason the status bar
// shows, and the score the window shows after the five QSOs with its arithmetic.
//
// Fields:
//   Id            a name for the test entry
//   Contest       the contest's name as the contest list and the new contest dialog give it
//   CallUsed, Qth the new contest dialog's "Call Used" and QTH
//   Band, Mode    the hand-tracked radio's band (its name in metres, as the band list of the contest
//                 definition gives it) and mode (an item of the band and mode dialog: CW, LSB, USB, RTTY)
//   Qsos          five QSOs: the call typed and Enter (our exchange goes out), then a blank and the
//                 exchange, and Enter logs it (the call and exchange typed at once before the first
//                 Enter log the same)
//   Dupe          one of them again: the program logs it as a dupe, and it adds nothing to the score
//   Refused       an entry the contest refuses; RefusalReason is the status bar's text after the
//                 second Enter (nothing is logged, no box shows). An empty exchange is the call alone.
//   Score         the score shown after the five QSOs (the dupe and the refused entry leave it as it is)
//   Arithmetic    how the score comes about under the contest's rules
//   Dialog        further choices of the new contest dialog: the object name of a control and its value
//                 (a combo box: the item to choose; a line edit: the text; a radio button or a check
//                 box: "1" clicks or ticks it); every entry also gives the dialog the name JOE
//   SentExchange  the "Tovra" message once the contest has started: the contest's default exchange
//                 with what the dialog says of the station (call used, QTH or section, name, the
//                 precedence of the power chosen, the station's own number where the contest asks
//                 for one: a member number, a zone, a check, a licence year); what the dialog does
//                 not ask (a Field Day class) stays as the default messages give it
//   SentColumns   the log's sent columns after the sent call, "#" standing for the serial number, which
//                 counts 1, 2, 3 over the logged lines (the dupe's included), on phone as on CW
//   LeftEmpty     a field the contest's exchange needs that the operator leaves empty at the first Ok:
//                 the object name of its control and the word the dialog asks for it by; the dialog
//                 refuses, and the operator fills it in (from Dialog, the name JOE) and presses Ok again
//
// The score does not depend on the sent exchange in any contest below.
#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

struct TFirstStartQso {
  const char* Call;
  const char* Exchange;
};

struct TFirstStartContest {
  const char* Id;
  const char* Contest;
  const char* CallUsed;
  const char* Qth;
  const char* Band;
  const char* Mode;
  std::vector<TFirstStartQso> Qsos;
  TFirstStartQso Dupe;
  TFirstStartQso Refused;
  const char* RefusalReason;
  int Score;
  const char* Arithmetic;
  std::vector<std::pair<const char*, const char*>> Dialog;
  const char* SentExchange;
  const char* SentColumns;
  std::pair<const char*, const char*> LeftEmpty = {nullptr, nullptr};
};

// The two-digit year of today less the given days, as the Rookie Roundup reads a licence year: a rookie
// was first licensed this year or in one of the two before (today, less 365 days, less 730 days).
inline std::string FirstStartRookieYear(int daysBack) {
  const std::time_t when = std::time(nullptr) - static_cast<std::time_t>(daysBack) * 24 * 60 * 60;
  std::tm local{};
  localtime_r(&when, &local);
  char text[8];
  std::strftime(text, sizeof text, "%y", &local);
  return text;
}

inline const std::vector<TFirstStartContest>& FirstStartContests() {
  // Every station the Rookie Roundup entries work is a rookie, so each QTH counts whether or not our
  // own sent year is one (the resume replays the log without it).
  static const std::string kRookie[] = {FirstStartRookieYear(0) + " BOB ME", FirstStartRookieYear(365) + " TOM TX",
                                        FirstStartRookieYear(730) + " AL ON", FirstStartRookieYear(0) + " JOE CA",
                                        FirstStartRookieYear(365) + " ED ME"};
  static const std::vector<TFirstStartContest> k = {
      // A Pennsylvania station outside the state works the three Delaware counties; 3 points a CW QSO,
      // every county a multiplier once per band and mode.
      {"DelawareQsoParty", "Delaware QSO Party", "N3DRV", "PA", "20", "CW",
       {{"K3AAA", "599 KEN"}, {"W3BBB", "599 NCC"}, {"N3CCC", "599 SUS"}, {"K3DDD", "599 KEN"}, {"W3EEE", "599 NCC"}},
       {"K3AAA", "599 KEN"},
       {"K3FFF", "599 XYZ"},
       "Not logged: XYZ is not a DE county",
       45,
       "5 CW QSOs x 3 points = 15; counties KEN, NCC, SUS on 20 m CW = 3 multipliers; 15 x 3 = 45",
       {{"rbOutside", "1"}},
       "@ 5NN PA", "599 PA",
       {"ebQTH", "QTH"}},
      // Name and QTH; 1 point a QSO, every state, province and North American country a multiplier
      // once per band.
      {"NaqpCw", "North American QSO Party CW", "N3DRV", "PA", "20", "CW",
       {{"K1ZZ", "JIM MA"}, {"W5XYZ", "TOM TX"}, {"VE3ABC", "BOB ON"}, {"K1ABC", "JOE MA"}, {"XE1AA", "JUAN XE"}},
       {"K1ZZ", "JIM MA"},
       {"K2AAA", "BOB"},
       "Not logged: QTH is missing",
       20,
       "5 QSOs x 1 point = 5; MA, TX, ON, XE on 20 m = 4 multipliers (MA twice counts once); 5 x 4 = 20",
       {},
       "@ JOE PA", "JOE PA",
       {"ebName", "Name"}},
      {"NaqpSsb", "North American QSO Party SSB", "N3DRV", "PA", "20", "USB",
       {{"K1ZZ", "JIM MA"}, {"W5XYZ", "TOM TX"}, {"VE3ABC", "BOB ON"}, {"K1ABC", "JOE MA"}, {"XE1AA", "JUAN XE"}},
       {"K1ZZ", "JIM MA"},
       {"K2AAA", "BOB"},
       "Not logged: QTH is missing",
       20,
       "5 phone QSOs x 1 point = 5; MA, TX, ON, XE on 20 m = 4 multipliers (MA twice counts once); 5 x 4 = 20",
       {},
       "@ JOE PA", "JOE PA"},
      // Name and member number; 1 point a CW QSO, every station once a band, no multipliers. We send
      // our name and the serial in place of a member number.
      {"FocQsoParty", "FOC QSO Party", "N3DRV", "PA", "20", "CW",
       {{"G3ABC", "BOB 1001"}, {"K1ZZ", "JIM 1002"}, {"DL1AA", "KLAUS 1004"}, {"W1AW", "HIRAM 5"}, {"JA1XYZ", "TARO 7"}},
       {"G3ABC", "BOB 1001"},
       {"K2AAA", "BOB"},
       "Not logged: RcvdNr is missing",
       5,
       "5 QSOs x 1 point = 5; no multipliers",
       {},
       "@ JOE ^", "JOE #"},
      // Report and member number; 1 point a QSO (2 with the club station G4FOC), 5 for every continent
      // and 2 for every country worked. The station's member number is asked for at the start.
      {"FocMarathon", "FOC Marathon", "N3DRV", "PA", "20", "CW",
       {{"G4FOC", "599 1"}, {"G3ABC", "599 1001"}, {"K1ZZ", "599 1002"}, {"DL1AA", "599 1004"}, {"JA1XYZ", "599 1005"}},
       {"G3ABC", "599 1001"},
       {"K2AAA", ""},
       "Not logged: Seq.No. is missing",
       29,
       "QSO points 2 (G4FOC) + 4 x 1 = 6; continents EU, NA, AS: 3 x 5 = 15; countries G, K, DL, JA: 4 x 2 = 8; "
       "6 + 15 + 8 = 29",
       {{"ebStnNumber", "4321"}},
       "@ 5NN 4321", "599 4321",
       {"ebStnNumber", "Member Number"}},
      // Report and serial; from the United States on 20 m: own country 1 point, other North American
      // country 2, other continent 3; every prefix a multiplier.
      {"MemorialCw", "Memorial Prefix Contest CW", "N3DRV", "PA", "20", "CW",
       {{"DL1AA", "599 21"}, {"G3ABC", "599 5"}, {"K1ZZ", "599 12"}, {"JA1XYZ", "599 3"}, {"VE3ABC", "599 8"}},
       {"DL1AA", "599 21"},
       {"K2AAA", ""},
       "Not logged: Seq.No. is missing",
       60,
       "QSO points DL 3 + G 3 + K 1 + JA 3 + VE 2 = 12; prefixes DL1, G3, K1, JA1, VE3 = 5 multipliers; 12 x 5 = 60",
       {},
       "@ 5NN ^", "599 #"},
      // Outside Canada the station sends its serial; an official station 20 points, a Canadian station 10,
      // any other 2, wherever our station is; every province a multiplier once per band and mode.
      {"RacWinter", "RAC Canada Winter Contest", "N3DRV", "PA", "20", "CW",
       {{"VE1RAC", "599 NS"}, {"VE3ABC", "599 ON"}, {"VE7XYZ", "599 BC"}, {"K1ZZ", "599 5"}, {"W5XYZ", "599 12"}},
       {"VE3ABC", "599 ON"},
       {"VE2AAA", ""},
       "Not logged: Exchange is missing",
       132,
       "QSO points VE1RAC 20 + VE3ABC 10 + VE7XYZ 10 + K1ZZ 2 + W5XYZ 2 = 44; NS, ON, BC on 20 m CW = 3 multipliers; "
       "44 x 3 = 132",
       {},
       "@ 5NN ^", "599 #"},
      // A US station sends its state; CW 4 points a QSO; every state, province, Mexican state and
      // region, and every DXCC entity of a DX station, a multiplier once per band and mode.
      {"TenMeter", "ARRL Ten Meter Contest", "N3DRV", "PA", "10", "CW",
       {{"K1ZZ", "599 CT"}, {"W5XYZ", "599 TX"}, {"VE3ABC", "599 ON"}, {"DL1AA", "599 5"}, {"K1ABC", "599 CT"}},
       {"K1ZZ", "599 CT"},
       {"K2AAA", ""},
       "Not logged: Exchange is missing",
       80,
       "5 CW QSOs x 4 points = 20; CT, TX, ON and DL1AA's Germany on 10 m CW = 4 multipliers; 20 x 4 = 80",
       {},
       "@ 5NN PA", "599 PA"},
      // Name and member number, or a location from a non-member; 1 point a CW QSO; every call worked
      // a multiplier once in the contest. We send our name and state.
      {"CwopsTest", "CWops Test", "N3DRV", "PA", "20", "CW",
       {{"K1ABC", "JOE 1234"}, {"W5XYZ", "TOM TX"}, {"G4XYZ", "ALF CWA"}, {"VE3ABC", "BOB ON"}, {"DL1AA", "KLAUS 1004"}},
       {"K1ABC", "JOE 1234"},
       {"K2AAA", "BOB"},
       "Not logged: MEM/SPC is missing",
       25,
       "5 QSOs x 1 point = 5; 5 calls worked = 5 multipliers; 5 x 5 = 25",
       {},
       "@ JOE PA", "JOE PA"},
      // The open variant takes a serial number in place of the member number. We send our name and the serial.
      {"CwopsOpen", "CWops Open", "N3DRV", "PA", "20", "CW",
       {{"K1ABC", "BOB 5"}, {"W5XYZ", "TOM 12"}, {"G4XYZ", "ALF 3"}, {"VE3ABC", "BOB 7"}, {"DL1AA", "KLAUS 9"}},
       {"K1ABC", "BOB 5"},
       {"K2AAA", "BOB"},
       "Not logged: SEQNR is missing",
       25,
       "5 QSOs x 1 point = 5; 5 calls worked = 5 multipliers; 5 x 5 = 25",
       {},
       "@ JOE ^", "JOE #"},
      // Class and section; CW 2 points a QSO times the power multiplier of the power chosen (low: 2);
      // sections are shown but do not multiply; no bonus points claimed.
      {"FieldDay", "ARRL Field Day", "N3DRV", "EPA", "20", "CW",
       {{"W1AW", "2A CT"}, {"K1ABC", "1D EMA"}, {"W5XYZ", "3A STX"}, {"VE3ABC", "1E ONS"}, {"K6AAA", "5A SV"}},
       {"W1AW", "2A CT"},
       {"K2AAA", "2A XYZ"},
       "Not logged: XYZ is not a valid Section",
       20,
       "5 CW QSOs x 2 points = 10; x power multiplier 2 (LOW) = 20; no bonus points",
       {{"cbSection", "EPA"}, {"cbPower", "LOW"}},
       "@ 2A EPA", "2 A EPA",
       {"cbSection", "ARRL Section"}},
      // Serial, precedence, check and section; 2 points a QSO; every section a multiplier once in the
      // contest; a station counts once in the whole contest.
      {"SweepstakesCw", "ARRL Sweepstakes CW", "N3DRV", "EPA", "20", "CW",
       {{"W1AW", "143 B 61 CT"}, {"K1ZZ", "12 A 88 CT"}, {"N5XX", "7 Q 01 STX"}, {"VE3ABC", "22 U 99 ONS"},
        {"K6AAA", "30 M 75 SV"}},
       {"W1AW", "143 B 61 CT"},
       {"K2AAA", "5 A 99"},
       "Not logged: Section is missing",
       40,
       "5 QSOs x 2 points = 10; sections CT, STX, ONS, SV = 4 multipliers (CT twice counts once); 10 x 4 = 40",
       {{"cbSection", "EPA"}, {"cbPower", "HIGH"}, {"ebStnNumber", "88"}},
       "@ ^ B N3DRV 88 EPA", "# B 88 EPA",
       {"cbSection", "ARRL Section"}},
      {"SweepstakesSsb", "ARRL Sweepstakes SSB", "N3DRV", "EPA", "20", "USB",
       {{"W1AW", "143 B 61 CT"}, {"K1ZZ", "12 A 88 CT"}, {"N5XX", "7 Q 01 STX"}, {"VE3ABC", "22 U 99 ONS"},
        {"K6AAA", "30 M 75 SV"}},
       {"W1AW", "143 B 61 CT"},
       {"K2AAA", "5 A 99"},
       "Not logged: Section is missing",
       40,
       "5 phone QSOs x 2 points = 10; sections CT, STX, ONS, SV = 4 multipliers (CT twice counts once); 10 x 4 = 40",
       {{"cbSection", "EPA"}, {"cbPower", "QRP"}, {"ebStnNumber", "88"}},
       "@ ^ Q N3DRV 88 EPA", "# Q 88 EPA",
       {"ebStnNumber", "Check"}},
      // Report and zone, or a society for a headquarters station; our zone 08 (PA's, given at the start):
      // a headquarters QSO or the same zone 1 point, own continent 3, other continent 5; every zone and
      // society a multiplier once per band.
      {"IaruHf", "IARU HF World Championship", "N3DRV", "PA", "20", "CW",
       {{"OA4O", "599 RCP"}, {"K1ZZ", "599 8"}, {"VE3ABC", "599 4"}, {"DL1AA", "599 28"}, {"W1AW", "599 ARRL"}},
       {"OA4O", "599 RCP"},
       {"K2AAA", ""},
       "Not logged: Exchange is missing",
       55,
       "QSO points OA4O (RCP) 1 + K1ZZ (zone 08) 1 + VE3ABC (NA) 3 + DL1AA (EU) 5 + W1AW (ARRL) 1 = 11; "
       "RCP, 08, 04, 28, ARRL on 20 m = 5 multipliers; 11 x 5 = 55",
       {{"ebStnNumber", "08"}},
       "@ 5NN 08", "599 08",
       {"ebStnNumber", "ITU Zone"}},
      // Number, name and QTH; 1 point a QSO; every state and province a multiplier once in the contest.
      {"NaSprintCw", "North American Sprint CW", "N3DRV", "PA", "20", "CW",
       {{"K1ZZ", "3 BOB ME"}, {"W5XYZ", "7 TOM TX"}, {"VE3ABC", "12 AL ON"}, {"K6AAA", "4 JOE CA"}, {"N1AA", "9 ED ME"}},
       {"K1ZZ", "3 BOB ME"},
       {"K2AAA", "5 BOB"},
       "Not logged: QTH is missing",
       20,
       "5 QSOs x 1 point = 5; ME, TX, ON, CA = 4 multipliers (ME twice counts once); 5 x 4 = 20",
       {},
       "@ N3DRV ^ JOE PA", "# JOE PA"},
      {"NaSprintSsb", "North American Sprint SSB", "N3DRV", "PA", "20", "USB",
       {{"K1ZZ", "3 BOB ME"}, {"W5XYZ", "7 TOM TX"}, {"VE3ABC", "12 AL ON"}, {"K6AAA", "4 JOE CA"}, {"N1AA", "9 ED ME"}},
       {"K1ZZ", "3 BOB ME"},
       {"K2AAA", "5 BOB"},
       "Not logged: QTH is missing",
       20,
       "5 phone QSOs x 1 point = 5; ME, TX, ON, CA = 4 multipliers (ME twice counts once); 5 x 4 = 20",
       {},
       "@ N3DRV ^ JOE PA", "# JOE PA"},
      // Licence year, name and QTH; 1 point a QSO; a QTH counts when our station or the station worked
      // is a rookie (every station worked here is).
      {"RookieRoundupCw", "ARRL Rookie Roundup CW", "N3DRV", "PA", "20", "CW",
       {{"K1ZZ", kRookie[0].c_str()}, {"W5XYZ", kRookie[1].c_str()}, {"VE3ABC", kRookie[2].c_str()},
        {"K6AAA", kRookie[3].c_str()}, {"N1AA", kRookie[4].c_str()}},
       {"K1ZZ", kRookie[0].c_str()},
       {"K2AAA", "25 BOB"},
       "Not logged: QTH is missing",
       20,
       "5 QSOs x 1 point = 5; ME, TX, ON, CA (all worked from rookies) = 4 multipliers (ME twice counts once); 5 x 4 = 20",
       {{"ebStnNumber", "23"}},
       "@ 23 JOE PA", "23 JOE PA"},
      {"NaSprintCwOlder", "North American Sprint CW (Older Module)", "N3DRV", "PA", "20", "CW",
       {{"K1ZZ", "3 BOB ME"}, {"W5XYZ", "7 TOM TX"}, {"VE3ABC", "12 AL ON"}, {"K6AAA", "4 JOE CA"}, {"N1AA", "9 ED ME"}},
       {"K1ZZ", "3 BOB ME"},
       {"K2AAA", "5 BOB"},
       "Not logged: QTH is missing",
       20,
       "5 QSOs x 1 point = 5; ME, TX, ON, CA = 4 multipliers (ME twice counts once); 5 x 4 = 20",
       {},
       "@ N3DRV ^ JOE PA", "# JOE PA"},
  };
  return k;
}

// Stations of another kind than the demo contests' entries above, each an entry of its own.
inline const std::vector<TFirstStartContest>& FirstStartVariants() {
  static const std::vector<TFirstStartContest> k = {
      // A DX station in the Ten Meter Contest sends a serial number where a US station sends its
      // state; CW 4 points a QSO, multipliers as for any station.
      {"TenMeterDx", "ARRL Ten Meter Contest", "DL1XYZ", "DL", "10", "CW",
       {{"K1ZZ", "599 CT"}, {"W5XYZ", "599 TX"}, {"VE3ABC", "599 ON"}, {"K6AAA", "599 CA"}, {"K1ABC", "599 CT"}},
       {"K1ZZ", "599 CT"},
       {"K2AAA", ""},
       "Not logged: Exchange is missing",
       80,
       "5 CW QSOs x 4 points = 20; CT, TX, ON, CA on 10 m CW = 4 multipliers; 20 x 4 = 80",
       {},
       "@ 5NN ^", "599 #",
       {"ebCallUsed", "Call Used"}},
  };
  return k;
}

// A QSO on a mode the contest does not count, worked in the first run of some contests after the
// refused entry: the radio tracked by hand is switched to that mode for it and back afterwards. The
// QSO is logged in the mode worked and scores nothing, counts no multiplier (its QTH is one no other
// QSO counts) and takes the next serial; the status bar says why. The score shown stays the five
// QSOs' one, at the kill and after the resume.
struct TFirstStartOffModeQso {
  const char* Id;      // the contest's entry in the table above
  const char* Mode;    // an item of the band and mode dialog's mode list, as Mode above
  const char* Logged;  // the mode word of its log line
  TFirstStartQso Qso;
  const char* Status;  // the status bar's text after the Enter that logs it
};

inline const TFirstStartOffModeQso* FirstStartOffModeQso(const std::string& id) {
  static const TFirstStartOffModeQso k[] = {
      {"NaSprintCw", "USB", "PH", {"N7OFF", "21 SAM AZ"},
       "Logged for no points and no multiplier: North American Sprint CW counts CW QSOs, not PH"},
      {"NaqpSsb", "CW", "CW", {"N7OFF", "SAM AZ"},
       "Logged for no points and no multiplier: North American QSO Party SSB counts PH QSOs, not CW"},
  };
  for (const TFirstStartOffModeQso& q : k)
    if (id == q.Id) return &q;
  return nullptr;
}
