#pragma once

#include "platform/display/Advancing.h"
#include "platform/display/DisplayObject.h"

namespace zubrix {

class MeshBatch;
class ParticleSystem;
class Texture;

// Draws a particle system's particles as quads of its one texture, in one call, and advances the system
// on whatever clock it is added to.
class ParticleView : public DisplayObject, public Advancing {
public:
    ParticleView(Ref<ParticleSystem> system, Ref<Texture> texture);

    ParticleSystem& system() const { return *system_; }
    int numQuads() const;

    void advanceTime(double seconds) override;
    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;

protected:
    void init() override;
    void onDispose() override;

private:
    void rebuild();

    Ref<ParticleSystem> system_;
    Ref<Texture> texture;
    Ref<MeshBatch> batch;
};

}  // namespace zubrix
