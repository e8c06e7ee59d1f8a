#include "ProjectLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace ruvhost {

namespace {

// The files the system writes in a project folder through a temporary name,
// as patterns: '#' stands for one or more digits, a leading '*' for a name of
// one or more characters. A temporary name is one of these with ".tmp",
// ".tmpPID" or ".tmpPID-N" appended.
constexpr const char* kWrittenFiles[] = {
    "building.json", "design-parameters.json", "host-state.json", "qtUserSet.dat", "DKLoad.dat",
    "QTTotal.out", "QTTotalJD.out", "QTDetail#.out", "QTDetailJD#.out", "QTDetail#_#.out", "qtMemInf.out",
    "SFEA-RESULT.DAT", "*.qt", "*_qt.out",
};
// Drawings, whose names the user chooses: only the drawing writer's
// "NAME.tmpPID-N" counts.
constexpr const char* kDrawingFiles[] = {"*.svg", "*.pdf", "*.dxf"};
// The finite-element runs' scratch files, rewritten by every run that
// needs them; the mesher writes its result as "NAME.part" first.
constexpr const char* kScratchFiles[] = {
    "ruvQTMesh.dat", "ruvQTMesh#.dat", "ruvQTMesh.txt", "ruvQTMeshResult.dat", "ruvQTMeshResult#.dat",
    "ruvQTFrameMesh.dat", "ruvQTFrameMeshResult.dat", "ruvFiniteQT.txt", "ruvFiniteQT#.txt", "SFEA-RESULT.DAT",
};

// Whether name[0, n) matches the pattern. Plain C, as the signal handler
// uses it.
bool Matches(const char* pattern, const char* name, size_t n)
{
    size_t i = 0;
    if (*pattern == '*') {
        // One or more characters, then the rest of the pattern as the tail.
        const size_t tail = std::strlen(pattern + 1);
        return n > tail && std::strncmp(name + n - tail, pattern + 1, tail) == 0;
    }
    for (; *pattern; ++pattern) {
        if (*pattern == '#') {
            const size_t from = i;
            while (i < n && name[i] >= '0' && name[i] <= '9') ++i;
            if (i == from) return false;
        } else {
            if (i >= n || name[i] != *pattern) return false;
            ++i;
        }
    }
    return i == n;
}

template <size_t N>
bool MatchesAny(const char* const (&patterns)[N], const char* name, size_t n)
{
    for (const char* p : patterns)
        if (Matches(p, name, n)) return true;
    return false;
}

// Reads digits from name[i, n): the value, or -1 when there are none or too many.
long long Digits(const char* name, size_t& i, size_t n)
{
    const size_t from = i;
    long long v = 0;
    while (i < n && name[i] >= '0' && name[i] <= '9') {
        if (i - from >= 12) return -1;
        v = v * 10 + (name[i] - '0');
        ++i;
    }
    return i > from ? v : -1;
}

// The temporary-name rule on a plain C string: used by the signal handler
// too, so it allocates nothing and calls nothing that is not safe there.
// A writer's temporary name of a file the system writes; *pid is the
// process id it carries, 0 for a plain ".tmp".
bool TemporaryName(const char* name, long long* pid)
{
    const size_t n = std::strlen(name);
    // The last ".tmp" of the name.
    size_t at = n;
    for (size_t i = n >= 4 ? n - 4 + 1 : 0; i-- > 0;) {
        if (name[i] == '.' && name[i + 1] == 't' && name[i + 2] == 'm' && name[i + 3] == 'p') {
            at = i;
            break;
        }
    }
    if (at == n || at == 0) return false;
    // After it: nothing, or digits, or digits '-' digits.
    size_t i = at + 4;
    *pid = 0;
    bool counted = false;
    if (i < n) {
        *pid = Digits(name, i, n);
        if (*pid <= 0) return false;
        if (i < n) {
            if (name[i] != '-') return false;
            ++i;
            if (Digits(name, i, n) < 0 || i != n) return false;
            counted = true;
        }
    }
    if (MatchesAny(kWrittenFiles, name, at)) return true;
    return counted && MatchesAny(kDrawingFiles, name, at);
}

// The mesher's part file of a scratch file ("ruvQTMeshResult.dat.part").
bool PartName(const char* name)
{
    const size_t n = std::strlen(name);
    return n > 5 && std::strcmp(name + n - 5, ".part") == 0 && MatchesAny(kScratchFiles, name, n - 5);
}

// A process id that no process has (any more).
bool Dead(long long pid)
{
    return pid > 0 && pid <= INT_MAX && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// What the signal handler needs, set up before it is installed.
char gFolder[PATH_MAX];
char gLockFile[PATH_MAX];
volatile sig_atomic_t gArmed = 0;
long long gPid = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];

// Removes the temporary files of the folder and the lock file with system
// calls only, then lets the signal end the process as it would have: the
// handler is reset on entry (SA_RESETHAND), so the signal raised again is
// delivered with its default action once the handler returns.
extern "C" void OnTerminatingSignal(int sig)
{
    const int saved = errno;
    if (gArmed) {
        const int dir = open(gFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            alignas(8) char buf[8192];
            for (;;) {
                const ssize_t got = getdents64(dir, buf, sizeof buf);
                if (got <= 0) break;
                for (ssize_t off = 0; off < got;) {
                    const auto* entry = reinterpret_cast<const struct dirent64*>(buf + off);
                    long long pid = 0;
                    if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) &&
                        TemporaryName(entry->d_name, &pid) && (pid == 0 || pid == gPid))
                        unlinkat(dir, entry->d_name, 0);
                    off += entry->d_reclen;
                }
            }
            close(dir);
        }
        unlink(gLockFile);
    }
    errno = saved;
    raise(sig);
}

