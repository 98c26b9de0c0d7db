/*
 * Forwards sound calls to a native extension as named calls with JSON arrays, and keeps a table of
 * the ids handed out. A sound takes two steps: load() enters it as inactive, and a later status
 * event reaches onStatus(), which marks it active or drops it. play() refuses an inactive sound,
 * so a caller has to wait for the load's callback. The one instance and the flag of a failed
 * creation live together in a service.
 */
#include "engine/SoundPoolExt.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/ExtensionContext.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

struct SoundPool {
    Ref<SoundPoolExt> pool;
    bool failed = false;
};

SoundPool& holder() {
    return service<SoundPool>();
}

int answerOf(const Json& answer) {
    if (answer.is_number()) return static_cast<int>(answer.get<double>());
    if (answer.is_string()) {
        const auto& text = answer.get_ref<const std::string&>();
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return 0;
}

}  // namespace

SoundPoolExt& SoundPoolExt::instance() {
    auto& pool = holder();
    if (!pool.pool) pool.pool = make<SoundPoolExt>();
    return *pool.pool;
}

bool SoundPoolExt::isUsable() {
    const auto& pool = holder();
    if (pool.failed) return false;
    if (pool.pool) return pool.pool->context != nullptr;
    return isAndroid();
}

bool SoundPoolExt::isAndroid() {
    return Device::facts().manufacturer.find("Android") != std::string::npos;
}

void SoundPoolExt::init() {
    Object::init();
    if (!isAndroid()) return;
    context = ExtensionContext::create(CONTEXT_ID);
    if (!context) {
        holder().failed = true;
        return;
    }
    context->call("init", Json::array());
    context->status.connect(
        this, [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

int SoundPoolExt::load(const std::string& file, LoadCallback callback) {
    if (!context) return NO_CONTEXT;
    if (!Files::isFile(file)) return NO_FILE;
    const Json answer = context->call("load", Json::array({file}));
    if (answer.is_null()) return NO_FILE;
    const int id = answerOf(answer);
    // An id of 0 or below is handed back but not stored, so the table holds positive ids and a
    // negated id in a callback cannot be mistaken for a success.
    if (id > 0) sounds[id] = {false, std::move(callback)};
    return id;
}

void SoundPoolExt::unload(int id) {
    if (!context) return;
    const auto found = sounds.find(id);
    if (found == sounds.end()) return;
    if (found->second.active) context->call("unload", Json::array({id}));
    found->second.active = false;
}

int SoundPoolExt::play(int id, double leftVolume, double rightVolume, int loop, double rate) {
    if (!context) return 0;
    const auto found = sounds.find(id);
    if (found == sounds.end() || !found->second.active) return 0;
    const Json answer = context->call("play", Json::array({id, leftVolume, rightVolume, loop, rate}));
    // A null answer retires the sound: later plays return 0 without reaching the extension until a
    // completed load marks the id active again.
    if (answer.is_null()) {
        found->second.active = false;
        return 0;
    }
    return answerOf(answer);
}

void SoundPoolExt::stop(int streamId) {
    if (context) context->call("stop", Json::array({streamId}));
}

void SoundPoolExt::volume(int streamId, double leftVolume, double rightVolume) {
    if (context) context->call("volume", Json::array({streamId, leftVolume, rightVolume}));
}

void SoundPoolExt::addStatusEventListener(const std::shared_ptr<const StatusListener>& listener) {
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void SoundPoolExt::removeStatusEventListener(const std::string&,
                                             const std::shared_ptr<const StatusListener>& listener) {
    std::erase(listeners, listener);
}

void SoundPoolExt::onStatus(const std::string& code, const std::string& level) {
    // The copy lets a listener add or remove listeners while the event is handed round.
    for (const auto& listener : std::vector(listeners)) guarded([&] { (*listener)(code, level); });
    int id = 0;
    std::from_chars(level.data(), level.data() + level.size(), id);
    const auto found = sounds.find(id);
    if (found == sounds.end()) return;
    if (code == SOUND_LOAD_COMPLETED) {
        found->second.active = true;
        callOnce(found->second.callback, id);
        return;
    }
    if (id <= 0) return;
    // The callback is moved out and the entry erased before the call, because the callback may
    // load again and change the table. A failure with level "7" ends as callback(-7).
    auto callback = std::move(found->second.callback);
    sounds.erase(found);
    call(callback, -id);
}

}  // namespace zubrix
