// One value as a store keeps it (an integer, a real or text) and how it reads as each type,
// so every store backend answers the same: text is a number only when all of it is one
// ("12" -> 12, "abc" -> 0), floats truncate toward zero, ints clamp to their range (NaN -> 0),
// finite values past float range clamp to +-FLT_MAX, numbers as text give their shortest
// decimal form and a NaN float reads as the text "nan".
#pragma once
#include <cstdint>
#include <string>

namespace pl {

struct StoredValue {
    enum class Type { Absent, Integer, Real, Text } type = Type::Absent;
    std::int64_t i = 0;
    double d = 0.0;
    std::string s;

    int asInt() const;
    float asFloat() const;
    std::string asString() const;
};

} // namespace pl
