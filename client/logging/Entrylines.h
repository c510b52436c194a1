// The two QSO entry lines of the main window as the operator types: every change is analysed at once into
// the check grid (dupe, new multiplier, the station's earlier exchange, similar calls, the call sent while
// entering), and the side panels beside each line show the radio's mode group, the multiplier needs and a
// dupe in the other mode. The window owns one, `EntryLines`, made with the entry controls.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QColor;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;
class TCheckGrid;
class TPreviousQsoList;
struct TEntryState;
struct TEntryWork;

struct TEntryLinesControls {
  QWidget* EntryPanels[2] = {};    // pnLeftQSOEntry, pnRightQSOEntry: the side panels go on their grids
  QLineEdit* Entries[2] = {};      // ebLeftQSOEntry, ebRightQSOEntry
  QLineEdit* Frequencies[2] = {};  // ebLeftFreq, ebRightFreq: "Idle ..." until the radio reports
  QLabel* UserMessages[2] = {};    // pnLeftUserMsg, pnRightUserMsg: the station's earlier exchange or "NEW"
  QTreeWidget* SimilarCalls = nullptr;  // lvDistanceSim
  QTreeWidget* PrevQsos = nullptr;      // lvPrevQso
  QAction* ShowSimilarCalls = nullptr;  // the entry options' "Show Similar Calls During Entry"
  QAction* AutoFill = nullptr;          // AutoFillPreviousExchangeInfo1
  TCheckGrid* Grid = nullptr;
  TPreviousQsoList* PrevQsoList = nullptr;
  TEntryState* Entry = nullptr;
  const TEntryWork* Work = nullptr;        // the window's EntryWork
  std::string* LastPrevQsoCall = nullptr;  // the call the previous-QSO list last followed
  const int* SimCallsTrigger = nullptr;    // similar calls are looked up for a longer key
  // Whether a menu item of the window is checked; the fallback while it does not exist.
  std::function<bool(const char* name, bool fallback)> Checked;
};

class TEntryLines : public QObject {
 public:
  TEntryLines(QObject* owner, const TEntryLinesControls& controls);

  QLabel *pnLeftMode = nullptr, *pnRightMode = nullptr;              // the side's radio mode group
  QLabel *pnLeftMultNeeds = nullptr, *pnRightMultNeeds = nullptr;
  QLabel *pnLeftDupeAltMode = nullptr, *pnRightDupeAltMode = nullptr;  // worked on the band in the other mode
  QLabel* shLeftExchangeReady = nullptr;  // shown for the contests that pick the exchange from call and QTH

  // A control's background; the logging colours the entry line and the needs panel with it too.
  static void SetColour(QWidget* control, const QColor& colour);
  static QColor NormalColour();

  // The side's radio reports a mode and a frequency.
  bool IsRadioReady(int side) const;
  void AnalyseEntry(bool isLeft);
  // A text typed while its radio gave no frequency and mode (or no contest was open) was not analysed;
  // once the radio is ready it is, as the operator typed it (an Enter on it asks for this first).
  void AnalyseEntryTypedWithoutRadio(int side);
  // The side's row of the check grid from its entry, and the exchange-ready indicator from the row.
  void ParseEntryIntoGrid(int side, bool multiCounty);
  // The indicator follows the contest's name (the caption).
  void InitExchangeReadyIndicator();
  // The station's earlier exchange (the user message) fills the items not typed.
  void AutoFillFromPreviousExchange(bool isLeft);

 private:
  bool waitingForRadio_[2] = {false, false};
  void EntryChange(int side);
  // '#', the key emulator's characters and the send-call mark: the text is cleaned and the work done.
  bool HandleEntrySpecialCharacters(QLineEdit* entry);
  void WarnCountySymbols();
  void UpdateExchangeReadyIndicator(const std::string& callItem, const std::string& locationItem, bool isLeft);
  void ShowSimilarCalls(QLineEdit* entry);
  void SendCallWhileEntering(QLineEdit* entry);
  TEntryLinesControls controls_;
};
