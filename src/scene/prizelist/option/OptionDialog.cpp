/*
 * Builds the options dialog from three layouts and holds the player's choices until it closes.
 * init copies the stored tile size and push bits, build fills the two blocks and puts them in a
 * scroller, and the push toggles change only the working copies. Closing goes through procCheck,
 * which sends changed push bits to the server, and then checkServiceObjNum, which either closes
 * the dialog or saves a new tile size and calls reload. The org fields and shownIndex hold the
 * starting values that decide whether anything changed.
 */
#include "scene/prizelist/option/OptionDialog.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/UserData.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "net/HttpConnector.h"
#include "platform/controls/Check.h"
#include "platform/controls/Radio.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/ToggleGroup.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/TutorialFrame.h"
#include "util/ObjectUtil.h"

namespace zubrix {
namespace {

constexpr const char* RADIO_OFF = "assets0@radio1";
constexpr const char* RADIO_ON = "assets0@radio1_check";
constexpr const char* SWITCH_OFF = "assets0@switch_off";
constexpr const char* SWITCH_ON = "assets0@switch_on";
constexpr const char* CHECK_OFF = "assets0@ckeckbtn_uncheked";
constexpr const char* CHECK_ON = "assets0@ckeckbtn_cheked";
constexpr double FILTER_CHECK_SIZE = 32;
constexpr double FILTER_LABEL_WIDTH = 200;
constexpr double FILTER_LABEL_HEIGHT = 33;
constexpr double FILTER_LABEL_OFFSET_X = 50;
constexpr double FILTER_LABEL_OFFSET_Y = -2;
constexpr const char* FILTER_FONT = "std_thin";
constexpr double FILTER_FONT_SIZE = 22;
constexpr std::uint32_t FILTER_COLOR = 0x445269;
constexpr double FILTER_INDENT = 30;
constexpr double FILTER_TOP_GAP = 20;
constexpr double FILTER_GAP = 15;
constexpr double DIMMED = 0.2;
// A finger beside a radio, a switch or a category check still takes it.
constexpr double TOGGLE_TOUCH_GROWTH = 50;
constexpr double FILTER_TOUCH_WIDTH = 68;
constexpr double FILTER_TOUCH_HEIGHT = 38;
// Around the push help key until it is first tapped: this much larger on each side, centred on the key.
constexpr double FRAME_MARGIN = 20;

// Gives null when there is no asset mediator or no such texture; skin then leaves that side of the
// toggle as it was.
Ref<DisplayObject> picture(const char* name) {
    const auto texture = Engine::assetMediator() ? Engine::assetMediator()->getTexture(name) : nullptr;
    return texture ? Ref<DisplayObject>(make<Image>(texture)) : nullptr;
}

// A toggle that shows one picture off and another on.
void skin(ToggleButton& toggle, const char* off, const char* on) {
    if (auto up = picture(off)) toggle.setDefaultSkin(std::move(up));
    if (auto down = picture(on)) toggle.setDefaultSelectedSkin(std::move(down));
}

// Reads ids parted by commas and drops each item that is not wholly a number: "3,x,12a,7" gives 3
// and 7. An empty item or a number too large for an int makes stoi throw, and is dropped too.
std::vector<std::int32_t> idsOf(const std::string& list) {
    std::vector<std::int32_t> ids;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        try {
            std::size_t used = 0;
            const int id = std::stoi(item, &used);
            if (used == item.size()) ids.push_back(id);
        } catch (const std::exception&) {
        }
    }
    return ids;
}

}  // namespace

OptionDialog::OptionDialog(Categories categories, Callback reload, Callback closeCallback)
    : CustomDialog(std::move(closeCallback)), categories(std::move(categories)), reload(std::move(reload)) {}

