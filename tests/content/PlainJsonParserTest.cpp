// The quick parser answers exactly what the library would, or leaves the text to it: never a
// document the library would refuse or build differently (a number's kind included).
#include "content/PlainJsonParser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Equal values of equal kinds all the way down (the library's == calls 1 and 1.0 equal).
bool same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return a.get<double>() == b.get<double>() && std::signbit(a.get<double>()) == std::signbit(b.get<double>());
    return a == b;
}

// What the quick answer must match: the library's document, when it takes the text at all.
std::optional<json> library(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

TEST(PlainJsonParser, ReadsPlainDocumentsAsTheLibraryDoes) {
    const char* cases[] = {
        R"({"kind": "normal", "spacing": 2.2, "countColumn": 2, "columns": [{"items": [{"picture": "🐶", "idCouple": 1}]}]})",
        " \t\r\n[1, -1, 0, -0, 18446744, 123456789012345678, -123456789012345678] \n",
        "[2.5, -0.0, 0.1, 1e3, 1E-2, -4.5e+2, 5.0, 1e-320, 3.4028234663852886e38]",
        "[0.3, 2.2, 0.0, 100.0, 0.05, 123456.789e-3, 1.7976931348623157e308, 4.9e-324, 9007199254740993.0, 1e22, 1e23]",
        R"({"a": {}, "b": [], "c": [[], {}], "d": [true, false, null], "": ""})",
        R"(["ascii", "é", "中", "🐿️", "👩‍🍳", "~"])", "[\"\x7f\"]",
        R"(["a\nb", "\"quoted\"", "\\ \/ \b \f \r \t", "pi\u00f1ata", "\u4E2D", "\ud83d\udc36", "\u0000", "x\u0041y"])",
        R"({"say \"hi\"": 1, "pi\u00f1ata": 2})",
        R"({"zeta": 1, "alpha": 2, "mid": {"y": [1, {"x": null}]}})",
        "\"just a string\"", "17", "-3.25", "true", "null",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto quick = content::parsePlainJson(text);
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(same(*quick, json::parse(text))) << quick->dump();
    }
}

TEST(PlainJsonParser, LeavesBrokenAndUnusualTextToTheLibrary) {
    const std::string cases[] = {
        // broken
        "", "   ", "{", "[1,]", R"({"a": 1,})", R"({"a" 1})", R"({a: 1})", "[1 2]", "01", "[-]", "[1.]", "[.5]",
        "[1e]", "[1e+]", "[+1]", "[0x10]", "tru", "nul", "[true false]", "{} {}", "[] x", "\"open", "[\"a\x01\"]",
        "[\"\xC0\x80\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE2\x82\"]", "[\"\x80\"]",
        "[\"\xF5\x80\x80\x80\"]", "[NaN]", "[Infinity]", "[1e400]", std::string("[1,\0 2]", 7), "[1]\n//",
        // broken escapes
        R"(["\x"])", R"(["\u12"])", R"(["\u12g4"])", R"(["\ud83d"])", R"(["\udc36"])", R"(["\ud83d\u0041"])",
        R"(["\ud83dx"])", R"(["\'"])",
        // well-formed, but the library's to read: repeated keys, big numbers, a byte order mark, depth
        R"({"a": 1, "a": 2})", R"({"\u0061": 1, "a": 2})", "[1234567890123456789]",
        "[-9223372036854775808]", "\xEF\xBB\xBF{}", std::string(100, '[') + std::string(100, ']'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(content::parsePlainJson(text).has_value());
    }
}

TEST(PlainJsonParser, ReadsEveryShippedContentFileItself) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PAIRLINE_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        const auto quick = content::parsePlainJson(text.str());
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(same(*quick, json::parse(text.str())));
        ++files;
    }
    EXPECT_GT(files, 200u);
}

// Decimals of every length and scale read to the same double as the library's strtod.
TEST(PlainJsonParser, ReadsDecimalsToTheLibrarysDouble) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string digits = std::to_string(random() % 100000000000000000ull); // up to 17 digits
        const size_t point = random() % (digits.size() + 1);
        std::string text = (random() % 2 ? "-" : "") + (point == 0 ? "0" : digits.substr(0, point)) + "." +
                           (point == digits.size() ? "0" : digits.substr(point));
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        const std::string doc = "[" + text + "]";
        const auto quick = content::parsePlainJson(doc);
        ASSERT_TRUE(quick.has_value()) << doc;
        const double mine = (*quick)[0].get<double>(), theirs = json::parse(doc)[0].get<double>();
        ASSERT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << doc;
    }
}

// Random edits of a level: whatever the quick parser takes, the library takes the same way.
TEST(PlainJsonParser, NeverTakesAnEditTheLibraryWouldReadOtherwise) {
    const std::string level = R"({"kind": "normal", "note": "pets", "countColumn": 2, "spacing": 2.2,
      "columns": [{"indexColumn": 1, "items": [{"picture": "🐶", "idCouple": 1}, {"picture": "🐱", "idCouple": -2}]},
                  {"indexColumn": 2, "items": [{"picture": "🦴", "idCouple": 1e0}, {"picture": "🐟", "idCouple": 0.5}]}]})";
    const std::string alphabet = "{}[]\",:. -+eE0123456789tfnul\\\x01\x80\xBF\xF0\xC3";
    std::mt19937 random(7);
    size_t taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = level;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(text.begin() + static_cast<ptrdiff_t>(at), c); break;
            default: text.erase(at, 1); break;
            }
        }
        const auto quick = content::parsePlainJson(text);
        if (!quick) continue;
        ++taken;
        const auto expected = library(text);
        ASSERT_TRUE(expected.has_value()) << text;
        ASSERT_TRUE(same(*quick, *expected)) << text;
    }
    EXPECT_GT(taken, 1000u); // the edits that keep the text plain JSON are read, not all left over
}

} // namespace
