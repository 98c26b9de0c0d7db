/*
 * Fills a registry with the controls and layouts that a layout file can name, and with the
 * properties these take beyond a display object's own table. Several names may lead to one class,
 * and what is registered for that class then holds under all of its names. Property setters
 * convert the layout's value first and pass the result to the object's ordinary setter. Nothing is
 * created here except by the factories, when the registry's user calls them.
 */
#include <any>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/controls/Check.h"
#include "platform/controls/FlowLayout.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/LayoutGroup.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/Radio.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TiledColumnsLayout.h"
#include "platform/controls/ToggleButton.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/controls/WaterfallLayout.h"
#include "platform/layout/StandardClasses.h"

namespace zubrix {
namespace {

using Arguments = ClassRegistry::Arguments;
using V = const LayoutValue&;

// A std::string rather than a char array, so that + joins it to the names below. It is set up
// during static initialisation, so the registration must not be run from another static object's
// constructor.
const std::string PACKAGE = "controls.";

// Controls that layouts may name but that nothing gives any behaviour: each is a plain control, a
// container with a size of its own.
constexpr const char* PLAIN_CONTROLS[] = {
    "Alert",
    "AutoComplete",
    "ButtonGroup",
    "Callout",
    "DateTimeSpinner",
    "Drawers",
    "GroupedList",
    "Header",
    "ImageLoader",
    "Label",
    "NumericStepper",
    "PageIndicator",
    "Panel",
    "PanelScreen",
    "PickerList",
    "ProgressBar",
    "Screen",
    "ScreenNavigator",
    "ScreenNavigatorItem",
    "ScrollScreen",
    "ScrollText",
    "SimpleScrollBar",
    "SpinnerList",
    "StackScreenNavigator",
    "StackScreenNavigatorItem",
    "TabBar",
    "TextArea",
    "WebView",
};

// The choice found here is cast straight to Direction, so the order must match the values of that
// enum.
constexpr const char* DIRECTIONS[] = {"horizontal", "vertical"};

// A list's items: a collection as it is, or the elements of an array of plain data (list data) as Json.
Ref<ListCollection> collectionOf(const LayoutValue& value) {
    // A null value gives a null collection, which is handed to the list as it is.
    if (value.isNull()) return nullptr;
    // An existing collection is shared, not copied: lists given the same one show the same items.
    if (auto collection = value.object<ListCollection>()) return collection;
    const Json& data = value.data();
    // Tested explicitly because JSON iterators also walk other values: an object would yield its
    // members' values, and a lone number a single item.
    if (!data.is_array()) value.mismatch("list data");
    // Items are copies of the elements, so whoever reads them has to take a Json out of the
    // std::any; [1, 2, 3] gives three such items. The parentheses matter: braces would make a list
    // of two items that hold the iterators themselves.
    std::vector<std::any> items(data.begin(), data.end());
    return make<ListCollection>(std::move(items));
}

void addControls(ClassRegistry& classes) {
    // Factories registered by class alone ignore their arguments, so a layout that passes some
    // still gets a default object.
    for (const char* name : PLAIN_CONTROLS) classes.add<Control>(PACKAGE + name);
    classes.add<PushButton>(PACKAGE + "Button");
    classes.add<ToggleButton>(PACKAGE + "ToggleButton");
    classes.add<Check>(PACKAGE + "Check");
    classes.add<Radio>(PACKAGE + "Radio");
    classes.add<ToggleSwitch>(PACKAGE + "ToggleSwitch");
    classes.add<Slider>(PACKAGE + "Slider");
    classes.add<TextInput>(PACKAGE + "TextInput");
    classes.add<LayoutGroup>(PACKAGE + "LayoutGroup");
    classes.add<List>(PACKAGE + "List");
    classes.add<ScrollContainer>(PACKAGE + "ScrollContainer");
    // The scroller that layouts can make is the one that scrolls the children they give it.
    classes.add<ScrollContainer>(PACKAGE + "Scroller");
    // Registered by hand because the direction has to be known when the bar is made. The first
    // argument is read after the check for an empty list, and further ones are ignored. If the
    // argument is refused with an exception, the builder's second try without arguments gives a
    // vertical bar.
    classes.add(PACKAGE + "ScrollBar", [](Arguments arguments) -> LayoutValue {
        const auto direction = arguments.empty() ? Direction::Vertical
                                                 : static_cast<Direction>(choiceOf(arguments[0], DIRECTIONS));
        return make<ScrollBar>(direction);
    });

    // Matches by the container's class, so it serves both names registered for ScrollContainer
    // above, and classes derived from it.
    classes.childAdder<ScrollContainer>(
        [](ScrollContainer& scroller, const Ref<DisplayObject>& child) { scroller.addContent(child); });
    classes.property<List>("dataProvider", [](List& list, V v) { list.setDataProvider(collectionOf(v)); });
    // "layout" is registered separately for three classes, because a setter needs the concrete
    // type to call; the registry picks the entry whose class fits the target.
    classes.property<List>("layout", [](List& list, V v) { list.setLayout(v.nullable<Layout>("a layout")); });
    classes.property<LayoutGroup>(
        "layout", [](LayoutGroup& group, V v) { group.setLayout(v.nullable<Layout>("a layout")); });
    classes.property<ScrollContainer>(
        "layout", [](ScrollContainer& scroller, V v) { scroller.setLayout(v.nullable<Layout>("a layout")); });
}

// "gap" sets both gaps of a layout of rows and columns.
template <class L> void bindGaps(ClassRegistry& classes) {
    // L can be any class with these three setters; no common base is needed, at the price of one
    // set of entries per class.
    classes.property<L>("gap", [](L& layout, V v) { layout.setGap(v.number()); });
    classes.property<L>("horizontalGap", [](L& layout, V v) { layout.setHorizontalGap(v.number()); });
    classes.property<L>("verticalGap", [](L& layout, V v) { layout.setVerticalGap(v.number()); });
}

void addLayouts(ClassRegistry& classes) {
    classes.add<HorizontalLayout>(PACKAGE + "HorizontalLayout");
    classes.add<VerticalLayout>(PACKAGE + "VerticalLayout");
    classes.add<FlowLayout>(PACKAGE + "FlowLayout");
    // Rows of items of one size are what a flow makes of them.
    classes.add<FlowLayout>(PACKAGE + "TiledRowsLayout");
    classes.add<TiledColumnsLayout>(PACKAGE + "TiledColumnsLayout");
    classes.add<WaterfallLayout>(PACKAGE + "WaterfallLayout");
    // A spinner's items stand one above the other; the spinner list that would turn them is a plain control.
    classes.add<VerticalLayout>(PACKAGE + "VerticalSpinnerLayout");

    // Registered on the base class, so that layouts derived from Layout get the paddings without
    // entries of their own.
    classes.property<Layout>("padding", [](Layout& layout, V v) { layout.setPadding(v.number()); });
    classes.property<Layout>("paddingTop", [](Layout& layout, V v) { layout.setPaddingTop(v.number()); });
    classes.property<Layout>("paddingRight", [](Layout& layout, V v) { layout.setPaddingRight(v.number()); });
    classes.property<Layout>("paddingBottom",
                             [](Layout& layout, V v) { layout.setPaddingBottom(v.number()); });
    classes.property<Layout>("paddingLeft", [](Layout& layout, V v) { layout.setPaddingLeft(v.number()); });
    // The linear layouts' "gap" is a single distance, so it has no horizontal and vertical
    // variants as the row and column layouts do.
    classes.property<LinearLayout>("gap", [](LinearLayout& layout, V v) { layout.setGap(v.number()); });
    classes.property<LinearLayout>("horizontalAlign", [](LinearLayout& layout, V v) {
        layout.setHorizontalAlign(horizontalAlignOf(v));
    });
    classes.property<LinearLayout>(
        "verticalAlign", [](LinearLayout& layout, V v) { layout.setVerticalAlign(verticalAlignOf(v)); });
    classes.property<FlowLayout>("gap", [](FlowLayout& layout, V v) { layout.setGap(v.number()); });
    classes.property<FlowLayout>("horizontalGap",
                                 [](FlowLayout& layout, V v) { layout.setHorizontalGap(v.number()); });
    classes.property<FlowLayout>("verticalGap",
                                 [](FlowLayout& layout, V v) { layout.setVerticalGap(v.number()); });
    classes.property<FlowLayout>("tolerance",
                                 [](FlowLayout& layout, V v) { layout.setTolerance(v.number()); });
    classes.property<FlowLayout>(
        "horizontalAlign", [](FlowLayout& layout, V v) { layout.setHorizontalAlign(horizontalAlignOf(v)); });
    // Takes the vertical alignment words, since it places items across the height of their row;
    // "horizontalAlign" above takes the horizontal ones.
    classes.property<FlowLayout>("rowAlign",
                                 [](FlowLayout& layout, V v) { layout.setRowAlign(verticalAlignOf(v)); });
    bindGaps<TiledColumnsLayout>(classes);
    bindGaps<WaterfallLayout>(classes);
}

}  // namespace

// Meant to run once per registry: a second call would replace the classes under their names, but
// would append the properties and the child adder again, making the lists to search longer. The
// two steps share no names, so their order does not matter.
void addControlClasses(ClassRegistry& classes) {
    addControls(classes);
    addLayouts(classes);
}

}  // namespace zubrix
