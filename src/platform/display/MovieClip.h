#pragma once

#include <vector>

#include "platform/display/Advancing.h"
#include "platform/display/Image.h"

namespace zubrix {

// An image that shows its frames one after another at a frame rate, once a scheduler advances it. At the
// end it dispatches "complete" and, when looping, starts over; otherwise it stays on the last frame.
class MovieClip : public Image, public Advancing {
public:
    // Throws std::invalid_argument without frames or without a positive frame rate.
    MovieClip(std::vector<Ref<Texture>> frames, double framesPerSecond);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    int numFrames() const { return static_cast<int>(frames.size()); }
    int currentFrame() const { return current; }
    void setCurrentFrame(int frame);
    double frameRate() const { return framesPerSecond; }
    void setFrameRate(double framesPerSecond);
    bool isLooping() const { return looping; }
    void setLooping(bool looping) { this->looping = looping; }

    void play() { playing = true; }
    void pause() { playing = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const { return playing; }
    // Whether a clip that does not loop has reached its end.
    bool isComplete() const;
    double totalTime() const { return numFrames() / framesPerSecond; }

    void advanceTime(double seconds) override;

private:
    std::vector<Ref<Texture>> frames;
    double framesPerSecond;
    double time = 0;
    int current = 0;
    bool looping = true;
    bool playing = true;
};

}  // namespace zubrix
