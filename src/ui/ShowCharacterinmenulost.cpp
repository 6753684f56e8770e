/*
 * Activates the model whose name equals the store's selected character and deactivates the others
 * in the list.
 */
#include "ui/ShowCharacterinmenulost.h"

#include <string>

#include "core/World.h"
#include "progress/progress.h"

void ShowCharacterinmenulost::onStart() {
  // Fills the list only when empty, so one set beforehand is kept.
  if (vq::SceneObject* models = allplayer.get(); models && Allplayer.empty())
    for (vq::SceneObject* model : models->children()) Allplayer.emplace_back(model);
  Getcharacter();
}

void ShowCharacterinmenulost::onEnable() {
  Getcharacter();
}

void ShowCharacterinmenulost::Getcharacter() {
  const managerdata* store = world().instance<managerdata>();
  // Without a store the models stay as they are.
  if (!store) return;
  const std::string selected = store->Getnowcharacter();
  for (const vq::ObjectRef& ref : Allplayer)
    if (vq::SceneObject* model = ref.get()) model->setActive(model->name() == selected);
}
