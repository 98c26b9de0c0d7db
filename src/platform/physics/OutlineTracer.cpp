#include "platform/physics/OutlineTracer.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace zubrix::physics {
namespace {

// The most samples that a picture may be traced with: 32 MB of them.
constexpr double MAX_SAMPLES = 4'000'000;
// Loops smaller than this, in square pixels, are specks of noise.
constexpr double MIN_LOOP_AREA = 0.5;

class Grid {
public:
    Grid(const AlphaView& alpha, const TraceSettings& settings)
        : alpha(alpha),
          threshold(settings.threshold),
          cell(settings.cellSize),
          // One column and row of samples beyond each edge, where nothing is opaque, closes every loop.
          columns(static_cast<int>(std::ceil(alpha.width() / cell)) + 2),
          rows(static_cast<int>(std::ceil(alpha.height() / cell)) + 2) {
        samples.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) samples[index(i, j)] = iso(position(i, j));
        }
    }

    // Negative inside, positive outside, 0 on the outline.
    double iso(Point point) const {
        const double u = point.x - 0.5;
        const double v = point.y - 0.5;
        const double iu = std::floor(u);
        const double iv = std::floor(v);
        const double fu = u - iu;
        const double fv = v - iv;
        const int x = static_cast<int>(iu);
        const int y = static_cast<int>(iv);
        const double opacity = alpha.at(x, y) * (1 - fu) * (1 - fv) + alpha.at(x + 1, y) * fu * (1 - fv) +
                               alpha.at(x, y + 1) * (1 - fu) * fv + alpha.at(x + 1, y + 1) * fu * fv;
        return threshold - opacity;
    }

    Point position(int i, int j) const { return {(i - 0.5) * cell, (j - 0.5) * cell}; }
    double sample(int i, int j) const { return samples[index(i, j)]; }
    bool inside(int i, int j) const { return sample(i, j) < 0; }

    const AlphaView& alpha;
    const double threshold;
    const double cell;
    const int columns;
    const int rows;

private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i);
    }

    std::vector<double> samples;
};

// Marching squares: in every cell, segments between the points where the outline crosses the cell's edges,
// directed so that the inside lies on their right on the screen; then the segments joined into loops.
class Tracer {
public:
    Tracer(const Grid& grid, int quality) : grid(grid), quality(quality) {}

    std::vector<Polygon> loops() {
        for (int j = 0; j + 1 < grid.rows; ++j) {
            for (int i = 0; i + 1 < grid.columns; ++i) traceCell(i, j);
        }
        std::vector<Polygon> result;
        // Loops start at their first segment in reading order, so that a picture always traces alike.
        for (const std::uint64_t start : order) {
            if (!segments.contains(start)) continue;
            Polygon loop;
            std::uint64_t key = start;
            for (auto next = segments.find(key); next != segments.end(); next = segments.find(key)) {
                loop.push_back(next->second.from);
                key = next->second.to;
                segments.erase(next);
                if (key == start) break;
            }
            if (key == start && loop.size() >= 3) result.push_back(std::move(loop));
        }
        return result;
    }

private:
    struct Segment {
        Point from;
        std::uint64_t to;
    };

    enum Side { TOP, RIGHT, BOTTOM, LEFT };

    // Each edge of the grid by its lower corner and direction, so that neighbouring cells agree on it.
    std::uint64_t edgeKey(int i, int j, Side side) const {
        if (side == BOTTOM) ++j;
        if (side == RIGHT) ++i;
        const bool vertical = side == LEFT || side == RIGHT;
        return (static_cast<std::uint64_t>(j) * static_cast<std::uint64_t>(grid.columns) +
                static_cast<std::uint64_t>(i)) *
                   2 +
               (vertical ? 1 : 0);
    }

    // Where the outline crosses the edge from corner a to corner b, which lie on either side of it. Always
    // computed from the same corner, so that both cells of an edge find the same point.
    Point crossing(Point a, double va, Point b, double vb) const {
        double low = 0;
        double high = 1;
        double lowValue = va;
        double highValue = vb;
        double t = lowValue / (lowValue - highValue);
        for (int pass = 0; pass < quality; ++pass) {
            const double value = grid.iso(a + (b - a) * t);
            if ((value < 0) == (lowValue < 0)) {
                low = t;
                lowValue = value;
            } else {
                high = t;
                highValue = value;
            }
            if (lowValue == highValue) break;
            t = low + (high - low) * lowValue / (lowValue - highValue);
        }
        return a + (b - a) * t;
    }

