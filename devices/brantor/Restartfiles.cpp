// The Elecraft radio's restart file per model: the Configure settings, the tab stops, quick memories
// and preferred powers, and where the panel stood. Read by the first line of a key (any case),
// rewritten whole.
#include <algorithm>

#include "devices/brantor/Elecraftradio.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace brantor {

// The callers below take empty text to mean that the key has no line, so a key with nothing after
// its "=" counts as absent too.
std::string FirstValue(const TStringList& lines, const std::string& key);

namespace {

const char* YesNo(bool on) { return on ? "YES" : "NO"; }

// A missing key reads as NO, which is why the default file can leave out MAINTAIN_MODE.
bool Yes(const TStringList& lines, const char* key) { return SameText(FirstValue(lines, key), "YES"); }

// Compares only the beginning of the line, so "TAB" accepts each line that starts with those
// letters, whatever follows them.
bool Starts(const std::string& line, const char* key) {
    const std::string k = key;
    return line.size() >= k.size() && SameText(line.substr(0, k.size()), k);
}

}  // namespace

void TElecraftRadio::SetRestartFiles(const std::string& directory) {
    static const char* names[] = {"K2_Restart.rst", "K3_Restart.rst", "KX3_Restart.rst"};
    // The model is the index into names, so anything outside the three known ones must leave here.
    // Their paths then stay as they were, and the readers and writers return early on an empty
    // path.
    if (Model < ModelK2 || Model > ModelKX3) return;
    RestartFile = DriverFileIn(directory, names[Model]);
    if (Model == ModelK3) SmallRestartFile = DriverFileIn(directory, "K3_SmallRestart.rst");
}

namespace {

TTabStopList DefaultTabStops() {
    static const char* tabs[][2] = {{"ebK3AFGain", "Main AF Gain"},      {"ebK3AFGainSub", "Sub AF Gain"},
                                    {"ebK3RFGain", "Main RF Gain"},      {"ebK3RFGainSub", "Sub RF Gain"},
                                    {"ebK3KeySpeed", "Key Speed"},       {"ebK3MicGain", "Mic Gain"},
                                    {"ebK3Power", "Power"},              {"pnK3FreqStep", "Frequency Step"},
                                    {"ebK3FreqAKnob", "VFO A Knob"},     {"ebK3RitOffset", "RIT/XIT Knob"}};
    TTabStopList list;
    int order = 0;
    // A stop's place in the table is its order, 0 to 9, so moving a row changes the default tab
    // sequence.
    for (const auto& tab : tabs) list.emplace_back(tab[0], tab[1], order++);
    return list;
}

}  // namespace


// The K3's default settings and records, shared by its main and compact files.
std::string DefaultK3Settings() {
    // The text must stay readable by ReadK3Records. RIT_INC_HZ is absent here and comes out as 50
    // when read.
    std::string text = "CWTUNE_ALWAYS_ON=NO\nPADL_TRACKS_EXTERNAL=NO\nPREF_POWER_ENABLED=NO\nHOLD=1000\n"
                       "PAGE_FREQ=5 KHz\nTUNE_WATTS=30\nTUNE_TIME=5\n";
    for (const TTabStop& tab : DefaultTabStops()) text += "TAB=" + tab.Text() + "\n";
    // Keyed as the Configure dialog's rows are: "0" to "9".
    for (int i = 0; i < 10; ++i) text += "QMEM=" + std::to_string(i) + ",?,0,0,CW,1\n";
    // Two antennas times eight modes give sixteen records, from "PREFPWR=1,LSB,0" to
    // "PREFPWR=2,FSR,0".
    for (const char* antenna : {"1", "2"})
        for (const char* mode : {"LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"})
            text += std::string("PREFPWR=") + antenna + "," + mode + ",0\n";
    return text;
}

