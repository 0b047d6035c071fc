#pragma once
// How each sprite looks. The game ships no art: every sprite name maps to a small drawing,
// described in content/looks/*.json and keyed by the sprite's name, so designers restyle a
// unit by editing data:
//
//   { "units/goblin": {
//       "size": [0.8, 1.0],        world units of the box the drawing is laid in
//       "pivot": [0.5, 0.0],       where the object stands in the box (0..1 each way)
//       "outline": "#202020",      outline colour of every shape that names none ("none": no outline)
//       "outlineWidth": 2,         pixels
//       "shapes": [
//         { "shape": "ellipse", "at": [0.5, 0.4], "size": [0.8, 0.7], "color": "#4f8a2e" },
//         { "shape": "rect", "at": [0.5, 0.9], "size": [0.3, 0.2], "color": "#ffffff", "rotation": 10 },
//         { "shape": "polygon", "points": [[0.2, 0.6], [0.5, 1.0], [0.8, 0.6]], "color": [1, 0, 0, 0.5] }
//       ],
//       "caption": "Gob", "captionColor": "#ffffff", "captionSize": 0.25, "captionAt": [0.5, 0.5],
//       "bar": false,              a bar: it keeps still while its unit moves, and a drop flashes the unit
//       "fill": "horizontal"       how a partly filled image of this look is cut: "horizontal" or "vertical"
//   } }
//
// Shape positions and sizes are fractions of the box, y up; a polygon's points must outline
// a convex shape. Colours are "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
//
// Special names: "richtext/N" is the picture of "<sprite=N>" in rich-text labels; "ui/button"
// is drawn for a button that has no image of its own.
//
// An armature is drawn from the look of its name; when there is none, from the look of its
// name's first part ("Hero" for "Hero_1H_2B_3S") with the looks of the other parts laid over
// it in order ("Hero/1H", "Hero/2B", "Hero/3S", each where it exists).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class LookShapeKind { Rect, Ellipse, Polygon };
enum class FillDirection { Horizontal, Vertical };

struct LookShape {
    LookShapeKind kind = LookShapeKind::Rect;
    Vec2 at{0.5f, 0.5f};
    Vec2 size{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    std::vector<Vec2> points;
    Color color{1, 1, 1, 1};
    bool hasOutline = false;  // its own outline colour, instead of the look's
    Color outline{};
};

struct SpriteLook {
    std::string name;
    std::string file;  // where it was described
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color outline{0.1f, 0.1f, 0.1f, 0.9f};
    float outlineWidth = 2;
    std::vector<LookShape> shapes;
    std::string caption;
    Color captionColor{1, 1, 1, 1};
    float captionSize = 0.3f;  // share of the box height
    Vec2 captionAt{0.5f, 0.5f};
    bool bar = false;
    FillDirection fill = FillDirection::Horizontal;
};

class SpriteLooks {
   public:
    // Reads every *.json file of `folder` (content/looks), files in name order. A folder that
    // does not exist gives no looks. Throws ContentError (file, look name, field) on bad data,
    // and for a name described twice.
    void LoadFolder(const std::filesystem::path& folder);
    // Reads one file's text (used for files, and by tests).
    void LoadText(std::string_view text, const std::string& file);

    const SpriteLook* Find(std::string_view name) const;
    // The looks an armature is drawn from, bottom first; empty when it has none.
    std::vector<const SpriteLook*> ForArmature(std::string_view armatureName) const;
    std::size_t size() const { return looks_.size(); }

   private:
    std::map<std::string, SpriteLook, std::less<>> looks_;
};

}  // namespace engine