void OptionDialog::init() {
    CustomDialog::init();
    orgServiceObjNum = DataStorage::getLocalData().serviceObjNum();
    if (const auto& user = UserDataWrapper::data()) {
        // The working copy and the original start equal, so procCheck sends nothing until a toggle
        // has changed a bit.
        bitPush = orgPushBit = ObjectUtil::toUnsignedByte(user->bitPushEnable);
        bitPushServiceCategory = orgPushServiceCategoryBit = user->bitPushServiceCategory;
    }
    groupServiceObjNum = make<ToggleGroup>();
    auto queue = make<TaskQueue>();
    Engine::setupLayoutForTask(*queue, LAYOUT, whileAlive([this](const LayoutResult& result) {
        root = as<DisplayObjectContainer>(result.object);
    }));
    Engine::setupLayoutForTask(*queue, SIZE_LAYOUT, whileAlive([this](const LayoutResult& result) {
        sizeBlock = as<DisplayObjectContainer>(result.object);
    }));
    Engine::setupLayoutForTask(*queue, PUSH_LAYOUT, whileAlive([this](const LayoutResult& result) {
        pushBlock = as<DisplayObjectContainer>(result.object);
    }));
    queue->addTask(queue->doneCallback<>());
    // Until its layouts arrive the progress function holds the dialog; from its show on, the pop-up layer.
    queue->startTask([self = refOf(this), queue](double ratio) {
        // The captured reference keeps the object alive but does not stop its disposal, so a
        // dialog disposed while loading is not built.
        if (ratio == 1 && !self->isDisposed()) self->build();
    });
}

void OptionDialog::build() {
    sprite = as<Sprite>(root);
    // All three layouts are needed; if one is missing, nothing is filled in and the dialog is not
    // shown.
    if (!sprite || !sizeBlock || !pushBlock) return;
    if (const auto title = DisplayUtil::find(*sprite, "txtTitle"))
        title->setProperty("text", GameSetting::getUIText("option.title"));
    if (const auto close = DisplayUtil::find(*sprite, "txtClose"))
        close->setProperty("text", GameSetting::getUIText("common.close"));
    // Both blocks are filled before they enter the scroller, so the push block already has its
    // filter rows when it is laid out.
    setupSizeBlock(*sizeBlock);
    setupPushBlock(*pushBlock);
    // A scroller in the place of the layout's list.
    if (const auto place = DisplayUtil::find(*sprite, "list")) {
        auto scroller = make<ScrollContainer>();
        auto layout = make<VerticalLayout>();
        layout->setGap(BLOCK_GAP);
        scroller->setLayout(layout);
        scroller->setName("optionScroller");
        scroller->setX(place->x());
        scroller->setY(place->y());
        scroller->setWidth(place->width());
        scroller->setHeight(place->height());
        scroller->addContent(sizeBlock);
        scroller->addContent(pushBlock);
        // The scroller goes in at the placeholder's own index and the placeholder then leaves, so
        // the scroller keeps its place in the drawing order.
        const int index = place->parent()->childIndex(place.get());
        place->parent()->addChildAt(scroller, index);
        place->removeFromParent();
    }
    // The close key goes to procCheck and not straight to procClose, since that is where the
    // choices are sent and saved.
    if (const auto close = DisplayUtil::find(*sprite, "btnClose"))
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procCheck(); });
    show(true);
}

// --- The tile size ---

void OptionDialog::setupSizeBlock(DisplayObjectContainer& block) {
    const auto text = [&block](const char* name, const char* key) {
        if (const auto field = DisplayUtil::find(block, name))
            field->setProperty("text", GameSetting::getUIText(key));
    };
    text("txtTitle", "service.obj.size.title");
    text("txtL", "service.obj.size.big");
    text("txtM", "service.obj.size.medium");
    text("txtS", "service.obj.size.small");
    if (const auto help = as<ImageButton>(DisplayUtil::find(block, "btnHelp"))) {
        help->setHelpMsg(GameSetting::getUIText("option.helpbaloon.rownum"));
        help->setScaleWhenDown(1);
    }
    // Emptying the group would lose the choice, so it is read first and put back below. With
    // nothing selected yet, -1 is passed on and the stored size decides.
    const int index = groupServiceObjNum->selectedIndex();
    groupServiceObjNum->removeAllItems();
    // The order matters: a radio's index is the stored size less MIN_SERVICE_OBJ_NUM, so large
    // must come first, then medium, then small.
    for (const auto* name : {"radioL", "radioM", "radioS"}) {
        const auto radio = as<Radio>(DisplayUtil::find(block, name));
        if (!radio) continue;
        skin(*radio, RADIO_OFF, RADIO_ON);
        radio->setMinTouchSize(radio->width() + TOGGLE_TOUCH_GROWTH, 0);
        radio->setToggleGroup(groupServiceObjNum);
    }
    updateServiceObjNumGroup(index == ToggleGroup::NONE ? -1 : index);
    // Read back after the selection, so a stored size that no radio stands for counts as unchanged
    // and is not overwritten unless the player picks another radio.
    shownIndex = groupServiceObjNum->selectedIndex();
}

