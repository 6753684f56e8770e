#pragma once
// An animation state machine: named boolean parameters, named states with transitions
// on those parameters, events that call a component operation once a state has played
// for a set time, keyframed paths that move an object while a state plays, a root-motion
// flag and a hand inverse-kinematics hook. How a figure's state looks is the renderer's
// business; this is the state the game drives and reads.
#include <initializer_list>
#include <span>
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
  struct Condition {
    std::string_view parameter;
    bool value;
  };
  // Moves from `from` (or from any state when from is empty) to `to` whenever every
  // condition holds. Checked every animation pass in the order added: the first that
  // holds and leads elsewhere is taken. States and parameters must be added first.
  void addTransition(std::string_view from, std::string_view to, std::span<const Condition> conditions);
  void addTransition(std::string_view from, std::string_view to, std::initializer_list<Condition> conditions) {
    addTransition(from, to, std::span<const Condition>(conditions.begin(), conditions.size()));
  }
  void addTransition(std::string_view from, std::string_view to, std::string_view parameter, bool value) {
    addTransition(from, to, {{parameter, value}});
  }
  // Calls target's operation once per entry into state, when it has played `atSeconds`.
  void addEvent(std::string_view state, float atSeconds, Component& target, std::string_view operation);

  // A local pose of the moved object at a time into the state.
  struct Keyframe {
    float at;  // seconds into the state
    Vec3 position;
    Vec3 eulerAngles;  // degrees
  };
  // While `state` plays, the object at `path` under the animator's own object (the
  // object itself when empty) takes the pose of the keys at the state's time: a smooth
  // curve through the positions, rotations eased between neighbouring keys, the first key
  // before it and the last one after it. Keys are in time order.
  void addPath(std::string_view state, std::string_view path, std::initializer_list<Keyframe> keys);

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  // Jumps to a state now; its time starts from 0.
  void play(std::string_view state);
  // The current state's name; empty while the machine has no states.
  const std::string& state() const;
  float stateTime() const { return stateTime_; }

  // Only meaningful inside onAnimatorIk of a component on the same object.
  void setHandTarget(Hand hand, HandTarget target) { hands_[static_cast<int>(hand)] = target; }
  HandTarget handTarget(Hand hand) const { return hands_[static_cast<int>(hand)]; }

  void onEnable() override;
  void onAnimationPass() override;

 private:
  struct Transition {
    int from;  // -1: any state
    int to;
    int firstCondition, conditionCount;  // in conditions_
  };
  struct ResolvedCondition {
    int parameter;
    bool value;
  };
  struct Event {
    std::string state;
    float at;
    Ref<Component> target;
    std::string operation;
  };
  struct Path {
    int state;
    ObjectRef moved;
    std::vector<Keyframe> keys;
  };
  Parameter* find(std::string_view name);
  const Parameter* find(std::string_view name) const;
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  bool holds(const Transition& t) const;
  void enter(int state);
  void applyPaths();

  std::vector<Parameter> parameters_;
  std::vector<std::string> states_;
  std::vector<Transition> transitions_;
  std::vector<ResolvedCondition> conditions_;
  std::vector<Event> events_;
  std::vector<Path> paths_;
  int state_ = -1;
  float stateTime_ = 0;
  float previousTime_ = -1;
  HandTarget hands_[2];
};

}  // namespace vq
