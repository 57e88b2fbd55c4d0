// Reads and checks a fixed-slot level: every answer has exactly one slot and every slot one
// answer, so the level can always be won and no drop target is ambiguous.
#include "content/SpecialType3Data.hpp"

#include <algorithm>
#include <set>

namespace content {

namespace {
constexpr size_t kMaxTitle = 40;
constexpr size_t kMaxAnswers = 3; // the controller keeps three answer places
constexpr int kMaxId = 999;
} // namespace

// The pictures are read first because their number sets the length required of the other lists.
// The id lists are then checked for repeats and matched against each other.
std::optional<SpecialType3Data> readSpecialType3(const SpecialFields& f) {
    f.allowOnly({"title", "sprIcon", "IdItem", "idSlot", "slotPictures"});
    SpecialType3Data d;
    auto title = f.text("title", kMaxTitle);
    d.typeGame = f.doc().value("type", 3);
    auto pictures = f.pictures("sprIcon", 1, kMaxAnswers);
    const size_t n = pictures ? pictures->size() : 0;
    // With n pictures the list must hold exactly n ids. When the pictures could not be read, n is
    // 0 and any length from 1 to 3 is accepted, so the ids themselves still get checked.
    auto ids = f.integers("IdItem", 1, kMaxId, n ? n : 1, n ? n : kMaxAnswers);
    auto slots = f.integers("idSlot", 1, kMaxId, n ? n : 1, n ? n : kMaxAnswers);
    if (ids) {
        std::set<int> seen;
        // The insert fails on a repeated id, so the error names the later entry: for 5, 7, 5 it is
        // IdItem[2].
        for (size_t i = 0; i < ids->size(); ++i)
            if (!seen.insert((*ids)[i]).second)
                f.error("IdItem[" + std::to_string(i) + "]", "two answers share the id " + std::to_string((*ids)[i]) +
                                                                 "; each answer needs a slot of its own");
    }
    if (slots) {
        std::set<int> seen;
        for (size_t i = 0; i < slots->size(); ++i)
            if (!seen.insert((*slots)[i]).second)
                f.error("idSlot[" + std::to_string(i) + "]", "two slots share the id " + std::to_string((*slots)[i]));
    }
    // Both directions are needed to report each side of a mismatch. Answers 1, 2 and slots 1, 3
    // give two errors: answer 2 has no slot, and slot 3 has no answer.
    if (ids && slots) {
        for (size_t i = 0; i < ids->size(); ++i)
            if (std::find(slots->begin(), slots->end(), (*ids)[i]) == slots->end())
                f.error("IdItem[" + std::to_string(i) + "]",
                        "no slot has the id " + std::to_string((*ids)[i]) + ", so this answer can never be placed");
        for (size_t i = 0; i < slots->size(); ++i)
            if (std::find(ids->begin(), ids->end(), (*slots)[i]) == ids->end())
                f.error("idSlot[" + std::to_string(i) + "]",
                        "no answer has the id " + std::to_string((*slots)[i]) + ", so the level can never be won");
    }
    std::optional<std::vector<std::string>> slotPictures;
    // The field is optional, but when present it needs one picture for each slot, matched by
    // position with idSlot.
    if (f.has("slotPictures")) slotPictures = f.pictures("slotPictures", n ? n : 1, n ? n : kMaxAnswers);
    // slotPictures is left out of the tests for missing values because a level may go without it.
    if (f.failed() || !title || !pictures || !ids || !slots) return std::nullopt;
    d.title = *title;
    d.sprIcon = *pictures;
    d.IdItem = *ids;
    d.idSlot = *slots;
    // If the list stays empty, the builder draws the shadow of the matching answer in each slot.
    if (slotPictures) d.slotPictures = *slotPictures;
    return d;
}

} // namespace content
