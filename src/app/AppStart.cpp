#include "app/AppStart.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "common/PushNotificationManager.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Practice.h"
#include "crane/CraneItemSelectDialog.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "engine/AppAssetMediator.h"
#include "engine/ApplicationSettings.h"
#include "engine/BalloonHelp.h"
#include "engine/DamagePopup.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "engine/LoadingDialog.h"
#include "engine/NumberBitmapFontUtil.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "engine/TemplateTweenBuilder.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "engine/TweenTemplate.h"
#include "native/LocalAttribution.h"
#include "native/LocalPushService.h"
#include "native/LocalStoreBilling.h"
#include "native/NativeExtensions.h"
#include "net/ConnectorShell.h"
#include "net/HttpConnector.h"
#include "net/ShellRequests.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Window.h"
#include "scene/initial/InitialScene.h"
#include "scene/prizelist/CreditCardRegisterGuideDialog.h"
#include "scene/prizelist/PrizeListHooks.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/option/OptionDialog.h"
#include "scene/title/LoginNotices.h"
#include "scene/title/TitleScene.h"
#include "scene/title/UserCreateDialog.h"
#include "scene/title/UserTakeoverDialog.h"
#include "scene/tutorial/TutorialScene.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectPlayerManager.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/SpineSkit.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/util/SpineUtil.h"
#include "ui/BasicTutorialManager.h"
#include "ui/ChargeDialog.h"
#include "ui/ChargeRoad.h"
#include "ui/CheckZCDialog.h"
#include "ui/CountrySelectGuideDialog.h"
#include "ui/LoginBonusPanel.h"
#include "ui/MessageDialog.h"
#include "ui/MissionDialog.h"
#include "ui/PresentDialog.h"
#include "ui/PresentDialog4Mission.h"
#include "ui/PrizeListDialog.h"
#include "ui/ReceiptDelivery.h"
#include "ui/ReviewGuidePanel.h"
#include "ui/SceneRoutes.h"
#include "ui/SystemBrowser.h"
#include "ui/TicketDialog.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

// As the layout scan reads them.
constexpr const char* EMBEDDED_FOLDER = "embedded";
// A file name in the layout folder, through which the mediator finds the folder of external layouts.
constexpr const char* LAYOUT_FOLDER_MARK = "dummy.json";

ToolkitServices toolkitServices(std::shared_ptr<AssetMediator> assets) {
    ToolkitServices services;
    services.assets = std::move(assets);
    services.now = [] { return Engine::now(); };
    services.getObject = [](std::string_view name) -> std::shared_ptr<const Json> {
        return Engine::instance() ? Engine::assetManager().object(name) : nullptr;
    };
    services.startTweenWithoutFinish = [](DisplayObject& object, std::string_view tween) {
        return TweenAnimator::startItselfWithoutFinish(refOf(&object), tween);
    };
    services.finishTween = [](DisplayObject& object) { TweenAnimator::finishTween(object); };
    services.startTemplate = [](DisplayObject& object, std::string_view name, const Json& variables) {
        TweenAnimator::startTween(refOf(&object), name, &variables);
    };
    services.startTween = [](DisplayObject& object, std::string_view tween, std::function<void()> ended) {
        TweenCompletion completion;
        if (ended) completion = [ended](DisplayObject&) { ended(); };
        return TweenAnimator::startItself(refOf(&object), tween, false, std::move(completion));
    };
    services.playEffect = [](std::string_view sound) { SoundManager::playEffect(sound); };
    services.showBalloon = [](const std::string& message, double y, double height) {
        if (auto* engine = Engine::instance()) engine->showBalloon(message, y, height);
    };
    return services;
}

