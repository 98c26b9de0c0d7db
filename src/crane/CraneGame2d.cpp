/*
 * Brings one crane play from its record to a running scene and takes it down again. init resolves
 * the machine definition and builds the simulator; setupProgress then queues layouts, atlases,
 * pictures and sounds, whose callbacks fill the members. When the queue's ratio reaches 1,
 * procRegisterOnProgress finishes the controls and loads the background, whose arrival sets the
 * stage size and calls start. playInfo decides the mode: with it the play is the server's and is
 * ended there before leaving, without it the play is local. Load and dialog callbacks that touch
 * the scene are wrapped in whileAlive, because they can answer after disposal.
 */
#include "crane/CraneGame2d.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "crane/CraneContinuePanel.h"
#include "crane/CranePrizeListItem.h"
#include "crane/PrizeGetUI.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "net/HttpConnector.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Bitmap.h"
#include "platform/skeleton/Attachment.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// The real-time clock in milliseconds, which runs on in the background.
std::uint32_t realNow() {
    return Engine::currentTime();
}

}  // namespace

std::string CraneGame2d::slopeAtlasPath(const CraneGameDef& def) {
    return "rsrc/atlas/" + def.slopeDef->imageName + ".xml";
}

// --- Construction ---

CraneGame2d::CraneGame2d(Ref<CranePlayStartInfo> info, TicketMap hasTicketMap, Services recommendServices,
                         MoneyMap needConsumeMoneyMap4Discount, bool isFirstScene,
                         std::int32_t craneGameSettingID)
    : playInfo(info ? std::make_shared<CranePlayStartInfoWrapper>(std::move(info)) : nullptr),
      hasTicketMap(std::move(hasTicketMap)),
      recommendServices(std::move(recommendServices)),
      needConsumeMoneyMap4Discount(std::move(needConsumeMoneyMap4Discount)),
      isFirstScene(isFirstScene),
      craneGameDefId(craneGameSettingID) {}

CraneGame2d::~CraneGame2d() = default;

// Must run before setupProgress, which reads craneGameDef without a check. The steps depend on
// each other: the play record settles the definition id, the id gives the definition, and the
// price rule and the simulator come after that.
void CraneGame2d::init() {
    Sprite::init();
    // From here on the variants' overrides are reached.
    updateRestTutorialPlayNum(false);
    // A local play skips this block: it keeps the constructor's definition id, the zero counters
    // and a null moveData.
    if (playInfo) {
        const auto& info = playInfo->info();
        restUseItemNum = info.restUseItemNum;
        restUseItemNumByCredit = info.restItemNumByCredit;
        usedItemIds = info.usedItemIds;
        if (const auto& effects = info.usedItemEffectByCredit.value()) usedItemEffectByCredit = *effects;
        sequenceObjMove = info.sequenceObjMove;
        // The record's definition id replaces the one given to the constructor, so for a server
        // play that argument has no effect.
        craneGameDefId = info.crane_game_def_id;
        moveData = std::make_shared<CraneObjMoveDataC2S>();
        // Makes the list present but empty, so that position snapshots have something to be added
        // to.
        moveData->posDatas.emplace();
    }
    craneGameDef = GameSetting::getCraneGameDef(craneGameDefId);
    // An unknown id stops the scene here; the getters and loaders below use the definition without
    // testing it.
    if (!craneGameDef) throw std::runtime_error("no crane game " + std::to_string(craneGameDefId));
    if (playInfo) setIsPriceZero(playInfo->info().playNum);

    // The scene passes itself as the simulator's listener. The definition has to be set by now,
    // since getCraneGameDef would hand out null before.
    simulator = make<CraneSimulator>(*this);
    space = simulator->getSpace();
    updateTimeMs = realNow();

    // The layer is created here but not added to the scene; setDisplayTouchPhase puts it on top
    // when a phase needs taps. It covers the whole 640 x 1136 game area and is fully transparent.
    quad4DisplayTouch = make<Quad>(GAME_WIDTH, GAME_HEIGHT);
    quad4DisplayTouch->setName("quad4DisplayTouch");
    quad4DisplayTouch->setAlpha(0);
    quad4DisplayTouch->addEventListener(
        Event::TOUCH, this, [this](Event& event) { onDisplayTouch(static_cast<TouchEvent&>(event)); });
}

