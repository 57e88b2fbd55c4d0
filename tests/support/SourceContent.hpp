// The game's own content, loaded once for the tests that build parts of the scene by hand.
#pragma once
#include <stdexcept>

#include "content/GameData.hpp"

namespace testing_support {

inline const content::GameData& sourceContent() {
    static const content::GameData data = [] {
        content::ContentErrors errors;
        auto d = content::loadGameData(PAIRLINE_SOURCE_ASSETS, errors);
        if (!d) throw std::runtime_error(content::errorLines(errors));
        return *d;
    }();
    return data;
}

} // namespace testing_support
