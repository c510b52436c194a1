// TLoggingWindowSection: builds `LogRevisions`, the revising and deleting of logged QSOs, over the log list
// and the window's callbacks, and forwards the members the window's other parts call by name.
#include "client/core/Tovraclientmain.h"

#include "client/logging/Loglines.h"
#include "client/logging/Logrevisions.h"

void TLoggingWindowSection::CreateReviseParts() {
  TfmTovraClientMain& w = Window();
  LogRevisions = new TLogRevisions(&w, {.Window = &w,
                                        .EditMenu = MenuEdit,
                                        .LogList = w.lvMainLog,
                                        .LastButton = w.bbLogMaxDown,
                                        .FirstButton = w.bbLogMaxUp,
                                        .ExtendedLog = w.SetupExtendedLog1,
                                        .RecalcOnRevision = w.RecalcScoreOnEachLogRevision1,
                                        .LogTimestampOffset = &LogTimestampOffset,
                                        .FunctionKeys = &SendFunctionKeyMessage,
                                        .Logs = [this]() -> tovra::logging::TLogServices& { return Window().Logs(); },
                                        .ShowStatus =
                                            [this](int panel, const std::string& text) {
                                              Window().ShowStatus(panel, text);
                                            },
                                        .FocusEntry = [this] { Window().FocusLoggingEntry(); },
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
  w.KeyWork.ReviseLogEntry = [this](int row) { LogRevisions->ReviseLogEntry(row); };
}

void TLoggingWindowSection::ReviseLastLogEntry1Click() { LogRevisions->ReviseLastLogEntry1Click(); }
void TLoggingWindowSection::RemoveLastLogEntry1Click() { LogRevisions->RemoveLastLogEntry1Click(); }
void TLoggingWindowSection::RecordLogChange(const std::string& text, bool revision) {
  LogRevisions->RecordLogChange(text, revision);
}
