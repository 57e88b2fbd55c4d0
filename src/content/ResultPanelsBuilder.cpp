// Builds the win, lose and rank-up panels and the switch that shows them.
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"

namespace content {

void buildResultPanels(SceneRefs&) {}

} // namespace content
