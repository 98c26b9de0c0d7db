#include "platform/runtime/BackgroundWork.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Services.h"
#include "platform/runtime/Bitmap.h"

namespace zubrix {
namespace {

class Worker {
public:
    Worker() : thread([this] { work(); }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    ~Worker() {
        std::vector<std::function<void()>> dropped;
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
            dropped.swap(waiting);
        }
        // Their futures give up at once, while the job under way may still be finishing.
        dropped.clear();
        changed.notify_one();
        thread.join();
    }

    void add(std::function<void()> job) {
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(std::move(job));
        }
        changed.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return stopping || !waiting.empty(); });
                if (stopping) return;
                next = std::move(waiting.back());
                waiting.pop_back();
            }
            next();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> waiting;
    bool stopping = false;
    // Last, so that it starts once the rest is ready.
    std::thread thread;
};

}  // namespace

void BackgroundWork::add(std::function<void()> job) {
    // Pictures are decoded here: the image libraries are readied first, on this thread, so that they are
    // made before the worker and go after it.
    Bitmap::prepareDecoding();
    service<Worker>().add(std::move(job));
}

}  // namespace zubrix
