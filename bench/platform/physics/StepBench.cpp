// A step of a pile of 30 objects tumbling in a turning drum, so that none falls asleep, through our layer and
// through Chipmunk alone with the same shapes, settings and substeps. Our layer should cost at most half as
// much again.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include "platform/core/Services.h"
#include "platform/physics/Body.h"
#include "platform/physics/OutlineTracer.h"
#include "platform/physics/World.h"

namespace zubrix::physics {
namespace {

// Registers three benchmarks. Two build the same scene, a turning kinematic drum of four walls
// with a grid of two-piece bodies inside, run the warm-up outside the timed loop and then time one
// whole step per iteration: stepOurs goes through World and Body, stepChipmunk calls the library
// directly. They share the constants below and placeOf, and the Chipmunk side takes its settings
// from World's constants, so a change there reaches it too. The third, traceArm, times the tracing
// of a picture it draws itself and uses none of that scene.
constexpr int OBJECTS = 30;
// Untimed steps that let the starting grid fall and mix, so that the timed steps see a moving pile
// with contacts rather than free fall.
constexpr int WARM_UP_STEPS = 120;
// Along positive y, so the wall at y = 200 is the floor when the drum starts turning.
constexpr double GRAVITY = 1600;
constexpr int LISTENERS = 29;
constexpr Tag OBJECT_TAG{0};
constexpr Tag DRUM_TAG{1};

// Two pieces an object, as a traced picture gives.
const std::vector<Polygon> OBJECT = {rectanglePolygon({-15, -15, 30, 12}),
                                     rectanglePolygon({-15, -3, 12, 18})};
// As x, y, width and height. The inner faces lie at -200 and 200 on both axes, which centres the
// drum on its body's origin, so it turns in place. The side walls stop where the top and bottom
// ones begin.
const std::vector<Rectangle> DRUM = {
    {-200, -240, 400, 40}, {-200, 200, 400, 40}, {-240, -200, 40, 400}, {200, -200, 40, 400}};
// Chipmunk reads this as radians per second, about 6.3 seconds a turn.
constexpr double DRUM_SPEED = 1;

// Index 0 starts at (-150, 150), 5 at (150, 150) and 29, in row 4, at (150, -90). The spacing of
// 60 exceeds the 30 by 30 extent of an object, so none overlap at the start. A seventh row would
// start at y = -210, inside a wall, so the grid holds at most 36.
Point placeOf(int index) {
    // Rows of six.
    const int row = index / 6;
    return {-150.0 + (index % 6) * 60, 150.0 - row * 60};
}

std::vector<cpVect> verticesOf(const Polygon& polygon) {
    std::vector<cpVect> vertices;
    for (const Point& point : polygon) vertices.push_back(cpv(point.x, point.y));
    return vertices;
}

// Chipmunk copies the vertices, so the local vector may die on return. Friction has to be set
// because a new shape has none.
void addShape(cpSpace* space, cpBody* body, const Polygon& polygon) {
    const auto vertices = verticesOf(polygon);
    cpShape* shape = cpPolyShapeNew(body, static_cast<int>(vertices.size()), vertices.data(),
                                    cpTransformIdentity, Body::POLYGON_RADIUS);
    cpShapeSetFriction(shape, 1);
    cpSpaceAddShape(space, shape);
}

// Two overloads of one name: cpSpaceEachShape and cpSpaceEachBody each pick theirs by the callback
// type they expect.
void collect(cpShape* shape, void* shapes) {
    static_cast<std::vector<cpShape*>*>(shapes)->push_back(shape);
}

void collect(cpBody* body, void* bodies) {
    static_cast<std::vector<cpBody*>*>(bodies)->push_back(body);
}

// cpSpaceFree leaves shapes and bodies to the caller. They are gathered first because Chipmunk
// forbids removals while it iterates the space, and shapes go before the bodies they point to.
void freeAll(cpSpace* space) {
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;
    cpSpaceEachShape(space, collect, &shapes);
    cpSpaceEachBody(space, collect, &bodies);
    for (cpShape* shape : shapes) {
        cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
    for (cpBody* body : bodies) {
        cpSpaceRemoveBody(space, body);
        cpBodyFree(body);
    }
    cpSpaceFree(space);
}

void stepOurs(benchmark::State& state) {
    auto world = make<World>();
    world->setGravity({0, GRAVITY});
    auto drum = make<Body>(BodyType::Kinematic);
    for (const Rectangle& wall : DRUM) drum->addPolygon(rectanglePolygon(wall));
    drum->setAngularVelocity(DRUM_SPEED);
    world->add(drum);
    // As many listeners as a crane game has, a few of them hearing of every object touching another.
    const auto owner = make<Object>();
    // The listeners hold a reference to this, so it has to outlive every step of the world.
    std::uint64_t heard = 0;
    // The tag is OBJECT_TAG for i = 0, 7, 14, 21 and 28, and DRUM_TAG for 1, 8, 15 and 22. The
    // other 20 listeners name tags that no body here carries.
    for (int i = 0; i < LISTENERS; ++i) {
        world->listen(owner.get(), static_cast<Phase>(i % 3), static_cast<Contact>(i % 2), Tag(i % 7),
                      OBJECT_TAG, [&heard](auto&, auto&) { ++heard; });
    }
    drum->addTag(DRUM_TAG);
    for (int i = 0; i < OBJECTS; ++i) {
        auto body = make<Body>();
        body->addTag(OBJECT_TAG);
        body->addPolygons(OBJECT);
        body->setMass(1);
        body->setPosition(placeOf(i));
        world->add(body);
    }
    for (int i = 0; i < WARM_UP_STEPS; ++i) world->step();
    for (auto _ : state) world->step();
    state.counters["awake"] = static_cast<double>(world->awakeBodies().size());
    state.counters["heard"] =
        benchmark::Counter(static_cast<double>(heard), benchmark::Counter::kAvgIterations);
    world->dispose();
    resetServices();
}

void stepChipmunk(benchmark::State& state) {
    cpSpace* space = cpSpaceNew();
    cpSpaceSetGravity(space, cpv(0, GRAVITY));
    cpSpaceSetIterations(space, World::ITERATIONS);
    cpSpaceSetCollisionSlop(space, World::COLLISION_SLOP);
    cpSpaceSetCollisionBias(space, World::COLLISION_BIAS);
    // Sleeping is off in Chipmunk until a threshold is set, so without this line the library would
    // skip the sleep bookkeeping.
    cpSpaceSetSleepTimeThreshold(space, World::SLEEP_SECONDS);
    cpSpaceSetIdleSpeedThreshold(space, World::IDLE_SPEED);
    cpBody* drum = cpSpaceAddBody(space, cpBodyNewKinematic());
    cpBodySetAngularVelocity(drum, DRUM_SPEED);
    for (const Rectangle& wall : DRUM) addShape(space, drum, rectanglePolygon(wall));
    for (int i = 0; i < OBJECTS; ++i) {
        // Each piece stands for half of the body's mass of 1, whatever its area. Both are measured
        // about the same body origin, so their moments simply add up.
        double moment = 0;
        for (const Polygon& piece : OBJECT) {
            const auto vertices = verticesOf(piece);
            moment += cpMomentForPoly(0.5, static_cast<int>(vertices.size()), vertices.data(), cpvzero,
                                      Body::POLYGON_RADIUS);
        }
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, moment));
        cpBodySetPosition(body, cpv(placeOf(i).x, placeOf(i).y));
        for (const Polygon& piece : OBJECT) addShape(space, body, piece);
    }
    // One timed step is SUBSTEPS calls that together cover STEP_SECONDS.
    const double substep = World::STEP_SECONDS / World::SUBSTEPS;
    const auto step = [&] {
        for (int i = 0; i < World::SUBSTEPS; ++i) cpSpaceStep(space, substep);
    };
    for (int i = 0; i < WARM_UP_STEPS; ++i) step();
    for (auto _ : state) step();
    int awake = 0;
    // The drum is kinematic and is left out of the count. The lambda captures nothing, as a C
    // callback needs, so the counter travels through the void pointer.
    cpSpaceEachBody(
        space,
        [](cpBody* body, void* count) {
            if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC && !cpBodyIsSleeping(body))
                ++*static_cast<int*>(count);
        },
        &awake);
    state.counters["awake"] = awake;
    freeAll(space);
}

