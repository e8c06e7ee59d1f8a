// The library's run-time module: its interface objects and entry points.
// Built twice: "libruvfea64.so" (GetRUVFeaInterfaceEx, ReleaseRUVFeaInterface)
// and, with RUVFEA_OLDER_MODULE, the older "libruvfea.so" (GetRUVFeaInterface,
// whose interface writes "SFEA-RESULT.DAT" beside the model file and is never
// given back).
#include <ruvFeaInterface.h>

#include <fea/model_solver.h>
#include <fea/solver.h>
#include <fea/standin.h>
#include <win/standin.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>

namespace {

using ruvfea::ModelResult;
namespace ctl = ruvfea::standin;
using Results = std::vector<ModelResult>;

constexpr const char* kResultFileName = "SFEA-RESULT.DAT";

// The whole text in one sized read (only for a test's edit of it: the model
// file's, the result file's).
bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

class Result final : public RUVFeaResult {
public:
    // `run`: the results of the last Run, against which a result file is
    // read; `progress`: that Run's callback, which hears a refused line of it.
    Result(std::shared_ptr<const Results> results, std::filesystem::path folder,
           std::shared_ptr<const Results> run = nullptr, ProgressFn progress = nullptr)
        : m_results(std::move(results)), m_folder(std::move(folder)), m_run(std::move(run)), m_progress(progress) {
        ctl::NoteResult(+1);
    }

    void Release() override {
        ctl::NoteResult(-1);
        delete this;
    }

    bool GetWallShare(int key, double* share) override { return Find(key, true, share); }
    bool GetColumnShare(int key, double* share) override { return Find(key, false, share); }

    bool GetModelStiffness(int key, double* stiffness) override {
        m_scope = kNoModel;
        if (!m_results)
            return false;
        for (size_t i = 0; i < m_results->size(); ++i) {
            const ModelResult& r = (*m_results)[i];
            if (r.id != key)
                continue;
            m_scope = static_cast<long>(i);
            if (!r.solved)
                return false;
            if (stiffness)
                *stiffness = r.K;
            return true;
        }
        return false;
    }

    int OpenResultFile(const wchar_t* fileName, int /*flags*/) override {
        if (ctl::HasFault(ctl::kResultFileUnreadable) || !fileName || !*fileName)
            return -1;
        std::filesystem::path path = win::ToFsPath(fileName);
        if (!path.has_parent_path())
            path = m_folder / path;
        auto read = std::make_shared<Results>();
        int badLine = 0;
        std::wstring why;
        const int n = ruvfea::ReadResultFile(path, *read, &badLine, &why, m_run.get());
        if (n < 0) {
            if (badLine > 0 && m_progress)
                m_progress(RUVFEA_SOURCE_RESULT_LINE, L"", why.c_str(), badLine);
            return badLine > 0 ? -(badLine + 1) : -1;
        }
        m_results = std::move(read);
        m_scope = kAllModels;
        return n;
    }

private:
    static constexpr long kAllModels = -2;
    static constexpr long kNoModel = -1;

    bool Find(int key, bool wall, double* share) const {
        if (!m_results)
            return false;
        auto look = [&](const ModelResult& r) {
            const auto& map = wall ? r.wallShares : r.columnShares;
            auto it = map.find(key);
            if (it == map.end())
                return false;
            if (share)
                *share = it->second;
            return true;
        };
        if (m_scope == kNoModel)
            return false;
        if (m_scope >= 0)
            return look((*m_results)[static_cast<size_t>(m_scope)]);
        for (const ModelResult& r : *m_results)
            if (look(r))
                return true;
        return false;
    }

    ~Result() = default;

    std::shared_ptr<const Results> m_results;
    std::filesystem::path m_folder;
    std::shared_ptr<const Results> m_run;
    ProgressFn m_progress = nullptr;
    long m_scope = kAllModels;
};

class Interface final : public RUVFeaInterface {
public:
    explicit Interface(bool older) : m_older(older) {}
    ~Interface() = default;

