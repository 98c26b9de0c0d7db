/*
 * Shows the login bonuses one after another in a single sprite. nextBonus takes the first bonus
 * off the list, refills the parts and counts in objSetupWaitNum how many still have to report;
 * setuppedObj counts them down and calls show at zero. processNow blocks taps from the start of a
 * set-up until shortly after the show animation, and the next tap moves on. When the list is
 * empty, the panel sends its closing packet if asked to, and closes.
 */
#include "ui/LoginBonusPanel.h"

#include <cmath>
#include <optional>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/def/LoginBonusPrizeTableDef.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/LoginBonusPrizeObj.h"
#include "ui/RewardAnswer.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// A missing id gives a null reference, so callers can chain lookups with a plain test.
template <class Map> auto lookup(const Map& map, std::int32_t id) -> typename Map::mapped_type {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

// The prize that follows today's in the table, by the bonus's loop type.
std::optional<int> nextIndex(int loopType, int prizeIdx, int count) {
    // With 7 prizes, index 2 leads to 3 for any loop type. Index 6 has no successor: the "last"
    // type stays on 6, the "all" and "day" types return to 0, and others show no next prize.
    const int next = prizeIdx + 1;
    if (next < count) return next;
    switch (loopType) {
        case ZubrixConstants::LOGIN_BONUS_LOOP_LAST: return count - 1;
        case ZubrixConstants::LOGIN_BONUS_LOOP_ALL:
        case ZubrixConstants::LOGIN_BONUS_LOOP_DAY: return 0;
        default: return std::nullopt;
    }
}

}  // namespace

// A null list becomes an empty one, so that nextBonus can use it untested. The list is shared and
// not copied: bonuses that the panel takes off it are gone for its other holders too.
LoginBonusPanel::LoginBonusPanel(Ref<Bonuses> lbInfos, bool needSend, Callback closeCB)
    : lbInfos(lbInfos ? std::move(lbInfos) : std::make_shared<Bonuses>()),
      needSend(needSend),
      closeCB(std::move(closeCB)) {}

void LoginBonusPanel::init() {
    Object::init();
    // The layout's answer holds the panel until it comes; from then on the scene does.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        if (!self->isDisposed()) self->build(result);
    });
}

void LoginBonusPanel::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    const auto scene = as<DisplayObjectContainer>(Engine::getScene());
    if (!sprite || !scene) {
        Engine::traceLog("the login bonus panel could not be shown");
        // Taken out before dispose, because onDispose clears closeCB and the caller would not hear
        // that the panel is done.
        auto done = std::exchange(closeCB, nullptr);
        dispose();
        return call(done);
    }
    imgBG = DisplayUtil::find(*sprite, "imgBG");
    txtBonusName = DisplayUtil::find(*sprite, "txtBonusName");
    txtMsg = DisplayUtil::find(*sprite, "txtMsg");
    spritePrizeList = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "spritePrizeList"));
    spriteNext = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "spriteNext"));
    btnClose = DisplayUtil::find(*sprite, "btnClose");
    spineChara = as<SpineModel>(DisplayUtil::find(*sprite, "spineChara"));
    if (spriteNext) spriteNext->setVisible(false);
    if (btnClose) btnClose->addEventListener(Event::TRIGGERED, this, [this](Event&) { onTap(); });
    if (spineChara) {
        // Remembers which character the layout brought, so that showCharacter replaces the model
        // only for a different name.
        spineName = spineChara->resourceName();
        spineAnimeName = spineChara->state();
    }
    // The listener's reference keeps the panel alive as long as the sprite is on the stage.
    // Emptying it on removal breaks the cycle between panel and sprite and makes a second removal
    // event harmless.
    auto keeper = std::make_shared<Ref<LoginBonusPanel>>(refOf(this));
    sprite->addEventListener(Event::REMOVED_FROM_STAGE, sprite.get(), [keeper](Event&) {
        if (const auto panel = std::exchange(*keeper, nullptr)) panel->dispose();
    });
    // The sprite joins the scene transparent, and becomes visible when the first bonus is
    // completely set up.
    sprite->setAlpha(0);
    scene->addChild(sprite);
    if (const auto dim = as<Quad>(DisplayUtil::find(*sprite, "quadDim"))) Engine::shadeBars(dim);
    processNow = true;
    nextBonus();
}

