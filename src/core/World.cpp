/*
 * Keeps the scene objects, calls their components' callbacks and runs the frame loop. Objects live
 * in slots that are recycled through a free list, or parked whole as copies of a template for the
 * next instantiate. A component is created and enabled by wake, started by runStarts, and only
 * then put in the callback lists that frame, runPhysics and notifyAppPause walk. Removal leaves
 * null holes in those lists and dead entries in objects_, squeezed out later, so that a walk in
 * progress keeps its indices. While building_ is above zero no callback of activation runs; the
 * finished tree is woken afterwards.
 */
#include "core/World.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/Fault.h"
#include "core/FrameProfiler.h"
#include "core/FrameSystem.h"
#include "core/Http.h"
#include "core/Log.h"

namespace vq {

namespace {
// A callback that throws is reported and the game goes on, as after any other fault of
// one component.
template <class F>
void guarded(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    reportFault(c, what, std::current_exception());
  }
}
}  // namespace

World::World(uint64_t seed) : random_(seed) {
  // Room for every component a scene wakes at once, so that the lists do not grow in
  // the middle of a run when, say, a power shows its equipment for the first time.
  for (auto& list : lists_) list.reserve(kListReserve);
}

// Only roots are passed on, since destroyNow takes the children along. It marks objects dead
// without erasing them from objects_, so it does not disturb this loop.
World::~World() {
  // Components see their object go, as in a scene unload; routines die with the scheduler.
  for (SceneObject* o : objects_)
    if (o->alive_ && !o->parent_) destroyNow(*o);
}

SceneObject& World::newObject(std::string_view name, SceneObject* parent) {
  // Must come before a slot is reused: a dead entry in objects_ may point at that very slot, and
  // setting alive_ again would list the object twice.
  if (objectsDirty_) compactObjects();
  SceneObject* o;
  if (!freeSlots_.empty()) {
    o = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // slots_ is a deque, so growing it at the end leaves the existing objects where they are, and
    // pointers to them stay valid.
    o = &slots_.emplace_back(*this);
  }
  o->name_ = name;
  o->alive_ = true;
  o->parent_ = parent;
  if (parent) {
    parent->children_.push_back(o);
    // Inherited, so that find and the instance table pass over the children of a template too.
    o->template_ = parent->template_;
  } else if (building_ > 0) {
    // Roots made during a build are noted here for buildScene to wake once the builder has
    // returned.
    builtRoots_.push_back(o);
  }
  objects_.push_back(o);
  return *o;
}

SceneObject& World::create(std::string_view name, SceneObject* parent) {
  return newObject(name, parent);
}

SceneObject& World::createTemplate(std::string_view name) {
  // Raising building_ makes newObject add the template to builtRoots_ in any case, so the pop_back
  // below has its entry to remove. The template is thus not among the roots buildScene wakes.
  building_++;
  SceneObject& t = newObject(name, nullptr);
  t.template_ = true;
  building_--;
  builtRoots_.pop_back();
  return t;
}

// Brings a parked tree back. Its entries in objects_ were dropped after it died and callDestroy
// unregistered its components, so both are entered anew; in creation order the copy now counts as
// new.
void World::markAlive(SceneObject& object) {
  object.alive_ = true;
  object.destroyRequested_ = false;
  objects_.push_back(&object);
  for (const auto& c : object.components_) registerInstance(*c);
  for (SceneObject* c : object.children_) markAlive(*c);
}

SceneObject& World::copyObjects(const SceneObject& original, SceneObject* parent) {
  SceneObject& copy = newObject(original.name_, parent);
  copy.template_ = false;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.localPosition_ = original.localPosition_;
  copy.localRotation_ = original.localRotation_;
  copy.localScale_ = original.localScale_;
  // Noted for copyComponents, which finds the copy of each object through this pointer.
  original.copy_ = &copy;
  for (const SceneObject* child : original.children_)
    if (child->alive_) copyObjects(*child, &copy);
  return copy;
}

void World::copyComponents(const SceneObject& original) {
  SceneObject& copy = *original.copy_;
  for (const auto& c : original.components_) {
    std::unique_ptr<Component> cloned = c->clone();
    if (!cloned) {
      log("Component ", typeName(*c), " of \"", original.name_, "\" cannot be copied");
      // The copy then has one component fewer than its original, so sameShape fails for it and
      // destroyNow frees it instead of parking it.
      continue;
    }
    copy.attach(std::move(cloned));
  }
  for (const SceneObject* child : original.children_)
    if (child->alive_) copyComponents(*child);
}

