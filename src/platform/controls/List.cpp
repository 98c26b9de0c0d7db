/*
 * Shows the items of a collection through a reusable set of renderers. A change of data, layout or
 * typical item marks the places as stale and invalidates; measureContent() then has the layout
 * arrange all sizes, known or estimated. Scrolling leads to updateRenderers(), which pools the
 * rows that left, fills those that entered and arranges again when a real size differs from the
 * assumed one. The vectors measured, sizes, places, reachedEnd and nextStart share one index per
 * item, so they are only in step with each other after arrangeItems().
 */
#include "platform/controls/List.h"

#include <algorithm>

#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/controls/VerticalLayout.h"

namespace zubrix {
namespace {

// Showing rows measures them, which may move the rows after them; a few rounds settle any screenful.
constexpr int MEASURE_ROUNDS = 4;

}  // namespace

List::List() : Scroller(make<Sprite>()) {}

// arrangeItems() and updateRenderers() dereference layout_, so one must be in place before the
// first arrangement; a vertical one is the default.
void List::init() {
    Scroller::init();
    setLayout(make<VerticalLayout>());
}

void List::setDataProvider(Ref<ListCollection> collection) {
    if (data == collection) return;
    // dataListener holds a single id, so the old collection has to be left before the new id
    // overwrites it.
    if (data) data->removeEventListener(Event::CHANGE, dataListener);
    data = std::move(collection);
    if (data) dataListener = data->addEventListener(Event::CHANGE, this, [this](Event&) { onDataChange(); });
    onDataChange();
}

void List::setLayout(Ref<Layout> layout) {
    if (layout_) layout_->changed().disconnect(this);
    layout_ = std::move(layout);
    if (layout_) {
        layout_->changed().connect(this, [this] {
            placesChanged = true;
            invalidate();
        });
    }
    // measureContent() keeps its cached result while the view size stays the same, so invalidate()
    // alone would not bring a new arrangement.
    placesChanged = true;
    invalidate();
}

void List::setItemRendererFactory(const std::string& id, RendererFactory factory) {
    factories.insert_or_assign(id, std::move(factory));
    // Renderers of the old factory go.
    for (auto& [index, renderer] : std::map(active)) {
        if (renderer->factoryId == id) {
            // The loop walks a copy of the map, so erasing from active leaves the iteration valid,
            // and the copy keeps the renderer alive until it is disposed.
            active.erase(index);
            renderer->dispose();
        }
    }
    for (const auto& renderer : std::exchange(pools[id], {})) renderer->dispose();
    // The typical size may have been measured with a renderer of the replaced factory.
    typicalSize.reset();
    invalidate();
}

void List::setFactoryIdFunction(FactoryIdFunction function) {
    factoryIdFunction = std::move(function);
    // Any item may now need another kind of renderer, so every row is pooled and measured afresh,
    // just as for new data.
    onDataChange();
}

void List::setTypicalItem(std::any item) {
    typicalItem = std::move(item);
    typicalSize.reset();
    placesChanged = true;
    invalidate();
}

void List::setSelectedIndex(int index) {
    // An index outside the data clears the selection: with 5 items, 5 becomes NONE.
    if (!data || index < 0 || index >= data->size()) index = NONE;
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    // Every active row is assigned again, which updates both the old and the new selected one. The
    // map is copied because assign() runs the virtual commitData(), which could lead back to code
    // that changes active.
    for (const auto& [at, renderer] : std::map(active))
        renderer->assign(this, at, data->itemAt(at), at == index);
    dispatchEventWith(Event::CHANGE);
}

// Sizes are remembered by index, and after a change any index may hold another item, so all
// measurements go and all rows return to their pools. The selection is kept by index too: a
// selected 4 survives while 5 items remain and becomes NONE when only 4 do.
void List::onDataChange() {
    const int count = data ? data->size() : 0;
    measured.assign(static_cast<std::size_t>(count), std::nullopt);
    for (const auto& [index, renderer] : std::exchange(active, {})) pool(renderer);
    if (selectedIndex_ >= count) {
        selectedIndex_ = NONE;
        dispatchEventWith(Event::CHANGE);
    }
    placesChanged = true;
    invalidate();
}

std::string List::factoryIdOf(int index) const {
    return factoryIdFunction ? factoryIdFunction(data->itemAt(index), index) : std::string();
}

// Takes a pooled renderer of this kind if there is one, else makes one and adds it to the
// viewport. An id without a usable factory gets a plain ListItemRenderer.
Ref<ListItemRenderer> List::takeRenderer(const std::string& id) {
    auto& free = pools[id];
    if (!free.empty()) {
        auto renderer = std::move(free.back());
        free.pop_back();
        renderer->setVisible(true);
        return renderer;
    }
    const auto found = factories.find(id);
    auto renderer = found != factories.end() && found->second ? found->second() : make<ListItemRenderer>();
    // pool() reads this id later to put the renderer back among its own kind.
    renderer->factoryId = id;
    viewport().addChild(renderer);
    return renderer;
}

void List::pool(const Ref<ListItemRenderer>& renderer) {
    // A renderer that was disposed or moved out of the viewport by other code must not be handed
    // out again.
    if (renderer->isDisposed() || renderer->parent() != &viewport()) return;
    // Pooled renderers stay in the viewport, hidden, so that a touch that began on one still reaches the
    // list when its row scrolls away.
    renderer->setVisible(false);
    // Without an owner, the end of a touch on a hidden renderer selects nothing.
    renderer->owner_ = nullptr;
    pools[renderer->factoryId].push_back(renderer);
}

// Borrows a renderer, fills it with the typical item, reads its validated size and returns it to
// the pool. The result is cached until the typical item or a factory changes.
void List::measureTypicalItem() {
    if (typicalSize || !typicalItem) return;
    const std::string id = factoryIdFunction ? factoryIdFunction(*typicalItem, TYPICAL_INDEX) : std::string();
    const auto renderer = takeRenderer(id);
    renderer->assign(this, TYPICAL_INDEX, *typicalItem, false);
    renderer->validate();
    typicalSize = LayoutSize{renderer->width(), renderer->height()};
    pool(renderer);
}

void List::arrangeItems() {
    measureTypicalItem();
    const std::size_t count = measured.size();
    const LayoutSize estimate = typicalSize.value_or(LayoutSize{});
    sizes.resize(count);
    // A row's own measurement wins; the estimate stands in until there is one.
    for (std::size_t index = 0; index < count; ++index) sizes[index] = measured[index].value_or(estimate);
    contentSize = layout_->arrange(sizes, arrangedWidth, arrangedHeight, places);

    const bool horizontal = layout_->direction() == Direction::Horizontal;
    reachedEnd.resize(count);
    nextStart.resize(count);
    // In a vertical list with item ends 10, 30, 20, 40 and starts 0, 12, 5, 30, reachedEnd becomes
    // 10, 30, 30, 40 and nextStart, filled from the back, 0, 5, 5, 30. Both are sorted even where
    // the places are not, as the binary searches in updateRenderers() require.
    double end = -1e300;
    for (std::size_t index = 0; index < count; ++index) {
        const auto& place = places[index];
        end = std::max(end, horizontal ? place.right() : place.bottom());
        reachedEnd[index] = end;
    }
    double start = 1e300;
    for (std::size_t index = count; index-- > 0;) {
        const auto& place = places[index];
        start = std::min(start, horizontal ? place.x : place.y);
        nextStart[index] = start;
    }
    placesChanged = false;
}

LayoutSize List::measureContent(double viewWidth, double viewHeight) {
    if (placesChanged || viewWidth != arrangedWidth || viewHeight != arrangedHeight) {
        arrangedWidth = viewWidth;
        arrangedHeight = viewHeight;
        arrangeItems();
    }
    return contentSize;
}

void List::refresh() {
    Scroller::refresh();
    // The target comes from places, so the scroll is applied after the base class has refreshed.
    applyPendingScroll();
}

void List::onScrolled() {
    if (isInitialized()) updateRenderers();
}

void List::updateRenderers() {
    // Assigning and validating rows can lead back here; a nested run would change active and
    // places under the loops below.
    if (updating || !data) return;
    updating = true;
    // New items since the last arrangement (a scroll can come before the next validation): place them first,
    // so that no index of the old items is asked of the new ones.
    if (placesChanged) arrangeItems();
    const bool horizontal = layout_->direction() == Direction::Horizontal;
    bool resized = false;
    for (int round = 0; round < MEASURE_ROUNDS; ++round) {
        const double view = horizontal ? viewWidth() : viewHeight();
        const double from = horizontal ? horizontalScrollPosition() : verticalScrollPosition();
        // A view without a size counts as endless, so every item that ends after the scroll
        // position gets a renderer.
        const double to = view > 0 ? from + view : 1e300;
        // First: the first item that reaches into the view; last: past the last that starts before its end.
        const auto first = std::upper_bound(reachedEnd.begin(), reachedEnd.end(), from) - reachedEnd.begin();
        // With four rows of height 10, a position of 10 and a view of 20, first is 1 and last is
        // 3: rows 1 and 2 show, while rows 0 and 3 only touch the edges.
        const auto last = std::lower_bound(nextStart.begin(), nextStart.end(), to) - nextStart.begin();

        // Rows that left are pooled first, so that the loop below can reuse them in the same
        // round.
        for (auto it = active.begin(); it != active.end();) {
            if (it->first < first || it->first >= last) {
                pool(it->second);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        for (auto index = static_cast<int>(first); index < static_cast<int>(last); ++index) {
            const auto& place = places[static_cast<std::size_t>(index)];
            // The range may hold items outside the view when the layout's places are not in order
            // along the axis; these get no new renderer.
            if ((horizontal ? place.right() : place.bottom()) <= from ||
                (horizontal ? place.x : place.y) >= to)
                continue;
            // The lookup inserts an empty entry for a row not shown yet, which is filled right
            // away.
            auto& renderer = active[index];
            if (!renderer) {
                renderer = takeRenderer(factoryIdOf(index));
                renderer->assign(this, index, data->itemAt(index), index == selectedIndex_);
            }
            renderer->validate();
            const LayoutSize size{renderer->width(), renderer->height()};
            auto& known = measured[static_cast<std::size_t>(index)];
            if (!known || !(*known == size)) {
                known = size;
                // Only a size that differs from the one arranged with moves other rows. With an
                // estimate of 40, a row that measures 40 is just recorded, while one of 60 calls
                // for another round.
                if (!(size == sizes[static_cast<std::size_t>(index)])) changed = true;
            }
            renderer->setPosition(place.x, place.y);
        }
        if (!changed) break;
        resized = true;
        arrangeItems();
    }
    updating = false;
    // The content's size changed with the measurements: the bounds follow at the next validation.
    if (resized) {
        placesChanged = true;
        invalidate();
    }
}

void List::applyPendingScroll() {
    // While there are no items the request stays pending. It is cleared before scrolling, so a
    // refresh caused by the scroll does not apply it twice.
    if (!pendingScroll || !data || data->size() == 0) return;
    const auto [index, duration] = *std::exchange(pendingScroll, std::nullopt);
    if (index < 0 || index >= data->size()) return;
    const auto& place = places[static_cast<std::size_t>(index)];
    if (layout_->direction() == Direction::Horizontal)
        scrollToPosition(place.x, verticalScrollPosition(), duration);
    else
        scrollToPosition(horizontalScrollPosition(), place.y, duration);
}

void List::scrollToDisplayIndex(int index, double duration) {
    pendingScroll = PendingScroll{index, duration};
    invalidate();
    // An initialized list scrolls within this call; otherwise the request waits for refresh(). A
    // later request replaces one still pending.
    if (isInitialized()) validate();
}

Ref<ListItemRenderer> List::rendererAt(int index) const {
    const auto found = active.find(index);
    return found == active.end() ? nullptr : found->second;
}

std::vector<Ref<ListItemRenderer>> List::activeRenderers() const {
    std::vector<Ref<ListItemRenderer>> result;
    for (const auto& [index, renderer] : active) result.push_back(renderer);
    return result;
}

int List::rendererCount() const {
    int count = 0;
    // Pooled renderers remain children of the viewport, so counting children covers them as well
    // as the active ones.
    for (const auto& child : viewport().children()) {
        if (as<ListItemRenderer>(child)) ++count;
    }
    return count;
}

std::optional<Rectangle> List::placeOf(int index) const {
    // Bounded by the last arrangement, which can differ from the collection's size until the next
    // validation.
    if (index < 0 || index >= static_cast<int>(places.size())) return std::nullopt;
    return places[static_cast<std::size_t>(index)];
}

void List::onRendererTapped(ListItemRenderer& renderer) {
    if (selectable && isEnabled()) setSelectedIndex(renderer.index());
}

}  // namespace zubrix
