/*
 * Builds the physics bodies of one prize or obstacle and puts them in the world. A prize first
 * records its look and asks the scene for a picture, and its body is made in the callback; an
 * obstacle is built within the set-up call. Both paths end in finish, which needs a body that has
 * shapes and already carries a BodyInfo. The body pointer doubles as the built flag: once it is
 * set, further set-ups build nothing.
 */
#include "phys/FieldObject.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "data/compati/record/ServicePrize.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneSimulatorListener.h"
#include "phys/TracedBodies.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"

namespace zubrix {

namespace {

constexpr physics::Material OBJECT_MATERIAL{0, 1.4, 0.25, 1};

// NaN already fails the comparison with zero; isfinite is there for infinity, which would pass it.
bool isUsableScale(double scale) {
    return std::isfinite(scale) && scale > 0;
}

}  // namespace

// A null filter is replaced by a fresh one, so the build code can dereference the member without a
// test.
FieldObject::FieldObject(CraneSimulatorListener& scene, Ref<physics::World> world, Kind kind,
                         std::int32_t prizeType, Ref<physics::Filter> filter)
    : scene(&scene),
      world(std::move(world)),
      kind_(kind),
      prizeType_(prizeType),
      filter(filter ? std::move(filter) : std::make_shared<physics::Filter>()) {}

FieldObject::~FieldObject() = default;

// Only oval prizes get a suffix, and its number starts at 2: colour 0 gives "prize_loop2", colour
// 1 in practice gives "prize_loop3_tutorial". The others return early, so they have no tutorial
// variant.
std::string FieldObject::getPrizeAnimeName(bool practice) const {
    std::string name = "prize_loop";
    if (kind_ != Kind::Prize || shape_ != PRIZE_SHAPE_OVAL) return name;
    name += std::to_string(colorType_ + 2);
    if (practice) name += "_tutorial";
    return name;
}

std::string FieldObject::getImageTutorial() const {
    if (kind_ != Kind::Prize) return OVAL_PICTURE;
    // In the order of the colour types: yellow, red, blue, green; an unknown type is yellow.
    static constexpr const char* COLOURS[] = {"bg_yellow", "bg_red", "bg_blue", "bg_green"};
    // The size is cast to signed so that a negative colour compares as negative. Both -1 and 4
    // fall back to index 0.
    const bool known = colorType_ >= 0 && colorType_ < static_cast<std::int32_t>(std::size(COLOURS));
    return std::string("object0@") + COLOURS[known ? colorType_ : 0];
}

std::string FieldObject::practiceToyPicture() const {
    static constexpr const char* TOYS[] = {"prize_duck", "prize_frog", "prize_penguin", "prize_dino"};
    if (kind_ != Kind::Prize) return {};
    // Colours above 3 wrap here instead of falling back: 5 gives index 1, the frog. Negative ones
    // become 0, as the remainder of a negative number could be a negative index.
    const auto colour = static_cast<std::size_t>(colorType_ < 0 ? 0 : colorType_ % 4);
    return std::string("object0@") + TOYS[colour];
}

// The look is stored before the request, so the getters answer while the picture is still loading.
void FieldObject::setupPrize(const Placement& placement, Ref<ServicePrize> prize, std::int32_t shape,
                             std::int32_t colorType) {
    colorType_ = colorType;
    shape_ = shape;
    scale_ = placement.scale;
    if (!scene) return;
    // The callback holds its own copies of the placement and the prize reference, because it may
    // run after this call has returned.
    scene->loadPrizePicture(prize.get(), prizeType_, whileAlive([this, placement, prize, shape] {
                                buildPrize(placement, prize, shape);
                            }));
}

void FieldObject::buildPrize(const Placement& placement, const Ref<ServicePrize>& prize, std::int32_t shape) {
    // Checked on arrival and not at the request, since the world can be disposed in between. The
    // test of body makes a second callback harmless.
    if (!scene || !world || world->isDisposed() || body || !isUsableScale(placement.scale)) return;
    if (shape == PRIZE_SHAPE_OVAL) {
        const auto picture = scene->picture(OVAL_PICTURE);
        if (!picture || picture->width() <= 0) return;
        body = TracedBodies::create(OVAL_PICTURE, *picture);
        // Brings the picture to the prize width, then applies the placement: a picture 120 wide at
        // scale 1.5 gets 60 / 120 * 1.5 = 0.75 and ends 90 wide.
        const double factor = PRIZE_IMAGE_W / picture->width() * placement.scale;
        body->scaleShapes(factor, factor);
    } else {
        body = make<physics::Body>(physics::BodyType::Dynamic);
        // The rectangle runs from (-30, -40) to (30, 40), which centres it on the body's origin as
        // the traced outlines are.
        body->addPolygon(physics::rectanglePolygon(
            {-PRIZE_IMAGE_W / 2, -PRIZE_IMAGE_H / 2, PRIZE_IMAGE_W, PRIZE_IMAGE_H}));
        body->scaleShapes(placement.scale, placement.scale);
    }
    // Dropping the empty body keeps getBody null and leaves a later set-up free to try again.
    if (body->shapeCount() == 0) {
        body = nullptr;
        return;
    }
    // Must be set before finish, which hands the filter to the body.
    filter->collisionGroup = CollisionGroup::PRIZE;
    BodyInfo info;
    info.prizeType = prizeType_;
    info.isPrize = true;
    info.prizeId = prize ? prize->id : prizeType_;
    if (prize) info.prizeName = prize->name;
    body->userData() = info;
    finish(placement);
    // Announced last, when the body is in the world and its info is complete.
    if (prizeType_ == PrizeType::MAIN && scene) scene->setupedMainPrize(refOf(this));
}

void FieldObject::setupObstacle(const Placement& placement, std::int32_t obstacleId) {
    // Returns before the fields are stored, so a repeated call leaves the scale and identifier of
    // the built obstacle as they are.
    if (!scene || !world || world->isDisposed() || body) return;
    scale_ = placement.scale;
    obstacleId_ = obstacleId;
    // Only an item carrier follows its placement's scale.
    if (obstacleId == OBSTACLE_WITH_ITEM && !isUsableScale(placement.scale)) return;
    // Identifier 3 reads "object0@ob_3"; the item carrier borrows the grey oval picture.
    const std::string name =
        obstacleId == OBSTACLE_WITH_ITEM ? OVAL_PICTURE : "object0@ob_" + std::to_string(obstacleId);
    const auto picture = scene->picture(name);
    if (!picture || picture->width() <= 0) return;
    body = TracedBodies::create(name, *picture);
    const double factor = obstacleId == OBSTACLE_WITH_ITEM
                              ? PRIZE_IMAGE_W / picture->width() * placement.scale
                              : OBSTACLE_SCALE;
    body->scaleShapes(factor, factor);
    if (body->shapeCount() == 0) {
        body = nullptr;
        return;
    }
    filter->collisionGroup = CollisionGroup::PRIZE;
    BodyInfo info;
    info.prizeType = prizeType_;
    body->userData() = info;
    finish(placement);
}

// Common last stage of both set-ups. The order matters: the copy is taken after the body is scaled
// and placed, because nothing here positions the copy itself.
void FieldObject::finish(const Placement& placement) {
    body->setRotation(placement.rotation);
    body->setPosition({placement.x, placement.y});
    body->setMass(kind_ == Kind::Prize ? MASS_PRIZE : MASS_OBSTACLE);
    body->setMaterial(OBJECT_MATERIAL);
    body->setFilter(*filter);
    body->setAngularVelocity(placement.rotationSpeed);

    miniBody = body->copy();
    miniBody->scaleShapes(COPY_SCALE, COPY_SCALE);
    miniBody->setSensor(0, true);
    miniBody->setMass(MASS_COPY);
    BodyInfo copyInfo;
    copyInfo.prizeType = prizeType_;
    copyInfo.isSensorCopy = true;
    // The cast throws if the user data holds no BodyInfo, so both callers store one before they
    // call finish.
    if (kind_ == Kind::Prize) copyInfo.prizeId = std::any_cast<BodyInfo&>(body->userData()).prizeId;
    miniBody->userData() = copyInfo;
    miniBody->addTag(CallbackType::CB_SENSOR_LIMIT_ARM);

    auto& info = std::any_cast<BodyInfo&>(body->userData());
    info.fieldObject = refOf(this);
    info.modelId = placement.modelId > 0 ? placement.modelId : scene->generateModelId4LocalPlay();

    world->add(body);
    world->add(miniBody);
    // Both bodies are added before the weld that refers to them, and the body's own position
    // serves as the anchor.
    joint = physics::Joint::weld(body, miniBody, body->position());
    world->add(joint);
    body->addTag(CallbackType::NORMAL_COLLISION);
    // Obstacles get this tag too, so it does not tell the two kinds apart.
    body->addTag(CallbackType::PRIZE);
    scene->playEffect("battle_heal");
    scene->registerBody(body);
}

// The weld goes before the bodies it joins. The references stay, so getBody still answers and the
// object cannot be set up again.
void FieldObject::removeBody() {
    if (!world) return;
    if (joint) world->remove(joint);
    if (body) world->remove(body);
    if (miniBody) world->remove(miniBody);
}

// Not really zero: setMass ignores zero, so the body gets the light mass of 0.01.
void FieldObject::setMassZero() {
    setMass(MASS_LIGHT);
}

// Changes the main body alone; the welded copy keeps MASS_COPY.
void FieldObject::setMass(double mass) {
    if (body && std::isfinite(mass) && mass > 0) body->setMass(mass);
}

// Does not touch the bodies, and removeBody does nothing once the world is forgotten, so they have
// to be taken out before disposal.
void FieldObject::onDispose() {
    scene = nullptr;
    world = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