bool Copy(char (&to)[PATH_MAX], const std::string& from)
{
    if (from.size() >= sizeof to) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

void InstallHandlers(const std::filesystem::path& folder, const std::filesystem::path& lockFile)
{
    if (!Copy(gFolder, folder.string()) || !Copy(gLockFile, lockFile.string())) return;
    gPid = static_cast<long long>(getpid());
    gArmed = 1;
    struct sigaction action {};
    action.sa_handler = OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &action, &gPrevious[i]);
}

void RemoveHandlers()
{
    if (!gArmed) return;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gArmed = 0;
}

}  // namespace

bool IsTemporaryFileName(const std::string& name)
{
    long long pid = 0;
    return name.find('\0') == std::string::npos && TemporaryName(name.c_str(), &pid);
}

bool IsScratchFileName(const std::string& name)
{
    return name.find('\0') == std::string::npos &&
           (MatchesAny(kScratchFiles, name.c_str(), name.size()) || PartName(name.c_str()));
}

std::vector<std::string> RemoveTemporaryFiles(const std::filesystem::path& folder, Leftovers which)
{
    std::vector<std::string> removed;
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    const long long self = static_cast<long long>(getpid());
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (name.find('\0') != std::string::npos) continue;
        long long pid = 0;
        bool remove = false;
        if (TemporaryName(name.c_str(), &pid))
            // A name carrying a process id is left while that process lives
            // (unless it is this one): it is no leftover.
            remove = pid == 0 || pid == self || (which != Leftovers::kThisRun && Dead(pid));
        else if (which == Leftovers::kOpeningAfterKill)
            remove = IsScratchFileName(name);
        if (remove) found.push_back(it->path());
    }
    for (const auto& file : found)
        if (std::filesystem::remove(file, ec)) removed.push_back(file.filename().string());
    return removed;
}

ProjectLock::~ProjectLock() { Release(); }

