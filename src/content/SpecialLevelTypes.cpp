// The table of special level types, the field reader their checks share, and the builder that
// fills the container's special levels through the table.
#include "content/SpecialLevelTypes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <cstdio>

#include "content/DataReader.hpp"
#include "content/LevelValidator.hpp"
#include "content/SceneRefs.hpp"
#include "content/SpecialType1Data.hpp"
#include "content/SpecialType2Data.hpp"
#include "content/SpecialType3Data.hpp"
#include "content/SpecialType5Data.hpp"
#include "content/SpecialType6Data.hpp"
#include "content/Theme.hpp"
#include "content/Ui.hpp"
#include "flow/hideShowPanel.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/levelSpecial.hpp"
#include "special/panelSpecialLevel.hpp"

namespace content {

namespace {

// One line per type: {type, checkWith<readSpecialTypeN>, buildSpecialTypeN}.
const std::vector<SpecialLevelType>& table() {
    // Built on the first call and never changed after, so pointers to its entries stay valid for
    // the rest of the run. Types 3 and 4 share one reader and one builder, so any difference
    // between them has to come from the level's own data.
    static const std::vector<SpecialLevelType> kSpecialTypes = {
        {1, checkWith<readSpecialType1>, buildSpecialType1},
        {2, checkWith<readSpecialType2>, buildSpecialType2},
        {3, checkWith<readSpecialType3>, buildSpecialType3},
        {4, checkWith<readSpecialType3>, buildSpecialType3},
        {5, checkWith<readSpecialType5>, buildSpecialType5},
        {6, checkWith<readSpecialType6>, buildSpecialType6},
    };
    return kSpecialTypes;
}

// As a stream shows a number by default (six significant digits).
std::string shown(double v) {
    // The longest result of %g, a sign, six digits, a point and an exponent such as
    // "-1.23457e-308", fits with room to spare.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string range(long long min, long long max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

// A fixed count reads as one number: 4 and 4 give "4", while 2 and 6 give "2 to 6".
std::string countRule(size_t minCount, size_t maxCount) {
    return minCount == maxCount ? std::to_string(minCount) : range(static_cast<long long>(minCount),
                                                                   static_cast<long long>(maxCount));
}

} // namespace

// The result points into the static table, so callers may keep it but must not free it. Null is
// the normal answer for an unknown type, and buildSpecialLevels uses it to pass over such a level.
const SpecialLevelType* findSpecialType(int type) {
    for (const SpecialLevelType& t : table())
        if (t.type == type) return &t;
    return nullptr;
}

std::string knownSpecialTypes() {
    // The numbers are copied out and sorted, so the message does not depend on the order of the
    // table's lines.
    std::vector<int> types;
    for (const SpecialLevelType& t : table()) types.push_back(t.type);
    std::sort(types.begin(), types.end());
    std::string out;
    for (int t : types) out += (out.empty() ? "" : ", ") + std::to_string(t);
    return out.empty() ? "none" : out;
}

// Keeps references only: doc and the error list must outlive the reader, and errors must not be
// null because its size is read here. That size is what failed() compares against, so one list can
// serve many levels: if it already holds 3 errors, failed() turns true at the fourth.
SpecialFields::SpecialFields(const nlohmann::json& doc, std::vector<pl::LevelError>* errors, std::string file,
                             int level)
    : doc_(doc), errors_(errors), file_(std::move(file)), level_(level), errorsBefore_(errors->size()) {}

// Can be const because only the list behind the pointer grows; the reader itself does not change.
void SpecialFields::error(const std::string& field, const std::string& rule) const {
    errors_->push_back({file_, level_, field, rule});
}

std::optional<std::string> SpecialFields::pictureProblem(const std::string& picture) {
    return pl::pictureProblem(picture);
}

void SpecialFields::allowOnly(std::initializer_list<std::string_view> allowed) const {
    // A document that is not an object has no named fields to judge. The required reads still
    // report it, since has() is false for every key there.
    if (!doc_.is_object()) return;
    for (const auto& [key, value] : doc_.items()) {
        if (key == "kind" || key == "type" || key == "note") continue;
        // Carries on after a hit, so each unknown field gets its own error in a single pass.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) error(key, "unknown field");
    }
}

std::optional<int> SpecialFields::integer(const std::string& key, int min, int max) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    // The has() test above must come first: indexing a const json object with an absent key is
    // undefined behaviour, not an exception.
    const auto n = wholeNumber(doc_[key]);
    if (!n) {
        error(key, doc_[key].is_number() ? "number is out of range" : "must be a whole number");
        return std::nullopt;
    }
    // Both bounds are allowed values. With 1 to 6, a 7 is reported as "is 7; it must be 1 to 6".
    if (*n < min || *n > max) {
        error(key, "is " + std::to_string(*n) + "; it must be " + range(min, max));
        return std::nullopt;
    }
    return n;
}

std::optional<double> SpecialFields::number(const std::string& key, double min, double max) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = doc_[key];
    // Integers count as numbers too, so a field may hold 2 as well as 2.0; get<double> converts
    // either.
    if (!v.is_number()) {
        error(key, "must be a number");
        return std::nullopt;
    }
    const double d = v.get<double>();
    // The finite test is needed besides the bounds: NaN compares false with both min and max and
    // would otherwise be accepted.
    if (!std::isfinite(d) || d < min || d > max) {
        error(key, "is " + shown(d) + "; it must be between " + shown(min) + " and " + shown(max));
        return std::nullopt;
    }
    return d;
}

