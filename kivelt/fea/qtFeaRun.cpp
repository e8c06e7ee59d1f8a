// The whole-model finite-element stiffness run: every storey cut into
// frames, all wall strips meshed in one mesher call, one model file with a
// model block per frame, solved by the finite-element library loaded at run
// time; each frame's lateral stiffness dealt over its small walls and
// columns. Every failure names itself in the command window and reports
// failure, so that the chain gives every storey the formula stiffness.
#include "kivelt/qtFeaRun.h"

#include <Halvic.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvFeaInterface.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFeaModel.h"
#include "kivelt/qtFeaText.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMaterial.h"
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtMeshRegion.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtWallMesh.h"
#include "../model/SideBySide.h"

namespace {

constexpr int kStiffByFinite = 111201;
constexpr double kMinShareSum = 1e-5;
constexpr UINT kModelFileFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText;

const wchar_t* const kLibrary = L"ruvfea64.dll";

// The library of one run: freed on every way out; the interface, when one
// was made, is closed and given back first.
class FeaLibrary {
public:
    FeaLibrary() = default;
    FeaLibrary(const FeaLibrary&) = delete;
    FeaLibrary& operator=(const FeaLibrary&) = delete;
    ~FeaLibrary() {
        if (m_iface) {
            m_iface->Close();
            m_release(m_iface);
        }
        if (m_module)
            FreeLibrary(m_module);
    }

    // Loads the library, finds both entry points and makes the interface;
    // prints the failure and returns false when one of them is missing.
    bool Open() {
        m_module = LoadLibraryW(kLibrary);
        if (!m_module) {
            ReportFeaFailure(L"未能加载有限元计算库ruvfea64.dll");
            return false;
        }
        auto create = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(m_module, RUVFEA_ENTRY_CREATE_EX));
        m_release = reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(m_module, RUVFEA_ENTRY_RELEASE));
        if (!create || !m_release) {
            ReportFeaFailure(CString(L"有限元计算库ruvfea64.dll缺少入口") +
                             (create ? L"ReleaseRUVFeaInterface" : L"GetRUVFeaInterfaceEx"));
            return false;
        }
        m_iface = create("qt");
        if (!m_iface) {
            ReportFeaFailure(L"有限元计算库未能创建计算接口");
            return false;
        }
        return true;
    }

    RUVFeaInterface* Interface() const { return m_iface; }

private:
    HMODULE m_module = nullptr;
    ReleaseRUVFeaInterfaceFn m_release = nullptr;
    RUVFeaInterface* m_iface = nullptr;
};

// The result object of a solve, given back when the read-back ends.
struct ResultHold {
    RUVFeaResult* r = nullptr;
    ~ResultHold() {
        if (r)
            r->Release();
    }
};

qtFloor* StoreyOfFrame(std::vector<qtFloor>& floors, const qtFeaFrame& frame) {
    for (qtFloor& f : floors)
        if (f.GetIndex() == frame.m_nFloor)
            return &f;
    return nullptr;
}

// Writes the model file while the mesh result is read: the meshes are
// dealt over the regions in order, each region as many as it has panels.
// The regions whose meshes are all in wait in a batch; a batch is put into
// words side by side (each frame's block in a text of its own, the frames
// being independent) and the texts are written in region order, so the
// file is the one frame-by-frame writing gives. A region's meshes are
// dropped once its block is in words, so no more than a batch of frames'
// meshes is held. A failure of the writing is kept and thrown again only
// once the mesh result has been read whole, since a refused mesh result is
// reported first; the frames after a failed one are not written.
class FeaModelWriter {
public:
    FeaModelWriter(std::vector<qtMeshRegion>& regions, const CString& path) : m_regions(regions), m_path(path) {}
    FeaModelWriter(const FeaModelWriter&) = delete;
    FeaModelWriter& operator=(const FeaModelWriter&) = delete;
    ~FeaModelWriter() {
        if (m_writing.joinable())
            m_writing.join();
        for (qtMeshRegion& region : m_regions) std::vector<qtWallMesh>().swap(region.m_vecMesh);
    }