void LoginBonusPanel::nextBonus() {
    const auto& def = GameSetting::def();
    while (!lbInfos->empty()) {
        const auto bonus = lbInfos->front();
        // Taken off before it is checked, so a bonus that has to be skipped still brings the loop
        // nearer its end.
        lbInfos->erase(lbInfos->begin());
        const auto bonusDef = bonus && def ? lookup(def->loginBonusMap, bonus->loginBonusId) : nullptr;
        const auto table = bonusDef ? lookup(def->loginBonusPrizeTableMap, bonusDef->prizeTableId) : nullptr;
        const auto* prizes = table && table->prizes ? &*table->prizes : nullptr;
        // A bonus without a definition, a table or a prize at its index is passed over. In a table
        // of 7 prizes, the indices 0 to 6 are accepted and 7 is skipped.
        if (!prizes || bonus->prizeIdx < 0 || bonus->prizeIdx >= static_cast<int>(prizes->size()) ||
            !(*prizes)[bonus->prizeIdx])
            continue;

        sprite->setAlpha(0);
        showBackground(bonusDef->bgName);
        if (txtBonusName) txtBonusName->setProperty("text", bonusDef->name);
        // For 7 prizes the wait starts at 8: one for each cell and one held by this method. The
        // next prize and the character add one each, which makes 10.
        const int count = static_cast<int>(prizes->size());
        // Held until every part has been asked for, so that a part that is ready at once cannot show
        // the bonus half set up.
        objSetupWaitNum = count + 1;
        if (const auto next = nextIndex(bonusDef->loopType, bonus->prizeIdx, count); next && spriteNext) {
            // Raised before the prize object is set or made, so that its report cannot come before
            // it is counted.
            ++objSetupWaitNum;
            const bool isDay = bonusDef->loopType == ZubrixConstants::LOGIN_BONUS_LOOP_DAY;
            if (nextObj) {
                nextObj->setPrize((*prizes)[*next], *next, isDay, false);
            } else {
                nextObj = make<LoginBonusPrizeObj>(*this, (*prizes)[*next], *next, isDay, false);
                spriteNext->addChild(nextObj);
            }
        }
        // Has to be set before showCharacter, whose load callback reads it to start the animation.
        spineAnimeName = bonusDef->spineAnimeName;
        showCharacter(bonusDef->spineName);
        const auto& today = *(*prizes)[bonus->prizeIdx];
        if (txtMsg)
            txtMsg->setProperty(
                "text", StringUtil::replaceFirst(GameSetting::getUIText("loginbonus.get"), "%1$s",
                                                 ZubrixUtil::getItemName(today.kind, today.id, today.num)));
        layoutCells(*prizes, bonusDef->loopType, bonus->prizeIdx);
        // Gives back the one that this method held. If all the parts have already reported, the
        // bonus shows from here.
        setuppedObj();
        return;
    }
    if (needSend) return sendAndClose();
    close();
}

// An empty name hides the picture, a new name loads one, and the same name shows the present
// picture again. The background is not counted in objSetupWaitNum, so the bonus can appear before
// its picture has arrived.
void LoginBonusPanel::showBackground(const std::string& name) {
    const auto image = as<Image>(imgBG);
    if (name.empty()) {
        if (imgBG) imgBG->setVisible(false);
    } else if (name != bgName && image) {
        TextureCollector::loadTexture(BG_ATLAS + name, false, whileAlive([this, name](Ref<Texture> texture) {
                                          // A picture that arrives after the panel has moved on to another
                                          // bonus is not wanted.
                                          const auto target = as<Image>(imgBG);
                                          if (name != bgName || !texture || !target) return;
                                          target->setTexture(texture);
                                          target->setVisible(true);
                                      }));
    } else if (imgBG) {
        imgBG->setVisible(true);
    }
    bgName = name;
}

void LoginBonusPanel::showCharacter(const std::string& name) {
    // Without a name the present character is left as it is, and nothing is added to the wait.
    if (name.empty() || !spineChara) return;
    if (name != spineName) {
        auto model = make<SpineModel>();
        model->setPosition(spineChara->x(), spineChara->y());
        if (const auto parent = spineChara->parent()) {
            // The new model goes in at the old one's index and position, so it keeps the same
            // depth among its neighbours.
            parent->addChildAt(model, parent->childIndex(spineChara.get()));
        }
        spineChara->removeFromParent(true);
        spineChara = model;
    }
    spineName = name;
    ++objSetupWaitNum;
    const auto model = spineChara;
    // Each load reports once: arrived, or failed, in which case the bonus shows without its character.
    const auto reported = std::make_shared<bool>(false);
    model->load(name, false, whileAlive([this, model, reported] {
                    // The flag lets through the first of the two callbacks alone. The comparison
                    // drops a report from a model that has since been replaced, which would
                    // otherwise count towards a later bonus.
                    if (std::exchange(*reported, true) || model != spineChara) return;
                    model->setVisible(true);
                    if (!spineAnimeName.empty()) model->changeAnimation(spineAnimeName);
                    model->show();
                    setuppedObj();
                }),
                whileAlive([this, model, reported](const std::string&) {
                    if (std::exchange(*reported, true) || model != spineChara) return;
                    model->setVisible(false);
                    setuppedObj();
                }));
}

