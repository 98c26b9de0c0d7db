/*
 * Reads JSON from the package folder and walks layout trees to gather the names of their elements.
 */
#include "PackagedFiles.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {

Json packaged(const std::string& path) {
    return Json::parse(Files::readText(Folders::package() + "/" + path));
}

void collectNames(const Json& element, std::set<std::string>& names) {
    // An element without params or a name adds nothing, but its children are still visited.
    if (const auto params = element.find("params"); params != element.end() && params->contains("name"))
        names.insert((*params)["name"].get<std::string>());
    for (const auto& child : element.value("children", Json::array())) collectNames(child, names);
}

}  // namespace zubrix
