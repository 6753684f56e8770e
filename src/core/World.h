#pragma once
// The world: every scene object, the clocks, the random source, the routine scheduler and
// the frame loop. One frame, in order:
//   1. input (set by the caller before frame()), then the HTTP client's pump
//   2. onStart of components that have not started
//   3. the physics steps that are due, each: onPhysicsStep, the step (contacts and
//      triggers are delivered by the physics system), routines waiting for a step
//   4. onFrame
//   5. routines waiting for the next frame, game time or real time
//   6. the animation pass (animators, then systems)
//   7. onLateFrame
//   8. rendering
//   9. end of frame: destruction, then loading of a requested scene
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Input.h"
#include "core/Random.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeSlot.h"

namespace vq {

class AdMediation;
class AudioOutput;
class Clock;
class DailyRewards;
class FrameProfiler;
class FrameSystem;
class Http;
class Notifications;
class PhysicsSettings;
class PreferenceStore;
class Trace;
class UrlOpener;

// Platform services the components reach through the world; null when absent.
struct Services {
  PreferenceStore* prefs = nullptr;
  Trace* trace = nullptr;
  AudioOutput* audio = nullptr;
  PhysicsSettings* physics = nullptr;
  // The calendar's clock and the daily rewards that read it.
  Clock* clock = nullptr;
  DailyRewards* dailyRewards = nullptr;
  // The advertisement networks, reached through their mediation layer.
  AdMediation* ads = nullptr;
  // The HTTP client; the frame pumps it before the routines resume.
  Http* http = nullptr;
  // Opens links in the browser and the store's page.
  UrlOpener* urls = nullptr;
  // The local notifications: reminders sent now to show hours later.
  Notifications* notifications = nullptr;
};

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  Services& services() { return services_; }
  Trace* trace() const { return services_.trace; }

  // The world's value of type T: made on first use, kept across scene loads, gone with
  // the world. The game's shared state lives here, so a fresh world is a fresh game.
  template <class T>
  T& context() {
    const size_t slot = typeSlot<T>();
    if (slot >= contexts_.size()) contexts_.resize(slot + 1);
    std::shared_ptr<void>& value = contexts_[slot];
    if (!value) value = std::make_shared<T>();
    return *static_cast<T*>(value.get());
  }
  // The live component of a class that derives from LiveInstance<T>, or null: the last one
  // added to the scene that is not destroyed yet.
  template <class T>
  T* instance() const {
    const size_t slot = typeSlot<T>();
    return slot < instances_.size() ? static_cast<T*>(instances_[slot]) : nullptr;
  }

  // A new active object at the top of the scene, or under parent.
  SceneObject& create(std::string_view name, SceneObject* parent = nullptr);
  // A template: inactive, outside the scene (find and the scene dump skip it), copied by
  // instantiate. Children added to it are part of the template.
  SceneObject& createTemplate(std::string_view name);
  // A copy of a template (or of any object) with all its children and components.
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // Destroys the object and its children at the end of this frame.
  void destroy(SceneObject& object);

  // The first active object of that name, or with that tag, in creation order.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  // Every object of the scene in creation order, inactive ones included, templates not.
  template <class F>
  void forEachObject(F&& f) const {
    for (SceneObject* o : objects_)
      if (o->alive_ && !o->template_) f(*o);
  }

  void addScene(std::string name, SceneBuilder builder);
  // Loads the scene at the end of this frame: objects not kept across loads are destroyed.
  void loadScene(std::string_view name);
  // Loads it now; for start-up, outside a frame.
  void loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  void addSystem(FrameSystem& system) { systems_.push_back(&system); }
  void removeSystem(FrameSystem& system);

  // Runs one frame of unscaledDt real seconds.
  void frame(float unscaledDt);
  // The platform's background (true) and foreground (false) notice.
  void notifyAppPause(bool paused);

  size_t objectCount() const { return objects_.size(); }

  // With --profile, the frame's stages are timed here; null otherwise.
  void setProfiler(FrameProfiler* profiler) { profiler_ = profiler; }
  FrameProfiler* profiler() const { return profiler_; }

 private:
  friend class SceneObject;
  friend class Component;

  void setActive(SceneObject& object, bool on);
  // After a change of parent: wakes or puts to sleep what it changed.
  void activityChanged(SceneObject& object, bool wasActive);
  void componentEnabledChanged(Component& c);

  SceneObject& newObject(std::string_view name, SceneObject* parent);
  void compactObjects();
  void markAlive(SceneObject& object);
  // A copy in two passes: the objects first, each original pointing at its copy, then
  // the components, whose references follow those pairs.
  SceneObject& copyObjects(const SceneObject& original, SceneObject* parent);
  void copyComponents(const SceneObject& original);
  void pairTree(const SceneObject& original, SceneObject& copy);
  void unpairTree(const SceneObject& original);
  SceneObject* reuse(const SceneObject& original);
  void assignTree(SceneObject& copy, const SceneObject& original);
  static bool sameShape(const SceneObject& a, const SceneObject& b);

  // Activation: calls onCreate and onEnable, or onDisable, across a subtree.
  void wake(SceneObject& object);
  void sleep(SceneObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void attachComponent(SceneObject& object, Component& c);
  void registerInstance(Component& c);
  void unregisterInstance(Component& c);
  void listAdd(Component& c);
  void listRemove(Component& c);
  void compactLists();

  void runStarts();
  void runPhysics();
  template <class F>
  void forEachListed(int list, F&& call);
  void endOfFrame();
  void destroyNow(SceneObject& object);
  void callDestroy(SceneObject& object);
  void retire(SceneObject& object, bool keepForReuse);
  void unloadScene();
  void buildScene(std::string_view name);

  // First, so that they outlive every component.
  std::vector<std::shared_ptr<void>> contexts_;
  std::vector<Component*> instances_;

  Time time_;
  Random random_;
  Scheduler scheduler_{time_};
  Input input_;
  Services services_;

  std::deque<SceneObject> slots_;
  std::vector<SceneObject*> freeSlots_;
  std::vector<SceneObject*> objects_;
  std::map<const SceneObject*, std::vector<SceneObject*>> parked_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> pendingStarts_;
  static constexpr size_t kListReserve = 4096;
  std::vector<Component*> lists_[kCallbackLists];
  bool listsDirty_ = false;
  bool objectsDirty_ = false;
  // While a scene or a copy is being built, onCreate waits until it is complete.
  int building_ = 0;
  std::vector<SceneObject*> builtRoots_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string sceneToLoad_;
  std::vector<FrameSystem*> systems_;
  FrameProfiler* profiler_ = nullptr;
};

}  // namespace vq
