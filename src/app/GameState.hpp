// The game's part of the driver's `state` answer: player record, level in play, board.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/scene/World.hpp"

namespace app {

nlohmann::json gameStateJson(pl::World& world);
nlohmann::json boardStateJson(pl::World& world); // the active normal level's board, or null

} // namespace app
