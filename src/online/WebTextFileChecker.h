#pragma once
// The promoted app and the main menu's switches, from a remote text file of nine lines; the
// components that show the promoted picture and open its link.
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "online/WebTextFileLines.h"

namespace vq {
class Image;
struct Picture;
}  // namespace vq

class WebTextFileChecker : public vq::ComponentOf<WebTextFileChecker>, public WebTextFileLines {
 public:
  // Empty: nothing is requested and the switches stay as the scene has them.
  std::string txtFileLink;
  std::string txtContent;
  vq::Ref<vq::Image> img;
  vq::ObjectRef showicon;
  vq::ObjectRef botnrateus;
  vq::ObjectRef maingui;
  bool startLoadImage = false;
  bool LoadingTxtIsDone = false;
  bool LoadingImageIsDone = false;
  bool errorYes = false;
  bool imageChnagedSuccessfully = false;
  // 1 after the first frame, 3 once the rate button was set.
  float itsok = 0.0f;

  void onStart() override;
  void onFrame() override;
  // Puts the downloaded picture on img, once it arrived whole.
  void changeImage();
  void urladsapp();

 private:
  vq::Routine checkTextFile();
  vq::Routine loadImage();
  void storeSwitches();
  void resetMaingui();
  std::shared_ptr<const vq::Picture> picture_;
};

// On the promoted-app images and buttons: opens the promoted app, and on "imgads" puts the
// promoted picture on its own image.
class GoToUrl : public vq::ComponentOf<GoToUrl> {
 public:
  WebTextFileChecker* ReadFile = nullptr;
  void onStart() override;
  void onFrame() override;
  void goToGamePage();
};

// On an image created after the picture was applied (an "imgads" that replaces another):
// has the checker apply it again.
class fixGetAd : public vq::ComponentOf<fixGetAd> {
 public:
  void onCreate() override;
};
