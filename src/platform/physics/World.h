#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/physics/Tags.h"

namespace zubrix::physics {

class Body;
class Joint;
struct Filter;

// When a listener hears of a pair of bodies: the step in which they start to interact, every step in which
// they do (the first included), or the step after they stopped.
enum class Phase { Begin, Ongoing, End };
// Solid shapes touching, or a sensor shape overlapping another shape, solid or not.
enum class Contact { Collision, Sensor };

// A world of bodies in points and seconds, with y growing downward, advanced in fixed steps.
//
// Contacts are reported per pair of bodies, once per step, after all its substeps: first every pair that
// ended, then every pair that began, then every pair that went on, each in the order of the bodies' serials.
// A pair ends when its bodies stop interacting or one of them leaves the world; two bodies that fell asleep
// together stay in contact, silently. Listeners may change anything, and may dispose the world; a listener
// that throws is reported and the others still run.
class World : public Object {
public:
    static constexpr double STEP_SECONDS = 0.016;
    static constexpr int SUBSTEPS = 8;
    static constexpr int ITERATIONS = 20;
    // A dynamic body whose speed stays below IDLE_SPEED for SLEEP_SECONDS falls asleep with whatever it
    // rests on, and wakes when touched, moved or changed.
    static constexpr double SLEEP_SECONDS = 0.5;
    static constexpr double IDLE_SPEED = 3;
    // How deep shapes may overlap before they are pushed apart, and the fraction of the overlap left after a
    // second.
    static constexpr double COLLISION_SLOP = 0.5;
    static const double COLLISION_BIAS;
    // See Material::staticFriction.
    static constexpr double FRICTION_FORCE_CAP = 4000;

    using ContactHandler = std::function<void(const Ref<Body>& first, const Ref<Body>& second)>;

    World();
    ~World() override;

    Point gravity() const;
    void setGravity(Point acceleration);
    // The fraction of its speed that a body loses per second, roughly, while it is small.
    double linearDrag() const;
    void setLinearDrag(double drag);
    double angularDrag() const;
    void setAngularDrag(double drag);

    // Adding what is in the world already does nothing; what is in another world throws std::logic_error,
    // and so does adding to a disposed world. Removing what is not in the world does nothing.
    void add(const Ref<Body>& body);
    void remove(const Ref<Body>& body);
    void add(const Ref<Joint>& joint);
    void remove(const Ref<Joint>& joint);

    // Advances the world by STEP_SECONDS in SUBSTEPS, then calls the listeners. Does nothing once disposed;
    // throws std::logic_error when called from a listener.
    void step();
    std::uint64_t stepCount() const;

    // `handler` hears of each pair in which one body has `first` and the other `second`, in that order,
    // once per pair and phase, while `owner` is alive and not disposed. A listener added during a step
    // hears from the next one.
    ListenerId listen(const Object* owner, Phase phase, Contact contact, Tag first, Tag second,
                      ContactHandler handler);
    void unlisten(ListenerId id);

    // In the order in which they were added.
    std::vector<Ref<Body>> bodies() const;
    std::vector<Ref<Body>> awakeBodies() const;
    std::vector<Ref<Joint>> joints() const;
    // Bodies with a solid shape within `radius` of the centre, and that would collide with `filter` when one
    // is given; in the order of their serials.
    std::vector<Ref<Body>> bodiesInCircle(Point centre, double radius, const Filter* filter = nullptr) const;

    struct Native;

protected:
    void init() override;
    void onDispose() override;

private:
    std::unique_ptr<Native> native;
};

}  // namespace zubrix::physics
