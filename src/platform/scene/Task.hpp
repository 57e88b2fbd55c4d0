// Timed sequences as C++20 coroutines: a behaviour's routine that awaits seconds(t) or
// nextFrame(). The world's scheduler owns the frame; the owning component ends it.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older libc++ (the web toolchain) has the coroutine types only under std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#include <exception>
#include <utility>

namespace pl {

class Scheduler;

class Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr; // set when the task is started
        double wakeAt = 0;              // world time to resume at
        long long readyFrame = 0;       // never resume before this frame
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Awaitable: resume once `secs` of world time have passed (never in the same frame).
struct WaitSeconds {
    double secs;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: resume in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) { return {s}; }
inline WaitFrame nextFrame() { return {}; }

} // namespace pl
