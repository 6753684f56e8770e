#include "core/Routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "core/Component.h"
#include "core/Fault.h"
#include "core/Outcome.h"
#include "core/Time.h"

namespace vq {

namespace {
// Free lists of coroutine frames in 64-byte size classes. Frames are made a slab at a time
// and kept for reuse, and the small classes get a slab at once: the game's routines have
// frames of 128 to 256 bytes and never more than 6 of one class live at once (15-minute
// runs of several seeds), so a run makes its frames when it starts and never again.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;
  static constexpr std::size_t kSlabFrames = 16;
  static constexpr std::size_t kReservedClasses = 8;  // frames up to 512 bytes

  FramePool() {
    for (std::size_t c = 0; c < kReservedClasses; ++c) addSlab(c);
  }
  void* allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    if (!free_[c]) addSlab(c);
    Node* n = free_[c];
    free_[c] = n->next;
    return n;
  }
  void deallocate(void* p, std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator delete(p);
    Node* n = static_cast<Node*>(p);
    n->next = free_[c];
    free_[c] = n;
  }
  ~FramePool() {
    while (slabs_) {
      Slab* next = slabs_->next;
      ::operator delete(slabs_);
      slabs_ = next;
    }
  }

 private:
  struct Node {
    Node* next;
  };
  // At the head of a slab, a granule long so that the frames after it keep the alignment
  // operator new gives.
  struct Slab {
    Slab* next;
  };
  static std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
  void addSlab(std::size_t c) {
    const std::size_t frame = (c + 1) * kGranule;
    auto* block = static_cast<std::byte*>(::operator new(kGranule + kSlabFrames * frame));
    slabs_ = new (block) Slab{slabs_};
    for (std::size_t i = 0; i < kSlabFrames; ++i) free_[c] = new (block + kGranule + i * frame) Node{free_[c]};
  }

  std::array<Node*, kClasses> free_{};
  Slab* slabs_ = nullptr;
};

FramePool& framePool() {
  thread_local FramePool pool;
  return pool;
}
}  // namespace

void* RoutinePromiseBase::operator new(std::size_t size) {
  return framePool().allocate(size);
}
void RoutinePromiseBase::operator delete(void* p, std::size_t size) noexcept {
  framePool().deallocate(p, size);
}

Scheduler::Scheduler(const Time& time) : time_(time), mailbox_(std::make_shared<detail::Mailbox>()) {
  // Room for the posts of a frame, so that draining them does not allocate.
  constexpr size_t kPostsPerFrame = 16;
  mailbox_->posted.reserve(kPostsPerFrame);
  posted_.reserve(kPostsPerFrame);
  // Room for the routines live at once in a run (9 at most in 15-minute runs), so that a
  // new high late in a long run does not allocate.
  constexpr size_t kRoutines = 64;
  slots_.reserve(kRoutines);
  free_.reserve(kRoutines);
}

Scheduler::~Scheduler() {
  for (Slot& s : slots_)
    if (s.handle) s.handle.destroy();
}

uint32_t Scheduler::adopt(Component& owner, std::coroutine_handle<> h, RoutinePromiseBase& promise, uint32_t parent) {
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
  s.promise = &promise;
  s.owner = &owner;
  s.kind = WaitKind::Running;
  s.cancelled = false;
  s.parent = parent;
  s.parentGeneration = parent != 0 ? slots_[parent - 1].generation : 0;
  s.child = 0;
  promise.scheduler = this;
  promise.slot = slot;
  owner.liveRoutines_++;
  return slot;
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint32_t slot = adopt(owner, h, h.promise(), 0);
  const RoutineId id = idOf(slot);
  resume(slot);
  return id;
}

void Scheduler::suspend(uint32_t slot, WaitKind kind, double amount) {
  Slot& s = slots_[slot];
  s.kind = kind;
  s.mark = kind == WaitKind::PhysicsStep ? time_.physicsStepCount() : time_.frameCount();
  if (kind == WaitKind::GameTime) s.until = time_.gameTime() + amount;
  if (kind == WaitKind::UnscaledTime) s.until = time_.unscaledTime() + amount;
  if (kind == WaitKind::GameFrames) s.until = std::max(amount, 1.0);
}

bool Scheduler::awaitChild(uint32_t parentSlot, std::coroutine_handle<> child, RoutinePromiseBase* promise,
                           bool returnsValue) {
  End end = End::Stopped;
  if (child) {
    // The parent stays Running through the child's first run: if the child stops it, it
    // ends at this suspension, and its frame (holding this await) is not freed under us.
    const uint32_t c = adopt(*slots_[parentSlot].owner, child, *promise, parentSlot + 1);
    slots_[parentSlot].child = c + 1;
    slots_[parentSlot].childGeneration = slots_[c].generation;
    end = resume(c);
  }
  Slot& p = slots_[parentSlot];
  if (end == End::Waiting) {
    if (!p.cancelled) p.kind = WaitKind::Child;
    return true;
  }
  p.child = 0;
  if (p.cancelled) return true;
  if (end == End::Returned) return false;
  if (returnsValue) {
    p.cancelled = true;
  } else {
    suspend(parentSlot, WaitKind::NextFrame, 0);
  }
  return true;
}

