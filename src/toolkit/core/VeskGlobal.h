#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/ToolkitServices.h"

namespace zubrix {

class ClassRegistry;

// The toolkit's registry: how widgets reach the app's services, the device language and its resource
// folder, and the server's UI texts. Static members only; the state lives in a service.
//
// The first use of any member registers the toolkit's easing curves, so that they exist before a tween or
// layout names them.
class VeskGlobal {
public:
    VeskGlobal() = delete;

    // Registers the toolkit's classes that layouts create by their qualified names
    // ("vesk.text.ColorTextField" and the like), with the properties that their tables cannot carry.
    static void addLinkers(ClassRegistry& classes);

    // Fills the slots. Binding happens once a run: a later call changes nothing and returns false.
    static bool bind(ToolkitServices services);
    // True until the app has bound its services (the toolkit then runs without an app, as in a builder).
    static bool isBuilderMode();
    // The slots; all empty before bind().
    static const ToolkitServices& services();

    // The server's UI texts; null when no setting file has installed them yet.
    static const std::shared_ptr<const std::map<std::string, std::string, std::less<>>>& uitext();
    static void setUitext(std::shared_ptr<const std::map<std::string, std::string, std::less<>>> texts);
    // The entry for the key, used unchanged; none without a dictionary or entry.
    static std::optional<std::string> getUIText(std::string_view key);

    // The device language code ("ja", "en", "zh-TW" ...); empty when unset.
    static const std::string& lang();
    static void setLang(std::string lang);
    // The language class: "" for Japanese, "tw" for Traditional Chinese, "en" for everything else
    // (Simplified Chinese included).
    static std::string getConstLang();
    // The packaged resource folder of the language: "rsrc/", "rsrc_tw/" or "rsrc_en/".
    static std::string getRsrcDir();
};

}  // namespace zubrix
