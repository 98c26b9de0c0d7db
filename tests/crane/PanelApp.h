#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CranePrizeListItem.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "engine/TextureCollector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "scene/initial/InitialScene.h"
#include "support/Harness.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

// The continue panel on the crane game's own "CraneGameUI" layout and packaged art, over a scene of a play
// that exists only here: no set-up, no server. What the panel decides by itself (types, texts, the ticket
// choice, prices, the countdown) shows here; what its buttons ask of the scene needs the server.
struct PanelApp {
    static constexpr std::int32_t SERVICE_PRICE = 100;
    static constexpr std::int32_t MACHINE = 1;

    // A scene that is never set up, holding the panel that the test builds.
    class PanelScene : public CraneGame2d {
    public:
        using CraneGame2d::CraneGame2d;
        void holdPanel(Ref<CraneContinuePanel> panel) { continuePanel = std::move(panel); }
        // The top bar's coins after a change of the user's money, as the scene shows them after a credit.
        using CraneGame2d::updateHasMoney;

        // The top bar of the control layout as the scene's start leaves it in a play: no return button, no
        // fast-forward mark, the coins held and the price of a credit, and the strip of the play's prizes,
        // whose pictures come as a play's do.
        void showTopBar(const Ref<Sprite>& ui, const std::vector<Ref<ServicePrize>>& prizes) {
            uiSprite = ui;
            const auto child = [&ui](std::string_view name) { return DisplayUtil::find(*ui, name); };
            spritePrizeList = as<Sprite>(child("spritePrizeList"));
            txtMoney = as<ColorTextField>(child("txtMoney"));
            txtPrice = as<ColorTextField>(child("txtPrice"));
            if (const auto skip = child("spSkip")) skip->setVisible(false);
            setPracticeUIButton();
            updateHasMoney();
            updatePriceText();
            if (!spritePrizeList || prizes.empty()) return;
            std::vector<Ref<CranePrizeListItem>> items;
            for (std::size_t i = 0; i < prizes.size(); ++i)
                items.push_back(make<CranePrizeListItem>(*this, static_cast<int>(i), prizes[i]->id));
            // Spaced as the scene spaces them, at the scene's height in the strip.
            const double n = static_cast<double>(items.size());
            const double gap = std::trunc((spritePrizeList->width() - items.front()->width() * n) / (n + 1));
            double x = gap;
            for (std::size_t i = 0; i < items.size(); ++i) {
                spritePrizeList->addChild(items[i]);
                items[i]->setPosition(x, STRIP_Y);
                x = std::trunc(x + items[i]->width() + gap);
                TextureCollector::loadTexture(ZubrixUtil::getPrizeImageFileName(*prizes[i]), true,
                                              [item = items[i]](Ref<Texture> picture) {
                                                  if (picture) item->setPrizeTexture(picture);
                                              });
            }
        }

    private:
        static constexpr double STRIP_Y = 19;
    };

    explicit PanelApp(std::string language = "en", std::optional<int> platform = std::nullopt)
        : PanelApp(optionsIn(std::move(language), platform)) {}

    // On options of the test's choosing, such as a development server to fetch pictures from.
    explicit PanelApp(Options options) : app(std::move(options)) {
        InitialScene::setNextScene([this] {
            booted = true;
            return make<Waiting>();
        });
        app.waitUntil([this] { return booted; }, "the boot");
        setMoney(1000);
        // Copies, so that a test may change a definition without touching the installed file's.
        auto& def = *GameSetting::def();
        for (auto& [id, ticket] : def.ticketMap) ticket = std::make_shared<TicketDef>(*ticket);
        for (auto& [id, game] : def.craneGameMap) game = std::make_shared<CraneGameDef>(*game);
    }

    static TicketDef& ticket(std::int32_t id) { return *GameSetting::def()->ticketMap.at(id); }
    static CraneGameDef& machine() { return *GameSetting::def()->craneGameMap.at(MACHINE); }

    static void setMoney(std::int32_t free) {
        auto user = std::make_shared<UserData>();
        user->moneyData = std::make_shared<UserMoneyData>();
        user->moneyData->free_coin = free;
        UserDataWrapper::init(user);
    }

    static Ref<TicketData4Client> held(std::int32_t num, bool limitSoon = false) {
        auto data = std::make_shared<TicketData4Client>();
        data->num = num;
        data->hasLimitSoon = limitSoon;
        return data;
    }

    // The scene of a play on machine 1 after `playNum` credits, and its panel over the built layout.
    CraneContinuePanel& open(CraneGame2d::TicketMap tickets = {}, std::int32_t playNum = 0,
                             std::int32_t resets = 0, CraneGame2d::Services recommended = {}) {
        auto info = std::make_shared<CranePlayStartInfo>();
        info->state = 5;
        info->price = SERVICE_PRICE;
        info->playNum = playNum;
        info->restPosResetNum = resets;
        info->crane_game_def_id = MACHINE;
        info->z2d_serviceId = 101;
        info->playId = 1;
        scene =
            make<PanelScene>(info, std::move(tickets), std::move(recommended), CraneGame2d::MoneyMap{}, true);
        Engine::setupLayout("CraneGameUI", [this](const LayoutResult& result) { layout = result; });
        app.waitUntil([this] { return layout.object != nullptr; }, "the control layout");
        root = as<DisplayObjectContainer>(layout.object);
        // Where the engine puts a scene: on the design area, which a wide window moves off the stage's edge.
        root->setPosition(Engine::sceneX(), Engine::sceneY());
        Engine::instance()->addChild(root);
        // The scene shows these only while the prizes settle after a catch.
        for (const char* wait : {"imgWait", "imgWait2"})
            if (const auto image = DisplayUtil::find(*root, wait)) image->setVisible(false);
        sprite = as<Sprite>(DisplayUtil::find(*root, "spriteContinue"));
        sprite->setVisible(false);
        panel = make<CraneContinuePanel>(*scene, layout, sprite);
        scene->holdPanel(panel);
        return *panel;
    }

    Ref<DisplayObject> find(std::string_view name) const { return DisplayUtil::find(*sprite, name); }
    std::string text(std::string_view name) const {
        const auto field = find(name);
        return field ? std::get<std::string>(*field->property("text")) : "(none)";
    }
    bool shown(std::string_view name) const {
        const auto object = find(name);
        return object && object->isVisible();
    }
    bool enabled(std::string_view name) const {
        const auto object = find(name);
        return object && std::get<bool>(*object->property("enabled"));
    }
    static std::string ui(std::string_view key) { return GameSetting::getUIText(key); }

    // Presses and releases at a point of the stage.
    void tapAt(Point point) { app.drag(point, point, 1); }
    // Frames until an animation of half a second is surely over.
    void settle() {
        for (int i = 0; i < 45; ++i) app.frame();
    }

    // Stands for the title: the tests put the screens on the stage themselves.
    class Waiting : public Sprite, public IScene {
    public:
        void setupProgress(Progress onProgress) override { onProgress(1); }
    };

    static Options optionsIn(std::string language, std::optional<int> platform) {
        Options options;
        options.lang = std::move(language);
        options.platform = platform;
        return options;
    }

    Harness app;
    bool booted = false;
    Ref<PanelScene> scene;
    LayoutResult layout;
    Ref<DisplayObjectContainer> root;
    Ref<Sprite> sprite;
    Ref<CraneContinuePanel> panel;
};

}  // namespace zubrix
