/*
 * Delivers each fired signal to the handlers in its type's channel, and keeps that list steady
 * while handlers change it. Removal goes through MarkRemoved, which flags a handler, and Compact,
 * which erases flagged ones once no fire of that signal is under way. Connections carry a
 * handler's id, by which Remove and Has find it again across the channels.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::di {

namespace {
// Keeps the nesting count right even if a handler throws (the inventory's errors do), and
// leaves it alone when a handler took the bus away.
struct FiringScope {
    // The Ref reads empty once the bus is deleted, and depth then refers to freed memory, so the
    // destructor tests it before counting down.
    Ref<SignalBus> bus;
    int& depth;
    FiringScope(SignalBus& b, int& d) : bus(&b), depth(d) { ++depth; }
    ~FiringScope() {
        if (bus) --depth;
    }
};
}  // namespace

// ---------------------------------------------------------------- SignalBus

SignalBus::~SignalBus() = default;

void SignalBus::DeclareChannel(std::type_index type, std::string_view name) {
    // For a type already declared, try_emplace leaves the channel with its name and handlers as
    // they were.
    auto [it, added] = channels_.try_emplace(type);
    if (added) it->second.name = name;
}

bool SignalBus::Alive(const Handler& h) {
    // Handlers without a target belong to the container, which looks up their instance at each
    // fire, so there is nothing here to check.
    if (!h.hasTarget) return true;
    return h.target && !(h.component && h.component->destroyed());
}

void SignalBus::FireChannel(std::type_index type, std::string_view name, const void* signal) {
    auto it = channels_.find(type);
    if (it == channels_.end()) {
        Log::Error("Signal '" + std::string(name) + "' was fired but never declared");
        return;
    }
    Channel& channel = it->second;
    {
        FiringScope scope(*this, channel.firing);
        // Handlers added by a handler wait for the next fire.
        for (std::size_t i = 0, n = channel.handlers.size(); i < n; ++i) {
            // Handlers are allocated singly, so this reference holds even if the call below
            // subscribes another and the vector reallocates.
            Handler& h = *channel.handlers[i];
            if (h.removed) continue;
            if (!Alive(h)) {
                MarkRemoved(channel, h);
                continue;
            }
            h.call(signal);
            // Nothing of the channel may be touched after this point if the bus is gone, not even
            // the loop condition.
            if (!scope.bus) return;  // the bus went with its scene inside the handler
        }
    }
    // A nested fire of the same signal leaves the erasing to the outermost one, whose loop still
    // counts on the indexes.
    if (channel.firing == 0 && channel.dirty) Compact(channel);
}

Connection SignalBus::AddHandler(std::type_index type, std::string_view name, Handler handler) {
    auto it = channels_.find(type);
    if (it == channels_.end()) {
        Log::Error("Signal '" + std::string(name) + "' was subscribed to but never declared");
        return {};
    }
    Channel& channel = it->second;
    // Callables come without a key and are not compared, so subscribing the same lambda twice
    // gives two handlers. For a repeated method the existing id is returned, and disconnecting
    // either connection removes the one handler.
    if (handler.key) {
        for (auto& h : channel.handlers) {
            if (!h->removed && h->hasTarget == handler.hasTarget && h->target == handler.target &&
                h->key == handler.key && Alive(*h))
                return MakeConnection(h->id);
        }
    }
    handler.id = nextId_++;
    auto owned = std::make_unique<Handler>(std::move(handler));
    std::uint64_t id = owned->id;
    channel.handlers.push_back(std::move(owned));
    return MakeConnection(id);
}

// With handlers A, B, C, if A unsubscribes B during a fire, B is skipped at index 1 and C is still
// reached at index 2. Erasing at once would shift C to index 1 and leave index 2 past the end.
void SignalBus::MarkRemoved(Channel& channel, Handler& h) {
    h.removed = true;
    channel.dirty = true;
}

void SignalBus::Compact(Channel& channel) {
    std::erase_if(channel.handlers, [](const std::unique_ptr<Handler>& h) { return h->removed; });
    channel.dirty = false;
}

void SignalBus::RemoveMatching(std::type_index type, const Object& target, const MethodKey& key) {
    auto it = channels_.find(type);
    if (it == channels_.end()) return;
    Ref<Object> ref(const_cast<Object*>(&target));
    Channel& channel = it->second;
    for (std::size_t i = 0; i < channel.handlers.size(); ++i) {
        Handler& h = *channel.handlers[i];
        if (!h.removed && h.hasTarget && h.target == ref && h.key == key) MarkRemoved(channel, h);
    }
    if (channel.firing == 0 && channel.dirty) Compact(channel);
}

void SignalBus::Remove(std::uint64_t id) {
    for (auto& [type, channel] : channels_) {
        for (auto& h : channel.handlers) {
            if (h->id != id || h->removed) continue;
            MarkRemoved(channel, *h);
            // Erasing invalidates the loop over the handlers, which is why the function returns
            // straight after.
            if (channel.firing == 0) Compact(channel);
            return;
        }
    }
}

void SignalBus::Unsubscribe(const Connection& connection) {
    // Ids start at 1, so 0 can stand for no handler.
    if (std::uint64_t id = IdOf(connection)) Remove(id);
}

void SignalBus::UnsubscribeAll(const Object& target) {
    Ref<Object> ref(const_cast<Object*>(&target));
    for (auto& [type, channel] : channels_) {
        for (auto& h : channel.handlers) {
            if (!h->removed && h->hasTarget && h->target == ref) MarkRemoved(channel, *h);
        }
        if (channel.firing == 0 && channel.dirty) Compact(channel);
    }
}

bool SignalBus::Has(std::uint64_t id) const {
    // A flagged handler may still be in the list during a fire, so finding the id is not enough.
    for (auto& [type, channel] : channels_)
        for (auto& h : channel.handlers)
            if (h->id == id) return !h->removed && Alive(*h);
    return false;
}

std::size_t SignalBus::CountLive(std::type_index type) const {
    auto it = channels_.find(type);
    if (it == channels_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.handlers.begin(), it->second.handlers.end(),
                      [](const std::unique_ptr<Handler>& h) { return !h->removed && Alive(*h); }));
}

}  // namespace engine::di
