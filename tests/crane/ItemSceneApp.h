#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PanelApp.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/UserData.h"
#include "platform/display/Texture.h"

namespace zubrix {

// A crane game scene of a play that exists only here, never set up and never on a server, whose item
// allowance, phase and items the test sets: what the scene decides by itself about items, results and
// position snapshots shows on it.
struct ItemSceneApp : PanelApp {
    class ItemScene : public CraneGame2d {
    public:
        using CraneGame2d::checkPhase;
        using CraneGame2d::checkPrizeGet;
        using CraneGame2d::CraneGame2d;
        using CraneGame2d::isCantUseItem;
        using CraneGame2d::itemSelectDialog;
        using CraneGame2d::objTexAtlas;
        using CraneGame2d::prizeGetUI;
        using CraneGame2d::restUseItemNum;
        using CraneGame2d::restUseItemNumByCredit;
        using CraneGame2d::selectedTicket;
        using CraneGame2d::showItemDialog;
        using CraneGame2d::usedItemEffectByCredit;
        using CraneGame2d::usedItemIds;

        // Plays as practice does where the scene asks, its play record left as it is.
        bool practice = false;
        bool isPracticeMode() const override { return practice; }

        // What the presentation was asked to show.
        std::vector<Ref<Texture>> shownImages;
        std::optional<std::vector<std::string>> shownNames;
        int presentations = 0;

    protected:
        void showPrizeGet(std::vector<Ref<Texture>> images,
                          std::optional<std::vector<std::string>> names) override {
            ++presentations;
            shownImages = std::move(images);
            shownNames = std::move(names);
        }
    };

    explicit ItemSceneApp(std::string language = "en") : PanelApp(std::move(language)) {
        for (auto& [id, item] : GameSetting::def()->craneItemMap)
            item = std::make_shared<CraneItemDef>(*item);
    }

    static CraneItemDef& item(std::int32_t id) { return *GameSetting::def()->craneItemMap.at(id); }
    static void holdItems(std::map<std::int32_t, std::int32_t> items) {
        UserDataWrapper::data()->craneItemMap = std::move(items);
    }

    // The scene of a play on machine 1, with room for one item in the play and in the credit.
    ItemScene& makeScene(std::int32_t sequenceObjMove = 0, std::int32_t playNum = 0) {
        auto info = std::make_shared<CranePlayStartInfo>();
        info->state = 4;
        info->price = SERVICE_PRICE;
        info->playNum = playNum;
        info->crane_game_def_id = MACHINE;
        info->z2d_serviceId = 101;
        info->playId = 1;
        info->restUseItemNum = 1;
        info->restItemNumByCredit = 1;
        info->sequenceObjMove = sequenceObjMove;
        info->usedItemEffectByCredit.value().emplace();
        info->obstaclePrizeMap = obstacleGrants;
        itemScene = make<ItemScene>(info, CraneGame2d::TicketMap{}, CraneGame2d::Services{},
                                    CraneGame2d::MoneyMap{}, true);
        return *itemScene;
    }

    Ref<ItemScene> itemScene;
    // The grants of the obstacles of the next scene, by model id.
    std::map<std::int32_t, Ref<ItemParam>> obstacleGrants;
};

}  // namespace zubrix
