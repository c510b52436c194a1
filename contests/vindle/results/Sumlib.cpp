// The summary sheet run of the party module (see Sumlib.h).
#include "contests/vindle/results/Sumlib.h"

#include <fstream>

#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

// Runs a summary sheet module that is loaded while the program works. TSumLib loads the module,
// binds its exports and guards each call into it; TTallet keeps the paths and lists of one run and
// drives the loader. Open loads the module and calls OPENTALLET, and Release calls CLOSETALLET
// before unloading. The Write methods append lists to the data file in the run's directory.
TSumLib::TSumLib(const std::string& modulePath) : path_(modulePath)
{
    // The stored name keeps its case: the file system tells names apart by it.
    if (LowerCase(path_).find(".dll") == std::string::npos) path_ += ".DLL";
}

bool TSumLib::Load()
{
    if (loaded_) return true;
    if (ResolveModulePath(path_).empty()) return false;
    loaded_ = false;
    if (!module_.Load(path_)) return false;
    loaded_ = true;
    // Must follow the setting of loaded_, which BindExports checks. Its answer does not fail the
    // load; ListMissingExports names what is absent.
    BindExports();
    return true;
}

bool TSumLib::BindExports()
{
    if (!loaded_) {
        ShowMessage("Must first load summary sheet DLL library");
        return false;
    }
    return binding_.Bind(module_);
}

bool TSumLib::LoadOrReport()
{
    if (Load()) return true;
    ShowMessage("Failure loading the summary sheet Library");
    return false;
}

void TSumLib::Unload()
{
    if (loaded_) module_.Free();
    // The bound pointers are not cleared here, so this flag is what keeps CallOpen and CallClose
    // from using them after the module is gone.
    loaded_ = false;
}

// The path comes first, so a list with one entry means that no export is missing.
void TSumLib::ListMissingExports(TStringList& list) const
{
    list.Clear();
    list.Add(path_);
    for (const char* name : {"VERSIONNO", "OPENTALLET", "CLOSETALLET"})
        if (!binding_.Has(name)) list.Add(name);
}

uint8_t TSumLib::CallOpen(const std::string& summaryDataName, const std::string& templatePath,
                          const std::string& contestName, const std::string& directory, const std::string& logFile)
{
    if (!loaded_ || !binding_.Has("OPENTALLET")) return 0;
    // Starts as 0, so a module that leaves the answer unwritten counts as failed.
    uint8_t ok = 0;
    binding_.OPENTALLET(summaryDataName.c_str(), templatePath.c_str(), contestName.c_str(), directory.c_str(),
                        logFile.c_str(), &ok);
    return ok;
}

bool TSumLib::CallClose()
{
    if (!loaded_ || !binding_.Has("CLOSETALLET")) return false;
    binding_.CLOSETALLET();
    return true;
}

// The directory and the name are joined as they are, so the directory must end with its separator.
TTallet::TTallet(const std::string& modulePath, const std::string& summaryDataName, const std::string& templatePath,
                 const std::string& contestName, const std::string& directory, const std::string& logFile)
    : modulePath_(modulePath), dataName_(summaryDataName), dataPath_(directory + summaryDataName),
      templatePath_(templatePath), directory_(directory), logFile_(logFile), contestName_(contestName.substr(0, 49))
{
}

TTallet::~TTallet() = default;

// Appends, so calling it twice writes the lines twice. An item KEN with the key COUNTY= becomes
// COUNTY=KEN.
void TTallet::WriteArea(const TStringList& list, const char* key) const
{
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += key + list[i] + "\n";
    std::ofstream out(dataPath_, std::ios::binary | std::ios::app);
    out << text;
}

void TTallet::WriteCounties() const { WriteArea(counties_, "COUNTY="); }
void TTallet::WriteUSStates() const { WriteArea(states_, "USSTATE="); }
void TTallet::WriteCanProvinces() const { WriteArea(provinces_, "CANPROVINCE="); }

// Returns 0 for success, 1 when the file is not found, 2 when it does not load, and
// kTalletRunFailed when the run fails.
int TTallet::Open()
{
    if (ResolveModulePath(modulePath_).empty()) {
        ShowMessage("Unable to find Summary DLL file " + modulePath_);
        return 1;
    }
    // Ends an earlier run first, so its module is closed before the loader is replaced.
    Release();
    loader_ = std::make_unique<TSumLib>(modulePath_);
    if (!loader_->LoadOrReport()) return 2;
    loader_->ListMissingExports(report_);
    // A module without OPENTALLET made no sheet, and a run that answered not ok failed: both are failures.
    const uint8_t ok = loader_->CallOpen(dataName_, templatePath_, contestName_, directory_, logFile_);
    return ok ? 0 : kTalletRunFailed;
}

void TTallet::Release()
{
    if (!loader_) return;
    // The close call needs the module in memory, so it comes before Unload.
    loader_->CallClose();
    loader_->Unload();
    loader_.reset();
}

}  // namespace vindle
