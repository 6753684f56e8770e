#pragma once
// A named node of the scene: transform, tag, layer, active flag, parent and children,
// and the components attached to it. Objects belong to their World, which creates,
// activates and destroys them; hold them across frames through ObjectRef.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace vq {

class World;
class SceneObject;

// Hears when a watched object moves in the world: its own transform or an ancestor's is
// set, or it gets another parent.
class TransformWatcher {
 public:
  virtual void transformChanged(SceneObject& object) = 0;

 protected:
  ~TransformWatcher() = default;
};

class SceneObject {
 public:
  // Objects are made by World::create, createTemplate and instantiate.
  explicit SceneObject(World& world) : world_(&world) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view tag) { tag_ = tag; }
  bool hasTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);
  // Part of a template: never active, copied by World::instantiate.
  bool isTemplate() const { return template_; }
  // False once destroyed (at the end of the frame that asked for it).
  bool isAlive() const { return alive_; }
  uint32_t generation() const { return generation_; }

  SceneObject* parent() const { return parent_; }
  // Keeps the world position and rotation unless told otherwise.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  std::span<SceneObject* const> children() const { return children_; }
  // A descendant by a path of child names ("model/head"), inactive ones included.
  SceneObject* findChild(std::string_view path) const;
  SceneObject* root();

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchTransform();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touchTransform();
  }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
  }
  // Taken from one clock that only rises, each time this object's own transform or its
  // parent is set: an object has not moved in the world since a moment t when neither it
  // nor any ancestor has a stamp above t. The physics system finds colliders moved on
  // their body so.
  uint64_t transformStamp() const { return transformStamp_; }
  // One watcher at a time (the physics system, for its scenery colliders); each watch is
  // ended by one unwatch. Objects without a watched descendant pay nothing for this.
  void watchTransform(TransformWatcher& watcher);
  void unwatchTransform();

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Moves along the object's own axes.
  void translate(Vec3 alongOwnAxes);
  // Turns the object's forward axis towards a world point.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);
  Mat4 localToWorld() const;

  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first T on this object or a descendant.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = get<T>()) return t;
    for (SceneObject* c : children_)
      if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Survives loading another scene.
  void keepAcrossLoads() { keptAcrossLoads_ = true; }
  bool keptAcrossLoads() const { return keptAcrossLoads_; }
  World& world() const { return *world_; }

 private:
  friend class World;
  friend class ObjectRef;
  void attach(std::unique_ptr<Component> component);
  void touchTransform() {
    transformStamp_ = ++transformClock_;
    if (watchedBelow_) tellWatchers();
  }
  void tellWatchers();
  // Adds to (or takes from) the watch counts of every ancestor.
  void countWatchesAbove(int delta);

  static inline uint64_t transformClock_ = 0;
  // While World::instantiate copies components, references follow an original of the
  // copied tree to its copy (copy_, set on the originals for that time).
  static inline thread_local int copying_ = 0;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool alive_ = false;
  bool destroyRequested_ = false;
  bool template_ = false;
  bool keptAcrossLoads_ = false;
  uint32_t generation_ = 0;
  uint64_t transformStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  int watches_ = 0;       // on this object
  int watchedBelow_ = 0;  // on this object and its descendants
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // The template this object was made from, for reuse after destruction.
  const SceneObject* madeFrom_ = nullptr;
  uint32_t madeFromGeneration_ = 0;
  mutable SceneObject* copy_ = nullptr;
};

// A reference that knows when its object has been destroyed. Inside a copy made by
// World::instantiate, a reference to an object of the copied tree points at that
// object's copy; a reference to anything outside the tree stays as it was.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* object) : object_(object), generation_(object ? object->generation() : 0) {}
  ObjectRef(const ObjectRef& other) : object_(other.object_), generation_(other.generation_) { followCopy(); }
  ObjectRef& operator=(const ObjectRef& other) {
    object_ = other.object_;
    generation_ = other.generation_;
    followCopy();
    return *this;
  }
  SceneObject* get() const {
    return object_ && object_->isAlive() && object_->generation() == generation_ ? object_ : nullptr;
  }
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  void followCopy() {
    if (SceneObject::copying_ == 0 || !object_ || object_->generation() != generation_) return;
    if (SceneObject* copy = object_->copy_) {
      object_ = copy;
      generation_ = copy->generation();
    }
  }

  SceneObject* object_ = nullptr;
  uint32_t generation_ = 0;
};

// The same for a component: its object and its place among that object's components,
// so that a copied reference finds the copy's component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) : object_(component ? &component->object() : nullptr) {
    if (!component) return;
    const auto all = component->object().components();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == component) index_ = static_cast<uint32_t>(i);
  }
  T* get() const {
    SceneObject* o = object_.get();
    return o ? static_cast<T*>(o->components()[index_].get()) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return object_.get() != nullptr; }

 private:
  ObjectRef object_;
  uint32_t index_ = 0;
};

}  // namespace vq
