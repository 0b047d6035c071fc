/*
 * Builds scenes, templates and assets from JSON files, copies object trees and dumps them back to
 * JSON. A description goes through BuildObject, which creates objects without finishing them;
 * ResolveReferences then connects fields that name other objects, and FinishConstruction comes
 * last, so references are in place by then. Copying follows the same order: structure first,
 * fields second, finish last. ReadContext carries the file, object path and field names through
 * the calls so that a ContentError can say where it arose. Content caches loaded templates and
 * assets and tracks the ones in progress to detect cycles.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/ContentJson.h"
#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// What Content::Current returns. Each Content remembers the one it replaced, so nested instances
// restore the outer one when they go.
Content* g_current = nullptr;

// The key sits on the field stack while the value is read, so an error inside ReadValue can name
// the member it came from.
Vec3 ReadVec3(const Json& j, ReadContext& ctx, const char* key) {
    Vec3 v;
    ctx.fieldStack.emplace_back(key);
    ReadValue(j, v, ctx);
    ctx.fieldStack.pop_back();
    return v;
}

template <class T>
T ReadPlain(const Json& j, ReadContext& ctx, const char* key) {
    T v{};
    ctx.fieldStack.emplace_back(key);
    ReadValue(j, v, ctx);
    ctx.fieldStack.pop_back();
    return v;
}

// Refuses both an unregistered name and a type registered without a maker, so the caller can call
// type.make() unchecked.
const ComponentType& FindType(const std::string& name, ReadContext& ctx) {
    const ComponentType* type = ComponentRegistry::Instance().Find(name);
    if (!type) throw ContentError(ctx.file, ctx.objectPath, "type", "unknown component type '" + name + "'");
    if (!type->make)
        throw ContentError(ctx.file, ctx.objectPath, "type", "component type '" + name + "' cannot be made");
    return *type;
}

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Members absent from the description leave the object as it is. That lets one function serve new
// objects, which keep their defaults, and template copies, which keep the template's values.
// Position, rotation and scale are relative to the parent.
void ApplyObjectHeader(const Json& desc, GameObject& go, ReadContext& ctx) {
    if (auto it = desc.find("tag"); it != desc.end()) go.SetTag(ReadPlain<std::string>(*it, ctx, "tag"));
    if (auto it = desc.find("layer"); it != desc.end()) go.SetLayer(ReadPlain<int>(*it, ctx, "layer"));
    if (auto it = desc.find("position"); it != desc.end())
        go.transform().SetLocalPosition(ReadVec3(*it, ctx, "position"));
    if (auto it = desc.find("rotation"); it != desc.end())
        go.transform().SetLocalEulerAngles(ReadVec3(*it, ctx, "rotation"));
    if (auto it = desc.find("scale"); it != desc.end()) go.transform().SetLocalScale(ReadVec3(*it, ctx, "scale"));
    if (auto it = desc.find("active"); it != desc.end()) go.SetActive(ReadPlain<bool>(*it, ctx, "active"));
}

// For a template copy these children are added beside the ones that came with the template.
void BuildChildren(const Json& desc, GameObject& go, ReadContext& ctx) {
    auto it = desc.find("children");
    if (it == desc.end()) return;
    if (!it->is_array()) throw ContentError(ctx.file, ctx.objectPath, "children", "expected a list of objects");
    std::string self = ctx.objectPath;
    for (auto& child : *it) {
        BuildObject(child, go.scene(), &go.transform(), ctx);
        ctx.objectPath = self;
    }
}

// Runs on a fresh template copy before the description's own children are built, so a path here
// can reach only objects that came from the template. The template itself stays unchanged.
void ApplyOverrides(const Json& overrides, GameObject& go, ReadContext& ctx) {
    if (!overrides.is_object()) throw ContentError(ctx.file, ctx.objectPath, "override", "expected an object");
    std::string self = ctx.objectPath;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // "Type" for the object itself, "Child/Path:Type" for an object below it.
        std::string key = it.key();
        std::string typeName = key;
        GameObject* target = &go;
        // Splits at the last colon: "Arm/Hand:Light" looks for a Light on the object at Arm/Hand
        // below the copy.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            typeName = key.substr(colon + 1);
            Transform* t = go.transform().Find(key.substr(0, colon));
            if (!t)
                throw ContentError(ctx.file, self, "override." + key,
                                   "no object '" + key.substr(0, colon) + "' in the template");
            target = &t->gameObject();
        }
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        Component* component = nullptr;
        if (type)
            for (auto& c : target->Components())
                if (c->type() == type) {
                    component = c.get();
                    break;
                }
        if (!component)
            throw ContentError(ctx.file, self, "override." + key,
                               "no component '" + typeName + "' on '" + target->Path() + "'");
        // Errors and pending references from these fields should name the object they belong to,
        // not the root of the copy; the path is put back afterwards.
        ctx.objectPath = target->Path();
        ReadComponentFields(*component, *it, ctx);
        ctx.objectPath = self;
    }
}

// Tree walks (building, copying, destroying, paths) recurse once per level.
constexpr int kMaxObjectDepth = 64;

std::string TooDeep() { return "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels"; }

// Levels above and including `t`; 0 for none.
int Depth(const Transform* t) {
    int n = 0;
    // Stops at 65, one past the limit, which is enough for the caller to see that the tree is too
    // deep.
    for (; t && n <= kMaxObjectDepth; t = t->parent()) ++n;
    return n;
}

// Levels of the tree below and including `t` (a template's, already bounded when it loaded).
int Height(const Transform& t) {
    int below = 0;
    for (const Transform* child : t.children()) below = std::max(below, Height(*child));
    return below + 1;
}

const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "template", "override"};

void CheckObjectKeys(const Json& desc, ReadContext& ctx) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        // An unlisted member is an error, so a misspelt key stops the load instead of being
        // silently dropped.
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) throw ContentError(ctx.file, ctx.objectPath, it.key(), "unknown object member");
    }
    if (desc.contains("override") && !desc.contains("template"))
        throw ContentError(ctx.file, ctx.objectPath, "override", "only a template copy can override fields");
}
}  // namespace

// Component classes reach the private type pointer through this friend-free accessor.
void ReadComponentFields(Component& component, const Json& fields, ReadContext& ctx) {
    // Used for new components and for overrides alike. References to scene objects may stay in
    // ctx.pending after it returns, until ResolveReferences runs.
    if (!fields.is_object()) throw ContentError(ctx.file, ctx.objectPath, ctx.component, "fields must be an object");
    ReadFields(fields, component, ctx);
}

Json ReadJsonFile(const std::string& file) {
    // Binary mode hands the parser the bytes as they are on disk, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "", "", "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    Json doc = ParseJsonText<Json>(buffer.str(), kContentTextDepth, error);
    // The parser reports failure through a discarded value and the error text; here that becomes a
    // ContentError carrying the file.
    if (doc.is_discarded()) throw ContentError(file, "", "", error);
    return doc;
}

// Builds one object and everything below it, recursing through BuildChildren. The result is
// unfinished: the caller must run ResolveReferences once all roots exist and then
// FinishConstruction on each root. On success ctx.objectPath is back to what it was on entry.
GameObject& BuildObject(const Json& desc, Scene& scene, Transform* parent, ReadContext& ctx) {
    if (!desc.is_object())
        throw ContentError(ctx.file, ctx.objectPath, "", "an object description must be a JSON object");
    std::string name = "Object";
    if (auto it = desc.find("name"); it != desc.end()) name = ReadPlain<std::string>(*it, ctx, "name");
    std::string parentPath = ctx.objectPath;
    // Set before the key check so that its errors already name this object.
    ctx.objectPath = ChildPath(parentPath, name);
    CheckObjectKeys(desc, ctx);
    // Counted from the root, which is level 1, so the parent's own levels are included.
    const int depth = Depth(parent) + 1;
    if (depth > kMaxObjectDepth) throw ContentError(ctx.file, ctx.objectPath, "children", TooDeep());

    GameObject* go = nullptr;
    if (auto it = desc.find("template"); it != desc.end()) {
        std::string path = ReadPlain<std::string>(*it, ctx, "template");
        if (!ctx.content)
            throw ContentError(ctx.file, ctx.objectPath, "template", "template copies need a content folder");
        GameObject& original = ctx.content->LoadTemplate(path);
        // Without a name of its own the copy keeps the template's, so the error path follows suit.
        if (!desc.contains("name")) ctx.objectPath = ChildPath(parentPath, original.name());
        // The copy's root sits at level depth, so its lowest level is depth - 1 + height. At depth
        // 61 a template of height 4 reaches 64 and is accepted; one of height 5 is refused.
        // Checked before copying, so nothing is created for a refused template.
        if (depth - 1 + Height(original.transform()) > kMaxObjectDepth)
            throw ContentError(ctx.file, ctx.objectPath, "template", TooDeep());
        go = &InstantiateDeferred(original, scene, parent);  // nothing is called before the whole file is built
        if (desc.contains("name")) go->SetName(name);
        // The order matters: header and overrides go on top of the copied values, so the
        // description wins over the template.
        ApplyObjectHeader(desc, *go, ctx);
        if (auto o = desc.find("override"); o != desc.end()) ApplyOverrides(*o, *go, ctx);
    } else {
        // Created before its components are read, so a template under construction already has a
        // root for TemplateReference to return.
        go = &scene.CreateObjectDeferred(name, parent);
        ApplyObjectHeader(desc, *go, ctx);
        if (auto it = desc.find("components"); it != desc.end()) {
            if (!it->is_array()) throw ContentError(ctx.file, ctx.objectPath, "components", "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& cd = (*it)[i];
                if (!cd.is_object())
                    throw ContentError(ctx.file, ctx.objectPath, "components", "expected component objects");
                auto typeIt = cd.find("type");
                // The index is part of the field name because, with no type to show, it is the one
                // way to tell which entry is meant.
                if (typeIt == cd.end() || !typeIt->is_string())
                    throw ContentError(ctx.file, ctx.objectPath, "components[" + std::to_string(i) + "].type",
                                       "missing component type");
                for (auto m = cd.begin(); m != cd.end(); ++m)
                    if (m.key() != "type" && m.key() != "enabled" && m.key() != "fields")
                        throw ContentError(ctx.file, ctx.objectPath, m.key(), "unknown component member");
                const ComponentType& type = FindType(typeIt->get<std::string>(), ctx);
                std::unique_ptr<Component> c = type.make();
                // Names the component in errors raised while its members are read; cleared
                // afterwards so that later errors on the object do not carry it.
                ctx.component = type.name;
                if (auto e = cd.find("enabled"); e != cd.end()) c->SetEnabled(ReadPlain<bool>(*e, ctx, "enabled"));
                if (auto f = cd.find("fields"); f != cd.end()) ReadComponentFields(*c, *f, ctx);
                ctx.component.clear();
                // Added only after its enabled flag and fields are read, so the object receives a
                // filled component.
                go->AddComponent(std::move(c), type);
            }
        }
    }
    BuildChildren(desc, *go, ctx);
    ctx.objectPath = parentPath;
    return *go;
}

// Needs every root of the file to exist, since a reference may point to an object built later. A
// path starts with a root's name: "Door/Handle" splits into the root "Door" and the path "Handle"
// below it. References therefore cannot leave the given roots.
void ResolveReferences(ReadContext& ctx, const std::vector<GameObject*>& roots) {
    for (auto& p : ctx.pending) {
        GameObject* target = nullptr;
        std::string_view path = p.path;
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots) {
            // Roots may share a name. A root that lacks the rest of the path does not end the
            // search; the first one that has it wins.
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) {
                target = root;
            } else if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
                target = &t->gameObject();
            }
            if (target) break;
        }
        if (!target)
            throw ContentError(ctx.file, p.objectPath, p.field, "broken reference: no object '" + p.path + "'");
        // The assignment returns false when the object exists but holds nothing of the kind the
        // field wants, which gets its own message.
        if (!p.assign(*target))
            throw ContentError(
                ctx.file, p.objectPath, p.field,
                "broken reference: '" + p.path + "' has no " + p.wanted + " of the type this field holds");
    }
    ctx.pending.clear();
}

// ---------------------------------------------------------------- Content

Content::Content(std::filesystem::path root) : root_(std::move(root)), previous_(g_current) { g_current = this; }

// Only the current instance hands back the previous one; destroying another leaves the current one
// alone.
Content::~Content() {
    if (g_current == this) g_current = previous_;
}

Content* Content::Current() { return g_current; }

std::string Content::SceneFile(std::string_view name) const {
    return (root_ / "scenes" / (std::string(name) + ".json")).string();
}
std::string Content::TemplateFile(std::string_view path) const {
    return (root_ / "templates" / (std::string(path) + ".json")).string();
}
std::string Content::AssetFile(std::string_view path) const {
    return (root_ / "assets" / (std::string(path) + ".json")).string();
}

bool Content::HasScene(std::string_view name) const { return std::filesystem::exists(SceneFile(name)); }

// Makes, names, fills, checks and enables an asset, in that order. Any failure throws and the
// asset is destroyed with its unique_ptr, so the caller gets either an enabled asset or none.
std::unique_ptr<Asset> ReadAsset(Content& content, const Json& doc, const std::string& file, std::string_view path) {
    ReadContext ctx;
    ctx.file = file;
    ctx.content = &content;
    if (!doc.is_object()) throw ContentError(file, "", "", "an asset file must be a JSON object");
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) throw ContentError(file, "", "type", "missing asset type");
    for (auto m = doc.begin(); m != doc.end(); ++m)
        if (m.key() != "type" && m.key() != "name" && m.key() != "fields")
            throw ContentError(file, "", m.key(), "unknown asset member");
    std::unique_ptr<Asset> asset = AssetRegistry::Instance().Make(type->get<std::string>());
    if (!asset) throw ContentError(file, "", "type", "unknown asset type '" + type->get<std::string>() + "'");
    // The part after the last slash: "items/Sword" gives "Sword", and a path without a slash is
    // used whole. A "name" member replaces it.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    if (auto n = doc.find("name"); n != doc.end()) name = ReadPlain<std::string>(*n, ctx, "name");
    asset->SetName(name);
    asset->SetContentPath(std::string(path));
    ctx.objectPath = name;
    ctx.component = type->get<std::string>();
    if (auto f = doc.find("fields"); f != doc.end()) {
        if (!f->is_object()) throw ContentError(file, name, "fields", "expected an object");
        ReadFields(*f, *asset, ctx);
    }
    asset->Validate(ctx);
    // Pending entries wait for scene objects, and an asset has no roots to look them up in, so any
    // left over is an error.
    if (!ctx.pending.empty())
        throw ContentError(file, name, ctx.pending.front().field, "an asset cannot refer to scene objects");
    // Last, so that derived state is set up from values that have passed Validate.
    asset->OnEnable();
    return asset;
}

// Takes the path with an "asset:" or "template:" prefix and pushes it on the stack of loads in
// progress. It pushes only when it succeeds, so callers call it outside their try block and pop
// once on every later way out.
void Content::BeginLoading(std::string name) {
    if (name.find('\0') != std::string::npos) {
        // It would cut the file name short in every message and system call.
        std::string shown = name;
        for (auto at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at))
            shown.replace(at, 1, "\\0");
        // The prefixes are 9 and 6 characters long, hence the two substr offsets.
        const bool isTemplate = shown.rfind("template:", 0) == 0;
        throw ContentError(isTemplate ? TemplateFile(shown.substr(9)) : AssetFile(shown.substr(6)), "", "",
                           "a content path cannot hold a NUL character");
    }
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        // Named in the file that refers back; a copy of a half-built template would be copied
        // half-built, and a template holding a copy of itself would copy itself without end.
        std::string chain;
        // With template A loading B and B asking for A, the chain reads "template:A -> template:B
        // -> template:A". Loads that lead to the cycle without being part of it are left out.
        for (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end(); ++it)
            chain += *it + " -> ";
        chain += name;
        // The innermost load is the file whose contents asked for this name, so the error points
        // there.
        const std::string& referrer = loading_.back();
        const bool isTemplate = referrer.rfind("template:", 0) == 0;
        const std::string file = isTemplate ? TemplateFile(referrer.substr(9)) : AssetFile(referrer.substr(6));
        throw ContentError(file, "", "", "cycle of references: " + chain);
    }
    loading_.push_back(std::move(name));
}

// Returns the cached asset or loads it now. The reference stays valid while the cache keeps the
// asset, because moving the unique_ptr does not move the object.
Asset& Content::LoadAsset(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end() && it->second) return *it->second;
    BeginLoading("asset:" + std::string(path));
    std::string file = AssetFile(path);
    try {
        auto asset = ReadAsset(*this, ReadJsonFile(file), file, path);
        Asset& ref = *asset;
        // Stored only once fully read and enabled, so a failed load leaves no asset behind and the
        // next call reads the file again.
        assets_[std::string(path)] = std::move(asset);
        loading_.pop_back();
        return ref;
    } catch (...) {
        loading_.pop_back();
        throw;
    }
}

// Builds the template in a scene of its own that belongs to no world, and caches that scene. Its
// root is the original that BuildObject copies. A cached scene that has lost its root counts as
// not loaded and is built again.
GameObject& Content::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end() && !it->second->RootObjects().empty())
        return *it->second->RootObjects().front();
    BeginLoading("template:" + std::string(path));
    std::string file = TemplateFile(path);
    auto scene = std::make_unique<Scene>(nullptr, "template:" + std::string(path));
    Scene& s = *scene;
    // Lets TemplateReference find the root while the file is still being read.
    building_[std::string(path)] = &s;
    struct Built {
        std::map<std::string, Scene*, std::less<>>& map;
        std::string_view path;
        // Takes the entry out on success and on exceptions alike. It is declared after the scene
        // and so destroyed first, which means building_ does not outlive the Scene it points to.
        ~Built() {
            if (auto it = map.find(path); it != map.end()) map.erase(it);
        }
    } built{building_, path};
    try {
        Json doc = ReadJsonFile(file);
        ReadContext ctx;
        ctx.file = file;
        ctx.content = this;
        GameObject& root = BuildObject(doc, s, nullptr, ctx);
        // The template's root is the only one given, so a template's references must stay inside
        // it.
        ResolveReferences(ctx, {&root});
        s.FinishConstruction(root);
        templates_[std::string(path)] = std::move(scene);
        loading_.pop_back();
        return root;
    } catch (...) {
        loading_.pop_back();
        throw;
    }
}

// For fields that hold a template rather than copy it. Unlike LoadTemplate it hands out the root
// of a template still being built, so a template can refer to itself without raising a cycle
// error. The returned object may therefore be incomplete, and its fields should not be read yet.
GameObject& Content::TemplateReference(std::string_view path) {
    if (auto it = building_.find(path); it != building_.end() && !it->second->RootObjects().empty())
        return *it->second->RootObjects().front();
    return LoadTemplate(path);
}

namespace {
// Counts what the file spells out: a template copy counts as one however many objects it brings,
// plus the children listed beside it.
int CountObjects(const Json& desc) {
    int n = 1;
    if (auto it = desc.find("children"); it != desc.end() && it->is_array())
        for (auto& c : *it) n += CountObjects(c);
    return n;
}

// Spreads the building of one scene over several Step calls. The first call reads and checks the
// file, later ones build whole roots, and the last resolves references and finishes the roots. The
// return value is the progress, with 1 meaning done.
class SceneFileBuilder final : public SceneBuilder {
   public:
    SceneFileBuilder(Content& content, std::string name, int perStep)
        : content_(content), name_(std::move(name)), perStep_(perStep) {}

    float Step(Scene& scene) override {
        if (!parsed_) {
            ctx_.file = content_.SceneFile(name_);
            ctx_.content = &content_;
            doc_ = ReadJsonFile(ctx_.file);
            if (!doc_.is_object()) throw ContentError(ctx_.file, "", "", "a scene file must be a JSON object");
            for (auto m = doc_.begin(); m != doc_.end(); ++m)
                if (m.key() != "objects") throw ContentError(ctx_.file, "", m.key(), "unknown scene member");
            auto it = doc_.find("objects");
            if (it == doc_.end() || !it->is_array())
                throw ContentError(ctx_.file, "", "objects", "expected a list of objects");
            for (auto& o : *it) total_ += CountObjects(o);
            parsed_ = true;
            // An empty scene is done at once, which also avoids dividing by a total of zero later.
            return total_ == 0 ? Finish(scene) : 0.0f;
        }
        const Json& objects = doc_["objects"];
        int budget = perStep_;
        // A root is never split, so a step can overshoot: with a budget of 10, roots of 8 and 5
        // objects are both built in one step, because 2 was left after the first. The budget must
        // be at least 1 for a step to build anything.
        while (next_ < objects.size() && budget > 0) {
            const Json& desc = objects[next_++];
            int n = CountObjects(desc);
            roots_.push_back(&BuildObject(desc, scene, nullptr, ctx_));
            built_ += n;
            budget -= n;
        }
        // Roots remain here, so built_ is still below total_ and the progress cannot reach 1
        // before Finish.
        if (next_ < objects.size()) return static_cast<float>(built_) / static_cast<float>(total_);
        return Finish(scene);
    }

   private:
    // All references are resolved before the first root is finished, so no root is finished while
    // another still has open references.
    float Finish(Scene& scene) {
        ResolveReferences(ctx_, roots_);
        for (GameObject* r : roots_) scene.FinishConstruction(*r);
        return 1.0f;
    }

    Content& content_;
    std::string name_;
    int perStep_;
    bool parsed_ = false;
    Json doc_;
    ReadContext ctx_;
    std::size_t next_ = 0;
    int total_ = 0, built_ = 0;
    std::vector<GameObject*> roots_;
};
}  // namespace

// The returned function and the builders it makes keep a pointer or reference to this Content, so
// it must outlive them. A name without a scene file gives null rather than an error.
SceneSource Content::Scenes(int objectsPerStep) {
    return [this, objectsPerStep](std::string_view name) -> std::unique_ptr<SceneBuilder> {
        if (!HasScene(name)) return nullptr;
        return std::make_unique<SceneFileBuilder>(*this, std::string(name), objectsPerStep);
    };
}

// ---------------------------------------------------------------- copies

namespace {
// First pass of a copy: creates the objects and empty components, and records in ctx.map which
// copy stands for which source. Fields wait in pairs until the whole tree exists, because a field
// may refer to an object that comes later in the walk.
void CopyStructure(const GameObject& src, Scene& scene, Transform* parent, CopyContext& ctx,
                   std::vector<std::pair<const Component*, Component*>>& pairs, GameObject*& out) {
    GameObject& dst = scene.CreateObjectDeferred(src.name(), parent);
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    dst.SetActive(src.activeSelf());
    const Transform& st = src.transform();
    dst.transform().SetLocalPosition(st.localPosition());
    dst.transform().SetLocalRotation(st.localRotation());
    dst.transform().SetLocalScale(st.localScale());
    ctx.map[&src] = &dst;
    ctx.map[&st] = &dst.transform();
    for (auto& c : src.Components()) {
        // The new object already has a transform, filled above, so the source's is not added a
        // second time.
        if (c.get() == &st) continue;
        const ComponentType* type = c->type();
        if (!type || !type->make) {
            // The component is skipped and the rest of the object is still copied.
            Log::Error("Cannot copy a component of '" + src.Path() + "': its type cannot be made");
            continue;
        }
        std::unique_ptr<Component> copy = type->make();
        copy->SetEnabled(c->enabled());
        Component& added = dst.AddComponent(std::move(copy), *type);
        ctx.map[c.get()] = &added;
        pairs.emplace_back(c.get(), &added);
    }
    out = &dst;
    for (Transform* child : st.children()) {
        // Objects already marked for destruction are left out, along with everything below them.
        if (child->gameObject().destroyRequested()) continue;
        GameObject* ignored = nullptr;
        CopyStructure(child->gameObject(), scene, &dst.transform(), ctx, pairs, ignored);
    }
}
}  // namespace

// Copies a tree without finishing it, so the caller can still rename, place or override it. The
// caller must then run FinishConstruction, directly or through the root it belongs to.
GameObject& InstantiateDeferred(const GameObject& original, Scene& scene, Transform* parent) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    CopyStructure(original, scene, parent, ctx, pairs, root);
    for (auto& [src, dst] : pairs) {
        // A failure here is logged and the copy goes on, so the result can hold a component whose
        // fields were not fully copied.
        if (!CopyFields(*src, *dst, ctx)) {
            const ComponentType* type = src->type();
            Log::Error("Cannot copy the fields of " + (type && !type->name.empty() ? type->name : "a component") +
                       " on '" + src->gameObject().Path() + "': " + ctx.problem);
        }
    }
    return *root;
}

GameObject& Instantiate(const GameObject& original, Scene& scene, Transform* parent) {
    GameObject& root = InstantiateDeferred(original, scene, parent);
    root.scene().FinishConstruction(root);
    return root;
}

namespace {
// The first scene of the current world other than the one named "DontDestroyOnLoad", so copies
// made without a parent do not land there; a new scene is made when there is no other.
Scene& DefaultScene() {
    World& world = World::Current();
    for (auto& s : world.Scenes())
        if (s->name() != "DontDestroyOnLoad") return *s;
    return world.CreateScene("Untitled");
}
}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    // With a parent given, its scene is used, so parent and copy end up in the same one.
    return Instantiate(original, parent ? parent->gameObject().scene() : DefaultScene(), parent);
}

GameObject& Instantiate(const GameObject& original, Scene& scene, Vec3 position, Quat rotation, Transform* parent) {
    // Placed before its first hook runs, so created/enabled see the final position.
    GameObject& root = InstantiateDeferred(original, scene, parent);
    // Position and rotation are set in world space, even under a parent; the local scale stays as
    // copied.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    root.scene().FinishConstruction(root);
    return root;
}

GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return Instantiate(original, parent ? parent->gameObject().scene() : DefaultScene(), position, rotation, parent);
}

// ---------------------------------------------------------------- dumps

namespace {
// Writes the same member names BuildObject reads, with values relative to the parent. A layer of 0
// and an empty child list are left out; the other members are written even at their defaults.
Json DumpObject(const GameObject& go, WriteContext& ctx) {
    Json out = Json::object();
    out["name"] = go.name();
    out["tag"] = go.tag();
    if (go.layer() != 0) out["layer"] = go.layer();
    out["active"] = go.activeSelf();
    const Transform& t = go.transform();
    out["position"] = WriteValue(t.localPosition(), ctx);
    out["rotation"] = WriteValue(t.localEulerAngles(), ctx);
    out["scale"] = WriteValue(t.localScale(), ctx);
    Json comps = Json::array();
    for (auto& c : go.Components()) {
        // The transform is already covered by position, rotation and scale.
        if (c.get() == &t) continue;
        const ComponentType* type = c->type();
        Json cj = Json::object();
        const Component& component = *c;
        // An unregistered type falls back to the compiler's own type name, which differs between
        // compilers.
        cj["type"] = type && !type->name.empty() ? type->name : std::string(typeid(component).name());
        cj["enabled"] = c->enabled();
        cj["fields"] = WriteFields(component, ctx);
        comps.push_back(std::move(cj));
    }
    out["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : t.children()) children.push_back(DumpObject(child->gameObject(), ctx));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}
}  // namespace

// One context serves the whole walk, so every object is written with the same root in view.
Json DumpTree(const GameObject& root) {
    WriteContext ctx;
    ctx.root = &root;
    return DumpObject(root, ctx);
}

}  // namespace engine
