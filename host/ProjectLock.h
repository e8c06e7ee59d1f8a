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
// held no other process writes in the folder, so such a file of a name the
// system writes belongs to this run or to one that died: the run removes its
// own when it ends, on a SIGINT, SIGTERM or SIGHUP too, and those of dead
// runs when it opens the project. Files of other names are the user's and
// are never touched.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ruvhost {

inline constexpr const char* kLockFileName = "ruvhost.lock";

// Whether a file name is a writer's temporary name of a file the system
// writes in a project folder: "NAME.tmp", "NAME.tmpPID" or "NAME.tmpPID-N"
// where NAME is one of those files (the reports, the result file, the host's
// model, parameter and state files, a drawing for "NAME.tmpPID-N"). A user's
// "notes.tmp" or "thesis.docx.tmp" is not one.
bool IsTemporaryFileName(const std::string& name);

// Whether a file name is one of the finite-element runs' scratch files
// ("ruvQTMesh.dat", "ruvFiniteQT.txt", ...) or the mesher's part file of one
// ("ruvQTMeshResult.dat.part").
bool IsScratchFileName(const std::string& name);

enum class Leftovers {
    kThisRun,          // the temporary files of this process (plain ".tmp" or carrying its id)
    kOpening,          // and those carrying the id of a process that is gone
    kOpeningAfterKill, // and the scratch files: the last run died holding the lock
};

// Removes the temporary files in `folder` (not below it) that `which`
// names; their names, in the order removed.
std::vector<std::string> RemoveTemporaryFiles(const std::filesystem::path& folder, Leftovers which);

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
    // Whether the lock file taken still named a process: the run before did
    // not give the lock up (it was killed), so its scratch files may be cut.
    bool PreviousRunDied() const { return m_previousDied; }

private:
    int m_fd = -1;
    bool m_previousDied = false;
    std::filesystem::path m_file;
};

}  // namespace ruvhost
