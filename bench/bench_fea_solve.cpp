// The finite-element library's solve on a storey-sized system: 200 wall
// panels (20 frames of 10 panels, 3.6 m with a 1.5 x 1.5 m window and 3.0 m
// solid, 2.8 m high) meshed as the mesher meshes them at the default mesh
// length of 0.25 m (piers of at least four parts, the parts next to an
// opening edge halved three times), bottom fixed and top moved by a unit
// displacement. Assembles and factorises the free-dof matrix with Eigen's
// sparse Cholesky, and with CHOLMOD where it is built in.
#include <fea/solver.h>

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#ifdef MASONRY_HAVE_CHOLMOD
#include <Eigen/CholmodSupport>
#endif

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace {

constexpr int kFrames = 20;
constexpr int kPanelsPerFrame = 10;
constexpr double kHeight = 2.8;
constexpr double kMesh = 0.25;

// Positions 0 .. end through the cuts (opening edges inside the panel or
// the strip) by the mesher's rule: each band in the fewest equal parts no
// longer than kMesh; a band from 0 or `end` to a cut (a pier, along a panel)
// narrower than four mesh lengths in at least four; the part next to a cut
// halved three times towards it; no part below a tenth of kMesh.
std::vector<double> Levels(double end, std::vector<double> cuts, bool piers) {
    const double minPart = 0.1 * kMesh;
    const size_t edges = cuts.size();
    cuts.push_back(0.0);
    cuts.push_back(end);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> out{0.0};
    for (size_t i = 1; i < cuts.size(); ++i) {
        const double a = cuts[i - 1], b = cuts[i], band = b - a;
        const bool lowCut = edges > 0 && i > 1, highCut = edges > 0 && i + 1 < cuts.size();
        int n = std::max(1, static_cast<int>(std::ceil(band / kMesh - 1e-9)));
        if (piers && lowCut != highCut && band < 4 * kMesh)
            n = std::max(n, std::min(4, static_cast<int>(std::floor(band / minPart + 1e-9))));
        std::vector<double> inner;
        for (int k = 1; k < n; ++k)
            inner.push_back(a + band * k / n);
        for (double d = band / n / 2; d >= minPart * (1 - 1e-9) && d > band / n / 16; d /= 2) {
            if (lowCut)
                inner.push_back(a + d);
            if (highCut)
                inner.push_back(b - d);
        }
        std::sort(inner.begin(), inner.end());
        for (double v : inner)
            if (v > out.back() + 1e-9 && v < b - 1e-9)
                out.push_back(v);
        out.push_back(b);
    }
    return out;
}

ruvfea::Assembly Storey() {
    ruvfea::Assembly a;
    const std::vector<double> ys = Levels(kHeight, {0.9, 2.4}, false);
    for (int fr = 0; fr < kFrames; ++fr) {
        std::vector<int> edge;  // the nodes of the previous panel's end edge, by level
        for (int p = 0; p < kPanelsPerFrame; ++p) {
            const bool window = p % 2 == 0;
            const double L = window ? 3.6 : 3.0;
            const std::vector<double> xs = window ? Levels(L, {1.05, 2.55}, true) : Levels(L, {}, true);
            std::map<std::pair<size_t, size_t>, int> node;
            for (size_t j = 0; j < ys.size(); ++j)
                for (size_t i = 0; i < xs.size(); ++i) {
                    const int n = (i == 0 && !edge.empty()) ? edge[j] : a.AddNode();
                    node[{i, j}] = n;
                    if (j == 0)
                        a.Prescribe(n, 0.0, 0.0);
                    else if (j + 1 == ys.size())
                        a.Prescribe(n, 1.0, 0.0);
                }
            for (size_t j = 0; j + 1 < ys.size(); ++j)
                for (size_t i = 0; i + 1 < xs.size(); ++i) {
                    const double cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
                    if (window && cx > 1.05 && cx < 2.55 && cy > 0.9 && cy < 2.4)
                        continue;
                    const double x[4] = {xs[i], xs[i + 1], xs[i + 1], xs[i]};
                    const double y[4] = {ys[j], ys[j], ys[j + 1], ys[j + 1]};
                    ruvfea::Assembly::Element e;
                    ruvfea::PlanarStiffness(4, x, y, 2.5e6, 0.25, 0.24, e.k);
                    e.nodes = {node[{i, j}], node[{i + 1, j}], node[{i + 1, j + 1}], node[{i, j + 1}]};
                    a.elements.push_back(std::move(e));
                }
            edge.clear();
            for (size_t j = 0; j < ys.size(); ++j)
                edge.push_back(node[{xs.size() - 1, j}]);
        }
    }
    return a;
}

Eigen::SparseMatrix<double> FreeMatrix(const ruvfea::Assembly& a) {
    // Free dofs: those of element nodes (not the nodes left inside windows)
    // that are not prescribed, numbered as the library numbers them.
    std::vector<char> used(static_cast<size_t>(2 * a.nodeCount), 0);
    for (const auto& e : a.elements)
        for (int n : e.nodes)
            used[static_cast<size_t>(2 * n)] = used[static_cast<size_t>(2 * n + 1)] = 1;
    std::vector<int> index(static_cast<size_t>(2 * a.nodeCount), -1);
    int nfree = 0;
    for (int d = 0; d < 2 * a.nodeCount; ++d)
        if (used[static_cast<size_t>(d)] && !a.prescribed.count(d))
            index[static_cast<size_t>(d)] = nfree++;
    std::vector<Eigen::Triplet<double>> trip;
    for (const auto& e : a.elements) {
        const size_t m = 2 * e.nodes.size();
        for (size_t r = 0; r < m; ++r)
            for (size_t c = 0; c < m; ++c) {
                const int fr = index[static_cast<size_t>(2 * e.nodes[r / 2]) + r % 2];
                const int fc = index[static_cast<size_t>(2 * e.nodes[c / 2]) + c % 2];
                if (fr >= 0 && fc >= 0)
                    trip.emplace_back(fr, fc, e.k[r * m + c]);
            }
    }
    Eigen::SparseMatrix<double> K(nfree, nfree);
    K.setFromTriplets(trip.begin(), trip.end());
    return K;
}

const ruvfea::Assembly& TheStorey() {
    static const ruvfea::Assembly a = Storey();
    return a;
}

// The library's whole solve: assembly, factorisation, back substitution, forces.
void BM_FeaSolveStorey(benchmark::State& state) {
    const auto& a = TheStorey();
    for (auto _ : state) {
        const ruvfea::Solution s = ruvfea::Solve(a);
        benchmark::DoNotOptimize(s.ok);
    }
    state.counters["elements"] = static_cast<double>(a.elements.size());
    state.counters["dofs"] = static_cast<double>(2 * a.nodeCount - static_cast<int>(a.prescribed.size()));
}
BENCHMARK(BM_FeaSolveStorey)->Unit(benchmark::kMillisecond);

void BM_FactoriseEigenLDLT(benchmark::State& state) {
    const Eigen::SparseMatrix<double> K = FreeMatrix(TheStorey());
    for (auto _ : state) {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> chol(K);
        if (chol.info() != Eigen::Success)
            state.SkipWithError("factorisation failed");
        benchmark::DoNotOptimize(chol.info());
    }
    state.counters["nnz"] = static_cast<double>(K.nonZeros());
}
BENCHMARK(BM_FactoriseEigenLDLT)->Unit(benchmark::kMillisecond);

#ifdef MASONRY_HAVE_CHOLMOD
void BM_FactoriseCholmod(benchmark::State& state) {
    const Eigen::SparseMatrix<double> K = FreeMatrix(TheStorey());
    for (auto _ : state) {
        Eigen::CholmodDecomposition<Eigen::SparseMatrix<double>> chol(K);
        if (chol.info() != Eigen::Success)
            state.SkipWithError("factorisation failed");
        benchmark::DoNotOptimize(chol.info());
    }
}
BENCHMARK(BM_FactoriseCholmod)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
