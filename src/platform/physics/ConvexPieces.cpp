#include <algorithm>
#include <cmath>

#include "platform/physics/OutlineTracer.h"

// The region is cut into horizontal slabs at every corner and every crossing of two edges, so that no edges
// cross inside a slab; inside each slab it is a row of trapezoids, found by counting the outlines' windings
// from the left. Each trapezoid then joins the piece right above it when they share their whole boundary
// and the union stays convex.
namespace zubrix::physics {
namespace {

// Coordinates closer than this, in the outline's units, are the same.
constexpr double SAME = 1e-7;
// How far a joined piece may bend inwards at a corner, as the sine of the angle; its hull covers the
// difference.
constexpr double BEND = 0.01;
// Turns smaller than this are none.
constexpr double STRAIGHT = 1e-9;
// Pieces smaller than this are slivers.
constexpr double MIN_PIECE_AREA = 1e-3;

struct Edge {
    Point top;
    Point bottom;
    // +1 where the outline runs upwards: a clockwise outline does so on its left side.
    int winding = 0;

    double xAt(double y) const {
        if (bottom.y == top.y) return top.x;
        return top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
    }
};

double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// Where edges a and b cross strictly inside both, if they do.
bool crossingY(const Edge& a, const Edge& b, double& y) {
    const Point r = a.bottom - a.top;
    const Point s = b.bottom - b.top;
    const double denominator = cross(r, s);
    if (std::abs(denominator) < 1e-12) return false;
    const Point offset = b.top - a.top;
    const double t = cross(offset, s) / denominator;
    const double u = cross(offset, r) / denominator;
    if (t <= SAME || t >= 1 - SAME || u <= SAME || u >= 1 - SAME) return false;
    y = a.top.y + r.y * t;
    return true;
}

// The boundary of a piece that grows downwards: its left and right sides from the top, and the edges that
// its lowest part lies on.
struct Piece {
    Polygon left;
    Polygon right;
    const Edge* leftEdge = nullptr;
    const Edge* rightEdge = nullptr;
    bool open = true;

    Polygon polygon() const {
        Polygon points(right.begin(), right.end());
        points.insert(points.end(), left.rbegin(), left.rend());
        Polygon clean;
        for (const Point& point : points) {
            if (clean.empty() || (point - clean.back()).length() > SAME) clean.push_back(point);
        }
        while (clean.size() > 1 && (clean.front() - clean.back()).length() <= SAME) clean.pop_back();
        return clean;
    }
};

// The sine of the turn from edge `from` to edge `to`, both running down: positive where the right side of a
// piece bends outwards.
double turn(const Edge& from, const Edge& to) {
    const Point a = from.bottom - from.top;
    const Point b = to.bottom - to.top;
    return cross(a, b) / (a.length() * b.length());
}

// Adds the next corner of one side, dropping the last one when the side runs straight through it.
void extend(Polygon& side, const Edge* previous, const Edge& next, Point corner) {
    if (side.size() > 1 && (previous == &next || std::abs(turn(*previous, next)) < STRAIGHT)) side.pop_back();
    side.push_back(corner);
}

}  // namespace

std::vector<Polygon> convexPieces(const std::vector<Polygon>& outlines) {
    std::vector<Edge> edges;
    std::vector<double> cuts;
    for (const Polygon& outline : outlines) {
        for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
            const Point a = outline[i];
            const Point b = outline[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) continue;
            cuts.push_back(a.y);
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a, b, -1} : Edge{b, a, +1});
        }
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            double y = 0;
            if (crossingY(edges[i], edges[j], y)) cuts.push_back(y);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a <= SAME; }),
               cuts.end());

    std::vector<Piece> pieces;
    // Pieces that end on the slab's top line, by their bottom corners.
    std::vector<std::size_t> above;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double top = cuts[k];
        const double bottom = cuts[k + 1];
        const double middle = (top + bottom) / 2;
        struct Crossing {
            double x;
            const Edge* edge;
        };
        std::vector<Crossing> crossings;
        for (const Edge& edge : edges) {
            if (edge.top.y <= top + SAME && edge.bottom.y >= bottom - SAME)
                crossings.push_back({edge.xAt(middle), &edge});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        std::vector<std::size_t> below;
        int winding = 0;
        const Edge* leftEdge = nullptr;
        for (const Crossing& crossing : crossings) {
            const int before = winding;
            winding += crossing.edge->winding;
            if (before <= 0 && winding > 0) leftEdge = crossing.edge;
            if (before <= 0 || winding > 0 || !leftEdge) continue;
            const Point topLeft{leftEdge->xAt(top), top};
            const Point topRight{crossing.edge->xAt(top), top};
            const Point bottomLeft{leftEdge->xAt(bottom), bottom};
            const Point bottomRight{crossing.edge->xAt(bottom), bottom};
            const Edge& rightEdge = *crossing.edge;
            std::size_t joined = pieces.size();
            for (const std::size_t candidate : above) {
                Piece& piece = pieces[candidate];
                if (!piece.open) continue;
                const Point pieceLeft = piece.left.back();
                const Point pieceRight = piece.right.back();
                if (pieceRight.x - pieceLeft.x <= SAME || std::abs(pieceLeft.x - topLeft.x) > SAME * 10 ||
                    std::abs(pieceRight.x - topRight.x) > SAME * 10)
                    continue;
                // Convex where both sides turn inwards going down.
                if (turn(*leftEdge, *piece.leftEdge) >= -BEND && turn(*piece.rightEdge, rightEdge) >= -BEND)
                    joined = candidate;
                break;
            }
            if (joined == pieces.size()) {
                pieces.push_back({{topLeft, bottomLeft}, {topRight, bottomRight}, leftEdge, &rightEdge});
            } else {
                Piece& piece = pieces[joined];
                extend(piece.left, piece.leftEdge, *leftEdge, bottomLeft);
                extend(piece.right, piece.rightEdge, rightEdge, bottomRight);
                piece.leftEdge = leftEdge;
                piece.rightEdge = &rightEdge;
            }
            below.push_back(joined);
            leftEdge = nullptr;
        }
        for (const std::size_t index : above) {
            if (std::find(below.begin(), below.end(), index) == below.end()) pieces[index].open = false;
        }
        above = std::move(below);
    }

    std::vector<Polygon> result;
    for (const Piece& piece : pieces) {
        Polygon polygon = piece.polygon();
        if (polygon.size() >= 3 && signedArea(polygon) >= MIN_PIECE_AREA)
            result.push_back(std::move(polygon));
    }
    return result;
}

}  // namespace zubrix::physics
