#pragma once
// A result that arrives from outside the routines, such as an HTTP reply or an advert
// closing, awaited by one routine:
//
//   vq::Outcome<bool> closed;
//   adverts.show(closed);          // the advert calls closed.post(watchedToTheEnd)
//   const bool watched = co_await closed;
//
// The routine goes on in the first frame pass after the post, on the main thread, whatever
// thread posted. A result posted before the co_await is taken at once. Copies share one
// result (the poster keeps a copy); the first post wins. A routine stopped while it waits
// is simply gone: a later post is dropped, and posting after the world has gone is safe.
#include <atomic>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/Routine.h"

namespace vq {

namespace detail {
// Routines whose outcome was posted, shared by a scheduler and the outcomes awaited there.
struct Mailbox {
  std::mutex mutex;
  std::vector<RoutineId> posted;
  // Lets the frame pass skip the lock while nothing was posted.
  std::atomic<bool> any{false};

  void wake(RoutineId waiter) {
    std::lock_guard lock(mutex);
    posted.push_back(waiter);
    any.store(true, std::memory_order_release);
  }
};
}  // namespace detail

template <class T>
class Outcome {
 public:
  Outcome() : state_(std::make_shared<State>()) {}

  // Safe from any thread.
  void post(T value) const {
    std::lock_guard lock(state_->mutex);
    if (state_->value) return;
    state_->value.emplace(std::move(value));
    if (state_->mailbox) state_->mailbox->wake(state_->waiter);
  }

  bool await_ready() const {
    std::lock_guard lock(state_->mutex);
    return state_->value.has_value();
  }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) const {
    RoutinePromiseBase& p = h.promise();
    std::lock_guard lock(state_->mutex);
    // Posted between await_ready and now.
    if (state_->value) return false;
    state_->mailbox = p.scheduler->mailbox_;
    state_->waiter = p.scheduler->idOf(p.slot);
    p.scheduler->suspend(p.slot, WaitKind::Outcome, 0);
    return true;
  }
  T await_resume() const {
    std::lock_guard lock(state_->mutex);
    return std::move(*state_->value);
  }

 private:
  struct State {
    std::mutex mutex;
    std::optional<T> value;
    std::shared_ptr<detail::Mailbox> mailbox;  // of the scheduler the waiter runs on
    RoutineId waiter;
  };
  std::shared_ptr<State> state_;
};

}  // namespace vq
