// Puts the whole authored scene together, in the start-up order the game relies on.
#include "SceneBuilder.hpp"

#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/Canvas.hpp"

namespace content {

bool buildScene(pl::World& world, const std::string& assetsDir, std::string& error) {
    (void)error;
    SceneRefs refs{world, assetsDir};
    refs.canvas = world.create("Canvas");
    refs.canvas->addComponent<pl::Canvas>()->sortingOrder = 0;
    refs.overlay = world.create("Overlay");
    refs.overlay->addComponent<pl::Canvas>()->sortingOrder = 100;
    pl::GameObject* lobby = ui::screen(world, refs.canvas, "panelLobby");
    ui::label(world, lobby, "title", "Pairline", {0, 500}, {1000, 200}, theme::kTitleSize, theme::kWhite,
              pl::FontFace::Title);
    ui::button(world, lobby, "btnPlay", "PLAY", {0, -100}, {520, 170}, ui::Style::Green);
    buildAds(refs);
    buildNormalLevels(refs);
    buildResultPanels(refs);
    return true;
}

} // namespace content
