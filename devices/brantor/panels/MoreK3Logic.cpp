/*
 * Turns what the user types, presses or turns on the panel into radio commands, menu lists and log
 * lines, and only the knob stepper keeps state between calls. Box text goes through WholeNumber,
 * which refuses what is not a plain integer, and the result is clamped before Padded writes it at
 * a fixed width. For the knob, Enter records the step in use at focus, CountStep widens it during
 * long turning, and Release, polled with the same clock, gives the recorded step back. Menu and
 * help files are read whole through ReadLines and then searched line by line.
 */
#include "devices/brantor/panels/MoreK3Logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/core/TextUtil.h"

namespace brantor::k3panel {

namespace {

// The sign is dropped, so a caller that needs one writes it itself, and a value longer than the
// width is not cut. Callers therefore clamp first: Padded(-30, 4) gives "0030", while
// Padded(12345, 4) gives "12345".
std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::optional<int64_t> WholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    // Eighteen characters always fit in 64 bits, so together with the digit check below std::stoll
    // can neither overflow nor throw.
    if (t.empty() || t.size() > 18) return std::nullopt;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // A sign with nothing after it is not a number.
    if (i == t.size()) return std::nullopt;
    for (size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
    return std::stoll(t);
}

// Lines are added to the vector without clearing it, so callers pass an empty one. False means
// that the file could not be opened; an empty file gives true and no lines.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CR LF line in place. It would otherwise end
        // up in the last field or the help text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

}  // namespace

// Positions matter as well as names, because K3ButtonIndex returns a place in this table. Keep the
// number of rows equal to K3ButtonCount: a missing row would leave a null Name, which the
// comparison there cannot take.
const std::array<TK3Button, K3ButtonCount> K3Buttons = {{
    {"pbBandDown", TActsOn::Release, "09"},      {"pbBandUp", TActsOn::Release, "10"},
    {"pbFreqEnt", TActsOn::PressLeft, ""},       {"pbVfoA2B", TActsOn::Release, "13"},
    {"pbVfoRev", TActsOn::PressAndRelease, "11"}, {"pbVfoAXB", TActsOn::Release, "11"},
    {"pbFineCoarse", TActsOn::Release, "49"},    {"pbRate", TActsOn::Release, "50"},
    {"pbPreAtt", TActsOn::Release, "24"},        {"pbAGC", TActsOn::Release, "27"},
    {"pbXFil", TActsOn::Release, "29"},          {"pbNB", TActsOn::Release, "33"},
    {"pbNR", TActsOn::Release, "34"},            {"pbNotch", TActsOn::Release, "32"},
    {"pbSpot", TActsOn::Release, "42"},          {"pbCWTune", TActsOn::Release, "40"},
    {"pbAFX", TActsOn::Release, "43"},           {"pbRit", TActsOn::Release, "45"},
    {"pbXit", TActsOn::Release, "47"},           {"pbClr", TActsOn::PressLeft, "53"},
    {"pbVfoToMem", TActsOn::Release, "15"},      {"pbMemToVfo", TActsOn::Release, "23"},
    {"pbSub", TActsOn::Press, "48"},             {"pbMenu", TActsOn::Release, "14"},
    {"pbDisp", TActsOn::Release, "08"},          {"pbXmit", TActsOn::Release, "16"},
    {"pbAtuTune", TActsOn::Release, "19"},       {"pbRxAnt", TActsOn::PressLeft, "25"},
    {"pbAnt", TActsOn::Press, "26"},             {"pbModeDown", TActsOn::Release, "17"},
    {"pbModeUp", TActsOn::Release, "18"},        {"pbPowerOff", TActsOn::ReleaseLeft, ""},
    {"pbMsg1", TActsOn::Release, "21"},          {"pbMsg2", TActsOn::Release, "31"},
    {"pbMsg3", TActsOn::Release, "35"},          {"pbMsg4", TActsOn::Release, "39"},
    {"pbRec", TActsOn::Release, "37"},
}};

int K3ButtonIndex(const std::string& name) {
    for (int i = 0; i < K3ButtonCount; ++i)
        if (name == K3Buttons[i].Name) return i;
    return -1;
}

bool IsHold(TMouseButton button, int64_t heldMs, int holdMs) {
    switch (button) {
    case TMouseButton::Right: return true;
    case TMouseButton::Middle: return false;
    case TMouseButton::Left: return heldMs > holdMs;
    }
    return false;
}

// The sub RF box runs from 0 to 100 and is scaled on sending, so its top value goes out as 250,
// the same top as the main RF box.
const std::array<TValueBox, ValueBoxCount> ValueBoxes = {{
    {"ebAFGain", "Main AF Gain", "10", 0, 255, "AG", false, 1},
    {"ebAFGainSub", "Sub AF Gain", "10", 0, 255, "AG$", false, 1},
    {"ebRFGain", "Main RF Gain", "90", 0, 250, "RG", false, 2},
    {"ebRFGainSub", "Sub RF Gain", "0", 0, 100, "RG$", true, 2},
    {"ebKeySpeed", "Keying Speed", "30", 8, 50, "KS", false, 0},
    {"ebPower", "Power Output", "100", 0, 120, "PC", false, 0},
    {"ebMicGain", "Mic Gain", "50", 0, 60, "MG", false, 0},
    {"ebMonitor", "Monitor Level", "60", 0, 60, "ML", false, 0},
    {"ebCmp", "Monitor Level", "60", 0, 40, "CP", false, 0},
}};

int ValueBoxIndex(const std::string& name) {
    for (int i = 0; i < ValueBoxCount; ++i)
        if (name == ValueBoxes[i].Name) return i;
    return -1;
}

// Stepping also pulls a typed number back into range: "60" in the 8 to 50 keying speed box becomes
// 50 on Up, and "5" becomes 8 on Down. With another key an out-of-range number is kept.
std::optional<int> StepValueBox(const TValueBox& box, const std::string& text, TStepKey key) {
    const auto number = WholeNumber(text);
    if (!number) return std::nullopt;
    int64_t value = *number;
    if (key == TStepKey::Up) value = std::clamp<int64_t>(value + 1, box.Min, box.Max);
    if (key == TStepKey::Down) value = std::clamp<int64_t>(value - 1, box.Min, box.Max);
    // Limits a long typed number to five digits so that the cast to int cannot lose bits.
    return static_cast<int>(std::clamp<int64_t>(value, -99999, 99999));
}

std::string ValueBoxCommand(const TValueBox& box, int value) {
    // Halves are rounded down: 33 * 2.5 is 82.5, which is sent as "RG$082;".
    const int sent = box.Scaled ? static_cast<int>(std::floor(value * 2.5)) : value;
    // The clamp must come before Padded, which would turn a negative number into a positive one
    // and let a fourth digit through.
    return std::string(box.Prefix) + Padded(std::clamp(sent, 0, 999), 3) + ";";
}

std::string PercentText(const TValueBox& box, const std::string& text) {
    if (box.PercentKind == 0) return "";
    const auto number = WholeNumber(text);
    if (!number) return "";
    // The fourth decimal of the AF factor is needed because the result is floored: 255 * 0.3922 is
    // 100.011 and shows 100, whereas 0.392 would give 99.96 and show 99.
    const double factor = box.PercentKind == 1 ? 0.3922 : 0.4;
    return std::to_string(static_cast<int64_t>(std::floor(static_cast<double>(*number) * factor)));
}

// Text that is no number counts as 0. From "-20" with an increment of 10 the right arrow gives
// "RO-0010;". The sign is written separately because Padded drops it, and zero takes the plus.
std::string RitArrowCommand(const std::string& text, int incrementHz, bool right) {
    const int64_t number = WholeNumber(text).value_or(0);
    const int64_t value = std::clamp<int64_t>(number + (right ? incrementHz : -incrementHz), -9999, 9999);
    return std::string("RO") + (value >= 0 ? "+" : "-") + Padded(value, 4) + ";";
}

// Steps of 100 and 1000 share code 3, so Release relies on EntryStepHz to tell them apart. With an
// unknown step, or 0, only the count restarts and the earlier entry values stay.
void TKnobStepper::Enter(int selectedHz) {
    KnobStepCount = 0;
    switch (selectedHz) {
    case 1: EntryStepHz = 1, EntryStepCode = 1, KnobBound = 10; break;
    case 10: EntryStepHz = 10, EntryStepCode = 2, KnobBound = 100; break;
    case 100: EntryStepHz = 100, EntryStepCode = 3, KnobBound = 1000; break;
    case 1000: EntryStepHz = 1000, EntryStepCode = 3, KnobBound = 1000; break;
    default: break;
    }
}

// The selected step is compared with the one held at entry, which shows whether it has been
// widened already. Entry at 1 can go to 10 and entry at 10 to 100, each by one level only; code 3
// can go from 100 to 1000.
int TKnobStepper::CountStep(int selectedHz, int64_t nowMs) {
    ++KnobStepCount;
    LastKnobTime = nowMs;
    ReleasePending = true;
    // With a limit of 100 the first 100 steps change nothing and the 101st widens. The count then
    // restarts, even where the selection is kept.
    if (KnobStepCount <= EscalationLimit) return 0;
    KnobStepCount = 0;
    if (selectedHz == 1 && EntryStepCode == 1) return 10;
    if (selectedHz == 10 && EntryStepCode == 2) {
        EscalationLimit = 200;
        return 100;
    }
    // Entered at 1 Hz and already widened to 10: it stays there, and only the limit is set.
    if (selectedHz == 10 && EntryStepCode == 1) {
        EscalationLimit = 100;
        return 0;
    }
    if (selectedHz == 100 && EntryStepCode == 3) return 1000;
    if (selectedHz == 100 && EntryStepCode == 2) EscalationLimit = 200;
    return 0;
}

int TKnobStepper::Release(int64_t nowMs) {
    // The pause must be strictly longer than the delay: with a last step at 1000 ms and a delay of
    // 250, a tick at 1250 does nothing and one at 1251 restores the step. Clearing the flag makes
    // later ticks return 0 until CountStep sets it again.
    if (!ReleasePending || nowMs - LastKnobTime <= ReleaseDelayMs) return 0;
    ReleasePending = false;
    switch (EntryStepHz) {
    case 1: EscalationLimit = 100; return 1;
    case 10: EscalationLimit = 100; return 10;
    case 100: EscalationLimit = 200; return 100;
    case 1000: return 1000;
    default: return 0;
    }
}

char StepCode(int stepHz) {
    switch (stepHz) {
    case 1: return '1';
    case 10: return '2';
    case 100: return '3';
    default: return '4';
    }
}

// "14.025" becomes 14025, is below the limit and is read as 14025000 Hz; "14.025.000" is already
// above it and is taken as hertz. Empty or negative input gives nullopt.
std::optional<int64_t> DirectEntryHz(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != '.') digits += c;
    const auto number = WholeNumber(digits);
    if (!number || *number < 0) return std::nullopt;
    return *number < 1800000 ? *number * 1000 : *number;
}

