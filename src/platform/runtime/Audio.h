#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Signal.h"

namespace zubrix {

// An MP3 that is ready to be played.
class Sound {
public:
    // Decodes the whole sound into memory. Throws when the bytes are not audio.
    static Ref<Sound> decode(ByteView bytes, std::string name);
    // Reads the file while it plays. Only one stream plays at a time: starting one stops the other. Throws
    // when the file is missing or not audio. Its name is the path.
    static Ref<Sound> stream(const std::string& path);

    ~Sound();

    const std::string& name() const { return name_; }
    double lengthMs() const;

private:
    friend class Mixer;
    struct Data;

    Sound(std::string name, std::unique_ptr<Data> data);

    std::string name_;
    std::unique_ptr<Data> data;
};

// One playing of a sound. It plays on whether or not anybody holds it; dispose() stops it.
class SoundChannel : public Object {
public:
    SoundChannel(Ref<Sound> sound, int plays, double volume);

    const Sound& sound() const { return *sound_; }
    int plays() const { return plays_; }

    // What is heard is limited to 0..1.
    double volume() const { return volume_; }
    void setVolume(double volume);

    // The sound has reached its end, and the channel is about to dispose itself. Not emitted when stopped.
    Signal<> completed;

protected:
    void onDispose() override;

private:
    Ref<Sound> sound_;
    int plays_;
    double volume_;
};

// Sound output. Without a device everything works as with one, in silence, and sounds end by the Clock.
class Audio {
public:
    // Leaves the device alone. Call before the first sound.
    static void useSilence();

    // Plays the sound `plays` times over (at least once), each from `startMs`. Null when no channel is free.
    static Ref<SoundChannel> play(const Ref<Sound>& sound, double startMs = 0, int plays = 1,
                                  double volume = 1);

    static std::vector<Ref<SoundChannel>> playing();
    static Signal<const SoundChannel&>& started();

    // Notices the sounds that have ended. The frame loop calls it.
    static void poll();

    // Holds every sound that plays where it is, for the time the app spends in the background; sounds
    // started meanwhile play. A paused sound does not end, and resume() goes on from where it stood.
    static void pause();
    static void resume();
    static bool isPaused();
};

}  // namespace zubrix
