/*
 * Plays sounds through SDL_mixer, either decoded whole onto one of a fixed set of channels or
 * streamed as the single piece of music. Audio::play() starts a sound and records it as a Playback
 * in the shared AudioState; nothing reports an end by itself, so Audio::poll() must be called
 * regularly to notice ends, emit completed and release channels. Disposing a SoundChannel stops
 * its playback early without completed. Where no device opens, the dummy driver serves for
 * decoding only and ends are worked out from the Clock.
 */
#include "platform/runtime/Audio.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"

namespace zubrix {
namespace {

constexpr int CHANNELS = 32;
constexpr int FREQUENCY = 44100;
constexpr int SPEAKERS = 2;
// At 44100 frames a second, one buffer of 1024 is about 23 ms of sound.
constexpr int CHUNK_FRAMES = 1024;

// Where the mixer leaves the device alone, it still decodes; sounds then last as long as the Clock says.
struct MixerDevice {
    bool silent = false;
    bool opened = false;
    bool subsystem = false;
    int frequency = FREQUENCY;
    int frameBytes = SPEAKERS * 2;

    MixerDevice() = default;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;
    ~MixerDevice() { close(); }

    void open() {
        if (opened) return;
        // A failed device turns the mixer silent for good, and the next line then tries the dummy
        // driver. If that fails too, opened stays false and a later call tries the dummy again.
        if (!silent && !start(nullptr)) silent = true;
        if (silent && !start("dummy"))
            throw std::runtime_error(fmt::format("Sound cannot be decoded: {}", Mix_GetError()));
        opened = true;
        Mix_AllocateChannels(CHANNELS);
        Uint16 format = 0;
        int speakers = 0;
        // The device may have settled on another format than the one asked for, and lengths and
        // offsets are computed from the real one: 16 bits on 2 speakers make 4 bytes a frame.
        Mix_QuerySpec(&frequency, &format, &speakers);
        frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * speakers;
    }

    bool start(const char* driver) {
        if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // The subsystem has chosen its driver by now. Left set, the choice would outlive this device, and a
        // later one, after the services are reset, would never ask the system for a device again.
        if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!initialised) return false;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, SPEAKERS, CHUNK_FRAMES) == 0) {
            subsystem = true;
            return true;
        }
        // Undoes the whole attempt, since SDL picks its driver when the subsystem starts and the
        // next try may need another.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    void close() {
        if (!opened) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened = false;
    }
};

}  // namespace

// Holds a chunk when decoded or music when streamed, not both; play() tells the two kinds apart by
// music.
struct Sound::Data {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    double lengthMs = 0;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
};

// The one reader of a sound's samples.
class Mixer {
public:
    using Data = Sound::Data;
    static const Data& dataOf(const Sound& sound) { return *sound.data; }
};

namespace {

// One sound that is playing, on a mixer channel of its own or as the stream.
struct Playback {
    Ref<SoundChannel> channel;
    int mixerChannel = -1;
    bool stream = false;
    // The sound from its start position, sharing the sound's samples.
    Mix_Chunk* fromStart = nullptr;
    double startMs = 0;
    // In milliseconds of the Clock; resume() moves it forward by the time spent paused.
    double startedAt = 0;
    // Counted down only for streams that are restarted by hand; otherwise the mixer does the
    // repeats.
    int playsLeft = 1;
    // Where the sound was held by Audio::pause(); without a device its end is reckoned from its start.
    std::optional<double> pausedAt;
};

struct AudioState {
    MixerDevice mixer;
    std::vector<Playback> playing;
    Signal<const SoundChannel&> started;
    bool paused = false;

    AudioState() = default;
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;
    ~AudioState() {
        // Runs before the members are destroyed, so playback stops while the device is still open.
        for (auto& playback : playing) halt(playback);
    }

    void halt(Playback& playback) {
        if (mixer.silent) return;
        if (playback.stream) {
            Mix_HaltMusic();
        } else if (playback.mixerChannel >= 0) {
            Mix_HaltChannel(playback.mixerChannel);
        }
        // Frees only the chunk's header; the samples belong to the sound. Halting comes first, so
        // that the mixer no longer reads it.
        if (playback.fromStart) Mix_FreeChunk(std::exchange(playback.fromStart, nullptr));
    }

    // A channel that no playback holds, so that none is taken over before its end has been noticed.
    int freeChannel() const {
        // A stream carries -1 and so takes up none of these channels.
        for (int channel = 0; channel < CHANNELS; ++channel) {
            const bool held = std::any_of(playing.begin(), playing.end(), [&](const Playback& playback) {
                return playback.mixerChannel == channel;
            });
            if (!held) return channel;
        }
        return -1;
    }

    // A stream that plays from its start leaves its repeats to the decoder, which joins them without the gap
    // of a restart; one that starts later is started afresh for each play.
    static bool repeatsInTheDecoder(const Playback& playback) { return playback.startMs <= 0; }

