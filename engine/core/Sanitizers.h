#pragma once
// Whether this build runs under the address sanitizer. The engine's own pools (objects,
// sequence frames) step aside then, so the sanitizer sees every use of freed memory.
namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace engine::detail