Scheduler::End Scheduler::resume(uint32_t slot) {
  std::coroutine_handle<> h = slots_[slot].handle;
  slots_[slot].kind = WaitKind::Running;
  h.resume();
  // The slots may have moved while the routine ran (it may have started others).
  const Slot& s = slots_[slot];
  if (!h.done() && !s.cancelled) return End::Waiting;
  const RoutinePromiseBase& p = *s.promise;
  if (p.error) reportFault(*s.owner, p.name, p.error);
  const bool returned = p.returned && !s.cancelled;
  finish(slot, returned);
  return returned ? End::Returned : End::Stopped;
}

void Scheduler::finish(uint32_t slot, bool returned) {
  const bool returnsValue = slots_[slot].promise->returnsValue;
  const uint32_t parent = waitingParent(slots_[slot]);
  release(slot);
  if (parent == 0) return;
  Slot& p = slots_[parent - 1];
  p.child = 0;
  if (returned) {
    resume(parent - 1);
  } else if (returnsValue) {
    // It cannot go on without the value.
    finish(parent - 1, false);
  } else {
    // A routine awaiting a stopped child goes on at the next frame.
    suspend(parent - 1, WaitKind::NextFrame, 0);
  }
}

void Scheduler::release(uint32_t slot) {
  if (Slot* child = linked(slots_[slot].child, slots_[slot].childGeneration)) {
    child->promise->out = nullptr;
    child->parent = 0;
    if (child->kind == WaitKind::Running) {
      // On the call stack (it stopped this parent): it ends when it next suspends.
      child->cancelled = true;
    } else {
      release(static_cast<uint32_t>(child - slots_.data()));
    }
  }
  Slot& s = slots_[slot];
  const std::coroutine_handle<> h = s.handle;
  s.owner->liveRoutines_--;
  s.handle = {};
  s.promise = nullptr;
  s.owner = nullptr;
  s.child = 0;
  s.generation++;
  free_.push_back(slot);
  // Last: the frame's destructors may start or stop routines.
  h.destroy();
}

void Scheduler::stop(RoutineId id) {
  if (!isRunning(id)) return;
  Slot& s = slots_[id.slot];
  if (s.kind == WaitKind::Running) {
    // It is on the call stack: it ends when it next suspends.
    s.cancelled = true;
    return;
  }
  finish(id.slot, false);
}

Scheduler::Slot* Scheduler::linked(uint32_t slotPlusOne, uint32_t generation) {
  if (slotPlusOne == 0) return nullptr;
  Slot& s = slots_[slotPlusOne - 1];
  return s.handle && s.generation == generation ? &s : nullptr;
}

uint32_t Scheduler::waitingParent(const Slot& child) {
  const Slot* p = linked(child.parent, child.parentGeneration);
  return p && p->kind == WaitKind::Child ? child.parent : 0;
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
    case WaitKind::GameFrames:
      return s.until <= 0;
    case WaitKind::GameTime:
      return time_.frameCount() > s.mark && time_.gameTime() >= s.until;
    case WaitKind::UnscaledTime:
      return time_.frameCount() > s.mark && time_.unscaledTime() >= s.until;
    default:
      return false;
  }
}

void Scheduler::resumePosted() {
  if (!mailbox_->any.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mailbox_->mutex);
    posted_.swap(mailbox_->posted);
    mailbox_->any.store(false, std::memory_order_relaxed);
  }
  // A stale id is a routine stopped while it waited: its result is dropped.
  for (RoutineId id : posted_)
    if (isRunning(id) && slots_[id.slot].kind == WaitKind::Outcome) resume(id.slot);
  posted_.clear();
}

void Scheduler::resumeFrame() {
  resumePosted();
  const bool gameTimeMoves = time_.dt() > 0;
  // Routines started during this pass began in this frame and are not due yet.
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i) {
    Slot& s = slots_[i];
    if (s.kind == WaitKind::GameFrames && gameTimeMoves && time_.frameCount() > s.mark) {
      s.mark = time_.frameCount();
      s.until -= 1;
    }
    if (isDue(s, false)) resume(i);
  }
}

void Scheduler::resumePhysicsStep() {
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i)
    if (isDue(slots_[i], true)) resume(i);
}

}  // namespace vq
