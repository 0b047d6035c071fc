#pragma once
// Data assets: configuration records that live outside scenes (the default saved game,
// item tables, skeleton data, ...). An asset type lists its fields with Describe, like a
// component, and registers under its class name so content files can name it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Object.h"

namespace engine {

class Fields;
struct ReadContext;

class Asset : public Object {
   public:
    ~Asset() override = default;
    virtual void Describe(Fields&) {}
    // The asset became live: content calls it once its fields are read (assets made in code
    // call it themselves). Kinds that set up derived state or register somewhere do it here.
    virtual void OnEnable() {}
    // Checks the values content just read, before OnEnable; a bad one is reported through
    // ctx.Fail with its field path (a content error of the file).
    virtual void Validate(ReadContext& ctx) const { (void)ctx; }

    // The engine object name (the file name unless the file gives one).
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "items/Sword" for content/assets/items/Sword.json; empty for assets made in code.
    const std::string& contentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }

   private:
    std::string name_;
    std::string contentPath_;
};

class AssetRegistry {
   public:
    static AssetRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        makers_[name] = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
        names_[typeid(T)] = std::move(name);
    }
    std::unique_ptr<Asset> Make(std::string_view name) const {
        auto it = makers_.find(name);
        return it == makers_.end() ? nullptr : it->second();
    }
    std::string NameOf(const Asset& asset) const {
        auto it = names_.find(typeid(asset));
        return it == names_.end() ? std::string{} : it->second;
    }

   private:
    std::map<std::string, std::function<std::unique_ptr<Asset>()>, std::less<>> makers_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace engine
