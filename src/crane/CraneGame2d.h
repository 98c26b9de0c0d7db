#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/IScene.h"
#include "phys/CraneSimulatorListener.h"
#include "platform/core/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/physics/AlphaPlane.h"
#include "ui/SceneRoutes.h"

namespace zubrix {

namespace physics {
class Body;
class World;
}  // namespace physics

class ChargeDialogInterface;
class Bitmap;
class ColorTextField;
class CraneContinuePanel;
class WireValue;
struct BodyInfo;
struct CraneItemDef;
struct CranePlayResultData;
class CraneGameExitDialog;
class CraneItemSelectDialog;
class CranePlayStartInfoWrapper;
class CranePrizeListItem;
class CraneSimulator;
class CraneObject;
class DisplayObject;
class DisplayObjectContainer;
class EnterFrameEvent;
class FieldObject;
class ImageButton;
struct FieldLayout;
class Image;
struct SlopeImageDef;
struct LayoutResult;
class PrizeGetUI;
struct Packet;
class Quad;
class SpineModel;
class TaskQueue;
class Texture;
class TextureAtlas;
class TouchEvent;
class WireValue;
struct ChargeCampaignResult;
struct CraneGameDef;
struct CraneItemEffectBomb;
struct CraneItemEffectBombExpDef;
struct CraneObjMoveDataC2S;
struct CraneObjPosData;
struct CraneObjPosDef;
struct CranePlayStartInfo;
struct ItemParam;
struct ServiceInfo;
struct ServicePrize;
struct TicketData4Client;
struct TicketDef;

// The crane game scene: one play of a crane machine, from the loading of the machine to the return to the
// prize list, and the base of every crane screen (tutorial, practice, replay).
//
// A server play follows the play states that the game server hands out and sends the player's actions; a
// local play (the practice variant only) runs the simulation alone, without money or timer. The scene draws
// what the simulation only names: the crane, the roulette, the objects and the bomb.
//
// Every end of the scene switches to the prize list of the play's service. No timer, answer, tween or load
// reaches the scene once it is disposed.
//
// The sections below follow the scene's concerns; each developer adds only to the sections of their own.
class CraneGame2d : public Sprite, public IScene, public CraneSimulatorListener {
public:
    using TicketMap = SceneRoutes::TicketMap;
    using Services = SceneRoutes::Services;
    using MoneyMap = SceneRoutes::MoneyMap;

    // ===== Entry, set-up and life cycle =====

    // What a body of the field is, as its user data says.
    static constexpr std::int32_t PRIZE_TYPE_MAIN = 0;
    static constexpr std::int32_t PRIZE_TYPE_SUB = 1;
    static constexpr std::int32_t PRIZE_TYPE_OBSTACLE = 2;
    static constexpr std::int32_t PRIZE_TYPE_BOMB = 3;
    static constexpr std::int32_t NO_PRIZE = -1;
    // Crane game definitions of local play.
    static constexpr std::int32_t CRANEGAME_MODE_NORMAL = 1;
    static constexpr std::int32_t CRANEGAME_MODE_MANYMANY = 2;
    static constexpr std::int32_t CRANEGAME_MODE_PRACTICE = 3;
    static constexpr std::int32_t CRANEGAME_MODE_PRACTICE2 = 5;
    static constexpr int GAME_WIDTH = 640;
    static constexpr int GAME_HEIGHT = 1136;
    // The play field starts this far below the top once the control layer is built.
    static constexpr int GAME_OFF_Y = 90;
    // A machine whose background never loads ends its play after this long.
    static constexpr double BACKGROUND_TIMEOUT_SECONDS = 30;

