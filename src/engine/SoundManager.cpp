/*
 * Plays music, effects and voices from one shared SoundState. Music, and voices on request, stream
 * from a file; a request number lets a late file lookup notice that another music request or a
 * stop has overtaken it. Other effects and voices share the Kind code, which keeps them as sound
 * pool ids or as sounds decoded into memory, a choice made once at first use. Loads may answer
 * later, so their callbacks carry names and flags instead of references into the state. Fades
 * progress only through advanceTime().
 */
#include "engine/SoundManager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/RsrcManager.h"
#include "engine/SoundPoolExt.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// What a load answers for a sound that is ready, kept, or on its way; a failed one answers NOT_LOADED.
constexpr int LOADED = 1;
constexpr int NOT_LOADED = 0;

// A short sound decoded into memory. Present without a sound and not failed: still loading.
struct Kept {
    Ref<Sound> sound;
    bool failed = false;
};

// One sounding effect or voice. Its own volume is stored beside the channel so that a later change
// of the global volume can be multiplied with it again.
struct Playing {
    Ref<SoundChannel> channel;
    std::string name;
    double subVolume = 1;
};

// UNDECIDED until the first load or play asks poolUsable(); the answer then holds as long as the
// state does.
enum class Pool { UNDECIDED, USABLE, UNUSABLE };

// Effects and voices load and play alike, each kind from its own folder into its own tables.
struct Kind {
    // Deferred callbacks capture this flag in place of a reference to the Kind, and kindOf() turns
    // it back into the table.
    bool voice;
    const char* folder;
    std::map<std::string, Kept, std::less<>> cache;
    // Holds failures too, as values of 0 or below, so a sound that the pool refused is not tried
    // again.
    std::map<std::string, int, std::less<>> poolIds;
    std::vector<Playing> playing;
};

struct SoundState {
    std::shared_ptr<const AssetManager> assets;
    double musicVolume = 1;
    double voiceVolume = 1;
    double effectVolume = 1;
    bool paused = false;

    // Name, sound and channel are filled together once a stream has started. While the file is
    // still being located, only pendingMusic holds the name.
    std::string musicName;
    Ref<Sound> music;
    Ref<SoundChannel> musicChannel;
    int musicLoops = 0;
    // What resume() will start: the music that pause() stopped, or the last one requested during
    // the pause.
    std::optional<std::string> musicToResume;
    // A music whose file the loader is still fetching; any later request of music supersedes it.
    std::optional<std::string> pendingMusic;
    std::uint64_t musicRequest = 0;

    // Seconds left and full length of each fade. A timer at 0 or below means that no such fade is
    // running.
    double fadeOutTimer = 0;
    double fadeOutTotal = 0;
    double fadeInTimer = 0;
    double fadeInTotal = 0;
    double fadeFactor = 1;

    std::map<std::string, double, std::less<>> subVolumes;
    Kind effects{false, "rsrc/sound/", {}, {}, {}};
    Kind voices{true, "rsrc/voice/", {}, {}, {}};
    Pool pool = Pool::UNDECIDED;
};

SoundState& state() {
    return service<SoundState>();
}

Kind& effects() {
    return state().effects;
}

Kind& voices() {
    return state().voices;
}

// Deferred answers find their tables afresh: the state may have been replaced meanwhile.
Kind& kindOf(bool voice) {
    return voice ? voices() : effects();
}

bool poolUsable() {
    auto& sound = state();
    if (sound.pool == Pool::UNDECIDED) {
        // The pool's instance is created before isUsable() is asked, and only on Android;
        // elsewhere sounds are decoded into memory.
        if (SoundPoolExt::isAndroid()) SoundPoolExt::instance();
        sound.pool = SoundPoolExt::isAndroid() && SoundPoolExt::isUsable() ? Pool::USABLE : Pool::UNUSABLE;
    }
    return sound.pool == Pool::USABLE;
}

// Turns a loop count into a number of plays: -1, 0 and 1 all give one play, 3 gives three.
int playsOf(int loops) {
    return std::max(1, loops);
}

// The cache's copy of a resource when there is one, else the packaged file.
std::optional<std::string> localFile(const std::string& path) {
    if (const auto cached = RsrcManager::getCacheFile(path); cached && Files::isFile(*cached)) return cached;
    if (const auto packaged = Files::resolve(Folders::package(), path); packaged && Files::isFile(*packaged))
        return packaged;
    return std::nullopt;
}

// Finds a file to stream from, fetching it through the loader when neither the cache nor the package has it.
void locate(const std::string& path, std::function<void(const std::string& location)> found) {
    // A local file is answered inside this call, so a caller must have its state ready beforehand.
    // Otherwise the answer waits for the loader. The failed flag is ignored, so a dummy's location
    // counts as found, while an empty location means that `found` is not called.
    if (const auto file = localFile(path)) return found(*file);
    RsrcManager::getInstance().loadMP3(path, [found = std::move(found)](const std::string& location, bool) {
        if (!location.empty()) found(location);
    });
}

