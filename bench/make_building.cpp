// Writes the synthetic building of the benchmarks (30 storeys on one
// standard storey of the given number of wall segments, or with
// "misaligned" on that plan and on the plan with its joints moved by up to
// 300 mm in turn) as the model file of a project folder, for timing the
// whole host program on it:
//   make_building SEGMENTS FOLDER [misaligned]
//   ruvhost FOLDER CalcAll

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "synthetic_building.h"

int main(int argc, char** argv) {
    const bool misaligned = argc == 4 && std::string(argv[3]) == "misaligned";
    if (argc != 3 && !misaligned) {
        std::fprintf(stderr, "usage: %s SEGMENTS FOLDER [misaligned]\n", argv[0]);
        return 2;
    }
    const int segments = std::atoi(argv[1]);
    if (segments < 4) {
        std::fprintf(stderr, "SEGMENTS must be at least 4\n");
        return 2;
    }
    const std::filesystem::path folder(argv[2]);
    std::filesystem::create_directories(folder);
    GoxData::ModelDocument doc = benchbuilding::Document(segments, misaligned);
    std::string error;
    if (!GoxData::CheckModel(doc, "make_building", error) ||
        !GoxData::WriteModelFile(doc, folder / GoxData::kModelFileName, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
