// The application core's call database side and the logging of a QSO through the core: opening the
// store for the contest, the dupe, needs and exchange questions, the worked-calls list with its
// search and similar-calls views, and the road of one QSO from the logging radio into the contest
// module and the call database.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "client/contesthost/Scoring.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "client/contesthost/Spellstatus.h"
#include "client/logging/Rateunit.h"
#include "client/logging/SimilarCalls.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "strfcns/Strfcns.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace {

struct TBandMaskBit {
    const char* Name;
    uint8_t Bit;
};
constexpr TBandMaskBit BandMaskBits[] = {{"2", 1},   {"6", 2},   {"10", 4},  {"15", 8},
                                         {"20", 16}, {"40", 32}, {"80", 64}, {"160", 128}};

constexpr int ModesTextLength = 9;
constexpr int DupeTypeLength = 30;
constexpr int DupeCheckCallLength = 30;
constexpr int StampLength = 119;
constexpr int EntryLength = 100;

// A worked call as the worked-calls list keeps it: of a call with portable parts the longest part
// (the first of equally long ones); "" for a call whose "/" leaves only one part.
std::string WorkedCallForList(const std::string& call) {
    if (call.find('/') == std::string::npos) return call;
    const std::vector<std::string> parts = SplitFields(call, "/");
    if (parts.size() < 2) return std::string();
    const std::string* longest = &parts[0];
    for (const std::string& part : parts)
        if (part.size() > longest->size()) longest = &part;
    return *longest;
}

std::string WithoutCharacters(const std::string& text, std::string_view drop) {
    std::string kept;
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) kept += c;
    return kept;
}

}  // namespace

TCallDatabaseFacade::TCallDatabaseFacade()
    : workedCalls_(std::make_unique<TSimilarCallIndex>()), WorkedCalls(*workedCalls_) {}
TCallDatabaseFacade::~TCallDatabaseFacade() = default;

TTovraClientApp& TCallDatabaseFacade::Core() { return static_cast<TTovraClientApp&>(*this); }
const TTovraClientApp& TCallDatabaseFacade::Core() const { return static_cast<const TTovraClientApp&>(*this); }

// ==== call database

uint8_t TCallDatabaseFacade::BandMaskOfNames(const TStringList& bands) {
    uint8_t mask = 0;
    for (const std::string& name : bands)
        for (const TBandMaskBit& b : BandMaskBits)
            if (SameText(name, b.Name)) mask |= b.Bit;
    return mask;
}

std::string TCallDatabaseFacade::ModesTextOfNames(const TStringList& modes) {
    std::string text;
    for (const std::string& mode : modes) text += mode + " ";
    return CutText(text, ModesTextLength);
}

bool TCallDatabaseFacade::OpenDupeData() {
    workedCallsFilledFrom_ = -1;
    TModuleBuffer<260> name;
    Core().Contest->Module().GETCALLDATAFILENAME(name);
    // The module writes its files beside the call data file, so that file stays in the installation.
    const std::string callData =
        Core().DefinitionFilePath(Core().files_.DupestoreDir + "\\" + name.Text(), name.Text());
    if (callData.empty()) return false;
    DupeData->SetModulePath(Core().files_.DupingDll);
    DupeData->SetCallDataFile(callData);

    switch (DupeData->Open()) {
        case 0: break;
        case 1: ShowMessage("Failure opening dupe data while instantiating duping lib"); return false;
        case 2: ShowMessage("Failure opening contest while opening lib"); return false;
        default: ShowMessage("Unknown error opening dupe data"); return false;
    }
    char dupeType[DupeTypeLength + 1] = "";
    Core().Contest->Module().GETDUPETYPE(dupeType, DupeTypeLength);
    DupeData->SetDupeType(dupeType);
    TStringList names;
    Core().Contest->FillBands(names);
    DupeData->SetAllowedBands(BandMaskOfNames(names));
    Core().Contest->FillModes(names);
    DupeData->SetAllowedModes(ModesTextOfNames(names));
    return true;
}

void TCallDatabaseFacade::CloseDupeData() {
    workedCallsFilledFrom_ = -1;
    DupeData->Close();
}

bool TCallDatabaseFacade::IsDupeOnBandMode(int side, const std::string& call, int band, const std::string& mode) {
    return DupeData->IsDupeOnBandMode(side, call, band, mode);
}

bool TCallDatabaseFacade::IsDupeOnOtherMode(int side, const std::string& call, int band, const std::string& mode) {
    if (SameText(mode, "RY")) return false;
    return IsDupeOnBandMode(side, call, band, SameText(mode, "CW") ? "PH" : "CW");
}

