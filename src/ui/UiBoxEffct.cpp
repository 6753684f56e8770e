#include "ui/UiBoxEffct.h"

#include <iterator>

#include "core/Widgets.h"
#include "core/World.h"

namespace {
constexpr std::string_view kSpawner = "imgshow";
constexpr std::string_view kPieceTag = "bum";

// The pieces' colours, picked by their speeds so that a piece costs no extra draw.
constexpr vq::Colour kColours[] = {{1.0f, 0.8f, 0.15f, 1.0f}, {1.0f, 0.3f, 0.45f, 1.0f}, {0.35f, 0.75f, 1.0f, 1.0f},
                                   {0.4f, 0.9f, 0.4f, 1.0f},  {0.8f, 0.45f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
}  // namespace

bool UiBoxEffct::isSpawner() const {
  return object().name() == kSpawner;
}

void UiBoxEffct::fillPool() {
  if (!isSpawner() || poolFilled_) return;
  poolFilled_ = true;
  // Made and destroyed in this frame, before any of them starts: the copies wait in the
  // world's pool for the bursts to come.
  for (int i = 0; i < kPool; ++i)
    if (vq::SceneObject* piece = spawn()) world().destroy(*piece);
}

void UiBoxEffct::onCreate() {
  fillPool();
}

void UiBoxEffct::onStart() {
  if (!object().hasTag(kPieceTag)) return;
  speedx = drawSpeed();
  speedy = drawSpeed();
  if (vq::Image* image = object().get<vq::Image>()) {
    const int pick = static_cast<int>(speedx * 3 + speedy) % static_cast<int>(std::size(kColours));
    image->colour = kColours[pick < 0 ? -pick : pick];
  }
}

float UiBoxEffct::drawSpeed() {
  const int speed = world().random().range(-15, 15);
  return static_cast<float>(speed >= -1 && speed <= 1 ? 10 : speed);
}

void UiBoxEffct::onFrame() {
  if (isSpawner()) {
    timer += world().time().dt();
    if (timer < delay) return;
    spawn();
    timer = 0;
    return;
  }
  if (!object().hasTag(kPieceTag)) return;
  object().translate(vq::Vec3(speedx, speedy, 0.0f));
  age_ += world().time().dt();
  if (age_ >= kLifetime) world().destroy(object());
}

vq::SceneObject* UiBoxEffct::spawn() {
  const vq::SceneObject* piece = intance.get();
  if (!piece) return nullptr;
  const vq::Quat none(1.0f, 0.0f, 0.0f, 0.0f);
  vq::SceneObject& copy = world().instantiate(*piece, vq::Vec3(0.0f), none, &object());
  copy.setLocalPosition(vq::Vec3(0.0f));
  copy.setLocalRotation(none);
  return &copy;
}

// A burst that is hidden ends: its pieces go, and the next one starts from the box.
void UiBoxEffct::onDisable() {
  if (!isSpawner()) return;
  timer = 0;
  for (vq::SceneObject* piece : object().children())
    if (piece->hasTag(kPieceTag)) world().destroy(*piece);
}
