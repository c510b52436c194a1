// The macro file as the macro manager keeps it: one "MACRO=name,commands" line per macro. Plain C++.
#pragma once

#include <string>
#include <vector>

namespace brantor {

struct TMacroRow {
    std::string Name;      // at most 30 characters
    std::string Commands;
};

class TMacroList {
public:
    // Rows from the file's lines: a line beginning "MACRO" gives the name after its first "=" or ","
    // up to the next ",", and the commands after it up to the next "=" or ","; a line missing either
    // gives no row.
    static TMacroList FromLines(const std::vector<std::string>& lines);
    static bool ReadRow(const std::string& line, TMacroRow& row);
    // The text that the file would hold ("MACRO=name,commands" and a line end per row).
    std::string FileText() const;
    // The file splits a line at "," and "=": a name or command text holding one cannot be kept.
    static bool Storable(const std::string& text) { return text.find_first_of(",=") == std::string::npos; }

    // The row of the name, compared without case; -1 when none.
    int Find(const std::string& name) const;

    std::vector<TMacroRow> Rows;
};

}  // namespace brantor