// The left arm of the crane at full size: the costliest picture that a play traces.
void traceArm(benchmark::State& state) {
    const Polygon arm{{-27, 10},  {-21, 10},  {-21, 16}, {-45, 54}, {-30, 68},
                      {-6.5, 76}, {-6.5, 80}, {-33, 75}, {-53, 56}};
    Bytes alpha;
    for (int y = 0; y < 280; ++y) {
        for (int x = 0; x < 196; ++x) {
            // Samples pixel centres at four pixels a unit: 196 by 280 pixels cover x from -54.5 to
            // -5.5 and y from 10 to 80, with a little empty margin left and right of the arm.
            const Point point{-54.5 + (x + 0.5) / 4, 10 + (y + 0.5) / 4};
            bool in = false;
            // Even-odd test: each edge crossed to the right of the point flips the answer. j
            // trails i and starts at the last vertex, which closes the outline. The first
            // condition skips horizontal edges, so the division never meets a zero height.
            for (std::size_t i = 0, j = arm.size() - 1; i < arm.size(); j = i++) {
                if ((arm[i].y > point.y) != (arm[j].y > point.y) &&
                    point.x < arm[i].x + (arm[j].x - arm[i].x) * (point.y - arm[i].y) / (arm[j].y - arm[i].y))
                    in = !in;
            }
            alpha.push_back(in ? 255 : 0);
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(traceOutline(AlphaView(196, 280, alpha)));
}

BENCHMARK(stepOurs)->Name("physics/step 30 awake objects")->Unit(benchmark::kMicrosecond);
BENCHMARK(stepChipmunk)->Name("physics/step 30 awake objects, Chipmunk alone")->Unit(benchmark::kMicrosecond);
BENCHMARK(traceArm)->Name("physics/trace the crane arm")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zubrix::physics
