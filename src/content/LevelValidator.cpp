// Reads assets/levels (index.json and one file per level) and checks every content rule of
// normal levels; every problem becomes one LevelError naming file, level, field and rule.
#include "content/LevelValidator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/CatalogueRules.hpp"
#include "content/DataReader.hpp"
#include "content/PictureCatalogue.hpp"
#include "content/SpecialLevelTypes.hpp"

namespace pl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Names the one file that loadLevelSet opens by itself; badFileName refuses it as a level, so the
// index cannot list itself.
constexpr const char* kIndexFile = "index.json";
// Stands in the field position of an error that concerns the document as a whole, where the path
// would be empty.
constexpr const char* kWholeFile = "(file)";

// Code points that Noto Color Emoji 2.042 (Emoji 15.0, the packaged font) draws, apart from
// the keycap bases, joiners and tag characters that only occur inside sequences.
struct Range {
    // Both ends belong to the range; a single code point has first equal to last.
    char32_t first, last;
};
// The ranges rise and do not overlap, which the binary search in inFont depends on: a range
// inserted out of order could make it miss code points that are listed. The regional indicators
// and skin tones are in here too, so isElementBase has to take them out again.
constexpr Range kFontEmoji[] = {
    {0xA9, 0xA9}, {0xAE, 0xAE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
    {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB},
    {0x25B6, 0x25B6}, {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2604}, {0x260E, 0x260E},
    {0x2611, 0x2611}, {0x2614, 0x2615}, {0x2618, 0x2618}, {0x261D, 0x261D}, {0x2620, 0x2620},
    {0x2622, 0x2623}, {0x2626, 0x2626}, {0x262A, 0x262A}, {0x262E, 0x262F}, {0x2638, 0x263A},
    {0x2640, 0x2640}, {0x2642, 0x2642}, {0x2648, 0x2653}, {0x265F, 0x2660}, {0x2663, 0x2663},
    {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B}, {0x267E, 0x267F}, {0x2692, 0x2697},
    {0x2699, 0x2699}, {0x269B, 0x269C}, {0x26A0, 0x26A1}, {0x26A7, 0x26A7}, {0x26AA, 0x26AB},
    {0x26B0, 0x26B1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26C8, 0x26C8}, {0x26CE, 0x26CF},
    {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA}, {0x26F0, 0x26F5}, {0x26F7, 0x26FA},
    {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705}, {0x2708, 0x270D}, {0x270F, 0x270F},
    {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716}, {0x271D, 0x271D}, {0x2721, 0x2721},
    {0x2728, 0x2728}, {0x2733, 0x2734}, {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2763, 0x2764}, {0x2795, 0x2797},
    {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D},
    {0x3297, 0x3297}, {0x3299, 0x3299}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F},
    {0x1F232, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F321}, {0x1F324, 0x1F393},
    {0x1F396, 0x1F397}, {0x1F399, 0x1F39B}, {0x1F39E, 0x1F3F0}, {0x1F3F3, 0x1F3F5},
    {0x1F3F7, 0x1F4FD}, {0x1F4FF, 0x1F53D}, {0x1F549, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F56F, 0x1F570}, {0x1F573, 0x1F57A}, {0x1F587, 0x1F587}, {0x1F58A, 0x1F58D},
    {0x1F590, 0x1F590}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A5}, {0x1F5A8, 0x1F5A8},
    {0x1F5B1, 0x1F5B2}, {0x1F5BC, 0x1F5BC}, {0x1F5C2, 0x1F5C4}, {0x1F5D1, 0x1F5D3},
    {0x1F5DC, 0x1F5DE}, {0x1F5E1, 0x1F5E1}, {0x1F5E3, 0x1F5E3}, {0x1F5E8, 0x1F5E8},
    {0x1F5EF, 0x1F5EF}, {0x1F5F3, 0x1F5F3}, {0x1F5FA, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CB, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6E5}, {0x1F6E9, 0x1F6E9},
    {0x1F6EB, 0x1F6EC}, {0x1F6F0, 0x1F6F0}, {0x1F6F3, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
    {0x1FA70, 0x1FA7C}, {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD}, {0x1FABF, 0x1FAC5},
    {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8}, {0x1FAF0, 0x1FAF8},
};

