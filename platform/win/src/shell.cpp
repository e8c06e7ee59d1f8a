// Shell calls and message boxes: recorded and routed to the host.

#include <windows.h>
#include <win/standin.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwctype>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

std::mutex g_shellMutex;
std::vector<WinShellCall> g_shellCalls;
std::atomic<bool> g_allowLaunch{false};

std::mutex g_boxMutex;
WinMessageBoxHandler g_boxHandler;

HINSTANCE ShellResult(intptr_t v) { return reinterpret_cast<HINSTANCE>(v); }
constexpr intptr_t kShellOk = 42;
constexpr intptr_t kShellFileNotFound = 2;

std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

std::wstring Trim(std::wstring s) {
    while (!s.empty() && s.front() == L' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == L' ')
        s.pop_back();
    return s;
}

std::wstring Unquote(std::wstring s) {
    s = Trim(std::move(s));
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"')
        s = s.substr(1, s.size() - 2);
    return s;
}

bool IsNotepad(const std::wstring& program) {
    std::wstring name = Lower(Unquote(program));
    const auto slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name = name.substr(slash + 1);
    return name == L"notepad" || name == L"notepad.exe";
}

// Starts `xdg-open target` without a shell; a thread reaps the child so that
// the caller does not wait for the viewer.
bool Launch(const std::filesystem::path& target) {
    const std::string arg = target.string();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Record(WinShellCall call) {
    std::lock_guard lock(g_shellMutex);
    g_shellCalls.push_back(std::move(call));
}

}  // namespace

std::vector<WinShellCall> winShellCalls() {
    std::lock_guard lock(g_shellMutex);
    return g_shellCalls;
}

void winClearShellCalls() {
    std::lock_guard lock(g_shellMutex);
    g_shellCalls.clear();
}

void winAllowShellLaunch(bool allow) { g_allowLaunch = allow; }

HINSTANCE ShellExecuteW(HWND /*hwnd*/, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCmd) {
    WinShellCall call;
    call.operation = operation ? operation : L"";
    call.file = file ? file : L"";
    call.parameters = parameters ? parameters : L"";
    call.directory = directory ? directory : L"";
    call.show = showCmd;
    if (call.file.empty()) {
        Record(std::move(call));
        return ShellResult(kShellFileNotFound);
    }
    intptr_t result = kShellOk;
    const std::wstring verb = Lower(call.operation);
    if (g_allowLaunch && (verb.empty() || verb == L"open" || verb == L"explore")) {
        std::wstring target = IsNotepad(call.file) ? Unquote(call.parameters) : call.file;
        std::filesystem::path p = win::ToFsPath(target);
        if (p.is_relative() && !call.directory.empty())
            p = win::ToFsPath(call.directory) / p;
        call.launched = !target.empty() && Launch(p);
        if (!call.launched)
            result = kShellFileNotFound;
    }
    Record(std::move(call));
    return ShellResult(result);
}

UINT WinExec(LPCSTR cmdLine, UINT showCmd) {
    WinShellCall call;
    call.viaWinExec = true;
    call.command = cmdLine ? win::FromAnsi(cmdLine) : L"";
    call.show = static_cast<int>(showCmd);
    UINT result = 33;
    if (g_allowLaunch) {
        // Only "notepad FILE" is understood: the file goes to the desktop's viewer.
        const std::wstring line = Trim(call.command);
        std::wstring program, rest;
        if (!line.empty() && line.front() == L'"') {
            const auto close = line.find(L'"', 1);
            program = line.substr(0, close == std::wstring::npos ? line.size() : close + 1);
            rest = close == std::wstring::npos ? L"" : line.substr(close + 1);
        } else {
            const auto space = line.find(L' ');
            program = line.substr(0, space);
            rest = space == std::wstring::npos ? L"" : line.substr(space + 1);
        }
        const std::wstring target = Unquote(rest);
        call.launched = IsNotepad(program) && !target.empty() && Launch(win::ToFsPath(target));
        if (!call.launched)
            result = static_cast<UINT>(kShellFileNotFound);
    }
    Record(std::move(call));
    return result;
}

void winSetMessageBoxHandler(WinMessageBoxHandler handler) {
    std::lock_guard lock(g_boxMutex);
    g_boxHandler = std::move(handler);
}

int MessageBoxW(HWND /*hwnd*/, LPCWSTR text, LPCWSTR caption, UINT type) {
    WinMessageBoxHandler handler;
    {
        std::lock_guard lock(g_boxMutex);
        handler = g_boxHandler;
    }
    const std::wstring_view t = text ? text : L"";
    const std::wstring_view c = caption ? caption : L"";
    if (handler)
        return handler(t, c, type);
    const std::string line = c.empty() ? win::ToAnsi(t, CP_UTF8) : win::ToAnsi(c, CP_UTF8) + ": " + win::ToAnsi(t, CP_UTF8);
    std::fprintf(stderr, "%s\n", line.c_str());
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        case MB_ABORTRETRYIGNORE: return IDIGNORE;
        case MB_RETRYCANCEL: return IDCANCEL;
        default: return IDOK;
    }
}
