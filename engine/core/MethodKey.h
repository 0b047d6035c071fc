#pragma once
// A member function pointer kept as a plain value that can be compared. Listeners are named
// by (instance, method): a listener made afresh for the same instance and method finds the
// old one by its key, so a component can register in OnEnable and unregister in OnDisable
// without keeping anything around. Keys of different pointer types never match, and an
// empty key (a lambda has none) matches nothing, not even another empty key.
#include <cassert>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace engine {

class MethodKey {
   public:
    MethodKey() = default;

    template <class M>
    static MethodKey Of(M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(bytes_), "member function pointer larger than expected");
        static_assert(std::is_trivially_copyable_v<M>);
        MethodKey key;
        key.type_ = &typeid(M);
        std::memcpy(key.bytes_, &method, sizeof(M));
        return key;
    }

    // The method a key of type M was made from.
    template <class M>
    M Get() const {
        static_assert(std::is_member_function_pointer_v<M>);
        assert(type_ && *type_ == typeid(M));
        M method;
        std::memcpy(&method, bytes_, sizeof(M));
        return method;
    }

    explicit operator bool() const { return type_ != nullptr; }
    bool operator==(const MethodKey& o) const {
        return type_ && o.type_ && *type_ == *o.type_ && std::memcmp(bytes_, o.bytes_, sizeof(bytes_)) == 0;
    }

   private:
    const std::type_info* type_ = nullptr;
    // Pointer and this-adjustment; unused bytes stay zero so that the compare is exact.
    unsigned char bytes_[2 * sizeof(void*)] = {};
};

}  // namespace engine
