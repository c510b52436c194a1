// County-line texts and key table; see Countyline.h.
#include "client/gps/Countyline.h"

#include <fstream>

#include "client/commands/Keynames.h"
#include "client/core/Coretext.h"
#include "client/keyer/Messages.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace countyline {

namespace {

// Builds the texts sent in a county-line contact and turns released keys into the tasks of the
// dialog. A template found by ExchangeTemplateOfLines gets its counties from BuildCountyMessages
// or BuildSingleExchange, while the call and number go in later through FormExchange, once a
// station is being worked. For the keys, Fill stores one key name per task in Slots, and KeyUp
// builds the name of a released key with KeyName and looks it up with MatchSlot. Fill therefore
// has to run before KeyUp can find a task.
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : separator) + parts[i];
  return joined;
}

// The search resumes behind the inserted value, so a value that itself holds the symbol is not
// replaced again and the loop ends.
std::string ReplaceAll(std::string text, char symbol, const std::string& value) {
  for (size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, at + value.size()))
    text.replace(at, 1, value);
  return text;
}

// Underscore and hyphen count as part of a token, so "SEND_CQ" does not match inside "SEND_CQ_2".
bool IsTokenCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

// The first line with the right name decides: if it has too few fields the result is empty, and
// later lines are not tried.
std::string ExchangeTemplateOfLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!StartsTextAscii("MSG", line)) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The name runs from the equals sign to the next comma, or to the end of the line without one:
    // "MSG3=Tovra,a,b" gives "Tovra".
    const size_t comma = line.find(',', equals + 1);
    if (!SameText(line.substr(equals + 1, comma == std::string::npos ? std::string::npos : comma - equals - 1),
                  "Tovra"))
      continue;
    const std::vector<std::string> fields = SplitMessageFields(line);
    return fields.size() > 3 ? CutText(fields[3], kTextLength) : std::string();
  }
  return {};
}

std::string LoadExchangeTemplate(const std::string& file) {
  std::vector<std::string> lines;
  // A file that cannot be opened yields no lines, so the template comes back empty without an
  // error.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed; a carriage return left behind would become part of the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return ExchangeTemplateOfLines(lines);
}

// With the template "@ 5NN #" and the counties AAA and BBB the messages are "@ 5NN AAA" and "RR @
// 5NN BBB". The "@" and "^" stay in place for FormExchange.
std::vector<std::string> BuildCountyMessages(const std::string& exchangeTemplate,
                                             const std::vector<std::string>& abbreviations) {
  std::vector<std::string> messages;
  for (size_t i = 0; i < abbreviations.size(); ++i)
    messages.push_back(ReplaceAll((i == 0 ? "" : "RR ") + exchangeTemplate, '#', abbreviations[i]));
  return messages;
}

std::string BuildSingleExchange(const std::string& exchangeTemplate, const std::vector<std::string>& abbreviations) {
  return ReplaceAll(exchangeTemplate, '#', Join(abbreviations, " "));
}

bool SavedMessagesMatch(const std::vector<std::string>& saved, const std::vector<std::string>& abbreviations) {
  // Equal sizes make the index below valid in both lists. Two empty lists match.
  if (saved.size() != abbreviations.size()) return false;
  for (size_t i = 0; i < saved.size(); ++i)
    if (saved[i].find(abbreviations[i]) == std::string::npos) return false;
  return true;
}

// With AAA and BBB, "CQ #/#/# TEST" first becomes "CQ AAA/BBB/# TEST" and is then cut behind BBB
// to "CQ AAA/BBB", which removes the unused symbol as well.
std::string ApplyCounties(const std::string& text, const std::vector<std::string>& abbreviations) {
  std::string filled = text;
  for (const std::string& county : abbreviations) {
    const size_t at = filled.find('#');
    // Counties beyond the number of symbols are dropped.
    if (at == std::string::npos) break;
    filled.replace(at, 1, county);
  }
  // Counts down from the last county to index 1. The test comes before the decrement, so an empty
  // list or a single county never enters the loop.
  for (size_t i = abbreviations.size(); i-- > 1;) {
    // An empty abbreviation would be found at position 0 and cut the whole text away.
    if (abbreviations[i].empty()) continue;
    const size_t at = filled.find(abbreviations[i]);
    if (at == std::string::npos) continue;
    filled.resize(at + abbreviations[i].size());
    break;
  }
  return filled;
}

