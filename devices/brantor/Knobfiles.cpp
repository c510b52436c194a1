// The Elecraft radio's knob button and antenna-controller files: KEY=VALUE lines, read by the first
// line of a key (any case), rewritten whole.
#include <dlfcn.h>

#include "devices/brantor/Elecraftradio.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace brantor {

namespace {

// dladdr finds the loaded module that holds this function's own address, so the result is the
// driver's folder even when another program has loaded it; the program's folder is the fallback.
std::string ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname) return ExtractFilePath(info.dli_fname);
    return ProgramFolder();
}


// The value of the first line whose key matches; empty when none does.
std::string Value(const TStringList& lines, const std::string& key) {
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const size_t eq = line.find('=');
        // Only the first '=' splits the line, so "A=B=C" gives "B=C" for key A. A missing key and
        // a key with nothing after its '=' both come back empty.
        if (eq != std::string::npos && SameText(line.substr(0, eq), key)) return line.substr(eq + 1);
    }
    return "";
}

// Index 0 to 7 gives PIGKNOB_BTN1 to PIGKNOB_BTN8 and 8 to 11 the four turns; 12 or more would
// read past the table. Reading and writing share this order, which is also that of KnobTexts.
std::string KnobKey(size_t i) {
    static const char* turns[] = {"PIGKNOB_CW", "PIGKNOB_CC", "PIGKNOB_FCW", "PIGKNOB_FCC"};
    return i < 8 ? "PIGKNOB_BTN" + std::to_string(i + 1) : turns[i - 8];
}

}  // namespace

std::string DriverFileIn(const std::string& directory, const std::string& name) {
    return PathJoin(directory.empty() ? ModuleFolder() : directory, name).substr(0, 260);
}

std::string FirstValue(const TStringList& lines, const std::string& key) { return Value(lines, key); }

void TElecraftRadio::SetKnobFile(const std::string& directory) { KnobFile = DriverFileIn(directory, "PigKnob_Restart.rst"); }

void TElecraftRadio::SetAntennaFile(const std::string& directory) {
    AntennaFile = DriverFileIn(directory, "AntController_Restart.rst");
}

// A file that does not load leaves the texts as they are; one that loads replaces all twelve, so a
// key it lacks empties its text.
void TElecraftRadio::ReadKnobFile() {
    TStringList lines;
    if (!lines.LoadFromFile(FindFileCaseInsensitive(KnobFile))) return;
    for (size_t i = 0; i < KnobTexts.size(); ++i) KnobTexts[i] = Value(lines, KnobKey(i)).substr(0, 100);
}

bool TElecraftRadio::WriteKnobFile() const {
    std::string text;
    for (size_t i = 0; i < KnobTexts.size(); ++i) text += KnobKey(i) + "=" + KnobTexts[i] + "\n";
    return !KnobFile.empty() && WriteFileAtomic(KnobFile, text);
}

void TElecraftRadio::ReadAntennaFile() {
    TStringList lines;
    if (!lines.LoadFromFile(FindFileCaseInsensitive(AntennaFile))) return;
    // Each text is trimmed before the cut, so blanks around it do not use up its six characters.
    for (size_t i = 0; i < AntennaButtonTexts.size(); ++i)
        AntennaButtonTexts[i] = Trim(Value(lines, "ANTCONTROL_BTN" + std::to_string(i + 1))).substr(0, 6);
}

bool TElecraftRadio::WriteAntennaFile() const {
    std::string text;
    for (size_t i = 0; i < AntennaButtonTexts.size(); ++i)
        text += "ANTCONTROL_BTN" + std::to_string(i + 1) + "=" + AntennaButtonTexts[i] + "\n";
    return !AntennaFile.empty() && WriteFileAtomic(AntennaFile, text);
}

}  // namespace brantor
