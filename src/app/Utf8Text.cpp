/*
 * Walks text one UTF-8 sequence at a time, where a length of 0 from the shared measuring routine
 * ends the validity check with false and makes the escaper write that one byte as hex and go on
 * with the next.
 */
#include "Utf8Text.hpp"

#include <cstdio>

namespace app {

namespace {

// Length of the well-formed sequence at s[i], or 0 (overlong forms, surrogates and code points
// past U+10FFFF are not well formed).
size_t sequenceAt(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    // The second byte's range narrows for some first bytes: after 0xE0 it starts at 0xA0, so E0 80
    // 80 is refused as overlong.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    // Checked before the reads below, so a sequence cut off at the end stays in bounds.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

} // namespace

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = sequenceAt(s, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string escapeInvalidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (const size_t n = sequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
        out += hex;
        ++i;
    }
    return out;
}

} // namespace app
