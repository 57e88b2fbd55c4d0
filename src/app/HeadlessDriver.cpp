// Driver commands: time, pointer, clock, ad networks, app lifecycle, state and screenshots.
#include "HeadlessDriver.hpp"

#include <algorithm>

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/GameState.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIElement.hpp"
#include "DriverAds.hpp"

namespace app {

using nlohmann::json;

namespace {

struct Args {
    std::string cmd;
    std::vector<std::string> rest;
};

Args split(const std::string& line) {
    Args a;
    std::istringstream is(line);
    is >> a.cmd;
    std::string w;
    while (is >> w) a.rest.push_back(w);
    return a;
}

bool number(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

json err(const std::string& cmd, const std::string& why) { return {{"ok", false}, {"command", cmd}, {"error", why}}; }
json ok(const std::string& cmd) { return {{"ok", true}, {"command", cmd}}; }

json colorJson(pl::Color c) { return {c.r, c.g, c.b, c.a}; }
json vec2(pl::Vec2 v) { return {std::round(v.x * 10) / 10, std::round(v.y * 10) / 10}; }

void walk(const pl::GameObject* o, json& texts, json& buttons, json& lines, json& sprites, const pl::World& w) {
    if (!o->activeInHierarchy()) return;
    if (auto* r = o->getComponent<pl::SpriteRenderer>(); r && r->enabled)
        sprites.push_back({{"path", o->path()},
                           {"sprite", r->sprite},
                           {"center", vec2(w.camera().worldToScreen(o->position()))},
                           {"alpha", r->color.a}});
    if (auto* t = o->getComponent<pl::Text>()) texts[o->path()] = t->text;
    if (auto* b = o->getComponent<pl::Button>())
        buttons.push_back({{"path", o->path()},
                           {"interactable", b->interactable},
                           {"enabled", b->enabled},
                           {"center", vec2(b->screenRect().center)}});
    if (auto* l = o->getComponent<pl::LineRenderer>(); l && l->enabled)
        lines.push_back({{"index", lines.size()},
                         {"path", o->path()},
                         {"color", colorJson(l->color)},
                         {"dashed", l->dash > 0},
                         {"crossed", l->markSize > 0},
                         {"from", vec2(w.camera().worldToScreen(l->points[0]))},
                         {"to", vec2(w.camera().worldToScreen(l->points[1]))}});
    for (auto* c : o->children()) walk(c, texts, buttons, lines, sprites, w);
}

} // namespace

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        backend_.inject(held_);
        held_.pressedThisFrame = held_.releasedThisFrame = false;
        held_.focusChange = 0;
        held_.keys.clear();
        if (!session_.frame()) quit_ = true;
    }
}

void HeadlessDriver::pointer(bool down, bool pressed, bool released, pl::Vec2 at) {
    held_.pointerDown = down;
    held_.pressedThisFrame = pressed;
    held_.releasedThisFrame = released;
    held_.pointer = at;
    frames(1);
}

json HeadlessDriver::state() {
    pl::World& w = session_.world();
    json s;
    s["frame"] = w.frameCount();
    s["time"] = w.time();
    auto now = w.clock().now();
    s["clock"] = pl::Clock::formatDate(now) + " " + pl::Clock::formatTime(now);
    json stored = json::object();
    for (auto& k : session_.store().keys()) stored[k] = session_.store().getString(k);
    s["stored"] = stored;
    json panels = json::array();
    if (auto* canvas = w.find("Canvas"))
        for (auto* p : canvas->children())
            if (p->activeSelf()) panels.push_back(p->name());
    s["shown"] = panels;
    json texts = json::object(), buttons = json::array(), lines = json::array(), sprites = json::array();
    for (auto* r : w.roots()) walk(r, texts, buttons, lines, sprites, w);
    s["labels"] = texts;
    s["buttons"] = buttons;
    s["lines"] = lines;
    if (!w.keyboardFocus().ringPath().empty()) { // only while the keyboard's ring is out
        s["focus"] = w.keyboardFocus().ringPath();
        s["focusAt"] = vec2(w.keyboardFocus().ringCenter());
    }
    s["sprites"] = sprites;
    s["game"] = app::gameStateJson(w);
    return s;
}

