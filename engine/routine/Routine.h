#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning Routine that
// co_awaits the waits below; a component starts it with StartRoutine, which runs it at once
// up to its first wait. The sequence belongs to that component: it ends when the component
// is destroyed or its object is deactivated, at its current wait, running destructors.
//
// Which clock each wait follows:
//   Seconds(s)      game time: stands still while the time scale is 0
//   RealSeconds(s)  real time: runs on while paused
//   NextFrame()     the next frame's sequence pass
//   NextFixedStep() after the next fixed step (its physics included)
//   Until(pred)     checked every frame
// A wait's target time is taken when the wait begins.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, NextFrame, NextFixedStep, Until };

namespace detail {
// Coroutine frames come from a small size-class pool, so a sequence started every strike
// costs no heap allocation once the pool is warm. Main thread only.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

struct Routine {
    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

        WaitKind wait = WaitKind::None;
        double until = 0;             // target time for the two kinds of seconds
        std::int64_t afterCount = 0;  // frame or fixed step count the wait began in
        std::function<bool()> predicate;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

// Names one started sequence; stopping through it is safe after the sequence ended.
class RoutineHandle {
   public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

   private:
    std::uint64_t id_ = 0;
};

namespace detail {
// Filled in by the scheduler running the sequence, when the wait begins.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}  // namespace detail

struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::GameSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFixedStep, 0); }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(predicate);
        detail::BeginWait(h.promise(), WaitKind::Until, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
