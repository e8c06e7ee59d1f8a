// Side-by-side solve of a model file's models and the reuse of the solve of
// a repeated model (see model_solver.h).
#include <fea/model_solver.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace ruvfea {

namespace {

// Appends the solve input of a model: sizes, numbers by their bytes, names
// by the order of their first appearance (0 stays 0: a member number 0
// names no member).
class InputWriter {
public:
    InputWriter(std::string& bytes, std::unordered_map<int, int>& order) : m_bytes(bytes), m_order(order) {}

    void Size(std::size_t n) { Raw(static_cast<std::uint64_t>(n)); }
    void Real(double v) { Raw(v); }
    void Flag(bool v) { m_bytes.push_back(v ? '\1' : '\0'); }
    void Name(int v) {
        if (v == 0) {
            Raw(std::int32_t{0});
            return;
        }
        const auto next = static_cast<int>(m_order.size()) + 1;
        Raw(static_cast<std::int32_t>(m_order.try_emplace(v, next).first->second));
    }
    void Names(const std::vector<int>& names) {
        Size(names.size());
        for (int n : names) Name(n);
    }

private:
    template <class T>
    void Raw(T v) {
        char raw[sizeof v];
        std::memcpy(raw, &v, sizeof v);
        m_bytes.append(raw, sizeof v);
    }

    std::string& m_bytes;
    std::unordered_map<int, int>& m_order;
};

std::uint64_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// What the solve of a model takes at most, roughly: per element its
// stiffness and node list, its share of the matrix and of the factor's fill.
constexpr std::size_t kSolveBytesPerElement = 4096;

std::size_t SolveBytes(const Model& model) {
    std::size_t elements = model.columns.size();
    for (const Part& p : model.parts) elements += p.elems.size();
    return elements * kSolveBytesPerElement;
}

// The models solved at once take no more than an eighth of the machine's
// memory (at least 64 MB, at most 1 GB); a model larger than that is
// solved alone.
std::size_t SolveMemoryBudget() {
    constexpr std::size_t kLeast = std::size_t{64} << 20, kMost = std::size_t{1} << 30;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0)
        return kLeast;
    const std::size_t eighth = static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(size);
    return std::clamp(eighth, kLeast, kMost);
}

}  // namespace

void ModelSolveInput(const Model& model, std::string& bytes, std::vector<int>& labels,
                     std::unordered_map<int, int>& order) {
    bytes.clear();
    labels.clear();
    order.clear();
    InputWriter w(bytes, order);
    w.Name(model.cp[0]);
    w.Name(model.cp[1]);
    w.Size(model.materials.size());
    for (const auto& [id, m] : model.materials) {
        w.Name(id);
        w.Real(m.E);
        w.Real(m.nu);
    }
    w.Size(model.sections.size());
    for (const auto& [id, s] : model.sections) {
        w.Name(id);
        for (double v : {s.A, s.I1, s.I2, s.J, s.kA1, s.kA2, s.len1, s.len2, s.I12}) w.Real(v);
    }
    w.Size(model.nodes.size());
    for (const RegionNode& n : model.nodes) {
        w.Name(n.id);
        w.Real(n.x);
        w.Real(n.y);
        w.Real(n.z);
    }
    w.Names(model.top);
    w.Names(model.bottom);
    w.Size(model.columns.size());
    for (const ColumnLine& c : model.columns) {
        for (int n : {c.id, c.n1, c.n2, c.mat, c.sec}) w.Name(n);
        for (double v : c.dir) w.Real(v);
    }
    w.Size(model.parts.size());
    for (const Part& p : model.parts) {
        w.Name(p.id);
        w.Size(p.nodes.size());
        for (const PartNode& n : p.nodes) {
            w.Name(n.id);
            w.Real(n.x);
            w.Real(n.y);
        }
        w.Size(p.outNodes.size());
        for (const auto& [from, to] : p.outNodes) {
            w.Name(from);
            w.Name(to);
        }
        w.Size(p.elems.size());
        for (const PlanarElem& e : p.elems) {
            w.Names(e.nodes);
            w.Name(e.mat);
            w.Real(e.thick);
        }
        w.Names(p.corners);
        w.Size(p.holes.size());
        for (const HoleLine& h : p.holes) {
            w.Name(h.id);
            w.Names(h.nodes);
            w.Flag(h.hasPos);
            for (double v : h.pos) w.Real(v);
        }
        w.Name(p.lid);
        w.Name(p.rid);
        w.Real(p.lh);
        w.Real(p.rh);
        labels.push_back(p.lid);
        labels.push_back(p.rid);
    }
    w.Size(model.members.size());
    for (const MemberLine& m : model.members)
        for (int n : {m.id, m.n1, m.n2}) w.Name(n);
    for (const ColumnLine& c : model.columns) labels.push_back(c.id);
}

