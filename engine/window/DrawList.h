#pragma once
// One frame as flat drawing commands in screen pixels (origin top-left, y down, as pictures
// are stored): coloured triangles and text. Built from the scene without any graphics library,
// painted by the SDL side.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/window/RichText.h"

namespace engine {

struct DrawVertex {
    float x, y;
    Color color;
};

struct TextItem {
    std::vector<TextRun> runs;
    Vec2 at{};      // top-left of the box; without a box, the point the text is centred on
    Vec2 box{};     // width and height; a width of 0 means no box
    float px = 16;  // line height in pixels
    TextAlignment alignment = TextAlignment::Center;
    Color color{1, 1, 1, 1};
    bool wrap = false;  // break lines at spaces to stay inside the box's width
};

class DrawList {
   public:
    struct Command {
        enum class Kind : std::uint8_t { Triangles, Text } kind;
        std::uint32_t first;  // Triangles: first index; Text: the text's number
        std::uint32_t count;  // Triangles: number of indices
    };

    void Reset(Color background);
    // A convex polygon, filled and outlined (a colour of opacity 0 leaves that part out).
    void Polygon(const Vec2* points, int n, Color fill, Color outline, float outlineWidth);
    void Text(TextItem text);

    Color background{};
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<TextItem> texts;
    std::vector<Command> commands;

   private:
    void Triangle(int a, int b, int c);
};

// Maps points of one plane to another: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Linear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This after `inner`.
    Affine2 operator*(const Affine2& inner) const;
    // The map that sends (0,0), (1,0) and (0,1) to the three points.
    static Affine2 Through(Vec2 origin, Vec2 xOne, Vec2 yOne);
    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees);
};

}  // namespace engine
