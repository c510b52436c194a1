// One module bound by its export names: the path forms it is known by, loading (with its report when
// that fails), binding the exports, unloading and the list of exports it lacks. The binding type and
// the two messages are the caller's: Texts gives LoadFailure and NotLoaded.
#pragma once

#include <string>

#include "client/core/Coretext.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"

template <typename Binding, typename Texts>
class TBoundModule {
public:
    static constexpr int MaxPath = 260;

    // The path is kept upper case with ".DLL" behind it when it has no ".DLL" anywhere (the form the
    // information dump and the missing list show); the file is loaded by the path as given, so that
    // a case-sensitive file system still finds it.
    explicit TBoundModule(const std::string& modulePath) {
        loadPath_ = CutText(modulePath, MaxPath);
        modulePath_ = UpperCase(loadPath_);
        if (modulePath_.find(".DLL") == std::string::npos) {
            modulePath_ = CutText(modulePath_ + ".DLL", MaxPath);
            loadPath_ = CutText(loadPath_ + ".dll", MaxPath);
        }
    }
    ~TBoundModule() { binding_.Clear(); }
    TBoundModule(const TBoundModule&) = delete;
    TBoundModule& operator=(const TBoundModule&) = delete;

    // True at once when loaded; false when the file is missing or does not load (entries empty).
    bool Load() {
        if (loaded_) return true;
        const std::string file = ResolveModulePath(loadPath_);
        if (file.empty() || !handle_.Load(file)) return false;
        loaded_ = true;
        BindExports();
        return true;
    }
    // Load, showing the load failure message when it fails.
    bool LoadOrReport() {
        if (Load()) return true;
        ShowMessage(Texts::LoadFailure);
        return false;
    }
    // True only when every export name was found; the not-loaded message when not loaded.
    bool BindExports() {
        if (!loaded_) {
            ShowMessage(Texts::NotLoaded);
            return false;
        }
        return binding_.Bind(handle_);
    }
    void Unload() {
        if (loaded_) handle_.Free();
        loaded_ = false;
        binding_.Clear();
    }
    bool Loaded() const { return loaded_; }
    const std::string& ModulePath() const { return modulePath_; }

    // The module path, then the listed form of every export the module lacks, in table order.
    void ListMissingExports(TStringList& list) const {
        list.Clear();
        list.Add(modulePath_);
        for (const std::string& name : binding_.MissingNames()) list.Add(name);
    }

    // The call operations, one per export; an empty entry gives the neutral answer.
    Binding& Calls() { return binding_; }

private:
    std::string modulePath_;
    std::string loadPath_;
    bool loaded_ = false;
    TModuleHandle handle_;
    Binding binding_;
};