    // The mesh count is known: the regions take their meshes only when it
    // is the panel count, and the model file is begun.
    void Start(std::size_t count, std::size_t panels) {
        for (qtMeshRegion& region : m_regions) region.m_vecMesh.clear();
        m_matched = count == panels;
        if (!m_matched)
            return;
        Guarded([&] {
            if (!m_file.Open(m_path.GetString(), kModelFileFlags)) {
                m_openError = GetLastError();
                return;
            }
            m_opened = true;
            WriteFeaModelHeader(m_file);
        });
        qtProcShow::StartSection(3 * static_cast<int>(m_regions.size()), L"生成有限元计算数据", 1, nullptr, 0);
        SkipEmptyRegions();
    }

    void Take(qtWallMesh& mesh) {
        if (!m_matched || m_next >= m_regions.size())
            return;
        qtMeshRegion& region = m_regions[m_next];
        if (m_taken == 0)
            m_takes = region.TakesMeshes(region.m_vecSeg.size());
        if (m_takes) {
            m_waitingElements += mesh.vElems.size();
            region.TakeMesh(mesh);
        }
        if (++m_taken < region.m_vecSeg.size())
            return;
        qtProcShow::Step();
        if (m_opened && !m_failure)
            m_waiting.push_back(m_next);
        else
            std::vector<qtWallMesh>().swap(region.m_vecMesh);
        ++m_next;
        m_taken = 0;
        if (m_waiting.size() >= kBatchFrames || m_waitingElements >= kBatchElements)
            WriteWaiting();
        SkipEmptyRegions();
    }

    bool CountMatched() const { return m_matched; }
    bool Opened() const { return m_opened; }
    // The last error of the model file's open that failed.
    DWORD OpenError() const { return m_openError; }

    // The model file closed with its end line; a failure of the writing
    // thrown again.
    void Finish() {
        WriteWaiting();
        JoinWriting();
        if (m_failure)
            std::rethrow_exception(m_failure);
        WriteFeaModelEnd(m_file);
        m_file.Close();
        qtProcShow::End(nullptr);
    }

    // The models written so far taken away.
    void Discard() {
        JoinWriting();
        if (m_opened) {
            try {
                m_file.Close();
            } catch (...) {
            }
            DeleteFileW(m_path.GetString());
        }
        m_opened = false;
    }

private:
    // A batch: twice the frames of a storey of a usual building, or the
    // elements of a few large frames (some 100 bytes each held).
    static constexpr std::size_t kBatchFrames = 32;
    static constexpr std::size_t kBatchElements = std::size_t{1} << 18;

    template <class Fn>
    void Guarded(Fn fn) {
        try {
            fn();
        } catch (...) {
            m_failure = std::current_exception();
        }
    }

    void SkipEmptyRegions() {
        while (m_next < m_regions.size() && m_regions[m_next].m_vecSeg.empty()) {
            qtProcShow::Step();
            ++m_next;
        }
    }

    // The block of a region's frame put into words; its meshes dropped.
    // Empty for a region without meshes or frame.
    static void Words(qtMeshRegion& region, std::unique_ptr<qtFeaText>& text) {
        if (!region.m_vecMesh.empty() && region.m_pFrame) {
            qtFeaFrame& frame = *region.m_pFrame;
            std::vector<qtRegionNode> nodes;
            SetWallMeshOffsets(region.m_vecSeg, region.m_vecMesh);
            AlignMeshesToTieColumns(frame, region.m_vecSeg, region.m_vecMesh);
            BuildRegionNodes(region.m_vecSeg, region.m_outline, 0.0, frame.m_dHeight, region.m_vecMesh, nodes);
            PairWallMeshSegs(region.m_vecMesh, region.m_vecSeg);
            text = std::make_unique<qtFeaText>();
            frame.WriteFeaModelInBase(*text, nodes, region.m_vecMesh, 0.0, frame.m_dHeight, region.m_vecSeg);
        }
        std::vector<qtWallMesh>().swap(region.m_vecMesh);
    }

