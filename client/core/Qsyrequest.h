// TfmQSYRequest: the QSY request dialog (Radio menu, "Request QSY"). One row per band and mode of the
// open contest, each a button with the band and mode and an edit field for the frequency (kHz), one
// under the other in a scroll box. The dialog is made with the rows of the contest open then; once it
// is made, the contest set-up rebuilds them. A band button chooses its row;
// "Send Frequency" and "Send Exchange" go out on the radio chosen under "QSY Using", or to the team
// members as a note through the server.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

class TfmQSYRequest : public TForm {
  Q_OBJECT

 public:
  // The box shows at most this many rows and scrolls for more.
  static constexpr int kVisibleRows = 6;

  explicit TfmQSYRequest(QWidget* owner = nullptr);

  // Appends one row whose button shows the label.
  void AddBandRow(const std::string& label, const std::string& hint);
  // Removes every row.
  void ClearBandRows();
  // One row for each mode and band of the open contest (none before a contest is open), the scroll
  // box sized for them.
  void RebuildBandRows();
  int BandRowCount() const { return static_cast<int>(BandRows.size()); }
  std::string BandRowLabel(int index) const;
  // The height of the scroll box for n rows: the template row's height times n (at most 6), plus the
  // gaps between them.
  int ScrollBoxHeightFor(int rows) const;

  // The chosen band row, -1 when none; a band button chooses its row and puts the focus in its edit.
  int ChosenRow() const { return chosenRow_; }
  void ChooseRow(int index);
  std::string BandRowFrequency(int index) const;
  // The texts that go out: "QSY <kHz>" on a radio, "QSY <call> <band and mode> <kHz>" to the team; the
  // station's sent exchange on a radio, the call and what the entry holds of the station to the team.
  // A message says what is missing (no row chosen, no frequency, no way to send).
  void bnSendFrequencyClick();
  void bnSendExchangeClick();

  // What the window hands in before each showing.
  std::function<void(int side, const std::string& text)> SendOnRadio;  // CW text on that side's keyer
  std::function<void(const std::string& note)> SendToTeam;             // a note to every position
  std::function<std::string()> SentExchange, WorkedCall, WorkedEntry;

  // ---- controls
  QScrollArea* sbQsyBands = nullptr;
  QWidget* pnsbQsyBands = nullptr;  // the design-time row: size and font of every row
  QPushButton* bnsbQsyBands = nullptr;
  QLineEdit* ebsbQsyBands = nullptr;
  std::vector<QWidget*> BandRows;  // the rows, owned by the scroll box's content
  QGroupBox* rgQsyUsing = nullptr;
  QRadioButton *rbLeftRadio = nullptr, *rbRightRadio = nullptr, *rbTeamMember = nullptr;
  QPushButton *bnSendFrequency = nullptr, *bnSendExchange = nullptr, *bnClose = nullptr;

 protected:
  void FormActivate() override;

 private:
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  int chosenRow_ = -1;
  // The way chosen under "QSY Using": 1 left radio, 2 right radio, 0 team member, -1 none.
  int Way() const;
  void Send(const std::string& radioText, const std::string& teamNote);
};
