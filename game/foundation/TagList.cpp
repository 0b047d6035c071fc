/*
 * Splits a tag filter into interned addresses for the first entries and a text search for the
 * others.
 */
#include "game/foundation/TagList.h"

#include <algorithm>

namespace game {

// Of six names, four get interned addresses and two are left to AllowsRest. Clearing first_ drops
// addresses kept from a longer earlier list.
void TagList::Assign(std::vector<std::string> names) {
    names_ = std::move(names);
    interned_ = static_cast<std::uint32_t>(std::min(names_.size(), kInterned));
    first_ = {};
    for (std::size_t i = 0; i < interned_; ++i) first_[i] = &engine::InternTag(names_[i]);
}

// With exactly four names this range is empty and the answer is false.
bool TagList::AllowsRest(const std::string& tag) const {
    return std::find(names_.begin() + interned_, names_.end(), tag) != names_.end();
}

}  // namespace game

namespace engine {

void FieldCodec<game::TagList>::Read(const FieldValue& in, game::TagList& tags) {
    // Going through Assign keeps the texts and the interned addresses in step.
    std::vector<std::string> names;
    in.Read(names);
    tags.Assign(std::move(names));
}

void FieldCodec<game::TagList>::Write(const game::TagList& tags, FieldOut& out) { out.Write(tags.names()); }

}  // namespace engine
