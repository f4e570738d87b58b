/*
 * Counts open brackets in one pass over the text, skipping those inside strings, and stops at the
 * first one past the limit.
 */
#include "platform/base/json_depth.h"

namespace zd {

bool json_depth_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash never ends the string: in "a\"[" the bracket is
            // still text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[1]] passes and [[[ fails at its third bracket.
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace zd
