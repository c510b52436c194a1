// TfmTovraClientMain: builds `LogRevisions`, the revising and deleting of logged QSOs, over the log list
// and the window's callbacks, and forwards the members the window's other parts call by name.
#include "client/core/Tovraclientmain.h"

#include "client/logging/Loglines.h"
#include "client/logging/Logrevisions.h"

void TfmTovraClientMain::CreateReviseParts() {
  LogRevisions = new TLogRevisions(this, {.Window = this,
                                          .EditMenu = MenuEdit,
                                          .LogList = lvMainLog,
                                          .LastButton = bbLogMaxDown,
                                          .FirstButton = bbLogMaxUp,
                                          .ExtendedLog = SetupExtendedLog1,
                                          .RecalcOnRevision = RecalcScoreOnEachLogRevision1,
                                          .LogTimestampOffset = &LogTimestampOffset,
                                          .FunctionKeys = &SendFunctionKeyMessage,
                                          .Logs = [this]() -> tovra::logging::TLogServices& { return Logs(); },
                                          .ShowStatus =
                                              [this](int panel, const std::string& text) { ShowStatus(panel, text); },
                                          .FocusEntry = [this] { FocusLoggingEntry(); },
                                          .RefreshScoreDisplays = [this] { RefreshScoreDisplays(); },
                                          .RefreshPositionRates = [this] { RefreshPositionRates(); },
                                          .ShowLastLogEntry = [this] { ShowLastLogEntry(); },
                                          .AppendExtendedLogLine =
                                              [this](const std::string& line) { LogLines->AppendExtendedLogLine(line); },
                                          .SendToServer =
                                              [this](const std::string& line) {
                                                if (EntryWork.SendToServer) EntryWork.SendToServer(line);
                                              },
                                          .LastSerialNumber = [this] { return FindLastSerialNumber(); }});
  // Enter on a selected row of the log list revises it, as a double click does.
  KeyWork.ReviseLogEntry = [this](int row) { LogRevisions->ReviseLogEntry(row); };
}

void TfmTovraClientMain::ReviseLastLogEntry1Click() { LogRevisions->ReviseLastLogEntry1Click(); }
void TfmTovraClientMain::RemoveLastLogEntry1Click() { LogRevisions->RemoveLastLogEntry1Click(); }
void TfmTovraClientMain::RecordLogChange(const std::string& text, bool revision) {
  LogRevisions->RecordLogChange(text, revision);
}
