// Timed sequences and repeating timers: resumption rules and safe cancellation.
#include "platform/scene/Scheduler.hpp"

#include <algorithm>

namespace pl {

namespace {
// Drives coroutine sequences and repeating timers from a clock that moves only in tick(). start()
// takes over the task's handle and runs it at once up to its first wait. The awaitables write a
// wake time and an earliest frame into the promise, and tick() resumes an entry when both have
// come. During a tick, cancelled entries are only marked dead, so indices stay valid until the
// sweep at its end.
constexpr double kTimeEpsilon = 1e-7; // frame times summed in floating point
}

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    // Counts from the current tick, not from when the last wait was due: a 0.1 s wait due at 1.10
    // but resumed at 1.12 is followed by one ending at 1.22.
    p.wakeAt = p.scheduler->now() + secs;
    p.readyFrame = p.scheduler->frame() + 1;
}

void WaitFrame::await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeAt = 0;
    p.readyFrame = p.scheduler->frame() + 1;
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& e : entries_)
        if (e.h && !e.running) e.h.destroy();
    entries_.clear();
    timers_.clear();
}

void Scheduler::start(Component* owner, Task task) {
    Task::Handle h = task.release();
    // A default-made or already released task has no handle, and there is nothing to run.
    if (!h) return;
    h.promise().scheduler = this;
    entries_.push_back({owner, h});
    resume(entries_.size() - 1);
}

void Scheduler::resume(size_t index) {
    Task::Handle h = entries_[index].h;
    entries_[index].running = true;
    h.resume();
    // The vector may have grown while the sequence ran; index stays valid.
    Entry& e = entries_[index];
    e.running = false;
    // The final suspend keeps a finished frame allocated, so it is destroyed here, as is one
    // cancelled during its own run.
    if (h.done() || e.dead) {
        h.destroy();
        e.h = {};
        e.dead = true;
    }
}

void Scheduler::stopAll(Component* owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || e.dead) continue;
        e.dead = true;
        // A coroutine may be destroyed only while suspended; a running one is left for resume() to
        // destroy.
        if (!e.running) {
            e.h.destroy();
            e.h = {};
        }
    }
    if (ticking_ == 0)
        std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
}

void Scheduler::invokeRepeating(Component* owner, std::function<void()> fn, double interval) {
    // Due at once: the first call comes in the next tick, or later in this one if a sequence asked
    // for it.
    timers_.push_back({owner, std::move(fn), interval, now_});
}

void Scheduler::cancelInvoke(Component* owner) {
    for (auto& t : timers_)
        if (t.owner == owner) t.dead = true;
    if (ticking_ == 0) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Scheduler::tick(double now, long long frame) {
    now_ = now;
    frame_ = frame;
    ++ticking_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.running) continue;
        auto& p = e.h.promise();
        if (frame < p.readyFrame || now + kTimeEpsilon < p.wakeAt) continue;
        resume(i);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        // Catch up after a long frame, but never spin: at most a few calls per frame.
        for (int guard = 0; guard < 8; ++guard) {
            // Fetched again each round, because the last call may have moved the vector or
            // cancelled this timer.
            Timer& t = timers_[i];
            if (t.dead || now + kTimeEpsilon < t.nextAt) break;
            // Steps from the due time, not from now, to keep the rhythm: interval 0.5, due at 1.0
            // and now 2.2 gives three calls and leaves 2.5. An interval of zero or less counts as
            // one second.
            t.nextAt += t.interval > 0 ? t.interval : 1.0;
            auto fn = t.fn; // the call may add timers and move the vector
            fn();
        }
    }
    --ticking_;
    if (ticking_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    }
}

size_t Scheduler::runningSequences() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
}

size_t Scheduler::runningTimers() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
}

} // namespace pl
