// The error log tools of the File menu: whether the error log holds faulty QSO lines, a copy of it,
// starting it anew, its rows for the review dialog, and appending the corrected lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "client/logging/LogViewFile.h"

// How the review dialog was closed and what it gives back.
struct TErrorReviewOutcome {
  enum THow { Closed, AppendToFile, AppendToLog };
  THow How = Closed;
  std::string File;                    // the file chosen for AppendToFile
  std::vector<std::string> Corrected;  // complete "QSO:" lines, in the dialog's order
};

class TErrorLogTools {
 public:
  // Works on the client's one log view core (the main window's logging services).
  explicit TErrorLogTools(tovra::logging::TLogViewCore& log) : log_(log) {}

  bool HasQsoLines() const { return log_.ErrorLogHasQsoLines(); }
  bool SaveCopy(const std::string& path) const { return log_.CopyLogErrorsFile(path); }
  // The single line "Error log initialized yyyy-mm-dd hhnn".
  void Clear() { log_.InitializeErrorLog(); }
  // (QSO line, probable error) of the current contest's faulty lines.
  std::vector<std::pair<std::string, std::string>> ReviewRows() const { return log_.FillErrorLogReview(); }
  // AppendToFile: the file's lines (none when it does not exist) followed by the corrected lines;
  // AppendToLog: the corrected lines appended to the log view file. False when a file could not be
  // written; Closed changes nothing.
  bool ApplyReview(const TErrorReviewOutcome& outcome) const;

 private:
  tovra::logging::TLogViewCore& log_;
};
