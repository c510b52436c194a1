// Loading plug-in modules by file name and looking up their exports by name. Stored module names
// keep their ".dll" form; they are resolved to the ".so" of the same base name in the same folder.
#pragma once

#include <string>

class TModuleHandle {
public:
    TModuleHandle() = default;
    ~TModuleHandle() { Free(); }
    TModuleHandle(const TModuleHandle&) = delete;
    TModuleHandle& operator=(const TModuleHandle&) = delete;
    TModuleHandle(TModuleHandle&& other) noexcept;
    TModuleHandle& operator=(TModuleHandle&& other) noexcept;

    // Frees a module already held, then loads path (resolved with ResolveModulePath) with every
    // symbol bound now. False with LastError() set when the file is missing or does not load.
    bool Load(const std::string& path);
    // The module's own export of that name; nullptr when the module does not define it (a name
    // that only a library the module uses defines counts as missing).
    void* GetProc(const char* name) const;
    void Free();
    bool Loaded() const { return handle_ != nullptr; }
    const std::string& LastError() const { return lastError_; }
    // The file actually loaded.
    const std::string& LoadedPath() const { return loadedPath_; }

private:
    void* handle_ = nullptr;
    std::string lastError_;
    std::string loadedPath_;
};

// The existing file a stored module name stands for: "\" taken as "/", a ".dll" ending (any case)
// replaced by ".so", and the name matched without case when the exact one does not exist.
// "" when there is no such file.
std::string ResolveModulePath(const std::string& storedName);
