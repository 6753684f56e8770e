/*
 * Downloads a text of settings, stores its switches, then downloads the picture it names and puts
 * it on an image. Flags join the steps: the text routine raises LoadingTxtIsDone, a later frame
 * starts the picture routine, and GoToUrl on "imgads" has the picture applied once
 * LoadingImageIsDone is up. errorYes, set by either routine, ends the chain and puts the layout at
 * its zero position.
 */
#include "online/WebTextFileChecker.h"

#include "core/Http.h"
#include "core/Log.h"
#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/GetmyJson.h"

namespace {

WebTextFileChecker* checkerOn(const vq::World& world, std::string_view name) {
  const vq::SceneObject* holder = world.find(name);
  return holder ? holder->get<WebTextFileChecker>() : nullptr;
}

void openLink(const vq::World& world, const std::string& link) {
  if (GetmyJson* online = world.instance<GetmyJson>()) online->OpenURL(link);
}

}  // namespace

void WebTextFileChecker::onStart() {
  startRoutine(checkTextFile());
}

vq::Routine WebTextFileChecker::checkTextFile() {
  vq::Http* http = world().services().http;
  if (!http || txtFileLink.empty()) co_return;
  const vq::HttpText reply = co_await http->getText(txtFileLink);
  // No co_await separates this from the error flag below, so onFrame cannot see the text as done
  // while its failure is still unrecorded.
  LoadingTxtIsDone = true;
  if (!reply.ok) {
    vq::log("Error .. ", reply.error);
    errorYes = true;
    co_return;
  }
  vq::log("Found ... ==>", reply.body, "<==");
  txtContent = reply.body;
  // Only a body of exactly "0" matches; it then takes the path of a failed download, with no
  // picture requested.
  if (txtContent == "0") {
    errorYes = true;
    co_return;
  }
  // With fewer than nine lines no switch is stored, but the lines already assigned stay: a
  // two-line file still sets imgLink and appLink, and its picture is loaded.
  if (assignTextFileLines(txtContent, *this)) storeSwitches();
}

void WebTextFileChecker::storeSwitches() {
  vq::PreferenceStore* prefs = world().services().prefs;
  // Three empty codes leave the stored ones untouched and move the layout instead, which works
  // without a store.
  if (banercode.empty() && fulladscode.empty() && videoadscode.empty()) {
    resetMaingui();
  } else if (prefs) {
    prefs->setString("banercode", banercode);
    prefs->setString("fulladscode", fulladscode);
    prefs->setString("videoadscode", videoadscode);
  }
  if (!prefs) return;
  prefs->setString("mydowanloadadsapp", mydowanloadadsapp);
  prefs->setString("myrateusbtn", myrateusbtn);
  prefs->setString("onoffadmob", onoffadmob);
  prefs->flush();
}

void WebTextFileChecker::resetMaingui() {
  if (vq::SceneObject* layout = maingui.get()) layout->setLocalPosition(vq::Vec3(0.0f));
}

void WebTextFileChecker::onFrame() {
  if (itsok == 0.0f) itsok = 1.0f;
  if (LoadingImageIsDone) {
    // Reached after a failed picture download too, as LoadingImageIsDone is raised either way. The
    // 3 makes the rate button a one-time setting, while the icon below is set on every frame.
    if (itsok != 3.0f) {
      if (vq::SceneObject* rate = botnrateus.get()) rate->setActive(myrateusbtn == "true");
      itsok = 3.0f;
    }
    if (onoffadmob == "false") resetMaingui();
    if (vq::SceneObject* icon = showicon.get()) icon->setActive(myicongo == "true");
  }
  if (!imgLink.empty() && LoadingTxtIsDone && !errorYes && !startLoadImage) {
    // Raised before the routine starts, so later frames do not request the picture again.
    startLoadImage = true;
    startRoutine(loadImage());
  }
  if (errorYes) resetMaingui();
}

vq::Routine WebTextFileChecker::loadImage() {
  vq::Http* http = world().services().http;
  if (!http) co_return;
  const vq::HttpPicture reply = co_await http->getImage(imgLink);
  LoadingImageIsDone = true;
  if (!reply.ok) {
    vq::log("Error .. ", reply.error);
    errorYes = true;
    co_return;
  }
  picture_ = reply.body;
}

void WebTextFileChecker::changeImage() {
  if (!startLoadImage || !LoadingImageIsDone || errorYes) return;
  // The picture as it is, whatever the image showed in its place.
  if (vq::Image* target = img.get()) {
    target->picture = picture_;
    target->colour = vq::Colour(1.0f);
  }
  imageChnagedSuccessfully = true;
  vq::log("zerzerze");
}

void WebTextFileChecker::urladsapp() {
  openLink(world(), appLink);
}

void GoToUrl::onStart() {
  ReadFile = checkerOn(world(), "callADS");
}

void GoToUrl::onFrame() {
  if (!ReadFile || object().name() != "imgads") return;
  if (ReadFile->imageChnagedSuccessfully || ReadFile->errorYes) return;
  // Set just before the call, so that the picture lands on the image that asked for it.
  ReadFile->img = object().get<vq::Image>();
  ReadFile->changeImage();
}

void GoToUrl::goToGamePage() {
  if (ReadFile && !ReadFile->appLink.empty()) openLink(world(), ReadFile->appLink);
}

// Only the flag is lowered: picture_ is kept, so the next frame of a GoToUrl on "imgads" applies
// it without another download.
void fixGetAd::onCreate() {
  // The checker whose picture GoToUrl hands out: the one on "callADS".
  if (WebTextFileChecker* checker = checkerOn(world(), "callADS")) checker->imageChnagedSuccessfully = false;
}
