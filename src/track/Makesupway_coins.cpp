// Coin rows, pick-up spots, the pattern coin layouts and the coin groups after a reset.
#include "core/World.h"
#include "track/Makesupway.h"

vq::Routine Makesupway::Createitem(int, float, int, int) {
  co_return;
}

vq::Routine Makesupway::createallitem(float, int) {
  co_return;
}

vq::Routine Makesupway::Createcoinformap(int, float) {
  co_return;
}

vq::Routine Makesupway::CreateCoinWenDie(float) {
  co_return;
}