// Skeletons and particles come through the resource loader and the texture cache, effect layouts through
// the mediator; what they hold already answers inside the call.
void installWidgetSources(const Ref<AppAssetMediator>& assets) {
    SpineSource spine;
    spine.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        RsrcManager::getInstance().loadByteArray(path, [answer](Ref<const Bytes> bytes, bool failed) {
            if (bytes && !failed)
                answer(*bytes);
            else
                answer(std::nullopt);
        });
    };
    // Through the texture cache, so that skeletons of one atlas share its pages and batch together.
    spine.loadTexture = [](const std::string& path, std::function<void(Ref<Texture>)> answer) {
        TextureCollector::loadTexture(path, false, std::move(answer));
    };
    // The skeletons among the translated atlases lie in the language's folder.
    spine.isTranslated = [](std::string_view name) { return TextureCollector::isTranslatedAtlas(name); };
    SpineUtil::setSource(std::move(spine));

    ParticleSource particles;
    particles.loadParticle = [](const std::string& file, RsrcManager::ParticleCallback answer) {
        RsrcManager::getInstance().loadParticle(file, std::move(answer));
    };
    Particle::setSource(std::move(particles));

    EffectPlayerManager::setLayoutSource([assets](const std::string& name, auto answer) {
        assets->getLayoutData(name, [answer](std::shared_ptr<const Json> layout) {
            if (!layout) return answer(nullptr, nullptr);
            const auto build = [answer, layout] {
                try {
                    answer(Engine::uiBuilder().load(layout, false).object, layout);
                } catch (const std::exception& error) {
                    trace(std::string("an effect layout could not be built: ") + error.what());
                    answer(nullptr, nullptr);
                }
            };
            if (const auto& preload = Engine::hooks().preloadLayout)
                preload(layout, build);
            else
                build();
        });
    });
}

// What the first frame needs, at hand before the packaged assets load: the layouts of the loading pop-up and
// the transition, and their pictures.
void addEmbeddedAssets(AssetManager& assets) {
    const auto folder = Folders::package() + "/" + EMBEDDED_FOLDER;
    for (const auto& entry : Files::list(folder + "/json"))
        assets.addObject(AssetManager::nameOf(entry.name), Json::parse(Files::readText(entry.path)));
    for (const auto& entry : Files::list(folder + "/png"))
        assets.addTexture(AssetManager::nameOf(entry.name), Texture::fromBitmap(Bitmap::load(entry.path)));
}

// The toolkit reaches the app through its services, and renders glyphs at the window's own resolution, so
// that an enlarged stage keeps its text crisp. Both come before any text is made.
void installToolkit(const Options& options, const Ref<AppAssetMediator>& assets) {
    VeskGlobal::setLang(options.lang.value_or(Device::facts().language));
    VeskGlobal::bind(toolkitServices(assets));
    const auto window = Window::size();
    const auto fit = DesignFit::of(window.width, window.height);
    PartialBitmapFont::setPixelsPerPoint(static_cast<double>(window.width) / fit.stageWidth);
}

// Layouts find their textures through the texture caches, which load what a layout names before it is
// built. Accounts that the setting file marks for memory tests see the memory read-out.
void installEngineHooks(const Ref<AppAssetMediator>& assets) {
    auto& hooks = Engine::hooks();
    hooks.preloadLayout = [assets](std::shared_ptr<const Json> layout, Callback loaded) {
        TextureCollector::preloadForBuild(std::move(layout), assets, std::move(loaded));
    };
    hooks.releasePrizeTextures = [](const EngineHooks::PrizeNames& keep) {
        TextureCollector::clearZubrixPrizeTextureCache(keep, true);
    };
    hooks.isTestUser = [] { return UserDataWrapper::gcTest(); };
    hooks.makeLoadingPopUp = [] { return make<LoadingDialog>(); };
    hooks.makeBalloon = [](const std::string& message, double y, double objectHeight) {
        const auto balloon = make<BalloonHelp>(message, y, objectHeight);
        balloon->show();
        return balloon;
    };
    hooks.failToTitle = [](const std::string& message) {
        MessageDialog::show(MessageDialog::TYPE_ERROR, message,
                            [](int) { HttpConnector::main().goTitleByConnectError(); });
    };
}

// Damage numbers are drawn in the number font; its description is loaded at start-up, so that a pop-up has
// its digits as soon as it is made.
// The boot ends on the title, which is also every way back to it.
void installTitle() {
    const auto title = [] { return Ref<DisplayObject>(make<TitleScene>()); };
    SceneRoutes::get().title = title;
    InitialScene::setNextScene(title);
    auto& notices = LoginNotices::dialogs();
    notices.showLoginBonus = [](const Ref<LoginNotices::Bonuses>& bonuses, bool send, Callback closed) {
        make<LoginBonusPanel>(bonuses, send, std::move(closed));
    };
    notices.showPresents = [](const Ref<LoginNotices::Presents>& presents, Callback closed) {
        make<PresentDialog>(presents ? *presents : LoginNotices::Presents{}, std::move(closed));
    };
}

