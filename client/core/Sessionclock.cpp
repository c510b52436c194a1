// The session clock set-up: definition and date building, filling from the contest's sessions,
// preview and apply through the core's session services.
#include "client/core/Sessionclock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "strfcns/Strfcns.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kPreviewTotalLength = 5;
constexpr int kPreviewTimeLength = 19;

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = NewNamed<QComboBox>(parent, name);
  box->addItems(items);
  return box;
}

QStringList Hours(bool halfHours) {
  QStringList hours;
  for (int h = 0; h < 24; ++h) {
    hours << QString::asprintf("%02d00", h);
    if (halfHours) hours << QString::asprintf("%02d30", h);
  }
  return hours;
}

void SelectText(QComboBox* box, const std::string& text) { box->setCurrentIndex(box->findText(ToQString(text))); }

std::string Selected(const QComboBox* box) { return box->currentIndex() < 0 ? std::string() : FromQString(box->currentText()); }

std::vector<std::string> SplitAt(const std::string& text, const char* separators) {
  return SplitFields(text, separators);
}

// The selector item of a definition's last hour: a time within an hour ("2359", the last minute of
// the contest) names the hour it lies in ("2300"), as the selectors list whole hours.
std::string StartOfLastHour(const std::string& hhmm) {
  if (hhmm.size() != 4 || !std::all_of(hhmm.begin(), hhmm.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return hhmm;
  return hhmm.substr(0, 2) + "00";
}

}  // namespace

std::vector<std::string> WeekendDaysOfMonth(const std::string& monthAbbreviation, int year) {
  std::vector<std::string> days;
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (SameText(monthAbbreviation, kMonths[m])) month = m + 1;
  TDateTime date;
  for (int d = 1; month > 0 && TryEncodeDate(year, month, d, date); ++d) {
    const int weekday = DayOfWeek(date);
    if (weekday == 1 || weekday == 7) days.push_back(FormatDateTime("ddd dd-mmm-yyyy", date));
  }
  return days;
}

std::string MonthNumberText(const std::string& monthAbbreviation) {
  for (int m = 0; m < 12; ++m)
    if (SameText(monthAbbreviation, kMonths[m])) return (m < 9 ? "0" : "") + std::to_string(m + 1);
  return "01";
}

std::string SessionDateText(const std::string& dayText) {
  const std::vector<std::string> parts = SplitAt(dayText, " -");
  const std::string day = parts.size() > 1 ? parts[1] : "";
  const std::string month = MonthNumberText(parts.size() > 2 ? parts[2] : "");
  const std::string year = parts.size() > 3 ? parts[3] : "";
  return CutText(month + "/" + day + "/" + year + " 00:00:00", kSessionTextLength);
}

std::string SessionDefinition(int number, const TSessionSelections& s, const TStringList& sessions) {
  std::string spec;
  if (number == 1 && s.HalfHour) {
    spec = s.HalfHourStart + "," + s.HalfHourDay + "," + s.HalfHourStart + "," + s.HalfHourDay + ",HALF";
  } else if (number == 1 || number == 2) {
    const int i = number - 1;
    spec = s.FirstHour[i] + "," + s.FirstDay[i] + "," + s.LastHour[i] + "," + s.LastDay[i] + ",FULL";
  } else if (number >= 3 && number <= sessions.Count()) {
    // The controls edit two sessions; a later one keeps the hours and days the contest gives it.
    std::vector<std::string> parts = SplitAt(sessions[number - 1], ",");
    for (size_t p = 0; p < parts.size() && p < 4; ++p) spec += (p ? "," : "") + parts[p];
    spec += "," + (parts.size() > 4 ? parts[4] : std::string("FULL"));
  }
  return CutText(spec, kSessionTextLength);
}

// ---- the panel

TSessionPanel::TSessionPanel(bool wizardPage, TStringList& sessions, std::string& firstDay, QWidget* parent)
    : QWidget(parent), wizardPage_(wizardPage), sessions_(sessions), firstDay_(firstDay) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  moSession = NewYellowNote(
      this, "moSession",
      "A session starts at the start of its first hour and ends at the start of the hour after its last "
      "hour. For example, a second session from 1400 on day 2 to the end of 2359 on day 2 is entered as "
      "first hour 1400 on day 2 and last hour 2300 on day 2.");
  moSession->setMaximumHeight(60);
  column->addWidget(moSession);

  auto* date = new QGroupBox("  Start Date (UTC)  ", this);
  auto* dateRow = new QHBoxLayout(date);
  rbWeekend = NewNamed<QRadioButton>(date, "rbWeekend", "Selected Weekend");
  rbToday = NewNamed<QRadioButton>(date, "rbToday", "Today");
  rbTomorrow = NewNamed<QRadioButton>(date, "rbTomorrow", "Tomorrow");
  QStringList months;
  for (const char* m : kMonths) months << m;
  cbMonth = NewList(date, "cbMonth", months);
  cbDay = NewList(date, "cbDay", {});
  cbDay->setMinimumContentsLength(15);
  for (QWidget* w : std::initializer_list<QWidget*>{rbWeekend, rbToday, rbTomorrow, cbMonth, cbDay})
    dateRow->addWidget(w);
  column->addWidget(date);

  auto* group = new QGroupBox("  Sessions  ", this);
  auto* grid = new QGridLayout(group);
  ckbHalfHour = NewNamed<QCheckBox>(group, "ckbHalfHour", "Half-hour starting");
  cbHalfHourStart = NewList(group, "cbHalfHourStart", Hours(true));
  const QStringList days = {"1", "2", "3"};
  cbHalfHourDay = NewList(group, "cbHalfHourDay", days);
  grid->addWidget(ckbHalfHour, 0, 0);
  grid->addWidget(cbHalfHourStart, 0, 1);
  grid->addWidget(new QLabel("on day", group), 0, 2);
  grid->addWidget(cbHalfHourDay, 0, 3);
  cbFirstHourSession1 = NewList(group, "cbFirstHourSession1", Hours(false));
  cbFirstHourDaySession1 = NewList(group, "cbFirstHourDaySession1", days);
  cbLastHourSession1 = NewList(group, "cbLastHourSession1", Hours(false));
  cbLastHourDaySession1 = NewList(group, "cbLastHourDaySession1", days);
  cbFirstHourSession2 = NewList(group, "cbFirstHourSession2", Hours(false));
  cbFirstHourDaySession2 = NewList(group, "cbFirstHourDaySession2", days);
  cbLastHourSession2 = NewList(group, "cbLastHourSession2", Hours(false));
  cbLastHourDaySession2 = NewList(group, "cbLastHourDaySession2", days);
  Label4 = NewNamed<QLabel>(group, "Label4", "2. Start of first hour");
  Label5 = NewNamed<QLabel>(group, "Label5", "Start of last hour");
  auto addRow = [&](int row, QLabel* label, QComboBox* hour, QComboBox* day) {
    auto* onDay = new QLabel("on day", group);
    grid->addWidget(label, row, 0);
    grid->addWidget(hour, row, 1);
    grid->addWidget(onDay, row, 2);
    grid->addWidget(day, row, 3);
    return onDay;
  };
  addRow(1, new QLabel("1. Start of first hour", group), cbFirstHourSession1, cbFirstHourDaySession1);
  addRow(2, new QLabel("Start of last hour", group), cbLastHourSession1, cbLastHourDaySession1);
  QLabel* onDay4 = addRow(3, Label4, cbFirstHourSession2, cbFirstHourDaySession2);
  QLabel* onDay5 = addRow(4, Label5, cbLastHourSession2, cbLastHourDaySession2);
  // Named, as every control whose state changes is, so that a wizard made again shows them the same.
  onDay4->setObjectName("lbFirstDaySession2");
  onDay5->setObjectName("lbLastDaySession2");
  sessionTwo_ = {Label4, Label5, onDay4, onDay5, cbFirstHourSession2, cbLastHourSession2, cbFirstHourDaySession2,
                 cbLastHourDaySession2};
  column->addWidget(group);

  auto* bottom = new QHBoxLayout;
  cbSessionUpdate = NewList(this, "cbSessionUpdate", {"1", "5", "10", "15", "30", "60", "300"});
  bottom->addWidget(new QLabel("Update Session Clock every", this));
  bottom->addWidget(cbSessionUpdate);
  bottom->addWidget(new QLabel("seconds", this));
  bottom->addStretch();
  bnPreview = NewNamed<QPushButton>(this, "bnPreview", "Preview");
  bnSessionApply = NewNamed<QPushButton>(this, "bnSessionApply", "Apply");
  bottom->addWidget(bnPreview);
  bottom->addWidget(bnSessionApply);
  column->addLayout(bottom);

  cbSessionUpdate->setCurrentText("10");
  cbHalfHourStart->setCurrentIndex(0);
  cbHalfHourDay->setCurrentIndex(0);

  connect(rbWeekend, &QRadioButton::clicked, this, [this] { rbWeekendClick(); });
  connect(rbToday, &QRadioButton::clicked, this, [this] { rbTodayClick(); });
  connect(rbTomorrow, &QRadioButton::clicked, this, [this] { rbTomorrowClick(); });
  // Only the operator's pick of a month refills the days, as a selection made here does not.
  connect(cbMonth, qOverload<int>(&QComboBox::activated), this, [this](int) { cbMonthChange(); });
  connect(ckbHalfHour, &QCheckBox::clicked, this, [this] { ckbHalfHourClick(); });
  connect(bnPreview, &QPushButton::clicked, this, [this] { bnPreviewClick(); });
  connect(bnSessionApply, &QPushButton::clicked, this, [this] { bnSessionApplyClick(); });
}

