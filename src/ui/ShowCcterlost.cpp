/*
 * Asks the live UImanager, if any, whenever the panel is enabled.
 */
#include "ui/ShowCcterlost.h"

#include "core/World.h"
#include "ui/UImanager.h"

void ShowCcterlost::onEnable() {
  if (UImanager* menus = world().instance<UImanager>()) menus->ShowCharacterLost(true);
}
