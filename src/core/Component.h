#pragma once
// Components: the behaviours attached to scene objects. The world calls their lifecycle
// in this order: onCreate when the object is first active, onEnable, onStart before the
// component's first frame, then onPhysicsStep, onFrame and onLateFrame every step or frame,
// onDisable, onDestroy. Contacts and the application's background notice arrive between.
//
// A game component derives from ComponentOf<Itself> and overrides the callbacks it needs,
// as public members; the world calls only the per-frame callbacks a class overrides.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/Math.h"
#include "core/Routine.h"
#include "core/TypeSlot.h"

namespace vq {

class Animator;
class Collider;
class SceneObject;
class World;

// A solid contact as one side sees it.
struct Contact {
  Collider* collider = nullptr;  // the other side's collider
  SceneObject* other = nullptr;  // the object that collider belongs to
  Vec3 point{};                  // a touching point, world space
  Vec3 normal{};                 // pointing from the other side towards this one
};

// A public parameterless operation that buttons and animation events call by name.
struct Operation {
  std::string_view name;
  void (*call)(Component&);
};

// The per-frame callbacks the world keeps a list of components for.
enum CallbackList : int { kFrameList, kPhysicsStepList, kLateFrameList, kAppPauseList, kAnimationList, kCallbackLists };

class Component {
 public:
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  World& world() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  // The animation pass, between the frame's routines and onLateFrame.
  virtual void onAnimationPass() {}
  // Called by an Animator on its own object in each animation pass: set hand targets here.
  virtual void onAnimatorIk(Animator&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactStay(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  // true when the application goes to the background, false when it comes back.
  virtual void onAppPause(bool) {}

  // Starts a routine on this component; it runs at once up to its first wait.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // The operations callable by name; a class lists them with operation<&Class::Name>("Name").
  virtual std::span<const Operation> operations() const { return {}; }
  // Calls the named operation; false when this component has none of that name.
  bool invoke(std::string_view name);

  virtual std::unique_ptr<Component> clone() const = 0;
  virtual void assignFrom(const Component& other) = 0;
  virtual uint32_t callbacks() const = 0;
  // The type slot of a LiveInstance class, -1 for the others.
  virtual int32_t instanceSlot() const = 0;

 protected:
  Component() = default;
  // Copies carry the enabled flag only: a copy belongs to no object yet.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component& other) {
    enabled_ = other.enabled_;
    return *this;
  }

 private:
  friend class World;
  friend class SceneObject;
  friend class Scheduler;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable called and onDisable not yet
  uint32_t liveRoutines_ = 0;
  int32_t listIndex_[kCallbackLists] = {-1, -1, -1, -1, -1};
};

// Names a component class whose live component the world keeps, from the moment it is
// added to the scene (before any onCreate runs) until it is destroyed:
//   class emty : public vq::ComponentOf<emty>, public vq::LiveInstance<emty> { ... };
//   emty* chaser = world().instance<emty>();
template <class D>
class LiveInstance {};

// Base: Component, or an intermediate class of shared behaviour (Collider).
template <class D, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    if constexpr (std::is_copy_constructible_v<D>) {
      return std::make_unique<D>(static_cast<const D&>(*this));
    } else {
      return nullptr;
    }
  }
  void assignFrom(const Component& other) override {
    if constexpr (std::is_copy_assignable_v<D>) static_cast<D&>(*this) = static_cast<const D&>(other);
  }
  uint32_t callbacks() const override { return kCallbacks(); }
  int32_t instanceSlot() const override {
    if constexpr (std::is_base_of_v<LiveInstance<D>, D>) {
      return static_cast<int32_t>(typeSlot<D>());
    } else {
      return -1;
    }
  }

 private:
  static constexpr uint32_t kCallbacks() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&D::onFrame), decltype(&Component::onFrame)>) mask |= 1u << kFrameList;
    if constexpr (!std::is_same_v<decltype(&D::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
      mask |= 1u << kPhysicsStepList;
    if constexpr (!std::is_same_v<decltype(&D::onLateFrame), decltype(&Component::onLateFrame)>)
      mask |= 1u << kLateFrameList;
    if constexpr (!std::is_same_v<decltype(&D::onAppPause), decltype(&Component::onAppPause)>)
      mask |= 1u << kAppPauseList;
    if constexpr (!std::is_same_v<decltype(&D::onAnimationPass), decltype(&Component::onAnimationPass)>)
      mask |= 1u << kAnimationList;
    return mask;
  }
};

namespace detail {
template <class T>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> {
  using Class = C;
  using Result = R;
};
}  // namespace detail

template <auto Member>
constexpr Operation operation(std::string_view name) {
  using Traits = detail::MemberClass<decltype(Member)>;
  using C = typename Traits::Class;
  return {name, [](Component& c) {
            C& self = static_cast<C&>(c);
            if constexpr (std::is_same_v<typename Traits::Result, Routine>) {
              c.startRoutine((self.*Member)());
            } else {
              (self.*Member)();
            }
          }};
}

}  // namespace vq
