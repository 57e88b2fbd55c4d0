/*
 * Keeps the changed boxes pairwise disjoint and at most kMaxBoxes in number, so area() can add
 * them up without counting a pixel twice. Boxes that merely share an edge stay separate.
 */
#include "platform/sdl/DirtyRegion.hpp"

#include <algorithm>

namespace pl {

DirtyRegion::Box DirtyRegion::Box::unite(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DirtyRegion::add(Box b) {
    if (b.area() == 0) return;
    // Absorb every box the new one touches; the grown box may touch more, so repeat.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].touches(b)) {
                b = b.unite(boxes_[i]);
                boxes_.erase(boxes_.begin() + long(i));
                grew = true;
                break;
            }
    }
    boxes_.push_back(b);
    while (boxes_.size() > kMaxBoxes) { // join the pair whose union wastes the least
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < boxes_.size(); ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                // Boxes of 10 x 10 with a gap of 10 between them unite to 300 pixels and waste
                // 100.
                const int64_t waste = boxes_[i].unite(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (waste < best) best = waste, bi = i, bj = j;
            }
        const Box u = boxes_[bi].unite(boxes_[bj]);
        // bj is the larger index, so erasing it first leaves bi valid.
        boxes_.erase(boxes_.begin() + long(bj));
        boxes_.erase(boxes_.begin() + long(bi));
        // The union may overlap other boxes, so it goes through add() again.
        add(u);
    }
}

int64_t DirtyRegion::area() const {
    int64_t a = 0;
    for (const Box& b : boxes_) a += b.area();
    return a;
}

} // namespace pl
