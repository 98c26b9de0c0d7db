/*
 * Tests the way from pictures to physics shapes: traceOutline turns alpha into convex pieces, and
 * convexPieces does so for given outlines. The helper expectUsable checks such pieces and ends by
 * adding them to a Body. With y pointing down, a piece runs clockwise on the screen and has a
 * positive signed area, which the helpers rely on. The last test traces a crane's arm and turns it
 * in a World against a frame.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/physics/Body.h"
#include "platform/physics/OutlineTracer.h"
#include "platform/physics/World.h"

namespace zubrix::physics {
namespace {

// With y down, a positive result means that b points clockwise from a: right (1, 0) followed by
// down (0, 1) gives 1.
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// Signed areas are added, so a piece wound the other way lowers the sum and overlapping pieces
// count twice; comparing with a known area can show both.
double areaOf(const std::vector<Polygon>& pieces) {
    double total = 0;
    for (const Polygon& piece : pieces) total += signedArea(piece);
    return total;
}

// Clockwise on the screen, so the inside lies to the right of every edge.
bool covers(const Polygon& piece, Point point) {
    // Tests the point against the line through each edge, which is right for convex pieces alone.
    // A point on an edge gives 0 and counts as covered.
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (cross(piece[(i + 1) % piece.size()] - piece[i], point - piece[i]) < 0) return false;
    }
    return true;
}

bool coveredByAny(const std::vector<Polygon>& pieces, Point point) {
    for (const Polygon& piece : pieces) {
        if (covers(piece, point)) return true;
    }
    return false;
}

// What a body needs of its shapes: finite, convex, with an area, and inside the picture.
void expectUsable(const std::vector<Polygon>& pieces, const Rectangle& bounds) {
    for (const Polygon& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        EXPECT_GT(signedArea(piece), 0);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const Point a = piece[i];
            const Point b = piece[(i + 1) % piece.size()];
            const Point c = piece[(i + 2) % piece.size()];
            ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
            // The corner b may dent inwards a little. Its distance from the line through a and c
            // is the cross product over |c - a|, so on a nearly straight run the limit is about
            // 0.05: two edges of 10 allow -1, and 1 / 20 = 0.05.
            EXPECT_GE(cross(b - a, c - b), -0.05 * ((b - a).length() + (c - b).length()))
                << a.x << "," << a.y << " " << b.x << "," << b.y << " " << c.x << "," << c.y;
            EXPECT_TRUE(bounds.inflated(0.5, 0.5).contains(a)) << a.x << ", " << a.y;
        }
    }
    // An empty list must be accepted as well, since a blank picture gives one.
    auto body = make<Body>();
    EXPECT_NO_THROW(body->addPolygons(pieces));
}

struct Picture {
    int width;
    int height;
    Bytes alpha;

    Picture(int width, int height, const std::function<bool(int, int)>& opaque)
        : width(width), height(height) {
        // Calls opaque once for each pixel, row by row from the top. A function that carries
        // state, like the noise below, depends on this order.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) alpha.push_back(opaque(x, y) ? 255 : 0);
        }
    }

    std::vector<Polygon> trace(const TraceSettings& settings = {}) const {
        return traceOutline(AlphaView(width, height, alpha), settings);
    }
};

bool inRectangle(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

TEST(OutlineTracer, APictureOpaqueToItsOddSizedEdgesIsOneClosedPiece) {
    // No transparent pixel surrounds the shape, so the tracer has to close the outline at the
    // border itself.
    const Picture picture(21, 13, [](int, int) { return true; });
    const auto pieces = picture.trace();
    expectUsable(pieces, {0, 0, 21, 13});
    ASSERT_EQ(pieces.size(), 1u);
    // Only the corners are cut, within a cell.
    EXPECT_GT(areaOf(pieces), 21 * 13 * 0.85);
    EXPECT_TRUE(coveredByAny(pieces, {0.5, 6.5}));
    EXPECT_TRUE(coveredByAny(pieces, {20.5, 6.5}));
    EXPECT_TRUE(coveredByAny(pieces, {10.5, 0.5}));
}

TEST(OutlineTracer, FindsIslandsAndKeepsHolesOpen) {
    const Picture islands(40, 21, [](int x, int y) {
        return inRectangle(x, y, 2, 4, 14, 16) || inRectangle(x, y, 26, 4, 38, 16);
    });
    const auto apart = islands.trace();
    expectUsable(apart, {0, 0, 40, 21});
    EXPECT_TRUE(coveredByAny(apart, {8, 10}));
    EXPECT_TRUE(coveredByAny(apart, {32, 10}));
    for (const Polygon& piece : apart) {
        // Columns 14 to 25 are empty, so a piece with points on both sides of x = 20 would bridge
        // the gap between the islands.
        const bool left = piece[0].x < 20;
        for (const Point& point : piece) EXPECT_EQ(point.x < 20, left);
    }

    const Picture ring(48, 48, [](int x, int y) { return !inRectangle(x, y, 16, 16, 32, 32); });
    const auto holed = ring.trace();
    expectUsable(holed, {0, 0, 48, 48});
    EXPECT_FALSE(coveredByAny(holed, {24, 24}));
    // Just inside the hole's corner, where a coarse outline would be the first to cut across.
    EXPECT_FALSE(coveredByAny(holed, {18, 18}));
    EXPECT_TRUE(coveredByAny(holed, {8, 24}));
    EXPECT_TRUE(coveredByAny(holed, {40, 40}));
    EXPECT_NEAR(areaOf(holed), 48 * 48 - 16 * 16, 100);
}

TEST(OutlineTracer, SliversSpecksAndEmptinessGiveOnlyUsablePieces) {
    std::uint32_t seed = 12345;
    // A top byte below 90 makes about 90 in 256 pixels opaque, or 35 per cent. The arithmetic
    // wraps at 32 bits, which is defined for unsigned numbers.
    const auto noise = [&](int, int) {
        seed = seed * 1664525 + 1013904223;
        return (seed >> 24) < 90;
    };
    const std::vector<std::pair<std::string, Picture>> pictures = {
        {"empty", Picture(30, 30, [](int, int) { return false; })},
        {"hairline", Picture(50, 9, [](int, int y) { return y == 4; })},
        {"diagonal", Picture(37, 37, [](int x, int y) { return std::abs(x - y) <= 1; })},
        {"specks", Picture(33, 33, [](int x, int y) { return x % 5 == 0 && y % 7 == 0; })},
        {"noise", Picture(61, 45, noise)},
        {"comb", Picture(45, 20, [](int x, int y) { return y < 4 || x % 6 < 2; })},
    };
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        // Cells range from far wider than a one-pixel line down to one pixel. How much of a thin
        // shape survives is left open; what comes out must be usable.
        for (const double cell : {8.0, 3.0, 1.0})
            expectUsable(picture.trace({.cellSize = cell}),
                         {0, 0, double(picture.width), double(picture.height)});
    }
    // Relies on the blank picture being first in the list.
    EXPECT_TRUE(pictures[0].second.trace().empty());
}

TEST(OutlineTracer, ReadsTheAlphaOfARegionOfAnRgbaPicture) {
    const Picture plain(20, 12, [](int x, int y) { return inRectangle(x, y, 3, 2, 17, 10); });
    // The colour bytes stay 0xFF while alpha is cleared, so reading a wrong channel would see an
    // opaque picture.
    Bytes atlas(std::size_t{40} * 30 * 4, 0xFF);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) atlas[(y * 40 + x) * 4 + 3] = 0;
    }
    for (int y = 0; y < 12; ++y) {
        // Puts the plain picture at (10, 15) of the atlas. Its pixel (3, 2) becomes pixel 17 * 40
        // + 13 = 693, with its alpha in byte 693 * 4 + 3 = 2775.
        for (int x = 0; x < 20; ++x) atlas[((y + 15) * 40 + x + 10) * 4 + 3] = plain.alpha[y * 20 + x];
    }
    const AlphaView region = AlphaView(40, 30, atlas, 4, 3).region(10, 15, 20, 12);
    EXPECT_EQ(traceOutline(region), plain.trace());
    // The region would end at 30 + 20 = 50, past the width of 40. On the next line, a width of 41
    // needs 41 * 30 * 4 = 4920 bytes and there are 4800.
    EXPECT_THROW(AlphaView(40, 30, atlas, 4, 3).region(30, 15, 20, 12), std::invalid_argument);
    EXPECT_THROW(AlphaView(41, 30, atlas, 4, 3), std::invalid_argument);
    EXPECT_THROW(plain.trace({.threshold = 0}), std::invalid_argument);
    EXPECT_THROW(plain.trace({.cellSize = 0.5}), std::invalid_argument);
}

TEST(ConvexPieces, CoverExactlyWhatTheOutlinesEnclose) {
    struct Case {
        std::string name;
        std::vector<Polygon> outlines;
        double area;
        Point outside;
        std::size_t mostPieces;
    };
    const Polygon square = rectanglePolygon({0, 0, 8, 8});
    Polygon hole = rectanglePolygon({2, 2, 4, 4});
    // Reversed to run anticlockwise, so that it takes area away instead of adding it.
    std::reverse(hole.begin(), hole.end());
    const Polygon ell{{0, 0}, {2, 0}, {2, 6}, {6, 6}, {6, 8}, {0, 8}};
    const Polygon cup{{0, 0}, {2, 0}, {2, 6}, {6, 6}, {6, 0}, {8, 0}, {8, 8}, {0, 8}};
    const Polygon diamond{{4, 0}, {8, 4}, {4, 8}, {0, 4}};
    for (const Case& check : {
             // The expected area counts enclosed ground once: the two squares overlap by 4 x 8, so
             // 64 + 64 - 32 = 96. The outside points lie in the hole, in a notch or just off the
             // shape, where a wrong join would show.
             Case{"square with a hole", {square, hole}, 48, {4, 4}, 4},
             Case{"ell", {ell}, 2 * 8 + 4 * 2, {4, 3}, 2},
             Case{"cup", {cup}, 64 - 4 * 6, {4, 3}, 3},
             Case{"diamond", {diamond}, 32, {0.5, 0.5}, 1},
             Case{"overlapping squares", {square, mapped(square, Matrix::translation(4, 0))}, 96, {13, 4}, 3},
         }) {
        SCOPED_TRACE(check.name);
        const auto pieces = convexPieces(check.outlines);
        EXPECT_NEAR(areaOf(pieces), check.area, 1e-9);
        EXPECT_FALSE(coveredByAny(pieces, check.outside));
        EXPECT_LE(pieces.size(), check.mostPieces);
        expectUsable(pieces, {0, 0, 12, 8});
    }
}

TEST(ConvexPieces, PreserveTheAreaOfStarsWithStarHolesInThem) {
    std::uint32_t seed = 777;
    const auto random = [&] {
        seed = seed * 1664525 + 1013904223;
        return (seed >> 8) / double(1 << 24);
    };
    const auto star = [&](Point centre, double inner, double outer, int corners) {
        Polygon points;
        for (int i = 0; i < corners; ++i) {
            // Growing angles run clockwise when y points down, so a star has a positive area until
            // it is reversed.
            const double angle = 2 * std::numbers::pi * i / corners;
            const double radius = inner + (outer - inner) * random();
            points.push_back(centre + Point{std::cos(angle), std::sin(angle)} * radius);
        }
        return points;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Corner counts run from 5 to 21 here and from 3 to 13 for the hole. As 17 and 11 share no
        // factor, no pair of counts repeats within the 40 rounds.
        const Polygon outside = star({50, 50}, 25, 45, 5 + round % 17);
        Polygon hole = star({50 + random() * 4, 50 + random() * 4}, 5, 20, 3 + round % 11);
        std::reverse(hole.begin(), hole.end());
        const auto pieces = convexPieces({outside, hole});
        EXPECT_NEAR(areaOf(pieces), signedArea(outside) + signedArea(hole), 1e-6);
        expectUsable(pieces, {0, 0, 100, 100});
    }
}

// The left arm of a crane as the art must draw it: a picture of 196 x 280 shown at a quarter of its size,
// so 49 x 70 points with its centre at (-30, 45) from the crane, hung on a pivot at (-24.5, 13).
class ArmOutline : public testing::Test {
protected:
    static constexpr double SCALE = 0.25;
    const Point origin{-30, 45};
    const Point pivot{-24.5, 13};
    const Polygon outline{{-27, 10},  {-21, 10},  {-21, 16}, {-45, 54}, {-30, 68},
                          {-6.5, 76}, {-6.5, 80}, {-33, 75}, {-53, 56}};

    void TearDown() override { resetServices(); }

    static bool inside(const Polygon& polygon, Point point) {
        // Counts the edges crossed by a ray to the right, which also works for a concave outline,
        // where covers would not. The paired > tests count a shared corner once and skip level
        // edges, so the division never has a zero below it.
        bool in = false;
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const Point a = polygon[i];
            const Point b = polygon[j];
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
                in = !in;
        }
        return in;
    }

    static double distanceToOutline(const Polygon& polygon, Point point) {
        double nearest = INFINITY;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i];
            const Point b = polygon[(i + 1) % polygon.size()];
            const Point along = b - a;
            // The nearest place on the edge, as a fraction held between its two ends. Two equal
            // corners in a row would make this 0 / 0, so neighbouring corners must differ.
            const double t = std::clamp(((point.x - a.x) * along.x + (point.y - a.y) * along.y) /
                                            (along.x * along.x + along.y * along.y),
                                        0.0, 1.0);
            nearest = std::min(nearest, (point - (a + along * t)).length());
        }
        return nearest;
    }

    // The traced pieces in points about the arm's origin, as the crane shapes its arm.
    std::vector<Polygon> tracedArm() const {
        const Picture picture(196, 280, [&](int x, int y) {
            // Tests the middle of the pixel: pixel (0, 0) is (-97.5, -139.5) * 0.25 from the
            // origin, which puts it at (-54.375, 10.125).
            return inside(outline, origin + Point{(x + 0.5 - 98) * SCALE, (y + 0.5 - 140) * SCALE});
        });
        std::vector<Polygon> pieces = picture.trace();
        for (Polygon& piece : pieces) {
            for (Point& point : piece) point = Point{point.x - 98, point.y - 140} * SCALE;
        }
        return pieces;
    }

    // Whether the arm, turned about its pivot, reaches the frame that bounds its swing.
    bool touchesFrame(const std::vector<Polygon>& arm, double angle) const {
        // A new world for each call, so a contact from one pose cannot affect the next.
        auto world = make<World>();
        auto frame = make<Body>(BodyType::Static);
        frame->addPolygon(rectanglePolygon({-2, 20, 8, 70}), true);
        frame->addPolygon(mapped(rectanglePolygon({0, 0, 70, 30}),
                                 Matrix::translation(-105, 15) * Matrix::rotation(-std::numbers::pi / 6)),
                          true);
        frame->addTag(Tag{0});
        world->add(frame);
        auto body = make<Body>(BodyType::Kinematic);
        body->addPolygons(arm);
        body->addTag(Tag{1});
        body->setRotation(angle);
        // Turning the body alone would carry the pivot away, so the position makes up for it. The
        // pivot is (5.5, -32) from the arm's origin; at angle 0 the result is origin again.
        body->setPosition(pivot - Matrix::rotation(angle).map(pivot - origin));
        world->add(body);
        bool touched = false;
        const auto owner = make<Object>();
        world->listen(owner.get(), Phase::Begin, Contact::Sensor, Tag{0}, Tag{1},
                      [&](auto&, auto&) { touched = true; });
        // The listener has to be in place before this step, which reports the overlap of bodies
        // already set in their pose.
        world->step();
        return touched;
    }
};

TEST_F(ArmOutline, TracedItStaysCloseToTheDrawingAndClearsTheFrameWhenLockedOpen) {
    const auto arm = tracedArm();
    expectUsable(arm, {-24.5, -35, 49, 70});
    EXPECT_LE(arm.size(), 8u);
    EXPECT_NEAR(areaOf(arm) / std::abs(signedArea(outline)), 1, 0.04);
    for (const Polygon& piece : arm) {
        for (const Point& local : piece) {
            const Point point = origin + local;
            EXPECT_LT(distanceToOutline(outline, point), 1) << point.x << ", " << point.y;
            // The end at the pivot must stay within 5 points of it, so that turning the arm hardly
            // moves that end.
            if (point.y < 17) {
                EXPECT_LT((point - pivot).length(), 5) << point.x << ", " << point.y;
            }
        }
    }
    // The lock pose puts the arm's origin where the crane sets it.
    const Point locked = pivot - Matrix::rotation(0.595).map(pivot - origin);
    // The offset (5.5, -32) turned by 0.595 becomes about (22.5, -23.4), and the pivot less that
    // is about (-47.0, 36.4).
    EXPECT_NEAR(locked.x, -47, 0.05);
    EXPECT_NEAR(locked.y, 36.5, 0.1);
    EXPECT_FALSE(touchesFrame(arm, 0));
    EXPECT_FALSE(touchesFrame(arm, 0.595));
    // Shows that touchesFrame can report a hit at all, which gives the two clear results above
    // their meaning.
    EXPECT_TRUE(touchesFrame(arm, 0.9));
}

}  // namespace
}  // namespace zubrix::physics
