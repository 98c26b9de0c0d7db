#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CheckMergeUserListener.h"
#include "engine/FocusLostListener.h"
#include "engine/IScene.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "platform/display/Sprite.h"
#include "toolkit/util/SwipeTracker.h"
#include "ui/CraneStartListener.h"

namespace zubrix {

class BasicTutorialManager;
class CategoryListItemRenderer;
class PrizeListTutorialManager;
class TutorialFrame;
class DisplayObjectContainer;
class Event;
class Image;
class List;
class RotationBanner;
class ServiceListItemRenderer;
class TaskQueue;
class TextInput;
class TouchEvent;
struct ChargeCampaignResult;
struct LayoutResult;
struct MessageInfo;
struct PresentInfo;
struct PresentInfo4LoginBonus;
struct ServiceCategoryInfo;
struct ServiceInfo;

// The home screen of the logged-in player: the top bar with the coins and the category tabs, a grid whose
// first row is the banner carousel and whose other cells are prize-service tiles, the search panel, the
// bottom bar and the left menu. It fetches the list's header and services while it sets up, runs the
// notices that follow a login once shown, and a tap on a tile starts a play.
//
// Its work is split by concern: set-up, build and leaving here, the requests of the set-up in
// PrizeListRequests.cpp, the tile scale, stage fit and grid in PrizeListLayout.cpp, the play start in
// PrizeListPlayStart.cpp, the tabs, search and slide in PrizeListCategories.cpp, the notices in
// PrizeListNotices.cpp, the bars, menu and money in PrizeListMenu.cpp, the ranking and the invitations in
// PrizeListInvitations.cpp.
//
// What a caller can rely on:
// - The scene is locked (processNow) from its making until its post-login notices end; a tile tap locks it
//   again until the play is refused or the crane game replaces it. No request that ends without its answer
//   leaves the set-up waiting, the notices stuck or the scene locked.
// - A rebuild without server requests (procReload(true)) keeps the previous scene's lists and sends
//   nothing while it sets up.
class PrizeListScene : public Sprite,
                       public IScene,
                       public CheckMergeUserListener,
                       public FocusLostListener,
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
    static constexpr const char* MENU_LAYOUT = "LeftMenu";
    static constexpr const char* TILE_LAYOUT = "ServiceListItem";
    static constexpr const char* TAB_LAYOUT = "CategoryListItem";
    static constexpr const char* ATLAS = "prizeList0";
    static constexpr const char* MUSIC = "bgm04";
    // The first grid row is this high, and the tiles of a larger scale reach up into it.
    static constexpr double BANNER_HEIGHT = 260;
    static constexpr double SCROLL_BACK_SECONDS = 0.1;
    static constexpr double MUSIC_DELAY_SECONDS = 1;
    static constexpr std::uint32_t SCROLL_THUMB_COLOR = 0xFF5722;
    // Horizontal travel of a swipe on the grid that changes the tab.
    static constexpr double DIST_SLIDE_MOVE = 125;
    static constexpr double SWIPE_MARGIN = 50;
    static constexpr double SLIDE_SECONDS = 0.2;
    static constexpr double MENU_SLIDE_SECONDS = 0.2;
    // How long the order page may take to send the app to the background before the list takes input again.
    static constexpr double BROWSER_WAIT_SECONDS = 3;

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
    // The banner carousel turns the tab swipe off while it moves.
    void setHorizonDragEnable(bool enabled) { horizonDragEnable_ = enabled; }
    // Runs the notices that follow the login, then unlocks the scene.
    void procLoginMessage();

    // --- Tutorials (PrizeListTutorials.cpp) ---
    // The frames of the one-shot tutorials still pending: the tabs, the search key, the mission key.
    void showAddTutorialFrame(bool shown);
    void setTutorialFrame4CategoryTab(bool shown);
    // Scrolls the tabs to the first and frames the All tab.
    void setTutorialFrame4CategoryTabAll(bool shown);
    void setTutorialFrame4Search(bool shown);
    void setTutorialFrame4Mission(bool shown);
    // The tab list's top, in the scene's coordinates.
    double getCategoryTabGlobalY() const;
    // Holds the overlay, adds it on top of the scene once it is ready and saves the local data then.
    void startAdditionTutorial(Ref<BasicTutorialManager> tutorial);
    // The first-visit pages, made during the set-up when they are due.
    const Ref<PrizeListTutorialManager>& firstVisitTutorial() const { return tutorialManger; }
    const Ref<BasicTutorialManager>& additionTutorial() const { return basicTutorialManager; }