// Returns false for an unknown model, an empty path or a failed write. The text comes from
// constants alone, so the radio's current settings neither influence the file nor change.
bool TElecraftRadio::WriteDefaultRestartFile() const {
    std::string text;
    if (Model == ModelK3) {
        text = DefaultK3Settings();
        text += "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\nMORE_FORM_BOTTOM=0\nMORE_FORM_RIGHT=0\n";
    } else if (Model == ModelK2) {
        text = "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\nMORE_FORM_BOTTOM=0\nMORE_FORM_RIGHT=0\n";
    } else if (Model == ModelKX3) {
        text = "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\n";
    } else {
        return false;
    }
    return !RestartFile.empty() && WriteFileAtomic(RestartFile, text);
}

// The settings and record lines of a K3 file; the tab stops sorted and laid on the panel.
void TElecraftRadio::ReadK3Records(const TStringList& lines) {
    // The lists are emptied first because the records are read more than once: ReadFilesIn reads
    // the main file twice, and the compact file may follow. Without this each pass would add the
    // same records again.
    TabStops.clear();
    QuickMemories.clear();
    PrefPowers.clear();
    HoldTimeMs = LeadingInteger(Trim(FirstValue(lines, "HOLD")));
    // A missing line, a zero and a negative number all end up as 50.
    const std::string rit = FirstValue(lines, "RIT_INC_HZ");
    // A RIT step of nothing would leave the RIT keys dead.
    RitIncrementHz = rit.empty() ? 50 : LeadingInteger(Trim(rit));
    if (RitIncrementHz < 1) RitIncrementHz = 50;
    PageStep = FirstValue(lines, "PAGE_FREQ").substr(0, 9);
    TuneWatts = LeadingInteger(Trim(FirstValue(lines, "TUNE_WATTS")));
    TuneSeconds = LeadingInteger(Trim(FirstValue(lines, "TUNE_TIME")));
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (Starts(line, "TAB"))
            TabStops.push_back(TTabStop::FromLine(line));
        else if (Starts(line, "QMEM"))
            QuickMemories.push_back(TQuickMemory::FromLine(line));
        else if (Starts(line, "PREFPWR"))
            PrefPowers.push_back(TPrefPower::FromLine(line));
    }
    // A file without a TAB line gets the default stops, so there is something to sort and lay out
    // below.
    if (TabStops.empty()) InstallDefaultTabStops();
    // Stops with the same order keep the sequence they have in the file; a plain sort could
    // shuffle them from one read to the next.
    std::stable_sort(TabStops.begin(), TabStops.end(),
                     [](const TTabStop& a, const TTabStop& b) { return a.Order < b.Order; });
    ApplyTabStops();
}