// Hands back the sound through the last parameter. When the file cannot be opened the error is
// traced, and when no channel is free to play it the sound is dropped, so a null result comes
// without a sound.
Ref<SoundChannel> startStream(const std::string& location, int loops, double startTime, Ref<Sound>& sound) {
    try {
        sound = Sound::stream(location);
    } catch (const std::exception& error) {
        trace(error.what());
        return nullptr;
    }
    auto channel = Audio::play(sound, startTime, playsOf(loops));
    if (!channel) sound.reset();
    return channel;
}

void forget(Kind& kind, const SoundChannel* channel) {
    std::erase_if(kind.playing, [&](const Playing& playing) { return playing.channel.get() == channel; });
}

void startKept(Kind& kind, const std::string& name, const Ref<Sound>& sound, int loops, double startTime,
               double volume, double subVolume) {
    const auto channel = Audio::play(sound, startTime, playsOf(loops));
    if (!channel) return;
    // Global and own volume multiply: 0.5 and 0.8 give 0.4.
    channel->setVolume(volume * subVolume);
    // The handler keeps the channel's bare address, which forget() only compares and never
    // dereferences, so the handler does not itself own the channel.
    channel->completed.connect(channel.get(),
                               [voice = kind.voice, ended = channel.get()] { forget(kindOf(voice), ended); });
    kind.playing.push_back({channel, name, subVolume});
}

void answerPoolLoad(Kind& kind, const std::string& name, int answer,
                    const SoundManager::LoadCallback& callback) {
    kind.poolIds[name] = answer;
    call(callback, answer);
}

void loadIntoPool(Kind& kind, const std::string& name, const std::string& file,
                  const SoundManager::LoadCallback& callback) {
    const int id = SoundPoolExt::instance().load(file, [voice = kind.voice, name, callback](int answer) {
        answerPoolLoad(kindOf(voice), name, answer, callback);
    });
    // An id of 0 or below is already the final answer and is stored at once. With a positive id
    // the table stays unfilled until the pool's callback reports.
    if (id <= 0) answerPoolLoad(kind, name, id, callback);
}

void load(Kind& kind, const std::string& name, const SoundManager::LoadCallback& callback) {
    if (const auto kept = kind.cache.find(name); kept != kind.cache.end()) {
        // An entry that is still loading also answers LOADED, so a caller that needs the sound
        // itself has to check that it is there.
        call(callback, kept->second.failed ? NOT_LOADED : LOADED);
        return;
    }
    const std::string path = kind.folder + name + ".mp3";
    if (poolUsable()) {
        if (const auto id = kind.poolIds.find(name); id != kind.poolIds.end()) {
            call(callback, id->second);
            return;
        }
        if (const auto file = localFile(path)) return loadIntoPool(kind, name, *file, callback);
        RsrcManager::getInstance().loadMP3(
            path, [voice = kind.voice, name, callback](const std::string& location, bool) {
                if (location.empty() || !Files::isFile(location))
                    return answerPoolLoad(kindOf(voice), name, SoundPoolExt::NO_FILE, callback);
                loadIntoPool(kindOf(voice), name, location, callback);
            });
        return;
    }
    // The entry must exist before the request goes out: a second load of the name then finds it
    // and starts no other, and an answer that comes inside the call is not overwritten.
    kind.cache[name] = {};
    RsrcManager::getInstance().loadByteArray(
        path, [voice = kind.voice, name, callback](Ref<const Bytes> bytes, bool failed) {
            auto& kept = kindOf(voice).cache[name];
            // A stand-in for a missing file, or bytes that are no sound, leave the sound silent for the run.
            if (!failed && bytes) {
                try {
                    kept.sound = Sound::decode(*bytes, name);
                } catch (const std::exception& error) {
                    trace(error.what());
                }
            }
            // Covers a failed load, missing bytes and a decoding error alike, since each leaves
            // the sound null.
            kept.failed = !kept.sound;
            call(callback, kept.failed ? NOT_LOADED : LOADED);
        });
}