    // --- Tabs and search ---
    // Selects the tab of the category and scrolls it into view; a category without a tab changes nothing.
    void changeCategoryByCategoryId(std::int32_t cateId);
    // Selects the tab; the one already current changes nothing.
    void changeCategory(const CategoryListItemRenderer& tab);
    // The renderer of the current tab while it is in view, else null.
    Ref<CategoryListItemRenderer> getCurrentCategoryObj() const;
    // The tabs in tab order.
    const Categories& tabs() const { return tabs_; }
    int categoryIndex() const { return categoryIdx; }
    const Ref<RotationBanner>& getRotationBanner() const { return rotationBanner; }
    bool isLeftMenuOpen() const { return leftMenuOpen; }

    // --- The server's data, as the scene holds it ---
    const Categories* getCategoryInfos() const { return categoryInfos.get(); }
    const Ref<ServiceInfo>& getSelectServiceInfo() const { return selectServiceInfo; }
    // The services that the grid shows, the banner row (null) first.
    const Services& currentServices() const;
    std::int32_t noShippingNum() const { return noShippingNum_; }
    std::int32_t bitFlag() const { return bitFlag_; }

    // --- What no control opens (PrizeListInvitations.cpp) ---
    // The ranking panel; ignored while the scene is locked, which it stays until the panel closes.
    void showRanking();
    // The invitation entry of the left menu, which stays hidden: a player still in the tutorial enters a
    // friend's code, any other is shown their own. Ignored while the scene is locked; the scene stays locked
    // until the dialog or the message closes.
    void procInvite();

    // --- CheckMergeUserListener ---
    void mergedUser(bool isChangeMoney, int noShippingNum) override;
    void changedMoney() override;
    void returnApp() override;

    // --- FocusLostListener ---
    void focusLost() override;

    // --- CraneStartListener ---
    void failStartCrane() override;
    void updateSoldout(std::int32_t z2dServiceId) override;
    void discountFinish(std::int32_t discountId, std::int32_t discountNum) override;
    std::int32_t getRestConsumeMoney4DiscountStart(std::int32_t discountId) override;

protected:
    void init() override;
    void onDispose() override;

private:
    // Set-up and the grid (requests in PrizeListRequests.cpp, layout in PrizeListLayout.cpp).
    void sendServerRequests(TaskQueue& queue);
    void readHeader(const class WireValue& answer);
    void requestServices(TaskQueue& queue);
    void readServices(const class WireValue& answer);
    void registerAtlas(TaskQueue& queue);
    void setupServiceList(const LayoutResult& result);
    void fitToStage();
    void setupGrid();
    double roomBelowGrid() const;
    void build();
    void start();
    void showServices(const Services& services);
    void onServiceList(Event& event);

    // Tabs, swipe and search (PrizeListCategories.cpp).
    void setupCategoryList();
    void setupSearchPanel();
    void buildTabs();
    void onCategoryList(Event& event);
    // Selects the tab; whether it became the current one.
    bool selectCategory(std::int32_t cateId);
    void onTouch(TouchEvent& event);
    void searchByText();
    void search(int animeDir = 0);
    void serviceListChangeAnime(const Services& services, int animeDir);
    Services filterByText(const Services* infos) const;
    void procServiceInfoGetError(std::int32_t code);
    void reloadOnCategory(std::int32_t category);
    void refreshTabs();

    // The notices after the login (PrizeListNotices.cpp).
    void procLoginMessage2();
    void showReceiptAnswer(int code);
    void checkPush(Callback next);
    void showAssistTutorial(Callback next);
    void showChargeCampaignInfo(Callback next);
    void showReviewGuide(Callback next);
    void showCreditCardRegisterGuide(Callback next);
    void showCanUseDiscount(Callback next, std::vector<std::int32_t> ignoreIds = {});
    void showMissionUpdate(Callback next);
    void endLoginProcess();
    void offBitFlag(std::int32_t bit) { bitFlag_ &= ~bit; }