std::string FrequencyCommand(char vfo, int64_t hz) {
    // The upper bound is the largest eleven-digit number, which keeps the command's length fixed:
    // 14025000 for 'A' gives "FA00014025000;".
    return std::string("F") + vfo + Padded(std::clamp<int64_t>(hz, 0, 99999999999), 11) + ";";
}

// These texts are compared with the third field of the menu file's lines, so a category renamed
// here must be renamed there too.
const std::array<const char*, 14> MenuTypes = {"Accessory", "CW",  "Digital", "Display", "FM",
                                               "General",   "RX",  "SSB",     "Tech",    "TX",
                                               "VHF/UHF",   "---------------", "Trouble", "Advanced"};

// Empty fields are skipped, not kept, so "A,,B" gives A and B and later fields move left. Whatever
// follows the fourth field is ignored, and blanks around a field stay.
std::vector<std::string> SplitMenuFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == ',') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
            if (fields.size() == 4) break;
        } else {
            field += c;
        }
    }
    if (!field.empty() && fields.size() < 4) fields.push_back(field);
    return fields;
}

bool LoadMenuEntries(const std::string& path, const std::string& type, std::vector<TMenuEntry>& entries) {
    std::vector<std::string> lines;
    // Reading comes before the clear below, which is what leaves the caller's list intact on
    // failure. A category without lines still returns true, with an empty list.
    if (!ReadLines(path, lines)) return false;
    const std::string wanted = type.substr(0, 30);
    entries.clear();
    for (const std::string& line : lines) {
        const auto fields = SplitMenuFields(TrimRight(line));
        if (fields.size() < 3 || !SameText(fields[2], wanted)) continue;
        // A line without a fourth field gets a single blank as its default.
        entries.push_back({fields[0], fields[1], fields.size() > 3 ? fields[3] : " "});
    }
    return true;
}

