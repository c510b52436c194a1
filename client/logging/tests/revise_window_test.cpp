// A logged QSO revised in the running window, for every contest of the demo's contest list, on CW and
// on phone: the revise dialog opens on the QSO exactly as logged (the revised row shows the logged
// values, the caret stands at the end of the revised entry with nothing selected, also when the
// dialog shows again), the operator takes back the last word of the exchange and types another, and
// after Save the log line differs from the line as logged in that value only, the line's last.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/logging/Editqso.h"
#include "client/logging/LogText.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/tests/ModuleContestWindow.h"
#include "client/logging/tests/TypedProgram.h"
#include "client/logging/tests/firststart_contests.h"

void PrintTo(const TFirstStartContest& c, std::ostream* os) { *os << c.Id; }

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

TStrings Words(const std::string& text) {
  TStrings words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The module of each contest, as the demo's contest list names it ("Vindle.dll" is Vindle.so).
std::map<std::string, std::string> ContestModules() {
  std::map<std::string, std::string> modules;
  std::ifstream list(std::string(TOVRA_DEMO_DIR) + "/ContestDefns/Contests.dat");
  for (std::string line; std::getline(list, line);) {
    if (line.rfind("CONTEST=", 0) != 0) continue;
    const size_t comma = line.find(',');
    const size_t dll = line.find(".dll", comma);
    if (comma == std::string::npos || dll == std::string::npos) continue;
    modules[line.substr(8, comma - 8)] = line.substr(comma + 1, dll - comma - 1);
  }
  return modules;
}

struct TReviseCase {
  const TFirstStartContest* Contest;
  bool Phone;
};

void PrintTo(const TReviseCase& c, std::ostream* os) { *os << c.Contest->Id << (c.Phone ? " phone" : " CW"); }

std::vector<TReviseCase> ReviseCases() {
  std::vector<TReviseCase> cases;
  for (const TFirstStartContest& c : FirstStartContests())
    for (const bool phone : {false, true}) cases.push_back({&c, phone});
  return cases;
}

class ReviseWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TReviseCase> {
 public:
  ReviseWindowTest() : TModuleContestWindowTest("revisewindow") {}

 protected:
  // The dialog as it opens: the revised row is the logged row, the caret at the end of the revised
  // entry, nothing selected.
  static void ExpectOpenedOnTheLoggedQso(TfmEditQso& dialog, const std::string& when) {
    const QTableWidget& grid = *dialog.sgEditCheck;
    for (int c = 1; c < grid.columnCount(); ++c)
      EXPECT_EQ(grid.item(2, c)->text().toStdString(), grid.item(1, c)->text().toStdString())
          << when << ": column " << grid.item(0, c)->text().toStdString();
    EXPECT_FALSE(dialog.ebRevQso->hasSelectedText()) << when << ": " << dialog.ebRevQso->selectedText().toStdString();
    EXPECT_EQ(dialog.ebRevQso->cursorPosition(), dialog.ebRevQso->text().size()) << when;
  }
};

TEST_P(ReviseWindowTest, TheRevisionChangesTheFieldTheOperatorChangedOnly) {
  const TFirstStartContest& contest = *GetParam().Contest;
  const bool phone = GetParam().Phone;
  const std::string module = ContestModules()[contest.Contest];
  ASSERT_FALSE(module.empty()) << contest.Contest << " is not in the demo's contest list";
  const int hz = std::string(contest.Band) == "10" ? (phone ? 28400000 : 28025000) : (phone ? 14250000 : 14025000);
  ASSERT_NO_FATAL_FAILURE(StartContest(module, contest.Contest, hz, phone ? "USB" : "CW"));

  // The first QSO of the contest's table, its report as phone gives it; the new value is the last
  // word of the first other QSO whose last word differs.
  const TFirstStartQso& qso = contest.Qsos.front();
  std::string exchange = qso.Exchange;
  if (phone)
    for (size_t at = exchange.find("599"); at != std::string::npos; at = exchange.find("599", at)) exchange.replace(at, 3, "59");
  const std::string oldValue = Words(exchange).back();  // as typed
  std::string newValue;
  for (const TFirstStartQso& other : contest.Qsos)
    if (newValue.empty() && Words(other.Exchange).back() != oldValue) newValue = Words(other.Exchange).back();
  ASSERT_FALSE(newValue.empty());

  Work(std::string(qso.Call) + " " + exchange);
  messages_.ForgetSeen();
  tovra::logging::WaitForLogSync();
  const TStrings logged = QsoLines();
  ASSERT_EQ(logged.size(), 1u) << "the QSO is logged: " << window_->StatusPanelText(2).toStdString();
  const TStrings before = Words(logged.front());

  // Opened once and cancelled, then again: the second showing hands the dialog's remembered focus
  // widget a tab focus.
  int shown = 0;
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    ExpectOpenedOnTheLoggedQso(*dialog, "showing " + std::to_string(++shown));
    if (shown == 1) return static_cast<int>(mrCancel);
    // The entry ends in a blank: the blank and the last word as logged taken back, the new word typed.
    const int back = static_cast<int>(Words(dialog->ebRevQso->text().toStdString()).back().size()) + 1;
    for (int k = 0; k < back; ++k) Key(dialog->ebRevQso, Qt::Key_Backspace);
    ::Type(dialog->ebRevQso, QString::fromStdString(newValue));
    Key(dialog->ebRevQso, Qt::Key_Return);
    return static_cast<int>(mrNone);
  });
  for (int k = 0; k < 2; ++k) window_->LogRevisions->ReviseLastLogEntry1->trigger();
  messages_.WatchForms();
  ASSERT_EQ(shown, 2);
  tovra::logging::WaitForLogSync();
  const TStrings revised = QsoLines();
  ASSERT_EQ(revised.size(), 1u);
  const TStrings after = Words(revised.front());
  ASSERT_EQ(after.size(), before.size()) << logged.front() << "\n" << revised.front();
  std::vector<size_t> differ;
  for (size_t k = 0; k < before.size(); ++k)
    if (before[k] != after[k]) differ.push_back(k);
  ASSERT_EQ(differ.size(), 1u) << logged.front() << "\n" << revised.front();
  // The value as the contest logs it (a zone of one digit gets its 0, a society its region).
  EXPECT_EQ(differ[0], before.size() - 1) << logged.front() << "\n" << revised.front();
  EXPECT_NE(after[differ[0]].find(newValue), std::string::npos) << logged.front() << "\n" << revised.front();
}

INSTANTIATE_TEST_SUITE_P(DemoContests, ReviseWindowTest, testing::ValuesIn(ReviseCases()),
                         [](const testing::TestParamInfo<TReviseCase>& info) {
                           return std::string(info.param.Contest->Id) + (info.param.Phone ? "Phone" : "Cw");
                         });

}  // namespace