    // The prize list's play start: checks that the machine's slope pictures load, then switches to the
    // scene. A failed load, or a play record that does not fit its machine, ends the play on the server
    // and tells the player; the current scene stays, and `failed` (when given) runs once the message
    // closes.
    static void goCraneGameWithCheck(const Ref<CranePlayStartInfo>& info, const TicketMap& hasTicketMap,
                                     const Services& recommendServices,
                                     const MoneyMap& needConsumeMoneyMap4Discount,
                                     std::function<void()> failed = {});
    // The scene for a play: the tutorial variant for a tutorial user, else the plain scene.
    static Ref<CraneGame2d> createCraneGameScene(const Ref<CranePlayStartInfo>& info,
                                                 const TicketMap& hasTicketMap,
                                                 const Services& recommendServices,
                                                 const MoneyMap& needConsumeMoneyMap4Discount,
                                                 bool isFirstScene);
    // The login's resume of a play that the server still runs, from the parts of the login's answer. A
    // record that cannot be played ends the play as above and shows the title's start button.
    static void resumeCraneGame(const WireValue& startInfo, const WireValue& tickets,
                                const WireValue& services, const WireValue& money);
    // Why a play record cannot be played on its machine (an unknown machine or placement definition,
    // placements that do not match the prizes, a missing crane part); empty when it can.
    static std::string checkPlayInfo(const CranePlayStartInfo& info);
    // The machine's slope atlas, which must load before its play is entered.
    static std::string slopeAtlasPath(const CraneGameDef& def);
    // Dresses the machine layout's slope image with the slope's picture where its body stands: the picture
    // is traced about the definition's pivot, at the definition's place.
    static void placeSlope(Image& image, const SlopeImageDef& slope, const Ref<Texture>& picture);

    // `info` none: a local play of the definition `craneGameSettingID`.
    CraneGame2d(Ref<CranePlayStartInfo> info, TicketMap hasTicketMap, Services recommendServices,
                MoneyMap needConsumeMoneyMap4Discount, bool isFirstScene,
                std::int32_t craneGameSettingID = 1);
    ~CraneGame2d() override;

    // IScene
    void setupProgress(Progress onProgress) override;
    void timeBacked() override;
    std::optional<std::vector<std::string>> getNoDeletePrizeTextureNames() const override;
    Kind sceneKind() const override { return Kind::CraneGame; }

    bool getIsPriceZero() const { return isPriceZero; }
    void setIsPriceZero(std::int32_t playNum);
    std::int32_t getCraneGameDefId() const { return craneGameDefId; }
    bool isServerMode() const override;
    bool isPracticeMode() const override { return false; }
    virtual bool isAutoPosResetMode() const { return false; }
    CranePlayStartInfoWrapper* getPlayInfo() const { return playInfo.get(); }
    const Ref<Sprite>& getGameSprite() const { return gameSprite; }
    const Ref<Sprite>& getPrizeSpienSprite() const { return prizeSpineSprite; }
    const Ref<Sprite>& getPrizeImageSprite() const { return gamePrizeImageSprite; }
    const Ref<Sprite>& getUISprite() const { return uiSprite; }
    Ref<CraneObjPosDef> getPosDef() const override;
    void registerBody(const Ref<physics::Body>& body) override;
    std::int32_t generateModelId4LocalPlay() override { return ++nextModelId; }
    Ref<CraneGameDef> getCraneGameDef() const override { return craneGameDef; }
    const Ref<TextureAtlas>& getObjTexAtlas() const { return objTexAtlas; }
    const Ref<TextureAtlas>& getCraneAtlas() const { return craneAtlas; }
    const Ref<TextureAtlas>& getRouletteAtlas() const { return rouletteAtlas; }
    const Ref<TextureAtlas>& getUiAtlas() const { return uiAtlas; }
    std::int32_t getCraneGameStageID() const;
    std::int32_t getZ2dServiceId() const;
    std::int32_t getPlayNum() const;
    std::int32_t getPlayNumUntilGet() const;
    const Ref<CraneSimulator>& getSimulator() const { return simulator; }
    // The strip item of a model id; null when none.
    CranePrizeListItem* prizeListItem(std::int32_t modelId) const;
    // Leaves the scene for the prize list of the play's service.
    void goPrizeList();
    // The display that follows a prize's or obstacle's body; null for none.
    DisplayObject* bodyView(const physics::Body& body) const;