    // The waiting regions' blocks put into words side by side (each frame
    // and its meshes are the region's own; the storeys are only read) and
    // written in region order, up to the first that failed. The writing goes
    // on on a thread of its own while the next regions take their meshes
    // and are put into words; a batch is written only once the one before
    // it is, and a failure of either stops the writing as it did.
    void WriteWaiting() {
        const std::size_t n = m_waiting.size();
        if (n == 0)
            return;
        std::vector<std::unique_ptr<qtFeaText>> texts(n);
        std::vector<std::exception_ptr> failed(n);
        sidebyside::ForEach(n, [&](std::size_t i) {
            try {
                Words(m_regions[m_waiting[i]], texts[i]);
            } catch (...) {
                failed[i] = std::current_exception();
                std::vector<qtWallMesh>().swap(m_regions[m_waiting[i]].m_vecMesh);
            }
        });
        m_waiting.clear();
        m_waitingElements = 0;
        JoinWriting();
        if (m_failure)
            return;
        std::exception_ptr wordsFailure;
        for (std::size_t i = 0; i < n && !wordsFailure; ++i) {
            if (failed[i])
                wordsFailure = failed[i];
            else if (texts[i])
                m_writingTexts.push_back(std::move(texts[i]));
        }
        if (!wordsFailure) {
            if (m_writingTexts.empty())
                return;
            try {
                m_writing = std::thread([this] { WriteTexts(); });
                return;
            } catch (const std::system_error&) {
                // no thread from the system: written here
            }
        }
        // The blocks before a region that could not be put into words are
        // written here, and that failure is the run's only when they are.
        WriteTexts();
        JoinWriting();
        if (!m_failure)
            m_failure = wordsFailure;
    }

    // The texts of a batch written in order, up to the first write that
    // fails; each one written whole is a progress step, shown when the
    // writing is joined.
    void WriteTexts() {
        for (std::unique_ptr<qtFeaText>& text : m_writingTexts) {
            const std::string_view bytes = text->Text();
            try {
                m_file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            } catch (...) {
                m_writingFailure = std::current_exception();
                break;
            }
            text.reset();
            ++m_writingSteps;
        }
    }

    // The batch being written waited for: its progress steps shown, its
    // failure taken as the run's (it comes before any of a later batch).
    void JoinWriting() {
        if (m_writing.joinable())
            m_writing.join();
        for (; m_writingSteps > 0; --m_writingSteps) qtProcShow::Step(nullptr);
        m_writingTexts.clear();
        if (m_writingFailure && !m_failure)
            m_failure = m_writingFailure;
        m_writingFailure = nullptr;
    }

    std::vector<qtMeshRegion>& m_regions;
    CString m_path;
    qtStdioFileEx m_file;
    bool m_matched = false, m_opened = false, m_takes = false;
    DWORD m_openError = ERROR_SUCCESS;
    std::size_t m_next = 0, m_taken = 0;
    std::vector<std::size_t> m_waiting;
    std::size_t m_waitingElements = 0;
    std::exception_ptr m_failure;
    // The batch being written, on m_writing.
    std::thread m_writing;
    std::vector<std::unique_ptr<qtFeaText>> m_writingTexts;
    std::size_t m_writingSteps = 0;
    std::exception_ptr m_writingFailure;
};

}  // namespace

// ---------------------------------------------------------------- shared pieces

void ReportFeaFailure(const CString& what) { CommandFunc::RefPrint(what + L"，墙刚度按公式计算。", 1); }

namespace {

// The first scratch-file refusal not yet taken.
std::mutex g_refusalLock;
CString g_refusal;

// Why the scratch file at `path` could not be written: what stands under
// its name, else the cause of the open (`error`). Something there is opened
// for writing without being created or emptied, for its own cause: a device
// or a FIFO is refused as a file of the wrong type, a file without write
// permission as access denied. Empty when no cause can be told.
CString ScratchFileCause(const CString& path, DWORD error) {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return L"同名的是文件夹";
        CFile probe;
        if (probe.Open(path.GetString(), CFile::modeWrite | CFile::shareDenyNone))
            probe.Close();
        else
            error = GetLastError();
        if (error != ERROR_BAD_FILE_TYPE && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return L"文件为只读";
    }
    switch (error) {
    case ERROR_BAD_FILE_TYPE:
        return L"同名的不是普通文件（是设备、管道或套接字）";
    case ERROR_ACCESS_DENIED:
        return attributes == INVALID_FILE_ATTRIBUTES ? L"文件夹不能写入（拒绝访问）" : L"拒绝访问";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return L"文件正被其他程序使用";
    case ERROR_PATH_NOT_FOUND:
        return L"文件夹不存在";
    case ERROR_SUCCESS:
    case ERROR_FILE_NOT_FOUND:
        return CString();
    default: {
        CString text;
        text.Format(L"系统错误%lu", static_cast<unsigned long>(error));
        return text;
    }
    }
}

}  // namespace