void installDamagePopups() {
    DamagePopup::setCharImages([](const std::string& text, std::function<void(DamagePopup::Images)> ready) {
        NumberBitmapFontUtil::getCharImages(text, NumberBitmapFontUtil::CRANE_COUNTDOWN,
                                            [ready](std::vector<Ref<Image>> images) {
                                                ready(DamagePopup::Images(images.begin(), images.end()));
                                            });
    });
    SpineSkit::setDamagePopupMaker([](int amount) {
        const auto popup = make<DamagePopup>(amount);
        popup->show();
        return popup;
    });
}

void installDataHooks(const Options& options) {
    DataStorage::setOwnershipConstant(options.ownershipKey);
    // The setting file's language once it has chosen one, the toolkit's until then.
    RsrcManager::setLanguageClassHook([] {
        const auto& chosen = GameSetting::language();
        return chosen.empty() ? VeskGlobal::getConstLang() : GameSetting::languageClass(chosen);
    });
    ApplicationSettings::setLastConnectedServletHostHook(
        [] { return DataStorage::getLastConnectedServletHost(); });
}

// A message box with the connector's empty labels meaning the type's own.
Ref<Object> showMessageBox(int type, const std::string& message, ConnectorShell::DialogDone done,
                           const std::string& yesText, const std::string& noText) {
    const auto label = [](const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    };
    return MessageDialog::show(type, message, std::move(done), std::nullopt, label(yesText), label(noText));
}

// The connector reaches the shell through its shell, and the layers below it reach the connector through
// their hooks.
void installConnector() {
    auto shell = ConnectorShell::ofEngine();
    shell.openUrl = [](const std::string& url) { SystemBrowser::open(url); };
    shell.showMessage = showMessageBox;
    shell.showWebView = [](const std::string& address, Callback closed) -> Ref<ChargeDialogInterface> {
        return WebViewDialog::show(address, std::move(closed));
    };
    shell.switchToTitle = [] {
        if (const auto& title = InitialScene::nextScene()) Engine::switchScene(title());
    };
    shell.enableStartButton = [] {
        if (const auto title = as<TitleScene>(Engine::getScene())) title->enableStartButton();
    };
    shell.registerCountry = [](const std::vector<Ref<CountryInfo>>& countries, int defaultCountryId,
                               Callback loginAgain) {
        make<CountrySelectGuideDialog>(countries, defaultCountryId, std::move(loginAgain));
    };
    shell.resumePlay = [](const WireValue& startInfo, const WireValue& tickets, const WireValue& services,
                          const WireValue& money) {
        CraneGame2d::resumeCraneGame(startInfo, tickets, services, money);
    };
    HttpConnector::setShell(std::move(shell));

    auto& hooks = Engine::hooks();
    hooks.sendTraceLog = [](const std::string& log) { HttpConnector::sendTraceLog(log); };
    hooks.checkMergeUser = [](Ref<CheckMergeUserListener> listener) {
        ShellRequests::checkMergeUser(listener);
    };
    DataStorage::setUiidRequest([](int retryMax, std::function<void(std::string uiid)> done) {
        HttpConnector::main().generateUiid([done](const std::string& uiid) { done(uiid); }, retryMax);
    });
    ApplicationSettings::setServletResourceUrlHook(
        [](const std::string& path) { return HttpConnector::main().getServletResourceUrl(path); });
}

// The prize list, which the title, the crane game and the list itself lead to, and the coin purchase that
// its bars and the crane game open.
void installPrizeList() {
    SceneRoutes::get().prizeList = [](std::int32_t serviceId) { return make<PrizeListScene>(serviceId); };
    Engine::hooks().showChargeItem = ChargeRoad::showChargeItem;
}

// A first run shows the slides, which lead into the practice of the first run; the prize list's menu opens
// the other practice machine.
void installTutorialHooks() {
    SceneRoutes::get().firstRun = [] { return Ref<DisplayObject>(make<TutorialScene>()); };
    PrizeListHooks::get().startPractice = [] {
        Engine::switchScene(make<CraneGame4Practice>(CraneGame2d::CRANEGAME_MODE_PRACTICE2));
    };
}