    // CraneSimulatorListener: what the simulation reads and names for the scene to show.
    double gameOffY() const override { return gameOffY_; }
    double stageHeight() const override { return stageH; }
    int rouletteGoodNum() const override;
    std::optional<physics::AlphaView> picture(const std::string& name) const override;
    bool sendingObjData() const override { return sendingObjData_; }
    std::int32_t now() const override;
    void delayedCall(double seconds, std::function<void()> callback) override;
    void playEffect(const std::string& sound) override;
    void playCraneAnimation(const std::string& name, std::function<void()> completed) override;
    void playRouletteAnimation(const std::string& name, std::function<void()> completed) override;
    void setRouletteVisible(bool visible) override;
    void setRoulettePicture(const std::string& slot, const std::string& attachment,
                            const std::string& picture) override;
    void showRouletteBurst(int slot) override;
    void loadPrizePicture(const ServicePrize* prize, std::int32_t prizeType,
                          std::function<void()> ready) override;

    // ===== Opening sequence and camera =====

    // What a tap on the display-touch layer does.
    static constexpr int PHASE_TOUCH_NONE = 0;
    static constexpr int PHASE_TOUCH_START_SKIP = 1;
    static constexpr int PHASE_TOUCH_PRIZE_GET = 2;
    static constexpr int PHASE_TOUCH_TUTORIAL = 3;
    static constexpr int PHASE_TOUCH_CRANE_DOWN_SKIP = 4;
    // What the camera follows.
    static constexpr int FOCUS_NONE = 0;
    static constexpr int FOCUS_CRANE_PLAY = 1;
    static constexpr int FOCUS_MAIN_PRIZE = 2;
    static constexpr int FOCUS_CRANE_ROULETTE = 3;
    static constexpr int FOCUS_CRANE_ROULETTE_END = 4;
    static constexpr int FOCUS_CRANE_UP_END = 5;
    // The names of the pictures of the crane's arms, so that a report or a test can point at them.
    static constexpr const char* LEFT_ARM_NAME = "imgCraneL";
    static constexpr const char* RIGHT_ARM_NAME = "imgCraneR";

    // The picture of a prize image file (none: no picture), then `callback` with it and the prize id.
    void getPrizeTexture(const std::optional<std::string>& fileName, std::int32_t prizeType,
                         std::int32_t prizeId, std::function<void(Ref<Texture>, std::int32_t)> callback);
    void setupedMainPrize(const Ref<FieldObject>& prize) override;
    // 0 removes the layer; any other phase puts it on top of the scene.
    void setDisplayTouchPhase(int phase = PHASE_TOUCH_NONE);
    int displayTouchPhase() const { return phaseDisplayTouch; }
    int focus() const { return focusType; }
    // Ends the crane's fast-forward.
    void procSkipEnd();

    // ===== Frame loop, timers and controls =====

    void setLRBtnEnabled(bool enabled);
    void setCtrlBtnEnabled(bool enabled);
    // Starts the credit's descent: the start button and the time-out of a running credit.
    void procStart();
    std::int64_t restTime() const { return restTimeMs; }
    // The rest seconds as the time text shows them: red from 10 down.
    static std::string restTimeText(int restSec);

    // ===== Play states and credits =====

    // Sub-phases of the play.
    static constexpr int PHASE_CHECK_NONE = 0;
    static constexpr int PHASE_WAIT_CRANE_END = 1;
    static constexpr int PHASE_WAIT_OBJ_STOP = 2;
    static constexpr int PHASE_SEND_RESULT = 3;
    static constexpr int PHASE_CHECK_CONTINUE = 4;
    static constexpr int PHASE_SEND_CONTINUE = 5;
    static constexpr int PHASE_SELECT_POS_FIX = 6;
    static constexpr int PHASE_SEND_POS_RESET = 7;
    static constexpr int PHASE_SEND_CHARGE_TIME_EXTEND_BEFORE = 8;
    static constexpr int PHASE_CHECK_CHARGE_BEFORE = 9;
    static constexpr int PHASE_SEND_CHARGE_BEFORE = 10;
    static constexpr int PHASE_CHECK_CTRL_BY_ITEM = 11;

