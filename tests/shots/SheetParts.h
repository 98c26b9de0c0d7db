#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;
class Texture;

// What the sheets of pictures share.

// Wording in the order of Shots::LANGUAGES.
struct Words {
    std::string ja, en, tw;
    const std::string& in(std::size_t language) const { return language == 0 ? ja : language == 1 ? en : tw; }
};

// The setting files of the served tree, in the order of Shots::LANGUAGES.
constexpr const char* SETTING_FILES[] = {"0.dat", "0.en.dat", "0.tw.dat"};

// The object itself or its first descendant of that name, depth first; null when there is none.
Ref<DisplayObject> findNamed(const Ref<DisplayObject>& from, std::string_view name);
// Texts that a layout names by key show their wording, as the game's text lookup gives it.
void localize(const Ref<DisplayObject>& object);
// A packaged picture, by its path below the package folder.
Ref<Texture> picture(const std::string& path);
// The side bars of a window wider than the design area, as the game lays them beside a scene: the packaged
// bar picture's strips left and right of the design area at (sceneX, 0).
void addSideBars(DisplayObjectContainer& onto, double sceneX);

}  // namespace zubrix
