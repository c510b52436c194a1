// The session clock set-up: the start date and the hours of the contest's sessions as the operator
// checks and corrects them for this year, a preview of each session's start, end and length from the
// contest module, and the refresh interval of the main window's session timer. The same controls serve
// the dialog TfmSetSession and the Session page of the configuration wizard (TSessionPanel).
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The selected texts of the session selectors (empty for a selector without a selection).
struct TSessionSelections {
  std::string Day;  // the start date as "ddd dd-mmm-yyyy"
  bool HalfHour = false;
  std::string HalfHourStart, HalfHourDay;
  std::string FirstHour[2], FirstDay[2], LastHour[2], LastDay[2];
};

inline constexpr int kSessionTextLength = 20;
// The Saturdays and Sundays of a month ("Jan".."Dec", ignoring case) of a year, as "ddd dd-mmm-yyyy".
std::vector<std::string> WeekendDaysOfMonth(const std::string& monthAbbreviation, int year);
// "01".."12" for "Jan".."Dec" (ignoring case); "01" for anything else.
std::string MonthNumberText(const std::string& monthAbbreviation);
// The date the contest module gets from a day text "ddd dd-mmm-yyyy": "mm/dd/yyyy 00:00:00", cut at 20.
std::string SessionDateText(const std::string& dayText);
// The definition of session number (from 1), cut at 20 characters: hours and days of session 1
// (or its half-hour start, ",HALF") and session 2 from the selectors, ",FULL"; a later session keeps
// its own hours and days from its session text (its kind, or FULL when it has none).
std::string SessionDefinition(int number, const TSessionSelections& selections, const TStringList& sessions);

class TSessionPanel : public QWidget {
  Q_OBJECT

 public:
  // wizardPage: a month change always refills the weekend days (the dialog does so only while
  // "Selected Weekend" is chosen). sessions and firstDay belong to the form that holds the panel.
  TSessionPanel(bool wizardPage, TStringList& sessions, std::string& firstDay, QWidget* parent);

  QPlainTextEdit* moSession = nullptr;
  QRadioButton *rbWeekend = nullptr, *rbToday = nullptr, *rbTomorrow = nullptr;
  QComboBox *cbMonth = nullptr, *cbDay = nullptr;
  QCheckBox* ckbHalfHour = nullptr;
  QComboBox *cbHalfHourStart = nullptr, *cbHalfHourDay = nullptr;
  QComboBox *cbFirstHourSession1 = nullptr, *cbLastHourSession1 = nullptr;
  QComboBox *cbFirstHourDaySession1 = nullptr, *cbLastHourDaySession1 = nullptr;
  QLabel *Label4 = nullptr, *Label5 = nullptr;
  QComboBox *cbFirstHourSession2 = nullptr, *cbLastHourSession2 = nullptr;
  QComboBox *cbFirstHourDaySession2 = nullptr, *cbLastHourDaySession2 = nullptr;
  QComboBox* cbSessionUpdate = nullptr;  // seconds
  QPushButton *bnPreview = nullptr, *bnSessionApply = nullptr;

  // Fills the controls from the contest's sessions, fetched anew from the core.
  void FillSessions();
  void rbWeekendClick();
  void rbTodayClick();
  void rbTomorrowClick();
  void cbMonthChange();
  void ckbHalfHourClick();
  // The date and definition of session number (from 1).
  void BuildSessionSpec(int number, std::string& date, std::string& spec) const;
  TSessionSelections Selections() const;
  // The year whose weekend days the day list offers (0: this year), which a wizard made again takes over.
  int RunningYear() const { return runningYear_; }
  void SetRunningYear(int year) { runningYear_ = year; }
  void bnPreviewClick();
  void bnSessionApplyClick();

 private:
  void RefillWeekendDays();
  void SetSingleDay(double utcDate);
  bool SessionTwoVisible() const;

  bool wizardPage_;
  int runningYear_ = 0;  // the year of the contest's first day, whose weekend days are offered; 0: this year
  TStringList& sessions_;
  std::string& firstDay_;
  QList<QWidget*> sessionTwo_;
};

// The dialog of the main menu's "Set Session Clock": created for one use, shown modally, freed.
class TfmSetSession : public TForm {
  Q_OBJECT

 public:
  explicit TfmSetSession(QWidget* owner = nullptr);

  TStringList SessionList;
  std::string FirstDayText;
  TSessionPanel* Panel = nullptr;
  QPushButton* bnClose = nullptr;

  void FormCreate();
};

// The preview of the sessions' start, end and length.
class TfmSessionPreview : public TForm {
  Q_OBJECT

 public:
  explicit TfmSessionPreview(QWidget* owner = nullptr);

  QLineEdit *ebStart1 = nullptr, *ebEnd1 = nullptr, *ebTotal1 = nullptr;
  QLineEdit *ebStart2 = nullptr, *ebEnd2 = nullptr, *ebTotal2 = nullptr;

  void FormCreate();
};
