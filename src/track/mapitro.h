#pragma once
// The start scenery with the intro train. The live one is world().instance<mapitro>().
#include "core/Component.h"
#include "core/SceneObject.h"

class mapitro : public vq::ComponentOf<mapitro>, public vq::LiveInstance<mapitro> {
 public:
  vq::ObjectRef muvingship;     // the intro train
  vq::ObjectRef CSSidie;        // hidden when the run starts
  vq::ObjectRef mapitroativer;  // the intro scenery

  // The run starts from the menu: the intro train sets off.
  void Muvingship();
  // Hides the intro scenery.
  void HidemapItro();
};
