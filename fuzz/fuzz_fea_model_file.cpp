// Arbitrary bytes read as the finite-element library's model file
// ("ruvFiniteQT.txt"). A read either refuses the text (no keyword line, or
// no end line *END: cut short; no model either way) or gives models whose
// warnings name lines of the text; a model read
// whole names only nodes, materials, sections and members it gives, and its
// solve ends with a result or without one. Reading with a sink, as the
// library's Run does, gives the same warnings and the same damaged models.
// Nothing crashes.
#include <fea/solver.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// A frame of one pier meshed with two quadrilaterals and a column beside it,
// as the stiffness run writes it: the seed of the corpus.
const char* const kSeed =
    "*VERSION\n2.0\n*MODEL ID=100000 CP=3,4\n*SECTION\n100001 P=0.0576,2.7648E-04,2.7648E-04,0,0.06912,0.06912 "
    "CM=0.24,0.24,0\n*MATERIAL\n100001 P=1.0E+06,0.25\n100002 P=3.0E+07,0.2\n*NODE\n100001 C=0.0000,0.0000,0.0000\n"
    "100002 C=1.0000,0.0000,0.0000\n100003 C=0.0000,0.0000,2.8000\n100004 C=1.0000,0.0000,2.8000\n"
    "100005 C=2.0000,0.0000,0.0000\n100006 C=2.0000,0.0000,2.8000\n*TOPNODE\n100003,100004,100006\n*BOTNODE\n"
    "100001,100002,100005\n*FRAME\n100001 T=COLUMN N=100005,100006 M=100002 SEC=100001 DIR=1.000,0.000,0.000\n"
    "*PART\n100001 T=MASONRY\n*NODE\n100001 C=0.00000,0.00000,0.00000\n100002 C=1.00000,0.00000,0.00000\n"
    "100003 C=0.00000,1.40000,0.00000\n100004 C=1.00000,1.40000,0.00000\n100005 C=0.00000,2.80000,0.00000\n"
    "100006 C=1.00000,2.80000,0.00000\n*OUTNODE\n100001 N=100001\n100002 N=100002\n100005 N=100003\n"
    "100006 N=100004\n*PLANAR\n1 T=S N=100001,100002,100004,100003, &\nM=100001 H=0.2400\n"
    "2 T=S N=100003,100004,100006,100005, &\nM=100001 H=0.2400\n*CORNER\nN=100001,100002,100006,100005\n*HOLE\n"
    "1 N=0,0,0,0 POS=0,0,0,0\n*WCOL\nLID=100001 LH=1.0000 RID=0 RH=0.0000\n*ENDPART\n*MEMBER\n"
    "100001 T=WC N=100001,100003\n*ENDMODEL\n*END\n";

int WriteSeed(const char* folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream(std::filesystem::path(folder) / "pier-and-column.txt", std::ios::binary) << kSeed;
    return 0;
}

bool Has(const std::vector<ruvfea::RegionNode>& nodes, int id) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const ruvfea::RegionNode& n) { return n.id == id; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(WriteSeed(seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ruvfea::ModelFile whole;
    const bool read = ruvfea::ParseModelText(text, whole);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!read) {
        // No model file (no keyword line), or one cut short (no end line
        // *END): no model is taken, and a cut file names its last line.
        if (!whole.models.empty() || whole.cutShort < 0 || whole.cutShort > lines ||
            (whole.cutShort > 0 && !whole.warnings.empty()))
            std::abort();
        ruvfea::ModelFile streamed;
        if (ruvfea::ParseModelText(text, streamed, nullptr, [](int, ruvfea::Model&) {}) ||
            streamed.cutShort != whole.cutShort || !streamed.models.empty())
            std::abort();
        return 0;
    }
    if (whole.cutShort != 0)
        std::abort();
    if (whole.warnings.size() > ruvfea::kMaxWarnings)
        std::abort();
    for (const ruvfea::LineWarning& w : whole.warnings)
        if (w.line < 1 || w.line > lines || w.model < -1 || w.model >= static_cast<int>(whole.models.size()) ||
            w.what.empty())
            std::abort();
    for (const ruvfea::Model& m : whole.models) {
        if (m.damaged > 0)
            continue;
        // Read whole: every reference is to what the model gives.
        for (const ruvfea::Part& p : m.parts)
            for (const auto& [from, to] : p.outNodes)
                if (!Has(m.nodes, to))
                    std::abort();
        for (const ruvfea::ColumnLine& c : m.columns)
            if (!Has(m.nodes, c.n1) || !Has(m.nodes, c.n2) || !m.materials.count(c.mat) || !m.sections.count(c.sec))
                std::abort();
        // No element taken gives a corner twice.
        for (const ruvfea::Part& p : m.parts)
            for (const ruvfea::PlanarElem& e : p.elems) {
                std::vector<int> n = e.nodes;
                std::sort(n.begin(), n.end());
                if (std::adjacent_find(n.begin(), n.end()) != n.end())
                    std::abort();
            }
        const ruvfea::ModelResult r = ruvfea::SolveModel(m);
        if (r.solved && !(r.K > 0.0 && std::isfinite(r.K)))
            std::abort();
    }
    // As Run reads it: each model handed over when its block ends.
    ruvfea::ModelFile streamed;
    int handed = 0;
    const bool again = ruvfea::ParseModelText(text, streamed, nullptr, [&](int index, ruvfea::Model& m) {
        if (index != handed++ || m.id != whole.models[static_cast<size_t>(index)].id)
            std::abort();
    });
    if (again != read || handed != static_cast<int>(whole.models.size()) ||
        streamed.warnings.size() != whole.warnings.size())
        std::abort();
    for (size_t i = 0; i < whole.warnings.size(); ++i)
        if (streamed.warnings[i].line != whole.warnings[i].line || streamed.warnings[i].model != whole.warnings[i].model ||
            streamed.warnings[i].what != whole.warnings[i].what)
            std::abort();
    for (size_t i = 0; i < whole.models.size(); ++i)
        if ((streamed.models[i].damaged > 0) != (whole.models[i].damaged > 0))
            std::abort();
    return 0;
}