// --- Scene contract ---

void CraneGame2d::setupProgress(Progress onProgress) {
    // The member keeps the queue reachable so that onDispose can dispose it when the scene goes
    // away in the middle of loading.
    const auto queue = make<TaskQueue>();
    setupQueue = queue;
    auto& q = *queue;
    Engine::setupLayoutForTask(q, "CraneGameUI",
                               whileAlive([this](const LayoutResult& layout) { buildUi(layout); }));
    Engine::setupLayoutForTask(q, "CraneGame" + std::to_string(craneGameDef->stageID),
                               whileAlive([this](const LayoutResult& layout) { buildField(layout); }));
    // Does nothing in the base scene; the hook lets a variant add its own layout to the same
    // count, so that it is there before procRegisterOnProgress runs.
    loadTutorialLayout(q);
    loadAtlasForTask(q, "uiAtlas0", uiAtlas, nullptr);
    loadAtlasForTask(q, "crane0", craneAtlas, &craneAlpha);
    loadAtlasForTask(q, craneGameDef->slopeDef->imageName, slopeAtlas, &slopeAlpha);
    loadAtlasForTask(q, "roulette0", rouletteAtlas, nullptr);
    cachePrizeImage(q);
    loadAtlasForTask(q, "object0", objTexAtlas, &objAlpha);
    Engine::setupLayoutForTask(q, "PrizeGet", whileAlive([this](const LayoutResult& layout) {
                                   prizeGetUI = make<PrizeGetUI>(*this, layout);
                               }));
    Engine::setupLayoutForTask(
        q, "CraneStart", whileAlive([this](const LayoutResult& layout) { startLayoutRoot = layout.object; }));
    // Built once and let go: their files and pictures stay cached, so that the field's objects build
    // them again inside the call.
    for (const char* name :
         {"PopupRoulleteEffect", "CraneObject", "PrizeObject", "BombObject", "PrizeListDialog"}) {
        Engine::setupLayoutForTask(q, name, [](const LayoutResult& layout) {
            if (layout.object) layout.object->dispose();
        });
    }
    setupPrizeListItem(q);
    setupSound(q);
    setupReplayPanel(q);
    // Without a countdown the layout is not loaded and spriteCountdown stays null, which
    // procRegisterOnProgress tests for.
    if (craneGameDef->countdown > 0) {
        Engine::setupLayoutForTask(q, "CraneCountdownPanel", whileAlive([this](const LayoutResult& layout) {
                                       spriteCountdown = as<Sprite>(layout.object);
                                   }));
    }
    // Ends the count even when every task above finished inside the start.
    q.addTask(q.doneCallback<>());
    // The caller may pass an empty function, hence the test. This callback needs no whileAlive, as
    // it captures nothing of the scene.
    q.startTask([onProgress](double ratio) {
        if (onProgress) onProgress(ratio);
    });
    // The ratio can be reported as 1 more than once, and the check after this call looks at it
    // too; the registered flag makes the second stage run a single time whichever comes first.
    q.registerOnProgress(whileAlive([this](double ratio) {
        if (ratio >= 1 && !registered) {
            registered = true;
            procRegisterOnProgress();
        }
    }));
    // When the loads are all answered from the caches, the queue may be finished before the
    // listener above is registered. Without this check the scene would then never go on to its
    // background.
    if (q.getRatio() >= 1 && !registered) {
        registered = true;
        procRegisterOnProgress();
    }
}

