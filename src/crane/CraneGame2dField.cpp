// What the simulation names and the scene draws: the pictures that bodies are traced from, the crane with
// its roulette, and a display for every prize and obstacle that follows its body.
#include <cmath>

#include "crane/CraneGame2d.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/TextureCollector.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/LayoutResult.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Bitmap.h"
#include "platform/skeleton/Attachment.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

// Multiplied by the object's own scale: an object of scale 2 shows its skeleton at 0.7.
constexpr double PRIZE_SPINE_SCALE = 0.35;
// The burst sits on a light: the roulette's bone turns the slot's x and y, and lifts it by the core.
constexpr double BURST_RISE = 55 + 28;
// The same attachment name serves each light; the slot name tells them apart.
constexpr const char* LIGHT_ATTACHMENT = "images/crane_roulette_light";

// Pairs an arm's texture with the name its image gets in the display tree.
struct ArmPicture {
    const char* texture;
    const char* name;
};
// Left comes first, then right. updateCraneView matches images to bodies by index, so this order
// must agree with the array of bodies there.
constexpr ArmPicture ARM_PICTURES[] = {{"crane0@crane_L", CraneGame2d::LEFT_ARM_NAME},
                                       {"crane0@crane_R", CraneGame2d::RIGHT_ARM_NAME}};

// The pivot is aligned so that a body's position and rotation can be applied without an offset.
// The texture must not be null; callers test it first.
Ref<Image> centredImage(const Ref<Texture>& texture) {
    auto image = make<Image>(texture);
    image->alignPivot();
    image->setTouchable(false);
    return image;
}

}  // namespace

// The size is readjusted after the texture is set, so the image takes the new picture's dimensions
// instead of keeping those of the old one. Pivot and position come from the slope's definition.
void CraneGame2d::placeSlope(Image& image, const SlopeImageDef& slope, const Ref<Texture>& picture) {
    image.setTexture(picture);
    image.readjustSize();
    image.setPivotX(slope.pivotX);
    image.setPivotY(slope.pivotY);
    image.setPosition(slope.x, slope.y);
}

// Leaves the layout's picture as it is when the image, the definition, the atlas or the texture is
// absent. The texture name is the slope's image name with "@back0" added.
void CraneGame2d::showSlope() const {
    const auto image = as<Image>(DisplayUtil::find(*gameSprite, "imgSlope"));
    if (!image || !craneGameDef->slopeDef || !slopeAtlas) return;
    const auto& slope = *craneGameDef->slopeDef;
    if (const auto picture = slopeAtlas->texture(slope.imageName + "@back0"))
        placeSlope(*image, slope, picture);
}

// Finds the alpha values of a named picture. The part of the name that getAtlasName returns
// selects an atlas together with its alpha plane. An unknown atlas, one not yet loaded, an empty
// plane or an unknown texture gives nullopt, so callers must handle a picture that is not there.
std::optional<physics::AlphaView> CraneGame2d::picture(const std::string& name) const {
    const auto atlasName = TextureCollector::getAtlasName(name);
    const Ref<TextureAtlas>* atlas = nullptr;
    const physics::AlphaPlane* alpha = nullptr;
    if (atlasName == "crane0") {
        atlas = &craneAtlas;
        alpha = &craneAlpha;
    } else if (atlasName == "object0") {
        atlas = &objTexAtlas;
        alpha = &objAlpha;
    } else if (craneGameDef->slopeDef && atlasName == craneGameDef->slopeDef->imageName) {
        atlas = &slopeAtlas;
        alpha = &slopeAlpha;
    }
    // The two pointers are set in pairs, so once atlas is known to be set, alpha can be
    // dereferenced. The order of these tests matters.
    if (!atlas || !*atlas || alpha->isEmpty()) return std::nullopt;
    const auto texture = (*atlas)->texture(name);
    if (!texture) return std::nullopt;
    // The region is in pixels of the whole atlas, the same grid as the alpha plane. A region at
    // 64, 32 of size 100 by 50 yields just that rectangle of the plane.
    const auto& region = texture->pixelRegion();
    return alpha->view().region(static_cast<int>(region.x), static_cast<int>(region.y),
                                static_cast<int>(region.width), static_cast<int>(region.height));
}

