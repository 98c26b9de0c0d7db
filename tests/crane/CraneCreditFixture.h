#pragma once

#include <algorithm>
#include <string>

#include "crane/CraneGame2d.h"
#include "data/compati/CranePlayInfo.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "support/CraneGameFixture.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {

// A play of the two-prize service driven through its credits: the steps that the journeys of results and
// items share.
class CraneCreditFixture : public CraneGameFixture {
protected:
    // From the opening to a running first credit.
    void enterFirstCredit() {
        enterPlay(TWIN_SERVICE);
        waitForState(CranePlayInfo::STATE_WAIT_POS_FIX);
        tapIn("spriteContinue", "btnYes");
        waitForState(CranePlayInfo::STATE_PLAYING);
    }
    // A move, then the start, until the crane goes down.
    void descend() {
        hold("btnRight", 20);
        app->tap("btnStart");
        ASSERT_TRUE(app->waitUntil(
            [this] { return crane && crane->getCheckPhase() == CraneGame2d::PHASE_WAIT_CRANE_END; },
            "the descent"));
    }

    // The prize's object in the field, while its body is in the world.
    Ref<FieldObject> prizeObject(std::int32_t prizeId) const {
        for (const auto& object : crane->getSimulator()->getFieldObjects()) {
            const auto& body = object->getBody();
            const auto* info = body ? std::any_cast<BodyInfo>(&body->userData()) : nullptr;
            if (info && info->prizeId == prizeId && body->world()) return object;
        }
        return nullptr;
    }

    // Puts the body in the middle of the goal, where the goal's sensor takes it.
    void dropIntoGoal(const Ref<FieldObject>& object) const {
        for (const auto& region : crane->getSimulator()->getSpace()->bodies()) {
            if (!region->tags().has(CallbackType::REGION_GET)) continue;
            Point centre{0, 0};
            const auto& corners = region->polygon(0);
            for (const auto& corner : corners) centre = {centre.x + corner.x, centre.y + corner.y};
            centre = {centre.x / corners.size(), centre.y / corners.size()};
            object->getBody()->setPosition(centre);
            object->getBody()->setVelocity({0, 0});
            return;
        }
        FAIL() << "the field has no goal";
    }

    // Whether a text field on the screen says that text.
    bool shows(const std::string& text) const { return shows(*app->display().stage(), text); }
    static bool shows(DisplayObject& object, const std::string& text) {
        if (const auto* field = dynamic_cast<const ColorTextField*>(&object); field && field->text() == text)
            return object.stage() != nullptr && object.isVisible();
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
        if (!container) return false;
        return std::ranges::any_of(container->children(),
                                   [&text](const Ref<DisplayObject>& child) { return shows(*child, text); });
    }
};

}  // namespace zubrix
