// Contest list reader and the contest object's information block.
#include "client/core/Contestlib.h"

#include <vector>

#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace {
constexpr int MaxPath = 260;
}

// Both lists drop repeats, but on different keys: Entries compares the whole CONTEST value, Names
// just its first field. Two lines with the same name and different files give two entries and one
// name, so an index into one list must not be used in the other.
TContestStartup::TContestStartup() {
    Entries.SetSorted(true);
    Entries.SetDuplicates(dupIgnore);
    Names.SetSorted(true);
    Names.SetDuplicates(dupIgnore);
}

// Must be set before ReadContestsFile, whose presence checks join each file name onto this
// directory.
void TContestStartup::SetContestDirectory(const std::string& directory) {
    contestDirectory_ = CutText(directory, MaxPath);
}

// A stored module name "X.dll" is built as X.so beside it; either form counts as present.
bool TContestStartup::ContestFilePresent(const std::string& name) const {
    std::string path = PathJoin(contestDirectory_, name);
    if (FileIsReadable(ExistingPath(path))) return true;
    if (SameText(ExtractFileExt(path), ".dll")) return FileIsReadable(ExistingPath(ChangeFileExt(path, ".so")));
    return false;
}

// False means the file could not be loaded; a file with no usable contest still gives true. The
// lists are not cleared first, so a second read adds to them.
bool TContestStartup::ReadContestsFile(const std::string& path) {
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(ExistingPath(path))) {
        ShowMessage("Could not open the contests file");
        return false;
    }
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // A second "=" ends the value: "CONTEST=A,b.dll,c.txt=x" yields "A,b.dll,c.txt".
        size_t end = line.find('=', eq + 1);
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        if (value.empty() || !SameText(key, "CONTEST")) continue;
        std::vector<std::string> fields = SplitFields(value, ",");
        if (fields.size() < 3) continue;
        // Both named files must be present, otherwise the contest is left out without a message
        // and the reading goes on.
        if (!ContestFilePresent(fields[1]) || !ContestFilePresent(fields[2])) continue;
        Entries.Add(value);
        Names.Add(fields[0]);
    }
    return true;
}

void TContestStartup::GetContestNames(TStringList& names) const {
    names.Clear();
    for (const std::string& name : Names) names.Add(name);
}

// Entries are written as the whole values read, so the files behind each name can be seen.
void TContestStartup::WriteInfo(std::ostream& out) const {
    out << "Contest startup index: 0\n";
    out << "Supported contests are:\n";
    for (const std::string& entry : Entries) out << "  " << entry << '\n';
    out << "Names of supported contests are:\n";
    for (const std::string& name : Names) out << "  " << name << '\n';
}

void TContest::WriteInfo(std::ostream& out) const {
    out << "Restart file: " << RestartFile << '\n';
    out << "Definition file: " << DefinitionFile << '\n';
    out << "DLL file: " << ModuleFile << '\n';
    out << "Does not support the following functions:\n";
    for (int i = 1; i < MissingFunctions.Count(); ++i) out << "  " << MissingFunctions[i] << '\n';
    out << "Contest library information follows:\n";
    out << "Failure loading Contest Library\n";
}