void playKept(Kind& kind, const std::string& name, int loops, double startTime, double volume,
              double subVolume) {
    if (poolUsable()) {
        const double level = volume * subVolume;
        const auto play = [level, loops](int id) {
            if (id > 0) SoundPoolExt::instance().play(id, level, level, loops);
        };
        // A known id is used at once, failures included, which the lambda then ignores. An unknown
        // name is loaded first and played from the answer.
        if (const auto id = kind.poolIds.find(name); id != kind.poolIds.end()) return play(id->second);
        return load(kind, name, play);
    }
    load(kind, name, [voice = kind.voice, name, loops, startTime, volume, subVolume](int answer) {
        auto& kind = kindOf(voice);
        const auto kept = kind.cache.find(name);
        // The answer may come frames later, so pause and table are looked at again. A play
        // requested while the same sound is still loading gets LOADED without a sound and is
        // dropped here.
        if (answer != LOADED || state().paused || kept == kind.cache.end() || !kept->second.sound) return;
        startKept(kind, name, kept->second.sound, loops, startTime, volume, subVolume);
    });
}

void applyVolume(Kind& kind, double volume) {
    for (const auto& playing : kind.playing)
        playing.channel->setVolume(volume * std::min(playing.subVolume, 1.0));
}

void setMusicLevel(double level) {
    if (const auto& channel = state().musicChannel) channel->setVolume(level);
}

}  // namespace

void SoundManager::init(std::shared_ptr<const AssetManager> assets) {
    auto& sound = state();
    sound.assets = std::move(assets);
    // Cleared before the setting is read, so a repeated init() keeps no old volumes, and a missing
    // or malformed setting leaves every effect at factor 1. When a name is listed twice, the later
    // volume wins.
    sound.subVolumes.clear();
    const auto setting = sound.assets ? sound.assets->object(SETTING_ASSET) : nullptr;
    if (!setting || !setting->contains("effect") || !(*setting)["effect"].is_array()) return;
    for (const auto& effect : (*setting)["effect"]) {
        if (!effect.is_object() || !effect.contains("name") || !effect["name"].is_string()) continue;
        const auto volume = effect.find("volume");
        if (volume != effect.end() && volume->is_number())
            sound.subVolumes[effect["name"].get<std::string>()] = volume->get<double>();
    }
}

void SoundManager::playMusic(const std::string& name, int loops, double startTime) {
    auto& sound = state();
    if (sound.paused) {
        // Only remembered, replacing any music remembered earlier. A negative loop count is kept
        // as it is, because resume() passes it through playMusic() again.
        sound.musicToResume = name;
        sound.musicLoops = loops;
        sound.musicName.clear();
        return;
    }
    // The name is empty while a file is still being located, so repeating that request starts it
    // over instead of returning here.
    if (!sound.musicName.empty() && name == sound.musicName) return;
    stopMusic();
    if (loops < 0) loops = ENDLESS_LOOPS;
    sound.musicLoops = loops;
    // Numbers the request after stopMusic() has raised the counter too. If an earlier request had
    // 4, the stop makes it 5 and this one takes 6, so the late answer to 4 is discarded.
    const auto request = ++sound.musicRequest;
    // Set before locate(), which may answer inside the call and clear it; set afterwards, it would
    // name a music that already plays.
    sound.pendingMusic = name;
    locate("rsrc/music/" + name + ".mp3", [name, loops, startTime, request](const std::string& location) {
        auto& now = state();
        if (request != now.musicRequest) return;
        now.pendingMusic.reset();
        Ref<Sound> stream;
        const auto channel = startStream(location, loops, startTime, stream);
        if (!channel) return;
        channel->completed.connect(channel.get(), [ended = channel.get()] {
            auto& current = state();
            // A channel that ends after another music took its place must not clear the newer
            // one's state.
            if (current.musicChannel.get() != ended) return;
            current.musicChannel.reset();
            current.musicName.clear();
            current.music.reset();
        });
        channel->setVolume(now.musicVolume);
        now.music = std::move(stream);
        now.musicChannel = channel;
        now.musicName = name;
    });
}

void SoundManager::fadeInMusic(const std::string& name, double seconds, int loops, double startTime) {
    auto& sound = state();
    // advanceTime() looks at the fade-out first, so one still running would hold back the fade-in
    // and then stop the new music.
    sound.fadeOutTimer = 0;
    sound.fadeInTimer = sound.fadeInTotal = seconds;
    playMusic(name, loops, startTime);
}

void SoundManager::fadeOutMusic(double seconds) {
    auto& sound = state();
    sound.fadeInTimer = 0;
    sound.fadeOutTimer = sound.fadeOutTotal = seconds;
}

bool SoundManager::stopMusic() {
    auto& sound = state();
    // Makes any lookup still under way stale, so a music that is only pending is cancelled as
    // well, though the result is then false.
    ++sound.musicRequest;
    sound.pendingMusic.reset();
    sound.musicName.clear();
    sound.music.reset();
    // Taken out of the state before it is disposed, so a completed handler running during
    // dispose() no longer finds its channel there.
    const auto channel = std::move(sound.musicChannel);
    sound.musicChannel.reset();
    if (!channel) return false;
    try {
        channel->dispose();
    } catch (const std::exception& error) {
        trace(fmt::format("Couldn't close stream_2 {}", error.what()));
    }
    return true;
}

