// The game takes no typed text, yet opening X's input method parses the locale's whole compose
// table (half a megabyte, read a character at a time under stdio's locks once a second thread
// exists): about a fifth of the time to the first frame. While one of these is held, that table
// is an empty file, unless the player has chosen one of their own. It must be made before any
// thread starts (it changes the environment) and released before the game opens other programs
// (the store page's browser), so they get the player's own table.
#pragma once

namespace pl {

class ComposeTableSkip {
public:
    ComposeTableSkip();
    ~ComposeTableSkip() { release(); }
    ComposeTableSkip(const ComposeTableSkip&) = delete;
    ComposeTableSkip& operator=(const ComposeTableSkip&) = delete;

    // Gives the environment back as it was; call it once no other thread may read it.
    void release();

private:
    bool set_ = false;
};

} // namespace pl