// Finds the first range that starts after c; only the range before it can hold c. For U+2196 the
// search stops at 0x21A9, and the range before, 0x2194 to 0x2199, holds it, while U+219A lands on
// the same range and fails the upper bound.
bool inFont(char32_t c) {
    auto it = std::upper_bound(std::begin(kFontEmoji), std::end(kFontEmoji), c,
                               [](char32_t v, const Range& r) { return v < r.first; });
    // A code point below the first range gives begin, which has no predecessor, so that test must
    // come before std::prev.
    return it != std::begin(kFontEmoji) && c <= std::prev(it)->last;
}

// The two variation selectors ask for text or emoji presentation, the joiner glues several emoji
// into one picture, and the enclosing keycap turns a digit, # or * into a key.
constexpr char32_t kVs15 = 0xFE0E, kVs16 = 0xFE0F, kZwj = 0x200D, kKeycap = 0x20E3;
constexpr char32_t kBlackFlag = 0x1F3F4, kTagEnd = 0xE007F;
bool isRegional(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isModifier(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
// The closing tag U+E007F is left out on purpose: isSingleEmoji accepts it in the last place only.
bool isTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007E; }
bool isKeycapBase(char32_t c) { return c == '#' || c == '*' || (c >= '0' && c <= '9'); }
bool isSelector(char32_t c) { return c == kVs15 || c == kVs16; }

// Strict decoding: no overlong forms, surrogates or values past U+10FFFF.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view s) {
    // Each turn of the loop reads one whole sequence and moves i past it. The bytes E2 AD 90 start
    // with c = 2 and two bytes to come; shifting in 0x2D gives 0xAD, then 0x10 gives U+2B50.
    std::vector<char32_t> out;
    out.reserve(s.size()); // one allocation: never more code points than bytes
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        // min is the smallest value that needs a sequence of this length. C0 80 decodes to 0,
        // below the 0x80 of two-byte forms, and so is refused as overlong. A continuation byte in
        // the leading place matches none of the patterns and ends the decoding.
        char32_t c = 0, min = 0;
        if (b0 < 0x80) { c = b0; }
        else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; extra = 1; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; extra = 2; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; extra = 3; min = 0x10000; }
        else return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the text is refused before the missing byte is
            // read.
            if (i + k >= s.size()) return std::nullopt;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

