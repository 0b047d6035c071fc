#pragma once
// A value mirrored in the preferences store under a fixed key, as decimal text. The store is
// read once, on the first read; every write goes to the store at once (it reaches the disk
// with the store's next flush). A stored text that is not a finite number of the value's type
// keeps the default, with a warning.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace game::Controllers::Global::Analytics {

template <class T>
class StoredValue {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>);

   public:
    explicit StoredValue(std::string key, T defaultValue = T{}) : v1(std::move(key)), _value(defaultValue) {}

    T Value() {
        Init();
        return _value;
    }
    void SetValue(T value) {
        _value = value;
        _init = true;
        engine::Preferences::SetString(v1, ToText(value));
    }
    // The first read of the store, on its own.
    void Init() {
        if (_init) return;
        _init = true;
        if (!engine::Preferences::HasKey(v1)) return;
        const std::string text = engine::Preferences::GetString(v1);
        T parsed{};
        if (Parse(text, parsed))
            _value = parsed;
        else
            engine::Log::Warning("Stored value \"" + v1 + "\" is not a number; it is read as its default");
    }
    const std::string& key() const { return v1; }

    static std::string ToText(T value) {
        char buffer[32];
        // Shortest text that reads back as the same value; plain decimal for whole numbers.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    static bool Parse(const std::string& text, T& out) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec != std::errc{} || ptr != end) return false;
        if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
        return true;
    }

   private:
    std::string v1;
    T _value;
    bool _init = false;
};

}  // namespace game::Controllers::Global::Analytics
