/*
 * Each method appends to `s` and returns the object itself, so calls chain into records and whole
 * files. Numbers go out lowest byte first. Nothing is checked, which lets a test write wrong
 * counts, ids or orders on purpose.
 */
#pragma once
// Builds MS-NRBF bytes by hand, record by record, for tests that check what is written and
// that feed the reader damaged files.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace testing_support {

struct NrbfBytes {
    std::string s;
    NrbfBytes& U8(std::uint8_t v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    NrbfBytes& I32(std::int32_t v) {
        // The cast to unsigned keeps negative values well defined: 258 gives 02 01 00 00, and -1
        // gives four FF bytes.
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& I64(std::int64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& F32(float f) {
        std::uint32_t bits;
        // Copies the bit pattern, not the value: 0.5f is 0x3F000000 and is written as 00 00 00 3F.
        std::memcpy(&bits, &f, 4);
        return I32(static_cast<std::int32_t>(bits));
    }
    NrbfBytes& Text(std::string_view t) {
        auto n = static_cast<std::uint32_t>(t.size());
        // The length in bytes goes out in groups of seven bits, lowest first, with the top bit set
        // while more follow: 300 becomes AC 02. The loop runs at least once, so an empty text
        // still gets its 0 byte.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        s.append(t);
        return *this;
    }
    // Record type 0, the root object's id, a header id of -1, then version 1.0 as major and minor.
    NrbfBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    NrbfBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Text(name); }
    NrbfBytes& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Text(text); }
    NrbfBytes& End() { return U8(11); }
};

}  // namespace testing_support