// Walks both trees by index, so they must have the same shape; destroyNow checked that before it
// parked the copy.
void World::pairTree(const SceneObject& original, SceneObject& copy) {
  original.copy_ = &copy;
  for (size_t i = 0; i < copy.children_.size(); ++i) pairTree(*original.children_[i], *copy.children_[i]);
}

void World::unpairTree(const SceneObject& original) {
  original.copy_ = nullptr;
  for (const SceneObject* child : original.children_) unpairTree(*child);
}

// Resets a parked copy to the state of its template by assigning to the components it already has,
// which spares allocating them again. Needs the same shape, as pairTree does.
void World::assignTree(SceneObject& copy, const SceneObject& original) {
  copy.name_ = original.name_;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.localPosition_ = original.localPosition_;
  copy.localRotation_ = original.localRotation_;
  copy.localScale_ = original.localScale_;
  for (size_t i = 0; i < copy.components_.size(); ++i) {
    Component& c = *copy.components_[i];
    c.assignFrom(*original.components_[i]);
    // With these flags cleared, wake calls onCreate again and runStarts calls onStart again, as
    // for a fresh copy.
    c.created_ = c.started_ = c.live_ = false;
    std::fill(std::begin(c.listIndex_), std::end(c.listIndex_), -1);
  }
  for (size_t i = 0; i < copy.children_.size(); ++i) assignTree(*copy.children_[i], *original.children_[i]);
}

bool World::sameShape(const SceneObject& a, const SceneObject& b) {
  if (a.components_.size() != b.components_.size() || a.children_.size() != b.children_.size()) return false;
  for (size_t i = 0; i < a.components_.size(); ++i) {
    const Component& ca = *a.components_[i];
    const Component& cb = *b.components_[i];
    // typeid of a reference gives the dynamic type, so the same classes must stand in the same
    // order.
    if (typeid(ca) != typeid(cb)) return false;
  }
  for (size_t i = 0; i < a.children_.size(); ++i)
    if (!sameShape(*a.children_[i], *b.children_[i])) return false;
  return true;
}

// Returns null when no copy is parked; instantiate then builds one from scratch.
SceneObject* World::reuse(const SceneObject& original) {
  auto it = parked_.find(&original);
  if (it == parked_.end() || it->second.empty()) return nullptr;
  SceneObject* copy = it->second.back();
  it->second.pop_back();
  // The copy's old entry may still be in objects_; it has to go before markAlive adds a new one.
  if (objectsDirty_) compactObjects();
  pairTree(original, *copy);
  SceneObject::copying_++;
  assignTree(*copy, original);
  SceneObject::copying_--;
  markAlive(*copy);
  return copy;
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  building_++;
  const size_t roots = builtRoots_.size();
  SceneObject* copy = original.template_ ? reuse(original) : nullptr;
  if (!copy) {
    copy = &copyObjects(original, nullptr);
    SceneObject::copying_++;
    copyComponents(original);
    SceneObject::copying_--;
  }
  unpairTree(original);
  // The copy was made without a parent, so newObject listed it as a root. Cutting back to the old
  // size takes it out; it is listed again below only if it stays a root of an outer build.
  builtRoots_.resize(roots);
  if (original.template_) {
    copy->madeFrom_ = &original;
    // A slot can be reused for another object; the generation tells whether madeFrom_ still means
    // the same template.
    copy->madeFromGeneration_ = original.generation_;
  }
  // Parent and place are set while building_ is still raised, so that activation waits and
  // onCreate finds the copy where it belongs.
  copy->setParent(parent, false);
  copy->setPosition(position);
  copy->setRotation(rotation);
  building_--;
  // Inside a scene builder building_ goes from 1 to 2 and back to 1, so the copy is not woken
  // here: a root goes to builtRoots_, and one with a parent is woken along with that parent.
  if (building_ == 0) {
    wake(*copy);
  } else if (!parent) {
    builtRoots_.push_back(copy);
  }
  return *copy;
}

