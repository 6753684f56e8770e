/*
 * Shows one timed message at a time on the panel, then refreshes the shop's earn page if it is
 * open.
 */
#include "online/GetmyJson.h"

#include "core/Widgets.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace {
// The character stands this far behind the start line while the menus show.
constexpr float kMenuZ = -5.0f;
}  // namespace

std::string_view GetmyJson::messageOf(int ck) {
  if (ck == 1) return "Get 300 Coins";
  if (ck == kNoVideo) return "Try again later!";
  return "Get 3 keys";
}

// The panel is looked up again after the wait, because the object may have gone while the routine
// slept.
vq::Routine GetmyJson::StartAnimationdelay(int ck) {
  if (!alow) co_return;
  alow = false;
  if (vq::Label* line = Information.get()) line->text = messageOf(ck);
  if (vq::SceneObject* panel = messagePanel.get()) panel->setActive(true);
  co_await vq::wait(kMessageSeconds);
  if (vq::SceneObject* panel = messagePanel.get()) panel->setActive(false);
  refreshEarnPage();
  alow = true;
}

// activeInHierarchy also rules out a page whose parent is hidden, so a refresh does not open a
// closed shop.
void GetmyJson::refreshEarnPage() {
  const Playermuving* player = world().instance<Playermuving>();
  const vq::SceneObject* page = adsmanager.shopearm.get();
  if (!player || player->object().position().z >= kMenuZ || !page || !page->activeInHierarchy()) return;
  if (UImanager* menus = world().instance<UImanager>()) menus->onpenshopEarm();
}
