/*
 * Turns JSON descriptions of sprites into checked SpriteLook values and answers lookups on them by
 * name. LoadFolder hands the text of each file to LoadText, which parses it and passes each entry
 * to ReadLook, which in turn calls ReadShape for the shapes. A LookReader made for each look tests
 * types and ranges, so the first bad value ends the load with a ContentError. A finished look goes
 * into looks_, from which Find and ForArmature hand out pointers; these point into the map and are
 * good only while its entries live.
 */
#include "engine/window/SpriteLooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/ContentJson.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 16;  // a look is a few levels deep; deeper text is refused, not recursed into

// An empty type with no tie to the JSON library's exceptions, so LoadText can tell its own depth
// limit from a syntax error and word each one differently.
struct TooDeep {};

// Reading one look: every failure names the file, the look and the field.
class LookReader {
   public:
    // The reader keeps references, not copies, so both strings must outlive it; ReadLook meets
    // this by making the reader on its stack from its own parameters.
    LookReader(const std::string& file, const std::string& look) : file_(file), look_(look) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ContentError(file_, look_, field, message);
    }

    float Number(const Json& j, const std::string& field, float lo, float hi) const {
        if (!j.is_number()) Fail(field, std::string("wants a number, got ") + j.type_name());
        double v = j.get<double>();
        // The test runs on the double, so a value too large for a float is refused before the cast
        // narrows it. Both ends of the range are allowed.
        if (!std::isfinite(v) || v < lo || v > hi)
            Fail(field, "wants a number from " + Text(lo) + " to " + Text(hi) + ", got " + j.dump());
        return static_cast<float>(v);
    }

    Vec2 Pair(const Json& j, const std::string& field, float lo, float hi) const {
        if (!j.is_array() || j.size() != 2) Fail(field, "wants [x, y], got " + Short(j));
        return {Number(j[0], field + "[0]", lo, hi), Number(j[1], field + "[1]", lo, hi)};
    }

    // A string is read only as a hex colour and an array only as channels from 0 to 1; alpha may
    // be left out of either and is then 1.
    Color Colour(const Json& j, const std::string& field) const {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                })) {
                // Turns the two hex digits at an offset into a channel; offsets start at 1 to step
                // over the '#'. "#4f8a2e" gives 79, 138 and 46, which divided by 255 are about
                // 0.31, 0.54 and 0.18. The digits were tested above, so stoi has valid text to
                // read.
                auto byte = [&](std::size_t at) {
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            }
            Fail(field, "wants \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
        }
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            Fail(field, "wants \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + Short(j));
        Color c;
        c.r = Number(j[0], field + "[0]", 0, 1);
        c.g = Number(j[1], field + "[1]", 0, 1);
        c.b = Number(j[2], field + "[2]", 0, 1);
        c.a = j.size() == 4 ? Number(j[3], field + "[3]", 0, 1) : 1.0f;
        return c;
    }

    std::string String(const Json& j, const std::string& field, std::size_t maxLength) const {
        if (!j.is_string()) Fail(field, std::string("wants a text, got ") + j.type_name());
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > maxLength) Fail(field, "is longer than " + std::to_string(maxLength) + " characters");
        return s;
    }

    bool Bool(const Json& j, const std::string& field) const {
        if (!j.is_boolean()) Fail(field, std::string("wants true or false, got ") + j.type_name());
        return j.get<bool>();
    }

    // Called before the fields are read, so a misspelt key such as "colour" is an error instead of
    // a silent default. `where` is empty for the look itself, which keeps a leading dot out of the
    // field name.
    void OnlyKeys(const Json& j, const std::string& where, std::initializer_list<std::string_view> keys) const {
        for (auto& [key, value] : j.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(where.empty() ? key : where + "." + key, "is not a field of a look");
    }

   private:
    static std::string Text(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    static std::string Short(const Json& j) {
        std::string s = j.dump();
        return s.size() > 40 ? s.substr(0, 40) + "..." : s;
    }
    const std::string& file_;
    const std::string& look_;
};

constexpr float kBig = 1e4f;
constexpr Color kNone{0, 0, 0, 0};

// `field` is the path of this shape, such as "shapes[2]", and grows as values are read, so a bad y
// position is reported as "shapes[2].at[1]". Only "shape" is required, plus "points" for a
// polygon; other absent keys keep the defaults of LookShape.
LookShape ReadShape(const Json& j, const std::string& field, const LookReader& r) {
    if (!j.is_object()) r.Fail(field, "wants an object");
    r.OnlyKeys(j, field, {"shape", "at", "size", "rotation", "points", "color", "outline"});
    LookShape shape;
    auto kind = j.find("shape");
    if (kind == j.end()) r.Fail(field + ".shape", "is missing (\"rect\", \"ellipse\" or \"polygon\")");
    std::string name = r.String(*kind, field + ".shape", 16);
    if (name == "rect")
        shape.kind = LookShapeKind::Rect;
    else if (name == "ellipse")
        shape.kind = LookShapeKind::Ellipse;
    else if (name == "polygon")
        shape.kind = LookShapeKind::Polygon;
    else
        r.Fail(field + ".shape", "wants \"rect\", \"ellipse\" or \"polygon\", got \"" + name + "\"");
    if (auto it = j.find("at"); it != j.end()) shape.at = r.Pair(*it, field + ".at", -kBig, kBig);
    if (auto it = j.find("size"); it != j.end()) shape.size = r.Pair(*it, field + ".size", 0, kBig);
    if (auto it = j.find("rotation"); it != j.end()) shape.rotation = r.Number(*it, field + ".rotation", -360, 360);
    if (auto it = j.find("color"); it != j.end()) shape.color = r.Colour(*it, field + ".color");
    if (auto it = j.find("outline"); it != j.end()) {
        // Set for "none" as well: the flag says that the shape made its own choice, so its
        // transparent outline is not taken for a missing one.
        shape.hasOutline = true;
        bool none = it->is_string() && it->get_ref<const std::string&>() == "none";
        shape.outline = none ? kNone : r.Colour(*it, field + ".outline");
    }
    auto points = j.find("points");
    if (shape.kind == LookShapeKind::Polygon) {
        if (points == j.end() || !points->is_array() || points->size() < 3 || points->size() > 64)
            r.Fail(field + ".points", "a polygon wants 3 to 64 points [x, y]");
        for (std::size_t i = 0; i < points->size(); ++i)
            shape.points.push_back(r.Pair((*points)[i], field + ".points[" + std::to_string(i) + "]", -kBig, kBig));
    } else if (points != j.end()) {
        r.Fail(field + ".points", "only a polygon has points");
    }
    return shape;
}

// Absent keys keep the defaults of SpriteLook, so an empty object is a valid look. Nothing is
// stored here; the caller gets either a complete look or an exception.
SpriteLook ReadLook(const std::string& name, const Json& j, const std::string& file) {
    LookReader r(file, name);
    if (!j.is_object()) r.Fail("", "a look must be a JSON object");
    r.OnlyKeys(j, "",
               {"size", "pivot", "outline", "outlineWidth", "shapes", "caption", "captionColor", "captionSize",
                "captionAt", "bar", "fill"});
    SpriteLook look;
    look.name = name;
    look.file = file;
    if (auto it = j.find("size"); it != j.end()) {
        look.size = r.Pair(*it, "size", 0, kBig);
        // The range given to Pair includes 0, so a flat box needs this second test. Shapes have no
        // such test and may have a size of 0.
        if (look.size.x <= 0 || look.size.y <= 0) r.Fail("size", "wants a width and a height above 0");
    }
    if (auto it = j.find("pivot"); it != j.end()) look.pivot = r.Pair(*it, "pivot", -kBig, kBig);
    if (auto it = j.find("outline"); it != j.end()) {
        if (it->is_string() && it->get_ref<const std::string&>() == "none")
            look.outline = kNone;
        else
            look.outline = r.Colour(*it, "outline");
    }
    if (auto it = j.find("outlineWidth"); it != j.end()) look.outlineWidth = r.Number(*it, "outlineWidth", 0, 16);
    if (auto it = j.find("shapes"); it != j.end()) {
        if (!it->is_array() || it->size() > 64) r.Fail("shapes", "wants a list of at most 64 shapes");
        for (std::size_t i = 0; i < it->size(); ++i)
            look.shapes.push_back(ReadShape((*it)[i], "shapes[" + std::to_string(i) + "]", r));
    }
    if (auto it = j.find("caption"); it != j.end()) look.caption = r.String(*it, "caption", 64);
    if (auto it = j.find("captionColor"); it != j.end()) look.captionColor = r.Colour(*it, "captionColor");
    if (auto it = j.find("captionSize"); it != j.end()) look.captionSize = r.Number(*it, "captionSize", 0, 4);
    if (auto it = j.find("captionAt"); it != j.end()) look.captionAt = r.Pair(*it, "captionAt", -kBig, kBig);
    if (auto it = j.find("bar"); it != j.end()) look.bar = r.Bool(*it, "bar");
    if (auto it = j.find("fill"); it != j.end()) {
        std::string fill = r.String(*it, "fill", 16);
        if (fill == "horizontal")
            look.fill = FillDirection::Horizontal;
        else if (fill == "vertical")
            look.fill = FillDirection::Vertical;
        else
            r.Fail("fill", "wants \"horizontal\" or \"vertical\", got \"" + fill + "\"");
    }
    return look;
}

}  // namespace