// A null prize or a failed load still calls ready, so whoever waits for the pictures is not held
// up by one that is missing. addBodyView copes with the gap by choosing another picture.
void CraneGame2d::loadPrizePicture(const ServicePrize* prize, std::int32_t, std::function<void()> ready) {
    if (!prize) {
        ready();
        return;
    }
    // Copied now because the callback runs after the load, when the raw prize pointer may no
    // longer be valid.
    const auto id = prize->id;
    TextureCollector::loadTexture(ZubrixUtil::getPrizeImageFileName(*prize), true,
                                  whileAlive([this, id, ready](Ref<Texture> texture) {
                                      if (texture) prizeTextures[id] = std::move(texture);
                                      ready();
                                  }));
}

// --- Objects ---

void CraneGame2d::addBodyView(const Ref<physics::Body>& body) {
    // A body without info, or whose field object is already gone, gets no view. The weak pointer
    // is locked so the object lives through this method.
    const auto* info = infoOf(*body);
    if (!info) return;
    const auto object = info->fieldObject.lock();
    if (!object) return;
    const double scale = object->scale();
    auto view = make<Sprite>();
    view->setTouchable(false);
    const auto objectTexture = [this](const std::string& name) {
        return objTexAtlas ? objTexAtlas->texture(name) : nullptr;
    };
    if (object->kind() == FieldObject::Kind::Obstacle) {
        // The obstacle with an item is fitted by width alone, which keeps the oval's proportions,
        // and follows the object's scale. Other obstacles use the fixed OBSTACLE_SCALE. If a
        // texture is missing, the empty view is still added and tracked.
        if (object->obstacleId() == FieldObject::OBSTACLE_WITH_ITEM) {
            if (const auto texture = objectTexture(FieldObject::OVAL_PICTURE)) {
                auto image = centredImage(texture);
                image->setScale(FieldObject::PRIZE_IMAGE_W / texture->width() * scale);
                view->addChild(image);
            }
        } else if (const auto texture = objectTexture("object0@ob_" + std::to_string(object->obstacleId()))) {
            auto image = centredImage(texture);
            image->setScale(FieldObject::OBSTACLE_SCALE);
            view->addChild(image);
        }
        bodySprite->addChild(view);
    } else {
        // A loaded prize picture wins. Without one, ordinary play falls back to the oval picture,
        // while practice uses a toy for shapes other than the oval. The texture may remain null,
        // so it is tested again before use.
        const auto found = info->prizeId ? prizeTextures.find(*info->prizeId) : prizeTextures.end();
        Ref<Texture> texture;
        if (found != prizeTextures.end())
            texture = found->second;
        else if (!isPracticeMode())
            texture = objectTexture(FieldObject::OVAL_PICTURE);
        // A practice capsule is its skeleton alone; another practice prize shows a toy.
        else if (object->shape() != FieldObject::PRIZE_SHAPE_OVAL)
            texture = objectTexture(object->practiceToyPicture());
        if (object->shape() == FieldObject::PRIZE_SHAPE_OVAL) {
            auto capsule = make<SpineModel>();
            capsule->setScale(PRIZE_SPINE_SCALE * scale);
            const auto animation = object->getPrizeAnimeName(isPracticeMode());
            // The skeleton is shown and animated only once loaded. It is added to the view
            // straight away, before the picture, so the picture is drawn over it.
            capsule->load("crane_game-prize_spine", false, whileAlive([capsule, animation] {
                              capsule->show();
                              capsule->changeAnimation(animation, true);
                          }));
            view->addChild(capsule);
            if (texture) {
                auto image = centredImage(texture);
                // The picture must fit a square of 70 percent of the prize width, so the smaller
                // ratio is taken. If fit were 70, a 200 by 100 texture would give 0.35 and 0.7;
                // 0.35 is used and the picture becomes 70 by 35.
                const double fit = FieldObject::PRIZE_IMAGE_W * 0.7 * scale;
                image->setScale(std::min(fit / texture->width(), fit / texture->height()));
                view->addChild(image);
            }
            prizeSpineSprite->addChild(view);
        } else {
            if (texture) {
                auto image = centredImage(texture);
                // The axes are scaled separately, so the picture fills the prize's full width and
                // height even if that changes its proportions. The capsule's picture above keeps
                // them.
                image->setScaleX(FieldObject::PRIZE_IMAGE_W * scale / texture->width());
                image->setScaleY(FieldObject::PRIZE_IMAGE_H * scale / texture->height());
                view->addChild(image);
            }
            gamePrizeImageSprite->addChild(view);
        }
    }
    // The body's address is the key by which updateBodyView and bodyView find the entry. The
    // update that follows places the view at once, so it does not wait at the origin for the next
    // one.
    bodyViews[body.get()] = {body, view};
    updateBodyView(body);
}

