// The back key (Escape, the phone's back button) presses the pause button while it shows.
#include <gtest/gtest.h>

#include "core/Button.h"
#include "core/World.h"
#include "ui/BackKey.h"

namespace {

TEST(BackKey, PressesThePauseButtonWhileItIsShown) {
  vq::World world;
  world.create("menus").add<BackKey>();
  vq::SceneObject& pause = world.create(BackKey::kPauseButton);
  int clicks = 0;
  pause.add<vq::Button>().addListener([&clicks] { clicks++; });
  world.input().keys.back = true;
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1) << "one press, one click";
  pause.setActive(false);
  world.input().keys.back = true;
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
