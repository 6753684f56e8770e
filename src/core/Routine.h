#pragma once
// Timed routines: C++20 coroutines started on a component, resumed by the world's
// scheduler between frames. A routine ends when it returns, when it is stopped or when its
// component's object is destroyed; then its frame is freed and nothing of it runs again.
//
//   Routine Playermuving::FixJump() {
//     for (int i = 0; i < 20; ++i) { ...; co_await wait(0.0001f); }
//   }
//   startRoutine(FixJump());
//
// A routine may await another, which runs on the same component: `co_await Slide();`, or
// `bool ok = co_await fetchConfig();` for a RoutineOf<bool>. Stopping a routine stops the
// child it awaits, at any depth. A stopped (or throwing) child lets a Routine parent go on
// at the next frame; a parent awaiting a value is stopped with it, so it never goes on
// without one. Outside results (replies, adverts) are awaited through Outcome<T>
// (core/Outcome.h).
//
// g++ 12 mishandles some coroutine forms (double frees): awaiters come from the factory
// functions below or have constructors, never brace-initialised temporaries; routines take
// their inputs as by-value parameters; lambda coroutines capture nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vq {

class Component;
class Scheduler;
class Time;
template <class T>
class RoutineOf;
template <class T>
class Outcome;
namespace detail {
struct Mailbox;
}

enum class WaitKind : uint8_t { Running, NextFrame, GameFrames, GameTime, UnscaledTime, PhysicsStep, Child, Outcome };

namespace detail {
// The coroutine function whose frame is being made, for fault reports: as a default
// argument of the promise's constructor it names the routine, e.g. "FixJump".
struct CallerName {
  const char* name;
  static CallerName here(const char* name = __builtin_FUNCTION()) { return CallerName{name}; }
};
}  // namespace detail

// What the scheduler knows of every routine's promise, whatever it returns.
struct RoutinePromiseBase {
  explicit RoutinePromiseBase(const char* routineName, bool value) : name(routineName), returnsValue(value) {}

  Scheduler* scheduler = nullptr;
  uint32_t slot = 0;
  const char* name;
  bool returnsValue;
  bool returned = false;
  // The awaiting parent's std::optional<T>; null once that parent is gone.
  void* out = nullptr;
  std::exception_ptr error;

  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  // Frames come from a pool so that starting routines in a run allocates nothing.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
};

template <class T>
struct RoutinePromise : RoutinePromiseBase {
  explicit RoutinePromise(detail::CallerName caller = detail::CallerName::here())
      : RoutinePromiseBase(caller.name, true) {}
  RoutineOf<T> get_return_object() { return RoutineOf<T>(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  void return_value(T value) {
    returned = true;
    if (out) static_cast<std::optional<T>*>(out)->emplace(std::move(value));
  }
};

template <>
struct RoutinePromise<void> : RoutinePromiseBase {
  explicit RoutinePromise(detail::CallerName caller = detail::CallerName::here())
      : RoutinePromiseBase(caller.name, false) {}
  RoutineOf<void> get_return_object();
  void return_void() { returned = true; }
};

// A routine not yet started, as a member coroutine returns it; T is what it co_returns.
// Move-only; a routine that is never started is freed without running.
template <class T>
class [[nodiscard]] RoutineOf {
 public:
  using promise_type = RoutinePromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  explicit RoutineOf(Handle h) : h_(h) {}
  RoutineOf(RoutineOf&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  RoutineOf& operator=(RoutineOf&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  RoutineOf(const RoutineOf&) = delete;
  RoutineOf& operator=(const RoutineOf&) = delete;
  ~RoutineOf() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }

  // co_await child(): runs the child on the same component and goes on when it returns.
  // An empty (moved-from) Routine is over at once; an empty RoutineOf<T> counts as stopped.
  bool await_ready() const noexcept { return std::is_void_v<T> && !h_; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> parent);
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*result_);
  }

 private:
  struct NoValue {};
  Handle h_;
  [[no_unique_address]] std::conditional_t<std::is_void_v<T>, NoValue, std::optional<T>> result_;
};

// The form every routine without a result uses: `vq::Routine FixJump();`.
using Routine = RoutineOf<void>;

inline Routine RoutinePromise<void>::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// What a routine waits for. Create it with wait(), waitUnscaled(), waitFrames(),
// nextFrame() or nextPhysicsStep().
class Wait {
 public:
  Wait(WaitKind kind, double amount) : kind_(kind), amount_(amount) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const;
  void await_resume() const noexcept {}