void ReportFeaFileRefusal(const CString& what, const CString& path, DWORD error) {
    CString line = what;
    if (const CString cause = ScratchFileCause(path, error); !cause.IsEmpty())
        line += L"（" + cause + L"）";
    ReportFeaFailure(line);
    const std::lock_guard<std::mutex> hold(g_refusalLock);
    if (g_refusal.IsEmpty())
        g_refusal = line;
}

bool ClearScratchFile(const CString& path, const CString& what) {
    if (DeleteFileW(path.GetString()))
        return true;
    const DWORD error = GetLastError();
    if (GetFileAttributesW(path.GetString()) == INVALID_FILE_ATTRIBUTES)
        return true;
    ReportFeaFileRefusal(what, path, error);
    return false;
}

CString TakeFeaFileRefusal() {
    const std::lock_guard<std::mutex> hold(g_refusalLock);
    CString taken = g_refusal;
    g_refusal.Empty();
    return taken;
}

CString WallMeshRefusal(const CString& fileName, const WallMeshReadError& error) {
    CString text;
    if (error.line > 0)
        text.Format(L"网格划分结果文件%s第%d行有误（%s）", fileName.GetString(), error.line, error.what.GetString());
    else
        text.Format(L"网格划分结果文件%s不完整或有误（%s）", fileName.GetString(), error.what.GetString());
    return text;
}

namespace {
thread_local FeaRunLog* t_runLog = nullptr;
}

FeaRunLog::FeaRunLog(const CString& modelFileName) : m_file(modelFileName), m_outer(t_runLog) { t_runLog = this; }

FeaRunLog::~FeaRunLog() { t_runLog = m_outer; }

int FeaRunLog::Callback(const wchar_t* source, const wchar_t* model, const wchar_t* message, int number) {
    FeaRunLog* log = t_runLog;
    const std::wstring from = source ? source : L"";
    if (from == RUVFEA_SOURCE_REFUSED_LINE) {
        CString text;
        text.Format(L"有限元计算数据%s第%d行有误（%s），该行未读入。", log ? log->m_file.GetString() : L"", number,
                    message ? message : L"");
        CommandFunc::RefPrint(text, 1);
        int id = 0;
        if (log) {
            if (model && std::swscanf(model, L"MODEL %d", &id) == 1)
                log->m_models.insert(id);
            else
                log->m_unnamed = true;
        }
        return 0;
    }
    if (from == RUVFEA_SOURCE_UNSOLVED) {
        CString text;
        text.Format(L"有限元计算数据%s中的模型%s未能求解（%s）。", log ? log->m_file.GetString() : L"",
                    model ? model : L"", message ? message : L"");
        CommandFunc::RefPrint(text, 1);
        int id = 0;
        if (log && model && std::swscanf(model, L"MODEL %d", &id) == 1)
            log->m_unsolved.insert(id);
        return 0;
    }
    if (from == RUVFEA_SOURCE_ERROR) {
        CommandFunc::RefPrint(CString(message ? message : L""), 1);
        return 0;
    }
    if (from == RUVFEA_SOURCE_RESULT_LINE) {
        if (log)
            log->m_resultLine = message ? message : L"";
        return 0;
    }
    return qtProcShow::ShowMsgProcForFEA(source, model, message, number);
}

void ReportStoreyFeaDamaged(const qtFloor& storey, FeaStoreyFault fault) {
    CString text;
    text.Format(fault == kFeaStoreyUnsolved ? L"第%d层有限元模型未能求解" : L"第%d层有限元计算数据有误",
                storey.GetIndex() + 1);
    ReportFeaFailure(text);
}

std::vector<int> StoreysByFormula(const std::vector<qtFloor>& floors, const std::vector<char>& damaged) {
    std::vector<int> numbers;
    for (size_t s = 0; s < floors.size() && s < damaged.size(); ++s)
        if (damaged[s] != kFeaStoreySound)
            numbers.push_back(floors[s].GetIndex() + 1);
    return numbers;
}