bool TSessionPanel::SessionTwoVisible() const { return !Label4->isHidden(); }

void TSessionPanel::RefillWeekendDays() {
  int year = runningYear_, month = 0, day = 0;
  if (year <= 0) DecodeDate(strfcns::UtcNow(), year, month, day);
  cbDay->clear();
  for (const std::string& text : WeekendDaysOfMonth(Selected(cbMonth), year)) cbDay->addItem(ToQString(text));
  cbDay->setCurrentIndex(cbDay->count() > 0 ? 0 : -1);
}

void TSessionPanel::FillSessions() {
  sessions_.Clear();
  firstDay_.clear();
  if (TovraClientApp != nullptr) {
    char day[kSessionTextLength + 1] = {};
    TovraClientApp->GetSessionList(sessions_, day, kSessionTextLength);
    firstDay_ = day;
  }
  for (QWidget* w : sessionTwo_) w->setHidden(sessions_.Count() <= 1);

  cbFirstHourSession1->setCurrentText("0000");
  cbFirstHourSession2->setCurrentText("0000");
  cbLastHourSession1->setCurrentText("2300");
  cbLastHourSession2->setCurrentText("2300");
  for (QComboBox* day : {cbFirstHourDaySession1, cbLastHourDaySession1, cbFirstHourDaySession2, cbLastHourDaySession2})
    day->setCurrentText("1");
  QComboBox* const selectors[2][4] = {
      {cbFirstHourSession1, cbFirstHourDaySession1, cbLastHourSession1, cbLastHourDaySession1},
      {cbFirstHourSession2, cbFirstHourDaySession2, cbLastHourSession2, cbLastHourDaySession2}};
  for (int s = 0; s < 2 && s < sessions_.Count(); ++s) {
    const std::vector<std::string> parts = SplitAt(sessions_[s], ",");
    if (parts.size() < 4) continue;
    for (int p = 0; p < 4; ++p) SelectText(selectors[s][p], p == 2 ? StartOfLastHour(parts[p]) : parts[p]);
  }

  const std::vector<std::string> dayParts = SplitAt(firstDay_, " -");
  // The weekend days offered are those of the year the contest's running falls in, which is next
  // year once this year's running is over.
  runningYear_ = dayParts.size() > 3 ? LeadingInt(dayParts[3]) : 0;
  cbMonth->setCurrentIndex(0);
  SelectText(cbMonth, dayParts.size() > 2 ? dayParts[2] : std::string());
  RefillWeekendDays();
  SelectText(cbDay, firstDay_);
}

