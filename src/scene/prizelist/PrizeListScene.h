#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/CheckMergeUserListener.h"
#include "engine/IScene.h"
#include "platform/core/Json.h"
#include "platform/display/Sprite.h"
#include "ui/CraneStartListener.h"

namespace zubrix {

class DisplayObjectContainer;
class Event;
class List;
class ServiceListItemRenderer;
class TaskQueue;
struct LayoutResult;
struct MessageInfo;
struct PresentInfo;
struct PresentInfo4LoginBonus;
struct ServiceCategoryInfo;
struct ServiceInfo;

// The home screen of the logged-in player: the top bar with the coins and the category tabs, a grid whose
// first row is the banner and whose other cells are prize-service tiles, and the bottom bar. It fetches
// the list's header and services while it sets up, and a tap on a tile starts a play.
//
// What a caller can rely on:
// - The scene is locked (processNow) from its making until its post-login steps end; a tile tap locks it
//   again until the play is refused or the crane game replaces it. No request that ends without its answer
//   leaves the set-up waiting or the scene locked: the set-up goes on with what it has.
// - A rebuild without server requests (procReload(true)) keeps the previous scene's lists and sends
//   nothing while it sets up.
class PrizeListScene : public Sprite,
                       public IScene,
                       public CheckMergeUserListener,
                       public CraneStartListener {
public:
    using Services = std::vector<Ref<ServiceInfo>>;
    using Categories = std::vector<Ref<ServiceCategoryInfo>>;

    // Bits of the header's flag word.
    static constexpr std::int32_t FLAG_RECOMMEND_CATEGORY = 1;
    static constexpr std::int32_t FLAG_DISCOUNT_CATEGORY = 2;
    static constexpr std::int32_t FLAG_GUIDE_CREDIT_CARD_REGISTER = 4;
    static constexpr std::int32_t FLAG_DISCOUNT_REST_RM = 8;
    static constexpr std::int32_t FLAG_REVIEW_GUIDE = 16;
    static constexpr std::int32_t FLAG_CHARGE_CAMPAIGN = 32;
    static constexpr std::int32_t FLAG_MISSION_PRIZE = 64;
    static constexpr std::int32_t FLAG_CAN_INVITE = 128;

    static constexpr const char* LAYOUT = "ServiceList";
    static constexpr const char* BANNER_LAYOUT = "BannerListItem";
    static constexpr const char* TILE_LAYOUT = "ServiceListItem";
    static constexpr const char* ATLAS = "prizeList0";
    static constexpr const char* MUSIC = "bgm04";
    // The first grid row is this high, and the tiles of a larger scale reach up into it.
    static constexpr double BANNER_HEIGHT = 260;
    static constexpr double SCROLL_BACK_SECONDS = 0.1;
    static constexpr double MUSIC_DELAY_SECONDS = 1;
    static constexpr std::uint32_t SCROLL_THUMB_COLOR = 0xFF5722;

    // What a rebuild without server requests takes over from the scene before it; its lists are shared.
    struct Remake {
        std::shared_ptr<Categories> categoryInfos;
        std::int32_t noShippingNum = 0;
        std::int32_t serverDefVersion = 0;
        std::shared_ptr<std::map<std::int32_t, Services>> serviceInfoMap;
        std::shared_ptr<Services> serviceInfos;
        std::int32_t bitFlag = 0;
    };

    // `z2dsId`: the service to scroll to once shown (0: none).
    explicit PrizeListScene(std::int32_t z2dsId = 0, std::optional<Remake> remake = std::nullopt);

    // Starts a play of a service; see CraneStart.
    static void sendStartCrane(std::int32_t z2dServiceId, std::int32_t discountId, std::int32_t orgPrice,
                               std::int32_t cateId, const Object& owner, CraneStartListener& listener);

    // --- IScene ---
    void setupProgress(Progress onProgress) override;
    void endSwitchSceneAnime() override;
    Kind sceneKind() const override { return Kind::PrizeList; }

    // --- The screen ---
    void updateUserInfo();
    // Opens coin purchase; ignored while the scene is locked unless `ignore`.
    void procCharge(bool fromLeftMenu, bool ignore = false);
    void returnTitle(bool force = false);
    // Switches to a new prize list: with the lists of this one and no request when `noConnectRemake`.
    void procReload(bool noConnectRemake = false, bool ignore = false);
    Remake createArray4NoConnectRemake() const;
    std::int32_t getCurrentCategoryId() const { return currentCategoryId; }
    void saveCategoryId() const;
    void setListEnable(bool enabled);
    bool processNow() const { return processNow_; }
    void setProcessNow(bool locked) { processNow_ = locked; }
    // Runs the notices that follow the login, then unlocks the scene.
    void procLoginMessage();

    // --- The server's data, as the scene holds it ---
    const Categories* getCategoryInfos() const { return categoryInfos.get(); }
    const Ref<ServiceInfo>& getSelectServiceInfo() const { return selectServiceInfo; }
    // The services of the current tab, the banner row (null) first.
    const Services& currentServices() const;
    std::int32_t noShippingNum() const { return noShippingNum_; }
    std::int32_t bitFlag() const { return bitFlag_; }

    // --- CheckMergeUserListener ---
    void mergedUser(bool isChangeMoney, int noShippingNum) override;
    void changedMoney() override;
    void returnApp() override;

    // --- CraneStartListener ---
    void failStartCrane() override;
    void updateSoldout(std::int32_t z2dServiceId) override;
    void discountFinish(std::int32_t discountId, std::int32_t discountNum) override;
    std::int32_t getRestConsumeMoney4DiscountStart(std::int32_t discountId) override;

protected:
    void init() override;

private:
    void sendServerRequests(TaskQueue& queue);
    void readHeader(const class WireValue& answer);
    void requestServices(TaskQueue& queue);
    void readServices(const class WireValue& answer);
    void registerAtlas(TaskQueue& queue);
    void setupServiceList(const LayoutResult& result);
    void fitToStage();
    void setupGrid();
    void build();
    void start();
    void showServices(const Services& services);
    void onServiceList(Event& event);
    void updateMoney();
    void updateCart();
    void endLoginProcess();
    Ref<DisplayObject> part(const char* name) const;

    // Set-up.
    std::int32_t beforePlayZ2dServiceId;
    std::int32_t currentCategoryId;
    bool loadServiceAtCategory;
    bool isNoConnectRemake = false;
    Ref<TaskQueue> queue;
    std::shared_ptr<const Json> tileLayout;

    // The server's data.
    std::shared_ptr<Categories> categoryInfos;
    std::shared_ptr<Services> serviceInfos;
    std::shared_ptr<std::map<std::int32_t, Services>> serviceInfoMap;
    std::vector<Ref<MessageInfo>> messageInfos;
    std::vector<Ref<PresentInfo>> presentInfos;
    std::vector<Ref<PresentInfo4LoginBonus>> lbInfos;
    std::vector<std::int32_t> updateMissionGroupIds;
    std::optional<std::map<std::int32_t, std::int32_t>> needConsumeMoneyMap4Discount;
    std::int32_t noShippingNum_ = 0;
    std::int32_t restServerStopMin = -1;
    std::int32_t serverDefVersion = 0;
    std::int32_t bitFlag_ = 0;
    Ref<ServiceInfo> selectServiceInfo;

    // The screen.
    Ref<DisplayObjectContainer> serviceSprite;
    Ref<List> listService;
    Ref<List> listCategory;
    Ref<DisplayObject> bannerRow;
    double serviceItemScale = 1;

    bool processNow_ = true;
    bool built = false;
};

}  // namespace zubrix