// An index of -1 asks for the stored size: MIN_SERVICE_OBJ_NUM gives 0, the large radio, and one
// more gives 1, the medium one.
void OptionDialog::updateServiceObjNumGroup(int index) {
    if (index == -1) {
        index = orgServiceObjNum - MIN_SERVICE_OBJ_NUM;
        // A stored size that no radio stands for (0, automatic, among them) shows the large tiles.
        if (orgServiceObjNum < MIN_SERVICE_OBJ_NUM || orgServiceObjNum > MAX_SERVICE_OBJ_NUM) index = 0;
    }
    groupServiceObjNum->setSelectedIndex(index);
}

// Gives NONE before init has made the group, which checkServiceObjNum takes as no change.
int OptionDialog::selectedIndex() const {
    return groupServiceObjNum ? groupServiceObjNum->selectedIndex() : ToggleGroup::NONE;
}

// --- The push choices ---

void OptionDialog::setBitPush(std::int32_t bit, bool on) {
    // Changes the given bit and keeps the rest: with 3 stored, turning bit 4 on gives 7, and
    // turning it off again gives 3.
    bitPush = on ? (bitPush | bit) : (bitPush & ~bit);
}

// Works the same way on the category mask, which travels as the second number of the request,
// after bitPush.
void OptionDialog::setBitPushServiceCategory(std::int32_t bit, bool on) {
    bitPushServiceCategory = on ? (bitPushServiceCategory | bit) : (bitPushServiceCategory & ~bit);
}

void OptionDialog::setupPushBlock(DisplayObjectContainer& block) {
    // While this is set, changedCheckNewPrize does not clear the new-prize bit. A layout without
    // that switch reads as off, and the stored bit would otherwise be lost and sent as a change.
    settingUp = true;
    const auto text = [&block](const char* name, const char* key) {
        if (const auto field = DisplayUtil::find(block, name))
            field->setProperty("text", GameSetting::getUIText(key));
    };
    text("txtTitle", "push.option.title");
    text("txtInfo", "push.option.check.info");
    text("txtNewPrize", "push.option.check.prize");
    if (const auto help = as<ImageButton>(DisplayUtil::find(block, "btnHelp"))) {
        // Unlike the size block's, this key grows while pressed.
        help->setHelpMsg(GameSetting::getUIText("option.helpbaloon.push.title"));
        if (!DataStorage::getLocalData().flag(LocalData::SHOWN_PUSH_OPTION)) {
            // The frame uses the key's own coordinates in the same block: a key at x 100 and 40
            // wide gets a frame at x 80 and 80 wide.
            helpFrame =
                make<TutorialFrame>(help->x() - FRAME_MARGIN, help->y() - FRAME_MARGIN,
                                    help->width() + 2 * FRAME_MARGIN, help->height() + 2 * FRAME_MARGIN);
            helpFrame->setName("helpFrame");
            block.addChild(helpFrame);
        }
        help->addEventListener(Event::TRIGGERED, this, [this](Event&) { onHelpPush(); });
    }
    checkInfo = as<Check>(DisplayUtil::find(block, "checkInfo"));
    checkNewPrize = as<Check>(DisplayUtil::find(block, "checkNewPrize"));
    if (checkInfo) {
        skin(*checkInfo, SWITCH_OFF, SWITCH_ON);
        checkInfo->setMinTouchSize(checkInfo->width() + TOGGLE_TOUCH_GROWTH, 0);
        // Selected before the listener is added, so showing the stored value does not count as a
        // change by the player.
        checkInfo->setSelected((bitPush & PUSH_BIT_INFO) != 0);
        checkInfo->addEventListener(Event::CHANGE, this,
                                    [this](Event&) { setBitPush(PUSH_BIT_INFO, checkInfo->isSelected()); });
    }
    // The filters, under the new-prize switch.
    const auto label = DisplayUtil::find(block, "txtNewPrize");
    const double x = (label ? label->x() : 0) + FILTER_INDENT;
    // The switch measures itself only when drawn; its row is as tall as its label's.
    double y = (label ? label->y() + label->height() : 0) + FILTER_TOP_GAP;
    const double filtersTop = y;
    // The All filter comes first whatever the setting lists. Each addFilter call moves y down to
    // the next row.
    addFilter(block, CATEGORY_BIT_ALL, GameSetting::getUIText("category.all"), true, x, y);
    const auto& setting = GameSetting::def();
    // A category gets a filter only if its id is in this list, has an entry in the bit map and is
    // among the categories given to the dialog. The rows follow the order of this list, not that
    // of the categories.
    for (const auto id : idsOf(GameSetting::getOtherText("option.push.categories", ""))) {
        if (!setting) break;
        const auto bit = setting->pushCategoryBitMap.find(id);
        if (bit == setting->pushCategoryBitMap.end() || !bit->second) continue;
        const auto category = std::find_if(categories.begin(), categories.end(),
                                           [id](const auto& info) { return info && info->id == id; });
        if (category == categories.end()) continue;
        addFilter(block, bit->second->bit, (*category)->name, false, x, y);
    }
    // The background grows by the rows added: All and two categories are three rows of 47 points,
    // so it becomes 141 higher.
    if (const auto bg = DisplayUtil::find(block, "imgBG")) bg->setHeight(bg->height() + (y - filtersTop));
    if (checkNewPrize) {
        skin(*checkNewPrize, SWITCH_OFF, SWITCH_ON);
        checkNewPrize->setMinTouchSize(checkNewPrize->width() + TOGGLE_TOUCH_GROWTH, 0);
        checkNewPrize->setSelected((bitPush & PUSH_BIT_NEW_PRIZE) != 0);
        checkNewPrize->addEventListener(Event::CHANGE, this, [this](Event&) { changedCheckNewPrize(); });
    }
    // Run once by hand, because the switch was set before it had a listener. It must follow the
    // filters, which it opens or dims, and come before settingUp is cleared.
    changedCheckNewPrize();
    settingUp = false;
}

