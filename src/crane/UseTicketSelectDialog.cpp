/*
 * Lets the player pick a held ticket from a list and passes the pick to the continue panel on
 * confirmation. init() loads what the rows need and asks for the layout; build() then fills the
 * list, settles the opening choice and shows the dialog. Taps change only the selection fields and
 * the detail texts, and procOk() alone reports them. The selected id is the authority: rows
 * compare themselves with it when they are bound, while selectedObj merely remembers which row to
 * unmark.
 */
#include "crane/UseTicketSelectDialog.h"

#include <algorithm>
#include <any>
#include <vector>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/UseTicketListItemRenderer.h"
#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketData4Client.h"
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
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

constexpr const char* ICON_ATLAS = "icon0";
// Before the first row and after the last.
constexpr double LIST_PADDING = 1;

}  // namespace

// The scene is held weakly, so an open picker does not keep it alive.
UseTicketSelectDialog::UseTicketSelectDialog(CraneGame2d& scene, std::int32_t ticketId,
                                             std::function<void()> closeCallback)
    : CustomDialog(std::move(closeCallback)), scene(refOf(&scene)), selectedTicketId(ticketId) {}

void UseTicketSelectDialog::init() {
    CustomDialog::init();
    // Row layouts, the free-ticket rule and the atlas must be ready before the layout is
    // requested, because build() copies them into the row factory.
    rowLayout = Engine::assetManager().object(ROW_LAYOUT);
    emptyLayout = Engine::assetManager().object(EMPTY_LAYOUT);
    if (const auto game = getScene()) {
        const auto def = game->getCraneGameDef();
        noFreeTicket = def && def->noFreeTicket;
    }
    iconAtlas = Engine::assetManager().atlas(ICON_ATLAS);
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) { build(result); }));
}

// A scene that is disposed but still referenced counts as gone, so callers need only a null check.
Ref<CraneGame2d> UseTicketSelectDialog::getScene() const {
    auto game = scene.lock();
    return game && !game->isDisposed() ? game : nullptr;
}

Ref<DisplayObject> UseTicketSelectDialog::part(const char* name) const {
    return sprite ? DisplayUtil::find(*sprite, name) : nullptr;
}

// Returns without showing anything if the picker was closed, or the scene went away, while the
// layout was loading.
void UseTicketSelectDialog::build(const LayoutResult& result) {
    const auto game = getScene();
    const auto root = as<Sprite>(result.object);
    if (!game || !root || isClosing()) return;
    sprite = root;
    if (const auto count = part("txtUseableNum")) count->setVisible(false);
    // Found before the list has rows, whose parts bear the same names.
    txtRestTime = part("txtRestTime");
    selectedIcon = as<Image>(part("icon"));
    txtName = part("txtName");
    txtDesc = part("txtDesc");

    list_ = as<List>(part("list"));
    if (list_) {
        list_->addEventListener(Event::TRIGGERED, this, [this](Event& event) { selectTicket(event); });
        auto layout = make<HorizontalLayout>();
        layout->setPaddingLeft(LIST_PADDING);
        layout->setPaddingRight(LIST_PADDING);
        list_->setLayout(layout);
        // The list owns the factory and the dialog owns the list, so the factory may hold the
        // dialog only weakly.
        const Weak<UseTicketSelectDialog> self = as<UseTicketSelectDialog>(refOf(this));
        list_->setItemRendererFactory(TICKET_RENDERER,
                                      [self, rows = rowLayout, icons = iconAtlas, noFree = noFreeTicket] {
                                          return make<UseTicketListItemRenderer>(rows, icons, self, noFree);
                                      });
        list_->setItemRendererFactory(EMPTY_RENDERER,
                                      [empty = emptyLayout] { return make<EmptyIconRenderer>(empty); });
        // Fillers are stored as plain int and rows as Entry, so the stored type alone selects the
        // renderer.
        list_->setFactoryIdFunction([](const std::any& item, int) {
            return std::string(item.type() == typeid(int) ? EMPTY_RENDERER : TICKET_RENDERER);
        });
    }

    // The held kinds with a definition and a count; while the scene counts tutorial tickets, only those.
    std::vector<std::pair<Ref<TicketDef>, Ref<TicketData4Client>>> offered;
    const bool tutorialOnly = game->getRestTutorialTicketNum() > 0;
    for (const auto& [id, held] : game->getHasTicketMap()) {
        auto def = GameSetting::getTicketDef(id);
        if (!def || !held || held->num <= 0) continue;
        if (tutorialOnly && def->type != TicketDef::TYPE_TUTORIAL) continue;
        offered.emplace_back(std::move(def), held);
    }
    // Tickets that compare as equal keep the order in which the map gave them.
    std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
        return ZubrixUtil::compareTicketDef(*a.first, *b.first) < 0;
    });

    std::vector<std::any> items{UseTicketListItemRenderer::Entry{0, nullptr}};
    // Points into offered, which lives until the end of this method, so it is still valid for
    // showDetails().
    const TicketDef* chosen = nullptr;
    for (const auto& [def, held] : offered) {
        items.emplace_back(UseTicketListItemRenderer::Entry{def->id, held});
        if (def->id == selectedTicketId) {
            chosen = def.get();
            selectedTicketNum = held->num;
            selectedTicketName = def->name;
        }
    }
    // A choice that the list does not offer shows as no ticket.
    if (!chosen) {
        // This must be settled before the list gets its data, since rows read the selected id
        // while they are bound. With id 0 the no-ticket row is the one marked.
        selectedTicketId = 0;
        selectedTicketNum = 0;
        selectedTicketName.reset();
    }
    // With two tickets there are three items, so fillers 0, 1 and 2 bring the list to six. With
    // five or more tickets none is added.
    for (int filler = 0; static_cast<int>(items.size()) < MIN_SLOTS; ++filler) items.emplace_back(filler);
    if (list_) list_->setDataProvider(make<ListCollection>(std::move(items)));
    showDetails(chosen);

    const auto close = part("btnClose");
    if (close) close->setVisible(false);
    if (const auto use = part("btnUse")) {
        use->addEventListener(Event::TRIGGERED, this, [this](Event&) { procOk(); });
        if (const auto label = as<DisplayObjectContainer>(use))
            if (const auto text = DisplayUtil::find(*label, "txtUse"))
                text->setProperty("text", GameSetting::getUIText("game.btn.change.use.ticket"));
        // The Use button takes the place of the hidden close button.
        if (close) use->setPosition(close->x(), close->y());
        // Off until afterShowAnime(), so that the choice cannot be confirmed while the dialog is
        // still coming in.
        setUseEnabled(false);
    }
    show();
}

