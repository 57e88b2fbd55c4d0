// Driver commands: time, pointer, clock, ad networks, app lifecycle, state and screenshots.
#include "HeadlessDriver.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "DriverAds.hpp"
#include "Utf8Text.hpp"
#include "app/GameState.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/system/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIElement.hpp"

namespace app {

using nlohmann::json;

namespace {

// Plays the game from text commands, one line in and one JSON line out. run reads the lines and
// passes each to execute, which splits it into words, looks the first one up in the command table
// and calls the handler found there. Session frames run only in step, which feeds the shared input
// sample held_ to the backend; pointer, key and focus commands go through it, while state and
// screenshot look at the world as it stands. quit_ ends both the frame loop and the reading loop.
constexpr float kScreenW = 1080, kScreenH = 1920;
constexpr const char* kPointUsage = "needs X Y in screen pixels (0..1080, 0..1920)";

// The panels and popups over the screens, by path; `shown` names each without its canvas.
constexpr std::array kOverlays = {
    "Overlay/panelWin",
    "Overlay/panelWin/panelRankUp",
    "Overlay/panelLose",
    "Overlay/panelMenuShop",
    "Overlay/panelMenuShop/panelNoti",
    "Overlay/popupNotiGiveGif/panelNoti",
    "Overlay/popupGifOnline",
    "Overlay/panelLevelSpecial",
    "Canvas/panelGamePlay/popupPause",
    "AdVideo",
};

// A whole word read as std::stod reads it, without its exceptions (the browser build cannot
// catch them): out of range, trailing characters and no digits are all refusals.
bool number(const std::string& s, double& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    out = v;
    // out may be written even when the answer is false: "12x" stores 12 and is still refused.
    // strtod reads "inf" and "nan" as whole words, so isfinite has to turn them away.
    return end == begin + s.size() && std::isfinite(out);
}

// The blanks a stream of the "C" locale splits words on: space, \t, \n, \v, \f and \r.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// There is no quoting, so a scene path or file name with a blank in it becomes two words and fails
// the one-argument check of its command.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (size_t at = 0; at < line.size();) {
        while (at < line.size() && blank(line[at])) ++at;
        const size_t start = at;
        while (at < line.size() && !blank(line[at])) ++at;
        // After trailing blanks start equals the line's length, and no empty word is added.
        if (at > start) out.emplace_back(line, start, at - start);
    }
    return out;
}

// Both edges count as on the screen, so x = 1080 is accepted.
bool onScreen(pl::Vec2 p) { return p.x >= 0 && p.x <= kScreenW && p.y >= 0 && p.y <= kScreenH; }

// A point on the screen from two arguments.
bool point(const std::vector<std::string>& args, size_t at, pl::Vec2& p) {
    double x, y;
    // The size test comes first, as it guards the two reads after it. p is set even for a point
    // off the screen, so callers must not use it after a false.
    if (args.size() < at + 2 || !number(args[at], x) || !number(args[at + 1], y)) return false;
    p = {static_cast<float>(x), static_cast<float>(y)};
    return onScreen(p);
}

json err(const std::string& cmd, const std::string& why) { return {{"ok", false}, {"command", cmd}, {"error", why}}; }
json ok(const std::string& cmd) { return {{"ok", true}, {"command", cmd}}; }

json colorJson(pl::Color c) { return {c.r, c.g, c.b, c.a}; }
// Rounds to tenths: 123.456 becomes 1234.56, then 1235, then 123.5.
json vec2(pl::Vec2 v) { return {std::round(v.x * 10) / 10, std::round(v.y * 10) / 10}; }