int TCallDatabaseFacade::GetWorkedStationCountOnBandMode(int band, const std::string& mode) {
    return DupeData->GetWorkedStationCountOnBandMode(band, mode);
}

void TCallDatabaseFacade::GetStationExchange(const std::string& call, char* buffer, int length) {
    CopyToBuffer(buffer, length, "");
    CopyToBuffer(buffer, length, DupeData->GetStationExchange(call, length));
}

void TCallDatabaseFacade::ClearDupes() { DupeData->ClearDupes(); }
void TCallDatabaseFacade::MarkWorkedFromRecord(const std::string& record) { DupeData->MarkAsWorkedFromRecord(record); }
void TCallDatabaseFacade::UpdateExchangeFromRecord(const std::string& record) {
    if (DupeData) DupeData->UpdateExchangeFromRecord(record);
}
uint8_t TCallDatabaseFacade::StationNeedsOnMode(const std::string& call, const std::string& mode) {
    return DupeData->StationNeedsOnMode(call, mode);
}

// ==== the worked-calls list

void TCallDatabaseFacade::FillWorkedCallsList() {
    Core().WriteActivityLog("START OF FILLWORKEDCALLSLIST");
    WorkedCalls.Clear();
    workedCallsFilledFrom_ = -1;
    if (DupeData->HasWorkedCallList()) {
        const int count = DupeData->GetTotalWorkedCallCount();
        WorkedCalls.Reserve(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            const std::string call = WorkedCallForList(DupeData->GetWorkedCallAt(i));
            if (call.empty()) continue;
            WorkedCalls.Add(call);
        }
        WorkedCalls.Complete();
        workedCallsFilledFrom_ = count;
    }
    Core().WriteActivityLog("END OF FILLWORKEDCALLSLIST");
}

int TCallDatabaseFacade::WorkedCallsInDatabase() {
    return DupeData && DupeData->HasWorkedCallList() ? DupeData->GetTotalWorkedCallCount() : -1;
}

bool TCallDatabaseFacade::WorkedCallsListCurrent() {
    return workedCallsFilledFrom_ >= 0 && WorkedCallsInDatabase() == workedCallsFilledFrom_;
}

// The list takes a live QSO's call in the form a replay of the log gives it.
void TCallDatabaseFacade::AddWorkedCall(const std::string& call, int modeFlag) {
    workedCallsFilledFrom_ = -1;
    if (Core().HostDefinition.SpellingOn)
        MarkSpellingCall(call, modeFlag == 0 ? TSpellStatus::ModeCw : TSpellStatus::ModePhone);
    const std::string listed = WorkedCallForList(call);
    if (listed.empty()) return;
    WorkedCalls.Add(listed);
}

void TCallDatabaseFacade::FindWorkedCalls(TStringList& list, const std::string& text) const {
    list.Clear();
    const std::string part = UpperCase(WithoutCharacters(text, "?"));
    for (const std::string& call : WorkedCalls.Containing(part)) list.Add(call);
}

