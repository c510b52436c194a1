// The needs panels of both entry sides: the multiplier needs (made with the entry line) and the QSO
// needs under it, each a caption, a mode choice and one cell per band of the contest; a band still
// needed stays light and its click sends the QSY message for that band. The panels ask the core and
// the entry side through the few controls they are handed, never the window; the window owns one,
// `NeedsPanels`, made with the score parts.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

struct TNeedsPanelControls {
  QWidget* Entry[2] = {};      // pnLeftQSOEntry, pnRightQSOEntry: the QSO needs panel goes in
  QLabel* MultNeeds[2] = {};   // pnLeftMultNeeds, pnRightMultNeeds, made by the entry lines
  // The side's call as typed (at most 30 characters) and as the dupe check forms it (false: none).
  std::function<std::string(int side)> EntryCall;
  std::function<bool(int side, std::string& call)> DupeCheckCall;
  // The multiplier the side's check-grid row shows.
  std::function<std::string(int side)> EntryMult;
  // A needed band's cell clicked.
  std::function<void(int side, const std::string& band)> BandClicked;
};

class TNeedsPanels : public QObject {
 public:
  explicit TNeedsPanels(QObject* owner, const TNeedsPanelControls& controls);

  QLabel *pnLeftMultNeeds = nullptr, *pnRightMultNeeds = nullptr;
  QLabel *pnLeftQSONeeds = nullptr, *pnRightQSONeeds = nullptr;

  // The band cells and mode choices of the open contest, in all four panels.
  void SetupNeedsPanels();
  void SetupLeftMultNeedsPanel();
  void SetupRightMultNeedsPanel();
  void SetupLeftQsoNeedsPanel();
  void SetupRightQsoNeedsPanel();
  void RefreshQsoNeeds(int side, const std::string& call, const std::string& mode);
  void ResetQsoNeeds(int side);
  // Both panels of a side from its entry line and radio.
  void RefreshNeedsPanels(int side);
  void cbLeftQSONeedsModeChange();
  void cbRightQSONeedsModeChange();
  // The band cells of a panel (tests read them).
  std::vector<QLabel*>& NeedsCells(QLabel* panel);

 private:
  QComboBox* NeedsCombo(QLabel* panel);
  void SetupNeedsPanel(QLabel* panel, const char* oneMode, const char* severalModes, int side);
  void ColourNeedsCells(QLabel* panel, uint8_t needs, int side);

  TNeedsPanelControls controls_;
  std::vector<QLabel*> needsCells_[4];  // left and right multiplier needs, left and right QSO needs
};
