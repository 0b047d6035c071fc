#pragma once
// The tag filter of a sensor or a projectile, configured as a list of tag texts: an empty list
// lets every object through, otherwise the object's tag must equal one entry exactly.
//
// A contact asks it every fixed step, so it also keeps the interned form of its first few
// entries (see engine::InternTag): the usual check is a few address compares in the
// component's own memory, with no string read and no heap block to fetch.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class TagList {
   public:
    TagList() = default;
    TagList(std::initializer_list<std::string> names) : TagList(std::vector<std::string>(names)) {}
    explicit TagList(std::vector<std::string> names) { Assign(std::move(names)); }
    TagList& operator=(std::initializer_list<std::string> names) {
        Assign(std::vector<std::string>(names));
        return *this;
    }

    const std::vector<std::string>& names() const { return names_; }
    bool empty() const { return names_.empty(); }
    std::size_t size() const { return names_.size(); }
    void Assign(std::vector<std::string> names);

    // `tag` as an object or a collider gives it (the interned text). Reads the list itself
    // only past the interned entries: none interned means no entries.
    bool Allows(const std::string& tag) const {
        if (interned_ == 0) return true;
        for (std::size_t i = 0; i < interned_; ++i)
            if (first_[i] == &tag) return true;
        return interned_ == kInterned && AllowsRest(tag);
    }
    bool Allows(const engine::GameObject& object) const { return Allows(object.tag()); }

    bool operator==(const TagList& other) const { return names_ == other.names_; }

   private:
    static constexpr std::size_t kInterned = 4;
    bool AllowsRest(const std::string& tag) const;  // the entries past the interned ones
    std::uint32_t interned_ = 0;
    std::array<const std::string*, kInterned> first_{};
    std::vector<std::string> names_;
};

}  // namespace game

namespace engine {

// Written and read as the plain list of texts.
template <>
struct FieldCodec<game::TagList> {
    static void Read(const FieldValue& in, game::TagList& tags);
    static void Write(const game::TagList& tags, FieldOut& out);
};

}  // namespace engine
