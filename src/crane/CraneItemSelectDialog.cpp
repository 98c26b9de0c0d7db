/*
 * Builds the picker in two stages: init starts the layout load, and build, when the answer comes,
 * finds the parts, wires the keys, fills the list and shows the dialog. A tap on a row goes
 * through selectItem, which keeps the item's id and its row, and Use hands that id to the scene
 * and closes. The scene is held weakly, so it is locked for each use, while useMode is fixed at
 * construction and stays true even if the scene goes. Both keys stay disabled until the entrance
 * has ended.
 */
#include "crane/CraneItemSelectDialog.h"

#include <algorithm>
#include <utility>

#include "crane/CraneGame2d.h"
#include "crane/CraneItemListItemRenderer.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/UserData.h"
#include "engine/EmptyIconRenderer.h"
#include "engine/Engine.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

// An empty slot of the row; it carries no item.
struct EmptySlot {};

}  // namespace

// In the initializer list `scene` names the parameter, so useMode is taken from the reference
// passed in and not from the weak member.
CraneItemSelectDialog::CraneItemSelectDialog(Ref<CraneGame2d> scene, std::function<void()> closeCb)
    : CustomDialog(std::move(closeCb)), scene(scene), useMode(scene != nullptr) {}

Ref<Texture> CraneItemSelectDialog::iconTexture(const TextureAtlas* atlas, const std::string& name) {
    if (!atlas || name.empty()) return nullptr;
    // Regions carry their atlas's name, as "icon0@item_power"; a bare region name gets it.
    if (auto texture = atlas->texture(name)) return texture;
    // So "item_power" is sought as "icon0@item_power", while a name that already has an '@' and
    // missed the first lookup gives null instead of getting a second prefix.
    return name.find('@') == std::string::npos ? atlas->texture(std::string(ICON_ATLAS) + "@" + name)
                                               : nullptr;
}

void CraneItemSelectDialog::init() {
    CustomDialog::init();
    rowLayout = Engine::assetManager().object(ROW_LAYOUT);
    emptyLayout = Engine::assetManager().object(EMPTY_LAYOUT);
    iconAtlas = Engine::assetManager().atlas(ICON_ATLAS);
    // The answer holds the dialog until it comes, since the prize list keeps no reference of its own; every
    // load is answered once.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        // A dialog disposed while the load ran is still kept in memory by `self`, but must not be
        // built.
        if (!self->isDisposed()) self->build(result);
    });
}

