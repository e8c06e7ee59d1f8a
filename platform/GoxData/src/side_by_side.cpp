// Work of the host's model side by side, on threads kept for the process:
// the model's reading and checks, the storey views and the load take-down
// each share a few milliseconds of work among the cores, and a fresh
// thread for each costs tens of microseconds to start.
#include <GoxData/standin.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace GoxData {

namespace {

// One call's items, taken one at a time by every thread on it.
struct Job {
    size_t count = 0;
    const std::function<void(size_t)>* work = nullptr;
    std::vector<std::exception_ptr> failed;
    std::atomic<size_t> next{0};

    void Take()
    {
        for (size_t i = next++; i < count; i = next++) {
            try {
                (*work)(i);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    }
};

// Set on the pool's threads: an item that asks for work side by side gets
// threads of its own, never waits for the pool it runs on.
thread_local bool t_inPool = false;

class Pool {
public:
    explicit Pool(size_t threads)
    {
        try {
            for (size_t t = 0; t < threads; ++t) m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Fewer threads to be had: the ones started share the items.
        }
    }
    ~Pool()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    size_t Threads() const { return m_threads.size(); }
    std::mutex& Use() { return m_use; }

    // The job on up to `helpers` of the pool's threads and the calling
    // thread; returns once every thread has left it.
    void Run(Job& job, size_t helpers)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_job = &job;
            m_seats = std::min(helpers, m_threads.size());
            ++m_round;
        }
        m_wake.notify_all();
        job.Take();
        std::unique_lock lock(m_mutex);
        // No thread joins once the caller is through its share; the ones
        // that joined are waited for.
        m_seats = 0;
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_job = nullptr;
    }

private:
    void Serve()
    {
        t_inPool = true;
        unsigned long long seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || (m_round != seen && m_seats > 0); });
            if (m_stop) return;
            seen = m_round;
            --m_seats;
            ++m_busy;
            Job* job = m_job;
            lock.unlock();
            job->Take();
            lock.lock();
            if (--m_busy == 0) m_done.notify_all();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex, m_use;
    std::condition_variable m_wake, m_done;
    Job* m_job = nullptr;
    size_t m_seats = 0, m_busy = 0;
    unsigned long long m_round = 0;
    bool m_stop = false;
};

size_t Cores()
{
    static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return cores;
}

void OnFreshThreads(Job& job, size_t threads)
{
    std::vector<std::jthread> helpers;
    try {
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back([&job] { job.Take(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started share the items.
    }
    job.Take();
}

}  // namespace

void SideBySide(size_t count, size_t perThread, const std::function<void(size_t)>& work)
{
    if (count == 0) return;
    Job job;
    job.count = count;
    job.work = &work;
    job.failed.resize(count);
    const size_t threads = std::min(Cores(), std::max<size_t>(count / std::max<size_t>(perThread, 1), 1));
    if (threads == 1) {
        job.Take();
    } else if (t_inPool) {
        OnFreshThreads(job, threads);
    } else {
        static Pool pool(Cores() - 1);
        std::unique_lock use(pool.Use(), std::try_to_lock);
        if (use.owns_lock() && pool.Threads() > 0)
            pool.Run(job, threads - 1);
        else
            OnFreshThreads(job, threads);
    }
    for (const std::exception_ptr& e : job.failed)
        if (e) std::rethrow_exception(e);
}

}  // namespace GoxData
