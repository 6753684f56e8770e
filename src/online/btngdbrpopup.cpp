/*
 * Moves the popup through its steps by switching scene objects on and off; the last step also
 * records the acceptance and sets the time scale.
 */
#include "online/btngdbrpopup.h"

#include "core/PreferenceStore.h"
#include "core/World.h"
#include "online/GetmyJson.h"

namespace {
// A reference that yields no object is skipped, so the remaining steps still run.
void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}
}  // namespace

void btngdbrpopup::buttonAccept1() {
  setShown(btnaccept2, true);
  setShown(btnok2, true);
}

void btngdbrpopup::buttonOk2() {
  setShown(btnaccept2, false);
  setShown(btnok2, false);
  setShown(popupGbdrpanel, false);
  // Without a store nothing is recorded, but the popup still closes and time still runs.
  if (vq::PreferenceStore* prefs = world().services().prefs) {
    prefs->setInt("firstStartgdbr", 1);
    prefs->flush();
  }
  setShown(playputton, true);
  world().time().setTimeScale(1.0f);
}

void btngdbrpopup::privacypolicy() {
  if (GetmyJson* online = world().instance<GetmyJson>()) online->OpenURL(urlRateus);
}

std::span<const vq::Operation> btngdbrpopup::operations() const {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static constexpr vq::Operation ops[] = {
      vq::operation<&btngdbrpopup::buttonAccept1>("buttonAccept1"),
      vq::operation<&btngdbrpopup::buttonAccept2>("buttonAccept2"),
      vq::operation<&btngdbrpopup::buttonOk1>("buttonOk1"),
      vq::operation<&btngdbrpopup::buttonOk2>("buttonOk2"),
      vq::operation<&btngdbrpopup::privacypolicy>("privacypolicy"),
  };
  return ops;
}