// Goes depth first, parent before children. An inactive object cuts off everything below it, so
// hidden objects appear in none of the lists. Texts are keyed by path: of two active objects with
// the same path the later text replaces the earlier, while the arrays keep both.
void walk(const pl::GameObject* o, json& texts, json& buttons, json& lines, json& sprites, const pl::World& w) {
    if (!o->activeInHierarchy()) return;
    if (auto* r = o->getComponent<pl::SpriteRenderer>(); r && r->enabled)
        sprites.push_back({{"path", o->path()},
                           {"sprite", r->sprite},
                           {"center", vec2(w.camera().worldToScreen(o->position()))},
                           {"alpha", r->color.a}});
    // Texts and buttons are listed even when the component is disabled, unlike sprites and lines;
    // a button's own "enabled" field tells the difference.
    if (auto* t = o->getComponent<pl::Text>()) texts[o->path()] = t->text;
    if (auto* b = o->getComponent<pl::Button>())
        buttons.push_back({{"path", o->path()},
                           {"interactable", b->interactable},
                           {"enabled", b->enabled},
                           {"center", vec2(b->screenRect().center)}});
    // The index is the array's length before this entry joins it, so the first line is 0 and the
    // numbers follow the order of the walk.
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

std::string stamp(const pl::DateTime& t) { return pl::Clock::formatDate(t) + " " + pl::Clock::formatTime(t); }

// As `clock set` takes it.
std::string commandStamp(const pl::DateTime& t) {
    // A four-digit year gives 19 characters and the terminator; snprintf would cut a longer text,
    // not overrun the buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

} // namespace

// Both help and execute read this table, so one new row makes a command known to both. Names that
// share a handler are told apart there by c.name; a further name given to pointerCommand would
// fall into its last branch and act as a tap. The table is static because the returned span only
// points at it.
std::span<const HeadlessDriver::Command> HeadlessDriver::commands() {
    using D = HeadlessDriver;
    static const Command table[] = {
        {"frames", "N", &D::frames},
        {"seconds", "S", &D::seconds},
        {"press", "X Y", &D::pointerCommand},
        {"move", "X Y", &D::pointerCommand},
        {"release", "[X Y]", &D::pointerCommand},
        {"tap", "X Y", &D::pointerCommand},
        {"drag", "X1 Y1 X2 Y2 [FRAMES]", &D::drag},
        {"tappath", "PATH", &D::pathCommand},
        {"presspath", "PATH", &D::pathCommand},
        {"where", "PATH", &D::pathCommand},
        {"clock", "set YYYY-MM-DD HH:MM:SS | advance S | system", &D::clock},
        {"ads", "A|B fill on|off | A|B load ok|fail | A|B outcome watch|complete|skip|fail | countdown S | close",
         &D::ads},
        {"key", "NAME", &D::key},
        {"pause", "", &D::focus},
        {"resume", "", &D::focus},
        {"quit", "", &D::quitCommand},
        {"state", "", &D::stateCommand},
        {"screenshot", "FILE", &D::screenshot},
        {"size", "W H", &D::size},
        {"log", "", &D::log},
    };
    return table;
}

std::string HeadlessDriver::help() {
    std::string out;
    // *c.usage looks at the first character, so a command without arguments is printed with no
    // trailing blank.
    for (const Command& c : commands()) out += "  " + std::string(c.name) + (*c.usage ? " " : "") + c.usage + "\n";
    return out;
}

// Runs up to n frames, fewer if the session ends on the way. held_ lives on between calls, so a
// pressed pointer stays down, at its place, until a command changes it.
void HeadlessDriver::step(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        backend_.inject(held_);
        // The one-time parts are cleared once handed over. Without this, a press followed by
        // "frames 10" would be reported as a new press in ten more frames.
        held_.pressedThisFrame = held_.releasedThisFrame = false;
        held_.focusChange = 0;
        held_.keys.clear();
        if (!session_.frame()) quit_ = true;
    }
}

// Replaces the pointer part of held_ and runs one frame with it, so a press and its release take
// two calls and reach the game in separate frames.
void HeadlessDriver::pointer(bool down, bool pressed, bool released, pl::Vec2 at) {
    held_.pointerDown = down;
    held_.pressedThisFrame = pressed;
    held_.releasedThisFrame = released;
    held_.pointer = at;
    step(1);
}

