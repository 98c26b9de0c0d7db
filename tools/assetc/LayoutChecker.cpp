/*
 * Checks that what a layout names exists in the catalog, and that layouts do not inline each other
 * in a circle. check walks one layout's elements recursively, throws at the first bad reference
 * and records which layouts it inlines. finish then follows those records across layouts, so it
 * belongs after the last check.
 */
#include "assetc/LayoutChecker.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Catalog.h"
#include "assetc/LayoutClasses.h"
#include "assetc/TextTable.h"

namespace zubrix::assetc {
namespace {

using Json = nlohmann::json;

// Gives null for a missing key and also for a value that is no object, so callers can probe any
// value. The pointer leads into the given object and lives no longer than it.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A missing value and one that is not a string both read as empty, which callers treat as not
// given.
std::string text(const Json* value) {
    return value && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace

void LayoutChecker::check(const std::string& file, const std::string& name, const Json& packaged) {
    const auto* root = member(packaged, "layout");
    if (!root || !root->is_object()) throw AssetError(file, "has no \"layout\" element");
    std::vector<std::string> inlined;
    try {
        element(file, *root, inlined);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(file, std::string("a value is of the wrong kind: ") + error.what());
    }
    // Recorded only once the whole walk has passed; checking the same name again replaces the
    // entry.
    inlining[name] = {file, std::move(inlined)};
}

void LayoutChecker::element(const std::string& file, const Json& node,
                            std::vector<std::string>& inlined) const {
    const auto cls = text(member(node, "cls"));
    if (cls.empty()) throw AssetError(file, "an element has no \"cls\"");
    const auto* params = member(node, "params");
    const auto* customParams = member(node, "customParams");

    // A texture named in the parameters takes precedence over one on the element itself.
    const Json* holder = params && member(*params, "textureName") ? params : &node;
    const auto textureName = text(member(*holder, "textureName"));
    if (!textureName.empty()) texture(file, textureName);

    if (cls == SPINE_CLASS && params) {
        const auto skeleton = text(member(*params, "resourceName"));
        const auto found = catalog.skeletons.find(skeleton);
        if (!skeleton.empty() && found == catalog.skeletons.end())
            throw AssetError(file, "names the missing skeleton \"" + skeleton + "\"");
        const auto state = text(member(*params, "state"));
        // The animation is looked up only in a skeleton the catalog has; leaving it out is
        // accepted.
        if (!state.empty() && found != catalog.skeletons.end() && !found->second.count(state))
            throw AssetError(
                file, "names the animation \"" + state + "\", which skeleton \"" + skeleton + "\" lacks");
    }
    if (params && params->is_object()) {
        for (const char* key : {"text", "label"}) {
            const auto value = text(member(*params, key));
            // A lone "%" counts as plain text, while "%title" must be a known key. Without a text
            // table, every such key is refused.
            if (value.size() > 1 && value[0] == '%' && !(catalog.texts && catalog.texts->contains(value)))
                throw AssetError(file, "names the missing text key \"" + value + "\"");
        }
        for (const auto& [key, value] : params->items())
            if (member(value, "cls")) element(file, value, inlined);
    }
    if (const auto source = text(member(customParams ? *customParams : Json(), "source")); !source.empty()) {
        if (!catalog.layouts.count(source))
            throw AssetError(file, "inlines the missing layout \"" + source + "\"");
        inlined.push_back(source);
    }
    // Arguments without a "cls" are plain values and are passed over.
    if (const auto* arguments = member(node, "constructorParams"); arguments && arguments->is_array())
        for (const auto& argument : *arguments)
            if (member(argument, "cls")) element(file, argument, inlined);
    if (const auto* children = member(node, "children"); children && children->is_array()) {
        for (const auto& child : *children) {
            const auto* custom = member(child, "customParams");
            const auto* forEditor = custom ? member(*custom, "forEditor") : nullptr;
            // Only a literal true skips the child, and its whole subtree with it, so references in
            // there go unchecked.
            if (!(forEditor && *forEditor == true)) element(file, child, inlined);
        }
    }
}

// Names in path form are sought among the files, others among the textures.
void LayoutChecker::texture(const std::string& file, const std::string& name) const {
    const bool known =
        Catalog::isPath(name) ? catalog.files.count(name) != 0 : catalog.textures.count(name) != 0;
    if (!known) throw AssetError(file, "names the missing texture \"" + name + "\"");
}

// Walks depth first. ACTIVE marks the layouts on the current path and DONE those fully explored,
// so a shared layout is walked once and meeting an ACTIVE one means a cycle.
void LayoutChecker::finish() const {
    enum class Mark { ACTIVE, DONE };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    const std::function<void(const std::string&)> visit = [&](const std::string& name) {
        const auto found = inlining.find(name);
        // A layout that was never recorded ends the walk here, as its own inlining is unknown.
        if (found == inlining.end()) return;
        if (auto mark = marks.find(name); mark != marks.end()) {
            if (mark->second == Mark::DONE) return;
            std::string chain;
            // The chain starts where the name first stands on the path: if a inlines b, b inlines
            // c and c inlines b, it reads "b > c > b", without a.
            for (auto at = std::find(path.begin(), path.end(), name); at != path.end(); ++at)
                chain += *at + " > ";
            throw AssetError(found->second.file, "layouts inline each other in a cycle: " + chain + name);
        }
        marks[name] = Mark::ACTIVE;
        path.push_back(name);
        for (const auto& source : found->second.sources) visit(source);
        path.pop_back();
        marks[name] = Mark::DONE;
    };
    // Every layout serves as a starting point, since a cycle need not be reachable from the first.
    for (const auto& [name, entry] : inlining) visit(name);
}

}  // namespace zubrix::assetc