void CraneItemSelectDialog::build(const LayoutResult& result) {
    const auto root = as<Sprite>(result.object);
    if (!root) {
        // Whoever waits for the close hears it, so that its buttons come back.
        Engine::traceLog("the item picker could not be built");
        // The callback is taken out before dispose and called last, so it runs once and finds the
        // dialog already disposed.
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    // Closed before the layout came: the dialog never shows.
    if (isClosing()) return root->dispose();
    // From here on isBuilt() is true and updateRestTime writes to the text instead of storing the
    // seconds, so the call further down takes effect.
    sprite = root;
    const auto find = [&root](const char* name) { return DisplayUtil::find(*root, name); };
    txtRestTime = as<ColorTextField>(find("txtRestTime"));
    selectedIcon = as<Image>(find("icon"));
    txtName = as<ColorTextField>(find("txtName"));
    txtDesc = as<ColorTextField>(find("txtDesc"));
    list = as<List>(find("list"));
    btnClose = as<ContainerButton>(find("btnClose"));
    btnUse = as<ContainerButton>(find("btnUse"));
    const auto txtUseableNum = as<ColorTextField>(find("txtUseableNum"));
    const auto txtClose = as<ColorTextField>(find("txtClose"));
    const auto txtUse = as<ColorTextField>(find("txtUse"));
    for (const auto& text : {txtName, txtDesc}) {
        if (text) text->setText("");
    }
    if (selectedIcon) selectedIcon->setVisible(false);
    if (useMode) {
        if (const auto crane = scene.lock(); crane && txtUseableNum)
            txtUseableNum->setText(StringUtil::replaceFirst(GameSetting::getUIText("game.use.item.num"),
                                                            "%1$d",
                                                            std::to_string(crane->getRestUseItemNum())));
        if (txtClose) txtClose->setText(GameSetting::getUIText("common.cancel"));
        if (txtUse) txtUse->setText(GameSetting::getUIText("game.btn.use.item"));
        if (btnUse) btnUse->addEventListener(Event::TRIGGERED, this, [this](Event&) { procUse(); });
        // A time that came before the layout is shown now; -1 means that none has come.
        if (pendingRestSec >= 0) updateRestTime(pendingRestSec);
    } else {
        if (txtClose) txtClose->setText(GameSetting::getUIText("common.close"));
        // With Use hidden, Close is centred on the root's first child. A background at x 0 and 400
        // wide with a key 100 wide and a pivot of 50 gives 0 + 150 + 50 = 200.
        if (btnClose && root->numChildren() > 0) {
            const auto& background = *root->childAt(0);
            btnClose->setX(background.x() + (background.width() - btnClose->width()) / 2 +
                           btnClose->pivotX());
        }
        for (const auto& part : {Ref<DisplayObject>(txtRestTime), Ref<DisplayObject>(txtUseableNum),
                                 Ref<DisplayObject>(btnUse)}) {
            if (part) part->setVisible(false);
        }
    }
    if (btnClose) btnClose->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    for (const auto& button : {btnClose, btnUse}) {
        // The keys wait for afterShowAnime, which a subclass can override to hold them back
        // longer.
        if (button) button->setEnabled(false);
    }
    setupList();
    show();
}

void CraneItemSelectDialog::setupList() {
    if (!list) return;
    std::vector<CraneItemRow> rows;
    if (const auto& user = UserDataWrapper::data()) {
        for (const auto& [id, num] : user->craneItemMap) {
            // An id without a definition is left out, so the sort below can dereference every def.
            if (const auto def = GameSetting::getCraneItemDef(id)) rows.push_back({def, num});
        }
    }
    // Stable, so items that compare equal keep the order in which the map gave them.
    std::ranges::stable_sort(rows, [](const CraneItemRow& a, const CraneItemRow& b) {
        return ZubrixUtil::compareCraneItemDef(*a.def, *b.def) < 0;
    });
    // A slot holds either a CraneItemRow or an EmptySlot. Two held items are followed by four
    // empty slots, six or more by none.
    std::vector<std::any> items(rows.begin(), rows.end());
    while (items.size() < static_cast<std::size_t>(MIN_SLOTS)) items.emplace_back(EmptySlot{});

    std::vector<std::int32_t> usedIds;
    std::vector<std::int32_t> usedEffects;
    // Without a scene both lists stay empty and no row is given anything used; an absent list of
    // ids counts as empty too.
    if (const auto crane = scene.lock()) {
        usedIds = crane->getUsedItemIds().value_or(std::vector<std::int32_t>{});
        usedEffects = crane->getUsedItemEffects();
    }
    list->setLayout(make<HorizontalLayout>());
    // The list's own selection is off: selectedId holds the choice and the rows draw the mark for
    // it.
    list->setSelectable(false);
    // Given a pointer, any_cast returns null for another type instead of throwing, so an EmptySlot
    // falls to the empty factory.
    list->setFactoryIdFunction([](const std::any& item, int) {
        return std::any_cast<CraneItemRow>(&item) ? std::string(ITEM_FACTORY) : std::string(EMPTY_FACTORY);
    });
    // The used lists are copied into the factory, so rows that the list makes later still get the
    // state from when it was set up.
    list->setItemRendererFactory(ITEM_FACTORY, [this, usedIds, usedEffects] {
        return make<CraneItemListItemRenderer>(rowLayout, iconAtlas, *this, usedIds, usedEffects);
    });
    list->setItemRendererFactory(EMPTY_FACTORY, [this] { return make<EmptyIconRenderer>(emptyLayout); });
    // Slots are measured by the first, so that the row lays out before any has been shown.
    list->setTypicalItem(items.front());
    // This empties `items`, so the typical item has to be taken before it. The padding to
    // MIN_SLOTS makes front() valid even for a user who holds nothing.
    list->setDataProvider(make<ListCollection>(std::move(items)));
    list->addEventListener(Event::TRIGGERED, this, [this](Event& event) { selectItem(event); });
}

void CraneItemSelectDialog::afterShowAnime(Sprite& shown) {
    CustomDialog::afterShowAnime(shown);
    for (const auto& button : {btnClose, btnUse}) {
        if (button) button->setEnabled(true);
    }
}

void CraneItemSelectDialog::updateRestTime(int restSec) {
    // Only the latest value is kept while the layout is on its way; build shows it.
    if (!sprite) {
        pendingRestSec = restSec;
        return;
    }
    if (txtRestTime)
        txtRestTime->setText(StringUtil::replaceFirst(GameSetting::getUIText("game.use.item.time"), "%1$d",
                                                      std::to_string(restSec)));
}

std::int32_t CraneItemSelectDialog::getSelectedItemId() const {
    return selectedId;
}

void CraneItemSelectDialog::selectItem(Event& event) {
    // The listener sits on the list, so the target tells which button was tapped. An object that
    // is no row's button gives null and leaves the selection alone.
    CraneItemListItemRenderer* row = CraneItemListItemRenderer::ofButton(event.target());
    if (!row) return;
    const auto& def = row->itemDef();
    // A second tap on the selected item changes nothing; it does not clear the selection.
    if (!def || def->id == selectedId) return;
    // Set before any updateSelection call, since a row decides on its mark by comparing its item
    // with this id.
    selectedId = def->id;
    // The loop below reaches the active rows only, so the former row is refreshed by itself.
    if (selectedRenderer && selectedRenderer != row) selectedRenderer->updateSelection();
    selectedRenderer = row;
    row->updateSelection();
    // Rows that the list pooled and gave this item again follow the selection as well.
    for (const auto& renderer : list->activeRenderers()) {
        if (const auto item = as<CraneItemListItemRenderer>(renderer)) item->updateSelection();
    }
    if (selectedIcon) {
        if (const auto texture = iconTexture(iconAtlas.get(), def->icon)) selectedIcon->setTexture(texture);
        selectedIcon->setVisible(true);
    }
    if (txtName) txtName->setText(def->name);
    if (txtDesc) txtDesc->setText(def->desc);
}

void CraneItemSelectDialog::procUse() {
    // Use without a selection leaves the dialog open. processNow is set before the scene is
    // called, so a repeated tap cannot use the item twice.
    if (selectedId == 0 || processNow) return;
    processNow = true;
    const std::int32_t id = selectedId;
    // If the scene has gone, nothing is used but the dialog still closes.
    if (const auto crane = scene.lock()) crane->procUseItem(id);
    procClose(true, true);
}

void CraneItemSelectDialog::procClose(bool removeBlur, bool ignore) {
    // Without its layout the dialog added no blur, and the layout, when it comes, is dropped.
    CustomDialog::procClose(sprite ? removeBlur : false, ignore);
}

void CraneItemSelectDialog::onDispose() {
    // The pointer does not own its row, so it is cleared before the base class's own disposal.
    selectedRenderer = nullptr;
    CustomDialog::onDispose();
}

}  // namespace zubrix