void TSessionPanel::rbWeekendClick() { FillSessions(); }

void TSessionPanel::SetSingleDay(double utcDate) {
  SelectText(cbMonth, FormatDateTime("mmm", utcDate));
  cbDay->clear();
  cbDay->addItem(ToQString(FormatDateTime("ddd dd-mmm-yyyy", utcDate)));
  cbDay->setCurrentIndex(0);
}

void TSessionPanel::rbTodayClick() { SetSingleDay(strfcns::UtcNow()); }

void TSessionPanel::rbTomorrowClick() { SetSingleDay(strfcns::UtcNow() + 1.0); }

void TSessionPanel::cbMonthChange() {
  if (wizardPage_ || rbWeekend->isChecked()) RefillWeekendDays();
}

void TSessionPanel::ckbHalfHourClick() {
  const bool half = ckbHalfHour->isChecked();
  cbHalfHourStart->setEnabled(half);
  cbHalfHourDay->setEnabled(half);
  for (QComboBox* box : {cbFirstHourSession1, cbLastHourSession1, cbFirstHourDaySession1, cbLastHourDaySession1})
    box->setEnabled(!half);
  for (QComboBox* box : {cbFirstHourSession2, cbLastHourSession2, cbFirstHourDaySession2, cbLastHourDaySession2})
    box->setEnabled(!half && SessionTwoVisible());
}

TSessionSelections TSessionPanel::Selections() const {
  TSessionSelections s;
  s.Day = Selected(cbDay);
  s.HalfHour = ckbHalfHour->isChecked();
  s.HalfHourStart = Selected(cbHalfHourStart);
  s.HalfHourDay = Selected(cbHalfHourDay);
  s.FirstHour[0] = Selected(cbFirstHourSession1);
  s.FirstDay[0] = Selected(cbFirstHourDaySession1);
  s.LastHour[0] = Selected(cbLastHourSession1);
  s.LastDay[0] = Selected(cbLastHourDaySession1);
  s.FirstHour[1] = Selected(cbFirstHourSession2);
  s.FirstDay[1] = Selected(cbFirstHourDaySession2);
  s.LastHour[1] = Selected(cbLastHourSession2);
  s.LastDay[1] = Selected(cbLastHourDaySession2);
  return s;
}