// Both atlas and alpha are kept by address until the load answers, so callers must pass members of
// the scene, never locals; whileAlive then keeps a late answer from writing to a scene that is
// gone.
void CraneGame2d::loadAtlasForTask(TaskQueue& queue, const std::string& atlasName, Ref<TextureAtlas>& atlas,
                                   physics::AlphaPlane* alpha) {
    queue.addTask([this, atlasName, path = TextureCollector::atlasPath(atlasName), &atlas, alpha,
                   done = queue.doneCallback<>()] {
        // The same path is requested twice: this request fills the members and is dropped with the
        // scene, the next one only advances the queue. This one goes first so that, with a loader
        // that answers in order, the atlas is set before its task counts as done.
        RsrcManager::getInstance().loadTextureAtlas(
            path, whileAlive([atlasName, &atlas, alpha](const Xml& description, Ref<const Bitmap> image,
                                                        bool failed) {
                // The layouts' regions of the atlas and the scene's own share one texture.
                atlas = TextureCollector::atlasOf(atlasName, description, image, failed);
                // A missing atlas does not stop the loading. The member stays null and the task
                // still counts, so users of an atlas have to test it, as procRegisterOnProgress
                // does.
                if (!atlas) {
                    trace("crane game: the atlas " + atlasName + " did not load");
                    return;
                }
                // Only the crane, slope and object atlases pass a plane to fill. After a failed
                // load the plane keeps its empty state.
                if (alpha && image && !failed)
                    *alpha = physics::AlphaPlane(physics::AlphaView(
                        image->width(), image->height(), image->bytes(), Bitmap::BYTES_PER_PIXEL, 3));
            }));
        // The loader answers once, also when the scene is gone; the count goes on either way.
        RsrcManager::getInstance().loadTextureAtlas(path,
                                                    [done](const Xml&, Ref<const Bitmap>, bool) { done(); });
    });
}

std::optional<std::vector<std::string>> CraneGame2d::getNoDeletePrizeTextureNames() const {
    // No list at all for a local play, which differs from the empty list that a server play
    // without prizes returns.
    if (!playInfo) return std::nullopt;
    std::vector<std::string> names;
    if (const auto& prizes = playInfo->info().prizes.value())
        for (const auto& prize : *prizes)
            if (prize) names.push_back(ZubrixUtil::getPrizeImageFileName(*prize));
    return names;
}

// The five control buttons and spriteContinue are required and their absence throws. The texts,
// wait pictures, skip mark and help button are optional, so other code has to expect null for
// those kept as members.
void CraneGame2d::buildUi(const LayoutResult& layout) {
    uiSprite = as<Sprite>(layout.object);
    if (!uiSprite) throw std::runtime_error("CraneGameUI is no sprite");
    const auto child = [&](std::string_view name) { return DisplayUtil::find(*uiSprite, name); };
    spritePrizeList = as<Sprite>(child("spritePrizeList"));
    btnLeft = as<ImageButton>(child("btnLeft"));
    btnRight = as<ImageButton>(child("btnRight"));
    btnStart = as<ImageButton>(child("btnStart"));
    btnUseItem = as<ImageButton>(child("btnUseItem"));
    btnItem = as<ImageButton>(child("btnItem"));
    for (const auto& button : {btnLeft, btnRight, btnStart, btnUseItem, btnItem}) {
        if (!button) throw std::runtime_error("CraneGameUI lacks a control button");
        // A disabled button is not faded, because procRegisterOnProgress gives it a picture of its
        // own for that state.
        button->setAlphaWhenDisabled(1);
    }
    btnStart->addEventListener(Event::TRIGGERED, this, [this](Event&) { procStart(); });
    btnUseItem->setVisible(false);
    btnUseItem->addEventListener(Event::TRIGGERED, this, [this](Event&) { procItemCtrlEnd(); });
    btnItem->setEnabled(false);
    setButtonItemListener();
    // gameOffY() returns 0 until this point, so whatever places things by the offset must run
    // after the control layer is built.
    gameOffY_ = GAME_OFF_Y;
    txtRestTime = as<ColorTextField>(child("txtRestTime"));
    if (txtRestTime) txtRestTime->setVisible(false);
    txtMoney = as<ColorTextField>(child("txtMoney"));
    txtPrice = as<ColorTextField>(child("txtPrice"));
    const auto panel = as<Sprite>(child("spriteContinue"));
    if (!panel) throw std::runtime_error("CraneGameUI lacks spriteContinue");
    panel->setVisible(false);
    // The panel is made by a virtual factory, called only after the buttons and text fields are
    // set, so that a variant's panel can read them from the scene.
    continuePanel = createCraneContinuePanel(*this, layout, panel);
    imgWait = child("imgWait");
    imgWait2 = child("imgWait2");
    for (const auto& wait : {imgWait, imgWait2}) {
        if (!wait) continue;
        wait->setVisible(false);
        // Shifts the picture by the difference between its pivot and half its width. With x 100,
        // pivot 40 and width 60 it moves to 100 + 40 - 30 = 110; a pivot already at half the width
        // leaves x unchanged.
        wait->setX(wait->x() + wait->pivotX() - wait->width() / 2);
    }
    spSkip = child("spSkip");
    if (spSkip) spSkip->setVisible(false);
    // Needs uiSprite and spritePrizeList, so it comes after both are set. The base version removes
    // the return button, which a variant can keep by overriding.
    setPracticeUIButton();
    if (const auto help = child("btnHelp")) help->setVisible(false);
}

