// The loader the interface tests use: the platform's when it is built, otherwise a stand-in with
// the same contract (".dll" names resolved to the ".so" of the same base name).
#pragma once

#if TOVRA_HAVE_PLATFORM_LOADER
#include "platform/sys/ModuleLoader.h"
#else
#include <dlfcn.h>

#include <string>

class TModuleHandle {
 public:
  TModuleHandle() = default;
  ~TModuleHandle() { Free(); }
  TModuleHandle(const TModuleHandle&) = delete;
  TModuleHandle& operator=(const TModuleHandle&) = delete;
  bool Load(const std::string& path) {
    Free();
    std::string file = path;
    if (file.size() > 4 && (file.compare(file.size() - 4, 4, ".dll") == 0 || file.compare(file.size() - 4, 4, ".DLL") == 0))
      file = file.substr(0, file.size() - 4) + ".so";
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) lastError_ = dlerror();
    return handle_ != nullptr;
  }
  void* GetProc(const char* name) const { return handle_ != nullptr ? dlsym(handle_, name) : nullptr; }
  void Free() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
  }
  bool Loaded() const { return handle_ != nullptr; }
  const std::string& LastError() const { return lastError_; }

 private:
  void* handle_ = nullptr;
  std::string lastError_;
};
#endif