bool TCallDatabaseFacade::FillSimilarCalls(const std::string& text, std::vector<TSimilarCallRow>& rows) const {
    const std::string pattern = UpperCase(WithoutCharacters(text, "? \t\r\n"));
    if (pattern.size() <= 1) return false;
    std::array<std::vector<std::string>, 4> columns;
    const auto consider = [&](const std::string& worked) {
        const std::string call = TrimRight(worked);
        const std::string upper = UpperCase(call);
        if (upper.empty() || (upper.find(pattern) == std::string::npos && pattern.find(upper) == std::string::npos))
            return;
        const size_t distance =
            upper.size() > pattern.size() ? upper.size() - pattern.size() : pattern.size() - upper.size();
        columns[std::min<size_t>(distance, 3)].push_back(call);
    };
    // The index's candidates, put in the list's sorted order.
    std::vector<std::string> candidates = WorkedCalls.Find(pattern);
    std::sort(candidates.begin(), candidates.end(),
              [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    for (const std::string& call : candidates) consider(call);
    size_t height = 0;
    for (const auto& column : columns) height = std::max(height, column.size());
    rows.assign(height, TSimilarCallRow{});
    for (size_t row = 0; row < height; ++row)
        for (size_t c = 0; c < columns.size(); ++c) rows[row][c] = row < columns[c].size() ? columns[c][row] : "...";
    return true;
}

// ==== logging a QSO

std::string TCallDatabaseFacade::GetLoggingRadioScoringMode() const {
    std::string mode = CutText(Core().RadioPair->GetLoggingRadioModeGroup(), 5);
    if (SameText(mode, "RY") && Core().HostDefinition.RttyDupesAsCw) mode = "CW";
    return mode;
}

int64_t TCallDatabaseFacade::GetLoggingRadioFrequency() const {
    switch (Core().RadioPair->GetLoggingRadio()) {
        case 1: return Core().RadioPair->Left.Frequency();
        case 2: return Core().RadioPair->Right.Frequency();
        default: return 0;
    }
}

int TCallDatabaseFacade::GetLoggingRadioBand() const {
    const int logging = Core().RadioPair->GetLoggingRadio();
    if (logging != 1 && logging != 2) return -1;
    return strfcns::BandOfFrequency(GetLoggingRadioFrequency());
}

bool TCallDatabaseFacade::SetRadioLogParameters() {
    const int logging = Core().RadioPair->GetLoggingRadio();
    if (logging == 0) {
        ShowMessage("Neither radio is logging -- cannot log contact");
        return false;
    }
    if (logging == 3) {
        ShowMessage("Both radios are logging -- cannot log contact");
        return false;
    }
    const std::string mode = GetLoggingRadioScoringMode();
    if (!SameText(mode, "CW") && !SameText(mode, "PH") && !SameText(mode, "RY")) return false;
    Core().Contest->Module().SETRADIOLOGPARMS(logging == 1 ? 0 : 1, mode.c_str(),
                                              static_cast<int32_t>(GetLoggingRadioFrequency()));
    return true;
}

namespace {

// The dupe-check call of one logged line: the dupe key of the line's worked-station record, the key
// a replay of the log uses. Each county line of a station on a county line has its own key, which the
// whole entry does not give. Without a record the key comes from the entry text.
std::string DupeCheckCallOfLine(TContest& contest, const std::string& record, const std::string& entry) {
    std::string call = scoring::RecordQso(record).Key;
    if (call.empty()) {
        char parsed[DupeCheckCallLength + 1] = "";
        contest.ParseStrToDupeCheckCall(entry, parsed, DupeCheckCallLength);
        call = parsed;
    }
    return call;
}

}  // namespace

void TCallDatabaseFacade::ClearLastSentCall() { Core().LastSentCall.clear(); }

// The dupe question, the worked mark and the points all use the band of the logging frequency and
// the line's own dupe-check call; a frequency outside every band is not logged. A dupe leaves the
// call database as it is, and a station worked anew also gets its exchange recorded, so that the
// database answers after a live QSO as it does after the log has been replayed.
void TCallDatabaseFacade::LogQso(const std::string& stamp, const std::string& entry, TModuleBuffer<200>& logLine,
                                 TModuleBuffer<200>& csvLine, TModuleBuffer<200>& networkMessage, bool dupe, bool& ok,
                                 int& count, int index) {
    ok = false;
    if (!SetRadioLogParameters()) return;
    const int side = Core().RadioPair->GetLoggingRadio() == 2 ? 2 : 1;
    const int64_t hz = GetLoggingRadioFrequency();
    const int band = GetLoggingRadioBand();
    if (band <= 0) {
        ShowMessage("Logging frequency " + std::to_string(hz / 1000) +
                    " kHz is outside the bands -- cannot log contact");
        return;
    }
    if (PostLocalSpot) PostLocalSpot(side, hz);

    Core().Contest->LogQso(CutText(stamp, StampLength), CutText(entry, EntryLength), logLine, csvLine, networkMessage,
                           dupe, ok, MultiCountyLogging, count, index);
    if (!ok) return;
    // The contest numbers this position's lines; the count follows them, so that an id the log later
    // lacks is still known as given out.
    const std::string id = scoring::QsoIdentifier(logLine.Text());
    if (id.size() > 1 && !Core().Network.OperatorPosition.empty() && id.back() == Core().Network.OperatorPosition[0]) {
        int number = 0;
        const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size() - 1, number);
        if (ec == std::errc() && end == id.data() + id.size() - 1 && number < INT32_MAX)
            Core().nextQsoIdNumber_ = std::max(Core().nextQsoIdNumber_, number + 1);
    }

    const std::string mode = GetLoggingRadioScoringMode();
    const std::string record = GetRestartLine(logLine.Text());
    const std::string call = DupeCheckCallOfLine(*Core().Contest, record, entry);
    const bool isDupe = IsDupeOnBandMode(side, call, band, mode);
    Core().Contest->AddQsoPoints(call, band, mode, isDupe);
    if (!isDupe) {
        DupeData->MarkAsWorkedOnBandMode(Core().GetActiveKeyer(), call, entry, mode, band);
        if (!record.empty()) UpdateExchangeFromRecord(record);
    }
    if (Core().RateMeter && CountQsoInRateMeter) CountQsoInRateMeter();
    ClearLastSentCall();
}
