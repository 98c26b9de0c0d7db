#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/Scroller.h"

namespace zubrix {

class ListCollection;
class ListItemRenderer;

// A scroller over the items of a collection, each shown by a renderer: scroller > viewport > renderer.
//
// What a caller can rely on:
// - Only the items in view have renderers; those that scroll out are kept hidden in a pool and given the
//   items that scroll in. So ten thousand items cost about what a screenful does.
// - The renderer of an item comes from the factory that the factory-id function names for it (the one of
//   the empty name without such a function). Each kind has its pool.
// - Items are placed by the layout from their sizes: a renderer's measured size once it has been shown, the
//   typical item's size until then.
// - scrollToDisplayIndex() may come before the data or the first layout; it applies at the first layout
//   that has the item.
// - A tap on a renderer selects its item when the list is selectable; "change" follows every change of
//   the selected index.
class List : public Scroller {
public:
    static constexpr int NONE = -1;
    // The index under which the typical item is measured.
    static constexpr int TYPICAL_INDEX = -1;

    using RendererFactory = std::function<Ref<ListItemRenderer>()>;
    using FactoryIdFunction = std::function<std::string(const std::any& item, int index)>;

    List();

    const Ref<ListCollection>& dataProvider() const { return data; }
    void setDataProvider(Ref<ListCollection> data);
    const Ref<Layout>& layout() const { return layout_; }
    void setLayout(Ref<Layout> layout);

    void setItemRendererFactory(RendererFactory factory) { setItemRendererFactory({}, std::move(factory)); }
    void setItemRendererFactory(const std::string& id, RendererFactory factory);
    void setFactoryIdFunction(FactoryIdFunction function);
    // Its renderer's size stands for every item not yet shown.
    void setTypicalItem(std::any item);

    bool isSelectable() const { return selectable; }
    void setSelectable(bool selectable) { this->selectable = selectable; }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

    // Brings the item's start to the start of the view, as far as the bounds allow.
    void scrollToDisplayIndex(int index, double duration = 0);

    // The renderer that shows the item now, or null.
    Ref<ListItemRenderer> rendererAt(int index) const;
    // Renderers that show an item now, by index.
    std::vector<Ref<ListItemRenderer>> activeRenderers() const;
    // Every renderer made and not disposed, pooled ones included.
    int rendererCount() const;
    // The item's place in the viewport, after the last layout.
    std::optional<Rectangle> placeOf(int index) const;

protected:
    void init() override;
    void refresh() override;
    LayoutSize measureContent(double viewWidth, double viewHeight) override;
    void onScrolled() override;

private:
    friend class ListItemRenderer;

    void onDataChange();
    void arrangeItems();
    void updateRenderers();
    std::string factoryIdOf(int index) const;
    Ref<ListItemRenderer> takeRenderer(const std::string& id);
    void pool(const Ref<ListItemRenderer>& renderer);
    void measureTypicalItem();
    void onRendererTapped(ListItemRenderer& renderer);
    void applyPendingScroll();

    Ref<ListCollection> data;
    ListenerId dataListener{};
    Ref<Layout> layout_;
    std::map<std::string, RendererFactory> factories;
    FactoryIdFunction factoryIdFunction;
    std::optional<std::any> typicalItem;
    std::optional<LayoutSize> typicalSize;

    std::vector<std::optional<LayoutSize>> measured;
    std::vector<LayoutSize> sizes;
    std::vector<Rectangle> places;
    // Along the layout's axis: the furthest end among items 0..i, and the nearest start among i..n-1.
    // Both grow with i, so the items in view are found by two binary searches.
    std::vector<double> reachedEnd;
    std::vector<double> nextStart;
    LayoutSize contentSize;
    double arrangedWidth = -1;
    double arrangedHeight = -1;
    bool placesChanged = true;

    std::map<int, Ref<ListItemRenderer>> active;
    std::map<std::string, std::vector<Ref<ListItemRenderer>>> pools;
    bool selectable = true;
    int selectedIndex_ = NONE;
    struct PendingScroll {
        int index;
        double duration;
    };
    std::optional<PendingScroll> pendingScroll;
    bool updating = false;
};

}  // namespace zubrix