    // The bars, the left menu and the money (PrizeListMenu.cpp).
    void setupBars();
    void setupLeftMenu(const LayoutResult& result);
    void fitLeftMenu();
    void placeLeftMenu();
    void openLeftMenu();
    void closeLeftMenu();
    void showInfoPage();
    void showInquiryPage();
    void showShippingPage();
    void showProtcol();
    void showTicket();
    void showItem();
    void showCheckZC();
    void startPractice();
    void procTakeover();
    void showOptionDialog();
    void procMissionProgress();
    void showMissionProgress(const class WireValue& progress);
    void updateMoney(std::vector<Ref<ChargeCampaignResult>> ccResults = {});
    void procChargeCampaignResult(std::vector<Ref<ChargeCampaignResult>> ccResults);
    void updateNoShippingNum(std::int32_t num);
    void setMarks();
    bool needMenuBtnTick() const;
    void offMenuTick();
    void endBrowserWait();
    void confirmInviteCode();
    void showInputInviteCodeDialog();
    void offInviteTick();
    // Unlocks the scene once the dialog of a menu page closes.
    Callback unlockWhenClosed();
    Ref<DisplayObject> part(const char* name) const;
    Ref<DisplayObject> menuPart(const char* name) const;
    void onTriggered(const Ref<DisplayObject>& button, std::function<void()> handler);

    // Set-up.
    std::int32_t beforePlayZ2dServiceId;
    std::int32_t currentCategoryId;
    bool loadServiceAtCategory;
    bool isNoConnectRemake = false;
    Ref<TaskQueue> queue;
    std::shared_ptr<const Json> tileLayout;
    std::shared_ptr<const Json> tabLayout;

    // The server's data.
    std::shared_ptr<Categories> categoryInfos;
    std::shared_ptr<Services> serviceInfos;
    std::shared_ptr<std::map<std::int32_t, Services>> serviceInfoMap;
    std::vector<Ref<MessageInfo>> messageInfos;
    std::vector<Ref<PresentInfo>> presentInfos;
    std::vector<Ref<PresentInfo4LoginBonus>> lbInfos;
    std::optional<std::vector<std::int32_t>> updateMissionGroupIds;
    // Ordered by discount id, the order in which the notices visit it.
    std::optional<std::map<std::int32_t, std::int32_t>> needConsumeMoneyMap4Discount;
    std::int32_t noShippingNum_ = 0;
    std::int32_t restServerStopMin = -1;
    std::int32_t serverDefVersion = 0;
    std::int32_t bitFlag_ = 0;
    Ref<ServiceInfo> selectServiceInfo;

    // Tabs and the shown list.
    Categories tabs_;
    int categoryIdx = 0;
    Services shown;

    // The screen.
    Ref<DisplayObjectContainer> serviceSprite;
    Ref<DisplayObjectContainer> leftMenuSprite;
    Ref<List> listService;
    Ref<List> listCategory;
    Ref<RotationBanner> rotationBanner;
    Ref<TextInput> inputSearch;
    Ref<Image> slideSnapshot;
    double serviceItemScale = 1;

    // The tab swipe.
    SwipeTracker swipes;

    bool processNow_ = true;
    bool horizonDragEnable_ = true;
    bool leftMenuOpen = false;
    bool built = false;
    bool discountEndedAtSetup = false;
    bool isMissionTutorial = false;
    // The order page is open in the browser and the app has not yet gone to the background.
    bool waitingForBrowser = false;

    // Tutorials.
    static constexpr double FRAME_GROW_X = 8;
    static constexpr double FRAME_GROW_TAB_Y = 20;
    static constexpr double FRAME_GROW_SEARCH = 10;
    static constexpr double FRAME_GROW_MISSION_Y = 10;
    void createFirstVisitTutorial();
    bool firstVisitShows() const;
    void showFirstVisitTutorial();
    void startFirstVisitTutorial();
    void readTutorialFlags();
    void showSearchTutorial();
    void showCategoryTabTutorial();
    Rectangle placeOf(const DisplayObject& object) const;
    void showFrame(Ref<TutorialFrame>& frame, const char* name, const DisplayObject* around, double growX,
                   double growY, std::optional<double> width = std::nullopt);
    static void hideFrame(const Ref<TutorialFrame>& frame);
    bool isPrizeTutorial = false;
    bool isSearchTutorial = false;
    bool isCategoryTabTutorial = false;
    Ref<PrizeListTutorialManager> tutorialManger;
    Ref<BasicTutorialManager> basicTutorialManager;
    Ref<TutorialFrame> tutorialFrame4CategoryTab;
    Ref<TutorialFrame> tutorialFrame4CategoryTabAll;
    Ref<TutorialFrame> tutorialFrame4Search;
    Ref<TutorialFrame> tutorialFrame4Mission;
};

}  // namespace zubrix
