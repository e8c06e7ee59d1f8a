// The solve of a model file's models as the reader hands them on: side by
// side on the machine's cores, and a model that repeats an earlier one (the
// same frame on storey after storey) answered from the earlier solve.
#pragma once

#include <fea/solver.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ruvfea {

// The solver input of a model in bytes, with every number that only names
// something (node, material, section, member, column and part numbers)
// replaced by the order in which it first appears, and without what only
// messages use (line and element numbers). Two models with the same bytes
// give SolveModel the same assembly, element for element and dof for dof,
// so they have the same solution to the bit; their results differ only in
// the names of the walls and columns, which labels lists in order (each
// part's LID and RID, then each column's number).
void ModelSolveInput(const Model& model, std::string& bytes, std::vector<int>& labels);
// The same with the table of name orders given (kept between models).
void ModelSolveInput(const Model& model, std::string& bytes, std::vector<int>& labels,
                     std::unordered_map<int, int>& order);

// The result of a model with the given labels from the result of one with
// the same solve input (reference, with its own labels): the same numbers
// under this model's names. Only for a result without warnings.
ModelResult RelabelledResult(const ModelResult& reference, const std::vector<int>& referenceLabels, int id,
                             const std::vector<int>& labels);

class ModelSolver {
public:
    // threads 0: one per core; 1: every model solved on the calling thread
    // as it comes. Side by side, no more models are queued and solved at
    // once than an eighth of the machine's memory holds (a larger model
    // is solved alone). memoryBytes bounds the solve inputs kept for comparison.
    explicit ModelSolver(unsigned threads = 0, std::size_t memoryBytes = kKeptInputBytes);
    ModelSolver(const ModelSolver&) = delete;
    ModelSolver& operator=(const ModelSolver&) = delete;
    ~ModelSolver();

    // Called in file order on one thread: the model is moved from.
    void Take(int index, Model& model);
    // Waits for every solve and returns the results by model index (count
    // of them at least). An exception of a solve is thrown again here.
    std::vector<ModelResult> Finish(std::size_t count);

    // How many models were solved and how many answered from an earlier one.
    std::size_t Solved() const { return m_solved; }
    std::size_t Reused() const { return m_reused; }

    static constexpr std::size_t kKeptInputBytes = std::size_t{64} << 20;

private:
    struct Slot {
        ModelResult result;
        bool done = false;
        int copyOf = -1;          // the model whose solve answers this one
        std::vector<int> labels;  // of the walls and columns, for a copy and its reference
        int id = 0;
        std::exception_ptr failure;
        // A copy of a model still being solved keeps its own model until
        // that solve says whether it can answer for it (it cannot when it
        // failed or warned); the solved model lists its waiting copies.
        std::unique_ptr<Model> pending;
        std::size_t pendingBytes = 0;
        std::vector<Slot*> copies;
    };
    struct Job {
        Slot* slot = nullptr;
        Model model;
        std::size_t bytes = 0;  // what its solve takes, roughly
    };

    void Work();
    // With the lock held, once `slot` is solved: its waiting copies are
    // answered, or queued to be solved on their own; the models no longer
    // needed are moved to `drop`, to be freed without the lock.
    void SettleCopies(Slot& slot, std::vector<std::unique_ptr<Model>>& drop);
    Slot& SlotOf(int index);
    void WaitFor(const Slot& slot);

    unsigned m_threads = 1;
    std::size_t m_memoryBytes = 0;
    std::size_t m_keptBytes = 0;
    std::vector<std::unique_ptr<Slot>> m_slots;
    // Solve inputs by their hash: the models that hold them.
    std::unordered_map<std::uint64_t, std::vector<int>> m_byHash;
    std::unordered_map<int, std::string> m_inputs;
    std::string m_bytes;
    std::vector<int> m_labels;
    std::unordered_map<int, int> m_order;  // of the names in the model at hand

    std::mutex m_mutex;
    std::condition_variable m_jobReady, m_jobTaken, m_jobDone;
    std::deque<Job> m_jobs;
    bool m_closing = false;
    std::vector<std::thread> m_workers;
    std::atomic<std::size_t> m_solved{0}, m_reused{0};  // a failed reference's copies move over on a worker
    std::size_t m_solveBudget = 0;  // for the models being solved at once
    std::size_t m_solving = 0;      // what those queued and being solved take
    std::size_t m_pending = 0;      // copies waiting for their reference's solve
};

}  // namespace ruvfea
