/*
 * Replays a kept play log as a crane game scene. openFile reads and checks the log, then switches
 * to a scene built on it. The set-up callbacks fill panel and listButton, which start() places
 * before it lets replayManager generate its objects. From then on the panel's buttons drive
 * replayManager, and the scene's view methods write what they are given into the text fields. The
 * overrides that the base scene calls answer out of log_ instead of a live play.
 */
#include "playlog/CraneGame4LogCheck.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "phys/BodyInfo.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutResult.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Files.h"
#include "playlog/ReplayListDialog.h"
#include "playlog/ReplayManager.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

constexpr double FIELD_WIDTH = 300;
constexpr double FIELD_HEIGHT = 64;
constexpr double FIELD_FONT_SIZE = 22;
constexpr std::uint32_t FIELD_COLOR = 0xFFFFFF;
constexpr std::int64_t FIELD_OUTLINE = 0x6C2813;
constexpr double LIST_BUTTON_FROM_RIGHT = 485;
// Image names with this prefix are passed on as file names by getPrizeInfos; other names are left
// out there.
constexpr const char* PRIZE_FOLDER = "l/";

std::string filled(std::string_view key, std::string_view value) {
    return StringUtil::replaceFirst(GameSetting::getUIText(key), "%1$s", value);
}

std::string counted(std::string_view key, std::int64_t value) {
    return StringUtil::replaceFirst(GameSetting::getUIText(key), "%1$d", std::to_string(value));
}

}  // namespace

// The first failed check decides the reason. The machine is tested for null before its posDefID is
// read, so the order of the two conditions matters.
std::string CraneGame4LogCheck::checkLog(const CranePlayLogData& log) {
    if (log.playList.empty()) return "the log has no credits";
    for (const auto& credit : log.playList)
        if (credit.actionList.empty()) return "a credit of the log has no actions";
    const auto machine = GameSetting::getCraneGameDef(log.craneGameDefId);
    if (!machine || !GameSetting::getCraneObjPosDef(machine->posDefID))
        return "the log's machine " + std::to_string(log.craneGameDefId) + " is unknown";
    return {};
}

bool CraneGame4LogCheck::openFile(const std::string& path) {
    // The try spans the construction of the scene as well as the reading, so a std::exception from
    // either one ends as a trace and false.
    try {
        auto log = CranePlayLogData::read(Files::read(path));
        if (const auto reason = checkLog(log); !reason.empty()) {
            trace("replay: " + path + ": " + reason);
            return false;
        }
        Engine::switchScene(make<CraneGame4LogCheck>(std::move(log)));
        return true;
    } catch (const std::exception& error) {
        trace("replay: " + path + " does not read as a play log: " + error.what());
        return false;
    }
}

// The base class is initialised first, so log.craneGameDefId is read before the log is moved away.
// log_ is declared ahead of replayManager, so the manager is built on a filled log and destroyed
// before it; keep that member order.
CraneGame4LogCheck::CraneGame4LogCheck(CranePlayLogData log)
    : CraneGame2d(nullptr, {}, {}, {}, true, log.craneGameDefId),
      log_(std::move(log)),
      replayManager(std::make_unique<ReplayManager>(*this, log_)) {}

// Defined here because the header only declares ReplayManager, and unique_ptr needs the complete
// type to delete it.
CraneGame4LogCheck::~CraneGame4LogCheck() = default;

// Dividing as double keeps the fraction: 1250 gives "1.25", where a whole-number division would
// give "1".
std::string CraneGame4LogCheck::secondsText(std::int64_t milliseconds) {
    return fmt::format("{}", static_cast<double>(milliseconds) / 1000);
}

// --- Set-up ---

void CraneGame4LogCheck::cachePrizeImage(TaskQueue& queue) {
    // The callback drops the texture, since the call is made for the loading alone.
    // getNoDeletePrizeTextureNames reports the same names.
    for (const auto& name : log_.getPrizeImageNames())
        TextureCollector::loadTextureForTask(queue, name, true, [](Ref<Texture>) {});
}

// The two layouts differ in how strict they are: a scene without the list button goes on without
// it, while buildPanel throws when its root is no sprite.
void CraneGame4LogCheck::setupReplayPanel(TaskQueue& queue) {
    Engine::setupLayoutForTask(queue, PANEL_LAYOUT,
                               whileAlive([this](const LayoutResult& layout) { buildPanel(layout); }));
    Engine::setupLayoutForTask(queue, LIST_BUTTON_LAYOUT, whileAlive([this](const LayoutResult& layout) {
                                   listButton = layout.object;
                                   if (!listButton) return;
                                   listButton->addEventListener(Event::TRIGGERED, this,
                                                                [](Event&) { make<ReplayListDialog>(); });
                               }));
}

