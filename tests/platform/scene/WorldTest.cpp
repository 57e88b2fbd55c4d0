// The scene-object hook contract, timed sequences and timers, tested once for the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/World.hpp"
#include "platform/system/Log.hpp"

using namespace pl;

namespace {

// Builds small scenes, steps them frame by frame and compares what happened with exact
// expectations. Probe components append "id.Hook" to this one journal, so the order of entries
// across objects is itself the result. The journal outlives each test: the fixture clears it at
// the start, and tests clear it again between phases to look at one phase alone. The usual path is
// create, add components, load, then frame, since Awake and OnEnable belong to load and Start to
// the first frame. Further tests cover sequences, timers, events, input, templates, transforms,
// paths and panels built late.
std::vector<std::string> journal;

// Records each hook before running the matching callback, so whatever the callback causes appears
// after the hook's own entry. An unset callback is skipped.
struct Probe : Component {
    std::string id;
    std::function<void()> onEnable, onStart, onUpdate;
    explicit Probe(std::string n) : id(std::move(n)) {}
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override {
        journal.push_back(id + ".OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override {
        journal.push_back(id + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        journal.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
    void OnMouseDown() override { journal.push_back(id + ".OnMouseDown"); }
    void OnMouseUp() override { journal.push_back(id + ".OnMouseUp"); }
};

// Sixty calls make one second of world time; without a sample the frame has no input.
void frame(World& w, InputSample s = {}) { w.step(s, 1.0 / 60); }

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    World world;
};

TEST_F(WorldTest, HookOrderForObjectsActiveAndInactiveAtLoad) {
    auto* a = world.create("a");
    auto* pa = a->addComponent<Probe>("a");
    // Created inactive, so load gives it no hooks at all.
    auto* b = world.create("b", nullptr, false);
    b->addComponent<Probe>("b");
    // a activates b from inside its own Start: b's Awake and OnEnable run inside that call.
    pa->onStart = [&] {
        journal.push_back("before");
        b->SetActive(true);
        journal.push_back("after");
    };
    world.load();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    frame(world);
    // b is awake and enabled within this frame but gets neither Start nor Update in it, because it
    // woke after the frame's starts had begun.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "before", "b.Awake", "b.OnEnable", "after", "a.Update"}));
    journal.clear();
    frame(world); // b started in the frame after its activation, before its first Update
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(WorldTest, ExecutionOrderDecidesLoadOrder) {
    auto* first = world.create("first");
    auto* second = world.create("second");
    // Added before the other two, so the order of adding would put it first; its value of 10 must
    // move it last. The one without a value falls between -10 and 10.
    second->addComponent<Probe>("late")->executionOrder = 10;
    first->addComponent<Probe>("early")->executionOrder = -10;
    first->addComponent<Probe>("mid");
    world.load();
    frame(world);
    std::vector<std::string> starts;
    for (auto& j : journal)
        if (j.ends_with(".Awake") || j.ends_with(".Start")) starts.push_back(j);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.Awake", "mid.Awake", "late.Awake", "early.Start", "mid.Start",
                                                "late.Start"}));
}

TEST_F(WorldTest, DeactivationThroughParentAndReactivation) {
    auto* root = world.create("root");
    auto* child = world.create("child", root);
    auto* off = world.create("off", root, false);
    child->addComponent<Probe>("child");
    off->addComponent<Probe>("off");
    world.load();
    frame(world);
    journal.clear();
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the effective state follows the parent. The child's own flag stays true, which is what
    // lets it come back when the root does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"})); // never-active "off" gets nothing
    journal.clear();
    frame(world);
    EXPECT_TRUE(journal.empty());
    // The child has already started, so OnEnable is its only hook, and "off" stays silent because
    // its own flag is still false.
    root->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnEnable"})); // no second Awake
}

TEST_F(WorldTest, DestroyWhileIteratingChildren) {
    auto* root = world.create("root");
    for (int i = 0; i < 4; ++i) world.create("c" + std::to_string(i), root)->addComponent<Probe>("c" + std::to_string(i));
    auto* killer = world.create("killer");
    auto* pk = killer->addComponent<Probe>("k");
    // Destroys every child while walking them, and creates one more.
    pk->onStart = [&] {
        // The loop walks a copy of the child list, so changes to the live list cannot disturb the
        // iteration.
        for (auto* ch : std::vector<GameObject*>(root->children())) world.destroy(ch);
        world.create("fresh", root);
    };
    world.load();
    frame(world);
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->child(0)->name(), "fresh");
    // An index past the end gives null.
    EXPECT_EQ(root->child(5), nullptr);
    // The killer is neither disabled nor destroyed, so the counts come from c0 to c3 alone, one of
    // each hook per child.
    int disables = 0, destroys = 0;
    for (auto& j : journal) {
        disables += j.ends_with(".OnDisable");
        destroys += j.ends_with(".OnDestroy");
    }
    EXPECT_EQ(disables, 4);
    EXPECT_EQ(destroys, 4);
    frame(world); // graveyard freed; nothing dangles
    EXPECT_EQ(world.find("root/fresh"), root->child(0));
}

