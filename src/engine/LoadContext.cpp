#include "engine/LoadContext.h"

#include <exception>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/runtime/Bitmap.h"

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
    // Filtered copies are made from the content, so it stays while they may still be made.
    const auto* picture = std::get_if<Ref<const Bitmap>>(&content);
    if (picture && *picture && (*picture)->encoded() && callbackListExt.empty() && !isDisposed()) {
        pictureFile = (*picture)->encoded();
        sharedPicture = *picture;
        content = std::monostate{};
    }
}

LoadContent LoadContext::currentContent() {
    if (!pictureFile) return content;
    if (auto held = sharedPicture.lock()) return held;
    // It decoded before, so only a lack of memory stops it now: the request is still answered, with nothing.
    try {
        auto picture = std::make_shared<const Bitmap>(Bitmap::decode(*pictureFile));
        sharedPicture = picture;
        return picture;
    } catch (const std::exception& error) {
        reportError(error);
        return std::monostate{};
    }
}

bool LoadContext::isLoadFailed() const {
    return dummy || (finished && !hasContent());
}

void LoadContext::onDispose() {
    content = std::monostate{};
    pictureFile.reset();
    sharedPicture.reset();
    contentExt.clear();
    Object::onDispose();
}

}  // namespace zubrix
