// TfmKeyEmulation: the NA key selection dialog. It lists the lines of the NA key emulation file, lets
// the operator tick the keys to emulate and closes with Enable Emulator, Disable Emulator or Cancel.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;
class TKeyEmulatorNA;

class TfmKeyEmulation : public TForm {
  Q_OBJECT

 public:
  explicit TfmKeyEmulation(QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QPushButton *bnCheckAll = nullptr, *bnUncheckAll = nullptr;
  QListWidget* cklKeyEmulation = nullptr;
  QPushButton *bnDisable = nullptr, *bnEnable = nullptr, *bnCancel = nullptr;

  // The outcome, both false whenever the dialog becomes active.
  bool Applied = false;      // closed with Enable Emulator or Disable Emulator
  bool EnableChosen = false;  // the choice was Enable Emulator

  // The items: the lines of the file, each with its tick mark; a greyed item (a fixed line) cannot be
  // ticked by the operator.
  void SetLines(const std::vector<std::string>& lines);
  int ItemCount() const;
  std::string ItemText(int index) const;
  bool IsChecked(int index) const;
  void SetChecked(int index, bool on);
  bool IsItemEnabled(int index) const;

  // Fills the list from the NA key emulation file with the emulator's key switches; false (after one
  // message naming the file) when the file cannot be read, and the list stays as it was.
  bool LoadNAKeyList(const TKeyEmulatorNA& emulator);
  // Each item's tick mark becomes the switch of the key its line names.
  void ApplyNAKeyList(TKeyEmulatorNA& emulator) const;

  void bnEnableClick();
  void bnDisableClick();
  void bnCancelClick();
  void bnCheckAllClick();
  void bnUncheckAllClick();
  void ToggleSelectedItems();

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The lines of the NA key emulation file named in the configuration; false (after one message naming
// the file) when it cannot be read.
bool ReadNAKeyEmulationFile(std::vector<std::string>& lines);