// Counts the waits of one second that its sequence has come through. The count lives in the
// component and not in the sequence, so a second run adds to it; finished is set only when a run
// reaches its end.
struct Sequencer : Component {
    int ticks = 0;
    bool finished = false;
    Task run() {
        for (int i = 0; i < 3; ++i) {
            co_await seconds(1.0);
            ++ticks;
        }
        finished = true;
    }
};

TEST_F(WorldTest, SequenceEndsForGoodWhenDeactivatedAndRestartsFresh) {
    auto* o = world.create("o");
    auto* s = o->addComponent<Sequencer>();
    world.load();
    s->StartCoroutine(s->run());
    for (int i = 0; i < 61; ++i) frame(world); // a bit over one second
    EXPECT_EQ(s->ticks, 1);
    o->SetActive(false);
    // Five seconds, ample for the two ticks still owed, so a sequence that had merely been paused
    // or left running would show up in the count.
    for (int i = 0; i < 300; ++i) frame(world);
    o->SetActive(true);
    for (int i = 0; i < 300; ++i) frame(world);
    EXPECT_EQ(s->ticks, 1) << "a cancelled sequence never resumes";
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
    // A new call to run() starts its loop from zero: three more ticks, at about 60, 120 and 180
    // frames, make 1 + 3 = 4 within the 200 frames.
    s->StartCoroutine(s->run());
    for (int i = 0; i < 200; ++i) frame(world);
    EXPECT_EQ(s->ticks, 4);
    EXPECT_TRUE(s->finished);
}

// Deactivation cancels the sequence while its body is still executing. The body carries on to its
// next co_await and is not resumed from there, so after ends at 1 and not 2. The coroutine's state
// must therefore stay alive until that suspension.
struct SelfDisabler : Component {
    int after = 0;
    Task run() {
        co_await nextFrame();
        gameObject()->SetActive(false); // cancels this very sequence
        ++after;
        co_await nextFrame();
        ++after;
    }
};

TEST_F(WorldTest, SequenceThatDeactivatesItsOwnObject) {
    auto* o = world.create("o");
    auto* s = o->addComponent<SelfDisabler>();
    world.load();
    s->StartCoroutine(s->run());
    for (int i = 0; i < 5; ++i) frame(world);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
}

TEST_F(WorldTest, WaitOfOneSecondResumesOnTheSixtiethFrame) {
    auto* o = world.create("o");
    auto* s = o->addComponent<Sequencer>();
    world.load();
    s->StartCoroutine(s->run());
    // Sixty additions of 1.0 / 60 need not give exactly 1.0, so this pins the wait to the 60th
    // frame and keeps rounding from pushing it to the 61st.
    for (int i = 0; i < 59; ++i) frame(world);
    EXPECT_EQ(s->ticks, 0);
    frame(world);
    EXPECT_EQ(s->ticks, 1);
}