// A tap on a prize of the crane game turns the pager of the machine's prizes to it; a play without prizes
// opens no page.
void installPrizePager() {
    CraneGame2d::setPrizeDetailOpener([](CraneGame2d& scene, int idx) {
        const auto* play = scene.getPlayInfo();
        if (!play) return;
        auto entries = PrizeListDialog::entriesOfPlay(play->info());
        if (entries.empty()) return;
        make<PrizeListDialog>(std::move(entries))->changePage(idx);
    });
}

// The menu's pages of what the player holds: tickets by kind and time left, the items, the two balances.
void installMoneyDialogs() {
    auto& hooks = PrizeListHooks::get();
    hooks.showTicketDialog = [](const WireValue& tickets, Callback closed) {
        make<TicketDialog>(TicketDialog::detailsOf(tickets), std::move(closed));
    };
    hooks.showItemDialog = [](Callback closed) { make<CraneItemSelectDialog>(nullptr, std::move(closed)); };
    hooks.showCheckZC = [](Callback closed) { make<CheckZCDialog>(std::move(closed)); };
}

// The missions behind the prize list's mission key, their prizes first, and the assist guide of its notices.
void installMissionHooks() {
    auto& hooks = PrizeListHooks::get();
    hooks.showMissionPrizes = [](const std::vector<Ref<PresentInfo4Mission>>& prizes, Callback closed) {
        make<PresentDialog4Mission>(std::vector<std::any>(prizes.begin(), prizes.end()), std::move(closed));
    };
    hooks.showMissions = [](const WireValue& progress) { make<MissionDialog>(progress); };
    hooks.showAssistTutorial = [](Callback done) {
        const auto list = as<PrizeListScene>(Engine::getScene());
        if (!list) return done();
        const auto tutorial = make<BasicTutorialManager>(std::weak_ptr<DisplayObjectContainer>(list), nullptr,
                                                         "TutorialGetAssistLayout");
        tutorial->setEndCallback(std::move(done));
        list->startAdditionTutorial(tutorial);
    };
}

// The prize list's play start enters the crane game through its route.
void installSceneRoutes() {
    SceneRoutes::get().enterCraneGame =
        [](const Ref<CranePlayStartInfo>& info, const SceneRoutes::TicketMap& tickets,
           const SceneRoutes::Services& recommended, const SceneRoutes::MoneyMap& moneyToDiscount,
           std::function<void()> failed) {
            CraneGame2d::goCraneGameWithCheck(info, tickets, recommended, moneyToDiscount, std::move(failed));
        };
}

// The device's own services. No desktop has them, so the phone editions run on local stand-ins that answer
// as a phone would, a frame later, and reach no outside service. The store edition buys through its list.
void installNativeServices(const Options& options) {
    NativeExtensions::Services services;
    if (Engine::isMobilePlatform()) {
        services.push = make<LocalPushService>();
        services.store = make<LocalStoreBilling>();
        services.attribution = std::make_shared<LocalAttribution>();
    }
    services.attributionKey = options.attributionKey;
    services.storeAppId = options.storeAppId;
    NativeExtensions::setup(std::move(services));
    ChargeRoad::setStoreRoad([](EngineHooks::ChargeSuccess success,
                                const std::vector<FirstChargeDataInApp>& infos,
                                const ChargeRoad::Campaigns* campaigns) {
        return std::static_pointer_cast<ChargeDialogInterface>(
            ChargeDialog::showChargeItemList(std::move(success), infos, campaigns));
    });
    // The token that the server knows belongs to the old account.
    DataStorage::setTakeoverHook([] { PushNotificationManager::resetPushToken(); });
    // The player can make room; the box's answer is the first chance to write it again.
    DataStorage::setUiidNotKeptHook([](Callback answered) {
        MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("storage.error.uiid"),
                            [answered = std::move(answered)](int) { DataStorage::keepUiid(answered); });
    });
}