    void showChargeItem();
    void chargeSuccess(std::optional<std::vector<Ref<ChargeCampaignResult>>> ccResults = std::nullopt);
    void procContinue();
    void procExtendContinueTime(bool beforePlay = false);
    void procNoContinue();
    void sendNoContinue(std::function<void()> callback);
    void procPosFix();
    void procPosReset();
    std::int32_t getRestPosResetNum() const;
    // The coins of the coming credit, never below 0.
    std::int32_t getPrice(bool freeTicketIs0 = false) const;
    std::int32_t getServicePrice() const;
    void setSelectTicket(Ref<TicketDef> def);
    const Ref<TicketDef>& getSelectTicket() const { return selectedTicket; }
    void updatePriceText(std::optional<std::string> text = std::nullopt);
    const TicketMap& getHasTicketMap() const { return hasTicketMap; }
    const Ref<CraneContinuePanel>& getContinuePanel() const { return continuePanel; }
    std::int32_t getPlayState() const { return playState; }
    int getCheckPhase() const { return checkPhase; }
    const MoneyMap& getNeedConsumeMoneyMap4Discount() const { return needConsumeMoneyMap4Discount; }
    void setEnableBtnTicket(bool enabled);
    bool isFreePlayUntilGetPrize() const;

    // ===== Play result and prize presentation =====

    void droppedPrize() override;
    void stoppedRoulette() override;
    void finishedCraneUp() override;
    void finishedPlay() override;
    void startWaitText() override;
    void anyGot() override;
    virtual std::string getMessage4AllPrizeGet();
    void showPrizeDetail(int idx = 0);
    virtual Ref<ItemParam> getObstaclePrizeData(std::int32_t modelId) const;
    // Opens the prize pager of a server play on a prize of the strip; start-up installs it.
    using PrizeDetailOpener = std::function<void(CraneGame2d& scene, int idx)>;
    static void setPrizeDetailOpener(PrizeDetailOpener opener);
    // A held-ticket map of an answer; null is none.
    static TicketMap ticketMapOf(const WireValue& value);

    // ===== In-crane items =====

    void generateBomb(std::int32_t modelId, bool explode,
                      const std::vector<Ref<CraneItemEffectBombExpDef>>* exps);
    virtual bool isItemTutorial() const { return false; }
    void procUseItem(std::int32_t itemId);
    void procItemCtrlEnd();
    void itemEffectFinished(bool waitObjStop) override;
    std::int32_t getRestUseItemNum() const { return restUseItemNum; }
    const std::optional<std::vector<std::int32_t>>& getUsedItemIds() const { return usedItemIds; }
    const std::vector<std::int32_t>& getUsedItemEffects() const { return usedItemEffectByCredit; }
    void setAllObjectMassZero();
    void setAllObjectMassDefault();
    std::vector<Ref<CraneItemEffectBombExpDef>> defaultBombExplosion() const override;
    void playBombAnimation(const std::string& name, std::function<void()> completed) override;
    void bombDisposed() override;
    void shakeField(const CraneItemEffectQuake& quake) override;

    // ===== Object position uploads =====

    void recordMoveObj(const std::vector<Ref<physics::Body>>& awakeBodies) override;
    const Ref<CraneObjMoveDataC2S>& pendingMoves() const { return moveData; }

    // ===== End-of-game dialogs =====

    virtual void confirmGameEnd(int type, std::function<void(int)> closeCb);
    void setGameVisible(bool visible);
    virtual void clearExitDialog();
    const Services& getRecommendServices() const { return recommendServices; }
    bool hasRecommend() const { return !recommendServices.empty(); }

    // ===== Tutorial steps (the tutorial variant fills them) =====

    virtual void nextTicketSelectTutorial() {}
    virtual void nextUseItemTutorial() {}
    virtual void nextForceItemUseTutorial() {}
    virtual void finishTicketSelectTutorial() {}
    virtual std::int32_t getRestTutorialTicketNum() const { return 0; }

protected:
    // ===== Entry, set-up and life cycle =====

    void init() override;
    void onDispose() override;