TEST_F(WorldTest, RepeatingTimerFirstCallAtOnceAndSurvivesInactivity) {
    auto* o = world.create("o");
    auto* p = o->addComponent<Probe>("p");
    world.load();
    int calls = 0;
    p->InvokeRepeating([&] { ++calls; }, 1.0);
    frame(world);
    EXPECT_EQ(calls, 1);
    o->SetActive(false);
    for (int i = 0; i < 120; ++i) frame(world);
    // One call on the first frame plus two in the 120 inactive frames: timers, unlike sequences,
    // keep running while the object is off.
    EXPECT_EQ(calls, 3);
    p->CancelInvoke();
    for (int i = 0; i < 120; ++i) frame(world);
    EXPECT_EQ(calls, 3);
}

TEST(EventTest, LeavingDuringRaiseIsSafe) {
    Event e;
    std::vector<int> seen;
    // Declared ahead of the first join because that listener captures it by reference; the real id
    // is known only after the second join.
    Event::Id second = 0;
    e.join([&] { seen.push_back(1); e.leave(second); });
    second = e.join([&] { seen.push_back(2); });
    e.join([&] { seen.push_back(3); });
    e.raise();
    // The first listener leaves with the same id again, which must change nothing: listeners 1 and
    // 3 still run and the count stays at 2.
    e.raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(e.count(), 2u);
}

TEST_F(WorldTest, PressOnButtonIsNotSeenByColliders) {
    auto* canvas = world.create("Canvas");
    canvas->addComponent<Canvas>();
    auto* btnObj = world.create("btn", canvas);
    auto* btn = btnObj->addComponent<Button>();
    btn->size = {200, 200};
    int clicks = 0;
    btn->addListener([&] { ++clicks; });
    auto* item = world.create("item");
    item->addComponent<BoxCollider2D>()->size = {2, 2};
    item->addComponent<Probe>("item");
    world.load();
    frame(world);
    journal.clear();
    // This point lies over both the button and the item's collider, as the last part shows when
    // the same press reaches the item once the button is hidden.
    Vec2 centre{540, 960};
    frame(world, {true, true, false, centre});
    // The button takes the press, so game code that polls the input does not see it either.
    EXPECT_FALSE(world.input().getMouseButtonDown());
    frame(world, {false, false, true, centre});
    EXPECT_EQ(clicks, 1);
    for (auto& j : journal) EXPECT_FALSE(j.find("Mouse") != std::string::npos) << j;
    // Not interactable: the tap is swallowed and nothing fires.
    btn->interactable = false;
    frame(world, {true, true, false, centre});
    frame(world, {false, false, true, centre});
    EXPECT_EQ(clicks, 1);
    // Away from the button the collider gets press and release, wherever the release is.
    btnObj->SetActive(false);
    journal.clear();
    frame(world, {true, true, false, centre});
    EXPECT_TRUE(world.input().getMouseButtonDown());
    frame(world, {false, false, true, {10, 10}});
    // Mouse hooks run ahead of Update in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"item.OnMouseDown", "item.Update", "item.OnMouseUp", "item.Update"}));
}

TEST_F(WorldTest, TemplateCopiesComponentsAndChildren) {
    // Objects under the template root serve as patterns for instantiate and are not part of the
    // visible scene.
    auto* tmpl = world.create("line", world.templateRoot());
    world.create("cap", tmpl);
    tmpl->addComponent<BoxCollider2D>()->size = {3, 1};
    tmpl->localScale = {2, 2, 2};
    auto* parent = world.create("holder");
    world.load();
    GameObject* copy = world.instantiate(*tmpl, parent);
    ASSERT_NE(copy, tmpl);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->childCount(), 1u);
    ASSERT_NE(copy->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(copy->getComponent<BoxCollider2D>()->size, (Vec2{3, 1}));
    EXPECT_EQ(copy->localScale, (Vec3{2, 2, 2}));
    // The copy's box is 3 by 1 at scale 2 around the origin, so it covers this point.
    EXPECT_NE(world.overlapPoint({0, 0}), nullptr);
    world.destroy(copy);
    // No frame has run since the destroy, so the copy leaves the queries at once. The template has
    // the same collider and is still there, yet it must not be hit.
    EXPECT_EQ(world.overlapPoint({0, 0}), nullptr);
}