json HeadlessDriver::state() {
    pl::World& w = session_.world();
    json s;
    s["frame"] = w.frameCount();
    s["time"] = w.time();
    s["clock"] = stamp(w.clock().now());
    // A save can hold any bytes; the answer must stay UTF-8.
    json stored = json::object();
    for (auto& k : session_.store().keys())
        stored[escapeInvalidUtf8(k)] = escapeInvalidUtf8(session_.store().getString(k));
    s["stored"] = stored;
    json panels = json::array();
    if (auto* canvas = w.find("Canvas"))
        for (auto* p : canvas->children())
            if (p->activeSelf()) panels.push_back(p->name());
    // Unlike the direct children of Canvas above, these must be active together with their
    // parents, so a popup inside a closed panel isn't listed.
    for (std::string_view path : kOverlays)
        if (auto* o = w.find(std::string(path)); o && o->activeInHierarchy()) {
            // "Overlay/panelWin/panelRankUp" is reported as "panelWin/panelRankUp", and "AdVideo"
            // stays whole. path is the loop's own copy, so the table keeps its full paths.
            for (std::string_view canvas : {"Canvas/", "Overlay/"})
                if (path.starts_with(canvas)) path.remove_prefix(canvas.size());
            panels.push_back(path);
        }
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

json HeadlessDriver::frames(const Call& c) {
    double v;
    if (c.args.size() != 1 || !number(c.args[0], v) || v < 0 || v > kMaxFrames)
        return err(c.name, "needs one number of frames from 0 to " + std::to_string(kMaxFrames));
    // The fraction is dropped, so 2.9 runs two frames. The range check has to come before the
    // cast, since a double too large for an int has no defined conversion.
    step(static_cast<int>(v));
    json r = ok(c.name);
    r["frame"] = session_.world().frameCount();
    return r;
}

json HeadlessDriver::seconds(const Call& c) {
    double v;
    if (c.args.size() != 1 || !number(c.args[0], v) || v < 0 || v > kMaxSeconds)
        return err(c.name, "needs one number of seconds from 0 to " + std::to_string(kMaxSeconds));
    // Counts 60 frames to the second, rounded to the nearest: 0.5 gives 30, 0.01 gives 0.6 and so
    // one frame, 0.008 gives 0.48 and so none.
    step(static_cast<int>(std::lround(v * 60)));
    json r = ok(c.name);
    r["frame"] = session_.world().frameCount();
    return r;
}

json HeadlessDriver::pointerCommand(const Call& c) {
    pl::Vec2 p = held_.pointer;
    // A bare "release" lifts the pointer where it last was, which is the value p starts with.
    const bool keepPoint = c.name == "release" && c.args.empty();
    if (!keepPoint && (c.args.size() != 2 || !point(c.args, 0, p))) return err(c.name, kPointUsage);
    // move passes on the present down state, so it drags after a press and merely moves the
    // pointer otherwise.
    if (c.name == "press") pointer(true, true, false, p);
    else if (c.name == "move") pointer(held_.pointerDown, false, false, p);
    else if (c.name == "release") pointer(false, false, true, p);
    else {
        pointer(true, true, false, p);
        pointer(false, false, true, p);
    }
    return ok(c.name);
}

json HeadlessDriver::drag(const Call& c) {
    pl::Vec2 p0, p1;
    double steps = 12;
    if (c.args.size() < 4 || c.args.size() > 5) return err(c.name, "needs X1 Y1 X2 Y2 [FRAMES]");
    if (!point(c.args, 0, p0) || !point(c.args, 2, p1)) return err(c.name, kPointUsage);
    if (c.args.size() == 5 && (!number(c.args[4], steps) || steps < 1 || steps > kMaxDragFrames))
        return err(c.name, "FRAMES must be from 1 to " + std::to_string(kMaxDragFrames));
    // The arguments have all been checked by now, so a refused drag doesn't leave the pointer
    // down.
    pointer(true, true, false, p0);
    const int n = static_cast<int>(steps);
    // Moves in equal parts, the last one ending at p1: from x 100 to 220 in 12 frames is 10 pixels
    // a frame. With the press and the release, the default drag takes 14 frames.
    for (int i = 1; i <= n; ++i) pointer(true, false, false, p0 + (p1 - p0) * (static_cast<float>(i) / n));
    pointer(false, false, true, p1);
    return ok(c.name);
}

json HeadlessDriver::pathCommand(const Call& c) {
    if (c.args.size() != 1) return err(c.name, "needs a scene path such as Canvas/panelLobby/btnPlay");
    const std::string& path = c.args[0];
    pl::GameObject* o = session_.world().find(path);
    if (!o) return err(c.name, "no object at " + path);
    pl::Vec2 p;
    // A UI element's rectangle is already in screen pixels; other objects have a world position
    // that must go through the camera.
    if (auto* el = o->getComponent<pl::UIElement>()) p = el->screenRect().center;
    else p = session_.world().camera().worldToScreen(o->position());
    // Answered before the two checks below, so a hidden or off-screen object can still be located,
    // and no frame is run.
    if (c.name == "where") {
        json r = ok(c.name);
        r["center"] = vec2(p);
        r["active"] = o->activeInHierarchy();
        r["onScreen"] = onScreen(p);
        return r;
    }
    if (!o->activeInHierarchy()) return err(c.name, path + " is not shown");
    if (!onScreen(p)) return err(c.name, path + " is off the screen");
    // Only the point is sent, as with a real pointer, not the object found. presspath leaves the
    // pointer down until a later command lifts it.
    pointer(true, true, false, p);
    if (c.name == "tappath") pointer(false, false, true, p);
    return ok(c.name);
}

json HeadlessDriver::clock(const Call& c) {
    pl::Clock& clock = session_.world().clock();
    const std::string range = commandStamp(pl::Clock::kEarliest) + " to " + commandStamp(pl::Clock::kLatest);
    if (c.args.size() == 3 && c.args[0] == "set") {
        int Y, M, D, h, m, s;
        // Catches anything after the seconds: "12:30:451" fills s with 45 and t with the 1, making
        // seven conversions where exactly six are accepted.
        char t;
        // Widths keep every field inside an int whatever the digits.
        if (std::sscanf((c.args[1] + " " + c.args[2]).c_str(), "%6d-%2d-%2d %2d:%2d:%2d%c", &Y, &M, &D, &h, &m, &s,
                        &t) != 6)
            return err(c.name, "clock set needs YYYY-MM-DD HH:MM:SS");
        const pl::DateTime dt{Y, M, D, h, m, s};
        if (!pl::Clock::inRange(dt)) return err(c.name, "clock set: the clock stays within " + range);
        // February 31 passes the field limits, but turning it into seconds and back gives a
        // different date, so the comparison refuses it.
        if (M < 1 || M > 12 || D < 1 || D > 31 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 ||
            pl::Clock::fromSeconds(pl::Clock::toSeconds(dt)) != dt)
            return err(c.name, "clock set: no such date or time");
        clock.fix(dt);
        return ok(c.name);
    }
    double secs;
    if (c.args.size() == 2 && c.args[0] == "advance" && number(c.args[1], secs)) {
        // The target is worked out and checked before the clock is touched; a negative number of
        // seconds moves it back. The upper bound is one second past kLatest and excluded, so a
        // fraction within that last second is still allowed.
        const double to = static_cast<double>(clock.nowSeconds()) + secs;
        if (to < static_cast<double>(pl::Clock::toSeconds(pl::Clock::kEarliest)) ||
            to >= static_cast<double>(pl::Clock::toSeconds(pl::Clock::kLatest) + 1))
            return err(c.name, "clock advance: the clock stays within " + range);
        clock.advance(secs);
        return ok(c.name);
    }
    if (c.args.size() == 1 && c.args[0] == "system") {
        clock.release();
        return ok(c.name);
    }
    return err(c.name, "use: clock set YYYY-MM-DD HH:MM:SS | clock advance SECONDS | clock system");
}

json HeadlessDriver::ads(const Call& c) {
    std::string why;
    if (!driverAds(session_.world(), c.args, why)) return err(c.name, why);
    return ok(c.name);
}

json HeadlessDriver::key(const Call& c) {
    static const std::pair<const char*, pl::Key> kNames[] = {
        {"escape", pl::Key::Escape}, {"enter", pl::Key::Enter},       {"space", pl::Key::Space},
        {"tab", pl::Key::Tab},       {"shift+tab", pl::Key::BackTab}, {"left", pl::Key::Left},
        {"right", pl::Key::Right},   {"up", pl::Key::Up},             {"down", pl::Key::Down},
        {"pageup", pl::Key::PageUp}, {"pagedown", pl::Key::PageDown}};
    if (c.args.size() != 1) return err(c.name, "usage: key NAME");
    const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                 [&](const auto& k) { return c.args[0] == k.first; });
    if (it == std::end(kNames))
        return err(c.name, "unknown key (escape, enter, space, tab, shift+tab, left, right, up, down, pageup, pagedown)");
    // step clears the keys after handing them over, so the key counts for a single frame.
    held_.keys = {it->second};
    step(1);
    json r = ok(c.name);
    const pl::KeyboardFocus& f = session_.world().keyboardFocus();
    // An empty "focus" means no ring is showing, and "focusAt" is then left out.
    r["focus"] = f.ringPath();
    if (!f.ringPath().empty()) r["focusAt"] = vec2(f.ringCenter());
    return r;
}

