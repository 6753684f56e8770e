#include "core/Routine.h"

#include <array>
#include <new>
#include <stdexcept>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Time.h"

namespace vq {

namespace {
// Free lists of coroutine frames in 64-byte size classes; frames are kept for reuse.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;

  void* allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    if (Node* n = free_[c]) {
      free_[c] = n->next;
      return n;
    }
    return ::operator new((c + 1) * kGranule);
  }
  void deallocate(void* p, std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator delete(p);
    Node* n = static_cast<Node*>(p);
    n->next = free_[c];
    free_[c] = n;
  }
  ~FramePool() {
    for (Node* head : free_) {
      while (head) {
        Node* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct Node {
    Node* next;
  };
  static std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
  std::array<Node*, kClasses> free_{};
};

FramePool& framePool() {
  thread_local FramePool pool;
  return pool;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) { return framePool().allocate(size); }
void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
  framePool().deallocate(p, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = other.h_;
    other.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  RoutinePromise& p = parent.promise();
  Scheduler& s = *p.scheduler;
  const uint32_t parentSlot = p.slot;
  s.slots_[parentSlot].kind = WaitKind::Child;
  const uint32_t child = s.adopt(*s.slots_[parentSlot].owner, release(), parentSlot + 1);
  if (s.resume(child)) return true;
  // The child ended without waiting: the parent goes on at once.
  s.slots_[parentSlot].kind = WaitKind::Running;
  return false;
}

void Wait::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().scheduler->suspend(h.promise().slot, kind_, seconds_);
}

Scheduler::~Scheduler() {
  for (Slot& s : slots_)
    if (s.handle) s.handle.destroy();
}

uint32_t Scheduler::adopt(Component& owner, Routine::Handle h, uint32_t parent) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = &owner;
  s.kind = WaitKind::Running;
  s.cancelled = false;
  s.parent = parent;
  s.parentGeneration = parent != 0 ? slots_[parent - 1].generation : 0;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  owner.liveRoutines_++;
  return slot;
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint32_t slot = adopt(owner, h, 0);
  const RoutineId id{slot, slots_[slot].generation};
  resume(slot);
  return id;
}

void Scheduler::suspend(uint32_t slot, WaitKind kind, double seconds) {
  Slot& s = slots_[slot];
  s.kind = kind;
  s.mark = kind == WaitKind::PhysicsStep ? time_.physicsStepCount() : time_.frameCount();
  if (kind == WaitKind::GameTime) s.until = time_.gameTime() + seconds;
  if (kind == WaitKind::UnscaledTime) s.until = time_.unscaledTime() + seconds;
}

bool Scheduler::resume(uint32_t slot) {
  Routine::Handle h = slots_[slot].handle;
  slots_[slot].kind = WaitKind::Running;
  h.resume();
  // The slots may have moved while the routine ran (it may have started others).
  Slot& s = slots_[slot];
  if (h.done() || s.cancelled) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        log("Routine stopped by an exception: ", e.what());
      } catch (...) {
        log("Routine stopped by an exception");
      }
    }
    Slot* parent = waitingParent(s);
    release(slot);
    if (parent) resume(static_cast<uint32_t>(parent - slots_.data()));
    return false;
  }
  return true;
}

void Scheduler::release(uint32_t slot) {
  Slot& s = slots_[slot];
  s.handle.destroy();
  s.handle = {};
  s.owner->liveRoutines_--;
  s.owner = nullptr;
  s.generation++;
  free_.push_back(slot);
}

void Scheduler::stop(RoutineId id) {
  if (!isRunning(id)) return;
  Slot& s = slots_[id.slot];
  if (s.kind == WaitKind::Running) {
    // It is on the call stack: it ends when it next suspends.
    s.cancelled = true;
    return;
  }
  Slot* parent = waitingParent(s);
  release(id.slot);
  // A routine awaiting a stopped child goes on at the next frame.
  if (parent) suspend(static_cast<uint32_t>(parent - slots_.data()), WaitKind::NextFrame, 0);
}

Scheduler::Slot* Scheduler::waitingParent(const Slot& child) {
  if (child.parent == 0) return nullptr;
  Slot& p = slots_[child.parent - 1];
  if (!p.handle || p.generation != child.parentGeneration || p.kind != WaitKind::Child) return nullptr;
  return &p;
}

void Scheduler::stopAll(const Component& owner) {
  if (owner.liveRoutines_ == 0) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.handle || s.owner != &owner) continue;
    if (s.kind == WaitKind::Running) {
      s.cancelled = true;
    } else {
      release(i);
    }
  }
}

bool Scheduler::isRunning(RoutineId id) const {
  return id.slot < slots_.size() && slots_[id.slot].handle && slots_[id.slot].generation == id.generation &&
         !slots_[id.slot].cancelled;
}

bool Scheduler::isDue(const Slot& s, bool physicsStep) const {
  if (!s.handle || s.cancelled) return false;
  if (physicsStep) return s.kind == WaitKind::PhysicsStep && time_.physicsStepCount() > s.mark;
  switch (s.kind) {
    case WaitKind::NextFrame:
      return time_.frameCount() > s.mark;
    case WaitKind::GameTime:
      return time_.frameCount() > s.mark && time_.gameTime() >= s.until;
    case WaitKind::UnscaledTime:
      return time_.frameCount() > s.mark && time_.unscaledTime() >= s.until;
    default:
      return false;
  }
}

void Scheduler::resumeFrame() {
  // Routines started during this pass began in this frame and are not due yet.
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i)
    if (isDue(slots_[i], false)) resume(i);
}

void Scheduler::resumePhysicsStep() {
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i)
    if (isDue(slots_[i], true)) resume(i);
}

}  // namespace vq