std::string MenuHelpText(const std::string& helpPath, const std::string& name, const std::string& defaultText) {
    std::string text = "(Default=" + defaultText.substr(0, 20) + ") ";
    std::vector<std::string> lines;
    if (!ReadLines(helpPath, lines)) return text;
    // Only the first ten characters of the name are looked up, so the key in the help file must be
    // no longer than that. The first matching line wins, and later equals signs belong to its
    // text.
    const std::string key = name.substr(0, 10);
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !SameText(Trim(line.substr(0, eq)), Trim(key))) continue;
        return text + line.substr(eq + 1);
    }
    return text;
}

std::string NextBaud(int currentBaud, bool up) {
    static constexpr int rates[] = {4800, 9600, 19200, 38400};
    for (int i = 0; i < 4; ++i) {
        if (rates[i] != currentBaud) continue;
        // The ends do not wrap: 38400 stepped up gives "38400" again, so the caller has to compare
        // the result with the current rate.
        const int next = up ? std::min(i + 1, 3) : std::max(i - 1, 0);
        return std::to_string(rates[next]);
    }
    return "";
}

std::string TrimSentText(const std::string& text, int limit) {
    if (static_cast<int>(text.size()) <= limit) return text;
    const size_t from = text.size() > 100 ? text.size() - 100 : 0;
    int blanks = 0;
    // The test comes before the decrement, so the character at from is examined too and the
    // unsigned index cannot wrap at zero. "CQ CQ DE K3" is cut at its second blank from the end to
    // "DE K3"; a blank at the very end counts as one of the two.
    for (size_t i = text.size(); i-- > from;) {
        if (text[i] != ' ') continue;
        if (++blanks == 2) return text.substr(i + 1);
    }
    return "";
}

