// Arbitrary bytes read as the building model file "building.json" through
// the reader and the model check. A file is either refused with a message
// that names it, or gives a model that is a plain project (its name a file
// name of the folder, member IDs positive, a masonry wall, storeys one on
// another) and that writes and reads back to the same text; the text read
// storey by storey gives what it gives read whole; nothing crashes.
#include <GoxData/standin.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

testsupport::TempDir* g_dir = nullptr;

// One storey of four brick walls round a room, with a window, a tie column
// and a beam: a seed small enough for many runs a second.
const char* const kSmallModel = R"({
  "format": "masonry-building-model", "version": 1, "name": "small",
  "columnSections": [{"shape": "rect", "b": 240, "h": 240}],
  "standardStoreys": [{
    "joints": [[0, 0], [6000, 0], [6000, 4500], [0, 4500]],
    "grids": [[0, 1], [1, 2], [2, 3], [3, 0]],
    "walls": [
      {"grid": 0, "thickness": 240, "id": 3, "opening": {"offset": 2000, "width": 1500, "height": 1500, "sill": 900}},
      {"grid": 1, "thickness": 240}, {"grid": 2, "thickness": 240, "material": "block"}, {"grid": 3, "thickness": 240}],
    "columns": [{"joint": 0, "section": 0, "constructional": true}],
    "beams": [{"grid": 1, "b": 250, "h": 500}],
    "rooms": [{"joints": [0, 1, 2, 3], "dead": 5.0, "live": 2.0}]
  }],
  "storeys": [{"standard": 0, "height": 3000, "bottom": -500}, {"standard": 0, "height": 2900}]
}
)";

// The three examples' model files and a small model: the seeds of the
// corpus.
int WriteSeeds(const char* folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream(fs::path(folder) / "small.json", std::ios::binary) << kSmallModel;
    for (const char* name : {"brick-residence", "two-towers", "bottom-frame"}) {
        fs::copy_file(fs::path(MASONRY_SOURCE_DIR) / "examples" / name / "building.json",
                      fs::path(folder) / (std::string(name) + ".json"), fs::copy_options::overwrite_existing, ec);
        if (ec)
            return 1;
    }
    return 0;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool PlainName(const std::wstring& name) {
    if (name.empty())
        return true;  // the folder's name is taken
    if (name.front() == L'.' || name.find(L"..") != std::wstring::npos)
        return false;
    for (wchar_t c : name)
        if (c < 0x20 || c == 0x7F || c == L'/' || c == L'\\')
            return false;
    return true;
}

bool IsMasonry(int material) { return material == 1 || material == 2 || material == 3 || material == 17; }

void CheckModel(const GoxData::ModelDocument& doc) {
    Check(PlainName(doc.name));
    for (const auto& s : doc.standardStoreys) {
        for (const auto& w : s.walls)
            Check(w.id > 0 && w.thickness >= 1.0);
        for (const auto& c : s.columns)
            Check(c.id > 0);
        for (const auto& b : s.beams)
            Check(b.id > 0);
    }
    bool masonry = false;
    double top = 0.0;
    for (size_t i = 0; i < doc.storeys.size(); ++i) {
        const auto& st = doc.storeys[i];
        Check(st.bottom.has_value() && st.height >= 1.0);
        if (i > 0)
            Check(*st.bottom >= top - 1.0);
        top = *st.bottom + st.height;
        for (const auto& w : doc.standardStoreys[static_cast<size_t>(st.standard)].walls)
            masonry = masonry || IsMasonry(w.material);
    }
    Check(masonry);
}

// The text with its list of standard storeys named with an escape ("S" as
// \u0053), which the reader parses whole instead of storey by storey; empty
// unless the text names the list once, as a key.
std::string NamedWithEscape(const std::string& text) {
    const std::string key = "\"standardStoreys\"";
    const size_t at = text.find(key);
    if (at == std::string::npos || text.find(key, at + 1) != std::string::npos)
        return {};
    const size_t colon = text.find_first_not_of(" \t\r\n", at + key.size());
    if (colon == std::string::npos || text[colon] != ':')
        return {};
    return std::string(text).replace(at, key.size(), "\"standard\\u0053toreys\"");
}

// Read storey by storey or whole, the text gives the same model or the same
// refusal (a syntax error's column aside, which the escape moves).
void CheckReadWhole(const std::string& text, bool ok, const std::string& error, const GoxData::ModelDocument& doc) {
    const std::string whole = NamedWithEscape(text);
    if (whole.empty())
        return;
    GoxData::ModelDocument wholeDoc;
    std::string wholeError;
    const bool wholeOk = GoxData::ParseModelText(whole, "building.json", wholeDoc, wholeError);
    Check(wholeOk == ok);
    if (ok)
        Check(GoxData::WriteModelText(wholeDoc) == GoxData::WriteModelText(doc));
    else if (error.find("column") == std::string::npos)
        Check(wholeError == error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(WriteSeeds(seeds));
    g_dir = new testsupport::TempDir;
    std::atexit([] { delete g_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        const std::string text(reinterpret_cast<const char*>(data), size);
        GoxData::ModelDocument doc;
        std::string error;
        const bool ok = GoxData::ParseModelText(text, "building.json", doc, error);
        CheckReadWhole(text, ok, error, doc);
    }
    const fs::path file = *g_dir / "building.json";
    testsupport::WriteBytes(file, std::vector<unsigned char>(data, data + size));
    GoxData::ModelDocument doc;
    std::string error;
    if (!GoxData::ReadModelFile(file, doc, error)) {
        // Refused with a message naming the file.
        Check(!error.empty() && error.rfind(file.string(), 0) == 0);
        return 0;
    }
    CheckModel(doc);
    // What was read writes and reads back to the same text.
    const std::string text = GoxData::WriteModelText(doc);
    const fs::path again = *g_dir / "again.json";
    Check(GoxData::WriteModelFile(doc, again, error));
    GoxData::ModelDocument back;
    Check(GoxData::ReadModelFile(again, back, error));
    Check(GoxData::WriteModelText(back) == text);
    return 0;
}
