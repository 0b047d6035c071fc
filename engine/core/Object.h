#pragma once
// Everything the engine owns (objects, components, assets) is an Object with a slot in one
// table of generational handles. A Ref<T> names a slot and the generation it saw; once the
// target is destroyed its slot's generation moves on and every Ref to it reads empty. No Ref
// can dangle, and testing one is two loads and a compare.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
   public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // Objects come from pools, one for each size (rounded up to 16 bytes): the components of
    // one kind across a whole scene lie next to each other in made order, so a pass over many
    // units (the frame hooks, the contact walk) reads memory in a few even streams instead of
    // one scattered heap block per component. Freed blocks go back to their pool. Main thread
    // only, like the slot table. Builds with the address sanitizer take every object from the
    // global heap, so it still sees each use after free.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

   private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
// The slot table, as two arrays: the generation of every slot (what a Ref test reads, four
// bytes a slot, so the slots of a whole unit share a cache line or two) and the object in
// it (read only to tell two Refs apart). Single-threaded by design: everything runs on the
// engine's main thread. Inline and constant-initialised: every Ref test reads it, so it must
// cost neither a call nor a first-use guard (and it outlives every object made during
// dynamic initialisation).
inline constinit std::vector<std::uint32_t> slotGenerations;
inline constinit std::vector<Object*> slotObjects;
// The slot still holds the object of that generation. The table only grows, so a slot read
// from an object that was live is always in range and needs no test against the size.
inline bool SlotLive(std::uint32_t slot, std::uint32_t generation) {
    return slotGenerations.data()[slot] == generation;
}
}  // namespace detail

template <class T>
class Ref {
   public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    // From any Object-derived pointer convertible to T* (T may be an interface).
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(
        U* target) {  // NOLINT(google-explicit-constructor)
        if (target) {
            ptr_ = target;
            slot_ = target->SlotIndex();
            generation_ = target->Generation();
        }
    }
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U& target)
        : Ref(&target) {}  // NOLINT(google-explicit-constructor)

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        if (U* p = other.Get()) {
            ptr_ = p;
            slot_ = other.RawSlot();
            generation_ = other.RawGeneration();
        }
    }

    T* Get() const {
        if (!ptr_) return nullptr;
        return detail::SlotLive(slot_, generation_) ? ptr_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Same target (or both empty); an expired Ref equals an empty one.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(AsObjectAddress()) == static_cast<const void*>(o.AsObjectAddress());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    template <class U>
    Ref<U> As() const {
        T* p = Get();
        if constexpr (std::is_base_of_v<Object, U> && std::is_base_of_v<Object, T>) {
            return Ref<U>(dynamic_cast<U*>(p));
        } else {
            U* u = dynamic_cast<U*>(p);
            Ref<U> r;
            if (u) r.SetRaw(u, slot_, generation_);
            return r;
        }
    }

    void Reset() { ptr_ = nullptr; }

    std::uint32_t RawSlot() const { return slot_; }
    std::uint32_t RawGeneration() const { return generation_; }
    void SetRaw(T* p, std::uint32_t slot, std::uint32_t generation) {
        ptr_ = p;
        slot_ = slot;
        generation_ = generation;
    }
    const void* AsObjectAddress() const {
        T* p = Get();
        if (!p) return nullptr;
        return detail::slotObjects[slot_];
    }

   private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