void TElecraftRadio::ReadRestartFile() {
    if (RestartFile.empty()) return;
    // The file is looked up again below, so a default written here is loaded at once. If that
    // write fails, the load fails too and the settings stay untouched.
    if (FindFileCaseInsensitive(RestartFile).empty()) WriteDefaultRestartFile();
    TStringList lines;
    if (!lines.LoadFromFile(FindFileCaseInsensitive(RestartFile))) return;
    // Changes the value only when the key has one, so whatever the caller put into the bounds
    // beforehand serves as the default for that edge.
    auto edge = [&](const char* key, int& value) {
        const std::string text = FirstValue(lines, key);
        if (!text.empty()) value = LeadingInteger(Trim(text));
    };
    if (Model == ModelK3) {
        CwTuneAlwaysOn = Yes(lines, "CWTUNE_ALWAYS_ON");
        PaddleTracksExternal = Yes(lines, "PADL_TRACKS_EXTERNAL");
        MaintainMode = Yes(lines, "MAINTAIN_MODE");
        PrefPowerEnabled = Yes(lines, "PREF_POWER_ENABLED");
        // The default file has no voice-message lines: an absent one keeps the name the radio has.
        for (int i = 0; i < 4; ++i) {
            const std::string id = FirstValue(lines, "VOICEMSG" + std::to_string(i + 1) + "_ID").substr(0, 10);
            if (!id.empty()) VoiceMessageIds[i] = id;
        }
        MoreBounds = TBounds{};
        edge("MORE_FORM_TOP", MoreBounds.Top);
        edge("MORE_FORM_LEFT", MoreBounds.Left);
        // For this model the far edges are computed from the corner, not read, so this must follow
        // the two edge calls. Top 100 and left 50 give bottom 538 and right 967.
        MoreBounds.Right = MoreBounds.Left + 917;
        MoreBounds.Bottom = MoreBounds.Top + 438;
        SmallMoreBounds = TBounds{};
        ReadSmallEdges(lines);
        // Read whether or not a panel is shown, so that the rewrite at connect keeps them.
        ReadK3Records(lines);
    } else if (Model == ModelK2) {
        MoreBounds = TBounds{};
        edge("MORE_FORM_TOP", MoreBounds.Top);
        edge("MORE_FORM_LEFT", MoreBounds.Left);
        edge("MORE_FORM_BOTTOM", MoreBounds.Bottom);
        edge("MORE_FORM_RIGHT", MoreBounds.Right);
    } else if (Model == ModelKX3) {
        // These numbers stand for each edge the file does not name. WriteRestartFile stores only
        // top and left for this model, so the other two normally come from here.
        MoreBounds = TBounds{0, 0, 351, 256};
        edge("MORE_FORM_TOP", MoreBounds.Top);
        edge("MORE_FORM_LEFT", MoreBounds.Left);
        edge("MORE_FORM_BOTTOM", MoreBounds.Bottom);
        edge("MORE_FORM_RIGHT", MoreBounds.Right);
    }
}

// Builds the part both K3 files share, under the keys ReadK3Records and the two file readers look
// for; a key renamed here must be renamed there. It is not const because it may have to install
// the default tab stops.
std::string TElecraftRadio::K3SettingsText(bool voiceMessages) {
    std::string text;
    auto line = [&](const std::string& key, const std::string& value) { text += key + "=" + value + "\n"; };
    line("CWTUNE_ALWAYS_ON", YesNo(CwTuneAlwaysOn));
    line("PADL_TRACKS_EXTERNAL", YesNo(PaddleTracksExternal));
    line("MAINTAIN_MODE", YesNo(MaintainMode));
    line("PREF_POWER_ENABLED", YesNo(PrefPowerEnabled));
    line("HOLD", std::to_string(HoldTimeMs));
    line("RIT_INC_HZ", std::to_string(RitIncrementHz));
    line("PAGE_FREQ", PageStep);
    line("TUNE_WATTS", std::to_string(TuneWatts));
    line("TUNE_TIME", std::to_string(TuneSeconds));
    // Only the main file carries these names; ReadSmallRestartFile does not look for them.
    if (voiceMessages)
        for (int i = 0; i < 4; ++i) line("VOICEMSG" + std::to_string(i + 1) + "_ID", VoiceMessageIds[i]);
    if (TabStops.empty()) InstallDefaultTabStops();
    for (const TTabStop& tab : TabStops) line("TAB", tab.Text());
    for (const TQuickMemory& memory : QuickMemories) line("QMEM", memory.Text());
    for (const TPrefPower& power : PrefPowers) line("PREFPWR", power.Text());
    return text;
}

