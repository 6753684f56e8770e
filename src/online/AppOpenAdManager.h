#pragma once
// The app-open advertisement: one loaded ahead, shown when the game comes back to the
// foreground, never once it is 4 hours old. The world's one is
// world.context<AppOpenAdManager>(), made on first use.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "core/Clock.h"

namespace vq {
class World;
}

class AppOpenAdManager {
 public:
  // A loaded advertisement older than this is not shown.
  static constexpr std::chrono::hours kExpiry{4};

  // The loaded advertisement's number from the mediation layer, 0 for none.
  int ad = 0;
  // When it was loaded, on the platform's clock.
  vq::UtcSeconds loadTime{};
  bool isShowingAd = false;

  // Loads one for the AdMob unit; a loaded one replaces the one kept.
  void LoadAd(vq::World& world, std::string_view unit);
  bool IsAdAvailable(vq::World& world) const;
  void ShowAdIfAvailable(vq::World& world);

 private:
  std::string unit_;
  // The layer's callbacks hold this weakly: once the world has gone they do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
