// What the level loader's hint button asks of the hints of a normal board. The board sits
// above the loader in the layers, so the loader knows its hints only by this face; the board's
// hint behaviour publishes itself here whenever it publishes its instance.
#pragma once

class BoardHints {
public:
    static inline BoardHints* published = nullptr; // the hints of the normal level made active last

    virtual ~BoardHints() = default;
    // Puts the tutorial hand and line up over one pair that is not yet rightly connected.
    virtual void showOneHint() = 0;
    // True when the board is in play and has no pair left to show: a hint asked for then
    // must not be spent for nothing.
    virtual bool hasNothingToShow() = 0;
};