json HeadlessDriver::execute(const std::string& line) {
    Args a = split(line);
    const std::string& c = a.cmd;
    auto need = [&](size_t n) { return a.rest.size() == n; };
    auto point = [&](size_t at, pl::Vec2& p) {
        double x, y;
        if (a.rest.size() < at + 2 || !number(a.rest[at], x) || !number(a.rest[at + 1], y)) return false;
        p = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    if (c == "frames" || c == "seconds") {
        double v;
        if (!need(1) || !number(a.rest[0], v) || v < 0 || v > 1e6) return err(c, "needs one non-negative number");
        int n = c == "frames" ? static_cast<int>(v) : static_cast<int>(std::lround(v * 60));
        frames(n);
        json r = ok(c);
        r["frame"] = session_.world().frameCount();
        return r;
    }
    if (c == "press" || c == "move" || c == "release" || c == "tap") {
        pl::Vec2 p = held_.pointer;
        if (!(c == "release" && a.rest.empty()) && !point(0, p)) return err(c, "needs X Y in screen pixels (0..1080, 0..1920)");
        if (c == "press") pointer(true, true, false, p);
        else if (c == "move") pointer(held_.pointerDown, false, false, p);
        else if (c == "release") pointer(false, false, true, p);
        else {
            pointer(true, true, false, p);
            pointer(false, false, true, p);
        }
        return ok(c);
    }
    if (c == "drag") {
        pl::Vec2 p0, p1;
        double steps = 12;
        if (!point(0, p0) || !point(2, p1) || (a.rest.size() == 5 && !number(a.rest[4], steps)) || a.rest.size() > 5 ||
            steps < 1)
            return err(c, "needs X1 Y1 X2 Y2 [FRAMES]");
        pointer(true, true, false, p0);
        int n = static_cast<int>(steps);
        for (int i = 1; i <= n; ++i) pointer(true, false, false, p0 + (p1 - p0) * (static_cast<float>(i) / n));
        pointer(false, false, true, p1);
        return ok(c);
    }
    if (c == "tappath" || c == "presspath" || c == "where") {
        if (!need(1)) return err(c, "needs a scene path such as Canvas/panelLobby/btnPlay");
        pl::GameObject* o = session_.world().find(a.rest[0]);
        if (!o) return err(c, "no object at " + a.rest[0]);
        pl::Vec2 p;
        if (auto* el = o->getComponent<pl::UIElement>()) p = el->screenRect().center;
        else p = session_.world().camera().worldToScreen(o->position());
        if (c == "where") {
            json r = ok(c);
            r["center"] = vec2(p);
            r["active"] = o->activeInHierarchy();
            return r;
        }
        if (!o->activeInHierarchy()) return err(c, a.rest[0] + " is not shown");
        pointer(true, true, false, p);
        if (c == "tappath") pointer(false, false, true, p);
        return ok(c);
    }
    if (c == "clock") {
        pl::Clock& clock = session_.world().clock();
        if (a.rest.size() == 3 && a.rest[0] == "set") {
            int Y, M, D, h, m, s;
            char t;
            if (std::sscanf((a.rest[1] + " " + a.rest[2]).c_str(), "%d-%d-%d %d:%d:%d%c", &Y, &M, &D, &h, &m, &s, &t) != 6)
                return err(c, "clock set needs YYYY-MM-DD HH:MM:SS");
            pl::DateTime dt{Y, M, D, h, m, s};
            if (M < 1 || M > 12 || D < 1 || D > 31 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 ||
                pl::Clock::fromSeconds(pl::Clock::toSeconds(dt)) != dt)
                return err(c, "clock set: no such date or time");
            clock.fix(dt);
            return ok(c);
        }
        double secs;
        if (a.rest.size() == 2 && a.rest[0] == "advance" && number(a.rest[1], secs)) {
            clock.advance(secs);
            return ok(c);
        }
        if (a.rest.size() == 1 && a.rest[0] == "system") {
            clock.release();
            return ok(c);
        }
        return err(c, "use: clock set YYYY-MM-DD HH:MM:SS | clock advance SECONDS | clock system");
    }
    if (c == "ads") {
        std::string why;
        if (!driverAds(session_.world(), a.rest, why)) return err(c, why);
        return ok(c);
    }
    if (c == "key") {
        static const std::pair<const char*, pl::Key> kNames[] = {
            {"escape", pl::Key::Escape}, {"enter", pl::Key::Enter},   {"space", pl::Key::Space},
            {"tab", pl::Key::Tab},       {"shift+tab", pl::Key::BackTab}, {"left", pl::Key::Left},
            {"right", pl::Key::Right},   {"up", pl::Key::Up},         {"down", pl::Key::Down},
            {"pageup", pl::Key::PageUp}, {"pagedown", pl::Key::PageDown}};
        if (!need(1)) return err(c, "usage: key NAME");
        const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                     [&](const auto& k) { return a.rest[0] == k.first; });
        if (it == std::end(kNames))
            return err(c, "unknown key (escape, enter, space, tab, shift+tab, left, right, up, down, pageup, pagedown)");
        held_.keys = {it->second};
        frames(1);
        json r = ok(c);
        const pl::KeyboardFocus& f = session_.world().keyboardFocus();
        r["focus"] = f.ringPath();
        if (!f.ringPath().empty()) r["focusAt"] = vec2(f.ringCenter());
        return r;
    }
    if (c == "pause" || c == "resume") {
        held_.focusChange = c == "pause" ? -1 : 1;
        frames(1);
        return ok(c);
    }
    if (c == "quit") {
        quit_ = true;
        return ok(c);
    }
    if (c == "state") {
        json r = ok(c);
        r["state"] = state();
        return r;
    }
    if (c == "screenshot") {
        if (!need(1)) return err(c, "needs a file name");
        if (!backend_.screenshot(session_.world().drawList(), a.rest[0])) return err(c, "could not write " + a.rest[0]);
        return ok(c);
    }
    if (c == "size") {
        double wdt, hgt;
        if (!need(2) || !number(a.rest[0], wdt) || !number(a.rest[1], hgt) || wdt < 16 || hgt < 16 || wdt > 8192 ||
            hgt > 8192)
            return err(c, "needs WIDTH HEIGHT in pixels (16..8192)");
        backend_.setScreenshotSize(static_cast<int>(wdt), static_cast<int>(hgt));
        return ok(c);
    }
    if (c == "log") {
        json r = ok(c);
        r["lines"] = pl::Log::recent();
        return r;
    }
    return err(c.empty() ? line : c, "unknown command (see the README for the list)");
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        out << execute(line.substr(start)).dump() << "\n";
        out.flush();
    }
    return 0;
}

} // namespace app
