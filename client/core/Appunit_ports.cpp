// The previous session's device-port assignments, read back from the main restart file for the
// configuration wizard's offer to reconnect them.
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

namespace {

struct TPortLine {
    std::string Port, Device, Type, Speed, LineControl;
    bool HasAll = false;
};

// Cut at "=" and "," together, empty fields skipped: key, port, device, type, speed, line control.
TPortLine CutPortLine(const std::string& line) {
    std::vector<std::string> f = SplitFields(line, "=,");
    TPortLine p;
    auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    p.Port = field(1);
    p.Device = field(2);
    p.Type = field(3);
    p.Speed = field(4);
    p.LineControl = field(5);
    p.HasAll = f.size() >= 6;
    return p;
}

bool IsPresent(const TStringList& ports, const std::string& port) {
    for (const std::string& p : ports)
        if (SameText(p, port)) return true;
    return false;
}

bool IsPortAssignLine(const std::string& line) { return line.find("PORTASSIGN=") != std::string::npos; }
bool IsUnassigned(const std::string& line) { return line.find(",,,,") != std::string::npos; }

}  // namespace

TStringList TTovraClientApp::ReadMainRestartLines() const {
    TStringList lines;
    lines.LoadFromFile(files_.RestartFile);
    return lines;
}

bool TTovraClientApp::ReadPreviousPortAssignments(TStringList& report, int& count) {
    TStringList ports;
    ListSerialPorts(ports);
    bool answer = true;
    count = 0;
    report.Clear();
    report.Add("Previous Session Assigned Ports");
    TStringList lines = ReadMainRestartLines();
    for (const std::string& line : lines) {
        if (!IsPortAssignLine(line) || IsUnassigned(line)) continue;
        TPortLine p = CutPortLine(line);
        bool present = IsPresent(ports, p.Port);
        if (!present) answer = false;
        if (p.Device.empty()) continue;
        std::string text = p.Device + " (" + p.Type + ") connects to " + p.Port + " at " + p.Speed;
        if (present) {
            report.Add(text);
            ++count;
        } else {
            report.Add(text + PortNotAvailable);
        }
    }
    report.Add(" ");
    report.Add("Available Unassigned Ports");
    for (const std::string& line : lines) {
        if (!IsPortAssignLine(line) || !IsUnassigned(line)) continue;
        TPortLine p = CutPortLine(line);
        if (IsPresent(ports, p.Port)) report.Add(p.Port);
    }
    if (count < 1) answer = false;
    return answer;
}

bool TTovraClientApp::ReadPreviousPortLines(TStringList& out) {
    TStringList ports;
    ListSerialPorts(ports);
    bool answer = true;
    out.Clear();
    for (const std::string& line : ReadMainRestartLines()) {
        if (!IsPortAssignLine(line)) continue;
        TPortLine p = CutPortLine(line);
        // The line of a port that is gone stays: the ports dialog keeps its assignment, marked as not
        // present, and the resume names it.
        if (!IsPresent(ports, p.Port)) answer = false;
        if (p.HasAll)
            out.Add(p.Port + "," + p.Device + "," + p.Type + "," + p.Speed + "," + p.LineControl);
        else
            out.Add(p.Port + ",,,,PRND");
    }
    return answer;
}
