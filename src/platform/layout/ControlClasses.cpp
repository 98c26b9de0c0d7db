#include <array>

#include "platform/controls/Control.h"
#include "platform/layout/StandardClasses.h"

namespace zubrix {
namespace {

// Controls that layouts may name but that nothing gives any behaviour: each is a plain control, a
// container with a size of its own.
constexpr std::array<const char*, 29> PLAIN_CONTROLS{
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
    "LayoutGroup",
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

}  // namespace

void addControlClasses(ClassRegistry& classes) {
    for (const char* name : PLAIN_CONTROLS) classes.add<Control>(std::string("zubrix.controls.") + name);
}

}  // namespace zubrix
