// The current host project: loading, reloading, clearing, and the static
// project queries.
#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include "project.h"

#include <win/standin.h>

#include <system_error>

namespace GoxData::detail {

namespace {

std::unique_ptr<Project>& Slot()
{
    static std::unique_ptr<Project> project;
    return project;
}

// The project that ClearData closed, whole: its folder and file, its
// description and the storeys built from it. A reload with nothing loaded
// opens it again; opening a project by its folder lets its storeys go
// first.
std::unique_ptr<Project>& ClosedSlot()
{
    static std::unique_ptr<Project> project;
    return project;
}

// The closed project opened again as a fresh build of its description
// would be: its storeys as they were built (every member the same) when it
// kept them, else built again; no standard storey current and no lists
// prepared.
void Reopen(std::unique_ptr<Project> closed)
{
    if (closed->floors.empty()) {
        auto next = FloorFactory::BuildProject(std::move(closed->doc), closed->folder, closed->file);
        next->stamp = closed->stamp;
        closed = std::move(next);
    } else {
        closed->currentStd = -1;
        for (auto& f : closed->floors) FloorFactory::Unprepare(*f);
    }
    Swap(std::move(closed));
}

// The closed project's storeys let go (its description stays).
void DropClosedStoreys()
{
    Project* closed = ClosedSlot().get();
    if (!closed) return;
    closed->relations.clear();
    closed->floors.clear();
    closed->recordset = goxFloorRecordset();
    closed->colSects.clear();
}

std::string& ErrorSlot()
{
    static std::string error;
    return error;
}

std::uint64_t& GenerationSlot()
{
    static std::uint64_t generation = 0;
    return generation;
}

const goxFloorRecordset& EmptyRecordset()
{
    static const goxFloorRecordset empty;
    return empty;
}

}  // namespace

Project* Current() { return Slot().get(); }

std::unique_ptr<Project> Swap(std::unique_ptr<Project> next)
{
    std::swap(Slot(), next);
    ++GenerationSlot();
    return next;
}

void SetLastError(std::string message) { ErrorSlot() = std::move(message); }
void BumpGeneration() { ++GenerationSlot(); }

std::string Utf8(const std::wstring& s) { return win::ToAnsi(s, CP_UTF8); }
std::wstring Wide(const std::string& s) { return win::FromAnsi(s, CP_UTF8); }

}  // namespace GoxData::detail

using GoxData::detail::Current;