// Replaces the file with what the members hold, so lines this code does not know are lost, and a
// write before the first read would overwrite the stored settings. Returns false without a path,
// for an unknown model or when the write fails.
bool TElecraftRadio::WriteRestartFile() {
    if (RestartFile.empty()) return false;
    std::string text;
    auto line = [&](const std::string& key, const std::string& value) { text += key + "=" + value + "\n"; };
    if (Model == ModelK3) {
        // Assigns the whole text, so it has to come before the line calls, which append to it.
        text = K3SettingsText(true);
        line("MORE_FORM_TOP", std::to_string(MoreBounds.Top));
        line("MORE_FORM_LEFT", std::to_string(MoreBounds.Left));
    } else if (Model == ModelK2) {
        line("MORE_FORM_TOP", std::to_string(MoreBounds.Top));
        line("MORE_FORM_LEFT", std::to_string(MoreBounds.Left));
        line("MORE_FORM_BOTTOM", std::to_string(MoreBounds.Bottom));
        line("MORE_FORM_RIGHT", std::to_string(MoreBounds.Right));
    } else if (Model == ModelKX3) {
        line("MORE_FORM_TOP", std::to_string(MoreBounds.Top));
        line("MORE_FORM_LEFT", std::to_string(MoreBounds.Left));
    } else {
        return false;
    }
    return WriteFileAtomic(RestartFile, text);
}

// The defaults contain no SMALL_MORE_FORM lines, so after reading such a file the compact panel's
// bounds are those of a blank TBounds.
bool TElecraftRadio::WriteDefaultSmallRestartFile() const {
    if (Model != ModelK3 || SmallRestartFile.empty()) return false;
    return WriteFileAtomic(SmallRestartFile, DefaultK3Settings());
}

bool TElecraftRadio::WriteSmallRestartFile() {
    if (Model != ModelK3 || SmallRestartFile.empty()) return false;
    // False leaves out the voice-message names. All four edges follow, since ReadSmallEdges
    // computes none of them.
    std::string text = K3SettingsText(false);
    text += "SMALL_MORE_FORM_TOP=" + std::to_string(SmallMoreBounds.Top) + "\n";
    text += "SMALL_MORE_FORM_LEFT=" + std::to_string(SmallMoreBounds.Left) + "\n";
    text += "SMALL_MORE_FORM_BOTTOM=" + std::to_string(SmallMoreBounds.Bottom) + "\n";
    text += "SMALL_MORE_FORM_RIGHT=" + std::to_string(SmallMoreBounds.Right) + "\n";
    return WriteFileAtomic(SmallRestartFile, text);
}

// The compact panel's file: its switches and place always; its records only while the full panel
// shows, which then go into the main file as well.
void TElecraftRadio::ReadSmallRestartFile() {
    if (Model != ModelK3 || SmallRestartFile.empty()) return;
    if (FindFileCaseInsensitive(SmallRestartFile).empty()) WriteDefaultSmallRestartFile();
    TStringList lines;
    if (!lines.LoadFromFile(FindFileCaseInsensitive(SmallRestartFile))) return;
    // These four switches replace the ones taken from the main file, even when the records below
    // are not read.
    CwTuneAlwaysOn = Yes(lines, "CWTUNE_ALWAYS_ON");
    PaddleTracksExternal = Yes(lines, "PADL_TRACKS_EXTERNAL");
    MaintainMode = Yes(lines, "MAINTAIN_MODE");
    PrefPowerEnabled = Yes(lines, "PREF_POWER_ENABLED");
    SmallMoreBounds = TBounds{};
    ReadSmallEdges(lines);
    // While the full panel is hidden, the lists, times and tune values in memory stay as they are,
    // and the main file is not rewritten.
    if (!MoreShown) return;
    ReadK3Records(lines);
    WriteRestartFile();
}

// Edges without a line keep their value, so both callers blank SmallMoreBounds first.
void TElecraftRadio::ReadSmallEdges(const TStringList& lines) {
    auto edge = [&](const char* key, int& value) {
        const std::string text = FirstValue(lines, key);
        if (!text.empty()) value = LeadingInteger(Trim(text));
    };
    edge("SMALL_MORE_FORM_TOP", SmallMoreBounds.Top);
    edge("SMALL_MORE_FORM_LEFT", SmallMoreBounds.Left);
    edge("SMALL_MORE_FORM_BOTTOM", SmallMoreBounds.Bottom);
    edge("SMALL_MORE_FORM_RIGHT", SmallMoreBounds.Right);
}

