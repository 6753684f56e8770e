#pragma once
// Shows, of one model per character, the one of the selected character, before its first
// frame and whenever it is enabled.
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"

class ShowCharacterinmenulost : public vq::ComponentOf<ShowCharacterinmenulost> {
 public:
  vq::ObjectRef allplayer;  // the models' parent
  // The models, each named after its character; the children of allplayer when left empty.
  std::vector<vq::ObjectRef> Allplayer;

  void onStart() override;
  void onEnable() override;
  void Getcharacter();
};
