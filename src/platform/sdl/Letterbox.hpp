// Where the logical 1080 x 1920 screen lands inside an output of any size: the largest
// centred portrait viewport that keeps the aspect, with black bars around it.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

struct Letterbox {
    float scale = 1; // output pixels per logical pixel
    int x = 0, y = 0, w = kLogicalWidth, h = kLogicalHeight; // viewport in output pixels

    static Letterbox fit(int outW, int outH) {
        Letterbox b;
        if (outW <= 0 || outH <= 0) {
            b.scale = 0;
            b.w = b.h = 0;
            return b;
        }
        b.scale = std::min(float(outW) / kLogicalWidth, float(outH) / kLogicalHeight);
        b.w = std::min(outW, int(std::lround(kLogicalWidth * b.scale)));
        b.h = std::min(outH, int(std::lround(kLogicalHeight * b.scale)));
        b.x = (outW - b.w) / 2;
        b.y = (outH - b.h) / 2;
        return b;
    }
    Vec2 toOutput(Vec2 logical) const { return {x + logical.x * scale, y + logical.y * scale}; }
    Vec2 toLogical(Vec2 output) const {
        if (scale <= 0) return {};
        return {(output.x - x) / scale, (output.y - y) / scale};
    }
};

} // namespace pl
