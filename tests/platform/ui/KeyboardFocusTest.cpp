// The keyboard focus on a small scene: three buttons in a row and one below, a fourth under a
// dim, a greyed one, and a picture in the world with a collider.
#include "platform/ui/KeyboardFocus.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Focusable.hpp"
#include "platform/ui/Image.hpp"

namespace {

using pl::Key;

struct Pressed : pl::Component {
    int downs = 0, ups = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
};

class KeyboardFocusTest : public ::testing::Test {
protected:
    static constexpr pl::Vec3 kPicture{-1.5f, -0.5f, 0}; // screen (252, 1056): canvas (-288, -96)
    pl::World w;
    pl::GameObject* canvas = nullptr;
    std::map<std::string, int> clicks;
    Pressed* picture = nullptr;

    pl::Button* button(const std::string& name, pl::Vec2 at, pl::GameObject* parent = nullptr) {
        pl::GameObject* o = w.create(name, parent ? parent : canvas);
        o->localPosition = {at.x, at.y, 0};
        auto* b = o->addComponent<pl::Button>();
        b->size = {200, 100};
        b->addListener([this, name] { ++clicks[name]; });
        return b;
    }
    void SetUp() override {
        canvas = w.create("Canvas");
        canvas->addComponent<pl::Canvas>();
        button("a", {-300, 400});
        button("b", {0, 420})->isDefault = true; // a little off the row: still read as one
        button("c", {300, 400})->shortcut = Key::Escape;
        button("d", {0, 100});
        button("grey", {300, 100})->interactable = false;
        button("under", {0, -600});
        // A popup's dim over the lower part, with one button of its own on it.
        pl::GameObject* popup = w.create("popup", canvas);
        popup->localPosition = {0, -500, 0};
        auto* dim = popup->addComponent<pl::Image>();
        dim->size = {1080, 600};
        dim->raycastTarget = true;
        button("onDim", {0, 0}, popup)->shortcut = Key::Escape;
        // The picture sits in the world, its screen centre clear of the UI.
        pl::GameObject* pic = w.create("picture");
        pic->setPosition(kPicture);
        pic->addComponent<pl::BoxCollider2D>()->size = {1, 1};
        pic->addComponent<pl::Focusable>();
        picture = pic->addComponent<Pressed>();
        w.load();
        step({});
    }
    void step(std::vector<Key> keys, bool press = false) {
        pl::InputSample s;
        s.keys = std::move(keys);
        s.pressedThisFrame = s.pointerDown = press;
        s.pointer = {1, 1};
        w.step(s, 1.0 / 60);
        if (press) w.step({}, 1.0 / 60); // and let go
    }
    std::string focus() const {
        const std::string& p = w.keyboardFocus().ringPath();
        return p.substr(p.rfind('/') + 1);
    }
    // The path of the stop each key in turn moves to.
    std::vector<std::string> walk(std::vector<Key> keys) {
        std::vector<std::string> out;
        for (Key k : keys) {
            step({k});
            out.push_back(focus());
        }
        return out;
    }
};

TEST_F(KeyboardFocusTest, TabReadsRowByRowSkippingWhatIsGreyedOrUnderADim) {
    EXPECT_FALSE(w.keyboardFocus().visible());
    // The first Tab brings the ring out on the default button; the picture is the second row.
    const std::vector<std::string> order = walk({Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab});
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "d", "picture", "onDim", "a"}));
    EXPECT_EQ(walk({Key::BackTab, Key::BackTab}), (std::vector<std::string>{"onDim", "picture"}));
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestStopThatWay) {
    struct Case {
        std::vector<Key> keys;
        std::vector<std::string> stops;
    };
    const Case cases[] = {
        // The first key brings the ring out on the default button; then each key moves it.
        {{Key::Left, Key::Left, Key::Left}, {"b", "a", "a"}}, // nothing further left
        {{Key::Right, Key::Right, Key::Down}, {"b", "c", "d"}},
        {{Key::Down, Key::Down, Key::Down}, {"b", "d", "onDim"}}, // straight down beats the picture off to the side
        {{Key::Down, Key::Down, Key::Left, Key::Up}, {"b", "d", "picture", "a"}},
    };
    for (const Case& c : cases) {
        step({}, true); // a press puts the ring away, so each walk starts afresh
        EXPECT_FALSE(w.keyboardFocus().visible());
        EXPECT_EQ(walk(c.keys), c.stops);
    }
}

TEST_F(KeyboardFocusTest, EnterPressesTheDefaultOrTheFocusAndShortcutsOnlyWhatIsReachable) {
    step({Key::Enter});
    EXPECT_EQ(clicks["b"], 1) << "with no ring out, Enter presses the default";
    EXPECT_FALSE(w.keyboardFocus().visible());
    walk({Key::Tab, Key::Down});
    ASSERT_EQ(focus(), "d");
    step({Key::Space});
    EXPECT_EQ(clicks["d"], 1);
    // Escape names two buttons: the one on the popup, over the other, is pressed.
    step({Key::Escape});
    EXPECT_EQ(clicks["onDim"], 1);
    EXPECT_EQ(clicks["c"], 0);
    w.find("Canvas/popup")->SetActive(false);
    step({Key::Escape});
    EXPECT_EQ(clicks["c"], 1);
    EXPECT_EQ(clicks["under"], 0);
    EXPECT_EQ(clicks["grey"], 0);
}

TEST_F(KeyboardFocusTest, EnterOnAWorldPictureTapsItAndTheRingIsDrawnOverEverything) {
    walk({Key::Tab, Key::Tab, Key::Tab, Key::Tab});
    ASSERT_EQ(focus(), "picture");
    const pl::DrawList& frame = w.drawList();
    ASSERT_GE(frame.cmds.size(), 2u);
    for (size_t k = frame.cmds.size() - 2; k < frame.cmds.size(); ++k) {
        const pl::DrawCmd& c = frame.cmds[k];
        EXPECT_EQ(c.kind, pl::DrawKind::Rect) << "the ring is the last thing drawn";
        EXPECT_EQ(c.color.a, 0) << "a ring, not a filled box";
        EXPECT_GT(c.outlineWidth, 0);
        EXPECT_NEAR(c.pos.x, w.camera().worldToScreen(kPicture).x, 0.5f);
    }
    step({Key::Enter});
    EXPECT_EQ(picture->downs, 1) << "pressed in the frame of the key";
    EXPECT_EQ(picture->ups, 0);
    step({});
    EXPECT_EQ(picture->ups, 1) << "and let go in the next";

    // Covered by UI, the picture is no stop.
    pl::GameObject* cover = w.create("cover", canvas);
    cover->localPosition = {-288, -96, 0};
    auto* img = cover->addComponent<pl::Image>();
    img->size = {400, 400};
    img->raycastTarget = true;
    step({});
    EXPECT_NE(focus(), "picture");
}

} // namespace