void ModelSolveInput(const Model& model, std::string& bytes, std::vector<int>& labels) {
    std::unordered_map<int, int> order;
    ModelSolveInput(model, bytes, labels, order);
}

ModelResult RelabelledResult(const ModelResult& reference, const std::vector<int>& referenceLabels, int id,
                             const std::vector<int>& labels) {
    ModelResult r;
    r.id = id;
    r.solved = reference.solved;
    r.error = reference.error;
    r.why = reference.why;
    r.K = reference.K;
    r.topForce = reference.topForce;
    r.dofs = reference.dofs;
    r.skipped = reference.skipped;
    // Equal solve inputs name their walls and columns alike: a name of the
    // reference stands where this model's stands in the lists.
    std::unordered_map<int, int> names;
    for (std::size_t i = 0; i < referenceLabels.size() && i < labels.size(); ++i)
        names.emplace(referenceLabels[i], labels[i]);
    auto rename = [&](int key) {
        const auto it = names.find(key);
        return it != names.end() ? it->second : key;
    };
    for (const auto& [key, share] : reference.wallShares) r.wallShares.emplace(rename(key), share);
    for (const auto& [key, share] : reference.columnShares) r.columnShares.emplace(rename(key), share);
    return r;
}

ModelSolver::ModelSolver(unsigned threads, std::size_t memoryBytes) : m_memoryBytes(memoryBytes) {
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    m_solveBudget = SolveMemoryBudget();
    m_threads = threads;
    // The calling thread reads the file; the others solve. Where the
    // system gives fewer threads, fewer solve (none: the calling thread
    // solves each model as it comes).
    if (m_threads > 1) {
        try {
            for (unsigned i = 0; i < m_threads; ++i) m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }
}

ModelSolver::~ModelSolver() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        m_jobs.clear();
    }
    m_jobReady.notify_all();
    for (std::thread& t : m_workers) t.join();
}

ModelSolver::Slot& ModelSolver::SlotOf(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (m_slots.size() <= i)
        m_slots.resize(i + 1);
    if (!m_slots[i])
        m_slots[i] = std::make_unique<Slot>();
    return *m_slots[i];
}

void ModelSolver::WaitFor(const Slot& slot) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_jobDone.wait(lock, [&] { return slot.done; });
}

void ModelSolver::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_jobReady.wait(lock, [&] { return m_closing || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        m_jobTaken.notify_one();
        ModelResult result;
        std::exception_ptr failure;
        try {
            result = SolveModel(job.model);
        } catch (...) {
            failure = std::current_exception();
        }
        job.model = Model();
        std::vector<std::unique_ptr<Model>> drop;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_solving -= job.bytes;
            job.slot->result = std::move(result);
            job.slot->failure = failure;
            job.slot->done = true;
            SettleCopies(*job.slot, drop);
        }
        m_jobReady.notify_all();
        m_jobDone.notify_all();
        m_jobTaken.notify_all();
    }
}

void ModelSolver::SettleCopies(Slot& slot, std::vector<std::unique_ptr<Model>>& drop) {
    // A result with warnings names the lines of its own model, and a failed
    // solve answers for no other: such a model's copies are solved as any
    // model is (unless the solver is being given up, when nothing more is).
    const bool answers = !slot.failure && slot.result.warnings.empty();
    for (Slot* waiting : slot.copies) {
        Slot& copy = *waiting;
        --m_pending;
        if (answers || m_closing) {
            m_solving -= copy.pendingBytes;
            drop.push_back(std::move(copy.pending));
            copy.done = true;
        } else {
            copy.copyOf = -1;
            --m_reused;
            ++m_solved;
            // Its bytes stay counted until its own solve is done.
            m_jobs.push_back(Job{&copy, std::move(*copy.pending), copy.pendingBytes});
            copy.pending.reset();
        }
        copy.pendingBytes = 0;
    }
    slot.copies.clear();
}