// A component that has no copy of its own is left off the copy, and the log says which.
TEST_F(WorldTest, TemplateComponentWithoutACopyIsNamedInTheLog) {
    auto* tmpl = world.create("card", world.templateRoot());
    tmpl->addComponent<Probe>("card");
    tmpl->addComponent<BoxCollider2D>();
    world.load();
    // Drops earlier lines, so the single line expected below can come only from instantiate, and
    // the collider that was copied adds none.
    Log::clear();
    GameObject* copy = world.instantiate(*tmpl, nullptr);
    EXPECT_EQ(copy->getComponent<Probe>(), nullptr);
    EXPECT_NE(copy->getComponent<BoxCollider2D>(), nullptr) << "the rest is still copied";
    ASSERT_EQ(Log::recent().size(), 1u);
    EXPECT_NE(Log::recent()[0].find("Probe cannot be copied"), std::string::npos) << Log::recent()[0];
    EXPECT_NE(Log::recent()[0].find("card"), std::string::npos);
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
    auto* p = world.create("p");
    p->localPosition = {1, 2, 0};
    p->localScale = {2, 2, 1};
    p->localEuler.z = 90;
    auto* c = world.create("c", p);
    c->localPosition = {1, 0, 0};
    // Scale, then rotation, then translation: (1, 0) becomes (2, 0), then (0, 2) after the 90
    // degree turn, then (1, 4) with the parent's position.
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Runs the same steps backwards: (0, 0) less (1, 2) is (-1, -2), turned by -90 degrees (-2,
    // 1), halved (-1, 0.5), which becomes the local position.
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    EXPECT_NEAR(c->position().y, 0, 1e-5);
    // Leaving the parent keeps the world position and the world scale, so the object's own scale
    // must take over the parent's factor of 2.
    c->setParent(nullptr);
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    EXPECT_NEAR(c->lossyScale().x, 2, 1e-5);
}

} // namespace

