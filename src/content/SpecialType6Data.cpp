// Reads and checks a hidden-items level: places on screen and apart from each other, so a
// tap always finds at most one item and every item can be reached.
#include "content/SpecialType6Data.hpp"

#include <cmath>

namespace content {

namespace {
// Parses one level's JSON into a SpecialType6Data, gathering errors rather than stopping at the
// first so an author sees many mistakes in one run. Each field is read into an optional while its
// problems go to the shared SpecialFields. The hidden list is read first because its length sets
// how many points, finds and clues are accepted. Both point lists come from the same helper, then
// feed the distance check and the per-place cover lists. Only at the end, when nothing has failed,
// are the optionals unwrapped into the result.
constexpr size_t kMaxTitle = 40;
constexpr size_t kMaxHidden = 8, kMaxDecoys = 12;
// Inside the world camera's view, clear of the top and bottom bars.
constexpr float kLimitX = 2.3f, kLimitY = 3.4f;
// Two places closer than this would share a tap.
constexpr float kMinApart = 1.1f;

// Every path that returns nullopt has reported an error first; readSpecialType6 relies on this
// when it unwraps the lists. An absent list with minCount 0 comes back empty instead, which is how
// decoysAt stays optional.
std::optional<std::vector<pl::Vec2>> points(const SpecialFields& f, const std::string& key, size_t minCount,
                                            size_t maxCount) {
    if (!f.has(key)) {
        if (minCount == 0) return std::vector<pl::Vec2>{};
        f.error(key, "required field is missing");
        return std::nullopt;
    }
    const nlohmann::json& v = f.doc()[key];
    if (!v.is_array()) {
        f.error(key, "must be a list of points [x, y]");
        return std::nullopt;
    }
    bool ok = true;
    // A wrong count does not end the read, so the single points are still checked and reported in
    // the same run.
    if (v.size() < minCount || v.size() > maxCount) {
        f.error(key, "holds " + std::to_string(v.size()) + " points; it must hold " + std::to_string(minCount) +
                         " to " + std::to_string(maxCount));
        ok = false;
    }
    std::vector<pl::Vec2> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = key + "[" + std::to_string(i) + "]";
        const auto& p = v[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            f.error(path, "must be a point [x, y]");
            ok = false;
            continue;
        }
        const double x = p[0].get<double>(), y = p[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLimitX || std::fabs(y) > kLimitY) {
            f.error(path, "must lie within x -2.3 to 2.3 and y -3.4 to 3.4 to stay on screen");
            ok = false;
            continue;
        }
        out.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Bad entries were skipped, so out may have shifted: with entry 0 of three bad, out[0] would
    // hold entry 1 and no longer match its hidden item. The whole list is dropped instead.
    if (!ok) return std::nullopt;
    return out;
}
} // namespace

std::optional<SpecialType6Data> readSpecialType6(const SpecialFields& f) {
    f.allowOnly({"title", "hidden", "hiddenAt", "cover", "decoysAt", "countItemFinish", "covers", "decoyCovers",
                 "clues", "scene"});
    SpecialType6Data d;
    auto title = f.text("title", kMaxTitle);
    auto hidden = f.pictures("hidden", 1, kMaxHidden);
    // With five hidden items, hiddenAt needs exactly five points and countItemFinish lies in 1 to
    // 5. If hidden could not be read, the limits below widen to 1 to 8, so one mistake does not
    // cause misleading errors elsewhere. The fallback 1 is never used as a limit.
    const size_t n = hidden ? hidden->size() : 1;
    auto at = points(f, "hiddenAt", hidden ? n : 1, hidden ? n : kMaxHidden);
    auto decoys = points(f, "decoysAt", 0, kMaxDecoys);
    auto finish = f.integer("countItemFinish", 1, static_cast<int>(hidden ? n : kMaxHidden));
    std::optional<std::string> cover;
    // The order matters: the string is extracted only after is_string has passed, since get throws
    // on another JSON type. At most one error is reported for the cover.
    if (!f.has("cover")) f.error("cover", "required field is missing");
    else if (!f.doc()["cover"].is_string()) f.error("cover", "must be a picture");
    else if (auto problem = SpecialFields::pictureProblem(f.doc()["cover"].get<std::string>())) f.error("cover", *problem);
    else cover = f.doc()["cover"].get<std::string>();
    if (at && decoys) {
        // Hidden places and decoys share one list, each with its path, so a decoy too near an item
        // is caught as well as two items.
        std::vector<std::pair<std::string, pl::Vec2>> places;
        for (size_t i = 0; i < at->size(); ++i) places.push_back({"hiddenAt[" + std::to_string(i) + "]", (*at)[i]});
        for (size_t i = 0; i < decoys->size(); ++i) places.push_back({"decoysAt[" + std::to_string(i) + "]", (*decoys)[i]});
        // Each pair is compared once and the later place is blamed. Points (0, 0) and (1, 0) are
        // 1.0 apart, under 1.1, and are reported; (0, 0) and (1.2, 0) pass.
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (pl::distance(places[i].second, places[j].second) < kMinApart)
                    f.error(places[i].first, "lies too close to " + places[j].first + "; one tap would hit both");
    }
    // Per-place covers follow their places one to one.
    auto coverList = [&](const char* key, size_t count) {
        std::vector<std::string> out;
        if (!f.has(key)) return out;
        const nlohmann::json& v = f.doc()[key];
        if (!v.is_array() || v.size() != count) {
            f.error(key, "must list one cover picture for each of its " + std::to_string(count) + " places");
            return out;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
            // A bad picture leaves the list short, but the reported error keeps that list from
            // being returned to the caller.
            if (!v[i].is_string()) f.error(path, "must be a picture");
            else if (auto problem = SpecialFields::pictureProblem(v[i].get<std::string>())) f.error(path, *problem);
            else out.push_back(v[i].get<std::string>());
        }
        return out;
    };
    // The expected length comes from the places, so covers are not checked until the place list
    // itself reads well.
    if (at) d.covers = coverList("covers", at->size());
    if (decoys) d.decoyCovers = coverList("decoyCovers", decoys->size());
    if (f.has("clues")) {
        const nlohmann::json& v = f.doc()["clues"];
        // The count is compared only when hidden was read; otherwise the words alone are checked.
        if (!v.is_array() || (hidden && v.size() != hidden->size())) {
            f.error("clues", "must give one clue (top, side or paws) for each hidden item");
        } else {
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string c = v[i].is_string() ? v[i].get<std::string>() : "";
                if (c == "top") d.clues.push_back(Clue6::Top);
                else if (c == "side") d.clues.push_back(Clue6::Side);
                else if (c == "paws") d.clues.push_back(Clue6::Paws);
                else f.error("clues[" + std::to_string(i) + "]", "must be top, side or paws");
            }
        }
    }
    if (f.has("scene")) {
        const nlohmann::json& v = f.doc()["scene"];
        if (!v.is_array()) f.error("scene", "must be a list of backdrop pictures");
        // The array test is repeated here because a JSON object also has a size, and indexing it
        // by number would throw.
        for (size_t i = 0; v.is_array() && i < v.size(); ++i) {
            const std::string path = "scene[" + std::to_string(i) + "]";
            const auto& e = v[i];
            // Each contains test must come before the lookup it guards, because operator[] on a
            // const object needs the key to exist.
            const bool ok = e.is_object() && e.contains("picture") && e["picture"].is_string() && e.contains("at") &&
                            e["at"].is_array() && e["at"].size() == 2 && e["at"][0].is_number() &&
                            e["at"][1].is_number() && (!e.contains("scale") || e["scale"].is_number());
            if (!ok) {
                f.error(path, "must be { \"picture\": EMOJI, \"at\": [x, y], \"scale\": S }");
                continue;
            }
            if (auto problem = SpecialFields::pictureProblem(e["picture"].get<std::string>())) {
                f.error(path + ".picture", *problem);
                continue;
            }
            const float scale = e.contains("scale") ? e["scale"].get<float>() : 1.0f;
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. Exactly 0.1 is refused and exactly 2 is accepted.
            if (!(scale > 0.1f && scale <= 2.0f)) f.error(path + ".scale", "must lie above 0.1 and up to 2");
            // Backdrop positions are not held to the screen limits or to kMinApart, unlike the
            // places above.
            d.scene.push_back({e["picture"].get<std::string>(), {e["at"][0].get<float>(), e["at"][1].get<float>()}, scale});
        }
    }
    // Only title is tested by itself. The other unwraps below depend on each empty optional having
    // left an error behind, so a new field must keep to that.
    if (f.failed() || !title) return std::nullopt;
    d.title = *title;
    d.hidden = *hidden;
    d.hiddenAt = *at;
    d.cover = *cover;
    d.decoysAt = *decoys;
    d.countItemFinish = *finish;
    return d;
}

} // namespace content
