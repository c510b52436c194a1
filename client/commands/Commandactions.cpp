// The command layer's list of actions, by command slot.
#include "client/commands/Commandactions.h"

void CmdDoNothing() {}

std::span<const TCommandBinding> CommandLayerBindings() {
  // Each command's action joins here as it is built; "<MOVE_RFG_UP>" and "<MOVE_RFG_DOWN>" take the
  // RF gain steps of the fixed keys, so a key assigned to them moves the RF gain.
  static const TCommandBinding bindings[] = {
      {CommandSlot("<SILENTLY_LOG_QSO>"), CmdSilentlyLogQso},
      {CommandSlot("<SILENTLY_LOG_QSO_KEEP_CALL>"), CmdSilentlyLogQsoKeepCall},
      {CommandSlot("<SILENTLY_LOG_MULTI_QSO>"), CmdSilentlyLogMultiQso},
      {CommandSlot("<REQUEST_FILLS>"), CmdRequestFills},
      {CommandSlot("<CLEAR_ENTRY_WINDOW>"), CmdClearEntryWindow},
      {CommandSlot("<BUFFER_SECOND_CALL>"), CmdBufferSecondCall},
      {CommandSlot("<SEND_CQT>"), CmdSendCQT},
      {CommandSlot("<SEND_CQT_NOLOG>"), CmdSendCQTNoLog},
      {CommandSlot("<SEND_QRZ>"), CmdSendQRZ},
      {CommandSlot("<SEND_QSL>"), CmdSendQSL},
      {kSlotEmptyToken, CmdDoNothing},
  };
  return bindings;
}
