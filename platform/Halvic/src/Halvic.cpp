// The mesher's entry point: read the input, mesh every panel, write the
// result beside its final name and move it into place only when whole, so a
// failed run leaves no result file (an older one is removed first).
#include <Halvic.h>
#include <Halvic/standin.h>
#include <win/standin.h>

#include "Mesher.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

thread_local std::string g_lastError;
std::function<void(const fs::path&)> g_afterResult;

// The whole input in one read of its size.
bool ReadAll(const fs::path& path, std::string& text) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in)
        return false;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        return false;
    text.resize(static_cast<std::size_t>(size));
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    // A file that grew meanwhile is read to its end.
    char more[4096];
    for (std::size_t got; (got = std::fread(more, 1, sizeof more, in.get())) > 0;)
        text.append(more, got);
    return !std::ferror(in.get());
}

// The result text is written in pieces of about this many bytes.
constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

// One panel's mesh as the batch leaves it: the mesher's failure, its
// element count and its record's text, or what the meshing threw.
struct PanelRecord {
    std::string error;
    std::size_t elements = 0;
    std::string text;
    std::exception_ptr failure;
};

// Panels meshed side by side per batch.
constexpr std::size_t kBatch = 512;

// Meshes panels [first, first + count) and forms their records, on as many
// threads as the machine has cores (contiguous shares, the calling thread
// one of them).
void MeshBatch(const halvic::StructuredMesher& mesher, const std::vector<halvic::Panel>& panels, std::size_t first,
               std::size_t count, std::vector<PanelRecord>& batch) {
    batch.resize(count);
    auto work = [&](std::size_t from, std::size_t to) {
        halvic::PanelMesh mesh;
        for (std::size_t k = from; k < to; ++k) {
            PanelRecord& r = batch[k];
            r.error.clear();
            r.text.clear();
            r.elements = 0;
            r.failure = nullptr;
            try {
                r.error = mesher.Mesh(first + k, mesh);
                r.elements = mesh.elements.size();
                if (r.error.empty())
                    halvic::AppendMeshRecord(panels[first + k].wallNo, mesh, r.text);
            } catch (...) {
                r.failure = std::current_exception();
            }
        }
    };
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), (count + 15) / 16);
    std::vector<std::thread> helpers;
    const std::size_t share = (count + threads - 1) / std::max<std::size_t>(threads, 1);
    std::size_t from = share;
    try {
        for (; from < count; from += share) helpers.emplace_back(work, from, std::min(count, from + share));
    } catch (const std::system_error&) {
        // Fewer threads than asked: the calling thread meshes the rest.
    }
    work(0, std::min(count, share));
    for (std::thread& t : helpers) t.join();
    if (from < count)
        work(from, count);
}

// Why the run failed, empty when it wrote the result; writeError is the
// errno of a failed write of the result file; badInput is set when the input
// was read but refused (malformed, or panels that cannot be built).
std::string Run(double meshLength, const fs::path& inPath, const fs::path& outPath, const fs::path& partPath,
                int& writeError, bool& badInput) {
    std::string text;
    if (!ReadAll(inPath, text))
        return "cannot read the input file";
    halvic::MeshInput input;
    if (auto e = halvic::ParseMeshInput(text, input); !e.empty()) {
        badInput = true;
        return e;
    }
    std::vector<halvic::Panel> panels;
    if (auto e = halvic::BuildPanels(input, panels); !e.empty()) {
        badInput = true;
        return e;
    }
    halvic::StructuredMesher mesher;
    if (auto e = mesher.Prepare(panels, meshLength); !e.empty())
        return e;

    // Checked to the last byte and the close: a disk that fills up while the
    // result is written leaves no result, and the thread's last error says so.
    win::CheckedFile out;
    if (!out.Open(partPath)) {
        writeError = out.Error();
        return "cannot create the result file: " + out.Why();
    }
    std::string chunk = std::to_string(panels.size()) + "\r\n";
    chunk.reserve(2 * kWriteChunk);
    std::string error;
    double cells = 0.0;
    // The panels are meshed and their records formed side by side, a batch
    // at a time, and then taken in panel order: the cell count, the first
    // failure and the text are those of one panel after another.
    std::vector<PanelRecord> batch;
    for (std::size_t first = 0; first < panels.size() && error.empty(); first += kBatch) {
        const std::size_t count = std::min(kBatch, panels.size() - first);
        MeshBatch(mesher, panels, first, count, batch);
        for (std::size_t k = 0; k < count && error.empty(); ++k) {
            PanelRecord& r = batch[k];
            if (r.failure)
                std::rethrow_exception(r.failure);
            error = r.error;
            cells += static_cast<double>(r.elements);
            if (error.empty() && cells > halvic::kMaxCells)
                error = "the walls need too many elements for the mesh length";
            if (error.empty())
                chunk += r.text;
            const std::size_t i = first + k;
            if (error.empty() && (chunk.size() >= kWriteChunk || i + 1 == panels.size())) {
                if (!out.Write(chunk))
                    error = "cannot write the result file: " + out.Why();
                chunk.clear();
            }
        }
    }
    if (error.empty() && !out.Finish())
        error = "cannot write the result file: " + out.Why();
    if (out.Error() != 0)
        writeError = out.Error();
    std::error_code ec;
    if (error.empty()) {
        fs::rename(partPath, outPath, ec);
        if (ec)
            error = "cannot put the result file in place";
    }
    if (!error.empty())
        fs::remove(partPath, ec);
    return error;
}

}  // namespace

void halvicjlqwgzcx(double meshLength, wchar_t* in, wchar_t* out) {
    g_lastError.clear();
    if (in == nullptr || out == nullptr) {
        g_lastError = "no file name";
        return;
    }
    const fs::path outPath = win::ToFsPath(out);
    fs::path partPath = outPath;
    partPath += ".part";
    std::error_code ec;
    fs::remove(outPath, ec);
    int writeError = 0;
    bool badInput = false;
    try {
        g_lastError = Run(meshLength, win::ToFsPath(in), outPath, partPath, writeError, badInput);
    } catch (const std::exception& e) {
        g_lastError = std::string("mesher failed: ") + e.what();
        fs::remove(partPath, ec);
        fs::remove(outPath, ec);
    }
    // As a Windows function does: the caller learns from the last error why
    // no result came (ERROR_DISK_FULL for a disk that filled up,
    // ERROR_INVALID_DATA for an input it refused).
    if (!g_lastError.empty())
        SetLastError(writeError != 0 ? win::ErrorFromErrno(writeError) : badInput ? ERROR_INVALID_DATA : ERROR_GEN_FAILURE);
    else
        SetLastError(ERROR_SUCCESS);
    if (g_lastError.empty() && g_afterResult)
        g_afterResult(outPath);
}

void halvicSetAfterResult(std::function<void(const fs::path&)> edit) { g_afterResult = std::move(edit); }

std::string halvicLastError() { return g_lastError; }
