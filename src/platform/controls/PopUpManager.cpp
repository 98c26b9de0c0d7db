/*
 * Keeps the pop-ups in order in one shared PopUpLayer, parallel to their order among the root's
 * children. addPopUp() puts the overlay and then the pop-up into the root, records an entry and
 * follows it with listeners. When a pop-up leaves, forget() drops its entry and disposes its
 * overlay. Lookups prune stale entries first, so they answer for the pop-ups that are in the root
 * now.
 */
#include "platform/controls/PopUpManager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/controls/ModalOverlay.h"
#include "platform/core/Services.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

// One pop-up, and the owner of the listeners that follow it.
class PopUpEntry : public Object {
public:
    PopUpEntry(Ref<DisplayObject> popUp, Ref<DisplayObject> overlay, bool centred)
        : popUp(std::move(popUp)), overlay(std::move(overlay)), centred(centred) {}

    Ref<DisplayObject> popUp;
    // Null for a pop-up that is not modal; isModal() and isTopLevelPopUp() rely on this.
    Ref<DisplayObject> overlay;
    bool centred;
};

struct PopUpLayer {
    Ref<DisplayObjectContainer> root;
    PopUpManager::OverlayFactory overlayFactory;
    std::vector<Ref<PopUpEntry>> entries;
    // While the pop-ups move to another root, their removal from the old one is no leaving.
    bool moving = false;
};

PopUpLayer& layer() {
    return service<PopUpLayer>();
}

// The entry is erased before anything is disposed, so a nested call for the same entry finds
// nothing and returns.
void forget(const Ref<PopUpEntry>& entry) {
    auto& entries = layer().entries;
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end()) return;
    entries.erase(found);
    entry->dispose();
    if (entry->overlay) entry->overlay->dispose();
}

// Entries whose pop-up left the root without a word (a disposed root drops its children silently).
void prune() {
    auto& state = layer();
    // A copy, because forget() erases from the list being checked.
    const auto stale = state.entries;
    for (const auto& entry : stale) {
        if (entry->popUp->isDisposed() || entry->popUp->parent() != state.root.get()) forget(entry);
    }
}

Ref<PopUpEntry> entryOf(const DisplayObject* object) {
    if (!object) return nullptr;
    prune();
    for (const auto& entry : layer().entries) {
        if (entry->popUp.get() == object) return entry;
    }
    return nullptr;
}

void follow(const Ref<PopUpEntry>& entry) {
    // The pop-up holds this listener and the entry holds the pop-up, so a strong reference here
    // would keep both alive in a cycle.
    const Weak<PopUpEntry> weak = entry;
    entry->popUp->addEventListener(Event::REMOVED, entry.get(), [weak](Event& event) {
        const auto held = weak.lock();
        // The event may concern an object inside the pop-up; only the removal of the pop-up itself
        // ends it.
        if (!held || layer().moving || event.target() != held->popUp.get()) return;
        forget(held);
    });
    if (!entry->centred) return;
    if (auto* stage = entry->popUp->stage()) {
        stage->addEventListener(Event::RESIZE, entry.get(), [weak](Event&) {
            if (const auto held = weak.lock()) PopUpManager::centrePopUp(*held->popUp);
        });
    }
}

}  // namespace

DisplayObjectContainer* PopUpManager::root() {
    return layer().root.get();
}

void PopUpManager::setRoot(const Ref<DisplayObjectContainer>& root) {
    prune();
    auto& state = layer();
    if (state.root == root) return;
    state.root = root;
    if (!root) {
        removeAllPopUps();
        return;
    }
    state.moving = true;
    // Walks a copy, since listeners of the additions may change the entries. Each overlay goes in
    // just before its pop-up, which keeps the stacking order.
    for (const auto& entry : std::vector(state.entries)) {
        if (entry->overlay) root->addChild(entry->overlay);
        root->addChild(entry->popUp);
    }
    state.moving = false;
}

void PopUpManager::setOverlayFactory(OverlayFactory factory) {
    layer().overlayFactory = std::move(factory);
}

void PopUpManager::addPopUp(const Ref<DisplayObject>& popUp, bool modal, bool centred,
                            Ref<DisplayObject> overlay) {
    auto& state = layer();
    if (!state.root) throw std::logic_error("the pop-up layer has no root");
    // A pop-up that is already shown is taken out without being disposed, then added on top with a
    // new entry.
    if (const auto existing = entryOf(popUp.get())) removePopUp(popUp.get());
    if (!modal)
        overlay = nullptr;
    else if (!overlay)
        overlay = state.overlayFactory ? state.overlayFactory() : make<ModalOverlay>();
    const auto entry = make<PopUpEntry>(popUp, overlay, centred);
    if (overlay) state.root->addChild(overlay);
    state.root->addChild(popUp);
    // The listeners of those additions may have taken either out again.
    if (popUp->parent() != state.root.get()) {
        // No entry is recorded yet, so forget() would not dispose the overlay.
        if (overlay) overlay->dispose();
        return;
    }
    state.entries.push_back(entry);
    follow(entry);
    if (centred) centrePopUp(*popUp);
}

void PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    const auto entry = entryOf(popUp);
    if (!entry) return;
    // Keeps the pop-up alive once its entry is gone. Forgetting comes before the removal, so the
    // removal finds no entry left to handle.
    const auto held = entry->popUp;
    forget(entry);
    held->removeFromParent(dispose);
}

void PopUpManager::removeAllPopUps(bool dispose) {
    prune();
    // removePopUp() erases from the entries, so the loop needs its own copy.
    for (const auto& entry : std::vector(layer().entries)) removePopUp(entry->popUp.get(), dispose);
}

bool PopUpManager::isPopUp(const DisplayObject* object) {
    return entryOf(object) != nullptr;
}

bool PopUpManager::isTopLevelPopUp(const DisplayObject* object) {
    const auto entry = entryOf(object);
    if (!entry) return false;
    const auto& entries = layer().entries;
    const auto at = std::find(entries.begin(), entries.end(), entry);
    // Given A, then a modal B, then a C that is not modal, B and C are top-level and A is not, as
    // B's overlay lies above it.
    return std::none_of(at + 1, entries.end(), [](const Ref<PopUpEntry>& later) { return later->overlay; });
}

bool PopUpManager::isModal(const DisplayObject* object) {
    const auto entry = entryOf(object);
    return entry && entry->overlay;
}

int PopUpManager::popUpCount() {
    prune();
    return static_cast<int>(layer().entries.size());
}

Ref<DisplayObject> PopUpManager::topPopUp() {
    prune();
    const auto& entries = layer().entries;
    return entries.empty() ? nullptr : entries.back()->popUp;
}

// Moves the object by the distance between its visible centre and the stage's, both taken into the
// parent's coordinates, so its pivot and the parent's scale do not matter. With an unscaled parent
// at the origin, a stage 800 wide and an object at x 100 whose centre is at 200, x becomes 100 +
// 400 - 200 = 300.
void PopUpManager::centrePopUp(DisplayObject& popUp) {
    const auto* stage = popUp.stage();
    const auto* parent = popUp.parent();
    if (!stage || !parent) return;
    const Point centre{stage->stageWidth() / 2, stage->stageHeight() / 2};
    const Point from = parent->globalToLocal(popUp.boundsIn(nullptr).center());
    const Point to = parent->globalToLocal(centre);
    popUp.setPosition(popUp.x() + to.x - from.x, popUp.y() + to.y - from.y);
}

}  // namespace zubrix