// Adds one row, a check with its label, and moves the caller's y past it. The check starts ticked
// if its bit is set in the category mask.
void OptionDialog::addFilter(DisplayObjectContainer& block, std::int32_t bit, const std::string& name,
                             bool isAll, double x, double& y) {
    Filter filter;
    filter.bit = bit;
    filter.isAll = isAll;
    filter.check = make<Check>();
    filter.check->setName(isAll ? "filterAll" : "filter" + std::to_string(bit));
    skin(*filter.check, CHECK_OFF, CHECK_ON);
    filter.check->setWidth(FILTER_CHECK_SIZE);
    filter.check->setHeight(FILTER_CHECK_SIZE);
    filter.check->setTouchMargin(FILTER_GAP);
    filter.check->setMinTouchSize(FILTER_TOUCH_WIDTH, FILTER_TOUCH_HEIGHT);
    filter.check->setPosition(x, y);
    filter.check->setSelected((bitPushServiceCategory & bit) != 0);
    auto label = make<ColorTextField>(FILTER_LABEL_WIDTH, FILTER_LABEL_HEIGHT, name, FILTER_FONT,
                                      FILTER_FONT_SIZE, FILTER_COLOR);
    label->setBasefont(FILTER_FONT);
    auto format = label->format();
    format.horizontalAlign = HorizontalAlign::Left;
    format.verticalAlign = VerticalAlign::Top;
    label->setFormat(format);
    label->setProperty("autoScale", true);
    label->setPosition(x + FILTER_LABEL_OFFSET_X, y + FILTER_LABEL_OFFSET_Y);
    label->setTouchable(false);
    filter.label = label;
    block.addChild(filter.check);
    block.addChild(label);
    const auto check = filter.check;
    // The listener is kept by the check itself, so it holds the check weakly; a strong reference
    // would make a cycle that keeps the check alive.
    check->addEventListener(Event::CHANGE, this, [this, bit, isAll, weak = Weak<Check>(check)](Event&) {
        const auto changed = weak.lock();
        if (!changed) return;
        // changedFilterAll reads the checks and not the mask, so it can run before the bit is
        // stored.
        if (isAll) changedFilterAll();
        setBitPushServiceCategory(bit, changed->isSelected());
    });
    // The next row starts 47 points lower, 32 for the check and 15 for the gap.
    y += FILTER_CHECK_SIZE + FILTER_GAP;
    filters_.push_back(std::move(filter));
}

