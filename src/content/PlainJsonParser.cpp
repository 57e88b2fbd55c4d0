// Recursive descent over the text, building the library's document directly. Anything outside
// the plain subset gives up at once, so the library reads the file and reports what it finds.
#include "content/PlainJsonParser.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace content {
namespace {

using nlohmann::json;

// Far deeper than any content file; the library reads deeper ones.
constexpr int kMaxDepth = 64;

class PlainParser {
public:
    explicit PlainParser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(json& out) {
        skipSpace();
        // A byte order mark, which the library skips, starts with 0xEF: left to the library.
        if (p_ == end_ || static_cast<unsigned char>(*p_) == 0xEF) return false;
        if (!value(out, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"':
            out = json::string_t();
            return string(out.get_ref<json::string_t&>());
        case 't': out = true; return literal("true", 4);
        case 'f': out = false; return literal("false", 5);
        case 'n': out = nullptr; return literal("null", 4);
        default: return number(out);
        }
    }

    bool object(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_; // {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (p_ == end_ || *p_ != '"' || !string(key_)) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipSpace();
            auto [slot, fresh] = members.try_emplace(key_);
            if (!fresh || !value(slot->second, depth)) return false; // a repeated key is the library's to name
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    bool array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_; // [
        out = json::array();
        auto& elements = out.get_ref<json::array_t&>();
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            elements.emplace_back();
            if (!value(elements.back(), depth)) return false;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    // A string in well-formed UTF-8 (the ranges the library accepts: no overlong forms, no
    // surrogates, nothing past U+10FFFF), without control characters; escapes are decoded.
    bool string(std::string& out) {
        out.clear();
        const char* run = ++p_; // the bytes since the last escape
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, static_cast<size_t>(p_ - run));
                ++p_;
                return true;
            }
            if (c == '\\') {
                out.append(run, static_cast<size_t>(p_ - run));
                if (!escape(out)) return false;
                run = p_;
                continue;
            }
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++p_;
                continue;
            }
            if (!utf8Sequence()) return false;
        }
        return false;
    }

    bool escape(std::string& out) {
        if (end_ - p_ < 2) return false;
        const char e = p_[1];
        p_ += 2;
        switch (e) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        int unit = hex4();
        if (unit < 0) return false;
        char32_t cp = static_cast<char32_t>(unit);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false; // a low surrogate alone
        if (unit >= 0xD800 && unit <= 0xDBFF) {            // a high one takes the low one after it
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return true;
    }

    // Four hex digits after \u, or -1.
    int hex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *p_++;
            int d;
            if (h >= '0' && h <= '9') d = h - '0';
            else if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F') d = h - 'A' + 10;
            else return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(p_[0]);
        auto in = [&](ptrdiff_t i, unsigned lo, unsigned hi) {
            if (end_ - p_ <= i) return false;
            const auto b = static_cast<unsigned char>(p_[i]);
            return b >= lo && b <= hi;
        };
        size_t n = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) n = in(1, 0x80, 0xBF) ? 2 : 0;
        else if (b0 == 0xE0) n = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) n = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if (b0 == 0xED) n = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if (b0 == 0xF0) n = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        else if (b0 >= 0xF1 && b0 <= 0xF3) n = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        else if (b0 == 0xF4) n = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        p_ += n;
        return n != 0;
    }

    // JSON's number grammar. Whole numbers of up to 18 digits are read here (negative ones
    // as signed, the others as unsigned, as the library keeps them); fractions and exponents
    // through strtod, as the library reads them.
    bool number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        const char* digits = p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        const size_t intDigits = static_cast<size_t>(p_ - digits);
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (!digitRun()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digitRun()) return false;
        }
        if (whole) {
            if (intDigits > 18) return false;
            std::uint64_t v = 0;
            for (const char* d = digits; d != p_; ++d) v = v * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative) out = static_cast<json::number_integer_t>(-static_cast<std::int64_t>(v));
            else out = static_cast<json::number_unsigned_t>(v);
            return true;
        }
        if (exactDecimal(start, out)) return true;
        char token[64];
        const auto length = static_cast<size_t>(p_ - start);
        if (length >= sizeof token) return false;
        std::memcpy(token, start, length);
        token[length] = '\0';
        char* stop = nullptr;
        const double d = std::strtod(token, &stop);
        if (stop != token + length || !std::isfinite(d)) return false;
        out = static_cast<json::number_float_t>(d);
        return true;
    }

    // A decimal of at most 15 significant digits and a power of ten up to 22 either way is
    // one correctly rounded operation on two exact doubles, so it equals strtod's answer
    // (the C library's strtod is slow where it works in long double, as in the browser).
    bool exactDecimal(const char* start, json& out) const {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const char* q = start;
        const bool negative = *q == '-';
        if (negative) ++q;
        std::uint64_t mantissa = 0;
        int digits = 0, scale = 0;
        for (; q != p_ && (*q == '.' || (*q >= '0' && *q <= '9')); ++q) {
            if (*q == '.') {
                scale = -1; // counts the fraction's digits from here
                continue;
            }
            if (mantissa == 0 && *q == '0') {
                if (scale < 0) --scale;
                continue;
            }
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
            if (scale < 0) --scale;
        }
        int exponent = scale < 0 ? scale + 1 : 0;
        if (q != p_) { // e or E, an optional sign, digits
            ++q;
            const bool down = *q == '-';
            if (*q == '+' || *q == '-') ++q;
            int e = 0;
            for (; q != p_; ++q) {
                if (e > 1000) return false;
                e = e * 10 + (*q - '0');
            }
            exponent += down ? -e : e;
        }
        if (exponent < -22 || exponent > 22) return false;
        double v = static_cast<double>(mantissa);
        v = exponent < 0 ? v / kPowers[-exponent] : v * kPowers[exponent];
        out = static_cast<json::number_float_t>(negative ? -v : v);
        return true;
    }

    bool digitRun() {
        const char* first = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ != first;
    }

    const char* p_;
    const char* end_;
    std::string key_; // the key being read, reused
};

} // namespace

std::optional<json> parsePlainJson(std::string_view text) {
    json out;
    if (!PlainParser(text).document(out)) return std::nullopt;
    return out;
}

} // namespace content
