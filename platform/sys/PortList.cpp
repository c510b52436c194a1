// The port list that stands in for the system's list of serial ports: the mapping table first, then
// the devices the kernel offers, named so that the same name always finds the same device.
#include "platform/sys/PortList.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <set>
#include <sys/stat.h>

#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

// Guards testFolder, which the test hook may set on one thread while another looks up ports.
// Readers go through DeviceFolder, which hands out a copy, so nobody holds the lock while
// scanning.
std::mutex folderLock;
std::string testFolder;

struct TPortEntry {
    std::string name;    // upper case, "COM3"
    std::string device;  // absolute device path
};

std::string DeviceFolder(bool& forTests) {
    std::lock_guard<std::mutex> g(folderLock);
    forTests = !testFolder.empty();
    return forTests ? ExcludeTrailingPathDelimiter(testFolder) : std::string("/dev");
}

// n of "COMn" (n >= 1), -1 for other names.
int ComNumber(const std::string& name) {
    // Four to eight characters leave one to five digits, so n stays at or below 99999 and cannot
    // overflow. COM0 passes this test but is turned down at the end.
    if (name.size() < 4 || !StartsTextAscii("COM", name) || name.size() > 8) return -1;
    int n = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 ? n : -1;
}

bool Exists(const std::string& path) {
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Resolves symbolic links so that two paths to one device compare equal. A path that cannot be
// resolved, such as that of an unplugged adapter, is compared as written.
std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// The table in the order names first appear; a later line for the same name replaces the device.
std::vector<TPortEntry> ReadTable() {
    std::vector<TPortEntry> table;
    std::string file = FindFileCaseInsensitive(ProgramFile("SerialPorts.dat"));
    if (file.empty()) return table;
    TStringList lines;
    if (!lines.LoadFromFile(file)) return table;
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines[i].find('=') == std::string::npos) continue;
        std::string name = UpperCase(Trim(lines.Names(i)));
        std::string device = Trim(lines.ValueFromIndex(i));
        // Only absolute paths count as devices; other lines are skipped without an error.
        if (name.empty() || device.empty() || device[0] != '/') continue;
        auto it = std::find_if(table.begin(), table.end(), [&](const TPortEntry& e) { return e.name == name; });
        if (it != table.end())
            it->device = device;
        else
            table.push_back({name, device});
    }
    return table;
}

struct TFoundDevice {
    int kind;    // 0 ttyS, 1 ttyUSB, 2 ttyACM
    int number;
    std::string path;
};

// A ttyS node exists for every possible UART; only those the kernel found a port behind count.
bool UartPresent(const std::string& nodeName) {
    std::ifstream in("/sys/class/tty/" + nodeName + "/type");
    // Without a type entry there is nothing to rule the node out, so it counts as present.
    if (!in) return true;
    int type = -1;
    in >> type;
    return type != 0;
}

std::vector<TFoundDevice> ScanDevices() {
    bool forTests = false;
    const std::string folder = DeviceFolder(forTests);
    std::vector<TFoundDevice> found;
    static const char* const prefixes[] = {"ttyS", "ttyUSB", "ttyACM"};
    DIR* dir = opendir(folder.c_str());
    if (!dir) return found;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        for (int kind = 0; kind < 3; ++kind) {
            const std::string prefix = prefixes[kind];
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            // Rejects names such as ttySAC0, whose rest is not a number, and keeps atoi within
            // range by allowing six digits at most.
            if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            if (kind == 0 && !forTests && !UartPresent(name)) continue;
            found.push_back({kind, std::atoi(digits.c_str()), folder + "/" + name});
        }
    }
    closedir(dir);
    // readdir gives no useful order. Sorting by value puts ttyUSB2 before ttyUSB10, and the
    // numbering in AssignUnlisted depends on this order.
    std::sort(found.begin(), found.end(), [](const TFoundDevice& a, const TFoundDevice& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
    });
    return found;
}

// Names for the devices that the table does not cover, in the devices' order.
std::vector<TPortEntry> AssignUnlisted(const std::vector<TPortEntry>& table) {
    std::set<int> used;
    std::set<std::string> covered;
    for (const auto& e : table) {
        int n = ComNumber(e.name);
        // A table name reserves its number even while its device is absent, so plugging that
        // device in later causes no clash of names.
        if (n > 0) used.insert(n);
        covered.insert(RealPath(e.device));
    }
    std::vector<TFoundDevice> devices = ScanDevices();
    std::vector<TFoundDevice> unlisted;
    for (const auto& d : devices)
        if (!covered.count(RealPath(d.path))) unlisted.push_back(d);

    std::vector<int> numbers(unlisted.size(), 0);
    // Two passes, so that a ttyS port gets its natural number before other devices fill the gaps.
    // With COM1=/dev/ttyUSB0 in the table and ttyS0, ttyS1, ttyUSB0 and ttyUSB1 present, ttyS1
    // takes COM2 here; ttyS0 finds COM1 used and gets COM3 below, then ttyUSB1 gets COM4.
    for (size_t i = 0; i < unlisted.size(); ++i) {
        const int natural = unlisted[i].number + 1;
        if (unlisted[i].kind == 0 && !used.count(natural)) {
            numbers[i] = natural;
            used.insert(natural);
        }
    }
    int next = 1;
    for (size_t i = 0; i < unlisted.size(); ++i) {
        // Zero marks a device still without a number, since natural numbers start at 1.
        if (numbers[i]) continue;
        while (used.count(next)) ++next;
        numbers[i] = next;
        used.insert(next);
    }
    std::vector<TPortEntry> result;
    for (size_t i = 0; i < unlisted.size(); ++i)
        result.push_back({"COM" + std::to_string(numbers[i]), unlisted[i].path});
    return result;
}

}  // namespace

std::vector<std::string> AvailableComPorts() {
    // One reading of the table serves both steps, so the listed names and the reserved numbers
    // agree.
    const std::vector<TPortEntry> table = ReadTable();
    std::vector<std::string> ports;
    for (const auto& e : table)
        if (Exists(e.device)) ports.push_back(e.name);
    for (const auto& e : AssignUnlisted(table)) ports.push_back(e.name);
    return ports;
}

std::string DevicePathForComPort(const std::string& comName) {
    std::string name = Trim(comName);
    if (StartsTextAscii("\\\\.\\", name)) name = name.substr(4);  // the Windows device prefix
    if (name.empty()) return "";
    // Must come before the upper-casing, because device paths are case-sensitive.
    if (name[0] == '/') return name;
    name = UpperCase(name);
    const std::vector<TPortEntry> table = ReadTable();
    // The table's device is returned even when it does not exist; opening it then reports the
    // failure.
    for (const auto& e : table)
        if (e.name == name) return e.device;
    for (const auto& e : AssignUnlisted(table))
        if (e.name == name) return e.device;
    // Last resort for a COMn that neither the table nor the scan knows: COM5 gives ttyS4 in the
    // device folder, without a check that it exists.
    const int n = ComNumber(name);
    if (n < 1) return "";
    bool forTests = false;
    return DeviceFolder(forTests) + "/ttyS" + std::to_string(n - 1);
}

void SetSerialDeviceFolderForTests(const std::string& folder) {
    std::lock_guard<std::mutex> g(folderLock);
    testFolder = folder;
}