void OptionDialog::onHelpPush() {
    // The frame is there only until the first tap, so later taps stop here and the flag is written
    // once.
    if (!helpFrame) return;
    helpFrame->dispose();
    helpFrame = nullptr;
    DataStorage::getLocalData().setFlag(LocalData::SHOWN_PUSH_OPTION, true);
    DataStorage::saveLocalData();
}

void OptionDialog::changedCheckNewPrize() {
    const bool on = checkNewPrize && checkNewPrize->isSelected();
    // Outside set-up the bit follows the switch both ways; during set-up it can only be turned on.
    if (!settingUp || on) setBitPush(PUSH_BIT_NEW_PRIZE, on);
    // With the switch on, whether each filter is open depends on All, so the choice is left to
    // changedFilterAll.
    if (on) return changedFilterAll();
    // With the switch off, all filters are dimmed and closed, All among them, but their ticks and
    // bits stay. Turning it on again brings back the same choice.
    for (const auto& filter : filters_) {
        filter.check->setTouchable(false);
        filter.check->setAlpha(DIMMED);
        filter.label->setAlpha(DIMMED);
    }
}

// A ticked All closes the other filters without unticking them, so their bits are still sent.
// Without an All filter, every filter is open.
void OptionDialog::changedFilterAll() {
    const auto all = std::find_if(filters_.begin(), filters_.end(), [](const auto& f) { return f.isAll; });
    const bool allTicked = all != filters_.end() && all->check->isSelected();
    for (const auto& filter : filters_) {
        // All itself stays open even when ticked, or the player could not untick it to reach the
        // others.
        const bool open = filter.isAll || !allTicked;
        filter.check->setTouchable(open);
        filter.check->setAlpha(open ? 1 : DIMMED);
        filter.label->setAlpha(open ? 1 : DIMMED);
    }
}

// --- Closing ---

void OptionDialog::procCheck() {
    // A second tap during the request, the reload or the closing is dropped, so the choices are
    // not sent twice.
    if (processNow || isClosing()) return;
    // With the push bits as they were, no request is needed and only the tile size is left to
    // check. A bit turned on and off again counts as unchanged.
    if (bitPush == orgPushBit && bitPushServiceCategory == orgPushServiceCategoryBit)
        return checkServiceObjNum();
    // Busy until the answer, so that neither a close nor the back key leaves it without its controls.
    processNow = true;
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(VtvServletConstants::PACKET_CHANGE_PUSH_ENABLE,
                                  std::vector<std::int32_t>{bitPush, bitPushServiceCategory}),
        whileAlive([this](const WireValue& answer) {
            // The user data takes the values in the answer, not the ones sent, so it holds what
            // the server reports.
            if (const auto& user = UserDataWrapper::data()) {
                user->bitPushEnable = static_cast<std::int8_t>(answer.element(0).integer());
                user->bitPushServiceCategory = answer.element(1).integer();
            }
            // The tile size is looked at only after the push answer, since a reload would sweep
            // this dialog away before the answer came.
            processNow = false;
            checkServiceObjNum();
        }),
        whileAlive([this] { processNow = false; }));
}

void OptionDialog::checkServiceObjNum() {
    const int index = selectedIndex();
    // The comparison is with the radio first shown, not with the stored number, so closing without
    // a new choice saves nothing and rebuilds nothing.
    if (index == ToggleGroup::NONE || index == shownIndex) return procClose();
    // Turns the index back into a size, the reverse of updateServiceObjNumGroup: index 2 is stored
    // as MIN_SERVICE_OBJ_NUM plus 2. It is saved before reload is called, so that the new size is
    // already in the local data by then.
    DataStorage::getLocalData().setServiceObjNum(index + MIN_SERVICE_OBJ_NUM);
    DataStorage::saveLocalData();
    // The rebuild sweeps the dialog away with the other pop-ups; its back key goes now.
    processNow = true;
    Engine::removeHardwareBackKeyFunction();
    // This path ends in reload and does not call procClose; processNow stays set, so procCheck
    // does nothing from here on.
    call(reload);
}

}  // namespace zubrix