void CraneGame2d::buildField(const LayoutResult& layout) {
    gameSprite = as<Sprite>(layout.object);
    if (!gameSprite) throw std::runtime_error("the machine layout is no sprite");
    prizeSpineSprite = make<Sprite>();
    gamePrizeImageSprite = make<Sprite>();
    bodySprite = make<Sprite>();
    // The order of adding is the drawing order: prize models lowest, prize pictures above them,
    // and the body layer on top of both.
    gameSprite->addChild(prizeSpineSprite);
    gameSprite->addChild(gamePrizeImageSprite);
    gameSprite->addChild(bodySprite);
}

// Second stage of the set-up, run once the queue is complete. The buttons and the atlas come from
// separate tasks that may finish in either order, so this is the first point where both can be
// relied on.
void CraneGame2d::procRegisterOnProgress() {
    if (isDisposed()) return;
    for (const auto& [button, name] :
         {std::pair{btnLeft, "uiAtlas0@btn_left_disable"}, std::pair{btnRight, "uiAtlas0@btn_right_disable"},
          std::pair{btnStart, "uiAtlas0@btn_start_disable"},
          std::pair{btnUseItem, "uiAtlas0@btn_bomb_disable"},
          std::pair{btnItem, "uiAtlas0@btn_item_disable"}}) {
        if (const auto texture = uiAtlas ? uiAtlas->texture(name) : nullptr)
            button->setDisabledState(texture);
    }
    if (continuePanel) {
        // The sprite is handed over before updateCountdown below, so that the first update already
        // has it.
        if (spriteCountdown) continuePanel->setCountdownSprite(spriteCountdown);
        continuePanel->setTicketButtonDisableTexture();
        continuePanel->updateCountdown();
    }
    loadBackground();
}