    virtual void updateRestTutorialPlayNum(bool showTutorial) { (void)showTutorial; }
    virtual void procRegisterOnProgress();
    virtual Ref<CraneContinuePanel> createCraneContinuePanel(CraneGame2d& scene, const LayoutResult& layout,
                                                             const Ref<Sprite>& panel);
    virtual bool isTutorialMode() const { return false; }
    virtual void setButtonItemListener();
    virtual void setPracticeUIButton();
    virtual void loadTutorialLayout(TaskQueue& queue) { (void)queue; }
    virtual bool isReplayMode() const { return false; }
    virtual void cachePrizeImage(TaskQueue& queue);
    virtual void setupSound(TaskQueue& queue);
    virtual void setupPrizeListItem(TaskQueue& queue);
    virtual void setupReplayPanel(TaskQueue& queue) { (void)queue; }
    virtual void createCrane(const std::vector<Ref<CraneObjPosData>>* records);
    virtual void startBGM();
    virtual std::vector<Ref<CraneObjPosData>> getInitObjPosData() const;
    virtual const std::vector<Ref<ServicePrize>>* getPrizeInfos(
        const std::vector<Ref<CraneObjPosData>>& records);
    virtual void checkFirstPos(const std::vector<Ref<physics::Body>>& bodies) { (void)bodies; }
    virtual void startTutorial() {}
    virtual void finishLeadingTutorial() {}
    virtual void procPosResetSuccess(const Ref<CranePlayStartInfo>& info, const TicketMap& tickets);
    virtual void pushNextTutorial() {}
    virtual void showStageManual() {}
    virtual void downKeyBoard() {}

    Ref<CranePlayStartInfoWrapper> playInfo;
    TicketMap hasTicketMap;
    Services recommendServices;
    MoneyMap needConsumeMoneyMap4Discount;
    bool isFirstScene;
    std::int32_t craneGameDefId;
    Ref<CraneGameDef> craneGameDef;
    std::int32_t restUseItemNum = 0;
    std::int32_t restUseItemNumByCredit = 0;
    std::optional<std::vector<std::int32_t>> usedItemIds;
    std::vector<std::int32_t> usedItemEffectByCredit;
    std::int32_t sequenceObjMove = 0;
    Ref<CraneObjMoveDataC2S> moveData;
    bool isPriceZero = false;
    Ref<CraneSimulator> simulator;
    Ref<physics::World> space;
    std::uint32_t updateTimeMs = 0;
    Ref<Quad> quad4DisplayTouch;
    Ref<Quad> quad4Scroll;
    Ref<Sprite> uiSprite;
    Ref<Sprite> gameSprite;
    Ref<Sprite> prizeSpineSprite;
    Ref<Sprite> gamePrizeImageSprite;
    // The bodies' pictures, the crane and the bomb, above the prizes.
    Ref<Sprite> bodySprite;
    Ref<Sprite> spritePrizeList;
    Ref<ImageButton> btnLeft;
    Ref<ImageButton> btnRight;
    Ref<ImageButton> btnStart;
    Ref<ImageButton> btnUseItem;
    Ref<ImageButton> btnItem;
    Ref<ColorTextField> txtRestTime;
    Ref<ColorTextField> txtMoney;
    Ref<ColorTextField> txtPrice;
    Ref<DisplayObject> imgWait;
    Ref<DisplayObject> imgWait2;
    Ref<DisplayObject> spSkip;
    Ref<CraneContinuePanel> continuePanel;
    Ref<PrizeGetUI> prizeGetUI;
    Ref<DisplayObject> startLayoutRoot;
    Ref<Sprite> spriteCountdown;
    Ref<TextureAtlas> uiAtlas;
    Ref<TextureAtlas> craneAtlas;
    Ref<TextureAtlas> rouletteAtlas;
    Ref<TextureAtlas> objTexAtlas;
    physics::AlphaPlane objAlpha;
    std::map<std::int32_t, Ref<CranePrizeListItem>> prizeListItemMap;
    std::map<std::int32_t, Point> pastCranePosMap;
    double stageW = 0;
    double stageH = 0;
    double gameOffY_ = 0;
    bool sendingObjData_ = false;
    bool needEnterFrame = true;
    std::int32_t nextModelId = 0;

    // ===== Opening sequence and camera =====

    virtual void start();
    virtual void initCameraWork();
    virtual double getStartSkipTimeScale() const { return 5; }
    virtual void prepareStart();
    virtual void resetSkipInPrepareStart();
    virtual void startSkipImage(bool show, int num = 3);
    virtual void setFocusType(int type);
    void showStart();
    void skipStartEffect(double delay);
    // The static regions of the machine layout's placeholders.
    FieldLayout fieldLayout() const;
    void showSlope() const;
    void zoomPos(Point position, std::uint32_t dt, double totalMs, double zoomMax, double zoomMin,
                 bool zoomIn, const std::function<void()>& completed);
    void updateScroll();
    void adjustGameDisplay();
    // The field's x that centres the crane at `craneX`, held to the machine's ends.
    double viewXAround(double craneX) const;
    void updateCamera(std::uint32_t dt);

