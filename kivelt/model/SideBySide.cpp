#include "SideBySide.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace sidebyside {

namespace {

// One call's items, taken one at a time by every thread that works on it.
struct Job {
    size_t count = 0;
    const std::function<void(size_t)>* work = nullptr;
    std::vector<std::exception_ptr> errors;
    std::atomic<size_t> next{0};

    void Take() {
        for (size_t i = next++; i < count; i = next++) {
            try {
                (*work)(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    }
};

// Set on the pool's own threads: work that asks for items side by side from
// inside an item gets threads of its own, never waits for the pool it runs on.
thread_local bool t_inPool = false;

// Threads kept for the whole life of the module. A calculation takes the
// storeys side by side in several steps one after the other; starting fresh
// threads for each step cost their start and left every per-thread table
// (code-page conversion, number formats) to be filled again by each new
// thread. The threads wait between steps and end with the module.
class Pool {
public:
    explicit Pool(size_t threads) {
        try {
            for (size_t t = 0; t < threads; ++t)
                m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Fewer threads to be had: the ones started share the items.
        }
    }
    ~Pool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    size_t Threads() const { return m_threads.size(); }

    // Runs the job on up to `helpers` of the pool's threads and the calling
    // thread; returns once every thread has left it.
    void Run(Job& job, size_t helpers) {
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_seats = std::min(helpers, m_threads.size());
            m_busy = 0;
            ++m_generation;
        }
        m_wake.notify_all();
        job.Take();
        std::unique_lock lock(m_mutex);
        // No thread may join the job once the caller has finished its share;
        // the ones that joined are waited for.
        m_seats = 0;
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_job = nullptr;
    }

    // One call at a time uses the pool.
    std::mutex& Use() { return m_use; }

private:
    void Serve() {
        t_inPool = true;
        unsigned long long seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_seats > 0); });
            if (m_stop)
                return;
            seen = m_generation;
            --m_seats;
            ++m_busy;
            Job* job = m_job;
            lock.unlock();
            job->Take();
            lock.lock();
            if (--m_busy == 0)
                m_done.notify_all();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::mutex m_use;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Job* m_job = nullptr;
    size_t m_seats = 0;
    size_t m_busy = 0;
    unsigned long long m_generation = 0;
    bool m_stop = false;
};

// Asked once: the count is read from the system's files on every call.
size_t Cores() {
    static const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    return cores;
}

Pool& ThePool() {
    static Pool pool(Cores() - 1);
    return pool;
}

// Fresh threads for the job: the calling thread is one of the pool's, or
// another call holds the pool.
void RunOnFreshThreads(Job& job, size_t threads) {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back([&job] { job.Take(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one share
        // the items.
    }
    job.Take();
}

}  // namespace

void ForEach(size_t count, const std::function<void(size_t)>& work) {
    if (count == 0)
        return;
    Job job;
    job.count = count;
    job.work = &work;
    job.errors.resize(count);
    const size_t threads = std::min(Cores(), count);
    if (threads == 1) {
        job.Take();
    } else if (t_inPool) {
        RunOnFreshThreads(job, threads);
    } else {
        Pool& pool = ThePool();
        std::unique_lock use(pool.Use(), std::try_to_lock);
        if (use.owns_lock() && pool.Threads() > 0)
            pool.Run(job, threads - 1);
        else
            RunOnFreshThreads(job, threads);
    }
    for (const std::exception_ptr& e : job.errors) {
        if (e)
            std::rethrow_exception(e);
    }
}

}  // namespace sidebyside