void UseTicketSelectDialog::setUseEnabled(bool enabled) {
    if (const auto use = part("btnUse")) use->setProperty("enabled", enabled);
}

void UseTicketSelectDialog::afterShowAnime(Sprite&) {
    setUseEnabled(true);
}

// A null definition stands for no ticket and shows the no-use texts. If the atlas has no matching
// texture, the previous icon stays.
void UseTicketSelectDialog::showDetails(const TicketDef* def) {
    if (selectedIcon && iconAtlas)
        if (const auto texture = iconAtlas->texture(ZubrixUtil::getTicketIconName(def)))
            selectedIcon->setTexture(texture);
    if (txtName)
        txtName->setProperty("text", def ? def->name : GameSetting::getUIText("game.ticket.nouse.name"));
    if (txtDesc)
        txtDesc->setProperty("text", def ? def->desc : GameSetting::getUIText("game.ticket.nouse.desc"));
}

// Moves the selection to the tapped row. Fillers and other targets without a row reference are
// ignored, as are covered rows and the row already chosen.
void UseTicketSelectDialog::selectTicket(Event& event) {
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    const auto* held =
        button ? std::any_cast<Weak<UseTicketListItemRenderer>>(&button->helperObject) : nullptr;
    const auto row = held ? held->lock() : nullptr;
    if (!row || row->isCovered()) return;
    const auto& def = row->getDef();
    const std::int32_t id = def ? def->id : 0;
    if (id == selectedTicketId) return;
    // There may be no remembered row when the chosen one has not been bound yet. It will then
    // compare itself with the new id when it is, and stay unmarked.
    if (selectedObj) selectedObj->setSelected(false);
    row->setSelected(true);
    selectedObj = row;
    selectedTicketId = id;
    selectedTicketNum = row->getTicketNum();
    selectedTicketName = row->getTicketName();
    showDetails(def.get());
}

// Hands id, count and name to the panel before closing. For no ticket these are 0, 0 and an empty
// optional. processNow makes a second press do nothing.
void UseTicketSelectDialog::procOk() {
    if (processNow) return;
    processNow = true;
    if (const auto game = getScene())
        if (const auto panel = game->getContinuePanel())
            panel->updateSelectTicket(selectedTicketId, selectedTicketNum, selectedTicketName);
    procClose(true, true);
}

// A ticket id whose definition cannot be found also gives 0.
int UseTicketSelectDialog::getSelectedTicketType() const {
    if (selectedTicketId <= 0) return 0;
    const auto def = GameSetting::getTicketDef(selectedTicketId);
    return def ? def->type : 0;
}

void UseTicketSelectDialog::updateRestTime(int restSec, const std::string& restSecText) {
    // Calls before the layout is built are not recorded, so the first one afterwards still sets
    // the text. Example: the values 10, 10, 9 set it twice. INT_MAX as the start value keeps the
    // first real value from looking unchanged.
    if (!sprite || restSec == beforeRestSec) return;
    beforeRestSec = restSec;
    if (txtRestTime)
        txtRestTime->setProperty(
            "text",
            StringUtil::replaceFirst(GameSetting::getUIText("game.use.ticket.time"), "%1$d", restSecText));
}

// Unlike procOk() this leaves the panel untouched, so its earlier choice stands.
void UseTicketSelectDialog::close() {
    procClose(true, true);
}

void UseTicketSelectDialog::onDispose() {
    // Releases the row and the list before the base class disposes the rest; list() gives null
    // from here on.
    selectedObj = nullptr;
    list_ = nullptr;
    CustomDialog::onDispose();
}

}  // namespace zubrix
