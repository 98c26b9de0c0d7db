/*
 * Loads an emitter's settings and texture by name, then runs them as a view on the display clock.
 * setParticleName tries the assets at once and otherwise asks the shared source, which answers
 * through a callback; both ways end in loadCompleted, which starts a show that was asked for
 * earlier. show puts the prepared system in a view and listens for its completion, which leads to
 * onRemove. A prepared system serves one run, and the next show builds another from the kept
 * config and texture.
 */
#include "toolkit/display/Particle.h"

#include <exception>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"
#include "platform/particles/ParticleSystem.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ParticleView.h"

namespace zubrix {

namespace {

constexpr std::string_view TAG = "[Particle] ";
constexpr std::string_view CONFIG_EXTENSION = ".pex";
constexpr std::string_view TEXTURE_EXTENSION = ".png";

struct Sources {
    ParticleSource source;
};

// The emitter names a file, while the assets are asked for the bare name: "spark.png" becomes
// "spark". A name without the extension is left as it is.
std::string textureNameOf(const EmitterConfig& config) {
    std::string name = config.texture;
    const auto png = name.find(TEXTURE_EXTENSION);
    if (png != std::string::npos) name.erase(png, TEXTURE_EXTENSION.size());
    return name;
}

}  // namespace

void Particle::setSource(ParticleSource source) {
    service<Sources>().source = std::move(source);
}

void Particle::init() {
    Sprite::init();
    setTouchable(false);
}

const PropertyTable& Particle::propertyTable() {
    using P = Particle;
    static const PropertyTable table =
        PropertyTable(Sprite::propertyTable())
            .text<P>("particleName", &P::particleName, &P::setParticleName)
            .text<P>("textureName", &P::textureName, &P::setTextureName)
            .boolean<P>("autoStart", &P::autoStart, &P::setAutoStart)
            .boolean<P>("clearParticle", &P::clearParticle, &P::setClearParticle)
            .text<P>("targetSpaceMode", &P::targetSpaceMode, &P::setTargetSpaceMode)
            .boolean<P>("changeColor", &P::changeColor, &P::setChangeColor)
            .number<P>("startColor", &P::startColor, &P::setStartColor)
            .number<P>("endColor", &P::endColor, &P::setEndColor)
            .number<P>("startAlpha", &P::startAlpha, &P::setStartAlpha)
            .number<P>("endAlpha", &P::endAlpha, &P::setEndAlpha);
    return table;
}

void Particle::setParticleName(const std::string& newName) {
    name = newName;
    ++generation;
    if (running) hide();
    if (name.empty()) return;
    if (resolveFromAssets()) {
        prepare();
        loaded = true;
        loadCompleted();
        return;
    }
    const auto& source = service<Sources>().source;
    if (!source.loadParticle) {
        trace(std::string(TAG) + "loading data failed : " + name);
        loaded = true;
        loadCompleted();
        return;
    }
    source.loadParticle(
        name + std::string(CONFIG_EXTENSION),
        whileAlive([this, asked = generation](std::optional<std::string> xml, Ref<Texture> picture) {
            // With "fire" asked as 1 and "smoke" as 2, a late answer for the first finds 2 here
            // and changes nothing.
            if (asked != generation) return;
            // Cleared first, so that XML which fails to parse cannot leave the former emitter's
            // settings to be used with the new picture.
            config.reset();
            try {
                if (xml) config = readEmitterConfig(*xml, name + std::string(CONFIG_EXTENSION));
            } catch (const std::exception& error) {
                trace(std::string(TAG) + error.what());
            }
            texture = std::move(picture);
            if (config && texture) {
                prepare();
            } else {
                trace(std::string(TAG) + "loading data failed : " + name);
            }
            loaded = true;
            loadCompleted();
        }));
}

bool Particle::resolveFromAssets() {
    const auto& assets = VeskGlobal::services().assets;
    if (!assets) return false;
    // The emitter's own text, which a layout's scan preloads under its file name.
    auto bytes = assets->getByteArray(name + std::string(CONFIG_EXTENSION));
    if (!bytes) bytes = assets->getByteArray(name);
    if (!bytes) return false;
    try {
        // Settings and picture wait in locals until both are found, so a failure here leaves the
        // particle's own pair unchanged for the loader to replace.
        auto found = readEmitterConfig(std::string(bytes->begin(), bytes->end()),
                                       name + std::string(CONFIG_EXTENSION));
        auto picture = assets->getTexture(textureNameOf(found));
        if (!picture) return false;
        config = std::move(found);
        texture = std::move(picture);
        return true;
    } catch (const std::exception& error) {
        trace(std::string(TAG) + error.what());
        return false;
    }
}

void Particle::prepare() {
    if (!config || !texture) return;
    const auto& seed = service<Sources>().source.seed;
    prepared = seed ? make<ParticleSystem>(*config, seed()) : make<ParticleSystem>(*config);
}

void Particle::loadCompleted() {
    if (autoStart_ || std::exchange(showPending, false)) show();
}

void Particle::show() {
    if (!loaded) {
        showPending = true;
        return;
    }
    // After hide() without clearing, the view still runs until its last particle has gone, and a
    // show in that time does nothing.
    if (running) return;
    if (!prepared) prepare();
    if (!prepared) {
        trace(std::string(TAG) + "data not loaded");
        return;
    }
    if (changeColor_) pushColors();
    emitter = refOf(static_cast<DisplayObject*>(this));
    const Ref<DisplayObjectContainer> space = targetSpace_.lock();
    DisplayObjectContainer* holder = space ? space.get() : this;
    // The particle's origin is mapped into the holder's space, so the emission point follows the
    // particle. The holder is held weakly because it owns the view, which keeps the system and so
    // this function; a strong hold would close a cycle.
    prepared->follow(
        refOf(static_cast<DisplayObject*>(this)),
        [holder = Weak<DisplayObject>(refOf(static_cast<DisplayObject*>(holder)))](const Object& object) {
            const auto& self = static_cast<const DisplayObject&>(object);
            const auto into = holder.lock();
            return self.transformationMatrixTo(into.get()).map({0, 0});
        });
    running = make<ParticleView>(prepared, texture);
    holder->addChild(running);
    service<DisplayClock>().juggler().add(running);
    prepared->completed().connect(this, [this] { onRemove(); });
    prepared->start();
}

void Particle::hide() {
    if (!running) return;
    // Holds the view: with clearing, the completion removes it inside stop().
    const Ref<ParticleView> view = running;
    view->system().stop(clearParticle_);
}

// running is emptied first, so a nested call finds no view to take away twice. The callback comes
// last, when the state is clear, so it may call show() again; the target space is forgotten by
// then, and unless it is set anew the particle itself holds the next view.
void Particle::onRemove() {
    if (running) {
        const Ref<ParticleView> view = std::exchange(running, nullptr);
        view->system().follow(nullptr);
        view->system().completed().disconnect(this);
        service<DisplayClock>().juggler().remove(view.get());
        view->removeFromParent(true);
    }
    prepared = nullptr;
    targetSpace_.reset();
    emitter.reset();
    callOnce(removeCallback);
}

void Particle::setAutoStart(bool autoStart) {
    autoStart_ = autoStart;
    if (autoStart) {
        show();
    } else {
        hide();
    }
}

void Particle::setStartColor(std::uint32_t color) {
    // The top byte is dropped, as alpha has its own property: 0xFF336699 becomes 0x336699.
    startColor_ = color & 0xFFFFFF;
    if (changeColor_) pushColors();
}

void Particle::setEndColor(std::uint32_t color) {
    endColor_ = color & 0xFFFFFF;
    if (changeColor_) pushColors();
}

void Particle::setStartAlpha(double alpha) {
    startAlpha_ = alpha;
    if (changeColor_) pushColors();
}

void Particle::setEndAlpha(double alpha) {
    endAlpha_ = alpha;
    if (changeColor_) pushColors();
}

// With no system yet, the values just stay in their fields and show() writes them before it
// starts. setChangeColor alone writes nothing until then or until the next of these setters.
void Particle::pushColors() {
    ParticleSystem* system = running ? &running->system() : prepared.get();
    if (!system) return;
    auto& settings = system->config();
    settings.startColor = startColor_;
    settings.endColor = endColor_;
    settings.startAlpha = startAlpha_;
    settings.endAlpha = endAlpha_;
}

// The view may sit in another container, out of reach of this sprite's own disposal, so it is
// removed by hand. Unlike in onRemove, the callback is dropped without a call.
void Particle::onDispose() {
    if (running) {
        const Ref<ParticleView> view = std::exchange(running, nullptr);
        view->system().completed().disconnect(this);
        service<DisplayClock>().juggler().remove(view.get());
        view->removeFromParent(true);
    }
    prepared = nullptr;
    removeCallback = nullptr;
    Sprite::onDispose();
}

}  // namespace zubrix
