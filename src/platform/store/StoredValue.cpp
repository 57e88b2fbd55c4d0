// Reading a stored value as the type asked for, never as garbage.
#include "platform/store/StoredValue.hpp"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace pl {
namespace {

#if defined(__cpp_lib_to_chars)
std::from_chars_result parseDouble(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}
template <class T> char* shortest(char* buf, char* end, T v) { return std::to_chars(buf, end, v).ptr; }
#else
// Older libc++ (the web toolchain) has no floating-point from_chars or to_chars: the same
// answers through strtod and the shortest %g that reads back.
std::from_chars_result parseDouble(const char* first, const char* last, double& out) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text.find_first_of("xXpP") != std::string::npos ||
        text.find("n") != std::string::npos || text.find("N") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &stop);
    const char* ptr = first + (stop - text.c_str());
    if (ptr == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return {ptr, std::errc::result_out_of_range};
    out = v;
    return {ptr, std::errc()};
}
template <class T> char* shortest(char* buf, char* end, T v) {
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(buf, size_t(end - buf), "%.*g", digits, double(v));
        if (T(std::strtod(buf, nullptr)) == v) break;
    }
    return buf + n;
}
#endif

int intFromInt64(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Converting an out-of-range double to int is undefined, so clamp before casting.
int intFromDouble(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483648.0) return INT_MAX;
    if (d <= -2147483649.0) return INT_MIN;
    return static_cast<int>(d);
}

float floatFromDouble(double d) {
    if (std::isnan(d) || std::isinf(d)) return static_cast<float>(d);
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(d);
}

// A number parsed from text: integer text stays exact, anything else goes through double.
struct Parsed {
    enum Kind { None, Integer, Real } kind = None;
    std::int64_t i = 0;
    double d = 0.0;
};

Parsed parseNumber(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars takes '-' but not '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Parsed p;
    if (text.empty()) return p;
    const char* first = text.data();
    const char* last = first + text.size();

    auto ir = std::from_chars(first, last, p.i);
    if (ir.ec == std::errc() && ir.ptr == last) {
        p.kind = Parsed::Integer;
        return p;
    }
    auto dr = parseDouble(first, last, p.d);
    if (dr.ptr != last) return p;
    if (dr.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched here: decide between overflow and underflow.
        bool tiny = text.find("e-") != std::string_view::npos ||
                    text.find("E-") != std::string_view::npos;
        p.d = tiny ? 0.0 : (text.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    } else if (dr.ec != std::errc()) {
        return p;
    }
    p.kind = Parsed::Real;
    return p;
}

std::string textFromDouble(double d) {
    if (std::isnan(d)) return "nan";
    char buf[64];
    // Values written by setFloat are exact floats; print them as the float the caller gave.
    float f = floatFromDouble(d);
    char* end = static_cast<double>(f) == d ? shortest(buf, buf + sizeof buf, f) : shortest(buf, buf + sizeof buf, d);
    return std::string(buf, end);
}

} // namespace

int StoredValue::asInt() const {
    switch (type) {
    case Type::Integer: return intFromInt64(i);
    case Type::Real: return intFromDouble(d);
    case Type::Text: {
        Parsed p = parseNumber(s);
        if (p.kind == Parsed::Integer) return intFromInt64(p.i);
        if (p.kind == Parsed::Real) return intFromDouble(p.d);
        return 0;
    }
    default: return 0;
    }
}

float StoredValue::asFloat() const {
    switch (type) {
    case Type::Integer: return static_cast<float>(i);
    case Type::Real: return floatFromDouble(d);
    case Type::Text: {
        Parsed p = parseNumber(s);
        if (p.kind == Parsed::Integer) return static_cast<float>(p.i);
        if (p.kind == Parsed::Real) return floatFromDouble(p.d);
        return 0.0f;
    }
    default: return 0.0f;
    }
}

std::string StoredValue::asString() const {
    switch (type) {
    case Type::Integer: return std::to_string(i);
    case Type::Real: return textFromDouble(d);
    case Type::Text: return s;
    default: return {};
    }
}

} // namespace pl