std::string hexCodePoint(char32_t c) {
    char buf[16];
    // Four digits at least, more when needed: 0x41 becomes U+0041 and 0x1F600 becomes U+1F600.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// Regional indicators count only in pairs and skin tones follow a base, so neither may open an
// element here, although the font table lists both. isSingleEmoji handles the two cases itself.
bool isElementBase(char32_t c) {
    return inFont(c) && !isRegional(c) && !isModifier(c);
}

// True when cps is one emoji: a flag, a keycap, a tag flag, or elements joined by ZWJ, each
// a base with an optional presentation selector and skin-tone modifier.
bool isSingleEmoji(const std::vector<char32_t>& cps) {
    // cps must not be empty, as the first code point is read at once; pictureProblem turns an
    // empty string away before it gets here.
    const size_t n = cps.size();
    if (isRegional(cps[0])) return n == 2 && isRegional(cps[1]);
    // A digit, # or * needs the enclosing keycap, with or without the emoji selector between them;
    // on its own it is plain text and fails.
    if (isKeycapBase(cps[0]))
        return (n == 2 && cps[1] == kKeycap) || (n == 3 && cps[1] == kVs16 && cps[2] == kKeycap);
    // Only a black flag followed by a tag takes this branch. A plain black flag, or one joined to
    // another emoji by ZWJ, goes on to the element loop below.
    if (cps[0] == kBlackFlag && n > 2 && isTag(cps[1])) {
        // Stops one short of the end, so that the last code point can be held to the closing tag
        // instead of an ordinary one.
        for (size_t i = 1; i + 1 < n; ++i)
            if (!isTag(cps[i])) return false;
        return cps[n - 1] == kTagEnd;
    }
    size_t i = 0;
    // Each turn takes one element and must then meet the end or a joiner. U+1F469 U+200D U+1F680
    // takes the first base, steps over the joiner, takes the second base and ends at i == 3. Two
    // emoji side by side fail for want of a joiner.
    for (;;) {
        // The i >= n test refuses a sequence that ends in a joiner. A skin tone is accepted as a
        // base in the first place only, where it is a colour swatch of its own.
        if (i >= n || !(isElementBase(cps[i]) || (i == 0 && isModifier(cps[i])))) return false;
        ++i;
        // The selector is looked for before the skin tone, so a modifier followed by a selector
        // does not match within one element.
        if (i < n && isSelector(cps[i])) ++i;
        if (i < n && isModifier(cps[i])) ++i;
        if (i == n) return true;
        if (cps[i] != kZwj) return false;
        ++i;
    }
}

// As a stream shows a number by default (six significant digits).
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string join(const std::string& path, std::string_view key) {
    // Fields of the top object have an empty path and get no leading dot: "spacing" on its own,
    // but "columns[1].items" below a column.
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string at(const std::string& path, size_t index) {
    // Indexes in paths count from 0 as in the file's lists, while the texts of the rules number
    // columns and levels from 1.
    return path + "[" + std::to_string(index) + "]";
}

// Binds errors to one file and level so checks only name the field and the rule.
struct Reporter {
    // Points at the caller's list, shared by every level and file of one load. A check that wants
    // to know whether it failed must therefore compare the list's size before and after, not test
    // it for emptiness.
    std::vector<LevelError>* errors;
    std::string file;
    // Counted from 1 as the player sees it; 0 marks an error of the index itself.
    int level;
    void operator()(std::string field, std::string rule) const {
        errors->push_back({file, level, std::move(field), std::move(rule)});
    }
};

// A field's path as a text, or as a function that spells it: start-up reads every field of
// every level and almost never names one, so the paths of the items are spelled on error only.
template <class Path>
std::string spell(const Path& path) {
    // Decided at compile time, so a plain text is never called and a function is run only when an
    // error needs its path.
    if constexpr (std::is_invocable_v<const Path&>) return path();
    else return std::string(path);
}

// Reports every key outside allowed; false when v is no object at all.
template <class Path>
bool checkObject(const json& v, const Path& path, std::initializer_list<std::string_view> allowed,
                 const Reporter& report, const char* what) {
    if (!v.is_object()) {
        const std::string p = spell(path);
        // The top object is checked with an empty path, which would leave the error without a
        // field name.
        report(p.empty() ? kWholeFile : p, std::string("must be a JSON object (") + what + ")");
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        // An unknown key is reported but does not make the result false, so the known fields of
        // the same object are still checked in the same pass.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            report(join(spell(path), key), "unknown field");
    }
    return true;
}

template <class Path>
const json* field(const json& obj, const Path& path, std::string_view key, bool required, const Reporter& report) {
    // The pointer returned leads into obj and holds only while that document is alive and
    // unchanged. A key whose value is null counts as present, so the type check that follows
    // reports it rather than the missing-field rule.
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) report(join(spell(path), key), "required field is missing");
        return nullptr;
    }
    return &*it;
}

template <class Path>
std::optional<int> getInt(const json& v, const Path& path, const Reporter& report) {
    // The parser keeps non-negative numbers as unsigned, and is_number_integer is true for those
    // as well. Testing unsigned first keeps a value above the int64 range from wrapping to a
    // negative one that might pass.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
    } else {
        // A number written with a fraction lands here too, even 3.0, because it is stored as
        // floating point.
        report(spell(path), "must be a whole number");
        return std::nullopt;
    }
    // Reached only by whole numbers that do not fit an int, such as 2147483648.
    report(spell(path), "number is out of range");
    return std::nullopt;
}

template <class Path>
std::optional<std::string> getString(const json& v, const Path& path, const Reporter& report) {
    // Some callers drop the result and use this just for the type check, as with the free-text
    // note.
    if (!v.is_string()) {
        report(spell(path), "must be a string");
        return std::nullopt;
    }
    return v.get<std::string>();
}

const char* ordinal(int n) {
    // The empty first entry lets the column number, which starts at 1, index the names directly.
    static constexpr std::array<const char*, 4> names{"", "first", "second", "third"};
    return n >= 1 && n <= 3 ? names[static_cast<size_t>(n)] : "extra";
}

// Spells the path of one item, as in columns[1].items[2] for the third item of the second column.
std::string itemPath(size_t column, size_t k) { return at(join(at("columns", column), "items"), k); }
std::string itemPath(size_t column, size_t k, std::string_view key) { return join(itemPath(column, k), key); }

