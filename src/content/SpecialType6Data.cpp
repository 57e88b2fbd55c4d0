// Reads and checks a hidden-items level: places on screen and apart from each other, so a
// tap always finds at most one item and every item can be reached.
#include "content/SpecialType6Data.hpp"

#include <cmath>

namespace content {

namespace {
constexpr size_t kMaxTitle = 40;
constexpr size_t kMaxHidden = 8, kMaxDecoys = 12;
// Inside the world camera's view, clear of the top and bottom bars.
constexpr float kLimitX = 2.3f, kLimitY = 3.4f;
// Two places closer than this would share a tap.
constexpr float kMinApart = 1.1f;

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
    if (!ok) return std::nullopt;
    return out;
}
} // namespace

std::optional<SpecialType6Data> readSpecialType6(const SpecialFields& f) {
    f.allowOnly({"title", "hidden", "hiddenAt", "cover", "decoysAt", "countItemFinish"});
    SpecialType6Data d;
    auto title = f.text("title", kMaxTitle);
    auto hidden = f.pictures("hidden", 1, kMaxHidden);
    const size_t n = hidden ? hidden->size() : 1;
    auto at = points(f, "hiddenAt", hidden ? n : 1, hidden ? n : kMaxHidden);
    auto decoys = points(f, "decoysAt", 0, kMaxDecoys);
    auto finish = f.integer("countItemFinish", 1, static_cast<int>(hidden ? n : kMaxHidden));
    std::optional<std::string> cover;
    if (!f.has("cover")) f.error("cover", "required field is missing");
    else if (!f.doc()["cover"].is_string()) f.error("cover", "must be a picture");
    else if (auto problem = SpecialFields::pictureProblem(f.doc()["cover"].get<std::string>())) f.error("cover", *problem);
    else cover = f.doc()["cover"].get<std::string>();
    if (at && decoys) {
        std::vector<std::pair<std::string, pl::Vec2>> places;
        for (size_t i = 0; i < at->size(); ++i) places.push_back({"hiddenAt[" + std::to_string(i) + "]", (*at)[i]});
        for (size_t i = 0; i < decoys->size(); ++i) places.push_back({"decoysAt[" + std::to_string(i) + "]", (*decoys)[i]});
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (pl::distance(places[i].second, places[j].second) < kMinApart)
                    f.error(places[i].first, "lies too close to " + places[j].first + "; one tap would hit both");
    }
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
