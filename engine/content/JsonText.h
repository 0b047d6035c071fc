#pragma once
// Parsing of outside texts (saves, preferences, content files) with a depth limit.
//
// The JSON library builds nested values recursively when its ordered object grows, so a
// text nested a hundred thousand deep overflows the stack before anyone can look at it. The
// parser's callback sees the depth of every value it starts: one deeper than the limit is
// dropped unbuilt (the parse itself keeps its own stack on the heap), and the whole text is
// then refused, as a text that is not JSON would be.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for any save or preferences file the game writes (those are two or three deep).
constexpr int kSaveTextDepth = 64;
// Content trees nest an object and its "children" list per level.
constexpr int kContentTextDepth = 256;

// The value of `text`, or a discarded value with `error` set ("malformed JSON: ...", "nested
// deeper than N levels"). A number too large for a double is malformed.
template <class J>
J ParseJsonText(std::string_view text, int maxDepth, std::string& error) {
    bool tooDeep = false;
    typename J::parser_callback_t limit = [&tooDeep, maxDepth](int depth, typename J::parse_event_t event, J&) {
        if (event != J::parse_event_t::object_start && event != J::parse_event_t::array_start) return true;
        if (depth < maxDepth) return true;
        tooDeep = true;
        return false;
    };
    J doc;
    try {
        doc = J::parse(text.begin(), text.end(), limit, true);
    } catch (const typename J::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return J(J::value_t::discarded);
    }
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return J(J::value_t::discarded);
    }
    return doc;
}

}  // namespace engine