// Reads and checks one normal level. Items that fail their own checks stay in the columns
// with an empty picture or id 0 so that the rules between items still see every row.
class NormalLevelChecker {
public:
    // The document and the reporter are kept by reference and must outlive the checker. Only the
    // level at index 0 is held to the tutorial's rules.
    NormalLevelChecker(const json& doc, size_t levelIndex, const Reporter& report)
        : doc_(doc), tutorial_(levelIndex == 0), report_(report) {}

    // The level when nothing in it was wrong.
    std::optional<NormalLevelData> run() {
        // The list may already hold errors of earlier levels, so success means that it did not
        // grow during this run.
        const size_t errorsBefore = report_.errors->size();
        if (const json* note = field(doc_, "", "note", false, report_)) getString(*note, "note", report_);
        // The order matters: readColumns uses countColumn_, checkPairs needs the columns and sets
        // pairs_, and the spacing and couple checks need pairs_. No step stops the run, so one
        // pass reports the mistakes of the whole level.
        readCountColumn();
        readColumns();
        checkPairs();
        checkPictureIds();
        checkPicturesDiffer();
        readSpacing();
        readCountCoupleFinish();
        if (report_.errors->size() != errorsBefore || !countColumn_) return std::nullopt;
        level_.countColumn = *countColumn_;
        // Moves the level out, which leaves the checker spent: run is meant to be called once.
        return std::move(level_);
    }

private:
    void readCountColumn() {
        const json* v = field(doc_, "", "countColumn", true, report_);
        if (!v) return;
        countColumn_ = getInt(*v, "countColumn", report_);
        if (countColumn_ && *countColumn_ != 2 && *countColumn_ != 3) {
            report_("countColumn", "is " + std::to_string(*countColumn_) + "; a board has 2 or 3 columns");
            // Forgets an impossible count so that the later checks do not measure the columns
            // against it. The tutorial rule below keeps a 3 after reporting it, because it is
            // still a usable board size.
            countColumn_.reset();
        }
        if (countColumn_ && tutorial_ && *countColumn_ != 2)
            report_("countColumn", "the first level is the tutorial and has 2 columns");
    }

    void readColumns() {
        const json* columns = field(doc_, "", "columns", true, report_);
        if (!columns) return;
        if (!columns->is_array()) {
            report_("columns", "must be a list of columns");
            return;
        }
        if (countColumn_ && columns->size() != static_cast<size_t>(*countColumn_))
            report_("columns", "lists " + std::to_string(columns->size()) + " columns but countColumn is " +
                                   std::to_string(*countColumn_));
        // Without a usable countColumn the list's own length still tells the columns apart.
        const size_t n = columns->size();
        // Without countColumn, three listed columns give 3, while five give 0, which switches off
        // the position checks in readColumn for all of them.
        const int cols = countColumn_ ? *countColumn_ : (n == 2 || n == 3 ? static_cast<int>(n) : 0);
        // Every entry adds a column, even a malformed one, so that indexes in level_.columns stay
        // equal to those in the file and later errors name the right place.
        for (size_t c = 0; c < n; ++c) level_.columns.push_back(readColumn((*columns)[c], c, cols));
    }

    NormalColumnData readColumn(const json& col, size_t c, int cols) {
        NormalColumnData data;
        // Both values come from the column's position. Those in the file are optional and only
        // compared with these, so a wrong one is an error and never reaches the level.
        data.indexColumn = static_cast<int>(c) + 1;
        data.typeItem = data.indexColumn == 2 ? 2 : 1; // typeItem: 2 for the second column
        const std::string path = at("columns", c); // one per column: cheap beside the items'
        if (!checkObject(col, path, {"indexColumn", "typeItem", "items"}, report_, "a column")) return data;
        // A column beyond the board's count has no right position to compare with: with
        // countColumn 2 and three columns listed, the third skips these checks, and the count
        // mismatch has been reported already.
        const bool onBoard = static_cast<int>(c) < cols;
        if (const json* v = field(col, path, "indexColumn", false, report_)) {
            auto n = getInt(*v, join(path, "indexColumn"), report_);
            if (n && onBoard && *n != data.indexColumn)
                report_(join(path, "indexColumn"),
                        "is " + std::to_string(*n) + " but this is column " + std::to_string(data.indexColumn));
        }
        if (const json* v = field(col, path, "typeItem", false, report_)) {
            auto n = getInt(*v, join(path, "typeItem"), report_);
            if (n && onBoard && *n != data.typeItem)
                report_(join(path, "typeItem"),
                        "is " + std::to_string(*n) + " but the " + ordinal(data.indexColumn) + " of " +
                            std::to_string(cols) + " columns holds " +
                            (data.typeItem == 2 ? "middle items (typeItem 2)" : "outer items (typeItem 1)"));
        }
        const json* list = field(col, path, "items", true, report_);
        if (list && !list->is_array()) report_(join(path, "items"), "must be a list of items");
        if (!list || !list->is_array()) return data;
        // Items are kept one for one with the file, including those that fail, so k names the same
        // entry in every later check.
        for (size_t k = 0; k < list->size(); ++k) data.items.push_back(readItem((*list)[k], c, k));
        return data;
    }

