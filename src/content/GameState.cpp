// The game's part of the driver's state answer.
#include "GameState.hpp"

namespace content {

nlohmann::json gameStateJson(pl::World& world) {
    nlohmann::json j;
    j["board"] = boardStateJson(world);
    return j;
}

} // namespace content
