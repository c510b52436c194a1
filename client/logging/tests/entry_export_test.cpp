// The demo party's log leaves the running window as an ADIF file and a Cabrillo log: each ADIF record
// read back field by field against the ADIF 3 field definitions, and the Cabrillo header's contest
// and maker lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Finalizeunit.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "contestframework/tests/AdifTestReader.h"
#include "platform/core/TextUtil.h"

namespace {

using TStrings = std::vector<std::string>;
using adiftest::ParseAdif;
using adiftest::TAdifRecord;

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

class ExportWindowTest : public DemoPartyWindowTest {
 public:
  ExportWindowTest() : DemoPartyWindowTest("exportwindow") {}

 protected:
  void Tune(int64_t hz, const char* mode) {
    core_->RadioPair->Left.SetFrequency(hz);
    core_->RadioPair->Left.SetMode(mode);
    window_->pnLeftMode->setText(core_->GetRadioModeGroup(1).c_str());
  }
  void LogSilently(const std::string& entry) {
    window_->ebLeftQSOEntry->setText(QString::fromStdString(entry));
    window_->findChild<QAction*>("SilentlyLogQSO1")->trigger();
    ASSERT_EQ(window_->ebLeftQSOEntry->text(), "") << entry << ": " << messages_.LastText();
  }
  std::string ReadAll(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TStrings QsoLines() const {
    TStrings lines;
    std::ifstream in(Path("TovraClientLogView.log"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("QSO:", 0) == 0) lines.push_back(line);
    return lines;
  }
};

TEST_F(ExportWindowTest, AdifRecordsFollowTheAdifFieldDefinitions) {
  LogSilently("K3AAA 599 NCC");
  Tune(7200000, "LSB");
  LogSilently("W3BBB 59 SUS");
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 2u);

  const std::string out = Path("DemoParty.adi");
  SetShowModalHookForTests([&](TForm* form) {
    // The party module's own dialog: the file and "Export".
    if (form->objectName() != "fmAdifExport") return UnexpectedForm(form);
    auto* file = form->findChild<QLineEdit*>();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return static_cast<int>(mrCancel);
    file->setText(QString::fromStdString(out));
    for (QPushButton* button : form->findChildren<QPushButton*>())
      if (button->text() == "Export") button->click();
    return static_cast<int>(mrNone);
  });
  window_->findChild<QAction*>("ExportLogAsADIFFile1")->trigger();
  messages_.WatchForms();

  std::string header;
  const std::vector<TAdifRecord> records = ParseAdif(ReadAll(out), header);
  EXPECT_NE(header.find("<ADIF_VER:5>3.1.4"), std::string::npos) << header;
  EXPECT_NE(header.find("<PROGRAMID:14>Tovra de Dervo"), std::string::npos) << header;
  EXPECT_NE(header.find("<PROGRAMVERSION:5>1.7.3"), std::string::npos) << header;
  ASSERT_EQ(records.size(), 2u);

  // Date and time as the log holds them (YYYYMMDD and HHMM or HHMMSS), and what the station sent.
  struct TLogged {
    std::string date, time, call, rst, qth;
  };
  std::vector<TLogged> sent;
  for (const std::string& line : logged) {
    std::istringstream words(line);
    std::string skip, date;
    TLogged w;
    words >> skip >> skip >> skip >> skip >> skip >> date >> w.time >> w.call >> w.rst >> w.qth;
    for (char c : date)
      if (c != '-') w.date += c;
    EXPECT_EQ(w.date.size(), 8u) << line;
    EXPECT_TRUE(AllDigits(w.date) && AllDigits(w.time) && (w.time.size() == 4 || w.time.size() == 6)) << line;
    EXPECT_EQ(w.call, "K2OUT") << line;
    sent.push_back(w);
  }
  // The outside station (K2OUT) sends its state and receives a county of the party, spelled as the
  // ADIF county list spells Delaware's counties.
  const std::vector<TAdifRecord> expected = {
      {{"FREQ", "14.025"}, {"BAND", "20m"}, {"MODE", "CW"}, {"QSO_DATE", sent[0].date}, {"TIME_ON", sent[0].time},
       {"STATION_CALLSIGN", "K2OUT"}, {"RST_SENT", sent[0].rst}, {"MY_STATE", sent[0].qth}, {"CALL", "K3AAA"},
       {"RST_RCVD", "599"}, {"CNTY", "DE,New Castle"}},
      {{"FREQ", "7.200"}, {"BAND", "40m"}, {"MODE", "SSB"}, {"QSO_DATE", sent[1].date}, {"TIME_ON", sent[1].time},
       {"STATION_CALLSIGN", "K2OUT"}, {"RST_SENT", sent[1].rst}, {"MY_STATE", sent[1].qth}, {"CALL", "W3BBB"},
       {"RST_RCVD", "59"}, {"CNTY", "DE,Sussex"}},
  };
  EXPECT_EQ(records, expected) << ReadAll(out);
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

TEST_F(ExportWindowTest, CabrilloHeaderNamesTheContestByItsShortNameAndTheProgramsVersion) {
  LogSilently("K3AAA 599 NCC");
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmFinalizeLog) return UnexpectedForm(form);
    if (form == fmFinalizeLog) fmFinalizeLog->bnSave->click();
    return static_cast<int>(mrNone);
  });
  window_->findChild<QAction*>("FinalizeLog1")->trigger();
  messages_.WatchForms();

  TStrings lines;
  std::ifstream in(core_->Files().ClientCabrilloFile);
  for (std::string line; std::getline(in, line);) lines.push_back(TrimRight(line));
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("CONTEST: DE-QSO-PARTY")) << ReadAll(core_->Files().ClientCabrilloFile);
  EXPECT_TRUE(has("CREATED-BY: Tovra de Dervo Version 1.7.3"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("QSO:", 0) == 0; }),
            1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "END-OF-LOG:");
}

}  // namespace
