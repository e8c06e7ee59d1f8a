// The PDF writer, loaded the first time a PDF is written (Paper.h,
// PdfWriter): a process that writes none never loads cairo.

#include "Paper.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace cmdmng::detail {
namespace {

struct Loaded {
    const PdfWriter* writer = nullptr;
    std::string why;  // when it could not be loaded
};

std::once_flag g_once;
Loaded g_loaded;
std::atomic<const PdfWriter*> g_writer{nullptr};  // once loaded

// The module beside this library's own file.
fs::path ModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&WritePdfFile), &info) == 0 || !info.dli_fname)
        return kPdfWriterModule;
    return fs::path(info.dli_fname).parent_path() / kPdfWriterModule;
}

const Loaded& Load()
{
    std::call_once(g_once, [] {
        const fs::path path = ModulePath();
        // Kept for the life of the process: the writer registers the release
        // of cairo's caches at exit.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            g_loaded.why = why ? why : "cannot load " + path.string();
        } else if (auto entry = reinterpret_cast<const PdfWriter* (*)()>(dlsym(handle, kPdfWriterEntry))) {
            g_loaded.writer = entry();
            g_writer.store(g_loaded.writer, std::memory_order_release);
        } else {
            g_loaded.why = path.string() + " has no " + kPdfWriterEntry;
        }
    });
    return g_loaded;
}

}  // namespace

bool WritePdfFile(const fs::path& file, std::string* error)
{
    const Loaded& pdf = Load();
    if (pdf.writer)
        return pdf.writer->writeFile(file, error);
    if (error)
        *error = "cannot write " + file.string() + ": the PDF writer cannot be loaded (" + pdf.why + ")";
    return false;
}

int PdfBegin(const fs::path& file)
{
    const Loaded& pdf = Load();
    return pdf.writer ? pdf.writer->begin(file) : -1;
}

namespace {
// A page call of the document: -1 without the writer.
int PageCall(int (*PdfWriter::*call)())
{
    const Loaded& pdf = Load();
    return pdf.writer ? (pdf.writer->*call)() : -1;
}
}  // namespace

int PdfBeginPage() { return PageCall(&PdfWriter::beginPage); }
int PdfRender() { return PageCall(&PdfWriter::render); }
int PdfEndPage() { return PageCall(&PdfWriter::endPage); }
int PdfEnd() { return PageCall(&PdfWriter::end); }

void PdfAbandon()
{
    // Before the writer is loaded no document can be open: it is not loaded
    // for this.
    if (const PdfWriter* writer = g_writer.load(std::memory_order_acquire))
        writer->abandon();
}

}  // namespace cmdmng::detail
