// Builds the normal levels of the level container from the level files.
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"

namespace content {

void buildNormalLevels(SceneRefs&) {}

} // namespace content