    NormalItemData readItem(const json& item, size_t c, size_t k) {
        NormalItemData data;
        // These capture the two indexes by value and build their text only when called, which
        // spares a valid item all string work for its paths.
        const auto base = [c, k] { return itemPath(c, k); };
        const auto picturePath = [c, k] { return itemPath(c, k, "picture"); };
        const auto idPath = [c, k] { return itemPath(c, k, "idCouple"); };
        if (!checkObject(item, base, {"picture", "idCouple"}, report_, "an item")) return data;
        if (const json* v = field(item, base, "picture", true, report_)) {
            if (auto s = getString(*v, picturePath, report_)) {
                // A refused picture leaves the string empty, the mark by which checkPicturesDiffer
                // skips it.
                if (auto problem = pictureProblem(*s)) report_(picturePath(), *problem);
                else data.picture = std::move(*s);
            }
        }
        if (const json* v = field(item, base, "idCouple", true, report_)) {
            auto id = getInt(*v, idPath, report_);
            // An id below 1 is reported and the field stays 0, so checkPictureIds passes over it
            // and does not add a second error for the same mistake.
            if (id && *id < 1)
                report_(idPath(), "is " + std::to_string(*id) + "; picture ids start at 1 (0 means no picture)");
            else if (id) data.idCouple = *id;
        }
        return data;
    }

    // One item per pair in every column.
    void checkPairs() {
        const auto& columns = level_.columns;
        if (columns.empty()) return;
        // The first column sets the number of pairs and the others are measured against it. With 5
        // items in column 1 and 4 in column 2, the error falls on column 2.
        const size_t n = columns[0].items.size();
        if (n < static_cast<size_t>(kMinPairs) || n > static_cast<size_t>(kMaxPairs))
            report_("columns[0].items", "holds " + std::to_string(n) + " items; a level has " +
                                            std::to_string(kMinPairs) + " to " + std::to_string(kMaxPairs) +
                                            " pairs, one item per pair in each column");
        else if (tutorial_ && n != static_cast<size_t>(kTutorialPairs))
            report_("columns[0].items",
                    "the first level is the tutorial and has " + std::to_string(kTutorialPairs) + " pairs");
        bool even = true;
        for (size_t c = 1; c < columns.size(); ++c) {
            if (columns[c].items.size() == n) continue;
            even = false;
            report_(join(at("columns", c), "items"), "holds " + std::to_string(columns[c].items.size()) +
                                                         " items but column 1 holds " + std::to_string(n) +
                                                         "; every column holds one item per pair");
        }
        // Set even when the count is outside the allowed limits, so spacing and couples can still
        // be checked. Uneven columns leave it unset, since no single row count would be true for
        // the board.
        if (even) pairs_ = static_cast<int>(n);
    }

