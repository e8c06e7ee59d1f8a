// Assembly into a sparse matrix, the sparse Cholesky solve, and the lateral
// stiffness of one model: bottom nodes fixed, top nodes moved together by a
// unit horizontal displacement with no vertical one.
#include <fea/solver.h>

#include "id_index.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

namespace ruvfea {

namespace {

// The place of row r in column c of a compressed matrix whose pattern holds it.
std::ptrdiff_t Entry(const Eigen::SparseMatrix<double>& K, int r, int c) {
    const int* rows = K.innerIndexPtr();
    const int* first = rows + K.outerIndexPtr()[c];
    const int* last = rows + K.outerIndexPtr()[c + 1];
    return std::lower_bound(first, last, r) - rows;
}

// Elements of at most this many nodes find their entries by pairs of nodes.
constexpr size_t kPairNodes = 8;

// Lays out the pattern of the free dofs' matrix (rows sorted within each
// column, every value -0.0).
void AssembleFree(const Assembly& a, const std::vector<int>& freeIndex, int nfree, Eigen::SparseMatrix<double>& K) {
    const auto nodes = static_cast<size_t>(a.nodeCount);
    // The elements at each node.
    std::vector<int> start(nodes + 1, 0);
    for (const auto& e : a.elements)
        for (int n : e.nodes) ++start[static_cast<size_t>(n) + 1];
    for (size_t n = 0; n < nodes; ++n) start[n + 1] += start[n];
    std::vector<int> at(static_cast<size_t>(start[nodes]));
    {
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (size_t e = 0; e < a.elements.size(); ++e)
            for (int n : a.elements[e].nodes) at[static_cast<size_t>(fill[static_cast<size_t>(n)]++)] = static_cast<int>(e);
    }
    // Each node's neighbours (itself included), sorted; a free dof's column
    // holds their free dofs.
    std::vector<int> seen(nodes, -1), near, outer(static_cast<size_t>(nfree) + 1, 0), inner;
    std::vector<std::pair<int, int>> span(nodes, {0, 0});
    for (size_t n = 0; n < nodes; ++n) {
        const bool free0 = freeIndex[2 * n] >= 0, free1 = freeIndex[2 * n + 1] >= 0;
        if (!free0 && !free1)
            continue;
        near.clear();
        for (int i = start[n]; i < start[n + 1]; ++i)
            for (int m : a.elements[static_cast<size_t>(at[static_cast<size_t>(i)])].nodes)
                if (seen[static_cast<size_t>(m)] != static_cast<int>(n)) {
                    seen[static_cast<size_t>(m)] = static_cast<int>(n);
                    near.push_back(m);
                }
        std::sort(near.begin(), near.end());
        const auto first = static_cast<int>(inner.size());
        for (int m : near)
            for (int k = 0; k < 2; ++k)
                if (freeIndex[2 * static_cast<size_t>(m) + static_cast<size_t>(k)] >= 0)
                    inner.push_back(freeIndex[2 * static_cast<size_t>(m) + static_cast<size_t>(k)]);
        span[n] = {first, static_cast<int>(inner.size())};
    }
    // Columns in free dof order: both dofs of a node share its rows.
    std::vector<int> rows;
    rows.reserve(2 * inner.size());
    for (size_t d = 0; d < 2 * nodes; ++d) {
        const int f = freeIndex[d];
        if (f < 0)
            continue;
        const auto [b, e] = span[d / 2];
        rows.insert(rows.end(), inner.begin() + b, inner.begin() + e);
        outer[static_cast<size_t>(f) + 1] = static_cast<int>(rows.size());
    }
    K.resize(nfree, nfree);
    K.resizeNonZeros(static_cast<Eigen::Index>(rows.size()));
    std::copy(outer.begin(), outer.end(), K.outerIndexPtr());
    std::copy(rows.begin(), rows.end(), K.innerIndexPtr());
    std::fill(K.valuePtr(), K.valuePtr() + rows.size(), -0.0);
}

}  // namespace

Solution Solve(const Assembly& a) {
    Solution sol;
    const int ndof = 2 * a.nodeCount;
    sol.u.assign(static_cast<size_t>(ndof), 0.0);
    sol.forces.assign(static_cast<size_t>(ndof), 0.0);
    std::vector<char> touched(static_cast<size_t>(ndof), 0);
    for (const auto& e : a.elements)
        for (int n : e.nodes) {
            if (n < 0 || n >= a.nodeCount) {
                sol.error = "element node outside the assembly";
                return sol;
            }
            touched[static_cast<size_t>(2 * n)] = touched[static_cast<size_t>(2 * n + 1)] = 1;
        }
    // Free dofs are the touched ones that are not prescribed.
    std::vector<int> freeIndex(static_cast<size_t>(ndof), -1);
    int nfree = 0;
    for (int d = 0; d < ndof; ++d) {
        auto p = a.prescribed.find(d);
        if (p != a.prescribed.end())
            sol.u[static_cast<size_t>(d)] = p->second;
        else if (touched[static_cast<size_t>(d)])
            freeIndex[static_cast<size_t>(d)] = nfree++;
    }
    if (nfree > 0) {
        // The matrix is assembled in place: its pattern (each free dof's
        // column holds the free dofs of every node that shares an element
        // with its node, in order) is laid out first and the element
        // entries are added where they go, in element order. Each entry is
        // then the same sum, in the same order, as a list of entries summed
        // by setFromTriplets would give (starting from -0.0, which adds to
        // anything as nothing), without the list, which was the largest
        // block of the solve (16 bytes for each of an element's 64 entries).
        Eigen::SparseMatrix<double> K(nfree, nfree);
        AssembleFree(a, freeIndex, nfree, K);
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(nfree);
        const int* outer = K.outerIndexPtr();
        const int* rows = K.innerIndexPtr();
        for (const auto& e : a.elements) {
            const int m = 2 * static_cast<int>(e.nodes.size());
            // Where node i's rows start in the columns of node j, from the
            // start of the column: both free dofs of a node have the same
            // rows, and a node's free dofs lie side by side in them. One
            // search for each pair of the element's nodes instead of one for
            // each entry; the entries are added in the same order.
            const size_t nn = e.nodes.size();
            const bool byPairs = nn <= kPairNodes;
            std::array<int, kPairNodes * kPairNodes> rel{};
            std::array<int, kPairNodes> first{};
            std::array<char, kPairNodes> firstFree{};
            if (byPairs) {
                for (size_t i = 0; i < nn; ++i) {
                    const size_t g = 2 * static_cast<size_t>(e.nodes[i]);
                    firstFree[i] = freeIndex[g] >= 0;
                    first[i] = freeIndex[g] >= 0 ? freeIndex[g] : freeIndex[g + 1];
                }
                for (size_t j = 0; j < nn; ++j) {
                    if (first[j] < 0)
                        continue;
                    const int* col = rows + outer[first[j]];
                    const int* end = rows + outer[first[j] + 1];
                    for (size_t i = 0; i < nn; ++i)
                        if (first[i] >= 0)
                            rel[i * kPairNodes + j] = static_cast<int>(std::lower_bound(col, end, first[i]) - col);
                }
            }
            for (int r = 0; r < m; ++r) {
                const int gr = 2 * e.nodes[static_cast<size_t>(r / 2)] + r % 2;
                const int fr = freeIndex[static_cast<size_t>(gr)];
                if (fr < 0)
                    continue;
                const auto i = static_cast<size_t>(r / 2);
                const int below = (r % 2 == 1 && byPairs && firstFree[i]) ? 1 : 0;
                for (int c = 0; c < m; ++c) {
                    const int gc = 2 * e.nodes[static_cast<size_t>(c / 2)] + c % 2;
                    const double kv = e.k[static_cast<size_t>(r * m + c)];
                    const int fc = freeIndex[static_cast<size_t>(gc)];
                    if (fc >= 0)
                        K.valuePtr()[byPairs ? outer[fc] + rel[i * kPairNodes + static_cast<size_t>(c / 2)] + below
                                             : Entry(K, fr, fc)] += kv;
                    else
                        rhs(fr) -= kv * sol.u[static_cast<size_t>(gc)];
                }
            }
        }
        // The approximate minimum degree ordering of K's pattern, and the
        // factorisation of the matrix so permuted. This is the work of a
        // SimplicialLDLT with AMD ordering on K, step for step: K's pattern
        // is already symmetric and sorted, so it is the pattern the
        // ordering builds (lower part made full, then A^T + A) and is
        // handed to it directly; the permuted upper part is made by the
        // same expression, and the right-hand side and the solution are
        // permuted as that solve permutes them. The numbers are the same,
        // without three copies of the matrix.
        // The factorisation is kept on the thread: its storage is reused by
        // the next model instead of being taken from the system anew. The
        // pattern the ordering works in is dropped before the permuted
        // matrix is made.
        thread_local Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> chol;
        Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> pinv;
        {
            Eigen::SparseMatrix<double> pattern = K;
            Eigen::internal::minimum_degree_ordering(pattern, pinv);
        }
        const Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> perm = pinv.inverse();
        Eigen::SparseMatrix<double> ap(nfree, nfree);
        ap.selfadjointView<Eigen::Upper>() = K.selfadjointView<Eigen::Lower>().twistedBy(perm);
        chol.compute(ap);
        if (chol.info() != Eigen::Success) {
            sol.error = "the stiffness matrix is singular";
            return sol;
        }
        const Eigen::VectorXd b = perm * rhs;
        const Eigen::VectorXd y = chol.solve(b);
        const Eigen::VectorXd x = pinv * y;
        const Eigen::VectorXd d = chol.vectorD();
        if (chol.info() != Eigen::Success || !x.allFinite() || d.minCoeff() <= 0.0) {
            sol.error = "the stiffness matrix is singular (a part without support)";
            return sol;
        }
        for (int dof = 0; dof < ndof; ++dof)
            if (freeIndex[static_cast<size_t>(dof)] >= 0)
                sol.u[static_cast<size_t>(dof)] = x(freeIndex[static_cast<size_t>(dof)]);
    }
    // K_e u_e of each element, added at its nodes (ElementForces without a
    // list made for each element).
    for (const auto& el : a.elements) {
        const size_t m = 2 * el.nodes.size();
        for (size_t r = 0; r < m; ++r) {
            double f = 0.0;
            for (size_t c = 0; c < m; ++c)
                f += el.k[r * m + c] * sol.u[static_cast<size_t>(2 * el.nodes[c / 2]) + c % 2];
            sol.forces[static_cast<size_t>(2 * el.nodes[r / 2]) + r % 2] += f;
        }
    }
    sol.ok = true;
    return sol;
}

std::vector<double> ElementForces(const Assembly& a, int e, const std::vector<double>& u) {
    const auto& el = a.elements[static_cast<size_t>(e)];
    const size_t m = 2 * el.nodes.size();
    std::vector<double> f(m, 0.0);
    for (size_t r = 0; r < m; ++r)
        for (size_t c = 0; c < m; ++c)
            f[r] += el.k[r * m + c] * u[static_cast<size_t>(2 * el.nodes[c / 2]) + c % 2];
    return f;
}

namespace {

// In-plane bending inertia and shear area of a column whose section's local
// x axis lies at the angle of dir from the frame: the frame direction is
// (cos a, -sin a) in the section's axes.
void ColumnSection(const Section& s, const double* dir, double& I, double& As) {
    double c = dir[0], sn = dir[1];
    const double n = std::hypot(c, sn);
    if (n > 1e-12)
        c /= n, sn /= n;
    else
        c = 1.0, sn = 0.0;
    // I about the axis normal to the deflection d = (c, -sn): Iy c^2 + Ix sn^2 - 2 Ixy c sn,
    // with I1 = Ix (about local x), I2 = Iy.
    const double Ixy = s.I12 * 1e-12;
    I = s.I2 * c * c + s.I1 * sn * sn - 2.0 * Ixy * c * sn;
    // Shear along local x uses the first shape factor, along y the second.
    const double f1 = s.A > 0.0 && s.kA1 > 0.0 ? s.kA1 / s.A : 1.0;
    const double f2 = s.A > 0.0 && s.kA2 > 0.0 ? s.kA2 / s.A : 1.0;
    const double factor = f1 * c * c + f2 * sn * sn;
    As = s.A / factor;
}

struct PlacedElem {
    const Part* part = nullptr;
    std::vector<int> localNodes;  // records in its part's node list, counter-clockwise
    double cx = 0.0, cy = 0.0;    // centroid in the part's plane
    int index = -1;               // in the assembly
};

}  // namespace

// The stiffness of a plane element depends on its shape, not on where it
// stands: it is worked out on the corners' offsets from its first corner.
// A wall's mesh repeats a few shapes over and over (equal parts within each
// band), so the element stiffnesses of a model are kept in a small table by
// shape, material and thickness, and a repeated shape is copied, not worked
// out again (the same inputs give the same stiffness, bit for bit).
class ElementStiffnessCache {
public:
    bool Get(int n, const double* x, const double* y, double E, double nu, double t, std::vector<double>& k) {
        Key key;
        key.v[0] = n;
        key.v[1] = E;
        key.v[2] = nu;
        key.v[3] = t;
        for (int i = 1; i < n; ++i) {
            key.v[2 + 2 * i] = x[i] - x[0];
            key.v[3 + 2 * i] = y[i] - y[0];
        }
        Slot& slot = m_slots[key.Hash() % kSlots];
        if (slot.used && slot.key == key) {
            k = slot.k;
            return true;
        }
        double dx[4] = {0.0, 0.0, 0.0, 0.0}, dy[4] = {0.0, 0.0, 0.0, 0.0};
        for (int i = 1; i < n; ++i) {
            dx[i] = key.v[2 + 2 * i];
            dy[i] = key.v[3 + 2 * i];
        }
        if (!PlanarStiffness(n, dx, dy, E, nu, t, k))
            return false;
        slot.used = true;
        slot.key = key;
        slot.k = k;
        return true;
    }

private:
    struct Key {
        double v[10] = {};
        bool operator==(const Key& o) const {
            for (int i = 0; i < 10; ++i)
                if (std::memcmp(&v[i], &o.v[i], sizeof(double)) != 0)
                    return false;
            return true;
        }
        size_t Hash() const {
            std::uint64_t h = 1469598103934665603ULL;
            for (double d : v) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                h = (h ^ bits) * 1099511628211ULL;
            }
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    struct Slot {
        bool used = false;
        Key key;
        std::vector<double> k;
    };
    static constexpr size_t kSlots = 512;
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

ModelResult SolveModel(const Model& model) {
    ModelResult res;
    res.id = model.id;
    if (model.damaged > 0) {
        // A model with a refused line is not what its writer meant: its
        // stiffness would be that of another building.
        res.error = "the model has refused lines";
        return res;
    }
    Assembly a;
    ElementStiffnessCache shapes;
    // Nodes are looked up by number through an index over their records;
    // each record's assembly node is made when first used.
    IdIndex regionIds;
    regionIds.Build(model.nodes.size(), [&](size_t i) { return model.nodes[i].id; });
    std::vector<int> regionAsm(model.nodes.size(), -1);
    auto regionNode = [&](int record) {
        int& n = regionAsm[static_cast<size_t>(record)];
        if (n < 0)
            n = a.AddNode();
        return n;
    };

    std::vector<std::vector<PlacedElem>> partElems(model.parts.size());
    std::vector<IdIndex> partIds(model.parts.size());
    std::vector<int> partAsm;
    std::vector<int> ids;
    for (size_t p = 0; p < model.parts.size(); ++p) {
        const Part& part = model.parts[p];
        IdIndex& byId = partIds[p];
        byId.Build(part.nodes.size(), [&](size_t i) { return part.nodes[i].id; });
        partAsm.assign(part.nodes.size(), -1);
        auto index = [&](int record) {
            int& n = partAsm[static_cast<size_t>(record)];
            if (n >= 0)
                return n;
            auto o = part.outNodes.find(part.nodes[static_cast<size_t>(record)].id);
            const int region = o != part.outNodes.end() ? regionIds.Find(o->second) : IdIndex::kNone;
            n = region != IdIndex::kNone ? regionNode(region) : a.AddNode();
            return n;
        };
        for (const auto& el : part.elems) {
            // The records of the element's distinct nodes, in its order.
            ids.clear();
            for (int id : el.nodes) {
                const int r = byId.Find(id);
                if (r != IdIndex::kNone && std::find(ids.begin(), ids.end(), r) == ids.end())
                    ids.push_back(r);
            }
            auto mat = model.materials.find(el.mat);
            if ((ids.size() != 3 && ids.size() != 4) || mat == model.materials.end()) {
                ++res.skipped;
                continue;
            }
            double x[4], y[4];
            double area2 = 0.0;
            for (size_t i = 0; i < ids.size(); ++i) {
                x[i] = part.nodes[static_cast<size_t>(ids[i])].x;
                y[i] = part.nodes[static_cast<size_t>(ids[i])].y;
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                const size_t j = (i + 1) % ids.size();
                area2 += x[i] * y[j] - x[j] * y[i];
            }
            if (area2 < 0.0) {
                std::reverse(ids.begin(), ids.end());
                std::reverse(x, x + ids.size());
                std::reverse(y, y + ids.size());
            }
            Assembly::Element ae;
            if (!shapes.Get(static_cast<int>(ids.size()), x, y, mat->second.E, mat->second.nu, el.thick, ae.k)) {
                ++res.skipped;
                res.warnings.push_back(LineWarning{el.line, -1, L"单元" + std::to_wstring(el.id) + L"形状退化或不是凸多边形"});
                continue;
            }
            PlacedElem pe;
            pe.part = &part;
            pe.localNodes = ids;
            for (size_t i = 0; i < ids.size(); ++i) {
                pe.cx += x[i] / static_cast<double>(ids.size());
                pe.cy += y[i] / static_cast<double>(ids.size());
                ae.nodes.push_back(index(ids[i]));
            }
            pe.index = static_cast<int>(a.elements.size());
            a.elements.push_back(std::move(ae));
            partElems[p].push_back(std::move(pe));
        }
    }

    struct PlacedColumn {
        const ColumnLine* line = nullptr;
        int element = -1;  // in the assembly
        int upper = 1;     // which of its two nodes lies higher
    };
    std::vector<PlacedColumn> columns;
    for (const auto& col : model.columns) {
        const int r1 = regionIds.Find(col.n1), r2 = regionIds.Find(col.n2);
        auto mat = model.materials.find(col.mat);
        auto sec = model.sections.find(col.sec);
        if (r1 == IdIndex::kNone || r2 == IdIndex::kNone || mat == model.materials.end() || sec == model.sections.end()) {
            ++res.skipped;
            continue;
        }
        double I = 0.0, As = 0.0;
        ColumnSection(sec->second, col.dir, I, As);
        const double G = mat->second.E / (2.0 * (1.0 + mat->second.nu));
        Assembly::Element ae;
        const RegionNode& n1 = model.nodes[static_cast<size_t>(r1)];
        const RegionNode& n2 = model.nodes[static_cast<size_t>(r2)];
        if (!FrameStiffness(n1.x, n1.z, n2.x, n2.z, mat->second.E, G, sec->second.A, I, As, ae.k)) {
            ++res.skipped;
            res.warnings.push_back(LineWarning{col.line, -1, L"柱" + std::to_wstring(col.id) + L"长度为0或截面无效"});
            continue;
        }
        const bool upFirst = n1.z > n2.z;
        ae.nodes = {regionNode(r1), regionNode(r2)};
        columns.push_back(PlacedColumn{&col, static_cast<int>(a.elements.size()), upFirst ? 0 : 1});
        a.elements.push_back(std::move(ae));
    }

    // Supports: the bottom nodes fixed, the top nodes one unit across and not up.
    std::set<int> bottom(model.bottom.begin(), model.bottom.end());
    std::vector<int> bottomIdx, topIdx;
    // The assembly node of a region node in use, -1 for none.
    auto inUse = [&](int id) {
        const int r = regionIds.Find(id);
        return r == IdIndex::kNone ? -1 : regionAsm[static_cast<size_t>(r)];
    };
    for (int id : model.bottom) {
        const int n = inUse(id);
        if (n >= 0 && std::find(bottomIdx.begin(), bottomIdx.end(), n) == bottomIdx.end()) {
            bottomIdx.push_back(n);
            a.Prescribe(n, 0.0, 0.0);
        }
    }
    for (int id : model.top) {
        const int n = inUse(id);
        if (!bottom.count(id) && n >= 0 && std::find(topIdx.begin(), topIdx.end(), n) == topIdx.end()) {
            topIdx.push_back(n);
            a.Prescribe(n, 1.0, 0.0);
        }
    }
    if (!res.warnings.empty()) {
        res.error = "the model has refused lines";
        return res;
    }
    if (a.elements.empty()) {
        res.error = "no element";
        res.why = L"模型没有单元";
        return res;
    }
    if (bottomIdx.empty() || topIdx.empty()) {
        res.error = "no bottom or no top node in use";
        res.why = bottomIdx.empty() ? L"模型没有单元用到的底部结点（没有支座）" : L"模型没有单元用到的顶部结点（没有楼面）";
        return res;
    }
    const Solution sol = Solve(a);
    res.dofs = 2 * a.nodeCount - static_cast<int>(a.prescribed.size());
    if (!sol.ok) {
        res.error = sol.error;
        res.why = sol.error.rfind("the stiffness matrix is singular", 0) == 0 ? L"刚度矩阵奇异（有墙片或柱没有支承）"
                                                                               : L"模型无法求解";
        return res;
    }
    for (int n : bottomIdx)
        res.K -= sol.forces[static_cast<size_t>(2 * n)];
    for (int n : topIdx)
        res.topForce += sol.forces[static_cast<size_t>(2 * n)];
    if (!(res.K > 0.0) || !std::isfinite(res.K)) {
        res.error = "no lateral stiffness";
        res.why = L"模型没有侧向刚度";
        return res;
    }

    // A column's shear is the force it takes at its upper node.
    for (const auto& col : columns) {
        const auto f = ElementForces(a, col.element, sol.u);
        res.columnShares[col.line->id] = f[static_cast<size_t>(2 * col.upper)] / res.K;
    }

    // Walls: the shear a part's material carries across a horizontal cut,
    // at the opening's mid-height or the part's: the forces that the part's
    // elements below the cut take at the nodes they share with its elements
    // above, left of the opening's centre to LID, right of it to RID.
    for (size_t p = 0; p < model.parts.size(); ++p) {
        const Part& part = model.parts[p];
        const auto& elems = partElems[p];
        if (elems.empty())
            continue;
        double ymin = 1e300, ymax = -1e300;
        for (const auto& pe : elems)
            for (int r : pe.localNodes) {
                ymin = std::min(ymin, part.nodes[static_cast<size_t>(r)].y);
                ymax = std::max(ymax, part.nodes[static_cast<size_t>(r)].y);
            }
        const HoleLine* hole = nullptr;
        for (const auto& h : part.holes)
            if (h.hasPos && h.pos[1] > 0.0 && h.pos[3] > 0.0) {
                hole = &h;
                break;
            }
        const double cutY = hole ? hole->pos[2] + hole->pos[3] / 2.0 : (ymin + ymax) / 2.0;
        const double splitX = hole ? hole->pos[0] + hole->pos[1] / 2.0 : 0.0;
        const double tol = 1e-6 * std::max(1.0, ymax - ymin);
        std::vector<char> above(part.nodes.size(), 0);
        for (const auto& pe : elems)
            if (pe.cy >= cutY - tol)
                for (int r : pe.localNodes)
                    above[static_cast<size_t>(r)] = 1;
        double left = 0.0, right = 0.0;
        for (const auto& pe : elems) {
            if (pe.cy >= cutY - tol)
                continue;
            const auto f = ElementForces(a, pe.index, sol.u);
            for (size_t i = 0; i < pe.localNodes.size(); ++i) {
                const int r = pe.localNodes[i];
                if (!above[static_cast<size_t>(r)])
                    continue;
                if (hole && part.nodes[static_cast<size_t>(r)].x > splitX)
                    right += f[2 * i];
                else
                    left += f[2 * i];
            }
        }
        if (part.lid > 0)
            res.wallShares[part.lid] += left / res.K;
        if (part.rid > 0)
            res.wallShares[part.rid] += right / res.K;
    }
    res.solved = true;
    return res;
}

}  // namespace ruvfea
