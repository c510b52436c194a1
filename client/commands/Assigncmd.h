// TfmAssignCmd: the standing form that holds the program's one command key table. It is never shown;
// the main window, the key dispatch and the NA key emulation reach the table through fmAssignCmd.
#pragma once

#include <string>
#include <vector>

#include "client/commands/Commandkeytable.h"
#include "client/commands/Keyassignfiles.h"
#include "platform/ui/Form.h"

class TfmAssignCmd : public TForm {
  Q_OBJECT

 public:
  explicit TfmAssignCmd(QWidget* owner = nullptr);

  CommandKeyTable Table;

  // Every command slot and key slot empty.
  void FormCreate();
};

// Stores the command layer's actions in the command slots of fmAssignCmd's table.
void RegisterCommandHandlers();
// Stores the command layer's actions of the NA key emulation in the core's emulator.
void RegisterNAEmulationHandlers();
// Applies the command panel to the table: registers the commands, then assigns each row's task to
// its key; rows whose task holds "In use" are skipped and their keys keep what they held.
void ApplyCommandPanel(const std::vector<TKeyAssignLine>& rows);