    // Each id exactly once per column: every item then has exactly one partner in each other
    // column, and the board can be filled with right couples only.
    void checkPictureIds() {
        const auto& columns = level_.columns;
        // A column holds a handful of items: a list searched in order beats a map.
        using Seen = std::vector<std::pair<int, size_t>>; // id -> first item holding it
        const auto find = [](const Seen& seen, int id) {
            return std::find_if(seen.begin(), seen.end(), [id](const auto& e) { return e.first == id; });
        };
        // Works in two passes: the first notes the first holder of each id per column and reports
        // repeats, the second looks for partners. All lists must be complete before the second
        // begins, or ids of later columns would seem to be missing.
        std::vector<Seen> ids(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            ids[c].reserve(columns[c].items.size());
            for (size_t k = 0; k < columns[c].items.size(); ++k) {
                const int id = columns[c].items[k].idCouple;
                if (id == 0) continue;
                const auto it = find(ids[c], id);
                // With ids 1, 2, 2 in a column, the third item is reported and the message points
                // to items[1]. The repeat is not added, so further ones also refer to the first.
                if (it == ids[c].end()) ids[c].emplace_back(id, k);
                else
                    report_(itemPath(c, k, "idCouple"), "picture id " + std::to_string(id) + " appears twice in column " +
                                                            std::to_string(c + 1) + " (also at items[" +
                                                            std::to_string(it->second) + "])");
            }
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            for (size_t k = 0; k < columns[c].items.size(); ++k) {
                const int id = columns[c].items[k].idCouple;
                if (id == 0) continue;
                // Each item asks in every other column. An id found in columns 1 and 2 but not in
                // 3 therefore gives two errors, one at each item that lacks the partner.
                for (size_t d = 0; d < columns.size(); ++d) {
                    if (d != c && find(ids[d], id) == ids[d].end())
                        report_(itemPath(c, k, "idCouple"), "picture id " + std::to_string(id) +
                                                                " has no partner in column " + std::to_string(d + 1));
                }
            }
        }
    }

    // Two equal pictures in one level would leave the player guessing which one is meant.
    void checkPicturesDiffer() {
        struct Seen {
            std::string key;
            std::pair<size_t, size_t> at; // column, item
        };
        // One list for all columns, so a picture may not return in another column either, not even
        // with the same idCouple. Couples are matched by id, not by equal pictures.
        std::vector<Seen> firstSeen; // a level shows at most a few dozen pictures
        for (size_t c = 0; c < level_.columns.size(); ++c) {
            for (size_t k = 0; k < level_.columns[c].items.size(); ++k) {
                const std::string& picture = level_.columns[c].items[k].picture;
                if (picture.empty()) continue;
                // Compared without presentation selectors, so two spellings of one emoji count as
                // a repeat.
                std::string key = pictureKey(picture);
                auto it = std::find_if(firstSeen.begin(), firstSeen.end(), [&](const Seen& e) { return e.key == key; });
                if (it == firstSeen.end()) firstSeen.push_back({std::move(key), {c, k}});
                else
                    report_(itemPath(c, k, "picture"), "picture repeats within the level (also at " +
                                                           itemPath(it->at.first, it->at.second, "picture") + ")");
            }
        }
    }

    void readSpacing() {
        const json* v = field(doc_, "", "spacing", true, report_);
        if (!v) return;
        if (!v->is_number()) {
            report_("spacing", "must be a number");
            return;
        }
        const double s = v->get<double>();
        // From here on only the first rule that fails is reported, so a negative spacing is not
        // also called too small.
        if (!std::isfinite(s) || s <= 0) {
            report_("spacing", "is " + number(s) + "; it must be a positive distance between rows");
        } else if (s < kItemHeight) {
            report_("spacing", "is " + number(s) + ", less than the item height " + number(kItemHeight) +
                                   ", so the items would overlap");
        } else if (pairs_) {
            // The distance from the first row's centre to the last is (pairs - 1) * spacing, and
            // half an item sticks out at either end. Five rows at spacing 200 take 800 plus one
            // item height.
            const double height = (*pairs_ - 1) * s + kItemHeight;
            if (height > kBoardHeight)
                report_("spacing", "a column of " + std::to_string(*pairs_) + " rows at spacing " + number(s) +
                                       " is " + number(height) + " units tall; the screen leaves " +
                                       number(kBoardHeight) + " for the board");
        }
        // Stored even after an error, which does no harm: run hands out no level once something
        // was reported.
        level_.spacing = s;
    }

    // Full board: one couple per pair on two columns, two per middle item on three.
    void readCountCoupleFinish() {
        // Five pairs fill two columns with 5 couples and three columns with 10. The result is 0
        // while either count is unknown, and the comparison below is then skipped, which also
        // keeps it from reading an unset optional.
        const int full = pairs_ && countColumn_ ? *pairs_ * (*countColumn_ - 1) : 0;
        // The level takes the computed number; the file's own is optional and only checked against
        // it.
        level_.countCoupleFinish = full;
        const json* v = field(doc_, "", "countCoupleFinish", false, report_);
        if (!v) return;
        auto n = getInt(*v, "countCoupleFinish", report_);
        if (n && full && *n != full)
            report_("countCoupleFinish", "is " + std::to_string(*n) + " but a board of " + std::to_string(*pairs_) +
                                             " pairs in " + std::to_string(*countColumn_) + " columns is full at " +
                                             std::to_string(full) + " couples");
    }