// The account takeover, from the account dialog of the title and from the prize list's menu; the options;
// and the guides of the prize list's notices.
void installMenuDialogs() {
    // Over the account dialog, whose blur it leaves.
    UserCreateDialog::setTakeoverOpener(
        [](Callback succeeded) { make<UserTakeoverDialog>(std::move(succeeded), Callback{}, true); });
    auto& list = PrizeListHooks::get();
    list.showTakeover = [](Callback succeeded, Callback closed) {
        make<UserTakeoverDialog>(std::move(succeeded), std::move(closed));
    };
    // The options name their push filters after the list's categories.
    list.showOptions = [](Callback reload, Callback closed) {
        const auto scene = as<PrizeListScene>(Engine::getScene());
        const auto* categories = scene ? scene->getCategoryInfos() : nullptr;
        make<OptionDialog>(categories ? *categories : OptionDialog::Categories{}, std::move(reload),
                           std::move(closed));
    };
    // Both lie over the current list; without one, the notices go on at once.
    list.showReviewGuide = [](Callback done) {
        const auto scene = as<PrizeListScene>(Engine::getScene());
        if (!scene) return call(done);
        make<ReviewGuidePanel>(scene, std::move(done));
    };
    list.showCreditCardRegisterGuide = [](Callback done) {
        const auto scene = as<PrizeListScene>(Engine::getScene());
        if (!scene) return call(done);
        make<CreditCardRegisterGuideDialog>(scene, std::move(done));
    };
}

// What the notices of the title and of the prize list need of the device and of the dialogs: the pages of
// admin messages, the install-attribution id, the store's pending receipts and the push token.
void installHomeNotices() {
    auto& notices = LoginNotices::dialogs();
    notices.showWebView = [](const std::string& address, Callback closed) {
        // Where no view can open there is no close to wait for.
        if (!HttpConnector::main().showWebView(address, closed)) call(closed);
    };
    notices.attributionId = [] { return NativeExtensions::getAppsFlyerUid().value_or(""); };

    auto& hooks = PrizeListHooks::get();
    hooks.showLoginMessage = [](const PrizeListHooks::Messages& messages,
                                const PrizeListHooks::Presents& presents,
                                const PrizeListHooks::Bonuses& bonuses, Callback done) {
        LoginNotices::show(std::make_shared<LoginNotices::Messages>(messages),
                           std::make_shared<LoginNotices::Presents>(presents.begin(), presents.end()),
                           std::make_shared<LoginNotices::Bonuses>(bonuses), false, std::move(done));
    };
    hooks.sendReceipt = [](std::function<void(int)> answered, Callback moneyChanged) {
        ReceiptDelivery::sendReceipt(
            [answered](std::int32_t code, const WireValue&) {
                if (answered) answered(code);
            },
            std::move(moneyChanged));
    };
    hooks.checkInventory = [](Callback moneyChanged) {
        ReceiptDelivery::checkAndroidInventory({}, std::move(moneyChanged));
    };
    hooks.isPushSupported = PushNotificationManager::isSupport;
    hooks.hasPushToken = PushNotificationManager::hasPushToken;
    hooks.registerPush = [](std::function<void(const std::string&)> answered) {
        PushNotificationManager::registerToken(std::move(answered));
    };
    hooks.resetPushToken = PushNotificationManager::resetPushToken;
}

}  // namespace

EngineStart AppStart::beforeEngine(const Options& options) {
    addEmbeddedAssets(Engine::assetManager());
    const auto assets = std::make_shared<AppAssetMediator>(refOf(&Engine::assetManager()));
    assets->setFile(Folders::package() + "/" + AppAssetMediator::LAYOUT_FOLDER +
                    std::string(LAYOUT_FOLDER_MARK));
    installToolkit(options, assets);
    installWidgetSources(assets);
    installEngineHooks(assets);
    installDataHooks(options);
    installConnector();
    installTitle();
    installDamagePopups();
    installPrizeList();
    installMoneyDialogs();
    installMissionHooks();
    installSceneRoutes();
    installTutorialHooks();
    installMenuDialogs();
    installHomeNotices();
    installPrizePager();

    EngineStart start;
    start.initialScene = [] { return InitialScene::start(); };
    start.assets = assets;
    start.tweens = make<TemplateTweenBuilder>();
    start.platform = options.platform;
    return start;
}

void AppStart::afterEngine(const Options& options) {
    installNativeServices(options);
    TweenTemplate::setAssetManager(refOf(&Engine::assetManager()));
    VeskGlobal::addLinkers(Engine::uiBuilder().classes());
    NumberBitmapFontUtil::setup({});
}

}  // namespace zubrix