// Only the root sprite is required. A text field that is missing or of another type stays null,
// which setText accepts, and a missing button gets no listener. Both times read "0" until the
// first setTime.
void CraneGame4LogCheck::buildPanel(const LayoutResult& layout) {
    panel = as<Sprite>(layout.object);
    if (!panel) throw std::runtime_error("ReplayInfoPanel is no sprite");
    const auto field = [this](std::string_view name) {
        return as<ColorTextField>(DisplayUtil::find(*panel, name));
    };
    txtTotalTime = field("txtTotalTime");
    txtTime = field("txtTime");
    txtInfo = field("txtInfo");
    txtPlayNum = field("txtPlayNum");
    setText(txtTotalTime, filled("replay.time.total", "0"));
    setText(txtTime, filled("replay.time.play", "0"));
    const std::pair<const char*, void (ReplayManager::*)()> steps[] = {{"btnBack", &ReplayManager::back},
                                                                       {"btnNext", &ReplayManager::next}};
    // The listener copies the member pointer through step = step, because it outlives the local
    // steps array that the binding refers to.
    for (const auto& [name, step] : steps) {
        if (const auto button = DisplayUtil::find(*panel, name))
            button->addEventListener(Event::TRIGGERED, this,
                                     [this, step = step](Event&) { ((*replayManager).*step)(); });
    }
    // The two whole-play buttons stand outside the table because their methods take an argument.
    if (const auto button = DisplayUtil::find(*panel, "btnBackPlay"))
        button->addEventListener(Event::TRIGGERED, this, [this](Event&) { replayManager->backPlay(false); });
    if (const auto button = DisplayUtil::find(*panel, "btnNextPlay"))
        button->addEventListener(Event::TRIGGERED, this, [this](Event&) { replayManager->nextPlay(false); });
}

void CraneGame4LogCheck::start() {
    CraneGame2d::start();
    if (panel) {
        panel->setPosition(GAME_WIDTH - panel->width(), GAME_HEIGHT - panel->height());
        addChild(panel);
    }
    // These fields are made here and not in buildPanel, so text sent to them before start() is
    // dropped by setText.
    txtArmState = addField(50, 830, "");
    txtUsingItem = addField(50, 860, "");
    txtPlayId = addField(10, 15, counted("replay.playid", log_.playId));
    txtSequence = addField(10, 80, "");
    // Stays hidden until updateObjMoveSequenece gets a sequence above 0.
    txtSequence->setVisible(false);
    if (listButton) {
        listButton->setPosition(x() + GAME_WIDTH - LIST_BUTTON_FROM_RIGHT, 0);
        addChild(listButton);
    }
    // The play's prizes, coins and price mean nothing in a replay.
    for (const char* name : {"spritePrizeList", "imgUseZC", "txtMoney_text", "txtMoney", "imgPlayZC",
                             "txtPrice_text", "txtPrice"})
        if (const auto part = uiSprite ? DisplayUtil::find(*uiSprite, name) : nullptr)
            part->setVisible(false);
    // Comes last, so that any view update it leads to finds the fields in place.
    replayManager->generateOtherObj();
}

Ref<ColorTextField> CraneGame4LogCheck::addField(double x, double y, const std::string& text) {
    auto field =
        make<ColorTextField>(FIELD_WIDTH, FIELD_HEIGHT, text, "std_bold", FIELD_FONT_SIZE, FIELD_COLOR);
    field->setOutline(true);
    field->setOutlineColor(FIELD_OUTLINE);
    field->setTouchable(false);
    field->setPosition(x, y);
    addChild(field);
    return field;
}

void CraneGame4LogCheck::setText(const Ref<ColorTextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// --- The log as the scene's play ---

std::vector<Ref<CraneObjPosData>> CraneGame4LogCheck::getInitObjPosData() const {
    return log_.initPosDatas;
}

// Makes one prize per record, matched by index; a null record gets id 0. The result points at the
// member prizeInfos, so it holds only until the next call, which clears and refills it.
const std::vector<Ref<ServicePrize>>* CraneGame4LogCheck::getPrizeInfos(
    const std::vector<Ref<CraneObjPosData>>& records) {
    const auto names = log_.getPrizeImageNames();
    prizeInfos.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto prize = std::make_shared<ServicePrize>();
        prize->id = records[i] ? records[i]->id : 0;
        // A single name serves all the records; otherwise each record takes the name at its index,
        // or none past the end. With names "l/a" and "5" and three records, the first prize gets
        // "l/a" as its file name, while the second ("5") and third (empty) keep image_filename
        // unset.
        const std::string name = names.size() == 1 ? names.front() : i < names.size() ? names[i] : "";
        // Any other name is the numbered form, which the prize's id gives again.
        if (name.starts_with(PRIZE_FOLDER)) prize->image_filename = name;
        prizeInfos.push_back(std::move(prize));
    }
    return &prizeInfos;
}