    const json& doc_;
    const bool tutorial_;
    const Reporter& report_;
    NormalLevelData level_;
    // Unset when the field is missing or is not 2 or 3; each of those cases has reported an error.
    std::optional<int> countColumn_;
    std::optional<int> pairs_; // set when every column holds the same number of items
};

// A level file's name as the index may give it: a plain JSON file inside the directory.
std::optional<std::string> badFileName(const std::string& name) {
    // A returned text is the reason for refusal, so nothing means that the name is acceptable.
    if (name.empty()) return "file name is empty";
    // The backslash is refused on every platform, and a JSON string can carry a zero character,
    // which file functions taking C strings would read as the end of the name.
    if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
        return "file name must not contain a path";
    if (name[0] == '.') return "file name must not start with a dot";
    // The length test comes first because size() - 5 would wrap around for a shorter name; six
    // characters leave at least one before the extension.
    if (name.size() < 6 || name.compare(name.size() - 5, 5, ".json") != 0)
        return "file name must end in .json";
    if (name == kIndexFile) return "the index cannot list itself";
    return std::nullopt;
}

std::optional<LevelEntry> loadLevelFile(const fs::path& dir, const std::string& name, size_t index,
                                        std::vector<LevelError>& errors, bool& missing) {
    const Reporter report{&errors, (dir / name).string(), static_cast<int>(index) + 1};
    // A missing file is also signalled through the flag, which loadLevelSet uses to add an error
    // at the index entry that named it.
    auto doc = content::readDataDocument(report.file, errors, report.level, &missing);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        report(kWholeFile, "must be a JSON object (a level)");
        return std::nullopt;
    }
    // The kind is settled before anything else, since the two kinds allow different fields.
    // Without a readable kind no further check would make sense.
    const json* kindField = field(*doc, "", "kind", true, report);
    if (!kindField) return std::nullopt;
    const auto kind = getString(*kindField, "kind", report);
    if (!kind) return std::nullopt;

    LevelEntry entry;
    entry.file = name;
    if (*kind == "special") {
        if (index == 0) {
            report("kind", "the first level is the tutorial and must be a normal level");
            return std::nullopt;
        }
        const json* typeField = field(*doc, "", "type", true, report);
        if (!typeField) return std::nullopt;
        const auto type = getInt(*typeField, "type", report);
        if (!type) return std::nullopt;
        const content::SpecialLevelType* kindOf = content::findSpecialType(*type);
        if (!kindOf) {
            report("type", "unknown special type " + std::to_string(*type) + " (known: " +
                               content::knownSpecialTypes() + ")");
            return std::nullopt;
        }
        // Errors from the note and from the type's own check go into the same list, so its growth
        // decides whether the level is refused.
        const size_t before = errors.size();
        if (const json* note = field(*doc, "", "note", false, report)) getString(*note, "note", report);
        kindOf->check(content::SpecialFields(*doc, &errors, report.file, report.level));
        if (errors.size() != before) return std::nullopt;
        entry.kind = LevelKind::Special;
        entry.special.type = *type;
        // The document is moved last, when nothing reads it any more; typeField and kindField
        // point into it and must not be used afterwards.
        entry.special.doc = std::move(*doc);
        return entry;
    }
    if (*kind != "normal") {
        report("kind", "unknown level kind \"" + *kind + "\" (known: normal, special)");
        return std::nullopt;
    }
    const size_t before = errors.size();
    // The result can be ignored, as the document is known to be an object by now; the call is
    // there for its unknown-field errors.
    checkObject(*doc, "", {"kind", "note", "countColumn", "columns", "spacing", "countCoupleFinish"}, report,
                "a level");
    auto normal = NormalLevelChecker(*doc, index, report).run();
    // Both tests are needed: run counts only the errors made during its own work, so an unknown
    // top-level field, reported just before it, shows up only in the size comparison.
    if (!normal || errors.size() != before) return std::nullopt;
    entry.kind = LevelKind::Normal;
    entry.normal = std::move(*normal);
    return entry;
}

} // namespace

