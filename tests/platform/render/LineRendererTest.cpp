// A line's shape in the draw list: solid, or dashes that start and end on its ends with even
// gaps between, and a crossed disc over its middle.
#include "platform/render/LineRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/World.hpp"

namespace {

using pl::DrawCmd;
using pl::DrawKind;
using pl::Vec2;

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Drawn {
    std::vector<DrawCmd> lines, marks; // the line's own strokes; the mark's disc and cross
};

// Draws one line in a world of its own and sorts the resulting commands into strokes and mark. The
// commands are copied into Drawn because the world and the list end with this call.
Drawn draw(float dash, float markSize, pl::Vec3 from, pl::Vec3 to) {
    pl::World w;
    auto* l = w.create("line")->addComponent<pl::LineRenderer>();
    l->points[0] = from;
    l->points[1] = to;
    l->color = pl::Color::red();
    l->dash = dash;
    l->markSize = markSize;
    w.load();
    pl::DrawList list;
    w.collect(list);
    Drawn d;
    for (const DrawCmd& c : list.cmds) {
        // Both conditions are needed: the cross is made of lines too, but white, and the disc has
        // the line's colour but is a sprite.
        const bool own = c.kind == DrawKind::Line && c.color == l->color;
        (own ? d.lines : d.marks).push_back(c);
    }
    return d;
}

TEST(LineRendererTest, SolidOrDashedFromEndToEndWithEvenGaps) {
    const float ppu = pl::Camera{}.pixelsPerUnit();
    struct Case {
        const char* what;
        float dash;
        pl::Vec3 from, to;
        size_t pieces;
    };
    // The dash length is a request that gets stretched to fit. The slanting line is about 4.47
    // units long, and 7 dashes with 6 gaps make 13 equal parts of about 0.34 each, not 0.3.
    const Case cases[] = {
        {"solid", 0, {-2, 1, -1}, {2, -1, -1}, 1},
        {"dashed across", 0.5f, {-2, 0, -1}, {2, 0, -1}, 4}, // 4 units: 8 half-units, 4 dashes fit
        {"dashed slanting", 0.3f, {-1, -2, -1}, {1, 2, -1}, 7},
        {"shorter than one dash: solid", 1.0f, {0, 0, -1}, {0.5f, 0, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = draw(c.dash, 0, c.from, c.to);
        ASSERT_EQ(d.lines.size(), c.pieces);
        EXPECT_TRUE(d.marks.empty());
        pl::Camera cam;
        // Draw commands are in screen pixels, so the world ends are converted before they are
        // compared.
        const Vec2 a = cam.worldToScreen(c.from), b = cam.worldToScreen(c.to);
        EXPECT_LT(dist(d.lines.front().pos, a), 0.01f) << "the first dash starts on the line's start";
        EXPECT_LT(dist(d.lines.back().pos2, b), 0.01f) << "the last dash ends on the line's end";
        // A solid line has no gaps to measure, and its full length wouldn't match the dash asked
        // for.
        if (c.pieces < 2) continue;
        // Seen with their round caps, dashes and gaps have one length, about the one asked for.
        const float piece = dist(a, b) / float(2 * c.pieces - 1), cap = 0.12f / 2 * ppu;
        // n dashes have n - 1 gaps between them, so the length splits into 2n - 1 parts. Four
        // dashes over 4 units give 4 / 7, about 0.57, which is within half of the 0.5 asked for.
        EXPECT_NEAR(piece, c.dash * ppu, c.dash * ppu * 0.5f);
        const Vec2 dir = (b - a) * (1 / dist(a, b));
        const size_t last = d.lines.size() - 1;
        for (size_t k = 0; k <= last; ++k) {
            // The round cap adds to a dash's visible length at its inner ends. At the two ends of
            // the whole line the stroke's own end point is used, so the first and last dash are
            // measured without a cap there.
            const Vec2 from = k == 0 ? d.lines[k].pos : d.lines[k].pos - dir * cap;
            const Vec2 to = k == last ? d.lines[k].pos2 : d.lines[k].pos2 + dir * cap;
            EXPECT_NEAR(dist(from, to), piece, 0.01f) << "dash " << k;
            if (k > 0) {
                const Vec2 end = d.lines[k - 1].pos2 + dir * cap;
                EXPECT_NEAR(dist(end, from), piece, 0.01f) << "gap " << k;
            }
            // Every dash lies on the line itself.
            const Vec2 m = (d.lines[k].pos + d.lines[k].pos2) * 0.5f;
            // The distances from a point to both ends add up to the full length just when the
            // point lies between them on the line, so a dash off to the side would give a larger
            // sum.
            EXPECT_NEAR(dist(a, m) + dist(m, b), dist(a, b), 0.01f);
        }
    }
}

TEST(LineRendererTest, TheMarkIsADiscOfTheLinesColourCrossedOnTopAtTheMiddle) {
    // The ends mirror each other around the origin, so the middle is (0, 0) and needs no
    // calculation.
    const Drawn d = draw(0.3f, 0.5f, {-2, 1, -1}, {2, -1, -1});
    const Vec2 mid = pl::Camera{}.worldToScreen({0, 0, -1});
    // One disc and two strokes, in drawing order: the disc has to come first so that the cross
    // lies over it.
    ASSERT_EQ(d.marks.size(), 3u);
    EXPECT_EQ(d.marks[0].kind, DrawKind::Sprite);
    EXPECT_EQ(*d.marks[0].text, "@circle");
    EXPECT_EQ(d.marks[0].color, pl::Color::red());
    EXPECT_LT(dist(d.marks[0].pos, mid), 0.01f);
    // markSize is the disc's full width in world units, so 0.5 becomes half of the pixels per
    // unit.
    EXPECT_NEAR(d.marks[0].w, 0.5f * pl::Camera{}.pixelsPerUnit(), 0.01f);
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const DrawCmd& s = d.marks[k];
        EXPECT_EQ(s.kind, DrawKind::Line);
        EXPECT_EQ(s.color, pl::Color::white());
        EXPECT_LT(dist((s.pos + s.pos2) * 0.5f, mid), 0.01f) << "the strokes cross at the middle";
        // A stroke centred on the disc and shorter than its width has both end points inside it.
        EXPECT_LT(dist(s.pos, s.pos2), d.marks[0].w) << "inside the disc";
    }
    // Two strokes at right angles: an X, not a plus or a single bar.
    const Vec2 u = d.marks[1].pos2 - d.marks[1].pos, v = d.marks[2].pos2 - d.marks[2].pos;
    // The dot product of two strokes at right angles is zero.
    EXPECT_NEAR(u.x * v.x + u.y * v.y, 0, 0.01f);
    // An upright plus would have a first stroke with x or y near zero. Checking u is enough, as v
    // is at right angles to it.
    EXPECT_GT(std::abs(u.x), 0.1f);
    EXPECT_GT(std::abs(u.y), 0.1f);
}

TEST(LineRendererTest, AnOutlinedLineEdgesEachDashInInkUnderneath) {
    pl::World w;
    auto* l = w.create("line")->addComponent<pl::LineRenderer>();
    l->points[0] = {-2, 0, -1};
    l->points[1] = {2, 0, -1};
    l->color = pl::Color::red();
    l->dash = 0.5f;
    l->outline = 0.05f;
    w.load();
    pl::DrawList list;
    w.collect(list);
    ASSERT_EQ(list.cmds.size(), 8u); // four dashes, each over its edging
    const float ppu = pl::Camera{}.pixelsPerUnit();
    // Commands come in pairs, edging at the even index and its dash right after it, so each dash
    // covers the middle of its own edging.
    for (size_t k = 0; k < list.cmds.size(); k += 2) {
        const DrawCmd &edge = list.cmds[k], &dash = list.cmds[k + 1];
        EXPECT_EQ(edge.color, l->ink);
        EXPECT_EQ(dash.color, l->color);
        // The outline shows on both sides of the dash, so the edging is wider by twice 0.05 units.
        EXPECT_NEAR(edge.w - dash.w, 2 * 0.05f * ppu, 0.01f);
        EXPECT_EQ(edge.pos, dash.pos);
        EXPECT_EQ(edge.pos2, dash.pos2);
    }
}

} // namespace
