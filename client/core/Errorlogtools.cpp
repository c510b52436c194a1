// The error log tools.
#include "client/core/Errorlogtools.h"

#include "platform/core/Files.h"
#include "platform/core/TStringList.h"

bool TErrorLogTools::ApplyReview(const TErrorReviewOutcome& outcome) const {
  switch (outcome.How) {
    case TErrorReviewOutcome::AppendToFile: {
      TStringList lines;
      if (FileIsReadable(outcome.File) && !lines.LoadFromFile(outcome.File)) return false;
      for (const std::string& line : outcome.Corrected) lines.Add(line);
      return lines.SaveToFile(outcome.File);
    }
    case TErrorReviewOutcome::AppendToLog: {
      const std::string logView = log_.Paths().LogViewFile;
      for (const std::string& line : outcome.Corrected)
        if (!AppendLine(logView, line)) return false;
      return true;
    }
    case TErrorReviewOutcome::Closed:
      break;
  }
  return true;
}
