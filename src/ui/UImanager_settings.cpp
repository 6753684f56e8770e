// The settings panel with its sound switch, and the pause when the app goes to the
// background.
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "ui/PauseState.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace {
constexpr int kSoundOff = 0, kSoundOn = 1;

void setActive(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}
}  // namespace

void UImanager::LoadDataSound() {
  // The stored setting decides both icons and the label. With no store, or a value other than 0 or
  // 1, they stay as they are.
  const managerdata* store = world().instance<managerdata>();
  if (!store) return;
  const int setting = store->getsetting();
  if (setting != kSoundOff && setting != kSoundOn) return;
  const bool on = setting == kSoundOn;
  setActive(notshowsound, !on);
  setActive(showmysound, on);
  if (vq::Label* text = showsown.get()) text->text = on ? "Sound On" : "Sound OFF";
}

void UImanager::cliconthesetting() {
  // Refreshed first, so the panel opens on the stored state.
  LoadDataSound();
  setActive(showsetting, true);
}

void UImanager::closeonthesetting() {
  setActive(showsetting, false);
  // ispause means the settings were opened from the pause panel, so the main menu's backdrop has
  // to go as well.
  if (!world().context<PauseState>().ispause) return;
  if (inthepanelpause* pause = world().instance<inthepanelpause>()) pause->closemenuseting();
}

void UImanager::changesound() {
  managerdata* store = world().instance<managerdata>();
  if (!store) return;
  // Read once for both tests: a fresh read in the second would see the 1 just saved and turn it
  // back to 0.
  const int setting = store->getsetting();
  if (setting == kSoundOff) store->savesetting(kSoundOn);
  if (setting == kSoundOn) store->savesetting(kSoundOff);
  LoadDataSound();
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayBackgroudSound();
}

// The argument is ignored, so true and false take the same path. A repeated pause keeps the time
// scale that the first one saved.
void UImanager::onAppPause(bool) {
  if (!world().context<RunState>().isplay) return;
  if (inthepanelpause* pause = world().instance<inthepanelpause>()) pause->pause();
}
