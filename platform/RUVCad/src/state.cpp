// The module data state: one integer per project, kept in the project folder
// with the hashes of the model file, of the saved design parameters and of
// the user settings file it belongs to. The file is written only when a
// calculation commits the state (ruvCommitModuleDataState: below 1000 before
// it replaces its first file, its final state once all are written);
// everything else a session
// does to the state (the host's pre-processing, an edit seen on opening, the
// host's own saves of the parameters) stays in memory, so that a run that
// ends without a completed calculation never makes an old result file look
// current.
#include <RUVCad.h>
#include <RUVCad/standin.h>

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <ruvSPara/standin.h>
#include <win/standin.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace ruvcad {

namespace {

constexpr const char* kStateFormat = "host-module-state";

struct StateStore {
    bool open = false;
    std::filesystem::path folder;
    std::string hash;            // of the model the state belongs to
    std::string parameters;      // of the saved design parameters; empty when there are none
    std::uint64_t generation = 0;  // of the GoxData model seen last
    int state = 0;
    int cause = kRuvStaleNone;     // why the state is below kRuvStateResultsValid on opening
    int edits = 0;                 // of kRuvStaleEdited: which files changed (kRuvEdited* bits)
    std::string storeError;        // why the last commit failed; empty when it did not
};

StateStore& S()
{
    static StateStore s;
    return s;
}

// FNV-1a, 64 bits: stable across runs and builds.
std::string Fnv1a(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// An absolute folder without a trailing separator, so that two spellings of
// one folder compare equal.
std::filesystem::path Normal(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(folder, ec);
    if (ec) p = folder;
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// The largest module state file read: a few hashes and a number take some
// 300 bytes.
constexpr std::uintmax_t kMaxStateFileBytes = std::uintmax_t{1} << 20;
// The largest user settings file hashed: the module reads none larger.
constexpr std::uintmax_t kMaxUserSettingsBytes = std::uintmax_t{512} << 20;

// The hash of a file's bytes, a regular file of at most `maxBytes` (the
// bound of its kind); false when it cannot be read.
bool FileHash(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& hash)
{
    std::string text, error;
    if (!win::ReadRegularFile(file, maxBytes, "a file of the project", text, error)) return false;
    hash = Fnv1a(text);
    return true;
}

// The hash of the project's saved design parameters: of the file's bytes;
// empty when the folder has none.
std::string ParameterHash(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / ruvspara::kParameterFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::string hash;
    // An unreadable file cannot be the one the state was stored with.
    return FileHash(file, ruvspara::kMaxParameterFileBytes, hash) ? hash : "unreadable";
}

// The user settings file of the module, beside the model.
constexpr const char* kUserSettingsFileName = "qtUserSet.dat";

// The hash of the project's user settings file; "none" when there is none.
std::string UserSettingsHash(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kUserSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return "none";
    std::string hash;
    return FileHash(file, kMaxUserSettingsBytes, hash) ? hash : "unreadable";
}

std::filesystem::path LoadedProjectFolder()
{
    if (!goxProjectInfo::IsProjectLoaded()) return {};
    const CString path = goxProjectInfo::ProjectPath();
    return Normal(win::ToFsPath(std::wstring_view(path.GetString(), static_cast<size_t>(path.GetLength()))));
}

enum class Stored {
    kNone,             // no state file
    kCurrent,          // stored with the session's model, parameters and user settings
    kEdited,           // stored with others
    kUnknownSettings,  // stored with the session's model and parameters, before user settings were recorded
    kUnreadable,       // damaged or unreadable: `why`
};

// What the project's state file holds, against the session's model,
// parameters and user settings; `state` is the stored state when kCurrent.
Stored ReadStored(const StateStore& st, int& state, std::string& why, int* edits = nullptr)
{
    const std::filesystem::path file = st.folder / kStateFileName;
    std::error_code ec;
    // A dangling link counts as a file that cannot be read, not as none.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
        return Stored::kNone;
    std::string text, error;
    if (!win::ReadRegularFile(file, kMaxStateFileBytes, "a module state file", text, error)) {
        // The message without the file's name, which the caller puts before it.
        const std::string head = file.string() + ": ";
        why = error.rfind(head, 0) == 0 ? error.substr(head.size()) : error;
        return Stored::kUnreadable;
    }
    try {
        const auto j = nlohmann::json::parse(text);
        if (!j.is_object() || j.value("format", std::string()) != kStateFormat) {
            why = "not a module state file";
        } else if (!j.contains("moduleDataState") || !j["moduleDataState"].is_number_integer()) {
            why = "\"moduleDataState\" is not a whole number";
        } else if (!j.contains("model") || !j["model"].is_string()) {
            why = "\"model\" is missing";
        } else {
            const auto v = j["moduleDataState"].get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) {
                why = "\"moduleDataState\" is out of range";
            } else if (const int changed =
                           (j["model"].get<std::string>() != st.hash ? kRuvEditedModel : 0) |
                           (j.value("parameters", std::string()) != st.parameters ? kRuvEditedParameters : 0) |
                           (j.contains("userSettings") &&
                                    j.value("userSettings", std::string()) != UserSettingsHash(st.folder)
                                ? kRuvEditedSettings
                                : 0)) {
                // The model, its design parameters or the user settings were
                // edited since the state was stored (a state of a format
                // without the parameters' hash counts as stored with none).
                if (edits) *edits = changed;
                return Stored::kEdited;
            } else if (!j.contains("userSettings")) {
                // Stored before the user settings were recorded: which
                // settings the results had is unknown, so they may be stale.
                return Stored::kUnknownSettings;
            } else {
                state = static_cast<int>(v);
                return Stored::kCurrent;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
    }
    return Stored::kUnreadable;
}

bool Store(std::string* error)
{
    StateStore& st = S();
    if (!st.open) return false;
    const std::filesystem::path file = st.folder / kStateFileName;
    if (st.state < kRuvStateResultsValid) {
        // A state that makes no results current: a file that already makes
        // none current for this session says as much and stays as it is.
        int stored = 0;
        std::string why;
        if (ReadStored(st, stored, why) != Stored::kCurrent || stored < kRuvStateResultsValid) return true;
    }
    if (const std::string folder = win::FolderNotWritable(file); !folder.empty()) {
        if (error) *error = file.string() + ": " + folder + "; the module state is not stored";
        return false;
    }
    if (win::IsReadOnlyFile(file)) {
        // A rename onto it would replace the file the user protected.
        if (error) *error = file.string() + ": the file is read-only; the module state is not stored";
        return false;
    }
    // A folder of the state file's name takes no file renamed onto it (a
    // link, to a folder too, is replaced as a name, as a file is).
    if (std::error_code kind; std::filesystem::symlink_status(file, kind).type() ==
                              std::filesystem::file_type::directory) {
        if (error) *error = file.string() + ": is a folder, not a module state file; the module state is not stored";
        return false;
    }
    nlohmann::ordered_json j;
    j["format"] = kStateFormat;
    j["moduleDataState"] = st.state;
    j["model"] = st.hash;
    j["parameters"] = st.parameters;
    // Taken when the state is stored: the settings the calculation read.
    j["userSettings"] = UserSettingsHash(st.folder);
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(static_cast<long long>(::getpid()));
    // Checked to the last byte and the close: a full disk fails the store.
    if (std::string why; !win::WriteWholeFile(tmp, j.dump(2) + "\n", &why)) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        if (error) *error = file.string() + ": cannot write the module state (" + why + ")";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The rename's cause, not that of the removal after it.
        std::error_code removed;
        std::filesystem::remove(tmp, removed);
        if (error) *error = file.string() + ": cannot replace the module state (" + ec.message() + ")";
        return false;
    }
    return true;
}

// Follows the loaded model: opens its project when another (or none) is
// open, and drops the state to 0 for the session when the model was reloaded
// from a changed file (the stored state stays: it belongs to the old model's
// hash, which the new one does not match when the project is opened again).
void Sync()
{
    StateStore& st = S();
    if (!goxProjectInfo::IsProjectLoaded()) return;
    if (st.open && st.generation == GoxData::ModelGeneration()) return;
    const std::filesystem::path folder = LoadedProjectFolder();
    if (!st.open || folder != st.folder) {
        OpenProject(folder, nullptr);
        return;
    }
    st.generation = GoxData::ModelGeneration();
    const std::string hash = CurrentModelHash();
    if (hash != st.hash) {
        st.hash = hash;
        st.state = 0;
        st.cause = kRuvStaleEdited;
        st.edits |= kRuvEditedModel;
    }
}

}  // namespace

std::string CurrentModelHash()
{
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    if (!doc) return {};
    const std::filesystem::path file = GoxData::CurrentModelFile();
    std::string hash;
    if (!file.empty() && FileHash(file, GoxData::kMaxModelFileBytes, hash)) return hash;
    return Fnv1a(GoxData::WriteModelText(*doc));
}

bool OpenProject(const std::filesystem::path& folder, std::string* error)
{
    StateStore& st = S();
    st = StateStore{};
    st.open = true;
    st.folder = Normal(folder);
    st.generation = GoxData::ModelGeneration();
    st.hash = CurrentModelHash();
    st.parameters = ParameterHash(st.folder);
    // The host's own saves of the parameters belong to the session's state:
    // the next commit stores the hash of the file as the host wrote it.
    ruvspara::SetSaveHook([](const std::filesystem::path& saved) {
        StateStore& now = S();
        if (!now.open || Normal(saved.parent_path()) != now.folder ||
            saved.filename() != ruvspara::kParameterFileName)
            return;
        now.parameters = ParameterHash(now.folder);
    });
    if (error) error->clear();
    std::string why;
    int stored = 0;
    switch (ReadStored(st, stored, why, &st.edits)) {
    case Stored::kNone:
        return true;
    case Stored::kCurrent:
        st.state = stored;
        if (st.state < kRuvStateResultsValid) st.cause = kRuvStaleUnfinished;
        return true;
    case Stored::kEdited:
        // 0 for this session; the file stays as it is until a calculation
        // completes.
        st.cause = kRuvStaleEdited;
        return true;
    case Stored::kUnknownSettings:
        st.cause = kRuvStaleUnknown;
        return true;
    case Stored::kUnreadable:
        break;
    }
    st.cause = kRuvStaleUnreadable;
    if (error) *error = (st.folder / kStateFileName).string() + ": " + why + "; the module state starts at 0";
    return false;
}

void CloseProject()
{
    S() = StateStore{};
    ruvspara::SetSaveHook(nullptr);
}

std::filesystem::path StateFile()
{
    const StateStore& st = S();
    return st.open ? st.folder / kStateFileName : std::filesystem::path();
}

std::string TakeStoreError()
{
    return std::exchange(S().storeError, std::string());
}

}  // namespace ruvcad

int ruvGetModuleDataState(int* state)
{
    ruvcad::Sync();
    if (!state) return kRuvNullArgument;
    *state = ruvcad::S().state;
    return goxProjectInfo::IsProjectLoaded() ? kRuvOk : kRuvNoProject;
}

int ruvSetModuleDataState(int state)
{
    ruvcad::Sync();
    auto& st = ruvcad::S();
    st.state = state;
    if (!goxProjectInfo::IsProjectLoaded() || !st.open) return kRuvNoProject;
    return kRuvOk;
}

int ruvGetModuleDataStateCause(int* cause)
{
    ruvcad::Sync();
    if (!cause) return kRuvNullArgument;
    const auto& st = ruvcad::S();
    *cause = st.state >= kRuvStateResultsValid ? kRuvStaleNone : st.cause;
    return goxProjectInfo::IsProjectLoaded() ? kRuvOk : kRuvNoProject;
}

int ruvGetModuleDataStateEdits(int* edits)
{
    ruvcad::Sync();
    if (!edits) return kRuvNullArgument;
    const auto& st = ruvcad::S();
    *edits = st.state < kRuvStateResultsValid && st.cause == kRuvStaleEdited ? st.edits : 0;
    return goxProjectInfo::IsProjectLoaded() ? kRuvOk : kRuvNoProject;
}

int ruvCommitModuleDataState()
{
    ruvcad::Sync();
    auto& st = ruvcad::S();
    if (!goxProjectInfo::IsProjectLoaded() || !st.open) return kRuvNoProject;
    std::string error;
    if (!ruvcad::Store(&error)) {
        st.storeError = error;
        return kRuvNotStored;
    }
    st.storeError.clear();
    return kRuvOk;
}
