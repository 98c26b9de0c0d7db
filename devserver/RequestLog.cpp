#include "devserver/RequestLog.h"

#include <utility>

namespace zubrix::devserver {

void RequestLog::add(LoggedRequest request) {
    std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
}

std::vector<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(mutex);
    return requests;
}

void RequestLog::clear() {
    std::lock_guard lock(mutex);
    requests.clear();
}

}  // namespace zubrix::devserver
