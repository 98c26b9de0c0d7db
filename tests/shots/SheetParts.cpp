/*
 * Helpers that find, translate and add parts of a display tree, working directly on the objects
 * they are given.
 */
#include "SheetParts.h"

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Folders.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {

// Searches depth first, the object itself before its children, so the first match in child order
// wins among equal names. The start must not be null; the result is null when nothing matches.
Ref<DisplayObject> findNamed(const Ref<DisplayObject>& from, std::string_view name) {
    if (from->name() == name) return from;
    if (const auto container = as<DisplayObjectContainer>(from)) {
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto found = findNamed(container->childAt(i), name)) return found;
    }
    return nullptr;
}

void localize(const Ref<DisplayObject>& object) {
    // Only a text that starts with "%" is looked up, so other texts stay as they are.
    if (const auto field = as<ColorTextField>(object); field && field->text().starts_with("%"))
        field->setText(GameSetting::getUIText(field->text()));
    if (const auto container = as<DisplayObjectContainer>(object)) {
        for (int i = 0; i < container->numChildren(); ++i) localize(container->childAt(i));
    }
}

Ref<Texture> picture(const std::string& path) {
    return Texture::fromBitmap(Bitmap::load(Folders::package() + "/" + path));
}

void addSideBars(DisplayObjectContainer& onto, double sceneX) {
    const auto bar = picture(Engine::SIDE_BAR_PATH);
    const double width = bar->width(), strip = (width - Engine::SCENE_WIDTH) / 2;
    // A picture no wider than the scene has nothing to show beside it.
    if (strip <= 0) return;
    for (const double left : {0.0, width - strip}) {
        const auto part = make<Image>(Texture::region(bar, {left, 0, strip, bar->height()}));
        // With a bar 100 wider than the scene, each strip is 50 wide: the left one starts at
        // sceneX - 50, the right one where the scene ends.
        part->setPosition(sceneX - (width - Engine::SCENE_WIDTH) / 2 + left, 0);
        part->setTouchable(false);
        onto.addChild(part);
    }
}

}  // namespace zubrix
