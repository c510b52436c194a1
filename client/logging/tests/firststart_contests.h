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
//   Qsos          five QSOs: the call, and the exchange as typed after the call and a blank, answered
//                 with Enter (our exchange goes out) and logged with a second Enter
//   Dupe          one of them again: the program logs it as a dupe, and it adds nothing to the score
//   Refused       an entry the contest refuses; RefusalReason is the status bar's text after the
//                 second Enter (nothing is logged, no box shows). An empty exchange is the call alone.
//   Score         the score shown after the five QSOs (the dupe and the refused entry leave it as it is)
//   Arithmetic    how the score comes about under the contest's rules
//   Dialog        further choices of the new contest dialog: the object name of a control and its value
//                 (a combo box: the item to choose; a line edit: the text; a radio button or a check
//                 box: "1" clicks or ticks it)
//
// The sent exchange is the contest's default messages' (the station's location in them stays the
// template's until the operator edits it); the score does not depend on it in any contest below.
#pragma once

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
};

inline const std::vector<TFirstStartContest>& FirstStartContests() {
  static const std::vector<TFirstStartContest> k = {
      // A Pennsylvania station outside the state works the three Delaware counties; 3 points a CW QSO,
      // every county a multiplier once per band and mode.
      {"DelawareQsoParty", "Delaware QSO Party", "N3DRV", "PA", "20", "CW",
       {{"K3AAA", "599 KEN"}, {"W3BBB", "599 NCC"}, {"N3CCC", "599 SUS"}, {"K3DDD", "599 KEN"}, {"W3EEE", "599 NCC"}},
       {"K3AAA", "599 KEN"},
       {"K3FFF", "599 XYZ"},
       "Not logged: XYZ is not a valid QTH",
       45,
       "5 CW QSOs x 3 points = 15; counties KEN, NCC, SUS on 20 m CW = 3 multipliers; 15 x 3 = 45",
       {{"rbOutside", "1"}}},
      // Name and QTH; 1 point a QSO, every state, province and North American country a multiplier
      // once per band.
      {"NaqpCw", "North American QSO Party CW", "N3DRV", "PA", "20", "CW",
       {{"K1ZZ", "JIM MA"}, {"W5XYZ", "TOM TX"}, {"VE3ABC", "BOB ON"}, {"K1ABC", "JOE MA"}, {"XE1AA", "JUAN XE"}},
       {"K1ZZ", "JIM MA"},
       {"K2AAA", "BOB"},
       "Not logged: QTH is missing",
       20,
       "5 QSOs x 1 point = 5; MA, TX, ON, XE on 20 m = 4 multipliers (MA twice counts once); 5 x 4 = 20",
       {}},
      {"NaqpSsb", "North American QSO Party SSB", "N3DRV", "PA", "20", "USB",
       {{"K1ZZ", "JIM MA"}, {"W5XYZ", "TOM TX"}, {"VE3ABC", "BOB ON"}, {"K1ABC", "JOE MA"}, {"XE1AA", "JUAN XE"}},
       {"K1ZZ", "JIM MA"},
       {"K2AAA", "BOB"},
       "Not logged: QTH is missing",
       20,
       "5 phone QSOs x 1 point = 5; MA, TX, ON, XE on 20 m = 4 multipliers (MA twice counts once); 5 x 4 = 20",
       {}},
      // Report and member number; 1 point a QSO (2 with the club station G4FOC), 5 for every continent
      // and 2 for every country worked.
      {"FocMarathon", "FOC Marathon", "N3DRV", "PA", "20", "CW",
       {{"G4FOC", "599 1"}, {"G3ABC", "599 1001"}, {"K1ZZ", "599 1002"}, {"DL1AA", "599 1004"}, {"JA1XYZ", "599 1005"}},
       {"G3ABC", "599 1001"},
       {"K2AAA", ""},
       "Not logged: Seq.No. is missing",
       29,
       "QSO points 2 (G4FOC) + 4 x 1 = 6; continents EU, NA, AS: 3 x 5 = 15; countries G, K, DL, JA: 4 x 2 = 8; "
       "6 + 15 + 8 = 29",
       {}},
      // Report and serial; from the United States on 20 m: own country 1 point, other North American
      // country 2, other continent 3; every prefix a multiplier.
      {"MemorialCw", "Memorial Prefix Contest CW", "N3DRV", "PA", "20", "CW",
       {{"DL1AA", "599 21"}, {"G3ABC", "599 5"}, {"K1ZZ", "599 12"}, {"JA1XYZ", "599 3"}, {"VE3ABC", "599 8"}},
       {"DL1AA", "599 21"},
       {"K2AAA", ""},
       "Not logged: Seq.No. is missing",
       60,
       "QSO points DL 3 + G 3 + K 1 + JA 3 + VE 2 = 12; prefixes DL1, G3, K1, JA1, VE3 = 5 multipliers; 12 x 5 = 60",
       {}},
      // Outside Canada the station sends its serial; an official station 20 points, a Canadian station 10,
      // any other 2; every province a multiplier once per band and mode.
      {"RacWinter", "RAC Canada Winter Contest", "N3DRV", "PA", "20", "CW",
       {{"VE1RAC", "599 NS"}, {"VE3ABC", "599 ON"}, {"VE7XYZ", "599 BC"}, {"K1ZZ", "599 5"}, {"W5XYZ", "599 12"}},
       {"VE3ABC", "599 ON"},
       {"VE2AAA", ""},
       "Not logged: Exchange is missing",
       132,
       "QSO points VE1RAC 20 + VE3ABC 10 + VE7XYZ 10 + K1ZZ 2 + W5XYZ 2 = 44; NS, ON, BC on 20 m CW = 3 multipliers; "
       "44 x 3 = 132",
       {}},
  };
  return k;
}