// Spreads the cells over as few rows as hold them. Take 10 prizes in 3 rows: the rows get 4, 3 and
// 3 cells. Index 5 is past the first 4, so it lands in row 1, and 5 - 4 makes it column 1.
LoginBonusPanel::CellPlace LoginBonusPanel::placeOf(int index, int count) {
    // Rounds up, and keeps one row even for a count of 0.
    const int rows = std::max(1, (count + OBJ_HORIZON_MAX - 1) / OBJ_HORIZON_MAX);
    // With several rows prize i counts for row i mod rows, so the first rows take one cell more.
    const auto inRow = [&](int row) {
        return rows == 1 ? count : count / rows + (row < count % rows ? 1 : 0);
    };
    CellPlace place;
    int first = 0;
    while (place.row < rows - 1 && index >= first + inRow(place.row)) first += inRow(place.row++);
    place.column = index - first;
    const int columns = inRow(place.row);
    // The free space is split evenly before, between and after the cells, so 3 rows have 4 gaps.
    // The columns use the count of their own row, which centres a shorter row.
    const double gapY = (LIST_H - OBJ_H * rows) / (rows + 1);
    const double gapX = (LIST_W - OBJ_W * columns) / (columns + 1);
    place.x = gapX * (place.column + 1) + OBJ_W * place.column + LIST_X;
    place.y = gapY * (place.row + 1) + OBJ_H * place.row + LIST_Y;
    return place;
}

void LoginBonusPanel::layoutCells(const std::vector<Ref<ItemParam>>& prizes, int loopType, int prizeIdx) {
    // Cells are kept and reused from bonus to bonus. Hiding them all first keeps the surplus cells
    // of a longer table out of a shorter one.
    for (const auto& cell : objs) cell->setVisible(false);
    currentObj = nullptr;
    if (!spritePrizeList) {
        // Without a place for the cells none of them will report, so their share comes off the
        // wait; otherwise the bonus would not show.
        objSetupWaitNum -= static_cast<int>(prizes.size());
        return;
    }
    const int count = static_cast<int>(prizes.size());
    const bool isDay = loopType == ZubrixConstants::LOGIN_BONUS_LOOP_DAY;
    // i is the place on the panel and t the index in the table. For a day table of 7 prizes, place
    // 0 shows prize 1 and place 6 shows prize 0.
    for (int i = 0; i < count; ++i) {
        // A week is shown from Monday, so that it ends with Sunday.
        const int t = isDay ? (i + 1) % count : i;
        const bool got = t < prizeIdx;
        Ref<LoginBonusPrizeObj> cell;
        if (i < static_cast<int>(objs.size())) {
            cell = objs[i];
            cell->setPrize(prizes[t], t, isDay, got);
        } else {
            cell = make<LoginBonusPrizeObj>(*this, prizes[t], t, isDay, got);
            spritePrizeList->addChild(cell);
            objs.push_back(cell);
        }
        const auto place = placeOf(i, count);
        cell->setPosition(place.x, place.y);
        cell->setVisible(true);
        // Compared by table index and not by place, so that show starts the effect on today's
        // prize in a rotated week too.
        if (t == prizeIdx) currentObj = cell;
    }
}

void LoginBonusPanel::setuppedObj() {
    // The check of `closing` keeps a late report from starting the show animation over the closing
    // one.
    if (--objSetupWaitNum <= 0 && sprite && !closing) show();
}

void LoginBonusPanel::show() {
    objSetupWaitNum = 0;
    // The prize effect waits for the end of the animation, and taps stay blocked for
    // TAP_DELAY_SECONDS more.
    TweenAnimator::playOwn(sprite, "show", whileAlive([this] {
                               if (currentObj) currentObj->startEffectGet();
                               Engine::juggler().delayCall(*this, TAP_DELAY_SECONDS,
                                                           [this] { processNow = false; });
                           }));
}

void LoginBonusPanel::onTap() {
    if (processNow || closing) return;
    // Stays set until show has finished for the next bonus, or until the closing request is lost.
    processNow = true;
    nextBonus();
}

void LoginBonusPanel::sendAndClose() {
    // The list is empty by now. After a lost request, a tap runs through onTap and nextBonus,
    // finds no bonus and arrives here again.
    HttpConnector::main().sendRequest(PacketUtil::create(VtvServletConstants::PACKET_PRESENT_DIALOG_CLOSE),
                                      whileAlive([this](const WireValue& answer) {
                                          // The panel goes whatever the answer holds; a list of the wrong
                                          // form is still reported.
                                          close();
                                          RewardAnswer::apply(answer);
                                      }),
                                      // Lost: the next tap asks again.
                                      whileAlive([this] { processNow = false; }));
}

void LoginBonusPanel::close() {
    if (closing) return;
    // Set before the animation starts, so that a repeated call returns at once and later taps are
    // ignored.
    closing = true;
    processNow = true;
    TweenAnimator::playOwn(sprite, "close", whileAlive([this] {
                               // Moved to a local first: removing the sprite disposes the panel,
                               // which clears closeCB, and the caller is told after that.
                               auto done = std::exchange(closeCB, nullptr);
                               // Disposes the sprite and, through it, the panel.
                               sprite->removeFromParent(true);
                               call(done);
                           }));
}

void LoginBonusPanel::onDispose() {
    // A panel that is disposed from elsewhere goes without calling closeCB, and what the callback
    // holds is released.
    closeCB = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
