/*
 * Runs a Chipmunk space in fixed steps and turns the contacts it finds into begin, ongoing and end
 * events for tagged listeners. During the substeps preSolve only notes touching pairs through
 * observe(), since Chipmunk locks its space while it steps; step() then sorts the pairs into
 * events and dispatches them, when handlers may add or remove bodies again. Bodies and joints may
 * be added in any order, because syncJoint() decides from the current state whether a constraint
 * belongs in the space. A null space marks a world that is not set up or has been torn down.
 */
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Guard.h"
#include "platform/physics/chipmunk/Native.h"

namespace zubrix::physics {
namespace {

constexpr double SUBSTEP_SECONDS = World::STEP_SECONDS / World::SUBSTEPS;

// Debian's Chipmunk prints a banner to standard output when it makes its first space. Once per process,
// as Chipmunk's own flag, so this is no service.
cpSpace* newSpace() {
    static bool bannerShown = false;
    if (std::exchange(bannerShown, true)) return cpSpaceNew();
    // Text already buffered must reach the real output before the descriptor is switched.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved >= 0 && sink >= 0) dup2(sink, STDOUT_FILENO);
    cpSpace* space = cpSpaceNew();
    // Pushes the banner into the sink; left in the buffer, it would appear once the output is
    // restored.
    std::fflush(stdout);
    if (saved >= 0 && sink >= 0) dup2(saved, STDOUT_FILENO);
    if (sink >= 0) close(sink);
    if (saved >= 0) close(saved);
    return space;
}

Body& bodyOf(const cpShape* shape) {
    return *static_cast<Body*>(cpBodyGetUserData(cpShapeGetBody(shape)));
}

// Every pair of shapes that Chipmunk finds touching passes here once per substep, before it is solved. Our
// filters decide whether the pair counts, the pair is noted for the step's events, and the friction follows
// our rule.
cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    auto& world = *static_cast<World::Native*>(data);
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    Body& first = bodyOf(a);
    Body& second = bodyOf(b);
    const bool sensor = cpShapeGetSensor(a) || cpShapeGetSensor(b);
    const Filter& filterA = first.filter();
    const Filter& filterB = second.filter();
    // A refused pair is neither solved nor noted, so it yields no events.
    if (sensor ? !filterA.senses(filterB) : !filterA.collides(filterB)) return cpFalse;
    world.observe(first, second, sensor ? Contact::Sensor : Contact::Collision);
    if (sensor) return cpTrue;

    const Material& materialA = first.material();
    const Material& materialB = second.material();
    // The geometric mean: 0.9 and 0.4 give 0.6. It replaces Chipmunk's own product of the two
    // shapes' values.
    double friction = std::sqrt(materialA.friction * materialB.friction);
    if (materialA.staticFriction == 0 || materialB.staticFriction == 0) {
        // The impulses of the last substep, which Chipmunk carries over to warm this one.
        const double normalImpulse =
            std::abs(cpvdot(cpArbiterTotalImpulse(arbiter), cpArbiterGetNormal(arbiter)));
        const double normalForce = normalImpulse / SUBSTEP_SECONDS;
        // Friction force is coefficient times normal force, so this quotient keeps it at or below
        // the cap. A new contact has no impulse yet; it keeps the plain coefficient, and the
        // division by zero is avoided.
        if (normalForce > 0) friction = std::min(friction, World::FRICTION_FORCE_CAP / normalForce);
    }
    cpArbiterSetFriction(arbiter, friction);
    return cpTrue;
}

bool rotates(const Body& body) {
    return body.type() == BodyType::Dynamic && !body.isRotationLocked();
}

// Can be called repeatedly with the same wish: Chipmunk accepts a constraint neither added twice
// nor removed when absent. A pivot joint passes null for its gear.
void setInSpace(cpSpace* space, cpConstraint* constraint, bool wanted) {
    if (!constraint) return;
    const bool present = cpConstraintGetSpace(constraint) != nullptr;
    if (wanted && !present) cpSpaceAddConstraint(space, constraint);
    if (!wanted && present) cpSpaceRemoveConstraint(space, constraint);
}

}  // namespace

// As with the joints' bias, the exponent turns a share per step into Chipmunk's share per second:
// 0.8 of an overlap is left after one step.
const double World::COLLISION_BIAS = std::pow(0.8, 1 / World::STEP_SECONDS);