std::string FormExchange(const std::string& text, const std::string& call, const std::string& number) {
  std::string formed;
  // One pass over the template: an "@" or "^" inside the inserted call or number is not expanded
  // again.
  for (char c : text) formed += c == '@' ? call : c == '^' ? number : std::string(1, c);
  return UpperCase(CutText(formed, kTextLength));
}

std::string RepeatExchangeText(const std::string& call, const std::vector<std::string>& abbreviations) {
  return CutText(call + " 5NN " + Join(abbreviations, " /"), kTextLength);
}

std::string QsyRequestText(const std::string& qsyFrequency, const std::string& qsyMode, int& requests) {
  // The early returns come before the counter is touched, so a request that cannot be formed does
  // not use up a turn.
  if (qsyMode.find("CW") != std::string::npos) return {};
  const size_t first = qsyFrequency.find('.');
  if (first == std::string::npos) return {};
  const size_t second = qsyFrequency.find('.', first + 1);
  // Takes the digits between the first and second dot, or all that follow the first when there is
  // no second: "14.070" gives "070".
  const std::string khz = qsyFrequency.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (khz.empty()) return {};
  if (requests == 0) {
    requests = 1;
    return "PSE QSY TO SSB " + khz;
  }
  requests = 0;
  return "QRG " + khz + " " + khz;
}

std::string OwnCallOfThanks(const std::string& thanks) {
  std::string text = UpperCase(thanks);
  bool inside = false;
  for (char& c : text) {
    if (c == '<') inside = true;
    // The closing bracket must be noted before the character is blanked, or the end of the
    // bracketed part would be missed. A "<" without its ">" blanks the rest of the text.
    const bool closing = c == '>';
    if (inside) c = ' ';
    if (closing) inside = false;
  }
  // Room for 30 characters and the terminator; zeroed, so it reads as an empty string if nothing
  // is written.
  char call[31] = {};
  strfcns::ExtractLastCallSignPart(text.c_str(), call);
  return CutText(call, 30);
}

std::string MessageWarningText(const std::string& message, const std::string& abbreviation) {
  return CutText("The message [" + message + "] does not contain the proper abbreviation [" + abbreviation +
                     "] for this county",
                 99);
}

std::string MessageWarningCaption(const std::string& county) {
  return CutText("Invalid message for county: " + county, 49);
}

std::string CallQueryText(const std::string& entry) {
  const std::string text = CutText(entry, 29);
  // Trailing blanks are skipped first. For "CQ ab1 " the word ends at 5 and the blank before it is
  // at 2, so three characters from 3 on give "AB1?".
  const size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) return "?";
  const size_t start = text.find_last_of(' ', end);
  return UpperCase(text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1)) + "?";
}

bool IsFrequencyEntry(const std::string& entry) {
  // At most 11 digits keeps the number well inside the range of stoll, which would otherwise
  // throw.
  if (entry.empty() || entry.size() > 11) return false;
  for (char c : entry)
    if (c < '0' || c > '9') return false;
  return std::stoll(entry) >= 1800;
}

// Expects digits, as checked by IsFrequencyEntry, since stoll throws on text without a number.
// "7030" gives 7030000, and "7030000" is returned unchanged.
int64_t TypedFrequencyHz(const std::string& entry) {
  const int64_t value = std::stoll(entry.substr(0, 11));
  return value < 1800000 ? value * 1000 : value;
}

