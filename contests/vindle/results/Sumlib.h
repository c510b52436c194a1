// The summary sheet run of the party module: `TSumLib` loads the summary sheet module by path and binds
// its three exports, `TTallet` is one run with its file names and the county, state and province lines
// it appends to the summary data file before the module fills the sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/SummaryBinding.h"
#include "platform/core/TStringList.h"
#include "platform/sys/ModuleLoader.h"

namespace vindle {

class TSumLib {
public:
    // The path as given, ".DLL" appended when it has no ".dll" in any case.
    explicit TSumLib(const std::string& modulePath);
    TSumLib(const TSumLib&) = delete;
    TSumLib& operator=(const TSumLib&) = delete;

    const std::string& ModulePath() const { return path_; }
    bool Loaded() const { return loaded_; }
    bool Load();
    bool BindExports();
    bool LoadOrReport();
    void Unload();
    void ListMissingExports(TStringList& list) const;
    uint8_t CallOpen(const std::string& summaryDataName, const std::string& templatePath,
                     const std::string& contestName, const std::string& directory, const std::string& logFile);
    bool CallClose();

private:
    std::string path_;
    bool loaded_ = false;
    TModuleHandle module_;
    tovra::interfaces::TSummaryBinding binding_;
};

class TTallet {
public:
    TTallet(const std::string& modulePath, const std::string& summaryDataName, const std::string& templatePath,
            const std::string& contestName, const std::string& directory, const std::string& logFile);
    ~TTallet();
    TTallet(const TTallet&) = delete;
    TTallet& operator=(const TTallet&) = delete;

    void AddCounty(const std::string& entry) { counties_.Add(entry); }
    void AddUSState(const std::string& entry) { states_.Add(entry); }
    void AddCanProvince(const std::string& entry) { provinces_.Add(entry); }
    void WriteCounties() const;
    void WriteUSStates() const;
    void WriteCanProvinces() const;

    // 0 when the module ran and answered ok; 1 when its file is missing; 2 when it did not load;
    // 3 when it ran and reported a failed run.
    int Open();
    void Release();

    const std::string& SummaryDataPath() const { return dataPath_; }
    const TStringList& BindingReport() const { return report_; }

private:
    void WriteArea(const TStringList& list, const char* key) const;

    std::string modulePath_, dataName_, dataPath_, templatePath_, directory_, logFile_, contestName_;
    TStringList report_, counties_, states_, provinces_;
    std::unique_ptr<TSumLib> loader_;
};

inline constexpr int kTalletRunFailed = 3;

}  // namespace vindle
