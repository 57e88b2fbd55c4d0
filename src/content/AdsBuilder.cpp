// Builds the rewarded-video broker object.
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"

namespace content {

void buildAds(SceneRefs&) {}

} // namespace content