    RUVFeaResult* GetResult() override {
        if (ctl::HasFault(ctl::kNullResult))
            return nullptr;
        // The older route reads its values through OpenResultFile, against
        // what the run solved.
        return new Result(m_older ? nullptr : m_results, Folder(), m_results, m_progress);
    }

    int GetSolveState(int /*which*/) override { return ctl::HasFault(ctl::kStateBelowOne) ? 0 : m_state; }

    void Close() override {
        ctl::NoteClose();
        m_results.reset();
        m_state = 0;
    }

    RUVFeaResult* CreateResult(int /*kind*/, int /*flags*/) override {
        if (ctl::HasFault(ctl::kNullResult) || m_state < 1 || !m_results)
            return nullptr;
        return new Result(m_results, Folder(), m_results, m_progress);
    }

    int Run(const wchar_t* modelFile, ProgressFn progress) override {
        ctl::NoteRun();
        m_results.reset();
        m_state = -1;
        m_progress = progress;
        if (modelFile && *modelFile)
            m_modelFile = win::ToFsPath(modelFile);
        if (ctl::HasFault(ctl::kRunFails) || m_modelFile.empty())
            return -1;
        // Each model is solved as soon as its block is read, and only its
        // result is kept: the file's models are never all held at once.
        // The callback still hears every refused line of the reading
        // before the first model's message.
        // The models are solved side by side while the file is read, and
        // a model that repeats an earlier one takes its solve (model_solver.h).
        ruvfea::ModelFile file;
        ruvfea::ModelSolver solver;
        const ruvfea::ModelSink solve = [&](int index, ruvfea::Model& model) { solver.Take(index, model); };
        bool read = false;
        if (ctl::HasModelTextEdit()) {
            std::string text;
            if (!ReadText(m_modelFile, text))
                return -1;
            ctl::EditModelText(text);
            read = ruvfea::ParseModelText(text, file, nullptr, solve);
        } else {
            read = ruvfea::ReadModelFile(m_modelFile, file, nullptr, solve);
        }
        auto results = std::make_shared<Results>(solver.Finish(file.models.size()));
        if (!read) {
            // A file cut short is named: none of its models is taken, as
            // the models after the cut are missing.
            if (file.cutShort > 0 && progress) {
                wchar_t said[160];
                std::swprintf(said, 160, L"有限元计算数据在第%d行结束，缺少结尾行*END：文件不完整，未计算。",
                              file.cutShort);
                progress(RUVFEA_SOURCE_ERROR, L"", said, file.cutShort);
            }
            return -1;
        }
        auto modelName = [&](int index) {
            const int id = index >= 0 ? file.models[static_cast<size_t>(index)].id : 0;
            return id > 0 ? L"MODEL " + std::to_wstring(id) : std::wstring();
        };
        auto refused = [&](const ruvfea::LineWarning& w, int model) {
            if (progress)
                progress(RUVFEA_SOURCE_REFUSED_LINE, modelName(model).c_str(), w.what.c_str(), w.line);
        };
        for (const ruvfea::LineWarning& w : file.warnings)
            refused(w, w.model);
        results->resize(file.models.size());
        int solved = 0;
        for (size_t i = 0; i < file.models.size(); ++i) {
            const ruvfea::Model& model = file.models[i];
            if (progress) {
                wchar_t message[64];
                std::swprintf(message, 64, L"第%d个模型数据检查", static_cast<int>(i) + 1);
                progress(L"ruvfea", modelName(static_cast<int>(i)).c_str(), message, static_cast<int>(i) + 1);
            }
            // A damaged model gets SolveModel's refusal in place of the
            // result its block gave: it may have been found damaged only
            // after its block was solved (its ID given again further on).
            if (model.damaged > 0)
                (*results)[i] = ruvfea::SolveModel(model);
            for (const ruvfea::LineWarning& w : (*results)[i].warnings)
                refused(w, static_cast<int>(i));
            if ((*results)[i].solved)
                ++solved;
            else if (progress && !(*results)[i].why.empty())
                progress(RUVFEA_SOURCE_UNSOLVED, modelName(static_cast<int>(i)).c_str(), (*results)[i].why.c_str(),
                         model.line);
        }
        std::string why;
        if (m_older && !ruvfea::WriteResultFile(Folder() / kResultFileName, *results, &why)) {
            if (progress) {
                const std::wstring name = win::FromFsPath(Folder() / kResultFileName);
                const std::wstring said = (why == "read-only" ? L"结果文件为只读，未写出：" : L"不能写出结果文件：") + name;
                progress(RUVFEA_SOURCE_ERROR, L"", said.c_str(), 0);
            }
            return -1;
        }
        if (m_older && ctl::HasResultTextEdit()) {
            // A test's damage to the file written.
            std::string text;
            if (ReadText(Folder() / kResultFileName, text)) {
                ctl::EditResultText(text);
                win::WriteWholeFile(Folder() / kResultFileName, text);
            }
        }
        m_results = std::move(results);
        m_state = 1;
        return solved;
    }