// Why a picture string is not one drawable emoji, or nothing when it is.
std::optional<std::string> pictureProblem(const std::string& s) {
    if (s.empty()) return "picture is empty";
    const auto cps = decodeUtf8(s);
    if (!cps) return "picture is not valid UTF-8";
    // Code points are checked one by one before the shape, so that the error can name the culprit:
    // "A" is reported as U+0041. The digit "7" passes here because keycaps use it, and then fails
    // as not being one emoji.
    for (char32_t c : *cps) {
        const bool known = inFont(c) || isSelector(c) || c == kZwj || c == kKeycap ||
                           isTag(c) || c == kTagEnd || isKeycapBase(c);
        if (!known)
            return "picture holds " + hexCodePoint(c) +
                   ", which is no emoji of the packaged font (Emoji 15.0)";
    }
    if (!isSingleEmoji(*cps)) return "picture must be exactly one emoji";
    return std::nullopt;
}

// The same emoji with or without presentation selectors is the same picture on screen.
std::string pictureKey(const std::string& s) {
    // These two bytes also begin code points other than the selectors; such a text takes the loop
    // below and comes out unchanged.
    if (s.find("\xEF\xB8") == std::string::npos) return s; // most pictures carry no selector
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // U+FE0E and U+FE0F are EF B8 8E and EF B8 8F.
        if (i + 2 < s.size() && s.compare(i, 2, "\xEF\xB8") == 0 &&
            (s[i + 2] == '\x8E' || s[i + 2] == '\x8F')) {
            // Together with the loop's own step this passes over all three bytes of the selector.
            // E2 9D A4 EF B8 8F thus becomes E2 9D A4, the key of the same heart written without
            // one.
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}

LevelSet loadLevelSet(const std::string& dir, std::vector<LevelError>& errors) {
    // Levels that fail are left out and the rest is still returned, so the set may be short.
    // Callers have to look at errors before they trust the play order.
    LevelSet set;
    const fs::path root(dir);
    const Reporter report{&errors, (root / kIndexFile).string(), 0};
    const auto doc = content::readDataDocument(report.file, errors);
    if (!doc || !checkObject(*doc, "", {"levels", "note"}, report, "the level index")) return set;
    if (const json* note = field(*doc, "", "note", false, report)) getString(*note, "note", report);
    const json* levels = field(*doc, "", "levels", true, report);
    if (!levels) return set;
    if (!levels->is_array()) {
        report("levels", "must be a list of level file names in play order");
        return set;
    }
    if (levels->empty()) report("levels", "lists no level");

    // Maps each file name to the index at which it was first listed.
    std::map<std::string, size_t> listed;
    for (size_t i = 0; i < levels->size(); ++i) {
        // Names the index file but carries the level number, for mistakes in the entry itself;
        // errors inside the level's file come from the reporter in loadLevelFile.
        const Reporter entryReport{&errors, report.file, static_cast<int>(i) + 1};
        const std::string path = at("levels", i);
        const auto name = getString((*levels)[i], path, entryReport);
        if (!name) continue;
        if (auto bad = badFileName(*name)) {
            entryReport(path, *bad);
            continue;
        }
        // emplace keeps the first entry, so a name listed at index 1 and again at index 4 is
        // reported for level 5 as already listed as level 2, and its file is not read twice.
        auto [it, fresh] = listed.emplace(*name, i);
        if (!fresh) {
            entryReport(path, "\"" + *name + "\" is already listed as level " + std::to_string(it->second + 1));
            continue;
        }
        bool missing = false;
        // The file's number comes from i, not from the size of the set, so errors name the right
        // level even after earlier ones were dropped.
        if (auto entry = loadLevelFile(root, *name, i, errors, missing)) set.levels.push_back(std::move(*entry));
        // A missing file is the index's mistake (a typo or a forgotten file), so say it there.
        if (missing) entryReport(path, "names \"" + *name + "\", which does not exist in the level directory");
    }
    // Rules between levels count by play order, so they wait until every level has loaded.
    const auto catalogue = content::readPictureCatalogue(dir, errors);
    // One failed or refused entry makes the set shorter than the list and shifts the later levels,
    // which would turn rules about play order into false errors. The catalogue itself is read
    // either way, so its own mistakes still show.
    if (catalogue && set.levels.size() == levels->size())
        content::checkCatalogueRules(dir, set, *catalogue, errors);
    return set;
}

} // namespace pl
