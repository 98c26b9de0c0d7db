#pragma once

#include <functional>

#include "platform/display/DisplayObjectContainer.h"

namespace zubrix {

// The layer above everything else: pop-ups are children of one root, on top of its other children, in the
// order they were added. A modal pop-up stands directly on an overlay that covers the stage and takes every
// touch aimed at what lies beneath.
//
// What a caller can rely on:
// - A pop-up taken out of the root in any way (removePopUp(), removeFromParent(), dispose(), being added
//   elsewhere) stops being one at once, and its overlay goes with it.
// - A pop-up is top-level when no modal pop-up was added after it.
// - Setting another root moves the pop-ups and their overlays there, in their order.
class PopUpManager {
public:
    using OverlayFactory = std::function<Ref<DisplayObject>()>;

    // Null until set.
    static DisplayObjectContainer* root();
    static void setRoot(const Ref<DisplayObjectContainer>& root);

    // Makes the overlays of modal pop-ups added from now on; an empty factory restores the plain one, which
    // draws nothing.
    static void setOverlayFactory(OverlayFactory factory);

    // Throws std::logic_error when no root is set. Adding a pop-up again moves it to the top with its new
    // settings. A modal pop-up stands on `overlay` when one is given, else on the factory's.
    static void addPopUp(const Ref<DisplayObject>& popUp, bool modal = true, bool centred = true,
                         Ref<DisplayObject> overlay = nullptr);
    // Does nothing when `popUp` is no pop-up.
    static void removePopUp(DisplayObject* popUp, bool dispose = false);
    static void removeAllPopUps(bool dispose = false);

    static bool isPopUp(const DisplayObject* object);
    static bool isTopLevelPopUp(const DisplayObject* object);
    static bool isModal(const DisplayObject* object);
    static int popUpCount();
    // The pop-up added last, or null.
    static Ref<DisplayObject> topPopUp();

    // Centres the object on the stage of the root; does nothing when the root is on no stage.
    static void centrePopUp(DisplayObject& popUp);
};

}  // namespace zubrix
