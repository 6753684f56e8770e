// The character's equipment for the selected character and board: the model that shows,
// the sneakers on its feet, and the selected board in each holder.
#include "core/Animator.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/Playermuving.h"

namespace {
// A sneaker goes to its foot point, off by `offset`, and moves with that foot from then on.
void wear(const vq::ObjectRef& sneaker, const vq::ObjectRef& foot, vq::Vec3 offset) {
  if (!sneaker || !foot) return;
  sneaker->setPosition(foot->position() + offset);
  sneaker->setParent(foot.get());
  sneaker->setLocalEulerAngles({0, 0, 0});
}
}  // namespace

void Playermuving::setTranformitem() {
  const managerdata* store = world().instance<managerdata>();
  const std::string selected = store ? store->Getnowcharacter() : std::string();
  for (const vq::ObjectRef& character : Allplayer) {
    if (!character) continue;
    const bool chosen = character->name() == selected;
    character->setActive(chosen);
    if (!chosen) continue;
    playermodol = character;
    if (vq::Animator* animator = character->get<vq::Animator>()) animationPlayer = animator;
  }

  struct Fit {
    std::string_view character;
    const vq::ObjectRef &left, &right, &leftFoot, &rightFoot;
    vq::Vec3 leftOffset, rightOffset;
  };
  const Fit fits[] = {
      {"nvchinh", giayleft, giayrigh, tagettranformgiayleft, tagettranformgiayright, {0.2f, 0, 0}, {0.2f, 0, 0}},
      {"nvgirl",
       giayleft,
       giayrigh,
       tagettranformgiayleftgirl,
       tagettranformgiayrightgirl,
       {0.1f, 0, 0},
       {0.1f, -0.03f, 0}},
      {"nvgau",
       santagiayleft,
       santagiayrigh,
       tagettranformgiayleftgau,
       tagettranformgiayrightgau,
       {0.1f, 0, 0},
       {0.1f, -0.03f, 0}},
      // The fourth character, whom the other pair of sneakers fits too.
      {"santa",
       giayleft,
       giayrigh,
       tagettranformgiayleftsanta,
       tagettranformgiayrightsanta,
       {0.1f, 0, 0},
       {0.1f, -0.03f, 0}},
  };
  for (const Fit& fit : fits) {
    if (fit.character != selected) continue;
    wear(fit.left, fit.leftFoot, fit.leftOffset);
    wear(fit.right, fit.rightFoot, fit.rightOffset);
  }
}

// The lists keep what earlier calls appended: each call appends the holders' boards again.
void Playermuving::loaddatavan() {
  const managerdata* store = world().instance<managerdata>();
  const std::string selected = store ? store->Getvanuser() : std::string();
  struct Holder {
    const vq::ObjectRef& holder;
    std::vector<vq::ObjectRef>& list;
  };
  const Holder holders[] = {{vantranform, vantranformlist},
                            {vantranformgau, vantranformlistgau},
                            {vantranformgirl, vantranformlistgirl},
                            {vantranformsanta, vantranformlistsanta},
                            {vantranformdown, vantranformdownlist}};
  for (const Holder& h : holders) {
    if (!h.holder) continue;
    for (vq::SceneObject* board : h.holder->children()) h.list.emplace_back(board);
    for (const vq::ObjectRef& board : h.list)
      if (board) board->setActive(board->name() == selected);
  }
}