namespace {

// Why a lock file's name holds something else than a lock file, with what
// to do; empty when it is a regular file or nothing.
std::string NotALockFile(const std::filesystem::path& file)
{
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    std::string what;
    std::string remove = "rm";
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        what = "a symbolic link" + (ec ? std::string() : " (to " + target.string() + ")");
    } else if (S_ISDIR(st.st_mode)) {
        what = "a folder";
        remove = "rmdir";
    } else if (S_ISFIFO(st.st_mode)) {
        what = "a FIFO";
    } else {
        what = "not a regular file";
    }
    return file.string() + " is " + what + ", not a lock file that ruvhost makes, so the project cannot be locked: " +
           "remove it (" + remove + " '" + file.string() + "') once you are sure no ruvhost runs in the folder and it " +
           "holds nothing of yours, then run again";
}

}  // namespace

ProjectLock::Outcome ProjectLock::Take(const std::filesystem::path& folder, std::string& error)
{
    Release();
    const std::filesystem::path file = folder / kLockFileName;
    // A holder that is giving the lock up removes the file: a descriptor of
    // the removed file may still get the lock, so the file is opened again
    // until the locked file is the one the folder names.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Why the lock file could not be made; the read-only open below only
        // finds out whether one is there to lock all the same.
        const int openError = fd < 0 ? errno : 0;
        if (fd < 0 && (openError == EACCES || openError == EROFS)) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // A folder this process cannot write: it writes nothing there
            // either, so it runs unlocked.
            if (openError == EACCES || openError == EROFS) {
                error = "the project folder " + folder.string() + " cannot be written (" + std::strerror(openError) +
                        "), so no lock file " + std::string(kLockFileName) + " can be made in it";
                return Outcome::kNotWritable;
            }
            error = NotALockFile(file);
            if (error.empty()) error = "cannot make the lock file " + file.string() + ": " + std::strerror(openError);
            return Outcome::kFailed;
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            error = NotALockFile(file);
            if (error.empty()) error = "cannot lock " + file.string() + ": it is not a regular file";
            return Outcome::kFailed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            if (why != EWOULDBLOCK) {
                close(fd);
                error = "cannot lock " + file.string() + ": " + std::strerror(why);
                return Outcome::kFailed;
            }
            char pid[32] = {};
            const ssize_t got = pread(fd, pid, sizeof pid - 1, 0);
            close(fd);
            std::string holder(pid, got > 0 ? static_cast<size_t>(got) : 0);
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
            const bool named = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
            error = "the project folder " + folder.string() + " is in use by another ruvhost (" +
                    (named ? "process " + holder : std::string("a process that is starting")) + " holds " +
                    file.string() + "); run again when it has ended";
            return Outcome::kBusy;
        }
        struct stat locked {}, named {};
        if (fstat(fd, &locked) != 0 || lstat(file.c_str(), &named) != 0 || locked.st_ino != named.st_ino ||
            locked.st_dev != named.st_dev) {
            close(fd);
            continue;
        }
        // A lock file that still names a process was left by a run that did
        // not end normally (that run removes it when it gives the lock up).
        char previous[32] = {};
        m_previousDied = pread(fd, previous, sizeof previous - 1, 0) > 0;
        const std::string pid = std::to_string(static_cast<long long>(getpid())) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            // The lock holds all the same; a second run just cannot name us.
        }
        m_fd = fd;
        m_file = file;
        InstallHandlers(folder, file);
        return Outcome::kTaken;
    }
    error = "cannot lock " + file.string() + ": it is replaced again and again";
    return Outcome::kFailed;
}

void ProjectLock::Release()
{
    if (m_fd < 0) return;
    RemoveHandlers();
    RemoveTemporaryFiles(m_file.parent_path(), Leftovers::kThisRun);
    // Removed while still locked: a process that opened this file meanwhile
    // sees that the folder names no file or another one, and opens again.
    unlink(m_file.c_str());
    close(m_fd);
    m_fd = -1;
    m_file.clear();
}

}  // namespace ruvhost
