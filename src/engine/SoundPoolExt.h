#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace zubrix {

class ExtensionContext;

// The phone's native sound pool, reached through its extension context: short sounds loaded once and
// played by id. A desktop has no such context unless one is provided, and then nothing is usable.
//
// Loads are answered through the context's status events: "SOUND_LOAD_COMPLETED" with the id, or any other
// code for a failed load. Each load's callback hears once: the id, or the negated id on failure.
class SoundPoolExt : public Object {
public:
    static constexpr const char* CONTEXT_ID = "com.quillmoss.SoundPoolExt";
    static constexpr const char* SOUND_LOAD_COMPLETED = "SOUND_LOAD_COMPLETED";
    static constexpr const char* SOUND_LOAD_FAILED = "SOUND_LOAD_FAILED";
    // The answers of load() that are no sound id.
    static constexpr int NO_FILE = -1;
    static constexpr int NO_CONTEXT = -2;

    using LoadCallback = std::function<void(int id)>;
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

    // Made on first use: on Android it creates the context and calls its "init".
    static SoundPoolExt& instance();
    // False after a failed creation; else whether the context exists, or before the first use whether the
    // device is Android.
    static bool isUsable();
    // Whether the runtime's manufacturer names Android.
    static bool isAndroid();

    // A sound id above 0, or NO_FILE, NO_CONTEXT, or what the extension answers.
    int load(const std::string& file, LoadCallback callback = {});
    void unload(int id);
    // A stream id, or 0 when nothing plays.
    int play(int id, double leftVolume = 1, double rightVolume = 1, int loop = 0, double rate = 1);
    void stop(int streamId);
    void volume(int streamId, double leftVolume, double rightVolume);

    // Each listener hears every status event before the pool handles it; adding one twice has no effect.
    void addStatusEventListener(const std::shared_ptr<const StatusListener>& listener);
    void removeStatusEventListener(const std::string& type,
                                   const std::shared_ptr<const StatusListener>& listener);

protected:
    void init() override;

private:
    struct Entry {
        bool active = false;
        LoadCallback callback;
    };

    void onStatus(const std::string& code, const std::string& level);

    Ref<ExtensionContext> context;
    std::vector<std::shared_ptr<const StatusListener>> listeners;
    std::map<int, Entry> sounds;
};

}  // namespace zubrix
