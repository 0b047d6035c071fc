#pragma once
// What the engine knows about each component class: its content name, how to make one,
// which per-frame hooks it overrides, and the messages it answers by method name.
// A class gets an entry the first time it is added to an object; content can only name
// classes that were registered under their name (see ComponentRegistry::Register).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

// The messages a class handles, by method name. A class lists them in
// `static void Messages(MessageTable& m)`; a subclass calls its base's first.
class MessageTable {
   public:
    using Handler = std::function<void(Component&, const std::any&)>;

    template <class C>
    MessageTable& On(std::string name, void (C::*method)()) {
        handlers_[std::move(name)] = [method](Component& c, const std::any&) { (static_cast<C&>(c).*method)(); };
        return *this;
    }
    template <class C, class A>
    MessageTable& On(std::string name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        std::string key = name;
        handlers_[std::move(key)] = [method, name](Component& c, const std::any& arg) {
            if constexpr (std::is_same_v<Arg, std::any>) {
                (static_cast<C&>(c).*method)(arg);
            } else {
                if (const Arg* value = std::any_cast<Arg>(&arg)) {
                    (static_cast<C&>(c).*method)(*value);
                } else {
                    ReportBadArgument(name);
                }
            }
        };
        return *this;
    }
    const Handler* Find(std::string_view name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    bool empty() const { return handlers_.empty(); }

   private:
    static void ReportBadArgument(const std::string& name);
    std::map<std::string, Handler, std::less<>> handlers_;
};

struct ComponentType {
    std::string name;  // content name; empty until registered
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // empty for abstract classes
    std::uint8_t hooks = 0;
    std::uint32_t index = 0;  // dense, in the order the classes became known
    MessageTable messages;
};

class ComponentRegistry {
   public:
    static ComponentRegistry& Instance();

    // Makes the class known to content under `name` (its class name).
    template <class T>
    const ComponentType& Register(std::string name) {
        ComponentType& t = Ensure<T>();
        if (t.name.empty()) {
            t.name = name;
            byName_[std::move(name)] = &t;
        }
        return t;
    }

    template <class T>
    ComponentType& Ensure() {
        static_assert(std::is_base_of_v<Component, T>);
        auto it = byType_.find(typeid(T));
        if (it != byType_.end()) return *it->second;
        auto t = std::make_unique<ComponentType>();
        t->type = typeid(T);
        t->index = static_cast<std::uint32_t>(byType_.size());
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        t->hooks = HookMaskOf<T>();
        if constexpr (requires(MessageTable & m) { T::Messages(m); }) T::Messages(t->messages);
        ComponentType& ref = *t;
        byType_.emplace(typeid(T), std::move(t));
        return ref;
    }

    const ComponentType* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    const ComponentType* Find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second.get();
    }
    std::vector<std::string> Names() const;

   private:
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
};

}  // namespace engine
