#pragma once
// Timed routines: C++20 coroutines started on a component, resumed by the world's
// scheduler between frames. A routine ends when it returns or when its component's
// object is destroyed; then its frame is freed and nothing of it runs again.
//
//   Routine Playermuving::FixJump() {
//     for (int i = 0; i < 20; ++i) { ...; co_await wait(0.0001f); }
//   }
//   startRoutine(FixJump());
//
// g++ 12 mishandles some coroutine forms (double frees): awaiters come from the factory
// functions below, never from brace-initialised temporaries; routines take their inputs
// as by-value parameters; lambda coroutines capture nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace vq {

class Component;
class Scheduler;
class Time;
struct RoutinePromise;

enum class WaitKind : uint8_t { Running, NextFrame, GameTime, UnscaledTime, PhysicsStep, Child };

// A routine not yet started, as a member coroutine returns it. Move-only; a routine that
// is never started is freed without running.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // co_await child(): runs the child on the same component and resumes when it ends.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

struct RoutinePromise {
  Scheduler* scheduler = nullptr;
  uint32_t slot = 0;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() { error = std::current_exception(); }

  // Frames come from a pool so that starting routines in a run allocates nothing.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
};

// What a routine waits for. Create it with wait(), waitUnscaled(), nextFrame() or
// nextPhysicsStep().
class Wait {
 public:
  Wait(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}

 private:
  WaitKind kind_;
  double seconds_;
};

// Seconds of scaled game time; any wait ends at a later frame, so wait(0.001f) ends at
// the next frame. Stopped while the time scale is 0.
inline Wait wait(float gameSeconds) { return Wait(WaitKind::GameTime, gameSeconds); }
// Seconds of real time, running on while the game is paused.
inline Wait waitUnscaled(float seconds) { return Wait(WaitKind::UnscaledTime, seconds); }
inline Wait nextFrame() { return Wait(WaitKind::NextFrame, 0); }
// Ends after the next physics step; none come while the time scale is 0.
inline Wait nextPhysicsStep() { return Wait(WaitKind::PhysicsStep, 0); }

// Names one started routine; stale once it has ended.
struct RoutineId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool isRunning(RoutineId id) const;

  // Resumes routines whose next-frame, game-time or unscaled wait is over.
  void resumeFrame();
  // Resumes routines waiting for the physics step that has just run.
  void resumePhysicsStep();

  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  friend class Wait;
  friend class Routine;
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    WaitKind kind = WaitKind::Running;
    bool cancelled = false;
    double until = 0;
    int64_t mark = 0;
    uint32_t parent = 0;  // slot + 1 of a routine awaiting this one, 0 for none
    uint32_t parentGeneration = 0;
  };

  uint32_t adopt(Component& owner, Routine::Handle h, uint32_t parent);
  void suspend(uint32_t slot, WaitKind kind, double seconds);
  // Resumes a routine; returns false when it has ended (and is freed).
  bool resume(uint32_t slot);
  void release(uint32_t slot);
  // The routine that awaits this one's end, if it still waits for it.
  Slot* waitingParent(const Slot& child);
  bool isDue(const Slot& s, bool physicsStep) const;

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace vq
