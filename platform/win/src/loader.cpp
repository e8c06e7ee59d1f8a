// Modules over dlopen. A Windows module name "name.dll" (or "name" without an
// extension) stands for "libname.so". A bare name is looked for in the folder
// of the running executable, in its sibling "../lib" (where the build puts the
// libraries), in the current folder, and last through dlopen's own search. A
// name with a folder part is loaded from that folder only.

#include <windows.h>
#include <win/standin.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

thread_local std::string t_loaderError;

std::string MapModuleName(const std::string& file) {
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string stem;
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0)
        stem = file.substr(0, file.size() - 4);
    else if (file.find('.') == std::string::npos)
        stem = file;
    else
        return file;  // already a shared-object name
    return "lib" + stem + ".so";
}

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

HMODULE Open(const std::string& path) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* msg = dlerror();
        t_loaderError = msg ? msg : ("cannot load " + path);
    }
    return static_cast<HMODULE>(h);
}

DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
    if (size == 0 || !buffer) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() + 1 > size) {
        std::wmemcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(text.size());
}

}  // namespace

std::string winLastLoaderError() { return t_loaderError; }

HMODULE LoadLibraryW(LPCWSTR fileName) {
    t_loaderError.clear();
    if (!fileName || !*fileName) {
        t_loaderError = "empty module name";
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::filesystem::path given = win::ToFsPath(fileName);
    const std::string file = given.filename().string();
    if (file.empty()) {
        t_loaderError = "no file name in " + given.string();
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::string mapped = MapModuleName(file);
    HMODULE h = nullptr;
    if (given.has_parent_path()) {
        h = Open((given.parent_path() / mapped).string());
    } else {
        std::vector<std::filesystem::path> folders;
        const auto exe = ExecutablePath();
        if (!exe.empty()) {
            folders.push_back(exe.parent_path());
            folders.push_back(exe.parent_path().parent_path() / "lib");
        }
        std::error_code ec;
        const auto cwd = std::filesystem::current_path(ec);
        if (!ec)
            folders.push_back(cwd);
        for (const auto& folder : folders) {
            const auto candidate = folder / mapped;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                h = Open(candidate.string());
                if (h)
                    break;
            }
        }
        if (!h)
            h = Open(mapped);
    }
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    t_loaderError.clear();
    SetLastError(ERROR_SUCCESS);
    return h;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module) {
        t_loaderError = "null module handle";
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Small values are export ordinals, which shared objects do not have.
    if (reinterpret_cast<uintptr_t>(procName) < 0x10000) {
        t_loaderError = "exports by ordinal are not supported";
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    dlerror();
    void* sym = dlsym(module, procName);
    if (!sym) {
        const char* msg = dlerror();
        t_loaderError = msg ? msg : std::string("no export ") + procName;
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (dlclose(module) != 0) {
        const char* msg = dlerror();
        t_loaderError = msg ? msg : "dlclose failed";
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    std::filesystem::path path;
    if (module) {
        link_map* map = nullptr;
        if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0])
            path = map->l_name;
    }
    if (path.empty())
        path = ExecutablePath();
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    return CopyOut(win::FromFsPath(path), fileName, size);
}
