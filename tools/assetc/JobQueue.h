#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assetc/FileSet.h"

namespace zubrix::assetc {

class Cache;

// Work that the cache may spare, each job known by the hash of all that its result depends on. Jobs that
// the cache lacks run on several threads; results come in the order in which the jobs were added, so that
// the outcome never depends on the threads.
class JobQueue {
public:
    struct Counts {
        int built = 0;
        int reused = 0;
    };

    void add(std::string key, std::function<FileSet()> build);

    // Rethrows the failure of the earliest failing job, after all have ended; nothing is stored for it.
    std::vector<FileSet> run(const Cache& cache, unsigned threads, Counts& counts);

private:
    struct Job {
        std::string key;
        std::function<FileSet()> build;
    };
    std::vector<Job> jobs;
};

}  // namespace zubrix::assetc