    bool startStream(Playback& playback, const Mixer::Data& data, double volume) {
        if (mixer.silent) return true;
        // The mixer's count for music is of plays, not of repeats as for chunks: 0 and 1 both play once.
        const int plays = repeatsInTheDecoder(playback) ? playback.playsLeft : 1;
        if (Mix_PlayMusic(data.music, plays) != 0) return false;
        // The mixer wants seconds: a start of 1500 ms becomes 1.5.
        if (playback.startMs > 0) Mix_SetMusicPosition(playback.startMs / 1000);
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
        return true;
    }

    bool startChunk(Playback& playback, const Mixer::Data& data, double volume) {
        if (mixer.silent) return true;
        Mix_Chunk* chunk = data.chunk;
        // Counting whole frames keeps samples and speakers aligned: 500 ms at 44100 Hz is 22050
        // frames, or 88200 bytes at 4 bytes each. A start beyond the end is held to the last
        // frame, so the chunk is not empty.
        const auto frames = static_cast<Uint32>(playback.startMs / 1000 * mixer.frequency);
        const Uint32 offset =
            std::min(frames * mixer.frameBytes, chunk->alen > 0 ? chunk->alen - mixer.frameBytes : 0);
        if (offset > 0)
            chunk = playback.fromStart =
                Mix_QuickLoad_RAW(data.chunk->abuf + offset, data.chunk->alen - offset);
        // The mixer counts repeats here, so 3 plays are passed as 2. Each repeat begins at the
        // start position too, as the chunk holds only the rest of the sound.
        if (!chunk || Mix_PlayChannel(playback.mixerChannel, chunk, playback.playsLeft - 1) < 0) {
            // The caller drops a playback that failed to start without calling halt(), so the
            // header must be freed here.
            if (playback.fromStart) Mix_FreeChunk(std::exchange(playback.fromStart, nullptr));
            return false;
        }
        Mix_Volume(playback.mixerChannel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
        return true;
    }

    // Whether the playback has reached its end; a stream that has plays left starts again.
    bool hasEnded(Playback& playback, double now) {
        if (playback.pausedAt) return false;
        const Sound& sound = playback.channel->sound();
        if (mixer.silent) {
            // A sound of 3000 ms started at 1000 with 2 plays lasts 4000 ms. A start beyond the
            // end gives 0, and the sound ends at the next poll.
            const double each = std::max(0.0, sound.lengthMs() - playback.startMs);
            return now - playback.startedAt >= each * playback.channel->plays();
        }
        if (!playback.stream) return Mix_Playing(playback.mixerChannel) == 0;
        if (Mix_PlayingMusic()) return false;
        // With repeats in the decoder, silence means that all plays are over. Otherwise 3 plays
        // count down to 2 and 1, each with a restart, and end at 0. A restart that fails counts as
        // the end.
        if (repeatsInTheDecoder(playback) || --playback.playsLeft <= 0) return true;
        return !startStream(playback, Mixer::dataOf(sound), playback.channel->volume());
    }

    void stop(const SoundChannel* channel) {
        const auto found = std::find_if(playing.begin(), playing.end(), [&](const Playback& playback) {
            return playback.channel.get() == channel;
        });
        // The usual case after a natural end: poll() has already removed the playback when it
        // disposes the channel.
        if (found == playing.end()) return;
        Playback playback = std::move(*found);
        playing.erase(found);
        halt(playback);
    }
};

AudioState& state() {
    return service<AudioState>();
}

}  // namespace

Sound::Sound(std::string name, std::unique_ptr<Data> data) : name_(std::move(name)), data(std::move(data)) {}

Sound::~Sound() = default;

Ref<Sound> Sound::decode(ByteView bytes, std::string name) {
    // The device must be open first, because the mixer converts the samples to its format while
    // loading.
    state().mixer.open();
    auto data = std::make_unique<Data>();
    data->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!data->chunk) throw std::runtime_error(fmt::format("{} is not a sound: {}", name, Mix_GetError()));
    const auto& mixer = state().mixer;
    // Bytes to frames to milliseconds: 176400 bytes at 4 a frame and 44100 Hz are 1000 ms.
    // Starting from 1000.0 keeps the divisions from rounding down.
    data->lengthMs = 1000.0 * data->chunk->alen / mixer.frameBytes / mixer.frequency;
    return Ref<Sound>(new Sound(std::move(name), std::move(data)));
}

Ref<Sound> Sound::stream(const std::string& path) {
    state().mixer.open();
    auto data = std::make_unique<Data>();
    data->music = Mix_LoadMUS(path.c_str());
    if (!data->music) throw std::runtime_error(fmt::format("{} is not a sound: {}", path, Mix_GetError()));
    // The mixer reports an unknown duration as a negative number, which becomes 0 here.
    data->lengthMs = std::max(0.0, Mix_MusicDuration(data->music) * 1000);
    return Ref<Sound>(new Sound(path, std::move(data)));
}

