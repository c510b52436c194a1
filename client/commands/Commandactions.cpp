// The command layer's list of actions, by command slot.
#include "client/commands/Commandactions.h"

void CmdDoNothing() {}

std::span<const TCommandBinding> CommandLayerBindings() {
  // Each command's action joins here as it is built; "<MOVE_RFG_UP>" and "<MOVE_RFG_DOWN>" take the
  // RF gain steps of the fixed keys, so a key assigned to them moves the RF gain.
  static const TCommandBinding bindings[] = {
      {kSlotEmptyToken, CmdDoNothing},
  };
  return bindings;
}