int ReportFeaStoreys(const std::vector<qtFloor>& floors, const std::vector<char>& damaged,
                     const std::vector<std::vector<char>>& fea) {
    int anyByFea = 0;
    for (size_t s = 0; s < floors.size(); ++s) {
        if (damaged[s]) {
            ReportStoreyFeaDamaged(floors[s], static_cast<FeaStoreyFault>(damaged[s]));
        } else {
            ReportWallsWithoutFea(floors[s], fea[s]);
            anyByFea = 1;
        }
    }
    return anyByFea;
}

std::vector<char> StoreysWithDamagedFea(std::vector<qtFloor>& floors, const std::vector<qtFeaFrame>& frames,
                                        const FeaRunLog& log, RUVFeaResult& result, int (*modelKey)(const qtFeaFrame&)) {
    std::vector<char> damaged(floors.size(), kFeaStoreySound);
    if (!log.Damaged() && log.UnsolvedModels().empty())
        return damaged;
    for (const qtFeaFrame& frame : frames) {
        qtFloor* storey = nullptr;
        for (qtFloor& f : floors)
            if (f.GetIndex() == frame.m_nFloor)
                storey = &f;
        if (!storey || frame.m_nValid == 0)
            continue;
        const int key = modelKey(frame);
        bool bad = log.DamagedModels().count(key) != 0;
        // A refused line that names no model may be the model line of this
        // frame's own model: a frame whose model answers nothing then counts.
        double k = 0.0;
        if (!bad && log.DamagedUnnamed())
            bad = !result.GetModelStiffness(key, &k);
        char& fault = damaged[static_cast<size_t>(storey - floors.data())];
        if (bad)
            fault = kFeaStoreyRefusedLine;
        else if (fault == kFeaStoreySound && log.UnsolvedModels().count(key))
            fault = kFeaStoreyUnsolved;
    }
    return damaged;
}

void RunWallMesher(const wchar_t* inputFile, const wchar_t* outputFile) {
    std::wstring in(inputFile ? inputFile : L""), out(outputFile ? outputFile : L"");
    const qtGlobalData* g = qtGlobalData::Global();
    halvicjlqwgzcx(g ? g->GetMeshLen() : 0.0, in.data(), out.data());
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_DATA) {
        // The input refused, not the result lost: the input is named.
        const size_t cut = in.find_last_of(L"\\/");
        CommandFunc::RefPrint((L"网格划分数据" + (cut == std::wstring::npos ? in : in.substr(cut + 1)) +
                               L"不完整或格式不符，网格划分程序未能读入。")
                                  .c_str(),
                              1);
        SetLastError(error);
        return;
    }
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL)
        return;
    if (GetFileAttributesW(out.c_str()) != INVALID_FILE_ATTRIBUTES)
        return;
    const size_t slash = out.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? out : out.substr(slash + 1);
    CommandFunc::RefPrint((L"磁盘空间不足，网格划分结果文件" + name + L"未能写出，墙刚度未能计算。").c_str(), 1);
    throw CFileException(CFileException::diskFull, static_cast<LONG>(error), out.c_str());
}

double FormulaStiffnessOfFeaUnits(const qtFloor& storey, const qtSmallWall& wall) {
    // The finite-element values are E t / (rho^3 + 3 rho) in kN/m with the
    // modulus of the wall's material as the model file gives it; the
    // formula's t / (rho^3 + 3 rho) (t in m) takes the same modulus, or the
    // walls of one storey would share its shear in two different units.
    qtMaterial m;
    m.m_nKind = wall.GetMatType();
    m.m_dM = wall.GetMatGradeM();
    m.m_dMU = wall.GetMatGradeMu();
    const int tower = wall.GetTowerID();
    const int flag = storey.BHaveTowerID(tower) ? storey.GetNotMixMor(tower) : 0;
    KiveltFun::CalcMatPara(flag, m.m_nKind, m);
    const double k = wall.GetStiffWithoutE() * m.m_dE * KiveltFun::kUnitK1;
    return std::isfinite(k) && k > 0.0 ? k : 0.0;
}

void CollectValidFeaFrames(std::vector<qtFloor>& floors, std::vector<qtFeaFrame>& frames, bool stepEach) {
    for (qtFloor& f : floors) {
        std::vector<qtFeaFrame> mine;
        qtFloor::BuildFeaFrames(&f, mine);
        for (qtFeaFrame& fr : mine)
            if (fr.m_nValid != 0)
                frames.push_back(fr);
        if (stepEach)
            qtProcShow::Step(nullptr);
    }
}