// ---- key table

const std::array<std::string_view, CountyTaskCount> CountyTaskCaptions = {
    "Mode QSY", "Band Down", "Band Up",    "Send CQ",  "Send Exchange", "Send Call",       "AutoCQ On/Off",
    "Incr WPM", "Decr WPM",  "Revise QSO", "End QSOs", "Resume MCty",   "Repeat Exchange", "Request QSY"};

bool HoldsTokenWhole(std::string_view text, std::string_view token) {
  // A hit inside a longer token does not end the search: in "SEND_CQ_2 SEND_CQ" the first hit
  // fails on the underscore and the second one counts.
  for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + 1)) {
    const bool before = at > 0 && IsTokenCharacter(text[at - 1]);
    const size_t end = at + token.size();
    const bool after = end < text.size() && IsTokenCharacter(text[end]);
    if (!before && !after) return true;
  }
  return false;
}

// Row order decides when several keys hold the same command. The comparison is case-sensitive.
std::string FindKeyForCommand(const TCommandRows& rows, std::string_view token) {
  for (const auto& [key, command] : rows)
    if (HoldsTokenWhole(command, token)) return CutText(key, 8);
  return {};
}

void TCountyKeyTable::Fill(const std::function<std::string(std::string_view token)>& findKey) {
  // The order matters where two commands share a slot: if both "INCREMENT_BAND" and "Move Band Up"
  // have a key, the latter's key is kept.
  static const std::pair<std::string_view, TCountyTask> kTokens[] = {
      {"QUICK_MODE_QSY", ctModeQsy},        {"INCREMENT_BAND", ctBandUp},      {"DECREMENT_BAND", ctBandDown},
      {"Move Band Up", ctBandUp},           {"Move Band Down", ctBandDown},    {"SEND_CQ", ctSendCQ},
      {"SEND_TOVRA", ctSendExchange},       {"SEND_SP", ctSendCall},           {"TOGGLE_AUTOCQ", ctAutoCQ},
      {"INCREMENT_SPEED", ctIncrWpm},       {"DECREMENT_SPEED", ctDecrWpm},    {"ACCESS_LOGS", ctReviseQso},
      {"RESUME_MULTI_COUNTY", ctResumeMCty}, {"END_MULTI_COUNTY_QSO", ctEndQsos}, {"REPEAT_EXCHANGE", ctRepeatExchange},
      {"REQUEST_MODE_QSY", ctRequestQsy}};
  // Cleared before the lookup is tested, so a missing lookup leaves an empty table and not the old
  // keys.
  for (std::string& slot : Slots) slot.clear();
  if (!findKey) return;
  for (const auto& [token, task] : kTokens) {
    const std::string key = findKey(token);
    // A command without a key must not erase the one an earlier command gave the same slot.
    if (!key.empty()) Slots[task] = CutText(key, 8);
  }
}

// Keys other than F1 to F12 still return true, but with the modifier alone as the name: a plain
// letter gives "", and Ctrl with a letter gives "Ctrl+".
bool TCountyKeyTable::KeyName(TShiftState shift, uint16_t key, std::string& name) {
  name.clear();
  const int modifiers = (HasShift(shift) ? 1 : 0) + (HasAlt(shift) ? 1 : 0) + (HasCtrl(shift) ? 1 : 0);
  if (modifiers > 1) return false;
  const TKeyGroup group = HasShift(shift) ? kgShift : HasAlt(shift) ? kgAlt : HasCtrl(shift) ? kgCtrl : kgPlain;
  if (key >= vkF1 && key <= vkF12) {
    name = CommandKeyNames[static_cast<size_t>(FunctionKeySlot(group, key))];
    return true;
  }
  name = group == kgShift ? "Shft+" : group == kgAlt ? "Alt+" : group == kgCtrl ? "Ctrl+" : "";
  return true;
}

