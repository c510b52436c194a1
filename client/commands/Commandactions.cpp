// The command layer's list of actions, by command slot.
#include "client/commands/Commandactions.h"

// Pairs command slots with the functions that carry them out and supplies the action of the empty
// token. Registration walks the list and stores each action in its slot, from where key assignment
// copies it to keys. The do-nothing action is a real function rather than nullptr, so a key
// holding it counts as handled and its code is cleared.
void CmdDoNothing() {}

// CommandSlot turns a token into its index at compile time, "<SEND_CQT>" into 3 for example, so a
// misspelled token stops the build. The order of the rows is free, but for a slot listed twice the
// later action would win at registration. The last three rows use slot constants because their
// vocabulary entries are empty text, which CommandSlot refuses.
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
      {CommandSlot("<SEND_QRL>"), CmdSendQRL},
      {CommandSlot("<SEND_QRU>"), CmdSendQRU},
      {CommandSlot("<SEND_QSY>"), CmdSendQSY},
      {CommandSlot("<SEND_CQ>"), CmdSendCQ},
      {CommandSlot("<SEND_CQ-ALT>"), CmdSendCQAlt},
      {CommandSlot("<SEND_CQD>"), CmdSendCQD},
      {CommandSlot("<SEND_SPX>"), CmdSendSPX},
      {CommandSlot("<SEND_Q1>"), CmdSendQ1},
      {CommandSlot("<SEND_Q2>"), CmdSendQ2},
      {CommandSlot("<SEND_Q3>"), CmdSendQ3},
      {CommandSlot("<SEND_Q4>"), CmdSendQ4},
      {CommandSlot("<SEND_Q5>"), CmdSendQ5},
      {CommandSlot("<SEND_QA>"), CmdSendQA},
      {CommandSlot("<SEND_A1>"), CmdSendA1},
      {CommandSlot("<SEND_A2>"), CmdSendA2},
      {CommandSlot("<SEND_A3>"), CmdSendA3},
      {CommandSlot("<SEND_A4>"), CmdSendA4},
      {CommandSlot("<SEND_A5>"), CmdSendA5},
      {CommandSlot("<SEND_AA>"), CmdSendAA},
      {CommandSlot("<SEND_LASTWORD_QUERY>"), CmdSendLastWordQuery},
      {CommandSlot("<SEND_LASTWORD_NOQUERY>"), CmdSendLastWordNoQuery},
      {CommandSlot("<SEND_FIRSTWORD_QUERY>"), CmdSendFirstWordQuery},
      {CommandSlot("<SEND_LAST_SEQNRIN_LOG>"), CmdSendLastSerialNumber},
      {CommandSlot("<SEND_PREV_MSG_LOG_RADIO>"), CmdSendPrevMsgLoggingRadio},
      {CommandSlot("<SEND_PREV_MSG_NONLOG_RADIO>"), CmdSendPrevMsgNonLoggingRadio},
      {CommandSlot("<SEND_PREV_MSG_LEFT_RADIO>"), CmdSendPrevMsgLeftRadio},
      {CommandSlot("<SEND_PREV_MSG_RIGHT_RADIO>"), CmdSendPrevMsgRightRadio},
      {CommandSlot("<SEND_SP>"), CmdSendSP},
      {CommandSlot("<TOGGLE_AUTOCQ>"), CmdToggleAutoCQ},
      {kSlotDecrementSpeedByTwo, CmdDecrementSpeedByTwo},
      {kSlotIncrementSpeedByTwo, CmdIncrementSpeedByTwo},
      {kSlotEmptyToken, CmdDoNothing},
  };
  // The span points at the array without copying it, so the array has to be static to outlive this
  // call.
  return bindings;
}