std::optional<std::vector<std::string>> CraneGame4LogCheck::getNoDeletePrizeTextureNames() const {
    return log_.getPrizeImageNames();
}

void CraneGame4LogCheck::registerBody(const Ref<physics::Body>& body) {
    CraneGame2d::registerBody(body);
    const auto* info = body ? infoOf(*body) : nullptr;
    // The test is for the presence of a model id, not its value, so an id of 0 is registered too.
    if (info && info->modelId) replayManager->registerBody(*info->modelId, body);
}

// A log without the map and a model that the map lacks both give null.
Ref<ItemParam> CraneGame4LogCheck::getObstaclePrizeData(std::int32_t modelId) const {
    if (!log_.obstaclePrizeMap) return nullptr;
    const auto found = log_.obstaclePrizeMap->find(modelId);
    return found == log_.obstaclePrizeMap->end() ? nullptr : found->second;
}

// The keys scroll the field over the machine's width instead of moving the crane.
void CraneGame4LogCheck::procRightBtnDown() {
    // x runs from 0 down to -(stageW - GAME_WIDTH). On a stage 200 wider than the view, a step
    // from -195 would reach -205 and is held at -200.
    gameSprite->setX(std::max(gameSprite->x() - SCROLL_STEP, -(stageW - GAME_WIDTH)));
}

void CraneGame4LogCheck::procLeftBtnDown() {
    // The other end of the same range: a step from -4 would reach 6 and is held at 0.
    gameSprite->setX(std::min(gameSprite->x() + SCROLL_STEP, 0.0));
}

// --- What the stepping shows ---

void CraneGame4LogCheck::updateInfo(const std::string& text) {
    setText(txtInfo, text);
}

void CraneGame4LogCheck::setPlayNum(int playNum) {
    setText(txtPlayNum, counted("replay.playnum", playNum));
}

// Both values count from the same zero: a total of 12500 with a play start of 10000 shows "12.5"
// and "2.5". The total is widened to 64 bits before the subtraction, so the difference cannot
// overflow.
void CraneGame4LogCheck::setTime(std::int32_t totalMs, std::int32_t playStartMs) {
    setText(txtTotalTime, filled("replay.time.total", secondsText(totalMs)));
    setText(txtTime, filled("replay.time.play", secondsText(std::int64_t{totalMs} - playStartMs)));
}

void CraneGame4LogCheck::setArmState(const std::optional<CraneArmState>& state) {
    if (!state) {
        setText(txtArmState, GameSetting::getUIText("replay.arm.none"));
        return;
    }
    auto text = GameSetting::getUIText("replay.arm");
    // The order is tied to the UI text: index 0 fills %1$d and index 4 fills %5$d. Moving an entry
    // puts its number under another label.
    const std::int32_t values[] = {state->rouletteWinState, state->fallTime, state->sideSpeed,
                                   state->pushSpeed, state->pushTime};
    for (std::size_t i = 0; i < std::size(values); ++i)
        text =
            StringUtil::replaceFirst(std::move(text), fmt::format("%{}$d", i + 1), std::to_string(values[i]));
    setText(txtArmState, text);
}

void CraneGame4LogCheck::setUsingItem(std::int32_t itemId) {
    // Item 0, the default argument, stands for no item and empties the field.
    setText(txtUsingItem, itemId == 0 ? std::string()
                                      : filled("replay.item.using",
                                               ZubrixUtil::getItemName(ItemParam::TYPE_IN_CRANE, itemId, 1)));
}

// Needs its own null check because it also sets the visibility. The default of -1 hides the field,
// whose old text stays until the next positive sequence.
void CraneGame4LogCheck::updateObjMoveSequenece(std::int32_t sequence) {
    if (!txtSequence) return;
    txtSequence->setVisible(sequence > 0);
    if (sequence > 0) txtSequence->setText(counted("replay.sequence", sequence));
}

void CraneGame4LogCheck::generateReplayBomb(std::int32_t modelId) {
    generateBomb(modelId, false, nullptr);
}

void CraneGame4LogCheck::onDispose() {
    // Both objects are created during set-up but become children only in start(), so a scene
    // disposed before that has to release them itself.
    if (panel) panel->dispose();
    if (listButton) listButton->dispose();
    CraneGame2d::onDispose();
}

}  // namespace zubrix
