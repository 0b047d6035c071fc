/*
 * Collects a frame's shapes and texts into flat arrays, with a command list that keeps the order
 * in which they were added. Neighbouring triangles share one command, and a text between them
 * starts a new one. Reset must come before each new frame, since the other calls only append.
 */
#include "engine/window/DrawList.h"

#include <cmath>
#include <numbers>

namespace engine {

void DrawList::Reset(Color bg) {
    background = bg;
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
}

// Polygon, polygon, text, polygon becomes three commands: Triangles, Text, Triangles. A new
// command's first index is taken before the three indices are added.
void DrawList::Triangle(int a, int b, int c) {
    if (commands.empty() || commands.back().kind != Command::Kind::Triangles)
        commands.push_back({Command::Kind::Triangles, static_cast<std::uint32_t>(indices.size()), 0});
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    commands.back().count += 3;
}

void DrawList::Polygon(const Vec2* p, int n, Color fill, Color outline, float width) {
    if (n < 3) return;
    if (fill.a > 0) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < n; ++i) vertices.push_back({p[i].x, p[i].y, fill});
        // A fan from the first point: four points give (0, 1, 2) and (0, 2, 3), which fills
        // correctly only for convex shapes.
        for (int i = 1; i + 1 < n; ++i) Triangle(base, base + i, base + i + 1);
    }
    if (outline.a > 0 && width > 0) {
        // Each edge a band, lengthened by half the width at both ends so convex corners close.
        float h = width * 0.5f;
        for (int i = 0; i < n; ++i) {
            Vec2 from = p[i], to = p[(i + 1) % n];
            Vec2 along = (to - from).Normalized();
            // Two equal neighbouring points have no direction, so that edge is left out.
            if (along.SqrLength() == 0) continue;
            // For an edge from (0, 0) to (10, 0) and width 4, h is 2 and the band spans -2..12 by
            // -2..2.
            Vec2 across{-along.y * h, along.x * h};
            from -= along * h;
            to += along * h;
            int base = static_cast<int>(vertices.size());
            Vec2 corners[4] = {from - across, from + across, to + across, to - across};
            for (Vec2 q : corners) vertices.push_back({q.x, q.y, outline});
            Triangle(base, base + 1, base + 2);
            Triangle(base, base + 2, base + 3);
        }
    }
}

void DrawList::Text(TextItem text) {
    commands.push_back({Command::Kind::Text, static_cast<std::uint32_t>(texts.size()), 0});
    texts.push_back(std::move(text));
}

// The right-hand map is applied first: Translation({5, 0}) * Scaling({2, 2}) sends (1, 0) to (7,
// 0), while the reverse order sends it to (12, 0).
Affine2 Affine2::operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine2 Affine2::Through(Vec2 o, Vec2 x, Vec2 y) { return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y}; }

// 90 degrees sends (1, 0) to (0, 1), which is clockwise where y runs down.
Affine2 Affine2::Rotation(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace engine
