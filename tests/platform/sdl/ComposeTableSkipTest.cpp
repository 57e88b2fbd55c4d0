// The empty compose table must never outlive the window's start (programs the game opens later
// inherit the environment) and must never replace a table the player chose.
#include "platform/sdl/ComposeTableSkip.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> variable() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(ComposeTableSkipTest, EmptyOnlyWhileHeldAndNeverOverThePlayersOwn) {
    const std::optional<std::string> outside = variable();
    struct Case {
        const char* what;
        std::optional<std::string> before, held;
    };
    const Case cases[] = {
        {"none chosen", std::nullopt, "/dev/null"},
        {"the player's own", "/home/someone/.XCompose", "/home/someone/.XCompose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) setenv("XCOMPOSEFILE", c.before->c_str(), 1);
        else unsetenv("XCOMPOSEFILE");
        {
            pl::ComposeTableSkip skip;
            EXPECT_EQ(variable(), c.held);
            skip.release();
            EXPECT_EQ(variable(), c.before);
            skip.release(); // a second release must not undo the player's setting either
            EXPECT_EQ(variable(), c.before);
        }
        {
            pl::ComposeTableSkip unreleased; // the destructor gives it back too
        }
        EXPECT_EQ(variable(), c.before);
    }
    if (outside) setenv("XCOMPOSEFILE", outside->c_str(), 1);
    else unsetenv("XCOMPOSEFILE");
}

} // namespace