namespace {

// A number is added only where siblings share a name. It counts from 1 among the equal names in
// child order, so "lone" between the two items takes no number and does not shift theirs. Roots
// are numbered in the same way.
TEST_F(WorldTest, PathsNumberEqualSiblingsAndFindReadsTheNumbersBack) {
    GameObject* root = world.create("root");
    GameObject* first = world.create("item", root);
    GameObject* lone = world.create("lone", root);
    GameObject* second = world.create("item", root);
    GameObject* inner = world.create("leaf", second);
    GameObject* literal = world.create("odd#1", root); // a name may hold '#' itself
    GameObject* twinRoot = world.create("root");
    GameObject* twinLeaf = world.create("leaf", twinRoot);

    EXPECT_EQ(lone->path(), "root#1/lone");
    EXPECT_EQ(first->path(), "root#1/item#1");
    EXPECT_EQ(inner->path(), "root#1/item#2/leaf");
    EXPECT_EQ(twinLeaf->path(), "root#2/leaf");
    for (GameObject* o : {first, lone, second, inner, literal, twinLeaf}) EXPECT_EQ(world.find(o->path()), o) << o->path();

    // Numbers start at 1, so zero, a negative, an empty or a trailing-letter suffix finds nothing,
    // and neither does one past the last sibling. "odd#1" can match only the literal name, as no
    // sibling is called plain "odd".
    struct Case {
        const char* path;
        GameObject* found;
    };
    const Case cases[] = {
        {"root/item", first},          // a plain name is the first of its name
        {"root/item#2/leaf", inner},
        {"root/leaf", twinLeaf},       // a plain root name still tries every root of that name
        {"root/odd#1", literal},
        {"root/item#3", nullptr},
        {"root/item#0", nullptr},
        {"root/item#", nullptr},
        {"root/item#-1", nullptr},
        {"root/item#1x", nullptr},
        {"root/lone#2", nullptr},
        {"root#3", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(world.find(c.path), c.found) << c.path;
    EXPECT_EQ(root->find("item#2/leaf"), inner);
}

// A panel made on its first show must wake exactly as one built with the scene: the same hooks
// in the same order (its components, its children, and start order against objects made after
// it), whichever way it comes to be shown.
TEST(MadeOnFirstShow, WakesAsIfItHadBeenBuiltWithTheScene) {
    // One way for the panel to become visible. The holder's flag is the opposite of the panel's,
    // so exactly one of the two hides the panel until show runs.
    struct Way {
        const char* name;
        bool activeAtLoad;                        // the panel's own flag at load
        std::function<void(GameObject* panel, GameObject* holder)> show;
    };
    const std::vector<Way> ways = {
        {"its own SetActive", false, [](GameObject* p, GameObject*) { p->SetActive(true); }},
        {"its parent's SetActive", true, [](GameObject*, GameObject* h) { h->SetActive(true); }},
        {"moved under a shown object", true, [](GameObject* p, GameObject*) { p->setParent(nullptr); }},
    };
    // Both runs use this same filler, so only the moment of building differs between them.
    auto fill = [](World& w, GameObject& panel) {
        // Set after the component is added, as builders do: it must be there when it wakes.
        panel.addComponent<Probe>("panel")->onEnable = [] { journal.push_back("panel set up"); };
        GameObject* inner = w.create("inner", &panel);
        inner->addComponent<Probe>("inner");
        // Off by its own flag, so showing the panel must leave it without hooks in both runs.
        w.create("hidden", inner, false)->addComponent<Probe>("hidden");
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Indexed by later: runs[0] is the panel built with the scene, runs[1] the one built on
        // first show.
        std::vector<std::string> runs[2];
        for (bool later : {false, true}) {
            // This test has no fixture to do it, and each run needs a journal of its own.
            journal.clear();
            World w;
            GameObject* holder = w.create("holder", nullptr, !way.activeAtLoad);
            GameObject* panel = w.create("panel", holder, way.activeAtLoad ? true : false);
            if (way.activeAtLoad) holder->SetActive(false);
            if (later) panel->buildOnFirstShow([&w, fill](GameObject& p) { fill(w, p); });
            else fill(w, *panel);
            // In the deferred run the panel's contents are created later than this object, yet
            // their Start must still come before its Start, as if they had been made in the
            // panel's place.
            GameObject* after = w.create("after", nullptr, false); // made after the panel
            after->addComponent<Probe>("after");
            w.load();
            frame(w);
            EXPECT_EQ(panel->built(), !later);
            // Woken before the panel in both runs, so ordering starts by wake time would give a
            // different journal from ordering by place in the scene.
            after->SetActive(true);
            way.show(panel, holder);
            EXPECT_TRUE(panel->built());
            frame(w);
            frame(w);
            runs[later] = journal;
        }
        EXPECT_EQ(runs[1], runs[0]);
        // Two journals in which the panel never woke would also be equal; this makes sure that its
        // contents really started.
        EXPECT_NE(std::find(runs[1].begin(), runs[1].end(), "inner.Start"), runs[1].end());
    }
}

TEST_F(WorldTest, BuildingAheadWakesNothingAndEachBuilderRunsOnce) {
    int made = 0;
    auto* panel = world.create("panel", nullptr, false);
    panel->buildOnFirstShow([&](GameObject& p) {
        ++made;
        world.create("child", &p)->addComponent<Probe>("child");
        // A part of it made later still, as the driver would have it too.
        world.create("nested", &p, false)->buildOnFirstShow([&](GameObject& n) {
            ++made;
            n.addComponent<Probe>("nested");
        });
    });
    auto* gone = world.create("gone", nullptr, false);
    // Adding 100 makes a stray run of this builder unmistakable in the total.
    gone->buildOnFirstShow([&](GameObject&) { made += 100; });
    world.load();
    world.destroy(gone);
    // Only the panel counts: the destroyed object's builder is gone, and the nested one is not
    // registered until the panel's builder runs.
    EXPECT_EQ(world.deferredCount(), 1u);
    // Also runs builders registered while it works, which is how the nested part is made in the
    // same call and none remain.
    world.buildDeferred();
    EXPECT_EQ(made, 2) << "the nested part too; never the destroyed one";
    EXPECT_EQ(world.deferredCount(), 0u);
    EXPECT_TRUE(journal.empty()) << "made while hidden, nothing wakes";
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_NE(world.find("panel/nested"), nullptr);
    EXPECT_FALSE(world.find("panel/nested")->activeSelf());
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(made, 2);
    // No frame runs between the switches, so there is no Start, and Awake comes once for two
    // OnEnables. The nested part has its own flag off and adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

} // namespace
