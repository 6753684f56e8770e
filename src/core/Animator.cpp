/*
 * Steps a state machine on named booleans once per animation pass. The add calls turn names into
 * indices into states_ and parameters_, which only grow, so a stored index keeps its meaning;
 * events keep the state's name instead. A pass takes at most one transition, moves the state's
 * time on, poses the objects of the state's paths, fires the events just reached and last calls
 * the components' IK hook. States and parameters must be added before the transitions and paths
 * that name them, or the add call logs and stores nothing.
 */
#include "core/Animator.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace vq {

void Animator::addBool(std::string_view name, bool initial) {
  if (Parameter* p = find(name)) {
    // A repeated name resets the value but keeps its index, which conditions may already refer to.
    p->value = initial;
    return;
  }
  parameters_.push_back({std::string(name), initial});
}

void Animator::addState(std::string_view name) {
  if (stateIndex(name) >= 0) return;
  states_.emplace_back(name);
  if (state_ < 0) state_ = 0;
}

void Animator::addTransition(std::string_view from, std::string_view to, std::span<const Condition> conditions) {
  const int fromIndex = from.empty() ? -1 : stateIndex(from);
  const int toIndex = stateIndex(to);
  // An index of -1 means any state in a Transition, so an unknown name must be caught here and not
  // stored as one.
  if ((!from.empty() && fromIndex < 0) || toIndex < 0) {
    log("Animator transition from \"", from, "\" to \"", to, "\" names a state that does not exist");
    return;
  }
  const int first = static_cast<int>(conditions_.size());
  for (const Condition& c : conditions) {
    const int parameter = parameterIndex(c.parameter);
    if (parameter < 0) {
      log("Animator transition to \"", to, "\" names a parameter that does not exist: \"", c.parameter, "\"");
      // Takes back the conditions already pushed for this transition, since each transition owns
      // one unbroken run of conditions_.
      conditions_.resize(first);
      return;
    }
    conditions_.push_back({parameter, c.value});
  }
  transitions_.push_back({fromIndex, toIndex, first, static_cast<int>(conditions_.size()) - first});
}

void Animator::addEvent(std::string_view state, float atSeconds, Component& target, std::string_view operation) {
  events_.push_back({std::string(state), atSeconds, Ref<Component>(&target), std::string(operation)});
}

void Animator::addPath(std::string_view state, std::string_view path, std::initializer_list<Keyframe> keys) {
  const int index = stateIndex(state);
  SceneObject* moved = path.empty() ? &object() : object().findChild(path);
  if (index < 0 || !moved || keys.size() == 0) {
    log("Animator path of \"", path, "\" in state \"", state, "\" names nothing to move");
    return;
  }
  paths_.push_back({index, ObjectRef(moved), std::vector<Keyframe>(keys)});
}

namespace {

// The slope is zero at both ends: 0.25 gives about 0.156, 0.5 gives 0.5.
float smoothstep(float t) {
  return t * t * (3 - 2 * t);
}

// Catmull-Rom through b and c, with a and d the keys around them.
Vec3 curve(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f *
         ((2.0f * b) + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (3.0f * b - a - 3.0f * c + d) * t3);
}

}  // namespace

void Animator::applyPaths() {
  for (const Path& path : paths_) {
    SceneObject* moved = path.moved.get();
    if (path.state != state_ || !moved) continue;
    const std::vector<Keyframe>& keys = path.keys;
    // Ends as the index of the first key later than the state's time: keys at 0, 1 and 2 with time
    // 1.5 give 2, so the pose lies between keys[1] and keys[2].
    size_t next = 0;
    while (next < keys.size() && keys[next].at <= stateTime_) ++next;
    if (next == 0 || next == keys.size()) {
      const Keyframe& held = keys[next == 0 ? 0 : keys.size() - 1];
      moved->setLocalPosition(held.position);
      moved->setLocalEulerAngles(held.eulerAngles);
      continue;
    }
    const Keyframe& from = keys[next - 1];
    const Keyframe& to = keys[next];
    // At either end of the path the end key itself takes the place of the missing neighbour.
    const Keyframe& before = keys[next >= 2 ? next - 2 : next - 1];
    const Keyframe& after = keys[next + 1 < keys.size() ? next + 1 : next];
    const float span = to.at - from.at;
    const float t = span > 0 ? (stateTime_ - from.at) / span : 1.0f;
    moved->setLocalPosition(curve(before.position, from.position, to.position, after.position, t));
    // Slerp takes the shorter way round, so keys 270 degrees apart turn 90 the other way; a longer
    // turn needs keys in between.
    moved->setLocalRotation(glm::slerp(quatFromEuler(from.eulerAngles), quatFromEuler(to.eulerAngles), smoothstep(t)));
  }
}

Animator::Parameter* Animator::find(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  return const_cast<Animator*>(this)->find(name);
}

int Animator::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i] == name) return static_cast<int>(i);
  return -1;
}

int Animator::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::state() const {
  static const std::string none;
  return state_ >= 0 ? states_[state_] : none;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = find(name)) {
    p->value = value;
  } else {
    log("Animator of \"", object().name(), "\" has no parameter \"", name, "\"");
  }
}

bool Animator::getBool(std::string_view name) const {
  const Parameter* p = find(name);
  // An unknown name reads as false and, unlike in setBool, logs nothing.
  return p && p->value;
}

void Animator::play(std::string_view state) {
  const int index = stateIndex(state);
  if (index < 0) {
    log("Animator of \"", object().name(), "\" has no state \"", state, "\"");
    return;
  }
  // Playing the current state restarts it, which a transition never does.
  enter(index);
}

void Animator::enter(int state) {
  state_ = state;
  stateTime_ = 0;
  previousTime_ = -1;
}

bool Animator::holds(const Transition& t) const {
  for (int i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i)
    if (parameters_[conditions_[i].parameter].value != conditions_[i].value) return false;
  return true;
}

void Animator::onEnable() {
  // Enabling goes back to the first state, but the parameters keep their values.
  if (!states_.empty()) enter(0);
}

void Animator::onAnimationPass() {
  for (const Transition& t : transitions_) {
    // Skipping t.to == state_ keeps an any-state transition from entering its target again at each
    // pass, which would hold its time near 0.
    if ((t.from < 0 || t.from == state_) && t.to != state_ && holds(t)) {
      enter(t.to);
      break;
    }
  }
  previousTime_ = stateTime_;
  stateTime_ += world().time().dt();
  applyPaths();
  for (const Event& e : events_) {
    // Open below and closed above, so two neighbouring passes do not both fire: a step from 0.25
    // to 0.5 fires an event at 0.5, the next step does not.
    if (state_ < 0 || e.state != states_[state_] || !(previousTime_ < e.at && e.at <= stateTime_)) continue;
    if (Component* target = e.target.get(); target && !target->invoke(e.operation))
      log("Animation event calls \"", e.operation, "\", which does not exist");
  }
  for (const auto& c : object().components()) c->onAnimatorIk(*this);
}

}  // namespace vq