void PrepareFeaReadBack(qtFloor& storey, std::vector<char>& fea) {
    std::vector<qtSmallWall>& walls = *storey.GetSmallWallVector();
    for (qtSmallWall& s : walls) s.SetStiffness(FormulaStiffnessOfFeaUnits(storey, s));
    fea.assign(walls.size(), 0);
}

void ReadBackFeaFrame(RUVFeaResult& result, const qtFeaFrame& frame, qtFloor& storey, int modelKey, int memberBase,
                      std::vector<char>& fea) {
    double k = 0.0;
    if (!result.GetModelStiffness(modelKey, &k) || !std::isfinite(k) || !(k > 0.0))
        return;
    // Each column takes its own force under the unit drift. What the
    // columns take is not the walls' to share: the walls share the rest of
    // the frame's stiffness, so that walls and columns add up to the
    // model's base shear, each counted once.
    std::vector<int> owners;
    const std::vector<qtCol*>& cols = frame.GetMembers(owners);
    std::vector<double> colShare(cols.size(), -1.0);
    double columnSum = 0.0;
    for (size_t j = 0; j < cols.size(); ++j) {
        double v = 0.0;
        if (result.GetColumnShare(memberBase + 1 + static_cast<int>(j), &v) && std::isfinite(v)) {
            colShare[j] = v;
            columnSum += v;
        }
    }
    std::vector<int> ids;
    frame.GetSWallIDs(ids);
    if (!frame.m_vBigWalls.empty() && !ids.empty()) {
        // The walls' shares are measured at each part's own section, and
        // those sections are not one cut through the frame: they are scaled
        // to the walls' part of the stiffness.
        const double wallsK = k * std::max(0.0, 1.0 - columnSum);
        std::vector<double> share(ids.size(), 0.0);
        double sum = 0.0;
        for (size_t i = 0; i < ids.size(); ++i)
            if (result.GetWallShare(memberBase + 1 + ids[i], &share[i]) && std::isfinite(share[i]))
                sum += share[i];
            else
                share[i] = -1.0;  // not found
        for (size_t i = 0; sum > kMinShareSum && i < ids.size(); ++i) {
            // The frame's stiffness is all in the walls that have a share:
            // a wall of the frame without one (a slender pier the strip
            // joined to its opening) takes none of it, or its formula
            // stiffness would count a second time beside its neighbours'.
            storey.SetSWallStiff(ids[i], share[i] < 0.0 ? 0.0 : wallsK / sum * share[i]);
            if (ids[i] >= 0 && static_cast<size_t>(ids[i]) < fea.size())
                fea[static_cast<size_t>(ids[i])] = 1;
        }
    }
    for (size_t j = 0; j < cols.size(); ++j) {
        if (colShare[j] < 0.0)
            continue;
        const double v = colShare[j] * k;
        qtSmallWall* owner = owners[j] >= 0 ? storey.GetSmallWall(owners[j]) : nullptr;
        if (owner) {
            owner->SetStiffness(owner->GetStiffness() + v);
        } else {
            // It works along the frame at its joint: on a curved line by
            // the arc's tangent there, not by the frame's mean direction.
            // The storey counts it once for all the frames that meet it
            // (qtFloor::CalcFloorStiffAfterModelFea).
            const qtNode* node = cols[j] ? cols[j]->GetNode() : nullptr;
            const int at = node ? KiveltFun::GetJointIndex(frame.m_vJoints, node->GetGoxJoint()) : -1;
            storey.NoteFeaFrameColumn(cols[j], frame.DirectionAt(at), v);
        }
    }
}

int ReportWallsWithoutFea(const qtFloor& storey, const std::vector<char>& fea) {
    // A pier more than four times as high as it is long joins the opening
    // beside it in the mesh strip, so it has no value of its own by design
    // (its formula stiffness is a twentieth of the squat pier's): it is not
    // counted as left out.
    int n = 0;
    for (size_t i = 0; i < fea.size(); ++i) {
        if (fea[i])
            continue;
        const qtSmallWall* w = const_cast<qtFloor&>(storey).GetSmallWall(static_cast<int>(i));
        if (w && w->GetGKRatio() > qtSmallWall::kSlenderRatio)
            continue;
        ++n;
    }
    if (n > 0) {
        CString text;
        text.Format(L"第%d层有%d片墙未得到有限元刚度，按公式计算。", storey.GetIndex() + 1, n);
        CommandFunc::RefPrint(text, 1);
    }
    return n;
}