double Sound::lengthMs() const {
    return data->lengthMs;
}

SoundChannel::SoundChannel(Ref<Sound> sound, int plays, double volume)
    : sound_(std::move(sound)), plays_(std::max(1, plays)), volume_(volume) {}

void SoundChannel::setVolume(double volume) {
    // Kept as given, even when silent; only the mixer's level is clamped. A stream that is
    // restarted takes its volume from here.
    volume_ = volume;
    auto& audio = state();
    if (audio.mixer.silent) return;
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    for (const auto& playback : audio.playing) {
        if (playback.channel.get() != this) continue;
        if (playback.stream)
            Mix_VolumeMusic(level);
        else
            Mix_Volume(playback.mixerChannel, level);
    }
}

void SoundChannel::onDispose() {
    state().stop(this);
    Object::onDispose();
}

void Audio::useSilence() {
    // Too late once a device is open: its channels are playing.
    auto& mixer = state().mixer;
    if (!mixer.opened) mixer.silent = true;
}

Ref<SoundChannel> Audio::play(const Ref<Sound>& sound, double startMs, int plays, double volume) {
    if (!sound) throw std::invalid_argument("no sound to play");
    auto& audio = state();
    audio.mixer.open();
    const Mixer::Data& data = Mixer::dataOf(*sound);
    Playback playback;
    playback.stream = data.music != nullptr;
    playback.startMs = std::max(0.0, startMs);
    playback.startedAt = Clock::seconds() * 1000;
    playback.playsLeft = std::max(1, plays);
    if (playback.stream) {
        // One stream at a time: the new one ends the old one, which then does not complete.
        for (const auto& other : std::vector<Playback>(audio.playing)) {
            if (other.stream) other.channel->dispose();
        }
    } else if ((playback.mixerChannel = audio.freeChannel()) < 0) {
        return nullptr;
    }
    if (!(playback.stream ? audio.startStream(playback, data, volume)
                          : audio.startChunk(playback, data, volume)))
        return nullptr;
    playback.channel = make<SoundChannel>(sound, plays, volume);
    const Ref<SoundChannel> channel = playback.channel;
    // Recorded before the signal, so that a listener already finds the channel in playing() and
    // can dispose it.
    audio.playing.push_back(std::move(playback));
    guarded([&] { audio.started.emit(*channel); });
    return channel;
}

void Audio::pause() {
    auto& audio = state();
    // A second pause must not overwrite the moment at which the sounds were held.
    if (std::exchange(audio.paused, true)) return;
    const double now = Clock::seconds() * 1000;
    for (auto& playback : audio.playing) {
        // While this is set, hasEnded() answers false.
        playback.pausedAt = now;
        if (audio.mixer.silent) continue;
        if (playback.stream)
            Mix_PauseMusic();
        else
            Mix_Pause(playback.mixerChannel);
    }
}

void Audio::resume() {
    auto& audio = state();
    if (!std::exchange(audio.paused, false)) return;
    const double now = Clock::seconds() * 1000;
    for (auto& playback : audio.playing) {
        const auto pausedAt = std::exchange(playback.pausedAt, std::nullopt);
        if (!pausedAt) continue;
        // Leaves the time played unchanged: started at 1000, paused at 3000 and resumed at 8000
        // gives 6000, so 2000 ms still count as played.
        playback.startedAt += now - *pausedAt;
        if (audio.mixer.silent) continue;
        if (playback.stream)
            Mix_ResumeMusic();
        else
            Mix_Resume(playback.mixerChannel);
    }
}

bool Audio::isPaused() {
    return state().paused;
}

std::vector<Ref<SoundChannel>> Audio::playing() {
    std::vector<Ref<SoundChannel>> channels;
    for (const auto& playback : state().playing) channels.push_back(playback.channel);
    return channels;
}

Signal<const SoundChannel&>& Audio::started() {
    return state().started;
}

void Audio::poll() {
    auto& audio = state();
    const double now = Clock::seconds() * 1000;
    std::vector<Ref<SoundChannel>> ended;
    for (auto it = audio.playing.begin(); it != audio.playing.end();) {
        if (audio.hasEnded(*it, now)) {
            // Only collected here: handlers of completed may play or dispose sounds, which would
            // change the list under the iterator.
            ended.push_back(it->channel);
            audio.halt(*it);
            it = audio.playing.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& channel : ended) {
        // Emitted while the channel is still undisposed; its mixer channel is already free for a
        // sound that the handler starts.
        guarded([&] { channel->completed.emit(); });
        channel->dispose();
    }
}

}  // namespace zubrix
