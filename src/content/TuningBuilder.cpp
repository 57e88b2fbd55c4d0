// Sets the timing, scales and angles of the animated behaviours from assets/tuning.json,
// one object per behaviour, once the rest of the scene is built.
#include <cmath>
#include <initializer_list>
#include <variant>

#include <nlohmann/json.hpp>

#include "JsonFile.hpp"
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "flow/eventBtnNext.hpp"
#include "flow/eventPanelGameplay.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/panelLose.hpp"
#include "flow/panelWin.hpp"
#include "rewards/eventDaily.hpp"
#include "rewards/eventOnlineGame.hpp"
#include "rewards/eventShop.hpp"
#include "rewards/showGifOnline.hpp"
#include "shell/eventPanelLobbly.hpp"
#include "shell/eventPanelSetting.hpp"

namespace content {

namespace {

// What a value may be: a duration or scale is never negative; a speed that is zero would
// never finish its bar; an angle may be anything.
enum class Range { NonNegative, Positive, Any };

template <class T>
struct Field {
    const char* key;
    Range range;
    std::variant<float T::*, double T::*> member;
};

class Tuner {
public:
    Tuner(pl::World& w, const nlohmann::json& j, const std::string& path, std::string& error)
        : world_(w), j_(j), path_(path), error_(error) {}

    // Every instance of T in the scene, templates included, gets each field; false (with the
    // file and field in the error) at the first field the file lacks or breaks.
    template <class T>
    bool tune(const char* group, std::initializer_list<Field<T>> fields) {
        auto g = j_.find(group);
        if (g == j_.end() || !g->is_object()) return fail(group, "must be an object of its tuning values");
        std::vector<T*> all;
        for (pl::GameObject* root : world_.roots()) root->getComponentsInChildren<T>(all, true);
        for (const Field<T>& f : fields) {
            const std::string name = std::string(group) + "." + f.key;
            auto v = g->find(f.key);
            if (v == g->end() || !v->is_number()) return fail(name, "must be a number");
            const double d = v->template get<double>();
            if (!std::isfinite(d) || (f.range == Range::NonNegative && d < 0) || (f.range == Range::Positive && d <= 0))
                return fail(name, f.range == Range::Positive ? "must be above 0" : "must be 0 or more");
            std::visit(
                [&](auto member) {
                    using V = std::remove_reference_t<decltype(std::declval<T&>().*member)>;
                    for (T* t : all) t->*member = v->template get<V>();
                },
                f.member);
        }
        return true;
    }

private:
    bool fail(const std::string& field, const char* why) {
        error_ = path_ + ": " + field + ": " + why;
        return false;
    }
    pl::World& world_;
    const nlohmann::json& j_;
    const std::string& path_;
    std::string& error_;
};

constexpr Range kTime = Range::NonNegative, kScale = Range::NonNegative, kAngle = Range::Any;

} // namespace

bool applyTuning(SceneRefs& refs, std::string& error) {
    const std::string path = refs.assetsDir + "/tuning.json";
    nlohmann::json j;
    if (!readJsonObject(path, j, error)) return false;
    Tuner t(refs.world, j, path, error);
    using L = eventPanelLobbly;
    using W = panelWin;
    using N = eventBtnNext;
    using S = hightLightStar;
    using O = eventOnlineGame;
    using D = eventDaily;
    const bool ok = t.tune<L>("eventPanelLobbly", {{"timeTitleSlide", kTime, &L::timeTitleSlide},
                                          {"timePulse", kTime, &L::timePulse},
                                          {"scalePulse", kScale, &L::scalePulse},
                                          {"angleMarkTilt", kAngle, &L::angleMarkTilt}}) &&
           t.tune<eventPanelSetting>("eventPanelSetting",
                                     {{"timeNoticeNoStore", kTime, &eventPanelSetting::timeNoticeNoStore}}) &&
           t.tune<panelLose>("panelLose", {{"timeZoomIn", kTime, &panelLose::timeZoomIn},
                                           {"scaleClosedZoom", kScale, &panelLose::scaleClosedZoom}}) &&
           t.tune<W>("panelWin", {{"timeZoomIn", kTime, &W::timeZoomIn},
                                  {"delayBar", kTime, &W::delayBar},
                                  {"speedBar", Range::Positive, &W::speedBar},
                                  {"timePopupIn", kTime, &W::timePopupIn},
                                  {"delayHighlight", kTime, &W::delayHighlight},
                                  {"delayPopupOut", kTime, &W::delayPopupOut},
                                  {"timePopupOut", kTime, &W::timePopupOut},
                                  {"delayPanelOut", kTime, &W::delayPanelOut},
                                  {"scaleClosedZoom", kScale, &W::scaleClosedZoom}}) &&
           t.tune<N>("eventBtnNext", {{"delayShow", kTime, &N::delayShow},
                                      {"timeZoomIn", kTime, &N::timeZoomIn},
                                      {"delayEnable", kTime, &N::delayEnable},
                                      {"timeZoomOut", kTime, &N::timeZoomOut}}) &&
           t.tune<eventPanelGameplay>("eventPanelGameplay",
                                      {{"delayPanel", kTime, &eventPanelGameplay::delayPanel}}) &&
           t.tune<S>("hightLightStar", {{"timeTargetScaleIn", kTime, &S::timeTargetScaleIn},
                                        {"timeFlight", kTime, &S::timeFlight},
                                        {"delayLaunchGap", kTime, &S::delayLaunchGap}}) &&
           t.tune<eventShop>("eventShop", {{"timeOpen", kTime, &eventShop::timeOpen},
                                           {"scaleClosed", kScale, &eventShop::scaleClosed}}) &&
           t.tune<O>("eventOnlineGame", {{"timePulse", kTime, &O::timePulse},
                                         {"scalePulse", kScale, &O::scalePulse},
                                         {"angleMarkTilt", kAngle, &O::angleMarkTilt}}) &&
           t.tune<showGifOnline>("showGifOnline", {{"timeGrow", kTime, &showGifOnline::timeGrow},
                                                   {"scaleClosed", kScale, &showGifOnline::scaleClosed}}) &&
           t.tune<D>("eventDaily", {{"timeOpen", kTime, &D::timeOpen},
                                    {"scaleClosed", kScale, &D::scaleClosed},
                                    {"delayHighlight", kTime, &D::delayHighlight}});
    if (!ok) return false;
    // The shop was built closed at its default scale; its first opening grows from the tuned one.
    std::vector<eventShop*> shops;
    for (pl::GameObject* root : refs.world.roots()) root->getComponentsInChildren<eventShop>(shops, true);
    for (eventShop* s : shops) s->placeClosed();
    return true;
}

} // namespace content