void ModelSolver::Take(int index, Model& model) {
    if (index < 0)
        return;
    Slot& slot = SlotOf(index);
    slot.id = model.id;
    slot.done = false;
    slot.copyOf = -1;
    if (model.damaged > 0) {
        // Not solved: SolveModel only says so.
        slot.result = SolveModel(model);
        slot.done = true;
        return;
    }
    ModelSolveInput(model, m_bytes, m_labels, m_order);
    const std::uint64_t hash = HashOf(m_bytes);
    auto& same = m_byHash[hash];
    for (int earlier : same) {
        if (earlier == index || m_inputs[earlier] != m_bytes)
            continue;
        Slot& reference = *m_slots[static_cast<std::size_t>(earlier)];
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!reference.done) {
            // The reference is still being solved. The reading goes on;
            // this model is kept until that solve says whether it answers
            // for this one. As many models wait so as jobs, and they count
            // as models being solved, so the reading waits here only where
            // those are too many.
            const std::size_t bytes = SolveBytes(model);
            m_jobTaken.wait(lock, [&] {
                return reference.done || (m_pending < 2 * m_workers.size() &&
                                          (m_solving == 0 || m_solving + bytes <= m_solveBudget));
            });
            if (!reference.done) {
                ++m_pending;
                m_solving += bytes;
                slot.copyOf = earlier;
                slot.labels = m_labels;
                slot.pending = std::make_unique<Model>(std::move(model));
                slot.pendingBytes = bytes;
                reference.copies.push_back(&slot);
                ++m_reused;
                return;
            }
        }
        // A result with warnings names the lines of its own model.
        if (reference.failure || !reference.result.warnings.empty())
            break;
        slot.copyOf = earlier;
        slot.labels = m_labels;
        slot.done = true;
        ++m_reused;
        return;
    }
    if (m_keptBytes + m_bytes.size() <= m_memoryBytes) {
        m_keptBytes += m_bytes.size();
        m_inputs[index] = m_bytes;
        same.push_back(index);
        slot.labels = m_labels;
    } else if (same.empty()) {
        m_byHash.erase(hash);
    }
    ++m_solved;
    if (m_workers.empty()) {
        slot.result = SolveModel(model);
        slot.done = true;
        return;
    }
    {
        // At most two models a thread wait, so that no more than a few
        // frames are held at once.
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::size_t bytes = SolveBytes(model);
        m_jobTaken.wait(lock, [&] {
            return m_jobs.size() < 2 * m_workers.size() && (m_solving == 0 || m_solving + bytes <= m_solveBudget);
        });
        m_solving += bytes;
        m_jobs.push_back(Job{&slot, std::move(model), bytes});
    }
    m_jobReady.notify_one();
}

std::vector<ModelResult> ModelSolver::Finish(std::size_t count) {
    for (const auto& slot : m_slots)
        if (slot)
            WaitFor(*slot);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_jobReady.notify_all();
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
    std::vector<ModelResult> results(std::max(count, m_slots.size()));
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i])
            continue;
        if (m_slots[i]->failure)
            std::rethrow_exception(m_slots[i]->failure);
        if (m_slots[i]->copyOf < 0)
            results[i] = std::move(m_slots[i]->result);
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i] || m_slots[i]->copyOf < 0)
            continue;
        const Slot& reference = *m_slots[static_cast<std::size_t>(m_slots[i]->copyOf)];
        results[i] = RelabelledResult(results[static_cast<std::size_t>(m_slots[i]->copyOf)], reference.labels,
                                      m_slots[i]->id, m_slots[i]->labels);
    }
    m_slots.clear();
    m_byHash.clear();
    m_inputs.clear();
    m_keptBytes = 0;
    return results;
}

}  // namespace ruvfea
