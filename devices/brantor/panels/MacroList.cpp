// The macro manager's list (see MacroList.h).
#include "devices/brantor/panels/MacroList.h"

#include "platform/core/TextUtil.h"

namespace brantor {

bool TMacroList::ReadRow(const std::string& line, TMacroRow& row) {
    if (line.compare(0, 5, "MACRO") != 0) return false;
    const size_t nameStart = line.find_first_of("=,");
    if (nameStart == std::string::npos) return false;
    const size_t nameEnd = line.find(',', nameStart + 1);
    if (nameEnd == std::string::npos) return false;
    const size_t commandsEnd = line.find_first_of("=,", nameEnd + 1);
    row.Name = line.substr(nameStart + 1, nameEnd - nameStart - 1).substr(0, 30);
    row.Commands = line.substr(nameEnd + 1, commandsEnd == std::string::npos ? std::string::npos : commandsEnd - nameEnd - 1);
    // A line end left by a file written elsewhere is no part of the commands.
    while (!row.Commands.empty() && (row.Commands.back() == '\r' || row.Commands.back() == '\n')) row.Commands.pop_back();
    return !row.Name.empty() && !row.Commands.empty();
}

TMacroList TMacroList::FromLines(const std::vector<std::string>& lines) {
    TMacroList list;
    for (const std::string& line : lines) {
        TMacroRow row;
        if (ReadRow(line, row)) list.Rows.push_back(row);
    }
    return list;
}

std::string TMacroList::FileText() const {
    std::string text;
    for (const TMacroRow& row : Rows) text += "MACRO=" + row.Name + "," + row.Commands + "\n";
    return text;
}

int TMacroList::Find(const std::string& name) const {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (SameText(Rows[i].Name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace brantor