void CraneGame2d::loadBackground() {
    const auto background = as<SpineModel>(DisplayUtil::find(*gameSprite, "spineBG"));
    const auto goal = as<SpineModel>(DisplayUtil::find(*gameSprite, "spineGoal"));
    // A machine whose background never arrives cannot be played: the play ends with a message.
    Engine::juggler().delayCall(*this, BACKGROUND_TIMEOUT_SECONDS, [this] {
        // The timer is not cancelled after a good start; it still fires after 30 seconds and finds
        // started set.
        if (!started) failBackground("the background did not arrive");
    });
    if (!background) {
        failBackground("the machine layout has no spineBG");
        return;
    }
    // The id names both the file and the attachment: with bgSpineID 2 the model is
    // crane_game-background_2_spine and its picture is back2. A new background must follow both
    // names.
    const auto id = std::to_string(craneGameDef->bgSpineID);
    background->load("crane_game-background_" + id + "_spine", false, whileAlive([this, background, id] {
                         background->show();
                         background->changeAnimation("background_loop", true);
                         const auto* attachment = background->getAttachment("back" + id, "back" + id);
                         // The stage size is read from this picture, so a missing region or a
                         // width of 0 or less counts as a failed background, even though the model
                         // itself has loaded.
                         if (!attachment || !attachment->region || attachment->region->fullWidth <= 0) {
                             failBackground("the background has no back" + id);
                             return;
                         }
                         // Both sizes must be set before start(), as the simulation reads the
                         // height through stageHeight(). The full size of the region is used.
                         stageW = attachment->region->fullWidth;
                         stageH = attachment->region->fullHeight;
                         // Set before start() so that a failure reported from here on, the
                         // time-out included, is ignored by failBackground.
                         started = true;
                         start();
                     }),
                     whileAlive([this](const std::string& reason) { failBackground(reason); }));
    // The goal is loaded on its own and start() does not wait for it. It has no failure callback,
    // so a goal that does not load leaves the play running without its picture.
    if (goal) {
        goal->load("crane_game-goal_spine", false, whileAlive([goal] {
                       goal->show();
                       goal->changeAnimation("animation_loop", true);
                   }));
    }
}

void CraneGame2d::failBackground(const std::string& reason) {
    // The time-out, the loader and the attachment check can each report a failure. The first
    // report shows the message; later ones, and those after the start, are dropped.
    if (started || backgroundFailed) return;
    backgroundFailed = true;
    trace("crane game: " + reason);
    Engine::hideLoading();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("play.filedownload.failed"),
                        whileAlive([this](int) {
                            // A server play is ended on the server first, and the scene leaves
                            // once that answer is in. A local play has nothing to report and
                            // leaves at once.
                            if (playInfo)
                                sendNoContinue(whileAlive([this] { goPrizeList(); }));
                            else
                                goPrizeList();
                        }));
}

// --- Hooks of the variants ---

Ref<CraneContinuePanel> CraneGame2d::createCraneContinuePanel(CraneGame2d& scene, const LayoutResult& layout,
                                                              const Ref<Sprite>& panel) {
    return make<CraneContinuePanel>(scene, layout, panel);
}

void CraneGame2d::setButtonItemListener() {
    btnItem->addEventListener(Event::TRIGGERED, this, [this](Event&) { showItemDialog(); });
}

void CraneGame2d::setPracticeUIButton() {
    if (const auto back = DisplayUtil::find(*uiSprite, "btnReturn")) back->dispose();
    if (spritePrizeList) spritePrizeList->setVisible(true);
}

void CraneGame2d::cachePrizeImage(TaskQueue& queue) {
    // Only a server play has prize records. The textures are loaded for the cache alone, hence the
    // empty callback; the queue just waits for them.
    if (!playInfo) return;
    if (const auto& prizes = playInfo->info().prizes.value())
        for (const auto& prize : *prizes)
            if (prize)
                TextureCollector::loadTextureForTask(queue, ZubrixUtil::getPrizeImageFileName(*prize), true,
                                                     [](Ref<Texture>) {});
}

// Sounds count as done whether or not they load, so a missing one does not hold up the game. The
// callbacks capture only the queue's done function and need no whileAlive.
void CraneGame2d::setupSound(TaskQueue& queue) {
    queue.addTask([done = queue.doneCallback<>()] {
        RsrcManager::getInstance().loadMP3("rsrc/music/bgm01.mp3",
                                           [done](const std::string&, bool) { done(); });
    });
    for (const char* name :
         {"quiz_option", "se_004", "se_002", "btn_cancel2",     "btn_ok2",      "battle_heal", "se_005",
          "se_003",      "start",  "armup",  "roulette_normal", "roulette_win", "sloton",      "exp2",
          "punch",       "slot1",  "slot2",  "slot3",           "slot4",        "slot5",       "slot6",
          "slot7",       "slot8",  "se_007", "alarm",           "alarm2"}) {
        queue.addTask([name, done = queue.doneCallback<>()] {
            SoundManager::loadEffect(name, [done](int) { done(); });
        });
    }
}