namespace GoxData {

const std::string& LastError() { return detail::ErrorSlot(); }

const ModelDocument* CurrentModel()
{
    const detail::Project* p = Current();
    return p ? &p->doc : nullptr;
}

std::filesystem::path CurrentModelFile()
{
    const detail::Project* p = Current();
    return p ? p->file : std::filesystem::path();
}

std::uint64_t ModelGeneration() { return detail::GenerationSlot(); }

bool InstallModel(ModelDocument doc, const std::filesystem::path& projectFolder, std::string& error)
{
    const std::string source = "model \"" + detail::Utf8(doc.name) + "\"";
    if (!CheckModel(doc, source, error)) {
        detail::SetLastError(error);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(projectFolder, ec);
    if (ec || !std::filesystem::is_directory(projectFolder)) {
        error = projectFolder.string() + ": cannot create the project folder";
        detail::SetLastError(error);
        return false;
    }
    const std::filesystem::path folder = std::filesystem::absolute(projectFolder, ec);
    detail::Swap(detail::FloorFactory::BuildProject(std::move(doc), ec ? projectFolder : folder, {}));
    detail::ClosedSlot().reset();
    error.clear();
    detail::SetLastError({});
    return true;
}

}  // namespace GoxData

// ---------------------------------------------------------------- goxProjectInfo

int goxProjectInfo::IsProjectLoaded() { return Current() ? 1 : 0; }

int goxProjectInfo::LoadProjectInfo(const wchar_t* path)
{
    namespace fs = std::filesystem;
    using namespace GoxData;
    detail::Project* cur = Current();
    // A reload of the open project keeps every storey and member object for
    // as long as its model file is unchanged: callers hold pointers to them
    // across the call.
    const bool reload = !path && cur;
    fs::path file, folder;
    if (!path) {
        const detail::Project* from = cur ? cur : detail::ClosedSlot().get();
        if (!from) {
            detail::SetLastError("no project is open to reload");
            return -1;
        }
        if (from->file.empty()) {
            // A model installed from a description: nothing can have changed
            // it. Reopened after ClearData it comes back as it was.
            if (!cur) detail::Reopen(std::move(detail::ClosedSlot()));
            detail::SetLastError({});
            return 0;
        }
        if (!cur && detail::SettledModelFile(*from)) {
            // Reopened after ClearData from a model file that has not changed
            // since it was read: the project as it was built from the text
            // read then.
            detail::Reopen(std::move(detail::ClosedSlot()));
            detail::SetLastError({});
            return 0;
        }
        file = from->file;
        folder = from->folder;
    } else {
        const fs::path p = win::ToFsPath(path);
        std::error_code ec;
        if (p.empty()) {
            detail::SetLastError("no project folder given");
            return -1;
        }
        if (fs::is_directory(p, ec)) {
            folder = p;
            file = p / kModelFileName;
        } else if (p.extension() == ".json") {
            file = p;
            folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
        } else {
            detail::SetLastError(p.string() + ": no such project folder");
            return -1;
        }
        folder = fs::absolute(folder, ec);
        file = fs::absolute(file, ec);
        detail::DropClosedStoreys();
    }
    if (reload && detail::SettledModelFile(*cur)) {
        detail::SetLastError({});
        return 0;
    }
    std::error_code timeError;
    detail::ModelFileStamp stamp;
    stamp.time = fs::last_write_time(file, timeError);
    if (timeError) stamp.time = fs::file_time_type{};
    stamp.readAt = fs::file_time_type::clock::now();
    std::string text, error;
    if (!detail::ReadModelText(file, text, error)) {
        detail::SetLastError(error);
        return 1;
    }
    stamp.size = text.size();
    stamp.hash = detail::TextHash(text);
    if (reload && cur->stamp.size == stamp.size && cur->stamp.hash == stamp.hash) {
        // The same text: the model stays, and the file's time is taken anew.
        cur->stamp = stamp;
        detail::SetLastError({});
        return 0;
    }
    if (!path && !cur) {
        // Reopened after ClearData: the same text as the closed project was
        // built from opens that project again, the file's time taken anew.
        detail::Project* closed = detail::ClosedSlot().get();
        if (closed && closed->stamp.size == stamp.size && closed->stamp.hash == stamp.hash) {
            closed->stamp = stamp;
            detail::Reopen(std::move(detail::ClosedSlot()));
            detail::SetLastError({});
            return 0;
        }
    }
    ModelDocument doc;
    if (!ParseModelText(text, file.string(), doc, error)) {
        detail::SetLastError(error);
        return 1;
    }
    text = std::string();
    auto next = detail::FloorFactory::BuildProject(std::move(doc), folder, file);
    next->stamp = stamp;
    if (reload && cur->currentStd < static_cast<int>(next->doc.standardStoreys.size())) {
        next->currentStd = cur->currentStd;
    }
    detail::Swap(std::move(next));
    detail::ClosedSlot().reset();
    detail::SetLastError({});
    return 0;
}

void goxProjectInfo::ClearData()
{
    using namespace GoxData::detail;
    std::unique_ptr<Project> closed = Swap(nullptr);
    if (!closed) return;
    // Kept whole: reopened from an unchanged model file it comes back as it
    // was built, without building its storeys again.
    ClosedSlot() = std::move(closed);
}

int goxProjectInfo::NumFloor()
{
    const auto* p = Current();
    return p ? static_cast<int>(p->floors.size()) : 0;
}

goxModelFloor* goxProjectInfo::FloorAt(int i)
{
    const auto* p = Current();
    if (!p || i < 0 || i >= static_cast<int>(p->floors.size())) return nullptr;
    return p->floors[static_cast<size_t>(i)].get();
}

const goxFloorRecordset& goxProjectInfo::RecordsetFloor()
{
    const auto* p = Current();
    return p ? p->recordset : GoxData::detail::EmptyRecordset();
}

int goxProjectInfo::ReadStdFlr(int n)
{
    auto* p = Current();
    if (!p || n < 1 || n > static_cast<int>(p->doc.standardStoreys.size())) return -1;
    p->currentStd = n - 1;
    return 0;
}

int goxProjectInfo::CurrentStdFlr()
{
    const auto* p = Current();
    return p ? p->currentStd : -1;
}

CString goxProjectInfo::ProjectPath()
{
    const auto* p = Current();
    if (!p) return CString();
    std::wstring s = win::FromFsPath(p->folder);
    if (s.empty() || s.back() != L'\\') s += L'\\';
    return CString(s);
}

CString goxProjectInfo::ProjectName()
{
    const auto* p = Current();
    if (!p) return CString();
    if (!p->doc.name.empty()) return CString(p->doc.name);
    return CString(win::FromFsPath(p->folder.filename()));
}

int goxProjectInfo::NumColSect()
{
    const auto* p = Current();
    return p ? static_cast<int>(p->colSects.size()) : 0;
}

const goxColSect* goxProjectInfo::ColSectAt(int k)
{
    const auto* p = Current();
    if (!p || k < 0 || k >= static_cast<int>(p->colSects.size())) return nullptr;
    return p->colSects[static_cast<size_t>(k)].get();
}

const goxFloorRelation* goxProjectInfo::FloorRelationAt(int lower, int upper, int /*option*/)
{
    auto* p = Current();
    goxModelFloor* lo = FloorAt(lower);
    goxModelFloor* up = FloorAt(upper);
    if (!p || !lo || !up) return nullptr;
    auto& slot = p->relations[{lower, upper}];
    if (!slot) slot = GoxData::detail::FloorFactory::MakeRelation(lo, up);
    return slot.get();
}

// ---------------------------------------------------------------- tables

const goxFloorRecord* goxFloorRecordset::GetAt(int i) const
{
    if (i < 0 || i >= GetCount()) return nullptr;
    return &m_records[static_cast<size_t>(i)];
}

goxJoint* goxFloorRelation::UpperJoint(const goxJoint* j) const
{
    if (!j || j->Floor() != m_lower) return nullptr;
    return m_upper->JointMainAt(UpperJointIndex(j->Index()));
}

goxJoint* goxFloorRelation::LowerJoint(const goxJoint* j) const
{
    if (!j || j->Floor() != m_upper) return nullptr;
    return m_lower->JointMainAt(LowerJointIndex(j->Index()));
}

int goxFloorRelation::UpperJointIndex(int lowerIndex) const
{
    return lowerIndex >= 0 && lowerIndex < static_cast<int>(m_up.size()) ? m_up[static_cast<size_t>(lowerIndex)] : -1;
}

int goxFloorRelation::LowerJointIndex(int upperIndex) const
{
    return upperIndex >= 0 && upperIndex < static_cast<int>(m_down.size()) ? m_down[static_cast<size_t>(upperIndex)] : -1;
}

int goxColSectRecordset::GetCount() const { return goxProjectInfo::NumColSect(); }
const goxColSect* goxColSectRecordset::GetAt(int i) const { return goxProjectInfo::ColSectAt(i); }
