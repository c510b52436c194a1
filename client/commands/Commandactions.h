// The command layer of the main window: one parameterless action per command, and the one list that
// binds each command slot to its action. A command whose action is not built yet has no entry, so
// its slot stays empty and a key assigned to it passes on to the rest of the key dispatch.
#pragma once

#include <span>
#include <string>

#include "client/commands/Commandkeytable.h"

// The action of the empty token: a key assigned to it is taken and does nothing.
void CmdDoNothing();

// ---- logging and the entry lines; each acts on the logging radio's side
void CmdSilentlyLogQso();
void CmdSilentlyLogQsoKeepCall();
void CmdSilentlyLogMultiQso();
void CmdRequestFills();
void CmdClearEntryWindow();
void CmdBufferSecondCall();
// ---- QSO endings
void CmdSendCQT();
void CmdSendCQTNoLog();
void CmdSendQRZ();
void CmdSendQSL();
// ---- message-sending commands
void CmdSendQRL();
void CmdSendQRU();
void CmdSendQSY();
void CmdSendModeQsyRequest();  // the Radio menu's CW-to-phone request; no token
void CmdSendCQ();
void CmdSendCQAlt();
void CmdSendCQD();
void CmdSendSPX();
void CmdSendQ1();
void CmdSendQ2();
void CmdSendQ3();
void CmdSendQ4();
void CmdSendQ5();
void CmdSendQA();
void CmdSendA1();
void CmdSendA2();
void CmdSendA3();
void CmdSendA4();
void CmdSendA5();
void CmdSendAA();
void CmdSendSP();
void CmdToggleAutoCQ();
// The NA emulation's keyer speed steps; no token.
void CmdDecrementSpeedByTwo();
void CmdIncrementSpeedByTwo();
void CmdSendLastWordQuery();
void CmdSendLastWordNoQuery();
void CmdSendFirstWordQuery();
void CmdSendLastSerialNumber();
void CmdSendPrevMsgLoggingRadio();
void CmdSendPrevMsgNonLoggingRadio();
void CmdSendPrevMsgLeftRadio();
void CmdSendPrevMsgRightRadio();
// The first or last blank-separated word of an entry line's first 29 characters, upper-cased, with
// "?" after it for a query while it fits.
std::string EntryWordText(const std::string& entry, bool last, bool query);
// "NR" and the number, at least three digits with leading zeros.
std::string SerialNumberText(int number, bool leadingZeros);

std::span<const TCommandBinding> CommandLayerBindings();