    void traceCell(int i, int j) {
        const Point corner[4] = {grid.position(i, j), grid.position(i + 1, j), grid.position(i + 1, j + 1),
                                 grid.position(i, j + 1)};
        const double value[4] = {grid.sample(i, j), grid.sample(i + 1, j), grid.sample(i + 1, j + 1),
                                 grid.sample(i, j + 1)};
        const bool in[4] = {value[0] < 0, value[1] < 0, value[2] < 0, value[3] < 0};
        // Side s runs between corners s and s + 1 (top-left, top-right, bottom-right, bottom-left).
        Point point[4];
        bool crossed[4];
        int count = 0;
        for (int s = 0; s < 4; ++s) {
            const int a = s == BOTTOM ? 3 : s == LEFT ? 0 : s;
            const int b = s == BOTTOM ? 2 : s == LEFT ? 3 : s + 1;
            crossed[s] = in[a] != in[b];
            if (crossed[s]) {
                point[s] = crossing(corner[a], value[a], corner[b], value[b]);
                ++count;
            }
        }
        if (count == 2) {
            int first = -1;
            int second = -1;
            for (int s = 0; s < 4; ++s) {
                if (!crossed[s]) continue;
                (first < 0 ? first : second) = s;
            }
            add(i, j, corner, in, point, static_cast<Side>(first), static_cast<Side>(second));
        } else if (count == 4) {
            // A saddle: the cell's centre tells which diagonal is joined.
            const bool centre = grid.iso(corner[0] + (corner[2] - corner[0]) * 0.5) < 0;
            if (centre == in[0]) {
                add(i, j, corner, in, point, TOP, RIGHT);
                add(i, j, corner, in, point, BOTTOM, LEFT);
            } else {
                add(i, j, corner, in, point, LEFT, TOP);
                add(i, j, corner, in, point, RIGHT, BOTTOM);
            }
        }
    }

    void add(int i, int j, const Point* corner, const bool* in, const Point* point, Side a, Side b) {
        // The corner that decides the direction: the one the segment cuts off when its sides meet there,
        // else the one farthest from it.
        const Point start = point[a];
        const Point along = point[b] - start;
        int decisive = -1;
        if ((a + 1) % 4 == b) decisive = b;
        if ((b + 1) % 4 == a) decisive = a;
        if (decisive < 0) {
            double farthest = -1;
            for (int c = 0; c < 4; ++c) {
                const double distance = std::abs(cross(along, corner[c] - start));
                if (distance > farthest) {
                    farthest = distance;
                    decisive = c;
                }
            }
        }
        const bool rightTurn = cross(along, corner[decisive] - start) > 0;
        const Side from = rightTurn == in[decisive] ? a : b;
        const Side to = from == a ? b : a;
        segments[edgeKey(i, j, from)] = {point[from], edgeKey(i, j, to)};
        order.push_back(edgeKey(i, j, from));
    }

    static double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

    const Grid& grid;
    const int quality;
    std::unordered_map<std::uint64_t, Segment> segments;
    std::vector<std::uint64_t> order;
};

double distanceToLine(Point point, Point a, Point b) {
    const Point along = b - a;
    const double length = along.length();
    if (length == 0) return (point - a).length();
    return std::abs(along.x * (point.y - a.y) - along.y * (point.x - a.x)) / length;
}

// Ramer, Douglas and Peucker on the open chain from `first` to `last`, which are kept.
void simplifyChain(const Polygon& loop, std::size_t first, std::size_t last, double tolerance,
                   std::vector<bool>& keep) {
    std::vector<std::pair<std::size_t, std::size_t>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        double worst = 0;
        std::size_t worstIndex = from;
        for (std::size_t k = from + 1; k < to; ++k) {
            const double distance =
                distanceToLine(loop[k % loop.size()], loop[from % loop.size()], loop[to % loop.size()]);
            if (distance > worst) {
                worst = distance;
                worstIndex = k;
            }
        }
        if (worst <= tolerance) continue;
        keep[worstIndex % loop.size()] = true;
        pending.push_back({from, worstIndex});
        pending.push_back({worstIndex, to});
    }
}

Polygon simplified(const Polygon& loop, double tolerance) {
    // A closed loop is cut at its first point and the point farthest from it, both of which stay.
    std::size_t far = 0;
    for (std::size_t k = 1; k < loop.size(); ++k) {
        if ((loop[k] - loop[0]).length() > (loop[far] - loop[0]).length()) far = k;
    }
    std::vector<bool> keep(loop.size(), false);
    keep[0] = keep[far] = true;
    simplifyChain(loop, 0, far, tolerance, keep);
    simplifyChain(loop, far, loop.size(), tolerance, keep);
    Polygon result;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        if (keep[k]) result.push_back(loop[k]);
    }
    return result;
}

}  // namespace

std::vector<Polygon> traceOutline(const AlphaView& alpha, const TraceSettings& settings) {
    if (!(settings.threshold > 0 && settings.threshold <= 255))
        throw std::invalid_argument("physics: a trace threshold lies above 0 and at most 255");
    if (!(settings.cellSize >= 1 && std::isfinite(settings.cellSize)))
        throw std::invalid_argument("physics: a trace cell is at least a pixel");
    if (!(settings.tolerance >= 0 && std::isfinite(settings.tolerance)) || settings.quality < 0)
        throw std::invalid_argument("physics: a trace tolerance or quality is negative");
    if ((alpha.width() / settings.cellSize + 2) * (alpha.height() / settings.cellSize + 2) > MAX_SAMPLES)
        throw std::invalid_argument("physics: the trace cells are too small for the picture");
    const Grid grid(alpha, settings);
    std::vector<Polygon> outlines;
    for (const Polygon& loop : Tracer(grid, settings.quality).loops()) {
        Polygon outline = simplified(loop, settings.tolerance);
        if (outline.size() >= 3 && std::abs(signedArea(outline)) >= MIN_LOOP_AREA)
            outlines.push_back(std::move(outline));
    }
    return convexPieces(outlines);
}

}  // namespace zubrix::physics
