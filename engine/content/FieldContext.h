#pragma once
// What the field passes carry beside the fields: where a read is (for error messages) and
// the references it still has to resolve, how a write names references, and which objects
// a copy maps to which.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Content;
class GameObject;
class Object;

// A problem in content: which file, which object, which field, and what is wrong.
class ContentError : public std::runtime_error {
   public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string message);
    std::string file, objectPath, field, message;
};

struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    // Strict (content): an unknown or mistyped member is an error. Lenient (saved documents):
    // unknown members are ignored and a mistyped one keeps its field's value; `problems` lists them.
    bool strict = true;
    Content* content = nullptr;
    std::vector<std::string> problems;

    struct PendingRef {
        std::string path;                         // object path inside the file
        std::function<bool(GameObject&)> assign;  // false: the object lacks the wanted component
        std::string wanted;                       // what the field wants, for the message
        std::string objectPath, field;
    };
    std::vector<PendingRef> pending;  // resolved once the whole file is built

    std::vector<std::string> fieldStack;
    std::string FieldPath() const;
    [[noreturn]] void Fail(const std::string& message) const;
};

struct WriteContext {
    // References to objects below `root` are written as paths relative to root's parent.
    const GameObject* root = nullptr;
    std::string RefText(const Object* target) const;
};

struct CopyContext {
    std::unordered_map<const Object*, Object*> map;  // original -> copy
    Object* Map(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
    // Why the last CopyFields returned false: the field where the two descriptions part.
    std::string problem;
};

}  // namespace engine