// Gives the prizes their strip items, keyed by model id. A won prize has its id in gotPrizeState;
// an unwon one reports 0 and takes the next prize record still in the field. With states 0, 7, 0
// and records 4, 9 the items are 4 for prize 0, 7 for prize 1 and 9 for prize 2.
void CraneGame2d::setupPrizeListItem(TaskQueue& queue) {
    if (!playInfo) return;
    queue.addTask(whileAlive([this, done = queue.doneCallback<>()] {
        const auto& info = playInfo->info();
        const auto prizeMids = prizeRecordMids();
        std::size_t next = 0;
        const auto& prizes = *info.prizes.value();
        for (std::size_t i = 0; i < prizes.size(); ++i) {
            const std::int32_t won = info.gotPrizeState(i);
            std::int32_t modelId = won;
            if (won == 0) {
                // The unwon prizes and the prize records are matched by order alone, so neither
                // list may be sorted or filtered differently. When the records run out, the loop
                // ends and the remaining prizes get no item.
                if (next >= prizeMids.size()) break;
                modelId = prizeMids[next++];
            }
            prizeListItemMap[modelId] = make<CranePrizeListItem>(*this, static_cast<int>(i), modelId);
        }
        done();
    }));
}

// Keeps the order of the placement records, which setupPrizeListItem relies on, and leaves out
// records of other types.
std::vector<std::int32_t> CraneGame2d::prizeRecordMids() const {
    std::vector<std::int32_t> mids;
    if (playInfo && playInfo->info().posDatas)
        for (const auto& record : *playInfo->info().posDatas)
            if (record->type == ZubrixConstants::OBJ_TYPE_PRIZE) mids.push_back(record->mid);
    return mids;
}

void CraneGame2d::createCrane(const std::vector<Ref<CraneObjPosData>>* records) {
    simulator->createCrane(records);
}

void CraneGame2d::startBGM() {
    SoundManager::playMusic("bgm01", -1);
    SoundManager::setMusicVolume(1);
}

std::vector<Ref<CraneObjPosData>> CraneGame2d::getInitObjPosData() const {
    // An empty list stands both for a local play and for a record without placements.
    if (!playInfo || !playInfo->info().posDatas) return {};
    return *playInfo->info().posDatas;
}

const std::vector<Ref<ServicePrize>>* CraneGame2d::getPrizeInfos(const std::vector<Ref<CraneObjPosData>>&) {
    if (!playInfo) return nullptr;
    const auto& prizes = playInfo->info().prizes.value();
    // Points into the play record, so the result must not be kept beyond playInfo or a change of
    // its prizes. Null means there is no list.
    return prizes ? &*prizes : nullptr;
}

// --- Getters ---

void CraneGame2d::setIsPriceZero(std::int32_t playNum) {
    // Needs both the machine's flag and enough plays: with countdown 10 the 9th play is still
    // priced and playNum 10 makes it zero. The result is stored, so it has to be called again
    // whenever the play count changes.
    isPriceZero = craneGameDef->isAssistPriceZero && playNum >= craneGameDef->countdown;
}

bool CraneGame2d::isServerMode() const {
    // The play record is the sole mark of a server play; it is set in the constructor from the
    // info argument.
    return playInfo != nullptr;
}

Ref<CraneObjPosDef> CraneGame2d::getPosDef() const {
    return GameSetting::getCraneObjPosDef(craneGameDef->posDefID);
}

