// The host program run by another user, for the tests of a project folder
// that its user cannot write: the super-user writes into any folder, so
// under it the program runs as "nobody" (setpriv), whom a folder of mode
// 555 refuses as it refuses its owner.
//
// That user may not reach the build: a checkout in the super-user's home or
// in a `mktemp -d` folder (both mode 700) hides the program and its
// libraries, and the run ends at the dynamic loader (status 127). So the
// program and the build's libraries (the plug-in module, the finite-element
// module and the PDF writer among them) are copied beside the test's files,
// in a folder everyone may read, and run from there: the program finds the
// module in ../lib beside itself, and the libraries are looked up there first
// (LD_LIBRARY_PATH before the build's RUNPATH).
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "Shell.h"

namespace testsupport {

// The command line that runs `program` (a host program of the build, its
// libraries in ../lib beside it) as another user, up to its arguments:
// as the super-user, `setpriv` as nobody on a copy of the program and its
// libraries in `folder`/host; else the program itself. `folder` (the test's
// own temporary folder) is opened to everyone, and every folder above it
// must be open to them. Empty with `error` saying why when that cannot be.
inline std::string AsAnotherUser(const std::filesystem::path& program, const std::filesystem::path& folder,
                                 std::string& error) {
    namespace fs = std::filesystem;
    error.clear();
    if (::geteuid() != 0)
        return ShellQuote(program.string());
    if (!OnPath("setpriv")) {
        error = "setpriv (util-linux) is needed to run the host as another user";
        return {};
    }
    std::error_code ec;
    // Everyone must reach the test's folder: every folder above it lets
    // them pass.
    for (fs::path up = fs::absolute(folder).parent_path(); !up.empty(); up = up.parent_path()) {
        struct stat st {};
        if (::stat(up.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) {
            error = up.string() + " (mode " + std::to_string(st.st_mode & 07777) +
                    ") keeps other users out of the temporary folder; set TMPDIR to a folder they can reach";
            return {};
        }
        if (up == up.root_path())
            break;
    }
    fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, ec);
    const fs::path copy = folder / "host";
    const fs::path bin = copy / "bin", lib = copy / "lib";
    fs::create_directories(bin, ec);
    fs::create_directories(lib, ec);
    if (ec) {
        error = "cannot make " + copy.string() + ": " + ec.message();
        return {};
    }
    const fs::perms all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& f : {copy, bin, lib})
        fs::permissions(f, all, ec);
    // Each file copied whole (a hard link would share the build's mode) and
    // readable and runnable by everyone.
    auto place = [&](const fs::path& from, const fs::path& to) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::permissions(to, all, ec);
        if (ec)
            error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return !ec;
    };
    const fs::path builtLib = program.parent_path().parent_path() / "lib";
    if (!place(program, bin / program.filename()))
        return {};
    for (const auto& e : fs::directory_iterator(builtLib, ec)) {
        const std::string name = e.path().filename().string();
        if (name.find(".so") == std::string::npos || !e.is_regular_file())
            continue;
        if (!place(e.path(), lib / name))
            return {};
    }
    if (ec) {
        error = "cannot list " + builtLib.string() + ": " + ec.message();
        return {};
    }
    return "setpriv --reuid=65534 --regid=65534 --clear-groups env LD_LIBRARY_PATH=" + ShellQuote(lib.string()) + " " +
           ShellQuote((bin / program.filename()).string());
}

// A folder that refuses files to this process for as long as the object
// lives, for tests that run in the process. An ordinary user takes the
// write permission off the folder. The super-user writes into any folder,
// so it takes the folder to mode 555 and, meanwhile, works as nobody
// (setegid and seteuid, undone at the end; the saved user stays the
// super-user): the folder then refuses it as it refuses its owner. `error`
// says why when that cannot be (a folder above it that keeps other users
// out), and the folder is then left as it was.
class RefusingFolder {
public:
    explicit RefusingFolder(const std::filesystem::path& folder) : m_folder(folder) {
        namespace fs = std::filesystem;
        std::error_code ec;
        m_before = fs::status(folder, ec).permissions();
        if (::geteuid() != 0) {
            fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, ec);
            m_active = !ec;
            return;
        }
        for (fs::path up = fs::absolute(folder).parent_path(); !up.empty(); up = up.parent_path()) {
            struct stat st {};
            if (::stat(up.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) {
                error = up.string() + " keeps other users out; set TMPDIR to a folder they can reach";
                return;
            }
            if (up == up.root_path())
                break;
        }
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        ec);
        if (ec || ::setegid(65534) != 0 || ::seteuid(65534) != 0) {
            error = "cannot work as nobody";
            Restore();
            return;
        }
        m_asNobody = true;
        m_active = true;
    }
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;
    ~RefusingFolder() { Restore(); }

    // Gives the folder its permissions back (and the process its user).
    void Restore() {
        if (m_asNobody) {
            (void)::seteuid(0);
            (void)::setegid(0);
            m_asNobody = false;
        }
        std::error_code ec;
        std::filesystem::permissions(m_folder, m_before, ec);
        m_active = false;
    }
    bool Active() const { return m_active; }

    std::string error;

private:
    std::filesystem::path m_folder;
    std::filesystem::perms m_before = std::filesystem::perms::none;
    bool m_asNobody = false;
    bool m_active = false;
};

}  // namespace testsupport
