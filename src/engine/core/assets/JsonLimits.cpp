/*
 * Scans raw JSON text for excessive nesting in one loop, without recursion, and turns parsed
 * values into short quotes for messages.
 */
#include "engine/core/assets/JsonLimits.h"

namespace ka {

std::optional<std::size_t> LineNestingTooDeep(std::string_view text) {
    int depth = 0;
    std::size_t line = 1;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            // A backslash covers just the next character: in "a\"[" the inner quote does not end
            // the string, so the bracket is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string Preview(const nlohmann::json& value) {
    // With replace, invalid UTF-8 in the value cannot make dump throw while a message is being
    // built.
    return Shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace ka