bool LooksLikeCall(const std::string& text) {
    if (text.size() < 3 || text.size() > 10) return false;
    const bool slash = text.find('/') != std::string::npos;
    // Refuses a report such as "599" typed as a call, while a "/" lets a call end in a digit, as
    // in "A1B/4".
    if (!slash && std::isdigit(static_cast<unsigned char>(text.back()))) return false;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isdigit(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

std::optional<std::string> LogLineFromGrid(const std::array<std::string, LogColumns>& row, TDateTime utc) {
    if (!LooksLikeCall(row[5])) return std::nullopt;
    const std::string time = FormatDateTime("hhnn", utc);
    std::string line = (row[0].empty() ? FormatDateTime("yyyy-mm-dd", utc) : row[0]) + ":";
    // Empty cells are filled by position: times in 4 and 8, "599" in 6 and 7, "N/A" in 9 and 10.
    // Other empty cells stay empty but keep their colon, so later columns do not move.
    for (int column = 1; column <= 10; ++column) {
        std::string cell = row[column];
        if (cell.empty()) {
            if (column == 4 || column == 8) cell = time;
            else if (column == 6 || column == 7) cell = "599";
            else if (column == 9 || column == 10) cell = "N/A";
        }
        line += cell + ":";
    }
    line += row[11].empty() ? "N/A" : row[11];
    // The cut comes last and takes characters from the end of the line, so overlong cells cost the
    // final column first.
    return UpperCase(line.substr(0, 100));
}

}  // namespace brantor::k3panel