void SpriteLooks::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes it predictable which of two files that
    // describe the same sprite is accepted and which is reported.
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ContentError(path.string(), "", "", "cannot open the file");
        std::stringstream text;
        text << in.rdbuf();
        LoadText(text.str(), path.string());
    }
}

void SpriteLooks::LoadText(std::string_view text, const std::string& file) {
    Json doc;
    try {
        // The parser calls this with the current depth as it reads, so throwing ends the parse
        // once the limit is passed, not after a deep tree has been built. Returning true keeps
        // each value.
        doc = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        throw ContentError(file, "", "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "", "", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) throw ContentError(file, "", "", "a looks file is one object keyed by sprite name");
    for (auto& [name, desc] : doc.items()) {
        if (name.empty() || name.size() > 128)
            throw ContentError(file, name, "", "a sprite name has 1 to 128 characters");
        if (auto it = looks_.find(name); it != looks_.end())
            throw ContentError(file, name, "", "already described in " + it->second.file);
        // ReadLook finishes before the insert, so a bad look is not stored. Looks from earlier
        // entries and files stay in the map when a later one throws.
        looks_.emplace(name, ReadLook(name, desc, file));
    }
}

const SpriteLook* SpriteLooks::Find(std::string_view name) const {
    auto it = looks_.find(name);
    return it == looks_.end() ? nullptr : &it->second;
}

std::vector<const SpriteLook*> SpriteLooks::ForArmature(std::string_view armatureName) const {
    if (const SpriteLook* exact = Find(armatureName)) return {exact};
    std::vector<const SpriteLook*> out;
    std::size_t cut = armatureName.find('_');
    if (cut == std::string_view::npos) return out;
    std::string base(armatureName.substr(0, cut));
    // Layers need something to lie on, so without a look for the first part the others are not
    // tried. A name that starts with '_' has an empty first part, which LoadText refuses as a
    // name, so it ends here too.
    const SpriteLook* bottom = Find(base);
    if (!bottom) return out;
    out.push_back(bottom);
    // Each turn takes the text between two underscores. For "Hero_1H_2B_3S" cut goes 4, 7, 10 and
    // the parts are "1H", "2B" and "3S"; the last has no underscore after it, so substr runs to
    // the end and cut becomes npos, which ends the loop.
    while (cut != std::string_view::npos) {
        std::size_t next = armatureName.find('_', cut + 1);
        std::string_view part = armatureName.substr(cut + 1, next == std::string_view::npos ? next : next - cut - 1);
        if (const SpriteLook* layer = Find(base + "/" + std::string(part))) out.push_back(layer);
        cut = next;
    }
    return out;
}

}  // namespace engine