void TElecraftRadio::SetMacroFile(const std::string& directory) {
    static const char* names[] = {"K2_MACROS.txt", "K3_MACROS.txt", "KX3_MACROS.txt"};
    if (Model < ModelK2 || Model > ModelKX3) return;
    MacroFile = DriverFileIn(directory, names[Model]);
    // Loads at once, so a change of directory also replaces the macros in memory.
    LoadMacros();
}

void TElecraftRadio::LoadMacros() {
    if (MacroFile.empty()) return;
    std::string path = FindFileCaseInsensitive(MacroFile);
    if (path.empty()) {
        // Leaves an empty file for the user to fill. The load below then uses the plain path, as
        // the lookup found nothing.
        WriteFileAtomic(MacroFile, "");
        path = MacroFile;
    }
    // Cleared before the load, so a file that cannot be read leaves no macros rather than the
    // previous ones.
    Macros.clear();
    TStringList lines;
    if (!lines.LoadFromFile(path)) return;
    // Line i of the file becomes macro i, so inserting a line shifts the ones after it.
    for (int i = 0; i < lines.Count(); ++i) Macros.push_back(lines[i]);
}

// The paths must be set before anything is read. The first read brings the stored values into
// memory, the write adds keys an older or default file lacks, such as MAINTAIN_MODE, and the
// second read takes up the file in that full form.
void TElecraftRadio::ReadFilesIn(const std::string& directory) {
    SetRestartFiles(directory);
    ReadRestartFile();
    WriteRestartFile();
    ReadRestartFile();
    SetMacroFile(directory);
    SetKnobFile(directory);
    SetAntennaFile(directory);
    ReadKnobFile();
    ReadAntennaFile();
}

}  // namespace brantor

namespace brantor {

void TElecraftRadio::ClearTabOrders() {
    for (TTabStop& tab : TabStops) tab.ClearOrder();
}

// Gives the order to the first stop with this caption and ignores an unknown one. The list is not
// sorted again here; that happens when ReadK3Records next runs.
void TElecraftRadio::SetTabOrderByCaption(const std::string& caption, int order) {
    for (TTabStop& tab : TabStops)
        if (tab.MatchesCaption(caption)) {
            tab.Order = order;
            return;
        }
}

void TElecraftRadio::StoreQuickMemory(const std::array<std::string, 6>& row) {
    // A row whose second field is blank is ignored; it does not delete a memory already stored
    // under that key.
    if (Trim(row[1]).empty()) return;
    for (TQuickMemory& memory : QuickMemories)
        if (memory.MatchesKey(row[0])) {
            memory = TQuickMemory::FromControls(row);
            return;
        }
    // A new key takes the same way as a line from the file: the row "3", "?", "0", "0", "CW", "1"
    // becomes "QMEM=3,?,0,0,CW,1", is cut to 100 characters and parsed.
    std::string line = "QMEM=" + row[0];
    for (size_t i = 1; i < row.size(); ++i) line += "," + row[i];
    QuickMemories.push_back(TQuickMemory::FromLine(line.substr(0, 100)));
}

// Keeps one record per antenna and mode: a match only gets the new power. Otherwise antenna 2,
// "CW" and 50 watts become "PREFPWR=2,CW,50", parsed as if read from the file. Nothing is saved
// until a restart file is written.
void TElecraftRadio::StorePrefPower(int antenna, const std::string& mode, int watts) {
    for (TPrefPower& power : PrefPowers)
        if (power.Matches(antenna, mode)) {
            power.Power = watts;
            return;
        }
    PrefPowers.push_back(
        TPrefPower::FromLine(("PREFPWR=" + std::to_string(antenna) + "," + mode + "," + std::to_string(watts)).substr(0, 50)));
}

}  // namespace brantor
