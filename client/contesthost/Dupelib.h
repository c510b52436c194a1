// The call database as the host sees it: TDupeLib binds the call database module by its export
// names, TDupeData opens and closes the store and forwards each question to the module. A missing
// export shows its "Function: ... missing in DLL" message and answers a neutral value.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "client/contesthost/BoundModule.h"
#include "interfaces/CallDatabaseBinding.h"
#include "platform/core/TStringList.h"
#include "platform/sys/ModuleLoader.h"

using tovra::interfaces::TCallDatabaseBinding;

// The call database module's messages when it does not load, and when its exports are bound before
// loading.
struct TDupeLibTexts {
    static constexpr const char* LoadFailure = "Failure loading the Duping Library";
    static constexpr const char* NotLoaded = "Must first load duping DLL library";
};

// A missing export shows its message when it is called.
class TDupeLib : public TBoundModule<TCallDatabaseBinding, TDupeLibTexts> {
public:
    explicit TDupeLib(const std::string& modulePath);
};

class TDupeData {
public:
    static constexpr int MaxPath = 260;
    static constexpr int WorkedCallLength = 30;

    TDupeData();
    // Deletes a remaining binding without closing the store: the core closes it before.
    ~TDupeData();
    TDupeData(const TDupeData&) = delete;
    TDupeData& operator=(const TDupeData&) = delete;

    void SetModulePath(const std::string& path);
    void SetCallDataFile(const std::string& path);
    const std::string& ModulePath() const { return modulePath_; }
    const std::string& CallDataFile() const { return callDataFile_; }

    // 0 open; 1 module file missing (or the binding could not be made); 2 module does not load.
    // A store still open is closed first, so its files are written.
    int Open();
    // CLOSEDUPEDATA, unload and drop the binding; nothing when none is held.
    void Close();
    bool IsOpen() const { return lib_ != nullptr && lib_->Loaded(); }
    bool HasBinding() const { return lib_ != nullptr; }
    const TStringList& GetMissingExports() const { return missing_; }
    void WriteInfo(std::ostream& out) const;

    // ---- forwarders; without a loaded module every call answers its neutral value silently
    void SetDupeType(const std::string& dupeType);
    void SetAllowedBands(uint8_t mask);
    void SetAllowedModes(const std::string& modes);
    bool IsDupeOnBandMode(int side, const std::string& call, int band, const std::string& mode);
    int GetWorkedStationCountOnBandMode(int band, const std::string& mode);
    void MarkAsWorkedOnBandMode(int side, const std::string& call, const std::string& entry, const std::string& mode,
                                int band);
    void ClearDupes();
    void MarkAsWorkedFromRecord(const std::string& record);
    void UpdateExchangeFromRecord(const std::string& record);
    // The exchange the call sent before; "" when unknown.
    std::string GetStationExchange(const std::string& call, int length);
    uint8_t StationNeedsOnMode(const std::string& call, const std::string& mode);
    // Both need their export; false (after the first missing one's message) when either is missing.
    bool HasWorkedCallList();
    int GetTotalWorkedCallCount();
    std::string GetWorkedCallAt(int index);

private:
    // A module that did not load has been reported once; its questions then answer silently.
    TCallDatabaseBinding& Module() { return IsOpen() ? lib_->Calls() : none_; }

    // The upper-case copy of a record that the module may write into, kept between calls so that a
    // replay's two records a QSO reuse its room instead of making and freeing a string each.
    char* WritableUpperCopy(const std::string& record);

    std::string modulePath_, callDataFile_;
    std::string writable_;
    TStringList missing_;
    std::unique_ptr<TDupeLib> lib_;
    TCallDatabaseBinding none_;
};
