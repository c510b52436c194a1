// The manual advisory, the county symbols of the message rows and the bonus lines (see Countyadvisory.h).
#include "client/gps/Countyadvisory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace {
// Decides when a county change raises an advisory, puts county and grid values into message rows,
// and splits the bonus lines. The advisory processor is a small state machine: ShouldAlert
// remembers the candidate county and moves to state 1, then Decide must follow to accept or
// decline it, since state 1 refuses further alerts. Its interval is held in days, the unit
// TDateTime differences are in, so "5" minutes becomes 5/1440, about 0.0035. The row functions
// rewrite texts in the panel and colour the rows they changed.
double MinutesAsDays(const std::string& minutes) { return std::atoi(minutes.c_str()) / 1440.0; }
}  // namespace

TManAdvisoryProcessor::TManAdvisoryProcessor(const std::string& minutes)
    : lastDecision_(NowUtc()), interval_(MinutesAsDays(minutes)) {}

bool TManAdvisoryProcessor::ShouldAlert(const std::string& county) {
  // Updated on every call, even while an advisory is on screen, so Decide accepts the county
  // marked last, not necessarily the one that raised the advisory.
  candidate_ = county.substr(0, kCountyLength);
  switch (state_) {
    case 0:
      if (SameText(candidate_, accepted_)) return false;
      state_ = 1;
      return true;
    case 2:
      if (NowUtc().Val - lastDecision_.Val <= interval_) return false;
      state_ = 1;
      return true;
    default:
      return false;  // an advisory is on screen
  }
}

void TManAdvisoryProcessor::Decide(bool accepted) {
  if (accepted) {
    accepted_ = candidate_;
    state_ = 0;
  } else {
    state_ = 2;
  }
  // Stamped for both answers, but only the wait after a decline reads it.
  lastDecision_ = NowUtc();
}

void TManAdvisoryProcessor::SetInterval(const std::string& minutes) { interval_ = MinutesAsDays(minutes); }

std::string FormFullCountyText(const std::string& fullName, const std::string& separator, int length) {
  const size_t n = static_cast<size_t>(length);
  const size_t split = fullName.size() >= 2 ? fullName.size() - 2 : 0;
  // The name is cut before the separator is added and again after each addition, so the result
  // never exceeds length: "ANDERS" with "," and length 6 gives "ANDE,R".
  std::string out = fullName.substr(0, std::min(split, n));
  out = (out + separator).substr(0, n);
  return (out + fullName.substr(split)).substr(0, n);
}

void ResolveCountyMessages(TMessagePanel& panel, const TMessageTemplates& templates, const TCountyMessageValues& v) {
  const int len = TTovraMessage::TextLength;
  const bool nextDiffers = !SameText(v.Abbreviation, v.NextCounty);
  for (TMessageRow& row : panel.Messages) {
    const TTovraMessage* next = nullptr;
    const TTovraMessage* county = nullptr;
    const TTovraMessage* grid = nullptr;
    for (const TTovraMessage& t : templates) {
      if (!t.IsNamed(row.Name)) continue;
      if (next == nullptr && t.HasNextCountySymbol()) next = &t;
      if (county == nullptr && t.HasCountySymbol()) county = &t;
      if (grid == nullptr && t.HasGridSymbol()) grid = &t;
    }
    // The passes work on one text, taken from the first template that has any of the symbols.
    const TTovraMessage* first = next != nullptr ? next : county != nullptr ? county : grid;
    if (first == nullptr) continue;
    TTovraMessage work = *first;
    bool resolved = false;
    // If the next county equals the current one, the "!" stays in the text, and a row with no
    // other symbol is left untouched.
    if (next != nullptr && nextDiffers) {
      work.Text = work.ReplaceNextCountySymbol(v.NextCounty.substr(0, len), len);
      resolved = true;
    }
    if (county != nullptr) {
      std::string value = v.Abbreviation;
      if (v.UseFullName) {
        const bool plainName = row.Name.find("Tovra") != std::string::npos || row.Name.find("SPX") != std::string::npos;
        value = plainName ? v.FullName : FormFullCountyText(v.FullName, v.Separator);
      }
      work.Text = work.ReplaceCountySymbols(value, len);
      resolved = true;
    }
    if (grid != nullptr) {
      work.Text = work.ReplaceGridSymbols(v.GridSquare.substr(0, 4), len);
      resolved = true;
    }
    if (!resolved) continue;
    panel.SetText(row, work.Text);
    row.Colour = TMessageColour::Aqua;
  }
}

bool ApplyGridSquareToRows(TMessagePanel& panel, const std::string& grid,
                           const std::function<void(const std::string& grid4)>& changed) {
  if (grid.find('$') != std::string::npos) return false;
  const std::string grid4 = grid.substr(0, 4);
  for (TMessageRow& row : panel.Messages) {
    if (row.Text.find('$') == std::string::npos) continue;
    // Called once for each row that holds a "$", not once per update.
    if (changed) changed(grid4);
    std::string text = row.Text;
    // The search resumes after the inserted text. An empty grid simply removes each "$", since the
    // same position is then searched again.
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + grid4.size()))
      text.replace(at, 1, grid4);
    panel.SetText(row, text);
    row.Colour = TMessageColour::Aqua;
  }
  return true;
}

bool TemplateFileUsesGridSymbol(const std::string& file) {
  std::ifstream in(NormalizePath(file));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("MSG", 0) == 0 && line.find_first_of("$*") != std::string::npos) return true;
  return false;
}

void SplitBonusLines(const TStringList& lines, std::vector<std::string>& included, std::vector<std::string>& available) {
  included.clear();
  available.clear();
  for (const std::string& line : lines) {
    const bool toCome = line.rfind("Need", 0) == 0 || line.rfind("Available", 0) == 0;
    (toCome ? available : included).push_back(line);
  }
}
