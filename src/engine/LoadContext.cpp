#include "engine/LoadContext.h"

#include <utility>

#include "platform/core/Guard.h"

namespace zubrix {

LoadContext::LoadContext(int type, std::string path) : type(type), path(path), requestPath(std::move(path)) {}

void LoadContext::addCallback(Callback callback) {
    if (callback) callbackList.push_back(std::move(callback));
}

void LoadContext::addCallbackExt(CallbackExt callback) {
    contentExt.clear();
    if (callback) callbackListExt.push_back(std::move(callback));
}

void LoadContext::callbackExt() {
    const auto held = refOf(this);
    auto callbacks = std::exchange(callbackListExt, {});
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        const auto callback = std::exchange(callbacks[i], nullptr);
        bool stop = false;
        guarded([&] { stop = callback(*this); });
        if (stop) {
            // The rest wait for a later run, ahead of any added meanwhile.
            callbacks.erase(callbacks.begin(), callbacks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            callbacks.insert(callbacks.end(), std::make_move_iterator(callbackListExt.begin()),
                             std::make_move_iterator(callbackListExt.end()));
            callbackListExt = std::move(callbacks);
            return;
        }
    }
}

void LoadContext::completeLoad(LoadContent delivered) {
    const auto held = refOf(this);
    content = std::move(delivered);
    finished = true;
    const bool failed = isLoadFailed();
    // A callback may dispose the context; the others still receive what was delivered.
    const LoadContent answer = content;
    for (const auto& callback : std::exchange(callbackList, {})) guarded([&] { callback(answer, failed); });
    callbackExt();
}

bool LoadContext::isLoadFailed() const {
    return dummy || (finished && !hasContent());
}

void LoadContext::onDispose() {
    content = std::monostate{};
    contentExt.clear();
    Object::onDispose();
}

}  // namespace zubrix
