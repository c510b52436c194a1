// Writing and reading the network restart file.
#include "client/logging/NetworkRestart.h"

#include <charconv>

#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace tovra::logging {

// Saves and reloads the network sign-in settings as plain text, one KEY=value pair per line
// between a start and an end marker. The writer builds the whole text first, hands it over in one
// call and returns that call's result. The reader takes the lines into memory, checks both
// markers, then gathers the values in local variables that begin with defaults. The caller's
// settings are assigned only after that, so a missing or invalid file leaves them as they were.
bool WriteNetworkRestartFile(const std::string& path, const TNetworkSettings& s, ILogHost& host) {
    host.WriteActivityLog("SAVING NETWORK RESTART FILE");
    std::string text = "START_OF_NETWORKRESTART_FILE=YES\n";
    text += "OPERATOR_POS=" + Cut(s.OperatorPosition, 1) + "\n";
    text += "OPERATOR_ID=" + Cut(s.OperatorId, 10) + "\n";
    text += "NETWORK_PORT=" + std::to_string(s.NetworkPort) + "\n";
    text += "NW_SERVER_ADDR=" + Cut(s.ServerAddress, 16) + "\n";
    for (const std::string& op : s.Operators) text += "ALL_OPERATOR_ID=" + op + "\n";
    for (const std::string& pos : s.OperatingPositions) text += "ALL_POSITIONS=" + pos + "\n";
    // Written last, so a file cut short lacks it and the reader refuses the whole file.
    text += "END_OF_NETWORKRESTART_FILE=YES";
    return RewriteFileWhole(path, text);
}

TNetworkRestartRead ReadNetworkRestartFile(const std::string& path, TNetworkSettings& s, ILogHost& host) {
    host.WriteActivityLog("READING NETWORK RESTART FILE");
    std::vector<std::string> lines;
    if (!FileIsReadable(path) || !ReadLines(path, lines)) {
        host.WriteActivityLog("COULD NOT OPEN NETWORK RESTART FILE");
        return TNetworkRestartRead::Missing;
    }
    // Gives what follows the first '=' of the first line with this key; later duplicates are
    // ignored. An absent key and an empty value both give an empty string, and only `found` tells
    // them apart.
    auto value = [&](std::string_view key, bool& found) {
        found = false;
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), key)) {
                found = true;
                return line.substr(eq + 1);
            }
        }
        return std::string();
    };
    bool found = false;
    if (!SameText(value("START_OF_NETWORKRESTART_FILE", found), "YES") ||
        !SameText(value("END_OF_NETWORKRESTART_FILE", found), "YES")) {
        ShowMessage("Invalid Network Restart File");
        return TNetworkRestartRead::Invalid;
    }
    // The file's own defaults, for the settings it lacks.
    std::string position = "A", operatorId, serverAddress = "000.000.000.000";
    int port = 777;
    std::vector<std::string> operators, positions;
    std::string v = Trim(value("OPERATOR_POS", found));
    if (!v.empty()) position = v.substr(0, 1);
    v = Trim(value("OPERATOR_ID", found));
    if (!v.empty()) operatorId = Cut(v, 10);
    v = Trim(value("NETWORK_PORT", found));
    if (!v.empty()) {
        int number = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
        // The number must fill the whole value: for "7300x" the conversion stops at the x, so the
        // port stays 777 and the activity log gets a line.
        if (ec == std::errc() && end == v.data() + v.size())
            port = number;
        else
            host.WriteActivityLog("NETWORK RESTART FILE PORT NOT A NUMBER: " + Cut(v, 20));
    }
    v = Trim(value("NW_SERVER_ADDR", found));
    if (!v.empty()) serverAddress = Cut(v, 16);
    for (const std::string& line : lines) {
        // These keys may repeat, so value(), which stops at the first match, cannot serve here.
        // The order of the file is kept.
        const bool op = line.rfind("ALL_OPERATOR_ID", 0) == 0;
        const bool pos = line.rfind("ALL_POSITIONS", 0) == 0;
        if (!op && !pos) continue;
        const size_t eq = line.find('=');
        std::string entry;
        if (eq != std::string::npos) {
            const size_t next = line.find('=', eq + 1);
            // A second '=' ends the entry: "ALL_POSITIONS=B=2" gives "B".
            entry = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
        }
        (op ? operators : positions).push_back(entry);
    }
    // Without positions in the file the five standard ones stand until the server names its own.
    if (positions.empty()) positions = {"A", "B", "C", "D", "E"};
    s.OperatorPosition = position;
    s.OperatorId = operatorId;
    s.NetworkPort = port;
    s.ServerAddress = serverAddress;
    // Emptied first, so that the file's list replaces the old one instead of being added to it.
    s.Operators.Clear();
    for (const std::string& op : operators) s.Operators.Add(op);
    s.OperatingPositions.Clear();
    for (const std::string& pos : positions) s.OperatingPositions.Add(pos);
    return TNetworkRestartRead::Read;
}

}  // namespace tovra::logging
