// The holder of the command key table and the window-side registration and assignment.
#include "client/commands/Assigncmd.h"

#include "client/commands/Commandactions.h"
#include "client/commands/Keyemulation.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "platform/core/TextUtil.h"

TfmAssignCmd::TfmAssignCmd(QWidget* owner) : TForm(owner) {
  setObjectName("fmAssignCmd");
  FormCreate();
}

void TfmAssignCmd::FormCreate() { Table = CommandKeyTable(); }

void RegisterCommandHandlers() {
  if (fmAssignCmd != nullptr) RegisterCommandHandlers(fmAssignCmd->Table, CommandLayerBindings());
}

void RegisterNAEmulationHandlers() {
  if (TovraClientApp != nullptr) RegisterNAEmulationHandlers(TovraClientApp->GetKeyEmulator(), CommandLayerBindings());
}

void ApplyCommandPanel(const std::vector<TKeyAssignLine>& rows) {
  if (fmAssignCmd == nullptr) return;
  RegisterCommandHandlers();
  for (const TKeyAssignLine& row : rows) {
    if (row.Task.find("In use") != std::string::npos) continue;
    // The county-line dialog's own "End QSOs" task: in the main window its key runs nothing.
    const bool dialogTask = SameText(row.Task, "<END_MULTI_COUNTY_QSO>");
    fmAssignCmd->Table.AssignCommandToKey(row.Key, dialogTask ? std::string() : row.Task);
  }
}
