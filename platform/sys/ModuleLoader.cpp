// Module loading over dlopen: RTLD_NOW so that a module with unresolved symbols fails at load time
// rather than in the middle of a contest, RTLD_LOCAL so that modules never see each other's names.
#include "platform/sys/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

std::string ResolveModulePath(const std::string& storedName) {
    if (storedName.empty()) return "";
    std::string path = NormalizePath(storedName);
    if (EndsTextAscii(".dll", path)) path = path.substr(0, path.size() - 4) + ".so";
    std::string found = FindFileCaseInsensitive(path);
    if (found.empty() || !FileExists(found)) return "";
    // A name without a folder would make dlopen search the system's library path.
    if (found.find('/') == std::string::npos) found = "./" + found;
    return found;
}

TModuleHandle::TModuleHandle(TModuleHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      lastError_(std::move(other.lastError_)),
      loadedPath_(std::move(other.loadedPath_)) {}

TModuleHandle& TModuleHandle::operator=(TModuleHandle&& other) noexcept {
    if (this != &other) {
        Free();
        handle_ = std::exchange(other.handle_, nullptr);
        lastError_ = std::move(other.lastError_);
        loadedPath_ = std::move(other.loadedPath_);
    }
    return *this;
}

bool TModuleHandle::Load(const std::string& path) {
    Free();
    lastError_.clear();
    std::string resolved = ResolveModulePath(path);
    if (resolved.empty()) {
        lastError_ = "module file not found: " + path;
        return false;
    }
    dlerror();
    handle_ = dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = dlerror();
        lastError_ = e ? e : ("cannot load " + resolved);
        return false;
    }
    loadedPath_ = resolved;
    return true;
}

void* TModuleHandle::GetProc(const char* name) const {
    if (!handle_ || !name || !*name) return nullptr;
    dlerror();
    void* sym = dlsym(handle_, name);
    if (!sym) return nullptr;
    // dlsym also searches the libraries the module depends on; only the module's own exports count.
    link_map* own = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 || !own) return nullptr;
    Dl_info info{};
    link_map* where = nullptr;
    if (dladdr1(sym, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) == 0 || where != own)
        return nullptr;
    return sym;
}

void TModuleHandle::Free() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
    loadedPath_.clear();
}
