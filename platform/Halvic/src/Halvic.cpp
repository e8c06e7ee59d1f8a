// The mesher's entry point: read the input, mesh every panel, write the
// result beside its final name and move it into place only when whole, so a
// failed run leaves no result file (an older one is removed first).
#include <Halvic.h>
#include <Halvic/standin.h>
#include <win/standin.h>

#include "Mesher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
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

// Why the run failed, empty when it wrote the result; writeError is the
// errno of a failed write of the result file.
std::string Run(double meshLength, const fs::path& inPath, const fs::path& outPath, const fs::path& partPath,
                int& writeError) {
    std::string text;
    if (!ReadAll(inPath, text))
        return "cannot read the input file";
    halvic::MeshInput input;
    if (auto e = halvic::ParseMeshInput(text, input); !e.empty())
        return e;
    std::vector<halvic::Panel> panels;
    if (auto e = halvic::BuildPanels(input, panels); !e.empty())
        return e;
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
    halvic::PanelMesh mesh;
    std::string error;
    double cells = 0.0;
    for (std::size_t i = 0; i < panels.size() && error.empty(); ++i) {
        error = mesher.Mesh(i, mesh);
        cells += static_cast<double>(mesh.elements.size());
        if (error.empty() && cells > halvic::kMaxCells)
            error = "the walls need too many elements for the mesh length";
        if (error.empty())
            halvic::AppendMeshRecord(panels[i].wallNo, mesh, chunk);
        if (error.empty() && (chunk.size() >= kWriteChunk || i + 1 == panels.size())) {
            if (!out.Write(chunk))
                error = "cannot write the result file: " + out.Why();
            chunk.clear();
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
    try {
        g_lastError = Run(meshLength, win::ToFsPath(in), outPath, partPath, writeError);
    } catch (const std::exception& e) {
        g_lastError = std::string("mesher failed: ") + e.what();
        fs::remove(partPath, ec);
        fs::remove(outPath, ec);
    }
    // As a Windows function does: the caller learns from the last error why
    // no result came (ERROR_DISK_FULL for a disk that filled up).
    if (!g_lastError.empty())
        SetLastError(writeError != 0 ? win::ErrorFromErrno(writeError) : ERROR_GEN_FAILURE);
    else
        SetLastError(ERROR_SUCCESS);
    if (g_lastError.empty() && g_afterResult)
        g_afterResult(outPath);
}

void halvicSetAfterResult(std::function<void(const fs::path&)> edit) { g_afterResult = std::move(edit); }

std::string halvicLastError() { return g_lastError; }
