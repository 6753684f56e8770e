/*
 * Derives world poses from local ones by walking up the parents, and keeps parent links and watch
 * counts in step. Pose setters and setParent end up in touchTransform, which takes a new stamp
 * and, if watchedBelow_ is non-zero, starts tellWatchers down the tree. watchedBelow_ must equal
 * an object's own watches plus those of its descendants, so watching, unwatching and reparenting
 * each correct the ancestors.
 */
#include "core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/World.h"

namespace vq {

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->template_ || !o->alive_) return false;
  return true;
}

void SceneObject::setActive(bool on) {
  world_->setActive(*this, on);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  if (parent_) std::erase(parent_->children_, this);
  // The old ancestors give up this subtree's watches while parent_ still leads to them. With 3
  // watches in the subtree, each old ancestor drops by 3 and, after the switch, each new one rises
  // by 3.
  countWatchesAbove(-watchedBelow_);
  parent_ = parent;
  countWatchesAbove(watchedBelow_);
  if (parent_) parent_->children_.push_back(this);
  touchTransform();
  if (keepWorldPose) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  // Passes the state read before the move, since activeInHierarchy() now answers for the new
  // parent.
  world_->activityChanged(*this, wasActive);
}

// Takes the first living match at each level and never backtracks to a later sibling of the same
// name. An empty path gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* c : at->children_)
      if (c->alive_ && c->name_ == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Mat4 SceneObject::localToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 SceneObject::position() const {
  return parent_ ? Vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void SceneObject::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)) : p);
}

Quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::translate(Vec3 alongOwnAxes) {
  setPosition(position() + rotation() * alongOwnAxes);
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 direction = target - position();
  // Within a millionth of a unit there is no direction to normalise, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void SceneObject::watchTransform(TransformWatcher& watcher) {
  watcher_ = &watcher;
  watches_++;
  watchedBelow_++;
  countWatchesAbove(1);
}

void SceneObject::unwatchTransform() {
  if (watches_ == 0) return;
  // The watcher is kept until the last of its watches ends.
  if (--watches_ == 0) watcher_ = nullptr;
  watchedBelow_--;
  countWatchesAbove(-1);
}

void SceneObject::tellWatchers() {
  if (watcher_) watcher_->transformChanged(*this);
  for (SceneObject* c : children_)
    if (c->watchedBelow_) c->tellWatchers();
}

void SceneObject::countWatchesAbove(int delta) {
  for (SceneObject* o = parent_; o; o = o->parent_) o->watchedBelow_ += delta;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The component must know its object before the world is told of it.
  c.object_ = this;
  components_.push_back(std::move(component));
  world_->attachComponent(*this, c);
}

}  // namespace vq