std::optional<std::vector<int>> SpecialFields::integers(const std::string& key, int min, int max, size_t minCount,
                                                        size_t maxCount) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = doc_[key];
    if (!v.is_array()) {
        error(key, "must be a list of whole numbers");
        return std::nullopt;
    }
    // From here on problems are collected rather than returned at once, so one run reports a wrong
    // count and every bad entry together.
    bool ok = true;
    if (v.size() < minCount || v.size() > maxCount) {
        error(key, "holds " + std::to_string(v.size()) + " entries; it must hold " + countRule(minCount, maxCount));
        ok = false;
    }
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // Entries are named from zero, as in "key[2]" for the third one.
        const std::string path = key + "[" + std::to_string(i) + "]";
        const auto n = wholeNumber(v[i]);
        if (!n) {
            error(path, v[i].is_number() ? "number is out of range" : "must be a whole number");
            ok = false;
        } else if (*n < min || *n > max) {
            error(path, "is " + std::to_string(*n) + "; it must be " + range(min, max));
            ok = false;
        } else {
            out.push_back(*n);
        }
    }
    // Bad entries were left out of the list, which shifts the later ones, so a partial list is
    // never handed back.
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::vector<std::string>> SpecialFields::pictures(const std::string& key, size_t minCount,
                                                                size_t maxCount) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = doc_[key];
    if (!v.is_array()) {
        error(key, "must be a list of pictures");
        return std::nullopt;
    }
    bool ok = true;
    if (v.size() < minCount || v.size() > maxCount) {
        error(key, "holds " + std::to_string(v.size()) + " pictures; it must hold " + countRule(minCount, maxCount));
        ok = false;
    }
    std::vector<std::string> out;
    // Maps each picture's key to the index where it first appeared. Comparing keys rather than the
    // raw strings makes two spellings with the same key count as one picture.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = key + "[" + std::to_string(i) + "]";
        if (!v[i].is_string()) {
            error(path, "must be a string");
            ok = false;
            continue;
        }
        const std::string s = v[i].get<std::string>();
        // Checked before the picture is entered in seen, so a string that is no valid picture is
        // reported once for that and never as a repeat.
        if (auto problem = pl::pictureProblem(s)) {
            error(path, *problem);
            ok = false;
            continue;
        }
        // emplace leaves an existing entry alone, so the index stays that of the first use: the
        // same picture at 0, 3 and 5 gives errors at 3 and 5, both pointing to 0.
        auto [it, fresh] = seen.emplace(pl::pictureKey(s), i);
        if (!fresh) {
            // Two equal pictures would leave the player guessing which one is meant.
            error(path, "picture repeats within the level (also at " + key + "[" + std::to_string(it->second) + "])");
            ok = false;
        }
        out.push_back(s);
    }
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::string> SpecialFields::text(const std::string& key, size_t maxBytes) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = doc_[key];
    // The type test has to stand first, because get<std::string> throws on any other JSON type.
    // The length is in UTF-8 bytes, not characters, so an accented letter or an emoji uses up more
    // than one.
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > maxBytes) {
        error(key, "must be a text of 1 to " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return v.get<std::string>();
}

std::optional<pl::Vec2> SpecialFields::point(const std::string& key, float limit) const {
    if (!has(key)) {
        error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = doc_[key];
    // The size is tested before the elements are indexed, and the order of the conditions keeps it
    // so.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error(key, "must be a point [x, y]");
        return std::nullopt;
    }
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // Compared as doubles, before the narrowing to float. With a limit of 5, [-5, 5] passes and
    // [0, 5.1] is refused; NaN and infinity are refused too.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) {
        error(key, "is [" + shown(x) + ", " + shown(y) + "]; both must be between " + shown(-limit) + " and " +
                       shown(limit) + " to stay on screen");
        return std::nullopt;
    }
    return pl::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

void buildSpecialLevels(SceneRefs& refs) {
    const SpecialLook& look = refs.data.special;
    pl::World& w = refs.world;
    // One template serves all special levels: it is made once here and reaches each builder
    // through SpecialBuild.
    pl::GameObject* prefab = w.create("itemSpecial", w.templateRoot());
    auto* sprite = prefab->addComponent<pl::SpriteRenderer>();
    sprite->sortingOrder = 4;
    prefab->addComponent<eventPrefabItemSpecial>()->dragZ = look.dragZ;

    // The special-level panel: over the game, it offers a fresh start of the puzzle in play.
    hideShowPanel* results = nullptr;
    // results stays null when the scene has no such holder. Each later use tests it, so the
    // buttons that rely on it then simply do nothing.
    if (pl::GameObject* holder = refs.get("hideShowPanel")) results = holder->getComponent<hideShowPanel>();
    pl::GameObject* panel = w.create("panelLevelSpecial", refs.overlay ? refs.overlay : refs.canvas, false);
    // This runs after the function has returned, so it captures the world, which must outlive the
    // panel, and a copied pointer, but not refs.
    panel->buildOnFirstShow([&w, results](pl::GameObject& made) {
        auto* panelCode = made.addComponent<panelSpecialLevel>();
        ui::dim(w, &made, "dim");
        pl::GameObject* card = ui::card(w, &made, "card", {0, 60}, {820, 760});
        ui::rect(w, card, "header", {0, 290}, {820, 180}, theme::kBlueTop, theme::kBlueBottom, theme::kRadius);
        ui::label(w, card, "title", "Start over?", {0, 290}, {760, 140}, theme::kHeadingSize, theme::kWhite,
                  pl::FontFace::Title);
        ui::picture(w, card, "icon", "🔄", {0, 60}, 200);
        ui::label(w, card, "text", "New pictures, same puzzle.", {0, -110}, {740, 90}, theme::kBodySize,
                  theme::kInkSoft, pl::FontFace::Title);
        pl::GameObject* restart =
            ui::button(w, card, "btnRestart", "RESTART", {-180, -260}, {320, 130}, ui::Style::Green);
        // The raw pointer holds because panelCode sits on the object that is also the ancestor of
        // this button.
        ui::buttonOf(restart)->addListener([panelCode] { panelCode->reloadTest(); });
        pl::GameObject* close = ui::button(w, card, "btnClose", "CLOSE", {180, -260}, {320, 130}, ui::Style::Blue);
        ui::keys(close, pl::Key::Escape);
        ui::buttonOf(close)->addListener([results] {
            if (results) results->showPanelLevelSpecial(false);
        });
    });
    // The panel object is handed over at once, although its content does not exist before the
    // first show.
    if (results) results->panelLevelSpecial = panel;
    refs.put("panelLevelSpecial", panel);

    // Each special level is made when it is first shown, as the boards are: the levels not
    // played cost no objects, and the start builds none of them.
    auto kept = std::make_shared<SceneRefs>(refs);
    // The callbacks below outlive this call, so they share kept, a copy of the references, instead
    // of using the caller's refs.
    const auto& levels = refs.data.levels.levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].kind != pl::LevelKind::Special) continue;
        // The number counts all levels in play order, normal ones included: a special level at
        // index 4 is "levelSpecial5", and the numbers can have gaps.
        pl::GameObject* level = refs.get("levelSpecial" + std::to_string(i + 1));
        // A level without an object or with an unknown type gets no callback, which is what lets
        // the callback use findSpecialType without a null test.
        if (!level || !findSpecialType(levels[i].special.type)) continue;
        level->buildOnFirstShow([kept, prefab, results, i](pl::GameObject& made) {
            // Looked up again by index, so the callback does not hold on to the loop's reference.
            const pl::LevelEntry& entry = kept->data.levels.levels[i];
            // Decoded here, when first shown: a snapshot's start decodes no special level.
            const pl::SpecialLevelData data{entry.special.type, entry.special.document(), {}};
            // Must come before the builder, which reads fields from this document.
            if (data.doc.is_discarded()) {
                // The build checked these bytes, so only a damaged bundle gets here: leave the
                // level empty, as a level of no known type is.
                pl::Log::error("special level " + std::to_string(i + 1) + " (" + entry.file +
                               ") cannot be shown: its file is not MessagePack");
                return;
            }
            made.addComponent<levelSpecial>();
            // Special levels have no hint button; its corner opens the special-level panel.
            pl::GameObject* again =
                ui::iconButton(kept->world, &made, "btnRestart", "🔄", {420, 840}, 140, ui::Style::Blue);
            ui::buttonOf(again)->addListener([results] {
                if (results) results->showPanelLevelSpecial(true);
            });
            // data is a local of this callback and SpecialBuild only refers to it, so a builder
            // must copy whatever its controller needs later.
            findSpecialType(data.type)->build(SpecialBuild{*kept, &made, data, kept->data.special, prefab, i});
        });
    }
}

} // namespace content
