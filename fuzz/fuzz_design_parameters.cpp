// Arbitrary bytes read as the project's "design-parameters.json". The store
// either refuses the file (with a message naming it, the store left at its
// defaults) or holds values that are all within their parameters' ranges and
// that save and read back to the same values.
#include <ruvSPara.h>
#include <ruvSPara/standin.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

testsupport::TempDir* g_dir = nullptr;

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_design_parameters: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The parameter file of each example, as the host saves it after opening the
// example's building model: the seeds of the corpus.
int WriteSeeds(const char* folder) {
    const std::filesystem::path out = std::filesystem::absolute(folder);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    testsupport::TempDir dir;
    // The defaults alone, and with a few values of every kind set.
    const struct Seed {
        const char* name;
        ruvspara::Values values;
    } seeds[] = {
        {"defaults.json", {}},
        {"intensity-8.json",
         {{302, 30204},
          {313, 0.16f},
          {804, 19.0f},
          {213, std::vector<int>{4, 3, 6, 0}},
          {214, std::vector<float>{12.0f, 1.0f, 0.8f, -0.5f, -0.7f, 1.0f, 0.8f, -0.5f, -0.7f, 0, 0, 0, 0}},
          {1119, std::vector<float>{9.0f, 1.0f, 1.0f, 6.0f, 1.0f, 1.0f, 7.5f, 10.0f, 20.0f, 0.0f}},
          {1808, std::vector<float>{4.0f, 1.0f, 1.0f, 0.9f, 0.8f}}}},
    };
    for (const Seed& seed : seeds) {
        std::filesystem::remove(dir / "seed.json", ec);
        std::string error;
        if (!ruvspara::Open(dir / "seed.json", seed.values, &error)) {
            std::fprintf(stderr, "seed %s: %s\n", seed.name, error.c_str());
            return 1;
        }
        if (ruvSParaSave() != 1)
            return 1;
        std::filesystem::copy_file(dir / "seed.json", out / seed.name,
                                   std::filesystem::copy_options::overwrite_existing);
        std::printf("seed: %s\n", seed.name);
    }
    ruvspara::Close();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(WriteSeeds(seeds));
    g_dir = new testsupport::TempDir;
    ruvspara::SetMessageHook([](const std::string&) {});
    std::atexit([] { delete g_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = *g_dir / ruvspara::kParameterFileName;
    testsupport::WriteBytes(file, std::vector<unsigned char>(data, data + size));
    ruvspara::Close();
    std::string error;
    if (!ruvspara::Open(file, {}, &error)) {
        // Refused: said, naming the file, and nothing of it taken.
        if (error.empty() || error.find(ruvspara::kParameterFileName) == std::string::npos)
            Fail("a refusal without a message naming the file", error);
        if (ruvspara::Snapshot() != ruvspara::Defaults())
            Fail("a refused file changed the store", error);
        return 0;
    }
    const ruvspara::Values read = ruvspara::Snapshot();
    for (const auto& [no, value] : read) {
        const std::string message = ruvspara::CheckRange(no, value);
        if (!message.empty())
            Fail("a value outside its range was taken", message);
    }
    // What was taken saves and reads back to the same values.
    std::filesystem::remove(file);
    if (ruvSParaSave() != 1)
        Fail("the save failed", ruvspara::LastError());
    ruvspara::Close();
    if (!ruvspara::Open(file, {}, &error))
        Fail("the saved file does not read back", error);
    if (ruvspara::Snapshot() != read)
        Fail("the saved file reads back to other values", file.string());
    if (ruvSParaReload() != 1 || ruvspara::Snapshot() != read)
        Fail("a reload of the saved file changed the values", ruvspara::LastError());
    ruvspara::Close();
    return 0;
}
