// Checks a sorting level: every picture names a row that exists, every row has a picture to
// show as its question, and no row holds more than fits on the screen.
#include "content/SpecialType1Data.hpp"

#include <map>

namespace content {

namespace {
// The limit counts bytes, not characters, so a UTF-8 title with accented letters or emoji reaches
// it before 40 visible characters.
constexpr size_t kMaxTitle = 40;

std::optional<std::string> readTitle(const SpecialFields& f) {
    if (!f.has("title")) {
        f.error("title", "required field is missing");
        return std::nullopt;
    }
    const auto& v = f.doc()["title"];
    // The string test comes first because the get calls after it need a string value.
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > kMaxTitle) {
        f.error("title", "must be a text of 1 to " + std::to_string(kMaxTitle) + " bytes");
        return std::nullopt;
    }
    return v.get<std::string>();
}
} // namespace

// Problems are gathered instead of stopping at the first, so one pass can report several; each
// cross-check runs only when the values it compares were read.
std::optional<SpecialType1Data> readSpecialType1(const SpecialFields& f) {
    f.allowOnly({"title", "countSlot", "iconItemSpecial", "idItemSpecial", "spacingLeft"});
    SpecialType1Data d;
    const auto title = readTitle(f);
    const auto rows = f.integer("countSlot", kType1MinRows, kType1MaxRows);
    const size_t maxPictures = static_cast<size_t>(kType1MaxRows * kType1MaxPerRow);
    const auto pictures = f.pictures("iconItemSpecial", static_cast<size_t>(kType1MinRows), maxPictures);
    // When countSlot could not be read, the ids are still checked, against the largest row number
    // allowed.
    const auto ids = f.integers("idItemSpecial", 1, rows.value_or(kType1MaxRows), static_cast<size_t>(kType1MinRows),
                                maxPictures);
    const auto spacing = f.number("spacingLeft", 0.5, 2.5);
    if (pictures && ids && pictures->size() != ids->size())
        f.error("idItemSpecial", "holds " + std::to_string(ids->size()) + " rows for " +
                                     std::to_string(pictures->size()) + " pictures; each picture needs its row");
    // Each row uses up one picture as its question, so three rows with three pictures leave no
    // answer to drag; a fourth picture is the least that makes a puzzle.
    if (rows && pictures && pictures->size() <= static_cast<size_t>(*rows))
        f.error("iconItemSpecial", "holds " + std::to_string(pictures->size()) + " pictures for " +
                                       std::to_string(*rows) + " rows, so nothing is left to sort");
    if (rows && ids) {
        std::map<int, int> perRow;
        for (int id : *ids) ++perRow[id];
        // Looking up a row without pictures adds it to the map with a count of 0. With three rows
        // and ids 1, 1, 3, row 2 gets 0 and is reported.
        for (int r = 1; r <= *rows; ++r) {
            const int n = perRow[r];
            if (n == 0)
                f.error("idItemSpecial", "row " + std::to_string(r) +
                                             " has no picture; every row shows one of its own as its question");
            else if (n > kType1MaxPerRow)
                f.error("idItemSpecial", "row " + std::to_string(r) + " has " + std::to_string(n) +
                                             " pictures; a row holds at most " + std::to_string(kType1MaxPerRow));
        }
    }
    // The tests on the optionals keep the dereferences below valid, and no partly filled level is
    // returned.
    if (f.failed() || !title || !rows || !pictures || !ids || !spacing) return std::nullopt;
    d.title = *title;
    d.countSlot = *rows;
    d.iconItemSpecial = *pictures;
    d.idItemSpecial = *ids;
    d.spacingLeft = *spacing;
    return d;
}

} // namespace content
