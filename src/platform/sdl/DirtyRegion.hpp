// The parts of the screen that changed between two frames, as a few rectangles: a renderer
// whose target keeps its pixels redraws only these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pl {

class DirtyRegion {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open, in output pixels
        int64_t area() const { return x1 > x0 && y1 > y0 ? int64_t(x1 - x0) * (y1 - y0) : 0; }
        bool touches(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        Box unite(const Box& o) const;
    };
    // More boxes than this are merged: each costs a pass over the commands it crosses.
    static constexpr size_t kMaxBoxes = 24;

    void clear() { boxes_.clear(); }
    // Adds a box (empty ones are ignored); overlapping boxes are merged as they come.
    void add(Box b);
    const std::vector<Box>& boxes() const { return boxes_; }
    int64_t area() const;

private:
    std::vector<Box> boxes_;
};

} // namespace pl
