#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/display/Sprite.h"
#include "platform/particles/EmitterConfig.h"
#include "toolkit/util/ParticleSource.h"

namespace zubrix {

class ParticleSystem;
class ParticleView;
class Texture;

// One particle emitter by name: its XML and texture come from the asset mediator, else from the app's
// loader under "<name>.pex". show() starts emitting with no end, in the target space (the particle itself
// when none) and following the particle; hide() stops, and the remove callback runs once the last particle
// has gone (at once with clearParticle). A load that fails traces and counts as loaded, and show() then
// only traces.
//
// The running system lives on the display clock until it is removed or the particle is disposed.
class Particle : public Sprite {
public:
    static constexpr std::string_view TARGET_SPACE_SELF = "self";
    static constexpr std::string_view TARGET_SPACE_PARENT = "parent";
    static constexpr std::string_view TARGET_SPACE_EXTRA = "extra";

    static void setSource(ParticleSource source);

    Particle() = default;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    const std::string& particleName() const { return name; }
    void setParticleName(const std::string& name);
    // Only kept, for the layout's texture scan.
    const std::string& textureName() const { return texName; }
    void setTextureName(std::string name) { texName = std::move(name); }

    void show();
    void hide();
    // Takes the running system away; then the remove callback runs once.
    void onRemove();
    void setRemoveCallback(Callback callback) { removeCallback = std::move(callback); }

    bool autoStart() const { return autoStart_; }
    void setAutoStart(bool autoStart);
    bool clearParticle() const { return clearParticle_; }
    void setClearParticle(bool clear) { clearParticle_ = clear; }
    const std::string& targetSpaceMode() const { return targetSpaceMode_; }
    void setTargetSpaceMode(std::string mode) { targetSpaceMode_ = std::move(mode); }
    bool isTargetSpaceExtra() const { return targetSpaceMode_ == TARGET_SPACE_EXTRA; }
    bool isTargetSpaceParent() const { return targetSpaceMode_ == TARGET_SPACE_PARENT; }
    Ref<DisplayObjectContainer> targetSpace() const { return targetSpace_.lock(); }
    void setTargetSpace(const Ref<DisplayObjectContainer>& space) { targetSpace_ = space; }
    Ref<DisplayObject> emitterObject() const { return emitter.lock(); }
    void setEmitterObject(const Ref<DisplayObject>& object) { emitter = object; }

    bool changeColor() const { return changeColor_; }
    void setChangeColor(bool change) { changeColor_ = change; }
    std::uint32_t startColor() const { return startColor_; }
    void setStartColor(std::uint32_t color);
    std::uint32_t endColor() const { return endColor_; }
    void setEndColor(std::uint32_t color);
    double startAlpha() const { return startAlpha_; }
    void setStartAlpha(double alpha);
    double endAlpha() const { return endAlpha_; }
    void setEndAlpha(double alpha);

    bool isLoaded() const { return loaded; }
    bool isRunning() const { return running != nullptr; }
    const Ref<ParticleView>& runningView() const { return running; }

protected:
    void init() override;
    void onDispose() override;

private:
    bool resolveFromAssets();
    void prepare();
    void loadCompleted();
    void pushColors();

    std::string name;
    std::string texName;
    std::optional<EmitterConfig> config;
    Ref<Texture> texture;
    Ref<ParticleSystem> prepared;
    Ref<ParticleView> running;
    bool autoStart_ = false;
    bool clearParticle_ = false;
    Weak<DisplayObjectContainer> targetSpace_;
    Weak<DisplayObject> emitter;
    Callback removeCallback;
    bool showPending = false;
    bool loaded = false;
    bool changeColor_ = false;
    std::string targetSpaceMode_{TARGET_SPACE_SELF};
    std::uint32_t startColor_ = 0xFFFFFF;
    std::uint32_t endColor_ = 0xFFFFFF;
    double startAlpha_ = 1;
    double endAlpha_ = 1;
    // Grows with each name, so that an answer for an earlier name is dropped.
    int generation = 0;
};

}  // namespace zubrix
