// Sets the timing, scales and angles of the animated behaviours from assets/tuning.json,
// one object per behaviour, once the rest of the scene is built. One table names every field:
// the content check reads the file against it and the scene sets the values through it.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <typeindex>
#include <unordered_map>
#include <variant>

#include "GameData.hpp"
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "flow/eventBtnNext.hpp"
#include "flow/eventPanelGameplay.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/panelLose.hpp"
#include "flow/panelWin.hpp"
#include "rewards/eventCountDownTime.hpp"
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

constexpr Range kTime = Range::NonNegative, kScale = Range::NonNegative, kAngle = Range::Any;

template <class T>
struct Field {
    const char* key;
    Range range;
    std::variant<float T::*, double T::*> member;
};

// Every component of the scene (templates included) by its exact type, gathered in one walk:
// a walk with casts for each of the fields cost more than the rest of the start-up together.
using ComponentsByType = std::unordered_map<std::type_index, std::vector<pl::Component*>>;

void gather(const pl::GameObject* o, ComponentsByType& out) {
    for (const auto& c : o->components()) {
        const pl::Component& component = *c; // typeid of a named reference: no side effect to doubt
        out[typeid(component)].push_back(c.get());
    }
    for (const pl::GameObject* ch : o->children()) gather(ch, out);
}

struct TuningField {
    std::string key;
    Range range;
    std::function<void(const ComponentsByType&, double)> set; // on every instance
};

struct TuningGroup {
    std::string name;
    std::vector<TuningField> fields;
};

template <class T>
TuningGroup group(const char* name, std::initializer_list<Field<T>> fields) {
    TuningGroup g{name, {}};
    for (const Field<T>& f : fields) {
        g.fields.push_back({f.key, f.range, [member = f.member](const ComponentsByType& all, double v) {
                                const auto found = all.find(typeid(T));
                                if (found == all.end()) return;
                                std::visit(
                                    [&](auto m) {
                                        using V = std::remove_reference_t<decltype(std::declval<T&>().*m)>;
                                        for (pl::Component* c : found->second) static_cast<T*>(c)->*m = static_cast<V>(v);
                                    },
                                    member);
                            }});
    }
    return g;
}

const std::vector<TuningGroup>& groups() {
    using L = eventPanelLobbly;
    using W = panelWin;
    using N = eventBtnNext;
    using S = hightLightStar;
    using O = eventOnlineGame;
    using D = eventDaily;
    static const std::vector<TuningGroup> kGroups = {
        group<L>("eventPanelLobbly", {{"timeTitleSlide", kTime, &L::timeTitleSlide},
                                          {"timePulse", kTime, &L::timePulse},
                                          {"scalePulse", kScale, &L::scalePulse},
                                          {"angleMarkTilt", kAngle, &L::angleMarkTilt}}),
        group<eventPanelSetting>("eventPanelSetting",
                                     {{"timeNoticeNoStore", kTime, &eventPanelSetting::timeNoticeNoStore}}),
        group<panelLose>("panelLose", {{"timeZoomIn", kTime, &panelLose::timeZoomIn},
                                           {"scaleClosedZoom", kScale, &panelLose::scaleClosedZoom}}),
        group<W>("panelWin", {{"timeZoomIn", kTime, &W::timeZoomIn},
                                  {"delayBar", kTime, &W::delayBar},
                                  {"speedBar", Range::Positive, &W::speedBar},
                                  {"timePopupIn", kTime, &W::timePopupIn},
                                  {"delayHighlight", kTime, &W::delayHighlight},
                                  {"delayPopupOut", kTime, &W::delayPopupOut},
                                  {"timePopupOut", kTime, &W::timePopupOut},
                                  {"delayPanelOut", kTime, &W::delayPanelOut},
                                  {"scaleClosedZoom", kScale, &W::scaleClosedZoom}}),
        group<N>("eventBtnNext", {{"delayShow", kTime, &N::delayShow},
                                      {"timeZoomIn", kTime, &N::timeZoomIn},
                                      {"delayEnable", kTime, &N::delayEnable},
                                      {"timeZoomOut", kTime, &N::timeZoomOut}}),
        group<eventPanelGameplay>("eventPanelGameplay",
                                      {{"delayPanel", kTime, &eventPanelGameplay::delayPanel}}),
        group<S>("hightLightStar", {{"timeTargetScaleIn", kTime, &S::timeTargetScaleIn},
                                        {"timeFlight", kTime, &S::timeFlight},
                                        {"delayLaunchGap", kTime, &S::delayLaunchGap}}),
        group<eventShop>("eventShop", {{"timeOpen", kTime, &eventShop::timeOpen},
                                           {"scaleClosed", kScale, &eventShop::scaleClosed}}),
        group<O>("eventOnlineGame", {{"timePulse", kTime, &O::timePulse},
                                         {"scalePulse", kScale, &O::scalePulse},
                                         {"angleMarkTilt", kAngle, &O::angleMarkTilt}}),
        group<showGifOnline>("showGifOnline", {{"timeGrow", kTime, &showGifOnline::timeGrow},
                                                   {"scaleClosed", kScale, &showGifOnline::scaleClosed}}),
        group<D>("eventDaily", {{"timeOpen", kTime, &D::timeOpen},
                                    {"scaleClosed", kScale, &D::scaleClosed},
                                    {"delayHighlight", kTime, &D::delayHighlight}}),
        group<eventCountDownTime>("eventCountDownTime",
                                      {{"timeRemaining", kTime, &eventCountDownTime::timeRemaining}}),
    };
    return kGroups;
}

} // namespace

void readTuningValues(DataReader& file, TuningValues& out) {
    for (const TuningGroup& g : groups()) {
        DataReader r = file.object(g.name.c_str());
        for (const TuningField& f : g.fields) {
            const double max = 1e6;
            const double min = f.range == Range::Any ? -max : 0;
            double v = r.number(f.key.c_str(), min, max);
            if (f.range == Range::Positive && v == 0 && r.has(f.key.c_str())) r.error(r.fieldPath(f.key), "must be above 0");
            out[g.name][f.key] = v;
        }
    }
}

namespace {

void tune(const GameData& data, const std::vector<pl::GameObject*>& roots) {
    ComponentsByType all;
    for (const pl::GameObject* root : roots) gather(root, all);
    for (const TuningGroup& g : groups())
        for (const TuningField& f : g.fields) f.set(all, data.tuning.at(g.name).at(f.key));
    // The shop was built closed at its default scale; its first opening grows from the tuned one.
    std::vector<eventShop*> shops;
    for (pl::GameObject* root : roots) root->getComponentsInChildren<eventShop>(shops, true);
    for (eventShop* s : shops) s->placeClosed();
}

} // namespace

void applyTuning(SceneRefs& refs) { tune(refs.data, refs.world.roots()); }

void applyTuningTo(const GameData& data, pl::GameObject& root) { tune(data, {&root}); }

} // namespace content