void TSessionPanel::BuildSessionSpec(int number, std::string& date, std::string& spec) const {
  const TSessionSelections s = Selections();
  date = SessionDateText(s.Day);
  spec = SessionDefinition(number, s, sessions_);
}

void TSessionPanel::bnPreviewClick() {
  TTovraClientApp* core = TovraClientApp;
  auto* preview = new TfmSessionPreview(nullptr);
  if (core != nullptr) {
    for (int i = 1; i <= sessions_.Count(); ++i) {
      std::string date, spec;
      BuildSessionSpec(i, date, spec);
      core->SetPreviewSession(i, date, spec);
    }
    QLineEdit* const fields[2][3] = {{preview->ebStart1, preview->ebEnd1, preview->ebTotal1},
                                     {preview->ebStart2, preview->ebEnd2, preview->ebTotal2}};
    for (int i = 1; i <= sessions_.Count(); ++i) {
      char total[kPreviewTotalLength + 1] = {}, start[kPreviewTimeLength + 1] = {}, end[kPreviewTimeLength + 1] = {};
      core->GetPreviewSession(i, total, start, end, kPreviewTotalLength, kPreviewTimeLength);
      if (i > 2) continue;
      fields[i - 1][0]->setText(QString::fromLatin1(start));
      fields[i - 1][1]->setText(QString::fromLatin1(end));
      fields[i - 1][2]->setText(QString::fromLatin1(total));
    }
  }
  if (fmTovraClientMain != nullptr) fmTovraClientMain->CenterForm(preview);
  preview->ShowModal();
  delete preview;
}

void TSessionPanel::bnSessionApplyClick() {
  // A panel never filled has no day to apply: the contest's own sessions stand for it, never a day 0.
  if (cbDay->count() == 0) FillSessions();
  if (TovraClientApp != nullptr) {
    for (int i = 1; i <= sessions_.Count(); ++i) {
      std::string date, spec;
      BuildSessionSpec(i, date, spec);
      TovraClientApp->ApplySessionDefinition(i, date, spec);
    }
  }
  if (fmTovraClientMain != nullptr) {
    QTimer* timer = fmTovraClientMain->tmSession;
    timer->stop();
    timer->setInterval(LeadingInt(Selected(cbSessionUpdate)) * 1000);
    timer->start();
  }
}

// ---- the dialog

TfmSetSession::TfmSetSession(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetSession");
  setWindowTitle("Setting Up Session Clock");
  auto* column = new QVBoxLayout(this);
  Panel = new TSessionPanel(false, SessionList, FirstDayText, this);
  column->addWidget(Panel);
  auto* buttons = new QHBoxLayout;
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  buttons->addStretch();
  buttons->addWidget(bnClose);
  column->addLayout(buttons);
  connect(bnClose, &QPushButton::clicked, this, [this] { close(); });
  FormCreate();
}

void TfmSetSession::FormCreate() {
  Panel->FillSessions();
  Panel->cbSessionUpdate->setCurrentText("10");
  Panel->rbWeekend->setChecked(true);
  Panel->cbHalfHourStart->setCurrentIndex(0);
  Panel->cbHalfHourDay->setCurrentIndex(0);
}

// ---- the preview

TfmSessionPreview::TfmSessionPreview(QWidget* owner) : TForm(owner) {
  setObjectName("fmSessionPreview");
  setWindowTitle("Session Preview");
  auto* grid = new QGridLayout(this);
  const char* const headings[] = {"Start", "End", "Total"};
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(headings[c], this), 0, c + 1);
  QLineEdit** const fields[2][3] = {{&ebStart1, &ebEnd1, &ebTotal1}, {&ebStart2, &ebEnd2, &ebTotal2}};
  const char* const names[2][3] = {{"ebStart1", "ebEnd1", "ebTotal1"}, {"ebStart2", "ebEnd2", "ebTotal2"}};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(new QLabel(QString("Session %1").arg(r + 1), this), r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      *fields[r][c] = new QLineEdit(this);
      (*fields[r][c])->setObjectName(names[r][c]);
      (*fields[r][c])->setReadOnly(true);
      grid->addWidget(*fields[r][c], r + 1, c + 1);
    }
  }
  FormCreate();
}

void TfmSessionPreview::FormCreate() {
  for (QLineEdit* field : {ebStart1, ebEnd1, ebTotal1, ebStart2, ebEnd2, ebTotal2}) field->setText("N/A");
}
