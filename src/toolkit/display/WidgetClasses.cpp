/*
 * Fills a class registry so that a layout can build these widgets by name. Classes whose
 * constructor needs a texture get a factory that checks its arguments first, and the others are
 * registered by type alone. After that come property setters that turn a layout value into the
 * type the widget expects, and a special way of adding children to the effect player.
 */
#include "toolkit/display/WidgetClasses.h"

#include <optional>
#include <stdexcept>

#include "platform/display/Texture.h"
#include "platform/layout/ClassRegistry.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/GeneralGauge.h"
#include "toolkit/display/GeneralGaugeZ2D.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/SpineEffect.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/display/SpineSkit.h"
#include "toolkit/dnd/DragSourceComponent.h"
#include "toolkit/dnd/DropTargetComponent.h"

namespace zubrix {

namespace {

using Arguments = ClassRegistry::Arguments;

// Only the first argument is looked at. An empty list and a value that holds no texture end the
// same way, in an exception whose text starts with the given words, such as "a gauge takes a
// texture".
Ref<Texture> textureAt(Arguments arguments, const char* what) {
    const auto texture = arguments.empty() ? nullptr : arguments[0].object<Texture>();
    if (!texture) throw std::invalid_argument(std::string(what) + " takes a texture");
    return texture;
}

// A null layout value becomes an empty optional, so a layout can pass "no grid" to the setter
// instead of failing on the rectangle conversion.
std::optional<Rectangle> gridOf(const LayoutValue& value) {
    if (value.isNull()) return std::nullopt;
    return value.rectangle();
}

// Serves any gauge type that can be made from a texture and a number, which keeps the argument
// rules of both gauges the same.
template <class Gauge> void addGauge(ClassRegistry& classes, std::string name) {
    classes.add(std::move(name), [](Arguments arguments) -> LayoutValue {
        // The second argument is optional: with the texture alone the gauge is made with 1.
        const double percent = arguments.size() > 1 ? arguments[1].number() : 1;
        return make<Gauge>(textureAt(arguments, "a gauge"), percent);
    });
}

}  // namespace

void WidgetClasses::add(ClassRegistry& classes) {
    classes.add("vesk.display.ImageButton", [](Arguments arguments) -> LayoutValue {
        return make<ImageButton>(textureAt(arguments, "an image button"),
                                 arguments.size() > 1 ? arguments[1].text() : std::string());
    });
    classes.add("vesk.display.ContainerButton", [](Arguments arguments) -> LayoutValue {
        return make<ContainerButton>(textureAt(arguments, "a container button"));
    });
    addGauge<GeneralGauge>(classes, "vesk.display.GeneralGauge");
    addGauge<GeneralGaugeZ2D>(classes, "vesk.display.GeneralGaugeZ2D");
    classes.add<SpineModel>("vesk.display.SpineModel");
    classes.add<SpineEffect>("vesk.display.SpineEffect");
    classes.add<SpineSkit>("vesk.display.SpineSkit");
    classes.add<Particle>("vesk.display.Particle");
    classes.add<EffectPlayer>("vesk.display.EffectPlayer");
    classes.add<DragSourceComponent>("vesk.dnd.DragSourceComponent");
    classes.add<DropTargetComponent>("vesk.dnd.DropTargetComponent");

    classes.property<ImageButton>("scale9Grid", [](ImageButton& button, const LayoutValue& value) {
        button.setScale9Grid(gridOf(value));
    });
    classes.property<ContainerButton>("scale9Grid", [](ContainerButton& button, const LayoutValue& value) {
        button.setScale9Grid(gridOf(value));
    });
    classes.property<GeneralGaugeZ2D>("scale9Grid", [](GeneralGaugeZ2D& gauge, const LayoutValue& value) {
        gauge.setScale9Grid(gridOf(value));
    });
    // Registered on the base class, which drag sources share. The value may be null, and then no
    // custom skin is held and the sign falls back to the quad.
    classes.property<DragDropComponent>(
        "dragEnteredSkin", [](DragDropComponent& component, const LayoutValue& value) {
            component.setDragEnteredSkin(value.nullable<DisplayObject>("a display object"));
        });
    // A player whose entries the layout hook describes takes each child as an entry as it is added.
    classes.childAdder<EffectPlayer>([](EffectPlayer& player, const Ref<DisplayObject>& child) {
        // The child joins the player first, so it is already in place when its entry is made.
        // Outside a layout it stays a plain child.
        player.addChild(child);
        if (player.inLayout()) player.addEntryFor(child);
    });
}

}  // namespace zubrix