// Copies the body's position and rotation to its view, or removes the view once the object is
// gone. Removal erases from bodyViews, so a loop over that map must not go on using an iterator to
// this entry.
void CraneGame2d::updateBodyView(const Ref<physics::Body>& body) {
    const auto found = bodyViews.find(body.get());
    if (found == bodyViews.end()) return;
    const auto& view = found->second.view;
    // An object that has left the world leaves the field with it.
    const auto* info = infoOf(*body);
    const auto object = info ? info->fieldObject.lock() : nullptr;
    if (!object || object->isDisposed() || !object->getBody()) {
        // Disposed before the erase because view refers into the map entry. Nothing may touch it
        // afterwards, hence the immediate return.
        view->dispose();
        bodyViews.erase(found);
        return;
    }
    const auto position = body->position();
    view->setPosition(position.x, position.y);
    view->setRotation(body->rotation());
}

// The pointer is borrowed from the map's entry and is null for a body that has no view. Do not
// keep it past an update, which may drop the entry.
DisplayObject* CraneGame2d::bodyView(const physics::Body& body) const {
    const auto found = bodyViews.find(&body);
    return found == bodyViews.end() ? nullptr : found->second.view.get();
}

// --- The crane ---

void CraneGame2d::buildCraneView() {
    // Needs a simulator that already has its crane; without one nothing is built, and
    // updateCraneView returns early because craneView stays null.
    const auto& crane = simulator->getCraneObject();
    if (!crane) return;
    craneView = make<Sprite>();
    craneView->setTouchable(false);
    for (const auto& arm : ARM_PICTURES) {
        const auto texture = craneAtlas ? craneAtlas->texture(arm.texture) : nullptr;
        auto image = texture ? centredImage(texture) : nullptr;
        if (image) {
            image->setName(arm.name);
            image->setScale(crane->getCraneScale());
            craneView->addChild(image);
        }
        // A null image is pushed as well, so index 0 remains the left arm and index 1 the right
        // even when a texture is missing.
        armViews.push_back(image);
    }
    // The crane's core comes from a layout delivered through a callback, so craneRoot and both
    // models may still be null after this method returns. The other crane methods test them for
    // that reason. The arms were added earlier, so the core is drawn over them.
    Engine::setupLayout("CraneObject", whileAlive([this, crane](const LayoutResult& layout) {
                            craneRoot = layout.object;
                            if (!craneRoot) return;
                            craneRoot->setScale(crane->getCraneScale());
                            craneView->addChild(craneRoot);
                            const auto container = as<DisplayObjectContainer>(craneRoot);
                            spineCrane = as<SpineModel>(DisplayUtil::find(*container, "spineCrane"));
                            spineRoulette = as<SpineModel>(DisplayUtil::find(*container, "spineRoulette"));
                            // Each model is optional: one that the layout lacks is skipped, and
                            // the animation methods below handle its absence.
                            for (const auto& model : {spineCrane, spineRoulette}) {
                                if (!model) continue;
                                model->load(model->resourceName(), true,
                                            whileAlive([model] { model->show(); }));
                            }
                            if (spineCrane) spineCrane->changeAnimation("idling_loop");
                        }));
    bodySprite->addChild(craneView);
    updateCraneView();
}

