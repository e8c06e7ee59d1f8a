// One host program at a time per project folder, and the temporary files of
// the writers.
//
// The lock is an flock on the file kLockFileName in the project folder,
// holding the holder's process id as text. It is taken before anything of
// the project is read and given up (the file removed) when the run ends; a
// process killed outright loses it with its descriptors, so a stale file
// never blocks a later run.
//
// The system's writers write NAME.tmp, NAME.tmpPID or NAME.tmpPID-N beside
// the file NAME they replace, then rename it into place. While the lock is
// held no other process writes in the folder, so every such file found
// there belongs to this run or to one that died: the run removes them when
// it ends, on a SIGINT, SIGTERM or SIGHUP too, and removes those of a dead
// run when it opens the project.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ruvhost {

inline constexpr const char* kLockFileName = "ruvhost.lock";

// Whether a file name is a writer's temporary name: "NAME.EXT.tmp",
// "NAME.EXT.tmpPID" or "NAME.EXT.tmpPID-N" (the target has an extension of
// its own, so a user's "notes.tmp" is not one).
bool IsTemporaryFileName(const std::string& name);

// Removes the temporary files in `folder` (not below it); their names, in
// the order removed.
std::vector<std::string> RemoveTemporaryFiles(const std::filesystem::path& folder);

class ProjectLock {
public:
    enum class Outcome {
        kTaken,
        kBusy,     // another process holds it: `error` names it
        kFailed,   // the lock file cannot be made or locked: `error` says why
        kNotWritable,  // the folder cannot be written, so no lock file can be made: not locked
    };

    ProjectLock() = default;
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;
    ~ProjectLock();  // Release

    // Takes the lock of the project folder and installs the signal handlers
    // that remove the temporary files and the lock file before the process
    // ends by the signal.
    Outcome Take(const std::filesystem::path& folder, std::string& error);
    // Removes the temporary files and the lock file, gives up the lock and
    // restores the signal handlers; nothing when not held.
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::filesystem::path m_file;
};

}  // namespace ruvhost
