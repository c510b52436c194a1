// The Elecraft radio's operator names and history file, the log files the host names, and the
// county the host reports.
#include "devices/brantor/Elecraftradio.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace brantor {

namespace {

// Fields at ",", empty ones not counted.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!field.empty()) fields.push_back(field);
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

bool AppendTo(const std::string& path, const std::string& line) {
    if (path.empty()) return false;
    if (AppendLine(path, line)) return true;
    ShowMessage("Could not write to the log file " + path);
    return false;
}

}  // namespace

bool TElecraftRadio::OpenNamesFile() {
    if (!FileExists(NamesFile)) {
        ShowMessage("Could not open operator names/history file");
        return false;
    }
    Operators.clear();
    return ReadNamesFile();
}

bool TElecraftRadio::ReadNamesFile() {
    TStringList lines;
    if (!FileExists(NamesFile) || !lines.LoadFromFile(NamesFile)) {
        ShowMessage("DEBUG:NamesHistoryFile does not exist");
        return false;
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const auto fields = Fields(lines[i]);
        if (fields.size() >= 4)
            AddOrUpdateOperator(fields[0], fields[1], fields[2], Trim(fields[3]));
        else if (fields.size() == 2)
            AddOrUpdateOperator(fields[0], Trim(fields[1]), " ", " ");
    }
    return true;
}

void TElecraftRadio::AddOrUpdateOperator(const std::string& call, const std::string& name, const std::string& number,
                                         const std::string& club) {
    for (TOperator& op : Operators)
        if (TOperator::SameCall(op.Call, call)) {
            op.Update(name, number, club);
            return;
        }
    Operators.emplace_back(call, name, number, club);
}

std::string TElecraftRadio::OperatorText(const std::string& call, int size) const {
    for (const TOperator& op : Operators)
        if (TOperator::SameCall(op.Call, call)) return op.MembershipText(size, ShowFocMembers, ShowCwopMembers);
    return std::string("N/A,N/A").substr(0, static_cast<size_t>(std::max(size, 0)));
}

bool TElecraftRadio::AppendDefaultLog(const std::string& line) { return AppendTo(DefaultLogFile, line); }

bool TElecraftRadio::AppendLog(const std::string& line) {
    if (LogIsAdif) {
        // The line is no ADIF record: it stays out of the ADIF file, in the default log only.
        ShowMessage("The ADIF log takes no panel lines: the contact is in the default log " + DefaultLogFile);
        return false;
    }
    return AppendTo(LogFile, line);
}

void TElecraftRadio::SetCurrentCounty(const std::string& code, const std::string& name, const std::string& phonetics) {
    CountyCode = code.substr(0, 6);
    CountyName = name.substr(0, 50);
    CountyPhonetics = phonetics.substr(0, 70);
}

}  // namespace brantor
