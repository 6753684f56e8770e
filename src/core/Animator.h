#pragma once
// An animation state machine: named boolean parameters, named states with transitions
// on those parameters, events that call a component operation once a state has played
// for a set time, a root-motion flag and a hand inverse-kinematics hook. How a state
// looks is the renderer's business; this is the state the game drives and reads.
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {

class Animator : public ComponentOf<Animator> {
 public:
  enum class Hand { Left, Right };
  struct HandTarget {
    float positionWeight = 0;  // 0: the animation's own pose, 1: exactly at the target
    Vec3 position{0.0f};
  };
  struct Parameter {
    std::string name;
    bool value = false;
  };

  bool applyRootMotion = false;

  // Scene set-up.
  void addBool(std::string_view name, bool initial = false);
  // The first state added is the one the machine starts in.
  void addState(std::string_view name);
  // Moves from `from` (or from any state when from is empty) to `to` whenever the
  // parameter has the value; checked every animation pass.
  void addTransition(std::string_view from, std::string_view to, std::string_view parameter, bool value);
  // Calls target's operation once per entry into state, when it has played `atSeconds`.
  void addEvent(std::string_view state, float atSeconds, Component& target, std::string_view operation);

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  // Jumps to a state now; its time starts from 0.
  void play(std::string_view state);
  const std::string& state() const { return state_; }
  float stateTime() const { return stateTime_; }

  // Only meaningful inside onAnimatorIk of a component on the same object.
  void setHandTarget(Hand hand, HandTarget target) { hands_[static_cast<int>(hand)] = target; }
  HandTarget handTarget(Hand hand) const { return hands_[static_cast<int>(hand)]; }

  void onEnable() override;
  void onAnimationPass() override;

 private:
  struct Transition {
    std::string from, to, parameter;
    bool value;
  };
  struct Event {
    std::string state;
    float at;
    Ref<Component> target;
    std::string operation;
  };
  Parameter* find(std::string_view name);
  const Parameter* find(std::string_view name) const;
  bool hasState(std::string_view name) const;
  void enter(std::string_view state);

  std::vector<Parameter> parameters_;
  std::vector<std::string> states_;
  std::vector<Transition> transitions_;
  std::vector<Event> events_;
  std::string state_;
  float stateTime_ = 0;
  float previousTime_ = -1;
  HandTarget hands_[2];
};

}  // namespace vq
