// The scoring sequence of a log view line: a QSO already in the log (at a resume, or logged at
// another position) counts in the contest module and the call database as a new one would. Also
// the core's walks over the log view file: Cabrillo QSO lines, operating positions, number gaps.
#include "client/contesthost/Scoring.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Coretext.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace scoring {

namespace {
constexpr int RecordFieldsLength = 99;
}

TRecordQso RecordQso(const std::string& record) {
    const TWordViews fields = SplitWordViewsOn(std::string_view(record).substr(0, RecordFieldsLength), ",");
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    TRecordQso qso;
    qso.Side = LeadingInt(field(0)) == 2 ? 2 : 1;
    qso.Band = LeadingInt(field(1));
    qso.Mode = std::string(field(2));
    qso.Key = std::string(field(3));
    return qso;
}

std::string QsoIdentifier(std::string_view line) {
    const size_t marker = line.find("QSO:");
    if (marker == std::string_view::npos) return std::string();
    return std::string(WordAt(line.substr(marker + 4), " \t", 0));
}

bool ForEachQsoLine(const std::string& path, size_t maxLength, const std::function<bool(const std::string&)>& visit) {
    // A revision's rewrite of the log that is still under way is finished first.
    AwaitPendingWrite(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > maxLength) line.resize(maxLength);
        if (line.find("QSO:") != std::string::npos && !visit(line)) break;
    }
    return true;
}

}  // namespace scoring

namespace {

constexpr int RecordLength = 200;
constexpr int CabrilloLength = 200;
constexpr size_t CabrilloReadLength = 148;
constexpr size_t PositionsLength = 49;
constexpr int GapLength = 6;
// A gap text holds at most six characters: serial numbers end below this.
constexpr int SerialNumberEnd = 100000;

std::string ModuleLineAnswer(TContestBinding& module, void (TContestBinding::*call)(const char*, char*, int32_t),
                             const std::string& line, int length) {
    // The answer is written into the string it is returned in, cut at its NUL.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    (module.*call)(line.c_str(), buffer.data(), length);
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

}  // namespace

std::string TCallDatabaseFacade::GetRestartLine(const std::string& line) {
    return ModuleLineAnswer(Core().Contest->Module(), &TContestBinding::LOGVIEWTORESTARTLINE, line, RecordLength);
}

std::string TCallDatabaseFacade::UncountedModeReason(const std::string& logLine) {
    const std::string mode = Trim(scoring::RecordQso(GetRestartLine(logLine)).Mode);
    TStringList modes;
    Core().Contest->FillModes(modes);
    if (mode.empty() || modes.Empty()) return "";
    std::string named;
    for (const std::string& m : modes) {
        if (SameText(Trim(m), mode)) return "";
        named += (named.empty() ? "" : " and ") + Trim(m);
    }
    return "Logged for no points and no multiplier: " + Core().GetContestName() + " counts " + named +
           " QSOs, not " + UpperCase(mode);
}

std::string TCallDatabaseFacade::GetCabrilloLine(const std::string& line) {
    return ModuleLineAnswer(Core().Contest->Module(), &TContestBinding::LOGVIEWTOCABRILLOLINE, line, CabrilloLength);
}

// A line the module gives no worked-station record for is not scored.
void TCallDatabaseFacade::PerformScoringSequenceOnLogLine(const std::string& line) {
    // The activity lines are only made when they are written: a resume replays every QSO here.
    const bool logging = Core().ActivityLogsOn;
    if (logging) Core().WriteActivityLog("START PERFORMSCORINGSEQUENCEONLOGLINE " + line);
    if (line.find("QSO:") == std::string::npos) return;
    const std::string record = GetRestartLine(line);
    if (record.empty()) return;
    if (AddQsoPointsFromLogLine(record)) return;
    MarkWorkedFromRecord(record);
    // Each callee may split its text in place: each gets a copy of its own.
    Core().MarkMultFromRecord(std::string(record));
    UpdateExchangeFromRecord(record);
    if (logging) Core().WriteActivityLog("END PERFORMSCORINGSEQUENCEONLOGLINE " + line);
}

bool TCallDatabaseFacade::AddQsoPointsFromLogLine(const std::string& record) {
    const scoring::TRecordQso qso = scoring::RecordQso(record);
    const bool dupe = IsDupeOnBandMode(qso.Side, qso.Key, qso.Band, qso.Mode);
    Core().Contest->AddQsoPoints(qso.Key, qso.Band, qso.Mode, dupe);
    return dupe;
}

int TCallDatabaseFacade::WriteCabrilloQsoLines(const std::string& outputFile, const std::string& logViewFile,
                                               int limit) {
    std::ofstream out(NormalizePath(outputFile), std::ios::binary | std::ios::app);
    if (!out) return 0;
    int written = 0;
    scoring::ForEachQsoLine(NormalizePath(logViewFile), CabrilloReadLength, [&](const std::string& line) {
        out << TrimRight(GetCabrilloLine(line)) << '\n';
        ++written;
        return limit < 0 || written < limit;
    });
    return written;
}

void TCallDatabaseFacade::ListPositions(TStringList& list) const {
    std::string seen;
    scoring::ForEachQsoLine(Core().files_.LogViewFile, std::string::npos, [&](const std::string& line) {
        const std::string id = scoring::QsoIdentifier(line);
        if (id.empty()) return true;
        const char position = id.back();
        if (seen.find(position) == std::string::npos && seen.size() < PositionsLength) {
            seen += position;
            list.Add(std::string(1, position));
        }
        return true;
    });
}

// Counting starts at the position's first number, whether the log numbers from 0 or 1; a number that
// goes back resumes the expectation without a gap. This position's count goes on to the next id it
// gives. A number beyond the six characters of a gap text
// lists no gaps above them, however far it jumps.
void TCallDatabaseFacade::ListSerialNumberGaps(TStringList& list, const std::string& position) const {
    // A removed QSO's id is not missing: the revision log keeps this position's removals and the
    // team's it took.
    std::vector<std::string> removed;
    {
        std::ifstream revisions(Core().files_.RevisionLog);
        for (std::string line; std::getline(revisions, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("RMV_QSO:", 0) == 0) removed.push_back(scoring::QsoIdentifier("QSO:" + line.substr(8)));
        }
    }
    auto gap = [&](const std::string& id) {
        if (std::find(removed.begin(), removed.end(), id) == removed.end()) list.Add(id);
    };
    int expected = -1;
    scoring::ForEachQsoLine(Core().files_.LogViewFile, std::string::npos, [&](const std::string& line) {
        const std::string id = scoring::QsoIdentifier(line);
        if (id.size() <= 1 || id.find(position) == std::string::npos) return true;
        const int number = LeadingInt(id.substr(0, id.size() - 1));
        if (expected < 0) expected = number;
        for (int missing = expected; missing < std::min(number, SerialNumberEnd); ++missing)
            gap(CutText(std::to_string(missing) + position, GapLength));
        expected = number + 1;
        return true;
    });
    // This position's ids given out after the last one the file holds are missing too.
    if (position.empty() || Core().Network.OperatorPosition.empty() ||
        position[0] != Core().Network.OperatorPosition[0])
        return;
    for (int missing = std::max(expected, 1); missing < std::min(Core().nextQsoIdNumber_, SerialNumberEnd); ++missing)
        gap(CutText(std::to_string(missing) + position, GapLength));
}
