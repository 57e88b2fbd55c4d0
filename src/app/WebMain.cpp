// Pairline in the browser: the same game session as the desktop, on the web backend. The
// page's animation loop calls pairline_frame(); its pointer, visibility and audio events come
// in through the other exported functions, and pairline_command() runs one line of the
// headless driver's protocol and answers its JSON line.
#include <emscripten.h>

#include <memory>
#include <string>

#include "GameSession.hpp"
#include "HeadlessDriver.hpp"
#include "content/SoundSynth.hpp"
#include "platform/system/Log.hpp"
#include "platform/web/WebBackend.hpp"
#include "platform/web/WebStorePage.hpp"

namespace {

EM_JS(void, webStarted, (), { Module.page.started(); });
EM_JS(void, webFailed, (const char* why), { Module.page.failed(UTF8ToString(why)); });

struct WebApp {
    content::SoundSynth sounds;
    pl::WebBackend backend{sounds};
    pl::WebStorePage storePage;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::HeadlessDriver> driver;
    std::string answer;
};

WebApp* game = nullptr;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pairline_frame() {
    if (game && game->session) game->session->frame();
}

EMSCRIPTEN_KEEPALIVE void pairline_pointer(int type, float x, float y) {
    if (game) game->backend.pointer(type, x, y);
}

EMSCRIPTEN_KEEPALIVE void pairline_key(int code) {
    if (game) game->backend.key(code);
}

// The frame runs at once: a hidden page gets no more animation frames to see its pause in.
EMSCRIPTEN_KEEPALIVE void pairline_visibility(int hidden) {
    if (!game || !game->session) return;
    game->backend.visibility(hidden != 0);
    game->session->frame();
}

EMSCRIPTEN_KEEPALIVE void pairline_audio_ready() {
    if (game) game->backend.audioReady();
}

EMSCRIPTEN_KEEPALIVE const char* pairline_command(const char* line) {
    if (!game || !game->driver) return "{\"ok\":false,\"error\":\"the game is not running\"}";
    std::string text(line ? line : "");
    const size_t start = text.find_first_not_of(" \t\r\n");
    const size_t end = text.find_last_not_of(" \t\r\n");
    text = start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
    game->answer = game->driver->execute(text).dump();
    return game->answer.c_str();
}

} // extern "C"

int main() {
    game = new WebApp; // lives as long as the page
    app::GameSession::Config config;
    config.dataDir = "/pairline"; // the browser store keeps it in local storage
    // The page carries the content as one snapshot, checked when the bundle was built.
    config.snapshotPath = "/content/pairline.snapshot";
    config.seed = pl::WebBackend::randomSeed();
    game->session = std::make_unique<app::GameSession>(config, game->backend);
    if (!game->session->ok()) {
        webFailed(game->session->error().c_str());
        game->session.reset();
        return 0;
    }
    game->session->world().provide<pl::StorePage>(&game->storePage);
    game->driver = std::make_unique<app::HeadlessDriver>(*game->session, game->backend);
    webStarted();
    return 0;
}
