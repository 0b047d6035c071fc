#pragma once
// The JSON side of the content folder: reading files, building object descriptions, and
// the debugging dump of an object tree. Content.h is the rest, with no JSON in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/FieldsJson.h"

namespace engine {

Json ReadJsonFile(const std::string& file);

// Reads one asset from a JSON text (used for files, and by tests); throws ContentError.
std::unique_ptr<Asset> ReadAsset(Content& content, const Json& doc, const std::string& file, std::string_view path);

// Builds object descriptions into `scene`. Objects are created deferred; the caller resolves
// references (ResolveReferences) and then finishes construction.
GameObject& BuildObject(const Json& desc, Scene& scene, Transform* parent, ReadContext& ctx);
// Points the pending "@path" references of `ctx` at objects below `roots`.
void ResolveReferences(ReadContext& ctx, const std::vector<GameObject*>& roots);
// Reads a component's fields from a JSON object (strict).
void ReadComponentFields(Component& component, const Json& fields, ReadContext& ctx);

// The object tree in content format (fields by their descriptions), for debugging.
Json DumpTree(const GameObject& root);

}  // namespace engine
