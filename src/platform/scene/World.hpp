// The scene and its frame loop: owns every object, runs the hooks, sequences, timers and
// tweens, routes the pointer to UI and colliders, and collects the frame to draw.
//
// Frame order (step): read input; UI press/click/drag; collider press/release hooks; start
// hooks due; per-frame hooks; sequences and timers due; tweens and particles; collect.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/system/Clock.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/system/Random.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/scene/Scheduler.hpp"
#include "platform/scene/TweenManager.hpp"
#include "platform/ui/KeyboardFocus.hpp"

namespace pl {

class BoxCollider2D;
class ParticleSystem;
class UIElement;
class Button;
class DragArea;
class KeyValueStore;

class World {
    friend class GameObject;

public:
    // The store, audio output and clock are borrowed; null audio means silence.
    explicit World(KeyValueStore* store = nullptr, AudioOutput* audio = nullptr, uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- building (hooks wait for load())
    GameObject* create(const std::string& name, GameObject* parent = nullptr, bool active = true);
    // Deep copy of a template as the last child of parent; hooks run if it ends up active.
    GameObject* instantiate(const GameObject& tmpl, GameObject* parent);
    void destroy(GameObject* obj);
    // Runs created/activated hooks for every object active in the scene, ordered by each
    // component's executionOrder, then tree order. Start hooks follow in the first frame.
    void load();
    bool loaded() const { return live_; }
    // Runs every builder still waiting for its object's first show (GameObject::buildOnFirstShow),
    // oldest first, and those they leave in turn; the objects keep their active flags.
    void buildDeferred();
    size_t deferredCount() const { return deferred_.size(); }

    // --- frame
    void step(const InputSample& input, double dt);
    const DrawList& drawList() const { return drawList_; }
    void collect(DrawList& out);
    void setPaused(bool paused);
    void quit();

    // --- queries
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* find(const std::string& path) const; // "root/child/..."
    BoxCollider2D* overlapPoint(Vec2 worldPoint) const;
    // Topmost UI raycast target at a screen point, or null.
    UIElement* uiRaycast(Vec2 screen) const;
    // Whether UI in front of the world (not a backdrop canvas) catches a press there.
    bool uiCovers(Vec2 screen) const;
    size_t objectCount() const { return owned_.size(); }

    // --- services
    Input& input() { return input_; }
    const KeyboardFocus& keyboardFocus() const { return focus_; }
    const Input& input() const { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    TweenManager& tweens() { return tweens_; }
    Scheduler& scheduler() { return scheduler_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Random& fxRandom() { return fxRandom_; } // effects only, so they never shift game draws
    AudioOutput& audio() { return *audio_; }
    // Before load(): a world may be built before the audio device it will play on is open.
    void setAudio(AudioOutput* audio);
    KeyValueStore* store() const { return store_; }
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(dt_); }
    long long frameCount() const { return frame_; }
    GameObject* templateRoot(); // inactive holder for authored templates

    // Platform services the game reaches through the world (ad networks, analytics...),
    // provided by the program that runs the world; null when absent.
    template <class T>
    void provide(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Runs when the world is torn down, so static instance fields never leak across worlds.
    void onTeardown(std::function<void()> fn) { teardown_.push_back(std::move(fn)); }
    // The usual case of it: puts a static field (an instance pointer, a counter) back to
    // value when the world goes.
    template <class T>
    void resetOnTeardown(T& field, T value = T{}) {
        onTeardown([&field, value] { field = value; });
    }

private:
    void activate(GameObject* obj);   // obj became active in the scene
    void deactivate(GameObject* obj); // obj stopped being active in the scene
    void registerComponent(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void destroyRecursive(GameObject* obj);
    void runDeferred(GameObject* obj);
    long long nextSeq();
    void routePointer();
    void collectNode(const GameObject* obj, const Xform& parent, RenderContext& ctx) const;
    GameObject* cloneRecursive(const GameObject& src, GameObject* parent);
    // Calls hook on every enabled component of the active objects, roots first.
    void broadcast(const std::function<void(Component*)>& hook);

    KeyValueStore* store_;
    NullAudioOutput nullAudio_;
    AudioOutput* audio_;
    Input input_;
    KeyboardFocus focus_;
    Camera camera_;
    TweenManager tweens_;
    Scheduler scheduler_;
    Clock clock_;
    Random random_;
    Random fxRandom_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<BoxCollider2D*> colliders_;
    std::vector<ParticleSystem*> particles_;
    std::vector<std::function<void()>> teardown_;
    std::vector<GameObject*> deferred_; // waiting builders' objects, oldest first
    std::unordered_map<std::type_index, void*> services_;
    mutable std::vector<WorldDraw> worldDraws_;
    mutable std::vector<UiDraw> uiDraws_;
    DrawList drawList_;
    GameObject* templates_ = nullptr;
    GameObject* pressedObject_ = nullptr; // received the collider press
    Button* pressedButton_ = nullptr;
    DragArea* dragArea_ = nullptr;
    Vec2 dragStart_;
    bool dragging_ = false;
    bool live_ = false;
    bool tearingDown_ = false;
    double time_ = 0;
    double dt_ = 0;
    long long frame_ = 0;
    long long seq_ = 0;
    long long* buildSeq_ = nullptr; // while a builder runs: the numbers of its object's slot
    size_t updateHoles_ = 0;
    bool suppressHooks_ = false; // while a template copy is being built
};

} // namespace pl