void World::Native::observe(Body& a, Body& b, Contact contact) {
    // Ordering by serial gives a pair one key whichever way round Chipmunk reports it: serials 7
    // and 3 are stored as low 3, high 7.
    Body& low = a.serial() < b.serial() ? a : b;
    Body& high = &low == &a ? b : a;
    auto [entry, added] = pairs.try_emplace(PairKey{low.serial(), high.serial(), contact});
    // Later substeps and further shapes of the same two bodies find the entry and only renew
    // lastStep. The references keep both bodies alive while the pair is noted.
    if (added) {
        entry->second.low = refOf(&low);
        entry->second.high = refOf(&high);
        entry->second.firstStep = steps;
    }
    entry->second.lastStep = steps;
}

// Chipmunk solves a joint only between bodies that it can move, and a weld's angle only where one of them
// may turn; anything else would divide by zero.
void World::Native::syncJoint(Joint& joint) {
    auto& state = joint.native();
    const bool present =
        state.world == &self && state.first->world() == &self && state.second->world() == &self;
    const bool holds =
        present && (state.first->type() == BodyType::Dynamic || state.second->type() == BodyType::Dynamic);
    // A joint whose world was cleared does not hold, so the same two calls also take its
    // constraints out.
    setInSpace(space, state.pivot, holds);
    setInSpace(space, state.gear, holds && (rotates(*state.first) || rotates(*state.second)));
}

void World::Native::syncJointsOf(const Body& body) {
    for (const auto& joint : joints) {
        if (joint->first().get() == &body || joint->second().get() == &body) syncJoint(*joint);
    }
}

