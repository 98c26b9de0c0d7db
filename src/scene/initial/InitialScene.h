#pragma once

#include <functional>
#include <string>

#include "engine/IScene.h"
#include "platform/display/Sprite.h"

namespace zubrix {

// The boot scene. It is never shown and never reports progress, so the loading pop-up stays up while it
// installs the setting file, opens the local stores, loads the local data (erasing stored data that does
// not load), deletes the cache's old image folder and switches to the scene that follows it.
//
// What a caller can count on: a store that cannot be opened, or broken local data that cannot be erased,
// ends the boot with a message on screen and no switch; a store whose file is damaged has been set aside,
// which a message box says, and the boot goes on once the player takes the fresh start; a folder that
// cannot be deleted is traced and the boot goes on.
class InitialScene : public Sprite, public IScene {
public:
    // The cache folder of prize images from before the prize cache had its own place.
    static constexpr const char* OLD_IMAGE_FOLDER = "l";
    static constexpr double STORAGE_STEP_DELAY = 0.001;
    static constexpr const char* DAMAGED_KEPT_KEY = "storage.damaged.kept";
    static constexpr const char* DAMAGED_NEW_PLAYER_KEY = "storage.damaged.new";
    static constexpr const char* FRESH_START_KEY = "storage.damaged.start";

    // Makes the scene that the boot switches to; the title's. Until one is given the boot ends after its
    // last step without a switch.
    using NextScene = std::function<Ref<DisplayObject>()>;
    static void setNextScene(NextScene factory);
    // Empty until one is given; the connector's way back to the title uses it too.
    static const NextScene& nextScene();

    // Makes the boot scene and holds it until its steps end, since nothing else does while it is unseen.
    static Ref<InitialScene> start();

    // Never reports: the first real scene takes over the loading pop-up.
    void setupProgress(Progress onProgress) override;

    // Every step has run, the switch included.
    bool isBooted() const { return booted; }

protected:
    void init() override;

private:
    void openStorage();
    void loadLocalData();
    void offerFreshStart();
    void deleteOldImageFolder();
    void finish();
    void showStorageFailure(const std::string& reason);

    bool booted = false;
};

}  // namespace zubrix
