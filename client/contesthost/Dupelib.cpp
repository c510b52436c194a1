// The call database binding and the store object that forwards to it.
#include "client/contesthost/Dupelib.h"

#include <vector>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

// ==== binding of the call database module

TDupeLib::TDupeLib(const std::string& modulePath) : TBoundModule(modulePath) {
    Calls().SetMissingReporter([](const std::string& message) { ShowMessage(message); });
}

// ==== the store

TDupeData::TDupeData() = default;

TDupeData::~TDupeData() = default;

void TDupeData::SetModulePath(const std::string& path) { modulePath_ = CutText(path, MaxPath); }
void TDupeData::SetCallDataFile(const std::string& path) { callDataFile_ = CutText(path, MaxPath); }

int TDupeData::Open() {
    // The open store writes its files before another one replaces it.
    if (lib_) Close();
    if (modulePath_.empty() || ResolveModulePath(modulePath_).empty()) {
        ShowMessage("Unable to find Duping DLL file " + modulePath_);
        return 1;
    }
    lib_ = std::make_unique<TDupeLib>(modulePath_);
    if (!lib_->LoadOrReport()) return 2;
    lib_->ListMissingExports(missing_);
    uint8_t ok = 0;
    lib_->Calls().OPENDUPEDATA(callDataFile_.c_str(), &ok);
    return 0;
}

void TDupeData::Close() {
    if (!lib_) return;
    if (lib_->Loaded()) lib_->Calls().CLOSEDUPEDATA();
    lib_->Unload();
    lib_.reset();
}

void TDupeData::WriteInfo(std::ostream& out) const {
    out << "Duping DLL file: " << modulePath_ << '\n';
    out << "  Library is loaded? " << (lib_ && lib_->Loaded() ? "YES" : "NO") << '\n';
    out << "  Call data file: " << callDataFile_ << '\n';
    for (const std::string& line : missing_) out << "  " << line << '\n';
}

void TDupeData::SetDupeType(const std::string& dupeType) { Module().SETDUPETYPE(dupeType.c_str()); }
void TDupeData::SetAllowedBands(uint8_t mask) { Module().SETALLOWEDBANDS(mask); }
void TDupeData::SetAllowedModes(const std::string& modes) { Module().SETALLOWEDMODES(modes.c_str()); }

bool TDupeData::IsDupeOnBandMode(int side, const std::string& call, int band, const std::string& mode) {
    uint8_t dupe = 0;
    Module().STNISDUPEONBANDMODE(side, call.c_str(), band, mode.c_str(), &dupe);
    return dupe != 0;
}

int TDupeData::GetWorkedStationCountOnBandMode(int band, const std::string& mode) {
    int32_t count = 0;
    Module().WORKEDSTNCOUNTONBANDMODE(band, mode.c_str(), &count);
    return count;
}

// The module upper-cases the entry text in place, so it gets a copy of its own.
void TDupeData::MarkAsWorkedOnBandMode(int side, const std::string& call, const std::string& entry,
                                       const std::string& mode, int band) {
    std::vector<char> text(entry.begin(), entry.end());
    text.push_back('\0');
    Module().MARKASWORKEDONBANDMODE(side, call.c_str(), text.data(), mode.c_str(), band);
}

void TDupeData::ClearDupes() { Module().CLEARDUPES(); }

// The module splits the record in place: each call gets a fresh copy. The store keeps calls and
// exchanges in upper case, as the mark of a live QSO does, so a replayed log leaves it as the live
// QSOs did.
void TDupeData::MarkAsWorkedFromRecord(const std::string& record) { Module().MARKASWORKEDFROMCSV(WritableUpperCopy(record)); }

void TDupeData::UpdateExchangeFromRecord(const std::string& record) {
    Module().UPDATEEXCHANGEINFOFROMCSV(WritableUpperCopy(record));
}

// Its text ends with a NUL as a string's does.
char* TDupeData::WritableUpperCopy(const std::string& record) {
    writable_.assign(record);
    UpperCaseInPlace(writable_);
    return writable_.data();
}

std::string TDupeData::GetStationExchange(const std::string& call, int length) {
    if (length < 0) length = 0;
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    Module().STNEXCHANGEINFO(call.c_str(), buffer.data(), length);
    return std::string(buffer.data());
}

uint8_t TDupeData::StationNeedsOnMode(const std::string& call, const std::string& mode) {
    uint8_t needs = 0;
    Module().STNQSONEEDSONMODE(call.c_str(), mode.c_str(), &needs);
    return needs;
}

bool TDupeData::HasWorkedCallList() {
    if (!IsOpen()) return false;
    TCallDatabaseBinding& calls = Module();
    for (int which : {TCallDatabaseBinding::kTOTALWORKEDCALLCOUNT, TCallDatabaseBinding::kWORKEDCALLATINDEX})
        if (!calls.Has(which)) {
            ShowMessage(calls.MissingMessage(which));
            return false;
        }
    return true;
}

int TDupeData::GetTotalWorkedCallCount() {
    int32_t count = 0;
    Module().TOTALWORKEDCALLCOUNT(&count);
    return count;
}

std::string TDupeData::GetWorkedCallAt(int index) {
    char call[WorkedCallLength + 1] = "";
    Module().WORKEDCALLATINDEX(index, call, WorkedCallLength);
    return std::string(call);
}