json HeadlessDriver::focus(const Call& c) {
    // -1 stands for losing the focus and 1 for regaining it; step resets it to 0, so the game is
    // told once.
    held_.focusChange = c.name == "pause" ? -1 : 1;
    step(1);
    return ok(c.name);
}

json HeadlessDriver::quitCommand(const Call& c) {
    // No further frame is run. The answer still goes out, and run stops before reading another
    // line.
    quit_ = true;
    return ok(c.name);
}

json HeadlessDriver::stateCommand(const Call& c) {
    json r = ok(c.name);
    r["state"] = state();
    return r;
}

json HeadlessDriver::screenshot(const Call& c) {
    if (c.args.size() != 1) return err(c.name, "needs a file name");
    if (!backend_.screenshot(session_.world().drawList(), c.args[0])) return err(c.name, "could not write " + c.args[0]);
    return ok(c.name);
}

json HeadlessDriver::size(const Call& c) {
    double wdt, hgt;
    if (c.args.size() != 2 || !number(c.args[0], wdt) || !number(c.args[1], hgt) || wdt < 16 || hgt < 16 ||
        wdt > 8192 || hgt > 8192)
        return err(c.name, "needs WIDTH HEIGHT in pixels (16..8192)");
    // Fractions are dropped, so 16.9 becomes 16; the limits above keep both casts within an int.
    backend_.setScreenshotSize(static_cast<int>(wdt), static_cast<int>(hgt));
    return ok(c.name);
}