    int focusType = FOCUS_NONE;
    std::int64_t elapsedFocusMs = 0;
    Ref<FieldObject> mainPrize;
    int phaseDisplayTouch = PHASE_TOUCH_NONE;
    bool skipableStartEffect = true;
    bool isFinishFirstCameraWork = false;
    bool craneSkipNow = false;
    bool isTouchScroll = false;
    bool isAdjustScroll = false;
    double lastMouseX = 0;
    double lastMouseY = 0;

    // ===== Frame loop, timers and controls =====

    virtual void procLeftBtnDown();
    virtual void procRightBtnDown();
    virtual int getItemRestSec(int restSec) const { return restSec - 10; }
    virtual void overItemUseTime();
    virtual void updateNoMoveObj();
    void onEnterFrame();
    void heldMove(bool left);
    void checkTimeOut();
    void sendMoveData();
    // Asks for the descent until the crane takes it: a resumed crane may still be opening.
    void tryDescent();

    std::int64_t restTimeMs = 0;
    std::int32_t playState = 0;
    bool pushedStart = false;
    // The descent of this credit began: the crane's next opening ends the credit.
    bool craneDescended = false;
    bool isPlaiedAlram1 = false;
    bool isPlaiedAlram2 = false;
    std::uint32_t nextSendPos = 0;
    std::uint32_t lastFrameMs = 0;
    std::string shownRestText;

    // ===== Play states and credits =====

    virtual void changePlayState(std::int32_t state, std::int64_t timeMs, bool relogin = false);
    void updateRoulette(std::int32_t winState, std::int32_t winFrameNum);
    void showFinishByTimeLimit(bool beforePlay, bool sendFinish);
    void procStopContinueByMaintenance();
    void updateHasMoney();
    void updateTotalTicketNum();
    void updateNeedConsumeMoneyMap4Discount(std::int32_t paid);
    void consumeCredit(std::int32_t ticketId);
    void procCreditByTicket(std::int32_t ticketId);
    void afterChrgeSuccess(bool forceTicket);
    void procChargeCampaignResult(std::vector<Ref<ChargeCampaignResult>> results, bool forceTicket);
    void showTimeText(bool visible);
    void showPanel(int type);
    void onCreditAnswer(const WireValue& answer, std::int32_t ticketId, int phaseBefore, bool firstCredit);
    // A time that an answer gave, less the time that the answer took since its request was first sent.
    std::int64_t restOnArrival(std::int64_t restTimeMs) const;
    // Sends a request whose answer the scene reads; an answer that it cannot read ends the play.
    void request(const Ref<Packet>& packet, std::function<void(const WireValue&)> answered);
    // An answer that the scene cannot read ends the play at the title, where the login resumes it.
    void failByBadAnswer(const std::exception& error);
    // A request that ended without its answer (the connector could not read it) leaves for the title once
    // the connector's message has closed.
    void leaveAfterLostAnswer();

    int checkPhase = PHASE_CHECK_NONE;
    std::int32_t previousPlayState = 0;
    Ref<TicketDef> selectedTicket;
    std::shared_ptr<ChargeDialogInterface> chargeDialogInterface;
    bool isCantUseItem = false;
    bool sentPrePlayEnd = false;
    // Packet 15 mode 0 goes out once; whoever asks for it hears its answer.
    bool sentEnd = false;
    std::vector<std::function<void()>> endCallbacks;
    bool badAnswer = false;
    bool answerLost = false;
    // How long the answer being read took since its request was first sent, resends and retries included.
    std::uint32_t answerAgeMs = 0;

    // ===== Play result and prize presentation =====