    int SetModelFile(const wchar_t* fullPath) override {
        if (!fullPath || !*fullPath)
            return 0;
        m_modelFile = win::ToFsPath(fullPath);
        return 1;
    }

private:
    std::filesystem::path Folder() const {
        return m_modelFile.has_parent_path() ? m_modelFile.parent_path() : std::filesystem::path(".");
    }

    bool m_older = false;
    std::filesystem::path m_modelFile;
    std::shared_ptr<const Results> m_results;
    int m_state = 0;
    ProgressFn m_progress = nullptr;
};

}  // namespace

// Entry points. Each is an indirect function whose resolver answers the
// loader's look-up, so that a test can make one of them missing
// (ruvfea::standin::kNo...Entry).
extern "C" {

#ifndef RUVFEA_OLDER_MODULE
static RUVFeaInterface* CreateInterfaceEx(const char* /*client*/) {
    if (ctl::HasFault(ctl::kNullInterface))
        return nullptr;
    ctl::NoteInterface(+1);
    return new Interface(false);
}

static int ReleaseInterface(RUVFeaInterface* iface) {
    if (!iface)
        return 0;
    ctl::NoteInterface(-1);
    delete static_cast<Interface*>(iface);
    return 1;
}

// The resolvers have external linkage (hidden, as everything of the module
// but its entry points): clang takes the name an ifunc attribute gives for
// a symbol name and finds no such symbol for a function of internal
// linkage ("ifunc must point to a defined function").
GetRUVFeaInterfaceExFn ResolveCreateEx() {
    return ctl::HasFault(ctl::kNoCreateEntry) ? nullptr : &CreateInterfaceEx;
}
ReleaseRUVFeaInterfaceFn ResolveRelease() {
    return ctl::HasFault(ctl::kNoReleaseEntry) ? nullptr : &ReleaseInterface;
}

__attribute__((visibility("default"))) RUVFeaInterface* GetRUVFeaInterfaceEx(const char* client)
    __attribute__((ifunc("ResolveCreateEx")));
__attribute__((visibility("default"))) int ReleaseRUVFeaInterface(RUVFeaInterface* iface)
    __attribute__((ifunc("ResolveRelease")));
#else
static RUVFeaInterface* CreateInterfaceOld() {
    if (ctl::HasFault(ctl::kNullInterface))
        return nullptr;
    // The older library's callers never give the interface back: one lives
    // as long as the module.
    static Interface instance(true);
    return &instance;
}

// External linkage for clang, as the newer module's resolvers.
GetRUVFeaInterfaceFn ResolveCreateOld() {
    return ctl::HasFault(ctl::kNoOldEntry) ? nullptr : &CreateInterfaceOld;
}

__attribute__((visibility("default"))) RUVFeaInterface* GetRUVFeaInterface() __attribute__((ifunc("ResolveCreateOld")));
#endif

}  // extern "C"
