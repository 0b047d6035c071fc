/*
 * Turns a look, described as shapes in a unit box, into pixel polygons and text in a draw list.
 * Each shape is outlined in box coordinates, cut to the fill share, mapped through the caller's
 * transform and then coloured. Working in the box until the last moment lets one look be drawn at
 * whatever size, rotation or mirroring the transform holds. Placeholders take the same path with a
 * fixed look and then add the name on top.
 */
#include "engine/window/LookGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// The tint is applied before the flash, so a dark tint still flashes to full white. A tinted red
// of 0.2 with a flash of 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6. Alpha is left to the tint, so flashing
// never makes a faded look more solid.
Color Painted(Color c, const LookPaint& p) {
    Color out{c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    if (p.flash > 0) {
        float f = Clamp01(p.flash);
        out.r += (1 - out.r) * f;
        out.g += (1 - out.g) * f;
        out.b += (1 - out.b) * f;
    }
    return out;
}

// Keeps the part of a convex polygon where coordinate `axis` is at most `limit`.
void ClipBelow(std::vector<Vec2>& poly, int axis, float limit, std::vector<Vec2>& scratch) {
    scratch.clear();
    auto value = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float va = value(a) - limit, vb = value(b) - limit;
        if (va <= 0) scratch.push_back(a);
        // An edge crossing the limit gains a corner at the crossing: va = -0.2 and vb = 0.3 give
        // -0.2 / -0.5 = 0.4 of the way from a to b. The strict comparisons keep a corner lying
        // exactly on the limit from being added twice.
        if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) scratch.push_back(Vec2::Lerp(a, b, va / (va - vb)));
    }
    poly.swap(scratch);
}

// The shape's outline in box points, with its rotation taken in the look's own proportions.
void ShapePoints(const LookShape& s, Vec2 lookSize, float pixelsAcross, std::vector<Vec2>& out) {
    out.clear();
    std::vector<Vec2> local;  // about the shape's centre, in box units
    switch (s.kind) {
        case LookShapeKind::Rect:
            local = {{-s.size.x / 2, -s.size.y / 2},
                     {s.size.x / 2, -s.size.y / 2},
                     {s.size.x / 2, s.size.y / 2},
                     {-s.size.x / 2, s.size.y / 2}};
            break;
        case LookShapeKind::Ellipse: {
            // About one corner per four pixels of the larger side, so big ellipses look round and
            // small ones stay cheap. A size of 0.8 in a box 100 pixels across gives 20 corners;
            // the clamp keeps it between 10 and 48.
            int n = std::clamp(static_cast<int>(pixelsAcross * std::max(s.size.x, s.size.y) / 4), 10, 48);
            for (int i = 0; i < n; ++i) {
                float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
                local.push_back({std::cos(a) * s.size.x / 2, std::sin(a) * s.size.y / 2});
            }
            break;
        }
        case LookShapeKind::Polygon:
            for (Vec2 p : s.points) out.push_back(p);
            break;
    }
    if (s.kind == LookShapeKind::Polygon) {
        // Polygon points are already in box coordinates, so without rotation they are used as
        // given and s.at plays no part.
        if (s.rotation == 0) return;
        Vec2 c{};
        for (Vec2 p : out) c += p;
        c = c / static_cast<float>(out.size());
        for (Vec2& p : out) local.push_back(p - c);
        out.clear();
        // A polygon turns about the centre of its points.
        float r = s.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
        for (Vec2 p : local) {
            // Box units are stretched to the look's proportions for the turn and back afterwards,
            // or a non-square look would skew. In a look of 2 by 1, a point 0.25 right of the
            // centre is 0.5 units away, so a quarter turn puts it 0.5 of the box height above.
            Vec2 m{p.x * lookSize.x, p.y * lookSize.y};
            out.push_back({c.x + (m.x * cs - m.y * sn) / lookSize.x, c.y + (m.x * sn + m.y * cs) / lookSize.y});
        }
        return;
    }
    float r = s.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
    for (Vec2 p : local) {
        Vec2 m{p.x * lookSize.x, p.y * lookSize.y};
        out.push_back({s.at.x + (m.x * cs - m.y * sn) / lookSize.x, s.at.y + (m.x * sn + m.y * cs) / lookSize.y});
    }
}

}  // namespace

void EmitLook(const SpriteLook& look, const Affine2& box, const LookPaint& paint, DrawList& out) {
    // Kept between calls so their memory is reused; both are overwritten for each shape that needs
    // them.
    thread_local std::vector<Vec2> poly, scratch;
    float across = std::max(box.Linear({1, 0}).Length(), box.Linear({0, 1}).Length());
    float fill = Clamp01(paint.fillAmount);
    if (fill <= 0) return;
    for (const LookShape& shape : look.shapes) {
        ShapePoints(shape, look.size, across, poly);
        // Cutting happens before the mapping to pixels, so the fill edge turns and mirrors with
        // the box. Vertical fill keeps the bottom part, since y points up here.
        if (fill < 1) ClipBelow(poly, look.fill == FillDirection::Horizontal ? 0 : 1, fill, scratch);
        // The cut can leave nothing or just a sliver of an edge, which is no polygon.
        if (poly.size() < 3) continue;
        for (Vec2& p : poly) p = box(p);
        Color outline = shape.hasOutline ? shape.outline : look.outline;
        out.Polygon(poly.data(), static_cast<int>(poly.size()), Painted(shape.color, paint), Painted(outline, paint),
                    look.outlineWidth);
    }
    if (!paint.caption || look.caption.empty()) return;
    // The caption size is a share of the box height: 0.2 gives 10 pixels in a box 50 high, but 6
    // in one 30 high, which is dropped below.
    float px = box.Linear({0, look.captionSize}).Length();
    if (px < 7) return;  // too small to read: leave it out rather than draw a smudge
    TextItem caption;
    caption.runs.push_back(TextRun{look.caption, -1, false, true, false, {}});
    caption.at = box(look.captionAt);
    caption.px = px;
    caption.color = Painted(look.captionColor, paint);
    out.Text(std::move(caption));
}

const SpriteLook& PlaceholderLook() {
    static const SpriteLook look = [] {
        SpriteLook l;
        l.name = "placeholder";
        l.outline = {0.05f, 0.05f, 0.05f, 1};
        l.outlineWidth = 2;
        LookShape box;
        box.color = {0.95f, 0.2f, 0.85f, 0.85f};
        l.shapes.push_back(box);
        return l;
    }();
    return look;
}

void EmitPlaceholder(std::string_view name, const Affine2& box, const LookPaint& paint, DrawList& out) {
    LookPaint plain = paint;
    plain.caption = false;
    EmitLook(PlaceholderLook(), box, plain, out);
    // A name of 8 letters in a 100 by 100 box gives the smaller of 30 and 160 / 8 = 20, so 20
    // pixels. Counting at least one letter avoids dividing by zero for an empty name.
    float height = box.Linear({0, 1}).Length();
    float width = box.Linear({1, 0}).Length();
    // Small enough that the whole name fits across the box more or less.
    float px = std::clamp(std::min(height * 0.3f, width * 1.6f / std::max<float>(1, static_cast<float>(name.size()))),
                          9.0f, 22.0f);
    TextItem caption;
    caption.runs.push_back(TextRun{std::string(name), -1, false, false, false, {}});
    caption.at = box({0.5f, 0.5f});
    caption.px = px;
    // The name stays white whatever the tint's colour, but fades with its alpha.
    caption.color = {1, 1, 1, paint.tint.a};
    out.Text(std::move(caption));
}

}  // namespace engine
