// County-line operation without a window: the texts a county-line contact sends (county messages,
// single exchange, CQ and thank-you with the counties, repeats, QSY requests) and the key table that
// maps the dialog's tasks to the keys of the main window's command panel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Keycodes.h"

namespace countyline {

constexpr int kTextLength = 100;

// The exchange template: the fourth field of the first "MSG" line named "Tovra" (any case); empty
// when there is none or the line has no fourth field.
std::string ExchangeTemplateOfLines(const std::vector<std::string>& lines);
std::string LoadExchangeTemplate(const std::string& file);

// Row i's message: "" (first row) or "RR " (the others), the template, every "#" the row's county.
std::vector<std::string> BuildCountyMessages(const std::string& exchangeTemplate,
                                             const std::vector<std::string>& abbreviations);
// The template with every "#" replaced by all counties joined by one blank.
std::string BuildSingleExchange(const std::string& exchangeTemplate, const std::vector<std::string>& abbreviations);
// Saved messages fit when there is one per county and each holds its county.
bool SavedMessagesMatch(const std::vector<std::string>& saved, const std::vector<std::string>& abbreviations);
// The counties into the "#" of a CQ or thank-you text in order, the text cut after the last county
// it names (the first county is not looked for, so one county cuts nothing).
std::string ApplyCounties(const std::string& text, const std::vector<std::string>& abbreviations);

// "@" the worked call, "^" the sent number text; upper case, at most 100 characters.
std::string FormExchange(const std::string& text, const std::string& call, const std::string& number);
// "<call> 5NN AAA /BBB".
std::string RepeatExchangeText(const std::string& call, const std::vector<std::string>& abbreviations);
// The QSY request for the mode-QSY frequency text ("7.030.000"): the first "PSE QSY TO SSB 030"
// (count goes to 1), later "QRG 030 030" (count back to 0). Empty, count unchanged, when the QSY mode
// is CW or the frequency has no kHz field.
std::string QsyRequestText(const std::string& qsyFrequency, const std::string& qsyMode, int& requests);
// The own call: the last call-like word of the thank-you text, words split at blanks and "/", the
// symbols in angle brackets blanked first.
std::string OwnCallOfThanks(const std::string& thanks);
// The warning for a county message without its county: text and caption.
std::string MessageWarningText(const std::string& message, const std::string& abbreviation);
std::string MessageWarningCaption(const std::string& county);
// The entry's last word and "?" (only "?" without a word), looked at in its first 29 characters.
std::string CallQueryText(const std::string& entry);
// Digits only and at least 1800.
bool IsFrequencyEntry(const std::string& entry);
// The hertz of a typed frequency: below 1,800,000 it is kilohertz.
int64_t TypedFrequencyHz(const std::string& entry);

// ---- the key table: 14 task slots, each the key name of a command of the main window
enum TCountyTask : int {
  ctModeQsy, ctBandDown, ctBandUp, ctSendCQ, ctSendExchange, ctSendCall, ctAutoCQ, ctIncrWpm, ctDecrWpm,
  ctReviseQso, ctEndQsos, ctResumeMCty, ctRepeatExchange, ctRequestQsy, CountyTaskCount
};
extern const std::array<std::string_view, CountyTaskCount> CountyTaskCaptions;

// The key name of the first command row whose command holds the token whole (not as part of a
// longer token); empty when none. Rows are (key name, command text).
using TCommandRows = std::vector<std::pair<std::string, std::string>>;
bool HoldsTokenWhole(std::string_view text, std::string_view token);
std::string FindKeyForCommand(const TCommandRows& rows, std::string_view token);

// What a key release in the dialog asks for.
struct TKeyOutcome {
  bool Consumed = false, StopMessage = false, StopAutoCQ = false;
  int Task = -1;  // the task slot to run
  enum TExtra { None, WipeEntry, CallQuery, SpeedUp, SpeedDown } Extra = None;
};

class TCountyKeyTable {
 public:
  std::array<std::string, CountyTaskCount> Slots;
  // Empties every slot, then asks for each command in turn; a later command of a slot wins.
  void Fill(const std::function<std::string(std::string_view token)>& findKey);
  // "", "Shft+", "Alt+" or "Ctrl+" and "F1".."F12"; two or more modifiers give no valid name.
  static bool KeyName(TShiftState shift, uint16_t key, std::string& name);
  // The first slot in dispatch order whose key equals the name (any case); -1 when none.
  int MatchSlot(const std::string& name) const;
  // The dispatch of a released key.
  TKeyOutcome KeyUp(uint16_t key, TShiftState shift, bool entryFocused) const;
  // The key grid's task and key columns (rows 1 to 19).
  std::vector<std::pair<std::string, std::string>> GridRows() const;
};

}  // namespace countyline