// Moves the pictures to where the simulation has put the bodies. The arms take position and
// rotation, the core only position, so craneRoot does not turn with its body. Parts without a body
// or picture are passed over.
void CraneGame2d::updateCraneView() {
    const auto& crane = simulator->getCraneObject();
    if (!crane || !craneView) return;
    const std::array<Ref<physics::Body>, 2> arms{crane->getBodyCraneL(), crane->getBodyCraneR()};
    for (std::size_t i = 0; i < arms.size() && i < armViews.size(); ++i) {
        if (!arms[i] || !armViews[i]) continue;
        const auto position = arms[i]->position();
        armViews[i]->setPosition(position.x, position.y);
        armViews[i]->setRotation(arms[i]->rotation());
    }
    if (craneRoot && crane->getBodyCraneC()) {
        const auto core = crane->getBodyCraneC()->position();
        craneRoot->setPosition(core.x, core.y);
    }
}

// Plays the animation once and reports its end. An empty completed is passed on as an empty
// Callback and not wrapped, so that no empty function gets called at the end.
void CraneGame2d::playCraneAnimation(const std::string& name, std::function<void()> completed) {
    if (spineCrane && spineCrane->isLoaded())
        spineCrane->changeAnimation(name, false, completed ? whileAlive(completed) : Callback());
    else if (completed)
        // Without the model the crane's logic must not wait for an end that never comes.
        Engine::juggler().delayCall(*this, 0, completed);
}

// Keeps the same promise as playCraneAnimation: without a loaded model, completed is still called
// through the juggler, so the roulette's sequence can go on.
void CraneGame2d::playRouletteAnimation(const std::string& name, std::function<void()> completed) {
    if (spineRoulette && spineRoulette->isLoaded())
        spineRoulette->changeAnimation(name, false, completed ? whileAlive(completed) : Callback());
    else if (completed)
        Engine::juggler().delayCall(*this, 0, completed);
}

void CraneGame2d::setRouletteVisible(bool visible) {
    if (spineRoulette) spineRoulette->setVisible(visible);
}

void CraneGame2d::setRoulettePicture(const std::string& slot, const std::string& attachment,
                                     const std::string& pictureName) {
    // Before the model and the atlas are there, or for an unknown picture name, the slot keeps
    // what it shows.
    if (!spineRoulette || !rouletteAtlas) return;
    if (const auto texture = rouletteAtlas->texture(pictureName))
        spineRoulette->changeTexture(texture, slot, attachment);
}

void CraneGame2d::showRouletteBurst(int slot) {
    if (!spineRoulette || !craneRoot) return;
    // Slot 3 looks up "light03". A number with no such light yields null and no burst appears.
    const auto* light = spineRoulette->getAttachment("light0" + std::to_string(slot), LIGHT_ATTACHMENT);
    if (!light) return;
    // The axes are swapped for the turned bone and the rise is 83. A light at x 100, y 20 puts the
    // burst at x 20, y 17.
    const Point at{light->y, light->x - BURST_RISE};
    Engine::setupLayout(
        "PopupRoulleteEffect", whileAlive([this, at](const LayoutResult& layout) {
            const auto root = layout.object;
            const auto container = as<DisplayObjectContainer>(root);
            const auto model =
                container ? as<SpineModel>(DisplayUtil::find(*container, "spinePopup")) : nullptr;
            // Checked again because the layout arrives in a callback. A root that cannot be used
            // is disposed here, since it has no parent yet that would clean it up.
            if (!root || !model || !craneView) {
                if (root) root->dispose();
                return;
            }
            root->setPosition(at.x, at.y);
            // As a child of craneRoot the burst moves along with the crane, and its position is
            // relative to the core.
            if (const auto parent = as<DisplayObjectContainer>(craneRoot)) parent->addChild(root);
            model->load(model->resourceName(), false, whileAlive([model, root] {
                            model->show();
                            // The root is disposed when the animation reports its end, and
                            // likewise if the model fails to load, so no burst is left hanging on
                            // the crane.
                            model->changeAnimation("animation", true, [root] { root->dispose(); });
                        }),
                        [root](const std::string&) { root->dispose(); });
        }));
}

}  // namespace zubrix
