// The command layer of the main window: one parameterless action per command, and the one list that
// binds each command slot to its action. A command whose action is not built yet has no entry, so
// its slot stays empty and a key assigned to it passes on to the rest of the key dispatch.
#pragma once

#include <span>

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

// Which of "QS0", "QS1", "QS2" the QSL ending sends.
inline int QslChoice = 0;

std::span<const TCommandBinding> CommandLayerBindings();
