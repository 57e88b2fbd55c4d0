// The window's remembered place: written and read back, and a damaged file read as far as it
// makes sense (a position needs both coordinates, a size both sides).
#include "app/WindowPlacement.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/TempDir.hpp"

namespace {

using app::WindowPlacement;

TEST(WindowPlacementTest, SavedPlacesReadBackAndBrokenFilesKeepOnlyWhatIsWhole) {
    testing_support::TempDir dir("pairline-place");
    const std::string file = dir / "deep/er/window.ini"; // folders are made as needed
    WindowPlacement p;
    // The negative x must come back as a real coordinate, not as a missing one.
    p.x = -40, p.y = 30, p.width = 700, p.height = 1100, p.fullscreen = true;
    ASSERT_TRUE(p.save(file));
    WindowPlacement back;
    ASSERT_TRUE(WindowPlacement::load(file, back));
    EXPECT_EQ(std::tie(back.x, back.y, back.width, back.height, back.fullscreen, back.hasPosition),
              std::make_tuple(-40, 30, 700, 1100, true, true));

    struct Case {
        // text is the raw file; the fields after it are what load should give, with 0 x 0 for no
        // usable size.
        const char* what;
        const char* text;
        bool hasPosition;
        int width, height;
        bool fullscreen;
    };
    // Position, size and fullscreen stand or fall separately. In the third case x=abc drops the
    // position despite y=2, the huge width takes height=400 with it, and fullscreen=1 still
    // counts.
    const Case cases[] = {
        {"only x", "x=5\nwidth=300\nheight=400\n", false, 300, 400, false},
        {"a side missing", "x=1\ny=2\nwidth=300\n", true, 0, 0, false},
        {"junk and huge values", "x=abc\ny=2\nwidth=99999999\nheight=400\nfullscreen=1\nnoise\n", false, 0, 0, true},
        {"empty", "", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        WindowPlacement r;
        // Even an empty file loads with true; what was usable shows only in the fields.
        ASSERT_TRUE(WindowPlacement::load(file, r));
        EXPECT_EQ(r.hasPosition, c.hasPosition);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.fullscreen, c.fullscreen);
    }
    WindowPlacement none;
    // A missing file is the case that returns false, and it leaves no position behind.
    EXPECT_FALSE(WindowPlacement::load(dir / "missing.ini", none));
    EXPECT_FALSE(none.hasPosition);
}

} // namespace