json HeadlessDriver::log(const Call& c) {
    json lines = json::array();
    // Log lines may hold any bytes, and the JSON answer must be valid UTF-8.
    for (const std::string& l : pl::Log::recent()) lines.push_back(escapeInvalidUtf8(l));
    json r = ok(c.name);
    r["lines"] = lines;
    return r;
}

json HeadlessDriver::execute(const std::string& line) {
    Call call;
    call.args = words(line);
    if (!call.args.empty()) {
        // The name is taken out of the list, so handlers count and index their arguments from 0.
        call.name = std::move(call.args.front());
        call.args.erase(call.args.begin());
    }
    // Checked before any handler runs, because handlers repeat their arguments in error messages.
    if (!validUtf8(line)) return err(escapeInvalidUtf8(call.name), "the command is not valid UTF-8");
    // A player's start makes only what the first screen shows; a driver sees the whole scene,
    // as its answers always have. Quitting looks at none of it.
    if (call.name != "quit") session_.world().buildDeferred();
    for (const Command& c : commands())
        if (call.name == c.name) return (this->*c.handler)(call);
    // The name is empty for a line of blanks that run doesn't skip, such as a lone form feed; the
    // line itself is then repeated.
    return err(call.name.empty() ? line : call.name, "unknown command (see the README or --help for the list)");
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // getline leaves the \r of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // Blank lines and # comments get no answer, so a caller that counts answers must not count
        // them.
        if (start == std::string::npos || line[start] == '#') continue;
        // The answers are checked UTF-8 already; replacing is the last guard, never a throw.
        out << execute(line.substr(start)).dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
        // A program at the other end of a pipe may wait for this answer before it sends its next
        // command.
        out.flush();
    }
    return 0;
}

} // namespace app
