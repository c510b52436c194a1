// The application core's diagnostic outputs: the activity log, the local activity log of this
// position's log changes, and the information dump written at exit.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/commands/Keyemulation.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "client/logging/Rateunit.h"
#include "client/radio/Radiolib.h"
#include "platform/core/Files.h"

namespace {
// Produces the application's text diagnostics in three ways. Activity lines go to their file one
// at a time as they happen. Local activity lines gather in LocalActivityBuffer first and reach the
// disk through AppendLocalActivityLines, either when the buffer grows past its batch size or when
// a flush is asked for. The information dump is composed wholly in memory from the file table, the
// network settings and the startup, contest and key emulation objects, then written as one file.
constexpr int LocalActivityBatch = 10;  // the eleventh buffered line writes the batch
}

std::string TTovraClientApp::ActivityTimeStamp() { return FormatDateTime("ddd mmm dd hh:nn:ss yyyy: ", NowLocal()); }

// Does nothing while activity logging is off or no file is named, so callers need not test either
// first.
void TTovraClientApp::WriteActivityLog(const std::string& text) {
    if (!ActivityLogsOn || files_.ActivityFile.empty()) return;
    AppendLine(files_.ActivityFile, ActivityTimeStamp() + text);
}

// The stamp is taken when the line is buffered, so a line written later still shows when its event
// took place.
void TTovraClientApp::WriteLocalActivityLog(const std::string& text) {
    LocalActivityBuffer.Add(ActivityTimeStamp() + text);
    // Counted after the add. If the write of 11 lines fails they stay, the count remains above 10,
    // and the twelfth line tries again with all 12.
    if (LocalActivityBuffer.Count() > LocalActivityBatch) AppendLocalActivityLines();
}

// Writes a partly filled batch too. The result is not passed on; lines that could not be written
// are still in the buffer.
void TTovraClientApp::FlushLocalActivityLog() { AppendLocalActivityLines(); }

// Appends the whole buffer in one write. On failure the lines stay buffered for the next try, so a
// log change is never dropped while the file is briefly unavailable.
bool TTovraClientApp::AppendLocalActivityLines() {
    if (files_.LocalActivityLog.empty()) return false;
    std::string block;
    for (const std::string& line : LocalActivityBuffer) block += line + "\n";
    // Binary append creates the file if needed and keeps each line end as the single "\n" put into
    // the block.
    std::FILE* file = std::fopen(files_.LocalActivityLog.c_str(), "ab");
    if (!file) return false;
    bool ok = std::fwrite(block.data(), 1, block.size(), file) == block.size();
    // The call stands before "&& ok" so that it runs even after a short write; the same order on
    // the next line makes sure the file is closed on each path. Buffered output may report a
    // failure only here or at the close.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) LocalActivityBuffer.Clear();
    return ok;
}

void TTovraClientApp::WriteInformationDump() {
    // Needs both the debug switch and a file name.
    if (!DebugOn || files_.DebugFile.empty()) return;
    std::ostringstream out;
    WriteInfo(out);
    WriteFileAtomic(files_.DebugFile, out.str());
}

void TTovraClientApp::WriteInfo(std::ostream& out) const {
    const TFileTable& f = files_;
    static const std::string noEntry;  // the installation has no contribution notes of its own
    out << "---------INFORMATION ON THE APPLICATION FOLLOWS --------\n";
    out << "Application home directory: " << f.HomeDir << '\n';
    out << "Application bitmaps directory: " << f.ImagesDir << '\n';
    out << "Application ini file: " << f.IniFile << '\n';
    out << "Application activity file: " << f.ActivityFile << '\n';
    out << (ActivityLogsOn ? "Activity logging is turned on" : "Activity logging is turned off") << '\n';
    out << "Application debug file: " << f.DebugFile << '\n';
    out << (DebugOn ? "Debugging is turned on" : "Debugging is turned off") << '\n';
    // Pairs of label and pointer, printed in this order; the strings are not copied, so they have
    // to outlive the loop below.
    const std::pair<const char*, const std::string*> paths[] = {
        {"Application Log View File: ", &f.LogViewFile},
        {"Application Local Activity Log: ", &f.LocalActivityLog},
        {"Application Log Revisions File: ", &f.RevisionLog},
        {"Application Restart File: ", &f.RestartFile},
        {"Keyer Restart File: ", &f.KeyerRestartFile},
        {"Radio Restart File: ", &f.RadioRestartFile},
        {"GPS Restart File: ", &f.GPSRestartFile},
        {"GPS OnClosure File: ", &f.GPSOnClosureFile},
        {"RateMeter Restart File: ", &f.RateRestartFile},
        {"User Help File: ", &f.UserHelpFile},
        {"User Manual File: ", &f.UserManualFile},
        {"Configuration Decisions Doc: ", &f.ConfigDecisionsDoc},
        {"Google Maps Doc: ", &f.RoutePostingNotes},
        {"Trouble Notes File: ", &f.TroubleNotesFile},
        {"Quick Reference No GPS: ", &f.QuickRefNoGPSFile},
        {"Quick Reference With GPS: ", &f.QuickRefWithGPSFile},
        {"Hardware You Need: ", &f.HardwareNeedsFile},
        {"Exploring Tovra: ", &f.ExploringTovraFile},
        {"How To Contribute: ", &noEntry},
        {"Contest List File: ", &f.ContestListFile},
        {"Duping DLL: ", &f.DupingDll},
        {"Network Setup: ", &f.NetworkSetupFile},
    };
    for (const auto& [label, path] : paths) out << label << *path << '\n';
    out << "\nOperators are: \n";
    for (const std::string& op : Network.Operators) out << "  " << op << '\n';
    out << "\nOperating positions are: \n";
    for (const std::string& pos : Network.OperatingPositions) out << "  " << pos << '\n';
    out << "\nSupported devices File: " << f.DevicesFile << '\n';
    RadioPairStartup->WriteInfo(out);
    out << "\n\n";
    ContestStartup->WriteInfo(out);
    out << "\n\n";
    Contest->WriteInfo(out);
    out << "\n\n";
    // Only the dupe data may be absent. The radio pair, startup, contest and key emulator objects
    // are used without a test and must exist when the dump is written.
    if (DupeData) {
        DupeData->WriteInfo(out);
        out << "\n\n";
    }
    WriteNAEmulatorSettings(out, *KeyEmulator);
    out << "\n\n";
    out << (Network.IsNetworked ? "Application is networked" : "Application is standalone") << '\n';
    out << "Contest-specific main menu items are: \n";
    for (const std::string& item : ContestMenuItems) out << "  " << item << '\n';
    out << "\nOperator notes File: " << f.OperatorNotesFile << '\n';
    out << "Operator notes are: \n";
    for (const std::string& note : OperatorNotes) out << "  " << note << '\n';
    out << "Soap Box File: " << f.SoapBoxFile << '\n';
    out << "Summary Data File: " << f.SummaryDataFile << '\n';
    out << '\n';
    out << "Required minutes on a band: " << RequiredMinutesOnBand << '\n';
    out << '\n';
}
