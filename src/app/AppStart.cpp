#include "app/AppStart.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "engine/ApplicationSettings.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "engine/TemplateTweenBuilder.h"
#include "engine/TweenAnimator.h"
#include "engine/TweenTemplate.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"
#include "scene/initial/InitialScene.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectPlayerManager.h"
#include "toolkit/display/Particle.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

constexpr const char* LAYOUT_FOLDER = "rsrc/json/";
constexpr const char* LAYOUT_EXTENSION = ".json";

ToolkitServices toolkitServices() {
    ToolkitServices services;
    services.now = [] { return Engine::now(); };
    services.getObject = [](std::string_view name) -> std::shared_ptr<const Json> {
        return Engine::instance() ? Engine::assetManager().object(name) : nullptr;
    };
    services.startTweenWithoutFinish = [](DisplayObject& object, std::string_view tween) {
        return TweenAnimator::startItselfWithoutFinish(refOf(&object), tween);
    };
    services.finishTween = [](DisplayObject& object) { TweenAnimator::finishTween(object); };
    services.playEffect = [](std::string_view sound) { SoundManager::playEffect(sound); };
    return services;
}

// Skeletons and particles come through the resource loader, whose cached files answer inside the call.
void installWidgetSources() {
    SpineSource spine;
    spine.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        RsrcManager::getInstance().loadByteArray(path, [answer](Ref<const Bytes> bytes, bool failed) {
            if (bytes && !failed)
                answer(*bytes);
            else
                answer(std::nullopt);
        });
    };
    spine.loadTexture = [](const std::string& path, std::function<void(Ref<Texture>)> answer) {
        RsrcManager::getInstance().loadBitmapData(
            path, false, [answer](Ref<const Bitmap> bitmap, bool failed) {
                answer(bitmap && !failed ? Texture::fromBitmap(*bitmap) : nullptr);
            });
    };
    SpineUtil::setSource(std::move(spine));

    ParticleSource particles;
    particles.loadParticle = [](const std::string& path, auto answer) {
        RsrcManager::getInstance().loadByteArray(path, [path, answer](Ref<const Bytes> config, bool failed) {
            if (!config || failed) return answer(std::nullopt, nullptr);
            const auto picture = path.substr(0, path.rfind('.')) + ".png";
            RsrcManager::getInstance().loadBitmapData(
                picture, false,
                [answer, text = std::string(asText(*config))](Ref<const Bitmap> bitmap, bool lost) {
                    answer(text, bitmap && !lost ? Texture::fromBitmap(*bitmap) : nullptr);
                });
        });
    };
    Particle::setSource(std::move(particles));

    EffectPlayerManager::setLayoutSource([](const std::string& name, auto answer) {
        const auto build = [answer](std::shared_ptr<const Json> layout) {
            const auto built = [answer, layout] {
                try {
                    answer(Engine::uiBuilder().load(layout, false).object, layout);
                } catch (const std::exception& error) {
                    trace(std::string("an effect layout could not be built: ") + error.what());
                    answer(nullptr, nullptr);
                }
            };
            if (const auto& preload = Engine::hooks().preloadLayout)
                preload(layout, built);
            else
                built();
        };
        if (const auto held = Engine::assetManager().object(name)) return build(held);
        RsrcManager::getInstance().loadLayoutData(LAYOUT_FOLDER + name + LAYOUT_EXTENSION,
                                                  [answer, build](Ref<const Json> layout, bool failed) {
                                                      if (!layout || failed) return answer(nullptr, nullptr);
                                                      build(layout);
                                                  });
    });
}

}  // namespace

EngineStart AppStart::beforeEngine(const Options& options) {
    VeskGlobal::setLang(options.lang.value_or(Device::facts().language));
    VeskGlobal::bind(toolkitServices());
    // Text is rendered at the window's own resolution, so that an enlarged stage keeps it crisp.
    const auto window = Window::size();
    const auto fit = DesignFit::of(window.width, window.height);
    PartialBitmapFont::setPixelsPerPoint(static_cast<double>(window.width) / fit.stageWidth);
    installWidgetSources();

    DataStorage::setOwnershipConstant(options.ownershipKey);
    // The setting file's language once it has chosen one, the toolkit's until then.
    RsrcManager::setLanguageClassHook([] {
        const auto& chosen = GameSetting::language();
        return chosen.empty() ? VeskGlobal::getConstLang() : GameSetting::languageClass(chosen);
    });
    ApplicationSettings::setLastConnectedServletHostHook(
        [] { return DataStorage::getLastConnectedServletHost(); });

    EngineStart start;
    start.initialScene = [] { return InitialScene::start(); };
    start.tweens = make<TemplateTweenBuilder>();
    start.platform = options.platform;
    return start;
}

void AppStart::afterEngine() {
    TweenTemplate::setAssetManager(refOf(&Engine::assetManager()));
    // The layout builder exists once the engine has an asset mediator to give it.
    if (Engine::assetMediator()) VeskGlobal::addLinkers(Engine::uiBuilder().classes());
}

}  // namespace zubrix
