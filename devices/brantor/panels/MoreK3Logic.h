// The rules of the full K3 panel that need no window: the front-panel buttons with their switch codes
// and tap or hold, the value boxes and their commands, the knob step widening and its release, the
// direct frequency entry, the menus and help files, the sent-text trimming and the log grid's line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace brantor::k3panel {

// ---- front-panel buttons ----

// When a button acts: on the release (tap or hold by the press's length), on the press (any button or
// only the left one), on the press and again on the release, or on a left-button release only.
enum class TActsOn { Release, Press, PressLeft, PressAndRelease, ReleaseLeft };
enum class TMouseButton { Left, Right, Middle };

struct TK3Button {
    const char* Name;
    TActsOn ActsOn;
    const char* Code;  // two digits; "" for the buttons that send no switch code
};

inline constexpr int K3ButtonCount = 37;
// In the hover list's order: the order in which hover frames are wiped.
extern const std::array<TK3Button, K3ButtonCount> K3Buttons;
int K3ButtonIndex(const std::string& name);  // -1 for no button

// The right button always holds, the middle one taps; the left one holds when pressed strictly
// longer than the hold time.
bool IsHold(TMouseButton button, int64_t heldMs, int holdMs);

// ---- value boxes ----

struct TValueBox {
    const char* Name;
    const char* Hint;
    const char* Initial;
    int Min, Max;
    const char* Prefix;  // the command's letters
    bool Scaled;         // the sub RF gain goes out as value * 2.5
    int PercentKind;     // 0 none, 1 AF (x 0.3922), 2 RF (x 0.4)
};
inline constexpr int ValueBoxCount = 9;
extern const std::array<TValueBox, ValueBoxCount> ValueBoxes;
int ValueBoxIndex(const std::string& name);

enum class TStepKey { Up, Down, Other };
// The box's number after a key: up and down step within the range, any other key leaves it. nullopt
// when the text is no whole number.
std::optional<int> StepValueBox(const TValueBox& box, const std::string& text, TStepKey key);
std::string ValueBoxCommand(const TValueBox& box, int value);
// The percent label's text for a gain box's text ("" for a box without one or a text that is no number).
std::string PercentText(const TValueBox& box, const std::string& text);

// The RIT box's left (minus) or right (plus) arrow: "RO+0030;" from the box's number and the increment.
std::string RitArrowCommand(const std::string& text, int incrementHz, bool right);

// ---- knob boxes ----

// The step widening while a knob box is turned fast, and its return once the turning pauses. Step
// sizes are in hertz (1, 10, 100, 1000); 0 means no step button is selected.
struct TKnobStepper {
    int KnobStepCount = 0;
    int EscalationLimit = 100;
    int EntryStepHz = 10, EntryStepCode = 2, KnobBound = 100;
    int64_t LastKnobTime = 0;
    int64_t ReleaseDelayMs = 250;
    bool ReleasePending = false;

    // A knob box got the focus with this step selected.
    void Enter(int selectedHz);
    // One knob step at this time; answers the step to select now (0: keep the selection).
    int CountStep(int selectedHz, int64_t nowMs);
    // The release timer's tick; answers the step to select again (0: nothing to do).
    int Release(int64_t nowMs);
};

// The step codes of the "UP"/"DN" commands: 1 Hz 1, 10 Hz 2, 100 Hz 3, 1 kHz 4.
char StepCode(int stepHz);

// The frequency typed into the direct entry: dots removed, a whole number below 1800000 read as kHz.
std::optional<int64_t> DirectEntryHz(const std::string& text);
// "FA" (or "FB") and eleven digits of hertz.
std::string FrequencyCommand(char vfo, int64_t hz);

// ---- menus ----

struct TMenuEntry {
    std::string Id, Name, Default;
};
// The category names of the menu list, in order.
extern const std::array<const char*, 14> MenuTypes;
// Up to four comma-separated fields; a run of commas is one separator.
std::vector<std::string> SplitMenuFields(const std::string& line);
// The entries of one category; false when the file cannot be read (the list is left as it was).
bool LoadMenuEntries(const std::string& path, const std::string& type, std::vector<TMenuEntry>& entries);
// "(Default=4800) " and the help file's text for the name.
std::string MenuHelpText(const std::string& helpPath, const std::string& name, const std::string& defaultText);
// The RS232 entry's next baud from the radio's current one; "" for a rate outside the four.
std::string NextBaud(int currentBaud, bool up);

// ---- CW keyboard and log grid ----

// The sent-text box past its limit keeps its last two words (searched over at most its last 100
// characters); with fewer than two blanks there it is emptied.
std::string TrimSentText(const std::string& text, int limit);

// A call as the log grid takes it: 3 to 10 characters, a "/" in it or no digit at its end, and a letter
// somewhere followed at once by a digit.
bool LooksLikeCall(const std::string& text);

inline constexpr int LogColumns = 12;
// The log line of the grid's row (date, then ten cells, then the organisations), cut at 100 characters
// and upper-cased; nullopt when the call fails the look.
std::optional<std::string> LogLineFromGrid(const std::array<std::string, LogColumns>& row, TDateTime utc);

}  // namespace brantor::k3panel
