// The board's part of the driver's state answer.
#include "GameState.hpp"

namespace content {

nlohmann::json boardStateJson(pl::World&) { return nullptr; }

} // namespace content
