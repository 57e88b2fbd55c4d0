// Runs timed sequences and repeating timers for the world, each owned by a component.
// A sequence cancelled while it runs is destroyed as soon as it suspends.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Task.hpp"

namespace pl {

class Component;

class Scheduler {
public:
    ~Scheduler();
    void start(Component* owner, Task task);
    void stopAll(Component* owner);
    void invokeRepeating(Component* owner, std::function<void()> fn, double interval);
    void cancelInvoke(Component* owner);
    // Resumes every sequence that is due, then calls every timer that is due.
    void tick(double now, long long frame);
    void clear();

    double now() const { return now_; }
    long long frame() const { return frame_; }
    size_t runningSequences() const;
    size_t runningTimers() const;

private:
    struct Entry {
        Component* owner;
        Task::Handle h;
        bool dead = false;
        bool running = false;
    };
    struct Timer {
        Component* owner;
        std::function<void()> fn;
        double interval;
        double nextAt;
        bool dead = false;
    };
    void resume(size_t index);
    std::vector<Entry> entries_;
    std::vector<Timer> timers_;
    double now_ = 0;
    long long frame_ = 0;
    int ticking_ = 0;
};

} // namespace pl