int TCountyKeyTable::MatchSlot(const std::string& name) const {
  // When two tasks have the same key, the earlier one here runs. This is not the enum order:
  // ctResumeMCty comes last.
  static const TCountyTask kOrder[] = {ctModeQsy, ctBandDown, ctBandUp,  ctSendCQ,   ctSendExchange,
                                       ctSendCall, ctAutoCQ,  ctIncrWpm, ctDecrWpm,  ctReviseQso,
                                       ctEndQsos, ctRepeatExchange, ctRequestQsy, ctResumeMCty};
  for (TCountyTask task : kOrder)
    if (SameText(Slots[task], name)) return task;
  return -1;
}

TKeyOutcome TCountyKeyTable::KeyUp(uint16_t key, TShiftState shift, bool entryFocused) const {
  TKeyOutcome out;
  // Letting go of Shift after a combination arrives as a release of its own; it is swallowed here
  // before it can stop AutoCQ.
  if (key == vkShift) {
    out.Consumed = true;
    return out;
  }
  if (key == vkEscape) {
    out.Consumed = out.StopMessage = true;
    // With the key zeroed, Escape still goes through the AutoCQ test below but matches none of the
    // key codes that follow.
    key = 0;
  }
  // Returns before the AutoCQ test, so sending a CQ this way does not ask for AutoCQ to stop.
  if (key == vkSpace && HasShift(shift)) {
    out.Consumed = true;
    out.Task = ctSendCQ;
    return out;
  }
  std::string name;
  const bool valid = KeyName(shift, key, name);
  const bool keepsAutoCQ = key == vkSpace || key == vkShift || key == vkReturn || key == vkPrior || key == vkNext ||
                           HasCtrl(shift) || SameText(name, Slots[ctIncrWpm]) || SameText(name, Slots[ctDecrWpm]);
  // This request comes on top of any task or extra found below; one release can do both.
  if (!keepsAutoCQ) out.StopAutoCQ = true;
  if (key == 'W' && HasCtrl(shift)) {
    out.Consumed = true;
    out.Extra = TKeyOutcome::WipeEntry;
    return out;
  }
  if (valid) {
    const int slot = MatchSlot(name);
    if (slot >= 0) {
      // A plain key that is not a function key has an empty name, which equals an unassigned slot.
      // Returning here keeps it from starting that task.
      if (Slots[slot].empty()) return out;
      out.Consumed = true;
      out.Task = slot;
      return out;
    }
  }
  // Shift+Enter outside the entry is left unconsumed.
  if (key == vkReturn && HasShift(shift) && entryFocused) {
    out.Consumed = true;
    out.Extra = TKeyOutcome::CallQuery;
  } else if (key == vkPrior) {
    out.Consumed = true;
    out.Extra = TKeyOutcome::SpeedUp;
  } else if (key == vkNext) {
    out.Consumed = true;
    out.Extra = TKeyOutcome::SpeedDown;
  }
  return out;
}

// Wipe, stop and exit have fixed keys and no slot. The empty pairs are spacer rows, so adding or
// moving a row shifts the numbers of those after it.
std::vector<std::pair<std::string, std::string>> TCountyKeyTable::GridRows() const {
  auto slot = [this](TCountyTask t) { return std::make_pair(std::string(CountyTaskCaptions[t]), Slots[t]); };
  return {{"Wipe Entry", "Ctrl+W"}, slot(ctSendCQ),   slot(ctSendExchange), slot(ctRepeatExchange),
          slot(ctSendCall),         {"Stop CW", "ESC"}, slot(ctEndQsos),     slot(ctReviseQso),
          slot(ctResumeMCty),       {"Exit MCty", "F4"}, {"", ""},           slot(ctAutoCQ),
          slot(ctDecrWpm),          slot(ctIncrWpm),    {"", ""},            slot(ctBandDown),
          slot(ctBandUp),           slot(ctModeQsy),    slot(ctRequestQsy)};
}

}  // namespace countyline
