/*
 * Answers what it can from the cache on the calling thread, then shares the misses among workers
 * through one atomic counter. Each job has its own slot for its result and its error, so the
 * workers need no lock for them.
 */
#include "assetc/JobQueue.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "assetc/Cache.h"

namespace zubrix::assetc {

void JobQueue::add(std::string key, std::function<FileSet()> build) {
    jobs.push_back({std::move(key), std::move(build)});
}

std::vector<FileSet> JobQueue::run(const Cache& cache, unsigned threads, Counts& counts) {
    std::vector<FileSet> results(jobs.size());
    std::vector<std::size_t> misses;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (auto hit = cache.find(jobs[i].key))
            results[i] = std::move(*hit);
        else
            misses.push_back(i);
    }
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // With three misses the counter hands out 0, 1 and 2; any later draw ends its worker.
        for (std::size_t n; (n = next++) < misses.size();) {
            const auto i = misses[n];
            try {
                results[i] = jobs[i].build();
                cache.store(jobs[i].key, results[i]);
            } catch (...) {
                // An exception that escaped a thread would end the program, so it is kept until
                // all have joined.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    const auto count = std::min<std::size_t>(std::max(1U, threads), misses.size());
    // Starts at 1 because the calling thread works too: 8 threads and 5 misses start 4 more.
    for (std::size_t i = 1; i < count; ++i) workers.emplace_back(work);
    work();
    for (auto& worker : workers) worker.join();
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
    counts.built += static_cast<int>(misses.size());
    counts.reused += static_cast<int>(jobs.size() - misses.size());
    // Reached only on success; after a failure the jobs stay queued and the counts unchanged.
    jobs.clear();
    return results;
}

}  // namespace zubrix::assetc