void World::destroy(SceneObject& object) {
  // A second request in the same frame is ignored, so an object is queued once. Until endOfFrame
  // it stays alive and can still be found.
  if (!object.alive_ || object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(&object);
}

SceneObject* World::find(std::string_view name) const {
  for (SceneObject* o : objects_)
    if (o->alive_ && !o->template_ && o->name_ == name && o->activeInHierarchy()) return o;
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (SceneObject* o : objects_)
    if (o->alive_ && !o->template_ && o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

void World::setActive(SceneObject& object, bool on) {
  if (object.activeSelf_ == on) return;
  // Taken before the change, for activityChanged to compare. Under an inactive parent the object
  // is inactive before and after, and no callback runs.
  const bool wasActive = object.activeInHierarchy();
  object.activeSelf_ = on;
  activityChanged(object, wasActive);
}

void World::activityChanged(SceneObject& object, bool wasActive) {
  if (building_ > 0) return;
  const bool isActive = object.activeInHierarchy();
  if (isActive && !wasActive) wake(object);
  if (!isActive && wasActive) sleep(object);
}

// Each callback may deactivate the object, and sleep has then already run for it. Hence the check
// after each step: going on would enable components of an inactive object.
void World::wake(SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_) {
      // Set before the call, so that a wake from within onCreate does not call it a second time.
      c.created_ = true;
      guarded(c, "onCreate", [&] { c.onCreate(); });
      if (!object.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) enableComponent(c);
    if (!object.activeInHierarchy()) return;
  }
  for (size_t i = 0; i < object.children_.size(); ++i) wake(*object.children_[i]);
}

void World::sleep(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) disableComponent(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) sleep(*object.children_[i]);
}

void World::attachComponent(SceneObject& object, Component& c) {
  // Components of a template stay out of the instance table, so instance() does not return one.
  if (!object.template_) registerInstance(c);
  // Nothing is lost by returning: wake creates the component when the build ends or the object
  // becomes active.
  if (building_ > 0 || !object.activeInHierarchy()) return;
  c.created_ = true;
  guarded(c, "onCreate", [&] { c.onCreate(); });
  if (c.enabled_ && !c.live_ && object.activeInHierarchy()) enableComponent(c);
}

void World::registerInstance(Component& c) {
  const int32_t slot = c.instanceSlot();
  if (slot < 0) return;
  if (static_cast<size_t>(slot) >= instances_.size()) instances_.resize(slot + 1);
  // A later component takes the slot over from an earlier one.
  instances_[slot] = &c;
}

void World::unregisterInstance(Component& c) {
  const int32_t slot = c.instanceSlot();
  // Cleared only if the slot still holds this component, so that destroying an older one does not
  // hide its successor.
  if (slot >= 0 && static_cast<size_t>(slot) < instances_.size() && instances_[slot] == &c) instances_[slot] = nullptr;
}

void World::componentEnabledChanged(Component& c) {
  // A component not yet created is left to wake, which reads enabled_ itself.
  if (building_ > 0 || !c.created_ || !c.object_->activeInHierarchy()) return;
  if (c.enabled_ && !c.live_) enableComponent(c);
  if (!c.enabled_ && c.live_) disableComponent(c);
}

void World::enableComponent(Component& c) {
  c.live_ = true;
  guarded(c, "onEnable", [&] { c.onEnable(); });
  // onEnable may have switched the component off again; disableComponent has then cleared live_.
  if (!c.live_) return;
  // The first time, the component waits for onStart and runStarts lists it. When enabled again
  // later, it goes straight into the lists.
  if (c.started_) {
    listAdd(c);
  } else {
    pendingStarts_.push_back(&c);
  }
}

void World::disableComponent(Component& c) {
  c.live_ = false;
  listRemove(c);
  // Replaced by null, not erased, because runStarts may be walking this vector by index.
  if (!c.started_) std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::listAdd(Component& c) {
  const uint32_t mask = c.callbacks();
  for (int k = 0; k < kCallbackLists; ++k) {
    // Bit k of the mask stands for list k: a mask of 5 (binary 101) enters lists 0 and 2. An index
    // of 0 or more means it is listed already.
    if (!(mask & (1u << k)) || c.listIndex_[k] >= 0) continue;
    c.listIndex_[k] = static_cast<int32_t>(lists_[k].size());
    lists_[k].push_back(&c);
  }
}

void World::listRemove(Component& c) {
  for (int k = 0; k < kCallbackLists; ++k) {
    if (c.listIndex_[k] < 0) continue;
    lists_[k][c.listIndex_[k]] = nullptr;
    c.listIndex_[k] = -1;
    listsDirty_ = true;
  }
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's index goes from
// 2 to 1. Must not run during forEachListed, whose position would then skip components.
void World::compactLists() {
  if (!listsDirty_) return;
  for (int k = 0; k < kCallbackLists; ++k) {
    auto& list = lists_[k];
    size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->listIndex_[k] = static_cast<int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
  listsDirty_ = false;
}

void World::compactObjects() {
  std::erase_if(objects_, [](const SceneObject* o) { return !o->alive_; });
  objectsDirty_ = false;
}

template <class F>
void World::forEachListed(int list, F&& call) {
  auto& components = lists_[list];
  // Indexing and reading the size each time lets callbacks add components: the vector may move,
  // and the new ones are still called in this pass.
  for (size_t i = 0; i < components.size(); ++i)
    if (Component* c = components[i]) call(*c);
}

void World::runStarts() {
  // The size is read each time, so components enabled by an onStart are started in the same run.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c || !c->live_ || c->started_) continue;
    // Set first: if onStart disables and enables its component, enableComponent lists it directly
    // instead of queueing it again, and listAdd below skips the lists it is in.
    c->started_ = true;
    guarded(*c, "onStart", [&] { c->onStart(); });
    if (c->live_) listAdd(*c);
  }
  pendingStarts_.clear();
}

void World::runPhysics() {
  constexpr int kMaxStepsPerFrame = 20;
  // Debt carries over between frames: with two and a half steps owed, two run now and the half
  // waits for the next frame.
  time_.physicsDebt_ += time_.dt_;
  int steps = 0;
  // The small slack keeps float sums of 1/60 from skipping a step now and then.
  while (time_.physicsDebt_ >= Time::kPhysicsStep - 1e-6 && steps < kMaxStepsPerFrame) {
    time_.inPhysicsStep_ = true;
    forEachListed(kPhysicsStepList, [](Component& c) { guarded(c, "onPhysicsStep", [&] { c.onPhysicsStep(); }); });
    for (FrameSystem* s : systems_) s->physicsStep(Time::kPhysicsStep);
    time_.physicsSteps_++;
    scheduler_.resumePhysicsStep();
    time_.inPhysicsStep_ = false;
    time_.physicsDebt_ -= Time::kPhysicsStep;
    steps++;
  }
  // At the limit the remaining debt is dropped, so that one very long frame does not burden those
  // after it.
  if (steps == kMaxStepsPerFrame) time_.physicsDebt_ = 0;
}

void World::frame(float unscaledDt) {
  time_.unscaledDt_ = unscaledDt;
  time_.unscaledTime_ += unscaledDt;
  // The real time is capped first and then scaled. With a timeScale_ of 0, dt_ is 0 and no physics
  // debt is added, while unscaledTime_ goes on.
  time_.dt_ = std::min(unscaledDt, Time::kMaxFrameTime) * time_.timeScale_;
  time_.gameTime_ += time_.dt_;
  time_.frameCount_++;

  FrameProfiler* const p = profiler_;
  if (p) p->enter(FrameStage::Network);
  if (services_.http) services_.http->pump();
  if (p) p->enter(FrameStage::Components);
  runStarts();
  if (p) p->enter(FrameStage::Physics);
  runPhysics();
  if (p) p->enter(FrameStage::Components);
  // Once more, so that components enabled by the network pump's successor stages up to physics get
  // onStart before their first onFrame. Those enabled later wait for the next frame.
  runStarts();
  forEachListed(kFrameList, [](Component& c) { guarded(c, "onFrame", [&] { c.onFrame(); }); });
  if (p) p->enter(FrameStage::Routines);
  scheduler_.resumeFrame();
  if (p) p->enter(FrameStage::Animation);
  forEachListed(kAnimationList, [](Component& c) { guarded(c, "onAnimationPass", [&] { c.onAnimationPass(); }); });
  for (FrameSystem* s : systems_) s->animationPass();
  if (p) p->enter(FrameStage::Components);
  forEachListed(kLateFrameList, [](Component& c) { guarded(c, "onLateFrame", [&] { c.onLateFrame(); }); });
  if (p) p->enter(FrameStage::Render);
  for (FrameSystem* s : systems_) s->render();
  if (p) p->enter(FrameStage::SceneChanges);
  endOfFrame();
  if (p) p->enter(FrameStage::Harness);
  input_.pointer.endFrame();
  input_.keys.endFrame();
}

void World::notifyAppPause(bool paused) {
  // Components enter the list after onStart, so one still waiting for it is not told.
  forEachListed(kAppPauseList, [paused](Component& c) { guarded(c, "onAppPause", [&] { c.onAppPause(paused); }); });
}

void World::removeSystem(FrameSystem& system) {
  std::erase(systems_, &system);
}

void World::destroyNow(SceneObject& object) {
  if (!object.alive_) return;
  // sleep goes first, so that onDisable comes before onDestroy, and both still find the tree whole
  // and attached to its parent.
  sleep(object);
  callDestroy(object);
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;

  // A copy is parked only if its template is still the same living object and the shapes match.
  // One that gained a component during play, for example, is freed instead.
  const SceneObject* from = object.madeFrom_;
  const bool reusable =
      from && from->alive_ && from->generation_ == object.madeFromGeneration_ && sameShape(object, *from);
  retire(object, reusable);
  if (reusable) parked_[from].push_back(&object);
  objectsDirty_ = true;
}

// onDestroy for the whole tree before anything is freed: a component may still look at
// its children.
void World::callDestroy(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // A component that was never woken gets no onDestroy, as it had no onCreate.
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    scheduler_.stopAll(c);
    unregisterInstance(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) callDestroy(*o.children_[i]);
}

void World::retire(SceneObject& o, bool keepForReuse) {
  o.alive_ = false;
  o.destroyRequested_ = false;
  // Marks the end of this life: a template at generation 4 goes to 5, and copies that recorded 4
  // no longer match it.
  o.generation_++;
  for (SceneObject* c : o.children_) retire(*c, keepForReuse);
  // A parked tree keeps its components and children, which reuse needs to pair and assign it.
  if (keepForReuse) return;
  o.components_.clear();
  o.children_.clear();
  o.parent_ = nullptr;
  // From here on the slot returns to its defaults, since newObject sets little more than name,
  // parent and alive_.
  o.template_ = false;
  o.keptAcrossLoads_ = false;
  o.activeSelf_ = true;
  o.tag_ = "Untagged";
  o.layer_ = 0;
  o.localPosition_ = Vec3(0.0f);
  o.localRotation_ = Quat(1.0f, 0.0f, 0.0f, 0.0f);
  o.localScale_ = Vec3(1.0f);
  o.madeFrom_ = nullptr;
  freeSlots_.push_back(&o);
}

void World::endOfFrame() {
  // Walked by index because an onDestroy may queue further objects; they go in this same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    SceneObject* o = destroyQueue_[i];
    // An object queued together with its parent may be gone already; retire cleared both flags.
    if (o->alive_ && o->destroyRequested_) destroyNow(*o);
  }
  destroyQueue_.clear();
  if (!sceneToLoad_.empty()) {
    // Emptied before the load, so that a loadScene called while the new scene is built stays
    // requested for the next end of frame.
    const std::string name = std::exchange(sceneToLoad_, {});
    unloadScene();
    buildScene(name);
  }
  compactLists();
  if (objectsDirty_) compactObjects();
}

void World::addScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

void World::loadScene(std::string_view name) {
  // The last request before the end of the frame wins.
  sceneToLoad_ = name;
}

void World::loadSceneNow(std::string_view name) {
  unloadScene();
  buildScene(name);
  // Moves list entries, which is why this must not be called from a component's callback.
  compactLists();
  if (objectsDirty_) compactObjects();
}

void World::unloadScene() {
  // Parked copies first: their templates go with the scene.
  for (auto& [from, copies] : parked_) {
    // These copies had their onDestroy when they were parked; here they only give back their
    // slots.
    for (SceneObject* copy : copies) retire(*copy, false);
  }
  parked_.clear();
  // Gathered first, because callbacks run by destroyNow may create objects and so change objects_.
  const std::vector<SceneObject*> roots = [&] {
    std::vector<SceneObject*> r;
    for (SceneObject* o : objects_)
      if (o->alive_ && !o->parent_ && !o->keptAcrossLoads_) r.push_back(o);
    return r;
  }();
  for (SceneObject* o : roots) {
    // Without its template noted, the copy is freed rather than parked; the template may be going
    // in this same loop.
    o->madeFrom_ = nullptr;
    destroyNow(*o);
  }
  destroyQueue_.clear();
  compactObjects();
}

void World::buildScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log("Scene \"", name, "\" does not exist");
    return;
  }
  sceneName_ = std::string(name);
  building_++;
  it->second(*this);
  building_--;
  // Taken out before waking, because an onCreate may create templates or copies, which changes
  // builtRoots_ during the loop.
  const std::vector<SceneObject*> roots = std::exchange(builtRoots_, {});
  for (SceneObject* o : roots)
    if (o->alive_) wake(*o);
}

}  // namespace vq
