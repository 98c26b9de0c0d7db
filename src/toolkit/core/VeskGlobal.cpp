/*
 * Keeps one Registry service with the app's bound services, the UI texts and the language code,
 * and answers the toolkit's questions from it. Every method here reaches it through registry(),
 * directly or by way of another method, and that call also makes sure that the easing curves
 * exist. Language codes are folded into three classes, from which the resource folder name is
 * made.
 */
#include "toolkit/core/VeskGlobal.h"

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/layout/ClassRegistry.h"
#include "platform/layout/StandardClasses.h"
#include "toolkit/core/EaseTransitions.h"
#include "toolkit/display/WidgetClasses.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/text/MaskedTextField.h"
#include "toolkit/text/TypingTextField.h"

namespace zubrix {
namespace {

constexpr std::string_view JAPANESE = "ja";
constexpr std::string_view TRADITIONAL = "tw";
constexpr std::string_view OTHERS = "en";

struct Registry {
    bool bound = false;
    ToolkitServices services;
    std::shared_ptr<const std::map<std::string, std::string, std::less<>>> uitext;
    std::string lang;
};

// The colour text field's arguments: width, height, text, font name, font size, colour, bold.
template <class Field> void addTextField(ClassRegistry& classes, std::string name) {
    classes.add(std::move(name), [](ClassRegistry::Arguments arguments) -> LayoutValue {
        constexpr double WIDTH = 100;
        constexpr double HEIGHT = 32;
        constexpr double SIZE = 24;
        // Arguments left out at the end take defaults: a list of only 200 and 40 gives a 200 by 40
        // field with empty text, the default font at size 24, colour 0 and no bold.
        return make<Field>(
            numberAt(arguments, 0, WIDTH), numberAt(arguments, 1, HEIGHT), textAt(arguments, 2, {}),
            textAt(arguments, 3, std::string(ColorTextField::DEFAULT_FONT)), numberAt(arguments, 4, SIZE),
            arguments.size() > 5 ? colorOf(arguments[5]) : 0, arguments.size() > 6 && arguments[6].boolean());
    });
}

Registry& registry() {
    auto& state = service<Registry>();
    EaseTransitions::setup();
    return state;
}

}  // namespace

void VeskGlobal::addLinkers(ClassRegistry& classes) {
    // Called only for its side effect: layouts that use these classes may name the easing curves.
    registry();
    addTextField<ColorTextField>(classes, "vesk.text.ColorTextField");
    addTextField<TypingTextField>(classes, "vesk.text.TypingTextField");
    addTextField<MaskedTextField>(classes, "vesk.text.MaskedTextField");
    WidgetClasses::add(classes);
}

bool VeskGlobal::bind(ToolkitServices services) {
    auto& state = registry();
    if (state.bound) return false;
    state.bound = true;
    state.services = std::move(services);
    trace("[VeskGlobal] running with application mode");
    return true;
}

bool VeskGlobal::isBuilderMode() {
    // Depends on bind having been called, not on what it was given: binding a set of empty slots
    // ends builder mode too.
    return !registry().bound;
}

const ToolkitServices& VeskGlobal::services() {
    return registry().services;
}

const std::shared_ptr<const std::map<std::string, std::string, std::less<>>>& VeskGlobal::uitext() {
    return registry().uitext;
}

void VeskGlobal::setUitext(std::shared_ptr<const std::map<std::string, std::string, std::less<>>> texts) {
    registry().uitext = std::move(texts);
}

std::optional<std::string> VeskGlobal::getUIText(std::string_view key) {
    const auto& texts = registry().uitext;
    if (!texts) return std::nullopt;
    const auto found = texts->find(key);
    if (found == texts->end()) return std::nullopt;
    // An entry whose text is empty comes back as an empty string, which is not the same as none.
    return found->second;
}

const std::string& VeskGlobal::lang() {
    return registry().lang;
}

void VeskGlobal::setLang(std::string lang) {
    registry().lang = std::move(lang);
}

std::string VeskGlobal::getConstLang() {
    const std::string& code = lang();
    if (code == JAPANESE) return "";
    if (code == "zh-TW" || code == "zh-HK" || code == TRADITIONAL) return std::string(TRADITIONAL);
    // Reached by "zh-CN" and also by an unset language, since codes are compared whole.
    return std::string(OTHERS);
}

std::string VeskGlobal::getRsrcDir() {
    // Japanese is handled apart because its class is empty and would give "rsrc_/".
    if (lang() == JAPANESE) return "rsrc/";
    return "rsrc_" + getConstLang() + "/";
}

}  // namespace zubrix