// ---------------------------------------------------------------- the whole-model run

int qtGlobalData::CalcWallStiffnessOfFloorByFea() {
    for (qtFloor& f : m_vFloors) f.ResetStiff();
    if (m_project.IsCalcWallStiffByFinite() != kStiffByFinite)
        return 0;
    // The strengthening's stiffness factors go into the model's walls.
    for (qtFloor& f : m_vFloors) f.CalcJGEtak();

    const CString folder = m_project.GetProjectPath();
    const CString meshIn = folder + L"ruvQTMesh.dat";
    const CString meshOut = folder + L"ruvQTMeshResult.dat";
    const CString modelFile = folder + L"ruvFiniteQT.txt";
    int counter = 1;
    double wallHeight = 0.0;

    // The frames of every storey, the invalid ones left out, numbered.
    std::vector<qtFeaFrame> frames;
    qtProcShow::StartSection(GetFloorNum() + 1, L"处理各层大片墙数据", 1, nullptr, 0);
    CollectValidFeaFrames(m_vFloors, frames, true);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].SetID(static_cast<int>(i));
        frames[i].m_nModelBase = (static_cast<int>(i) + 1) * kFeaModelBaseStep;
    }
    qtProcShow::End(nullptr);

    // The strips of all frames in one mesher input.
    qtProcShow::StartSection(4 * static_cast<int>(frames.size()), L"生成大片墙网格划分数据", 1, nullptr, 0);
    std::vector<qtMeshRegion> regions(frames.size());
    std::uint64_t segTotal = 0, lineTotal = 0, nodeTotal = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        qtMeshRegion& region = regions[i];
        region.m_pFrame = &frames[i];
        qtProcShow::Step(nullptr);
        qtFloor* storey = StoreyOfFrame(m_vFloors, frames[i]);
        goxModelFloor* host = frames[i].m_pModelFloor ? frames[i].m_pModelFloor
                                                     : (storey ? storey->GetGoxModelFloor() : nullptr);
        if (BuildFrameMeshSegs(host, &frames[i], 0.0, counter, wallHeight, region.m_vecSeg, region.m_outline)) {
            frames[i].m_dHeight = wallHeight;
            region.m_nFirstSeg = segTotal;
            region.m_nFirstLine = lineTotal;
            region.m_nFirstNode = nodeTotal;
            const std::uint64_t s = region.m_vecSeg.size();
            segTotal += s;
            lineTotal += 3 * s + 1;
            nodeTotal += 2 * s + 2;
        } else {
            region.m_vecSeg.clear();
            region.m_outline.RemoveAll();
        }
    }
    if (segTotal < 1 || lineTotal <= 3 || nodeTotal <= 3 || regions.empty()) {
        ReportFeaFailure(L"没有可划分网格的墙");
        return 0;
    }
    if (segTotal > INT32_MAX || lineTotal > INT32_MAX || nodeTotal > INT32_MAX) {
        ReportFeaFailure(L"网格划分数据过大");
        return 0;
    }
    // The answers of an earlier run must not be taken for this one's. A
    // name that stays taken (a folder, a read-only file) takes no file of
    // this run either: refused before anything is meshed.
    if (!ClearScratchFile(meshOut, L"不能写出网格划分结果文件ruvQTMeshResult.dat") ||
        !ClearScratchFile(modelFile, L"不能创建有限元计算数据ruvFiniteQT.txt"))
        return 0;
    DeleteFileW((folder + L"SFEA-RESULT.DAT").GetString());
    SetLastError(ERROR_SUCCESS);
    if (!WriteRegionsMeshFile(meshIn, regions, frames, static_cast<int>(segTotal), static_cast<int>(lineTotal),
                              static_cast<int>(nodeTotal))) {
        ReportFeaFileRefusal(L"不能写出网格划分数据ruvQTMesh.dat", meshIn, GetLastError());
        return 0;
    }
    qtProcShow::End(nullptr);

    qtProcShow::StartSection(2, L"进行网格划分", 1, nullptr, 0);
    RunWallMesher(meshIn.GetString(), meshOut.GetString());
    qtProcShow::End(nullptr);

    // The mesh, dealt over the regions as it is read: the frames' models are
    // written in batches as their meshes come in, and the meshes are dropped
    // then, so that no more than a batch of frames' meshes is held. A missing, refused
    // or miscounted result stops the run (a refusal found after models were
    // written takes the model file away again).
    if (GetFileAttributesW(meshOut.GetString()) == INVALID_FILE_ATTRIBUTES) {
        ReportFeaFailure(L"网格划分未给出结果文件ruvQTMeshResult.dat");
        return 0;
    }
    {
        FeaModelWriter writer(regions, modelFile);
        WallMeshReadError meshError;
        const int read = ReadWallMeshFileEach(
            meshOut, static_cast<std::size_t>(segTotal), &meshError,
            [&](std::size_t count) { writer.Start(count, static_cast<std::size_t>(segTotal)); },
            [&](std::size_t, qtWallMesh& mesh) { writer.Take(mesh); });
        if (!read) {
            writer.Discard();
            ReportFeaFailure(WallMeshRefusal(L"ruvQTMeshResult.dat", meshError));
            return 0;
        }
        if (!writer.CountMatched()) {
            writer.Discard();
            ReportFeaFailure(L"网格划分结果的墙数与输入不符");
            return 0;
        }
        if (!writer.Opened()) {
            ReportFeaFileRefusal(L"不能创建有限元计算数据ruvFiniteQT.txt", modelFile, writer.OpenError());
            return 0;
        }
        writer.Finish();
    }

    // The solve.
    FeaLibrary library;
    if (!library.Open())
        return 0;
    RUVFeaInterface* iface = library.Interface();
    iface->SetModelFile(modelFile.GetString());
    FeaRunLog log(L"ruvFiniteQT.txt");
    const int solved = iface->Run(nullptr, &FeaRunLog::Callback);
    if (solved < 0) {
        CString text;
        text.Format(L"有限元计算失败（返回%d）", solved);
        ReportFeaFailure(text);
        return 0;
    }
    const int state = iface->GetSolveState(0);
    qtProcShow::StartSection(static_cast<int>(frames.size()) + 1, L"读取有限元计算结果", 1, nullptr, 0);
    if (state < 1) {
        CString text;
        text.Format(L"有限元计算未得到结果（求解状态%d）", state);
        ReportFeaFailure(text);
        return 0;
    }
    ResultHold result{iface->CreateResult(0, 0)};
    if (!result.r) {
        ReportFeaFailure(L"有限元计算结果不可读取");
        return 0;
    }

    // Read back: walls the run leaves without a value keep the formula. A
    // storey with a refused line in one of its models, or a model the
    // library could not solve, takes the formula for all its walls: the
    // rest of its frames were solved, but a storey shares its shear by
    // relative stiffness, and half of it by another model than the one
    // written (or by the formula) is no finite-element result.
    const std::vector<char> damaged =
        StoreysWithDamagedFea(m_vFloors, frames, log, *result.r, [](const qtFeaFrame& f) { return f.m_nModelBase; });
    std::vector<std::vector<char>> fea(m_vFloors.size());
    for (size_t s = 0; s < m_vFloors.size(); ++s) PrepareFeaReadBack(m_vFloors[s], fea[s]);
    for (qtFeaFrame& frame : frames) {
        qtProcShow::Step(nullptr);
        qtFloor* storey = StoreyOfFrame(m_vFloors, frame);
        if (frame.m_nValid == 0 || !storey)
            continue;
        const size_t s = static_cast<size_t>(storey - m_vFloors.data());
        if (!damaged[s])
            ReadBackFeaFrame(*result.r, frame, *storey, frame.m_nModelBase, frame.m_nModelBase, fea[s]);
    }
    const bool anyByFea = ReportFeaStoreys(m_vFloors, damaged, fea) != 0;
    m_vStoreysByFormula = StoreysByFormula(m_vFloors, damaged);
    qtProcShow::End(nullptr);
    // Every storey refused: the building is by formula, in its own units.
    return anyByFea ? 1 : 0;
}
