/*
 * Keeps a bounded queue under one mutex: add() drops the oldest entry once the limit is passed,
 * and entries() hands out a copy.
 */
#include "devserver/RequestLog.h"

#include <utility>

namespace zubrix::devserver {

void RequestLog::add(LoggedRequest request) {
    std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
    if (requests.size() > MAX_ENTRIES) requests.pop_front();
}

std::vector<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(mutex);
    return {requests.begin(), requests.end()};
}

void RequestLog::clear() {
    std::lock_guard lock(mutex);
    requests.clear();
}

}  // namespace zubrix::devserver
