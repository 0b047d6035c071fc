#pragma once
// Readable type names for the container's error lines ("game::CoinsController" rather than a
// mangled name). Taken from the compiler's function signature at compile time; g++ and clang
// both spell it "... [with T = X; ...]" or "... [T = X]".
#include <string_view>

namespace engine::di {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return signature;
    start += 4;
    std::size_t end = signature.find(';', start);
    if (end == std::string_view::npos) end = signature.rfind(']');
    return signature.substr(start, end - start);
}

}  // namespace engine::di