const std::string& SoundManager::currentMusic() {
    return state().musicName;
}

void SoundManager::pause() {
    auto& sound = state();
    // On a repeated pause the music is already stopped, so the remembered name must survive. Only
    // a first pause with nothing playing or pending clears it.
    const bool again = std::exchange(sound.paused, true);
    if (sound.musicChannel || sound.pendingMusic) {
        sound.musicToResume = sound.musicChannel ? sound.musicName : *sound.pendingMusic;
        stopMusic();
    } else if (!again) {
        sound.musicToResume.reset();
    }
}

void SoundManager::resume() {
    auto& sound = state();
    sound.paused = false;
    // Emptied as it is read, so a second resume() starts nothing. The paused flag has to be
    // cleared first, or playMusic() would merely remember the name again.
    if (const auto music = std::exchange(sound.musicToResume, std::nullopt))
        playMusic(*music, sound.musicLoops);
}

bool SoundManager::isPaused() {
    return state().paused;
}

void SoundManager::loadEffect(const std::string& name, LoadCallback callback) {
    load(effects(), name, callback);
}

void SoundManager::playEffect(std::string_view name, int loops, double startTime) {
    if (state().paused || name.empty()) return;
    playKept(effects(), std::string(name), std::max(loops, 0), startTime, state().effectVolume,
             subVolume(name));
}

void SoundManager::loadVoice(int number, LoadCallback callback) {
    load(voices(), std::to_string(number), callback);
}

void SoundManager::playVoiceQuickly(int number, int loops, double startTime) {
    if (state().paused) return;
    playKept(voices(), std::to_string(number), std::max(loops, 0), startTime, state().voiceVolume, 1);
}

void SoundManager::playVoice(int number, bool quickly, int loops, double startTime) {
    if (state().paused) return;
    if (quickly) return playVoiceQuickly(number, loops, startTime);
    loops = std::max(loops, 0);
    const std::string name = std::to_string(number);
    locate(voices().folder + name + ".mp3", [name, loops, startTime](const std::string& location) {
        Ref<Sound> stream;
        const auto channel = startStream(location, loops, startTime, stream);
        if (!channel) return;
        channel->completed.connect(channel.get(), [ended = channel.get()] { forget(voices(), ended); });
        // Read when the stream starts, so a volume changed while the file was being fetched
        // already counts.
        channel->setVolume(state().voiceVolume);
        // Listed with the kept voices, so setVoiceVolume() reaches streamed ones too.
        voices().playing.push_back({channel, name, 1});
    });
}

double SoundManager::musicVolume() {
    return state().musicVolume;
}

void SoundManager::setMusicVolume(double volume) {
    // Capped from above only: 1.5 becomes 1.
    state().musicVolume = std::min(volume, 1.0);
    setMusicLevel(state().musicVolume);
}

double SoundManager::voiceVolume() {
    return state().voiceVolume;
}

void SoundManager::setVoiceVolume(double volume) {
    state().voiceVolume = std::min(volume, 1.0);
    applyVolume(voices(), state().voiceVolume);
}

double SoundManager::effectVolume() {
    return state().effectVolume;
}

void SoundManager::setEffectVolume(double volume) {
    state().effectVolume = std::min(volume, 1.0);
    applyVolume(effects(), state().effectVolume);
}

double SoundManager::subVolume(std::string_view effect) {
    const auto& volumes = state().subVolumes;
    const auto found = volumes.find(effect);
    return found == volumes.end() ? 1 : found->second;
}

void SoundManager::advanceTime(double seconds) {
    auto& sound = state();
    // A fade of zero length never enters either branch, so the divisions below have a total above
    // 0. Halfway through a fade-out of 2 seconds the factor is 0.5, which turns a music volume of
    // 0.8 into 0.4.
    if (sound.fadeOutTimer > 0) {
        sound.fadeOutTimer -= seconds;
        if (sound.fadeOutTimer <= 0) stopMusic();
        sound.fadeFactor = std::max(0.0, sound.fadeOutTimer / sound.fadeOutTotal);
        setMusicLevel(sound.musicVolume * sound.fadeFactor);
    } else if (sound.fadeInTimer > 0) {
        sound.fadeInTimer -= seconds;
        // Rises as the timer falls: with 1.5 of 2 seconds left the factor is 0.25. The inner
        // maximum keeps it at 1 when the last step overshoots.
        sound.fadeFactor = 1 - std::max(0.0, sound.fadeInTimer / sound.fadeInTotal);
        setMusicLevel(sound.musicVolume * sound.fadeFactor);
    }
}

}  // namespace zubrix