void CraneGame2d::registerBody(const Ref<physics::Body>& body) {
    addBodyView(body);
}

std::int32_t CraneGame2d::getCraneGameStageID() const {
    return craneGameDef->stageID;
}

std::int32_t CraneGame2d::getZ2dServiceId() const {
    // A local play has no service and reports 0, which goPrizeList then passes on to the route.
    return playInfo ? playInfo->info().z2d_serviceId : 0;
}

std::int32_t CraneGame2d::getPlayNum() const {
    return playInfo ? playInfo->info().playNum : 0;
}

std::int32_t CraneGame2d::getPlayNumUntilGet() const {
    return playInfo ? playInfo->info().playNumUntilGet : 0;
}

CranePrizeListItem* CraneGame2d::prizeListItem(std::int32_t modelId) const {
    // Uses find rather than the index operator, which would insert a null item for an unknown id.
    // The map keeps ownership of the returned item, and onDispose clears it.
    const auto found = prizeListItemMap.find(modelId);
    return found == prizeListItemMap.end() ? nullptr : found->second.get();
}

std::int32_t CraneGame2d::now() const {
    return static_cast<std::int32_t>(Engine::now());
}

void CraneGame2d::delayedCall(double seconds, std::function<void()> callback) {
    Engine::juggler().delayCall(*this, seconds, std::move(callback));
}

void CraneGame2d::playEffect(const std::string& sound) {
    SoundManager::playEffect(sound);
}

// A machine that resets its win marks on a prize counts the credits since the last prize won.
int CraneGame2d::rouletteGoodNum() const {
    const auto count = craneGameDef->resetPrizeGetWinMark ? getPlayNumUntilGet() : getPlayNum();
    return static_cast<int>(GameSetting::getRouletteWinNum(*craneGameDef, count));
}

// --- End ---

void CraneGame2d::goPrizeList() {
    // Several paths can ask to leave, such as a dialog closing and a server answer; only the first
    // one switches the scene.
    if (leaving) return;
    leaving = true;
    // The time scale belongs to the engine, not to the scene, so a fast-forward still running
    // would carry over into the prize list.
    Engine::setTimeScale(1);
    if (const auto& route = SceneRoutes::get().prizeList) Engine::switchScene(route(getZ2dServiceId()));
}

void CraneGame2d::timeBacked() {
    needEnterFrame = false;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("play.err.os.time.change"),
                        whileAlive([this](int) {
                            // A server play goes through procNoContinue so that the play is ended
                            // there too; a local play just leaves.
                            if (playInfo)
                                procNoContinue();
                            else
                                goPrizeList();
                        }));
}

// Can run at any stage of the loading, hence the null tests. The scene's own references are
// released first and the base class comes last.
void CraneGame2d::onDispose() {
    // Repeated from goPrizeList, because the scene can also be disposed without passing through
    // it.
    Engine::setTimeScale(1);
    if (uiSprite) uiSprite->dispose();
    // The atlases belong to the shared texture cache, which keeps them for the next play.
    for (auto* atlas : {&objTexAtlas, &rouletteAtlas, &craneAtlas, &uiAtlas, &slopeAtlas}) atlas->reset();
    // The views hold references to bodies of the simulation, so they are dropped before the
    // simulator is disposed.
    bodyViews.clear();
    craneView.reset();
    if (prizeGetUI) prizeGetUI->dispose();
    if (simulator) simulator->dispose();
    space.reset();
    mainPrize.reset();
    pastCranePosMap.clear();
    prizeListItemMap.clear();
    // The start layout and the touch layer may not be children of the scene at this moment, in
    // which case disposing the scene's children would miss them.
    if (startLayoutRoot) startLayoutRoot->dispose();
    if (quad4DisplayTouch) quad4DisplayTouch->dispose();
    // Stops a set-up that is still under way together with the scene.
    if (setupQueue) setupQueue->dispose();
    Sprite::onDispose();
}

}  // namespace zubrix
