/*
 * Hands a key press to the first panel found in kPanels and looks no further.
 */
#include "ui/MenuKeys.h"

#include "core/Button.h"
#include "core/World.h"

namespace {
void pressIfShown(const vq::World& world, std::string_view name) {
  if (name.empty()) return;
  if (vq::SceneObject* o = world.find(name))
    if (vq::Button* b = o->get<vq::Button>(); b && b->isActiveAndEnabled()) b->click();
}
}  // namespace

void MenuKeys::onFrame() {
  vq::World& w = world();
  const bool back = w.input().keys.back, confirm = w.input().keys.confirm;
  if (!back && !confirm) return;
  for (const PanelKeys& keys : kPanels) {
    if (!w.find(keys.panel)) continue;
    // Back wins when both keys come in one frame; a button that is not active and enabled is not
    // clicked.
    pressIfShown(w, back ? keys.back : keys.confirm);
    return;
  }
}
