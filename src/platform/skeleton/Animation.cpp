/*
 * Poses a skeleton from an animation's timelines at one moment. Each timeline drives one property
 * of one bone or slot, and its value is blended from what the skeleton holds now, not from the
 * setup pose. Repeated calls therefore layer: a later animation with an alpha below 1 mixes over
 * what earlier ones left, so the order of calls matters.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/skeleton/Skeleton.h"

namespace zubrix::skeleton {
namespace {

double toward(double from, double to, double alpha) {
    return from + (to - from) * alpha;
}

// Channel 0 is the highest of the three bytes. From 0xFF0000 to {0, 0, 255} at 0.5, both ends mix
// to 127.5 and round to 128, giving 0x800080. The clamp keeps a channel from spilling into its
// neighbour's bits.
std::uint32_t colorToward(std::uint32_t from, const std::array<double, 3>& to, double alpha) {
    std::uint32_t color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 16 - 8 * channel;
        const double mixed = toward((from >> shift) & 0xFF, to[channel], alpha);
        color |= static_cast<std::uint32_t>(std::lround(std::clamp(mixed, 0.0, 255.0))) << shift;
    }
    return color;
}

}  // namespace

void Animation::apply(Skeleton& skeleton, double time, double alpha) const {
    for (const auto& timeline : timelines) {
        const double at = timeline.localTime(time, duration);
        if (timeline.property == Timeline::Property::Show) {
            // A change of attachment cannot be mixed, so it takes effect at once.
            const auto* key = timeline.keyAt(at);
            const auto& setup = skeleton.data().slots[timeline.target].show;
            // With no key at this time the setup attachment returns; a key that holds no
            // attachment hides the slot instead.
            const auto& shown = key ? key->attachment : setup;
            skeleton.showAttachment(timeline.target,
                                    shown ? std::optional<std::string_view>(*shown) : std::nullopt);
            continue;
        }
        const auto value = timeline.valueAt(at);
        switch (timeline.property) {
            case Timeline::Property::Move: {
                auto& bone = skeleton.bones()[timeline.target];
                // Keyed moves are offsets from the setup pose. With a setup x of 10, a key of 4
                // and the bone at 10, an alpha of 0.5 gives 12.
                bone.x = toward(bone.x, bone.data->x + value[0], alpha);
                bone.y = toward(bone.y, bone.data->y + value[1], alpha);
                break;
            }
            case Timeline::Property::Rotate: {
                auto& bone = skeleton.bones()[timeline.target];
                bone.rotation = toward(bone.rotation, bone.data->rotation + value[0], alpha);
                break;
            }
            case Timeline::Property::Scale: {
                auto& bone = skeleton.bones()[timeline.target];
                // Scale keys are factors of the setup scale: 1.5 on a setup of 2 aims at 3.
                bone.scaleX = toward(bone.scaleX, bone.data->scaleX * value[0], alpha);
                bone.scaleY = toward(bone.scaleY, bone.data->scaleY * value[1], alpha);
                break;
            }
            case Timeline::Property::Alpha: {
                auto& slot = skeleton.slots()[timeline.target];
                // Unlike the bone values, slot alpha and colour keys are absolute and ignore the
                // setup.
                slot.alpha = toward(slot.alpha, value[0], alpha);
                break;
            }
            case Timeline::Property::Color: {
                auto& slot = skeleton.slots()[timeline.target];
                slot.color = colorToward(slot.color, value, alpha);
                break;
            }
            case Timeline::Property::Show: break;
        }
    }
}

}  // namespace zubrix::skeleton
