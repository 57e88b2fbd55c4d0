// The content rules that need the picture catalogue: every picture known and old enough for
// phones, every couple a relation, no picture that fits a second partner, no pair or chain
// again too soon, and special levels' groups and shadows that read only one way.
#pragma once
#include <string>
#include <vector>

#include "content/LevelData.hpp"
#include "content/PictureCatalogue.hpp"

namespace content {

// A pair or chain shows up again only after this many levels.
inline constexpr int kRepeatWindow = 20;

// Checks every level of set (all of dir/index.json, in play order) against the catalogue and
// appends one error per broken rule.
void checkCatalogueRules(const std::string& dir, const pl::LevelSet& set, const PictureCatalogue& catalogue,
                         std::vector<pl::LevelError>& errors);

} // namespace content