    // Waits for the objects to rest, at least `minMs` and at most `limitMs` of game time from now.
    void setWaitObjStop(std::uint32_t limitMs = 10000, std::uint32_t minMs = 750);
    // The objects rest, or the wait has run out: the result goes to the server.
    void stoppedAllObj();
    void checkPrizeGet(std::function<void()> callback = {}, bool isOneFinish = false);
    virtual void showPrizeGet(std::vector<Ref<Texture>> images,
                              std::optional<std::vector<std::string>> names);
    void procGetAllPrize();
    void procOneGetPrizeFinish();
    // The report of what entered the goal since the last one.
    Ref<CranePlayResultData> createPlayResultData();
    void sendPlayResult(const Ref<CranePlayResultData>& resultData, bool isCrane);
    void onPlayResult(const WireValue& answer, const CranePlayResultData& report, bool isCrane);
    // Whether a body of that kind is presented when it is won: prizes and obstacles, never the bomb.
    static bool needGetEffect(std::int32_t type);
    // What the presentation shows of a won body; none when it has no picture.
    Ref<Texture> presentationImage(const BodyInfo& info) const;
    std::optional<std::string> presentationName(const BodyInfo& info) const;
    // Fades the won body out after `delay` seconds of game time, calling back with its number as it begins.
    void deleteObject(const Ref<physics::Body>& body, int number, double delay,
                      std::function<void(int)> callback);

    std::uint32_t checkObjStopLimitMs = 0;
    std::uint32_t checkObjStopMinMs = 0;
    bool hasGet = false;
    bool flgDroppedPrize = false;
    // How many bodies of the simulation's goal list the pending report covers.
    std::size_t reportedBodyCount = 0;

    // ===== In-crane items =====

    void showItemDialog();
    // The picker of a use; the tutorial variant gives its own.
    virtual Ref<CraneItemSelectDialog> makeItemSelectDialog(std::function<void()> closed);
    void onItemUsed(std::int32_t itemId, const WireValue& answer);
    void showUseItemEffect(const CraneItemDef& def, const WireValue& effect);
    // Moves the bomb's model to its body.
    void followBomb();

    bool usingItem = false;
    Ref<CraneItemSelectDialog> itemSelectDialog;
    Ref<CraneItemEffectBomb> ctrlItemEffect;
    bool isPrizeMoveByUseItem = false;
    Ref<Sprite> bombDisplay;
    Ref<SpineModel> bombSpine;

    // ===== Object position uploads =====

    // Whether a snapshot is taken in that check phase: not while a request about the play is out.
    static bool isRecordingPhase(int phase);

    // ===== End-of-game dialogs =====

    Ref<CraneGameExitDialog> exitDialog;

private:
    // ===== Entry, set-up and life cycle =====
    struct BodyView {
        Ref<physics::Body> body;
        Ref<DisplayObject> view;
    };

    void buildUi(const LayoutResult& layout);
    void buildField(const LayoutResult& layout);
    // The atlas of that name from the shared caches, and with `alpha` its picture's opacity.
    void loadAtlasForTask(TaskQueue& queue, const std::string& atlasName, Ref<TextureAtlas>& atlas,
                          physics::AlphaPlane* alpha);
    void loadBackground();
    void failBackground(const std::string& reason);
    std::vector<std::int32_t> prizeRecordMids() const;
    void onDisplayTouch(TouchEvent& event);
    void onScrollTouch(TouchEvent& event);
    void addBodyView(const Ref<physics::Body>& body);
    void updateBodyView(const Ref<physics::Body>& body);
    void buildCraneView();
    void updateCraneView();

    Ref<TaskQueue> setupQueue;
    bool registered = false;
    bool started = false;
    bool backgroundFailed = false;
    bool leaving = false;
    // The opacity of the atlases that bodies are traced from; their pictures need not stay.
    physics::AlphaPlane craneAlpha;
    Ref<TextureAtlas> slopeAtlas;
    physics::AlphaPlane slopeAlpha;
    std::map<std::int32_t, Ref<Texture>> prizeTextures;
    std::map<const physics::Body*, BodyView> bodyViews;
    Ref<Sprite> craneView;
    Ref<DisplayObject> craneRoot;
    std::vector<Ref<DisplayObject>> armViews;
    Ref<SpineModel> spineCrane;
    Ref<SpineModel> spineRoulette;
};

}  // namespace zubrix