 private:
  WaitKind kind_;
  double amount_;  // seconds, or frames for GameFrames
};

// Seconds of scaled game time; any wait ends at a later frame, so wait(0.001f) ends at
// the next frame. Stopped while the time scale is 0.
inline Wait wait(float gameSeconds) {
  return Wait(WaitKind::GameTime, gameSeconds);
}
// Seconds of real time, running on while the game is paused.
inline Wait waitUnscaled(float seconds) {
  return Wait(WaitKind::UnscaledTime, seconds);
}
// A number of frames in which game time moves, whatever their length: for steps the game
// counts in frames. Frames at time scale 0 do not count, as with wait(0.001f) per frame.
inline Wait waitFrames(int frames) {
  return Wait(WaitKind::GameFrames, frames);
}
// The next frame, paused or not.
inline Wait nextFrame() {
  return Wait(WaitKind::NextFrame, 0);
}
// Ends after the next physics step; none come while the time scale is 0.
inline Wait nextPhysicsStep() {
  return Wait(WaitKind::PhysicsStep, 0);
}

// Names one started routine; stale once it has ended.
struct RoutineId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineId start(Component& owner, Routine routine);
  // Stops a routine and the child it awaits.
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool isRunning(RoutineId id) const;

  // Resumes routines whose outcome was posted, then those whose next-frame, frame-count,
  // game-time or unscaled wait is over.
  void resumeFrame();
  // Resumes routines waiting for the physics step that has just run.
  void resumePhysicsStep();

  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  friend class Wait;
  template <class T>
  friend class RoutineOf;
  template <class T>
  friend class Outcome;

  struct Slot {
    std::coroutine_handle<> handle;
    RoutinePromiseBase* promise = nullptr;
    Component* owner = nullptr;
    uint32_t generation = 0;
    WaitKind kind = WaitKind::Running;
    bool cancelled = false;
    double until = 0;
    int64_t mark = 0;
    uint32_t parent = 0;  // slot + 1 of a routine awaiting this one, 0 for none
    uint32_t parentGeneration = 0;
    uint32_t child = 0;  // slot + 1 of the routine this one awaits, 0 for none
    uint32_t childGeneration = 0;
  };
  enum class End { Waiting, Returned, Stopped };

  uint32_t adopt(Component& owner, std::coroutine_handle<> h, RoutinePromiseBase& promise, uint32_t parent);
  void suspend(uint32_t slot, WaitKind kind, double amount);
  // Runs the child up to its first wait; returns false when the parent goes on at once.
  bool awaitChild(uint32_t parentSlot, std::coroutine_handle<> child, RoutinePromiseBase* promise, bool returnsValue);
  End resume(uint32_t slot);
  // Frees a routine that is not on the call stack, tells a parent awaiting it.
  void finish(uint32_t slot, bool returned);
  // Frees a routine's frame after the child it awaits, as a stack unwinds.
  void release(uint32_t slot);
  Slot* linked(uint32_t slotPlusOne, uint32_t generation);
  // The slot + 1 of the routine that awaits this one's end, if it still waits for it.
  uint32_t waitingParent(const Slot& child);
  bool isDue(const Slot& s, bool physicsStep) const;
  void resumePosted();
  RoutineId idOf(uint32_t slot) const { return {slot, slots_[slot].generation}; }

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::shared_ptr<detail::Mailbox> mailbox_;
  std::vector<RoutineId> posted_;
};

template <class T>
template <class P>
bool RoutineOf<T>::await_suspend(std::coroutine_handle<P> parent) {
  RoutinePromiseBase& p = parent.promise();
  RoutinePromiseBase* child = h_ ? &h_.promise() : nullptr;
  if constexpr (!std::is_void_v<T>)
    if (child) child->out = &result_;
  return p.scheduler->awaitChild(p.slot, release(), child, !std::is_void_v<T>);
}

template <class P>
void Wait::await_suspend(std::coroutine_handle<P> h) const {
  h.promise().scheduler->suspend(h.promise().slot, kind_, amount_);
}

}  // namespace vq
