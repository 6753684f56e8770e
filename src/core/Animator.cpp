#include "core/Animator.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace vq {

void Animator::addBool(std::string_view name, bool initial) {
  if (Parameter* p = find(name)) {
    p->value = initial;
    return;
  }
  parameters_.push_back({std::string(name), initial});
}

void Animator::addState(std::string_view name) {
  if (hasState(name)) return;
  states_.emplace_back(name);
  if (state_.empty()) state_ = name;
}

void Animator::addTransition(std::string_view from, std::string_view to, std::string_view parameter, bool value) {
  transitions_.push_back({std::string(from), std::string(to), std::string(parameter), value});
}

void Animator::addEvent(std::string_view state, float atSeconds, Component& target, std::string_view operation) {
  events_.push_back({std::string(state), atSeconds, Ref<Component>(&target), std::string(operation)});
}

Animator::Parameter* Animator::find(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  return const_cast<Animator*>(this)->find(name);
}

bool Animator::hasState(std::string_view name) const {
  for (const std::string& s : states_)
    if (s == name) return true;
  return false;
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
  return p && p->value;
}

void Animator::play(std::string_view state) {
  if (!hasState(state)) {
    log("Animator of \"", object().name(), "\" has no state \"", state, "\"");
    return;
  }
  enter(state);
}

void Animator::enter(std::string_view state) {
  state_ = state;
  stateTime_ = 0;
  previousTime_ = -1;
}

void Animator::onEnable() {
  if (!states_.empty()) enter(states_.front());
}

void Animator::onAnimationPass() {
  for (const Transition& t : transitions_) {
    if ((t.from.empty() || t.from == state_) && t.to != state_ && getBool(t.parameter) == t.value) {
      enter(t.to);
      break;
    }
  }
  previousTime_ = stateTime_;
  stateTime_ += world().time().dt();
  for (const Event& e : events_) {
    if (e.state != state_ || !(previousTime_ < e.at && e.at <= stateTime_)) continue;
    if (Component* target = e.target.get(); target && !target->invoke(e.operation))
      log("Animation event calls \"", e.operation, "\", which does not exist");
  }
  for (const auto& c : object().components()) c->onAnimatorIk(*this);
}

}  // namespace vq