void World::Native::endPairsOf(const Body& body) {
    for (auto entry = pairs.begin(); entry != pairs.end();) {
        if (entry->second.low.get() == &body || entry->second.high.get() == &body) {
            // Copied before the erase, so the end can still be told, with both bodies, in the next
            // step after the removal.
            pendingEnds.push_back({entry->first, entry->second.low, entry->second.high});
            entry = pairs.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Takes the body out of the space, its joints first, as Chipmunk requires.
void World::Native::detach(Body& body) {
    // Cleared first, because syncJoint() looks at it to decide that the body's constraints must
    // leave. The list of bodies is left to the caller, as teardown() loops over it.
    body.world_ = nullptr;
    syncJointsOf(body);
    for (cpShape* shape : body.native().shapes) cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body.native().body);
    body.native().pendingTorque = 0;
}

void World::Native::teardown() {
    // Disposal and the destructor both come here; the second call finds no space and does nothing.
    if (!space) return;
    for (const auto& joint : joints) {
        joint->native().world = nullptr;
        syncJoint(*joint);
    }
    for (const auto& body : bodies) detach(*body);
    joints.clear();
    bodies.clear();
    pairs.clear();
    pendingEnds.clear();
    // A dispatch under way works on its own copy of the list, so emptying the list alone would not
    // silence these slots.
    for (const auto& slot : listeners) slot->connected = false;
    listeners.clear();
    cpSpaceFree(std::exchange(space, nullptr));
}

void World::Native::dispatch(Phase phase, const std::vector<PairEvent>& events) {
    // Handlers may listen or unlisten while this runs. The copy keeps the loop valid, and a
    // listener added meanwhile is not heard in this call.
    const auto slots = listeners;
    for (const PairEvent& event : events) {
        for (const auto& slot : slots) {
            if (self.isDisposed()) return;
            // A body that a listener took out hears only of ends from then on.
            if (phase != Phase::End && (event.low->world() != &self || event.high->world() != &self)) break;
            if (!slot->connected || slot->phase != phase || slot->contact != event.key.contact) continue;
            const auto owner = slot->owner.lock();
            if (!owner || owner->isDisposed()) continue;
            // The handler gets the body with the slot's first tag first, so a match the other way
            // round swaps the arguments. Where both ways match, it is called once, with the low
            // body first.
            if (event.low->hasTag(slot->first) && event.high->hasTag(slot->second))
                guarded([&] { slot->handler(event.low, event.high); });
            else if (event.high->hasTag(slot->first) && event.low->hasTag(slot->second))
                guarded([&] { slot->handler(event.high, event.low); });
        }
    }
}

World::World() : native(std::make_unique<Native>(*this)) {}

void World::init() {
    Object::init();
    native->space = newSpace();
    cpSpace* space = native->space;
    cpSpaceSetUserData(space, native.get());
    cpSpaceSetIterations(space, ITERATIONS);
    cpSpaceSetCollisionSlop(space, COLLISION_SLOP);
    cpSpaceSetCollisionBias(space, COLLISION_BIAS);
    cpSpaceSetSleepTimeThreshold(space, SLEEP_SECONDS);
    cpSpaceSetIdleSpeedThreshold(space, IDLE_SPEED);
    // The default handler serves pairs without a handler of their own, and its userData is what
    // preSolve receives as data.
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space);
    handler->preSolveFunc = preSolve;
    handler->userData = native.get();
}

World::~World() {
    // Bodies and joints can outlive the world through other references, so their pointers to it
    // must be cleared here.
    native->teardown();
}

void World::onDispose() {
    native->teardown();
    Object::onDispose();
}

Point World::gravity() const {
    return native->gravity;
}

void World::setGravity(Point acceleration) {
    requireFinite(acceleration, "a gravity");
    native->gravity = acceleration;
    if (native->space) cpSpaceSetGravity(native->space, toCp(acceleration));
}

double World::linearDrag() const {
    return native->linearDrag;
}

void World::setLinearDrag(double drag) {
    requireFinite(drag, "a drag");
    if (drag < 0) throw std::invalid_argument("physics: a drag cannot be negative");
    native->linearDrag = drag;
    // The factors of one second's substeps multiply to exp(-drag), however many there are: a drag
    // of 1 leaves about 37 percent, and a drag of 0 gives a factor of exactly 1.
    native->linearDamping = std::exp(-drag * SUBSTEP_SECONDS);
}

double World::angularDrag() const {
    return native->angularDrag;
}

void World::setAngularDrag(double drag) {
    requireFinite(drag, "a drag");
    if (drag < 0) throw std::invalid_argument("physics: a drag cannot be negative");
    native->angularDrag = drag;
    native->angularDamping = std::exp(-drag * SUBSTEP_SECONDS);
}

void World::add(const Ref<Body>& body) {
    if (!native->space) throw std::logic_error("physics: the world is disposed");
    if (body->world_ == this) return;
    if (body->world_) throw std::logic_error("physics: the body is in another world");
    // Set before syncJointsOf(), which tests it. Joints that were added earlier and waited for
    // this body enter the space last, once the body is in it.
    body->world_ = this;
    native->bodies.push_back(body);
    Body::Native& state = body->native();
    cpSpaceAddBody(native->space, state.body);
    for (cpShape* shape : state.shapes) cpSpaceAddShape(native->space, shape);
    native->syncJointsOf(*body);
}

void World::remove(const Ref<Body>& body) {
    if (!body || body->world_ != this) return;
    native->detach(*body);
    native->endPairsOf(*body);
    std::erase(native->bodies, body);
}

void World::add(const Ref<Joint>& joint) {
    if (!native->space) throw std::logic_error("physics: the world is disposed");
    auto& state = joint->native();
    if (state.world == this) return;
    if (state.world) throw std::logic_error("physics: the joint is in another world");
    state.world = this;
    native->joints.push_back(joint);
    native->syncJoint(*joint);
}

void World::remove(const Ref<Joint>& joint) {
    if (!joint || joint->native().world != this) return;
    // With no world the joint no longer holds, which makes syncJoint() withdraw its constraints.
    joint->native().world = nullptr;
    native->syncJoint(*joint);
    std::erase(native->joints, joint);
}

void World::step() {
    if (!native->space) return;
    // The flag stays set until the events are dispatched, so this also refuses a step from within
    // a handler.
    if (native->stepping) throw std::logic_error("physics: a world cannot step inside its own step");
    // A handler may drop the last outside reference; without this one, state would dangle.
    const Ref<World> held = refOf(this);
    Native& state = *native;
    state.stepping = true;
    // Raised before the substeps, so that observe() stamps pairs with this step's number.
    ++state.steps;
    // Brings the constraints in line with the bodies' present types and rotation locks before
    // anything is solved.
    for (const auto& joint : state.joints) state.syncJoint(*joint);
    for (int i = 0; i < SUBSTEPS; ++i) cpSpaceStep(state.space, SUBSTEP_SECONDS);
    for (const auto& body : state.bodies) body->native().pendingTorque = 0;

    // Taken out before dispatch: ends caused by handlers that remove bodies collect in the emptied
    // list for the next step.
    std::vector<PairEvent> ends = std::exchange(state.pendingEnds, {});
    std::vector<PairEvent> begins;
    std::vector<PairEvent> ongoing;
    for (auto entry = state.pairs.begin(); entry != state.pairs.end();) {
        Pair& pair = entry->second;
        // A pair that touches in steps 5 and 6 and parts in 7 gives begin and ongoing in 5,
        // ongoing in 6 and end in 7. If neither body is active, a missing report does not mean
        // that they parted, so the entry stays and no second begin follows when they wake still
        // touching.
        if (pair.lastStep == state.steps) {
            if (pair.firstStep == state.steps) begins.push_back({entry->first, pair.low, pair.high});
            ongoing.push_back({entry->first, pair.low, pair.high});
        } else if (pair.low->native().isActive() || pair.high->native().isActive()) {
            ends.push_back({entry->first, pair.low, pair.high});
            entry = state.pairs.erase(entry);
            continue;
        }
        ++entry;
    }
    // The map has no defined order; sorting by serials and contact makes the order of events
    // repeatable.
    const auto byKey = [](const PairEvent& a, const PairEvent& b) { return a.key < b.key; };
    std::sort(ends.begin(), ends.end(), byKey);
    std::sort(begins.begin(), begins.end(), byKey);
    std::sort(ongoing.begin(), ongoing.end(), byKey);
    state.dispatch(Phase::End, ends);
    state.dispatch(Phase::Begin, begins);
    state.dispatch(Phase::Ongoing, ongoing);
    state.stepping = false;
}

std::uint64_t World::stepCount() const {
    return native->steps;
}

ListenerId World::listen(const Object* owner, Phase phase, Contact contact, Tag first, Tag second,
                         ContactHandler handler) {
    Tags check;
    check.add(first);
    check.add(second);
    const ListenerId id{++native->lastListenerId};
    // The caller still gets a fresh id, which matches no slot and is harmless to unlisten.
    if (!native->space) return id;
    // The slot holds its owner weakly, so listening does not keep the owner alive.
    native->listeners.push_back(Ref<ListenerSlot>(
        new ListenerSlot{id, owner->shared_from_this(), phase, contact, first, second, std::move(handler)}));
    return id;
}

void World::unlisten(ListenerId id) {
    std::erase_if(native->listeners, [id](const Ref<ListenerSlot>& slot) {
        if (slot->id != id) return false;
        // Reaches a dispatch that still holds this slot in its copy.
        slot->connected = false;
        return true;
    });
}

std::vector<Ref<Body>> World::bodies() const {
    return native->bodies;
}

std::vector<Ref<Body>> World::awakeBodies() const {
    std::vector<Ref<Body>> awake;
    for (const auto& body : native->bodies) {
        if (body->type() == BodyType::Dynamic && !body->isSleeping()) awake.push_back(body);
    }
    return awake;
}

std::vector<Ref<Joint>> World::joints() const {
    return native->joints;
}

std::vector<Ref<Body>> World::bodiesInCircle(Point centre, double radius, const Filter* filter) const {
    requireFinite(centre, "a centre");
    requireFinite(radius, "a radius");
    std::vector<Ref<Body>> found;
    if (!native->space || radius < 0) return found;
    struct Query {
        const Filter* filter;
        std::vector<Ref<Body>>* found;
    } query{filter, &found};
    // Chipmunk takes a plain function pointer, so the lambda captures nothing and gets the filter
    // and the result list through data.
    cpSpacePointQuery(
        native->space, toCp(centre), radius, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpFloat, cpVect, void* data) {
            const auto& query = *static_cast<Query*>(data);
            Body& body = bodyOf(shape);
            if (cpShapeGetSensor(shape) || (query.filter && !query.filter->collides(body.filter()))) return;
            query.found->push_back(refOf(&body));
        },
        &query);
    // A body is reported once for each shape in reach. Sorting puts its entries side by side for
    // unique(): serials 4, 2, 4 become 2, 4, 4 and then 2, 4.
    std::sort(found.begin(), found.end(),
              [](const Ref<Body>& a, const Ref<Body>& b) { return a->serial() < b->serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace zubrix::physics
