// Writes the synthetic building of the benchmarks (30 storeys on one
// standard storey of the given number of wall segments) as the model file of
// a project folder, for timing the whole host program on it:
//   make_building SEGMENTS FOLDER
//   ruvhost FOLDER CalcAll

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "synthetic_building.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEGMENTS FOLDER\n", argv[0]);
        return 2;
    }
    const int segments = std::atoi(argv[1]);
    if (segments < 4) {
        std::fprintf(stderr, "SEGMENTS must be at least 4\n");
        return 2;
    }
    const std::filesystem::path folder(argv[2]);
    std::filesystem::create_directories(folder);
    GoxData::ModelDocument doc = benchbuilding::Document(segments);
    std::string error;
    if (!GoxData::CheckModel(doc, "make_building", error) ||
        !GoxData::WriteModelFile(doc, folder / GoxData::kModelFileName, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
